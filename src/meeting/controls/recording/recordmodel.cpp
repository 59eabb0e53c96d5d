/*
 * Mirrors the cloud-recording state carried by the named-event bus. The constructor subscribes the
 * object to three events, event() hands each delivery to its slot, and the slots overwrite the
 * stored copies. Presenters write directly through the setters as well.
 */
#include "recordmodel.h"

#include "quickapplication.h"
#include "quickeventnames.h"
#include "sdkmetatypes.h"

RecordModel::RecordModel(QObject *parent) : QObject(parent)
{
    KySdkMetaTypes::registerAll();
    for (const char *name : {QuickEventNames::sigConfStateChanged, QuickEventNames::sigSetCloudRecordState,
                             QuickEventNames::sigCloudReocordReset}) {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QByteArray(name), -1);
    }
}

RecordModel::~RecordModel() = default;

bool RecordModel::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

void RecordModel::setCloudRecordState(PyxaSDK::KyCloudRecordState state)
{
    _cloudRecordState = state;
    // The model subscribes to this event too; its own slot stores the same value and publishes
    // nothing, so no loop arises.
    QuickApplication::publishEvent(QuickEventNames::sigSetCloudRecordState, Qt::AutoConnection, state);
}

bool RecordModel::flag(Flag index) const
{
    return index >= 0 && index < kFlagCount && _flags[size_t(index)];
}

void RecordModel::setFlag(Flag index, bool value)
{
    if (index >= 0 && index < kFlagCount)
        _flags[size_t(index)] = value;
}

void RecordModel::on_sigConfStateChanged(PyxaSDK::KyCallStateInfo info)
{
    _callStateInfo = info;
}

void RecordModel::on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state)
{
    _cloudRecordState = state;
}

void RecordModel::on_sigCloudReocordReset(bool)
{
    // Returns the state to 0, from which a toggle starts a recording; the copied call state stays.
    _cloudRecordState = PyxaSDK::KyCloudRecordState(0);
    _flags.fill(false);
}
