/*
 * Drives the process-wide cache through its private class and checks how a key picks its store,
 * how user stores open, switch and move from the older folder, what happens after file damage, and
 * that typed values come back unchanged. The tests share one cache object and its application
 * store, so they use different user ids and the ones that open a user store close it again at the
 * end. What needs a second process or a freshly opened application store goes through runProbe,
 * which gives the kycache_probe program its own data folder. Order matters at the start:
 * initTestCase expects that no user store has been opened yet.
 */
#include "apppaths.h"
#include "kycachekeys.h"
#include "kycacheprivate.h"
#include "kylogcapture.h"
#include "kytest.h"
#include "logmessage.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <limits>

namespace {
// The cast is unchecked, so it relies on KyCache::instance() handing out a KyCachePrivate. The
// tests need the derived type for calls such as isKnownKey and openUserStoreId.
KyCachePrivate *cache()
{
    return static_cast<KyCachePrivate *>(KyCache::instance());
}

// Joined without a separator, so cacheRoot() has to end in a slash. The folder bears the store's
// id, and so does the data file inside it.
QString userDir(qint32 userId)
{
    return KyCachePrivate::cacheRoot() + KyCachePrivate::computeUserStoreId(userId);
}

// No slash stands between "/Cache" and the id, and that is the older layout: for an id of "ab12"
// the folder is "Cacheab12", a sibling of "Cache" rather than a folder inside it.
QString olderLayoutDir(qint32 userId)
{
    return AppPaths::appDataRoot() + QStringLiteral("/Cache") + KyCachePrivate::computeUserStoreId(userId);
}

// Whether a file below the folder is memory-mapped by this process (MMKV maps every open store's files).
bool isMapped(const QString &folder)
{
    // Linux lists one mapping per line here with its resolved path, which is why the folder is
    // made canonical before the search.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The folder must exist: a missing one has an empty canonical path, which leaves just "/" to
    // look for, and that matches nearly any mapped file. The closing slash stops a folder from
    // matching another whose name merely begins the same way.
    return maps.readAll().contains(QFile::encodeName(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/')));
}

// Moves a current-layout user folder to where older clients kept it.
void moveToOlderLayout(qint32 userId)
{
    // Call this with the user's store closed and no older folder in place, since the rename does
    // not replace a filled folder. A failed QVERIFY returns from this helper only; the calling
    // test goes on, already marked as failed.
    QVERIFY(QDir().rename(userDir(userId), olderLayoutDir(userId)));
}

// Reference answer for KyCachePrivate::storeForKey, worked out by Qt's full URL parser. QUrl
// lower-cases and decodes the host, so "QT.APP.Service" compares equal to the plain name; a key
// from which it gets no host ends up as None.
KyCachePrivate::Store storeByUrlParser(const QString &key)
{
    const QString host = QUrl(key, QUrl::TolerantMode).host(QUrl::FullyDecoded);
    if (host == QLatin1String("qt.app.service"))
        return KyCachePrivate::Store::Application;
    if (host == QLatin1String("qt.user.service"))
        return KyCachePrivate::Store::User;
    return KyCachePrivate::Store::None;
}

// Turns `count` bytes of the file at `offset` into their complement.
// Inverts `count` bytes at the offset; a negative offset leaves the file with no bytes at all.
void damage(const QString &path, qint64 offset, int count = 8)
{
    if (offset < 0) {
        QVERIFY(QFile::resize(path, 0));
        return;
    }
    // Callers close the store first, so that the change lands in a file the cache is not using and
    // is met at the next open.
    QFile data(path);
    QVERIFY(data.open(QIODevice::ReadWrite));
    QVERIFY(data.seek(offset));
    // A file that ends early yields fewer than `count` bytes, and just those are inverted and
    // written back. Inverting changes every byte for certain (0x0F becomes 0xF0), where a fixed
    // filler could equal what was already there.
    QByteArray bytes = data.read(count);
    for (char &byte : bytes)
        byte = char(~byte);
    // Reading moved the position past the bytes, so without this second seek the inverted copy
    // would land behind them.
    QVERIFY(data.seek(offset));
    QCOMPARE(data.write(bytes), qint64(bytes.size()));
}

// What the probe printed; its log lines go to `*log` when given.
QByteArray runProbe(const QStringList &arguments, const QString &dataHome, QByteArray *log = nullptr)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt takes the user's data folder from this variable on Linux, so the probe opens stores below
    // dataHome and leaves those of the test process alone.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kycache_probe"), arguments);
    // A probe that does not start, runs longer than 30 seconds, crashes or exits with a non-zero
    // code is reported through the return value, so the caller's QCOMPARE fails and shows the
    // probe's error output. In that case `*log` keeps its old content.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QByteArray("probe failed: ") + probe.readAllStandardError();
    if (log)
        *log = probe.readAllStandardError();
    return probe.readAllStandardOutput();
}
} // namespace

// Lets the enum be a column type in the data tables and be read by QFETCH. The macro has to stand
// at global scope, before the first use of the type.
Q_DECLARE_METATYPE(KyCachePrivate::Store)

class TestKyCache : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests, the one moment when both user ids can be expected
    // to be empty: userStoreId() keeps its value even after a user store is closed.
    void initTestCase()
    {
        QVERIFY(cache());
        QCOMPARE(KyCache::instance(), KyCache::instance());
        const QString id = cache()->applicationStoreId();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
        // The application store's files lie directly in the cache root, named by its id.
        QVERIFY(QFileInfo::exists(KyCachePrivate::cacheRoot() + id));
        QVERIFY(cache()->userStoreId().isEmpty());
        QVERIFY(cache()->openUserStoreId().isEmpty());
    }

    // Writer and reader are separate runs of the probe, so the value can only come from disk and
    // not from a cache still in memory.
    void valueWrittenByOneProcessIsReadByAnother()
    {
        QTemporaryDir dataHome(KyTest::sandboxDir() + QStringLiteral("/probe-XXXXXX"));
        const QString key = QStringLiteral("vantor://qt.app.service/logoUrl");
        const QByteArray value = QStringLiteral("https://例え.example/标志.png?v=1").toUtf8();

        // The value travels as hex in both directions, which keeps its non-ASCII bytes clear of
        // argument and output encodings. A successful "set" prints nothing, hence the empty
        // expectation.
        QCOMPARE(runProbe({QStringLiteral("set"), key, QString::fromLatin1(value.toHex())}, dataHome.path()),
                 QByteArray());
        QCOMPARE(runProbe({QStringLiteral("get"), key}, dataHome.path()), value.toHex());

        // Encrypted at rest: neither the value nor the key's path appears in any file the stores wrote.
        int files = 0;
        QDirIterator it(dataHome.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(!content.contains(value), qPrintable(file.fileName()));
            QVERIFY2(!content.contains("logoUrl"), qPrintable(file.fileName()));
            ++files;
        }
        // Without a file to look at, the loop above would pass without having checked anything.
        QVERIFY(files > 0);
    }

    // Most rows state the store outright. Where the outcome depends on how QUrl treats an odd host
    // or port, the expected value is taken from storeByUrlParser instead.
    void storeForKeyAgreesWithUrlParser_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<KyCachePrivate::Store>("expected");
        using S = KyCachePrivate::Store;
        QTest::newRow("application") << QStringLiteral("vantor://qt.app.service/logoUrl") << S::Application;
        QTest::newRow("user") << QStringLiteral("vantor://qt.user.service/setting/videoMirror") << S::User;
        QTest::newRow("capital host") << QStringLiteral("vantor://QT.APP.Service/logoUrl") << S::Application;
        QTest::newRow("capital scheme") << QStringLiteral("VANTOR://qt.user.service/x") << S::User;
        // The scheme plays no part in choosing the store; the host alone decides.
        QTest::newRow("other scheme") << QStringLiteral("http://qt.app.service/logoUrl") << S::Application;
        QTest::newRow("no path") << QStringLiteral("vantor://qt.app.service") << S::Application;
        // A host may end at "?" or "#" as well as at "/", so looking for the next slash alone
        // would take in too much text here.
        QTest::newRow("query right after host") << QStringLiteral("vantor://qt.user.service?x=1") << S::User;
        QTest::newRow("fragment right after host") << QStringLiteral("vantor://qt.app.service#f") << S::Application;
        QTest::newRow("path with blanks and percent")
            << QStringLiteral("vantor://qt.app.service/a b%zz") << S::Application;
        // The host starts after the "@" and, in the next row, ends before the ":" of the port.
        QTest::newRow("user info") << QStringLiteral("vantor://someone@qt.app.service/x") << S::Application;
        QTest::newRow("port") << QStringLiteral("vantor://qt.user.service:443/x") << S::User;
        QTest::newRow("bad port") << QStringLiteral("vantor://qt.user.service:port/x")
                                  << storeByUrlParser(QStringLiteral("vantor://qt.user.service:port/x"));
        QTest::newRow("percent-encoded host") << QStringLiteral("vantor://qt%2Eapp.service/x")
                                              << storeByUrlParser(QStringLiteral("vantor://qt%2Eapp.service/x"));
        QTest::newRow("full-width host") << QStringLiteral("vantor://ｑｔ.app.service/x")
                                         << storeByUrlParser(QStringLiteral("vantor://ｑｔ.app.service/x"));
        QTest::newRow("trailing dot") << QStringLiteral("vantor://qt.app.service./x")
                                      << storeByUrlParser(QStringLiteral("vantor://qt.app.service./x"));
        // These rows must not match on a partial name: one character more or less at the end of
        // the host means no store.
        QTest::newRow("other host") << QStringLiteral("vantor://qt.meeting.service/logoUrl") << S::None;
        QTest::newRow("longer host") << QStringLiteral("vantor://qt.app.services/x") << S::None;
        QTest::newRow("shorter host") << QStringLiteral("vantor://qt.app.servic/x") << S::None;
        // With a single slash there is no host part at all, and the familiar name is just the
        // start of the path. The scheme-relative row below is the opposite case: no scheme, but
        // "//" still introduces a host.
        QTest::newRow("host as path") << QStringLiteral("vantor:/qt.app.service/x") << S::None;
        QTest::newRow("no scheme") << QStringLiteral("qt.app.service/logoUrl") << S::None;
        QTest::newRow("scheme-relative") << QStringLiteral("//qt.app.service/logoUrl") << S::Application;
        QTest::newRow("leading blank") << QStringLiteral(" vantor://qt.app.service/x")
                                       << storeByUrlParser(QStringLiteral(" vantor://qt.app.service/x"));
        QTest::newRow("empty") << QStringLiteral("") << S::None;
    }

    void storeForKeyAgreesWithUrlParser()
    {
        QFETCH(QString, key);
        QFETCH(KyCachePrivate::Store, expected);
        // The first comparison pins the table's answer, the second holds the quick lookup to the
        // URL parser. For rows whose expected value came from the parser the two are the same
        // check.
        QCOMPARE(KyCachePrivate::storeForKey(key), expected);
        QCOMPARE(KyCachePrivate::storeForKey(key), storeByUrlParser(key));
    }

    // Choosing the store ignores the case of the host, but inside the store a key is compared as
    // written. A capital and a lower-case host therefore share a store and still name two
    // different entries.
    void keysReachTheirStore_data()
    {
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<bool>("found");

        const QString lower = QStringLiteral("vantor://qt.app.service/logoUrl");
        const QString capitals = QStringLiteral("vantor://QT.APP.SERVICE/logoUrl");
        QTest::newRow("lower-case host") << lower << lower << true;
        QTest::newRow("capital host reaches the application store") << capitals << capitals << true;
        QTest::newRow("capital host is another key") << capitals << lower << false;
        QTest::newRow("lower-case key is not the capital one") << lower << capitals << false;
        QTest::newRow("other scheme is another key")
            << QStringLiteral("http://qt.app.service/logoUrl") << lower << false;
        QTest::newRow("other host is dropped") << QStringLiteral("vantor://qt.meeting.service/logoUrl")
                                               << QStringLiteral("vantor://qt.meeting.service/logoUrl") << false;
        QTest::newRow("no host is dropped") << QStringLiteral("logoUrl") << QStringLiteral("logoUrl") << false;
    }

    void keysReachTheirStore()
    {
        QFETCH(QString, writtenKey);
        QFETCH(QString, readKey);
        QFETCH(bool, found);
        // The row's name serves as the value, so a text left behind by another row could not pass
        // for this one's.
        const QString value = QString::fromLatin1(QTest::currentDataTag());
        // Two calls rather than one list, because removeKeys picks the store from its first key
        // alone.
        cache()->removeKeys({readKey});
        cache()->removeKeys({writtenKey});

        cache()->set(value, writtenKey);
        QCOMPARE(cache()->getString(readKey), found ? value : QString());
        // An absent key reads as an empty text, so contains() is needed to tell "not stored" from
        // "stored empty".
        QCOMPARE(cache()->contains(readKey), found);
        cache()->remove(writtenKey);
        QVERIFY(!cache()->contains(writtenKey));
    }

    // The accessors' texts take the prepared path; an equal text made at run time, or a shorter text over the same
    // characters, takes the general one. Both must reach the same value in the same store.
    void fixedKeysAndEqualTextsReachTheSameValue()
    {
        // User keys are dropped while no user store is open, so one has to be open before the loop
        // writes to whatever keys the list holds.
        cache()->openUserStore(52);
        int known = 0;
        for (const KyCacheKeys::KeyInfo &info : KyCacheKeys::allKeys()) {
            const QString fixed = info.accessor();
            // This constructor copies the characters, so the copy is equal in text but lies at
            // another address. That is enough for isKnownKey to refuse it.
            const QString copy(fixed.constData(), fixed.size()); // same text, its own characters
            QVERIFY2(cache()->isKnownKey(fixed), info.path);
            QVERIFY(!cache()->isKnownKey(copy));
            // Asks the accessor a second time: a later call must also return a text that is
            // recognised, not just the first. The sum is compared with the size of the list after
            // the loop.
            known += cache()->isKnownKey(info.accessor());

            const QString value = QString::fromLatin1(info.path) + QStringLiteral(" 值");
            // Written through one path and read through the other, then the reverse, and removed
            // through the first, so a difference in store or stored key between the two paths
            // shows up in either direction.
            cache()->set(value, fixed);
            QCOMPARE(cache()->getString(copy), value);
            cache()->set(QStringLiteral("again"), copy);
            QCOMPARE(cache()->getString(fixed), QStringLiteral("again"));
            cache()->remove(fixed);
            QVERIFY(!cache()->contains(copy));
        }
        QCOMPARE(known, KyCacheKeys::allKeys().size());

        // A text over the literal's characters but shorter is another key ("vantor://qt.app.service/logo").
        const QString logo = KyCacheKeys::logoUrl();
        // Cutting 3 characters turns ".../logoUrl" into ".../logo" at the same start address, so a
        // lookup by address alone would mistake it for the full key. fromRawData copies nothing,
        // so `logo` has to outlive `prefix`.
        const QString prefix = QString::fromRawData(logo.constData(), logo.size() - 3);
        QVERIFY(!cache()->isKnownKey(prefix));
        // If both texts led to one entry, the second write would replace "full" and the first
        // comparison below would fail.
        cache()->set(QStringLiteral("full"), logo);
        cache()->set(QStringLiteral("prefix"), prefix);
        QCOMPARE(cache()->getString(logo), QStringLiteral("full"));
        QCOMPARE(cache()->getString(prefix), QStringLiteral("prefix"));
        cache()->remove(prefix);
        cache()->remove(logo);

        // Fixed user keys still follow the store switch: nothing before sign-in, each user's own value after.
        const QString mirror = KyCacheKeys::settingVideoMirror();
        // User 52 is still open here, so the flag goes into that user's store and must be found
        // there again after the detour through user 53.
        cache()->set(true, mirror);
        cache()->closeUserStore();
        QCOMPARE(cache()->getBool(mirror, false), false);
        cache()->openUserStore(53);
        QCOMPARE(cache()->getBool(mirror, false), false);
        cache()->openUserStore(52);
        QCOMPARE(cache()->getBool(mirror, false), true);
        // Has to come before the close: with no user store open, the flag would stay in user 52's
        // files.
        cache()->remove(mirror);
        cache()->closeUserStore();
    }

    void userKeysAreDroppedBeforeSignIn()
    {
        const QString mirror = QStringLiteral("vantor://qt.user.service/setting/videoMirror");
        cache()->closeUserStore();
        // The defaults are true and 17 rather than false and 0, so the result proves that the
        // caller's value came back and not a built-in zero.
        QCOMPARE(cache()->getBool(mirror, true), true);
        QCOMPARE(cache()->getInt32(mirror, 17), 17);
        cache()->set(true, mirror);
        QVERIFY(!cache()->contains(mirror));

        // The earlier write must be gone for good, not held back and applied once a user signs in.
        cache()->openUserStore(41);
        QVERIFY(!cache()->contains(mirror));
        QCOMPARE(cache()->getBool(mirror, false), false);
        cache()->closeUserStore();
        // userStoreId() names the last user even after the close, whereas openUserStoreId()
        // becomes empty.
        QCOMPARE(cache()->userStoreId(), KyCachePrivate::computeUserStoreId(41));
    }

    void openingAnotherUserClosesThePrevious()
    {
        const QString key = QStringLiteral("vantor://qt.user.service/h5ConfigInfo");
        cache()->openUserStore(7);
        cache()->set(QStringLiteral("seven"), key);
        // Also shows that isMapped can say yes; without this the negative checks further down
        // would prove little.
        QVERIFY(isMapped(userDir(7)));

        // The same account again keeps the open store as it is.
        cache()->openUserStore(7);
        QCOMPARE(cache()->openUserStoreId(), KyCachePrivate::computeUserStoreId(7));
        QCOMPARE(cache()->getString(key), QStringLiteral("seven"));

        cache()->openUserStore(8);
        QCOMPARE(cache()->openUserStoreId(), KyCachePrivate::computeUserStoreId(8));
        QVERIFY(isMapped(userDir(8)));
        // Reading user 8's values is not enough to show that the previous store was closed, as its
        // files could remain mapped unnoticed.
        QVERIFY2(!isMapped(userDir(7)), "user 7's store is still mapped");
        QCOMPARE(cache()->getString(key), QString());
        cache()->set(QStringLiteral("eight"), key);

        // Going back shows that the switch closed user 7's store without losing its data, and that
        // user 8's "eight" did not end up in it.
        cache()->openUserStore(7);
        QCOMPARE(cache()->getString(key), QStringLiteral("seven"));
        QVERIFY(!isMapped(userDir(8)));

        cache()->closeUserStore();
        QVERIFY(cache()->openUserStoreId().isEmpty());
        QVERIFY(!isMapped(userDir(7)));
        QCOMPARE(cache()->getString(key), QString());
        QCOMPARE(cache()->userStoreId(), KyCachePrivate::computeUserStoreId(7));
    }

    void olderLayoutIsMovedOnFirstOpen()
    {
        const QString key = QStringLiteral("vantor://qt.user.service/setting/localRecordingFilePath");
        cache()->openUserStore(21);
        cache()->set(QStringLiteral("/home/录像"), key);
        // Closed before the rename, so the folder is not moved while its files are mapped, and the
        // next openUserStore really opens the store again.
        cache()->closeUserStore();
        moveToOlderLayout(21);
        QVERIFY(!QFileInfo::exists(userDir(21)));

        // Opening is what triggers the move: the value must be readable at once, the older folder
        // gone, and the data file in place under the user's id in the new folder.
        cache()->openUserStore(21);
        QCOMPARE(cache()->getString(key), QStringLiteral("/home/录像"));
        QVERIFY(!QFileInfo::exists(olderLayoutDir(21)));
        QVERIFY(QFileInfo::exists(userDir(21) + QLatin1Char('/') + KyCachePrivate::computeUserStoreId(21)));
        cache()->closeUserStore();
    }

    void olderLayoutIsKeptAfterAFailedCopy()
    {
        const QString key = QStringLiteral("vantor://qt.user.service/setting/wsTimeStamp");
        cache()->openUserStore(22);
        cache()->set(QStringLiteral("1700000000"), key);
        cache()->closeUserStore();
        moveToOlderLayout(22);
        // An entry that cannot be copied: a link to nothing.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/kycache-target"), olderLayoutDir(22) + "/broken"));
        // QDir::System is needed because Qt leaves broken links out of the list otherwise, and the
        // link is the very entry to be watched.
        const QStringList olderFiles = QDir(olderLayoutDir(22)).entryList(QDir::AllEntries | QDir::System);

        cache()->openUserStore(22);
        // Compares names, not contents: after a failed copy nothing may have been taken out of the
        // older folder.
        QCOMPARE(QDir(olderLayoutDir(22)).entryList(QDir::AllEntries | QDir::System), olderFiles);
        // The (possibly incomplete) new store opens and takes writes all the same.
        QCOMPARE(cache()->openUserStoreId(), KyCachePrivate::computeUserStoreId(22));
        // Writes a new value and reads that one, so the test does not depend on how much of the
        // old data was copied before the failure.
        cache()->set(QStringLiteral("1800000000"), key);
        QCOMPARE(cache()->getString(key), QStringLiteral("1800000000"));
        cache()->closeUserStore();
    }

    // Offset 0 inverts bytes 0 to 7 and offset 12 inverts bytes 12 to 19, while -1 empties the
    // file. Each row has its own user id, so no row starts from a store that another one damaged.
    void damagedStoreReadsEmptyAndTakesWrites_data()
    {
        QTest::addColumn<qint32>("userId");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("length header") << 31 << qint64(0);
        QTest::newRow("payload") << 32 << qint64(12);
        QTest::newRow("no bytes") << 33 << qint64(-1);
    }

    void damagedStoreReadsEmptyAndTakesWrites()
    {
        QFETCH(qint32, userId);
        QFETCH(qint64, offset);
        const QString text = QStringLiteral("vantor://qt.user.service/nameSupportCharacters");
        const QString flag = QStringLiteral("vantor://qt.user.service/setting/dualWindow");
        cache()->openUserStore(userId);
        cache()->set(QStringLiteral("abc"), text);
        cache()->set(true, flag);
        cache()->closeUserStore();

        const QString id = KyCachePrivate::computeUserStoreId(userId);
        // The store was closed just above, so the damage is met by the openUserStore call below,
        // which has to notice it and start over with an empty store.
        damage(userDir(userId) + QLatin1Char('/') + id, offset);

        // The loss leaves one line, which names the store but never its id (the store's key).
        KyLogCapture::clear();
        // The sink is set around the open alone, so the captured lines come from that call. It is
        // reset before the comparison, because a failing QCOMPARE leaves the function and would
        // leave the sink in place.
        KyLog::setSink(&KyLogCapture::captureLine);
        cache()->openUserStore(userId);
        KyLog::setSink(nullptr);
        QCOMPARE(KyLogCapture::lines(),
                 QStringList{QStringLiteral("UI KyCache the user store was damaged and its data discarded")});
        QCOMPARE(cache()->getString(text), QString());
        // The second key is gone as well: damage costs the whole store, not just the entry that
        // was hit.
        QCOMPARE(cache()->getBool(flag, false), false);
        cache()->set(QStringLiteral("xyz"), text);
        cache()->closeUserStore();
        // Closing and opening again shows that the new value reached the file and that the store
        // left by the discard can be loaded.
        cache()->openUserStore(userId);
        QCOMPARE(cache()->getString(text), QStringLiteral("xyz"));
        cache()->closeUserStore();
    }

    // The application store opens before the SDK writes the log: the line waits for the logger (the probe says
    // "logger ready" just before it lets the logger write).
    void damagedApplicationStoreIsLogged_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray line("UI KyCache the application store was damaged and its data discarded\n");
        QTest::newRow("payload") << qint64(12) << "get" << line;
        QTest::newRow("no bytes") << qint64(-1) << "get" << line;
        // The order of the two lines is the point: the report must follow "logger ready", which
        // shows that it was held until the logger could take it.
        QTest::newRow("logger ready later") << qint64(12) << "get-late" << QByteArray("logger ready\n") + line;
    }

    // Needs the probe, since the application store of the test process has been open since
    // initTestCase and would not meet damage done now. Each row works in a fresh data folder.
    void damagedApplicationStoreIsLogged()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, command);
        QFETCH(QByteArray, expected);
        QTemporaryDir dataHome(KyTest::sandboxDir() + QStringLiteral("/probe-XXXXXX"));
        const QString key = QStringLiteral("vantor://qt.app.service/logoUrl");
        QByteArray log;
        QCOMPARE(runProbe({QStringLiteral("set"), key, QStringLiteral("6869")}, dataHome.path(), &log), QByteArray());
        // An intact store must log nothing, so whatever the second run logs is due to the damage.
        QCOMPARE(log, QByteArray());

        // Computed in this process but used for the probe's file, so the id must not depend on the
        // data folder, which differs between the two.
        const QString id = KyCachePrivate::computeApplicationStoreId();
        damage(dataHome.path() + QStringLiteral("/kycache-probe/Cache/") + id, offset);
        // The lost value reads as empty, so the probe prints nothing and still exits normally.
        QCOMPARE(runProbe({command, key}, dataHome.path(), &log), QByteArray());
        QCOMPARE(log, expected);
    }

    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("hangup");
        QTest::newRow("chinese") << QStringLiteral("会议室 李明");
        QTest::newRow("mixed scripts and emoji") << QStringLiteral("café – Ünïcode 😀 ∑");
        // The length 3 is given because the text would otherwise end at the nul, after one
        // character.
        QTest::newRow("embedded nul") << QString::fromUtf16(u"a\0b", 3);
        // 5000 characters that take three bytes each in UTF-8, so 15000 bytes: a size counted in
        // characters would cut the text short.
        QTest::newRow("long") << QString(5000, QChar(0x4F1A));
    }

    void textsRoundTrip()
    {
        QFETCH(QString, text);
        const QString key = QStringLiteral("vantor://qt.app.service/meetingResume/endReason");
        cache()->set(text, key);
        QCOMPARE(cache()->getString(key), text);
        QCOMPARE(cache()->getStringList(key + QStringLiteral("-absent")), QByteArrayList());
    }

    void textListsRoundTrip()
    {
        const QString key = QStringLiteral("vantor://qt.app.service/setting/remoteVirtualBgUrls");
        // The empty text in the middle must keep its place; skipping it would leave two items and
        // shift the last one.
        const QStringList list{QStringLiteral("https://例え.example/背景1.png"), QString(), QStringLiteral("vbr_02")};
        cache()->set(list, key);
        const QByteArrayList stored = cache()->getStringList(key);
        QCOMPARE(stored.size(), list.size());
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(QString::fromUtf8(stored.at(i)), list.at(i));

        // An empty list has to replace the stored one, not count as nothing to write.
        cache()->set(QStringList(), key);
        QCOMPARE(cache()->getStringList(key), QByteArrayList());
    }

    // One key is reused for every type, so each write also has to replace a value of another kind.
    // The reads pass 0 or false as the default, which differs from each value written, so a failed
    // read cannot pass.
    void typedValuesRoundTrip()
    {
        const QString key = QStringLiteral("vantor://qt.app.service/setting/renderData");
        cache()->set(std::numeric_limits<qint32>::min(), key);
        QCOMPARE(cache()->getInt32(key, 0), std::numeric_limits<qint32>::min());
        cache()->set(std::numeric_limits<quint32>::max(), key);
        QCOMPARE(cache()->getUInt32(key, 0), std::numeric_limits<quint32>::max());
        // A uint32 written value read back as int64 gives the same number.
        QCOMPARE(cache()->getInt64(key, 0), qint64(std::numeric_limits<quint32>::max()));
        cache()->set(std::numeric_limits<qint64>::min(), key);
        QCOMPARE(cache()->getInt64(key, 0), std::numeric_limits<qint64>::min());
        cache()->set(std::numeric_limits<quint64>::max(), key);
        QCOMPARE(cache()->getUInt64(key, 0), std::numeric_limits<quint64>::max());
        cache()->set(1.5f, key);
        QCOMPARE(cache()->getFloat(key, 0), 1.5f);
        cache()->set(-2.25e300, key);
        QCOMPARE(cache()->getDouble(key, 0), -2.25e300);
        cache()->set(true, key);
        QCOMPARE(cache()->getBool(key, false), true);
        // A C++ string literal converts to bool more readily than to QString, so without an
        // overload of its own this call would store true. Reading the text back rules that out.
        cache()->set("user hangup", key);
        QCOMPARE(cache()->getString(key), QStringLiteral("user hangup"));

        // Absent keys give the caller's default for every kind.
        const QString absent = QStringLiteral("vantor://qt.app.service/absent");
        QCOMPARE(cache()->getInt32(absent, -3), -3);
        QCOMPARE(cache()->getUInt32(absent, 3u), 3u);
        QCOMPARE(cache()->getInt64(absent, -4), qint64(-4));
        QCOMPARE(cache()->getUInt64(absent, 4u), quint64(4));
        QCOMPARE(cache()->getFloat(absent, 0.5f), 0.5f);
        QCOMPARE(cache()->getDouble(absent, 0.25), 0.25);
        QCOMPARE(cache()->getString(absent), QString());
    }

    void removeKeysLooksOnlyInTheFirstKeysStore()
    {
        const QString mirror = QStringLiteral("vantor://qt.user.service/setting/videoMirror");
        const QString logo = QStringLiteral("vantor://qt.app.service/logoUrl");
        cache()->openUserStore(50);
        cache()->set(true, mirror);
        cache()->set(QStringLiteral("logo"), logo);

        // The first key picks the user store, and `logo` is looked for only there, so its entry in
        // the application store survives. The second round swaps the order, and the user's flag
        // survives instead.
        cache()->removeKeys({mirror, logo});
        QVERIFY(!cache()->contains(mirror));
        QCOMPARE(cache()->getString(logo), QStringLiteral("logo"));

        cache()->set(true, mirror);
        cache()->removeKeys({logo, mirror});
        QVERIFY(!cache()->contains(logo));
        QVERIFY(cache()->contains(mirror));

        // An empty list has no first key to pick a store from and must simply do nothing.
        cache()->removeKeys({});
        // The first key belongs to no store, so the call removes nothing, although `mirror` by
        // itself would have been found.
        cache()->removeKeys({QStringLiteral("vantor://nowhere/x"), mirror});
        QVERIFY(cache()->contains(mirror));
        cache()->closeUserStore();
    }
};

KY_TEST_MAIN(TestKyCache)
#include "tst_kycache.moc"
