#pragma once

#include "imeetingconflistener.h"
#include "imeetingcontroller.h"
#include "kycompereconsole.h"
#include "kymeetingdataprovider.h"
#include "kymeetingnotifier.h"
#include "kywindowcontroller.h"

#include <QObject>
#include <QPointer>

// The hub of one meeting, made by the meeting facade. It receives the SDK's meeting events from the adaptor, stores
// each in the data provider and tells the meeting windows with a code; the windows and the facade call it back
// through IMeetingController. GUI thread only: the adaptor emits on the GUI thread, the connections are automatic.
//
// Ownership and teardown: the provider, the window controller and the notifier are members; the windows belong to
// the window controller's list until released (each window deletes itself later). The host console is created
// hidden here and deleted later by the destructor unless the facade's owner handed over a console of its own, which
// stays with that owner. The destructor releases the windows before the provider goes, so no window outlives the
// state it reads.
class KyMeetingController : public QObject, public IMeetingController, public IMeetingConfListener
{
    Q_OBJECT

public:
    KyMeetingController();
    ~KyMeetingController() override;

    // IMeetingController
    void requestLayout() override;
    void onVideoStreamChanged(const std::vector<PyxaSDK::KyVideoStreamInfo> &streams) override;
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override;
    void logMeetingKitVersion() override;
    KyMeetingDataProvider *dataProvider() override { return &m_provider; }
    void makeCall(const KyMakeCallInfo &info) override;
    void acceptCall(bool videoMute, bool audioMute) override;
    void rejectCall() override;
    void finishMeeting(const QString &reason) override;
    void setMeetingFinished() override { m_meetingFinished = true; }
    void closeWindow(KyMK::KyMeetingWindowCloseFrom from) override;
    bool isMeetingFinished() override { return m_meetingFinished; }
    void notifyUIEvent(int code, int filter) override;
    void notifyDataChanged(int code, int filter) override;
    bool testStateBit(int bits) override { return m_notifier.testStateBit(bits); }
    void setCompereWindow(KyCompereConsole *window) override;
    KyCompereConsole *compereWindow() override { return m_compereWindow; }
    void destroyCompereWindow() override;
    void loadCompereWindow(bool waitingTab) override;
    void setCompereTitle(const QString &title) override;
    bool isCompereVisible() override;
    void hideCompereWindow() override;
    void openMeetingControl() override;
    void setViewConfig(const KyViewConfig &config) override;
    void setMeetingConfig(const KyMeetingConfig &config) override;
    void setConfProperty(const PyxaSDK::KyConfProperty &property) override;
    void videoOperation(const KyLocalVideoInfo &info, int source) override;
    void audioOperation(bool sync) override;
    void setShareAudioOptions(int options, int received) override;
    void setCallback(KyMeetingCallback *callback) override { m_callback = callback; }
    void emitSchemeMeetingAccept() override;
    void emitEndMeetingUploadLog() override;
    void emitQuitLive() override;
    void emitCloseLive() override;
    void emitAcceptedCall() override;
    void setMeetingMode(KyMK::KyMeetingMode mode) override;

    // IMeetingConfListener
    void onConfStateChanged(const PyxaSDK::KyCallStateInfo &info) override;
    void onConfMemberChanged(const PyxaSDK::KyConfInfo &info) override;
    void onConfPropertyChanged(const PyxaSDK::KyConfProperty &property) override;
    void onConfMgmtChanged(const PyxaSDK::KyConfMgmtInfo &info) override;
    void onMeetingRoomInfoForInstant(const PyxaSDK::KyMeetingRoomInfoForInstant &info) override;
    void onWatermarkInformation(const PyxaSDK::KyWatermarkInfo &info) override;
    void onClientConfigResult(const PyxaSDK::KyClientConfigResult &result) override;
    void onSpeakerChanged(const QVector<PyxaSDK::KySpeakersInfoPut> &speakers) override;
    void onDeviceConfig(const PyxaSDK::KyDeviceConfigResult &result) override;
    void onMicEnergyReported(int energy) override;
    void onConfHandupCancelled() override;
    void onNeedChangeCallMode(int callIndex, PyxaSDK::KyCallMode mode, const std::string &reason) override;
    void onInvitedCanceled() override;
    void onResUsageReport(int appCpu, int totalCpu, int appMemory, int totalMemory) override;

    // The facade's invited-call entry: rejected at once in a share-join meeting, else stored and shown.
    void onMeetingInvited(const InvitedCallInfo &info);

    // The windows, in list order (read by tests and the facade).
    const KyWindowController &windowController() const { return m_windowController; }

private:
    void _connectAdaptor();
    void _logCompereWindowDestroyed();
    // The host console, made on first use unless one was adopted or this meeting's was destroyed; null then.
    KyCompereConsole *_ensureCompereWindow();

    KyMeetingDataProvider m_provider;
    KyWindowController m_windowController;
    KyMeetingNotifier m_notifier;
    bool m_windowsCreated = false;
    bool m_meetingFinished = false;
    // Guarded: the console is a top-level window that its user may close (and a handed-over one its owner may
    // delete) while the meeting runs.
    QPointer<KyCompereConsole> m_compereWindow;
    KyMeetingCallback *m_callback = nullptr;
    bool m_compereWindowAdopted = false;
    // Destroyed for this meeting: not made again.
    bool m_compereWindowDestroyed = false;
};
