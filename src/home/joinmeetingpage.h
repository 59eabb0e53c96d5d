#pragma once

#include "basepagerwidget.h"
#include "kycallrecord.h"
#include "kycloudconfiginterface.h"
#include "pyxasdkadaptor.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>

class BaseLineEdit;
class CallRecordItem;
class KyDialog;
class QCheckBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTreeView;
class QWidget;

// The widgets of the join page, by the object names its style sheet selects.
struct JoinMeetingPageForm
{
    QLabel *tv_title = nullptr;
    BaseLineEdit *et_meeting_number = nullptr;
    QPushButton *bt_join_meeting = nullptr;
    QCheckBox *cb_camera = nullptr;
    QCheckBox *cb_mic = nullptr;
    QWidget *scheduleView = nullptr;
    QLabel *label = nullptr;
    QLabel *confNameLabel = nullptr;
    QLabel *confDuringLabel = nullptr;
    QPushButton *confEnterBtn = nullptr;
    QWidget *widget_cdr = nullptr;
    QLabel *tv_call_history_tips = nullptr;
    QTreeView *tvw_cdr = nullptr;

    void setupUi(QWidget *page);
    // Sets the texts again; empties the number field, as a fresh form has it.
    void retranslateUi(QWidget *page);
};

// The first page of the home window's meetings stack: join by number, the two join-mode boxes (camera off, muted),
// the next scheduled meeting and the list of recent calls. The page places no call: every way of joining ends in
// sigMeetingStart, and the home window reads the two boxes when it builds the call. Before the first join with a box
// that differs from the stored defaults the page offers, once per user, to store the boxes as the defaults.
//
// Ownership: the home window creates it without parent and puts it into its stack; the form's widgets, the models
// and the row painter are children of the page; the default-join-mode dialog has no parent and is released when it
// is answered or the page goes.
class JoinMeetingPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    // The rows' modes of addCallRecord.
    enum RecordMode { AppendRecord = 0, FirstRecord = 1, SecondRecord = 2 };

    explicit JoinMeetingPage(QWidget *parent = nullptr);
    ~JoinMeetingPage() override;

    void pageWillAppear() override {}

    bool isVideoMuteChecked() const;
    bool isAudioMuteChecked() const;
    // The two boxes from the stored defaults; unstored changes of the boxes are dropped.
    void loadMuteDefaults();
    void clearMeetingNumber();
    // The pending default-join-mode dialog follows the home window: on top and centred when shown, else hidden.
    void setAVDefaultDialogVisible(bool visible);
    QSet<QWidget *> titleItems() const;
    // Moves the call of the own room `number` to the top, making a row up when the history has none.
    void showOwnRoomFirst(const QString &number);

    void addCallRecord(int mode, const KyCallRecord &record);
    void removeCallRecord(const QString &number);

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // "yyyy-MM-dd HH:mm ~ HH:mm", with "+1" when the end falls on a later day.
    static QString meetingTimeText(qint64 startMs, qint64 endMs);

    const JoinMeetingPageForm *form() const { return &m_form; }
    KyDialog *avDefaultDialog() const;
    QStandardItemModel *model() const { return m_model; }
    QSortFilterProxyModel *proxyModel() const { return m_proxyModel; }

signals:
    void sigMeetingStart(QString callNumber, QString scheduleEventId, QString displayName);

public slots:
    void onJoinMeetingClicked();
    void onItemClicked(const QModelIndex &index);
    void onItemDoubleClicked(const QModelIndex &index);
    void onCallHistoryCallback(const QList<KyCallRecord> &records);
    void onLatestMeeting(const PyxaSdkAdaptor::KyTheLatestMeetingResult &result);
    void onAVDefaultSettingDidChanged(bool saveToDB);
    void onAudioDefaultDidChanged(bool isAudioMute);
    void onVideoDefaultDidChanged(bool isVideoMute);
    void on_confEnterBtn_clicked();
    void onMeetingNumberChanged(const QString &text);
    void onScheduleEvent(PyxaSdkAdaptor::KyScheduleEvent event, bool live);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initCallHistoryView();
    // Whether a join offers the default-join-mode dialog instead (read at that moment).
    bool offerRuleHolds() const;
    void showAVDefaultDialog();
    void releaseAVDefaultDialog();
    void emitJoin(const QString &number, const QString &displayName);

    QString m_latestMeetingNumber;
    QString m_latestScheduleId;
    JoinMeetingPageForm m_form;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxyModel = nullptr;
    CallRecordItem *m_delegate = nullptr;
    QPointer<KyDialog> m_avDefaultDialog;
    bool m_latestRequestPending = false;
    KyCallRecord m_selectedRecord;
    PyxaSdkAdaptor::KyTheLatestMeetingResult m_latestMeeting;
};
