#pragma once

// The meeting window as its tests build it: the process's adaptor started on the simulated SDK and signed in as the
// demo account, a facade of the meeting kit with its meeting window, a call placed through that facade, and the
// clean-up that leaves the next test without a meeting. A test class derives from it beside QObject
// (`class TestX : public QObject, public MeetingWindowFixture`) and passes its kWaitMs; its test functions use the
// members below by name.
//
// A step that can fail records the failure where it happens, as QVERIFY does, and returns false: a helper stops with
// `if (!step()) return;`, a test function may call it as a statement. The window makers only return null.

#include "kymeetingwindow.h"
#include "meetingsharing.h"
#include "meetingwindow.h"

#include "quickapplication.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class KyMeetingController;
class KyMeetingDataProvider;
class PyxaSdkAdaptor;
namespace PyxaSim {
class IPyxaSimControl;
}

// The names of the bus events delivered to the object it watches, in the order they arrive.
class BusEventLog : public QObject
{
public:
    explicit BusEventLog(QObject *watched) { watched->installEventFilter(this); }
    QList<QByteArray> names;
    // The first argument of each, when it has one.
    QList<QVariant> firstArgs;

    // The event `name` with `firstArg` as its first argument arrived.
    bool seen(const QByteArray &name, const QVariant &firstArg) const
    {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i) == name && firstArgs.at(i) == firstArg)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QuickEvent::Type) {
            const auto *quick = static_cast<QuickEvent *>(event);
            names.append(quick->eventName());
            const auto args = quick->args();
            firstArgs.append(args.isEmpty() || !args.first() ? QVariant() : *args.first());
        }
        return false;
    }
};

class MeetingWindowFixture
{
public:
    // The meeting of the simulated SDK's demo scenario.
    static constexpr const char *kDemoMeetingNumber = "9200001";

    // A call placed through the facade as "Tess", with the microphone on. Every field has its default, so
    // `{number}` or `{number, password, true}` gives only what differs.
    struct Dial
    {
        QString number = QString::fromLatin1(kDemoMeetingNumber);
        QString password = QString();
        bool videoMute = false;
        int callMode = 0;
    };

    // What resetMeeting does with the simulated SDK's scenario: keeps the one loaded, or loads the demo one back.
    enum class Scenario { Kept, Demo };

    // The controller behind `facade`, and its meeting window (window type 0); null without them.
    static KyMeetingController *controllerOf(KyMeetingWindow *facade);
    static MeetingWindow *meetingWindowOf(KyMeetingWindow *facade);

protected:
    // `waitMs`: how long a step waits for the SDK or the window.
    explicit MeetingWindowFixture(int waitMs);

    // For initTestCase: the video cell's and the meeting window's factories registered, the adaptor started on the
    // simulated SDK (its log in m_dir) with the simulated clock frozen, and signed in as the demo account.
    bool startSignedIn();

    bool loadScenario(const QByteArray &json);
    bool loadScenarioFile(const char *path);

    // The facade's controller, its data provider and its meeting window; null without a facade.
    KyMeetingController *controller() const;
    KyMeetingDataProvider *provider() const;
    MeetingWindow *window() const;

    // A new facade in m_facade (in the share-join mode or the normal one) and its meeting window, not shown.
    MeetingWindow *makeWindow(bool shareJoin = false);
    // The same, resized to `size` and shown.
    MeetingWindow *makeShownWindow(const QSize &size, bool shareJoin = false);

    // Places the call without waiting for it.
    void dial(const Dial &how);
    // Places the call and waits until the SDK reports it connected.
    bool connectCall(const Dial &how);
    bool connectCall(const char *number = kDemoMeetingNumber);

    // Moves the simulated clock and lets the callbacks it released reach the window.
    bool advance(int ms);

    // Closes the facade (when there is one) and waits until it is gone, drops the call and lets the SDK's answers
    // reach the window.
    bool closeMeeting();
    // For cleanup: closeMeeting(), the scenario as `scenario` says, the SDK's call log cleared and the toast removed.
    bool resetMeeting(Scenario scenario);

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

private:
    const int m_waitMs;
};

// The window's sharing as the sharing library made it, with what only tests look at.
inline MeetingSharing *sharingOf(const MeetingWindow *window)
{
    return static_cast<MeetingSharing *>(window->sharing());
}
