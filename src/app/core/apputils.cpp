/*
 * Answers questions about the build, the machine, user input, text layout and files. Most version
 * facts start from buildNumber, which reads a text file beside the executable and falls back to
 * applicationVersion; isPrivateBuild, versionCode and buildNumberPart then cut that text up.
 * Services of other subsystems are reached through four replaceable functions, which are the
 * shared state here together with the private-build override. The password, e-mail and phone
 * checks go through one matcher that accepts whole texts only. The two wrapping functions differ
 * in method: wrapText breaks greedily as it reads, wrapAtClauses compares all possible breakings.
 */
#include "apputils.h"

#include "apppaths.h"
#include "kyhookmanager.h"
#include "kyseam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QRegExp>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <QVector>
#include <QVersionNumber>
#include <QWidget>

#include <atomic>

namespace {
constexpr auto kCustomerServiceNumber = "100288";
constexpr auto kHiddenServiceNumber = "100188";
// Any address of the service's public web site: only the proxy configuration's answer for it matters.
constexpr auto kServiceWebSite = "http://www.kyselqa.com/";
constexpr auto kDefaultAppName = "talvix";
// A userDefineVersion.txt whose last line is this text counts as having no version of its own.
constexpr auto kUnsetUserVersion = "999999";
constexpr int kQuitDelayMs = 500;
constexpr int kMediaPathCapacity = 1024; // characters of the SDK's path buffer, terminator included
// Compared with width times height, so orientation does not matter: 1080 x 1920 passes like 1920 x
// 1080 (2073600 pixels), while 1921 x 1080 does not.
constexpr qint64 kMaxMediaPixels = 1920 * 1080;

// 0 leaves the decision to the build number. Atomic because the setter and isPrivateBuild may run
// on different threads.
std::atomic<int> g_privateOverride{0};

// Users of these fetch the function once with get(), then test and call that same value, so a
// setter running in between cannot empty it under them.
KySeam<AppUtils::CloudConfigReader> g_cloudConfigReader;
KySeam<std::function<void()>> g_overrideHandler;
KySeam<AppUtils::MediaFileInfoProvider> g_mediaInfoProvider;
KySeam<AppUtils::MessageBoxFunction> g_messageBox;

// The last line of a text file beside the executable, line end removed; a null text when it cannot be opened.
QString lastLineOf(const QString &fileName)
{
    QFile file(QDir(AppPaths::applicationDir()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The null/empty difference matters to callers: buildNumber falls back to the application
    // version for a missing file, but returns an empty text for an empty one.
    QString line = QStringLiteral(""); // an empty file gives an empty, not a null, text
    while (!stream.atEnd())
        line = stream.readLine();
    return line;
}

// QRegExpValidator matches against the whole text, so patterns without ^ and $ are still anchored.
// A text that is merely the beginning of a match comes back as Intermediate and is refused.
bool regExpAccepts(const QString &pattern, const QString &text)
{
    QRegExpValidator validator(QRegExp(pattern, Qt::CaseSensitive));
    QString input = text;
    int pos = 0;
    return validator.validate(input, pos) == QValidator::Acceptable;
}

bool defaultMessageBox(const QString &message)
{
    // With a single button Qt uses it as the escape button too, so closing the window also counts
    // as OK.
    QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

// Punctuation such as the full-width comma (U+FF0C) lies outside this range, so wrapText keeps it
// attached to the run it stands in.
bool isCjkIdeograph(QChar ch)
{
    return ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FA5;
}
} // namespace

void AppUtils::setCloudConfigReader(CloudConfigReader reader)
{
    g_cloudConfigReader.set(std::move(reader));
}

void AppUtils::setPrivateBuildOverrideHandler(std::function<void()> handler)
{
    g_overrideHandler.set(std::move(handler));
}

void AppUtils::setMediaFileInfoProvider(MediaFileInfoProvider provider)
{
    g_mediaInfoProvider.set(std::move(provider));
}

void AppUtils::setMessageBoxFunction(MessageBoxFunction function)
{
    g_messageBox.set(std::move(function));
}

int AppUtils::deploymentType()
{
    return deploymentTypeFor(QStringLiteral(KY_DEPLOYMENT));
}

// The comparison is exact, letter case included: "Pri" gives 0, not 2.
int AppUtils::deploymentTypeFor(const QString &deployment)
{
    if (deployment == QLatin1String("customprd"))
        return 1;
    if (deployment == QLatin1String("pri"))
        return 2;
    if (deployment == QLatin1String("custompri"))
        return 3;
    return 0; // empty, "prd" and anything unknown
}

// A forced re-read ignores the override as well. Only the part before the first dot counts:
// "101.2.0" is private, "100.9.9" and "3.10.2" are not.
bool AppUtils::isPrivateBuild(bool forceReread)
{
    const int override = g_privateOverride.load();
    if (override != 0 && !forceReread)
        return override == 1;
    const QString first = buildNumber().split(QLatin1Char('.')).value(0);
    return first.toInt() > 100; // not a number reads as 0
}

void AppUtils::setPrivateBuildOverride(int value)
{
    // Stored before the handler runs, so a handler that asks isPrivateBuild already gets the new
    // answer.
    g_privateOverride.store(value);
    if (const auto handler = g_overrideHandler.get())
        handler();
}

QString AppUtils::applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(KY_APP_VERSION) : version;
}

QString AppUtils::buildNumber()
{
    const QString line = lastLineOf(QStringLiteral("buildnumber.txt"));
    return line.isNull() ? applicationVersion() : line;
}

QString AppUtils::buildNumberPart()
{
    // split returns at least one element even for an empty text, so constLast has something to
    // return; a build number without dots comes back whole.
    return buildNumber().split(QLatin1Char('.')).constLast();
}

// Packs the first three parts into one number: "3.10.2" gives 3 * 10000 + 10 * 100 + 2 = 31002. A
// fourth part is ignored, a part that is not a number counts as 0, and fewer than three parts give
// "0".
QString AppUtils::versionCode()
{
    const QStringList parts = buildNumber().split(QLatin1Char('.'));
    if (parts.size() < 3)
        return QStringLiteral("0");
    const qint64 code = parts.at(0).toLongLong() * 10000 + parts.at(1).toLongLong() * 100 + parts.at(2).toLongLong();
    return QString::number(code);
}

QString AppUtils::userDefineVersion()
{
    const QString line = lastLineOf(QStringLiteral("userDefineVersion.txt"));
    if (line.isNull() || line == QLatin1String(kUnsetUserVersion))
        return applicationVersion();
    return line;
}

QString AppUtils::appName()
{
    QString name;
    if (const auto reader = g_cloudConfigReader.get())
        name = reader(QStringLiteral("ck"));
    return name.isEmpty() ? QString::fromLatin1(kDefaultAppName) : name;
}

// Parts the system does not report become 0 and leading zeros are lost: type "ubuntu" with version
// "22.04" gives "ubuntu22-4-0".
QString AppUtils::osVersionText()
{
    // On Linux the distribution stands where Windows reports its version: "debian12-0-0".
    const QVersionNumber version = QVersionNumber::fromString(QSysInfo::productVersion());
    QString name = QSysInfo::productType();
    name.remove(QRegularExpression(QStringLiteral("\\s")));
    return QStringLiteral("%1%2-%3-%4")
        .arg(name)
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

// An empty result means that the text is not an IP address or that no interface of this machine
// carries it. isEqual compares tolerantly, so an IPv4 address also matches its IPv4-mapped IPv6
// form.
QString AppUtils::macAddressForIp(const QString &ip)
{
    const QHostAddress wanted(ip);
    if (wanted.isNull())
        return QString();
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().isEqual(wanted))
                return iface.hardwareAddress();
        }
    }
    return QString();
}

// proxy is written only when the result is true. Other answers, such as a direct connection or a
// SOCKS proxy, are passed over.
bool AppUtils::systemProxyFor(QNetworkProxy &proxy)
{
    const QList<QNetworkProxy> answers =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(QString::fromLatin1(kServiceWebSite))));
    // The first HTTP proxy is the one the system would use for this request.
    for (const QNetworkProxy &answer : answers) {
        if (answer.type() == QNetworkProxy::HttpProxy) {
            proxy = answer;
            return true;
        }
    }
    return false;
}

void AppUtils::showErrorAndQuit(const QString &message)
{
    const auto custom = g_messageBox.get();
    const bool ok = custom ? custom(message) : defaultMessageBox(message);
    // A box closed without OK leaves the application running and the hooks untouched.
    if (!ok)
        return;
    // Lift the window shield first, so nothing stays held back while the application winds down.
    KyHookManager *hooks = KyHookManager::instance();
    hooks->restorePatchedFunctions();
    // hooks is the timer's context object: the quit runs in the thread of hooks and is dropped if
    // hooks is destroyed first. The function itself returns at once, so callers must expect to go
    // on running until then.
    QTimer::singleShot(kQuitDelayMs, hooks, [] { QCoreApplication::quit(); });
}

QString AppUtils::customerServiceNumber()
{
    return QString::fromLatin1(kCustomerServiceNumber);
}

QString AppUtils::hiddenServiceNumber()
{
    return QString::fromLatin1(kHiddenServiceNumber);
}

// Needs a word character and one of the listed symbols within 8 to 64 characters of any kind.
// "abcdefg!" passes, "abcdefgh" lacks the symbol; an underscore satisfies both conditions at once.
bool AppUtils::isValidPasswordWithSymbol(const QString &text)
{
    static const QString pattern = QStringLiteral(R"re(^(?=.*\w)(?=.*[-().&@?'"#,/+!$%*~`^=_\{\}\|\[\];:]).{8,64}$)re");
    return regExpAccepts(pattern, text);
}

// Stricter than isValidPasswordWithSymbol about letters: a digit, a lower-case and an upper-case
// letter are required, a symbol is not. "Abcdefg1" passes, "abcdefg1" does not, and a character
// outside the list, such as a space, is refused.
bool AppUtils::isValidPassword(const QString &text)
{
    static const QString pattern =
        QStringLiteral(R"re(^(?=.*\d)(?=.*[a-z])(?=.*[A-Z])[a-zA-Z0-9-\(\).&@?'"#,/+!$%*~`^=_{}|\[\];:]{8,64}$)re");
    return regExpAccepts(pattern, text);
}

// The part before the @ may not start with a dot or a plus sign, and the domain needs at least two
// non-empty labels joined by dots.
bool AppUtils::isValidEmail(const QString &text)
{
    static const QString pattern =
        QStringLiteral(R"re(^[a-zA-Z0-9_-][+.a-zA-Z0-9_-]*@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$)re");
    return regExpAccepts(pattern, text);
}

// "+86-" takes exactly 11 digits. The negative lookahead keeps the general form from accepting
// that prefix with another length: "+86-123" fails, while "+1-123" passes.
bool AppUtils::isValidPhoneNumber(const QString &text)
{
    static const QString pattern = QStringLiteral(R"re(\+86-\d{11}|(?!\+86-)\+\d{1,4}-\d{1,})re");
    return regExpAccepts(pattern, text);
}

// [0-9] rather than \d, so the digits of other scripts do not count. An empty text gives false.
bool AppUtils::isAllDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// An empty text is blank too. Without the Unicode option \s does not cover the ideographic space,
// so a text made of those is not blank.
bool AppUtils::isBlank(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return QString(text).remove(space).isEmpty();
}

// Returned as text for the caller to compile. Blanks are allowed around the dial string but not
// inside it, and at least one dial character is required.
QString AppUtils::dialStringPattern()
{
    return QStringLiteral(R"re(^\s*[a-zA-Z0-9\.#\*@]+\s*$)re");
}

namespace {
// The whole-text pattern of a ";"-separated list of character-class bodies: "\uXXXX" escapes decoded, one trailing
// ";" dropped, each class alternated with the next.
QRegExp characterSetsPattern(const QString &setList)
{
    QString sets = setList;
    QRegExp escape(QStringLiteral(R"re((\\u[0-9a-fA-F]{4}))re"));
    int pos = 0;
    while ((pos = escape.indexIn(sets, pos)) != -1) {
        const ushort code = escape.cap(1).mid(2).toUShort(nullptr, 16);
        sets.replace(pos, escape.matchedLength(), QChar(code));
        // Steps over the decoded character; otherwise a decoded backslash followed by "uXXXX"
        // would be taken for another escape.
        ++pos;
    }
    // A trailing separator would otherwise add an empty "[]" to the pattern and make it malformed.
    if (sets.endsWith(QLatin1Char(';')))
        sets.chop(1);
    sets.replace(QLatin1Char(';'), QStringLiteral("]|["));
    return QRegExp(QStringLiteral("([") + sets + QStringLiteral("])*"), Qt::CaseSensitive);
}
} // namespace

bool AppUtils::matchesCharacterSets(const QString &text, const QString &setList)
{
    if (setList.isEmpty())
        return true;
    return characterSetsPattern(setList).exactMatch(text);
}

bool AppUtils::isValidCharacterSets(const QString &setList)
{
    return setList.isEmpty() || characterSetsPattern(setList).isValid();
}

int AppUtils::textWidth(const QFontMetrics &metrics, const QString &text)
{
    return metrics.horizontalAdvance(text);
}

// With characters 10 pixels wide, 20 of them and a maxWidth of 150, the loop stops at 12
// characters plus the dots, and the last chop leaves 8 plus the dots. When not even the dots fit,
// the result is the dots alone.
QString AppUtils::elideText(const QString &text, int maxWidth, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= maxWidth)
        return text;
    const QString dots = QStringLiteral("...");
    QString candidate = text;
    while (!candidate.isEmpty() && metrics.horizontalAdvance(candidate + dots) > maxWidth)
        candidate.chop(1);
    // Leaves room for about four more characters.
    candidate.chop(qMin(4, candidate.size()));
    return candidate + dots;
}

// Collects characters in pending until a space or an ideograph shows that the run is complete,
// then adds the run to line or starts a new line with it. With characters 10 pixels wide and a
// maxWidth of 90, "hello world it" becomes "hello ", a line break and " world it", and the result
// is 2.
int AppUtils::wrapText(QString &text, const QFontMetrics &metrics, int maxWidth)
{
    if (metrics.horizontalAdvance(text) <= maxWidth)
        return 1;

    QString working = text;
    // Done after the width check, so a text that fits keeps its "<br/>" as written.
    working.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    QString result;
    QString line;
    QString pending; // a run that is never split: a word of a script other than CJK
    int lines = 1;
    for (const QChar ch : qAsConst(working)) {
        if (ch == QLatin1Char('\n')) {
            result += line + pending + ch;
            line.clear();
            pending.clear();
            ++lines;
            continue;
        }
        if (!isCjkIdeograph(ch) && ch != QLatin1Char(' ')) {
            pending += ch;
            continue;
        }
        const QString measured = pending.isEmpty() ? line + ch : line + pending;
        if (metrics.horizontalAdvance(measured) > maxWidth) {
            result += line + QStringLiteral("\n ");
            line = pending;
            // The space or ideograph that closed the run waits in pending and joins the new line
            // together with what follows it.
            pending = ch;
            ++lines;
        } else {
            pending += ch;
            line += pending;
            pending.clear();
        }
    }
    // The last run has no space or ideograph after it, so the loop has not added it yet.
    if (!line.isEmpty() || !pending.isEmpty())
        result += line + pending;
    text = result.isEmpty() ? working : result;
    return lines;
}

// Finds the cheapest chain of break positions from the start to the end of the text. With
// characters 10 pixels wide and a maxWidth of 70, "ab, cd; ef" has the positions 0, 3, 7 and 10.
// Breaking at 7 leaves 0 and 50 pixels, cost 2500; breaking at 3 leaves 40 and 10, cost 1700, and
// wins.
QString AppUtils::wrapAtClauses(const QString &text, const QFontMetrics &metrics, int maxWidth)
{
    if (maxWidth <= 0 || metrics.horizontalAdvance(text) <= maxWidth)
        return text;
    // Where a line may end: after a clause mark that is not the text's last character.
    static const QString kMarks = QStringLiteral("，、；。,;");
    QVector<int> ends{0};
    // Stops before the last character: a mark there would add the text's end twice and allow an
    // empty last line.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (kMarks.contains(text.at(i)))
            ends << i + 1;
    }
    ends << text.size();
    // Leading blanks are dropped here so that a line is measured exactly as it is later returned.
    const auto line = [&text](int from, int to) {
        QString part = text.mid(from, to - from);
        while (part.startsWith(QLatin1Char(' ')))
            part.remove(0, 1);
        return part;
    };
    // Fewest lines first, then the evenest: the cost of a line is the square of the room it leaves, the last line
    // included, so a clause is not left alone at the end when an earlier break spreads the text better.
    constexpr qint64 kLineCost = qint64(1) << 40;
    const int n = ends.size();
    // best[j] is the lowest cost of breaking the text up to ends[j], or -1 while no breaking fits;
    // previous[j] is where the last line of that breaking starts.
    QVector<qint64> best(n, -1);
    QVector<int> previous(n, -1);
    best[0] = 0;
    for (int j = 1; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            if (best[i] < 0)
                continue;
            const int width = metrics.horizontalAdvance(line(ends[i], ends[j]));
            if (width > maxWidth)
                continue;
            const qint64 slack = maxWidth - width;
            const qint64 cost = best[i] + kLineCost + slack * slack;
            if (best[j] < 0 || cost < best[j]) {
                best[j] = cost;
                previous[j] = i;
            }
        }
    }
    // A clause wider than the whole width: the label's own word wrap takes the text as it is.
    if (best[n - 1] < 0)
        return text;
    QStringList lines;
    // Walks back from the end of the text, hence prepend. The check above ensures that the chain
    // of previous reaches 0.
    for (int j = n - 1; j > 0; j = previous[j])
        lines.prepend(line(ends[previous[j]], ends[j]));
    return lines.join(QLatin1Char('\n'));
}

// Uses the width the widget has now, so the widget should be laid out before the call. A null
// widget leaves the text unchanged.
QString AppUtils::elideForWidget(QWidget *widget, QString &text)
{
    if (widget)
        wrapText(text, widget->fontMetrics(), widget->width());
    return text;
}

QString AppUtils::elideForWidget(QWidget *widget, const QString &text)
{
    QString copy = text;
    // copy is a non-const lvalue, so this picks the overload above and does not call itself.
    return elideForWidget(widget, copy);
}

// A missing file has size 0 and so counts as within the limit. (false, path) means that saving
// failed, in contrast to (false, "").
QPair<bool, QString> AppUtils::compressImageFile(const QString &path, const QSize &size, qint64 limitBytes)
{
    const QFileInfo source(path);
    if (source.size() <= limitBytes)
        return qMakePair(false, QString());

    // The temporary file lies beside the original and keeps its suffix; a dot elsewhere in the path (a folder
    // name) must not move it.
    const QString suffix = source.suffix();
    // Only the last suffix is split off: "photo.v2.jpg" becomes "photo.v2_tmp.jpg".
    const QString tmpName =
        source.completeBaseName() + QStringLiteral("_tmp") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    const QString tmpPath = QDir(source.absolutePath()).filePath(tmpName);
    const QByteArray format = suffix.isEmpty() ? QByteArray("png") : suffix.toLatin1();

    // The aspect ratio is kept, so size is a bounding box: 4000 x 3000 into 1000 x 1000 gives 1000
    // x 750.
    const QImage scaled = QImage(path)
                              .scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation)
                              .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bool saved = scaled.save(tmpPath, format.constData());
    // The first save used the format's default quality; this goes from 95 down to 0 in steps of 5.
    // A new QFileInfo is made each time because an existing one caches the size.
    for (int quality = 95; saved && QFileInfo(tmpPath).size() > limitBytes && quality >= 0; quality -= 5)
        saved = scaled.save(tmpPath, format.constData(), quality);
    return qMakePair(saved, tmpPath);
}

bool AppUtils::removePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // removeRecursively goes on after a failure, so false can also mean that part of the directory
    // is gone.
    if (info.isDir())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString AppUtils::homeDirName()
{
    return QDir::home().dirName();
}

QFileInfoList AppUtils::fileInfosInDir(const QString &dir, const QString &nameFilter)
{
    // An empty directory name has to be caught here, as QDir would take it for the current working
    // directory.
    if (dir.isEmpty() || nameFilter.isEmpty())
        return QFileInfoList();
    return QDir(dir).entryInfoList(QStringList{nameFilter}, QDir::Files, QDir::Name);
}

// Same selection and order as fileInfosInDir, but names without their path.
QStringList AppUtils::fileNamesInDir(const QString &dir, const QString &nameFilter)
{
    if (dir.isEmpty() || nameFilter.isEmpty())
        return QStringList();
    return QDir(dir).entryList(QStringList{nameFilter}, QDir::Files, QDir::Name);
}

// With several dropped files, reason tells about the last one. It keeps the caller's value when
// nothing is dropped, so set it before the call.
QStringList AppUtils::filterPlayableMediaFiles(const QStringList &paths, int &reason)
{
    const auto provider = g_mediaInfoProvider.get();
    QStringList playable = paths;
    for (const QString &path : paths) {
        const QString native = QDir::toNativeSeparators(path);
        MediaFileInfo info;
        // A path that does not fit the SDK's buffer is never handed over; it counts as unplayable.
        if (native.size() < kMediaPathCapacity && provider)
            info = provider(native);
        if (info.kind == 0) {
            // Removes one entry per pass; a path listed twice is visited twice and so loses both
            // entries.
            playable.removeOne(path);
            reason = 2;
        } else if (qint64(info.width) * info.height > kMaxMediaPixels) {
            playable.removeOne(path);
            reason = 1;
        }
    }
    return playable;
}

qint64 AppUtils::secsSinceEpoch(const QDateTime &dateTime)
{
    return dateTime.toSecsSinceEpoch();
}
