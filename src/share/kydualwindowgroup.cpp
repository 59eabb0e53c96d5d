#include "kydualwindowgroup.h"

#include "imeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kywindowcontroller.h"

KyDualWindowGroup::KyDualWindowGroup(ILayoutProvider *provider, QObject *parent)
    : QObject(parent), KyAbsLayoutWindow(provider)
{
    setObjectName(QStringLiteral("KyDualWindowGroup"));
}

KyDualWindowGroup::~KyDualWindowGroup() = default;

void KyDualWindowGroup::registerWindowFactory()
{
    KyWindowController::registerWindowFactory(
        kWindowType, [](ILayoutProvider *provider) -> KyAbsLayoutWindow * { return new KyDualWindowGroup(provider); });
}

int KyDualWindowGroup::displayMode() const
{
    auto *controller = dynamic_cast<IMeetingController *>(m_provider);
    KyMeetingDataProvider *data = controller ? controller->dataProvider() : nullptr;
    return data ? data->displayModeRef()->mode : kDisplayModeOff;
}

void KyDualWindowGroup::onUIEvent(int code)
{
    Q_UNUSED(code)
    // Every UI event of the group acts on its windows; while the mode is off there are none. The stand-in never
    // leaves that mode.
    if (displayMode() == kDisplayModeOff)
        return;
}

void KyDualWindowGroup::onDataChanged(int code)
{
    Q_UNUSED(code)
}

void KyDualWindowGroup::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    Q_UNUSED(requests)
}

void KyDualWindowGroup::onLayoutResponse(const KyWindowStreams &streams)
{
    Q_UNUSED(streams)
}

int KyDualWindowGroup::windowType()
{
    return kWindowType;
}

bool KyDualWindowGroup::containsWindowId(const QString &windowId)
{
    Q_UNUSED(windowId)
    return false;
}

void KyDualWindowGroup::release()
{
    deleteLater();
}

void KyDualWindowGroup::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    Q_UNUSED(sourceId)
    Q_UNUSED(frame)
}

void KyDualWindowGroup::setVideoInfo(PyxaSDK::KyVideoStreamInfo videoStreamInfo)
{
    Q_UNUSED(videoStreamInfo)
}

void KyDualWindowGroup::screenAdded(QScreen *screen)
{
    Q_UNUSED(screen)
}

void KyDualWindowGroup::screenRemoved(const QScreen *screen)
{
    Q_UNUSED(screen)
}

void KyDualWindowGroup::dualWindowDisplayChanged() {}

void KyDualWindowGroup::dualWindowMinimizedChanged() {}

void KyDualWindowGroup::onCloseAction(bool initiative)
{
    Q_UNUSED(initiative)
}

void KyDualWindowGroup::onAnnotationAction(AnnotationAction action, bool isRasied)
{
    Q_UNUSED(action)
    Q_UNUSED(isRasied)
}

void KyDualWindowGroup::onAnnotationButtonClicked() {}
