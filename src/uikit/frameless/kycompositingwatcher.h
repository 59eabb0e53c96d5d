#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Follows whether an X11 compositing manager runs: a compositing manager owns the selection _NET_WM_CM_S<n> for as
// long as it runs, and the X server tells every client that asked (Qt asks for its screens) when that selection
// changes hands. Windows that only look right with a compositor (translucent overlays) listen to the change.
// Outside X11 windows are always composed: the answer is true and never changes. GUI thread only.
class KyCompositingWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    static KyCompositingWatcher *instance();

    bool isCompositing() const { return m_compositing; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    void sigCompositingChanged(bool compositing);

private:
    KyCompositingWatcher();
    void recheck();

    bool m_compositing = true;
    int m_selectionNotifyType = -1; // the XFixes selection-notify event code on this connection; -1 without XFixes
    bool m_recheckQueued = false;
};
