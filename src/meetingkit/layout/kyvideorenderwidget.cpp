/*
 * Gives the SDK a native window to draw one stream into and, for shared content, zooms and pans
 * it. init must come first: it makes the QWindow and the container widget around it, the surface,
 * plus a scroll area if the view is zoomable. Zooming enlarges the surface beyond the view and
 * scrolls it; type, factor and relative position sit in KyContentZoomManager, shared by the views.
 * Mouse events reach the QWindow rather than the widgets, so an event filter passes them to the
 * top-level and turns drags into scrolling. On hide the surface may be detached, and it is taken
 * back on show.
 */
#include "kyvideorenderwidget.h"

#include "kycontentzoommanager.h"
#include "kysysteminfo.h"
#include "logmessage.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Bits of streamFlags, tested with &. Flags 16 count as shared content in _isContent, flags 24 do
// not, because the local bit is set too.
constexpr int kContentFlag = 16;
constexpr int kLocalFlag = 8;
// The zoom signals trail the change so that the surface and the scroll area have settled first.
constexpr int kSignalDelayMs = 500;
constexpr int kReattachShowDelayMs = 200;

// Width over height, or 0 while the height is unknown; callers treat 0 as no usable ratio.
float aspectRatio(const PyxaSDK::KyVideoStreamInfo &record)
{
    return record.videoHeight != 0 ? float(record.videoWidth) / float(record.videoHeight) : 0.0f;
}

} // namespace

KyVideoRenderWidget::KyVideoRenderWidget(QWidget *parent) : QWidget(parent) {}

KyVideoRenderWidget::~KyVideoRenderWidget()
{
    // The window is deleted later, so it can still get events after this object is gone; the
    // filter has to be off before that.
    if (m_window)
        m_window->removeEventFilter(this);
    // A detached surface has no parent to take it down with this widget.
    if (m_window)
        m_window->deleteLater();
    if (m_surface)
        m_surface->deleteLater();
}

// Must run before the view is used: until then renderId() gives 0 and there is no surface to show.
// It also sets m_detachOnHide afresh, so setLocalPreviewHint belongs after it.
void KyVideoRenderWidget::init(bool zoomable)
{
    m_detachOnHide = KySystemInfo::isWindows7();
    m_zoomable = zoomable;

    m_window = new QWindow;
    m_surface = QWidget::createWindowContainer(m_window, this, Qt::FramelessWindowHint);
    m_surface->setAttribute(Qt::WA_NoSystemBackground);
    m_surface->setAttribute(Qt::WA_TranslucentBackground);
    m_surface->setUpdatesEnabled(true);
    m_surface->setStyleSheet(QStringLiteral("background:blue"));
    m_window->installEventFilter(this);
    m_surface->installEventFilter(this);

    if (zoomable) {
        m_scrollArea = new QScrollArea(this);
        m_scrollArea->setContentsMargins(0, 0, 0, 0);
        // The scroll area must not fit the surface to the view, since the zoom lies in the surface
        // being larger. The hidden scroll bars still hold the position.
        m_scrollArea->setWidgetResizable(false);
        m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollArea->setStyleSheet(QStringLiteral("border:none"));
    }
}

// Calling this creates the native window if there is none yet. The id can change when the window
// is made anew, so the last one given out is kept for comparison.
WId KyVideoRenderWidget::renderId()
{
    if (!m_window)
        return 0;
    if (!m_window->handle() && m_surface && !m_surface->isVisible()) {
        // Asked before the surface is shown (a pooled cell gives its id when the pool is made): the native window
        // is made on its own, not under the container's stand-in parent, which would be a second native window
        // per cell. The surface takes it in when it first shows.
        m_window->setParent(nullptr);
    }
    const WId id = m_window->winId();
    if (m_lastRenderId != 0 && id != m_lastRenderId)
        logMessage("UI", 2, "%s, old renderId: %p, new renderId: %p", "KyVideoRenderWidget::renderId",
                   reinterpret_cast<void *>(m_lastRenderId), reinterpret_cast<void *>(id));
    m_lastRenderId = id;
    return id;
}

void KyVideoRenderWidget::setVideoInfo(const PyxaSDK::KyVideoStreamInfo &record)
{
    // Compared before the old record is overwritten. Going from 1920x1080 to 1280x720 gives the
    // same ratio and leaves the zoom alone; going to 1440x1080 computes it again, as the bars
    // around the picture change.
    const bool ratioChanged = aspectRatio(record) != aspectRatio(m_videoInfo);
    m_videoInfo = record;
    if (!m_scrollArea)
        return;
    // Moves the surface from this widget into the scroll area; setting the widget that is already
    // there does nothing.
    m_scrollArea->setWidget(m_surface);
    if ((record.streamFlags & kContentFlag) && ratioChanged && m_zoomEnabled)
        _setZoomMulti(width(), height(), KyContentZoomManager::instance()->zoomFactor, true);
}

void KyVideoRenderWidget::setZoomEnabled(bool on)
{
    // Asked on every layout pass: a participant's surface that already covers the view has nothing to reset.
    if (!on && !m_zoomEnabled && !_isContent() && (!m_surface || m_surface->size() == size()))
        return;
    m_zoomEnabled = on;
    if (on)
        setZoomType(KyContentZoomManager::instance()->zoomType, true, false);
    else
        _setZoomMulti(width(), height(), 1.0f, true);
}

// Computes how far the surface must grow for the picture to leave no bars in the view. Returns
// false if the picture height is unknown, and then `factor` is not written.
bool KyVideoRenderWidget::_fillFactor(float *factor) const
{
    if (m_videoInfo.videoHeight == 0)
        return false;
    const float source = aspectRatio(m_videoInfo);
    if (height() == 0 || width() == 0 || source <= 0.0f) {
        // Nothing to fill yet; the next resize computes it again.
        *factor = 1.0f;
        return true;
    }
    // The larger ratio over the smaller, so never below 1. A 1000x500 view has ratio 2.0 and a
    // 1600x1000 picture 1.6, giving 1.25: the surface becomes 1250x625, and the picture, 625 high,
    // is 1000 wide and just fills the view.
    const float view = float(width()) / float(height());
    *factor = view > source ? view / source : source / view;
    return true;
}

// Type 1 fills the view, 2 is factor 1.5, 3 is factor 2 and any other type is factor 1. The type
// already in use is not applied again unless `force` is set, for example after the view itself has
// changed.
void KyVideoRenderWidget::setZoomType(int type, bool recentre, bool force)
{
    if (!m_scrollArea || !(m_videoInfo.streamFlags & kContentFlag))
        return;
    KyContentZoomManager *manager = KyContentZoomManager::instance();
    if (type != manager->zoomType || force) {
        float factor = 1.0f;
        if (type == 1) {
            // Leaves before the type is stored, so asking for fill again once the picture size is
            // known is not taken for a repeat.
            if (!_fillFactor(&factor))
                return;
        } else if (type == 2) {
            factor = 1.5f;
        } else if (type == 3) {
            factor = 2.0f;
        }
        _setZoomMulti(width(), height(), factor, recentre);
    }
    manager->zoomType = type;
}

void KyVideoRenderWidget::setDragBlocked(bool blocked)
{
    m_dragBlocked = blocked;
}

void KyVideoRenderWidget::setLocalPreviewHint(bool local)
{
    // A zoomable view can only lose detaching through this: once `local` was true, a later false
    // does not bring it back. A plain view simply follows `local`.
    if (m_scrollArea)
        m_detachOnHide = m_detachOnHide && !local;
    else
        m_detachOnHide = local;
}

bool KyVideoRenderWidget::canDrag() const
{
    // In type 0 the surface is no larger than the view, so there is nothing to drag.
    return !m_dragBlocked && m_zoomEnabled && KyContentZoomManager::instance()->zoomType != 0;
}

// The frame is not painted here, as the SDK draws straight into the window whose id renderId()
// gives.
void KyVideoRenderWidget::onVideoFrame(const SDKVideoFrameWrapper &, bool) {}

bool KyVideoRenderWidget::_isContent() const
{
    return (m_videoInfo.streamFlags & kContentFlag) && !(m_videoInfo.streamFlags & kLocalFlag);
}

void KyVideoRenderWidget::_emitZoomRectLater()
{
    QTimer::singleShot(kSignalDelayMs, this, [this] {
        // The size is read when the timer fires, so after several quick changes the delayed
        // signals carry the settled size. The timer is bound to this object and dies with it.
        QSize size = m_surface->size();
        emit sigContentZoomRect(size);
    });
}

void KyVideoRenderWidget::_emitZoomMoveLater()
{
    QTimer::singleShot(kSignalDelayMs, this, [this] {
        QPoint point(m_posX, m_posY);
        emit sigContentZoomMove(point);
    });
}

// Sizes the surface to `w` x `h` times `factor`, works out how far it may scroll and places it.
// Streams that are not shared content are fitted to the view whatever the factor. `recentre` picks
// the middle; without it the shared relative position is used, so a resize keeps the same part of
// the picture in sight.
void KyVideoRenderWidget::_setZoomMulti(int w, int h, float factor, bool recentre)
{
    if (!m_scrollArea)
        return;
    logMessage("UI", 2, "%s w=%d h=%d,multi=%f,hwnd=%d,hwnd=%p,record=%d,rw=%d,rh=%d,flag=%d",
               "KyVideoRenderWidget::_setZoomMulti", w, h, double(factor), int(m_lastRenderId),
               reinterpret_cast<void *>(m_lastRenderId), int(recentre), m_surface->width(), m_surface->height(),
               m_videoInfo.streamFlags);

    auto fitView = [this, w, h] {
        if (QSize(w, h) == m_surface->size())
            return;
        m_surface->resize(w, h);
        m_window->resize(w, h);
        _emitZoomRectLater();
    };
    if (!_isContent()) {
        fitView();
        return;
    }

    KyContentZoomManager *manager = KyContentZoomManager::instance();
    // Stored even if the picture size is still unknown, so a later resize can apply the factor.
    manager->zoomFactor = factor;
    if (m_videoInfo.videoHeight == 0 || h == 0) {
        // Picture size not known yet: keep the surface covering the view rather than leaving it at no size, where
        // the SDK would have nothing to draw into.
        fitView();
        return;
    }
    const float sourceRatio = aspectRatio(m_videoInfo);
    const float viewRatio = float(w) / float(h);

    // Rounded up so the surface is not a pixel short of the view: 1001 times 1.5 gives 1502.
    m_surface->resize(int(std::ceil(w * factor)), int(std::ceil(h * factor)));
    _emitZoomRectLater();

    m_maxX = m_surface->width() - w;
    m_minX = 0;
    m_maxY = m_surface->height() - h;
    m_minY = 0;
    QScrollBar *hbar = m_scrollArea->horizontalScrollBar();
    QScrollBar *vbar = m_scrollArea->verticalScrollBar();
    // A scroll bar cuts values to its range, so the range has to grow before the position is set
    // below.
    hbar->setMaximum(m_maxX + 1);
    vbar->setMaximum(m_maxY + 1);

    // Only the drawn picture may be scrolled into view, not the bars beside or above it.
    auto narrow = [](int drawn, int &minV, int &maxV) {
        // `drawn` is how far the picture itself exceeds the view. Below 0 it fits, and both limits
        // fall on the middle. Otherwise the bar at each end is cut off: a 1000x500 view at factor
        // 2 with a 1.6 picture has a 2000x1000 surface and a 1600 wide picture, so `drawn` is 600
        // and the range 0 to 1000 shrinks to 200 to 800.
        if (drawn < 0 || maxV - drawn < 0) {
            minV = maxV = (maxV - minV) / 2;
        } else {
            minV = (maxV - drawn) / 2;
            maxV -= minV;
        }
    };
    // A view wider in shape than the picture has bars at the sides, so the horizontal range
    // shrinks; otherwise they lie above and below and the vertical one does.
    if (viewRatio >= sourceRatio)
        narrow(int(m_surface->height() * sourceRatio) - w, m_minX, m_maxX);
    else
        narrow(int(m_surface->width() / sourceRatio) - h, m_minY, m_maxY);

    auto place = [recentre](int minV, int maxV, float rel) {
        if (recentre)
            return minV + (maxV - minV) / 2;
        const float half = (maxV - minV) / 2.0f;
        if (rel == KyContentZoomManager::kNoPosition)
            return minV + int(half);
        // `rel` runs from -1 to 1 around the middle, the reverse of what a drag stores in
        // eventFilter. With limits 200 and 800, 0.5 gives 150 + 200 + 300 = 650. The clamp keeps
        // rounding within the limits.
        return std::min(maxV, std::max(minV, int(half * rel + minV + half)));
    };
    m_posX = place(m_minX, m_maxX, manager->relX);
    m_posY = place(m_minY, m_maxY, manager->relY);
    hbar->setValue(m_posX);
    vbar->setValue(m_posY);
    _emitZoomMoveLater();
}

// Sends a copy to the top-level widget, with the position converted to its coordinates, because a
// native window's mouse events do not travel up the widget tree. The send is synchronous, so the
// event can live on the stack.
void KyVideoRenderWidget::_forwardMouse(QMouseEvent *event)
{
    QWidget *top = window();
    const QPoint global = m_window->mapToGlobal(event->pos());
    const QPoint local = top->mapFromGlobal(global);
    QMouseEvent forwarded(event->type(), local, local, global, event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(top, &forwarded);
}

void KyVideoRenderWidget::_setGrabCursor(bool on)
{
    // The widget's own native window if it has one, else the top-level. Setting and unsetting
    // choose by the same rule, so the cursor is cleared where it was set.
    QWindow *target = windowHandle();
    if (!on) {
        if (target)
            target->unsetCursor();
        else
            window()->unsetCursor();
        return;
    }
    QCursor cursor(Qt::ClosedHandCursor);
    const QPixmap picture(QStringLiteral(":res/meeting/grabbing.png"));
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cursor = QCursor(scaled, scaled.height() / 8, scaled.width() / 8);
    }
    if (target)
        target->setCursor(cursor);
    else
        window()->setCursor(cursor);
}

// Gives a window that renderId() made without a parent its place under the surface's host. It does
// nothing if the window already has one, so it can run on each show.
void KyVideoRenderWidget::_adoptRenderWindow()
{
    if (!m_window || !m_surface || m_window->parent())
        return;
    // The same host the container gives its window: the surface's own native window inside a scroll area,
    // else the top-level's.
    bool native = m_surface->internalWinId() != 0;
    for (QWidget *p = m_surface->parentWidget(); p && !native; p = p->parentWidget())
        native = qobject_cast<QAbstractScrollArea *>(p) != nullptr;
    QWidget *host = native ? m_surface : m_surface->window();
    // Asking for the id makes the host native, and only then does it have a window handle to serve
    // as parent.
    host->winId();
    m_window->setParent(host->windowHandle());
    // While the window had no parent the container did not place it when the cell moved into its window, and it
    // placed it in the top-level's frame where the surface has a native window of its own: place it as it would.
    const QRect placed = m_surface->geometry();
    // A surface lying wholly left of or above its parent keeps those coordinates, and so stays out
    // of sight. Otherwise the window fills the surface's own native window from its origin, or
    // sits at the surface's offset within the top-level.
    if (!m_surface->isWindow() && (placed.bottom() <= 0 || placed.right() <= 0))
        m_window->setGeometry(placed);
    else if (native)
        m_window->setGeometry(m_surface->rect());
    else
        m_window->setGeometry(QRect(m_surface->mapTo(host, QPoint()), m_surface->size()));
}

bool KyVideoRenderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        // Before the container's own handling, which only shows a window that has a parent.
        if (event->type() == QEvent::Show)
            _adoptRenderWindow();
        // The event is passed on, so the container still does its own handling after the window
        // has been adopted.
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_window || !window())
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        _forwardMouse(mouse);
        if (m_scrollArea) {
            // The start point is noted even if dragging is not allowed now, since canDrag() is
            // asked again on each move.
            m_dragging = true;
            m_lastGlobalX = mouse->globalX();
            m_lastGlobalY = mouse->globalY();
            if (canDrag())
                _setGrabCursor(true);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        _forwardMouse(static_cast<QMouseEvent *>(event));
        if (m_scrollArea) {
            m_dragging = false;
            m_lastGlobalX = 0;
            m_lastGlobalY = 0;
            if (canDrag())
                _setGrabCursor(false);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick:
        _forwardMouse(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QWidget *top = window();
        // The top-level sees no pointer movement over the native window, so it is told by a hover
        // event.
        QHoverEvent hover(QEvent::HoverMove, top->mapFromGlobal(m_window->mapToGlobal(mouse->pos())), QPoint(0, 0),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(top, &hover);
        // 0, 0 stands for no earlier point, as the release sets it.
        const bool knownLast = m_lastGlobalX != 0 || m_lastGlobalY != 0;
        if (m_scrollArea && m_dragging && knownLast && canDrag()) {
            QScrollBar *hbar = m_scrollArea->horizontalScrollBar();
            QScrollBar *vbar = m_scrollArea->verticalScrollBar();
            // The content follows the pointer: 10 pixels to the right lower the scroll value by
            // 10. The limits keep the bars around the picture out of view.
            const int x = std::min(m_maxX, std::max(m_minX, hbar->value() + m_lastGlobalX - mouse->globalX()));
            const int y = std::min(m_maxY, std::max(m_minY, vbar->value() + m_lastGlobalY - mouse->globalY()));
            m_posX = x;
            m_posY = y;
            hbar->setValue(x);
            vbar->setValue(y);
            _emitZoomMoveLater();
            // Half ranges as floats: with an odd range an integer half would put the far end beyond 1.
            KyContentZoomManager *manager = KyContentZoomManager::instance();
            const float tx = (m_maxX - m_minX) / 2.0f;
            // The position is stored relative to the range, so another view size can restore it:
            // 650 between 200 and 800 becomes (650 - 300 - 200) / 300 = 0.5. An axis with no range
            // is skipped, which avoids dividing by zero and keeps its last value.
            const float ty = (m_maxY - m_minY) / 2.0f;
            if (tx != 0.0f)
                manager->relX = (x - tx - m_minX) / tx;
            if (ty != 0.0f)
                manager->relY = (y - ty - m_minY) / ty;
            m_lastGlobalX = mouse->globalX();
            m_lastGlobalY = mouse->globalY();
        }
        // Unlike presses and releases, moves are left for the window to handle too.
        return false;
    }
    case QEvent::WinIdChange: {
        const WId id = m_window->winId();
        if (m_lastRenderId != 0 && id != m_lastRenderId)
            logMessage("UI", 2, "%s, old renderId: %p, new renderId: %p", "KyVideoRenderWidget::eventFilter",
                       reinterpret_cast<void *>(m_lastRenderId), reinterpret_cast<void *>(id));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Makes the native window anew when the top-level is on a screen that shares no virtual desktop
// with the window's own. For sibling screens, or the same one, nothing happens and the id stays
// valid.
void KyVideoRenderWidget::_followWindowScreen()
{
    QWidget *host = m_surface ? m_surface->nativeParentWidget() : nullptr;
    QWindow *top = host ? host->windowHandle() : nullptr;
    if (!m_window || !top || top == m_window)
        return;
    QScreen *target = top->screen();
    QScreen *current = m_window->screen();
    if (!target || !current || target == current || current->virtualSiblings().contains(target))
        return;
    // Id and visibility are noted first, as destroying the window loses both.
    const WId oldId = m_lastRenderId;
    const bool shown = m_window->isVisible();
    logMessage("UI", 2, "%s, surface moves from screen %s to %s", "KyVideoRenderWidget::_followWindowScreen",
               qPrintable(current->name()), qPrintable(target->name()));
    // Without its native window the surface may take any parent; its next native window is made on the parent's
    // screen.
    m_window->destroy();
    m_window->setParent(top);
    m_window->setGeometry(QRect(m_surface->mapTo(host, QPoint(0, 0)), m_surface->size()));
    m_window->create();
    if (shown || (m_surface && m_surface->isVisible()))
        m_window->setVisible(true);
    // renderId() also records the new id. The signal is sent only if an id was given out before,
    // since no one else can be holding the old one.
    const WId newId = renderId();
    if (oldId != 0 && newId != oldId)
        emit sigRenderIdChanged(oldId, newId);
}

void KyVideoRenderWidget::showEvent(QShowEvent *event)
{
    _followWindowScreen();
    if (m_surface && m_detachOnHide) {
        // A surface detached by hideEvent is taken back before the base class runs, and then sized
        // to the view as it is now.
        if (m_scrollArea) {
            m_scrollArea->setWidget(m_surface);
            _setZoomMulti(width(), height(), KyContentZoomManager::instance()->zoomFactor, true);
        } else {
            m_surface->setParent(this);
            m_surface->setGeometry(rect());
        }
    }
    QWidget::showEvent(event);
    if (m_scrollArea)
        m_scrollArea->show();
    if (!m_surface)
        return;
    if (m_detachOnHide) {
        QTimer::singleShot(kReattachShowDelayMs, m_surface, [surface = m_surface] {
            // The view may have been hidden again within the delay. The surface then has no
            // parent, and showing it would put it on the desktop as a window of its own.
            if (surface->parentWidget())
                surface->show();
        });
    } else {
        m_surface->show();
    }
}

void KyVideoRenderWidget::hideEvent(QHideEvent *event)
{
    // Hidden before it is detached, so that it does not appear as a separate window.
    if (m_surface)
        m_surface->hide();
    if (m_scrollArea)
        m_scrollArea->hide();
    QWidget::hideEvent(event);
    if (!m_surface || !m_detachOnHide)
        return;
    if (m_scrollArea) {
        // takeWidget, not setParent: the scroll area must forget the surface or it would not take it back.
        if (m_scrollArea->widget() == m_surface)
            m_scrollArea->takeWidget();
        else
            m_surface->setParent(nullptr);
        _setZoomMulti(width(), height(), KyContentZoomManager::instance()->zoomFactor, true);
    } else {
        m_surface->setParent(nullptr);
        m_surface->setGeometry(geometry());
    }
}

void KyVideoRenderWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Children are placed in this widget's own coordinates; a detached surface keeps its own place.
    if (m_scrollArea)
        m_scrollArea->setGeometry(rect());
    else if (m_surface && m_surface->parentWidget() == this)
        m_surface->setGeometry(rect());
}

void KyVideoRenderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden view leaves this to showEvent, which checks the screen itself.
    if (isVisible())
        _followWindowScreen();
    const QSize size = event->size();
    if (m_scrollArea) {
        m_scrollArea->resize(size);
        KyContentZoomManager *manager = KyContentZoomManager::instance();
        float factor = manager->zoomFactor;
        // Fill depends on the shape of the view and is computed anew; the fixed factors hold at
        // any size. If the picture height is unknown, the stored factor stays in use.
        if (manager->zoomType == 1) {
            float fill = 1.0f;
            if (_fillFactor(&fill))
                factor = fill;
        }
        // Not recentred, so the part of the content the user had moved to stays in view.
        _setZoomMulti(size.width(), size.height(), factor, false);
    } else if (m_surface) {
        m_surface->resize(size);
    }
}
