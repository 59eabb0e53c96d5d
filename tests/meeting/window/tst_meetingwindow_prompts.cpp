// The meeting window's prompts in a real meeting on the simulated SDK (offscreen): the echo prompt dismissed with
// its close button does not keep the window from warning about the next echo.

#include "dialogfactory.h"
#include "kydialog.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "meetingcontrol.h"
#include "meetingnotices.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";

// Runs `act` with the echo prompt once it is on screen, from inside its modal run.
void whenEchoShown(MeetingWindow *meeting, std::function<void(KyDialog *)> act)
{
    auto *poll = new QTimer;
    QPointer<MeetingWindow> guard(meeting);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, guard, act] {
        KyDialog *echo =
            guard ? guard->notices()->dialogFactory()->dialog(DialogFactory::DialogType_EchoDetected) : nullptr;
        if (!echo || !echo->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(echo);
    });
    poll->start(20);
}
} // namespace

class TestMeetingWindowPrompts : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowPrompts() : MeetingWindowFixture(kWaitMs) {}

private:
    // The demo meeting with Alice in it from the start: two endpoints, so echo is taken seriously.
    void joinMeeting()
    {
        const QJsonObject meeting{{QStringLiteral("number"), QLatin1String(kDemoMeeting)},
                                  {QStringLiteral("topic"), QStringLiteral("Prompts")},
                                  {QStringLiteral("participants"),
                                   QJsonArray{QJsonObject{{QStringLiteral("displayName"), QStringLiteral("Alice")},
                                                          {QStringLiteral("joinAfterMs"), 0}}}}};
        if (!loadScenario(QJsonDocument(QJsonObject{{QStringLiteral("meetings"), QJsonArray{meeting}}})
                              .toJson(QJsonDocument::Compact)))
            return;
        QVERIFY(makeShownWindow(QSize(960, 628)));
        if (!connectCall(kDemoMeeting))
            return;
        m_control->advanceClock(1);
        QTRY_VERIFY_WITH_TIMEOUT(provider()->callParticipantInfo().confInfo.totalEpCount >= 2, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32, bool) {});
        startSignedIn();
    }

    void cleanup()
    {
        resetMeeting(Scenario::Demo);
        m_adaptor->setMicMute(false, true);
        m_adaptor->setSpeakerVolume(80);
    }

    // Closed with its close button, the echo prompt is gone; once the user opens the microphone again, the next
    // echo is warned about with a new prompt.
    void echoPromptClosedByItsCloseButtonComesBack()
    {
        joinMeeting();
        MeetingWindow *meeting = window();
        m_adaptor->setSpeakerVolume(60);
        m_adaptor->setMicMute(false, true);

        QPointer<KyDialog> first;
        whenEchoShown(meeting, [&](KyDialog *echo) {
            first = echo;
            echo->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
        });
        meeting->control()->onHowlingDetected(true);
        QVERIFY(first);
        QVERIFY(!meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected));
        // "取消" leaves the sound off.
        QCOMPARE(m_adaptor->getSpeakerVolume(), 0);
        QTRY_VERIFY(first.isNull());

        m_adaptor->setMicMute(false, true);
        bool raisedAgain = false;
        whenEchoShown(meeting, [&](KyDialog *echo) {
            raisedAgain = true;
            for (KyDialogButton *button : echo->findChildren<KyDialogButton *>())
                if (button->sign() == 1)
                    button->click();
        });
        meeting->control()->onHowlingDetected(true);
        QVERIFY(raisedAgain);
        // "开启声音" opens the microphone the second detection had muted.
        QVERIFY(!m_adaptor->isMicMuted());
        QVERIFY(!meeting->control()->isHowlingActive());
        QVERIFY(!meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected));
    }
};

KY_TEST_MAIN(TestMeetingWindowPrompts)
#include "tst_meetingwindow_prompts.moc"
