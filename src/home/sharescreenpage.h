#pragma once

#include "basepagerwidget.h"
#include "baseqstyleitemdelegate.h"
#include "kycallrecord.h"
#include "pyxasdkadaptor.h"

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVector>

class ImageButton;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

// What the share page asks of the home window: share to the number, or give up the share just placed because the
// service refused its number.
enum MeetingStartType { MeetingStartShare = 0, MeetingStartRefused = 1 };
Q_DECLARE_METATYPE(MeetingStartType)

// One row of the share page's drop-down: a recent call's number and name.
struct RecentMeetingInfo
{
    QString number;
    QString name;
};
Q_DECLARE_METATYPE(RecentMeetingInfo)

class ShareScreenPage;

namespace ShareScreenA {
// The drop-down's row painter: the name at the left, the number at the right, each with the typed text highlighted
// where it occurs in the same letter case.
class MuItemDelegate : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    explicit MuItemDelegate(ShareScreenPage *page);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Draws `text` from the box's left edge, the first occurrence of the filter text in the highlight colour;
    // `extra` widens the boxes after the first piece.
    void drawPieces(QPainter *painter, const QString &text, const QRectF &box, const QColor &color, int extra) const;

    ShareScreenPage *m_page;
};
} // namespace ShareScreenA

// The widgets of the share page, by the object names its style sheet selects.
struct ShareScreenPageForm
{
    QLabel *tv_title = nullptr;
    QLabel *iv_share_img = nullptr;
    QLabel *tv_share_tips = nullptr;
    QFrame *frame = nullptr;
    QLineEdit *number_lineEdit = nullptr;
    ImageButton *arrow_buttton = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QWidget *page);
    // Sets the texts again; empties the number field, as a fresh form has it.
    void retranslateUi(QWidget *page);
};

// The home window's page for sharing the screen to a meeting or an endpoint without audio and video. The page places
// no call: it asks the home window through sigMeetingStart, and when the service then refuses the number (a phone
// or a special service number) it tells the user and asks the home window to give the share up. A drop-down under
// the field offers the own room and the recent calls, filtered while typing.
//
// Its parent must be the home window (it follows the window's page switches). The drop-down is a child of the page
// while shown; its one item model is the page's and is refilled for every opening.
class ShareScreenPage : public BasePagerWidget
{
    Q_OBJECT

public:
    static constexpr int kRecordRole = Qt::UserRole + 1;

    explicit ShareScreenPage(QWidget *parent);
    ~ShareScreenPage() override;

    void pageWillAppear() override {}
    QSet<QWidget *> titleItems() const;

    QString filterText() const { return m_filterText; }
    const ShareScreenPageForm *form() const { return &m_form; }
    QListView *popup() const { return m_popup; }
    QVector<RecentMeetingInfo> recentMeetings() const { return m_recentMeetings; }
    // Whether a share waits for the service's answer about its number.
    bool awaitsCallError() const { return static_cast<bool>(m_callErrorConnection); }

signals:
    void sigMeetingStart(QString meetingNumber, MeetingStartType type);

public slots:
    void onCallHistoryCallback(const QList<KyCallRecord> &records);
    void on_arrow_buttton_clicked();
    void textChanged(const QString &text);
    void on_pushButton_clicked();
    void homeStackCurrentIndexChanged(int outStackIndex, int confStackIndex);
    void onCallError(int error);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setArrowIcons(bool up);
    void showPopup();
    void closePopup();
    void addRow(const RecentMeetingInfo &info);
    void onRowChosen(const QModelIndex &index);
    void endCallErrorSubscription();

    QString m_filterText;
    ShareScreenPageForm m_form;
    QVector<RecentMeetingInfo> m_recentMeetings;
    QListView *m_popup = nullptr;
    QStandardItemModel *m_popupModel = nullptr;
    QMetaObject::Connection m_callErrorConnection;
    QMetaObject::Connection m_callStateConnection;
};
