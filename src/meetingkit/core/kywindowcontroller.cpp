#include "kywindowcontroller.h"

#include "imeetingcontroller.h"
#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "logmessage.h"

#include <QHash>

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
    for (ILayoutWindow *window : selectWindows(filter))
        window->onUIEvent(code);
}

void KyWindowController::notifyDataChanged(int code, int filter)
{
    for (ILayoutWindow *window : selectWindows(filter))
        window->onDataChanged(code);
}

void KyWindowController::createWindows(ILayoutProvider *provider)
{
    using namespace KyMeetingCodes;
    QVector<int> types;
    auto *controller = dynamic_cast<IMeetingController *>(provider);
    if (controller && controller->dataProvider() &&
        controller->dataProvider()->meetingMode() == KyMK::KyMeetingMode_Normal)
        types << WindowType::ShareFloat << WindowType::DualScreen;
    types << WindowType::Meeting;

    for (int type : types) {
        const WindowMaker maker = windowMakers().value(type);
        KyAbsLayoutWindow *window = maker ? maker(provider) : nullptr;
        if (!window) {
            logMessage("UI", 2, "KyWindowController::createWindows, no window of type %d", type);
            continue;
        }
        m_windows.append(window);
    }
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
    for (ILayoutWindow *window : m_windows)
        window->appendLayoutRequests(requests);
}

void KyWindowController::distributeStreams(const QMap<int, KyWindowStreams> &streams)
{
    for (ILayoutWindow *window : m_windows)
        window->onLayoutResponse(streams.value(window->windowType(), KyWindowStreams()));
}

void KyWindowController::applyMeetingMode()
{
    for (ILayoutWindow *window : m_windows)
        window->onMeetingModeChanged();
}

void KyWindowController::forwardVideoFrame(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    // A window may release the list from inside its handler; walk a copy.
    const QVector<ILayoutWindow *> windows = m_windows;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->onVideoFrameReady(sourceId, frame);
}

int KyWindowController::containsWindowId(const QString &windowId) const
{
    for (ILayoutWindow *window : m_windows) {
        if (window->containsWindowId(windowId))
            return window->windowType();
    }
    return KyMeetingCodes::WindowType::Unclaimed;
}

void KyWindowController::release()
{
    logMessage("UI", 2, "line: %d, func: %s", kReleaseLine, "KyWindowController::release");
    const QVector<ILayoutWindow *> windows = m_windows;
    m_windows.clear();
    for (ILayoutWindow *window : windows)
        window->release();
}
