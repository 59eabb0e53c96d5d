// Recording with the real model, presenters, views and manager against the simulated SDK: the record-button decision
// and the menu bits it publishes, the cloud answers and the share tool bar's presenter, the client configuration that
// forbids cloud recording, local recording from the menu with the layout of a fake video container and the file the
// simulator writes, the recording folder in the user's store, the question before leaving, the audio-only notice.

#include "apppaths.h"
#include "ikymeetingrecordlayout.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordingselectionmenu.h"
#include "recordingselectionmenuitem.h"
#include "recordmanager.h"
#include "recordmodel.h"
#include "recordpresenter.h"
#include "recordview.h"
#include "recordviewhandler.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace PyxaSDK;

namespace {
// Sends recording state in as SDK callbacks, as events on the application bus and as direct calls,
// and reads the outcome from a BusRecorder, the model's flags and the simulator's call log. The
// model belongs to the RecordManager singleton and outlives the presenters and views that a test
// builds, so init() brings it back to idle before each test function. Bus events are posted and
// not delivered at once: a test calls flush() before it compares them, and after a simulator
// callback sync() comes first. Call counts are compared as differences, because the log still
// holds the calls of earlier tests.
constexpr int kWaitMs = 15000;
// The tool bar id that the record view answers by toggling or by opening its menu. Another id,
// such as 5, closes an open menu.
constexpr int kRecordButton = 6;
// Must be the number in the scenario text below, since joinMeeting() dials it. The title of a
// local recording ends with it too.
constexpr const char *kMeeting = "9200001";
// The user store opened in initTestCase. recordingFolder() closes it and opens it again under the
// same id.
constexpr qint32 kUserId = 4501;

// Moc reads this file: the scenario is written without a raw string literal.
const char kScenario[] = "{\"meetings\": [{\"number\": \"9200001\", \"topic\": \"Recording\", \"host\": \"demo\","
                         " \"participants\": [{\"displayName\": \"Ann\"}]}]}";

// Named-event traffic of recording, in arrival order, as short texts.
class BusRecorder : public QObject
{
    Q_OBJECT

public:
    // Where a test builds its recorder decides what it sees. Most tests do so after their setup,
    // to keep the setup's own traffic out of the list; a test that examines the effect of a
    // configuration builds it before sending that configuration.
    BusRecorder()
    {
        for (const char *name :
             {QuickEventNames::sigSetupRecordingSelectionMenuStates, QuickEventNames::sigSetMeetingwindowRecordAction,
              QuickEventNames::sigSetCloudRecordState, QuickEventNames::sigRecordingSelectionMenuIsShowed,
              QuickEventNames::sigHandleCloudRecordIdleState}) {
            QuickApplication::connectUnsubscribeOnDestroyed(this);
            QuickApplication::subscibeEvent(this, QByteArray(name), -1);
        }
    }
    // Each entry is a kind and a value joined by a colon, such as bits:4, state:2 or shown:1.
    // Comparing complete lists therefore checks the order and the number of events as well.
    QStringList events;
    // The record button's changes share one event with other window actions, such as
    // refreshToolBarPolicy and realCloseMeeting, so they are picked out by the beginning of their
    // text.
    QStringList buttons() const { return events.filter(QRegularExpression(QStringLiteral("^resetRecordButton"))); }

public slots:
    void on_sigSetupRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingState state)
    {
        // The number is written out so that refreshRecordButtonState() can read it back and pass
        // it to a menu.
        events << QStringLiteral("bits:%1").arg(int(state));
    }
    // One event serves several actions, told apart by the type text. The flag becomes 1 or 0, as
    // in realCloseMeeting:1.
    void on_sigSetMeetingwindowRecordAction(QString type, bool flag)
    {
        events << QStringLiteral("%1:%2").arg(type).arg(int(flag));
    }
    void on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state)
    {
        events << QStringLiteral("state:%1").arg(int(state));
    }
    void on_sigRecordingSelectionMenuIsShowed(bool shown) { events << QStringLiteral("shown:%1").arg(int(shown)); }
    void on_sigHandleCloudRecordIdleState(int err, QString reason)
    {
        events << QStringLiteral("idle:%1:%2").arg(err).arg(reason);
    }

protected:
    // A posted bus event ends here and is turned into a call of the matching slot. Without this
    // override the subscriptions would deliver nothing into the list.
    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }
};

// Gives the view or presenter whatever the test last wrote into info, so the fields have to be
// filled in before the click or event that reads them.
class Host : public RecordViewHandler
{
public:
    RecordLayoutInfo info;
    RecordLayoutInfo recordLayoutInfo() override { return info; }
};

// The video container's side of local recording: fixed rectangles per call URI and a list of cells.
class FakeContainer : public IKyMeetingRecordLayout
{
public:
    // A call URI without an entry gives a default-constructed proportion, which is the case of the
    // cell without a stream in layoutRules().
    QHash<QString, KyRectProportion> rects;
    // Null means that no cell is in full screen, and the layout then comes from cells.
    VideoCell *fullScreen = nullptr;
    // The order matters: the elements sent to the SDK are expected in the same order. The
    // container only points to the cells, which are locals of the test.
    QVector<VideoCell *> cells;
    KyRectProportion getVideoCellRectProportion(const QString &callUri, bool) override { return rects.value(callUri); }
    VideoCell *recordFullScreenVideoCell() override { return fullScreen; }
    QVector<VideoCell *> recordVideoCells() override { return cells; }
};

// Builds the stream data of one cell. In the layouts expected below, a video state of 5 counts as
// received video and 2 as not received, and the part of the source id after the underscore can
// supply the channel number.
KyVideoStreamInfo stream(const char *callUri, const char *sourceId, const char *name, int videoState, bool audioMute)
{
    KyVideoStreamInfo info;
    info.callUri = callUri;
    info.sourceId = sourceId;
    info.displayName = name;
    info.videoState = videoState;
    info.audioMute = audioMute;
    return info;
}

// Delivers every posted event, including those the handlers post in turn (the bus only posts).
void flush()
{
    // There is no waiting here: sendPostedEvents() delivers what is already queued for this
    // thread. A callback still under way in the simulator is not covered, which is why the helpers
    // call sync() first.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents();
}

RecordModel *model()
{
    return RecordManager::instance()->recordModel();
}

// Finds a button by its sign, because the titles are themselves under test. Gives null when no
// button carries that sign.
KyDialogButton *dialogButton(KyDialog *dialog, int sign)
{
    for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
        if (button->sign() == sign)
            return button;
    }
    return nullptr;
}
} // namespace

class TestRecording : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Set in initTestCase, once the adaptor has been started; count() and the helpers that post
    // callbacks depend on it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;

    // Counts the calls since the start of the run, so a test takes a baseline first and compares
    // the difference.
    int count(const char *operation) { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

    // The service's client configuration, as the adaptor stores it and the presenters hear it.
    void serviceConfig(bool localRecording, bool cloudAllowed, bool showRecording)
    {
        // The three switches are captured by value, as the callback may run after post() has
        // returned.
        QVERIFY(m_control->post([=](IPyxaSDKCallbacks &cb) {
            KyClientConfigResult result;
            result.features.localRecording = localRecording;
            result.features.cloudRecordingAllowed = cloudAllowed;
            result.features.showRecording = showRecording;
            cb.onClientConfigResult(result);
        }));
        QVERIFY(m_control->sync(kWaitMs));
        // All three switches must match before the wait ends, so a stored configuration from an
        // earlier test that differs in just one of them is not mistaken for this one.
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->clientConfig().features.localRecording == localRecording &&
                                     m_adaptor->clientConfig().features.cloudRecordingAllowed == cloudAllowed &&
                                     m_adaptor->clientConfig().features.showRecording == showRecording,
                                 kWaitMs);
        // The presenters hear of the configuration through posted events. Without this call a test
        // would still see the button as it was before.
        flush();
    }

    // Plays the service's answer to cloud recording with error 0 and returns after the presenters
    // have handled it. The order matters: post the callback, let the simulator run it, let the
    // event loop turn once, then deliver the named events that the handlers posted.
    void cloudAnswer(int state, const char *recordInfo = "")
    {
        // The text is copied and captured by value, so that c_str() still points to valid memory
        // when the callback runs.
        const std::string info(recordInfo);
        QVERIFY(m_control->post([state, info](IPyxaSDKCallbacks &cb) {
            cb.onRecordResult(KyCloudRecordState(state), 0, info.c_str(), "");
        }));
        QVERIFY(m_control->sync(kWaitMs));
        QTest::qWait(0);
        flush();
    }

    // Dials the scenario's meeting and waits until the latest reported call state is 0. Other
    // states may be reported on the way, so the last one is examined and not the number of
    // reports.
    void joinMeeting()
    {
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_adaptor->makeCall(kMeeting, "", KyCallMode_NORMAL, "Tester", "", "", false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        flush();
    }

private slots:
    // The adaptor has to be started before the scenario is loaded. The user store is opened as
    // well, because the recording folder is kept per user.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        KyCache::instance()->openUserStore(kUserId);
    }

    void cleanupTestCase() { m_adaptor->shutdown(); }

    // Every test starts from a reset model, no local recording and no layout provider.
    void init()
    {
        QuickApplication::publishEvent(QuickEventNames::sigCloudReocordReset, Qt::AutoConnection, true);
        // Ends a local recording that an earlier test set directly or left running after a failed
        // check.
        RecordManager::instance()->onLocalRecordStatusChanged(false, QString());
        // Containers are locals of the tests. A test that stops at a failed check may not have
        // cleared its own, and the manager would keep a pointer to an object that is gone.
        RecordManager::instance()->setMeetingRecordLayout(nullptr);
        m_control->clearScripts();
        // The reset above is only posted, so the state may be checked after this call and not
        // before.
        flush();
        QCOMPARE(int(model()->cloudRecordState()), 0);
    }

    // With the show-recording switch off, whatever happens the button is normal-disabled and no menu bit goes out.
    void showRecordingOffDisablesTheButtonOnEveryEvent()
    {
        serviceConfig(true, true, false);
        // Presenter and recorder are built after the configuration, so the button event caused by
        // the configuration itself is not among the five counted below.
        RecordPresenter presenter;
        BusRecorder bus;
        cloudAnswer(1);
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) { cb.onCloudRecordPermissionChanged(true); }));
        QVERIFY(m_control->sync(kWaitMs));
        QuickApplication::publishEvent(QuickEventNames::sigAcceptCall, Qt::AutoConnection, true);
        QuickApplication::publishEvent(QuickEventNames::sigConfMgmtChanged, Qt::AutoConnection, KyConfMgmtInfo());
        QuickApplication::publishEvent(QuickEventNames::sigShareToolbarIsShowed, Qt::AutoConnection, true);
        // One button event for each trigger: the cloud answer, the permission, the accepted call,
        // the changed conference management and the shown share tool bar.
        QTRY_COMPARE_WITH_TIMEOUT(bus.buttons().size(), 5, kWaitMs);
        // Delivers what is still queued, so that a sixth event would make the exact comparison
        // fail.
        flush();
        QCOMPARE(bus.buttons(),
                 QVector<QString>(5, QStringLiteral("resetRecordButtonStateToNormalDisabled:1")).toList());
        QVERIFY(bus.events.filter(QStringLiteral("bits:")).isEmpty());
    }

    // The decision table: the bits in their order (with local recording) and the button text.
    void refreshRecordButtonState_data()
    {
        // Without local recording no bits go out, and someone else's cloud recording or a ban
        // disables the button. With local recording the button stays usable, because its menu
        // still offers the local entry: the same "someone else" gives the disabled text in one
        // group of rows and the normal text in the other. It is selected when this client records,
        // in the cloud or locally.
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("forbidden"); // by the conference management
        QTest::addColumn<bool>("localRunning");
        QTest::addColumn<QStringList>("events");
        const QString normal = QStringLiteral("resetRecordButtonStateToNormal:1");
        const QString selected = QStringLiteral("resetRecordButtonStateToSelected:1");
        const QString disabled = QStringLiteral("resetRecordButtonStateToNormalDisabled:1");
        QTest::newRow("cloud only, idle") << false << false << false << false << false << QStringList{normal};
        QTest::newRow("cloud only, mine") << false << true << false << false << false << QStringList{selected};
        QTest::newRow("cloud only, someone else") << false << false << true << false << false << QStringList{disabled};
        QTest::newRow("cloud only, forbidden") << false << false << false << true << false << QStringList{disabled};
        // The bits 4 and 32 go out in each row with local recording. They are the resting values
        // of the cloud group and the local group, and bits that follow replace them.
        QTest::newRow("local, idle") << true << false << false << false << false
                                     << QStringList{"bits:4", "bits:32", normal};
        QTest::newRow("local, mine in the cloud")
            << true << true << false << false << false << QStringList{"bits:4", "bits:1", "bits:32", selected};
        QTest::newRow("local, running locally")
            << true << false << false << false << true << QStringList{"bits:4", "bits:32", "bits:16", selected};
        QTest::newRow("local, someone else")
            << true << false << true << false << false << QStringList{"bits:4", "bits:8", "bits:2", "bits:32", normal};
        // With everything set, the cloud bits go out as 4, 8, 1, 2 and the local bits as 32, 16.
        // The last one of each group stays, so the menu ends with 2 and 16.
        QTest::newRow("local, everything")
            << true << true << true << true << true
            << QStringList{"bits:4", "bits:8", "bits:1", "bits:2", "bits:32", "bits:16", selected};
    }

    // Sets the flags directly in the model, lets a presenter publish its decision and compares the
    // complete event list. For rows with local recording the published bits are also replayed into
    // a real menu, which checks the final result and not just the messages.
    void refreshRecordButtonState()
    {
        QFETCH(bool, local);
        QFETCH(bool, mine);
        QFETCH(bool, others);
        QFETCH(bool, forbidden);
        QFETCH(bool, localRunning);
        // Cloud recording is allowed by the configuration in each row, so the forbidden column
        // stands for the conference management alone.
        serviceConfig(local, true, true);
        RecordPresenter presenter;
        model()->setFlag(RecordModel::isCloudRecordStartByMySelf, mine);
        model()->setFlag(RecordModel::isCloudRecordStartByOthers, others);
        model()->setFlag(RecordModel::isCloudRecordDisabledByConfMgmt, forbidden);
        RecordManager::instance()->onLocalRecordStatusChanged(localRunning, QStringLiteral("biz"));
        // Built after the flags and the local status have been set, because the expected list
        // contains just the events of the one refresh below.
        BusRecorder bus;
        presenter.refreshRecordButtonState();
        flush();
        QTEST(bus.events, "events");
        // The menu ends with one bit of each group.
        if (local) {
            RecordingSelectionMenu menu(nullptr, RecordingSelectionMenu::ArrowBottom, 0);
            // Cuts off the five characters of "bits:" and passes the numbers on one at a time in
            // their published order, as the order decides which bit of a group remains.
            for (const QString &event : bus.events.filter(QStringLiteral("bits:")))
                menu.setupStates(event.mid(5).toInt());
            // Someone else's recording wins over one's own, that over the ban, and the idle value
            // comes last. In the idle row the menu ends with 4 | 32 = 36, and with everything set
            // with 2 | 16 = 18.
            const int cloud = others ? 2 : mine ? 1 : forbidden ? 8 : 4;
            QCOMPARE(menu.states(), cloud | (localRunning ? 16 : 32));
        }
    }

    // The SDK's cloud answers, starting from every flag set.
    void cloudAnswers_data()
    {
        // Starting from raised flags, state 0 lowers all four. The other states leave the request
        // flag up; 1 and 4 differ in who is recording, and 3, 4 and 5 keep the missing-permission
        // flag. A state outside the known ones, such as 7, still lowers the start and permission
        // flags.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("noPermission");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<int>("statistics");
        QTest::newRow("0 idle") << 0 << false << false << false << false << 0;
        QTest::newRow("1 mine") << 1 << true << false << false << true << 0;
        QTest::newRow("2 others") << 2 << false << true << false << true << 0;
        QTest::newRow("3 stopped") << 3 << false << false << true << true << 0;
        // The one state that sends a statistics report. It also marks the recording as someone
        // else's and no longer as this client's.
        QTest::newRow("4 taken over") << 4 << false << true << true << true << 1;
        QTest::newRow("5 not permitted") << 5 << false << false << true << true << 0;
        QTest::newRow("7 unknown") << 7 << false << false << false << true << 0;
    }

    // Plays one answer against a model whose flags are raised and compares the flags, the
    // published state and the number of reports.
    void cloudAnswers()
    {
        QFETCH(int, state);
        serviceConfig(false, true, true);
        RecordPresenter presenter;
        // Raising the flags first gives the table its force: a false in a column proves that the
        // answer lowered that flag, while a model fresh from init() could not show it.
        for (int flag = 0; flag < RecordModel::kFlagCount; ++flag)
            model()->setFlag(RecordModel::Flag(flag), true);
        // The loop raised this flag too, although the configuration above allows cloud recording,
        // so it is lowered to agree with it.
        model()->setFlag(RecordModel::isCloudRecordDisabledByClientConfig, false);
        BusRecorder bus;
        const int reports = count("eventReport");
        cloudAnswer(state);
        QTEST(model()->flag(RecordModel::isCloudRecordStartByMySelf), "mine");
        QTEST(model()->flag(RecordModel::isCloudRecordStartByOthers), "others");
        QTEST(model()->flag(RecordModel::isCloudRecordDisabledByCheckPermission), "noPermission");
        QTEST(model()->flag(RecordModel::isCloudRecordRequestedByMySelf), "requested");
        QCOMPARE(int(model()->cloudRecordState()), state);
        QVERIFY(bus.events.contains(QStringLiteral("state:%1").arg(state)));
        QTEST(count("eventReport") - reports, "statistics");
        // The state event goes out for each answer, the separate idle event just for state 0.
        QCOMPARE(bus.events.filter(QStringLiteral("idle:")).size(), state == 0 ? 1 : 0);
    }

    // The share tool bar's presenter leaves the cloud answers to the meeting window's: with it alone, an answer
    // changes nothing.
    void shareToolbarPresenterLeavesTheModelAlone()
    {
        serviceConfig(false, true, true);
        // Stays alive to the end of the test, so that in the second half two presenters hear the
        // same answer.
        auto shareToolbar = std::make_unique<RecordPresenter>();
        shareToolbar->setShareToolbarMode(true);
        BusRecorder bus;
        cloudAnswer(2);
        // The state is still the 0 that init() left, although the answer 2 has been delivered.
        QCOMPARE(int(model()->cloudRecordState()), 0);
        QVERIFY(!model()->flag(RecordModel::isCloudRecordStartByOthers));
        QVERIFY(bus.events.isEmpty());

        // Without the share tool bar mode a presenter takes the answer itself. The same answer 2
        // now reaches the model.
        RecordPresenter meetingWindow;
        cloudAnswer(2);
        QCOMPARE(int(model()->cloudRecordState()), 2);
        QVERIFY(model()->flag(RecordModel::isCloudRecordStartByOthers));
        // Each presenter republishes the button, the model changed once.
        QCOMPARE(bus.events.filter(QStringLiteral("state:")), QStringList{QStringLiteral("state:2")});
    }

    // A configuration that forbids cloud recording sets state 5, and toggling then sends nothing; the record
    // button (without local recording) toggles at once and never shows a menu.
    void forbiddenCloudRecordingIgnoresToggles()
    {
        RecordPresenter presenter;
        BusRecorder bus;
        // Sent after the presenter and the recorder exist, since it is the presenter's reaction
        // that puts the model into state 5.
        serviceConfig(false, false, true);
        QCOMPARE(int(model()->cloudRecordState()), 5);
        QVERIFY(model()->flag(RecordModel::isCloudRecordDisabledByClientConfig));
        QVERIFY(bus.events.contains(QStringLiteral("state:5")));
        QCOMPARE(bus.buttons().last(), QStringLiteral("resetRecordButtonStateToNormalDisabled:1"));
        const int starts = count("startCloudRecord");
        const int stops = count("stopCloudRecord");
        presenter.toggleCloudRecord();
        // Without local recording there is no choice to offer, so the view toggles directly on the
        // button and menu() stays null throughout this test.
        Host host;
        RecordView view(false, &host);
        view.on_sigToolBarClickEvent(kRecordButton);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("startCloudRecord"), starts);
        QCOMPARE(count("stopCloudRecord"), stops);
        QVERIFY(!view.menu());

        // Allowing cloud recording again does not move the model out of state 5, so this click
        // leaves the count at starts. After the state is set to 0 below, the next click raises it
        // to starts + 1.
        serviceConfig(false, true, true);
        view.on_sigToolBarClickEvent(kRecordButton);
        QVERIFY(!view.menu());
        QCOMPARE(count("startCloudRecord"), starts);
        // Leaving the forbidden state is the SDK's to report; the toggle starts once the state is idle again.
        model()->setCloudRecordState(KyCloudRecordState(0));
        view.on_sigToolBarClickEvent(kRecordButton);
        QCOMPARE(count("startCloudRecord"), starts + 1);
    }

    // The record button opens the menu above it and keeps the tool bar up; another button closes it.
    void recordButtonShowsTheMenuWithLocalRecording()
    {
        // Local recording is what makes the view offer a menu at all; without it the same click
        // would toggle cloud recording.
        serviceConfig(true, true, true);
        QWidget window;
        window.resize(800, 600);
        window.show();
        Host host;
        host.info.menuParent = &window;
        // Given in the coordinates of the menu's parent. The menu opens upwards, so its lower edge
        // must end at y 500.
        host.info.anchorPoint = QPoint(300, 500);
        RecordView view(false, &host);
        BusRecorder bus;
        view.on_sigToolBarClickEvent(kRecordButton);
        QVERIFY(view.menu());
        QVERIFY(view.menu()->isVisible());
        QCOMPARE(view.menu()->parentWidget(), &window);
        QCOMPARE(view.menu()->arrowDirection(), int(RecordingSelectionMenu::ArrowBottom));
        // A pop-up window of its own: its bottom edge read in the window's coordinates.
        QCOMPARE(window.mapFromGlobal(view.menu()->mapToGlobal(QPoint(0, view.menu()->height()))).y(), 500);
        flush();
        // The menu first reports that it is shown and then asks for the tool bar policy to be
        // refreshed. Closing sends the same pair with 0.
        QCOMPARE(bus.events, (QStringList{"shown:1", "refreshToolBarPolicy:1"}));
        bus.events.clear();
        // An id other than the record button's has to close the menu and let go of the tool bar.
        view.on_sigToolBarClickEvent(5);
        QVERIFY(!view.menu()->isVisible());
        flush();
        QCOMPARE(bus.events, (QStringList{"shown:0", "refreshToolBarPolicy:0"}));
        // The state bits the presenters publish reach the menu.
        QuickApplication::publishEvent(QuickEventNames::sigSetupRecordingSelectionMenuStates, Qt::AutoConnection,
                                       RecordingSelectionMenu::CloudRecordingByOthers);
        flush();
        // The published 2 takes the place of the cloud group's earlier bit and leaves the local
        // group at 32, so the menu ends with 34.
        QCOMPARE(view.menu()->states(), 2 | 32);
    }

    // Local recording from the menu: the start's arguments, the layout of the container, and stopping it gives the
    // result with the file the simulator wrote into the folder (one with non-ASCII characters).
    void localRecordingFromTheMenu()
    {
        serviceConfig(true, true, true);
        // A meeting has to be running, because its number goes into the title and the business
        // data of the recording.
        joinMeeting();
        const QString folder = m_dir.filePath(QStringLiteral("录像 Ünïcode"));
        QVERIFY(QDir().mkpath(folder));
        // Set before the start, so that the simulator writes its file there. The folder's
        // characters must survive the way to the SDK and back.
        RecordManager::instance()->setRecordingsFilePath(folder);

        QWidget window;
        window.resize(800, 600);
        FakeContainer container;
        VideoCell ann(&window, true), bob(&window, true), cid(&window, true);
        // The three source ids cover the channel rule: a_17 gives 17, while a_b_c with three parts
        // and c_x without a number give 0. Bob is muted and has no received video, so those two
        // columns differ from the others as well.
        ann.setVideoInfo(stream("ann@sim", "a_17", "Ann", 5, false));
        bob.setVideoInfo(stream("bob@sim", "a_b_c", "Bob", 2, true));
        cid.setVideoInfo(stream("cid@sim", "c_x", "Cid", 5, false));
        container.cells = {&ann, &bob, &cid};
        container.rects.insert(QStringLiteral("ann@sim"), {0, 0, 0.5f, 0.5f});
        container.rects.insert(QStringLiteral("bob@sim"), {0.5f, 0, 0.5f, 0.5f});
        // 0.5 and 0.6 add up to 1.1, past the right edge. The element is sent unchanged, and the
        // simulator names it as invalid in its log, which the test waits for below.
        container.rects.insert(QStringLiteral("cid@sim"), {0.5f, 0.5f, 0.6f, 0.5f}); // wider than the area
        // The provider has to be in place before the recording starts, because the start sends a
        // layout straight away.
        RecordManager::instance()->setMeetingRecordLayout(&container);
        Host host;
        // Its size becomes the canvas proportion in the layout, 1280 to 720.
        host.info.layoutRect = QRect(0, 0, 1280, 720);
        host.info.menuParent = &window;
        host.info.anchorPoint = QPoint(300, 500);
        RecordView view(false, &host);

        const int layouts = count("updateLocalRecordLayout");
        // The menu is created by this click, so its items cannot be reached earlier.
        view.on_sigToolBarClickEvent(kRecordButton);
        QTest::mousePress(view.menu()->localItem(), Qt::LeftButton);
        QTest::mouseRelease(view.menu()->localItem(), Qt::LeftButton);
        QVERIFY(!view.menu()->isVisible());
        // The manager counts as recording as soon as the menu item has been used. The SDK's own
        // status arrives later and is awaited further down.
        QVERIFY(RecordManager::instance()->isLocalRecordRunning());

        const QJsonObject start = SimSdkFixture::lastArguments(m_control, QStringLiteral("startLocalRecord"));
        const QString id = start.value(QStringLiteral("id")).toString();
        // The id is made on this side: 32 lower-case hexadecimal digits without dashes or braces.
        // The status, the stop and the final result must all carry the same one.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(start.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(start.value(QStringLiteral("mode")).toInt(), 2);
        QCOMPARE(start.value(QStringLiteral("resolution")).toInt(), 3);
        QCOMPARE(start.value(QStringLiteral("flag")).toBool(), false);
        const QJsonObject business = start.value(QStringLiteral("info")).toObject();
        const QString title = business.value(QStringLiteral("title")).toString();
        // For a user shown as Ann the title looks like Ann_03月05日_14:30_9200001. The name is
        // escaped because it may contain characters with a meaning in regular expressions.
        const QString titlePattern =
            QStringLiteral("^%1_\\d\\d月\\d\\d日_\\d\\d:\\d\\d_%2$")
                .arg(QRegularExpression::escape(m_adaptor->userDisplayName()), QLatin1String(kMeeting));
        QVERIFY2(QRegularExpression(titlePattern).match(title).hasMatch(), qPrintable(title));
        QCOMPARE(business.value(QStringLiteral("meetingNumber")).toString(), QLatin1String(kMeeting));

        // The start must send exactly one layout; a repeated one would be counted here.
        QCOMPARE(count("updateLocalRecordLayout"), layouts + 1);
        const QJsonObject layout = SimSdkFixture::lastArguments(m_control, QStringLiteral("updateLocalRecordLayout"))
                                       .value("layout")
                                       .toObject();
        QCOMPARE(layout.value(QStringLiteral("canvasAspectWidth")).toInt(), 1280);
        QCOMPARE(layout.value(QStringLiteral("canvasAspectHeight")).toInt(), 720);
        const QJsonArray elements = layout.value(QStringLiteral("elements")).toArray();
        QCOMPARE(elements.size(), 3);
        // One row per cell, in the order of the container. The channel comes from the source id,
        // and received follows from the video state.
        const struct
        {
            const char *uri;
            int channel;
            const char *name;
            bool received;
            bool mute;
            double left, width;
        } expected[] = {{"ann@sim", 17, "Ann", true, false, 0, 0.5},
                        {"bob@sim", 0, "Bob", false, true, 0.5, 0.5},
                        {"cid@sim", 0, "Cid", true, false, 0.5, 0.6}};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject element = elements.at(i).toObject();
            const QJsonObject source = element.value(QStringLiteral("sourceInfo")).toObject();
            QCOMPARE(source.value(QStringLiteral("sourceId")).toString(), QLatin1String(expected[i].uri));
            QCOMPARE(source.value(QStringLiteral("channelId")).toInt(), expected[i].channel);
            QCOMPARE(source.value(QStringLiteral("bLocalVideoSource")).toBool(), false);
            QCOMPARE(element.value(QStringLiteral("displayName")).toString(), QLatin1String(expected[i].name));
            QCOMPARE(element.value(QStringLiteral("isVideoReceived")).toBool(), expected[i].received);
            QCOMPARE(element.value(QStringLiteral("isAudioMute")).toBool(), expected[i].mute);
            // The proportions are floats that were widened to double, so 0.6f does not equal 0.6.
            // Rounding to hundredths gives 60 on both sides.
            QCOMPARE(qRound(element.value(QStringLiteral("left")).toDouble() * 100), qRound(expected[i].left * 100));
            QCOMPARE(qRound(element.value(QStringLiteral("width")).toDouble() * 100), qRound(expected[i].width * 100));
        }
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(
            !SimSdkFixture::logLines(m_control)
                 .filter(QStringLiteral("[updateLocalRecordLayout] invalid element remoteName: Cid"))
                 .isEmpty(),
            kWaitMs);

        // The SDK's status names the business id that the stop then uses.
        QTRY_COMPARE_WITH_TIMEOUT(RecordManager::instance()->bizId(), id, kWaitMs);
        // Attached before the stop, since the result may arrive soon after it.
        QSignalSpy results(RecordManager::instance(), &RecordManager::sigLocalRecordResult);
        view.on_sigToolBarClickEvent(kRecordButton);
        // The same menu is opened again and its local item now offers to stop, so one item serves
        // both directions.
        QCOMPARE(view.menu()->localItem()->title(), QStringLiteral("停止本地录制"));
        QTest::mousePress(view.menu()->localItem(), Qt::LeftButton);
        QTest::mouseRelease(view.menu()->localItem(), Qt::LeftButton);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("stopLocalRecord")).value("bizId").toString(),
                 id);
        // The result comes from the SDK after the file has been written, so it is awaited, and it
        // must come just once.
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kWaitMs);
        QCOMPARE(results.at(0).at(0).toBool(), true);
        QCOMPARE(int(results.at(0).at(1).value<KyLocalRecordErrorType>()), 0);
        // The arguments of the signal are the success, the error type, the path of the file and
        // the id.
        const QFileInfo file(results.at(0).at(2).toString());
        QVERIFY2(file.exists(), qPrintable(file.filePath()));
        QCOMPARE(file.absolutePath(), QDir(folder).absolutePath());
        // The title has a colon in its time, and Windows does not allow one in a file name.
        QVERIFY(!file.fileName().contains(QLatin1Char(':')));
        QCOMPARE(results.at(0).at(3).toString(), id);
        QVERIFY(!RecordManager::instance()->isLocalRecordRunning());
        // The container is a local of this test, so the manager must let go of it before it is
        // destroyed.
        RecordManager::instance()->setMeetingRecordLayout(nullptr);
    }

    // Which elements a layout update sends: on hold, own content, a full-screen cell, else every cell; nothing
    // without a running recording or a layout provider.
    void layoutRules_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("provider");
        QTest::addColumn<bool>("onHold");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QStringList>("elements"); // sourceId/local/content/received per element
        QTest::newRow("not running") << false << true << false << false << false << QStringList();
        QTest::newRow("no provider") << true << false << false << false << false << QStringList();
        // All conditions are set, and being on hold wins. One element stands for the whole
        // picture: local, not content, without video and with an empty source id.
        QTest::newRow("on hold") << true << true << true << true << true << QStringList{"/1/0/0"};
        // Own content comes before a full-screen cell. The single element is marked as local
        // content whose video is received.
        QTest::newRow("own content") << true << true << false << true << true << QStringList{"/1/1/1"};
        // A full-screen cell replaces the list, although the container still holds three cells.
        QTest::newRow("full screen") << true << true << false << false << true << QStringList{"me@sim/1/0/1"};
        // The cells appear in the container's order. Ann has no received video because of her
        // state 2, and the last element belongs to the cell that never got a stream.
        QTest::newRow("every cell") << true << true << false << false << false
                                    << QStringList{"me@sim/1/0/1", "ann@sim/0/0/0", "/0/0/0"};
    }

    // Sets up the conditions of one row, asks a presenter for an update directly and turns the
    // elements in the log into short texts for comparison. The recording is switched on in the
    // manager alone, so no start is sent and no file is written.
    void layoutRules()
    {
        QFETCH(bool, running);
        QFETCH(bool, provider);
        QFETCH(QStringList, elements);
        QWidget window;
        FakeContainer container;
        VideoCell me(&window, true), ann(&window, true), nobody(&window, true);
        // With this source id the cell counts as the local preview, which is why its element is
        // expected with the local mark set.
        me.setVideoInfo(stream("me@sim", "LocalPreviewID", "Me", 5, false));
        ann.setVideoInfo(stream("ann@sim", "a_1", "Ann", 2, false));
        container.cells = {&me, &ann, &nobody};
        container.rects.insert(QStringLiteral("me@sim"), {0, 0, 1, 0.5f});
        container.rects.insert(QStringLiteral("ann@sim"), {0, 0.5f, 1, 0.5f});
        QFETCH(bool, fullScreen);
        container.fullScreen = fullScreen ? &me : nullptr;
        RecordManager::instance()->setMeetingRecordLayout(provider ? &container : nullptr);
        RecordManager::instance()->onLocalRecordStatusChanged(running, QStringLiteral("biz"));
        RecordLayoutInfo info;
        info.layoutRect = QRect(0, 0, 640, 360);
        QFETCH(bool, onHold);
        QFETCH(bool, content);
        info.onHold = onHold;
        info.isContentSponsor = content;
        RecordPresenter presenter;
        const int layouts = count("updateLocalRecordLayout");
        presenter.updateLocalRecordLayoutIfNeeded(info);
        // Cleared right after the call and before the comparisons, as a failed one returns early
        // and the container would then be gone while the manager still pointed to it.
        RecordManager::instance()->setMeetingRecordLayout(nullptr);
        // An empty list stands for no call at all and not for a layout without elements.
        if (elements.isEmpty()) {
            QCOMPARE(count("updateLocalRecordLayout"), layouts);
            return;
        }
        QCOMPARE(count("updateLocalRecordLayout"), layouts + 1);
        const QJsonArray sent = SimSdkFixture::lastArguments(m_control, QStringLiteral("updateLocalRecordLayout"))
                                    .value("layout")
                                    .toObject()
                                    .value("elements")
                                    .toArray();
        QStringList described;
        for (const QJsonValue &value : sent) {
            const QJsonObject element = value.toObject();
            const QJsonObject source = element.value(QStringLiteral("sourceInfo")).toObject();
            described << QStringLiteral("%1/%2/%3/%4")
                             .arg(source.value(QStringLiteral("sourceId")).toString())
                             .arg(int(source.value(QStringLiteral("bLocalVideoSource")).toBool()))
                             .arg(int(source.value(QStringLiteral("bContent")).toBool()))
                             .arg(int(element.value(QStringLiteral("isVideoReceived")).toBool()));
        }
        QCOMPARE(described, elements);
        // In both cases the one element fills the canvas and carries this user's name instead of
        // that of a cell.
        if (onHold || content) {
            const QJsonObject whole = sent.at(0).toObject();
            QCOMPARE(whole.value(QStringLiteral("width")).toDouble(), 1.0);
            QCOMPARE(whole.value(QStringLiteral("height")).toDouble(), 1.0);
            QCOMPARE(whole.value(QStringLiteral("displayName")).toString(), m_adaptor->userDisplayName());
        }
    }

    // The number is taken from the second part of an id that splits at the underscore into exactly
    // two parts: a_17 gives 17, and a_b_c gives 0. The first part may be empty, as in _5. The
    // result 0 also stands for an id without a usable number.
    void channelIdOfSourceId_data()
    {
        QTest::addColumn<QString>("sourceId");
        QTest::addColumn<int>("channel");
        QTest::newRow("a_17") << "a_17" << 17;
        QTest::newRow("a_b_c") << "a_b_c" << 0;
        QTest::newRow("no underscore") << "a17" << 0;
        QTest::newRow("not a number") << "a_x" << 0;
        QTest::newRow("empty second part") << "a_" << 0;
        QTest::newRow("empty first part") << "_5" << 5;
    }

    void channelIdOfSourceId()
    {
        QFETCH(QString, sourceId);
        QTEST(int(RecordManager::channelIdOfSourceId(sourceId)), "channel");
    }

    // The elements handed to the SDK own their texts: the array outlives the vector it was made from.
    void convertToKyArrayCopiesDeeply()
    {
        // Declared outside the inner block, so that it is read after the vector and its texts have
        // been destroyed.
        KyArray<KyLocalRecordLayoutElement> array;
        {
            std::vector<KyLocalRecordLayoutElement> elements(2);
            elements[0].displayName = "Ann";
            elements[1].sourceInfo.sourceId = "bob@sim";
            array = RecordManager::convertToKyArray(elements);
            // Changing the source after the conversion must not reach the array, which still has
            // to say Ann.
            elements[0].displayName = "changed";
        }
        QCOMPARE(array.size(), 2);
        QCOMPARE(QString::fromUtf8(array[0].displayName.c_str()), QStringLiteral("Ann"));
        QCOMPARE(QString::fromUtf8(array[1].sourceInfo.sourceId.c_str()), QStringLiteral("bob@sim"));
        // Never set in this test: a new element starts out muted, and the copy has to keep that.
        QVERIFY(array[1].isAudioMute);
        // An empty vector is allowed and gives an empty array.
        QVERIFY(RecordManager::convertToKyArray({}).empty());
    }

    // The folder: the default LocalRecord folder until one is set (created when set), another folder kept in the
    // user's store and given to the SDK as the same UTF-8 text.
    void recordingFolder()
    {
        KyCache *cache = KyCache::instance();
        // Removes a folder stored by an earlier test, such as the one local recording used, so
        // that the default applies.
        cache->remove(KyCacheKeys::settingLocalRecordingFilePath());
        RecordManager *manager = RecordManager::instance();
        const QString defaultDir = QDir::cleanPath(AppPaths::appDataRoot() + QStringLiteral("/LocalRecord"));
        QCOMPARE(manager->getRecordingsFilePath(), defaultDir);
        // Deletes the default folder with its contents. Its presence after the next call can then
        // only come from setting it.
        QVERIFY(QDir(defaultDir).removeRecursively());
        manager->setRecordingsFilePath(defaultDir);
        QVERIFY(QFileInfo(defaultDir).isDir());

        // Neither this folder nor its parent exists. Setting it stores the path and passes it to
        // the SDK, without creating anything on disk.
        const QString other = m_dir.filePath(QStringLiteral("录制/Ärger ü"));
        manager->setRecordingsFilePath(other);
        QCOMPARE(manager->getRecordingsFilePath(), other);
        const QJsonObject path = SimSdkFixture::lastArguments(m_control, QStringLiteral("setRecordingsFilePath"))
                                     .value(QStringLiteral("path"))
                                     .toObject();
        QCOMPARE(path.value(QStringLiteral("folder")).toString(), other);
        QCOMPARE(path.value(QStringLiteral("text4")).toString(), QString());
        // Only the default folder is made here.
        QVERIFY(!QFileInfo::exists(other));
        // The store is a real one: the folder is there after reopening it.
        cache->closeUserStore();
        // The same user id has to be used, since the folder is stored per user. Reading it after
        // the reopening shows that it was written and not just held in memory.
        cache->openUserStore(kUserId);
        QCOMPARE(manager->getRecordingsFilePath(), other);
    }

    // The question before leaving while this client's cloud recording runs, and the paths that never ask.
    void confirmLeaveWhileRecording_data()
    {
        // The question appears when this client requested the recording, the meeting is not being
        // ended for all, and either the count is above 1 or the flag is set. In the other rows the
        // view closes at once, and it stops the recording first if it was this client's. An empty
        // close text means that the meeting stays open.
        QTest::addColumn<bool>("requested");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("endForAll");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("close");
        // The start is still unanswered (state 0): stopping must not turn into a start.
        QTest::newRow("stop and leave, unanswered start")
            << true << 0 << false << 2 << false << 1 << 1 << "realCloseMeeting:0";
        QTest::newRow("stop and leave, recording")
            << true << 1 << false << 3 << false << 1 << 1 << "realCloseMeeting:0";
        QTest::newRow("stop and leave, state 3") << true << 3 << false << 3 << false << 1 << 1 << "realCloseMeeting:0";
        QTest::newRow("keep recording") << true << 1 << false << 2 << false << 2 << 0 << "realCloseMeeting:0";
        // Answer 0 neither stops the recording nor leaves the meeting.
        QTest::newRow("not now") << true << 1 << false << 2 << false << 0 << 0 << QString();
        QTest::newRow("the flag asks too") << true << 1 << false << 1 << true << 2 << 0 << "realCloseMeeting:0";
        QTest::newRow("alone: stop without asking")
            << true << 0 << false << 1 << false << -1 << 1 << "realCloseMeeting:0";
        // Ending for all skips the question even with a count of 5 and the flag set, and the close
        // event then carries 1.
        QTest::newRow("end for all: stop without asking")
            << true << 1 << true << 5 << true << -1 << 1 << "realCloseMeeting:1";
        QTest::newRow("someone else's recording")
            << false << 2 << false << 5 << true << -1 << 0 << "realCloseMeeting:0";
    }

    // Puts the model into the row's state, asks to leave, answers the question if one is expected,
    // and then compares the stops, the starts and the close event.
    void confirmLeaveWhileRecording()
    {
        QFETCH(bool, requested);
        QFETCH(int, state);
        QFETCH(int, answer);
        QFETCH(QString, close);
        serviceConfig(false, true, true);
        model()->setFlag(RecordModel::isCloudRecordRequestedByMySelf, requested);
        model()->setFlag(RecordModel::isCloudRecordStartByMySelf, requested);
        // If this client did not request the recording, it belongs to someone else, so the two
        // flags are set as opposites.
        model()->setFlag(RecordModel::isCloudRecordStartByOthers, !requested);
        model()->setCloudRecordState(KyCloudRecordState(state));
        // Delivers the events caused by this setup before the recorder exists, so they stay out of
        // its list.
        flush();
        QWidget window;
        Host host;
        RecordView view(false, &host);
        BusRecorder bus;
        const int starts = count("startCloudRecord");
        const int stops = count("stopCloudRecord");
        QFETCH(bool, endForAll);
        // From here on count is the value from the row and hides the method. The baselines are
        // therefore taken above, and later calls are written as this->count().
        QFETCH(int, count);
        QFETCH(bool, flag);
        view.confirmLeaveWhileRecording(endForAll, count, flag, &window, &window);
        if (answer >= 0) {
            KyDialog *dialog = view.leaveDialog();
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(dialog->height(), 166);
            QStringList titles;
            // The signs run in the order of the expected titles: 0 not now, 1 stop and leave, 2
            // keep recording and leave. The answer column uses the same numbers.
            for (int sign = 0; sign < 3; ++sign)
                titles << dialogButton(dialog, sign)->title();
            QCOMPARE(titles, (QStringList{"暂不退会", "停止录制并退会", "继续录制并退会"}));
            // Showing the question must not stop anything yet; that is left to the answer.
            QCOMPARE(this->count("stopCloudRecord"), stops);
            dialogButton(dialog, answer)->click();
            QTRY_VERIFY(!dialog->isVisible());
        } else {
            QVERIFY(!view.leaveDialog());
        }
        flush();
        QVERIFY(m_control->sync(kWaitMs));
        QTEST(this->count("stopCloudRecord") - stops, "stops");
        // Holds for each row. Stopping must not go through a toggle that would start a recording
        // in state 0.
        QCOMPARE(this->count("startCloudRecord"), starts);
        const QStringList closes = bus.events.filter(QStringLiteral("realCloseMeeting"));
        // Exactly one close event, or none when the user chose to stay.
        QCOMPARE(closes, close.isEmpty() ? QStringList() : QStringList{close});
    }

    // The audio-only notice: only the record mode text "1" shows it; the first event picks its button.
    void audioOnlyNotice_data()
    {
        // The button column holds the raw title: with (%1s) it is the form with a countdown whose
        // number has not been filled in, and without it the plain one.
        QTest::addColumn<QStringList>("infos");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("button");
        QTest::newRow("text 1") << QStringList{"{\"recordMode\":\"1\"}"} << true << "我知道了";
        // The mode has to be the text "1". The number 1 does not open the notice.
        QTest::newRow("number 1") << QStringList{"{\"recordMode\":1}"} << false << "我知道了(%1s)";
        // The key has no quotes and the closing brace is missing, so parsing fails and the notice
        // stays hidden.
        QTest::newRow("unparsable") << QStringList{"{recordMode:\"1\""} << false << "我知道了(%1s)";
        QTest::newRow("no mode") << QStringList{"{}"} << false << "我知道了(%1s)";
        QTest::newRow("video first, then audio only")
            << QStringList{"{\"recordMode\":\"0\"}", "{\"recordMode\":\"1\"}"} << true << "我知道了(%1s)";
    }

    // Publishes the row's messages in order and then examines the notice. The dialog object exists
    // in each row, so being hidden is checked by its visibility and not by a null pointer.
    void audioOnlyNotice()
    {
        QFETCH(QStringList, infos);
        Host host;
        host.info.isMyMeetingRoom = true;
        RecordView view(false, &host);
        // In the row with two messages the first one settles the button, so the countdown title
        // stays although the second message is the one that opens the notice.
        for (const QString &info : infos)
            QuickApplication::publishEvent(QuickEventNames::sigShowRecordModelDialog, Qt::AutoConnection, info);
        flush();
        KyDialog *notice = view.noticeDialog();
        QVERIFY(notice);
        QTEST(notice->isVisible(), "shown");
        QTEST(dialogButton(notice, 0)->title(), "button");
        QFETCH(bool, shown);
        if (shown) {
            QString texts;
            // Each label's text is followed by a bar, so that the checks below can tell where a
            // label ends.
            for (QLabel *label : notice->findChildren<QLabel *>())
                texts += label->text() + QLatin1Char('|');
            // The message label wraps the text to its width (at a space or a line break).
            texts.remove(QLatin1Char('\n')).remove(QStringLiteral("<br>")).remove(QLatin1Char(' '));
            // The bars on both sides make this match a complete label; the one in front belongs to
            // the label before it.
            QVERIFY2(texts.contains(QStringLiteral("|仅音频录制中|")), qPrintable(texts));
            QVERIFY2(texts.contains(QStringLiteral(
                         "该会议室已开启仅音频录制功能，如需同时录制视频，请前往客户端\"设置-录制\"修改。")),
                     qPrintable(texts));
            dialogButton(notice, 0)->click();
            QTRY_VERIFY(!notice->isVisible());
        }
    }
};

// The classes with Q_OBJECT are declared in this source and not in a header, so the moc file has
// to be included here, after their declarations.
KY_TEST_MAIN(TestRecording)
#include "tst_recording.moc"
