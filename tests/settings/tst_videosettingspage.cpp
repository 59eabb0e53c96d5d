// The video settings page on an X server of its own (the preview cell needs a real native window) against the
// simulated SDK with the cameras of simsdk/scenarios/devices.json: the preview's start and stop around shows and
// hides, the camera list, the options as stored and sent, and the camera-access dialog.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycombobox.h"
#include "kycontainerwidget.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kyslider.h"
#include "kysystemsettings.h"
#include "kytest.h"
#include "kyvideocell.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocapturemanager.h"
#include "videocell.h"
#include "videosettingspage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QTranslator>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
// Upper limit in milliseconds for the polling checks and for sync().
constexpr int kWaitMs = 10000;

// Looks through all descendants and ends the program on a miss, so a renamed widget shows up as a
// named fatal message and not as a crash.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Searches all top-level windows, so it finds a dialog whoever owns it. It returns the first
// visible one, or null, which the tests also use to prove that nothing has popped up.
KyDialog *visibleDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<KyDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

// Each test builds its own page, but the key store and the capture manager are shared by the whole
// run, and init() clears only the call log. Tests therefore remove the keys they changed. The
// first test needs stores without the video options and so depends on running before the others.
class TestVideoSettingsPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Counts how often the camera privacy settings would have been opened.
    int m_privacyOpened = 0;

    QList<QJsonObject> calls(const char *operation) const
    {
        return SimSdkFixture::arguments(m_control, QLatin1String(operation));
    }

    // The SDK operations of the preview, in order.
    QStringList previewCalls() const
    {
        // The same log also receives the denoise, light and device calls. Filtering by this list
        // lets the tests compare the exact order of the preview calls without being disturbed by
        // the rest.
        static const QStringList preview = {"startCamera",           "stopCamera",           "clearLocalPreview",
                                            "openOtherLocalPreview", "clearOtherLocalPreview", "closeOtherLocalPreview"};
        QStringList names;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            if (preview.contains(call.operation))
                names << call.operation;
        }
        return names;
    }

    // The last ambient-light record sent: enable, mode, level.
    QList<int> lastLowLight() const
    {
        // Flattens the record into three numbers: {1, 1, 73} is enabled, mode 1, level 73. Fields
        // that are missing read as 0, so a level of 50 can only come from a record that was sent.
        const QJsonObject last = SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoLowLightEnhanceOptions"));
        const QJsonObject options = last.value(QStringLiteral("options")).toObject();
        return {last.value(QStringLiteral("enable")).toBool() ? 1 : 0, options.value(QStringLiteral("mode")).toInt(),
                options.value(QStringLiteral("level")).toInt()};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Fixes the interface language, so the result does not depend on the machine that runs the
        // test.
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        KyCache::instance()->openUserStore(1);
        // Done before any page is shown, since the preview takes its cell when the page appears.
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath(KY_DEVICES_SCENARIO), &error), error.c_str());
        // The cameras reach the manager some time after the scenario is loaded; later tests rely
        // on all three being there.
        QTRY_COMPARE_WITH_TIMEOUT(VideoCaptureManager::instance()->captureList().size(), 3, kWaitMs);
        // Replaces the opening of the system's privacy settings by a counter, which the dialog
        // test checks.
        KySystemSettings::setCameraPrivacyOpener([this] { ++m_privacyOpened; });
    }

    void init() { m_control->clearCallLog(); }

    void constructionWithEmptyStoresWritesAndSendsTheDefaults()
    {
        KyCache *cache = KyCache::instance();
        // Makes sure the keys really are absent, otherwise the values found after construction
        // would prove nothing.
        for (const QString &key : {KyCacheKeys::settingVideoDenoising(), KyCacheKeys::settingVideoLightAdjustSwitch(),
                                   KyCacheKeys::settingVideoLightAdjustLevel()})
            QVERIFY(!cache->contains(key));
        VideoSettingsPage page;
        for (const char *box : {"check_camera_mirror", "check_videodenoising", "check_lightadjust", "checkBox_video"})
            QVERIFY2(!child<QCheckBox>(&page, box)->isChecked(), box);
        QCOMPARE(child<KyComboBox>(&page, "comboBox_lightadjust")->currentText(), QStringLiteral("自动"));
        QCOMPARE(child<KySlider>(&page, "Slider_lightadjust")->value(), 50);
        QVERIFY(cache->contains(KyCacheKeys::settingVideoDenoising()));
        // The fallback is the opposite of the expected value: a missing key would read as true, so
        // only a stored false passes. The level below uses the fallback 0 against 50 in the same
        // way.
        QCOMPARE(cache->getBool(KyCacheKeys::settingVideoDenoising(), true), false);
        QVERIFY(cache->contains(KyCacheKeys::settingVideoLightAdjustSwitch()));
        QCOMPARE(cache->getBool(KyCacheKeys::settingVideoLightAdjustSwitch(), true), false);
        QCOMPARE(cache->getInt32(KyCacheKeys::settingVideoLightAdjustLevel(), 0), 50);
        const QJsonObject denoise = SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoDenoiserOptions"));
        QCOMPARE(denoise.value("enable").toBool(), false);
        // Mode and level go out even while the option is disabled.
        QCOMPARE(denoise.value("options").toObject(), (QJsonObject{{"mode", 0}, {"level", 50}}));
        QCOMPARE(lastLowLight(), (QList<int>{0, 0, 50}));
        // The mode box and the level row wait for the switch.
        for (const char *hidden : {"comboBox_lightadjust", "Slider_lightadjust", "darkIcon", "lightIcon"})
            QVERIFY2(child<QWidget>(&page, hidden)->isHidden(), hidden);
    }

    void ambientLightFollowsSwitchModeAndSlider()
    {
        VideoSettingsPage page;
        auto *lightSwitch = child<QCheckBox>(&page, "check_lightadjust");
        auto *mode = child<KyComboBox>(&page, "comboBox_lightadjust");
        auto *slider = child<KySlider>(&page, "Slider_lightadjust");
        // Switching on reveals the mode box only. The level slider stays hidden because mode 0 is
        // the automatic one.
        lightSwitch->click();
        QVERIFY(!mode->isHidden());
        QVERIFY(slider->isHidden());
        QCOMPARE(lastLowLight(), (QList<int>{1, 0, 50}));

        // The box is moved first and the activation then emitted by hand, as a user's choice would
        // report it.
        mode->setCurrentIndex(1);
        emit mode->activated(1);
        QVERIFY(!slider->isHidden());
        QCOMPARE(KyCache::instance()->getInt32(KyCacheKeys::settingVideoLightAdjust(), 0), 1);
        QCOMPARE(lastLowLight(), (QList<int>{1, 1, 50}));

        // Every step is stored and sent, the ends included.
        for (int level : {0, 100, 73}) {
            // The slider starts at 50, and each of 0, 100 and 73 differs from the value before it,
            // so every step is a real change that must be stored and sent.
            slider->setValue(level);
            QCOMPARE(KyCache::instance()->getInt32(KyCacheKeys::settingVideoLightAdjustLevel(), -1), level);
            QCOMPARE(lastLowLight(), (QList<int>{1, 1, level}));
        }

        // Off hides the whole row and says so with the stored mode and level.
        lightSwitch->click();
        for (const char *hidden : {"comboBox_lightadjust", "Slider_lightadjust", "darkIcon", "lightIcon"})
            QVERIFY2(child<QWidget>(&page, hidden)->isHidden(), hidden);
        QCOMPARE(lastLowLight(), (QList<int>{0, 1, 73}));

        // A new page comes up as stored: switch off, mode manual, level 73.
        VideoSettingsPage again;
        // The mode and level must survive although the switch was left off, and construction must
        // send them again in that state.
        QCOMPARE(child<KyComboBox>(&again, "comboBox_lightadjust")->currentIndex(), 1);
        QCOMPARE(child<KySlider>(&again, "Slider_lightadjust")->value(), 73);
        QCOMPARE(lastLowLight(), (QList<int>{0, 1, 73}));
        // Later tests build pages from the same store, so the keys go back to being absent.
        KyCache::instance()->removeKeys({KyCacheKeys::settingVideoLightAdjustSwitch(),
                                         KyCacheKeys::settingVideoLightAdjust(),
                                         KyCacheKeys::settingVideoLightAdjustLevel()});
    }

    void mirrorAndDenoiseAreStoredAndApplied()
    {
        VideoSettingsPage page;
        page.show();
        // Shown twice on purpose before the click: a handler connected at every showing would make
        // the single click below emit more than one flip.
        page.hide();
        page.show();
        QSignalSpy flips(&page, &VideoSettingsPage::isFlip);
        child<QCheckBox>(&page, "check_camera_mirror")->click();
        QCOMPARE(flips.size(), 1);
        QCOMPARE(flips.first().first().toBool(), true);
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), false));

        child<QCheckBox>(&page, "check_videodenoising")->click();
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingVideoDenoising(), false));
        const QJsonObject denoise = SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoDenoiserOptions"));
        QCOMPARE(denoise.value("enable").toBool(), true);
        QCOMPARE(denoise.value("options").toObject(), (QJsonObject{{"mode", 0}, {"level", 50}}));

        // Camera off on join: every change is stored; the home window's reload reads the store back.
        auto *cameraOff = child<QCheckBox>(&page, "checkBox_video");
        cameraOff->click();
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
        // Changes the store behind the page's back. The box has to follow only because
        // reloadVideoDefault() reads the key again.
        KyCache::instance()->set(false, KyCacheKeys::settingCameraMuteDefault());
        page.reloadVideoDefault();
        QVERIFY(!cameraOff->isChecked());
        KyCache::instance()->removeKeys({KyCacheKeys::settingVideoMirror(), KyCacheKeys::settingVideoDenoising()});
    }

    // Follows one cell through a full cycle: taken and started on show, given back on hide, and
    // started anew on the next show. The exact call lists matter, because a repeated start or a
    // different order of the stop calls would fail.
    void previewRunsOncePerShowingAndReturnsTheCell()
    {
        VideoSettingsPage page;
        page.resize(640, 700);
        // Drops the calls made by construction, so the lists below hold only what showing and
        // hiding cause.
        m_control->clearCallLog();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // A second show event without a hide in between must not start the camera again.
        QShowEvent again;
        QApplication::sendEvent(&page, &again);
        // The guarded pointer turns null if the cell is deleted, which later tells a returned cell
        // from a destroyed one.
        QPointer<KyVideoCell> cell = page.previewCell();
        QVERIFY(cell);
        KyContainerWidget *container = KyContainerWidget::containerOf(page.findChild<QWidget *>("frame_gl"));
        QVERIFY(container);
        // Waits, because the cell may be placed into its container only after the show event. The
        // cast gives both sides of the comparison the same type.
        QTRY_COMPARE_WITH_TIMEOUT(cell->parentWidget(), static_cast<QWidget *>(container), kWaitMs);
        QCOMPARE(previewCalls(), (QStringList{"startCamera", "openOtherLocalPreview"}));
        // Goes through QVariant to read the id as a 64-bit integer.
        const qint64 renderId = calls("openOtherLocalPreview").first().value("renderId").toVariant().toLongLong();
        QVERIFY(renderId != 0);
        QCOMPARE(qint64(cell->renderId()), renderId);

        // The simulated camera draws into the cell: the preview frame stops being black.
        QTRY_VERIFY_WITH_TIMEOUT(container->isVisible() && cell->isVisible(), kWaitMs);
        // Grabs the screen area under the cell, since the picture is drawn into a native window
        // and not by the widget's own painting. Every eighth pixel in both directions is sampled
        // and counted when its grey value is above 40: a cell of 320 by 240 would give 40 by 30,
        // or 1200 samples.
        const auto litPixels = [&] {
            const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
            const QImage shot =
                QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), cell->width(), cell->height())
                    .toImage();
            int lit = 0;
            for (int y = 0; y < shot.height(); y += 8) {
                for (int x = 0; x < shot.width(); x += 8)
                    lit += qGray(shot.pixel(x, y)) > 40 ? 1 : 0;
            }
            return lit;
        };
        // A few bright samples could come from a border, so more than 100 are required. Polling
        // leaves the camera time to deliver its first frame.
        QTRY_VERIFY_WITH_TIMEOUT(litPixels() > 100, kWaitMs);

        m_control->clearCallLog();
        page.hide();
        // Checked without waiting: all four calls have to be made by the time hide() returns, in
        // this order.
        QCOMPARE(previewCalls(), (QStringList{"clearLocalPreview", "stopCamera", "clearOtherLocalPreview",
                                              "closeOtherLocalPreview"}));
        for (const char *operation : {"clearOtherLocalPreview", "closeOtherLocalPreview"})
            QCOMPARE(calls(operation).first().value("renderId").toVariant().toLongLong(), renderId);
        QVERIFY(!page.previewCell());
        QVERIFY(!page.isPreviewing());
        // The page has let go of the cell but not deleted it: the cell lives on without a parent
        // and hidden.
        QVERIFY(cell);
        QVERIFY(!cell->parentWidget());
        QVERIFY(cell->isHidden());

        m_control->clearCallLog();
        page.show();
        QVERIFY(page.previewCell());
        QCOMPARE(previewCalls(), (QStringList{"startCamera", "openOtherLocalPreview"}));
        // Ends the second preview before the page is destroyed.
        page.hide();
    }

    void cameraListPutsTheCurrentCameraFirstAndStoresOnlyAChoice()
    {
        VideoCaptureManager *manager = VideoCaptureManager::instance();
        // Makes the last camera the current one, so that putting it first visibly changes the
        // order of the list.
        manager->selectCapture(QStringLiteral("sim-camera-3"), false);
        KyCache *cache = KyCache::instance();
        // With both keys absent, finding one after construction means that filling the list was
        // mistaken for a choice.
        cache->removeKeys({KyCacheKeys::deviceConfigVideoDeviceName(), KyCacheKeys::captureVideo()});
        VideoSettingsPage page;
        page.show();
        auto *cameras = child<KyComboBox>(&page, "cb_camera");
        QStringList ids;
        for (int i = 0; i < cameras->count(); ++i)
            ids << cameras->itemData(i).value<KyVideoCapture>().id;
        // The current camera moves to the front and the others keep their order behind it, so
        // index 0 is selected.
        QCOMPARE(ids, (QStringList{"sim-camera-3", "sim-camera-1", "sim-camera-2"}));
        QCOMPARE(cameras->currentIndex(), 0);
        QVERIFY(!cache->contains(KyCacheKeys::deviceConfigVideoDeviceName()));
        QVERIFY(!cache->contains(KyCacheKeys::captureVideo()));

        m_control->clearCallLog();
        // Index 1 is sim-camera-1 in the reordered list. The change of index alone counts as the
        // choice here; no activation is emitted. Name and id are both stored, and the id goes to
        // the SDK.
        cameras->setCurrentIndex(1);
        QCOMPARE(cache->getString(KyCacheKeys::deviceConfigVideoDeviceName()), QStringLiteral("Conference Camera"));
        QCOMPARE(cache->getString(KyCacheKeys::captureVideo()), QStringLiteral("sim-camera-1"));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("chooseDev")).value("id").toString(),
                 QStringLiteral("sim-camera-1"));
        QVERIFY(manager->captureList().first().isSelected);

        // A new list from the manager is rebuilt the same way and again stores nothing.
        cache->removeKeys({KyCacheKeys::deviceConfigVideoDeviceName(), KyCacheKeys::captureVideo()});
        // Emitted by hand to make the page rebuild its list. The camera chosen above is now the
        // current one and therefore comes first. The rebuild moves the index of the box too, but
        // that must not be taken for a choice.
        emit manager->devicesListUpdated();
        QCOMPARE(cameras->itemData(0).value<KyVideoCapture>().id, QStringLiteral("sim-camera-1"));
        QVERIFY(!cache->contains(KyCacheKeys::captureVideo()));
        page.hide();
    }

    void linksBubblesAndLanguage()
    {
        VideoSettingsPage page;
        page.resize(640, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy manual(&page, &VideoSettingsPage::clickMediaManual);
        // The link reacts to the press alone, and its signal carries the video type.
        QTest::mousePress(child<QLabel>(&page, "label_videoManualSetting"), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(manual.size(), 1);
        QCOMPARE(manual.first().first().value<KyMediaManualType>(), KyMediaManualVideo);

        // The troubleshooting bubble stands centred above its label, 8 px into it, until the mouse leaves.
        auto *trouble = child<QLabel>(&page, "label_troubleshooting");
        QTest::mousePress(trouble, Qt::LeftButton, {}, QPoint(2, 2));
        QPointer<KyBubbleWidget> bubble = page.findChild<KyBubbleWidget *>();
        QVERIFY(bubble);
        QVERIFY(bubble->isVisible());
        QVERIFY(bubble->text().startsWith(QStringLiteral("● 请确认你的摄像头已接通并开启。\n")));
        const QPoint labelTop = trouble->mapToGlobal(QPoint(0, 0));
        QCOMPARE(bubble->mapToGlobal(QPoint(0, bubble->height())).y(), labelTop.y() + 8);
        // Maps the middle of the bubble and of the label to screen coordinates, so the check does
        // not depend on which widget the bubble is placed in.
        QCOMPARE(bubble->mapToGlobal(QPoint(bubble->width() / 2, 0)).x(), labelTop.x() + trouble->width() / 2);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(trouble, &leave);
        // Either state is accepted right after the leave event, because the bubble may be hidden
        // first and deleted later; the next check waits for the deletion.
        QVERIFY(!bubble || !bubble->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!bubble, kWaitMs);

        // Entering a help icon shows its own text; leaving removes the bubble.
        auto *lightHelp = child<QPushButton>(&page, "lightadjust_btn");
        // The enter event is sent directly, so the test does not depend on where the real pointer
        // is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), lightHelp->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(lightHelp, &enter);
        bubble = page.findChild<KyBubbleWidget *>();
        QVERIFY(bubble);
        QCOMPARE(bubble->text(), QStringLiteral("在会议场景光照不足或过强时，改善视频体验"));
        QApplication::sendEvent(lightHelp, &leave);
        QTRY_VERIFY_WITH_TIMEOUT(!bubble, kWaitMs);

        // The translator is installed and removed while the page is open, so the texts must follow
        // in both directions without a new page.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        auto *mode = child<KyComboBox>(&page, "comboBox_lightadjust");
        QTRY_COMPARE_WITH_TIMEOUT(mode->itemText(1), QStringLiteral("Manual"), kWaitMs);
        QCOMPARE(child<QLabel>(&page, "label_troubleshooting")->text(), QStringLiteral("Click to troubleshoot"));
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE_WITH_TIMEOUT(mode->itemText(1), QStringLiteral("手动"), kWaitMs);
        page.hide();
    }

    // The height is a lower limit that depends on the language: 176 for Chinese and 196 for
    // English. The button text stays Chinese in the English row because only the reported language
    // changes and no translator is installed. Only the settings button may open the privacy
    // settings, so cancel expects 0.
    void cameraAccessErrorAsksOnlyOnTheCurrentPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("opened");
        QTest::newRow("settings") << "zh_CN" << "前往设置" << 176 << 1;
        QTest::newRow("cancel") << "zh_CN" << "取消" << 176 << 0;
        QTest::newRow("english") << "en_US" << "前往设置" << 196 << 1;
    }

    void cameraAccessErrorAsksOnlyOnTheCurrentPage()
    {
        QFETCH(QString, language);
        QFETCH(QString, button);
        QFETCH(int, height);
        QFETCH(int, opened);
        // Copies the language into the reader, so the reader stays valid even if a failed check
        // leaves this function before it is replaced at the end.
        KyUiLanguage::setReader([language] { return language; });
        QStackedWidget stack;
        auto *other = new QWidget(&stack);
        auto *page = new VideoSettingsPage(&stack);
        // The first widget added to a stack becomes the current one, so the video page starts in
        // the background.
        stack.addWidget(other);
        stack.addWidget(page);
        stack.show();
        m_privacyOpened = 0;

        // Another settings page is current: nothing.
        QVERIFY(m_control->reportDeviceError(VideoSettingsPage::kCameraAccessRefused));
        // Waits for the report to be delivered before looking; otherwise the absence of a dialog
        // would only show that the event had not come yet.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QVERIFY(!visibleDialog());

        stack.setCurrentWidget(page);
        // Other kinds of device errors are not this page's.
        QVERIFY(m_control->reportDeviceError(1));
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QVERIFY(!visibleDialog());

        // The dialog runs modally: answer it from a timer.
        int seenHeight = 0;
        bool messageWhole = false;
        QTimer answer;
        // Runs inside the dialog's own event loop. While no dialog is up it simply returns and is
        // called again 20 ms later. Once one is there, it measures the dialog and clicks the
        // wanted button.
        connect(&answer, &QTimer::timeout, this, [&] {
            KyDialog *dialog = visibleDialog();
            if (!dialog)
                return;
            seenHeight = dialog->height();
            // Every line of the message lies inside the dialog, above its buttons.
            auto *message = dialog->findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
            const QRect shown(message->mapTo(dialog, QPoint(0, 0)), message->size());
            const int buttonsTop = dialog->findChildren<KyDialogButton *>().first()->mapTo(dialog, QPoint(0, 0)).y();
            // Three conditions must hold together: the label is at least as high as its text
            // needs, it ends above the buttons, and it lies wholly within the dialog.
            messageWhole = message->height() >= message->sizeHint().height() && shown.bottom() < buttonsTop &&
                           dialog->rect().contains(shown);
            for (KyDialogButton *candidate : dialog->findChildren<KyDialogButton *>()) {
                if (candidate->text() == button) {
                    // Stopped before the click, so the timer cannot fire again while the dialog
                    // closes. The stopped timer is also the sign, checked below, that the dialog
                    // was answered.
                    answer.stop();
                    candidate->click();
                    return;
                }
            }
        });
        // Must run before the error is reported, because the modal dialog holds up the code after
        // it.
        answer.start(20);
        QVERIFY(m_control->reportDeviceError(VideoSettingsPage::kCameraAccessRefused));
        QTRY_VERIFY_WITH_TIMEOUT(!answer.isActive(), kWaitMs);
        // Waits until the page has dropped its dialog, before the stack and the page are
        // destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!page->cameraAccessDialog(), kWaitMs);
        // The given height is the least; the message's lines make the dialog taller where they need it.
        QVERIFY2(seenHeight >= height, qPrintable(QString::number(seenHeight)));
        QVERIFY(messageWhole);
        QCOMPARE(m_privacyOpened, opened);
        // Restores the language for the next row and for pages built later.
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
    }
};

// The moc output for the test class above has to be included in this source file, after the class
// definition.
KY_TEST_MAIN(TestVideoSettingsPage)
#include "tst_videosettingspage.moc"
