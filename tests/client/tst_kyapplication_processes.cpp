#include "kytest.h"

#include "kyschemereceiver.h"
#include "simcalls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <memory>

// The built client, two or three processes at a time, on the X server of the test: they share one user's data,
// configuration and runtime folders, and each appends to its own simulated-SDK call log.
namespace {
const QString kWakeUpLine = QStringLiteral("UI scheme: KySchemeReceiver::onSchemeReceived scheme=Wake up KySelqa");
const QString kSchemeLine = QStringLiteral("UI scheme: KySchemeReceiver::onSchemeReceived scheme=");
const QString kPublishedLine = QStringLiteral("UI scheme: KySchemeReceiver::onSchemeReceived pending type:");
// The add-in service is made right after the first windows are shown, just before the event loop starts.
const QString kServing = QStringLiteral("UI KyOutLookService::KyOutLookService");
constexpr int kStartLimitMs = 30000;

class Client
{
public:
    Client(const QString &home, const QString &name, const QStringList &arguments)
        : m_callLog(home + QStringLiteral("/") + name + QStringLiteral("-calls.log"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = home + QLatin1Char('/') + QString::fromLatin1(variable).toLower();
            environment.insert(QString::fromLatin1(variable), dir);
        }
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), m_callLog);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), arguments);
    }

    QProcess &process() { return m_process; }
    QList<SimCalls::Call> calls() const { return SimCalls::fromFile(m_callLog); }
    QStringList lines() const { return SimCalls::logLines(calls()); }
    QByteArray rawLog() const
    {
        QFile file(m_callLog);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool hasLine(const QString &line) const { return lines().contains(line); }
    bool hasLineStarting(const QString &prefix) const
    {
        const QStringList all = lines();
        return std::any_of(all.begin(), all.end(), [&](const QString &line) { return line.startsWith(prefix); });
    }
    // Ends a serving instance the way the session does; true when it went through its shut-down and exited 0.
    bool end()
    {
        m_process.terminate();
        return m_process.waitForFinished(kStartLimitMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QString m_callLog;
    QProcess m_process;
};

// The process' command line as other users read it, its arguments separated by NULs.
QByteArray commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The serving life in the call log of one process: the SDK first, then the services, the first window, and at the
// end the shut-down order with the SDK's shutdown last.
void verifyServingOrder(const QList<SimCalls::Call> &calls)
{
    using SimCalls::indexOf;
    const QString log = QStringLiteral("log");
    const int init = indexOf(calls, QStringLiteral("init"));
    const int locale = indexOf(calls, QStringLiteral("updateLocale"));
    const int rest = indexOf(calls, QStringLiteral("updateRestServer"));
    const int upgrade = indexOf(calls, log, QStringLiteral("UI DialogContext::init"));
    const int h5 = indexOf(calls, log, QStringLiteral("UI H5Manager::init"));
    const int face = indexOf(calls, log, QStringLiteral("UI AIFaceManager init"));
    const int arguments = indexOf(calls, log, QStringLiteral("UI main "));
    // Only the login window asks for the default server configuration, once, when it is built.
    const int login = indexOf(calls, QStringLiteral("getDefaultServerConfig"));
    const int outlook = indexOf(calls, log, kServing);
    const QList<int> startUp{init, locale, rest, upgrade, h5, face, arguments, login, outlook};
    QVERIFY2(init >= 0 && std::is_sorted(startUp.begin(), startUp.end()) && !startUp.contains(-1),
             qPrintable(QStringLiteral("start-up order %1").arg([&] {
                 QStringList text;
                 for (int i : startUp)
                     text << QString::number(i);
                 return text.join(QLatin1Char(' '));
             }())));
    QCOMPARE(indexOf(calls, QStringLiteral("init"), QString(), init + 1), -1);

    const int closeUpgrade = indexOf(calls, log, QStringLiteral("UI DialogContext::close"));
    const int closeH5 = indexOf(calls, log, QStringLiteral("UI H5Manager::closeH5Window"));
    const int shutdown = indexOf(calls, QStringLiteral("shutdown"));
    QVERIFY(outlook < closeUpgrade && closeUpgrade < closeH5 && closeH5 < shutdown);
    QCOMPARE(shutdown, calls.size() - 1);
}
} // namespace

class TestKyApplicationProcesses : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    QString home() const { return m_home->path(); }

    std::unique_ptr<Client> startServing(const QStringList &arguments = QStringList())
    {
        auto client = std::make_unique<Client>(home(), QStringLiteral("first"), arguments);
        if (!client->process().waitForStarted())
            return nullptr;
        QElapsedTimer timer;
        timer.start();
        while (!client->hasLine(kServing) && timer.elapsed() < kStartLimitMs &&
               client->process().state() == QProcess::Running)
            QTest::qWait(50);
        return client->hasLine(kServing) ? std::move(client) : nullptr;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        for (const char *dir : {"xdg_data_home", "xdg_config_home", "xdg_cache_home", "xdg_runtime_dir"})
            QVERIFY(QDir(home()).mkdir(QLatin1String(dir)));
        QFile::setPermissions(home() + QStringLiteral("/xdg_runtime_dir"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void secondStartWakesTheFirst()
    {
        const std::unique_ptr<Client> first = startServing();
        QVERIFY(first);

        Client second(home(), QStringLiteral("second"), QStringList());
        QVERIFY(second.process().waitForFinished(kStartLimitMs));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QTRY_VERIFY(first->hasLine(kWakeUpLine));
        // A forwarding process never starts the SDK.
        QVERIFY(second.calls().isEmpty());

        QVERIFY(first->end());
        verifyServingOrder(first->calls());
        // The only argument logged is the program path.
        QCOMPARE(first->lines().filter(QRegularExpression(QStringLiteral("^UI main "))).size(), 1);
    }

    // Nothing of the browser on the way to the first window: with the login window up and the services after it
    // made, the client has started no process (the browser and its helpers start with the first page).
    void servingInstanceStartsNoBrowser()
    {
        const std::unique_ptr<Client> first = startServing();
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(first->hasLine(QStringLiteral("UI KyOutLookService::KyOutLookService")),
                                 kStartLimitMs);
        QCOMPARE(KyTest::childCommands(first->process().processId()), QStringList());
        QVERIFY(first->end());
    }

    void stoppedFirstInstanceFailsTheForward()
    {
        const std::unique_ptr<Client> first = startServing();
        QVERIFY(first);
        QCOMPARE(::kill(pid_t(first->process().processId()), SIGSTOP), 0);

        QElapsedTimer timer;
        timer.start();
        Client second(home(), QStringLiteral("second"), QStringList());
        const bool finished = second.process().waitForFinished(kStartLimitMs);
        const qint64 elapsed = timer.elapsed();
        ::kill(pid_t(first->process().processId()), SIGCONT);
        QVERIFY(finished);
        QCOMPARE(second.process().exitCode(), 1);
        QVERIFY2(elapsed >= 4500 && elapsed < 20000, qPrintable(QString::number(elapsed)));

        // Only ended here: a busy X server shared with other tests may have dropped the stopped client's connection
        // meanwhile, which then ends it with an error of its own.
        first->end();
    }

    // The URL arrives as it was given; secrets in it, or in the first instance's own arguments, reach no log.
    void launchUrlIsForwardedAndHandled()
    {
        const QString ownUrl = QStringLiteral("vantor://open?loginToken=tok-4242-own");
        const std::unique_ptr<Client> first = startServing({ownUrl});
        QVERIFY(first);
        QTRY_VERIFY(first->hasLine(kSchemeLine + KySchemeReceiver::maskSecrets(ownUrl)));
        QVERIFY(first->hasLine(QStringLiteral("UI main ") + KySchemeReceiver::maskSecrets(ownUrl)));

        const QString url = QStringLiteral("vantor://joinmeeting?number=246810&displayName=Bob&pwd=Zx9-secret");
        Client second(home(), QStringLiteral("second"), {url});
        QVERIFY(second.process().waitForFinished(kStartLimitMs));
        QCOMPARE(second.process().exitCode(), 0);
        QTRY_VERIFY(
            first->hasLine(kSchemeLine + QStringLiteral("vantor://joinmeeting?number=246810&displayName=Bob&pwd=***")));
        QTRY_VERIFY(first->hasLineStarting(kPublishedLine));

        QVERIFY(first->end());
        const QByteArray raw = first->rawLog();
        QVERIFY(!raw.contains("Zx9-secret"));
        QVERIFY(!raw.contains("tok-4242-own"));
        verifyServingOrder(first->calls());
    }

    // Other local users read a process' command line: once the client has read its arguments, the secret values in
    // them are overwritten, in the serving instance and in a forwarding one (caught while it waits for the stopped
    // first one). What is forwarded is still the real URL: its param fills the number the first one logs.
    void commandLineHidesSecrets()
    {
        const QString ownUrl = QStringLiteral("vantor://open?loginToken=tok-4242-own&number=1");
        const std::unique_ptr<Client> first = startServing({ownUrl});
        QVERIFY(first);
        const QByteArray firstLine = commandLine(first->process().processId());
        QVERIFY2(firstLine.endsWith(QByteArray(ownUrl.size() + 1, '\0')), firstLine.constData());
        QVERIFY(!firstLine.contains("tok-4242-own"));

        const QByteArray param = QByteArray(R"({"number":"97531","displayName":"Zed","pwd":"Zx9"})").toBase64();
        const QString url = QStringLiteral("vantor://joinmeeting?pwd=Zx9-secret&param=") + QString::fromLatin1(param);
        QCOMPARE(::kill(pid_t(first->process().processId()), SIGSTOP), 0);
        Client second(home(), QStringLiteral("second"), {url});
        QVERIFY(second.process().waitForStarted());
        // The forwarding instance waits for the stopped one: its command line is read meanwhile.
        QByteArray secondLine;
        QElapsedTimer timer;
        timer.start();
        do {
            QTest::qWait(20);
            secondLine = commandLine(second.process().processId());
        } while (secondLine.contains("Zx9-secret") && timer.elapsed() < 4000);
        ::kill(pid_t(first->process().processId()), SIGCONT);
        QVERIFY2(!secondLine.contains("vantor:"), secondLine.constData());
        QVERIFY(!secondLine.contains("Zx9-secret") && !secondLine.contains(param.constData()));
        QVERIFY(second.process().waitForFinished(kStartLimitMs));
        // The first instance's own launch URL logs such a line too, before or after the forwarded one (it may have
        // been stopped before its own URL's timer fired): the forwarded one is looked for among them.
        QStringList fields;
        const auto forwardedLogged = [&] {
            fields = first->lines().filter(QStringLiteral("UI scheme: KySchemeReceiver::onSchemeReceived externalId="));
            return std::any_of(fields.cbegin(), fields.cend(), [](const QString &line) {
                return line.endsWith(QLatin1String("number=97531 displayName=Zed"));
            });
        };
        const bool forwarded = QTest::qWaitFor(forwardedLogged, kStartLimitMs);
        QVERIFY2(forwarded, qPrintable(fields.join(QLatin1Char('\n'))));
        QVERIFY(first->end());
    }

    // From the first thread the process makes on (the GUI library makes its first ones while the application
    // object is built), the command line shows none of the launch URL's secrets, until the first window is up.
    // Before that the executable is still being loaded and main may not have run yet.
    void commandLineBlankOnceMainRuns()
    {
        const QString url =
            QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester?pwd=S3cretPw1?loginToken=Tok3nX9Q");
        Client client(home(), QStringLiteral("blank"), {url});
        QVERIFY(client.process().waitForStarted());
        const qint64 pid = client.process().processId();
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        int afterMain = 0;
        int looks = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kStartLimitMs && client.process().state() == QProcess::Running) {
            // The thread count first: when it already shows a second thread, main ran before the line is read.
            const bool mainRuns = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1;
            const QByteArray line = commandLine(pid);
            if (mainRuns) {
                ++afterMain;
                QVERIFY2(!line.contains("S3cretPw1") && !line.contains("Tok3nX9Q") && !line.contains("vantor:"),
                         line.constData());
            }
            // The log is read now and then only: the command line is looked at as often as possible.
            if (++looks % 200 == 0 && client.hasLine(kServing))
                break;
        }
        QVERIFY(client.hasLine(kServing));
        QVERIFY(afterMain > 0);
        const QByteArray line = commandLine(pid);
        QVERIFY2(
            line.startsWith(QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"))),
            line.constData());
        QVERIFY(!line.contains("S3cretPw1") && !line.contains("Tok3nX9Q"));
        QVERIFY(client.end());
    }

    void restartWaitsForThePreviousInstance()
    {
        const std::unique_ptr<Client> first = startServing();
        QVERIFY(first);

        const QString url = QStringLiteral("vantor://joinmeeting?number=13579&displayName=Amy");
        Client next(home(), QStringLiteral("next"), {QStringLiteral("reboot"), url});
        QVERIFY(next.process().waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(next.process().state(), QProcess::Running);
        QVERIFY(next.calls().isEmpty());

        QVERIFY(first->end());
        QVERIFY(!first->hasLineStarting(kSchemeLine)); // "reboot" was never forwarded
        verifyServingOrder(first->calls());

        QTRY_VERIFY_WITH_TIMEOUT(next.hasLine(kServing), kStartLimitMs);
        // The URL that followed the marker is handled after the event loop has started (a loaded machine can take a
        // while between the window and the delayed hand-over).
        QTRY_VERIFY_WITH_TIMEOUT(next.hasLine(kSchemeLine + url), kStartLimitMs);
        QVERIFY(next.lines().indexOf(kSchemeLine + url) > next.lines().indexOf(kServing));
        QVERIFY(next.end());
        verifyServingOrder(next.calls());
    }

    // A previous instance whose shutdown takes longer than half a minute: the restart goes on waiting (it is the
    // only client the person will get) and serves once that instance has ended.
    void restartOutwaitsASlowPreviousInstance()
    {
        const std::unique_ptr<Client> first = startServing();
        QVERIFY(first);

        Client next(home(), QStringLiteral("next"), {QStringLiteral("reboot")});
        QVERIFY(next.process().waitForStarted());
        constexpr int kLongerThanHalfAMinuteMs = 33000;
        QVERIFY(!next.process().waitForFinished(kLongerThanHalfAMinuteMs));
        QCOMPARE(next.process().state(), QProcess::Running);
        QVERIFY(next.calls().isEmpty());
        QCOMPARE(first->process().state(), QProcess::Running);
        QVERIFY(!first->hasLineStarting(kSchemeLine));

        QVERIFY(first->end());
        QTRY_VERIFY_WITH_TIMEOUT(next.hasLine(kServing), kStartLimitMs);
        QVERIFY(next.end());
        verifyServingOrder(next.calls());
    }
};

KY_TEST_MAIN(TestKyApplicationProcesses)
#include "tst_kyapplication_processes.moc"
