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
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html;
}
