#include "kyfilename.h"

#include <QDir>
#include <QStringList>

namespace {
constexpr QChar kReplacement = QLatin1Char('_');

bool isForbidden(QChar c)
{
    static const QString reserved = QStringLiteral("/\\<>:\"|?*");
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // A lone half of a surrogate pair has no UTF-8 form: written, it would become another name.
    if (c.isSurrogate())
        return true;
    return reserved.contains(c);
}

bool isTrimmed(QChar c)
{
    return c == QLatin1Char('.') || c.isSpace();
}

QString trimmed(const QString &text)
{
    int begin = 0;
    while (begin < text.size() && isTrimmed(text.at(begin)))
        ++begin;
    int end = text.size();
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isReservedDevice(const QString &name)
{
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                     QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    // COM0-9 and LPT0-9, also with the superscript digits Windows accepts there.
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))) {
        const QChar digit = stem.at(3);
        return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9) ||
               digit == QChar(0x00B2) || digit == QChar(0x00B3);
    }
    return false;
}

// Keeps at most `bytes` UTF-8 bytes of the text's start, never splitting a character.
QString cutToBytes(const QString &text, int bytes)
{
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const int units = pair ? 2 : 1;
        const int size = pair ? 4 : QString(text.at(i)).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        i += units;
    }
    return text.left(i);
}

QString capped(const QString &name)
{
    if (name.toUtf8().size() <= KyFileName::kMaxBytes)
        return name;
    // The extension stays when it is short: it decides how the file is opened.
    constexpr int kMaxExtensionBytes = 16;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? name.mid(dot) : QString();
    if (extension.toUtf8().size() > kMaxExtensionBytes)
        extension.clear();
    const QString stem = extension.isEmpty() ? name : name.left(dot);
    return cutToBytes(stem, KyFileName::kMaxBytes - extension.toUtf8().size()) + extension;
}

QString cleaned(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A whole surrogate pair is one character and stays; its category decides.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(c, name.at(i + 1));
            const QChar::Category category = QChar::category(code);
            if (category == QChar::Other_Format || category == QChar::Other_NotAssigned) {
                result.append(kReplacement);
            } else {
                result.append(c);
                result.append(name.at(i + 1));
            }
            ++i;
            continue;
        }
        result.append(isForbidden(c) ? kReplacement : c);
    }
    // Trimming, the device prefix and the cut each can make another of them apply ("COM1" and spaces cut after
    // "COM1"); repeat until nothing changes. The prefix comes at most once and the rest only shortens the name.
    for (;;) {
        QString next = trimmed(result);
        if (!next.isEmpty() && isReservedDevice(next))
            next.prepend(kReplacement);
        next = capped(next);
        if (next == result)
            return result;
        result = next;
    }
}
} // namespace

QString KyFileName::safe(const QString &name, const QString &fallback)
{
    const QString result = cleaned(name);
    if (!result.isEmpty())
        return result;
    const QString other = cleaned(fallback);
    return other.isEmpty() ? QStringLiteral("download") : other;
}

bool KyFileName::isSafe(const QString &name)
{
    return !name.isEmpty() && cleaned(name) == name;
}

QString KyFileName::pathInside(const QString &dir, const QString &name, const QString &fallback)
{
    if (dir.isEmpty())
        return QString();
    QString folder = QDir::cleanPath(dir);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + safe(name, fallback);
}
