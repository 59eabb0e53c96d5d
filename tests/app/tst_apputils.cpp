/*
 * Checks the helpers of AppUtils: build number and version rules, input validators, text wrapping
 * and eliding, image compression, file removal and listing, the media file filter and the error
 * box that ends the application. Tables of rows feed many of the rules, while files in a temporary
 * folder that stands for the executable's directory, and replaceable callbacks, supply the outside
 * input. init() resets the build and version state before each test; a callback stays until a test
 * replaces or clears it. The test that really quits has to stay last.
 */
#include "apppaths.h"
#include "apputils.h"
#include "kytest.h"

#include <QImage>
#include <QImageReader>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// Overwrites what is there, so a row never sees text from an earlier one. A QVERIFY that fails
// here leaves this helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Lets one table drive several validators: each row names its rule and applyRule() picks the
// function.
enum class Rule { PasswordWithSymbol, Password, Email, Phone, AllDigits, Blank };

bool applyRule(Rule rule, const QString &text)
{
    switch (rule) {
    case Rule::PasswordWithSymbol:
        return AppUtils::isValidPasswordWithSymbol(text);
    case Rule::Password:
        return AppUtils::isValidPassword(text);
    case Rule::Email:
        return AppUtils::isValidEmail(text);
    case Rule::Phone:
        return AppUtils::isValidPhoneNumber(text);
    case Rule::AllDigits:
        return AppUtils::isAllDigits(text);
    case Rule::Blank:
        return AppUtils::isBlank(text);
    }
    // Not reached for the enumerators above; it gives the function a result for any other value.
    return false;
}

// Random pixels compress badly, so the saved files are large for their dimensions and the size
// limits in the compression tests really take effect.
QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed produces the same picture, and so comparable file sizes, on each run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}
} // namespace

// Without this Qt Test could not store a Rule in a data column or fetch it again.
Q_DECLARE_METATYPE(Rule)

class TestAppUtils : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_exeDir;

    QString exeFile(const char *name) const { return m_exeDir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_exeDir.isValid());
        AppPaths::setApplicationDirForTesting(m_exeDir.path());
    }

    void init()
    {
        // The three sources of a version are cleared: the override, both text files and the
        // application version. What remains is the built-in KY_TEST_APP_VERSION, so a test sees
        // just the sources it sets itself.
        AppUtils::setPrivateBuildOverride(0);
        QFile::remove(exeFile("buildnumber.txt"));
        QFile::remove(exeFile("userDefineVersion.txt"));
        QCoreApplication::setApplicationVersion(QString());
    }

    void buildNumberFacts_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<bool>("isPrivate");
        QTest::addColumn<QString>("versionCode");
        QTest::addColumn<QString>("lastPart");

        // The version code is first * 10000 + second * 100 + third: 101 * 10000 + 2 * 100 + 3 =
        // 1010203. The fourth part stays out of it and is returned separately.
        QTest::newRow("first part 101 is private") << QByteArray("101.2.3.4\n") << "101.2.3.4" << true << "1010203"
                                                   << "4";
        // The limit of the private range: 100 is still public, 101 is private.
        QTest::newRow("first part 100 is public") << QByteArray("100.0.0.9") << "100.0.0.9" << false << "1000000"
                                                  << "9";
        // 3 * 10000 + 10 * 100 + 0 = 31000. A two-digit middle part fills its two places without
        // running into the first part.
        QTest::newRow("3.10.0 with counter") << QByteArray("3.10.0.1234") << "3.10.0.1234" << false << "31000"
                                             << "1234";
        // The private-looking 102 on the first line is ignored, and the line end after the last
        // line neither counts as an empty line nor leaves a carriage return in the number.
        QTest::newRow("last line counts") << QByteArray("102.0.0.1\r\n3.1.2.7\r\n") << "3.1.2.7" << false << "30102"
                                          << "7";
        // A code needs three parts, but the private check needs just the first one and the last
        // part is whatever follows the last dot.
        QTest::newRow("two parts give code 0") << QByteArray("200.5") << "200.5" << true << "0"
                                               << "5";
        // Without a dot the whole text serves as first and as last part: 777 is private.
        QTest::newRow("no dot") << QByteArray("777") << "777" << true << "0"
                                << "777";
        // "x101" reads as 0, which makes the build public, and the code is 0 * 10000 + 1 * 100 + 1
        // = 101.
        QTest::newRow("not a number reads 0") << QByteArray("x101.1.1") << "x101.1.1" << false << "101"
                                              << "1";
        // An empty file is not a missing one: the build number is empty and does not fall back to
        // the application version.
        QTest::newRow("empty file") << QByteArray("") << "" << false << "0"
                                    << "";
        QTest::newRow("missing file: application version") << QByteArray() << KY_TEST_APP_VERSION << false << "0"
                                                           << "";
    }

    void buildNumberFacts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, buildNumber);
        QFETCH(bool, isPrivate);
        QFETCH(QString, versionCode);
        QFETCH(QString, lastPart);
        // QByteArray() is null while QByteArray("") is empty but not null, which is how the rows
        // tell a missing file from an empty one.
        if (!file.isNull())
            writeFile(exeFile("buildnumber.txt"), file);
        QCOMPARE(AppUtils::buildNumber(), buildNumber);
        QCOMPARE(AppUtils::isPrivateBuild(), isPrivate);
        if (file.isNull())
            return; // code and part of the application version checked below
        QCOMPARE(AppUtils::versionCode(), versionCode);
        QCOMPARE(AppUtils::buildNumberPart(), lastPart);
    }

    void applicationVersionWinsWhenSet()
    {
        // init() left the application version empty, so the built-in one is returned. Once a
        // version is set, it takes over, and buildNumber() uses it because there is no file.
        QCOMPARE(AppUtils::applicationVersion(), QStringLiteral(KY_TEST_APP_VERSION));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.8.9.10"));
        QCOMPARE(AppUtils::buildNumber(), QStringLiteral("7.8.9.10"));
        // 7 * 10000 + 8 * 100 + 9 = 70809.
        QCOMPARE(AppUtils::versionCode(), QStringLiteral("70809"));
        QCOMPARE(AppUtils::buildNumberPart(), QStringLiteral("10"));
    }

    void overrideAnswersWithoutReading()
    {
        int handlerCalls = 0;
        bool seenByHandler = false;
        // The handler takes no argument and asks isPrivateBuild() itself. It refers to local
        // variables, so it is removed at the end of the test.
        AppUtils::setPrivateBuildOverrideHandler([&] {
            ++handlerCalls;
            seenByHandler = AppUtils::isPrivateBuild();
        });

        writeFile(exeFile("buildnumber.txt"), "101.0.0.1");
        // 2 means public and 1 means private. The file says the opposite in both cases, so the
        // answers show which source was used.
        AppUtils::setPrivateBuildOverride(2);
        QCOMPARE(handlerCalls, 1);
        QCOMPARE(seenByHandler, false); // the handler runs after the value is stored
        QCOMPARE(AppUtils::isPrivateBuild(), false);
        QCOMPARE(AppUtils::isPrivateBuild(true), true);

        writeFile(exeFile("buildnumber.txt"), "100.0.0.1");
        AppUtils::setPrivateBuildOverride(1);
        QCOMPARE(seenByHandler, true);
        QCOMPARE(AppUtils::isPrivateBuild(), true);
        QCOMPARE(AppUtils::isPrivateBuild(true), false);

        AppUtils::setPrivateBuildOverride(0); // cleared: the file decides again
        QCOMPARE(AppUtils::isPrivateBuild(), false);
        // Clearing the override notifies the handler as well, which makes three calls. The reset
        // in init() came before the handler was installed and is not counted.
        QCOMPARE(handlerCalls, 3);
        AppUtils::setPrivateBuildOverrideHandler(nullptr);
    }

    void userDefineVersion_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        // 999999 is a marker in the file for "no version of its own", so the application version
        // is shown instead.
        QTest::newRow("999999 means not set") << QByteArray("999999\n") << KY_TEST_APP_VERSION;
        QTest::newRow("own text") << QByteArray("5.2.1 beta") << "5.2.1 beta";
        QTest::newRow("last line") << QByteArray("999999\n6.0.0") << "6.0.0";
        // Seven nines: the marker is compared as a whole text, not as a beginning.
        QTest::newRow("999999 only exactly") << QByteArray("9999999") << "9999999";
        QTest::newRow("missing file") << QByteArray() << KY_TEST_APP_VERSION;
    }

    void userDefineVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        if (!file.isNull())
            writeFile(exeFile("userDefineVersion.txt"), file);
        QCOMPARE(AppUtils::userDefineVersion(), expected);
    }

    void deploymentStrings_data()
    {
        QTest::addColumn<QString>("deployment");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("prd") << "prd" << 0;
        QTest::newRow("customprd") << "customprd" << 1;
        QTest::newRow("pri") << "pri" << 2;
        QTest::newRow("custompri") << "custompri" << 3;
        // The comparison is case-sensitive. PRI is not pri and gets 0, the same value as an empty
        // text.
        QTest::newRow("unknown") << "PRI" << 0;
    }

    void deploymentStrings()
    {
        QFETCH(QString, deployment);
        QFETCH(int, expected);
        QCOMPARE(AppUtils::deploymentTypeFor(deployment), expected);
    }

    void appNameFromCloudConfiguration()
    {
        QCOMPARE(AppUtils::appName(), QStringLiteral("talvix"));
        QString asked;
        QString answer;
        // The reader captures answer by reference, so assigning to it later changes the next reply
        // without installing a new reader.
        AppUtils::setCloudConfigReader([&](const QString &key) {
            asked = key;
            return answer;
        });
        // An empty reply from the configuration counts as no reply and the built-in name is used.
        QCOMPARE(AppUtils::appName(), QStringLiteral("talvix"));
        QCOMPARE(asked, QStringLiteral("ck"));
        answer = QStringLiteral("vantor");
        QCOMPARE(AppUtils::appName(), QStringLiteral("vantor"));
        AppUtils::setCloudConfigReader(nullptr);
        QCOMPARE(AppUtils::appName(), QStringLiteral("talvix"));
    }

    void machineFacts()
    {
        // The text must have no blanks and must end in three numbers joined by hyphens, with at
        // least one character in front of them.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\S+\\d+-\\d+-\\d+$")).match(AppUtils::osVersionText()).hasMatch(),
                 qPrintable(AppUtils::osVersionText()));

        // This address comes from a range reserved for documentation, so no interface is expected
        // to have it; an unknown or empty address gives an empty text.
        QCOMPARE(AppUtils::macAddressForIp(QStringLiteral("203.0.113.77")), QString());
        QCOMPARE(AppUtils::macAddressForIp(QString()), QString());
        const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
        // The loopback check is skipped on a machine that has no interface named lo.
        if (loopback.isValid())
            QCOMPARE(AppUtils::macAddressForIp(QStringLiteral("127.0.0.1")), loopback.hardwareAddress());

        const QString customer = AppUtils::customerServiceNumber();
        const QString hidden = AppUtils::hiddenServiceNumber();
        QVERIFY(AppUtils::isAllDigits(customer) && customer.size() == 6);
        QVERIFY(AppUtils::isAllDigits(hidden) && hidden.size() == 6);
        QVERIFY(customer != hidden);

        const QDateTime dayTwo(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC);
        QCOMPARE(AppUtils::secsSinceEpoch(dayTwo), qint64(86400));
        // The same instant written as 01:00 with an offset of one hour. Counting the local clock
        // time would give 90000 instead of 86400.
        QCOMPARE(AppUtils::secsSinceEpoch(dayTwo.toOffsetFromUtc(3600)), qint64(86400));
    }

    void systemProxyFromEnvironment()
    {
        // Proxy settings of the machine running the test would otherwise decide the first answer.
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy", "no_proxy"})
            qunsetenv(name);
        QNetworkProxy proxy(QNetworkProxy::Socks5Proxy, QStringLiteral("keep.example"), 1);
        // False means no proxy was found, and the caller's object keeps its old values. That is
        // why it starts with recognisable ones.
        QVERIFY(!AppUtils::systemProxyFor(proxy));
        QCOMPARE(proxy.hostName(), QStringLiteral("keep.example")); // untouched

        qputenv("http_proxy", "http://10.1.2.3:3128");
        QVERIFY(AppUtils::systemProxyFor(proxy));
        QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy.hostName(), QStringLiteral("10.1.2.3"));
        QCOMPARE(proxy.port(), quint16(3128));
        qunsetenv("http_proxy");
    }

    void validators_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        // Exactly eight characters, the shortest accepted length; "Abcdef1" with seven is refused
        // below.
        QTest::newRow("pw: capital, six small, digit") << Rule::Password << "Abcdefg1" << true;
        QTest::newRow("pw: no digit") << Rule::Password << "Abcdefgh" << false;
        QTest::newRow("pw: no capital") << Rule::Password << "abcdefg1" << false;
        QTest::newRow("pw: symbols allowed") << Rule::Password << "Ab1-().&@?'\"#,/+!$%*~`^=_{}|[];:" << true;
        QTest::newRow("pw: space not allowed") << Rule::Password << "Abc defg1" << false;
        QTest::newRow("pw: seven characters") << Rule::Password << "Abcdef1" << false;
        // 3 + 61 = 64 characters is the longest accepted password; the next row has 3 + 62 = 65.
        QTest::newRow("pw: 64 characters") << Rule::Password << "Ab1" + QString(61, 'x') << true;
        QTest::newRow("pw: 65 characters") << Rule::Password << "Ab1" + QString(62, 'x') << false;
        QTest::newRow("pws: word and symbol") << Rule::PasswordWithSymbol << "abcdefg!" << true;
        // This rule takes blanks and Chinese characters, unlike the plain password rule. It asks
        // for a symbol together with something that is not one, so neither "abcdefgh" nor
        // "!!!!!!!!" passes.
        QTest::newRow("pws: any character") << Rule::PasswordWithSymbol << "密码 abc#1" << true;
        QTest::newRow("pws: no symbol") << Rule::PasswordWithSymbol << "abcdefgh" << false;
        QTest::newRow("pws: symbols only") << Rule::PasswordWithSymbol << "!!!!!!!!" << false;
        // 1 + 64 = 65 characters: the upper limit is the same as for the plain password.
        QTest::newRow("pws: 65 characters") << Rule::PasswordWithSymbol << "#" + QString(64, 'a') << false;
        QTest::newRow("mail: plain") << Rule::Email << "a.b+c@mail.example.org" << true;
        QTest::newRow("mail: domain without dot") << Rule::Email << "user@localhost" << false;
        QTest::newRow("mail: leading plus") << Rule::Email << "+user@example.org" << false;
        QTest::newRow("mail: trailing dot") << Rule::Email << "user@example." << false;
        // The country code 86 needs exactly eleven digits, so the rows with ten and twelve fail.
        // Other codes are less strict: a single digit after +1 is enough.
        QTest::newRow("phone: +86 and 11 digits") << Rule::Phone << "+86-13800138000" << true;
        QTest::newRow("phone: +86 and 10 digits") << Rule::Phone << "+86-1380013800" << false;
        QTest::newRow("phone: +86 and 12 digits") << Rule::Phone << "+86-138001380001" << false;
        QTest::newRow("phone: one-digit code, one digit") << Rule::Phone << "+1-5" << true;
        // A country code may have up to four digits; the next row tries five.
        QTest::newRow("phone: four-digit code") << Rule::Phone << "+1234-567" << true;
        QTest::newRow("phone: five-digit code") << Rule::Phone << "+12345-567" << false;
        QTest::newRow("phone: without plus") << Rule::Phone << "86-13800138000" << false;
        QTest::newRow("digits") << Rule::AllDigits << "0123" << true;
        QTest::newRow("digits: empty") << Rule::AllDigits << "" << false;
        QTest::newRow("digits: letter") << Rule::AllDigits << "12a" << false;
        // Full-width digits count as digits in Unicode, so a check by character class would let
        // them pass. Only 0 to 9 are accepted.
        QTest::newRow("digits: full-width") << Rule::AllDigits << "１２" << false;
        QTest::newRow("blank: empty") << Rule::Blank << "" << true;
        QTest::newRow("blank: whitespace") << Rule::Blank << " \t\r\n" << true;
        QTest::newRow("blank: text") << Rule::Blank << " a " << false;
    }

    void validators()
    {
        QFETCH(Rule, rule);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(applyRule(rule, text), valid);
    }

    void dialStringPatternText()
    {
        // The text of the pattern itself is fixed here. It allows blanks around the dial string
        // but not inside it, and an empty text or a plus sign does not match.
        QCOMPARE(AppUtils::dialStringPattern(), QStringLiteral("^\\s*[a-zA-Z0-9\\.#\\*@]+\\s*$"));
    }

    void characterSets_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");

        // The doubled backslashes keep the escapes as plain text, so it is the function under test
        // that has to interpret them. Semicolons separate the sets.
        const QString latinAndCjk = QStringLiteral("a-z;A-Z;\\u4e00-\\u9fa5;");
        QTest::newRow("no sets accept anything") << ""
                                                 << "any text ！" << true;
        QTest::newRow("letters and ideographs") << latinAndCjk << "Zhang三" << true;
        QTest::newRow("digit refused") << latinAndCjk << "abc1" << false;
        QTest::newRow("space refused") << latinAndCjk << "a b" << false;
        // The sets limit which characters may occur but do not demand one, so an empty text
        // matches.
        QTest::newRow("empty text") << latinAndCjk << "" << true;
        // The escapes stand for 0 and 1 and follow each other without a semicolon. "0110" uses
        // just these two; the 2 in the next row does not belong to them.
        QTest::newRow("adjacent escapes") << "\\u0030\\u0031"
                                          << "0110" << true;
        QTest::newRow("escape outside the set") << "\\u0030\\u0031"
                                                << "012" << false;
    }

    void characterSets()
    {
        QFETCH(QString, sets);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(AppUtils::matchesCharacterSets(text, sets), matches);
    }

    void wrapKeepsLatinWordsWhole()
    {
        const QFontMetrics metrics(QApplication::font());
        const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
        QString text = word;
        // A third of the word's width cannot hold it, yet the word is neither split nor changed.
        // Widths are measured rather than fixed in pixels, so the test does not depend on the
        // font.
        const int max = metrics.horizontalAdvance(word) / 3;
        QCOMPARE(AppUtils::wrapText(text, metrics, max), 1);
        QCOMPARE(text, word);

        QString fits = QStringLiteral("short");
        QCOMPARE(AppUtils::wrapText(fits, metrics, 1000), 1);
        QCOMPARE(fits, QStringLiteral("short"));
    }

    void wrapBreaksChineseBetweenIdeographs()
    {
        const QFontMetrics metrics(QApplication::font());
        const QString sentence = QStringLiteral("这是一个很长的中文句子需要在窄的标签里换行显示");
        // Room for six ideographs. The sentence has 23, so with ideographs of equal width it needs
        // at least four lines, as 3 * 6 holds just 18.
        const int max = metrics.horizontalAdvance(sentence.left(6));
        QString text = sentence;
        const int lines = AppUtils::wrapText(text, metrics, max);
        const QStringList parts = text.split(QLatin1Char('\n'));
        QVERIFY2(lines >= 4, qPrintable(text));
        QCOMPARE(parts.size(), lines);
        // Lines after a break begin with a blank. It is trimmed before measuring, because the
        // width limit applies to the text without it.
        for (int k = 0; k < parts.size(); ++k) {
            if (k > 0)
                QVERIFY2(parts.at(k).startsWith(QLatin1Char(' ')), qPrintable(parts.at(k)));
            QVERIFY2(metrics.horizontalAdvance(parts.at(k).trimmed()) <= max, qPrintable(parts.at(k)));
        }
        // Taking out each break with its blank must give back the sentence. This also changes
        // text, which is not used afterwards.
        QCOMPARE(text.remove(QStringLiteral("\n ")), sentence); // nothing lost or reordered

        // A given line break starts a new line of its own.
        QString withBreak = QStringLiteral("中文<br/>") + sentence;
        // The <br/> becomes a line break even though the short text before it would leave room for
        // more on that line.
        AppUtils::wrapText(withBreak, metrics, max);
        QVERIFY2(withBreak.startsWith(QStringLiteral("中文\n")), qPrintable(withBreak));

        QWidget label;
        // The widget is never shown; its width after resize() is what the text is wrapped to, so
        // the number of lines matches the direct call above.
        label.resize(max, 20);
        QString argument = sentence;
        // argument is not const, which selects the overload that also writes the result back into
        // it.
        const QString wrapped = AppUtils::elideForWidget(&label, argument);
        QCOMPARE(argument, wrapped);
        QCOMPARE(wrapped.count(QLatin1Char('\n')), lines - 1);
        QCOMPARE(AppUtils::elideForWidget(&label, sentence), wrapped); // const overload leaves its argument
    }

    // Breaks fall after clause marks only: as few lines as fit, spread evenly, so a last short clause does not
    // stand alone; a text that fits, or one with a clause wider than the width, is left as it is.
    void wrapAtClauses_data()
    {
        QTest::addColumn<QString>("text");
        // The allowed width is given as a sample text and measured in the current font, so a row
        // means the same in any font.
        QTest::addColumn<QString>("fitting"); // the widest line the width is measured on
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("fits") << "更改代理设置后，客户端会自动重启"
                              << "更改代理设置后，客户端会自动重启"
                              << "更改代理设置后，客户端会自动重启";
        // The width holds 11 characters and the text has 16, so it breaks after the mark into two
        // lines of 8.
        QTest::newRow("two clauses") << "更改代理设置后，客户端会自动重启"
                                     << "更改代理设置后，客户端"
                                     << "更改代理设置后，\n客户端会自动重启";
        // The clauses have 7, 9, 8 and 2 characters and the width holds 18. Breaking after the
        // first leaves 19 and after the third makes 24, so 16 + 10 is the one split into two lines
        // that fits.
        QTest::newRow("only the mark that fits") << "通常无需设置，请勿随意修改配置，出现音频问题时，请在"
                                                 << "通常无需设置，请勿随意修改配置，出现"
                                                 << "通常无需设置，请勿随意修改配置，\n出现音频问题时，请在";
        // The clauses have 6, 4 and 2 characters and the width holds 10. Filling the first line
        // would give 10 + 2; the even split 6 + 6 is chosen instead.
        QTest::newRow("no short clause alone") << "甲乙丙丁戊，己庚辛，壬癸"
                                               << "甲乙丙丁戊，己庚辛，"
                                               << "甲乙丙丁戊，\n己庚辛，壬癸";
        // The clauses have 4, 4 and 3 characters and the width holds 5. No two of them fit
        // together, so each gets its own line.
        QTest::newRow("three lines") << "甲乙丙，丁戊己，庚辛壬"
                                     << "甲乙丙，丁"
                                     << "甲乙丙，\n丁戊己，\n庚辛壬";
        // The blank after the comma is replaced by the break, so the second line does not start
        // indented.
        QTest::newRow("English, the blank goes") << "After changing the proxy settings, the client will restart"
                                                 << "After changing the proxy settings, the"
                                                 << "After changing the proxy settings,\nthe client will restart";
        // The first clause has 14 characters and the width holds 4. No break after a mark could
        // make it fit, so the text stays whole.
        QTest::newRow("first clause too wide") << "这是一个很长的分句没有标点，短"
                                               << "这是一个"
                                               << "这是一个很长的分句没有标点，短";
        // Nothing follows the mark, so a break there would just add an empty line.
        QTest::newRow("mark at the end only") << "没有可以断开的地方。"
                                              << "没有可以"
                                              << "没有可以断开的地方。";
    }

    void wrapAtClauses()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        const QFontMetrics metrics(QApplication::font());
        // QTEST compares the result with the named column of the current row, so the expected text
        // needs no QFETCH.
        QTEST(AppUtils::wrapAtClauses(text, metrics, metrics.horizontalAdvance(fitting)), "wrapped");
    }

    void elideText()
    {
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        const QString text = QStringLiteral("A meeting title that is rather long");
        // A width equal to the text's own is enough; nothing is shortened at the limit.
        QCOMPARE(AppUtils::elideText(text, metrics.horizontalAdvance(text), font), text);

        const int max = metrics.horizontalAdvance(text) / 2;
        const QString elided = AppUtils::elideText(text, max, font);
        QVERIFY2(elided.endsWith(QStringLiteral("...")), qPrintable(elided));
        // Without the three dots the rest must be an unchanged beginning of the title.
        const QString kept = elided.chopped(3);
        QVERIFY(text.startsWith(kept));
        QVERIFY(metrics.horizontalAdvance(elided) <= max);
        // Four characters fewer than would fit.
        QVERIFY(metrics.horizontalAdvance(text.left(kept.size() + 4) + "...") <= max);
        // Together with the line before, this fixes the length exactly: four more characters still
        // fit and five do not.
        QVERIFY(metrics.horizontalAdvance(text.left(kept.size() + 5) + "...") > max);

        // When there is no room at all the dots are returned anyway, although they are wider than
        // the limit of 1.
        QCOMPARE(AppUtils::elideText(text, 1, font), QStringLiteral("..."));
    }

    void compressSmallFileDoesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("small.png");
        QVERIFY(noiseImage(16, 16).save(path));
        // The limit is 5 * 1024 * 1024 bytes, far above a 16 x 16 picture. The call then reports
        // false with an empty path and leaves no second file in the folder.
        const auto result = AppUtils::compressImageFile(path, QSize(270, 270), 5242880);
        QCOMPARE(result.first, false);
        QCOMPARE(result.second, QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"small.png"});
    }

    void compressLargeImageBesideIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tmpName");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg") << "avatar.jpg"
                              << "avatar_tmp.jpg" << QByteArray("jpeg");
        // "_tmp" goes in front of the last suffix, so the earlier dot stays part of the name.
        QTest::newRow("two dots in the name") << "avatar.v2.jpg"
                                              << "avatar.v2_tmp.jpg" << QByteArray("jpeg");
        // Without a suffix there is no format to go by: "_tmp" is added at the end and the copy is
        // written as PNG, even though the source holds JPEG data.
        QTest::newRow("no suffix: png") << "avatar"
                                        << "avatar_tmp" << QByteArray("png");
    }

    void compressLargeImageBesideIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, tmpName);
        QFETCH(QByteArray, format);
        QTemporaryDir root;
        // A search for the last dot in the whole path would find this one when the file has no
        // suffix and put "_tmp" into the folder name.
        const QString folder = root.filePath("my.photos"); // a dot in a folder name
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        // The format is named because "avatar" has no suffix to derive it from; quality 100 keeps
        // the file large.
        QVERIFY(noiseImage(1200, 800).save(path, "jpeg", 100));
        const qint64 originalSize = QFileInfo(path).size();
        // PNG is lossless and noise hardly shrinks in it, so that row gets a higher limit than the
        // JPEG rows.
        const qint64 limit = format == "png" ? 400000 : 60000;
        // A file within the limit would not be compressed, and the rest of the test would check
        // nothing.
        QVERIFY(originalSize > limit);

        const auto result = AppUtils::compressImageFile(path, QSize(270, 270), limit);
        QCOMPARE(result.second, folder + QLatin1Char('/') + tmpName);
        QVERIFY(result.first);
        // The copy belongs beside the picture, so the level above must still hold nothing but the
        // one folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"my.photos"});
        QCOMPARE(QFileInfo(path).size(), originalSize); // the original is untouched

        QImageReader reader(result.second);
        QCOMPARE(reader.format(), format);
        // The aspect ratio is kept inside the 270 x 270 box: 1200 becomes 270 and 800 becomes 800
        // * 270 / 1200 = 180.
        QCOMPARE(reader.size(), QSize(270, 180));
        QVERIFY(QFileInfo(result.second).size() <= limit);
    }

    void removePathReportsTheRealResult()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("file.txt");
        writeFile(file, "x");
        const QString folder = dir.filePath("folder");
        QVERIFY(QDir().mkpath(folder + "/nested/deeper"));
        writeFile(folder + "/nested/deeper/a.txt", "a");

        QVERIFY(!AppUtils::removePath(QString()));
        // Removing something that does not exist counts as a failure, not as already done.
        QVERIFY(!AppUtils::removePath(dir.filePath("missing")));
        QVERIFY(AppUtils::removePath(file));
        QVERIFY(!QFileInfo::exists(file));
        // The folder goes together with its nested folders and the file in them.
        QVERIFY(AppUtils::removePath(folder));
        QVERIFY(!QFileInfo::exists(folder));
        // Exists but cannot be removed, even by root.
        QVERIFY(QFileInfo::exists(QStringLiteral("/proc/self/status")));
        QVERIFY(!AppUtils::removePath(QStringLiteral("/proc/self/status")));
    }

    void filesInDirectory()
    {
        QTemporaryDir dir;
        // Created out of order, so the sorted result below does not simply repeat the order of
        // creation.
        for (const char *name : {"b.png", "a.png", "c.jpg"})
            writeFile(dir.filePath(name), "x");
        // A folder whose name matches the filter; it must not appear among the files.
        QVERIFY(QDir().mkpath(dir.filePath("dir.png")));

        QCOMPARE(AppUtils::fileNamesInDir(dir.path(), "*.png"), (QStringList{"a.png", "b.png"}));
        const QFileInfoList infos = AppUtils::fileInfosInDir(dir.path(), "*.png");
        QCOMPARE(infos.size(), 2);
        QCOMPARE(infos.at(0).absoluteFilePath(), dir.filePath("a.png"));
        // An empty filter yields nothing here, whereas QDir itself would take it as no restriction
        // and list everything.
        QVERIFY(AppUtils::fileNamesInDir(dir.path(), QString()).isEmpty());
        // An empty path must not fall back to the working directory, which is what QDir makes of
        // it.
        QVERIFY(AppUtils::fileInfosInDir(QString(), "*.png").isEmpty());
        QVERIFY(!AppUtils::homeDirName().isEmpty());
    }

    void playableMediaFiles()
    {
        QStringList asked;
        // The answer depends on the end of the path, so no media files are needed, and asked
        // records which paths got as far as the provider.
        AppUtils::setMediaFileInfoProvider([&](const QString &path) {
            asked << path;
            if (path.endsWith("broken.mp4"))
                return AppUtils::MediaFileInfo{0, 0, 0};
            if (path.endsWith("uhd.mp4"))
                return AppUtils::MediaFileInfo{1, 3840, 2160};
            // One line more than 1080, to show that 1920 x 1080 is the largest size accepted.
            if (path.endsWith("tall.mp4"))
                return AppUtils::MediaFileInfo{1, 1920, 1081};
            return AppUtils::MediaFileInfo{1, 1920, 1080};
        });
        // One slash and 1023 letters make 1024 characters, which is too long to be passed on.
        const QString longPath = QLatin1Char('/') + QString(1023, QLatin1Char('x'));

        int reason = -1;
        QCOMPARE(AppUtils::filterPlayableMediaFiles({"/m/hd.mp4", "/m/hd2.mp4"}, reason),
                 (QStringList{"/m/hd.mp4", "/m/hd2.mp4"}));
        QCOMPARE(reason, -1); // written only when a file is dropped

        QCOMPARE(AppUtils::filterPlayableMediaFiles({"/m/uhd.mp4", "/m/hd.mp4", "/m/broken.mp4"}, reason),
                 QStringList{"/m/hd.mp4"});
        // uhd.mp4 is dropped first for its size with reason 1, then broken.mp4 with reason 2. In
        // the next call the too large file comes last, so 1 remains.
        QCOMPARE(reason, 2); // the last drop's reason stays
        QCOMPARE(AppUtils::filterPlayableMediaFiles({"/m/broken.mp4", "/m/tall.mp4"}, reason), QStringList());
        QCOMPARE(reason, 1);

        asked.clear();
        reason = -1;
        QCOMPARE(AppUtils::filterPlayableMediaFiles({longPath, "/m/hd.mp4"}, reason), QStringList{"/m/hd.mp4"});
        // An overlong path shares reason 2 with a file that cannot be read.
        QCOMPARE(reason, 2);
        QCOMPARE(asked, QStringList{"/m/hd.mp4"}); // the long path never reaches the SDK

        AppUtils::setMediaFileInfoProvider(nullptr);
        // Without a provider no file can be checked, so even a good one is dropped, with reason 2.
        reason = -1;
        QCOMPARE(AppUtils::filterPlayableMediaFiles({"/m/hd.mp4"}, reason), QStringList());
        QCOMPARE(reason, 2);
    }

    void errorBoxCancelledDoesNotQuit()
    {
        QString shown;
        // Stands in for the dialog: returning false is the user cancelling, true is pressing OK.
        AppUtils::setMessageBoxFunction([&](const QString &message) {
            shown = message;
            return false;
        });
        QEventLoop loop;
        // The wait is longer than the half second after which the application would quit. A quit
        // would end the loop early with 0 instead of 7.
        QTimer::singleShot(800, &loop, [&loop] { loop.exit(7); });
        AppUtils::showErrorAndQuit(QStringLiteral("wrong externalId"));
        QCOMPARE(shown, QStringLiteral("wrong externalId"));
        QCOMPARE(loop.exec(), 7); // ran to its own timeout: nobody asked the application to quit
    }

    // Last: quitting ends every later event loop of this process.
    void errorBoxOkQuitsHalfASecondLater()
    {
        AppUtils::setMessageBoxFunction([](const QString &) { return true; });
        QEventLoop loop;
        // A safety net: if no quit comes, the loop ends after three seconds with 7 and the
        // comparison fails instead of the test hanging.
        QTimer::singleShot(3000, &loop, [&loop] { loop.exit(7); });
        QElapsedTimer clock;
        clock.start();
        AppUtils::showErrorAndQuit(QStringLiteral("bye"));
        QCOMPARE(loop.exec(), 0); // ended by the application's quit
        // Slightly less than the half second, since Qt's timers may fire a little early.
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        AppUtils::setMessageBoxFunction(nullptr);
    }
};

KY_TEST_MAIN(TestAppUtils)
#include "tst_apputils.moc"
