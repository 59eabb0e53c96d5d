/*
 * Drives a meeting window through the simulated SDK: start and sign in once, then per test load a
 * scenario, make a facade, dial, move the clock and reset. The steps share m_control, m_adaptor
 * and m_facade and mostly use them unchecked, so startSignedIn() has to succeed before the rest
 * and a window maker has to run before dialling. The window and its controller are not stored but
 * looked up from m_facade at each call, so they follow whatever facade is current.
 */
#include "meetingwindowfixture.h"

#include "audiopagedialog.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindowimpl.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywindowcontroller.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <string>

// QVERIFY2 for a step that returns whether it succeeded.
#define KY_FIXTURE_VERIFY(statement, description)                                                                      \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, description, __FILE__, __LINE__))                \
            return false;                                                                                              \
    } while (false)

MeetingWindowFixture::MeetingWindowFixture(int waitMs) : m_waitMs(waitMs) {}

KyMeetingController *MeetingWindowFixture::controllerOf(KyMeetingWindow *facade)
{
    // The cast is unchecked: it relies on every facade being a KyMeetingWindowImpl.
    return facade ? static_cast<KyMeetingWindowImpl *>(facade)->controller() : nullptr;
}

MeetingWindow *MeetingWindowFixture::meetingWindowOf(KyMeetingWindow *facade)
{
    KyMeetingController *controller = controllerOf(facade);
    if (!controller)
        return nullptr;
    // The controller's list can hold other kinds of layout window, so the first one that really is
    // a MeetingWindow is taken.
    for (ILayoutWindow *w : controller->windowController().windows()) {
        if (auto *meeting = dynamic_cast<MeetingWindow *>(w))
            return meeting;
    }
    return nullptr;
}

bool MeetingWindowFixture::startSignedIn()
{
    KY_FIXTURE_VERIFY(m_dir.isValid(), "");
    VideoCell::registerFactory();
    MeetingWindow::registerFactory();
    MeetingDeviceDialog::setFactory([] { return new AudioPageDialog; });
    m_adaptor = PyxaSdkAdaptor::getInstance();
    // Stays null when the start or the sign-in fails, which the check below turns into a recorded
    // failure.
    m_control =
        SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, m_waitMs);
    KY_FIXTURE_VERIFY(m_control, "the simulated SDK did not start or the demo account did not sign in");
    return true;
}

bool MeetingWindowFixture::loadScenario(const QByteArray &json)
{
    // Declared outside the check because the failure description points into this string.
    std::string error;
    const bool loaded = m_control->loadScenario(json.constData(), &error);
    KY_FIXTURE_VERIFY(loaded, error.c_str());
    return true;
}

bool MeetingWindowFixture::loadScenarioFile(const char *path)
{
    std::string error;
    const bool loaded = m_control->loadScenarioFile(path, &error);
    KY_FIXTURE_VERIFY(loaded, error.c_str());
    return true;
}

KyMeetingController *MeetingWindowFixture::controller() const
{
    return controllerOf(m_facade);
}

KyMeetingDataProvider *MeetingWindowFixture::provider() const
{
    KyMeetingController *kit = controller();
    return kit ? kit->dataProvider() : nullptr;
}

MeetingWindow *MeetingWindowFixture::window() const
{
    return meetingWindowOf(m_facade);
}

MeetingWindow *MeetingWindowFixture::makeWindow(bool shareJoin)
{
    // Replaces the pointer without closing an earlier facade, so call closeMeeting() first when
    // there is one; it waits only for the facade held here.
    m_facade = KyMeetingWindow::create(shareJoin, nullptr);
    return window();
}

MeetingWindow *MeetingWindowFixture::makeShownWindow(const QSize &size, bool shareJoin)
{
    MeetingWindow *meeting = makeWindow(shareJoin);
    if (meeting) {
        meeting->resize(size);
        meeting->show();
    }
    return meeting;
}

void MeetingWindowFixture::dial(const Dial &how)
{
    m_facade->makeCall(how.number, QStringLiteral("Tess"), how.password, how.videoMute, false, QString(), QString(),
                       how.callMode, 1);
}

bool MeetingWindowFixture::connectCall(const Dial &how)
{
    // The spy exists before the call is placed, so a state reported while dialling is not missed.
    QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
    dial(how);
    // Only the latest state counts, and 0 is the connected one: after states 5, 0 the wait ends,
    // after 0, 5 it goes on.
    const bool connected = QTest::qWaitFor(
        [&states] { return !states.isEmpty() && states.last().at(0).value<PyxaSDK::KyCallStateInfo>().callState == 0; },
        m_waitMs);
    KY_FIXTURE_VERIFY(connected, qPrintable(QStringLiteral("the call to %1 did not connect").arg(how.number)));
    return true;
}

bool MeetingWindowFixture::connectCall(const char *number)
{
    Dial how;
    how.number = QString::fromLatin1(number);
    return connectCall(how);
}

bool MeetingWindowFixture::advance(int ms)
{
    m_control->advanceClock(ms);
    // Wait for the SDK to finish the work the clock step released before handling events, or its
    // callbacks might not be queued yet.
    KY_FIXTURE_VERIFY(m_control->sync(m_waitMs), "");
    QCoreApplication::processEvents();
    // A second pass gives events that handlers queued during the first one their turn.
    QCoreApplication::processEvents();
    return true;
}

bool MeetingWindowFixture::closeMeeting()
{
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    // The QPointer turns null once the facade is destroyed, and the wait keeps the event loop
    // running for that; without a facade it passes at once.
    KY_FIXTURE_VERIFY(QTest::qWaitFor([this] { return m_facade.isNull(); }, m_waitMs), "the facade is still there");
    // Done even when there was no facade, so that a call left in the SDK does not reach the next
    // test.
    m_adaptor->dropCall();
    KY_FIXTURE_VERIFY(m_control->sync(m_waitMs), "");
    QCoreApplication::processEvents();
    return true;
}

bool MeetingWindowFixture::resetMeeting(Scenario scenario)
{
    // A failed close ends the reset here, with the scenario, the call log and the toast left as
    // they were.
    if (!closeMeeting())
        return false;
    if (scenario == Scenario::Demo)
        m_control->loadDemoScenario();
    // Cleared after closing and reloading, so that calls logged by those steps do not show up in
    // the next test's log.
    m_control->clearCallLog();
    KyToast::instance()->removeToast();
    return true;
}
