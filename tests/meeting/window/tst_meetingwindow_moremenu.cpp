// The more menu in a meeting on the simulated SDK: the far-end camera entry controls the camera of the terminal in
// the first cell (its capability and call URI come from the layout's streams), a raised hand and the host's unmute
// request reach their prompts, and the service's answer to the user's own request turns the apply entry.
// The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own facade.

#include "applyrequesetdetaildialog.h"
#include "kyfeccbutton.h"
#include "kyfeccdialog.h"
#include "kymeetingkitservices.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywindowstreams.h"
#include "meetingcontrol.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotices.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kMeeting = "9200002";
constexpr int kCameraCapability = 0x16;
} // namespace

class TestMeetingWindowMoreMenu : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowMoreMenu() : MeetingWindowFixture(kWaitMs) {}

private:
    // A camera terminal that joins at once and Alice, who raises her hand 200 ms after the call connected; the host
    // asks the user to unmute at 300 ms.
    void joinMeeting()
    {
        const QJsonArray participants{
            QJsonObject{
                {"displayName", "Room 301"}, {"deviceType", "HARD"}, {"joinAfterMs", 0}, {"fecc", kCameraCapability}},
            QJsonObject{{"displayName", "Alice"}, {"joinAfterMs", 0}, {"applySpeakAfterMs", 200}}};
        const QJsonObject meeting{
            {"number", QLatin1String(kMeeting)}, {"participants", participants}, {"hostUnmuteRequestAfterMs", 300}};
        if (!loadScenario(QJsonDocument(QJsonObject{{"meetings", QJsonArray{meeting}}}).toJson(QJsonDocument::Compact)))
            return;

        QVERIFY(makeShownWindow(QSize(960, 628)));
        if (!connectCall(kMeeting))
            return;
        advance(1);
    }

private slots:
    void initTestCase()
    {
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32, bool) {});
        startSignedIn();
    }

    void cleanup() { resetMeeting(Scenario::Demo); }

    void cameraEntryControlsTheTerminalInTheMainCell()
    {
        joinMeeting();
        // The gallery lists the local stream first: nothing to control.
        QCOMPARE(window()->notices()->cameraControlTarget().capability, 0);
        // A layout with the camera terminal in the first cell (as after a double click on its video).
        KyWindowStreams streams;
        streams.windowType = 0;
        KyVideoStreamInfo terminal;
        terminal.displayName = "Room 301";
        terminal.callUri = "room301@sim.invalid";
        terminal.videoState = 5;
        terminal.int68 = kCameraCapability;
        streams.streams << terminal;
        window()->onLayoutResponse(streams);
        QCOMPARE(window()->notices()->cameraControlTarget().capability, kCameraCapability);
        const KyCameraControlTarget target = window()->notices()->cameraControlTarget();
        QCOMPARE(target.callUri, QStringLiteral("room301@sim.invalid"));

        MeetingSettings *menu = window()->meetingSettings();
        QVERIFY(menu);
        menu->settingButton(3)->click();
        KyFECCDialog *dialog = menu->cameraDialog();
        QVERIFY(dialog && dialog->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(dialog->callUri(), target.callUri, kWaitMs);
        QVERIFY(!dialog->findChild<KyFECCButton *>(QStringLiteral("btn_zoomIn"))->isHidden());

        m_control->clearCallLog();
        auto *left = dialog->findChild<KyFECCButton *>(QStringLiteral("btn_left"));
        QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("farEndHardwareControlForUri")), 2,
                                  kWaitMs);
        const QList<QJsonObject> sent =
            SimSdkFixture::arguments(m_control, QStringLiteral("farEndHardwareControlForUri"));
        QCOMPARE(sent.at(0).value(QStringLiteral("callUri")).toString(), target.callUri);
        QCOMPARE(sent.at(0).value(QStringLiteral("command")).toInt(), 1);
        QCOMPARE(sent.at(1).value(QStringLiteral("command")).toInt(), 4);

        // Leaving the meeting view closes the panel and the entry leaves control mode.
        menu->on_sigMeetingwindowHideView(true);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(menu->settingButton(3)->text(), QStringLiteral("遥控摄像头"));
    }

    void raisedHandsAndTheOwnRequest()
    {
        joinMeeting();
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isApplySpeakEnabled(), kWaitMs);
        advance(200);
        ApplyRequesetDetailDialog *list = window()->control()->applyRequestDetailDialog();
        QTRY_COMPARE_WITH_TIMEOUT(list->requestCount(), 1, kWaitMs);
        QCOMPARE(list->firstRequesterName(), QStringLiteral("Alice"));
        QVERIFY(!list->isVisible());
        // "详情" of the notice shows the list.
        window()->notices()->onNotifyBtnClicked(MeetingNotifyWidget::NotifySpeakRequest);
        QVERIFY(list->isVisible());
        list->close();

        // The host's request to unmute: the prompt runs modally; keeping the microphone muted answers nothing.
        MeetingMuteRequestDialog *prompt = window()->control()->muteRequestDialog();
        bool prompted = false;
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&prompted, prompt, poll] {
            if (!prompt->isVisible())
                return;
            prompted = true;
            poll->stop();
            prompt->findChild<QPushButton *>(QStringLiteral("bt_cancel"))->click();
        });
        poll->start(20);
        advance(100);
        QTRY_VERIFY_WITH_TIMEOUT(prompted, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), kWaitMs);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("meetingControlMuteRequest")), 0);
        delete poll;

        // The service echoes the user's own request, then its end.
        MeetingSettings *menu = window()->meetingSettings();
        const std::string self = m_adaptor->getCallUri().toStdString();
        for (const char *operation : {"requestSpeak", "cancelSpeak"}) {
            QVERIFY(m_control->post([self, operation](IPyxaSDKCallbacks &cb) {
                KyApplySpeakInfo info;
                info.requester = "VGVzcw==";
                info.operation = operation;
                info.target = self.c_str();
                info.time = "1700000000000";
                cb.onApplySpeakingResult(0, info);
            }));
            const bool pending = qstrcmp(operation, "requestSpeak") == 0;
            QTRY_COMPARE_WITH_TIMEOUT(menu->isSpeakRequestIdle(), !pending, kWaitMs);
            QCOMPARE(menu->settingButton(8)->text(),
                     pending ? QStringLiteral("取消申请发言") : QStringLiteral("申请发言"));
        }
    }
};

KY_TEST_MAIN(TestMeetingWindowMoreMenu)
#include "tst_meetingwindow_moremenu.moc"
