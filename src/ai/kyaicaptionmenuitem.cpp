/*
 * Builds one menu row as a widget around a single child, a label or a check box, chosen once from
 * the type given to the constructor. The text setter and the check box getter cast that child back
 * by the same type, so type and child must stay in step. Mouse entry, exit and presses change
 * check-box rows alone.
 */
#include "kyaicaptionmenuitem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
const char kFontFamily[] = "Microsoft YaHei";
constexpr int kFontPixels = 12;
constexpr int kSideMargin = 12;
constexpr int kTitleHeight = 18;
constexpr int kCheckBoxHeight = 22;
const char kNormalStyle[] = "background-color:transparent;border:none;border-radius:0px;";
const char kHoverStyle[] = "background-color:#CC44B5FF;border:none;border-radius:0px;";

QFont rowFont()
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(kFontPixels);
    return font;
}
} // namespace

KyAICaptionMenuItem::KyAICaptionMenuItem(QWidget *parent, Type type) : QWidget(parent), m_type(type)
{
    // A QWidget subclass paints the background from its style sheet only with this attribute set;
    // without it the hover colour would not appear.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kNormalStyle));
    setObjectName(QStringLiteral("SubtitleMenuItem"));
    initLayout();
}

void KyAICaptionMenuItem::setText(const QString &text)
{
    // The casts rely on initLayout having created the child that belongs to m_type. A LINE matches
    // neither branch, so its text is dropped.
    if (m_type == Title)
        static_cast<QLabel *>(m_widget)->setText(text);
    else if (m_type == CBItem)
        static_cast<QCheckBox *>(m_widget)->setText(text);
}

QCheckBox *KyAICaptionMenuItem::checkBox() const
{
    return m_type == CBItem ? static_cast<QCheckBox *>(m_widget) : nullptr;
}

void KyAICaptionMenuItem::initLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    switch (m_type) {
    case Title: {
        setMinimumHeight(kTitleHeight);
        auto *label = new QLabel(this);
        label->setFont(rowFont());
        label->setStyleSheet(QStringLiteral("color:#E6FFFFFF;font-weight:500;"));
        m_widget = label;
        break;
    }
    case CBItem: {
        setMinimumHeight(kCheckBoxHeight);
        auto *box = new QCheckBox(this);
        box->setFont(rowFont());
        // The box's own transparent background lets the row's hover colour show through it.
        box->setStyleSheet(QStringLiteral("QCheckBox{background-color:transparent;color:#CCFFFFFF;font-weight:400;"
                                          "border:none;}QCheckBox::indicator{outline:none;}"));
        m_widget = box;
        break;
    }
    case LINE: {
        setFixedHeight(1);
        auto *line = new QLabel(this);
        line->setStyleSheet(QStringLiteral("background-color:#4DFFFFFF;"));
        m_widget = line;
        break;
    }
    }
    layout->addWidget(m_widget);
}

void KyAICaptionMenuItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (m_type == CBItem)
        setStyleSheet(QString::fromLatin1(kHoverStyle));
}

void KyAICaptionMenuItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_type == CBItem)
        setStyleSheet(QString::fromLatin1(kNormalStyle));
}

void KyAICaptionMenuItem::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Sets the box instead of toggling it, so a second press on a chosen row leaves it chosen.
    if (m_type == CBItem)
        checkBox()->setChecked(true);
}
