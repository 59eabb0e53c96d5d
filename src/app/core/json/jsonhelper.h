#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The client's own JSON reader and writer over Qt variants. Stateless; callable from any thread.
//
// The reader is lenient: commas are optional and may repeat, text after the first value is ignored, unknown
// escapes are dropped, and a number that fits no numeric type comes back as its text. Objects become QVariantMap,
// arrays QVariantList, null an invalid QVariant; a number with "." is a double, other negative numbers int /
// qlonglong, other numbers uint / qulonglong. A malformed container comes back empty (map or list), with every
// enclosing container emptied as well.
//
// The writer is compact (no blanks). Texts are written so that the reader gives back the same UTF-16 text. Doubles
// are written in the shortest form that reads back to the same value through this reader: always with a "." ("3.0",
// "1700000000000.0", "1.0e+300"); NaN and infinities become null. A value it cannot represent anywhere in the tree
// makes the whole result null.
namespace JsonHelper {

QVariant parse(const QString &json);
// success is false after a malformed text; a null text gives an invalid variant with success true.
QVariant tryParse(const QString &json, bool &success);

QByteArray serialize(const QVariant &value);
QString serializeStr(const QVariant &value);

// The text in UTF-8 between double quotes with \\, \", \b, \f, \n, \r and \t escaped, the other control characters
// (NUL included) as \u00XX and a lone surrogate as \uXXXX; everything else as it is.
QByteArray quoteString(const QString &text);

} // namespace JsonHelper
