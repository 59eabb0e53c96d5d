// The meeting window's meeting-wide state against the simulated SDK: the meeting configuration, the host state and
// the owner-only invite rule, the encryption tip under the lock button, the meeting number label, the held
// participant's waiting-room page, the host's waiting count (badge and bubble) and the join tone. The adaptor and the
// SDK are one per process: initTestCase signs in once; each test makes its own facade and loads its own scenario.

#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "imeetingcontroller.h"
#include "invitelink.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kycapability.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kymodifynamedialog.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingsharing.h"
#include "meetingtipsview.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "suspendwaitroomwidget.h"
#include "waitingroombubbleview.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kMeeting = "9200001";
constexpr qint32 kOwnerInviteCapability = 29;
constexpr int kInviteButton = KyToolBarButton::KyToolBarButtonType_Invite;

// One meeting with two people joining; the fields given are merged into it.
QByteArray scenario(const QJsonObject &extra)
{
    QJsonObject meeting{{"number", kMeeting},
                        {"topic", "Weekly sync"},
                        {"host", "demo"},
                        {"participants", QJsonArray{QJsonObject{{"displayName", "Alice"}, {"joinAfterMs", 1000}},
                                                    QJsonObject{{"displayName", "Bob"}, {"joinAfterMs", 2000}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        meeting.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{"meetings", QJsonArray{meeting}}}).toJson(QJsonDocument::Compact);
}

// The server's capability answer: the given ids only.
void setCapabilities(std::initializer_list<qint32> ids)
{
    KyCapabilityResult result;
    result.capabilities = KyArray<int32_t>(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (qint32 id : ids)
        result.capabilities[i++] = id;
    KyCapability::instance()->onReportCapabilityResult(result);
}

void sendEnterLeave(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}
} // namespace

class TestMeetingWindowHostState : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowHostState() : MeetingWindowFixture(kWaitMs) {}

private:
    // A part of the window's form, found by its object name.
    template <typename T> static T *part(MeetingWindow *window, const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // Loads the scenario, makes the facade and connects to the meeting; waits for the first member report.
    void connectTo(const QByteArray &json)
    {
        if (!loadScenario(json))
            return;
        QVERIFY(makeShownWindow(QSize(1280, 720)));
        QSignalSpy members(m_adaptor, &PyxaSdkAdaptor::sigConfMemberChanged);
        dial({QString::fromLatin1(kMeeting)});
        QTRY_VERIFY_WITH_TIMEOUT(!members.isEmpty(), kWaitMs);
        // The answers the connect asked for (the room's information) reach the window before the test goes on.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The SDK's host flag, as the host-authority report sets it.
    void becomeHost(bool host)
    {
        m_control->post([host](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(host); });
        QTRY_COMPARE_WITH_TIMEOUT(m_adaptor->isMeetingHost(), host, kWaitMs);
        // Whatever the connect still had queued (the room's information) has reached the window too.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
    }

    // Reports a waiting count in the conference information, as the service does for a host.
    void reportWaiting(int count)
    {
        m_control->post([count](IPyxaSDKCallbacks &cb) {
            KyConfInfo conf;
            conf.totalEpCount = 3;
            conf.totalDisplayPeopleNum = 3;
            conf.holdcount = count;
            conf.entries.resize(3);
            cb.onConfInfoChanged(conf);
        });
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(provider()->callParticipantInfo().confInfo.holdcount, count, kWaitMs);
    }

    // The bubble lives in the overlay tool window, whose own visibility the offscreen platform decides: what the
    // window does to the bubble is its shown or hidden state.
    static QString bubbleCount(WaitingRoomBubbleView *bubble)
    {
        return bubble->findChild<QLabel *>(QStringLiteral("lb_num"))->text();
    }

    int logged(const char *text) const { return SimSdkFixture::logLines(m_control).filter(QLatin1String(text)).size(); }

private slots:
    void initTestCase()
    {
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32, bool) {});
        startSignedIn();
    }

    void init() { setCapabilities({1, 2, kOwnerInviteCapability}); }

    void cleanup()
    {
        resetMeeting(Scenario::Kept);
        KyCache::instance()->set(true, KyCacheKeys::settingEnterSound());
    }

    // A configuration that changes only the camera flip changes nothing; the same title is set and logged once.
    void meetingConfigSetsTheTitleOnce()
    {
        connectTo(scenario({}));
        MeetingWindow *meeting = window();
        KyMeetingConfig config = provider()->meetingConfig();
        config.meetingTitle = QStringLiteral("Quarterly review");
        controller()->setMeetingConfig(config);
        QCOMPARE(meeting->windowTitle(), QStringLiteral("Quarterly review"));
        const bool infoShown = part<QWidget>(meeting, "bt_info_show")->isVisible();
        config.cameraFlip = !config.cameraFlip;
        controller()->setMeetingConfig(config);
        controller()->setMeetingConfig(config);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(meeting->windowTitle(), QStringLiteral("Quarterly review"));
        QCOMPARE(part<QWidget>(meeting, "bt_info_show")->isVisible(), infoShown);
        QCOMPARE(logged("MeetingWindow::_handleMeetingConfig"), 1);
        QCOMPARE(logged("MeetingWindow::enterLiveMode"), 0);
    }

    // The owner-only invite rule: without the property or the capability the host state touches neither the invite
    // button nor the info button; with both, a participant who loses the host role has the invite dialog closed.
    void hostStateAndOwnerOnlyInvite_data()
    {
        QTest::addColumn<bool>("onlyOwnerInvite");
        QTest::addColumn<bool>("capability");
        QTest::addColumn<bool>("ruleApplies");
        QTest::newRow("property clear") << false << true << false;
        QTest::newRow("capability missing") << true << false << false;
        QTest::newRow("property and capability") << true << true << true;
    }

    void hostStateAndOwnerOnlyInvite()
    {
        QFETCH(bool, onlyOwnerInvite);
        QFETCH(bool, capability);
        QFETCH(bool, ruleApplies);
        if (capability)
            setCapabilities({1, kOwnerInviteCapability});
        else
            setCapabilities({1, 2});
        connectTo(scenario({{"onlyOwnerInvite", onlyOwnerInvite}}));
        QTRY_COMPARE_WITH_TIMEOUT(provider()->confProperty().onlyOwnerInvite, onlyOwnerInvite, kWaitMs);
        MeetingWindow *meeting = window();
        KyToolBarController *bar = meeting->toolBarController();

        becomeHost(true);
        meeting->hostState()->changeHostState(true);
        QVERIFY(meeting->hostState()->isHost());
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("getMeetingInvitedPermission")) >= 1);
        QVERIFY(!bar->isButtonHidden(0, 0, kInviteButton));

        QPointer<InviteLink> invite = new InviteLink(nullptr);
        meeting->hostState()->setInviteLink(invite);
        part<QWidget>(meeting, "bt_info_show")->show();
        m_control->clearCallLog();
        meeting->hostState()->changeHostState(false);
        QVERIFY(!meeting->hostState()->isHost());
        QVERIFY(!meeting->hostState()->invitePermission());
        QCOMPARE(bar->isButtonHidden(0, 0, kInviteButton), ruleApplies);
        QCOMPARE(logged("MeetingWindow::_changeHostState"), ruleApplies ? 1 : 0);
        QCOMPARE(logged("MeetingWindow::_updateInfoShowState"), ruleApplies ? 1 : 0);
        if (ruleApplies) {
            QVERIFY(!meeting->hostState()->inviteLink());
            QTRY_VERIFY_WITH_TIMEOUT(!invite, kWaitMs);
        } else {
            QCOMPARE(meeting->hostState()->inviteLink(), invite.data());
            QVERIFY(!part<QWidget>(meeting, "bt_info_show")->isHidden());
            delete invite;
        }
    }

    // The info button's forced hide leaves a host's button alone in a conference while the number is not shown.
    void forcedHideSparesTheHost()
    {
        connectTo(scenario({{"onlyOwnerInvite", true}}));
        QTRY_VERIFY_WITH_TIMEOUT(provider()->confProperty().onlyOwnerInvite, kWaitMs);
        MeetingWindow *meeting = window();
        QWidget *info = part<QWidget>(meeting, "bt_info_show");
        meeting->hostState()->setHost(true);
        info->setVisible(true);
        meeting->hostState()->updateInfoShowState(2, false);
        QVERIFY(!info->isHidden());
        meeting->hostState()->setHost(false);
        meeting->hostState()->updateInfoShowState(2, false);
        QVERIFY(info->isHidden());
        meeting->hostState()->updateInfoShowState(1, false);
        QVERIFY(!info->isHidden());
    }

    // The encryption tip hangs under the lock button with its arrow at the button's centre; without an encryption
    // the bubble is made but stays hidden; leaving the button deletes it.
    void lockTipFollowsTheEncryption_data()
    {
        QTest::addColumn<QString>("encryption");
        QTest::newRow("SM4") << QStringLiteral("SM4");
        QTest::newRow("none") << QString();
    }

    void lockTipFollowsTheEncryption()
    {
        QFETCH(QString, encryption);
        connectTo(scenario({{"encryption", encryption}}));
        MeetingWindow *meeting = window();
        QWidget *lock = part<QWidget>(meeting, "bt_lock");
        lock->show();
        QCoreApplication::processEvents();

        sendEnterLeave(lock, QEvent::Enter);
        QPointer<MeetingTipsView> tip = meeting->hostState()->lockTipsView();
        QVERIFY(tip);
        // The bubble's parent is the overlay tool window, which the offscreen platform may keep hidden.
        if (encryption.isEmpty()) {
            QVERIFY(tip->isHidden());
        } else {
            QVERIFY(!tip->isHidden());
            QCOMPARE(tip->text(), QStringLiteral("已经使用 SM4 加密"));
            QCOMPARE(sharingOf(meeting)->lockTips(), tip->text());
            const int margin = part<QLayout>(meeting, "horizontalLayout_2")->contentsMargins().left();
            QCOMPARE(tip->x(), int(MeetingTipsView::arrowX(lock) + margin / 2.0));
            QCOMPARE(tip->y(), lock->mapTo(meeting, QPoint(0, 0)).y() + lock->height());
            // The arrow's point (18 px into the bubble) is under the button's centre.
            QVERIFY(qAbs(tip->x() + 18 - margin / 2.0 - lock->geometry().center().x()) <= 1);
        }
        sendEnterLeave(lock, QEvent::Leave);
        QVERIFY(!meeting->hostState()->lockTipsView());
        QTRY_VERIFY_WITH_TIMEOUT(!tip, kWaitMs);
        // Leaving again with no bubble does nothing.
        sendEnterLeave(lock, QEvent::Leave);
        QVERIFY(!meeting->hostState()->lockTipsView());
    }

    // The meeting number label from the display name, the number and the host rule; the dual-screen title beside it.
    void meetingNumberLabel_data()
    {
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<bool>("ownerRule");
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dualTitle");
        const QString number = QString::fromLatin1(kMeeting);
        QTest::newRow("name carries the number") << QStringLiteral("Room(%1)").arg(number) << false << false
                                                 << QStringLiteral("Room(%1)").arg(number) << QStringLiteral("Room");
        QTest::newRow("plain name") << QStringLiteral("Room") << false << false << QStringLiteral("Room")
                                    << QStringLiteral("Room");
        QTest::newRow("owner rule adds the number")
            << QStringLiteral("Room") << true << false << QStringLiteral("Room(%1)").arg(number)
            << QStringLiteral("Room(%1)").arg(number);
        QTest::newRow("never to a host by the owner rule")
            << QStringLiteral("Room") << true << true << QStringLiteral("Room") << QStringLiteral("Room");
    }

    void meetingNumberLabel()
    {
        QFETCH(QString, roomName);
        QFETCH(bool, ownerRule);
        QFETCH(bool, host);
        QFETCH(QString, label);
        QFETCH(QString, dualTitle);
        connectTo(scenario({{"onlyOwnerInvite", ownerRule}}));
        QTRY_COMPARE_WITH_TIMEOUT(provider()->confProperty().onlyOwnerInvite, ownerRule, kWaitMs);
        MeetingWindow *meeting = window();
        meeting->hostState()->setHost(host);
        KyMeetingRoomInfoForInstant room;
        room.roomName = roomName.toUtf8().toBase64().toStdString();
        provider()->setMeetingRoomInfo(room);
        meeting->hostState()->refreshMeetingNumber(false, QString());
        QCOMPARE(part<QLabel>(meeting, "tv_meeting_number")->text(), label);
        QCOMPARE(provider()->displayModeRef()->title, dualTitle);
    }

    // A long name is elided; in a breakout group the label is the group name; a call-centre call keeps the bare
    // display name and leaves the dual-screen title alone.
    void meetingNumberGroupAndCallCentre()
    {
        connectTo(scenario({}));
        MeetingWindow *meeting = window();
        QLabel *label = part<QLabel>(meeting, "tv_meeting_number");
        const QString longName = QString(60, QLatin1Char('W'));
        KyMeetingRoomInfoForInstant room;
        room.roomName = longName.toUtf8().toBase64().toStdString();
        provider()->setMeetingRoomInfo(room);
        meeting->hostState()->refreshMeetingNumber(false, QString());
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= 200);

        auto *group = new GroupHandler(meeting);
        meeting->control()->setGroupHandler(group);
        KyConfGroupInfo info;
        info.groupType = 1;
        info.groupId = QByteArray("Group A").toBase64().toStdString();
        group->onGroupInfo(info);
        QVERIFY(group->isInGroup());
        meeting->hostState()->refreshMeetingNumber(false, QString());
        QCOMPARE(label->text(), QStringLiteral("Group A"));
        QCOMPARE(provider()->displayModeRef()->title, QStringLiteral("Group A"));

        provider()->setMeetingMode(KyMK::KyMeetingMode_CCC);
        provider()->displayModeRef()->title = QStringLiteral("unchanged");
        meeting->hostState()->refreshMeetingNumber(true, QString());
        QCOMPARE(label->text(), longName);
        QCOMPARE(provider()->displayModeRef()->title, QStringLiteral("unchanged"));
    }

    // Held in the waiting room: page 4 under the title bar, no notice bar, no cells, call mode 7, captions off; let
    // in: the call's own mode again and the page hidden.
    void heldParticipantAndAdmission()
    {
        connectTo(scenario({{"waitingRoom", true}, {"admitAfterMs", 5000}, {"holdTip", "Please wait"}}));
        MeetingWindow *meeting = window();
        auto *pages = meeting->stateWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), int(KyCallStatePage::WaitingRoom), kWaitMs);
        QVERIFY(provider()->callParticipantInfo().inWaitingRoom);
        QVERIFY(!meeting->stateWidget()->isHidden());
        QVERIFY(meeting->stateWidget()->mapTo(meeting, QPoint(0, 0)).y() >=
                part<QWidget>(meeting, "titlebar")->height());
        QVERIFY(meeting->notifyWidget()->isHidden());
        QCOMPARE(meeting->videoContainer()->layoutMode(), KyVideoContainerWidget::kNoLayout);
        QVERIFY(!meeting->toolBarController()->isCaptionOpened());
        const QJsonObject hold = SimSdkFixture::lastArguments(m_control, QStringLiteral("changeCallMode"));
        QCOMPARE(hold.value("callIndex").toInt(), 0);
        QCOMPARE(hold.value("mode").toInt(), 7);
        QCOMPARE(hold.value("micMuted").toBool(), false);
        QCOMPARE(hold.value("flag").toBool(), false);
        QVERIFY(sharingOf(meeting)->keepsWindowOnNextClose());

        m_control->clearCallLog();
        advance(5000);
        QTRY_VERIFY_WITH_TIMEOUT(!provider()->callParticipantInfo().inWaitingRoom, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeCallMode")), 1, kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("changeCallMode")).value("mode").toInt(),
                 provider()->callInfo().callMode);
        QVERIFY(meeting->stateWidget()->isHidden());
    }

    // A hold record before the call is connected closes the two dialogs and sets call mode 7, nothing more.
    void holdBeforeConnect()
    {
        connectTo(scenario({}));
        MeetingWindow *meeting = window();
        KyCallStateInfo connecting = provider()->callStateInfo();
        connecting.callState = 2;
        provider()->setCallStateInfo(connecting);
        auto *pages = meeting->stateWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        const int page = pages->currentIndex();
        const int mode = meeting->videoContainer()->layoutMode();
        QPointer<KyModifyNameDialog> rename = new KyModifyNameDialog;
        meeting->control()->setModifyNameDialog(rename);
        m_control->clearCallLog();
        meeting->hostState()->handleOnholdState(true, QStringLiteral("tip"));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("changeCallMode")).value("mode").toInt(), 7);
        QCOMPARE(pages->currentIndex(), page);
        QCOMPARE(meeting->videoContainer()->layoutMode(), mode);
        QVERIFY(!sharingOf(meeting)->keepsWindowOnNextClose());
        QTRY_VERIFY_WITH_TIMEOUT(!rename, kWaitMs);
    }

    // Held over a connected call, the popups the other parts of the window opened for this call go (the rename
    // dialog, the dial pad, the face options, the mute request, the more menu) and the bottom bar hides; let in, the
    // tool bars come back and the rename dialog stays closed.
    void waitingRoomClosesTheWindowsPopups()
    {
        connectTo(scenario({}));
        MeetingWindow *meeting = window();
        QCOMPARE(provider()->callStateInfo().callState, 0);
        QPointer<KyModifyNameDialog> rename = new KyModifyNameDialog;
        meeting->control()->setModifyNameDialog(rename);
        rename->show();
        meeting->toolBarActions()->showDialPad();
        QPointer<QWidget> dialPad = meeting->toolBarActions()->dtmfDialog();
        meeting->devices()->showFaceOptions();
        QPointer<QWidget> faces = meeting->devices()->faceOptionsDialog();
        QPointer<QWidget> muteRequest = meeting->control()->muteRequestDialog();
        muteRequest->show();
        meeting->meetingSettings()->show();
        QWidget *bottomBar = part<QWidget>(meeting, "bottom_bar_holder");
        QVERIFY(dialPad && faces && dialPad->isVisible() && faces->isVisible() && muteRequest->isVisible());
        QVERIFY(bottomBar->isVisible());

        // The call state that holds the participant, as the service reports it, then its handling.
        KyCallStateInfo held = provider()->callStateInfo();
        held.hasOnHoldState = true;
        held.isOnHold = true;
        provider()->setCallStateInfo(held);
        meeting->hostState()->handleOnholdState(true, QStringLiteral("tip"));
        QVERIFY(!muteRequest->isVisible());
        QVERIFY(faces && !faces->isVisible());
        QVERIFY(!meeting->meetingSettings()->isVisible());
        QVERIFY(!bottomBar->isVisible());
        QVERIFY(!meeting->toolBarActions()->dtmfDialog());
        QTRY_VERIFY_WITH_TIMEOUT(!rename && !dialPad, kWaitMs);

        held.isOnHold = false;
        provider()->setCallStateInfo(held);
        meeting->hostState()->handleOnholdState(false, QString());
        QVERIFY(meeting->stateWidget()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(bottomBar->isVisible(), kWaitMs);
        QVERIFY(!meeting->control()->modifyNameDialog());
    }

    // The host's waiting counts 0, 3, 3, 5: the bubble with 3, nothing for the second 3, then 5 with a new timer;
    // hidden by the timer; 5 to 2 while shown keeps the timer; a count of 0 hides it; the check button opens the host
    // console at its waiting tab.
    void waitingCountBubble()
    {
        connectTo(scenario({{"waiting", QJsonArray{QJsonObject{{"afterMs", 1000}, {"count", 3}},
                                                   QJsonObject{{"afterMs", 2000}, {"count", 3}},
                                                   QJsonObject{{"afterMs", 3000}, {"count", 5}}}}}));
        MeetingWindow *meeting = window();
        becomeHost(true);
        QVERIFY(!meeting->hostState()->waitingRoomBubble());

        advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->toolBarController()->waitingRoomCount(), 3, kWaitMs);
        QPointer<WaitingRoomBubbleView> bubble = meeting->hostState()->waitingRoomBubble();
        QVERIFY(bubble && !bubble->isHidden());
        QCOMPARE(bubbleCount(bubble), QStringLiteral("3"));
        QPointer<QTimer> first = meeting->hostState()->waitingRoomBubbleTimer();
        QVERIFY(first && first->isActive() && first->isSingleShot());
        QCOMPARE(first->interval(), 20000);

        advance(1000);
        QCOMPARE(meeting->hostState()->waitingRoomBubbleTimer(), first.data());
        QCOMPARE(bubbleCount(bubble), QStringLiteral("3"));

        advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(bubbleCount(bubble), QStringLiteral("5"), kWaitMs);
        QTimer *second = meeting->hostState()->waitingRoomBubbleTimer();
        QVERIFY(second != first.data() && second->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
        QVERIFY(QMetaObject::invokeMethod(second, "timeout"));
        QVERIFY(bubble->isHidden());
        QCOMPARE(meeting->hostState()->waitingRoomPromptedCount(), 5);

        // Fewer after it hid: it stays hidden; a rise shows it again.
        reportWaiting(2);
        QVERIFY(bubble->isHidden());
        reportWaiting(4);
        QVERIFY(!bubble->isHidden());
        QCOMPARE(bubbleCount(bubble), QStringLiteral("4"));
        QTimer *third = meeting->hostState()->waitingRoomBubbleTimer();
        reportWaiting(2);
        QVERIFY(!bubble->isHidden());
        QCOMPARE(bubbleCount(bubble), QStringLiteral("2"));
        QCOMPARE(meeting->hostState()->waitingRoomBubbleTimer(), third);

        reportWaiting(0);
        QVERIFY(bubble->isHidden());
        QCOMPARE(meeting->hostState()->waitingRoomPromptedCount(), 0);
        QCOMPARE(meeting->toolBarController()->waitingRoomCount(), 0);

        reportWaiting(1);
        QVERIFY(!bubble->isHidden());
        // The check button hides the bubble before it asks for the host console (a web window, not built here).
        bubble->findChild<QPushButton *>(QStringLiteral("btn_view"))->click();
        QVERIFY(bubble->isHidden());
        QCOMPARE(meeting->hostState()->waitingRoomPromptedCount(), 1);
    }

    // After the never-prompt button the bubble stays away while the badge follows; without host rights neither.
    void neverPromptAndNoHostRights()
    {
        connectTo(scenario({}));
        MeetingWindow *meeting = window();
        reportWaiting(2);
        QVERIFY(!meeting->hostState()->waitingRoomBubble());
        QCOMPARE(meeting->toolBarController()->waitingRoomCount(), 0);

        becomeHost(true);
        reportWaiting(3);
        QPointer<WaitingRoomBubbleView> bubble = meeting->hostState()->waitingRoomBubble();
        QVERIFY(bubble && !bubble->isHidden());
        bubble->findChild<QPushButton *>(QStringLiteral("btn_never_prompt"))->click();
        QVERIFY(bubble->isHidden());
        reportWaiting(6);
        QVERIFY(bubble->isHidden());
        QCOMPARE(meeting->toolBarController()->waitingRoomCount(), 6);
        QCOMPARE(meeting->hostState()->waitingRoomPromptedCount(), 3);
    }

    // The join tone: the first member report after a connect plays "enter.wav" once; none with the key off.
    void joinToneOncePerConnect_data()
    {
        QTest::addColumn<bool>("enterSound");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void joinToneOncePerConnect()
    {
        QFETCH(bool, enterSound);
        KyCache::instance()->set(enterSound, KyCacheKeys::settingEnterSound());
        connectTo(scenario({}));
        advance(1000);
        advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(provider()->callParticipantInfo().confInfo.entries.size(), size_t(3), kWaitMs);
        int tones = 0;
        for (const QJsonObject &args : SimSdkFixture::arguments(m_control, QStringLiteral("startPlayWavFile"))) {
            if (args.value("path").toString().endsWith(QLatin1String("enter.wav"))) {
                ++tones;
                QCOMPARE(args.value("times").toInt(), 1);
            }
        }
        QCOMPARE(tones, enterSound ? 1 : 0);
        QCOMPARE(window()->hostState()->isConnected(), !enterSound);
    }

    // The waiting notice of the floating share window: its form and the pack's style sheet (the pack is registered
    // by the meeting window).
    void suspendWaitRoomWidgetForm()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(m_facade && window());
        SuspendWaitRoomWidget widget;
        QCOMPARE(widget.objectName(), QStringLiteral("SuspendWaitRoomWidget"));
        QCOMPARE(widget.size(), QSize(400, 300));
        QVERIFY(widget.testAttribute(Qt::WA_StyledBackground));
        auto *title = widget.findChild<QLabel *>(QStringLiteral("title_label"));
        auto *description = widget.findChild<QLabel *>(QStringLiteral("des_label"));
        QVERIFY(title && description);
        QCOMPARE(title->text(), QStringLiteral("等待入会"));
        QCOMPARE(description->text(), QStringLiteral("主持人稍后邀请您入会"));
        QCOMPARE(description->minimumHeight(), 18);
        QCOMPARE(description->maximumHeight(), 18);
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        QVERIFY(widget.styleSheet().contains(QLatin1String("#des_label")));
    }
};

KY_TEST_MAIN(TestMeetingWindowHostState)
#include "tst_meetingwindow_hoststate.moc"
