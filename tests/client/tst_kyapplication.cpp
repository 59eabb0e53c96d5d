/*
 * Runs a real application object in this process and checks what it does through the simulated
 * SDK's call log, the event bus, the tray icon and a plain window. Before building the object,
 * main isolates the environment and replaces the process starter, the forced end and the message
 * box with functions that record or log. The test functions share that one object and run in
 * declaration order, so state left by one reaches the next unless cleanup resets it. The start-up
 * checks come first because they need the call log from process start, and the tray exit comes
 * last because it shuts the SDK down.
 */
#include "kytest.h"

#include "apppaths.h"
#include "errors/errorcodehelper.h"
#include "events/kyeventbus.h"
#include "kyapplication.h"
#include "kyapplicationobserver.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kyhookmanager.h"
#include "events/kylangevent.h"
#include "kysqlcipherdriver.h"
#include "kystartup.h"
#include "kysysteminfo.h"
#include "pyxasdkadaptor.h"
#include "simcalls.h"
#include "uiconfig.h"

#include <QAction>
#include <QMenu>
#include <QSqlDatabase>
#include <QSystemTrayIcon>
#include <QWidget>

// The application object as the serving instance of this test process: the SDK it starts is the simulated one
// beside the test, observed through its control interface.
namespace {
// One request to start a detached process, recorded by the starter that main installs instead of
// starting anything.
struct Started
{
    QString program;
    QStringList arguments;
};
QList<Started> g_started;
// What the recording starter returns, so a test can play a failed start as well as a successful
// one.
bool g_startResult = true;
// Process ids passed to the forced end. The replacement function only records them, which is why
// the test process survives the tray's exit entry.
QList<qint64> g_forcedEnds;

// Exposes how many connections the message signal has.
class TestApp : public KyApplication
{
public:
    using KyApplication::KyApplication;
    // receivers() is a protected member of QObject, so counting the connections takes a subclass.
    int messageConnections() const { return receivers(SIGNAL(messageReceived(QString))); }
};

// The cast holds because main builds a TestApp as the application object, and it does so before
// any test function runs.
TestApp *app()
{
    return static_cast<TestApp *>(QCoreApplication::instance());
}

// Searches the observer's children, including nested ones. The result is null if there is no tray
// icon, and callers use it without checking.
QSystemTrayIcon *trayIcon()
{
    return KyApplicationObserver::instance()->findChild<QSystemTrayIcon *>();
}

// Null when no launch event is stored or the stored one has another type. The caller reads null as
// "nothing was published".
const KyAwakeEvent *stickyLaunchEvent()
{
    return dynamic_cast<const KyAwakeEvent *>(KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType));
}
} // namespace

// The functions work on one application object. The activation window, the language and the
// web-view debugging switch are not restored by cleanup, so a function that depends on one of them
// sets it itself or relies on its place in the order.
class TestKyApplication : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Plays the main window. A QWidget needs a living QApplication, which the order of the locals
    // in main provides: this object is built after the application and destroyed before it.
    QWidget m_window;

private slots:
    // Fetches the control interface that later functions use to read and clear the call log.
    // Without it the whole run fails here rather than on a null pointer later.
    void initTestCase()
    {
        m_control = SimCalls::control();
        QVERIFY2(m_control, "the application object did not load the SDK");
    }

    // Qt Test calls this after each function and also after each data row, so a published event, a
    // raised login flag or a cached sign-in status cannot decide the outcome of the next row.
    void cleanup()
    {
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
        KyHookManager::instance()->setSDKLogining(false);
        KyCache::instance()->remove(KyCacheKeys::loginAutoLoginStatus());
        m_window.hide();
        // Hiding a window keeps its state flags, so a maximised row would otherwise pass its state
        // on to the next one.
        m_window.setWindowState(Qt::WindowNoState);
    }

    void servingInstanceStartsTheSdkAndTheServices()
    {
        // False means no other instance holds this key, so this process is the serving one.
        QVERIFY(!app()->isRunning());
        QVERIFY(!app()->quitOnLastWindowClosed());
        QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft YaHei"));

        // The expected value is the build credentials plus the log directory. The server address
        // is checked apart from these, as it has to be empty at start-up.
        KyMeetingKitConfigs expected = KyMeetingKitConfigs::withBuildCredentials();
        expected.customLogDir = AppPaths::logDir();
        const KyMeetingKitConfigs configs = app()->startupConfigs();
        QCOMPARE(configs.sdkCredential, expected.sdkCredential);
        QCOMPARE(configs.clientId, expected.clientId);
        QCOMPARE(configs.clientSecret, expected.clientSecret);
        QCOMPARE(configs.customLogDir, expected.customLogDir);
        QVERIFY(configs.serverAddress.isEmpty());

        // Reads the log written since the process started. languageChangesReachTheSdk clears that
        // log, so this function has to run before it.
        const QList<SimCalls::Call> calls = SimCalls::fromControl(m_control);
        const int init = SimCalls::indexOf(calls, QStringLiteral("init"));
        // The search gives -1 when nothing matches, so this check also guards the indexing of the
        // list below.
        QVERIFY(init >= 0);
        QCOMPARE(
            calls[init].arguments.value(QStringLiteral("config")).toObject().value(QStringLiteral("logDir")).toString(),
            AppPaths::logDir());
        const int languageLine =
            SimCalls::indexOf(calls, QStringLiteral("log"), QStringLiteral("app language -> init:en_US"));
        const int locale = SimCalls::indexOf(calls, QStringLiteral("updateLocale"));
        // The chain covers missing entries too: init is at least 0, so a language line or locale
        // call that was not found (-1) breaks the order. That makes calls[locale] valid below.
        QVERIFY(init < languageLine && languageLine < locale);
        QCOMPARE(calls[locale].arguments.value(QStringLiteral("locale")).toString(), QStringLiteral("en_US"));
        // The window kit's printer writes through the logger.
        QVERIFY(SimCalls::indexOf(calls, QStringLiteral("log"), QStringLiteral("UI [KyFrameless] frameless version")) >
                init);

        // This start value is also what the first step of keepAwakeMask builds on.
        QCOMPARE(app()->systemRequiredMask(), quint32(KySystemInfo::SystemRequired));
        // Crash reporting was started with the log directory: its dump folder exists.
        QVERIFY(QFileInfo(AppPaths::logDir() + QStringLiteral("/reports")).isDir());
        QCOMPARE(app()->property("language").toString(), QStringLiteral("en_US"));
        QCOMPARE(app()->supportedLanguages().keys(),
                 (QStringList{QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")}));
    }

    // What start-up installs for the lower layers before the application object exists.
    void lowerLayersReachTheApplication()
    {
        // The driver is registered in main, ahead of the application object.
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("SQLITECIPHER")));
        QCOMPARE(KyDialog().windowTitle(), UIConfig::instance()->appName());

        // Error texts follow the observer's language.
        ErrorCodeHelper *errors = ErrorCodeHelper::instance();
        const QString key = QStringLiteral("SIG:400");
        // English comes last on purpose of order: the loop leaves the process in en_US, the
        // language in which the tray texts are compared later.
        for (const QString &language : {QStringLiteral("zh_TW"), QStringLiteral("en_US")}) {
            KyApplicationObserver::instance()->setUpNewTranslator(language, true);
            QVERIFY(!errors->descriptionForKey(key, language).isEmpty());
            QCOMPARE(errors->descriptionForKey(key), errors->descriptionForKey(key, language));
        }
    }

    // The browser's remote debugging stays closed unless web-view debugging was switched on, and then listens on the
    // loopback address only.
    void remoteDebuggingOnlyWhenSwitchedOn()
    {
        // Removes an inherited value first, so that the check below can only see what
        // applyWebEngineDebugging sets.
        qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
        QVERIFY(!AppPaths::isWebViewDebuggingEnabled());
        KyStartup::applyWebEngineDebugging();
        QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_REMOTE_DEBUGGING"));

        // Nothing here turns the switch off again, so the closed case has to be tested before this
        // line.
        AppPaths::enableWebViewDebugging();
        KyStartup::applyWebEngineDebugging();
        QCOMPARE(qgetenv("QTWEBENGINE_REMOTE_DEBUGGING"),
                 QByteArray("127.0.0.1:") + AppPaths::webEngineDebugPort().toLatin1());
    }

    // Removing flags takes away only the given bits; the applied request follows the whole mask.
    void keepAwakeMask()
    {
        struct Step
        {
            quint32 flags;
            bool on;
            quint32 mask;
        };
        // Each step starts from the mask the previous one left, and the first from the start-up
        // value 4. Adding 2 gives 6, removing 2 gives 4, removing it again changes nothing,
        // removing 4 gives 0, adding both gives 6, and removing 2 ends at 4, where the table
        // began.
        const Step steps[] = {
            {KySystemInfo::DisplayRequired, true, 6},
            {KySystemInfo::DisplayRequired, false, 4},
            {KySystemInfo::DisplayRequired, false, 4},
            {KySystemInfo::SystemRequired, false, 0},
            {KySystemInfo::DisplayRequired | KySystemInfo::SystemRequired, true, 6},
            {2, false, 4},
        };
        for (const Step &step : steps) {
            app()->setSystemRequiredFlag(step.flags, step.on);
            QCOMPARE(app()->systemRequiredMask(), step.mask);
            QCOMPARE(int(KySystemInfo::appliedSystemRequiredFlags()), int(step.mask));
        }
    }

    void activationOnMessageIsConnectedOnce()
    {
        // Taken relative to the current count, since other receivers may be connected. No earlier
        // function turns activation on message on, so the connection under test is not yet part of
        // this number.
        const int before = app()->messageConnections();
        // Asking three times must add one connection; with more, a single message would activate
        // the window repeatedly. Passing false afterwards has to bring the count back to the start
        // value.
        for (int i = 0; i < 3; ++i)
            app()->setActivationWindow(&m_window, true);
        QCOMPARE(app()->messageConnections(), before + 1);
        QCOMPARE(app()->activationWindow(), &m_window);
        app()->setActivationWindow(&m_window, false);
        QCOMPARE(app()->messageConnections(), before);
    }

    void activationBringsTheWindowForward_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expected");
        QTest::newRow("hidden") << false << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        // A hidden window comes back in the normal state even if it was maximised before.
        QTest::newRow("hidden maximised") << false << int(Qt::WindowMaximized) << int(Qt::WindowNoState);
        QTest::newRow("minimised") << true << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        // A visible window loses only the minimised bit: minimised and maximised together are 1 |
        // 2 = 3, and 2, maximised, remains.
        QTest::newRow("minimised maximised")
            << true << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized);
        QTest::newRow("normal") << true << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    }

    void activationBringsTheWindowForward()
    {
        QFETCH(bool, shown);
        QFETCH(int, state);
        QFETCH(int, expected);
        // cleanup leaves the activation window in place, so it is dropped here to reach the case
        // without one.
        app()->setActivationWindow(nullptr);
        app()->activateWindow(); // nothing to activate
        m_window.setWindowState(Qt::WindowStates(state));
        if (shown)
            m_window.show();
        app()->setActivationWindow(&m_window, true);
        app()->activateWindow();
        QVERIFY(m_window.isVisible());
        QCOMPARE(int(m_window.windowState()), expected);
    }

    // A main window that goes while it is the activation window (a meeting or join window) leaves the one set before
    // it that still exists, hidden or not, to come back; setting a window again makes it the latest.
    void destroyedActivationWindowLeavesThePreviousOne()
    {
        // Drops the window left by earlier functions, so that the fallback can only come from the
        // widgets below.
        app()->setActivationWindow(nullptr);
        QWidget first;
        QWidget second;
        auto *passing = new QWidget;
        app()->setActivationWindow(&first, true);
        app()->setActivationWindow(&second, true);
        // Setting first again moves it behind second in age, so it is the window before passing.
        // If it kept its old place, the order would be first, second, passing, and deleting
        // passing would leave second.
        app()->setActivationWindow(&first, true);
        app()->setActivationWindow(passing, true);
        QCOMPARE(app()->activationWindow(), passing);
        passing->show();
        delete passing;
        QCOMPARE(app()->activationWindow(), &first);
        // Falling back only changes which window is next to be activated; it stays hidden until a
        // message arrives.
        QVERIFY(first.isHidden());
        emit app()->messageReceived(QStringLiteral("Wake up KySelqa"));
        QVERIFY(first.isVisible());
        QVERIFY(second.isHidden());
        app()->setActivationWindow(nullptr);
        // Null does not fall back to an older window, although first and second both still exist
        // at this point.
        QCOMPARE(app()->activationWindow(), nullptr);
    }

    // Every single-instance message goes to the launch-URL handler with the seams of the application object: the
    // automatic sign-in status from the cache, the login state from the adaptor (3 before any sign-in), activation
    // through the activation window.
    void messagesReachTheLaunchHandler_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("autoLogin");
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("shield");

        // Complete except for the display name, so a row can add the name or leave it out.
        const QString external = QStringLiteral("vantor://joinmeeting?externalId=e1&externalUserId=u1&number=8001");
        QTest::newRow("wake-up") << "Wake up KySelqa"
                                 << "" << QString() << false;
        QTest::newRow("join") << "vantor://joinmeeting?number=12345&displayName=Bob"
                              << ""
                              << "12345" << false;
        QTest::newRow("activate only") << "vantor://open?number=1"
                                       << "" << QString() << false;
        QTest::newRow("external sign-in") << external + QStringLiteral("&displayName=Bob") << ""
                                          << "8001" << true;
        // The stored status "TRUE" still lets the number be published but keeps the shield down,
        // unlike the row before it.
        QTest::newRow("external, auto sign-in on") << external << "TRUE"
                                                   << "8001" << false;
        // Without a display name nothing is published and no shield is raised, yet the window
        // still comes forward.
        QTest::newRow("external, no name") << external << "" << QString() << false;
    }

    void messagesReachTheLaunchHandler()
    {
        QFETCH(QString, message);
        QFETCH(QString, autoLogin);
        QFETCH(QString, published);
        QFETCH(bool, shield);
        QCOMPARE(int(PyxaSdkAdaptor::getInstance()->loginState()), 3);
        // The cache takes the value first and the key second. Rows without a status leave the
        // entry absent.
        if (!autoLogin.isEmpty())
            KyCache::instance()->set(autoLogin, KyCacheKeys::loginAutoLoginStatus());
        app()->setActivationWindow(&m_window, true);

        // The results are read straight after the emit with no event loop in between, so the
        // handler has to finish its work within this call.
        emit app()->messageReceived(message);

        // Every message brings the main window forward, except while the window shield holds it back.
        QCOMPARE(m_window.isVisible(), !shield);
        const KyAwakeEvent *event = stickyLaunchEvent();
        QCOMPARE(event ? event->number() : QString(), published);
        QCOMPARE(KyHookManager::instance()->isSDKLogining(), shield);
    }

    void launchUrlHandledAtOnce_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("autoLogin");
        QTest::addColumn<bool>("atOnce");
        // The one URL that is handled at once. The rows below change a single part of it, or the
        // sign-in status, so each false result points to one condition.
        const QString all =
            QStringLiteral("vantor://joinmeeting?externalId=e1&externalUserId=u1&number=8001&displayName=Bob");
        QTest::newRow("external sign-in") << all << "" << true;
        QTest::newRow("auto sign-in on") << all << "TRUE" << false;
        // The status is compared with its exact case: "true" does not count as automatic sign-in
        // being on.
        QTest::newRow("auto sign-in, other case") << all << "true" << true;
        QTest::newRow("no display name") << QString(all).remove(QStringLiteral("&displayName=Bob")) << "" << false;
        QTest::newRow("no number") << QString(all).remove(QStringLiteral("&number=8001")) << "" << false;
        QTest::newRow("no external id") << QString(all).remove(QStringLiteral("externalId=e1&")) << "" << false;
        QTest::newRow("activation host") << QString(all).replace(QStringLiteral("joinmeeting"), QStringLiteral("open"))
                                         << "" << false;
        QTest::newRow("other scheme") << QString(all).replace(QStringLiteral("vantor:"), QStringLiteral("https:")) << ""
                                      << false;
        QTest::newRow("restart marker") << "reboot"
                                        << "" << false;
    }

    void launchUrlHandledAtOnce()
    {
        QFETCH(QString, url);
        QFETCH(QString, autoLogin);
        QFETCH(bool, atOnce);
        // The function is static and gets the sign-in status as an argument, so the cache plays no
        // part here.
        QCOMPARE(KyApplication::handlesAtOnce(url, autoLogin), atOnce);
    }

    void languageChangesReachTheSdk()
    {
        m_control->clearCallLog();
        // The event queue takes ownership of a posted event, so it is not deleted here. The
        // language is waited for before the next event is posted, which fixes the order of the
        // entries in the call log. Short codes are mapped: "zh-hant" becomes zh_TW and "en"
        // becomes en_US.
        QCoreApplication::postEvent(app(), new KyLangEvent(QStringLiteral("zh-hant")));
        QTRY_COMPARE(app()->language(), QStringLiteral("zh_TW"));
        QCoreApplication::postEvent(app(), new KyLangEvent(QStringLiteral("en")));
        QTRY_COMPARE(app()->language(), QStringLiteral("en_US"));

        const QList<SimCalls::Call> calls = SimCalls::fromControl(m_control);
        // Carries the position of the last match into the next search. Each language therefore
        // needs its log line first and its updateLocale call after it, and the second language has
        // to follow the first.
        int at = 0;
        for (const QString &language : {QStringLiteral("zh_TW"), QStringLiteral("en_US")}) {
            at = SimCalls::indexOf(calls, QStringLiteral("log"), QStringLiteral("app language -> changed:") + language,
                                   at);
            QVERIFY2(at >= 0, qPrintable(language));
            at = SimCalls::indexOf(calls, QStringLiteral("updateLocale"), QString(), at);
            QVERIFY(at >= 0);
            QCOMPARE(calls[at].arguments.value(QStringLiteral("locale")).toString(), language);
        }
    }

    void trayMinimiseHidesTheMainWindow()
    {
        app()->setActivationWindow(&m_window, true);
        m_window.show();
        // The first entry minimises or shows the main window and the second one exits. The same
        // action objects are read again after each language switch, as the switch changes their
        // text in place.
        const QList<QAction *> actions = trayIcon()->contextMenu()->actions();
        QCOMPARE(actions.size(), 2);
        actions.at(0)->trigger();
        QVERIFY(m_window.isHidden());

        // A language switch that is not forced words the first entry by the main window's state.
        KyApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("en_US"), false);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Show main window"));
        m_window.show();
        KyApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("en_US"), false);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Min"));
        m_window.hide();
        // A forced switch resets the wording to "Min" even though the window is hidden, where an
        // unforced one gave "Show main window".
        KyApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("en_US"), true);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Min"));
    }

    void trayActivationBringsTheWindowForward()
    {
        app()->setActivationWindow(&m_window, true);
        // Opening the context menu must leave the window hidden; only the plain click below brings
        // it forward. The signals are emitted directly, so no real tray is needed for the click.
        emit trayIcon()->activated(QSystemTrayIcon::Context);
        QVERIFY(m_window.isHidden());
        emit trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(m_window.isVisible());
    }

    void rebootStartsTheExecutableAgain()
    {
        for (const bool started : {true, false}) {
            g_started.clear();
            g_startResult = started;
            // Starts as the opposite of the expected result, so the comparison fails if the
            // timer's function never runs.
            bool result = !started;
            // The timer fires only once exec() below is running, because reboot has to find a loop
            // it can quit. The captured local is still alive then, as this function is waiting in
            // exec().
            QTimer::singleShot(0, app(), [&result] { result = KyApplication::reboot(); });
            QCOMPARE(app()->exec(), 0); // reboot asked the running loop to quit
            QCOMPARE(result, started);
            // A failed start is attempted once as well, and the loop still quits.
            QCOMPARE(g_started.size(), 1);
            QCOMPARE(g_started[0].program, QCoreApplication::applicationFilePath());
            QStringList expected = QCoreApplication::arguments().mid(1);
            // An instance that was itself restarted already carries the marker. Removing it before
            // prepending keeps it single and in front: arguments "reboot", "x" give "reboot", "x"
            // again, not two markers.
            expected.removeAll(QStringLiteral("reboot"));
            expected.prepend(QStringLiteral("reboot"));
            QCOMPARE(g_started[0].arguments, expected);
        }
    }

    // Last: it ends the SDK of this process.
    void trayExitCancelsTheDownloadAndEndsByForce()
    {
        // Leaves only the calls caused by the exit entry in the log, so the positions compared
        // below belong to it.
        m_control->clearCallLog();
        g_forcedEnds.clear();
        QVERIFY(trayIcon()->isVisible());
        trayIcon()->contextMenu()->actions().at(1)->trigger();

        QCOMPARE(g_forcedEnds, QList<qint64>{QCoreApplication::applicationPid()});
        QVERIFY(!trayIcon()->isVisible());
        QList<SimCalls::Call> calls = SimCalls::fromControl(m_control);
        const int cancel = SimCalls::indexOf(calls, QStringLiteral("cancelDownload"));
        QVERIFY(cancel >= 0);
        QCOMPARE(calls[cancel].arguments.value(QStringLiteral("url")).toString(),
                 QStringLiteral("cancelUpgradeDownload"));
        // The forced end comes without an SDK shutdown before it; that call is only made later, if
        // the process is still there.
        QCOMPARE(SimCalls::indexOf(calls, QStringLiteral("shutdown")), -1);

        // The process outlived the forced end: the SDK is shut down a second later.
        QTest::qWait(700);
        QCOMPARE(SimCalls::indexOf(SimCalls::fromControl(m_control), QStringLiteral("shutdown")), -1);
        // A missing shutdown gives -1, which is never greater than cancel, so this keeps polling
        // until the call is logged after the cancelled download.
        QTRY_VERIFY(SimCalls::indexOf(SimCalls::fromControl(m_control), QStringLiteral("shutdown")) > cancel);
    }
};

int main(int argc, char **argv)
{
    // Comes before everything else so that the paths and settings used below belong to the
    // sandbox.
    KyTest::isolateEnvironment();
    const QString runtime = KyTest::sandboxDir() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The XDG base directory specification requires the runtime directory to be accessible to its
    // owner alone.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The system language the observer starts from when nothing is stored.
    qputenv("LANG", "en_US.UTF-8");
    // LC_ALL outranks LANG, and LC_NUMERIC does so for its own category, so an inherited value
    // could give a system language other than the en_US the start-up checks expect.
    qunsetenv("LC_ALL");
    qunsetenv("LC_NUMERIC");

    // The replacements are installed before the application object exists, because building it
    // already starts the SDK.
    KyApplication::setDetachedStarter([](const QString &program, const QStringList &arguments) {
        g_started.append({program, arguments});
        return g_startResult;
    });
    KyApplicationObserver::setForcedEndFunction([](qint64 pid) { g_forcedEnds.append(pid); });
    // Writes the SDK's message to the test output, so no dialog waits for a click in an unattended
    // run.
    PyxaSdkAdaptor::setMessageBoxFunction(
        [](const QString &, const QString &text) { qWarning("SDK box: %s", qPrintable(text)); });
    KySqlCipherDriver::registerDriver();
    KyStartup::prepareBeforeApplication();

    // The process id makes the instance key unique: two runs with ids 4321 and 4322 get different
    // keys, so neither takes the other for a running instance and forwards to it.
    TestApp application(QStringLiteral("kytest-application-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    TestKyApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kyapplication.moc"
