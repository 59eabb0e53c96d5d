#pragma once

#include "ilayoutprovider.h"
#include "kylocalvideoinfo.h"
#include "kymakecallinfo.h"
#include "kymeetingconfig.h"
#include "kymk.h"
#include "kyviewconfig.h"
#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QString>

#include <vector>

class KyCompereConsole;
class KyMeetingCallback;
class KyMeetingDataProvider;

// The meeting kit's controller as the facade and the meeting windows see it. Operations keep this slot order.
class IMeetingController : public ILayoutProvider
{
public:
    ~IMeetingController() override = default;

    // Gathers every window's layout request and sends them to the SDK together (nothing when none asked).
    virtual void requestLayout() = 0;
    // Sorts the SDK's streams to their windows and hands each window its set.
    virtual void onVideoStreamChanged(const std::vector<PyxaSDK::KyVideoStreamInfo> &streams) = 0;
    // Passes a raw frame to the windows, last window first; nothing once the SDK is closed.
    virtual void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) = 0;
    virtual void logMeetingKitVersion() = 0;
    virtual KyMeetingDataProvider *dataProvider() = 0;
    virtual void makeCall(const KyMakeCallInfo &info) = 0;
    // The two flags go to the SDK's acceptCall in this order.
    virtual void acceptCall(bool videoMute, bool audioMute) = 0;
    virtual void rejectCall() = 0;
    // Sets the finished flag and tells the callback, with the reason.
    virtual void finishMeeting(const QString &reason) = 0;
    virtual void setMeetingFinished() = 0;
    virtual void closeWindow(KyMK::KyMeetingWindowCloseFrom from) = 0;
    virtual bool isMeetingFinished() = 0;
    virtual void notifyUIEvent(int code, int filter) = 0;
    virtual void notifyDataChanged(int code, int filter) = 0;
    // Whether any of `bits` is set in the notifier's state word.
    virtual bool testStateBit(int bits) = 0;
    // Adopts a host console window made outside the kit.
    virtual void setCompereWindow(KyCompereConsole *window) = 0;
    // The host console in use; null until a console is first loaded or adopted.
    virtual KyCompereConsole *compereWindow() = 0;
    // Closes the host console unless it was adopted.
    virtual void destroyCompereWindow() = 0;
    virtual void loadCompereWindow(bool waitingTab) = 0;
    virtual void setCompereTitle(const QString &title) = 0;
    virtual bool isCompereVisible() = 0;
    virtual void hideCompereWindow() = 0;
    // Raises this meeting's host console or opens the meeting-control page.
    virtual void openMeetingControl() = 0;
    virtual void setViewConfig(const KyViewConfig &config) = 0;
    virtual void setMeetingConfig(const KyMeetingConfig &config) = 0;
    virtual void setConfProperty(const PyxaSDK::KyConfProperty &property) = 0;
    // Applies a local audio/video change; `source` says which SDK calls it may make (see KyMeetingDataProvider).
    virtual void videoOperation(const KyLocalVideoInfo &info, int source) = 0;
    // One microphone or speaking-request step.
    virtual void audioOperation(bool sync) = 0;
    virtual void setShareAudioOptions(int options, int received) = 0;
    virtual void setCallback(KyMeetingCallback *callback) = 0;
    // The five emit operations do nothing while no callback is set.
    virtual void emitSchemeMeetingAccept() = 0;
    virtual void emitEndMeetingUploadLog() = 0;
    virtual void emitQuitLive() = 0;
    virtual void emitCloseLive() = 0;
    virtual void emitAcceptedCall() = 0;
    // Stores the mode; the first call creates the windows; every window then applies the mode.
    virtual void setMeetingMode(KyMK::KyMeetingMode mode) = 0;
};
