#include "kycontainerwidget.h"

#include "kycombinemovewindowevent.h"
#include "kycompositingwatcher.h"
#include "kyframelessevent.h"
#include "kyframelessnative.h"
#include "kyuicompat.h"
#include "logmessage.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <QX11Info>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const char kProxyProperty[] = "ky.video.proxy.widget";
const char kContainerProperty[] = "ky.container.widget";
const char kTopLeftProperty[] = "kycontainer.reference.topleft";
const char kLogTag[] = "(KyCW)";
const char kTakesInputProperty[] = "ky.overlay.input";
// Pixels fainter than this (antialiasing fringes, faint shadows) are left out of the shape: without a compositing
// manager they would show as dark dots rather than blend.
constexpr int kShapeAlphaThreshold = 24;
// Repaints come in bursts (a layout moves every name tag): the shape is worked out once per burst.
constexpr int kShapeDelayMs = 30;
// Qt's screen-change notice to a widget (QEvent::ScreenChangeInternal, not public API).
constexpr QEvent::Type kScreenChangeEvent = QEvent::Type(216);
constexpr Qt::WindowFlags kOverlayFlags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint;
// The overlay itself bypasses the window manager (override-redirect): no manager frames or places it.
constexpr Qt::WindowFlags kContainerFlags = kOverlayFlags | Qt::BypassWindowManagerHint;

KyContainerWidget::ScreenLookup &screenLookup()
{
    static KyContainerWidget::ScreenLookup lookup;
    return lookup;
}

QByteArray nameOf(const QObject *object)
{
    return object ? object->objectName().toUtf8() : QByteArray();
}

// Whether a child of the overlay takes the pointer: buttons, sliders, fields and widgets marked with setTakesInput.
bool takesInput(const QWidget *child)
{
    return qobject_cast<const QAbstractButton *>(child) || qobject_cast<const QAbstractSlider *>(child) ||
           (child->focusPolicy() & Qt::ClickFocus) || child->property(kTakesInputProperty).toBool();
}

// A region in widget coordinates as rectangles in device pixels, covering every pixel the region touches.
QList<QRect> deviceRects(const QRegion &region, qreal ratio)
{
    QList<QRect> rects;
    for (const QRect &r : region) {
        rects << QRect(QPoint(qFloor(r.x() * ratio), qFloor(r.y() * ratio)),
                       QPoint(qCeil((r.right() + 1) * ratio) - 1, qCeil((r.bottom() + 1) * ratio) - 1));
    }
    return rects;
}

QRegion regionOf(const QList<QRect> &rects)
{
    QRegion region;
    for (const QRect &rect : rects)
        region += rect;
    return region;
}

// Stores a point property and tells whether it was absent or different before.
bool storeTopLeft(QWidget *widget, const QPoint &offset)
{
    const QVariant old = widget->property(kTopLeftProperty);
    widget->setProperty(kTopLeftProperty, offset);
    return !old.isValid() || old.toPoint() != offset;
}
} // namespace

// Watches the whole application while the overlay is shaped: the host's window gains and loses widgets (video
// surfaces) at any time, and any of them may be the one under the pointer when the X server hands it the press.
class KyContainerWidget::PointerRelay : public QObject
{
public:
    explicit PointerRelay(KyContainerWidget *overlay) : QObject(overlay), m_overlay(overlay) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (watched->isWidgetType())
                return m_overlay->relayPointer(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            // The video surfaces are plain native windows inside the host's window: the X server reports the
            // drag's moves to the one under the pointer, and they never reach a widget.
            return watched->isWindowType() &&
                   m_overlay->relayWindowPointer(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    KyContainerWidget *m_overlay;
};

KyContainerWidget *KyContainerWidget::create(QWidget *host, QWidget *reference)
{
    return host ? new KyContainerWidget(host, reference) : nullptr;
}

KyContainerWidget *KyContainerWidget::containerOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return dynamic_cast<KyContainerWidget *>(widget->property(kContainerProperty).value<QWidget *>());
}

QWidget *KyContainerWidget::createVideoWidget(QWidget *parent, bool hover)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("videoWidget"));
    widget->setWindowFlags(widget->windowFlags() | kOverlayFlags);
    widget->setAttribute(Qt::WA_TranslucentBackground, false);
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet(QStringLiteral("background-color:black"));
    if (hover) {
        widget->setAttribute(Qt::WA_Hover, true);
        widget->setAttribute(Qt::WA_MouseTracking, true);
    }
    return widget;
}

void KyContainerWidget::setScreenLookup(ScreenLookup lookup)
{
    screenLookup() = std::move(lookup);
}

KyContainerWidget::KyContainerWidget(QWidget *host, QWidget *reference)
    : QWidget(host), m_host(host), m_reference(reference)
{
    setWindowFlags(windowFlags() | kContainerFlags);
    setAttribute(Qt::WA_StyledBackground, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setObjectName(QStringLiteral("KyContainerWidget"));
    host->setProperty(kProxyProperty, QVariant::fromValue<QWidget *>(this));
    host->installEventFilter(this);
    hide();
    host->setProperty(kContainerProperty, QVariant::fromValue<QWidget *>(this));
    if (reference)
        reference->installEventFilter(this);
    QObject::connect(KyCompositingWatcher::instance(), &KyCompositingWatcher::sigCompositingChanged, this,
                     [this] { scheduleShape(); });
    if (KyFramelessNative::isX11())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

KyContainerWidget::~KyContainerWidget()
{
    if (m_host) {
        m_host->setProperty(kProxyProperty, QVariant());
        m_host->setProperty(kContainerProperty, QVariant());
        m_host->removeEventFilter(this);
    }
    m_widgets.clear();
}

void KyContainerWidget::addWidget(QWidget *widget)
{
    if (!widget || containsWidget(widget))
        return;
    m_widgets.append(widget);
    if (m_reference)
        widget->setParent(this);
    widget->installEventFilter(this);
    if (isVisible()) {
        computeWidgetMargins();
        updateWidgetPos(widget);
    }
}

void KyContainerWidget::removeWidget(QWidget *widget)
{
    if (!widget || !containsWidget(widget))
        return;
    m_widgets.removeAll(widget);
    widget->removeEventFilter(this);
    widget->setProperty(kTopLeftProperty, QVariant());
}

bool KyContainerWidget::containsWidget(QWidget *widget) const
{
    return widget && m_widgets.contains(widget);
}

QWidget *KyContainerWidget::widgetAt(int index) const
{
    return index >= 0 && index < m_widgets.size() ? m_widgets.at(index).data() : nullptr;
}

void KyContainerWidget::setAttachFlag(int bits, bool on)
{
    if (on)
        m_attachFlags |= bits;
    else
        m_attachFlags &= ~bits;
}

void KyContainerWidget::setTakesInput(QWidget *widget, bool on)
{
    if (widget)
        widget->setProperty(kTakesInputProperty, on ? QVariant(true) : QVariant());
}

QList<QRect> KyContainerWidget::paintedRects(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QList<QRect> rects;
    // Runs of the previous rows, open until a row with other runs comes.
    QList<QRect> open;
    QList<QPair<int, int>> runs;
    const auto close = [&](int y) {
        for (QRect rect : qAsConst(open)) {
            rect.setBottom(y - 1);
            rects << rect;
        }
        open.clear();
    };
    for (int y = 0; y < image.height(); ++y) {
        runs.clear();
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) <= kShapeAlphaThreshold) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) > kShapeAlphaThreshold)
                ++x;
            runs << qMakePair(start, x - start);
        }
        bool same = runs.size() == open.size();
        for (int i = 0; same && i < runs.size(); ++i)
            same = open.at(i).x() == runs.at(i).first && open.at(i).width() == runs.at(i).second;
        if (same)
            continue;
        close(y);
        for (const auto &run : qAsConst(runs))
            open << QRect(run.first, y, run.second, 1);
    }
    close(image.height());
    return rects;
}

QList<QRect> KyContainerWidget::interactiveRects(qreal ratio) const
{
    QRegion region;
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->isWindow() || !child->isVisibleTo(this))
            continue;
        if (!takesInput(child))
            continue;
        // A child clipped by its parents takes input only where it shows.
        QRect shown(child->mapTo(this, QPoint(0, 0)), child->size());
        for (QWidget *parent = child->parentWidget(); parent && parent != this; parent = parent->parentWidget())
            shown &= QRect(parent->mapTo(this, QPoint(0, 0)), parent->size());
        region += shown & rect();
    }
    return deviceRects(region - keepClearRegion(this), ratio);
}

void KyContainerWidget::setFloatingPart(QWidget *window, bool on)
{
    if (!window || window == this)
        return;
    const bool known = isFloatingPart(window);
    if (on && !known) {
        m_floatingParts.append(window);
        // A part shown again comes up on top of everything (Qt raises what it maps): back to its place.
        window->installEventFilter(this);
    } else if (!on && known) {
        m_floatingParts.removeAll(window);
        window->removeEventFilter(this);
        uncutFloatingPart(window);
    }
    m_floatingParts.removeAll(nullptr);
    if (on && isVisible())
        queueRestack();
}

bool KyContainerWidget::isFloatingPart(const QWidget *window) const
{
    for (const QPointer<QWidget> &part : m_floatingParts) {
        if (part == window)
            return true;
    }
    return false;
}

void KyContainerWidget::scheduleShape()
{
    if (m_shapeQueued)
        return;
    m_shapeQueued = true;
    QTimer::singleShot(kShapeDelayMs, this, [this] {
        m_shapeQueued = false;
        updateShape();
    });
}

void KyContainerWidget::updateShape()
{
    shapeFloatingParts();
    const WId id = internalWinId();
    // An opaque container (a preview, a docked panel) shows and takes input everywhere: nothing to cut out.
    if (!isVisible() || !id || !KyFramelessNative::isX11() || !testAttribute(Qt::WA_TranslucentBackground))
        return;
    const qreal ratio = devicePixelRatioF();
    const QList<QRect> input = interactiveRects(ratio);
    if (!m_inputShapeSet || input != m_inputShape) {
        m_inputShape = input;
        m_inputShapeSet = true;
        KyUiCompat::transparentInputEvent(uint(id), input);
    }
    const QRegion clear = regionOf(deviceRects(keepClearRegion(this), ratio));
    if (KyCompositingWatcher::instance()->isCompositing()) {
        // The compositor blends the whole window; only the window's own windows under it are cut out.
        if (clear.isEmpty()) {
            if (m_shaped || m_clearCut) {
                setShaped(false);
                m_clearCut = false;
                m_visibleShape.clear();
                KyUiCompat::resetVisibleArea(uint(id));
            }
            return;
        }
        const QRegion whole(QRect(QPoint(), QSize(qCeil(width() * ratio), qCeil(height() * ratio))));
        const QList<QRect> visible = deviceRects(whole - clear, 1.0);
        if (!m_shaped && m_clearCut && visible == m_visibleShape)
            return;
        setShaped(false);
        m_clearCut = true;
        m_visibleShape = visible;
        KyUiCompat::shapeVisibleArea(uint(id), visible);
        return;
    }
    // What the children paint over a transparent window, at the native resolution; the overlay's own (transparent)
    // background is left out.
    QImage image(QSize(qCeil(width() * ratio), qCeil(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<QRect> visible = paintedRects(image);
    if (!clear.isEmpty())
        visible = deviceRects(regionOf(visible) - clear, 1.0);
    if (m_shaped && visible == m_visibleShape)
        return;
    m_clearCut = false;
    setShaped(true);
    m_visibleShape = visible;
    KyUiCompat::shapeVisibleArea(uint(id), visible);
}

void KyContainerWidget::setShaped(bool shaped)
{
    m_shaped = shaped;
    if (shaped && !m_relay) {
        m_relay = new PointerRelay(this);
        QCoreApplication::instance()->installEventFilter(m_relay);
    } else if (!shaped && m_relay) {
        QCoreApplication::instance()->removeEventFilter(m_relay);
        delete m_relay;
        m_relay = nullptr;
        m_relaying = false;
    }
}

bool KyContainerWidget::relayPointer(QWidget *receiver, QMouseEvent *event)
{
    QWidget *window = hostWindow();
    if (!window || receiver->window() != window)
        return false;
    QWidget *target = nullptr;
    if (m_relaying) {
        // The rest of the drag, wherever the pointer goes: the X server's implicit grab keeps giving it to the host's
        // window, and the child that took the press takes it all, as it would have under its own grab.
        target = m_relayTarget;
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            m_relaying = false;
    } else {
        if (event->type() != QEvent::MouseButtonPress || !m_shaped || !isVisible())
            return false;
        // Where the overlay takes the pointer but the host's window got it, the shape cut the child away: it paints
        // nothing there. Elsewhere the press belongs to the host's window.
        const QPoint local = mapFromGlobal(event->globalPos());
        const QList<QRect> interactive = interactiveRects(1.0);
        const bool inside =
            std::any_of(interactive.cbegin(), interactive.cend(), [&](const QRect &r) { return r.contains(local); });
        target = inside ? childAt(local) : nullptr;
        QWidget *taker = target;
        while (taker && taker != this && !takesInput(taker))
            taker = taker->parentWidget();
        if (!taker || taker == this)
            return false;
        m_relayTarget = target;
        m_relaying = true;
    }
    // A child that went away during the drag leaves the drag's rest to nobody.
    if (!target)
        return true;
    const QPointF global = event->screenPos();
    QMouseEvent relayed(event->type(), global - QPointF(target->mapToGlobal(QPoint(0, 0))),
                        global - QPointF(target->window()->mapToGlobal(QPoint(0, 0))), global, event->button(),
                        event->buttons(), event->modifiers(), event->source());
    relayed.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &relayed);
    return true;
}

bool KyContainerWidget::relayWindowPointer(QWindow *receiver, QMouseEvent *event)
{
    if (!m_relaying)
        return false;
    QWidget *host = hostWindow();
    const QWindow *top = host ? host->windowHandle() : nullptr;
    const QWindow *ancestor = receiver;
    while (ancestor && ancestor != top)
        ancestor = ancestor->parent();
    if (!top || !ancestor)
        return false;
    return relayPointer(host, event);
}

void KyContainerWidget::updatePosition()
{
    if (m_moving)
        return;
    followHost();
}

QWidget *KyContainerWidget::hostWindow() const
{
    return m_host ? m_host->window() : nullptr;
}

KyContainerWidget::ScreenSlot KyContainerWidget::screenOf(const QWidget *widget, const QPoint &globalTopLeft) const
{
    if (screenLookup())
        return screenLookup()(widget, globalTopLeft);
    QScreen *screen = widget ? KyUiCompat::screen(widget) : KyUiCompat::screenAt(globalTopLeft);
    return ScreenSlot{screen, screen ? screen->devicePixelRatio() : 1.0};
}

void KyContainerWidget::computeContainerMargins()
{
    QWidget *window = hostWindow();
    if (!window)
        return;
    const QPoint windowTopLeft = window->mapToGlobal(QPoint(0, 0));
    const QPoint hostTopLeft = m_host->mapToGlobal(QPoint(0, 0));
    if (storeTopLeft(m_host, hostTopLeft - windowTopLeft))
        logMessage(kLogTag, 2, "%s,wd name:%s,wd(%d,%d),wg(%d,%d)", "computeContainerMargins",
                   nameOf(window).constData(), windowTopLeft.x(), windowTopLeft.y(), hostTopLeft.x(), hostTopLeft.y());
}

void KyContainerWidget::computeWidgetMargins()
{
    QWidget *window = hostWindow();
    if (!window || !m_reference)
        return;
    const QPoint windowTopLeft = window->mapToGlobal(QPoint(0, 0));
    const QPoint referenceTopLeft = m_reference->mapToGlobal(QPoint(0, 0));
    qreal scale = 1.0;
    const ScreenSlot windowScreen = screenOf(nullptr, windowTopLeft);
    const ScreenSlot referenceScreen = screenOf(m_reference, referenceTopLeft);
    if (windowScreen.key != referenceScreen.key && windowScreen.key && referenceScreen.key && referenceScreen.ratio > 0)
        scale = windowScreen.ratio / referenceScreen.ratio;
    if (referenceTopLeft.x() < windowTopLeft.x() || referenceTopLeft.y() < windowTopLeft.y())
        return;
    const QPoint delta = referenceTopLeft - windowTopLeft;
    const QPoint offset(int(std::lround(delta.x() * scale)), int(std::lround(delta.y() * scale)));
    if (storeTopLeft(m_reference, offset))
        logMessage(kLogTag, 2, "%s,wd:%s, wg:%s,ref:%s,wd(%d,%d),wg(%d,%d),scale:%lf", "computeWidgetMargins",
                   nameOf(window).constData(), nameOf(this).constData(), nameOf(m_reference).constData(),
                   windowTopLeft.x(), windowTopLeft.y(), referenceTopLeft.x(), referenceTopLeft.y(), double(scale));
}

void KyContainerWidget::updatePosition(const QPoint &windowPos, bool force)
{
    if (!m_host)
        return;
    const QRect r(windowPos + m_host->property(kTopLeftProperty).toPoint(), m_host->size());
    if (m_attachFlags & FollowChangedGeometry) {
        if (!m_moving && r != geometry())
            setGeometry(r);
    } else if (force) {
        setGeometry(r);
    }
    if (m_reference) {
        if (force)
            return;
        const QSize size = m_reference->size();
        for (int i = m_widgets.size() - 1; i >= 0; --i) {
            QWidget *widget = m_widgets.at(i);
            if (widget && widget->size() != size)
                widget->resize(size);
        }
        return;
    }
    for (int i = m_widgets.size() - 1; i >= 0; --i) {
        if (QWidget *widget = m_widgets.at(i))
            widget->setGeometry(r);
    }
}

void KyContainerWidget::updateWidgetPos(QWidget *widget)
{
    logMessage(kLogTag, 2, "%s,wd:%s,wg:%s", "updateWidgetPos", nameOf(hostWindow()).constData(),
               nameOf(widget).constData());
    if (!m_reference)
        return;
    // The reference's offset is measured from the top-level window, but this overlay already sits over the host:
    // take the host's own offset off again, or a host below the title bar puts every widget that much too low.
    QPoint offset = m_reference->property(kTopLeftProperty).toPoint();
    QWidget *window = hostWindow();
    if (m_host && window && m_host != window)
        offset -= m_host->mapTo(window, QPoint(0, 0));
    widget->setGeometry(QRect(offset, m_reference->size()));
}

void KyContainerWidget::placeAllWidgets()
{
    for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
        if (widget)
            updateWidgetPos(widget);
    }
}

void KyContainerWidget::followHost()
{
    QWidget *window = hostWindow();
    if (!window)
        return;
    // The host's window may lie on another X screen, which moving alone never reaches.
    if (QWindow *handle = window->windowHandle())
        KyUiCompat::placeOnScreen(this, handle->screen());
    // Where the X server has the window: Qt's idea of it comes from the window manager's synthetic configure
    // events, which not every manager sends, or sends right.
    if (followNative())
        return;
    computeContainerMargins();
    // The client area's origin: pos() is the frame's, a title bar higher under a manager that decorates the window.
    updatePosition(window->mapToGlobal(QPoint(0, 0)), true);
}

void KyContainerWidget::attach()
{
    QWidget *window = hostWindow();
    if (!window)
        return;
    if (m_host->windowFlags() & Qt::WindowStaysOnTopHint)
        KyUiCompat::setWindowFlag(this, Qt::WindowStaysOnTopHint, true);
    if (window != m_host) {
        window->installEventFilter(this);
        m_filteredWindow = window;
        computeContainerMargins();
    }
    QTimer::singleShot(100, this, [this] {
        QWidget *shownWindow = hostWindow();
        if (!shownWindow)
            return;
        logMessage(kLogTag, 2, "handleShowEvent,window:%s", nameOf(shownWindow).constData());
        setVisible(true);
        raiseOverHost();
        followHost();
    });
}

void KyContainerWidget::raiseAll()
{
    if (!m_reference) {
        for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
            if (widget && widget->isVisible())
                widget->raise();
        }
    }
    raiseOverHost();
}

void KyContainerWidget::raiseOverHost()
{
    QWidget *window = hostWindow();
    if (!window || window == this || !KyFramelessNative::isX11()) {
        raise();
        return;
    }
    restack();
}

void KyContainerWidget::queueRestack()
{
    if (m_restackQueued)
        return;
    m_restackQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_restackQueued = false;
        restack();
    });
}

namespace {
// Whether a top-level widget belongs above the host's window: one of that window's dialogs or menus (transient for
// it, directly or through another of its windows), or anything modal or a pop-up.
bool belongsAbove(QWidget *candidate, QWindow *hostHandle)
{
    if (candidate->isModal() || candidate->windowType() == Qt::Popup)
        return true;
    QWindow *handle = candidate->windowHandle();
    for (QWindow *parent = handle ? handle->transientParent() : nullptr; parent; parent = parent->transientParent()) {
        if (parent == hostHandle)
            return true;
    }
    return false;
}

// Whether the window is on the screen: unmapped windows (hidden menus and panels, their frames) stack like any
// other but cover nothing.
bool isViewable(unsigned int id)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, xcb_window_t(id)), &error);
    std::free(error);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

bool isOverlayWindow(unsigned int id)
{
    return dynamic_cast<KyContainerWidget *>(QWidget::find(WId(id))) != nullptr;
}
} // namespace

namespace {
xcb_window_t rootWindow(xcb_connection_t *connection, xcb_window_t window)
{
    // The window may be gone already (its widget destroyed it, or a frame went away): the error is the answer.
    xcb_generic_error_t *error = nullptr;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error);
    std::free(error);
    const xcb_window_t root = tree ? tree->root : XCB_NONE;
    std::free(tree);
    return root;
}

// The root's child that holds the window: a reparenting window manager's frame, or the window itself. None when the
// window is gone.
xcb_window_t topLevelAncestor(xcb_window_t window)
{
    return xcb_window_t(KyFramelessNative::rootChildOf(window));
}
} // namespace

unsigned int KyContainerWidget::watchFrame()
{
    QWidget *window = hostWindow();
    const WId host = window ? window->internalWinId() : 0;
    if (!host || !KyFramelessNative::isX11())
        return 0;
    const xcb_window_t frame = topLevelAncestor(xcb_window_t(host));
    if (frame == XCB_NONE || frame == m_frame)
        return m_frame;
    m_frame = frame;
    if (frame != xcb_window_t(host)) {
        // Another client's window: this connection's own event mask on it, nothing the manager sees. The frame may
        // be gone already; that error is of no interest.
        xcb_connection_t *connection = QX11Info::connection();
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_discard_reply(connection,
                          xcb_change_window_attributes_checked(connection, frame, XCB_CW_EVENT_MASK, &mask).sequence);
        xcb_flush(connection);
    }
    return m_frame;
}

void KyContainerWidget::queueFollowNative()
{
    if (m_followQueued)
        return;
    m_followQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_followQueued = false;
        if (isVisible())
            followNative();
    });
}

bool KyContainerWidget::followNative()
{
    QWidget *window = hostWindow();
    const WId host = window ? window->internalWinId() : 0;
    QWindow *handle = window ? window->windowHandle() : nullptr;
    QScreen *screen = handle ? handle->screen() : nullptr;
    if (!host || !screen || m_moving || !KyFramelessNative::isX11())
        return false;
    // Where the X server has the client area now, whatever Qt last heard of it.
    xcb_connection_t *connection = QX11Info::connection();
    const xcb_window_t root = rootWindow(connection, xcb_window_t(host));
    if (root == XCB_NONE)
        return false;
    xcb_generic_error_t *error = nullptr;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(host), root, 0, 0), &error);
    std::free(error);
    if (!reply)
        return false;
    const QPoint native(reply->dst_x, reply->dst_y);
    std::free(reply);
    // Device pixels to logical ones around the screen's origin, which both share.
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    const QPointF logical = QPointF(origin) + QPointF(native - origin) / ratio;
    computeContainerMargins();
    updatePosition(logical.toPoint(), true);
    return true;
}

void KyContainerWidget::restack()
{
    QWidget *window = hostWindow();
    const WId host = window ? window->internalWinId() : 0;
    const WId self = internalWinId();
    if (!host || !self || !isVisible() || !window->isVisible())
        return;
    // The overlay is a child of the root like the frame around the host's window (or the window itself without a
    // window manager): it is stacked directly above that, precisely, by the client.
    const unsigned int frame = watchFrame();
    QList<unsigned int> order = KyFramelessNative::stackingOrder();
    const int frameAt = order.indexOf(frame);
    int selfAt = order.indexOf(uint(self));
    if (frameAt < 0 || selfAt < 0)
        return;
    // The window's own dialogs, menus and prompts, by the root's child that holds each.
    QHash<unsigned int, QWidget *> owned;
    const QList<QWidget *> topLevels = QApplication::topLevelWidgets();
    for (QWidget *candidate : topLevels) {
        if (candidate == this || candidate == window || !candidate->isVisible() || !candidate->internalWinId() ||
            dynamic_cast<KyContainerWidget *>(candidate) || isFloatingPart(candidate) ||
            !belongsAbove(candidate, window->windowHandle()))
            continue;
        const unsigned int id = topLevelAncestor(xcb_window_t(candidate->internalWinId()));
        if (id != XCB_NONE)
            owned.insert(id, candidate);
    }
    // In place when above the frame with nothing between them but other overlays of the client and the window's own
    // windows: a window manager that keeps override-redirect windows above the windows it manages (metacity) puts
    // a new dialog right above the frame, under the overlay, and answers any restack of the overlay by doing so
    // again; such a dialog is cut out of the overlay's shape below instead.
    bool placed = selfAt > frameAt;
    for (int i = frameAt + 1; placed && i < selfAt; ++i)
        placed = isOverlayWindow(order.at(i)) || owned.contains(order.at(i)) || !isViewable(order.at(i));
    if (!placed) {
        order.removeAt(selfAt);
        KyFramelessNative::stackAbove(uint(self), frame);
        order.insert(order.indexOf(frame) + 1, uint(self));
        selfAt = order.indexOf(uint(self));
    }
    const int overlayAt = selfAt;
    // The window's floating parts, in their present order, right above the overlay (whatever raised them over the
    // window's dialogs).
    QList<QPair<int, QWidget *>> parts;
    for (const QPointer<QWidget> &part : qAsConst(m_floatingParts)) {
        if (!part || !part->isVisible() || !part->internalWinId())
            continue;
        const int at = order.indexOf(topLevelAncestor(xcb_window_t(part->internalWinId())));
        if (at >= 0)
            parts << qMakePair(at, part.data());
    }
    std::sort(parts.begin(), parts.end(),
              [](const QPair<int, QWidget *> &a, const QPair<int, QWidget *> &b) { return a.first < b.first; });
    for (const auto &entry : qAsConst(parts)) {
        const unsigned int id = topLevelAncestor(xcb_window_t(entry.second->internalWinId()));
        const unsigned int under = order.at(selfAt);
        const int at = order.indexOf(id);
        if (at != selfAt + 1) {
            KyFramelessNative::stackAbove(id, under);
            order.removeAt(at);
            order.insert(order.indexOf(under) + 1, id);
        }
        selfAt = order.indexOf(id);
    }
    // The window's own windows below the frame (the window was raised over them) come up again, in their present
    // order; those between the frame and the overlay are left out of its shape. Other overlays see to themselves.
    QList<QPair<int, QWidget *>> below;
    QList<QPointer<QWidget>> covered;
    for (auto it = owned.cbegin(); it != owned.cend(); ++it) {
        const int at = order.indexOf(it.key());
        if (at < 0)
            continue;
        if (at < frameAt)
            below << qMakePair(at, it.value());
        else if (at < overlayAt)
            covered << it.value();
    }
    setCoveredWindows(covered);
    std::sort(below.begin(), below.end(),
              [](const QPair<int, QWidget *> &a, const QPair<int, QWidget *> &b) { return a.first < b.first; });
    for (const auto &entry : qAsConst(below))
        entry.second->raise();
}

void KyContainerWidget::setCoveredWindows(const QList<QPointer<QWidget>> &windows)
{
    bool changed = windows.size() != m_coveredWindows.size();
    for (const QPointer<QWidget> &window : windows)
        changed = changed || !m_coveredWindows.contains(window);
    if (!changed)
        return;
    for (const QPointer<QWidget> &window : qAsConst(m_coveredWindows)) {
        if (window && !windows.contains(window))
            window->removeEventFilter(this);
    }
    for (const QPointer<QWidget> &window : windows) {
        // Moved, resized or hidden: the cut follows.
        if (window && !m_coveredWindows.contains(window))
            window->installEventFilter(this);
    }
    m_coveredWindows = windows;
    scheduleShape();
}

// The floating parts lie right above the overlay, so the window's own windows under the overlay lie under them too:
// they are cut out of the parts' shapes and input likewise.
void KyContainerWidget::shapeFloatingParts()
{
    // Asked on every repaint of the overlay: nothing to do while no window is cut out and no part is cut.
    if (!KyFramelessNative::isX11() || (m_coveredWindows.isEmpty() && m_cutParts.isEmpty()))
        return;
    // A part that went without being taken off leaves its entry behind: dropped here.
    for (auto it = m_cutParts.begin(); it != m_cutParts.end();)
        it = isFloatingPart(it.key()) ? std::next(it) : m_cutParts.erase(it);
    for (const QPointer<QWidget> &part : qAsConst(m_floatingParts)) {
        const WId id = part ? part->internalWinId() : 0;
        if (!id || !part->isVisible())
            continue;
        const QRegion clear = keepClearRegion(part);
        if (clear.isEmpty()) {
            uncutFloatingPart(part);
            continue;
        }
        const qreal ratio = part->devicePixelRatioF();
        const QRegion whole(QRect(QPoint(), QSize(qCeil(part->width() * ratio), qCeil(part->height() * ratio))));
        const QList<QRect> shown = deviceRects(whole - regionOf(deviceRects(clear, ratio)), 1.0);
        const auto cut = m_cutParts.constFind(part.data());
        if (cut != m_cutParts.cend() && *cut == shown)
            continue;
        m_cutParts.insert(part.data(), shown);
        KyUiCompat::shapeVisibleArea(uint(id), shown);
        KyUiCompat::transparentInputEvent(uint(id), shown);
    }
}

void KyContainerWidget::uncutFloatingPart(QWidget *part)
{
    if (!m_cutParts.remove(part))
        return;
    if (const WId id = part->internalWinId()) {
        KyUiCompat::resetVisibleArea(uint(id));
        KyUiCompat::resetInputArea(uint(id));
    }
}

// Where the window's own windows that lie under the overlay are, over `widget` (the overlay or a floating part), in
// its coordinates.
QRegion KyContainerWidget::keepClearRegion(const QWidget *widget) const
{
    QRegion clear;
    if (m_coveredWindows.isEmpty())
        return clear;
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    for (const QPointer<QWidget> &window : m_coveredWindows) {
        if (window && window->isVisible())
            clear += window->frameGeometry().translated(-origin);
    }
    return clear & widget->rect();
}

bool KyContainerWidget::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & ~0x80;
    QWidget *window = hostWindow();
    const WId host = window ? window->internalWinId() : 0;
    if (!host)
        return false;
    const auto isHostOrFrame = [&](xcb_window_t id) { return id == xcb_window_t(host) || (m_frame && id == m_frame); };
    // Everything is handled after the event, never inside the dispatch.
    switch (type) {
    case XCB_PROPERTY_NOTIFY:
        // A window manager lists its new stacking order on the root window.
        if (isVisible() &&
            reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom ==
                KyFramelessNative::clientStackingAtom() &&
            KyFramelessNative::clientStackingAtom() != XCB_NONE)
            queueRestack();
        break;
    case XCB_CONFIGURE_NOTIFY:
        // The frame moved, was resized or restacked (or, without a window manager, the window itself): either may
        // have put the host's window over the overlay or away from it.
        if (isHostOrFrame(reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window) && isVisible()) {
            queueFollowNative();
            queueRestack();
        }
        break;
    case XCB_MAP_NOTIFY:
        if (isHostOrFrame(reinterpret_cast<const xcb_map_notify_event_t *>(event)->window)) {
            if (m_hiddenWithFrame && window->isVisible()) {
                m_hiddenWithFrame = false;
                show();
                queueFollowNative();
            }
            if (isVisible())
                queueRestack();
        }
        break;
    case XCB_UNMAP_NOTIFY:
        // Minimised or moved to another desktop by the window manager: no manager hides an override-redirect window
        // with it.
        if (isHostOrFrame(reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window) && isVisible()) {
            m_hiddenWithFrame = true;
            hide();
        }
        break;
    case XCB_REPARENT_NOTIFY:
        // Managed, unmanaged or handed to another manager: the frame is another one.
        if (reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window == xcb_window_t(host)) {
            m_frame = 0;
            if (isVisible())
                queueRestack();
        }
        break;
    default:
        break;
    }
    return false;
}

bool KyContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = hostWindow();
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide || type == QEvent::Show) &&
        watched->isWidgetType() && m_coveredWindows.contains(static_cast<QWidget *>(watched)))
        scheduleShape();
    // A floating part moved over or off the windows cut out of it.
    if ((type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType() && !m_coveredWindows.isEmpty() &&
        isFloatingPart(static_cast<QWidget *>(watched)))
        scheduleShape();
    // A floating part shown (mapped on top) or raised: back right above the overlay once Qt is done with it.
    if ((type == QEvent::Show || type == QEvent::ZOrderChange) && watched->isWidgetType() &&
        isFloatingPart(static_cast<QWidget *>(watched)) && isVisible())
        queueRestack();
    bool handledAsHost = false;
    if (m_host && watched == m_host) {
        handledAsHost = true;
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
        case kScreenChangeEvent:
            if (!m_moving)
                followHost();
            break;
        case QEvent::Show:
            if (!((m_attachFlags & AttachOnNormalState) && window->isMinimized() && window->isVisible()))
                attach();
            break;
        case QEvent::Hide:
            m_stateBits &= ~(4 | 8);
            m_hiddenWithFrame = false;
            hide();
            break;
        default:
            handledAsHost = false;
            break;
        }
    }
    if (window && watched == window && !handledAsHost) {
        switch (int(type)) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_moving = false;
            break;
        case QEvent::Move:
            if (!m_moving)
                followHost();
            break;
        case QEvent::Resize:
            resize(m_host->size());
            break;
        case QEvent::WindowStateChange:
            if ((m_attachFlags & AttachOnNormalState) && window->windowState() == Qt::WindowNoState &&
                window->isVisible() && !isVisible())
                attach();
            if (m_stateBits & 4) {
                QTimer::singleShot(0, this, [this] {
                    m_stateBits &= ~4;
                    show();
                });
            }
            break;
        case kScreenChangeEvent:
            if (!m_moving)
                updatePosition(window->mapToGlobal(QPoint(0, 0)), true);
            break;
        case KyCombineMoveWindowEvent::EventType: {
            const auto *move = static_cast<KyCombineMoveWindowEvent *>(event);
            m_moving = move->isMoving();
            if (m_moving)
                updatePosition(move->point(), true);
            break;
        }
        case KyFramelessEvent::ShowMaximized:
        case KyFramelessEvent::ShowFullScreen:
            m_stateBits |= 4 | 8;
            hide();
            break;
        case KyFramelessEvent::ShowNormal:
            if (m_stateBits & 8) {
                m_stateBits |= 4;
                m_stateBits &= ~8;
                hide();
            }
            break;
        default:
            break;
        }
    }
    if (m_reference && watched == m_reference) {
        if (type == QEvent::Move && !m_moving) {
            computeWidgetMargins();
            placeAllWidgets();
        } else if ((type == QEvent::Resize || type == QEvent::Show) && !m_moving) {
            placeAllWidgets();
        }
    }
    if (auto *widget = qobject_cast<QWidget *>(watched); widget && containsWidget(widget)) {
        if (type == QEvent::WindowActivate) {
            raiseAll();
        } else if (type == QEvent::ZOrderChange && (m_attachFlags & RaiseOnZOrderChange)) {
            QTimer::singleShot(0, this, [this] { raiseOverHost(); });
        }
    }
    // Others watch these events too: never swallow them.
    return false;
}

bool KyContainerWidget::event(QEvent *event)
{
    switch (int(event->type())) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::HoverMove:
        m_moving = false;
        break;
    case QEvent::Move:
    case kScreenChangeEvent:
        if (!m_moving) {
            if (QWidget *window = hostWindow())
                updatePosition(window->mapToGlobal(QPoint(0, 0)), false);
        }
        break;
    case QEvent::Resize:
        placeAllWidgets();
        break;
    case QEvent::WindowActivate:
        raiseAll();
        break;
    case QEvent::Show:
        // Shaped before it maps, so a desktop without a compositing manager never sees it black for a moment.
        updateShape();
        break;
    default:
        break;
    }
    const bool handled = QWidget::event(event);
    // Every repaint of a child reaches the window as an update request: what shows, and what takes the pointer, may
    // have changed with it.
    if (event->type() == QEvent::UpdateRequest)
        scheduleShape();
    return handled;
}
