#pragma once

#include <QObject>

#include "pyxasdkenums.h"
#include "pyxasdkrecords.h"

#include <array>

// The one store of cloud-recording state that every record presenter reads and writes: a copy of the current call
// state, the cloud-recording state the SDK last reported (or a presenter set) and six flags. It listens on the
// named-event bus and is reset when a meeting window goes ("sigCloudReocordReset"). Owned by RecordManager; GUI
// thread only.
class RecordModel : public QObject
{
    Q_OBJECT

public:
    enum Flag {
        isCloudRecordDisabledByClientConfig = 0,
        isCloudRecordStartByMySelf = 1,
        isCloudRecordStartByOthers = 2,
        isCloudRecordDisabledByConfMgmt = 3,
        isCloudRecordDisabledByCheckPermission = 4,
        isCloudRecordRequestedByMySelf = 5,
    };
    static constexpr int kFlagCount = 6;

    explicit RecordModel(QObject *parent = nullptr);
    ~RecordModel() override;

    PyxaSDK::KyCallStateInfo callStateInfo() const { return _callStateInfo; }
    PyxaSDK::KyCloudRecordState cloudRecordState() const { return _cloudRecordState; }
    // Stores the state, then publishes "sigSetCloudRecordState" with it.
    void setCloudRecordState(PyxaSDK::KyCloudRecordState state);
    // Indexes outside 0..5 read false and write nothing.
    bool flag(Flag index) const;
    void setFlag(Flag index, bool value);

public slots:
    void on_sigConfStateChanged(PyxaSDK::KyCallStateInfo info);
    void on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state);
    void on_sigCloudReocordReset(bool unused);

protected:
    bool event(QEvent *event) override;

private:
    PyxaSDK::KyCallStateInfo _callStateInfo;
    PyxaSDK::KyCloudRecordState _cloudRecordState{};
    std::array<bool, kFlagCount> _flags{};
};
