#pragma once

#include "pyxasdkadaptor.h"
#include "recordviewhandler.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

struct MeetingWindowFrame;

class BaseFramelessWidget;
class KyContainerWidget;
class KyMeetingDataProvider;
class KyToolBarController;
class MeetingNotifyWidget;
class MeetingSettings;
class QPushButton;
class RecordView;
class MeetingShareBar;
class KyLiveSideBar;
class recordFinishNotice;

// The meeting window's recording and live broadcasting: the record view (the window's recording menu and its
// questions), the record-button states the record presenter publishes (applied to the tool bar and the share tool
// bar, remembered for a share tool bar made later), the record view's layout questions, the recording results and
// errors with their notice, and live mode with its side panel and exit button. GUI thread only.
class MeetingRecording : public QObject, public RecordViewHandler
{
    Q_OBJECT

public:
    // What recording needs of its window, handed in once. The functions are asked each time: the parts they return
    // are made after the recording, or come and go.
    struct WindowParts
    {
        // The window: live mode resizes it, the notice is centred over it, the exit button lives in it.
        BaseFramelessWidget *window = nullptr;
        const MeetingWindowFrame *frame = nullptr;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<KyToolBarController *()> toolBar;
        std::function<MeetingNotifyWidget *()> noticeBar;
        std::function<MeetingShareBar *()> shareToolbar;
        // The overlay tool window over the video, or null when there is none.
        std::function<KyContainerWidget *()> overlayContainer;
        std::function<MeetingSettings *()> moreMenu;
        // The more menu or the caption menu is open.
        std::function<bool()> menuOpen;
    };

    MeetingRecording(WindowParts parts, QObject *parent);
    ~MeetingRecording() override;

    // The bus events the window hands on to this object (the window subscribes them).
    static QList<QByteArray> busEvents();

    RecordView *recordView() const { return _recordView.data(); }
    // Drops the record view (the window's teardown, where it always let it go).
    void releaseRecordView();

    // RecordViewHandler
    RecordLayoutInfo recordLayoutInfo() override;

    // The record-button state last published (replayed into a share tool bar made later).
    QString recordButtonState() const { return _recordButtonState; }
    // One of the three button states, on the tool bar and (when there is one) the share tool bar.
    void applyRecordButtonState(const QString &type);
    // A share tool bar was made: its record button shows the state last published, if any.
    void reapplyRecordButtonState();
    // The recording choice closes (the window changes size or is clicked).
    void hideSelectionMenu();
    // The more menu and the record button follow a new view configuration.
    void setRecordVisilbe();

    recordFinishNotice *recordNotice() const;
    // Closes the result notice and forgets it.
    void closeNotice();
    // One tick of the duration clock: the notice goes on its third.
    void tickNotice();
    // The record view hears of every tool bar click.
    void onToolBarClicked(int type);

    // Turns the window into a live-broadcast window with the live-management page beside the video; once.
    void enterLiveMode(const QString &url);
    bool isLiveMode() const { return _liveMode; }
    QPushButton *exitLiveButton() const;
    KyLiveSideBar *sideBarWindow() const;

signals:
    // The recording question before leaving was answered: the window leaves (or ends the meeting for all) now.
    void leaveConfirmed(bool endForAll);

public slots:
    void on_sigSetMeetingwindowRecordAction(QString type, bool flag);
    void on_sigHandleCloudRecordIdleState(int err, QString reason);
    void on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state);
    void onLocalRecordResult(bool success, int code);
    void onSRecordErrorRecvdata(PyxaSdkAdaptor::KyBaseResult result);
    void onLiveStateChanged(int callIndex, bool isStart, QString uri, QString callUri);

private:
    void _showRecordNotice(const QString &text);
    void _onExitLiveClicked();
    QWidget *_overlayParent() const;

    WindowParts _parts;
    QSharedPointer<RecordView> _recordView;
    QPointer<recordFinishNotice> _recordFinishNotice;
    QPointer<KyLiveSideBar> _sideBarWindow;
    QPointer<QPushButton> _exitLiveButton;
    QString _recordButtonState;
    int _recordNoticeTicks = 0;
    PyxaSDK::KyCloudRecordState _cloudRecordState{};
    bool _liveMode = false;
    bool _liveHost = false;
};
