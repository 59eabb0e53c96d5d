// The meeting controller, the window controller and the meeting facade with fake meeting windows registered through
// the window-maker registry, against the simulated SDK: SDK events posted on the SDK's own thread, the codes each
// window receives and on which thread, the layout exchange with the simulator's answers, and what the SDK is asked
// (its call log). The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own
// facade and closes it.

#include "comperewindow.h"
#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"
#include "kymeetingcontroller.h"
#include "kymeetingnotifier.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytest.h"
#include "kyvideocell.h"
#include "kywindowcontroller.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

using namespace PyxaSDK;
using namespace KyMeetingCodes;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";

// What a fake window saw, in arrival order across all windows.
struct Seen
{
    int windowType = 0;
    QString kind; // "ui", "data", "mode", "release", "frame"
    int code = 0;
    bool onGuiThread = false;
};

QVector<Seen> &journal()
{
    static QVector<Seen> seen;
    return seen;
}

QString describe(const QVector<Seen> &seen)
{
    QStringList parts;
    for (const Seen &s : seen)
        parts << QStringLiteral("%1:%2%3")
                     .arg(s.windowType)
                     .arg(s.kind)
                     .arg(s.kind == QLatin1String("ui") || s.kind == QLatin1String("data") ? QString::number(s.code)
                                                                                           : QString());
    return parts.join(QLatin1Char(' '));
}

// The entries of one kind, as "type:kindcode" texts.
QStringList entries(const QString &kind, int code = -1)
{
    QStringList out;
    for (const Seen &s : journal()) {
        if (s.kind == kind && (code < 0 || s.code == code))
            out << QStringLiteral("%1:%2%3").arg(s.windowType).arg(s.kind).arg(s.code);
    }
    return out;
}

// A meeting window as the kit sees it: records every code, asks for the layout it is told to, keeps its streams.
class FakeWindow : public QObject, public KyAbsLayoutWindow
{
public:
    FakeWindow(ILayoutProvider *provider, int type)
        : KyAbsLayoutWindow(provider), m_type(type), m_windowId(QByteArray("win-") + QByteArray::number(type))
    {
        s_windows.append(this);
    }
    ~FakeWindow() override { s_windows.removeAll(this); }

    static FakeWindow *ofType(int type)
    {
        for (FakeWindow *w : qAsConst(s_windows)) {
            if (w && w->m_type == type)
                return w;
        }
        return nullptr;
    }

    void appendLayoutRequests(QVector<KyUnityLayoutRequest> &requests) override
    {
        if (decline)
            return;
        KyUnityLayoutRequest r;
        r.windowId = m_windowId.constData();
        r.layoutMode = mode;
        r.pageIndex = page;
        r.maxCells = cells;
        requests.append(r);
    }
    void onLayoutResponse(const KyWindowStreams &streams) override { responses.append(streams); }
    void onMeetingModeChanged() override { note(QStringLiteral("mode"), 0); }
    int windowType() override { return m_type; }
    bool containsWindowId(const QString &windowId) override { return windowId == QLatin1String(m_windowId); }
    void release() override
    {
        note(QStringLiteral("release"), 0);
        deleteLater();
    }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override { note(QStringLiteral("frame"), 0); }
    void onUIEvent(int code) override { note(QStringLiteral("ui"), code); }
    void onDataChanged(int code) override { note(QStringLiteral("data"), code); }

    bool decline = false;
    int mode = 0;
    int page = -1;
    int cells = 16;
    QVector<KyWindowStreams> responses;

private:
    void note(const QString &kind, int code)
    {
        journal().append({m_type, kind, code, QThread::currentThread() == qApp->thread()});
    }

    static QVector<QPointer<FakeWindow>> s_windows;
    const int m_type;
    const QByteArray m_windowId;
};

QVector<QPointer<FakeWindow>> FakeWindow::s_windows;

// A render target with an id of its own, so the render pool the SDK gets has real, distinct ids.
class FakeCell : public KyVideoCell
{
public:
    explicit FakeCell(QWidget *parent) : KyVideoCell(parent), m_id(++s_next) {}
    void onVideoFrame(SDKVideoFrameWrapper, bool) override {}
    uint32_t renderId() override { return m_id; }
    void setRecycle(bool) override {}
    void setLocalPreviewMode(bool) override {}

private:
    static std::atomic<uint32_t> s_next;
    const uint32_t m_id;
};

std::atomic<uint32_t> FakeCell::s_next{7000};

KyCallStateInfo callState(int state, int callNewType = 0)
{
    KyCallStateInfo info;
    info.callState = state;
    info.number = kDemoMeeting;
    info.numberType = "CONFERENCE";
    info.meetingId = "sim-test";
    info.callNewType = callNewType;
    return info;
}

QString text(const KyString &value)
{
    return QString::fromUtf8(value.c_str());
}

double area(const KyVideoStreamInfo &s)
{
    return double(s.layoutWidth) * double(s.layoutHeight);
}

bool overlaps(const KyVideoStreamInfo &a, const KyVideoStreamInfo &b)
{
    constexpr float kEpsilon = 1e-4f;
    return a.layoutX + a.layoutWidth > b.layoutX + kEpsilon && b.layoutX + b.layoutWidth > a.layoutX + kEpsilon &&
           a.layoutY + a.layoutHeight > b.layoutY + kEpsilon && b.layoutY + b.layoutHeight > a.layoutY + kEpsilon;
}
} // namespace

class TestKyMeetingController : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    KyMeetingController *controller() { return static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller(); }

    QStringList windowOrder() const
    {
        QStringList out;
        for (ILayoutWindow *w :
             static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller()->windowController().windows())
            out << QString::number(w->windowType());
        return out;
    }

    // The facade's windows are made now; the journal starts empty afterwards.
    void makeFacade(bool shareJoin)
    {
        m_facade = KyMeetingWindow::create(shareJoin, nullptr);
        QVERIFY(m_facade);
        journal().clear();
    }

    void connectCall()
    {
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QString::fromLatin1(kDemoMeeting), QStringLiteral("Tess"), QString(), false, false,
                           QString(), QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyVideoCell::setFactory([](QWidget *parent, bool) -> KyVideoCell * { return new FakeCell(parent); });
        for (int type : {WindowType::ShareFloat, WindowType::DualScreen, WindowType::Meeting}) {
            KyWindowController::registerWindowFactory(
                type, [type](ILayoutProvider *provider) { return new FakeWindow(provider, type); });
        }
        m_adaptor = PyxaSdkAdaptor::getInstance();
        // The simulated clock only moves when a test says so: participants join and media reports come on cue.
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
        QCoreApplication::processEvents();
        m_control->clearCallLog();
    }

    // A call state posted on the SDK's service thread reaches the windows on the GUI thread, in list order: data code
    // 4, then 11 for a connected call. A call-centre call first switches every window to the call-centre mode.
    void callStateFromTheSdkThreadReachesTheWindowsInOrder_data()
    {
        QTest::addColumn<int>("callNewType");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("meeting") << 0 << QStringList{"3:data18", "1:data4",  "3:data4", "0:data4",
                                                     "1:data11", "3:data11", "0:data11"};
        QTest::newRow("call centre") << 1 << QStringList{"1:mode",  "3:mode",   "0:mode",   "1:data4", "3:data4",
                                                         "0:data4", "1:data11", "3:data11", "0:data11"};
    }
    void callStateFromTheSdkThreadReachesTheWindowsInOrder()
    {
        QFETCH(int, callNewType);
        QFETCH(QStringList, expected);
        makeFacade(false);
        QCOMPARE(windowOrder(), (QStringList{"1", "3", "0"}));

        std::atomic<bool> posterOnGui{true};
        QVERIFY(m_control->post([&posterOnGui, callNewType](IPyxaSDKCallbacks &cb) {
            posterOnGui = QThread::currentThread() == qApp->thread();
            cb.onCallStateChanged(callState(0, callNewType));
        }));
        QTRY_COMPARE_WITH_TIMEOUT(entries(QStringLiteral("data"), DataChanged::LocalAudioVideo).size(), 3, kWaitMs);
        QVERIFY(!posterOnGui);
        QStringList seen;
        for (const Seen &s : journal()) {
            QVERIFY2(s.onGuiThread, qPrintable(describe(journal())));
            // Answers the connect asks for (watermark, room) may follow; the state's own codes come first.
            if (s.kind == QLatin1String("mode"))
                seen << QStringLiteral("%1:mode").arg(s.windowType);
            else if (s.kind == QLatin1String("data") &&
                     (s.code == DataChanged::CallState || s.code == DataChanged::LocalAudioVideo ||
                      s.code == DataChanged::DualNotInWaitingRoom))
                seen << QStringLiteral("%1:data%2").arg(s.windowType).arg(s.code);
        }
        QCOMPARE(seen, expected);
        QCOMPARE(controller()->dataProvider()->meetingMode(),
                 callNewType == 1 ? KyMK::KyMeetingMode_CCC : KyMK::KyMeetingMode_Normal);
    }

    // A share-join facade has the meeting window only: filters choose among the windows that exist, the notifier's
    // bits change even when nobody is selected, and an invitation is refused at once without a UI event.
    void shareJoinFacadeFiltersAndRefusesInvitations()
    {
        makeFacade(true);
        QCOMPARE(windowOrder(), QStringList{"0"});
        KyMeetingController *c = controller();

        c->notifyDataChanged(DataChanged::ConfMembers, Filter::MeetingAndDual);
        QCOMPARE(entries(QStringLiteral("data")), QStringList{"0:data5"});

        QVERIFY(!c->testStateBit(StateBit::MeetingWindowMinimised));
        c->notifyUIEvent(UIEvent::MeetingWindowMinimised, Filter::ShareFloat);
        QVERIFY(entries(QStringLiteral("ui")).isEmpty());
        QVERIFY(c->testStateBit(StateBit::MeetingWindowMinimised));
        c->notifyUIEvent(UIEvent::MeetingWindowShownAgain, Filter::None);
        QVERIFY(!c->testStateBit(StateBit::MeetingWindowMinimised));

        m_control->clearCallLog();
        KyCallInfo call;
        call.number = "9300003";
        call.displayName = "Q2Fyb2w="; // "Carol"
        QVERIFY(QMetaObject::invokeMethod(m_facade, "onMeetingInvited", Qt::QueuedConnection,
                                          Q_ARG(QString, QStringLiteral("Tess")), Q_ARG(KyCallInfo, call),
                                          Q_ARG(bool, false), Q_ARG(bool, true)));
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("rejectCall")), 1, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("dropCall")), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("stopCamera")), 0);
        QVERIFY(entries(QStringLiteral("ui")).isEmpty());
        QVERIFY(c->dataProvider()->invitedCallInfo().callerNumber.isEmpty());
    }

    // The layout road against the simulator's demo meeting: no request when every window declines; otherwise each
    // window gets only its own streams, the gallery page is tiled by equal cells, render ids come from the pool the
    // client handed over, and a participant joining brings a new answer with one more stream.
    void layoutRequestsAreAnsweredPerWindow()
    {
        makeFacade(false);
        // The controller handed the SDK the render pool as it was built.
        const QJsonArray pool = SimSdkFixture::lastArguments(m_control, QStringLiteral("setRenderResources"))
                                    .value(QStringLiteral("renderIds"))
                                    .toArray();
        QVERIFY(!pool.isEmpty());
        connectCall();
        KyMeetingController *c = controller();
        FakeWindow *share = FakeWindow::ofType(WindowType::ShareFloat);
        FakeWindow *dual = FakeWindow::ofType(WindowType::DualScreen);
        FakeWindow *meeting = FakeWindow::ofType(WindowType::Meeting);
        QVERIFY(share && dual && meeting);

        share->decline = dual->decline = meeting->decline = true;
        m_control->clearCallLog();
        c->requestLayout();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), 0);

        // Alice joins: the demo's first participant, one second into the call.
        m_control->advanceClock(1000);
        meeting->decline = false;
        meeting->mode = 12; // the paged gallery, first page of four
        meeting->page = 0;
        meeting->cells = 4;
        dual->decline = false;
        dual->mode = 2; // speaker and strip
        QSignalSpy streams(m_adaptor, &PyxaSdkAdaptor::sigStreamChanged);
        c->requestLayout();
        QTRY_COMPARE_WITH_TIMEOUT(meeting->responses.size(), 1, kWaitMs);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), 1);
        const QJsonObject sent = SimSdkFixture::lastArguments(m_control, QStringLiteral("changeLayout"));
        QCOMPARE(sent.value(QStringLiteral("requests")).toArray().size(), 2);

        // Every window sees only its own streams; the declining share window gets an empty set.
        QCOMPARE(share->responses.size(), 1);
        QCOMPARE(share->responses.last().windowType, WindowType::NoEntry);
        QVERIFY(share->responses.last().streams.isEmpty());
        for (FakeWindow *w : {dual, meeting}) {
            const KyWindowStreams &set = w->responses.last();
            QCOMPARE(set.windowType, w->windowType());
            QVERIFY(!set.streams.isEmpty());
            for (const KyVideoStreamInfo &s : set.streams)
                QCOMPARE(text(s.windowId), QStringLiteral("win-%1").arg(w->windowType()));
        }
        QCOMPARE(meeting->responses.last().layoutMode, 1);     // 12 answered as the gallery
        QCOMPARE(meeting->responses.last().streams.size(), 2); // the local participant and Alice

        // Remote streams draw into the pooled targets the client gave, in order and each once.
        QList<uint32_t> used;
        for (FakeWindow *w : {dual, meeting}) {
            for (const KyVideoStreamInfo &s : w->responses.last().streams) {
                if (s.streamFlags & 8)
                    continue;
                used << s.renderId;
            }
        }
        for (int i = 0; i < used.size(); ++i)
            QCOMPARE(used.at(i), uint32_t(pool.at(i).toDouble()));

        // Bob and Carol join: two more answers, the last one with a full 2 x 2 page.
        const int before = meeting->responses.size();
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->responses.size(), before + 1, kWaitMs);
        QCOMPARE(meeting->responses.last().streams.size(), 3);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->responses.size(), before + 2, kWaitMs);
        const QVector<KyVideoStreamInfo> page = meeting->responses.last().streams;
        QCOMPARE(page.size(), 4);
        double covered = 0;
        for (int i = 0; i < page.size(); ++i) {
            const KyVideoStreamInfo &s = page.at(i);
            QCOMPARE(s.layoutIndex, i);
            QVERIFY(s.layoutX >= 0 && s.layoutY >= 0 && s.layoutX + s.layoutWidth <= 1.0001f &&
                    s.layoutY + s.layoutHeight <= 1.0001f);
            QVERIFY(qFuzzyCompare(area(s), area(page.first())));
            covered += area(s);
            for (int j = 0; j < i; ++j)
                QVERIFY2(!overlaps(s, page.at(j)), qPrintable(QStringLiteral("cells %1 and %2").arg(i).arg(j)));
        }
        QVERIFY(qAbs(covered - 1.0) < 1e-4);
        QCOMPARE(page.first().streamFlags & 8, 8); // the local participant first
        // Dave (video off) joins the meeting, but the first page holds four: the page does not grow.
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->responses.size(), before + 3, kWaitMs);
        QCOMPARE(meeting->responses.last().streams.size(), 4);
        QCOMPARE(dual->responses.last().streams.size(), 5);
        QCOMPARE(dual->responses.last().streams.first().layoutHeight, 0.8f);
    }

    // Quitting the application during a call stops the camera, hangs up and releases every window.
    void quitDuringACallHangsUpAndReleasesTheWindows()
    {
        makeFacade(false);
        connectCall();
        journal().clear();
        m_control->clearCallLog();
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QVERIFY(m_control->waitForOperation("dropCall", 1, kWaitMs));
        QStringList order;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            if (call.operation == QLatin1String("stopCamera") || call.operation == QLatin1String("dropCall"))
                order << call.operation;
        }
        QCOMPARE(order, (QStringList{"stopCamera", "dropCall"}));
        QCOMPARE(entries(QStringLiteral("release"), 0), (QStringList{"1:release0", "3:release0", "0:release0"}));
        QCOMPARE(entries(QStringLiteral("ui"), UIEvent::CloseWindow), (QStringList{"1:ui8", "3:ui8", "0:ui8"}));
        QVERIFY(controller()->windowController().windows().isEmpty());
        QCOMPARE(controller()->dataProvider()->closeFrom(), KyMK::KyMeetingWindowCloseForm_CloseAndQuit);
    }

    // Accepting an invitation during a call: the windows hear "accepting", the watermark and "accepted" in that
    // order, the SDK hangs up the running call before it accepts, and the facade reports the accepted call. Placing
    // a call to the number already stored sends no outgoing-call event.
    void acceptDuringACallAndMakeCallAgain()
    {
        makeFacade(false);
        connectCall();
        KyCallInfo call;
        call.number = "9300003";
        call.displayName = "Qm9i"; // "Bob"
        m_facade->onMeetingInvited(QStringLiteral("Tess"), call, false, false);
        journal().clear();
        m_control->clearCallLog();
        QSignalSpy accepted(m_facade.data(), &KyMeetingWindow::sigAcceptedCall);
        m_facade->acceptCall(true, false);
        QCOMPARE(accepted.size(), 1);
        QStringList seen;
        for (const Seen &s : journal())
            seen << QStringLiteral("%1:%2%3").arg(s.windowType).arg(s.kind).arg(s.code);
        QCOMPARE(seen,
                 (QStringList{"1:ui4", "3:ui4", "0:ui4", "1:data8", "3:data8", "0:data8", "1:ui5", "3:ui5", "0:ui5"}));
        QVERIFY(m_control->waitForOperation("acceptCall", 1, kWaitMs));
        QStringList operations;
        for (const SimSdkFixture::Call &c : SimSdkFixture::calls(m_control)) {
            if (c.operation == QLatin1String("dropCall") || c.operation == QLatin1String("acceptCall"))
                operations << c.operation;
        }
        QCOMPARE(operations, (QStringList{"dropCall", "acceptCall"}));
        QCOMPARE(
            SimSdkFixture::lastArguments(m_control, QStringLiteral("acceptCall")).value(QStringLiteral("videoMute")),
            QJsonValue(true));
        QCOMPARE(controller()->dataProvider()->callInfo().number, QStringLiteral("9300003"));
        QVERIFY(!m_facade->isCompereVisible());

        journal().clear();
        m_facade->makeCall(QStringLiteral("9300003"), QStringLiteral("Tess"), QString(), false, false, QString(),
                           QString(), 0, 1);
        QVERIFY(entries(QStringLiteral("ui"), UIEvent::ShowOutgoingCall).isEmpty());
        m_facade->makeCall(QString::fromLatin1(kDemoMeeting), QStringLiteral("Tess"), QString(), false, false,
                           QString(), QString(), 0, 1);
        QCOMPARE(entries(QStringLiteral("ui"), UIEvent::ShowOutgoingCall), (QStringList{"1:ui1", "3:ui1", "0:ui1"}));
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 2, kWaitMs);
    }

    // An invitation the caller cancelled is not rejected again: nothing reaches the SDK.
    void rejectAfterTheCallerCancelledCallsNothing()
    {
        makeFacade(false);
        KyCallInfo call;
        call.number = kDemoMeeting;
        call.displayName = "QWxpY2U="; // "Alice"
        m_facade->onMeetingInvited(QStringLiteral("Tess"), call, false, false);
        QCOMPARE(entries(QStringLiteral("ui"), UIEvent::ShowIncomingCall), (QStringList{"1:ui2", "3:ui2", "0:ui2"}));
        QVERIFY(m_control->post([call](IPyxaSDKCallbacks &cb) { cb.onCallInvited(false, call); }));
        QTRY_COMPARE_WITH_TIMEOUT(entries(QStringLiteral("ui"), UIEvent::InvitationCanceled), QStringList{"0:ui3"},
                                  kWaitMs);
        m_control->clearCallLog();
        m_facade->rejectCall();
        QVERIFY(m_control->sync(kWaitMs));
        for (const char *operation : {"rejectCall", "stopCamera", "dropCall"})
            QCOMPARE(SimSdkFixture::count(m_control, QString::fromLatin1(operation)), 0);
        QCOMPARE(entries(QStringLiteral("ui"), UIEvent::RejectCallOutsideMeeting), QStringList());
    }

    // Configuration setters: a refused white-board folder changes nothing, an accepted one is one data code 2 per
    // window; an empty topic is ignored; view flags answer true and send data code 1.
    void configurationSettersSendOneCodeOrNone()
    {
        makeFacade(false);
        const QString missing = m_dir.filePath(QStringLiteral("no-such-folder"));
        QVERIFY(!m_facade->setWhiteBoardSavePath(missing));
        QVERIFY(entries(QStringLiteral("data")).isEmpty());
        QVERIFY(!m_facade->setWhiteBoardSavePath(QString()));
        QVERIFY(entries(QStringLiteral("data")).isEmpty());

        QVERIFY(m_facade->setWhiteBoardSavePath(m_dir.path()));
        QCOMPARE(entries(QStringLiteral("data")), (QStringList{"1:data2", "3:data2", "0:data2"}));
        QCOMPARE(controller()->dataProvider()->meetingConfig().whiteboardSavePath, m_dir.path());

        journal().clear();
        m_facade->setSchemeTopic(QStringLiteral("Weekly"));
        m_facade->setSchemeTopic(QString());
        QCOMPARE(entries(QStringLiteral("data")).size(), 3);
        QCOMPARE(controller()->dataProvider()->meetingConfig().schemeTopic, QStringLiteral("Weekly"));

        journal().clear();
        QVERIFY(m_facade->setRecordBtnVisible(false));
        QCOMPARE(entries(QStringLiteral("data")), (QStringList{"1:data1", "3:data1", "0:data1"}));
        QVERIFY(!controller()->dataProvider()->viewConfig().recordBtnVisible);
        QVERIFY(controller()->dataProvider()->viewConfig().inviteVisible);
    }

    // The window controller's fan-outs in a normal meeting: which windows each filter selects, video frames from the
    // last window to the first, stream sets only for windows that claim their window id, a window's own forward
    // back through the controller; after the windows are released nothing reaches them and no layout is asked.
    void windowControllerFansOutByFilterAndOrder()
    {
        makeFacade(false);
        KyMeetingController *c = controller();
        const QVector<QPair<int, QStringList>> filters = {
            {Filter::None, {}},
            {Filter::Meeting, {"0:data7"}},
            {Filter::DualScreen, {"3:data7"}},
            {Filter::ShareFloat, {"1:data7"}},
            {Filter::MeetingAndDual, {"3:data7", "0:data7"}},
            {Filter::Meeting | Filter::ShareFloat, {"1:data7", "0:data7"}},
            {Filter::All, {"1:data7", "3:data7", "0:data7"}},
        };
        for (const auto &filter : filters) {
            journal().clear();
            c->notifyDataChanged(DataChanged::ConfProperty, filter.first);
            QCOMPARE(entries(QStringLiteral("data")), filter.second);
        }

        journal().clear();
        c->onVideoFrameReady(QStringLiteral("remote-1"), SDKVideoFrameWrapper());
        QStringList frames;
        for (const Seen &s : journal())
            frames << QString::number(s.windowType);
        QCOMPARE(frames, (QStringList{"0", "3", "1"}));

        // A window reaches the others through its own forward.
        journal().clear();
        FakeWindow::ofType(WindowType::DualScreen)->notifyUIEvent(UIEvent::DualWindowMinimised, Filter::Meeting);
        QCOMPARE(entries(QStringLiteral("ui")), QStringList{"0:ui16"});

        // Streams for a window id nobody claims reach nobody; the others their own window only.
        KyVideoStreamInfo stray;
        stray.windowId = "someone-else";
        KyVideoStreamInfo mine;
        mine.windowId = "win-3";
        mine.layoutMode = 2;
        c->onVideoStreamChanged({stray, mine});
        QCOMPARE(FakeWindow::ofType(WindowType::Meeting)->responses.last().windowType, WindowType::NoEntry);
        QCOMPARE(FakeWindow::ofType(WindowType::ShareFloat)->responses.last().windowType, WindowType::NoEntry);
        const KyWindowStreams dual = FakeWindow::ofType(WindowType::DualScreen)->responses.last();
        QCOMPARE(dual.windowType, WindowType::DualScreen);
        QCOMPARE(dual.layoutMode, 2);
        QCOMPARE(dual.streams.size(), 1);

        // Released: every window closes once and is gone on the next turn; the kit then talks to nobody.
        journal().clear();
        c->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QCOMPARE(entries(QStringLiteral("release")), (QStringList{"1:release0", "3:release0", "0:release0"}));
        QTRY_VERIFY(!FakeWindow::ofType(WindowType::Meeting));
        journal().clear();
        m_control->clearCallLog();
        c->notifyUIEvent(UIEvent::ShowWindow, Filter::All);
        c->notifyDataChanged(DataChanged::CallState, Filter::All);
        c->onVideoStreamChanged({mine});
        c->requestLayout();
        QVERIFY(m_control->sync(kWaitMs));
        QVERIFY(journal().isEmpty());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), 0);
        // The mode does not make windows a second time.
        c->setMeetingMode(KyMK::KyMeetingMode_ShareJoinMeeting);
        QVERIFY(c->windowController().windows().isEmpty());
    }

    // The notifier's state bits: which UI events set and clear them, whatever the filter.
    void notifierStateBits_data()
    {
        QTest::addColumn<QVector<int>>("codes");
        QTest::addColumn<int>("bits");
        QTest::newRow("start") << QVector<int>{} << 1;
        QTest::newRow("minimised") << QVector<int>{UIEvent::MeetingWindowMinimised} << 3;
        for (int restore :
             {UIEvent::MeetingWindowShownAgain, UIEvent::RestoredFromShareFloat, UIEvent::RestoreScreenButton}) {
            QTest::addRow("minimised, restored by %d", restore)
                << QVector<int>{UIEvent::MeetingWindowMinimised, restore} << 1;
        }
        QTest::newRow("call-centre page hidden") << QVector<int>{UIEvent::CallCentrePageHidden} << 9;
        QTest::newRow("hidden and shown")
            << QVector<int>{UIEvent::CallCentrePageHidden, UIEvent::CallCentrePageShown} << 1;
        QTest::newRow("other codes") << QVector<int>{UIEvent::ShowWindow, UIEvent::CloseWindow, UIEvent::HideWindow}
                                     << 1;
    }
    void notifierStateBits()
    {
        QFETCH(QVector<int>, codes);
        QFETCH(int, bits);
        KyMeetingNotifier notifier;
        for (int code : codes)
            notifier.notifyUIEvent(code, Filter::None);
        QCOMPARE(notifier.stateBits(), bits);
        QVERIFY(notifier.testStateBit(bits));
    }

    // The controller's log: the kit's version from the meeting kit's pack, and management addresses with their
    // secrets masked.
    void logNamesTheKitVersionAndMasksSecrets()
    {
        makeFacade(false);
        m_control->clearCallLog();
        controller()->logMeetingKitVersion();
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) {
            KyConfMgmtInfo info;
            info.confMgmtUrl = "https://sim.kyselqa.invalid/h5/members?conferenceNo=9200001&securityKey=Sk-4711";
            cb.onConfMgmtChanged(info);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!entries(QStringLiteral("data"), DataChanged::ConfMgmt).isEmpty(), kWaitMs);
        const QStringList lines = SimSdkFixture::logLines(m_control);
        QVERIFY2(lines.filter(QStringLiteral("KyMeetingController::logMeetingKitVersion, print meetingkit version : "
                                             "1.0.0"))
                         .size() == 1,
                 qPrintable(lines.join(QLatin1Char('\n'))));
        const QStringList management = lines.filter(QStringLiteral("(layoutLog)onConfMgmtChanged"));
        QCOMPARE(management.size(), 1);
        QVERIFY(management.first().contains(QLatin1String("conferenceNo=9200001")));
        QVERIFY(!management.first().contains(QLatin1String("Sk-4711")));
        QCOMPARE(entries(QStringLiteral("data"), DataChanged::ConfMgmt),
                 (QStringList{"1:data6", "3:data6", "0:data6"}));
    }

    // A meeting runs without the host console, whose web view starts the browser: the console is made when it is
    // first opened, and not again once this meeting's console was destroyed.
    void hostConsoleMadeAtFirstUse()
    {
        const auto webViews = [] {
            int count = 0;
            for (QWidget *widget : QApplication::allWidgets())
                count += widget->inherits("QWebEngineView") ? 1 : 0;
            return count;
        };
        const int viewsBefore = webViews();
        makeFacade(false);
        connectCall();
        QVERIFY(!controller()->compereWindow());
        QVERIFY(!controller()->isCompereVisible());
        QCOMPARE(webViews(), viewsBefore);

        controller()->openMeetingControl();
        QPointer<CompereWindow> console = qobject_cast<CompereWindow *>(controller()->compereWindow());
        QVERIFY(console);
        QCOMPARE(webViews(), viewsBefore + 1);
        controller()->openMeetingControl();
        QCOMPARE(controller()->compereWindow(), console.data());

        controller()->destroyCompereWindow();
        QVERIFY(!controller()->compereWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!console, kWaitMs);
        controller()->openMeetingControl();
        controller()->loadCompereWindow(true);
        QVERIFY(!controller()->compereWindow());
        QCOMPARE(webViews(), viewsBefore);
    }

    // The facade's meta-object answers its callback interface, the controller's its two interfaces.
    void metaCastsAnswerTheInterfaces()
    {
        makeFacade(false);
        QVERIFY(m_facade->qt_metacast("KyMeetingWindowImpl"));
        QVERIFY(m_facade->qt_metacast("KyMeetingCallback"));
        QVERIFY(controller()->qt_metacast("IMeetingController"));
        QVERIFY(controller()->qt_metacast("IMeetingConfListener"));
        QSignalSpy accepted(m_facade.data(), &KyMeetingWindow::sigAcceptedCall);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        controller()->emitAcceptedCall();
        controller()->finishMeeting(QStringLiteral("STATE:200"));
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("STATE:200"));
        QVERIFY(m_facade->isMeetingFinished());
    }
};

KY_TEST_MAIN(TestKyMeetingController)

#include "tst_kymeetingcontroller.moc"
