#include "kylayoutcontroller.h"

#include "aifacemanager.h"
#include "audionameview.h"
#include "imeetingcontroller.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kystatisticsmanager.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetinglayout.h"
#include "meetingnotifywidget.h"
#include "videocell.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kContentSharing = 2;
constexpr int kDualDisplayMain = 3; // the display mode in which the main window shows the content
constexpr int kSingleDisplay = 4;   // one window shows everything
constexpr int kAnnotationRequested = 2;
constexpr int kDefaultMaxCells = 8;
constexpr int kStatisticsLayout = 2;
const char kLocalPreviewId[] = "LocalPreviewID";
} // namespace

KyLayoutController::KyLayoutController(KyVideoContainerWidget *container) : m_container(container)
{
    connect(m_container, &KyVideoContainerWidget::sigUnlockedCell, this, &KyLayoutController::onUnlockedCell);
    connect(m_container, &KyVideoContainerWidget::sigPrepareLayoutFinish, this, &KyLayoutController::updatePageButtons);
    // The tags follow their cells once the pass is over.
    connect(m_container, &KyVideoContainerWidget::sigVideoLayoutFinished, this,
            [this] { QTimer::singleShot(0, this, &KyLayoutController::_updatePageButtonsKeepClear); });
}

void KyLayoutController::_updatePageButtonsKeepClear()
{
    if (!m_notifyWidget)
        return;
    QList<QRect> tags;
    for (VideoCell *cell : m_container->recordVideoCells()) {
        if (!cell || !cell->isVisible())
            continue;
        const AudioNameView *tag = cell->nameView();
        if (tag && tag->isVisible())
            tags << QRect(tag->mapToGlobal(QPoint()), tag->size());
    }
    m_notifyWidget->setPageButtonsKeepClear(tags);
}

KyLayoutController::~KyLayoutController() = default;

void KyLayoutController::setLayoutProvider(ILayoutProvider *provider)
{
    m_layoutProvider = provider;
    // Face detection changes what the SDK must send, so switching it always asks again.
    connect(
        AIFaceManager::getInstance(), &AIFaceManager::sigFDChanged, this, [this] { _requestLayout(); },
        Qt::UniqueConnection);
}

void KyLayoutController::setNotifyWidget(MeetingNotifyWidget *notifyWidget)
{
    if (m_notifyWidget)
        disconnect(m_notifyWidget, nullptr, this, nullptr);
    m_notifyWidget = notifyWidget;
    if (!notifyWidget)
        return;
    notifyWidget->onPreButton(false);
    notifyWidget->onNextButton(false);
    connect(notifyWidget, &MeetingNotifyWidget::sigPreHomeClicked, this, &KyLayoutController::_pageToHome);
    connect(notifyWidget, &MeetingNotifyWidget::sigPrePageClicked, this, &KyLayoutController::_updatePrePage);
    connect(notifyWidget, &MeetingNotifyWidget::sigNextPageClicked, this, &KyLayoutController::_updateNextPage);
}

IMeetingController *KyLayoutController::_controller() const
{
    return dynamic_cast<IMeetingController *>(m_layoutProvider);
}

void KyLayoutController::_requestLayout()
{
    if (IMeetingController *controller = _controller())
        controller->requestLayout();
}

void KyLayoutController::_setMode(int mode)
{
    m_container->setLayoutMode(mode, false);
}

void KyLayoutController::_leaveLocked()
{
    m_container->leaveLockedMode(kModeNoLayout, false);
}

void KyLayoutController::_hideLockedNotice()
{
    if (m_notifyWidget)
        m_notifyWidget->hideNotify(MeetingNotifyWidget::NotifyScreenLocked);
}

void KyLayoutController::_showLockedNotice()
{
    if (m_notifyWidget)
        m_notifyWidget->showNotify(MeetingNotifyWidget::NotifyScreenLocked);
}

bool KyLayoutController::_anotherChairman() const
{
    IMeetingController *controller = _controller();
    return controller && controller->dataProvider()->callParticipantInfoRef().anotherChairman;
}

bool KyLayoutController::_inWaitingRoom() const
{
    IMeetingController *controller = _controller();
    return controller && controller->dataProvider()->callParticipantInfoRef().inWaitingRoom;
}

bool KyLayoutController::_contentShared() const
{
    IMeetingController *controller = _controller();
    return controller && controller->dataProvider()->contentStateRef()->state == kContentSharing;
}

int KyLayoutController::_displayMode() const
{
    IMeetingController *controller = _controller();
    return controller ? controller->dataProvider()->displayModeRef()->mode : kSingleDisplay;
}

int KyLayoutController::_meetingMode() const
{
    IMeetingController *controller = _controller();
    return controller ? int(controller->dataProvider()->meetingMode()) : int(KyMK::KyMeetingMode_Normal);
}

bool KyLayoutController::_paged() const
{
    return !_anotherChairman() && m_container->isPagingEnabled();
}

void KyLayoutController::onAction(int code)
{
    switch (code) {
    case ActionConnected:
        _connectedAction();
        break;
    case ActionLayoutButton:
        _layoutButtonAction();
        break;
    case ActionWindowShown:
        _windowShownAction();
        break;
    case ActionConfWindowFlag:
        QTimer::singleShot(kRefreshDelayMs, this, [this] {
            _setMode(kModeFirstPage);
            _requestLayout();
        });
        break;
    case ActionDualDisplayChanged:
        _dualDisplayAction();
        break;
    case ActionContentStarted:
        _contentStartedAction();
        break;
    case ActionContentStopped:
        _contentStoppedAction();
        break;
    case ActionResetCallViews:
        if (m_container->layoutMode() == kModeLocked)
            _hideLockedNotice();
        _setMode(kModeNoLayout);
        break;
    default:
        break;
    }
}

void KyLayoutController::_connectedAction()
{
    if (_inWaitingRoom() || m_container->layoutMode() != kModeNoLayout)
        return;
    IMeetingController *controller = _controller();
    if (!controller || !controller->testStateBit(KyMeetingCodes::StateBit::MeetingWindowMinimised))
        _setMode(_meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting ? kModeShareJoin : kModeFirstPage);
    _requestLayout();
}

void KyLayoutController::_layoutButtonAction()
{
    if (_contentShared() && _displayMode() != kDualDisplayMain)
        return;
    IMeetingController *controller = _controller();
    const int endpoints = controller ? controller->dataProvider()->callParticipantInfoRef().confInfo.totalEpCount : 0;
    if (endpoints == 0 || endpoints == 1)
        return;
    const bool changed = m_container->autoLayoutMode();
    logMessage("UI", 2, "onLayoutClicked, autoLayoutMode:%d, layoutMode:%d", int(changed), m_container->layoutMode());
    if (changed)
        _requestLayout();
    KyStatisticsManager::getInstance()->report(kStatisticsLayout, QStringLiteral("layout"));
}

void KyLayoutController::_windowShownAction()
{
    IMeetingController *controller = _controller();
    const bool hasContent = controller && controller->dataProvider()->callParticipantInfoRef().contentPresent;
    if (hasContent) {
        if (_displayMode() == kDualDisplayMain)
            _setMode(kModeFirstPage);
        else if (_meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting)
            _setMode(kModeShareJoin);
        else
            _setMode(kModeGallery);
        _requestLayout();
    } else if (!_inWaitingRoom()) {
        _requestLayout();
    }
}

void KyLayoutController::_dualDisplayAction()
{
    const int mode = m_container->layoutMode();
    const int display = _displayMode();
    if (mode != kModeFirstPage) {
        if (display == kSingleDisplay) {
            if (mode == kModeLocked) {
                m_container->leaveLockedMode(kModeNoLayout, true);
                updatePageButtons();
                return;
            }
            if (mode == kModeGallery)
                m_container->setLayoutMode(kModePagedGallery, false);
        } else if (!_anotherChairman()) {
            m_container->pageToHome();
            updatePageButtons();
        }
    } else if (display == kSingleDisplay && _contentShared()) {
        _setMode(kModeGallery);
    }
    _requestLayout();
    updatePageButtons();
}

void KyLayoutController::_contentStartedAction()
{
    _leaveLocked();
    IMeetingController *controller = _controller();
    const int contentState = controller ? controller->dataProvider()->contentStateRef()->state : 0;
    if (contentState != 1 && _meetingMode() != KyMK::KyMeetingMode_ShareJoinMeeting &&
        _displayMode() != kDualDisplayMain)
        _setMode(kModeGallery);
    if (!controller || !controller->dataProvider()->canShowLocalVideoWindow())
        _requestLayout();
}

void KyLayoutController::_contentStoppedAction()
{
    IMeetingController *controller = _controller();
    if (_anotherChairman()) {
        _setMode(kModeSpeaker);
    } else if (_meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting) {
        _setMode(kModeShareJoin);
    } else if (controller && controller->dataProvider()->contentStateRef()->secondState == kContentSharing) {
        _leaveLocked();
        _setMode(kModeFirstPage);
    }
    _requestLayout();
}

void KyLayoutController::onVideoAreaDoubleClicked(QMouseEvent *event, KyCellHit &hit)
{
    if (m_container->itemCount() == 0 || m_container->layoutMode() == kModeBlank)
        return;
    if (m_container->layoutMode() == kModeLocked) {
        m_container->leaveLockedMode(kModeNoLayout, true);
        return;
    }
    IMeetingController *controller = _controller();
    const int endpoints = controller ? controller->dataProvider()->callParticipantInfoRef().confInfo.totalEpCount : 0;
    if (endpoints == 0 || endpoints == 1)
        return;
    if (event)
        hit.point = event->pos();
    m_container->cellAt(hit);
    if (hit.id.isEmpty()) {
        logMessage("UI", 2, "locked layout, no video found, point(%d,%d)", hit.point.x(), hit.point.y());
        return;
    }
    if (hit.id == QLatin1String(kLocalPreviewId) && m_container->layoutPageNum() > 2)
        return;
    m_container->setLockedCellIndex(hit.layoutIndex);
    m_container->setLayoutMode(kModeLocked, m_container->isPagingEnabled());
    _requestLayout();
    _showLockedNotice();
}

void KyLayoutController::onUnlockedCell(bool requestLayout)
{
    if (IMeetingController *controller = _controller()) {
        KyMeetingDataProvider::WhiteboardState *annotation = controller->dataProvider()->whiteboardStateRef();
        if (annotation->value2 == 1)
            annotation->value2 = kAnnotationRequested;
    }
    _hideLockedNotice();
    if (!requestLayout)
        return;
    if (_displayMode() != kDualDisplayMain && _contentShared())
        _setMode(kModeGallery);
    _requestLayout();
}

void KyLayoutController::onLayoutResponse(const KyWindowStreams &streams)
{
    if (!streams.streams.isEmpty()) {
        const int mode = streams.layoutMode;
        if (_inWaitingRoom()) {
            _setMode(kModeNoLayout);
        } else {
            if (m_container->layoutMode() == kModeLocked && mode != kModeLocked) {
                _hideLockedNotice();
                _leaveLocked();
            }
            m_container->setLayoutMode(mode, mode == kModeGallery && m_container->isPagingEnabled());
            if (m_container->layoutMode() == kModeFirstPage) {
                QTimer::singleShot(kRefreshDelayMs, this, [this] {
                    IMeetingController *controller = _controller();
                    if ((!controller || !controller->isMeetingFinished()) &&
                        m_container->layoutMode() == kModeFirstPage)
                        updatePageButtons();
                });
            }
        }
    }
    m_container->setVideoStreamList(streams.streams);
}

void KyLayoutController::appendLayoutRequest(QVector<PyxaSDK::KyUnityLayoutRequest> &requests,
                                             const QByteArray &windowName)
{
    IMeetingController *controller = _controller();
    if (controller && controller->testStateBit(KyMeetingCodes::StateBit::MeetingWindowMinimised))
        return;
    const bool paged = _paged();
    const int mode = m_container->layoutMode();
    const int page = m_container->layoutPageNum();

    PyxaSDK::KyUnityLayoutRequest request;
    request.windowId = windowName.constData();
    request.layoutMode = paged ? kModePagedGallery : (mode == kModeNoLayout ? 0 : mode);
    request.pageIndex = (paged && page >= 1) ? page - 1 : -1;
    request.maxCells =
        (page > 1 && controller) ? controller->dataProvider()->callParticipantInfoRef().cellsPerPage : kDefaultMaxCells;
    request.lockedIndex = mode == kModeLocked ? m_container->lockedCellIndex() : -1;
    request.localContent = false;
    request.shareJoin = _meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting;
    // This window's request goes first; append then rotate (prepend trips a false overflow warning in GCC 12).
    requests.append(request);
    std::rotate(requests.begin(), requests.end() - 1, requests.end());
}

void KyLayoutController::leaveLockedMode(int mode, bool requestLayout)
{
    m_container->leaveLockedMode(mode, requestLayout);
}

void KyLayoutController::_pageToHome()
{
    m_container->pageToHome();
    updatePageButtons();
    _requestLayout();
}

void KyLayoutController::_updatePrePage()
{
    if (m_container->layoutMode() == kModeLocked)
        _hideLockedNotice();
    if (m_container->updatePrePage()) {
        updatePageButtons();
        _requestLayout();
    }
}

void KyLayoutController::_updateNextPage()
{
    if (m_container->layoutMode() == kModeLocked)
        _hideLockedNotice();
    if (m_container->updateNextPage()) {
        updatePageButtons();
        _requestLayout();
    }
}

bool KyLayoutController::_pageControlsAllowed() const
{
    IMeetingController *controller = _controller();
    if (!controller)
        return false;
    KyMeetingDataProvider *provider = controller->dataProvider();
    const KyMeetingDataProvider::ParticipantInfo &conf = provider->callParticipantInfoRef();
    const int mode = m_container->layoutMode();
    if (conf.participantCount <= 1 || conf.inWaitingRoom)
        return false;
    if (mode == kModeAnnotation || mode == kModeBlank)
        return false;
    if (provider->whiteboardStateRef()->action != 0 || conf.anotherChairman)
        return false;
    if (_contentShared() && _displayMode() != kDualDisplayMain)
        return false;
    if (mode == kModeLocked && m_container->lastLayoutMode() == kModeSpeaker && !conf.confInfo.chairman.empty())
        return false;
    if (_meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting && !conf.contentPresent)
        return false;
    if (mode == kModeFirstPage && _meetingMode() == KyMK::KyMeetingMode_CCC &&
        !controller->testStateBit(KyMeetingCodes::StateBit::CallCentreConnectedHidden))
        return false;
    return true;
}

void KyLayoutController::updatePageButtons()
{
    if (!m_notifyWidget)
        return;
    if (!_pageControlsAllowed()) {
        m_notifyWidget->onNextButton(false);
        m_notifyWidget->onPreButton(false);
        m_notifyWidget->setHomeButtonVisible(false);
        m_notifyWidget->setPageButtonStyle(Qt::ToolButtonIconOnly);
        if (m_loggedPageButtons != qMakePair(-1, -1)) {
            m_loggedPageButtons = qMakePair(-1, -1);
            logMessage("UI", 2, "%s, hide next,pre button", "KyLayoutController::updatePageButtons");
        }
        return;
    }
    const int page = m_container->layoutPageNum();
    const int count = m_container->layoutPageCount();
    const int mode = m_container->layoutMode();
    IMeetingController *controller = _controller();
    const KyMeetingDataProvider::ParticipantInfo &conf = controller->dataProvider()->callParticipantInfoRef();
    const bool counter = !conf.anotherChairman && (mode == kModeGallery || mode == kModeLocked) && page >= 2 &&
                         count >= 3 && conf.participantCount > conf.cellsPerPage;
    if (counter) {
        m_notifyWidget->setHomeButtonVisible(page >= 3);
        m_notifyWidget->setPageButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_notifyWidget->setPageText(QStringLiteral("%1/%2").arg(page - 1).arg(count - 1));
    } else {
        m_notifyWidget->setHomeButtonVisible(false);
        m_notifyWidget->setPageButtonStyle(Qt::ToolButtonIconOnly);
        m_notifyWidget->setPageText(QString());
    }
    // The counter lives on the next-page button, so the last page shows neither.
    m_notifyWidget->onNextButton(count > page);
    m_notifyWidget->onPreButton(page > 1);
    if (m_loggedPageButtons != qMakePair(count, page)) {
        m_loggedPageButtons = qMakePair(count, page);
        logMessage("UI", 2, "%s, max:%d, page:%d", "KyLayoutController::updatePageButtons", count, page);
    }
}
