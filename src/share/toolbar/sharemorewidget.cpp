/*
 * Shows a column of four buttons in a frameless window that stays on top, and lays an unread badge
 * over the chat entry. Each button's object name holds its option number, which ties the parts
 * together: the click handler reads the number back from the name, and the styling and badge code
 * find buttons by it. The badge text is stored separately, so the badge can be placed again at
 * every show.
 */
#include "sharemorewidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 108;
// Four entries of 30 pixels each; another entry needs a larger height.
constexpr int kHeight = 120;
constexpr int kUnreadLimit = 100;
const char kEntryStyle[] =
    "QPushButton {\n\tbackground-color: #141414;\n\tborder:none;\n\tfont: 12px;\n"
    "\tcolor:#FFFFFF;\n}\n\nQPushButton:hover {\n\tbackground-color: #2394DC;\n\tborder:none;\n}";
// The colour is written alpha first, so 99 means white at 60 %. Having no hover rule, the entry
// does not light up under the mouse.
const char kDisabledEntryStyle[] = "QPushButton {            background-color: #141414;            border:none;"
                                   "            font: 12px;            color:#99FFFFFF;            }";

// The text is only marked for translation here and is translated when the button is made, since a
// constant table cannot call tr.
struct Entry
{
    int option;
    const char *text;
};
// The order of the table is the order on screen, from top to bottom.
constexpr Entry kEntries[] = {
    {ShareMoreWidget::Setting, QT_TRANSLATE_NOOP("ShareMoreWidget", "设置")},
    {ShareMoreWidget::Keyboard, QT_TRANSLATE_NOOP("ShareMoreWidget", "键盘")},
    {ShareMoreWidget::HangUp, QT_TRANSLATE_NOOP("ShareMoreWidget", "挂断")},
    {ShareMoreWidget::Chat, QT_TRANSLATE_NOOP("ShareMoreWidget", "聊天")},
};
} // namespace

ShareMoreWidget::ShareMoreWidget(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<ShareMoreWidget::ShareMoreOption>("ShareMoreOption");
    setObjectName(QStringLiteral("ShareMoreWidget"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint |
                   Qt::BypassWindowManagerHint);
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("#contentWidget {\n\tborder-radius: 3px;\n\tbackground-color:#141414;\n}\n\n"
                                 "#contentWidget:hover {\n\tborder-radius: 3px;\n\tbackground-color:#2394DC;\n}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _contentWidget = new QWidget(this);
    _contentWidget->setObjectName(QStringLiteral("contentWidget"));
    _contentWidget->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(_contentWidget);
    auto *layout = new QVBoxLayout(_contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Entry &entry : kEntries) {
        auto *button = new QPushButton(tr(entry.text), _contentWidget);
        button->setObjectName(QStringLiteral("button_%1").arg(entry.option));
        button->setFixedSize(kWidth, 30);
        button->setStyleSheet(QLatin1String(kEntryStyle));
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, button] {
            // "button_12" gives 12, which is Chat. Renaming the buttons would break this as well
            // as the lookups below.
            const int option = button->objectName().section(QLatin1Char('_'), -1).toInt();
            // Hidden before the signal goes out, so a directly connected slot runs with the pop-up
            // already closed.
            hide();
            emit click(static_cast<ShareMoreOption>(option));
        });
    }
    _badge = new QLabel(this);
    _badge->setObjectName(QStringLiteral("badge"));
    // The badge covers part of the chat button; without this attribute a click on it would not
    // reach the button.
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setGeometry(kWidth - 22, kHeight - 18, 18, 18);
    hide();
}

void ShareMoreWidget::setOptionEnabled(int option, bool enabled)
{
    // An option without a button finds nothing and changes nothing.
    auto *button = findChild<QPushButton *>(QStringLiteral("button_%1").arg(option));
    if (!button)
        return;
    button->setMouseTracking(enabled);
    button->setStyleSheet(QLatin1String(enabled ? kEntryStyle : kDisabledEntryStyle));
}

void ShareMoreWidget::setUnreadCount(int count)
{
    // A count of 0 only makes the badge transparent: it keeps its last text.
    _badge->setStyleSheet(count != 0 ? QStringLiteral("border-radius:9px;background-color:#EF3737;color:#FFFFFF;")
                                     : QStringLiteral("border-radius:9px;background-color:transparent;"
                                                      "color:transparent;"));
    if (count == 0)
        return;
    // 99 is still shown as a number, while 100 and above become three dots.
    _unreadText = count < kUnreadLimit ? QString::number(count) : QStringLiteral("···");
    _layoutBadge();
}

void ShareMoreWidget::_layoutBadge()
{
    // Before the first show the buttons may not have their final geometry. The outer layout goes
    // first because it sizes _contentWidget, within which the inner one places the buttons.
    layout()->activate();
    _contentWidget->layout()->activate();
    const auto *chat = findChild<QPushButton *>(QStringLiteral("button_%1").arg(Chat));
    const QRect entry(chat->mapTo(this, QPoint(0, 0)), chat->size());
    const int w = _badge->fontMetrics().horizontalAdvance(_unreadText);
    // QRect::right() is one less than the true edge, hence the + 1. With the chat entry at y = 90
    // and a text 7 pixels wide, the badge starts at x = 108 - 7 - 22 = 79, y = 96, and is 19 wide.
    // Its right edge stays at 98 for every text, so it grows to the left.
    _badge->setGeometry(entry.right() + 1 - w - 22, entry.top() + (entry.height() - 18) / 2, w + 12, 18);
    _badge->setText(_unreadText);
    _badge->raise();
}

void ShareMoreWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // If no count was ever set, the badge still has the provisional place from the constructor,
    // and this replaces it.
    _layoutBadge();
}
