#pragma once

#include "imchatwindow.h"
#include "kychatmessage.h"
#include "kymeetingbubbletype.h"
#include "pyxasdkadaptor.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class IMBubbleView;
class IMStatusManager;
class QTimer;
class QWidget;
struct IMStatusEvent;

// One chat attachment the client fetched for the page, by its address.
struct IMFileRecord
{
    // The chat message the file belongs to.
    QString msgId;
    // Where the file lies once it was opened or saved; empty until then.
    QString localPath;
    // 0 made without a download, 1 while the client's download runs, else the SDK's last status (2 finished).
    int state = 0;
    // What the finished download is for: 0 nothing, 1 open, 2 save as.
    int action = 0;
};

// The process-wide owner of the meeting chat: its parameters and page address, its window and page, the permission
// the SDK pushes, the unread count (through IMStatusManager) and the preview bubble. It publishes the chat's named
// events ("sigIMUnreadCountDidChanged", "sigIMPermissionDidChanged", "sigHandleShowIMBubbleView") and listens to the
// meeting window's. Created on first use and never destroyed (its window is closed when the application quits).
// GUI thread.
class IMManager : public QObject
{
    Q_OBJECT

public:
    enum Status { Closed = 0, Loaded = 1, Shown = 2, Minimized = 3 };

    // The bubble closes itself after this long.
    static constexpr int kBubbleTimeoutMs = 3000;

    static IMManager *getInstance();

    // Parameters, by key: "url", "isHost", "isHold", "id", "meetingNumber", "meetingId", "mpvc", "version".
    void setMeetingInfo(const QVariantMap &info);
    // The first window given is kept until reset. The chat window docks beside it and, where the screen leaves no
    // room beside it, never covers keepClear (its tool bar).
    void setMeetingWindow(QWidget *window, QWidget *keepClear = nullptr);
    void setShareJoinMode(bool shareJoin);
    // Loads the page when chat is allowed; returns the permission (0 off, 1 on, 2 a record of another meeting).
    int loadIM();
    void showIM();
    void hideIM();
    // Shown: hide; otherwise show (the waiting-room page).
    void toggleIM();
    // Shown: hide; otherwise load and show (the meeting window's chat entry).
    void loadAndToggleIM();
    void closeIM();
    // Clears the meeting's chat state and closes the chat window.
    void reset();
    void setHost(bool host);

    int imPermission() const;
    bool enableWaiterChatToHost() const;
    int imStatus() const;
    int unreadCount() const;
    // The page address the parameters give (empty when they are incomplete).
    QString buildIMUrl(const QVariant &meetingInfo) const;
    static KyChatMessage parseChatMessage(const QString &json);

    // Preview bubble: created once on `parent`, filled from the last message, its bottom or centre at `anchor`.
    // The tool bar flag is the meeting window's and is not read here.
    void showBubble(QWidget *parent, const QPoint &anchor, bool toolBarShown = true);
    void updateBubble(const KyChatMessage &message);
    void closeBubble();

    QVariantMap meetingInfo() const { return m_meetingInfo; }
    QWidget *meetingWindow() const;
    // The chat window (an IMWindow), once made.
    QWidget *chatWindow() const;
    // Installed by the browser module's entry.
    static void setChatWindowMaker(IMChatWindow::Maker maker);
    IMBubbleView *bubble() const;
    IMStatusManager *statusManager() const { return m_status; }
    KyChatMessage lastMessage() const { return m_lastMessage; }
    // The attachments of this meeting, by address.
    const QMap<QString, IMFileRecord> &downloads() const { return m_downloads; }

signals:
    void sigIMLoadHost();
    void sigIMLoadConfigDidFinished();
    void sigIMPermissionDidChanged(QVariantMap userInfo);
    void sigIMUnreadCountDidChanged();
    void sigIMStatusDidChanged();
    void sigIMDidRecvChatMessage(KyChatMessage message);
    void sigIMDidWithdrawMsg(KyChatMessage message);
    void sigMeetingConfigChanged();

public slots:
    void onMessageFromH5(QString msg);
    void onWithdrawMsg(QString msg);
    void onIMFileSaveAs(QString msg);
    void onIMFileOpen(QString msg);
    void onIMFileCancelDownload(QString msg);
    void onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result);
    void onDownloadProgress(PyxaSdkAdaptor::KyDownloadProgress progress);
    void onIMWindowDidClosed();
    void onIMWindowDidHide();
    void onIMWindowDidDeminiaturize();
    void onIMUnreadCountDidChanged();
    void onIMStatusDidChanged();
    void onUpdatePermission(PyxaSdkAdaptor::KyIMPermission permission);
    void on_sigMeetingwindowMin(bool min);
    void on_sigMediaOnhold(bool isOnHold);
    void on_sigToolBarClickEvent(int type);
    void on_sigHandleMeetingWindowBubblePos(QPoint point, KyMK::KyMeetingBubbleTYPE bubbleName);
    void on_sigMeetingwindowHideView(bool noUsed);

protected:
    bool event(QEvent *event) override;

private:
    struct Permission
    {
        QString firstChatSwitch;
        QString meetingId;
        QString secondChatSwitch;
        QString waitingRoomChatSwitch;
        bool operator==(const Permission &o) const
        {
            return firstChatSwitch == o.firstChatSwitch && meetingId == o.meetingId &&
                   secondChatSwitch == o.secondChatSwitch && waitingRoomChatSwitch == o.waitingRoomChatSwitch;
        }
    };

    IMManager();
    // The chat window, made (by the browser module) and docked as needed.
    IMChatWindow *_chatWindow();
    // The chat window while it exists.
    IMChatWindow *_chat() const;
    void _loadIM(const IMStatusEvent &event);
    void _send(uint32_t code);
    void _handleIncomingMessage(const KyChatMessage &message);
    void _publishUnread();
    void _onBubbleClicked();
    void _onQuit();

    // Chat attachments.
    enum FileAction { NoAction = 0, OpenFile = 1, SaveFile = 2 };
    bool needsDownload(const QString &url) const;
    IMFileRecord &ensureFileRecord(const QString &url);
    // The page's request {"url", "msgId"}; false (logged) when the address is no http or https address.
    bool _readFileRequest(const QString &msg, const char *caller, QString &url, QString &msgId) const;
    void _startDownload(const QString &url, const QString &msgId, int action);
    void _openIMFile(const PyxaSdkAdaptor::KyDownloadStatusInfo &info);
    void _saveIMFile(const PyxaSdkAdaptor::KyDownloadStatusInfo &info);
    void _askSavePath(const QString &proposed, std::function<void(const QString &)> answer);
    bool _pageLoaded() const;
    void cancelAllDownloads();

    IMStatusManager *m_status = nullptr;
    Permission m_permission;
    QVariantMap m_meetingInfo;
    bool m_loadPending = false;
    QPointer<QWidget> m_chatWindow;
    IMChatWindow *m_chat = nullptr;
    QPointer<QWidget> m_meetingWindow;
    QPointer<QWidget> m_keepClear;
    // The meeting window's frame when the chat window was last docked beside it.
    QRect m_dockedOn;
    bool m_screenChanged = false;
    bool m_windowCreated = true;
    bool m_screenWatched = false;
    QString m_currentMeetingId;
    bool m_hasRecievedMessage = false;
    // The bubble is a child of a meeting-window widget that may go first.
    QPointer<IMBubbleView> m_bubble;
    QPointer<QTimer> m_bubbleTimer;
    bool m_meetingWindowMinimized = false;
    bool m_shareJoinMode = false;
    bool m_onHold = false;
    KyChatMessage m_lastMessage;
    QMap<QString, IMFileRecord> m_downloads;
    QPointer<QWidget> m_saveDialog;
};
