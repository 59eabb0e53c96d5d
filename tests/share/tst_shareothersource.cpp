// The other-video-source windows on the simulated SDK: the dialog's camera list (the camera in use only in a
// share-only meeting, and then first; nameless cameras never), what OK, cancel and the close button send and call,
// and the preview window's title-bar buttons and close.

#include "kytest.h"
#include "pyxasimcontrol.h"
#include "shareothersourceselect.h"
#include "shareothersourcevideo.h"
#include "simsdkfixture.h"
#include "videocapturemanager.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Camera A is the system default, so it becomes the participant's own camera; C has no name.
const char *kScenario = R"({"devices": {
  "cameras": [{"id": "cam-a", "name": "Camera A", "default": true}, {"id": "cam-b", "name": "Camera B"},
              {"id": "cam-c", "name": ""}]
}})";

// Reads the ids held under Qt::UserRole in row order, so comparing the result checks both which
// cameras are offered and their sequence. An empty box gives an empty list.
QStringList offered(ShareOtherSourceSelect *select)
{
    auto *combo = select->findChild<QComboBox *>(QStringLiteral("comboBox_deviceChoose"));
    QStringList ids;
    for (int i = 0; i < combo->count(); ++i)
        ids << combo->itemData(i, Qt::UserRole).toString();
    return ids;
}

// Looks the widget up by object name at any depth below the parent. A missing or differently typed
// child ends the whole test program through qFatal, because QVERIFY cannot leave a function that
// returns a value; callers can therefore use the result without a null check.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
} // namespace

class TestShareOtherSource : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and shared by the tests, so call logs and device changes carry over
    // from one test to the next.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    // The adaptor is started before the control is fetched and the scenario loaded. A failure here
    // makes Qt Test skip the test functions, which rely on both.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        const QList<KyVideoCapture> cameras = VideoCaptureManager::instance()->captureList();
        // The nameless camera is still in this list, so leaving it out of the combo box is the
        // dialog's work.
        QCOMPARE(cameras.size(), 3);
        QVERIFY(cameras.first().isSelected);
    }

    void cameraList_data()
    {
        QTest::addColumn<bool>("shareOnly");
        QTest::addColumn<QStringList>("ids");
        // Of the three cameras, cam-a is in use and cam-c has no name, which leaves cam-b.
        QTest::newRow("normal meeting") << false << QStringList{"cam-b"};
        QTest::newRow("share-only meeting") << true << QStringList{"cam-a", "cam-b"};
    }

    void cameraList()
    {
        QFETCH(bool, shareOnly);
        QFETCH(QStringList, ids);
        ShareOtherSourceSelect select(shareOnly, nullptr);
        // This dialog lives on the stack, so closing it must not delete it.
        select.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(offered(&select), ids);
        QCOMPARE(child<QComboBox>(&select, "comboBox_deviceChoose")->currentIndex(), 0);
        QVERIFY(child<QRadioButton>(&select, "rtButton_videoInput")->isChecked());
        QVERIFY(!child<QLineEdit>(&select, "lineEdit_onlineUrl")->isEnabled());
        QCOMPARE(QSize(select.contentWidth(), select.contentHeight()), QSize(494, 280));
        QCOMPARE(select.windowTitle(), QStringLiteral(" "));
    }

    // OK with the camera option: the camera becomes the second video device, and its id is sent.
    void okWithCamera()
    {
        // The log also holds calls from earlier tests; without clearing it, the size check below
        // would count those too.
        m_control->clearCallLog();
        // The dialog deletes itself after closing, so it is made on the heap and watched by a
        // QPointer that turns null on deletion.
        QPointer<ShareOtherSourceSelect> select = new ShareOtherSourceSelect(false, nullptr);
        select->show();
        QSignalSpy sent(select.data(), &ShareOtherSourceSelect::sendSiginal);
        child<QPushButton>(select, "pushButton_OK")->click();
        QCOMPARE(sent.count(), 1);
        const auto message = sent.first().first().value<shareOtherSourceMsg>();
        QCOMPARE(message.kind, 0);
        QCOMPARE(message.value, QStringLiteral("cam-b"));
        const QList<QJsonObject> chosen = SimSdkFixture::arguments(m_control, QStringLiteral("chooseDev"));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().value(QStringLiteral("type")).toInt(), 0);
        QCOMPARE(chosen.first().value(QStringLiteral("id")).toString(), QStringLiteral("cam-b"));
        QCOMPARE(chosen.first().value(QStringLiteral("name")).toString(), QStringLiteral("second device"));
        QCOMPARE(chosen.first().value(QStringLiteral("flag")).toBool(), false);
        // Deletion on close is deferred to the event loop, so the check has to poll.
        QTRY_VERIFY(select.isNull());
    }

    // The stream option sends the field as typed, even empty, and selects no device.
    void okWithStream_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        // The blanks at both ends must arrive unchanged in message.value.
        QTest::newRow("untrimmed") << QStringLiteral(" rtmp://live.example/app/key ");
    }

    void okWithStream()
    {
        QFETCH(QString, typed);
        m_control->clearCallLog();
        QPointer<ShareOtherSourceSelect> select = new ShareOtherSourceSelect(true, nullptr);
        select->show();
        QSignalSpy sent(select.data(), &ShareOtherSourceSelect::sendSiginal);
        // Clicking the radio button swaps which input is enabled: the address field comes on and
        // the camera box goes off.
        child<QRadioButton>(select, "rtButton_onlinteSource")->click();
        QVERIFY(child<QLineEdit>(select, "lineEdit_onlineUrl")->isEnabled());
        QVERIFY(!child<QComboBox>(select, "comboBox_deviceChoose")->isEnabled());
        child<QLineEdit>(select, "lineEdit_onlineUrl")->setText(typed);
        child<QPushButton>(select, "pushButton_OK")->click();
        QCOMPARE(sent.count(), 1);
        const auto message = sent.first().first().value<shareOtherSourceMsg>();
        QCOMPARE(message.kind, 1);
        QCOMPARE(message.value, typed);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("chooseDev")), 0);
        QTRY_VERIFY(select.isNull());
    }

    // Cancel and the title bar's close button end the dialog without a choice.
    void closingSendsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << QStringLiteral("pushButton_exit");
        QTest::newRow("close button") << QStringLiteral("toolButton_exit2");
    }

    void closingSendsNothing()
    {
        QFETCH(QString, button);
        m_control->clearCallLog();
        QPointer<ShareOtherSourceSelect> select = new ShareOtherSourceSelect(false, nullptr);
        select->show();
        QSignalSpy sent(select.data(), &ShareOtherSourceSelect::sendSiginal);
        // Both names belong to QPushButton objects, including the one called toolButton_exit2.
        select->findChild<QPushButton *>(button)->click();
        // Waiting for the deletion first means that a signal sent at any point while closing would
        // still be counted below.
        QTRY_VERIFY(select.isNull());
        QCOMPARE(sent.count(), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("chooseDev")), 0);
    }

    // Without a named camera to offer, OK sends kind 0 with nothing and selects no device.
    void okWithoutCameras()
    {
        std::string error;
        // The camera is not plugged back in. Qt Test runs the slots in declaration order, so tests
        // that expect cam-b have to stand above this one.
        QVERIFY(m_control->unplugDevices(PyxaSDK::KyMediaDevType_CAMERA, {"cam-b"}));
        // The two left are cam-a, in use, and cam-c, nameless; a normal meeting offers neither, so
        // the box is empty.
        QTRY_COMPARE(VideoCaptureManager::instance()->captureList().size(), 2);
        m_control->clearCallLog();
        QPointer<ShareOtherSourceSelect> select = new ShareOtherSourceSelect(false, nullptr);
        QVERIFY(offered(select).isEmpty());
        QSignalSpy sent(select.data(), &ShareOtherSourceSelect::sendSiginal);
        child<QPushButton>(select, "pushButton_OK")->click();
        QCOMPARE(sent.count(), 1);
        const auto message = sent.first().first().value<shareOtherSourceMsg>();
        QCOMPARE(message.kind, 0);
        QVERIFY(message.value.isEmpty());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("chooseDev")), 0);
        QTRY_VERIFY(select.isNull());
    }

    // The preview window: its size and title, the maximise icon following the state, and a close that only asks.
    void previewWindowButtons()
    {
        ShareOtherSourceVideo video(1, nullptr, QString());
        // No show() is called here: the constructor alone makes the window visible.
        QVERIFY(video.isVisible());
        QCOMPARE(QSize(video.contentWidth(), video.contentHeight()), QSize(831, 507));
        // The window title and the label in the title bar are separate texts.
        QCOMPARE(video.windowTitle(), QStringLiteral("播放"));
        QCOMPARE(child<QLabel>(&video, "title_label")->text(), QStringLiteral("共享视频流"));
        QCOMPARE(video.maximiseIconPath(), QStringLiteral(":/res/meeting/meeting_max.png"));
        child<QPushButton>(&video, "pushButton_max")->click();
        // A window state change may arrive later through the event loop, so it is polled before
        // the icon is compared.
        QTRY_VERIFY(video.isMaximized());
        QCOMPARE(video.maximiseIconPath(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
        child<QPushButton>(&video, "pushButton_max")->click();
        QTRY_VERIFY(!video.isMaximized());
        QCOMPARE(video.maximiseIconPath(), QStringLiteral(":/res/meeting/meeting_max.png"));

        // The spy counts across both attempts: the button brings it to 1, and the direct close()
        // to 2. That close() returns false because the close event is refused, and the window
        // stays visible.
        QSignalSpy closing(&video, &ShareOtherSourceVideo::closeSiginal);
        child<QPushButton>(&video, "pushButton_close")->click();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!video.close());
        QCOMPARE(closing.count(), 2);
        QVERIFY(video.isVisible());
    }
};

// With Qt Widgets linked, this macro creates the QApplication that the dialog and the preview
// window need.
QTEST_MAIN(TestShareOtherSource)
#include "tst_shareothersource.moc"
