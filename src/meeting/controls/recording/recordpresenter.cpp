/*
 * Turns recording events into flags of the shared RecordModel and derives the record button and
 * the menu items from them. An event handler first writes its flags, then calls
 * refreshRecordButtonState, which reads all inputs afresh and publishes the outcome, so the flags
 * must be complete before the refresh. User actions go to the SDK adaptor for cloud recording and
 * to RecordManager for local recording. Two things describe a cloud recording: the flags decide
 * what is shown, while the stored state decides what a toggle does.
 */
#include "recordpresenter.h"

#include "ikymeetingrecordlayout.h"
#include "kystatisticsmanager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordingselectionmenu.h"
#include "recordmanager.h"
#include "recordmodel.h"
#include "videocell.h"

#include <QDateTime>
#include <QUuid>

#include <vector>

namespace {
constexpr char kUiTag[] = "UI";
// RecordView::on_sigSetMeetingwindowRecordAction compares against these same three texts as
// literals, so a change here must be made there too.
constexpr char kStateDisabled[] = "resetRecordButtonStateToNormalDisabled";
constexpr char kStateSelected[] = "resetRecordButtonStateToSelected";
constexpr char kStateNormal[] = "resetRecordButtonStateToNormal";
constexpr char kRecordStatistics[] = "record";

// Cloud-recording states as the SDK reports them.
enum CloudState {
    CloudIdle = 0,
    CloudByMe = 1,
    CloudByOthers = 2,
    CloudStopped = 3,
    CloudTakenOver = 4,
    // Besides arriving from the SDK, this value is stored by on_sigClientConfigResult when the
    // configuration forbids cloud recording. toggleCloudRecord ignores it, so a click then has no
    // effect.
    CloudNotPermitted = 5,
};

// What local recordings are made of: the type, mode and resolution the client always asks for.
constexpr int kLocalRecordType = 1;
constexpr int kLocalRecordMode = 2;
constexpr int kLocalRecordResolution = 3;

// Fetched from the manager on each use; presenters keep no copy, which is how several of them see
// the same flags.
RecordModel *model()
{
    return RecordManager::instance()->recordModel();
}

void publishMenuState(RecordingSelectionMenu::RecordingState state)
{
    QuickApplication::publishEvent(QuickEventNames::sigSetupRecordingSelectionMenuStates, Qt::AutoConnection, state);
}
} // namespace

RecordPresenter::RecordPresenter(QObject *parent) : QObject(parent)
{
    // The result is dropped on purpose: the call creates the manager on first use, before an event
    // subscribed to below can need its model.
    RecordManager::instance();
    RecordingSelectionMenu::registerMetaTypes();
    for (const char *name : {QuickEventNames::sigRecvCloudRecordResponse, QuickEventNames::sigRecordErrorResponse,
                             QuickEventNames::sigCloudRecordPermissionChanged, QuickEventNames::sigClientConfigResult,
                             QuickEventNames::sigAcceptCall, QuickEventNames::sigConfMgmtChanged,
                             QuickEventNames::sigMeetingRoomInfoForInstant, QuickEventNames::sigShareToolbarIsShowed}) {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QByteArray(name), -1);
    }
}

RecordPresenter::~RecordPresenter() = default;

bool RecordPresenter::event(QEvent *event)
{
    // What the bus dispatcher does not take goes on to QObject, which still has to handle ordinary
    // events such as deferred deletion and queued slot calls.
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

bool RecordPresenter::recordFlag(int index) const
{
    // The cast does no range check; RecordModel::flag does, so an index of 6 or -1 reads false.
    return model()->flag(RecordModel::Flag(index));
}

// ---------------------------------------------------------------------------------------------------------------------
// Bus events

void RecordPresenter::on_sigRecvCloudRecordResponse(PyxaSDK::KyCloudRecordState state, int err, QString reason,
                                                    QString recordInfo)
{
    // The meeting window's presenter writes every answer into the shared model; a second writer would count twice.
    if (_shareToolbarMode)
        return;
    logMessage(kUiTag, 2, "(record) %s recordState=%d error = %d reason=%s recordModel=%s",
               "RecordPresenter::on_sigRecvCloudRecordResponse", int(state), err, qUtf8Printable(reason),
               qUtf8Printable(recordInfo));
    RecordModel *m = model();
    switch (int(state)) {
    // The one answer that also clears the request flag. After the others the flag keeps its value,
    // and RecordView::confirmLeaveWhileRecording goes on treating the recording as requested by
    // this client.
    case CloudIdle:
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, false);
        m->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, false);
        m->setFlag(RecordModel::isCloudRecordRequestedByMySelf, false);
        // Hides the leave question if it is open, since there is no recording left to ask about.
        QuickApplication::publishEvent(QuickEventNames::sigShowCloseCloudRecordDialog, Qt::AutoConnection, false);
        QuickApplication::publishEvent(QuickEventNames::sigHandleCloudRecordIdleState, Qt::AutoConnection, err, reason);
        break;
    case CloudByMe:
        // The request flag is not set here; only startCloudRecord sets it. A recording can
        // therefore count as started by this client without having been requested through this
        // presenter, and stopCloudRecordIfStartedByMySelf leaves such a one alone.
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, true);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, false);
        m->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, false);
        QuickApplication::publishEvent(QuickEventNames::sigShowRecordModelDialog, Qt::AutoConnection, recordInfo);
        break;
    case CloudByOthers:
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, true);
        m->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, false);
        break;
    // Leaves the permission flag as it was, unlike 0, 1 and 2. Stored as 3, the state makes the
    // next toggle start a recording again.
    case CloudStopped:
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, false);
        break;
    case CloudTakenOver:
        // Must be read before the flag is cleared below, because it tells whether the recording
        // taken over was this client's; only then is the operation reported.
        if (m->flag(RecordModel::isCloudRecordStartByMySelf))
            KyStatisticsManager::getInstance()->report(KyStatisticsManager::OperConfOperation,
                                                       QLatin1String(kRecordStatistics));
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, true);
        break;
    case CloudNotPermitted:
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, false);
        // Disables cloud recording in the next refresh. It is lifted by an answer of 0, 1, 2 or an
        // unlisted value, or by a permission event that authorizes.
        m->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, true);
        break;
    default:
        m->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
        m->setFlag(RecordModel::isCloudRecordStartByOthers, false);
        m->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, false);
        break;
    }
    // Stored after the flags because storing also publishes: a subscriber that reacts by reading
    // the model then finds flags that match the state.
    m->setCloudRecordState(state);
    refreshRecordButtonState();
}

void RecordPresenter::on_sigRecordErrorResponse(PyxaSDK::KyBaseResult)
{
    logMessage(kUiTag, 2, "(record)%s", "RecordPresenter::on_sigRecordErrorResponse");
    // Takes back what startCloudRecord set ahead of the answer. The stored state is untouched: a
    // start from 0 that fails leaves 0, so the next toggle tries to start again.
    model()->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
    refreshRecordButtonState();
}

void RecordPresenter::on_sigCloudRecordPermissionChanged(bool authorized)
{
    logMessage(kUiTag, 2, "(record)%s", "RecordPresenter::on_sigCloudRecordPermissionChanged");
    model()->setFlag(RecordModel::isCloudRecordDisabledByCheckPermission, !authorized);
    refreshRecordButtonState();
}

void RecordPresenter::on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result)
{
    const bool forbidden = !result.features.cloudRecordingAllowed;
    model()->setFlag(RecordModel::isCloudRecordDisabledByClientConfig, forbidden);
    // The flag alone would only change the display. Storing 5 as well makes toggleCloudRecord do
    // nothing.
    if (forbidden)
        model()->setCloudRecordState(PyxaSDK::KyCloudRecordState(CloudNotPermitted));
    refreshRecordButtonState();
}

void RecordPresenter::on_sigAcceptCall(bool)
{
    // Clears who is recording, not the stored state or the request flag.
    // stopCloudRecordIfStartedByMySelf needs the first of these flags, so it has an effect only if
    // it runs before this handler.
    model()->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
    model()->setFlag(RecordModel::isCloudRecordStartByOthers, false);
    refreshRecordButtonState();
}

void RecordPresenter::on_sigConfMgmtChanged(PyxaSDK::KyConfMgmtInfo info)
{
    model()->setFlag(RecordModel::isCloudRecordDisabledByConfMgmt, info.disableRecord);
    refreshRecordButtonState();
}

void RecordPresenter::on_sigMeetingRoomInfoForInstant(PyxaSDK::KyMeetingRoomInfoForInstant)
{
    // The payload is not used; the event is only a prompt to decide and publish again.
    refreshRecordButtonState();
}

void RecordPresenter::on_sigShareToolbarIsShowed(bool)
{
    // Publishing again gives the share tool bar's view, which sets up its menu from the button
    // event, the current state whether the bar was shown or hidden.
    refreshRecordButtonState();
}

// ---------------------------------------------------------------------------------------------------------------------
// The record button and the menu

void RecordPresenter::refreshRecordButtonState()
{
    // Reads every input once, up front, so that the log, the menu bits and the button all come
    // from the same values. Nothing is compared with the previous outcome: each call publishes,
    // even when nothing changed, and callers may repeat it freely.
    const RecordModel *m = model();
    const bool disabledByClientConfig = m->flag(RecordModel::isCloudRecordDisabledByClientConfig);
    const bool disabledByConfMgmt = m->flag(RecordModel::isCloudRecordDisabledByConfMgmt);
    const bool disabledByCheckPermission = m->flag(RecordModel::isCloudRecordDisabledByCheckPermission);
    const bool startByMySelf = m->flag(RecordModel::isCloudRecordStartByMySelf);
    const bool startByOthers = m->flag(RecordModel::isCloudRecordStartByOthers);
    const bool showRecording = PyxaSdkAdaptor::getInstance()->clientConfig().features.showRecording;
    RecordManager *manager = RecordManager::instance();
    const bool localRunning = manager->isLocalRecordRunning();
    const bool localEnabled = manager->isLocalRecordEnabled();
    // A recording by this client is deliberately not among the conditions, as its user must still
    // be able to stop it. One started by others does disable the control.
    const bool shouldDisableCloudRecord =
        disabledByClientConfig || !showRecording || disabledByConfMgmt || startByOthers || disabledByCheckPermission;
    logMessage(
        kUiTag, 2,
        "{ (record)%s conditions ==> ,\n isCloudRecordDisabledByClientConfig=%d,\n isShowRecording=%d,\n "
        "isCloudRecordStartByMySelf=%d,\n isCloudRecordStartByOthers=%d,\n isCloudRecordDisabledByConfMgmt=%d,\n "
        "isCloudRecordDisabledByCheckPermission=%d,\n isLocalRecordRunning=%d,\n isLocalRecordEnabled=%d,\n "
        "shouldDisableCloudRecord=%d\n}",
        "RecordPresenter::refreshRecordButtonState", disabledByClientConfig, showRecording, startByMySelf,
        startByOthers, disabledByConfMgmt, disabledByCheckPermission, localRunning, localEnabled,
        shouldDisableCloudRecord);

    const char *button = kStateNormal;
    // Outranks everything else, including a running local recording, and publishes no menu bits.
    if (!showRecording) {
        button = kStateDisabled;
    } else if (!localEnabled) {
        // Without local recording the button stands for cloud recording alone, so a disabling
        // condition wins over the selected look even while this client records.
        if (shouldDisableCloudRecord)
            button = kStateDisabled;
        else if (startByMySelf)
            button = kStateSelected;
    } else {
        // One bit per publication; the menu keeps the latest bit of each group.
        publishMenuState(RecordingSelectionMenu::CloudRecordingAvailable);
        // Sent after the available bit, because a later bit of the same group replaces an earlier
        // one. For example, with local recording enabled but idle and a cloud recording by others,
        // the bits go out as cloud available, cloud disabled, by others, local available.
        if (shouldDisableCloudRecord)
            publishMenuState(RecordingSelectionMenu::CloudRecordingDisabled);
        if (startByMySelf)
            publishMenuState(RecordingSelectionMenu::CloudRecordingByMe);
        if (startByOthers)
            publishMenuState(RecordingSelectionMenu::CloudRecordingByOthers);
        publishMenuState(RecordingSelectionMenu::LocalRecordingAvailable);
        if (localRunning)
            publishMenuState(RecordingSelectionMenu::LocalRecordingRunning);
        // A disabled cloud recording does not disable the button here, since the menu behind it
        // still offers local recording. In the example above the button stays normal.
        if (startByMySelf || localRunning)
            button = kStateSelected;
    }
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QString::fromLatin1(button), true);
}

// ---------------------------------------------------------------------------------------------------------------------
// Cloud recording

void RecordPresenter::toggleCloudRecord()
{
    // Decides by the stored state, not the flags. startCloudRecord does not change that state, so
    // until an answer arrives a toggle still takes the start branch; callers that must stop call
    // stopCloudRecord directly.
    switch (int(model()->cloudRecordState())) {
    case CloudIdle:
    case CloudStopped:
        startCloudRecord();
        break;
    case CloudByMe:
    case CloudByOthers:
    case CloudTakenOver:
        stopCloudRecord();
        break;
    default:
        break;
    }
}

void RecordPresenter::startCloudRecord()
{
    // Both flags are set before the SDK is called, so an answer finds them in place and can
    // correct them. The button is not refreshed here; that happens when an answer or error comes
    // in.
    model()->setFlag(RecordModel::isCloudRecordRequestedByMySelf, true);
    model()->setFlag(RecordModel::isCloudRecordStartByMySelf, true);
    PyxaSdkAdaptor::getInstance()->startCloudRecord(false);
    // Counts the request, whatever the SDK answers later.
    KyStatisticsManager::getInstance()->report(KyStatisticsManager::OperConfOperation,
                                               QLatin1String(kRecordStatistics));
}

void RecordPresenter::stopCloudRecord()
{
    model()->setFlag(RecordModel::isCloudRecordRequestedByMySelf, false);
    model()->setFlag(RecordModel::isCloudRecordStartByMySelf, false);
    // Goes idle without waiting for the SDK, so a following toggle starts anew. Doing it before
    // the SDK call means an answer that arrives during the call overwrites this value and not the
    // reverse.
    model()->setCloudRecordState(PyxaSDK::KyCloudRecordState(CloudIdle));
    PyxaSdkAdaptor::getInstance()->stopCloudRecord();
}

void RecordPresenter::stopCloudRecordIfStartedByMySelf()
{
    // Both flags are needed. After a takeover (4), for instance, the request flag is still set but
    // the started flag is not, and the recording now held by others is left running.
    if (model()->flag(RecordModel::isCloudRecordRequestedByMySelf) &&
        model()->flag(RecordModel::isCloudRecordStartByMySelf))
        stopCloudRecord();
}

// ---------------------------------------------------------------------------------------------------------------------
// Local recording

QString RecordPresenter::localRecordTitle()
{
    const QString number = QString::fromUtf8(model()->callStateInfo().number.c_str());
    // The three-argument arg() fills all places in one pass, so a display name that itself
    // contains "%2" is not expanded. Name A, 5 March 14:07 and number 123 give
    // "A_03月05日_14:07_123" with the untranslated date pattern.
    return QStringLiteral("%1_%2_%3")
        .arg(PyxaSdkAdaptor::getInstance()->userDisplayName(),
             QDateTime::currentDateTime().toString(tr("MM月dd日_HH:mm")), number);
}

void RecordPresenter::startLocalRecord(const RecordLayoutInfo &info)
{
    // Named locals keep the UTF-8 bytes alive until the function ends, so the pointers put into
    // the business info stay valid throughout the start call.
    const QByteArray title = localRecordTitle().toUtf8();
    const QByteArray displayName = PyxaSdkAdaptor::getInstance()->userDisplayName().toUtf8();
    // A held copy for the same reason: callStateInfo() returns by value, and c_str() of a
    // temporary would dangle after its statement.
    const PyxaSDK::KyCallStateInfo call = model()->callStateInfo();
    PyxaSDK::KyLocalRecordBusinessInfo business;
    business.title = title.constData();
    business.displayName = displayName.constData();
    business.meetingNumber = call.number.c_str();
    QString id = QUuid::createUuid().toString();
    // The text form has two braces and four hyphens around its digits; without them 32 hexadecimal
    // digits remain.
    id.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    RecordManager::instance()->startLocalRecord(id, PyxaSDK::KyLocalRecordType(kLocalRecordType),
                                                PyxaSDK::KyLocalRecordMode(kLocalRecordMode),
                                                PyxaSDK::KyVideoResolution(kLocalRecordResolution), false, business);
    // Sends a layout only if the manager already reports the recording as running at this point.
    // If that report comes later, this call returns early and the layout has to be sent by another
    // one.
    updateLocalRecordLayoutIfNeeded(info);
    refreshRecordButtonState();
}

void RecordPresenter::stopLocalRecord()
{
    RecordManager::instance()->stopLocalRecord();
    // Shows what the manager reports right now; RecordView refreshes once more when the end of the
    // recording is signalled.
    refreshRecordButtonState();
}

void RecordPresenter::updateLocalRecordLayoutIfNeeded(const RecordLayoutInfo &info)
{
    RecordManager *manager = RecordManager::instance();
    IKyMeetingRecordLayout *provider = manager->recordLayout();
    // The provider is required for the cell geometry below as well as for the list of cells.
    if (!manager->isLocalRecordRunning() || !provider)
        return;
    PyxaSDK::KyLocalRecordLayout layout;
    // The canvas takes its proportions from the layout area of the given info, so a caller must
    // pass the info of the current window size.
    layout.canvasAspectWidth = info.layoutRect.width();
    layout.canvasAspectHeight = info.layoutRect.height();
    VideoCell *fullScreenCell = provider->recordFullScreenVideoCell();
    logMessage(kUiTag, 2, "(record) %s _onHold: %d, _isContentSponsor=%d, _hasFullscreenVideoCell=%d",
               "RecordPresenter::updateLocalRecordLayoutIfNeeded", info.onHold, info.isContentSponsor,
               fullScreenCell != nullptr);
    std::vector<PyxaSDK::KyLocalRecordLayoutElement> elements;
    // The first case that applies wins, and the first three yield exactly one element. With onHold
    // and isContentSponsor both set, only the local preview is recorded; a full-screen cell in
    // turn hides the remaining cells.
    if (info.onHold) {
        elements.push_back(manager->getLocalPreviewRecordLayoutElementWhenOnhold());
    } else if (info.isContentSponsor) {
        elements.push_back(manager->getSelfContentRecordLayoutElement());
    } else if (fullScreenCell) {
        elements.push_back(manager->getRecordLayoutElementWithVideoCell(fullScreenCell->videoStreamInfo(),
                                                                        fullScreenCell->isLocalPreview()));
    } else {
        for (VideoCell *cell : provider->recordVideoCells()) {
            // Null cells are skipped. If no cell is left, an empty layout is still sent and
            // replaces the former one.
            if (cell)
                elements.push_back(
                    manager->getRecordLayoutElementWithVideoCell(cell->videoStreamInfo(), cell->isLocalPreview()));
        }
    }
    layout.elements = RecordManager::convertToKyArray(elements);
    manager->updateLocalRecordLayout(layout);
}
