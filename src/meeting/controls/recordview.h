#pragma once

#include <QObject>

class RecordViewHandler;
class QWidget;

// The recording side of one host window (the meeting window, or the share tool bar in share-toolbar mode): the
// record button's clicks and the step before leaving a meeting this user records.
//
// Stand-in of the in-meeting controls subsystem: the record button starts and stops cloud recording through the
// adaptor; there is no local recording, no recording menu (its operations only log) and no question before
// leaving: a recording this user started is stopped and the meeting window is told to close at once. A cloud
// recording that goes idle with an error (or after this user stopped it) is published as
// "sigHandleCloudRecordIdleState" (error, reason).
class RecordView : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRecordButton = 6;

    RecordView(bool shareToolbarMode, RecordViewHandler *handler);
    ~RecordView() override;

    void showRecordingSelectionMenu(bool onlyWhenVisible);
    void hideRecordingSelectionMenu();
    void updateLocalRecordLayoutIfNeeded();
    // Publishes "sigSetMeetingwindowRecordAction" ("realCloseMeeting", endForAll).
    void confirmLeaveWhileRecording(bool endForAll, int count, bool flag, QWidget *dialogParent, QWidget *centerOn);
    bool isCloudRecordRequestedByMySelf() const { return _cloudRecordRequestedByMySelf; }

public slots:
    void on_sigToolBarClickEvent(int buttonId);

protected:
    bool event(QEvent *event) override;

private:
    void _toggleCloudRecord();

    RecordViewHandler *_handler;
    bool _shareToolbarMode;
    bool _cloudRecordRequestedByMySelf = false;
};
