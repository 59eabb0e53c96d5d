#pragma once

#include <QObject>
#include <QString>

#include "pyxasdkenums.h"
#include "pyxasdkrecords.h"
#include "recordlayoutinfo.h"

// The logic behind the record button. It listens on the named-event bus to what bears on recording (the SDK's
// cloud-recording answers, errors and permission, the client configuration, the conference management, the call
// being accepted), writes the result into the one RecordModel and then decides what the record button shows and
// which items the recording menu offers, publishing both as bus events. It also carries out the user's recording
// actions. Every record view owns one; a share tool bar's presenter leaves the cloud answers to the meeting window's,
// so each answer changes the shared model once. GUI thread only.
class RecordPresenter : public QObject
{
    Q_OBJECT

public:
    explicit RecordPresenter(QObject *parent = nullptr);
    ~RecordPresenter() override;

    void refreshRecordButtonState();
    // By the model's state: 0 or 3 start, 1, 2 or 4 stop, anything else (5: not permitted) nothing.
    void toggleCloudRecord();
    void startCloudRecord();
    void stopCloudRecord();
    void stopCloudRecordIfStartedByMySelf();
    void startLocalRecord(const RecordLayoutInfo &info);
    void stopLocalRecord();
    // Sends the layout of a running local recording (nothing without one or without a layout provider).
    void updateLocalRecordLayoutIfNeeded(const RecordLayoutInfo &info);
    bool recordFlag(int index) const;
    void setShareToolbarMode(bool on) { _shareToolbarMode = on; }
    bool shareToolbarMode() const { return _shareToolbarMode; }

    // "<display name>_<local date and time>_<meeting number>".
    static QString localRecordTitle();

public slots:
    void on_sigRecvCloudRecordResponse(PyxaSDK::KyCloudRecordState state, int err, QString reason, QString recordInfo);
    void on_sigRecordErrorResponse(PyxaSDK::KyBaseResult result);
    void on_sigCloudRecordPermissionChanged(bool authorized);
    void on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result);
    void on_sigAcceptCall(bool flag);
    void on_sigConfMgmtChanged(PyxaSDK::KyConfMgmtInfo info);
    void on_sigMeetingRoomInfoForInstant(PyxaSDK::KyMeetingRoomInfoForInstant info);
    void on_sigShareToolbarIsShowed(bool isShowed);

protected:
    bool event(QEvent *event) override;

private:
    bool _shareToolbarMode = false;
};
