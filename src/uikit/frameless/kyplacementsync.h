#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>

// Keeps Qt's idea of where a top-level window lies in step with the X server. A reparenting window manager that
// moves a new window's frame owes the client a synthetic ConfigureNotify in root coordinates (ICCCM); when the frame
// moves after Qt last looked and that notification does not come, Qt keeps the window at its unplaced position, and
// whatever is placed from it (a dialog centred on it) lands there too. At the first exposure after each map (the
// frame is mapped by then, so placed) the window's place is read from the server and, where Qt's differs, the
// notification the manager owed is sent to the window itself. X11 only; GUI thread only.
class KyPlacementSync : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    static void install();

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    KyPlacementSync();
    static void check(quint32 window);

    QSet<quint32> m_unchecked; // top-levels mapped and not yet looked at
};
