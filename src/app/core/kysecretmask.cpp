#include "kysecretmask.h"

#include <QStringList>
#include <QUrl>
#include <QVector>

#include <cstring>

namespace {
constexpr char kMasked[] = "***";
// Percent-encoded names are decoded this many times at most: an address nested in another's value is encoded
// once per level.
constexpr int kNameDecodeLevels = 3;

struct Span
{
    int nameBegin; // the run of name characters in front of the sign
    int sign;
    int begin;
    int end;
};

int unit(const QString &text, int i)
{
    return text.at(i).unicode();
}

int unit(const QByteArray &text, int i)
{
    return static_cast<unsigned char>(text.at(i));
}

// Letters of other scripts count too: some fold to a Latin letter when letter case is ignored ("ſ" to "s").
bool isNameUnit(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '%' ||
           c >= 0x80;
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QByteArray utf8Name(const QString &text, int begin, int end)
{
    return text.mid(begin, end - begin).toUtf8();
}

QByteArray utf8Name(const QByteArray &text, int begin, int end)
{
    return text.mid(begin, end - begin);
}

QString decodedName(QByteArray raw)
{
    for (int level = 0; level < kNameDecodeLevels && raw.contains('%'); ++level)
        raw = QByteArray::fromPercentEncoding(raw);
    return QString::fromUtf8(raw);
}

// The name in front of an "=" at `equals`: the run of name characters before it, decoded, and of that the part
// after the last character a decoded delimiter left ("a%3Fpwd" is "a?pwd", whose name is "pwd"). Where the run
// begins, or -1 when the name is no secret's.
template <typename Text> int secretNameBefore(const Text &text, int equals)
{
    int begin = equals;
    while (begin > 0 && isNameUnit(unit(text, begin - 1)))
        --begin;
    if (begin == equals)
        return -1;
    const QString decoded = decodedName(utf8Name(text, begin, equals));
    int start = decoded.size();
    while (start > 0 && isIdentifierChar(decoded.at(start - 1)))
        --start;
    return KySecretMask::isSecretName(decoded.mid(start)) ? begin : -1;
}

// Where an "=" or an encoded form of it stands at i ("%3D", and "%253D" and so on for an address encoded again
// inside another's value, as far as names are decoded): the length of the sign, or 0.
template <typename Text> int equalsSignAt(const Text &text, int i)
{
    if (unit(text, i) == '=')
        return 1;
    if (unit(text, i) != '%')
        return 0;
    int at = i + 1;
    for (int level = 1;
         level < kNameDecodeLevels && at + 1 < text.size() && unit(text, at) == '2' && unit(text, at + 1) == '5';
         ++level)
        at += 2;
    if (at + 1 < text.size() && unit(text, at) == '3' && (unit(text, at + 1) == 'D' || unit(text, at + 1) == 'd'))
        return at + 2 - i;
    return 0;
}

template <typename Text> QVector<Span> secretValues(const Text &text)
{
    QVector<Span> spans;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const int sign = equalsSignAt(text, i);
        if (sign == 0)
            continue;
        const int nameBegin = secretNameBefore(text, i);
        if (nameBegin < 0)
            continue;
        const int begin = i + sign;
        int end = begin;
        while (end < size && unit(text, end) != '&')
            ++end;
        spans.append({nameBegin, i, begin, end});
        i = end;
    }
    return spans;
}

template <typename Text> Text masked(const Text &text, const Text &replacement)
{
    const QVector<Span> spans = secretValues(text);
    if (spans.isEmpty())
        return text;
    Text result;
    result.reserve(text.size());
    int from = 0;
    for (const Span &span : spans) {
        result += text.mid(from, span.begin - from);
        result += replacement;
        from = span.end;
    }
    result += text.mid(from);
    return result;
}
} // namespace

bool KySecretMask::isSecretName(const QString &name)
{
    // The launch URL's items and the service's H5 addresses.
    static const QStringList names{
        QStringLiteral("pwd"),          QStringLiteral("password"),    QStringLiteral("userPassword"),
        QStringLiteral("loginToken"),   QStringLiteral("param"),       QStringLiteral("token"),
        QStringLiteral("access_token"), QStringLiteral("accessToken"), QStringLiteral("securityKey"),
        QStringLiteral("sk"),           QStringLiteral("signSecret"),  QStringLiteral("secret"),
        QStringLiteral("clientSecret")};
    return names.contains(name, Qt::CaseInsensitive);
}

QString KySecretMask::mask(const QString &text)
{
    return masked(text, QString::fromLatin1(kMasked));
}

QByteArray KySecretMask::mask(const QByteArray &text)
{
    return masked(text, QByteArray(kMasked));
}

bool KySecretMask::hidesSecrets(const QString &text)
{
    const QString mask = QString::fromLatin1(kMasked);
    for (const Span &span : secretValues(text)) {
        const QString value = text.mid(span.begin, span.end - span.begin);
        if (!value.startsWith(mask) && !(span.end == text.size() && mask.startsWith(value)))
            return false;
    }
    return true;
}

QString KySecretMask::beforeSecrets(const QString &text)
{
    const QVector<Span> spans = secretValues(text);
    if (spans.isEmpty())
        return text;
    const Span &first = spans.first();
    // The run in front of the sign may start with an encoded delimiter ("Tester%3Fpwd"): the text's own part ends
    // at the last "%" from which the run decodes to something that cannot begin a name.
    for (int at = first.sign - 1; at >= first.nameBegin; --at) {
        if (text.at(at) != QLatin1Char('%'))
            continue;
        const QString decoded = decodedName(utf8Name(text, at, first.sign));
        if (!decoded.isEmpty() && !isIdentifierChar(decoded.at(0)))
            return text.left(at);
    }
    // Otherwise the character before the run, which cannot belong to a name, ends it.
    return first.nameBegin > 0 ? text.left(first.nameBegin - 1) : QString();
}

void KySecretMask::overwriteInPlace(char *text)
{
    if (!text)
        return;
    const QByteArray copy = QByteArray::fromRawData(text, int(std::strlen(text)));
    for (const Span &span : secretValues(copy))
        std::memset(text + span.begin, '*', size_t(span.end - span.begin));
}
