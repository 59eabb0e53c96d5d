#pragma once

#include "hostmeetingpage.h"
#include "kycloudconfiginterface.h"
#include "kyhomewindow.h"
#include "kymediamanualtype.h"
#include "kymeetingwindow.h"
#include "pyxasdkadaptor.h"
#include "sharescreenpage.h"
#include "startmeetingpage.h"

#include <QElapsedTimer>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QString>

#include <functional>
#include <memory>

class ACEStatisticsDialog;
class AVDefaultGuideDialog;
class AboutSettingsPage;
class KyAddressBookPage;
class AudioSettingsPage;
class KyCompereConsole;
class CommonSettingsPage;
class ConferenceSettingsPage;
class FeedbackSettingsPage;
class FirstVideoDialog;
class KyFolderPage;
class HomeAvaterWidget;
class JoinMeetingNotice;
class JoinMeetingPage;
class KyAwakeEvent;
class KyDebugWidget;
class KyDialog;
class LoginWindow;
class ManagerSettingPage;
class MediaManualSettingPage;
class KyMyLivePage;
class KyMyMeetingsPage;
class KyNoticeCenter;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QTimer;
class RecordSettingsPage;
class ScheduleMeetingDialog;
class VideoSettingsPage;
class WinMsgFilter;

namespace Ui {
class HomeWidget;
}

// The cloud-configuration keys the home window reads. Values are text; "true" switches a part on.
namespace CloudConfigKey {
inline QString showCalendar()
{
    return QStringLiteral("showCalendar");
}
inline QString showContentOnly()
{
    return QStringLiteral("showContentOnly");
}
inline QString showFeedBack()
{
    return QStringLiteral("showFeedBack");
}
inline QString showFolder()
{
    return QStringLiteral("showFolder");
}
inline QString showGuideCallPage()
{
    return QStringLiteral("showGuideCallPage");
}
inline QString showHostMeeting()
{
    return QStringLiteral("showHostMeeting");
}
inline QString showInviteMeeting()
{
    return QStringLiteral("showInviteMeeting");
}
inline QString showMineCourse()
{
    return QStringLiteral("showMineCourse");
}
inline QString showNotificationBellIcon()
{
    return QStringLiteral("showNotificationBellIcon");
}
inline QString showShareConfig()
{
    return QStringLiteral("showShareConfig");
}
inline QString showVirtualBackground()
{
    return QStringLiteral("showVirtualBackground");
}
} // namespace CloudConfigKey

// The home window after sign-in, built from its designer form: the module bar (avatar, meetings, contacts, folders,
// notices, settings), the outer stack of the four areas (0 meetings, 1 address book, 2 cloud folder, 3 settings), the
// meetings list beside the meetings stack (0 join, 1 share screen, 2 start meeting, 3 host meeting, 4 my live, 5 my
// meetings) and the settings list beside the settings stack (0 general, 1 meeting room, 2 recording, 3 audio, 4 video,
// 5 feedback, 6 about, 7 management, 8 expert options, 9 the effects page once it was opened).
//
// The modules show or hide by the cloud configuration and by the client configuration the service sends (the cloud
// configuration wins when it says it takes priority). The pages place their calls through the meeting facade, and
// the window comes back when the meeting ends. Signing out and being kicked out end in a new login window and delete
// this window. Launch events (type 1002) reach it through the event bus.
//
// GUI thread only. Its single shots use the window as context, so none fires after it is gone.
class HomeWidget : public KyHomeWindow, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    enum OuterPage { OuterMeetings = 0, OuterAddressBook = 1, OuterFolder = 2, OuterSettings = 3 };
    enum MeetingsPage { PageJoin = 0, PageShareScreen = 1, PageStart = 2, PageHost = 3, PageLive = 4, PageMine = 5 };
    enum SettingsPage {
        SetGeneral = 0,
        SetMeeting = 1,
        SetRecord = 2,
        SetAudio = 3,
        SetVideo = 4,
        SetFeedback = 5,
        SetAbout = 6,
        SetManager = 7,
        SetMediaManual = 8,
        SetEffects = 9
    };

    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    // Makes the login window's home window this window. Start-up calls it once.
    static void registerFactory();
    // The layer above (the Outlook add-in service) joins each new home window at the end of its construction: it
    // connects its meeting request to onStartMeetingChange and replays a request that waited for the sign-in.
    // Start-up installs it; nullptr removes it.
    using OutlookHook = std::function<void(HomeWidget *)>;
    static void setOutlookHook(OutlookHook hook);

    // The course page of the training entry: the address followed by the platform code and the sign-in ticket.
    static QString courseUrl(const QString &address, const QString &ticket);

    // The last time (seconds since 1970) a dropped meeting was rejoined or offered: shared by every home window of
    // the process, 0 at start. Rejoins are more than 30 s apart.
    // The host console's address from the service's: the scheduled meeting id inserted after the first "&" (pages)
    // or the live id appended (live page), each percent-encoded.
    static QString hostConsoleAddress(const QString &url, bool fromLive, const QString &scheduledMeetingId,
                                      const QString &liveId);
    static qint64 lastRecallTimeSecs();
    static void setLastRecallTime(qint64 secs);

    void refreshAfterShow() override;
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // Shows or hides the four upgrade warning strips (never the settings strip over the effects page).
    void showHideWarning(bool show);

    Ui::HomeWidget *form() const { return ui; }
    QStackedWidget *outerStack() const;
    QStackedWidget *meetingsStack() const;
    QStackedWidget *settingsStack() const;
    // The user's display name as the profile pop-up shows it.
    QLabel *displayNameLabel() const;
    HomeAvaterWidget *avatar() const;
    KyMeetingWindow *meetingFacade() const { return m_facade; }
    JoinMeetingPage *joinPage() const { return m_joinPage; }
    ShareScreenPage *shareScreenPage() const { return m_sharePage; }
    StartMeetingPage *startMeetingPage() const { return m_startPage; }
    HostMeetingPage *hostMeetingPage() const { return m_hostPage; }
    // The browser pages and the settings pages are made when first shown (the join, share-screen, start and host
    // pages with the window); until then a placeholder holds a page's place in its stack. These accessors make the
    // page when it does not exist yet.
    KyMyLivePage *myLivePage();
    KyMyMeetingsPage *myMeetingsPage();
    KyAddressBookPage *addressBookPage();
    KyFolderPage *folderPage();
    CommonSettingsPage *commonSettingsPage();
    ConferenceSettingsPage *conferenceSettingsPage();
    RecordSettingsPage *recordSettingsPage();
    AudioSettingsPage *audioSettingsPage();
    VideoSettingsPage *videoSettingsPage();
    MediaManualSettingPage *mediaManualPage();
    // Whether the page of a stack's index was made (false while its placeholder holds the place).
    bool isPageMade(QStackedWidget *stack, int index) const;
    // The three message windows: the notice centre, the announcement window and the spare one. They, and with them
    // the browser, come once the window has painted, or earlier at their first use.
    KyNoticeCenter *noticeCenter();
    KyNoticeCenter *announcementWindow();
    KyNoticeCenter *spareNoticeWindow();
    bool areNoticeWindowsMade() const { return m_noticeCenter != nullptr; }
    // The developer panel and the echo-canceller dump switch once a title double-click opened them; null before.
    KyDebugWidget *debugWidget() const;
    ACEStatisticsDialog *aceStatisticsDialog() const;
    // The launch event being handled (an owned copy of the posted one); null when none.
    KyAwakeEvent *pendingAwakeEvent() const { return m_awakeEvent.get(); }
    bool isCourseEnabled() const { return m_courseEnabled; }
    QString courseAddress() const { return m_courseUrl; }
    // The latest notice pop-up (the previous one is deleted when a new one replaces it); the window starts with an
    // empty one.
    JoinMeetingNotice *currentNotice() const;
    // The effects settings page once it exists; the settings stack shows it when it is current there.
    QWidget *effectsPage() const { return m_effectsPage; }
    void setEffectsPage(QWidget *page) { m_effectsPage = page; }
    bool isWarningShown() const { return m_warningShown; }
    // A notice arrived while the window was hidden or a meeting ran: the bell shows it at the next show.
    void setUnreadNotice(bool unread) { m_unreadNotice = unread; }
    bool hasUnreadNotice() const { return m_unreadNotice; }
    // The reminder of a scheduled meeting; null when none. A reminder that arrived while the window was hidden
    // waits for the next show.
    ScheduleMeetingDialog *scheduleDialog() const;
    bool isReminderPending() const { return m_pendingReminder; }

    // The reminder shows this long after a notification (window visible) or after the next show (window hidden).
    static constexpr int kReminderShowMs = 500;
    static constexpr int kReminderAfterShowMs = 1000;
    // The schedule red dot is decided this long after construction.
    static constexpr int kScheduleDotDelayMs = 1000;
    // Right presses on the meetings list within this time of the last release count towards web-view debugging.
    static constexpr int kDebugGestureMs = 2000;
    static constexpr int kDebugGesturePresses = 3;

signals:
    // A meeting this window started or answered has ended.
    void sigMeetingEnd();
    // After every page switch; -1 for a stack that did not change. The signal also exists with one argument and
    // with none (the missing ones are -1).
    void sigStackCurrentIndexChanged(int outStackIndex = -1, int confStackIndex = -1);

public slots:
    // Meeting starts.
    void onStartMeeting(const QString &callNumber);
    void onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId);
    void onStartMyMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &startTime);
    void onAddressMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &pwd,
                          const QString &startTime = QString());
    void onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type);
    void onStartMeetingFromMyLive(const QString &callNumber, const QString &liveId, const QString &liveManagerUrl);
    void onCompereStart(const QString &scheduledMeetingId, const QString &meetingNum, const QString &name);
    void onMyLiveOpenMeetingControl(const QString &requestUrl);
    void onHostMeetingUrl(const QString &url);
    void onFileDownloadUrl(const QString &url);

    // Meeting life.
    void onConfStateChanged(const PyxaSdkAdaptor::KyCallStateInfo &info);
    void onMeetingEnd(const QString &reason);
    void onLiveEnd();
    void onCloseLive();
    void onConfConfigCallback(const PyxaSdkAdaptor::KyCloudMeetingRoomResult &result);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);
    void onInvitedToMeeting(const QString &callNumber, const QString &displayName);
    void onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info);
    void onUserAcceptSchemeMeeting();
    void autoUplodAudioLog();
    void onUplogCallback(bool isSuccess);

    // Account and events.
    void onkicKout(PyxaSdkAdaptor::KyKickOutReason code);
    void onLogout();
    void onAccountStatusDidUpdated(const PyxaSdkAdaptor::KyClientConfigResult &accountStatus);
    void onKeepAliveTimeOut();
    void onScheduleEvent(PyxaSdkAdaptor::KyScheduleEvent event, bool live);
    void onNearExpiredVodNotice(const QString &name, int count, int cleanDays);
    void onUnreadNotificationMsgsCountResponse(int unreadNum, const QString &jsonStr);
    void onReceiveNotificationMsg(const QString &jsonStr);
    void onAnnouncementWebHeight(int height);
    void onOpenNotificationCenter();
    void onNoticeChange();
    void onNetworkStateChanged(bool connected);
    void onUpgradeVersionCheckResult(bool isNeedUpgrad);
    void onDownloadState(int state);
    void onLoadUpgradeState(bool close);
    void onShowUpgradTipsView(bool bShow);
    void showDetailUpgradeDialog();
    void scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info) override;
    void onGoSetting(bool goSetting);
    void goCall188(bool onlyCloseCover);
    void onRefreshUIFeatures();

    // Module visibility.
    void onSigClientConfigResult(const PyxaSdkAdaptor::KyClientConfigResult &result);
    // The same result as the named event "sigClientConfigResult".
    void on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result);
    void onCanUseVideoVirtualBackground(bool canUse);
    void onFlip(bool flipflag);

    // Page switching.
    void onOutStackedWidgetPageChange(int index);
    void onSetStackedWidgetChanged(int index);
    void onConfPageChange();
    void onAdressChange();
    void onFolderChange();
    void onSetChange();
    void onConfJoinChange();
    void onStartMeetingChange();
    void onHostMeetingChange();
    void onMyConfChange();
    void onMyLiveChange();
    void onSetCommonChange();
    void onSetMeetingChange();
    void onSetRecordChange();
    void onSetAudioChange();
    void onSetMediaManualChange(KyMediaManualType type);
    void onSetVideoChange();
    void onSetAiVideoChange();
    void onSetFeedBackChange();
    void onSetAboutChange();
    // The management entry of the settings list (bound by name when the form is built).
    void on_ckbt_set_manager_clicked();

    // Notices of the form.
    void showPictureFormatError();
    void showLinkCopiedNotice(const QString &shareUrl);
    void showInvitationCopiedNotice();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void onTitleDoubleClicked(bool leftClick) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

public:
    bool onDormancyStateChanged(bool dormancy) override;

private slots:
    // Rejoins or offers to rejoin a meeting that dropped less than 120 s ago (1000 ms after construction and after
    // the network came back).
    void _meetingResume();

private:
    void initPages();
    // The browser pages of the home window and their connections (the browser module makes the pages): the message
    // windows, the address book, the cloud folder, my meetings and my live. Each makes its page or windows once; a
    // later call does nothing.
    void _makeNoticeWindows();
    void _makeAddressBookPage();
    void _makeFolderPage();
    KyMyLivePage *_makeMyLivePage();
    KyMyMeetingsPage *_makeMyMeetingsPage();
    // The settings page of an index of the settings stack, made and connected, with the state it shows loaded.
    QWidget *_makeSettingsPage(int index);
    static QWidget *_newPlaceholder();
    // The page at a stack's index, made first when a placeholder holds its place: the page takes the
    // placeholder's index, and stays current when the placeholder was.
    QWidget *_pageAt(QStackedWidget *stack, int index);
    // The outer page's browser page, made when the address book or the cloud folder is about to show.
    void _makeOuterPage(int index);
    // The gray padding's border once a browser page of an enterprise user has loaded.
    void _borderWhenEnterprise();
    // After the first paint, once the event loop is idle: what the window does not need to be seen (the browser
    // with the message windows, the add-in's page, the media devices).
    void _afterFirstPaint();
    void _closeNoticeDetailOnAction(KyNoticeCenter *detail);
    void initConnections();
    // The launch event now pending (m_awakeEvent) is acted on.
    void handleScheme();
    void onUserFullInfoError();
    void onGuideCallTimer();
    void onNoticeH5Message(const QString &msg);
    void presentFirstVideoDialog();
    // Carries out a forced return to the sign-in window when one is pending (m_kickOutPending).
    void kickOutToLogin();

    // Account endings and notices (homewidget_account.cpp).
    // Signs out of the window: a new login window in `mode` replaces this one, which is closed and deleted later.
    LoginWindow *_openLoginWindow(int mode);
    void showPasswordWillExpireDialog();
    void showPasswordResetByAdminDialog();
    void showPasswordPolicyChangedDialog();
    // The one password notice (made when none exists); `resetAnswer` makes its only button sign out.
    KyDialog *_passwordNotice(const QString &subTitle, const QString &message, bool resetAnswer);
    void setNoticeUnread(bool unread);
    void showNearExpiredVodNotice(const QString &name, int count, int cleanDays);
    // Centres a message window on this window, shows it and brings it to the front.
    void _bringUp(QWidget *window);
    // Resizes the announcement window for the notice and hands it over.
    void _showAnnouncement(const QString &notice, int unreadNum);
    // Asks the upgrade controller whether the tip shows; its answer reaches onShowUpgradTipsView.
    void _armUpgradeTip();

    // One step of the meetings list: selects the page, checks its entry and unchecks the others, reports the switch.
    void _selectMeetingsPage(int index);
    // A page of the settings stack, made first when it was not yet.
    void _selectSettingsPage(int index);
    // One step of the module bar: the border of the gray padding, the outer page, the join page's options, the
    // report of the switch.
    void _selectOuterPage(int index, bool border);
    // The border the gray padding shows beside the list (meetings and settings) or not (web pages).
    void _setPaddingBorder(bool border);
    void _applyNameRule(const PyxaSdkAdaptor::KyClientConfigResult &result);
    void _openCourse();
    // The red dot of the scheduled meetings, 1000 ms after construction.
    void _placeScheduleDot();
    void _refreshName();
    // Closes the reminder (a meeting starts) and forgets it.
    void _closeReminder();
    // A new parentless notice in place of the current one (which is deleted), sized; not yet shown.
    JoinMeetingNotice *_newNotice(int width, int height);
    // The number is the own cloud meeting room's.
    bool _isOwnRoom(const QString &number) const;
    // Exactly "uid=" and the signed-in user's own, non-zero id: the address of the own room.
    bool _isOwnUidAddress(const QString &callNumber) const;
    // The own room's password for the own room's number, else `otherwise`.
    QString _passwordFor(const QString &number, const QString &otherwise = QString()) const;
    // Before a meeting: the window hides, the own host console goes, the host page's console hides (hostPageStep)
    // and a facade is made when none exists. Null (and the window back) when no facade could be made.
    KyMeetingWindow *_prepareMeeting(bool hostPageStep);
    // A call or join a page asked for: while a meeting runs, the person is asked first whether to leave it for the
    // new one ("取消" keeps it); otherwise, or on "离开会议", `join` runs.
    void _joinAskedByPage(const char *function, const QString &callNumber, const std::function<void()> &join);
    // The facade's end, launch-URL acceptance and (all) upload-log signals to this window, once each.
    void _connectFacade(bool all);
    // The own host console (from the host, meetings and live pages) is reset and goes.
    void _dropOwnCompere();
    // Asks the service for the host console's address of a meeting; the answer reaches onHostMeetingUrl once.
    void _requestHostMeetingUrl(const QString &number);
    // An answered incoming call: the host page's console goes.
    void _onAcceptedCall();
    // Forgets the pending launch event and the bus's stored copy.
    void _clearPendingScheme(const char *function);
    // The notice that the host removed the user from the meeting.
    void _showRemovedNotice();
    void _closeRemovedNotice();
    // The camera and microphone guide after a meeting, once, for a user without mute defaults.
    void presentCameraMicGuide();

    Ui::HomeWidget *ui = nullptr;
    QButtonGroup *m_modules = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    // The pages (children of the stacks).
    KyAddressBookPage *m_addressBookPage = nullptr;
    KyFolderPage *m_folderPage = nullptr;
    JoinMeetingPage *m_joinPage = nullptr;
    ShareScreenPage *m_sharePage = nullptr;
    StartMeetingPage *m_startPage = nullptr;
    HostMeetingPage *m_hostPage = nullptr;
    KyMyLivePage *m_myLivePage = nullptr;
    KyMyMeetingsPage *m_myMeetingsPage = nullptr;
    CommonSettingsPage *m_commonPage = nullptr;
    ConferenceSettingsPage *m_conferencePage = nullptr;
    RecordSettingsPage *m_recordPage = nullptr;
    AudioSettingsPage *m_audioPage = nullptr;
    MediaManualSettingPage *m_mediaManualPage = nullptr;
    VideoSettingsPage *m_videoPage = nullptr;
    FeedbackSettingsPage *m_feedbackPage = nullptr;
    AboutSettingsPage *m_aboutPage = nullptr;
    ManagerSettingPage *m_managerPage = nullptr;
    QPointer<QWidget> m_effectsPage;

    QPointer<ScheduleMeetingDialog> m_scheduleDialog;
    QPointer<JoinMeetingNotice> m_notice;
    QPointer<KyDebugWidget> m_debugWidget;
    QPointer<ACEStatisticsDialog> m_aceDialog;
    WinMsgFilter *m_winMsgFilter = nullptr;
    QWidget *m_cover = nullptr;
    QTimer *m_guideCallTimer = nullptr;
    QPointer<KyDialog> m_passwordDialog;
    QPointer<KyDialog> m_removedDialog;
    QPointer<KyDialog> m_vodExpireDialog;
    QPointer<AVDefaultGuideDialog> m_guideDialog;
    QPointer<FirstVideoDialog> m_firstVideoDialog;
    KyNoticeCenter *m_noticeCenter = nullptr;
    KyNoticeCenter *m_announcement = nullptr;
    KyNoticeCenter *m_spareNotice = nullptr;
    // The first paint schedules _afterFirstPaint once.
    bool m_painted = false;
    // The display-name rule of the last client configuration, for a general settings page made after it.
    bool m_nameRuleKnown = false;
    bool m_nameModifyForbidden = false;

    // The own cloud meeting room's texts.
    QString m_roomNumber;
    QString m_roomPassword;
    QString m_roomName;
    // The "course" feature of the client configuration.
    bool m_courseEnabled = false;
    QString m_courseUrl;
    // The last switches of the client configuration.
    bool m_clientInvite = true;
    bool m_clientJoin = true;
    bool m_clientSchedule = true;
    bool m_clientHost = true;
    bool m_liveDotHidden = true;
    bool m_scheduleDot = false;
    bool m_firstUnreadResponse = true;
    bool m_canUseVirtualBackground = false;
    // A reminder waits for the window to show.
    bool m_pendingReminder = false;
    bool m_warningShown = false;
    bool m_unreadNotice = false;
    // A forced return to the sign-in window is due (keep-alive time-out, user-info failure).
    bool m_kickOutPending = false;
    // An announcement arrived while a meeting ran.
    bool m_noticeDuringMeeting = false;
    // An announcement waits for the unread count before it pops up.
    bool m_unreadRequest = false;
    // The meeting asked for its echo-cancellation dump to be uploaded at its end.
    bool m_uploadAudioLog = false;
    // The service refused the number of the last share (the share page said so).
    bool m_shareRefused = false;
    // The window is on its way out (signed out or kicked out): later signals change nothing.
    bool m_leaving = false;
    // The launch event being handled: an owned copy, since Qt deletes the posted one after delivery.
    std::unique_ptr<KyAwakeEvent> m_awakeEvent;
    // The settings page shown before the current one.
    int m_previousSetIndex = 0;
    // The right-press gesture on the meetings list.
    QElapsedTimer m_debugGestureTimer;
    int m_debugGestureCount = 0;
    // The latest console-address request: an earlier one still unanswered is superseded, its answer dropped.
    quint64 m_hostUrlRequest = 0;
    // The own host console, opened from the host, meetings and live pages; the texts of its last request.
    QPointer<KyCompereConsole> m_compereWindow;
    bool m_compereFromLive = false;
    QString m_compereScheduledId;
    QString m_compereName;
    QString m_compereLiveId;
    QString m_compereConfNo;

    // The last announcement, kept for the announcement window until the unread count arrives.
    QString m_lastNotice;
    // The answers to the notice of recordings about to expire; each new notice starts with all three false.
    bool m_vodNotThisWeek = false;
    bool m_vodViewDetails = false;
    bool m_vodIgnore = false;
    // The last version check found a version that is not forced; the client downloads and installs it itself.
    bool m_needUpgrade = false;
    bool m_internalUpgrade = false;

public:
    // For the account and notice tests: the state the endings and notices act on.
    bool isKickOutPending() const { return m_kickOutPending; }
    bool isNoticeDuringMeeting() const { return m_noticeDuringMeeting; }
    KyDialog *passwordNotice() const;
    KyDialog *vodExpireNotice() const;
    FirstVideoDialog *firstVideoDialog() const;
    QWidget *cover() const { return m_cover; }
};
