// The window list of a normal meeting with recording stand-ins for the floating share window and the dual-screen group:
// only the meeting window is made with the list; the other two come once the meeting window's native window was
// exposed, or at their first use before that, placed before the meeting window, and receive, in order, the
// notifications addressed to them meanwhile. A list released first never makes them. Offscreen platform.

#include "../share/fakemeetingcontroller.h"
#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"
#include "kywindowcontroller.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {
using namespace KyMeetingCodes;

// A layout window that writes down every call it gets.
class RecordingWindow : public QObject, public KyAbsLayoutWindow
{
public:
    RecordingWindow(ILayoutProvider *provider, int type) : KyAbsLayoutWindow(provider), m_type(type) { ++made; }

    static int made;
    QStringList calls;

    void onUIEvent(int code) override { calls << QStringLiteral("ui %1").arg(code); }
    void onDataChanged(int code) override { calls << QStringLiteral("data %1").arg(code); }
    void onMeetingModeChanged() override { calls << QStringLiteral("mode"); }
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &) override { calls << QStringLiteral("layout"); }
    void onLayoutResponse(const KyWindowStreams &) override { calls << QStringLiteral("streams"); }
    int windowType() override { return m_type; }
    bool containsWindowId(const QString &) override { return false; }
    void release() override { deleteLater(); }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override { calls << QStringLiteral("frame"); }

private:
    int m_type;
};
int RecordingWindow::made = 0;

// The meeting window: a real top-level widget, so that showing it exposes a native window.
class MeetingWidget : public QWidget, public KyAbsLayoutWindow
{
public:
    explicit MeetingWidget(ILayoutProvider *provider) : KyAbsLayoutWindow(provider) { resize(320, 200); }

    void onUIEvent(int) override {}
    void onDataChanged(int) override {}
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &) override {}
    void onLayoutResponse(const KyWindowStreams &) override {}
    int windowType() override { return WindowType::Meeting; }
    bool containsWindowId(const QString &) override { return false; }
    void release() override { deleteLater(); }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override {}
};

using Use = std::function<void(KyWindowController &)>;
} // namespace

Q_DECLARE_METATYPE(Use)

class TestKyWindowController : public QObject
{
    Q_OBJECT

    QPointer<MeetingWidget> m_meeting;
    QList<QPointer<RecordingWindow>> m_deferred;

    QList<int> typesOf(const KyWindowController &windows)
    {
        QList<int> types;
        for (ILayoutWindow *window : windows.windows())
            types << window->windowType();
        return types;
    }

    RecordingWindow *deferred(int type)
    {
        for (const QPointer<RecordingWindow> &window : qAsConst(m_deferred)) {
            if (window && window->windowType() == type)
                return window;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        RecordingWindow::made = 0;
        m_deferred.clear();
        KyWindowController::registerWindowFactory(WindowType::Meeting, [this](ILayoutProvider *provider) {
            m_meeting = new MeetingWidget(provider);
            return m_meeting.data();
        });
        for (int type : {WindowType::ShareFloat, WindowType::DualScreen}) {
            KyWindowController::registerWindowFactory(type, [this, type](ILayoutProvider *provider) {
                auto *window = new RecordingWindow(provider, type);
                m_deferred << window;
                return window;
            });
        }
    }

    void cleanup()
    {
        for (int type : {WindowType::Meeting, WindowType::ShareFloat, WindowType::DualScreen})
            KyWindowController::registerWindowFactory(type, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void othersComeOnceTheMeetingWindowIsExposed()
    {
        FakeController normal;
        KyWindowController windows;
        windows.createWindows(&normal);
        QCOMPARE(RecordingWindow::made, 0);
        QVERIFY(m_meeting);

        // Addressed to all, to the dual-screen group, to the meeting window, then the meeting mode.
        windows.notifyUIEvent(5, Filter::All);
        windows.notifyDataChanged(7, Filter::DualScreen);
        windows.notifyDataChanged(8, Filter::Meeting);
        windows.notifyUIEvent(9, Filter::ShareFloat);
        windows.applyMeetingMode();
        QCOMPARE(RecordingWindow::made, 0);

        m_meeting->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_meeting));
        QTRY_COMPARE(RecordingWindow::made, 2);
        QCOMPARE(deferred(WindowType::ShareFloat)->calls, (QStringList{"ui 5", "ui 9", "mode"}));
        QCOMPARE(deferred(WindowType::DualScreen)->calls, (QStringList{"ui 5", "data 7", "mode"}));
        QCOMPARE(typesOf(windows), (QList<int>{WindowType::ShareFloat, WindowType::DualScreen, WindowType::Meeting}));

        // Made once: later notifications go straight to them.
        windows.notifyUIEvent(11, Filter::All);
        QCOMPARE(RecordingWindow::made, 2);
        QCOMPARE(deferred(WindowType::DualScreen)->calls.last(), QStringLiteral("ui 11"));
        windows.release();
    }

    void firstUseBeforeTheExposeMakesThem_data()
    {
        QTest::addColumn<Use>("use");
        QTest::addColumn<QString>("call");
        QTest::newRow("layout request") << Use([](KyWindowController &w) {
            QVector<PyxaSDK::KyUnityLayoutRequest> requests;
            w.appendLayoutRequests(requests);
        }) << QStringLiteral("layout");
        QTest::newRow("stream set") << Use([](KyWindowController &w) {
            w.distributeStreams({{WindowType::DualScreen, KyWindowStreams()}});
        }) << QStringLiteral("streams");
        QTest::newRow("video frame") << Use([](KyWindowController &w) {
            w.forwardVideoFrame(QStringLiteral("source"), SDKVideoFrameWrapper());
        }) << QStringLiteral("frame");
        QTest::newRow("window id") << Use([](KyWindowController &w) {
            QCOMPARE(w.containsWindowId(QStringLiteral("42")), WindowType::Unclaimed);
        }) << QString();
        QTest::newRow("window list") << Use([](KyWindowController &w) { QCOMPARE(w.windows().size(), 3); })
                                     << QString();
    }

    void firstUseBeforeTheExposeMakesThem()
    {
        QFETCH(Use, use);
        QFETCH(QString, call);
        FakeController normal;
        KyWindowController windows;
        windows.createWindows(&normal);
        windows.notifyUIEvent(5, Filter::All);
        QCOMPARE(RecordingWindow::made, 0);

        use(windows);
        QCOMPARE(RecordingWindow::made, 2);
        QStringList expected{"ui 5"};
        if (!call.isEmpty())
            expected << call;
        QCOMPARE(deferred(WindowType::DualScreen)->calls, expected);
        QCOMPARE(typesOf(windows), (QList<int>{WindowType::ShareFloat, WindowType::DualScreen, WindowType::Meeting}));

        // The expose that follows makes nothing more.
        m_meeting->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_meeting));
        QTest::qWait(50);
        QCOMPARE(RecordingWindow::made, 2);
        windows.release();
    }

    void releasedFirstNeverMakesThem()
    {
        FakeController normal;
        KyWindowController windows;
        windows.createWindows(&normal);
        // Shown, and released before the window system's expose arrives.
        m_meeting->show();
        windows.release();
        QTest::qWait(100);
        QCOMPARE(RecordingWindow::made, 0);
        QVERIFY(windows.windows().isEmpty());
    }

    void shareJoinMeetingHasTheMeetingWindowOnly()
    {
        FakeController shareJoin;
        shareJoin.data.setMeetingMode(KyMK::KyMeetingMode_ShareJoinMeeting);
        KyWindowController windows;
        windows.createWindows(&shareJoin);
        m_meeting->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_meeting));
        QTest::qWait(50);
        QCOMPARE(RecordingWindow::made, 0);
        QCOMPARE(typesOf(windows), QList<int>{WindowType::Meeting});
        windows.release();
    }
};

QTEST_MAIN(TestKyWindowController)
#include "tst_kywindowcontroller.moc"
