/*
 * Records what layout code asks of its controller, so a test can act and then read the public
 * fields. Requests and notifications are only counted or appended in call order; nothing here
 * answers them or passes them on to a window, so a test has to deliver the resulting layout or
 * data change itself. The meeting mode is different: its setter writes into the same provider that
 * callers read.
 */
#pragma once

#include "imeetingcontroller.h"
#include "kymeetingdataprovider.h"

#include <QList>
#include <QPair>

// The meeting controller as the layout windows see it: a data provider, a count of layout rounds, the notifications
// the windows sent, as (code, filter), the local media operations they asked for and a settable state word.
class FakeController : public IMeetingController
{
public:
    KyMeetingDataProvider data;
    int layoutRequests = 0;
    QList<QPair<int, int>> uiEvents;
    QList<QPair<int, int>> dataChanges;
    QList<QPair<KyLocalVideoInfo, int>> videoOperations;
    int stateBits = 1;

    void requestLayout() override { ++layoutRequests; }
    void onVideoStreamChanged(const std::vector<PyxaSDK::KyVideoStreamInfo> &) override {}
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override {}
    void logMeetingKitVersion() override {}
    // Points at a member, so it is valid only while this controller lives, and callers must not
    // delete it.
    KyMeetingDataProvider *dataProvider() override { return &data; }
    void makeCall(const KyMakeCallInfo &) override {}
    void acceptCall(bool, bool) override {}
    void rejectCall() override {}
    void finishMeeting(const QString &) override {}
    void setMeetingFinished() override {}
    void closeWindow(KyMK::KyMeetingWindowCloseFrom) override {}
    // Stays false even after setMeetingFinished() or finishMeeting(), whose bodies are empty.
    bool isMeetingFinished() override { return false; }
    void notifyUIEvent(int code, int filter) override { uiEvents.append({code, filter}); }
    void notifyDataChanged(int code, int filter) override { dataChanges.append({code, filter}); }
    // One shared bit is enough: with stateBits at 1, asking for 3 gives true, while 2 and 0 give
    // false.
    bool testStateBit(int bits) override { return (stateBits & bits) != 0; }
    void setCompereWindow(KyCompereConsole *) override {}
    KyCompereConsole *compereWindow() override { return nullptr; }
    void destroyCompereWindow() override {}
    void loadCompereWindow(bool) override {}
    void setCompereTitle(const QString &) override {}
    bool isCompereVisible() override { return false; }
    void hideCompereWindow() override {}
    void openMeetingControl() override {}
    void setViewConfig(const KyViewConfig &) override {}
    void setMeetingConfig(const KyMeetingConfig &) override {}
    void setConfProperty(const PyxaSDK::KyConfProperty &) override {}
    void videoOperation(const KyLocalVideoInfo &info, int source) override { videoOperations.append({info, source}); }
    void audioOperation(bool) override {}
    void setShareAudioOptions(int, int) override {}
    void setCallback(KyMeetingCallback *) override {}
    void emitSchemeMeetingAccept() override {}
    void emitEndMeetingUploadLog() override {}
    void emitQuitLive() override {}
    void emitCloseLive() override {}
    void emitAcceptedCall() override {}
    // Adds no entry to dataChanges itself.
    void setMeetingMode(KyMK::KyMeetingMode mode) override { data.setMeetingMode(mode); }
};
