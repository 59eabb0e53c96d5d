// The meeting window's answer to the share toolbar's pause and resume events, on the simulated SDK: during a screen
// share and a network-stream share (an other video source, whose bar offers no pause button but whose handler is the
// same) each event asks the SDK to pause or to resume exactly once, and the stop event ends the share.

#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kyshareselectionwidget.h"
#include "kytest.h"
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"
#include "meetingwindowtestkit.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "shareothersourceselect.h"
#include "sharesource.h"
#include "sharetoolbar.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
} // namespace

class TestMeetingWindowSharePause : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    int calls(const char *operation) const { return SimSdkFixture::count(m_control, QString::fromLatin1(operation)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
    }

    void cleanup()
    {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!m_facade, kWaitMs);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
    }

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
        MeetingWindow *meeting = MeetingWindowTestKit::meetingWindowOf(m_facade);
        QVERIFY(meeting);
        meeting->resize(960, 628);
        meeting->show();
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tess"), QString(), false, false, QString(),
                           QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);

        meeting->sharing()->showShareWidget();
        QVERIFY(meeting->sharing()->shareSelectionWidget());
        if (kind == ShareSource::Screen) {
            emit meeting->sharing()->shareSelectionWidget()->onShareClick(meeting->sharing()->screenSources().first());
        } else {
            emit meeting->sharing()->shareSelectionWidget()->onShareClick(ShareSource(ShareSource::OtherVideoSource));
            ShareOtherSourceSelect *select = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((select =
                                          [] {
                                              for (QWidget *top : QApplication::topLevelWidgets()) {
                                                  if (auto *found = qobject_cast<ShareOtherSourceSelect *>(top))
                                                      return found;
                                              }
                                              return static_cast<ShareOtherSourceSelect *>(nullptr);
                                          }()),
                                     kWaitMs);
            shareOtherSourceMsg stream;
            stream.kind = 1;
            stream.value = QStringLiteral("rtmp://media.example/live/1");
            emit select->sendSiginal(stream);
        }
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(meeting->sharing()->shareToolbar(), kWaitMs);
        ShareToolbar *toolbar = meeting->sharing()->shareToolbar();

        emit toolbar->eventReport(ShareEvent_PauseShare);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("pauseContentCapture"), 1);
        emit toolbar->eventReport(ShareEvent_ResumeShare);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("resumeContentCapture"), 1);
        QCOMPARE(calls("pauseContentCapture"), 1);

        emit toolbar->eventReport(ShareEvent_StopShare);
        QVERIFY(m_control->waitForOperation("stopContentSharing", 1, kWaitMs));
        QTRY_VERIFY(!meeting->sharing()->shareToolbar());
    }
};

KY_TEST_MAIN(TestMeetingWindowSharePause)
#include "tst_meetingwindow_sharepause.moc"
