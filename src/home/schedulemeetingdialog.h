#pragma once

#include "baseframelessdialog.h"
#include "pyxasdkrecords.h"

#include <QPointer>

class H5LoadWidget;
class QLabel;
class QPushButton;
class QWidget;

// The reminder of an upcoming scheduled meeting: its time ("HH:mm-HH:mm", local time), title and initiator, with
// "join now" and "see the details" (the service's details page in an H5 popup over the anchor window). The home
// window creates it hidden, shows it modally with showOn, and closes it when a meeting starts.
//
// Join only asks (sigmeetingStart) and leaves the reminder up: the home window starts the meeting and closes it.
// The details replace the reminder: it hides, and closing the details ends both. Every way out (close button,
// details closed) schedules the dialog for deletion and emits sigScheduleDialogClose exactly once; a close event
// alone (the window system) only hides it. GUI thread.
class ScheduleMeetingDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    ScheduleMeetingDialog(const PyxaSDK::KyScheduleMeetingInfo &info, QWidget *parent);
    ~ScheduleMeetingDialog() override;

    // Remembers the anchor (the details' parent), raises the dialog and runs it modally until it is closed or hidden.
    void showOn(QWidget *anchor);
    bool isDetailsOpen() const;
    // A newer notification while the details are open: the details show the new meeting; the labels stay.
    void updateMeetingInfo(const PyxaSDK::KyScheduleMeetingInfo &info);

    // The details page of the current meeting, with the signed-in identity and a cache-busting number.
    QString detailsUrl() const;
    H5LoadWidget *detailWindow() const;
    const PyxaSDK::KyScheduleMeetingInfo &meetingInfo() const { return m_info; }

signals:
    void sigmeetingStart(QString meetingNumber, QString scheduledMeetingId);
    void sigScheduleDialogClose();

private slots:
    void on_join_button_clicked();
    void on_detail_button_clicked();
    void on_close_button_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    // Hides the reminder, schedules it for deletion and announces it (once).
    void _finish();

    PyxaSDK::KyScheduleMeetingInfo m_info;
    QPointer<H5LoadWidget> m_detailWindow;
    bool m_detailsOpen = false;
    bool m_finished = false;
    QPointer<QWidget> m_anchorWindow;

    QWidget *m_contentFrame = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_staticLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_hostLabel = nullptr;
    QPushButton *m_joinButton = nullptr;
    QPushButton *m_detailButton = nullptr;
};
