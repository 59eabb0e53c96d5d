#pragma once

#include "kycloudconfiginterface.h"
#include "pyxasdkenums.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QTime>
#include <QWidget>

class InoutReminderView;
class KyWatermark;
class QLabel;
class QTimer;
namespace PyxaSDK {
struct KyWatermarkInfo;
}
namespace Ui {
class MeetingNotifyWidget;
}

// The transparent layer over the meeting window's video area. From top to bottom: a column of small notices
// (recording, main screen locked, main-venue mode, forbidden to listen, speaking requests, interactive tools), the
// page row (previous page with back-to-first-page at the left, next page with the page counter at the right and, in
// meetings joined only to share content, the content-share panel between them) and the join/leave reminders. The
// meeting watermark can lie over all of it.
//
// The meeting window creates it with its video area and owns it; the layout controller drives the page buttons,
// other components show and hide notices. Notices are kept by type; the column lists them in ascending type in the
// order they arrived. The recording timers run only while their notice is present. GUI thread only.
class MeetingNotifyWidget : public QWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    // Kinds of notice, as bits (callers combine them in filters of their own).
    enum NotifyType {
        NotifyLocalRecord = 1,
        NotifyCloudRecord = 2,
        NotifyInteractiveTool = 8,
        NotifySpeakRequest = 16,
        NotifyChairmanMode = 32,
        NotifyListenForbidden = 64,
        NotifyScreenLocked = 128,
    };
    Q_ENUM(NotifyType)

    // How an item is drawn (showNotifyAs).
    enum Presentation { PresentationLabelButton = 0, PresentationIcon = 1, PresentationLabel = 2 };

    // The most notices shown at once; a further one is refused.
    static constexpr int kMaxNotices = 9;
    static constexpr int kRecordTickMs = 1000;

    MeetingNotifyWidget(QWidget *parent, bool pagingDisabled);
    ~MeetingNotifyWidget() override;

    // Adds the notice with its default texts; nothing when it is shown already or the type is unknown.
    void showNotify(int type);
    // Shows the notice again in another presentation (Presentation) with its default texts; another value only
    // removes it.
    void showNotifyAs(int type, int presentation);
    // Changes the texts of a shown notice; empty arguments keep what is there.
    void updateNotify(int type, const QString &label, const QString &buttonText, const QString &iconPath);
    void hideNotify(int type);
    // Removes every notice, hides the page buttons and drops the join/leave reminders (between meetings).
    void clearNotices();
    // 2: next-page button visible; 3: previous-page button visible; 4: hide the reminders; 5: main-venue notice
    // (shown only while the cloud configuration allows it).
    void setNotifyState(int kind, bool on);

    // Page buttons, driven by the layout controller.
    void setPageText(const QString &text);
    void setPageButtonStyle(Qt::ToolButtonStyle style);
    void setHomeButtonVisible(bool visible);
    void setPagingDisabled(bool disabled);
    // The name tags of the cells (screen rectangles) that the previous-page arrow must leave visible: the page row
    // moves up or down from the middle, as little as needed, to clear them.
    void setPageButtonsKeepClear(const QList<QRect> &globalRects);
    int pageRowShift() const { return _pageRowShift; }

    // Content-share panel of share-join meetings.
    void setContentShareHidden(bool hidden);
    void setContentShareDisabled(bool disabled);
    void setContentShareState(bool sharing);
    void setContentShareButtonState(bool blockedA, bool blockedB);

    // `above`: the watermark lies over the background picture but under the notices and page row (share-join).
    void setWatermark(const PyxaSDK::KyWatermarkInfo &info, bool above);

    void addInoutReminder(const QString &name, const QString &kind);

    bool isClosed() const { return _closed; }
    void clearClosed() { _closed = false; }
    // The notice column's area (captions anchor to it).
    QWidget *noticeArea() const;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

signals:
    void sigNextPageClicked();
    void sigPrePageClicked();
    void sigPreHomeClicked();
    void sigNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);
    void sigContentShareClicked();

public slots:
    // Show (true, unless paging is disabled) or hide (false) the page buttons.
    void onPreButton(bool flag);
    void onNextButton(bool flag);
    void onRecordStateChanged(PyxaSDK::KyCloudRecordState response);
    void onLocalRecordTimerEvent();
    void onCloudRecordTimerEvent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct DefaultTexts
    {
        QString label;
        QString button;
        QString icon;
    };
    DefaultTexts _defaultTexts(int type) const;

    // The three item builders; each refuses when the column is full.
    bool _addLabelButtonItem(int type);
    bool _addIconItem(int type);
    bool _addLabelItem(int type);
    // The transparent row that holds an item's content at the left of the column.
    QWidget *_newItemFrame(QWidget *content);
    // Takes the item out of the column; false when the type is not shown.
    bool _removeItem(int type);
    void _insertItem(int type, QWidget *item);
    void _relayoutNotices();
    bool _isFull() const;
    void _showPageButton(QWidget *button, bool flag);
    void _placePageRow();
    void _resetCloudRecord();

    Ui::MeetingNotifyWidget *_ui;
    QMap<int, QWidget *> _notices;
    QLabel *_backgroundLabel = nullptr;
    bool _pagingDisabled = false;
    QList<QRect> _pageKeepClear;
    int _pageRowShift = 0;
    int _pageRowMargin = 0;
    // The page button's style as last applied (its style sheet follows it).
    bool _pageButtonStyleSet = false;
    Qt::ToolButtonStyle _pageButtonStyle = Qt::ToolButtonIconOnly;
    bool _contentShareDisabled = false;
    bool _shareBlockedA = false;
    bool _shareBlockedB = false;
    QTimer *_localRecordTimer = nullptr;
    QTimer *_cloudRecordTimer = nullptr;
    QTime _localRecordTime;
    QTime _cloudRecordTime;
    int _cloudRecordState = 0;
    bool _closed = false;
    KyWatermark *_watermark = nullptr;
    InoutReminderView *_inoutReminderView = nullptr;
};
