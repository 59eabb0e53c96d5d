// The avatar editor against the simulated SDK, offscreen, with picture files the test writes and the real profile
// folder in the test's data root: cover scaling and the drag limits, zoom steps and the slider, the captured file's
// name and format, Save with its one pending upload, and both kinds of answer.

#include "apppaths.h"
#include "edituserheadwidget.h"
#include "edituserprofilewidget.h"
#include "kytest.h"
#include "loginsimkit.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
const char kAvatar[] = "https://sim.kyselqa.invalid/avatar/alice.png";

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Drags the picture by `delta` with the left button and lets the view paint (the capture grabs it).
void drag(EditUserProfileWidget *view, const QPoint &delta)
{
    const QPoint start(135, 135);
    sendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
    view->grab();
}

QPushButton *button(QWidget *editor, const char *name)
{
    return editor->findChild<QPushButton *>(QLatin1String(name));
}
} // namespace

class TestEditUserHeadWidget : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    QTemporaryDir m_dir;
    QScopedPointer<QWidget> m_window;
    QScopedPointer<EditUserHeadWidget> m_editor;

    QString picture(const char *name, const QSize &size, const char *format = nullptr)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        if (!QFile::exists(path))
            image.save(path, format);
        return path;
    }

    QString croppedFile() const
    {
        const QString key = m_adaptor->getCallUri() + QString::number(m_adaptor->userId());
        return AppPaths::profileDir() + QLatin1Char('/') +
               QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control = LoginSimKit::startSignedIn(m_dir.filePath(QStringLiteral("logs")));
        QVERIFY(m_control);
    }

    void init()
    {
        QVERIFY(LoginSimKit::reset(m_control));
        m_adaptor->setUserAvatarUrl(QLatin1String(kAvatar));
        m_window.reset(new QWidget);
        m_window->resize(800, 600);
        m_window->show();
        m_editor.reset(new EditUserHeadWidget(m_window.data()));
    }

    void cleanup()
    {
        m_editor.reset();
        m_window.reset();
        EditUserHeadWidget::setFileChooser(nullptr);
    }

    void coverScalingAndDragLimits()
    {
        EditUserProfileWidget *view = m_editor->cropView();
        // Single precision: 400 x 300 opens at 359 x 270.
        view->openAvatar(picture("small.png", QSize(400, 300)));
        QCOMPARE(view->pictureSize(), QSize(359, 270));
        view->openAvatar(picture("square.png", QSize(600, 600)));
        QCOMPARE(view->pictureSize(), QSize(270, 270));
        drag(view, QPoint(80, 80));
        QCOMPARE(view->pictureOffset(), QPoint(0, 0));

        view->openAvatar(picture("wide.png", QSize(1000, 500)));
        QCOMPARE(view->pictureSize(), QSize(540, 270));
        drag(view, QPoint(500, 500));
        QCOMPARE(view->pictureOffset(), QPoint(135, 0));
        drag(view, QPoint(-40, 0));
        QCOMPARE(view->pictureOffset(), QPoint(95, 0));
        drag(view, QPoint(-1000, -1000));
        QCOMPARE(view->pictureOffset(), QPoint(-135, 0));

        for (int i = 0; i < 10; ++i)
            view->zoomIn();
        QCOMPARE(view->scale(), 2.0);
        view->grab();
        QCOMPARE(view->pictureSize(), QSize(1080, 540));
        drag(view, QPoint(1000, 1000));
        QCOMPARE(view->pictureOffset(), QPoint(405, 135));
        drag(view, QPoint(-2000, -2000));
        QCOMPARE(view->pictureOffset(), QPoint(-405, -135));
    }

    void zoomButtonsAndSlider()
    {
        m_editor->setImagePath(picture("wide.png", QSize(1000, 500)));
        QSlider *slider = m_editor->zoomSlider();
        QCOMPARE(slider->value(), 0);
        QSignalSpy captures(m_editor->cropView(), &EditUserProfileWidget::sigImgFromRect);
        QList<int> values;
        for (int i = 0; i < 10; ++i) {
            QTest::mouseClick(button(m_editor.data(), "btn_max"), Qt::LeftButton);
            values << slider->value();
        }
        QCOMPARE(values, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(m_editor->cropView()->scale(), 2.0);
        QCOMPARE(captures.count(), 10);
        QTest::mouseClick(button(m_editor.data(), "btn_max"), Qt::LeftButton);
        QCOMPARE(captures.count(), 10);

        values.clear();
        for (int i = 0; i < 10; ++i) {
            QTest::mouseClick(button(m_editor.data(), "btn_min"), Qt::LeftButton);
            values << slider->value();
        }
        // The scale drifts just below the tenths and the value is truncated.
        QCOMPARE(values, QList<int>({89, 79, 69, 59, 49, 39, 29, 19, 9, 0}));
        QCOMPARE(m_editor->cropView()->scale(), 1.0);
        QTest::mouseClick(button(m_editor.data(), "btn_min"), Qt::LeftButton);
        QCOMPARE(captures.count(), 20);

        // Only the slider's own movement zooms; its range ends the scale at 1.0 .. 2.0.
        emit slider->sliderMoved(50);
        QCOMPARE(m_editor->cropView()->scale(), 1.5);
        slider->setValue(80);
        QCOMPARE(m_editor->cropView()->scale(), 1.5);
        m_editor->onZoomValueChanged(120);
        QCOMPARE(m_editor->cropView()->scale(), 1.5);
    }

    void capturedFileNameAndFormat_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg source") << "photo.jpg" << QByteArray("jpeg");
        QTest::newRow("bmp source") << "photo.bmp" << QByteArray("bmp");
        QTest::newRow("no source") << "" << QByteArray("png");
    }

    void capturedFileNameAndFormat()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, format);
        QFile::remove(croppedFile());
        if (source.isEmpty()) {
            m_editor->resetToDefaultPicture();
        } else {
            const QString path = picture(source.toLatin1().constData(), QSize(640, 480),
                                         format == "jpeg" ? "JPG" : format.toUpper().constData());
            EditUserHeadWidget::setFileChooser(
                [path](QWidget *, const QString &, const QString &, const QString &) { return path; });
            QTest::mouseClick(button(m_editor.data(), "btn_upload"), Qt::LeftButton);
            QCOMPARE(m_editor->cropView()->avatarFile(), path);
            // The folder is remembered in the data root, not beside the working folder.
            QSettings settings(EditUserHeadWidget::settingsFile(), QSettings::IniFormat);
            QCOMPARE(settings.value(QStringLiteral("KyLastFilePath")).toString(), m_dir.path());
            QVERIFY(EditUserHeadWidget::settingsFile().startsWith(AppPaths::appDataRoot()));
        }
        QVERIFY(QFile::exists(croppedFile()));
        QCOMPARE(QImageReader::imageFormat(croppedFile()), format);
        QCOMPARE(QImage(croppedFile()).size(), QSize(270, 270));
    }

    void badChoicesReportAnError()
    {
        const QString text = m_dir.filePath(QStringLiteral("notes.png"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        QSignalSpy errors(m_editor.data(), &EditUserHeadWidget::onEditedUserPhotoError);
        for (const QString &answer : {QString(), m_dir.filePath(QStringLiteral("missing.png")), text}) {
            EditUserHeadWidget::setFileChooser(
                [answer](QWidget *, const QString &, const QString &, const QString &) { return answer; });
            QTest::mouseClick(button(m_editor.data(), "btn_upload"), Qt::LeftButton);
        }
        // The cancelled dialog says nothing; the missing file and the undecodable one report.
        QCOMPARE(errors.count(), 2);
    }

    void saveUploadsOnceAndTheAnswerCloses()
    {
        m_editor->setImagePath(picture("wide.png", QSize(1000, 500)));
        m_editor->show();
        const QString cropped = croppedFile();
        QVERIFY(QFile::exists(cropped));
        QSignalSpy accepted(m_editor.data(), &EditUserHeadWidget::sig_upload_user_photo_clicked);
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigUpdateProfileResult);

        QTest::mouseClick(button(m_editor.data(), "btn_save"), Qt::LeftButton);
        QTest::mouseClick(button(m_editor.data(), "btn_save"), Qt::LeftButton);
        QVERIFY(m_control->waitForOperation("updateProfile", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateProfile")), 1);
        const QJsonObject arguments = SimSdkFixture::lastArguments(m_control, QStringLiteral("updateProfile"));
        QCOMPARE(arguments.value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(arguments.value(QStringLiteral("value")).toString(), cropped);

        QVERIFY(accepted.wait(kWaitMs));
        QCOMPARE(answers.count(), 1);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateProfile")), 1);
        QVERIFY(m_adaptor->userAvatarUrl().startsWith(QStringLiteral("file://")));
        QVERIFY(!m_editor->isVisible());
        QVERIFY(!QFileInfo::exists(QFileInfo(cropped).absolutePath()));
        QVERIFY(button(m_editor.data(), "btn_save")->isEnabled());
    }

    void refusedUploadStaysOpen()
    {
        m_editor->setImagePath(picture("wide.png", QSize(1000, 500)));
        m_editor->show();
        m_control->scriptResult("updateProfile", 1000, "refused");
        QSignalSpy errors(m_editor.data(), &EditUserHeadWidget::onEditedUserPhotoError);
        QSignalSpy accepted(m_editor.data(), &EditUserHeadWidget::sig_upload_user_photo_clicked);
        QTest::mouseClick(button(m_editor.data(), "btn_save"), Qt::LeftButton);
        QVERIFY(!button(m_editor.data(), "btn_save")->isEnabled());
        QVERIFY(errors.wait(kWaitMs));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_adaptor->userAvatarUrl(), QLatin1String(kAvatar));
        QVERIFY(QFile::exists(croppedFile()));
        // Save is usable again for another try.
        QVERIFY(button(m_editor.data(), "btn_save")->isEnabled());

        // Answers of other profile types are not the editor's.
        PyxaSdkAdaptor::KyUpdateProfileResult other;
        other.profileType = PyxaSDK::KyUserProfileType_DISPLAY_NAME;
        other.code = 1;
        emit m_adaptor->sigUpdateProfileResult(other);
        QCOMPARE(errors.count(), 1);

        // Once closed, the editor no longer hears answers and its folder is gone.
        m_editor->close();
        QVERIFY(!QFile::exists(croppedFile()));
        PyxaSdkAdaptor::KyUpdateProfileResult late;
        late.profileType = PyxaSDK::KyUserProfileType_AVATAR;
        late.code = 1;
        emit m_adaptor->sigUpdateProfileResult(late);
        QCOMPARE(errors.count(), 1);
    }
};

KY_TEST_MAIN(TestEditUserHeadWidget)
#include "tst_edituserheadwidget.moc"
