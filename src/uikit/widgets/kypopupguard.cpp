/*
 * Attaches a helper object to a pop-up and watches its events through an event filter. The helper
 * is the pop-up's child and is found again through a dynamic property, so install() can be
 * repeated. The filter only observes: it sets an attribute or emits a signal, and lets events
 * through.
 */
#include "kypopupguard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace {
const char kGuardProperty[] = "ky.popup.guard";
} // namespace

KyPopupGuard::KyPopupGuard(QWidget *popup) : QObject(popup), m_popup(popup) {}

KyPopupGuard *KyPopupGuard::install(QWidget *popup, QWidget *opener)
{
    if (!popup)
        return nullptr;
    KyPopupGuard *guard = of(popup);
    // Reusing the guard keeps one filter per pop-up, so one hiding gives one sigHidden. The window
    // flags and the opener are still set anew on each call.
    if (!guard) {
        guard = new KyPopupGuard(popup);
        popup->setProperty(kGuardProperty, QVariant::fromValue<QObject *>(guard));
        popup->installEventFilter(guard);
    }
    // Read before the flags change and written back after, so the caller's translucency setting
    // holds. Changing window flags hides a visible widget, so install() belongs before show().
    const bool translucent = popup->testAttribute(Qt::WA_TranslucentBackground);
    // Keeps the parent: the pop-up stays the parent window's own (transient for it) and goes with it.
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground, translucent);
    guard->setOpener(opener);
    return guard;
}

KyPopupGuard *KyPopupGuard::of(const QWidget *popup)
{
    return popup ? qobject_cast<KyPopupGuard *>(popup->property(kGuardProperty).value<QObject *>()) : nullptr;
}

void KyPopupGuard::setOpener(QWidget *opener)
{
    m_opener = opener;
}

void KyPopupGuard::moveInParent(QWidget *popup, const QPoint &point)
{
    if (!popup)
        return;
    QWidget *parent = popup->parentWidget();
    popup->move(parent ? parent->mapToGlobal(point) : point);
}

bool KyPopupGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_popup)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // An open pop-up also receives presses outside its rectangle. Qt closes it and may replay
        // the press to the widget beneath; the attribute suppresses that replay, and is set only
        // when the press lies over a visible opener.
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPos();
        if (m_opener && !m_popup->rect().contains(press->pos()) && m_opener->isVisible() &&
            m_opener->rect().contains(m_opener->mapFromGlobal(global)))
            m_popup->setAttribute(Qt::WA_NoMouseReplay);
    } else if (event->type() == QEvent::Hide) {
        emit sigHidden();
    }
    return false;
}
