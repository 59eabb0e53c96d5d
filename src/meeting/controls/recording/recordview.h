#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "recordingselectionmenu.h"

class KyDialog;
class QWidget;
class RecordPresenter;
class RecordViewHandler;

// What the meeting window asks of recording through the bus event "sigRecordingAction" (the share tool bar's
// recording buttons); the event carries the number.
enum RecordingAction {
    RecordingActionStartLocal = 0,
    RecordingActionStopLocal = 1,
    RecordingActionStartCloud = 2,
    RecordingActionStopCloud = 3,
};

// The recording side of one host window: the meeting window's view (meeting-window mode) or the share tool bar's
// (share-toolbar mode). It owns a presenter, handles the record button's clicks, shows the recording menu next to
// the record button, asks before leaving a meeting this user records in the cloud, shows the notice that the
// meeting room records audio only, and passes the bus traffic of recording on to its menu. The host answers its
// one question, the layout, through RecordViewHandler.
//
// Ownership: the view owns its presenter, menu and dialogs (created at most once, kept until the view goes); the
// handler is not owned and outlives the view.
class RecordView : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRecordButton = 6;

    RecordView(bool shareToolbarMode, RecordViewHandler *handler);
    ~RecordView() override;

    void showRecordingSelectionMenu(bool onlyWhenVisible);
    void hideRecordingSelectionMenu();
    void refreshToolBarPolicy();
    void updateLocalRecordLayoutIfNeeded();
    // Asks before leaving while this client's cloud recording runs (count > 1 or flag, and not ending for all);
    // otherwise stops that recording at once. Then publishes "sigSetMeetingwindowRecordAction"
    // ("realCloseMeeting", endForAll) for the meeting window to leave.
    void confirmLeaveWhileRecording(bool endForAll, int count, bool flag, QWidget *dialogParent, QWidget *centerOn);

    RecordPresenter *presenter() const { return _presenter.data(); }
    RecordingSelectionMenu *menu() const;
    KyDialog *leaveDialog() const;
    KyDialog *noticeDialog() const;
    int pendingMenuStates() const { return _pendingMenuStates; }
    bool isShareToolbarMode() const { return _shareToolbarMode; }

public slots:
    void on_sigToolBarClickEvent(int buttonId);
    void on_sigSetupRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingState state);
    void on_sigShowCloseCloudRecordDialog(bool isShow);
    void on_sigAICaptionViewRaised(bool raised);
    void on_sigSetMeetingwindowRecordAction(QString type, bool flag);
    // The action number (RecordingAction) as the meeting window publishes it.
    void on_sigRecordingAction(int action);
    void on_sigShowRecordModelDialog(QString recordInfo);
    void on_sigUpdateCloudRecordingStateWhenAcceptedCall(bool unused);

protected:
    bool event(QEvent *event) override;

private:
    void _createShareToolbarMenu();
    void _onLocalRecordStatusChanged(bool isInRecord);
    void _onLeaveAnswer(int sign);
    void _publishMenuShown(bool shown);
    void _showRecordModelNotice(const QString &recordInfo);

    QSharedPointer<RecordPresenter> _presenter;
    RecordViewHandler *_handler;
    // The menu and the leave question may have a parent that goes first, hence guarded pointers.
    QPointer<RecordingSelectionMenu> _menu;
    QPointer<KyDialog> _leaveDialog;
    int _pendingMenuStates = 0;
    bool _shareToolbarMode;
    QPointer<KyDialog> _noticeDialog;
    bool _localStatusConnected = false;
};
