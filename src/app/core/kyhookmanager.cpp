#include "kyhookmanager.h"

#include <QApplication>
#include <QMutex>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <atomic>
#include <memory>

namespace {
constexpr int kReleaseDelayMs = 1000;
// An activation this soon after a mouse press on the meeting window is taken as caused by that press.
constexpr int kPressActivationMs = 500;

std::atomic<KyHookManager *> g_instance{nullptr};

bool isMeetingWindow(const QWidget *widget)
{
    return widget && widget->inherits("MeetingWindow");
}

// The windows the shield keeps hidden: the client's own top-level windows, not menus, tool tips, the desktop or
// the tray icon's stand-in window (the notification-area icon is not a window of the client there either).
bool isShieldedWindow(const QWidget *widget)
{
    if (!widget->isWindow() || widget->testAttribute(Qt::WA_DontShowOnScreen) || widget->inherits("QSystemTrayIconSys"))
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::ForeignWindow:
        return false;
    default:
        return true;
    }
}

QWidget *widgetOfWindow(const QWindow *window)
{
    if (!window)
        return nullptr;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// A window manager that focuses on click may hand over the focus before the client has read the press, so the
// pointer is asked directly where there is an X server.
bool pointerButtonHeldOnX11()
{
    if (!QX11Info::isPlatformX11())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return false;
    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(connection, QX11Info::appRootWindow());
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
        xcb_query_pointer_reply(connection, cookie, nullptr), &free);
    if (!reply)
        return false;
    constexpr uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    return (reply->mask & buttons) != 0;
}
} // namespace

KyHookManager *KyHookManager::instance()
{
    static QMutex mutex;
    KyHookManager *manager = g_instance.load(std::memory_order_acquire);
    if (!manager) {
        QMutexLocker lock(&mutex);
        manager = g_instance.load(std::memory_order_relaxed);
        if (!manager) {
            manager = new KyHookManager;
            g_instance.store(manager, std::memory_order_release);
        }
    }
    return manager;
}

KyHookManager::KyHookManager() : m_releaseTimer(new QTimer(this))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    m_releaseTimer->setInterval(kReleaseDelayMs);
    connect(m_releaseTimer, &QTimer::timeout, this, [this]() {
        m_blockMeetingWindowActivation = false;
        m_releaseTimer->stop();
    });
}

KyHookManager::~KyHookManager() = default;

void KyHookManager::installAll()
{
    _ensureFilter();
    m_shieldLifted = false;
}

void KyHookManager::restorePatchedFunctions()
{
    m_shieldLifted = true;
    _releaseHeldWindows();
}

void KyHookManager::installHook()
{
    _ensureFilter();
    m_hookInstalled = true;
}

void KyHookManager::removeHook()
{
    m_hookInstalled = false;
}

void KyHookManager::setBlocking(bool block)
{
    _ensureFilter();
    if (block) {
        m_blockMeetingWindowActivation = true;
        m_releaseTimer->stop();
    } else if (!m_releaseTimer->isActive()) {
        m_releaseTimer->start();
    }
}

bool KyHookManager::isBlocking() const
{
    return m_blockMeetingWindowActivation;
}

bool KyHookManager::isSDKLogining() const
{
    return m_sdkLogining;
}

void KyHookManager::setSDKLogining(bool logining)
{
    m_sdkLogining = logining;
    if (logining) {
        // A new silent sign-in raises the shield even if an earlier one was lifted by restorePatchedFunctions.
        m_shieldLifted = false;
        _ensureFilter();
    } else {
        _releaseHeldWindows();
    }
}

void KyHookManager::meetingWindowWillResize(QWidget *window, const QSize &size)
{
    if (!isMeetingWindow(window))
        return;
    MeetingWindowChangedParam param;
    param.sizeChanged = true;
    param.size = size;
    emit meetingWindowSizeWillChanged(param);
}

bool KyHookManager::meetingWindowWillChangeState(QWidget *window, int showCommand)
{
    if (_shieldHolds())
        return false;
    if (isMeetingWindow(window)) {
        MeetingWindowChangedParam param;
        param.showCommand = showCommand;
        emit meetingWindowStateWillChanged(param);
    }
    return true;
}

bool KyHookManager::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here, some to objects still being built (a child announced to its
    // parent): only the kinds below are looked at, and only then the receiver.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::Close:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);

    switch (event->type()) {
    case QEvent::Show:
        // Sent before the window is mapped: keeping it off screen from here means it is never mapped at all.
        if (_shieldHolds() && isShieldedWindow(widget))
            _holdShownWindow(widget);
        break;
    case QEvent::ShowToParent:
        // The last step of show(): the widget can now be hidden again without a half-finished show behind it.
        if (m_pendingHide.contains(widget))
            _hideHeldWindow(widget);
        break;
    case QEvent::Close:
        m_heldWindows.removeAll(widget);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        if (isMeetingWindow(widget->window())) {
            m_pressedMeetingWindow = widget->window();
            m_pressTime.start();
        }
        break;
    case QEvent::WindowActivate:
        if (m_hookInstalled && m_blockMeetingWindowActivation && widget->isWindow() && isMeetingWindow(widget) &&
            !_activationComesFromMouse(widget))
            _refuseActivation(widget);
        break;
    default:
        break;
    }
    return false;
}

bool KyHookManager::_shieldHolds() const
{
    return m_sdkLogining && !m_shieldLifted;
}

void KyHookManager::_ensureFilter()
{
    if (m_filterInstalled)
        return;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    app->installEventFilter(this);
    connect(app, &QGuiApplication::focusWindowChanged, this, &KyHookManager::_onFocusWindowChanged);
    _onFocusWindowChanged(QGuiApplication::focusWindow());
    m_filterInstalled = true;
}

void KyHookManager::_releaseHeldWindows()
{
    const QList<QPointer<QWidget>> held = m_heldWindows;
    m_heldWindows.clear();
    for (const QPointer<QWidget> &window : held) {
        if (window && !window->isVisible())
            window->show();
    }
}

void KyHookManager::_holdShownWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DontShowOnScreen, true);
    if (!m_heldWindows.contains(window))
        m_heldWindows.append(window);
    m_pendingHide.append(window);
    // Should the show end without its last step, the window is put back from the event loop instead.
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, this, [this, guard]() {
        if (guard && m_pendingHide.contains(guard))
            _hideHeldWindow(guard);
    });
}

void KyHookManager::_hideHeldWindow(QWidget *window)
{
    m_pendingHide.removeAll(window);
    window->hide();
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
}

void KyHookManager::_refuseActivation(QWidget *meetingWindow)
{
    Q_UNUSED(meetingWindow)
    // The activation has already happened inside Qt; the only refusal left is to give it straight back.
    QPointer<QWindow> previous = m_lastOtherFocusWindow;
    if (!previous || !previous->isVisible())
        return;
    QTimer::singleShot(0, this, [previous]() {
        if (previous && previous->isVisible())
            previous->requestActivate();
    });
}

void KyHookManager::_onFocusWindowChanged(QWindow *window)
{
    if (window && !isMeetingWindow(widgetOfWindow(window)))
        m_lastOtherFocusWindow = window;
}

bool KyHookManager::_activationComesFromMouse(QWidget *meetingWindow) const
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    if (m_pressedMeetingWindow == meetingWindow && m_pressTime.isValid() && m_pressTime.elapsed() < kPressActivationMs)
        return true;
    return pointerButtonHeldOnX11();
}
