/*
 * Runs one shared ErrorCodeHelper instance through table lookups, loading of an error table from
 * disk, the texts for numeric codes, a capability question and the daily timer. Tests feed it
 * through static hooks (cache path, UI language, capability) and read back its texts, its version
 * and the log lines caught by KyLogCapture. Because the instance outlives a test, cleanup() drops
 * the hooks and the translator and loads the built-in table again. The checks on the still
 * unloaded helper have to stay in initTestCase(), which QtTest runs before anything else. Many
 * expected values mirror the bundled JSON and the .qm translations, so a change there needs a
 * matching change here.
 */
#include "kytest.h"
#include "kyuilanguage.h"

#include "errors/errorcodehelper.h"
#include "kylogcapture.h"
#include "logmessage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {
// Reads the bundled table straight from the resources, without the helper, so its content can be
// checked on its own. A failed open or unparsable JSON both end in an empty object, which callers
// notice as a missing language or key.
QJsonObject builtInTable()
{
    QFile file(QStringLiteral(":/raw/errorcode.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Returns the path of the written file, or a null string if it could not be opened. The QFile
// closes when the function returns, so the bytes are flushed before a caller loads the path.
// Truncate lets data rows reuse a name without leftovers from a longer earlier file.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = KyTest::sandboxDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return path;
}

// Builds the smallest table the helper accepts: a version and the three languages, with SIG:422 as
// the sole key. The default version differs from the built-in 3.4.015, so version() tells which
// table is in force.
QByteArray tableWith(const QString &zhCN, const QString &zhTW, const QString &enUS,
                     const QString &version = QStringLiteral("9.9.9"))
{
    QJsonObject root;
    root.insert(QStringLiteral("version"), version);
    root.insert(QStringLiteral("zh_CN"), QJsonObject{{QStringLiteral("SIG:422"), zhCN}});
    root.insert(QStringLiteral("zh_TW"), QJsonObject{{QStringLiteral("SIG:422"), zhTW}});
    root.insert(QStringLiteral("en_US"), QJsonObject{{QStringLiteral("SIG:422"), enUS}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Built-in texts of SIG:422, the key that tableWith() also fills. Seeing one of these after a load
// means the built-in table answered and not a copy.
const QString kKickedZh = QStringLiteral("您已被主持人移出会议");
const QString kKickedEn = QStringLiteral("You are kicked out by chairman.");
// Expected both for call code 1002 and for account codes the helper does not know. The Chinese
// string is what appears with no translator installed, the English one what en_US.qm yields.
const QString kCannotReach = QStringLiteral("无法连接服务器，请稍后重试");
const QString kCannotReachEn = QStringLiteral("Unable to connect to server. Please try again later");
} // namespace

class TestErrorCodeHelper : public QObject
{
    Q_OBJECT

    ErrorCodeHelper *helper() { return ErrorCodeHelper::instance(); }

    // Installs the translation of `language` for the current test row; an empty language leaves the source texts.
    void useTranslation(const QString &language)
    {
        // Destroying a QTranslator also removes it from the application, so this is enough to undo
        // an earlier installation.
        m_translator.reset();
        if (language.isEmpty())
            return;
        m_translator = std::make_unique<QTranslator>();
        // A failed load marks the row as failed and returns before the translator is installed.
        QVERIFY(m_translator->load(QStringLiteral(":/translations/%1.qm").arg(language)));
        // The application keeps only the raw pointer and takes no ownership, so m_translator has
        // to hold the object for as long as texts are looked up.
        QCoreApplication::installTranslator(m_translator.get());
    }

    // Owns the installed translator, or is null while source texts are in use. cleanup() resets
    // it, so a language does not carry over to the next row.
    std::unique_ptr<QTranslator> m_translator;

private slots:
    // Depends on running first: once any load has happened, the empty lookups below can no longer
    // be observed. It finishes with the built-in table in force, which is the state the first test
    // starts from.
    void initTestCase()
    {
        // Nothing is loaded by creating the object: reason keys stay empty until the adaptor's load.
        QVERIFY(helper()->descriptionForKey(QStringLiteral("SIG:422"), QStringLiteral("zh_CN")).isEmpty());
        QVERIFY(helper()->version().isEmpty());
        // A damaged copy at the first load must not leave the client without texts.
        const QString damaged =
            writeFile(QStringLiteral("first.json"), QByteArray("{\"version\":\"9.9.9\",\"zh_CN\":{"));
        QVERIFY(!damaged.isEmpty());
        helper()->loadErrorCodes(damaged);
        // The damaged file does carry a version, 9.9.9. Reading 3.4.015 shows that nothing was
        // taken from it, not even the part before the break.
        QCOMPARE(helper()->version(), QStringLiteral("3.4.015"));
        QCOMPARE(helper()->descriptionForKey(QStringLiteral("SIG:422"), QStringLiteral("zh_CN")), kKickedZh);
    }

    // Runs before each data row, not just once per test function, so the exact log comparisons
    // below see the lines of a single row.
    void init()
    {
        KyLogCapture::clear();
        KyLog::setSink(&KyLogCapture::captureLine);
    }

    // Runs after each row, including one that stopped at a failed check, so tests need not undo
    // their own hooks on early exit.
    void cleanup()
    {
        // The sink goes first, so the reload at the end is not captured.
        KyLog::setSink(nullptr);
        m_translator.reset();
        // Hooks may hold references to locals of a test function that has already returned, so
        // they are dropped before the helper is used again.
        ErrorCodeHelper::setCachePathReader(nullptr);
        KyUiLanguage::setReader(nullptr);
        ErrorCodeHelper::setCapabilitySupported(nullptr);
        // An empty path selects the built-in table. Without this a one-key table loaded by one row
        // would still answer lookups in the next.
        helper()->loadErrorCodes(QString());
    }

    void builtInTableHoldsEveryKeyPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("count");

        // Expected number of keys per domain prefix and language. The languages are not equally
        // complete: CHARGE has 112 keys in zh_CN but 106 in zh_TW, and CCC has 29 in zh_CN but 24
        // in en_US. Adding or removing a key in the JSON means adjusting the number here.
        const struct
        {
            const char *domain;
            int zhCN, zhTW, enUS;
        } domains[] = {{"SIG", 106, 106, 106}, {"CHARGE", 112, 106, 112}, {"CCC", 29, 29, 24}, {"REC", 26, 26, 26},
                       {"SURV", 3, 3, 3},      {"PS", 1, 1, 1},           {"STATE", 1, 1, 1}};
        // Seven domains times three languages give 21 rows, so a wrong count names both the domain
        // and the language.
        for (const auto &d : domains) {
            QTest::addRow("zh_CN %s", d.domain) << "zh_CN" << d.domain << d.zhCN;
            QTest::addRow("zh_TW %s", d.domain) << "zh_TW" << d.domain << d.zhTW;
            QTest::addRow("en_US %s", d.domain) << "en_US" << d.domain << d.enUS;
        }
    }

    void builtInTableHoldsEveryKeyPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, domain);
        QFETCH(int, count);

        const QJsonObject table = builtInTable();
        QVERIFY(table.value(language).isObject());
        const QJsonObject texts = table.value(language).toObject();
        int found = 0;
        for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
            // Compares the whole part before the first colon, so "SIG:422" counts for SIG, and a
            // domain that merely starts with the same letters would not.
            if (it.key().section(QLatin1Char(':'), 0, 0) != domain)
                continue;
            ++found;
            QVERIFY2(it.value().isString(), qPrintable(it.key()));
            // Only the rows that are blank on purpose may be empty.
            if (it.key() != QLatin1String("SIG:491"))
                QVERIFY2(!it.value().toString().isEmpty(), qPrintable(language + QLatin1Char(' ') + it.key()));
        }
        // An exact count catches surplus keys as well as missing ones.
        QCOMPARE(found, count);
    }

    // Picks keys at the edges of ranges and in their gaps, plus some that one language lacks. Rows
    // marked present need a non-empty text in zh_TW and en_US, since the test also reads them
    // through the helper; SIG:491, present but blank, would fail here.
    void builtInTableKeysAndGaps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inZhCN");
        QTest::addColumn<bool>("inZhTW");
        QTest::addColumn<bool>("inEnUS");

        QTest::newRow("SIG range end") << "SIG:4461" << true << true << true;
        QTest::newRow("SIG gap 418") << "SIG:418" << false << false << false;
        QTest::newRow("SIG gap 4462") << "SIG:4462" << false << false << false;
        QTest::newRow("CHARGE 645 not in zh_TW") << "CHARGE:645" << true << false << true;
        QTest::newRow("CHARGE 648 not in zh_TW") << "CHARGE:648" << true << false << true;
        QTest::newRow("CHARGE 706 not in zh_TW") << "CHARGE:706" << true << false << true;
        QTest::newRow("CHARGE 707 not in zh_TW") << "CHARGE:707" << true << false << true;
        QTest::newRow("CHARGE 649 everywhere") << "CHARGE:649" << true << true << true;
        QTest::newRow("CHARGE gap 663") << "CHARGE:663" << false << false << false;
        QTest::newRow("CCC 600 not in en_US") << "CCC:600" << true << true << false;
        QTest::newRow("CCC 604 not in en_US") << "CCC:604" << true << true << false;
        QTest::newRow("CCC 501 everywhere") << "CCC:501" << true << true << true;
        QTest::newRow("REC 512") << "REC:512" << true << true << true;
        QTest::newRow("REC gap 510") << "REC:510" << false << false << false;
    }

    void builtInTableKeysAndGaps()
    {
        QFETCH(QString, key);
        QFETCH(bool, inZhCN);
        QFETCH(bool, inZhTW);
        QFETCH(bool, inEnUS);

        const QJsonObject table = builtInTable();
        // contains() tells an absent key from one with a blank text, which descriptionForKey()
        // cannot do because both read as empty.
        QCOMPARE(table.value(QStringLiteral("zh_CN")).toObject().contains(key), inZhCN);
        QCOMPARE(table.value(QStringLiteral("zh_TW")).toObject().contains(key), inZhTW);
        QCOMPARE(table.value(QStringLiteral("en_US")).toObject().contains(key), inEnUS);
        // What the table lacks reads as the empty text, with no fall-back to another language.
        QCOMPARE(helper()->descriptionForKey(key, QStringLiteral("zh_TW")).isEmpty(), !inZhTW);
        QCOMPARE(helper()->descriptionForKey(key, QStringLiteral("en_US")).isEmpty(), !inEnUS);
    }

    // Covers two different rules. An unrecognised language name, including "" and the lower-case
    // "zh_cn", reads the English texts; a recognised language that lacks a key gives an empty text
    // and does not borrow one.
    void descriptionForKeyPerLanguage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");

        QTest::newRow("420 zh_CN") << "SIG:420"
                                   << "zh_CN"
                                   << "号码不正确";
        QTest::newRow("420 zh_TW") << "SIG:420"
                                   << "zh_TW"
                                   << "號碼不正確";
        QTest::newRow("420 en_US") << "SIG:420"
                                   << "en_US"
                                   << "Invalid Number.";
        QTest::newRow("422 zh_CN") << "SIG:422"
                                   << "zh_CN" << QString(kKickedZh);
        QTest::newRow("422 zh_TW") << "SIG:422"
                                   << "zh_TW"
                                   << "您已被主持人移出會議";
        QTest::newRow("422 en_US") << "SIG:422"
                                   << "en_US" << QString(kKickedEn);
        QTest::newRow("422 other language reads English") << "SIG:422"
                                                          << "de_DE" << QString(kKickedEn);
        QTest::newRow("422 empty language reads English") << "SIG:422"
                                                          << "" << QString(kKickedEn);
        QTest::newRow("422 language names compare exactly") << "SIG:422"
                                                            << "zh_cn" << QString(kKickedEn);
        QTest::newRow("789 zh_CN") << "SIG:789"
                                   << "zh_CN"
                                   << "录制已停止";
        QTest::newRow("789 zh_TW") << "SIG:789"
                                   << "zh_TW"
                                   << "錄製已停止";
        QTest::newRow("789 en_US") << "SIG:789"
                                   << "en_US"
                                   << "Recording has been stopped";
        QTest::newRow("PS 400 zh_CN") << "PS:400"
                                      << "zh_CN"
                                      << "不支持跨云呼叫";
        QTest::newRow("PS 400 zh_TW") << "PS:400"
                                      << "zh_TW"
                                      << "不支援跨雲呼叫";
        QTest::newRow("PS 400 en_US") << "PS:400"
                                      << "en_US"
                                      << "Cross-cloud calls are not supported";
        // These keys read the same in the three languages, so STATE:200 is Chinese even under
        // en_US and UNKONWN is compared in exactly this spelling. SIG:491 is in the table with a
        // blank text while SIG:9999 is absent, yet both come back empty.
        for (const char *language : {"zh_CN", "zh_TW", "en_US"}) {
            QTest::addRow("STATE 200 %s", language) << "STATE:200" << language << "成功";
            QTest::addRow("423 %s", language) << "SIG:423" << language << "UNKONWN";
            QTest::addRow("1404 %s", language) << "SIG:1404" << language << "UNKONWN";
            QTest::addRow("491 %s", language) << "SIG:491" << language << "";
            QTest::addRow("unknown key %s", language) << "SIG:9999" << language << "";
        }
        // zh_CN and en_US do have CHARGE:645, so the empty result shows that zh_TW does not fall
        // back to them.
        QTest::newRow("CHARGE 645 zh_TW") << "CHARGE:645"
                                          << "zh_TW"
                                          << "";
    }

    void descriptionForKeyPerLanguage()
    {
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(helper()->descriptionForKey(key, language), text);
    }

    // Without a language argument the helper asks KyUiLanguage at the time of the call, so a
    // switch of language takes effect without reloading the table.
    void descriptionForKeyUsesTheCurrentLanguage()
    {
        const QString key = QStringLiteral("SIG:422");
        // No reader is installed yet, and the lookup then behaves as zh_CN.
        QCOMPARE(helper()->descriptionForKey(key), kKickedZh);

        QString language = QStringLiteral("en_US");
        // Captured by reference, so assigning to the local is enough to change the answer for the
        // next lookup.
        KyUiLanguage::setReader([&language] { return language; });
        QCOMPARE(helper()->descriptionForKey(key), kKickedEn);
        language = QStringLiteral("zh_TW");
        QCOMPARE(helper()->descriptionForKey(key), QStringLiteral("您已被主持人移出會議"));

        // Removes the reader while the captured local still exists, then checks that the zh_CN
        // default is back.
        KyUiLanguage::setReader(nullptr);
        QCOMPARE(helper()->descriptionForKey(key), kKickedZh);
    }

    // A copy on disk is used only when it is a complete table; anything else keeps the built-in texts.
    void cachedCopyIsUsedOnlyWhenComplete_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("used");

        // The one-character texts cannot be mistaken for built-in ones, so a lookup shows which
        // table answered.
        QTest::newRow("complete copy") << tableWith(QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("A"))
                                       << true;
        QTest::newRow("broken JSON") << QByteArray("{\"version\":\"9.9.9\",\"zh_CN\":{\"SIG:422\":\"甲\"") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("top-level array") << QByteArray("[1,2]") << false;
        QByteArray notUtf8 = tableWith(QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("A"));
        // Swaps the three UTF-8 bytes of the character for a single 0xff, a byte that never occurs
        // in UTF-8. The JSON structure around it stays intact, so only the encoding is wrong.
        notUtf8.replace("甲", "\xff");
        QTest::newRow("not UTF-8") << notUtf8 << false;
        // Valid JSON with a version and two languages: one missing language is enough for the
        // whole copy to be refused.
        QJsonObject noEnglish = QJsonDocument::fromJson(tableWith("甲", "乙", "A")).object();
        noEnglish.remove(QStringLiteral("en_US"));
        QTest::newRow("language missing") << QJsonDocument(noEnglish).toJson() << false;
        // Puts en_US back as a plain string, so the name is present but has the wrong type. A
        // check for the key alone would let this row through.
        QJsonObject textLanguage = noEnglish;
        textLanguage.insert(QStringLiteral("en_US"), QStringLiteral("A"));
        QTest::newRow("language not an object") << QJsonDocument(textLanguage).toJson() << false;
    }

    void cachedCopyIsUsedOnlyWhenComplete()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, used);

        // A rejected copy must bring back the built-in texts, not keep whatever was loaded before.
        helper()->loadErrorCodes(writeFile(QStringLiteral("previous.json"), tableWith("丙", "丁", "B", "8.8.8")));
        // Confirms that the earlier copy really was loaded. Otherwise a refused copy could seem to
        // restore the built-in texts when they had never been replaced.
        QCOMPARE(helper()->version(), QStringLiteral("8.8.8"));
        // Leaves only the load under test to be counted in the log check at the end.
        KyLogCapture::clear();

        // The row name goes into the file name, so rows do not overwrite each other's files and a
        // failing one can be matched to its input.
        const QString path = writeFile(QStringLiteral("errorcode-%1.json").arg(QTest::currentDataTag()), content);
        QVERIFY(!path.isEmpty());
        // Calling loadErrorCodes() without an argument takes the path from this reader, unlike the
        // explicit path used for the previous table.
        ErrorCodeHelper::setCachePathReader([path] { return path; });
        helper()->loadErrorCodes();

        const QString key = QStringLiteral("SIG:422");
        // The three languages are checked together with the version, because a copy counts as a
        // whole: it replaces everything or nothing, never a single language.
        QCOMPARE(helper()->descriptionForKey(key, QStringLiteral("zh_CN")), used ? QStringLiteral("甲") : kKickedZh);
        QCOMPARE(helper()->descriptionForKey(key, QStringLiteral("zh_TW")),
                 used ? QStringLiteral("乙") : QStringLiteral("您已被主持人移出會議"));
        QCOMPARE(helper()->descriptionForKey(key, QStringLiteral("en_US")), used ? QStringLiteral("A") : kKickedEn);
        QCOMPARE(helper()->version(), used ? QStringLiteral("9.9.9") : QStringLiteral("3.4.015"));
        // The copy replaces the whole table, not just the keys it holds.
        QCOMPARE(helper()->descriptionForKey(QStringLiteral("SIG:420"), QStringLiteral("zh_CN")).isEmpty(), used);
        // A refused copy logs exactly one line and an accepted one logs none. The lookups above
        // must stay silent too, or this count would be off.
        QCOMPARE(KyLogCapture::lines().size(), used ? 0 : 1);
    }

    // Paths that cannot be opened as a file: none at all, one inside a folder that does not exist,
    // and a folder itself.
    void missingCopyUsesTheBuiltInTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no path") << QString();
        QTest::newRow("no such file") << KyTest::sandboxDir() + QStringLiteral("/absent/errorcode.json");
        QTest::newRow("a directory") << KyTest::sandboxDir();
    }

    void missingCopyUsesTheBuiltInTable()
    {
        QFETCH(QString, path);
        // Starts from a foreign table, so the built-in texts below can only come from the load
        // under test.
        helper()->loadErrorCodes(writeFile(QStringLiteral("other.json"), tableWith("甲", "乙", "A")));
        ErrorCodeHelper::setCachePathReader([path] { return path; });
        QCOMPARE(ErrorCodeHelper::cachePath(), path);
        helper()->loadErrorCodes();
        QCOMPARE(helper()->descriptionForKey(QStringLiteral("SIG:422"), QStringLiteral("zh_CN")), kKickedZh);
        QCOMPARE(helper()->version(), QStringLiteral("3.4.015"));
    }

    // For codes of zero or below only the reason counts, and only SIG:491 has a text; for positive
    // codes only the code counts. An empty translation means no translator, so the Chinese source
    // text is expected.
    void callResponseDescription_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");

        QTest::newRow("0 SIG:491") << "" << 0 << "SIG:491"
                                   << "已在其他终端处理";
        QTest::newRow("negative SIG:491") << "" << -3 << "SIG:491"
                                          << "已在其他终端处理";
        QTest::newRow("0 SIG:491 en_US") << "en_US" << 0 << "SIG:491"
                                         << "Processed at another device";
        QTest::newRow("0 SIG:491 zh_TW") << "zh_TW" << 0 << "SIG:491"
                                         << "已在其他終端處理";
        QTest::newRow("0 empty reason") << "" << 0 << ""
                                        << "";
        // The table does have a text for SIG:422, so the empty result shows that this method does
        // not look reasons up there.
        QTest::newRow("0 other reason") << "" << 0 << "SIG:422"
                                        << "";
        QTest::newRow("0 reason compared exactly") << "" << 0 << "SIG:4911"
                                                   << "";
        QTest::newRow("1002") << "" << 1002 << "" << QString(kCannotReach);
        // Given both a known code and the known reason, the code decides: the result is the 1002
        // text and not the one for SIG:491.
        QTest::newRow("1002 en_US") << "en_US" << 1002 << "SIG:491" << QString(kCannotReachEn);
        QTest::newRow("1006") << "" << 1006 << ""
                              << "无效的号码，请重新输入";
        QTest::newRow("1006 en_US") << "en_US" << 1006 << ""
                                    << "Invalid number, please enter again";
        QTest::newRow("5") << "" << 5 << ""
                           << "";
        QTest::newRow("positive code ignores SIG:491") << "" << 1 << "SIG:491"
                                                       << "";
    }

    void callResponseDescription()
    {
        QFETCH(QString, translation);
        QFETCH(int, code);
        QFETCH(QString, reason);
        QFETCH(QString, text);

        // Has to come before the call, since the translator must be installed when the helper
        // picks its text.
        useTranslation(translation);
        QCOMPARE(helper()->callResponseDescription(code, reason), text);
        // One line is logged per call, even when the result is empty. For code 0 and reason
        // SIG:491 it ends in "code: 0, reason:SIG:491", with no space after the second colon.
        QCOMPARE(KyLogCapture::lines(),
                 QStringList{QStringLiteral("UI ErrorCodeHelper::callResponseDescription, code: %1, reason:%2")
                                 .arg(code)
                                 .arg(reason)});
    }

    // Pins which account codes follow the installed translation and which stay Chinese whatever
    // the language. The comparison is exact, so the wording and capitals of the English texts are
    // fixed as they stand.
    void apiErrorDescription_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");

        // Repeats three codes under no translator, en_US and zh_TW with one expected text. The
        // 8002 text differs from that of 1001 only in its ASCII comma and the space after it, yet
        // 1001 reads English under en_US and 8002 does not.
        for (const char *language : {"", "en_US", "zh_TW"}) {
            QTest::addRow("2004 as is [%s]", language) << language << 2004 << "登录失败，用户名或密码不正确";
            QTest::addRow("1030 as is [%s]", language) << language << 1030 << "您登录失败过于频繁，请30分钟后再试";
            QTest::addRow("8002 ASCII comma [%s]", language) << language << 8002 << "无效的号码, 请重新输入";
        }
        QTest::newRow("1001") << "" << 1001 << "无效的号码，请重新输入";
        QTest::newRow("1001 en_US") << "en_US" << 1001 << "Invalid number, please enter again";
        QTest::newRow("1024 en_US") << "en_US" << 1024 << "The number has not been registered.";
        QTest::newRow("2036 en_US") << "en_US" << 2036 << "The number has not been registered.";
        QTest::newRow("2001 en_US") << "en_US" << 2001 << "Incorrect username or password";
        QTest::newRow("2001 zh_TW") << "zh_TW" << 2001 << "使用者名稱或密碼不正確";
        QTest::newRow("2030 en_US") << "en_US" << 2030 << "Wrong format of phone number";
        QTest::newRow("2034 en_US") << "en_US" << 2034 << "wrong verification Code";
        QTest::newRow("3069 en_US") << "en_US" << 3069 << "This user name is unavailable, please re-enter";
        QTest::newRow("4106 en_US") << "en_US" << 4106
                                    << "Your operation is too frequent, please try again in 24 hours";
        QTest::newRow("600003 en_US") << "en_US" << 600003 << "mail isn't exist";
        QTest::newRow("40000017 en_US")
            << "en_US" << 40000017 << "The account has been disabled. For recovery, please contact the administrator!";
        // Translated rows without an English text stay Chinese for English users.
        QTest::newRow("2032 en_US") << "en_US" << 2032 << "手机号已注册";
        QTest::newRow("4103 en_US") << "en_US" << 4103 << "您登录失败过于频繁，请30分钟后再试";
        QTest::newRow("1000010 en_US") << "en_US" << 1000010 << "注册不成功，不支持使用该号段或用户名包含敏感信息";
        QTest::newRow("1000016 en_US") << "en_US" << 1000016 << "您的操作过于频繁，请30分钟后再试";
        QTest::newRow("1000017 en_US") << "en_US" << 1000017 << "密码输入错误次数过多，请30分钟后再试";
        // The same code stays Chinese under en_US but changes here, so its text does pass through
        // the translator and merely has no English entry.
        QTest::newRow("1000017 zh_TW") << "zh_TW" << 1000017 << "密碼輸入錯誤次數過多，請30分鐘後再試";
        QTest::newRow("3904")
            << "" << 3904 << "录制的存储空间已满，您无法开始录制。请删除已有的录制视频，或联系管理员购买更多存储空间。";
    }

    void apiErrorDescription()
    {
        QFETCH(QString, translation);
        QFETCH(int, code);
        QFETCH(QString, text);

        useTranslation(translation);
        QCOMPARE(helper()->apiErrorDescription(code), text);
        // Known codes are silent, unlike callResponseDescription(), which logs each call.
        QVERIFY(KyLogCapture::lines().isEmpty());
    }

    // Codes without an entry share the cannot-connect text, and that text is translated. 4104 lies
    // between the known 4103 and 4106, so neighbours do not count as a range. 1002 gives the same
    // words in callResponseDescription(), but here it arrives as an unknown code and is logged.
    void apiErrorDescriptionOfUnknownCodesLogs_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");

        QTest::newRow("0") << "" << 0 << QString(kCannotReach);
        QTest::newRow("0 en_US") << "en_US" << 0 << QString(kCannotReachEn);
        QTest::newRow("4104 en_US") << "en_US" << 4104 << QString(kCannotReachEn);
        QTest::newRow("-1") << "" << -1 << QString(kCannotReach);
        QTest::newRow("1002 is no account code") << "" << 1002 << QString(kCannotReach);
    }

    void apiErrorDescriptionOfUnknownCodesLogs()
    {
        QFETCH(QString, translation);
        QFETCH(int, code);
        QFETCH(QString, text);

        useTranslation(translation);
        QCOMPARE(helper()->apiErrorDescription(code), text);
        // The line is matched letter for letter, "resonese" included, so a change of wording in
        // the helper must be made here as well.
        QCOMPARE(KyLogCapture::lines(), QStringList{QStringLiteral("UI API resonese error code: %1").arg(code)});
    }

    void isCapabilityEnabled()
    {
        // With no hook installed the answer is no.
        QVERIFY(!helper()->isCapabilityEnabled(2001));

        QList<int> asked;
        bool supported = true;
        // Records the ids the helper asks about and answers with a value the test can change
        // between calls.
        ErrorCodeHelper::setCapabilitySupported([&](int id) {
            asked.append(id);
            return supported;
        });
        QVERIFY(helper()->isCapabilityEnabled(2001));
        // The argument 2001 is not passed on as it is: the hook is asked once, with id 18.
        QCOMPARE(asked, QList<int>{18});
        // The hook would still say yes here, so this refusal comes from the helper itself.
        QVERIFY(!helper()->isCapabilityEnabled(4104));
        supported = false;
        // The changed answer takes effect at once, so the earlier yes was not remembered.
        QVERIFY(!helper()->isCapabilityEnabled(2001));
    }

    // Milliseconds until the next 04:00. At 04:00 exactly the answer is a full day, not zero. Half
    // a second before gives the full day too, since less than a whole second left counts as none.
    // One second after leaves 86400 - 1 = 86399 s, and 22:30 leaves 5.5 hours, or 19800000 ms.
    void dailyTimerInterval_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<qint64>("interval");

        QTest::newRow("midnight") << QTime(0, 0) << qint64(4 * 3600 * 1000);
        QTest::newRow("a second before") << QTime(3, 59, 59) << qint64(1000);
        QTest::newRow("half a second before") << QTime(3, 59, 59, 500) << qint64(86400000);
        QTest::newRow("at four") << QTime(4, 0) << qint64(86400000);
        QTest::newRow("a second after") << QTime(4, 0, 1) << qint64(86399000);
        QTest::newRow("evening") << QTime(22, 30) << qint64(5.5 * 3600 * 1000);
    }

    void dailyTimerInterval()
    {
        QFETCH(QTime, now);
        QFETCH(qint64, interval);
        // A date without a daylight-saving change, so every local day has 24 hours.
        QCOMPARE(ErrorCodeHelper::dailyTimerInterval(QDateTime(QDate(2024, 1, 15), now)), interval);
    }

    void timerRunsFromStartSignalUntilTimeOut()
    {
        // The timer is not exposed, so it is found as a QTimer child of the helper; making it
        // anything else than a child would break this lookup.
        auto *timer = helper()->findChild<QTimer *>();
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        // Stopping an idle timer must be harmless.
        helper()->onTimeOut();
        QVERIFY(!timer->isActive());

        // The clock moves on while the signal is handled, so the expected interval is taken on
        // both sides of it.
        const qint64 before = ErrorCodeHelper::dailyTimerInterval(QDateTime::currentDateTime());
        emit helper()->startTimerSignal();
        const qint64 after = ErrorCodeHelper::dailyTimerInterval(QDateTime::currentDateTime());
        // Checked without running the event loop, so the signal has to start the timer before emit
        // returns.
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        // The next 04:00 as seen just before and just after arming (the two differ only across 04:00 itself).
        const qint64 armed = timer->interval();
        // When a second ticks over in between, say 5000 before and 4000 after, a value from 4000
        // to 5000 passes. If 04:00 falls in between, the interval jumps up, for instance from 1000
        // to 86400000; the range test cannot hold then, and only the two equality tests can.
        QVERIFY2(armed == before || armed == after || (armed <= before && armed >= after),
                 qPrintable(QString::number(armed)));

        // The timer repeats, so it ends only because onTimeOut() stops it. This also leaves the
        // shared helper with an idle timer, as it was found.
        helper()->onTimeOut();
        QVERIFY(!timer->isActive());
    }
};

// The Q_OBJECT class lives in this source file and not in a header, so the moc output has to be
// included after its definition.
KY_TEST_MAIN(TestErrorCodeHelper)
#include "tst_errorcodehelper.moc"
