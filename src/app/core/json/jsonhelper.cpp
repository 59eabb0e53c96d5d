/*
 * Converts JSON text into a tree of Qt variants and such a tree back into compact UTF-8 text.
 * Reading is recursive descent: tryParse sets up one Reader, and parseValue looks at the next
 * token and hands over to the string, number, object or array parser, the last two calling
 * parseValue again for what they contain. A failure clears the shared success flag, which the
 * enclosing levels test after a nested call so that the whole parse unwinds. Writing walks the
 * tree recursively into the single buffer of a Writer, and serialize discards that buffer if a
 * value had no JSON form. Text, object names included, goes through quoteString.
 */
#include "jsonhelper.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <charconv>
#include <cmath>

namespace JsonHelper {
namespace {

// None stands both for the end of the text and for a character that starts no token; the parsers
// treat either as malformed input. String and Number only say what begins here, as nextToken does
// not read their contents.
enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null,
};

// Deeper nesting than any payload of the service needs; beyond it the text counts as malformed instead of
// exhausting the stack of the calling thread.
constexpr int kMaxNesting = 512;

// Reader state: the text, the position and the success flag shared by every level of one tryParse call.
struct Reader
{
    // Points into the string given to tryParse and is not owned, so a Reader must not outlive that
    // call.
    const QChar *data;
    int size;
    int index = 0;
    // Number of containers currently open. It is lowered only when a container closes properly;
    // after a failure the parse is over and the count no longer matters.
    int depth = 0;
    // Refers to the caller's own flag. tryParse sets it to true beforehand and the parsers only
    // ever clear it.
    bool &success;
};

inline bool isBlank(ushort c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position is a separate parameter so that the same code can advance the reader itself
// (r.index) or just a local copy used for looking ahead.
void skipBlanks(const Reader &r, int &index)
{
    while (index < r.size && isBlank(r.data[index].unicode()))
        ++index;
}

// Matches a lower-case keyword letter by letter; what follows it is not looked at.
bool matchKeyword(const Reader &r, int index, const char *word, int length)
{
    // Tested first so that the loop below cannot read past the end of the text.
    if (r.size - index < length)
        return false;
    for (int k = 0; k < length; ++k) {
        if (r.data[index + k].unicode() != ushort(word[k]))
            return false;
    }
    return true;
}

// Moves index past the token, but for a string or number only past its first character. When an
// unknown character gives None, index stays on that character.
Token nextToken(const Reader &r, int &index)
{
    skipBlanks(r, index);
    if (index >= r.size)
        return Token::None;
    const ushort c = r.data[index].unicode();
    switch (c) {
    case '{':
        ++index;
        return Token::CurlyOpen;
    case '}':
        ++index;
        return Token::CurlyClose;
    case '[':
        ++index;
        return Token::SquaredOpen;
    case ']':
        ++index;
        return Token::SquaredClose;
    case ':':
        ++index;
        return Token::Colon;
    case ',':
        ++index;
        return Token::Comma;
    case '"':
        ++index;
        return Token::String;
    case 't':
        // Since the following character is not examined and commas are optional, "[truefalse]"
        // reads as the two values true and false.
        if (matchKeyword(r, index, "true", 4)) {
            index += 4;
            return Token::True;
        }
        return Token::None;
    case 'f':
        if (matchKeyword(r, index, "false", 5)) {
            index += 5;
            return Token::False;
        }
        return Token::None;
    case 'n':
        if (matchKeyword(r, index, "null", 4)) {
            index += 4;
            return Token::Null;
        }
        return Token::None;
    default:
        // A number may start only with a digit or "-"; "+" and "." are accepted later in the run
        // but not here.
        if (c == '-' || (c >= '0' && c <= '9')) {
            ++index;
            return Token::Number;
        }
        return Token::None;
    }
}

// Works on a copy of the position, so the parser chosen from the answer still finds the token
// unread.
Token peekToken(const Reader &r)
{
    int index = r.index;
    return nextToken(r, index);
}

int hexDigit(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Declared ahead because objects and arrays contain values and the parsers therefore call each
// other.
QVariant parseValue(Reader &r);

// On failure the flag is cleared and a null text returned.
QString parseString(Reader &r)
{
    skipBlanks(r, r.index);
    ++r.index; // the opening quote, whatever stands there
    QString text;
    for (;;) {
        // Plain characters are copied in runs.
        int run = r.index;
        // Stops at a quote, a backslash or the end of the text, the three cases told apart below.
        while (run < r.size && r.data[run] != QLatin1Char('"') && r.data[run] != QLatin1Char('\\'))
            ++run;
        if (run > r.index)
            text.append(r.data + r.index, run - r.index);
        r.index = run;
        if (r.index >= r.size) {
            r.success = false;
            return QString();
        }
        const QChar c = r.data[r.index++];
        // An empty JSON string must come back as empty but not null, because a null text is what
        // the failure paths return.
        if (c == QLatin1Char('"'))
            return text.isNull() ? QStringLiteral("") : text;

        // A backslash.
        if (r.index >= r.size) {
            r.success = false;
            return QString();
        }
        const ushort e = r.data[r.index++].unicode();
        switch (e) {
        case '"':
        case '\\':
        case '/':
            text.append(QChar(e));
            break;
        case 'b':
            text.append(QChar(0x08));
            break;
        case 'f':
            text.append(QChar(0x0C));
            break;
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 'r':
            text.append(QLatin1Char('\r'));
            break;
        case 't':
            text.append(QLatin1Char('\t'));
            break;
        case 'u': {
            if (r.size - r.index < 4) {
                r.success = false;
                return QString();
            }
            // One UTF-16 code unit; a surrogate pair written as two escapes becomes one character.
            int code = 0;
            // Four hex digits are accumulated from the left: "0041" gives 4 * 16 + 1 = 65, the
            // letter A. A character that is no hex digit makes the unit U+0000; all four
            // characters are consumed even then and the text does not count as malformed.
            for (int k = 0; k < 4; ++k) {
                const int digit = hexDigit(r.data[r.index + k].unicode());
                if (digit < 0) {
                    code = 0;
                    break;
                }
                code = code * 16 + digit;
            }
            r.index += 4;
            text.append(QChar(ushort(code)));
            break;
        }
        default:
            break; // an unknown escape is dropped with its backslash
        }
    }
}

inline bool isNumberChar(ushort c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Gives start - 1 when no number character stands at start, which makes the caller's length 0.
int lastNumberIndex(const Reader &r, int start)
{
    int index = start;
    while (index < r.size && isNumberChar(r.data[index].unicode()))
        ++index;
    return index - 1;
}

// from_chars stops at the first character it cannot use and still reports success, so the end
// pointer must be checked too: "1e5" read as an integer stops after the "1" and is refused. A
// value out of range is refused through the error code.
template <typename T> bool convertWhole(const char *begin, const char *end, T &value)
{
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Tries the narrowest type first: "42" becomes uint, "5000000000" is above 4294967295 and becomes
// qulonglong, "-5" becomes int. An exponent without a point, as in "1e5", fits no integer type and
// ends up as text.
QVariant parseNumber(Reader &r)
{
    skipBlanks(r, r.index);
    const int start = r.index;
    const int last = lastNumberIndex(r, start);
    // The whole run is consumed before any conversion is tried, so reading continues behind it
    // even if the conversion fails; a bad number never clears the success flag.
    r.index = last + 1;
    const int length = r.index - start;

    // The run is ASCII only.
    QByteArray run(length, Qt::Uninitialized);
    bool hasDot = false;
    for (int k = 0; k < length; ++k) {
        const char c = char(r.data[start + k].unicode());
        hasDot = hasDot || c == '.';
        run[k] = c;
    }
    const char *begin = run.constData();
    const char *end = begin + length;

    if (hasDot) {
        double value = 0.0;
        // The reset is needed because a partial match has already stored something: for "1.2.3"
        // value holds 1.2 at this point, and the result is 0.0.
        if (!convertWhole(begin, end, value))
            value = 0.0;
        return QVariant(value);
    }
    if (length > 0 && run.at(0) == '-') {
        int small = 0;
        if (convertWhole(begin, end, small))
            return QVariant(small);
        qlonglong big = 0;
        if (convertWhole(begin, end, big))
            return QVariant(big);
    } else {
        uint small = 0;
        if (convertWhole(begin, end, small))
            return QVariant(small);
        qulonglong big = 0;
        if (convertWhole(begin, end, big))
            return QVariant(big);
    }
    return QVariant(QString::fromLatin1(run));
}

QVariantMap parseObject(Reader &r)
{
    nextToken(r, r.index); // "{"
    // Counted before any member is read, so 512 nested containers pass and the 513th fails without
    // going deeper. Objects and arrays share the count.
    if (++r.depth > kMaxNesting) {
        r.success = false;
        return QVariantMap();
    }
    QVariantMap map;
    for (;;) {
        switch (peekToken(r)) {
        case Token::None:
            r.success = false;
            return QVariantMap();
        case Token::Comma:
            // Commas are skipped wherever a member could start, which is why leading, repeated,
            // trailing and missing ones are accepted alike.
            nextToken(r, r.index);
            continue;
        case Token::CurlyClose:
            nextToken(r, r.index);
            --r.depth;
            return map;
        default:
            break;
        }
        const QString name = parseString(r);
        if (!r.success)
            return QVariantMap();
        if (nextToken(r, r.index) != Token::Colon) {
            r.success = false;
            return QVariantMap();
        }
        QVariant value = parseValue(r);
        // The flag has to be asked, not the value: an invalid variant is also the proper result
        // for null.
        if (!r.success)
            return QVariantMap();
        // A repeated name replaces the earlier entry: {"a":1,"a":2} gives a = 2.
        map.insert(name, value);
    }
}

QVariantList parseArray(Reader &r)
{
    nextToken(r, r.index); // "["
    if (++r.depth > kMaxNesting) {
        r.success = false;
        return QVariantList();
    }
    QVariantList list;
    for (;;) {
        switch (peekToken(r)) {
        case Token::None:
            r.success = false;
            return QVariantList();
        case Token::Comma:
            nextToken(r, r.index);
            continue;
        case Token::SquaredClose:
            nextToken(r, r.index);
            --r.depth;
            return list;
        default:
            break;
        }
        // A token that cannot start a value, such as "}" or ":", also arrives here; parseValue
        // rejects it by clearing the flag.
        QVariant value = parseValue(r);
        if (!r.success)
            return QVariantList();
        list.append(value);
    }
}

QVariant parseValue(Reader &r)
{
    // The token is read on a local position. String, number and container parsers start again from
    // r.index and consume their own opening character, while the keywords are complete already and
    // only need r.index moved to this position.
    int after = r.index;
    switch (nextToken(r, after)) {
    case Token::String: {
        const QString text = parseString(r);
        return r.success ? QVariant(text) : QVariant();
    }
    case Token::Number:
        return parseNumber(r);
    case Token::CurlyOpen:
        return parseObject(r);
    case Token::SquaredOpen:
        return parseArray(r);
    case Token::True:
        r.index = after;
        return QVariant(true);
    case Token::False:
        r.index = after;
        return QVariant(false);
    case Token::Null:
        r.index = after;
        return QVariant();
    default:
        r.success = false;
        return QVariant();
    }
}

// Writer: one output buffer for the whole tree; a value it cannot represent anywhere makes the result null.
class Writer
{
public:
    QByteArray out;
    // Once false it stays false. The loops over containers stop on it, and whatever is in the
    // buffer by then is unusable.
    bool success = true;

    void write(const QVariant &value);

private:
    void writeList(const QVariantList &list);
    template <typename Map> void writeObject(const Map &map);
    template <typename F> void writeFloating(F value);
};

void Writer::writeList(const QVariantList &list)
{
    out += '[';
    for (int k = 0; k < list.size() && success; ++k) {
        if (k > 0)
            out += ',';
        write(list.at(k));
    }
    out += ']';
}

// Serves both map types. A QVariantMap comes out sorted by key; the member order of a QVariantHash
// is unspecified and must not be relied on.
template <typename Map> void Writer::writeObject(const Map &map)
{
    out += '{';
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend() && success; ++it) {
        if (!first)
            out += ',';
        first = false;
        out += quoteString(it.key());
        out += ':';
        write(it.value());
    }
    out += '}';
}

// The shortest text that reads back to the same value, always with a "." so the reader takes it for a floating
// number again; integral values below 1e17 in plain digits (millisecond time stamps stay exact).
template <typename F> void Writer::writeFloating(F value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Large enough for both forms used below, so the error code is not examined: plain digits are
    // limited to values below 1e17, and the shortest form is brief for every double.
    char buffer[64];
    std::to_chars_result result;
    // Without the fixed format, to_chars would pick the shorter notation and write 1700000000000
    // as "1.7e+12".
    if (std::trunc(value) == value && std::fabs(value) < F(1e17))
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const int length = int(result.ptr - buffer);
    // Wraps the local buffer without copying it, so digits must not leave this function; appending
    // to out makes the copy.
    const QByteArray digits = QByteArray::fromRawData(buffer, length);
    if (digits.contains('.')) {
        out += digits;
        return;
    }
    // No point so far: "3" becomes "3.0", and "1e+17" is split at the "e" to become "1.0e+17".
    // Left as they are, parseNumber would return the first as uint and the second as text.
    const int exponent = digits.indexOf('e');
    if (exponent < 0) {
        out += digits;
        out += ".0";
    } else {
        out += digits.left(exponent);
        out += ".0";
        out += digits.mid(exponent);
    }
}

// Exact types are handled first and general conversions afterwards; the order matters, since many
// types convert to an integer as well.
void Writer::write(const QVariant &value)
{
    // The counterpart of parseValue, which returns an invalid variant for null.
    if (!value.isValid()) {
        out += "null";
        return;
    }
    switch (value.userType()) {
    case QMetaType::QVariantList:
        writeList(value.toList());
        return;
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        out += '[';
        for (int k = 0; k < list.size(); ++k) {
            if (k > 0)
                out += ',';
            out += quoteString(list.at(k));
        }
        out += ']';
        return;
    }
    case QMetaType::QVariantHash:
        writeObject(value.toHash());
        return;
    case QMetaType::QVariantMap:
        writeObject(value.toMap());
        return;
    case QMetaType::QString:
        out += quoteString(value.toString());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The bytes are taken as UTF-8 text, not encoded in Base64; the explicit size keeps
        // anything after a NUL byte.
        out += quoteString(QString::fromUtf8(bytes.constData(), bytes.size()));
        return;
    }
    case QMetaType::Double:
        writeFloating(value.toDouble());
        return;
    case QMetaType::Float:
        // A float would otherwise fall to the integer row below and lose its fraction.
        writeFloating(value.toFloat());
        return;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    // Needs its own row because values above 9223372036854775807 do not fit the signed conversion
    // below.
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        out += QByteArray::number(value.toULongLong());
        return;
    default:
        break;
    }
    // Takes the remaining integer types. Strings, doubles and booleans would pass this test too,
    // so their cases above must stay ahead of it.
    if (value.canConvert<qlonglong>()) {
        out += QByteArray::number(value.toLongLong());
    } else if (value.userType() == QMetaType::QDateTime) {
        out += quoteString(value.toDateTime().toString(Qt::TextDate));
    } else if (value.userType() == QMetaType::QDate) {
        out += quoteString(value.toDate().toString(Qt::TextDate));
    } else if (value.canConvert<QString>()) {
        out += quoteString(value.toString());
    } else {
        success = false;
    }
}

} // namespace

// Drops the success flag, so a text that fails at its first token and a plain null both give an
// invalid variant. Callers that must tell them apart need tryParse.
QVariant parse(const QString &json)
{
    bool success = true;
    return tryParse(json, success);
}

QVariant tryParse(const QString &json, bool &success)
{
    success = true;
    // Only a null string is accepted as "no value". An empty, non-null string goes on to the
    // reader, finds no token and fails.
    if (json.isNull())
        return QVariant();
    Reader reader{json.constData(), json.size(), 0, 0, success};
    return parseValue(reader);
}

QByteArray serialize(const QVariant &value)
{
    Writer writer;
    writer.write(value);
    // A successful result has at least one character, so an empty array can only mean failure.
    return writer.success ? writer.out : QByteArray();
}

QString serializeStr(const QVariant &value)
{
    const QByteArray bytes = serialize(value);
    // With its length: QString::fromUtf8(QByteArray) would stop at an embedded NUL.
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes.constData(), bytes.size());
}

namespace {
// What one UTF-16 unit of a quoted text becomes: a short escape, a \u00XX escape for the other control characters
// (an embedded NUL must not end the text for a reader that stops there), \uXXXX for a lone surrogate (UTF-8 has no
// form for it; the reader turns the escape back into the same unit), or its UTF-8 bytes.
char shortEscape(ushort c)
{
    // 0 means that no short escape exists. NUL gets this answer too and so takes the six-character
    // form.
    switch (c) {
    case '\\':
        return '\\';
    case '"':
        return '"';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

// Length of the unit at `k` in the output, and how many units it takes (2 for a surrogate pair).
inline int quotedLength(const QChar *data, int size, int k, int &units)
{
    const ushort c = data[k].unicode();
    // The callers step by this count, so the low half of a pair is not visited on its own.
    units = 1;
    if (c < 0x80)
        return shortEscape(c) ? 2 : (c < 0x20 ? 6 : 1);
    if (c < 0x800)
        return 2;
    if (QChar::isHighSurrogate(c) && k + 1 < size && QChar::isLowSurrogate(data[k + 1].unicode())) {
        units = 2;
        return 4;
    }
    // A surrogate that reaches this line has no partner and is escaped; any other unit from U+0800
    // up takes three UTF-8 bytes.
    return QChar::isSurrogate(c) ? 6 : 3;
}
} // namespace

QByteArray quoteString(const QString &text)
{
    // Two passes, the first to size the output exactly: long texts are written without reallocations.
    const QChar *data = text.constData();
    const int size = text.size();
    // Starts at 2 for the enclosing quotes.
    qsizetype length = 2;
    for (int k = 0, units = 1; k < size; k += units)
        length += quotedLength(data, size, k, units);

    static const char hex[] = "0123456789abcdef";
    // The bytes are uninitialized and the size is final, so the second pass must write exactly as
    // many bytes as quotedLength announced. A change to one of the two needs the matching change
    // in the other.
    QByteArray out(int(length), Qt::Uninitialized);
    char *p = out.data();
    *p++ = '"';
    for (int k = 0, units = 1; k < size; k += units) {
        const ushort c = data[k].unicode();
        // The length also selects the form to write. Only 2 is ambiguous, a short escape or a
        // two-byte character, and the test for ASCII settles it.
        switch (quotedLength(data, size, k, units)) {
        case 1:
            *p++ = char(c);
            break;
        case 2:
            if (c < 0x80) {
                *p++ = '\\';
                *p++ = shortEscape(c);
            } else {
                *p++ = char(0xc0 | (c >> 6));
                *p++ = char(0x80 | (c & 0x3f));
            }
            break;
        // Splits the unit into 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        case 3:
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
            break;
        case 4: {
            // quotedLength returns 4 only after checking that a low surrogate follows, so k + 1 is
            // within the text. D83D DE00 combine to U+1F600, written as F0 9F 98 80.
            const uint code = QChar::surrogateToUcs4(c, data[k + 1].unicode());
            *p++ = char(0xf0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3f));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
            break;
        }
        default: // 6: \uXXXX
            *p++ = '\\';
            *p++ = 'u';
            *p++ = hex[(c >> 12) & 0xf];
            *p++ = hex[(c >> 8) & 0xf];
            *p++ = hex[(c >> 4) & 0xf];
            *p++ = hex[c & 0xf];
            break;
        }
    }
    *p++ = '"';
    return out;
}

} // namespace JsonHelper
