#include "sharescreen_suspendedwindow.h"

#include "kywindowcontroller.h"

namespace {
constexpr int kWidth = 240;
constexpr int kHeight = 177;
} // namespace

ShareScreen_SuspendedWindow::ShareScreen_SuspendedWindow(ILayoutProvider *provider, QWidget *parent)
    : BaseFramelessWidget(parent), KyAbsLayoutWindow(provider)
{
    setObjectName(QStringLiteral("ShareScreen_SuspendedWindow"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
}

ShareScreen_SuspendedWindow::~ShareScreen_SuspendedWindow() = default;

void ShareScreen_SuspendedWindow::registerWindowFactory()
{
    KyWindowController::registerWindowFactory(kWindowType, [](ILayoutProvider *provider) -> KyAbsLayoutWindow * {
        return new ShareScreen_SuspendedWindow(provider);
    });
}

void ShareScreen_SuspendedWindow::onUIEvent(int code)
{
    Q_UNUSED(code)
}

void ShareScreen_SuspendedWindow::onDataChanged(int code)
{
    Q_UNUSED(code)
}

void ShareScreen_SuspendedWindow::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    Q_UNUSED(requests)
}

void ShareScreen_SuspendedWindow::onLayoutResponse(const KyWindowStreams &streams)
{
    Q_UNUSED(streams)
}

int ShareScreen_SuspendedWindow::windowType()
{
    return kWindowType;
}

bool ShareScreen_SuspendedWindow::containsWindowId(const QString &windowId)
{
    Q_UNUSED(windowId)
    return false;
}

void ShareScreen_SuspendedWindow::release()
{
    close();
    deleteLater();
}

void ShareScreen_SuspendedWindow::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    Q_UNUSED(sourceId)
    Q_UNUSED(frame)
}
