/*
 * Checks the paths that AppPaths hands out, what asking for them creates on disk, and the modes of
 * the private files. Expected paths are built from XDG_DATA_HOME, the application name and a
 * temporary folder that stands for the executable's directory; a buildnumber.txt written there
 * decides between public and private build. The build override, the application name and Qt's list
 * of SQL drivers are process-wide: init() resets the first, while a name set in one test can last
 * into the next. The two database tests depend on their order, because the second registers a
 * driver that the first needs to be absent.
 */
#include "apppaths.h"
#include "apputils.h"
#include "kytest.h"

#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Stands in for the cipher driver of the storage layer: records what the handle hands to open().
struct OpenCall
{
    QString database;
    QString password;
    QString options;
};
// Written by RecordingDriver::open() and read by the test after it has opened the handle. It keeps
// the values of the latest open() call.
OpenCall g_lastOpen;

class RecordingDriver : public QSqlDriver
{
public:
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString &db, const QString &, const QString &password, const QString &, int,
              const QString &options) override
    {
        g_lastOpen = {db, password, options};
        // QSqlDatabase::isOpen() asks the driver for this flag. Without it the second handle in
        // the database test would not show up as already open.
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    // With no result object no query can run through this driver; the tests open the connection
    // and look at its state.
    QSqlResult *createResult() const override { return nullptr; }
};

// The permission bits of a file or directory, as octal digits; -1 when it is missing.
int modeOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The mask drops the file type bits, so a regular file with st_mode 0100600 compares equal to
    // 0600 and a directory can be compared the same way.
    return int(status.st_mode & 0777);
}

// Replaces the whole content, but does not create missing folders. A QVERIFY that fails here marks
// the test as failed and leaves this helper, while the calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

class TestAppPaths : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_exeDir;
    QString m_dataHome;

    void setBuildNumber(const QByteArray &text) { writeFile(m_exeDir.filePath("buildnumber.txt"), text); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_exeDir.isValid());
        AppPaths::setApplicationDirForTesting(m_exeDir.path());
        // The base of the expected data paths. It has to be set in the environment; when
        // initTestCase() fails, Qt Test runs none of the test functions.
        m_dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        QVERIFY(!m_dataHome.isEmpty());
    }

    void init()
    {
        AppUtils::setPrivateBuildOverride(0);
        setBuildNumber("1.0.0.1\n");
    }

    void dataRootFollowsApplicationName_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QByteArray>("buildNumber");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Vantor, public build") << "Vantor" << QByteArray("100.0.0.1") << "KySelQA";
        QTest::newRow("Vantor, private build") << "Vantor" << QByteArray("101.0.0.1") << "KySelQAPri";
        // The private build leaves other names alone, so no Pri is added here.
        QTest::newRow("other name kept") << "tst_apppaths" << QByteArray("101.0.0.1") << "tst_apppaths";
        QTest::newRow("Vantor not at the end") << "VantorApp" << QByteArray("1.0.0.1") << "VantorApp";
        QTest::newRow("case-sensitive") << "vantor" << QByteArray("1.0.0.1") << "vantor";
    }

    void dataRootFollowsApplicationName()
    {
        QFETCH(QString, appName);
        QFETCH(QByteArray, buildNumber);
        QFETCH(QString, expected);
        setBuildNumber(buildNumber);
        // The old name is put back before the comparisons, since a failing QCOMPARE returns from
        // the function at once and would leave the changed name to the following tests.
        const QString previous = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(appName);
        const QString root = AppPaths::appDataRoot();
        QCoreApplication::setApplicationName(previous);
        QCOMPARE(root, m_dataHome + QLatin1Char('/') + expected);
        QVERIFY2(!QFileInfo::exists(root), "the root is not created by asking for it");
    }

    void directoriesAreCreatedUnderTheRoot()
    {
        // A name of its own gives this test a root that does not exist yet, which the checks on
        // creation need. The name is not restored and stays until a later test sets another.
        QCoreApplication::setApplicationName(QStringLiteral("LayoutApp"));
        const QString root = m_dataHome + QStringLiteral("/LayoutApp");
        QVERIFY(!QFileInfo::exists(root));

        QCOMPARE(AppPaths::aeDumperZipFile(), root + QStringLiteral("/AEDumper.zip"));
        QCOMPARE(AppPaths::localDatabaseFile(), root + QStringLiteral("/SelQA.db"));
        QVERIFY2(!QFileInfo::exists(root), "file names create nothing");

        // The table holds function pointers, so building it calls nothing. Each folder is created
        // when the loop below calls its function.
        const QList<QPair<QString (*)(), QString>> dirs{
            {&AppPaths::logDir, "log"},           {&AppPaths::appDir, "app"},
            {&AppPaths::imagesDir, "Images"},     {&AppPaths::dynUpsDir, "DynUps"},
            {&AppPaths::profileDir, "kyprofile"}, {&AppPaths::localRecordDir, "LocalRecord"},
            {&AppPaths::aeDumperDir, "AEDumper"}, {&AppPaths::virtualBackgroundRoot, "vbg"},
        };
        for (const auto &dir : dirs) {
            const QString path = dir.first();
            QCOMPARE(path, root + QLatin1Char('/') + dir.second);
            QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
        }
        // Creating the AEDumper folder does not bring the zip file of the same name into being.
        QVERIFY(!QFileInfo::exists(AppPaths::aeDumperZipFile()));

        const QString vbg = AppPaths::virtualBackgroundDir(QStringLiteral("20231208"));
        QCOMPARE(vbg, root + QStringLiteral("/vbg/20231208"));
        QVERIFY(QFileInfo(vbg).isDir());
    }

    void besideTheExecutable()
    {
        const QString dir = QDir::cleanPath(m_exeDir.path());
        QCOMPARE(AppPaths::applicationDir(), dir);
        QVERIFY(!QFileInfo::exists(dir + "/res"));
        // Asking for the resource folder creates it, which is why its absence is checked one line
        // earlier.
        QCOMPARE(AppPaths::sdkResourceDir(), dir + "/res");
        QVERIFY(QFileInfo(dir + "/res").isDir());
        QCOMPARE(AppPaths::soundBaseDir(), dir + "/");
        QCOMPARE(AppPaths::enterSoundFile(), dir + "/enter.wav");
        QCOMPARE(AppPaths::ringSoundFile(), dir + "/ring.wav");
        for (const QString &path : {AppPaths::sdkResourceDir(), AppPaths::logDir(), AppPaths::localDatabaseFile()})
            QVERIFY2(!path.contains(QLatin1Char('\\')), qPrintable(path));

        // An empty directory ends the replacement and the real executable's directory is returned.
        // The temporary one is set again because the following tests write their build number
        // there.
        AppPaths::setApplicationDirForTesting(QString());
        QCOMPARE(AppPaths::applicationDir(), QCoreApplication::applicationDirPath());
        AppPaths::setApplicationDirForTesting(m_exeDir.path());
    }

    void registryLocationAndItsFile()
    {
        QCOMPARE(AppPaths::urlProtocolRegistryKey(), QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\vantor"));
        // 1 forces a private build although init() wrote a public build number, and the key gets
        // the suffix -private.
        AppUtils::setPrivateBuildOverride(1);
        QCOMPARE(AppPaths::urlProtocolRegistryKey(),
                 QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\vantor-private"));

        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString file = AppPaths::registrySettingsFile(AppPaths::urlProtocolRegistryKey());
        // Each backslash of the key starts a new folder level and the last part becomes the .ini
        // file. The folder above stays KySelQA for the private build too.
        QCOMPARE(file, config + "/KySelQA/registry/HKEY_CURRENT_USER/SOFTWARE/Classes/vantor-private.ini");
        {
            // The inner scope destroys this object, which writes its pending values to the file,
            // before another object reads them back.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue("Language", "en_US");
        }
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("Language").toString(), QStringLiteral("en_US"));

        // A location text never reaches outside the registry folder.
        const QString odd = AppPaths::registrySettingsFile("HKEY_CURRENT_USER\\..\\..\\a/b\\.\\c");
        // The parts are HKEY_CURRENT_USER, two "..", "a/b", "." and "c". The dot parts are dropped
        // and the slash inside a part becomes an underscore, leaving HKEY_CURRENT_USER/a_b/c.ini.
        QCOMPARE(odd, config + "/KySelQA/registry/HKEY_CURRENT_USER/a_b/c.ini");
        QCOMPARE(AppPaths::registrySettingsFile(QString()), config + "/KySelQA/registry.ini");
    }

    void webEngineDebuggingRereadsTheBuildNumber()
    {
        AppUtils::setPrivateBuildOverride(2);
        setBuildNumber("101.0.0.3");
        QCOMPARE(AppPaths::webEngineDebugPort(), QStringLiteral("8000"));
        QCOMPARE(AppPaths::webEngineDebugUrl(), QStringLiteral("http://127.0.0.1:8000/"));
        setBuildNumber("5.0.0.3");
        QCOMPARE(AppPaths::webEngineDebugPort(), QStringLiteral("9000"));

        // The switch is process-wide and this test does not turn it off, so a test that needs it
        // off has to run earlier.
        QVERIFY(!AppPaths::isWebViewDebuggingEnabled());
        AppPaths::enableWebViewDebugging();
        QVERIFY(AppPaths::isWebViewDebuggingEnabled());
    }

    void localDatabaseWithoutTheCipherDriver()
    {
        QCoreApplication::setApplicationName(QStringLiteral("DbApp"));
        // Nothing has registered the cipher driver yet. The handle still carries the driver name
        // it was asked for, but it is invalid.
        QSqlDatabase db = AppPaths::openLocalDatabase();
        QCOMPARE(db.driverName(), QStringLiteral("SQLITECIPHER"));
        QVERIFY(!db.isValid()); // an invalid handle keeps nothing; opening it fails in the caller
        QVERIFY(!db.open());
        QCOMPARE(AppPaths::openLocalDatabase().driverName(), QStringLiteral("SQLITECIPHER"));
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QLatin1String(QSqlDatabase::defaultConnection)});
        // The handle is released first, because Qt warns about a connection still in use when
        // removeDatabase() finds copies of it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }

    void localDatabaseReplacesAnotherDriverAndStaysOneConnection()
    {
        QCoreApplication::setApplicationName(QStringLiteral("DbApp"));
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE")); // a default connection of another driver
        // Qt takes ownership of the creator object. The registration lasts for the rest of the
        // process.
        QSqlDatabase::registerSqlDriver(QStringLiteral("SQLITECIPHER"), new QSqlDriverCreator<RecordingDriver>);

        // The QSQLITE default connection has to give way to one with the cipher driver under the
        // same connection name.
        QSqlDatabase first = AppPaths::openLocalDatabase();
        QCOMPARE(first.driverName(), QStringLiteral("SQLITECIPHER"));
        QVERIFY(first.isValid());
        QVERIFY(first.open());
        QCOMPARE(g_lastOpen.database, AppPaths::localDatabaseFile());
        QCOMPARE(g_lastOpen.password, AppPaths::localDatabasePassword());
        QCOMPARE(g_lastOpen.options, QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher"));

        QSqlDatabase second = AppPaths::openLocalDatabase();
        QVERIFY(second.isOpen()); // the same, already open connection
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QLatin1String(QSqlDatabase::defaultConnection)});
        QVERIFY(!AppPaths::localDatabasePassword().isEmpty());
    }

    // Other accounts on the machine must not read the data root, the account database or the SDK's log.
    // Chat files and the host console's exports have folders of their own under the data root. A save dialog is
    // offered the user's download folder, made when missing, or the home folder when it cannot be made: never a
    // folder that does not exist, which the dialog would replace by the working folder.
    void downloadAndChatFolders()
    {
        // The name of the chat folder is left open here; what counts is that it lies directly
        // under the data root and is not the root itself.
        const QString chat = AppPaths::chatFilesDir();
        QVERIFY(QFileInfo(chat).isDir());
        QCOMPARE(QFileInfo(chat).absolutePath(), QFileInfo(AppPaths::appDataRoot()).absoluteFilePath());
        QVERIFY(chat != AppPaths::appDataRoot());
        const QString exports = AppPaths::consoleExportsDir();
        QCOMPARE(exports, AppPaths::appDataRoot() + QStringLiteral("/ConsoleExports"));
        QVERIFY(QFileInfo(exports).isDir());
        QVERIFY(exports != chat);

        // The download folder is looked up in this file, so rewriting XDG_DOWNLOAD_DIR between the
        // calls changes the answer. The configuration folder must already exist, as writeFile()
        // makes no folders.
        const QString userDirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs");
        const QString missing = m_exeDir.filePath(QStringLiteral("missing/downloads"));
        writeFile(userDirs, "XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(missing) + "\"\n");
        QCOMPARE(AppPaths::downloadDir(), missing);
        QVERIFY(QFileInfo(missing).isDir());

        // No folder can be created below a regular file, not even by root, so this reliably forces
        // the fallback to the home folder.
        const QString blocker = m_exeDir.filePath(QStringLiteral("a-file"));
        writeFile(blocker, "not a folder");
        writeFile(userDirs, "XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(blocker + QStringLiteral("/downloads")) + "\"\n");
        QCOMPARE(AppPaths::downloadDir(), QDir::homePath());
        // Removed so that later lookups no longer see the impossible download folder.
        QFile::remove(userDirs);
    }

    void privateFilesAreUserOnly()
    {
        QCoreApplication::setApplicationName(QStringLiteral("PrivateApp"));
        const QString root = m_dataHome + QStringLiteral("/PrivateApp");
        const QString database = AppPaths::localDatabaseFile();
        // Called for its side effect: it creates the root, whose mode is checked next.
        AppPaths::logDir();
        QCOMPARE(modeOf(root), 0700);
        // The recording driver writes nothing to disk, so the database file with mode 0600 has to
        // come from AppPaths, before SQLite could create it with a wider mode.
        AppPaths::openLocalDatabase();
        QCOMPARE(modeOf(database), 0600);

        // An older version's files are tightened on start; contents stay.
        QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions(0x7755)));
        writeFile(database, "rows");
        // The hex digits are Qt's permissions for owner, user, group and others, so 0x6644 gives
        // mode 0644 and the 0x7755 used for the root gives 0755.
        QVERIFY(QFile::setPermissions(database, QFileDevice::Permissions(0x6644)));
        QCOMPARE(modeOf(root), 0755);
        QCOMPARE(modeOf(database), 0644);
        AppPaths::protectPrivateFiles();
        QCOMPARE(modeOf(root), 0700);
        QCOMPARE(modeOf(database), 0600);

        const QString log = AppPaths::logDir() + QStringLiteral("/PyxaSDK.log");
        // The log does not exist yet. modeOf() would return -1 for a missing file, so the check
        // also proves that the call creates it.
        AppPaths::preparePrivateFile(log);
        QCOMPARE(modeOf(log), 0600);
        writeFile(log, "line\n");
        QVERIFY(QFile::setPermissions(log, QFileDevice::Permissions(0x6644)));
        // On a file that already has lines the call may change the mode but must not truncate it,
        // which the read at the end confirms.
        AppPaths::preparePrivateFile(log);
        QCOMPARE(modeOf(log), 0600);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("line\n"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it for the
// test to link.
KY_TEST_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
