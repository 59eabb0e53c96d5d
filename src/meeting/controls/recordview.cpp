#include "recordview.h"

#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordmanager.h"

namespace {
constexpr int kCloudRecordIdle = 0;
} // namespace

RecordView::RecordView(bool shareToolbarMode, RecordViewHandler *handler)
    : _handler(handler), _shareToolbarMode(shareToolbarMode)
{
    if (_shareToolbarMode)
        return;
    // A cloud recording that ended with an error, or one this user stopped, is reported to the meeting window.
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigRecvCloudRecordResponse, this,
            [this](PyxaSDK::KyCloudRecordState state, int err, const QString &reason) {
                if (int(state) != kCloudRecordIdle || (err == 0 && !_cloudRecordRequestedByMySelf))
                    return;
                _cloudRecordRequestedByMySelf = false;
                QuickApplication::publishEvent(QuickEventNames::sigHandleCloudRecordIdleState, Qt::AutoConnection, err,
                                               reason);
            });
}

RecordView::~RecordView() = default;

bool RecordView::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

void RecordView::showRecordingSelectionMenu(bool onlyWhenVisible)
{
    logMessage("UI", 2, "(record) showRecordingSelectionMenu onlyWhenVisible=%d: no recording menu", onlyWhenVisible);
}

void RecordView::hideRecordingSelectionMenu()
{
    logMessage("UI", 2, "(record) hideRecordingSelectionMenu: no recording menu");
}

void RecordView::updateLocalRecordLayoutIfNeeded()
{
    logMessage("UI", 2, "(record) updateLocalRecordLayoutIfNeeded: no local recording");
}

void RecordView::on_sigToolBarClickEvent(int buttonId)
{
    if (buttonId != kRecordButton)
        return;
    logMessage("UI", 2, "(record) btRecord clicked enableLocalRecording=%d",
               RecordManager::instance()->isLocalRecordEnabled());
    _toggleCloudRecord();
}

void RecordView::_toggleCloudRecord()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    _cloudRecordRequestedByMySelf = !_cloudRecordRequestedByMySelf;
    if (_cloudRecordRequestedByMySelf)
        adaptor->startCloudRecord(false);
    else
        adaptor->stopCloudRecord();
}

void RecordView::confirmLeaveWhileRecording(bool endForAll, int count, bool flag, QWidget *, QWidget *)
{
    logMessage("UI", 2, "(record) confirmLeaveWhileRecording endForAll=%d count=%d flag=%d mine=%d", endForAll, count,
               flag, _cloudRecordRequestedByMySelf);
    if (_cloudRecordRequestedByMySelf)
        _toggleCloudRecord();
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QStringLiteral("realCloseMeeting"), endForAll);
}
