/*
 * Neutralises markup and direction controls in text before it is displayed or copied. Labels get a
 * plain-text format, tooltips and mixed labels get escaped source, and isolated() builds on the
 * same filter that withoutBidiControls() offers alone.
 */
#include "kyplaintext.h"

#include <QLabel>
#include <QTextDocument>

void KyPlainText::set(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void KyPlainText::setElided(QLabel *label, const QString &text, int width, Qt::TextElideMode mode)
{
    set(label, label->fontMetrics().elidedText(text, mode, width));
}

void KyPlainText::setToolTip(QWidget *widget, const QString &text)
{
    // An empty text removes the tooltip; anything else is wrapped so that it is always rich text that reads as
    // the plain text.
    widget->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

QString KyPlainText::escaped(const QString &text)
{
    QString html = text.toHtmlEscaped();
    // Breaks are inserted after escaping, or their own brackets would be escaped too: "a<b",
    // newline, "c" becomes "a&lt;b<br/>c".
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html;
}

namespace {
constexpr ushort kFirstStrongIsolate = 0x2068;
constexpr ushort kPopDirectionalIsolate = 0x2069;

bool isBidiControl(QChar c)
{
    const ushort u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
} // namespace

QString KyPlainText::isolated(const QString &text)
{
    // Stripping comes first because a U+2069 inside the text would close our isolate early. Text
    // made up of controls alone ends up empty and gets no wrapper.
    const QString bare = withoutBidiControls(text);
    if (bare.isEmpty())
        return bare;
    return QChar(kFirstStrongIsolate) + bare + QChar(kPopDirectionalIsolate);
}

QString KyPlainText::withoutBidiControls(const QString &text)
{
    QString bare;
    bare.reserve(text.size());
    for (const QChar c : text) {
        if (!isBidiControl(c))
            bare += c;
    }
    return bare;
}
