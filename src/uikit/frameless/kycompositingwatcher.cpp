#include "kycompositingwatcher.h"

#include "kyframelessnative.h"

#include <QCoreApplication>
#include <QTimer>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// XFixes event 0 (XFixesSelectionNotify), counted from the extension's first event code.
constexpr int kXFixesSelectionNotify = 0;
} // namespace

KyCompositingWatcher *KyCompositingWatcher::instance()
{
    static KyCompositingWatcher *watcher = new KyCompositingWatcher;
    return watcher;
}

KyCompositingWatcher::KyCompositingWatcher() : QObject(QCoreApplication::instance())
{
    if (!KyFramelessNative::isX11())
        return;
    m_compositing = KyFramelessNative::isCompositingManagerRunning();
    xcb_connection_t *connection = QX11Info::connection();
    const char name[] = "XFIXES";
    xcb_query_extension_reply_t *reply =
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof(name) - 1, name), nullptr);
    if (reply && reply->present)
        m_selectionNotifyType = reply->first_event + kXFixesSelectionNotify;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KyCompositingWatcher::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (m_selectionNotifyType < 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Every selection the client follows (the clipboard too) reports here; the owner is asked again only once per
    // burst, after Qt has handled the events, and never from inside the event dispatch.
    if ((event->response_type & ~0x80) == m_selectionNotifyType && !m_recheckQueued) {
        m_recheckQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_recheckQueued = false;
            recheck();
        });
    }
    return false;
}

void KyCompositingWatcher::recheck()
{
    const bool compositing = KyFramelessNative::isCompositingManagerRunning();
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    emit sigCompositingChanged(compositing);
}
