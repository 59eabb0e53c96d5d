// The meeting window's tool bar, devices, recording, live mode, captions and interpretation, built by the meeting kit's
// facade against the simulated SDK (under a display: the live page is a real web view). initTestCase signs in once and
// loads a scenario with the user's own room (two participants), a live meeting and the demo meeting; each test makes
// its own facade.

#include "audiopagedialog.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "imeetingcontroller.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "kytoolbar.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kywebview.h"
#include "meetingannotation.h"
#include "meetingcaptions.h"
#include "meetingclock.h"
#include "meetingdevices.h"
#include "meetingrecording.h"
#include "meetingsharing.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "recordfinishnotice.h"
#include "sharetoolbar.h"
#include "sharetoolbarbutton.h"
#include "sidebarwindow.h"
#include "simsdkfixture.h"
#include "subtitlebar.h"
#include "translateadapator.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 15000;
constexpr const char *kOwnRoom = "9100001";
constexpr const char *kLiveMeeting = "9300001";

// Moc reads this file: the scenario is written without a raw string literal.
const char kScenario[] =
    "{"
    "  \"meetings\": ["
    "    {\"number\": \"9100001\", \"topic\": \"Own room\", \"host\": \"demo\","
    "     \"participants\": [{\"displayName\": \"Ann\"}, {\"displayName\": \"Bob\"}]},"
    "    {\"number\": \"9200001\", \"topic\": \"Demo\", \"host\": \"demo\","
    "     \"participants\": [{\"displayName\": \"Cid\"}]},"
    "    {\"number\": \"9300001\", \"topic\": \"Live\", \"host\": \"demo\", \"live\": \"http://127.0.0.1:9/live\","
    "     \"participants\": [{\"displayName\": \"Dee\"}]}"
    "  ]"
    "}";

// Answers the first visible top-level dialog of type T that `accept` takes, from inside its modal loop.
template <typename T> class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(std::function<bool(T *)> accept) : m_accept(std::move(accept))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<T *>(widget);
                if (dialog && dialog->isVisible() && m_accept(dialog)) {
                    m_timer.stop();
                    answered = true;
                    return;
                }
            }
        });
        m_timer.start(20);
    }
    bool answered = false;

private:
    std::function<bool(T *)> m_accept;
    QTimer m_timer;
};
} // namespace

class TestMeetingWindowToolbar : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowToolbar() : MeetingWindowFixture(kWaitMs) {}

private:
    QString m_language = QStringLiteral("zh_CN");
    int m_privacyOpened = 0;

    // The windows of these tests are shown at their smallest size.
    MeetingWindow *makeWindow(bool shareJoin = false) { return makeShownWindow(QSize(960, 628), shareJoin); }

    QString toastText() const
    {
        KyToastDialog *toast = KyToast::instance()->currentToast();
        return toast ? toast->text() : QString();
    }

    static QPushButton *buttonWithText(QWidget *parent, const QString &text)
    {
        for (QPushButton *button : parent->findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        KyUiLanguage::setReader([this] { return m_language; });
        MeetingDevices::setCameraPrivacyOpener([this] { ++m_privacyOpened; });
        if (!startSignedIn())
            return;
        // The user's own room is known once the meeting-room configuration answered.
        m_adaptor->getMeetingRoomConfig();
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isMyMeetingRoom(QLatin1String(kOwnRoom)), kWaitMs);
        loadScenario(kScenario);
    }

    void cleanup()
    {
        m_language = QStringLiteral("zh_CN");
        resetMeeting(Scenario::Kept);
        KyCache::instance()->set(true, KyCacheKeys::settingAlwaysShowToolbar());
    }

    // Camera: the opposite video mute reaches the SDK with the camera started or stopped, and the button stays
    // usable; microphone: the local microphone flips.
    void cameraAndMicrophoneButtons()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        connectCall();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        const bool videoMutedBefore = controller()->dataProvider()->localVideoInfo().vm;
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_Camera);
        QVERIFY(m_control->waitForOperation("setVideoMute", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoMute")).value("mute").toBool(),
                 !videoMutedBefore);
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("startCamera")) +
                    SimSdkFixture::count(m_control, QStringLiteral("stopCamera")) >=
                1);
        QVERIFY(meeting->toolBarController()->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Camera));

        const bool micMutedBefore = m_adaptor->isMicMuted();
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_Mic);
        QVERIFY(m_control->waitForOperation("setMicMute", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMicMute")).value("mute").toBool(),
                 !micMutedBefore);
    }

    // The host of the own room with others present is asked whether to leave or end for all; a cancel keeps the
    // meeting and stores no user hang-up.
    void hangUpAsHostCancelKeepsTheMeeting()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        connectCall(kOwnRoom);
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(true); }));
        m_control->advanceClock(1000);
        QTRY_VERIFY_WITH_TIMEOUT(controller()->dataProvider()->isHostWithOthers() && m_adaptor->isMeetingHost(),
                                 kWaitMs);
        const KyMeetingDataProvider::CallInfo call = controller()->dataProvider()->callInfo();
        QVERIFY2(m_adaptor->isMyMeetingRoom(call.number) && call.participants.participantCount >= 2,
                 qPrintable(call.number + QString::number(call.participants.participantCount)));
        KyCache::instance()->set(QStringLiteral("before"), KyCacheKeys::meetingResumeEndReason());
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        bool endForAllOffered = false;
        QStringList texts;
        ModalAnswer<CloseMeetingAlert> cancel([&](CloseMeetingAlert *alert) {
            for (QPushButton *button : alert->findChildren<QPushButton *>())
                texts << button->text();
            endForAllOffered = buttonWithText(alert, QStringLiteral("结束全体会议")) != nullptr;
            alert->btnClickAction(0);
            return true;
        });
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_HangUp);
        QVERIFY(cancel.answered);
        QVERIFY2(endForAllOffered, qPrintable(texts.join(QLatin1Char(','))));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::meetingResumeEndReason()), QStringLiteral("before"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("dropCall")), 0);
    }

    // A device change toasts the new device; only an audio device (type 1) restarts the capture.
    void deviceChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("captures");
        QTest::newRow("microphone") << 1 << 1;
        QTest::newRow("camera") << 2 << 0;
    }
    void deviceChange()
    {
        QFETCH(int, type);
        QFETCH(int, captures);
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        KyMediaDevInfo device;
        device.id = "dev-7";
        device.name = "Desk Mic";
        meeting->devices()->onDeviceChangedForMeeting(static_cast<KyMediaDevType>(type), device,
                                                      KyArray<KyMediaDevInfo>());
        QCOMPARE(toastText(), QStringLiteral("设备已切换为:\u2068Desk Mic\u2069"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startAudioCapture")), captures);
    }

    // A refused camera while the window shows opens the camera-permission prompt; "go to settings" opens the
    // system's privacy settings. Another kind, or a hidden window, prompts nothing.
    void cameraRefusedOpensThePermissionPrompt()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        m_privacyOpened = 0;
        ModalAnswer<KyDialog> openSettings([](KyDialog *dialog) {
            if (qobject_cast<CloseMeetingAlert *>(dialog))
                return false;
            emit dialog->clickedButton(1);
            return true;
        });
        QVERIFY(m_control->reportDeviceError(2));
        QTRY_VERIFY_WITH_TIMEOUT(openSettings.answered, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_privacyOpened, 1, kWaitMs);

        QSignalSpy errors(m_adaptor, &PyxaSdkAdaptor::sigDeviceError);
        QVERIFY(m_control->reportDeviceError(1));
        meeting->hide();
        QVERIFY(m_control->reportDeviceError(2));
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, kWaitMs);
        QCoreApplication::processEvents();
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<KyDialog *>(widget) && widget->isVisible()));
        QCOMPARE(m_privacyOpened, 1);
    }

    // With always-show off the bottom bar floats over the bottom of the content (inside the shadow); with it on the
    // bar docks again below the video, and a docked bar stays shown (from the join on, as the setting says).
    void bottomBarFloatsOrDocks()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        connectCall();
        auto *holder = meeting->findChild<QWidget *>(QStringLiteral("bottom_bar_holder"));
        auto *call = meeting->findChild<QWidget *>(QStringLiteral("wgt_call"));
        QVERIFY(holder && call);
        KyToolBar *bar = meeting->findChild<KyToolBar *>();
        QVERIFY(bar);
        QCOMPARE(holder->parentWidget(), call);
        QCOMPARE(bar->showMode(), 1);
        meeting->devices()->showAudioDialog();
        QVERIFY(meeting->devices()->audioDialog() && meeting->devices()->audioDialog()->isVisible());
        emit meeting->devices()->audioDialog()->sigToolBarAlwaysShow(false);
        QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true));
        QTRY_VERIFY_WITH_TIMEOUT(meeting->toolBarActions()->isToolBarSuspended(), kWaitMs);
        QVERIFY(holder->parentWidget() != call);
        const int shadow = meeting->shadowOffset();
        // The bar lies in the overlay above the window: its place read in the window's coordinates.
        const QRect placed(meeting->mapFromGlobal(holder->mapToGlobal(QPoint(0, 0))), holder->size());
        QCOMPARE(placed, QRect(shadow, meeting->height() - shadow - 56, meeting->width() - 2 * shadow, 56));

        emit meeting->devices()->audioDialog()->sigToolBarAlwaysShow(true);
        QVERIFY(!meeting->toolBarActions()->isToolBarSuspended());
        QCOMPARE(holder->parentWidget(), call);
        QCOMPARE(bar->showMode(), 1);
    }

    // During the 100 ms switch to full screen the bar's visibility reports change nothing; afterwards they do.
    void fullScreenSwitchIgnoresBarReports()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        connectCall();
        auto *holder = meeting->findChild<QWidget *>(QStringLiteral("bottom_bar_holder"));
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_FullScreen);
        QVERIFY(holder->isHidden());
        meeting->toolBarActions()->toolBarVisible(true);
        QVERIFY(holder->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(meeting->isFullScreen(), kWaitMs);
        meeting->toolBarActions()->toolBarVisible(true);
        QVERIFY(holder->isVisible());
    }

    // A record-button state published before any share is remembered and shows on the share tool bar made later;
    // a name outside the table changes nothing.
    void recordStateReachesALaterShareToolbar()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        // The client configuration's answer refreshes the record button from the recording's own state: it comes
        // first, so that it does not overwrite the state published below.
        BusEventLog delivered(meeting);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.names.contains("sigClientConfigResult"), kWaitMs);
        QuickApplication::publishEvent(QByteArrayLiteral("sigSetMeetingwindowRecordAction"), Qt::AutoConnection,
                                       QStringLiteral("resetRecordButtonStateToSelected"), false);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->recording()->recordButtonState(),
                                  QStringLiteral("resetRecordButtonStateToSelected"), kWaitMs);
        QuickApplication::publishEvent(QByteArrayLiteral("sigSetMeetingwindowRecordAction"), Qt::AutoConnection,
                                       QStringLiteral("noSuchState"), true);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.seen("sigSetMeetingwindowRecordAction", QStringLiteral("noSuchState")),
                                 kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(meeting->recording()->recordButtonState(), QStringLiteral("resetRecordButtonStateToSelected"));
        ShareToolbar *bar = sharingOf(meeting)->getShareToolbar(0);
        QVERIFY(bar);
        ShareToolbarButton *record = bar->buttonForType(16);
        QVERIFY(record && record->state() != 3);
        QCOMPARE(record->shownTitle(), QStringLiteral("停止录制"));
    }

    // The cloud-record end notice: the reason when given, else the table's text (the fallback for an unknown
    // error); it goes on the third tick of the duration clock.
    void cloudRecordIdleNotice_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("3905, no reason") << 3905 << QString() << QStringLiteral("云会议室存储空间已满，不能再发起录制");
        QTest::newRow("3905, a reason") << 3905 << QStringLiteral("服务维护") << QStringLiteral("服务维护");
        QTest::newRow("unknown") << 4711 << QString() << QStringLiteral("未知原因，无法发起录制");
    }
    void cloudRecordIdleNotice()
    {
        QFETCH(int, err);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        QuickApplication::publishEvent(QByteArrayLiteral("sigHandleCloudRecordIdleState"), Qt::AutoConnection, err,
                                       reason);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->recording()->recordNotice(), kWaitMs);
        QCOMPARE(meeting->recording()->recordNotice()->text(), text);
        QPointer<recordFinishNotice> notice = meeting->recording()->recordNotice();
        meeting->durationClock()->onTimerEvent();
        meeting->durationClock()->onTimerEvent();
        QVERIFY(meeting->recording()->recordNotice());
        meeting->durationClock()->onTimerEvent();
        QVERIFY(!meeting->recording()->recordNotice());
        QTRY_VERIFY_WITH_TIMEOUT(!notice, kWaitMs);
    }

    // A local result shows its notice only on success with code 0; record errors toast their text, an unknown code
    // the fallback.
    void localResultsAndRecordErrors()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->recording()->onLocalRecordResult(false, 0);
        QVERIFY(!meeting->recording()->recordNotice());
        meeting->recording()->onLocalRecordResult(true, 5);
        QVERIFY(!meeting->recording()->recordNotice());
        meeting->recording()->onLocalRecordResult(true, 0);
        QVERIFY(meeting->recording()->recordNotice());
        QCOMPARE(meeting->recording()->recordNotice()->text(), QStringLiteral("本地录制视频已保存指定文件夹"));

        KyBaseResult result;
        result.code = 640;
        meeting->recording()->onSRecordErrorRecvdata(result);
        QCOMPARE(toastText(), QStringLiteral("所属部门的云会议室存储空间已满，不能再发起录制"));
        result.code = 12;
        meeting->recording()->onSRecordErrorRecvdata(result);
        QCOMPARE(toastText(), QStringLiteral("未知原因，无法发起录制"));
    }

    // Live mode with a local page: 1320 × 628 with the 360-px side bar whose page loads; a live notification for this
    // endpoint turns the exit button into "结束直播", one for another endpoint back.
    void liveMode()
    {
        const QString pagePath = m_dir.filePath(QStringLiteral("live.html"));
        QFile page(pagePath);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>live</title></head><body>live</body></html>");
        page.close();
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->recording()->onLiveStateChanged(0, true, QString(), m_adaptor->getCallUri());
        QVERIFY(!meeting->recording()->exitLiveButton());

        meeting->recording()->enterLiveMode(QUrl::fromLocalFile(pagePath).toString());
        QVERIFY(meeting->recording()->isLiveMode());
        // 1320 × 628, unless the window's own minimum (set from its first layout) is taller.
        QCOMPARE(meeting->size(), QSize(1320, qMax(628, meeting->minimumHeight())));
        auto *sideBar = meeting->findChild<QWidget *>(QStringLiteral("wgt_sidebar"));
        QCOMPARE(sideBar->width(), 360);
        QVERIFY(meeting->recording()->sideBarWindow());
        auto *liveManage = qobject_cast<SideBarWindow *>(meeting->recording()->sideBarWindow());
        QVERIFY(liveManage);
        QSignalSpy loaded(liveManage->webView(), &KyWebView::sigLoadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kWaitMs);
        QCOMPARE(loaded.first().at(0).toBool(), true);
        QCOMPARE(meeting->recording()->exitLiveButton()->text(), QStringLiteral("退出直播"));

        meeting->recording()->onLiveStateChanged(0, true, QString(), m_adaptor->getCallUri());
        QCOMPARE(meeting->recording()->exitLiveButton()->text(), QStringLiteral("结束直播"));
        meeting->recording()->onLiveStateChanged(0, true, QString(), QStringLiteral("someone@else"));
        QCOMPARE(meeting->recording()->exitLiveButton()->text(), QStringLiteral("退出直播"));
    }

    // A meeting launched with a live page enters live mode, and the service's notification for this endpoint makes
    // it the broadcaster.
    void liveMeetingFromTheService()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        m_facade->setLiveUrl(QStringLiteral("about:blank"));
        QTRY_VERIFY_WITH_TIMEOUT(meeting->recording()->isLiveMode(), kWaitMs);
        connectCall(kLiveMeeting);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->recording()->exitLiveButton()->text(), QStringLiteral("结束直播"), kWaitMs);
    }

    // The conference caption: background alpha from the transparency, unknown locations at the bottom, "cancel"
    // hides the bar.
    void conferenceCaption()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        KyConfCaption caption;
        caption.action = std::string("add");
        caption.content = std::string("欢迎");
        caption.location = std::string("foo");
        caption.fontSize = std::string("small");
        caption.opacity = std::string("50");
        caption.backgroundColor = std::string("#102030");
        caption.fontColor = std::string("#FFFFFF");
        QVERIFY(m_control->post([caption](IPyxaSDKCallbacks &cb) { cb.onConfCaptionChanged(caption); }));
        SubtitleBar *bar = meeting->captions()->subtitleBar();
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWaitMs);
        QCOMPARE(bar->position(), 2);
        QCOMPARE(bar->label()->text(), QStringLiteral("欢迎"));
        QVERIFY2(bar->styleSheet().contains(QStringLiteral("#7f102030")), qPrintable(bar->styleSheet()));

        caption.action = std::string("cancel");
        QVERIFY(m_control->post([caption](IPyxaSDKCallbacks &cb) { cb.onConfCaptionChanged(caption); }));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isHidden(), kWaitMs);
    }

    // The host closes this endpoint's channel: the toast is in the application's language.
    void channelClosedToast_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN") << QStringLiteral("管理员已为您关闭翻译通道");
        QTest::newRow("English") << QStringLiteral("en_US")
                                 << QStringLiteral("The administrator has turned off translation channel for you");
    }
    void channelClosedToast()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        m_language = language;
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        KyTranlationSource push;
        push.type = 2;
        push.assignedLanguageId = 0;
        QVERIFY(m_control->post([push](IPyxaSDKCallbacks &cb) { cb.onTranslatioWSMessageRecieved(push); }));
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), text, kWaitMs);
    }

    // With captions supported, interpretation in progress (an interpreter's two languages differ) disables the
    // caption buttons; its end enables them again.
    void interpretationDisablesCaptions()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        KyToolBarController *bar = meeting->toolBarController();
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) { cb.onAICaptionLanguageSupportResult(true); }));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isCaptionAvailable(), kWaitMs);
        QVERIFY(bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Caption));

        KyTranlationSource interpreting;
        interpreting.type = 1;
        interpreting.sourceLanguageId = 1;
        interpreting.targetLanguageId = 2;
        interpreting.channels = KyArray<KyTranslationChannel>(1);
        interpreting.channels.elements[0].languageId = 2;
        QVERIFY(
            m_control->post([interpreting](IPyxaSDKCallbacks &cb) { cb.onTranslatioWSMessageRecieved(interpreting); }));
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Caption), kWaitMs);
        QVERIFY(!meeting->captions()->aiCaptionHandler()->isEnabled());

        KyTranlationSource ended;
        ended.type = 1;
        QVERIFY(m_control->post([ended](IPyxaSDKCallbacks &cb) { cb.onTranslatioWSMessageRecieved(ended); }));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Caption), kWaitMs);
    }

    // The far-end camera's orientation is 0 while no layout answered (the stored stream record is empty).
    void farEndOrientationBeforeAnyLayout()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        QCOMPARE(meeting->devices()->getFeccOri(), 0);
    }

    // A share-join meeting ignores interpretation pushes.
    // A share-join meeting is there to share: once connected the share picker opens by itself, a moment later.
    void shareJoinOpensThePickerAfterConnecting()
    {
        MeetingWindow *meeting = makeWindow(true);
        QVERIFY(meeting);
        connectCall();
        QVERIFY(!sharingOf(meeting)->shareSelectionWidget());
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareSelectionWidget(), kWaitMs);
    }

    void shareJoinIgnoresInterpretation()
    {
        MeetingWindow *meeting = makeWindow(true);
        QVERIFY(meeting);
        QSignalSpy pushes(Translate::TransLateAdapator::getInstance(),
                          &Translate::TransLateAdapator::sigTranslationChanged);
        KyTranlationSource push;
        push.type = 2;
        push.assignedLanguageId = 3;
        push.assignedNameZh = std::string("英语");
        QVERIFY(m_control->post([push](IPyxaSDKCallbacks &cb) { cb.onTranslatioWSMessageRecieved(push); }));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.count(), 1, kWaitMs);
        QCoreApplication::processEvents();
        QVERIFY(toastText().isEmpty());
    }
};

KY_TEST_MAIN(TestMeetingWindowToolbar)
#include "tst_meetingwindow_toolbar.moc"
