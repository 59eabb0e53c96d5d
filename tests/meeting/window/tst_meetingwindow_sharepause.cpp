// The meeting window's answer to the share toolbar's pause and resume events, on the simulated SDK: during a screen
// share and a network-stream share (an other video source, whose bar offers no pause button but whose handler is the
// same) each event asks the SDK to pause or to resume exactly once, and the stop event ends the share.

#include "kymeetingwindow.h"
#include "kyshareselectionwidget.h"
#include "kytest.h"
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "shareothersourceselect.h"
#include "sharesource.h"
#include "sharetoolbar.h"
#include "simsdkfixture.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

using namespace PyxaSDK;

namespace {
// Each data row builds its own window, joins a call and then drives the share by emitting the
// signals of the chooser, the stream dialog and the toolbar directly, so no mouse click is
// involved. The outcome is read from two sides: the operations counted by the simulated SDK, and
// the toolbar held by the window's sharing part. Order matters, because the toolbar is fetched
// only after a capture has started and its events are sent one at a time.
constexpr int kWaitMs = 10000;
} // namespace

class TestMeetingWindowSharePause : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowSharePause() : MeetingWindowFixture(kWaitMs) {}

private:
    int calls(const char *operation) const { return SimSdkFixture::count(m_control, QString::fromLatin1(operation)); }

private slots:
    void initTestCase() { startSignedIn(); }

    // Qt Test runs this after every data row, not once per test function. The counts are compared
    // with exactly 1, so the network stream row must not find the screen row's pause or resume
    // still counted.
    void cleanup() { resetMeeting(Scenario::Kept); }

    void pauseAndResumeReachTheCaptureOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("screen") << int(ShareSource::Screen);
        QTest::newRow("network stream") << int(ShareSource::OtherVideoSource);
    }

    void pauseAndResumeReachTheCaptureOnce()
    {
        QFETCH(int, kind);
        m_facade = KyMeetingWindow::create(false, nullptr);
        MeetingWindow *meeting = meetingWindowOf(m_facade);
        QVERIFY(meeting);
        meeting->resize(960, 628);
        meeting->show();
        // Attached before the call is made, so that a state change emitted during makeCall is
        // recorded too.
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tess"), QString(), false, false, QString(),
                           QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);

        sharingOf(meeting)->showShareWidget();
        QVERIFY(sharingOf(meeting)->shareSelectionWidget());
        if (kind == ShareSource::Screen) {
            emit sharingOf(meeting)->shareSelectionWidget()->onShareClick(sharingOf(meeting)->screenSources().first());
        } else {
            emit sharingOf(meeting)->shareSelectionWidget()->onShareClick(ShareSource(ShareSource::OtherVideoSource));
            ShareOtherSourceSelect *select = nullptr;
            // The macro evaluates its expression repeatedly, so the top-level widgets are searched
            // again on each try and the assignment leaves the found dialog in select.
            QTRY_VERIFY_WITH_TIMEOUT((select =
                                          [] {
                                              for (QWidget *top : QApplication::topLevelWidgets()) {
                                                  if (auto *found = qobject_cast<ShareOtherSourceSelect *>(top))
                                                      return found;
                                              }
                                              // The cast gives both returns the same type, which
                                              // the lambda's deduced return type requires.
                                              return static_cast<ShareOtherSourceSelect *>(nullptr);
                                          }()),
                                     kWaitMs);
            shareOtherSourceMsg stream;
            stream.kind = 1;
            stream.value = QStringLiteral("rtmp://media.example/live/1");
            emit select->sendSiginal(stream);
        }
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar(), kWaitMs);
        ShareToolbar *toolbar = sharingOf(meeting)->shareToolbar();

        emit toolbar->eventReport(ShareEvent_PauseShare);
        // QCOMPARE does not poll, so the sync comes first; merely waiting for one pause could miss
        // a second.
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("pauseContentCapture"), 1);
        emit toolbar->eventReport(ShareEvent_ResumeShare);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("resumeContentCapture"), 1);
        // Counts are running totals: still 1 here means that resuming did not pause again.
        QCOMPARE(calls("pauseContentCapture"), 1);

        emit toolbar->eventReport(ShareEvent_StopShare);
        QVERIFY(m_control->waitForOperation("stopContentSharing", 1, kWaitMs));
        // Polled with the macro's default timeout; the raw toolbar pointer is not used after the
        // stop event.
        QTRY_VERIFY(!sharingOf(meeting)->shareToolbar());
    }
};

KY_TEST_MAIN(TestMeetingWindowSharePause)
#include "tst_meetingwindow_sharepause.moc"
