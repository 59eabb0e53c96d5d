#pragma once

#include "basepagerwidget.h"
#include "baseqstyleitemdelegate.h"
#include "kycallrecord.h"
#include "pyxasdkadaptor.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QSet>
#include <QString>

class BaseLineEdit;
class KyCompereConsole;
class ImageButton;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;

// The host page's drop-down row painter: the name at the left, the number at the right, each with the typed text
// highlighted where it occurs in the same letter case.
class HostMeetingItem : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    using BaseQStyleItemDelegate::BaseQStyleItemDelegate;
    ~HostMeetingItem() override;

    void setFilterText(const QString &text) { m_filterText = text; }
    QString filterText() const { return m_filterText; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Draws `text`, which holds the filter text, with the match in the highlight colour; nothing is elided.
    void drawHighlightedText(QPainter *painter, const QString &text, const QRectF &box, Qt::Alignment align) const;

    QString m_filterText;
};

// The widgets of the host page, by the object names its style sheet selects.
struct HostMeetingPageForm
{
    QWidget *verticalWidget = nullptr;
    QLabel *title_label = nullptr;
    QWidget *horizontalWidget = nullptr;
    QFrame *inputView = nullptr;
    BaseLineEdit *number_input = nullptr;
    ImageButton *historyBtn = nullptr;
    QPushButton *input_host_btn = nullptr;
    QFrame *line = nullptr;
    QLabel *list_title = nullptr;
    QLabel *self_conf_avatar = nullptr;
    QLabel *self_conf_name = nullptr;
    QLabel *self_conf_num = nullptr;
    QPushButton *list_host_btn = nullptr;

    void setupUi(QWidget *page);
    // Sets the fixed texts again; the room's name and number are the page's.
    void retranslateUi(QWidget *page);
};

// The home window's page for opening the host console of a meeting room without joining it: of a typed number (with
// a drop-down of the recent calls) or of the own room. The page owns the console (a top-level window); the home window
// reaches it through the page to hand it to a meeting, hide, close or destroy it.
class HostMeetingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    static constexpr int kRecordRole = Qt::UserRole + 1;

    explicit HostMeetingPage(QWidget *parent);
    ~HostMeetingPage() override;

    void pageWillAppear() override {}

    void resetListModel();
    QListView *historyList();
    void showHistoryList(bool show);
    // Keeps every record, in the given order.
    void setCallRecords(const QList<KyCallRecord> &records);
    // Replaces the console by a new one showing `url`.
    void openCompere(const QString &title, const QString &url);

    KyCompereConsole *compereWindow() const { return m_compere; }
    void hideCompereWindow();
    void closeCompereWindow();
    void destroyCompereWindow();
    bool isCompereVisible() const;
    void updateOwnRoomNumber();
    QSet<QWidget *> titleItems() const;

    const HostMeetingPageForm *form() const { return &m_form; }
    QSortFilterProxyModel *proxyModel() const { return m_proxyModel; }
    HostMeetingItem *itemDelegate() const { return m_itemDelegate; }
    // Whether a console address is asked for and not answered yet.
    bool awaitsHostMeetingUrl() const { return m_pendingHostUrls > 0; }

public slots:
    void onTextChanged(const QString &arg);
    void onListViewDidClicked(const QModelIndex &index);
    void onHostMeeting();
    void onHostMineMeeting();
    void onUpdateUserProfile();
    void onHostMeetingUrl(const QString &url, const QString &mdisplayName);
    void onConfConfigJson(const PyxaSDK::KyCloudMeetingRoomResult &result);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void requestHostMeetingUrl(const QString &number);
    void setArrowIcons(bool up);

    HostMeetingPageForm m_form;
    KyCompereConsole *m_compere = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxyModel = nullptr;
    QListView *m_historyListView = nullptr;
    HostMeetingItem *m_itemDelegate = nullptr;
    // The number of the request waiting for its answer: the answer's title depends on it.
    QString m_requestedNumber;
    int m_pendingHostUrls = 0; // console addresses asked for and not answered yet
    // At most one: each request replaces the previous subscription, so one answer opens one console.
};
