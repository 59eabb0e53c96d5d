#include "kywindowcontroller.h"

#include "imeetingcontroller.h"
#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "logmessage.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {
constexpr int kReleaseLine = 37;

QHash<int, KyWindowController::WindowMaker> &windowMakers()
{
    static QHash<int, KyWindowController::WindowMaker> makers;
    return makers;
}

bool selects(int filter, int windowType)
{
    using namespace KyMeetingCodes;
    if (filter == Filter::None)
        return false;
    if (filter == Filter::All)
        return true;
    return ((filter & Filter::Meeting) && windowType == WindowType::Meeting) ||
           ((filter & Filter::DualScreen) && windowType == WindowType::DualScreen) ||
           ((filter & Filter::ShareFloat) && windowType == WindowType::ShareFloat);
}

// Calls back once, on the turn after the watched top-level widget's native window was first exposed: the X server has
// mapped it by then, and nothing is made from inside the window system's event.
class FirstExposeWatch : public QObject
{
public:
    FirstExposeWatch(QWidget *widget, std::function<void()> exposed) : m_exposed(std::move(exposed))
    {
        widget->installEventFilter(this);
        _watchWindow(widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *widget = qobject_cast<QWidget *>(watched))
                _watchWindow(widget);
        } else if (event->type() == QEvent::Expose && !m_fired && m_window && watched == m_window.data() &&
                   m_window->isExposed()) {
            m_fired = true;
            QTimer::singleShot(0, this, m_exposed);
        }
        return false;
    }

private:
    // The native window exists once the widget is shown.
    void _watchWindow(QWidget *widget)
    {
        QWindow *window = widget->window()->windowHandle();
        if (!window || window == m_window)
            return;
        m_window = window;
        window->installEventFilter(this);
    }

    std::function<void()> m_exposed;
    QPointer<QWindow> m_window;
    bool m_fired = false;
};
} // namespace

KyWindowController::KyWindowController() = default;

KyWindowController::~KyWindowController()
{
    release();
}

void KyWindowController::registerWindowFactory(int windowType, WindowMaker maker)
{
    if (maker)
        windowMakers().insert(windowType, std::move(maker));
    else
        windowMakers().remove(windowType);
}

void KyWindowController::notifyUIEvent(int code, int filter)
{
    _keepForDeferred(Kept::UIEvent, code, filter);
    for (ILayoutWindow *window : selectWindows(filter))
        window->onUIEvent(code);
}

void KyWindowController::notifyDataChanged(int code, int filter)
{
    _keepForDeferred(Kept::DataChanged, code, filter);
    for (ILayoutWindow *window : selectWindows(filter))
        window->onDataChanged(code);
}

void KyWindowController::createWindows(ILayoutProvider *provider)
{
    using namespace KyMeetingCodes;
    m_provider = provider;
    auto *controller = dynamic_cast<IMeetingController *>(provider);
    if (controller && controller->dataProvider() &&
        controller->dataProvider()->meetingMode() == KyMK::KyMeetingMode_Normal)
        m_deferredTypes << WindowType::ShareFloat << WindowType::DualScreen;

    const WindowMaker maker = windowMakers().value(WindowType::Meeting);
    KyAbsLayoutWindow *meeting = maker ? maker(provider) : nullptr;
    if (!meeting) {
        logMessage("UI", 2, "KyWindowController::createWindows, no window of type %d", WindowType::Meeting);
        _makeDeferredWindows();
        return;
    }
    m_windows.append(meeting);
    if (!m_deferredTypes.isEmpty())
        _watchFirstExpose(meeting);
}

void KyWindowController::_watchFirstExpose(KyAbsLayoutWindow *meetingWindow)
{
    auto *widget = dynamic_cast<QWidget *>(meetingWindow);
    if (!widget) {
        _makeDeferredWindows();
        return;
    }
    m_exposeWatch = std::make_unique<FirstExposeWatch>(widget, [this] { _makeDeferredWindows(); });
}

void KyWindowController::_keepForDeferred(Kept kind, int code, int filter)
{
    using namespace KyMeetingCodes;
    for (int type : qAsConst(m_deferredTypes)) {
        if (kind == Kept::MeetingMode || selects(filter, type)) {
            m_kept.append({kind, code, filter});
            return;
        }
    }
}

void KyWindowController::_makeDeferredWindows() const
{
    if (m_deferredTypes.isEmpty())
        return;
    const QVector<int> types = std::exchange(m_deferredTypes, {});
    const QVector<KeptNotification> kept = std::exchange(m_kept, {});
    QVector<ILayoutWindow *> made;
    for (int type : types) {
        const WindowMaker maker = windowMakers().value(type);
        KyAbsLayoutWindow *window = maker ? maker(m_provider) : nullptr;
        if (!window) {
            logMessage("UI", 2, "KyWindowController::createWindows, no window of type %d", type);
            continue;
        }
        made.append(window);
    }
    // Before the meeting window: the order of layout requests and of frame delivery stays that of a list made at once.
    m_windows = made + m_windows;
    for (const KeptNotification &notification : kept) {
        for (ILayoutWindow *window : made) {
            if (notification.kind == Kept::MeetingMode)
                window->onMeetingModeChanged();
            else if (!selects(notification.filter, window->windowType()))
                continue;
            else if (notification.kind == Kept::UIEvent)
                window->onUIEvent(notification.code);
            else
                window->onDataChanged(notification.code);
        }
    }
}

const QVector<ILayoutWindow *> &KyWindowController::windows() const
{
    _makeDeferredWindows();
    return m_windows;
}

QVector<ILayoutWindow *> KyWindowController::selectWindows(int filter) const
{
    QVector<ILayoutWindow *> selected;
    for (ILayoutWindow *window : m_windows) {
        if (selects(filter, window->windowType()))
            selected.append(window);
    }
    return selected;
}

void KyWindowController::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    _makeDeferredWindows();
    for (ILayoutWindow *window : m_windows)
        window->appendLayoutRequests(requests);
}

void KyWindowController::distributeStreams(const QMap<int, KyWindowStreams> &streams)
{
    _makeDeferredWindows();
    for (ILayoutWindow *window : m_windows)
        window->onLayoutResponse(streams.value(window->windowType(), KyWindowStreams()));
}

void KyWindowController::applyMeetingMode()
{
    _keepForDeferred(Kept::MeetingMode, 0, 0);
    for (ILayoutWindow *window : m_windows)
        window->onMeetingModeChanged();
}

void KyWindowController::forwardVideoFrame(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    _makeDeferredWindows();
    // A window may release the list from inside its handler; walk a copy.
    const QVector<ILayoutWindow *> windows = m_windows;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->onVideoFrameReady(sourceId, frame);
}

int KyWindowController::containsWindowId(const QString &windowId) const
{
    _makeDeferredWindows();
    for (ILayoutWindow *window : m_windows) {
        if (window->containsWindowId(windowId))
            return window->windowType();
    }
    return KyMeetingCodes::WindowType::Unclaimed;
}

void KyWindowController::release()
{
    logMessage("UI", 2, "line: %d, func: %s", kReleaseLine, "KyWindowController::release");
    // Windows not made yet are not made for a meeting that is over.
    m_exposeWatch.reset();
    m_deferredTypes.clear();
    m_kept.clear();
    const QVector<ILayoutWindow *> windows = m_windows;
    m_windows.clear();
    for (ILayoutWindow *window : windows)
        window->release();
}
