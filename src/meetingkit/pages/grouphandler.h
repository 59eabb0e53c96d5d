#pragma once

#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class KyDialog;

// Follows the local participant through the breakout groups of a meeting: whether it is in a group, which one, and
// whether it administers it. Tells the meeting window about changes through its signals and shows the notices of
// entering a group, returning to the main meeting and gaining or losing the administrator right. While the
// participant administers a group, a close of the meeting window becomes a choice: end the discussion for the whole
// group, or leave the meeting alone.
//
// The meeting window creates one handler as its child. A notice has no parent (it is a window of its own); the
// handler closes and deletes one still open when it goes. GUI thread.
class GroupHandler : public QObject
{
    Q_OBJECT

public:
    explicit GroupHandler(QObject *parent = nullptr);
    ~GroupHandler() override;

    // The connected-call id and the number of the call, as PyxaSdkAdaptor::endGroup takes them.
    void setCallIds(const QString &connectedCallId, const QString &number);
    void onGroupInfo(const PyxaSDK::KyConfGroupInfo &info);
    QString groupName() const;
    bool isInGroup() const;
    // True: the window may close. False: the participant administers the group and was asked what to do instead.
    bool leaveGroupOnClose();
    // "enter", "leave", "admin" or "close"; a notice still on screen is replaced.
    void showNotice(const QString &kind);
    // The notice on screen, if any.
    KyDialog *notice() const;

signals:
    void groupTypeChanged(int type);
    void groupLeaderChanged(bool leader);
    void sigGroupLeaveMeeting();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void _onCallState(const PyxaSdkAdaptor::KyCallStateInfo &info);
    void _onCloseChoice(int index);
    void _stopEnterTimer();

    bool _groupAdmin = false;
    QString _groupName;
    bool _inGroup = false;
    QString _groupId;
    QString _connectedCallId;
    QString _number;
    QPointer<KyDialog> _notice;
    int _enterTimer = -1;
};
