#pragma once

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QScreen;
class QWindow;

// A frameless tool window that sits over a host widget and carries widgets that must show above native video
// surfaces (which paint over ordinary child widgets). It follows the host's top-level window as it moves and
// resizes, hides while that window is maximised, full screen or hidden and comes back afterwards, and keeps its
// widgets raised. Code that only holds the host finds the overlay again through containerOf.
//
// On X11 the overlay takes the pointer only over its interactive children (buttons, fields, and widgets marked with
// setTakesInput), so a click anywhere else reaches the window below. Its translucency needs a compositing manager:
// without one the transparent pixels would show black over the video, so the overlay then shows only what its
// children paint (a bounding shape), and it follows a compositing manager that starts or stops. The X server gives
// a window the pointer only inside its bounding shape, so while shaped the overlay takes the presses that land on its
// host's window over an interactive child that paints nothing there (an empty drawing canvas) and hands them, and the
// moves and the release of that drag, to the child.
//
// The overlay is an override-redirect window: no window manager frames, places or stacks it (a manager that ignores
// the frameless and tool hints would give it a title bar of its own). It therefore follows the host's window itself:
// the window's own configure events and those of the window manager's frame around it (under a reparenting manager
// the client does not move relative to its frame, so only the frame tells of a move), and hides while the frame or
// the window is unmapped (minimised, on another desktop).
//
// The overlay stays directly above the host's window (its frame) and below that window's dialogs, menus and modal
// prompts: whenever the stacking changes the overlay puts itself back directly above the frame, the window's
// floating parts right above it, and brings the window's own dialogs back above them all.
class KyContainerWidget : public QWidget, public QAbstractNativeEventFilter
{
public:
    // Bits of setAttachFlag.
    enum AttachFlag {
        AttachOnNormalState = 4,   // re-attach when the host's window returns to the normal state
        RaiseOnZOrderChange = 8,   // raise the overlay when a contained widget's stacking order changes
        FollowChangedGeometry = 16 // follow geometry only when not moving and the rectangle really changed
    };

    // Which screen a widget (or, for a null widget, a global point) is on and that screen's device pixel ratio.
    // The key only tells screens apart.
    struct ScreenSlot
    {
        const void *key = nullptr;
        qreal ratio = 1.0;
    };
    using ScreenLookup = std::function<ScreenSlot(const QWidget *widget, const QPoint &globalTopLeft)>;

    static KyContainerWidget *create(QWidget *host, QWidget *reference = nullptr);
    static KyContainerWidget *containerOf(const QWidget *widget);
    static QWidget *createVideoWidget(QWidget *parent, bool hover);
    // Replaces how screens are found (a null function restores the default); lets a single-screen test session
    // put the host's window and the reference on screens with different device pixel ratios.
    static void setScreenLookup(ScreenLookup lookup);

    ~KyContainerWidget() override;

    void addWidget(QWidget *widget);
    void removeWidget(QWidget *widget);
    bool containsWidget(QWidget *widget) const;
    QWidget *widgetAt(int index) const;
    int widgetCount() const { return m_widgets.size(); }
    void setAttachFlag(int bits, bool on);
    int attachFlags() const { return m_attachFlags; }
    bool isMoving() const { return m_moving; }
    void updatePosition();

    // Marks a widget inside an overlay as taking the pointer although it is neither a button nor focusable.
    static void setTakesInput(QWidget *widget, bool on);
    // A window of its own that floats over the host's window while `on` (an annotation tool bar over the video):
    // it is kept right above the overlay, like it, and below the host window's dialogs and menus.
    void setFloatingPart(QWidget *window, bool on);
    bool isFloatingPart(const QWidget *window) const;
    // The painted rectangles of an image: every pixel with an alpha above the threshold lies in exactly one of
    // them. Rows with the same runs share rectangles, so a plain box is one rectangle.
    static QList<QRect> paintedRects(const QImage &image);

    // What was last given to the native window, in window coordinates and device pixels: whether it has a bounding
    // shape at all, that shape, and the input region.
    bool isShaped() const { return m_shaped; }
    QList<QRect> visibleShape() const { return m_visibleShape; }
    QList<QRect> inputShape() const { return m_inputShape; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    class PointerRelay;

    KyContainerWidget(QWidget *host, QWidget *reference);

    QWidget *hostWindow() const;
    void computeContainerMargins();
    void computeWidgetMargins();
    void updatePosition(const QPoint &windowPos, bool force);
    void updateWidgetPos(QWidget *widget);
    void placeAllWidgets();
    void followHost();
    void attach();
    void raiseAll();
    void raiseOverHost();
    void restack();
    void queueRestack();
    // The window's own windows that lie between its frame and the overlay, left out of the overlay's shape.
    void setCoveredWindows(const QList<QPointer<QWidget>> &windows);
    QRegion keepClearRegion(const QWidget *widget) const;
    void shapeFloatingParts();
    void uncutFloatingPart(QWidget *part);
    ScreenSlot screenOf(const QWidget *widget, const QPoint &globalTopLeft) const;
    void scheduleShape();
    void updateShape();
    QList<QRect> interactiveRects(qreal ratio) const;
    void setShaped(bool shaped);
    // Hands a pointer event that reached a widget of the host's window to the interactive child under it (or to the
    // child that took the press of the drag); true when the event was handed on and must go no further.
    bool relayPointer(QWidget *receiver, QMouseEvent *event);
    bool relayWindowPointer(QWindow *receiver, QMouseEvent *event);
    // The window manager's frame around the host's window (the root's child that holds it; the window itself when
    // unmanaged), watched for its configure and map events.
    unsigned int watchFrame();
    // Places the overlay from the X server's position of the host's window; false when there is none to ask.
    bool followNative();
    void queueFollowNative();

    QPointer<QWidget> m_host;
    bool m_moving = false;
    QList<QPointer<QWidget>> m_widgets;
    QList<QPointer<QWidget>> m_floatingParts;
    QPointer<QWidget> m_reference;
    int m_attachFlags = 1;
    int m_stateBits = 1;
    QPointer<QWidget> m_filteredWindow;
    bool m_shapeQueued = false;
    bool m_restackQueued = false;
    bool m_shaped = false;
    PointerRelay *m_relay = nullptr;
    // The child that took a relayed press, until the drag's release; the drag stays taken if the child goes away.
    QPointer<QWidget> m_relayTarget;
    bool m_relaying = false;
    QList<QPointer<QWidget>> m_coveredWindows;
    // Floating parts with the covered windows cut out of them, and the shape each was last given.
    QHash<QWidget *, QList<QRect>> m_cutParts;
    // The compositor's view of the window is cut (covered windows), not its painted shape.
    bool m_clearCut = false;
    QList<QRect> m_visibleShape;
    QList<QRect> m_inputShape;
    bool m_inputShapeSet = false;
    unsigned int m_frame = 0;
    bool m_followQueued = false;
    // Hidden because the host's frame or window was unmapped; shown again when it maps.
    bool m_hiddenWithFrame = false;
};
