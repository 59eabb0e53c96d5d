#include "kytoolbar.h"

#include "kytoolbarbutton.h"
#include "kytoolbardelegate.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QTimer>

namespace {
constexpr int kPollMs = 300;
constexpr int kAutoHideMs = 3000;
constexpr int kShowAlways = 1;
constexpr int kCaptionMenuType = 11;
constexpr int kLayoutType = 5;
// A popup's arrow sits 15 px into it and is 12 px wide: anchoring at centre - 21 puts its tip on the centre.
constexpr float kPopupArrowOffset = 15 + 6;
} // namespace

KyToolBar::KyToolBar(QWidget *parent, KyToolBarDelegate *delegate)
    : QWidget(parent), _watched(parent), _delegate(delegate), _layout(new QHBoxLayout(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KyToolBar"));
    resize(400, 92);
    _layout->setContentsMargins(16, 7, 16, 7);
    _layout->setSpacing(0);
    relayout();
    showToolBar();
    setAttribute(Qt::WA_MouseTracking);
}

void KyToolBar::relayout()
{
    if (!_delegate)
        return;
    // A click can change a mode that rebuilds the bar: the clicked button is still inside its own signal, so old
    // buttons are detached now (out of the row, hidden, their clicks cut off from the bar) and deleted once control
    // is back in the event loop. They stay children of the bar meanwhile: a parentless widget that was already
    // created would get a native window of its own on every rebuild.
    while (QLayoutItem *item = _layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->disconnect(this);
            widget->deleteLater();
        }
        delete item;
    }
    _buttons[0].clear();
    _buttons[1].clear();
    _index.clear();

    for (int group = 0; group < 2; ++group) {
        if (group == 1)
            _layout->addStretch(0);
        const int count = _delegate->buttonCount(group);
        for (int pos = 0; pos < count; ++pos) {
            const int type = _delegate->buttonType(pos, group);
            auto *button = new KyToolBarButton(this);
            button->setFixedSize(50, 41);
            _buttons[group].append(button);
            button->setType(type);
            _index.insert(type, qMakePair(group, pos));
            _applyAnswers(button, pos, group, type);
            connect(button, &KyToolBarButton::clicked, this, [this, pos, group, type] {
                if (_delegate)
                    _delegate->buttonClicked(pos, group, type);
            });
            if (group == 0 && type == kCaptionMenuType) {
                _layout->addSpacing(-20);
                button->setArrowMode(true);
            }
            if (group == 0 && type == kLayoutType)
                button->setIconSize(QSize(40, 23));
            _layout->addWidget(button, 0, Qt::AlignVCenter);
        }
    }
    adjustSize();
}

void KyToolBar::_applyAnswers(KyToolBarButton *button, int pos, int group, int type)
{
    const int style = _delegate->buttonBadgeStyle(pos, group, type);
    const bool enabled = _delegate->isButtonEnabled(pos, group, type);
    button->setHidden(_delegate->isButtonHidden(pos, group, type));
    button->setTitle(_delegate->buttonTitle(pos, group, type));
    button->setBadge(_delegate->buttonBadgeNumber(pos, group, type), style);
    button->setEnabled(enabled);
    if (enabled) {
        const QColor text = _delegate->buttonTextColor(pos, group, type);
        button->setStateTextColor(text, 0);
        button->setStateTextColor(_delegate->buttonHoverTextColor(pos, group, type), 1);
        button->setStateIcon(_delegate->buttonIcon(pos, group, type), 0);
        button->setStateIcon(_delegate->buttonHoverIcon(pos, group, type), 1);
        button->setCountLabelColor(text, style == 1);
    } else {
        const QColor disabled = _delegate->buttonDisabledTextColor(pos, group, type);
        button->setStateTextColor(disabled, 2);
        button->setStateIcon(_delegate->buttonDisabledIcon(pos, group, type), 2);
        button->setCountLabelColor(disabled, style == 1);
    }
}

void KyToolBar::refreshButton(int type)
{
    KyToolBarButton *button = buttonForId(type);
    if (!button || !_delegate)
        return;
    const QPair<int, int> where = _index.value(type);
    _applyAnswers(button, where.second, where.first, button->type());
    // The title resets the size, so the caption arrow gets its own size back.
    if (where.first == 0 && button->isArrowMode())
        button->setArrowMode(true);
}

KyToolBarButton *KyToolBar::buttonForId(int type) const
{
    const auto it = _index.constFind(type);
    if (it == _index.constEnd())
        return nullptr;
    const QList<KyToolBarButton *> &group = _buttons[it->first];
    return it->second < group.size() ? group.at(it->second) : nullptr;
}

float KyToolBar::buttonPopupX(int type) const
{
    const KyToolBarButton *button = buttonForId(type);
    if (!button)
        return 0;
    return button->x() + button->width() * 0.5f - kPopupArrowOffset;
}

void KyToolBar::setDelegate(KyToolBarDelegate *delegate)
{
    _delegate = delegate;
}

void KyToolBar::setBackgroundColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void KyToolBar::setButtonSpacing(int spacing)
{
    _layout->setSpacing(spacing);
}

void KyToolBar::setAlwaysShow(int mode)
{
    _showMode = mode;
    showToolBar();
}

void KyToolBar::setHoldVisible(bool hold)
{
    _holdVisible = hold;
}

void KyToolBar::_stopTimer(QTimer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

void KyToolBar::showToolBar()
{
    _stopTimer(_autoHiddenTimer);
    _stopTimer(_mouseMoveTimer);
    if (_showMode != kShowAlways) {
        _mouseMoveTimer = new QTimer(this);
        connect(_mouseMoveTimer, &QTimer::timeout, this, &KyToolBar::mouseMoveTimeOut);
        _mouseMoveTimer->start(kPollMs);
    }
    show();
    _notifyShown();
}

void KyToolBar::mouseMoveTimeOut()
{
    const QPoint cursor = QCursor::pos();
    // Edges included on both sides: a cursor resting on the right or bottom edge counts as inside.
    auto contains = [&cursor](const QWidget *widget) {
        const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
        return cursor.x() >= topLeft.x() && cursor.x() <= topLeft.x() + widget->width() && cursor.y() >= topLeft.y() &&
               cursor.y() <= topLeft.y() + widget->height();
    };
    const bool inside = _watched && contains(_watched);
    const bool overBar = contains(this);
    const bool moved = cursor != _lastCursor;
    if (moved)
        _lastCursor = cursor;

    if (!inside) {
        _stopTimer(_autoHiddenTimer);
        hide();
        _notifyHidden();
    } else if (moved) {
        _stopTimer(_autoHiddenTimer);
        show();
        _notifyShown();
    } else if (!overBar && !_autoHiddenTimer && _showMode == 0) {
        _autoHiddenTimer = new QTimer(this);
        connect(_autoHiddenTimer, &QTimer::timeout, this, &KyToolBar::autoHiddenTimerTimeOut);
        _autoHiddenTimer->start(kAutoHideMs);
    }
}

void KyToolBar::autoHiddenTimerTimeOut()
{
    if (!_holdVisible) {
        hide();
        _notifyHidden();
    }
    _stopTimer(_autoHiddenTimer);
}

void KyToolBar::_notifyShown()
{
    const QWidget *grand = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (_hiddenNotified || (grand && grand->isHidden())) {
        _hiddenNotified = false;
        if (_delegate)
            _delegate->toolBarVisibilityChanged(true);
    }
}

void KyToolBar::_notifyHidden()
{
    const QWidget *grand = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!_hiddenNotified || (grand && !grand->isHidden())) {
        _hiddenNotified = true;
        if (_delegate)
            _delegate->toolBarVisibilityChanged(false);
    }
}
