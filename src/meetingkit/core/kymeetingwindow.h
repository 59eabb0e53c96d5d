#pragma once

#include "kymk.h"
#include "pyxasdkrecords.h"

#include <QObject>
#include <QString>

class KyCompereConsole;
class QWidget;

// The one object through which the rest of the client runs a meeting: the home window and the login window make it
// with create(), configure it, place or answer a call through it and learn from its signals when the meeting ends or
// changes. Everything behind it (controller, data provider, meeting windows) belongs to the meeting kit.
//
// The symbols stay visible (the build keeps default visibility): other modules link against the class.
class KyMeetingWindow : public QObject
{
    Q_OBJECT

public:
    // The SDK record under the name the slot declares (and the adaptor registers).
    using KyCallInfo = PyxaSDK::KyCallInfo;

    // A facade with its controller, started in the share-join mode or the normal one; the meeting windows exist
    // when it returns. `parent` (may be null) becomes the facade's QObject parent. Null when it could not be built.
    static KyMeetingWindow *create(bool shareJoinMode, QWidget *parent);

    virtual void makeCall(const QString &number, const QString &displayName, const QString &password, bool videoMute,
                          bool audioMute, const QString &liveId, const QString &scheduleId, int callMode,
                          int ignoreAV) = 0;
    virtual void acceptCall(bool videoMute, bool audioMute) = 0;
    virtual void rejectCall() = 0;
    virtual void setStartScheduledStartTime(const QString &time) = 0;
    virtual void setMeetingMode(bool shareJoin) = 0;
    virtual void setLiveUrl(const QString &url) = 0;
    virtual bool isMeetingFinished() = 0;
    virtual bool isCompereVisible() = 0;
    virtual void setCompereWindow(KyCompereConsole *window) = 0;
    // An empty topic is ignored.
    virtual void setSchemeTopic(const QString &topic) = 0;
    virtual void setQuitWhenCallFinish(bool quit) = 0;
    virtual void showWindow() = 0;
    virtual void activateWindow() = 0;
    virtual void hideWindow() = 0;
    // False, with nothing changed, when the folder does not exist.
    virtual bool setWhiteBoardSavePath(const QString &directory) = 0;
    virtual bool setInviteVisible(bool visible) = 0;
    virtual bool setInviteLink(const QString &link) = 0;
    virtual bool setShowInviteLink(bool show) = 0;
    virtual bool setRecordBtnVisible(bool visible) = 0;
    virtual bool setRemoteControlCameraBtnVisible(bool visible) = 0;
    virtual bool setKeyBoardBtnVisible(bool visible) = 0;
    virtual bool setMeetingTitle(const QString &title) = 0;
    virtual bool setAiVirtualBGSelfUploadVisible(bool visible) = 0;
    virtual bool setCameraFlip(bool flip) = 0;

public slots:
    // Closes the meeting windows, then deletes the facade on the next event-loop turn.
    virtual void closeWindow(KyMeetingWindowCloseForm form) = 0;
    // An incoming call for this facade.
    virtual void onMeetingInvited(QString displayName, KyCallInfo callInfo, bool videoMute, bool audioMute) = 0;

signals:
    void sigMeetingFinished(QString reason);
    void sigSchemeMeetingAccept();
    void sigEndMeetingUploadLog();
    void sigQuitLive();
    void sigCloseLive();
    void sigAcceptedCall();

protected:
    explicit KyMeetingWindow(QObject *parent);
};
