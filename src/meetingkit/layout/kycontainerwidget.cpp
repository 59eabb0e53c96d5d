#include "kycontainerwidget.h"

#include "kycombinemovewindowevent.h"
#include "kyframelessevent.h"
#include "kyuicompat.h"
#include "logmessage.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <cmath>

namespace {
const char kProxyProperty[] = "ky.video.proxy.widget";
const char kContainerProperty[] = "ky.container.widget";
const char kTopLeftProperty[] = "kycontainer.reference.topleft";
const char kLogTag[] = "(KyCW)";
// Qt's screen-change notice to a widget (QEvent::ScreenChangeInternal, not public API).
constexpr QEvent::Type kScreenChangeEvent = QEvent::Type(216);
constexpr Qt::WindowFlags kOverlayFlags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint;

KyContainerWidget::ScreenLookup &screenLookup()
{
    static KyContainerWidget::ScreenLookup lookup;
    return lookup;
}

QByteArray nameOf(const QObject *object)
{
    return object ? object->objectName().toUtf8() : QByteArray();
}

// Stores a point property and tells whether it was absent or different before.
bool storeTopLeft(QWidget *widget, const QPoint &offset)
{
    const QVariant old = widget->property(kTopLeftProperty);
    widget->setProperty(kTopLeftProperty, offset);
    return !old.isValid() || old.toPoint() != offset;
}
} // namespace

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
    setWindowFlags(windowFlags() | kOverlayFlags);
    setAttribute(Qt::WA_StyledBackground, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setObjectName(QStringLiteral("KyContainerWidget"));
    host->setProperty(kProxyProperty, QVariant::fromValue<QWidget *>(this));
    host->installEventFilter(this);
    hide();
    host->setProperty(kContainerProperty, QVariant::fromValue<QWidget *>(this));
    if (reference)
        reference->installEventFilter(this);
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
    computeContainerMargins();
    updatePosition(window->pos(), true);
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
        raise();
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
    raise();
}

bool KyContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = hostWindow();
    const QEvent::Type type = event->type();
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
            QTimer::singleShot(0, this, [this] { raise(); });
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
    default:
        break;
    }
    return QWidget::event(event);
}
