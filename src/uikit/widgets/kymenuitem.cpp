/*
 * Builds a row from a list of looks and switches between them as the pointer enters, leaves or
 * presses. The constructor files each look under its list position, and setState applies one by
 * rewriting icon, text colour and title. Presses arrive on two routes, as mouse events on the row
 * and as a queued plain event from the title button, and both end in press(), which changes the
 * look and then emits the signal.
 */
#include "kymenuitem.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kWidth = 116;
constexpr int kMaxWidth = 131;
constexpr int kHeight = 20;
constexpr int kIconSize = 16;
constexpr int kIconGap = 12;
} // namespace

KyMenuItem::KyMenuItem(const QVector<KyMenuItemState> &states)
    : QWidget(nullptr), _layout(new QHBoxLayout(this)), _widget(new QWidget(this)),
      _widgetLayout(new QHBoxLayout(_widget)), _icon(new QLabel(_widget)),
      _iconSpacer(new QSpacerItem(kIconGap, kHeight, QSizePolicy::Fixed, QSizePolicy::Minimum)),
      _title(new QPushButton(_widget))
{
    setObjectName(QStringLiteral("KyMenuItem"));
    resize(kWidth, kHeight);
    setMinimumWidth(kWidth);
    setMaximumWidth(kMaxWidth);
    setStyleSheet(QStringLiteral("QPushButton{\nborder:none\n}\n"));

    _layout->setSpacing(0);
    _layout->setContentsMargins(0, 0, 0, 0);
    _widget->setObjectName(QStringLiteral("widget"));
    _layout->addWidget(_widget);

    _widgetLayout->setSpacing(0);
    _widgetLayout->setContentsMargins(0, 0, 0, 0);
    _widgetLayout->addItem(new QSpacerItem(0, kHeight, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _icon->setObjectName(QStringLiteral("icon"));
    _icon->setFixedSize(kIconSize, kIconSize);
    _widgetLayout->addWidget(_icon);
    _widgetLayout->addItem(_iconSpacer);
    _title->setObjectName(QStringLiteral("title"));
    _widgetLayout->addWidget(_title);
    _widgetLayout->addItem(new QSpacerItem(0, kHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Connects on_title_pressed to the button by object name, so "title" has to be set before this
    // call and must keep matching the slot's name.
    QMetaObject::connectSlotsByName(this);

    if (!states.isEmpty())
        _payload = states.first().payload;
    // The list position is the state number: the first record becomes Normal, the second Hover,
    // the third Selected. Records after those are reachable only through setState with their
    // number.
    for (int i = 0; i < states.size(); ++i)
        _states.insert(i, states.at(i));
    setState(Normal);
}

void KyMenuItem::setSpacerWidth(QSpacerItem *spacer, int w, QSizePolicy::Policy vertical)
{
    // Layouts cache their size hints, so a changed spacer takes effect only once the layout is
    // invalidated.
    spacer->changeSize(w, spacer->sizeHint().height(), QSizePolicy::Fixed, vertical);
    _widgetLayout->invalidate();
}

void KyMenuItem::setState(int state)
{
    const auto it = _states.constFind(state);
    // Returning before _state is written keeps look and number together. With only two records, a
    // press while hovering leaves _state at 1, so leaving the row still brings back Normal, though
    // the signal is emitted all the same.
    if (it == _states.constEnd())
        return;
    const KyMenuItemState &record = it.value();
    if (!record.iconPath.isEmpty()) {
        _icon->setPixmap(QPixmap(record.iconPath).scaled(_icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        _icon->hide();
        _iconSpacer->changeSize(0, _iconSpacer->sizeHint().height(), QSizePolicy::Expanding, QSizePolicy::Expanding);
        _widgetLayout->invalidate();
    }
    _title->setStyleSheet(QStringLiteral("font-size:12px;color: %1;").arg(record.textColor));
    // A record without text keeps the title already shown, so hover and selected records need to
    // carry only what differs.
    if (!record.text.isEmpty())
        _title->setText(record.text);
    _state = state;
}

void KyMenuItem::setSelected(bool selected)
{
    setState(selected ? Selected : Normal);
}

void KyMenuItem::setIconSize(int w, int h)
{
    _icon->setFixedSize(w, h);
    // The picture on show is rescaled at once; the next setState with an icon path loads it from
    // that path again at the label's new size.
    const QPixmap current = _icon->pixmap(Qt::ReturnByValue);
    _icon->setPixmap(current.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    adjustSize();
}

void KyMenuItem::setMargins(int top, int right, int bottom, int left)
{
    // Top and bottom go to the outer layout, left and right to the inner one around icon and
    // title.
    _layout->setContentsMargins(0, top, 0, bottom);
    _widgetLayout->setContentsMargins(left, 0, right, 0);
    adjustSize();
}

void KyMenuItem::setIconSpacing(int w)
{
    setSpacerWidth(_iconSpacer, w, QSizePolicy::Expanding);
    adjustSize();
}

void KyMenuItem::on_title_pressed()
{
    // Through the queue, so the title button finishes its own press handling first.
    QCoreApplication::postEvent(this, new QEvent(QEvent::MouseButtonPress));
}

void KyMenuItem::press()
{
    setState(Selected);
    emit pressed(_payload);
}

bool KyMenuItem::event(QEvent *event)
{
    // The title's posted press is a plain QEvent: it must not reach QWidget::event, which would treat it as a
    // QMouseEvent.
    if (event->type() == QEvent::MouseButtonPress && !dynamic_cast<QMouseEvent *>(event)) {
        // Returning true ends the queued event here. A real mouse press fails the condition and
        // goes through QWidget::event to mousePressEvent, so a single press is not handled twice.
        press();
        return true;
    }
    return QWidget::event(event);
}

void KyMenuItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (_state != Selected)
        setState(Hover);
}

void KyMenuItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (_state != Selected)
        setState(Normal);
}

void KyMenuItem::mousePressEvent(QMouseEvent *event)
{
    // The mouse button isn't checked, so a right press selects the row too. Not calling the base
    // class keeps the event accepted, which stops it from travelling on to the parent widget.
    Q_UNUSED(event)
    press();
}
