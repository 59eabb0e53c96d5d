/*
 * Reacts to the pointer entering and leaving the watched object by loading the matching picture
 * and then running the matching action. The setters only store their values, so a new path shows
 * at the next enter or leave, and the starting icon is left to the owner of the button.
 */
#include "buttonhoverwatcher.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPixmap>

namespace {
void showIcon(QObject *watched, const QString &path, int divisor)
{
    // An object that is no button, or an empty path, leaves the icon as it is; the action still
    // runs.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || path.isEmpty())
        return;
    const QPixmap pixmap(path);
    button->setIcon(QIcon(pixmap));
    // A 48-pixel picture with divisor 2 is shown at 24 pixels; divisors below 1 count as 1.
    button->setIconSize(pixmap.size() / qMax(divisor, 1));
}
} // namespace

ButtonHoverWatcher::ButtonHoverWatcher(QObject *parent) : QObject(parent) {}

void ButtonHoverWatcher::setNormalIcon(const QString &path, int divisor)
{
    _normalIcon = path;
    _normalDivisor = divisor;
}

void ButtonHoverWatcher::setHoverIcon(const QString &path, int divisor)
{
    _hoverIcon = path;
    _hoverDivisor = divisor;
}

void ButtonHoverWatcher::setEnterAction(std::function<void()> action)
{
    _enterAction = std::move(action);
}

void ButtonHoverWatcher::setLeaveAction(std::function<void()> action)
{
    _leaveAction = std::move(action);
}

bool ButtonHoverWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        showIcon(watched, _hoverIcon, _hoverDivisor);
        if (_enterAction)
            _enterAction();
    } else if (event->type() == QEvent::Leave) {
        showIcon(watched, _normalIcon, _normalDivisor);
        if (_leaveAction)
            _leaveAction();
    }
    return QObject::eventFilter(watched, event);
}
