/*
 * Draws a count badge from a background widget with a text label on top. The owner type fixed at
 * construction picks the style and the width rule, setNumber fits the badge to its text, and
 * setEnabledLook changes the text colour.
 */
#include "sharereminder.h"

#include <QLabel>

namespace {
constexpr int kMoreType = 1;
constexpr int kNumberLimit = 100;
} // namespace

ShareReminder::ShareReminder(QWidget *parent, int ownerType) : QWidget(parent), _ownerType(ownerType)
{
    setObjectName(QStringLiteral("ShareReminder"));
    // Mouse events pass through to the widget underneath, so the badge does not block presses
    // there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(100, 100);
    _widget = new QWidget(this);
    _widget->setObjectName(QStringLiteral("widget"));
    _widget->setAttribute(Qt::WA_StyledBackground);
    _widget->setGeometry(0, 0, 100, 100);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("label"));
    _label->setGeometry(10, 40, 16, 12);
    _label->setAlignment(ownerType == kMoreType ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    setEnabledLook(true);
}

QString ShareReminder::text() const
{
    return _label->text();
}

// Numbers from 100 up become three dots. For the "more" type a text 14 pixels wide gives a 16
// pixel label in a 28 pixel badge, 6 pixels in from the left. For other types text up to 12 pixels
// keeps the 18 pixel badge, while 20 pixels gives a badge of 32.
void ShareReminder::setNumber(int number)
{
    const QString text = number < kNumberLimit ? QString::number(number) : QStringLiteral("···");
    const int w = _label->fontMetrics().horizontalAdvance(text);
    int width = 18;
    int labelX = 3;
    int labelWidth = 12;
    if (_ownerType == kMoreType) {
        const int c = w + 2;
        width = c > 6 ? w + 14 : 18;
        labelX = (width - c) / 2;
        labelWidth = c;
    } else if (w > 12) {
        width = w + 12;
        labelX = 6;
        labelWidth = w;
    }
    resize(width, 18);
    _widget->setGeometry(0, 0, width, 18);
    _label->setGeometry(labelX, 3, labelWidth, 12);
    _label->setText(text);
}

void ShareReminder::setEnabledLook(bool enabled)
{
    _enabledLook = enabled;
    const QString colour = enabled ? QStringLiteral("#FFFFFF") : QStringLiteral("#4CFFFFFF");
    if (_ownerType == kMoreType) {
        _widget->setStyleSheet(QStringLiteral("#widget{background-color:#EF3737;border:1px solid #EF3737;"
                                              "border-radius:9px;}"));
        _label->setStyleSheet(QStringLiteral("font:12px \"微软雅黑 Light\";color:%1;").arg(colour));
    } else {
        _widget->setStyleSheet(QStringLiteral("#widget{background-color:#00FFFFFF;border-radius:9px;}"));
        _label->setStyleSheet(QStringLiteral("font:9px \"微软雅黑 Light\";color:%1;").arg(colour));
    }
}
