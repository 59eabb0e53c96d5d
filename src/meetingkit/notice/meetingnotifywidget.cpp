/*
 * Stacks the meeting's notices in a column over the video and keeps the page buttons, the content
 * sharing controls, the watermark and the join and leave panel on the same surface. Each notice
 * type has at most one item in _notices: showNotify builds it, updateNotify rewrites its texts and
 * hideNotify removes it. Two timers count the recording times and push a new label and icon
 * through updateNotify on each tick, so a recording notice and its timer have to start and stop
 * together. The page row is measured and moved by _placePageRow whenever the bar's size, the areas
 * to keep clear or the previous and home buttons change through their setters.
 */
#include "meetingnotifywidget.h"

#include "inoutreminderview.h"
#include "kycloudconfigpresenter.h"
#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "kyresourcemanager.h"
#include "kywatermark.h"
#include "pyxasdkrecords.h"
#include "ui_meetingnotifywidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
const char kMeetingKitPack[] = "KyMeetingkit.rcc";
const char kStyleSheet[] = ":/stylesheet/style_meeting_notification.qss";
const char kBackgroundPicture[] = ":/res/meeting/layout_item_background.png";
// Both paths as the recording and listening notices have always used them (no slash after the colon).
const char kRedDot[] = ":res/Common/redpoint.png";
// The blank phase of the blinking dot. It cannot be an empty string, because updateNotify takes an
// empty path as "keep the icon" and the dot would stay lit.
const char kNoIcon[] = " ";
const char kListenForbiddenIcon[] = ":res/meeting/volume_mute_speaker.png";
const char kProxyProperty[] = "ky.video.proxy.widget";
const char kChairmanModeKey[] = "showChairmanMode";
const char kTimeFormat[] = "hh:mm:ss";

const char kLabelButtonBackgroundStyle[] = "QWidget{background:#99000000;border-radius: 3px;}";
const char kLabelButtonTextStyle[] = "QLabel{color: white;font-size: 14px;}";
const char kLabelButtonButtonStyle[] =
    "QToolButton{background: rgba(56, 118, 255, 1);border-radius: 3px;color: white;font-size: 12px;}";
// The id selector keeps the dark fill on the box itself and off the icon and label inside it. It
// matches only through the object name that newNotifyBackground sets.
const char kIconBackgroundStyle[] = "#notifyBackground{background:#99000000;border-radius: 3px;}";
const char kIconButtonStyle[] = "QToolButton{border:0px;}";
const char kIconTextStyle[] = "QLabel{border-radius: 3px;color: white;font-size: 14px;}";
const char kPlainLabelStyle[] =
    "QLabel{ background:rgba(0, 0, 0, 0.6);border-radius: 3px; color: white;font-size: 14px; padding: 9px;}";

const char kPageButtonStyle[] =
    "QToolButton{border: 0px;border-radius: 3px;padding-top: %1px; background: #CC000000; qproperty-icon: "
    "url(:/res/meeting/turning_page_next.png); color: rgba(255, 255, 255, 0.8);font-size: 12px;qproperty-iconSize: "
    "24px 24px;} QToolButton:hover{border: 0px;border-radius: 3px;background: "
    "#CC3876FF;qproperty-icon::url(:/res/meeting/turning_page_next.png);qproperty-iconSize: 24px 24px;} ";
// Top padding put into the %1 of the page button style. The larger one belongs to the 68 pixel
// high button with text, the smaller one to the 48 pixel high button without.
constexpr int kPagePaddingWithText = 14;
constexpr int kPagePaddingIconOnly = 5;

const char kShareStopStyle[] = "QPushButton{background-color: #FF6666; border-radius: 3px;color: #FFFFFF;}";
const char kShareStartStyle[] = "QPushButton{background-color: #44B5FF; border-radius: 3px;color: #FFFFFF;}";
const char kShareBlockedStyle[] =
    "QPushButton{background-color: rgb(199, 218, 255); border-radius: 3px;color: #FFFFFF;}";
const char kShareStatusStyle[] = "QLabel{font-size: 20px;color: #FFFFFF;line-height: 32px;}";

constexpr int kPageIconSide = 12;
constexpr int kRedDotSide = 8;

// Cloud recording states the notice shows (others remove it).
constexpr int kCloudRecording = 1;
constexpr int kCloudPaused = 2;
constexpr int kCloudRecordingBusy = 4;

// The dark rounded box of a label + button or icon item, laid out in a row with the item's spacing.
QHBoxLayout *newNotifyBackground(const char *style, int spacing, QWidget **background)
{
    *background = new QWidget;
    (*background)->setObjectName(QStringLiteral("notifyBackground"));
    (*background)->setAttribute(Qt::WA_StyledBackground);
    (*background)->setStyleSheet(QLatin1String(style));
    // The box has no parent yet. It gets one when _newItemFrame adds it to an item's layout, so a
    // caller has to pass it on or delete it.
    auto *layout = new QHBoxLayout(*background);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(spacing);
    return layout;
}
} // namespace

// The form has to be set up before anything touches _ui, and the timers have to exist before the
// bar registers for configuration changes, since hideNotify uses both.
MeetingNotifyWidget::MeetingNotifyWidget(QWidget *parent, bool pagingDisabled)
    : QWidget(parent), _ui(new Ui::MeetingNotifyWidget)
{
    // Harmless when the pack is registered already (the render manager or an earlier meeting window did it).
    KyResourceManager::registerResource(QString::fromLatin1(kMeetingKitPack));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    const QString sheet = KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
    _ui->setupUi(this);
    _ui->bt_pre_home->hide();

    // The icon side grows with the screen's scale: 12 at a ratio of 1, 18 at 1.5 and 24 at 2.
    const int iconSide = qRound(kPageIconSide * devicePixelRatioF());
    _ui->bt_next_page->setIconSize(QSize(iconSide, iconSide));
    _ui->bt_pre_page->setIconSize(QSize(iconSide, iconSide));
    setPageButtonStyle(Qt::ToolButtonIconOnly);

    connect(_ui->bt_next_page, &QToolButton::clicked, this, &MeetingNotifyWidget::sigNextPageClicked);
    connect(_ui->bt_pre_page, &QPushButton::clicked, this, &MeetingNotifyWidget::sigPrePageClicked);
    connect(_ui->bt_pre_home, &QPushButton::clicked, this, &MeetingNotifyWidget::sigPreHomeClicked);
    connect(_ui->share_button, &QPushButton::clicked, this, &MeetingNotifyWidget::sigContentShareClicked);

    // Created after the form, the label would lie on top of the form's widgets, so it is lowered
    // beneath them. Its contents are scaled, which lets resizeEvent stretch the picture by
    // resizing the label alone.
    _backgroundLabel = new QLabel(this);
    _backgroundLabel->setObjectName(QStringLiteral("backgroundLabel"));
    _backgroundLabel->setPixmap(QPixmap(QLatin1String(kBackgroundPicture)));
    _backgroundLabel->setScaledContents(true);
    _backgroundLabel->lower();
    _backgroundLabel->hide();

    _ui->share_button->hide();
    _ui->status_label->hide();
    _pagingDisabled = pagingDisabled;
    // Meetings joined only to share content never page.
    if (_pagingDisabled) {
        _ui->bt_next_page->hide();
        _ui->bt_pre_page->hide();
    }
    _ui->noticeLayout->setSpacing(10);
    _ui->noticeLayout->setContentsMargins(0, 5, 0, 0);

    _localRecordTimer = new QTimer(this);
    _localRecordTimer->setObjectName(QStringLiteral("localRecordTimer"));
    connect(_localRecordTimer, &QTimer::timeout, this, &MeetingNotifyWidget::onLocalRecordTimerEvent);
    _cloudRecordTimer = new QTimer(this);
    _cloudRecordTimer->setObjectName(QStringLiteral("cloudRecordTimer"));
    connect(_cloudRecordTimer, &QTimer::timeout, this, &MeetingNotifyWidget::onCloudRecordTimerEvent);
    // A default QTime is invalid and stays invalid when seconds are added, so both counters need
    // an explicit midnight to count from.
    _localRecordTime = QTime(0, 0, 0);
    _cloudRecordTime = QTime(0, 0, 0);

    // The sharing area keeps its space while hidden, so setContentShareHidden does not make the
    // rest of the form jump.
    QSizePolicy sharePolicy = _ui->contentShare_widget->sizePolicy();
    sharePolicy.setRetainSizeWhenHidden(true);
    _ui->contentShare_widget->setSizePolicy(sharePolicy);

    KyCloudConfigPresenter::instance()->registerInterface(this, {QString::fromLatin1(kChairmanModeKey)});
}

MeetingNotifyWidget::~MeetingNotifyWidget()
{
    // The video container repaints the widget it finds there; it must not find this one any more.
    if (QWidget *parent = parentWidget())
        parent->setProperty(kProxyProperty, QVariant());
    // The presenter was given this object's pointer in the constructor and must let go of it
    // before the object is gone.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    delete _ui;
    _notices.clear();
}

// The texts an item starts with, until updateNotify replaces them. The local recording text
// already carries a zero time because the first tick comes only after one timer interval; the
// cloud text ends in a space because onCloudRecordTimerEvent appends the time or the state to the
// same words.
MeetingNotifyWidget::DefaultTexts MeetingNotifyWidget::_defaultTexts(int type) const
{
    switch (type) {
    case NotifyLocalRecord:
        return {tr("本地录制 00:00:00"), QString(), QString::fromLatin1(kRedDot)};
    case NotifyCloudRecord:
        return {tr("云端录制 "), QString(), QString::fromLatin1(kRedDot)};
    case NotifyChairmanMode:
        return {tr("主会场模式"), QString(), QString()};
    case NotifyListenForbidden:
        return {tr("您已被主持人禁止收听"), QString(), QString::fromLatin1(kListenForbiddenIcon)};
    case NotifyScreenLocked:
        return {tr("主屏已锁定"), tr(" 解锁 "), QString()};
    default:
        // Interactive tools and speaking requests bring their own texts.
        return {};
    }
}

bool MeetingNotifyWidget::_isFull() const
{
    return _notices.size() >= kMaxNotices;
}

// Shows a notice in the form that belongs to its type. A type already on display is left alone, so
// a repeated report of the same recording neither adds a second item nor restarts its timer.
// Unknown types are ignored.
void MeetingNotifyWidget::showNotify(int type)
{
    if (_notices.contains(type))
        return;
    bool added = false;
    switch (type) {
    case NotifyLocalRecord:
    case NotifyCloudRecord:
    case NotifyListenForbidden:
        added = _addIconItem(type);
        break;
    case NotifyInteractiveTool:
    case NotifySpeakRequest:
    case NotifyScreenLocked:
        added = _addLabelButtonItem(type);
        break;
    case NotifyChairmanMode:
        added = _addLabelItem(type);
        break;
    default:
        return;
    }
    // A full column refuses the notice, and then the recording timer must not start either: it
    // would count for an item that does not exist.
    if (!added)
        return;
    if (type == NotifyLocalRecord)
        _localRecordTimer->start(kRecordTickMs);
    else if (type == NotifyCloudRecord)
        _cloudRecordTimer->start(kRecordTickMs);
}

// Rebuilds a notice in another form. The new item has the default texts again and goes to the
// bottom of the column, as it is added after those still shown. A presentation not listed here
// leaves the type without an item. No recording timer is started, so a recording that is not yet
// counted needs showNotify.
void MeetingNotifyWidget::showNotifyAs(int type, int presentation)
{
    // Only the item changes: a running recording time goes on.
    _removeItem(type);
    switch (presentation) {
    case PresentationLabelButton:
        _addLabelButtonItem(type);
        break;
    case PresentationIcon:
        _addIconItem(type);
        break;
    case PresentationLabel:
        _addLabelItem(type);
        break;
    default:
        break;
    }
    _relayoutNotices();
}

// Wraps a notice's content for the column. The stretch after it keeps the content at its natural
// width on the left instead of filling the row. The frame is a child of the notice area, which
// owns it and, through it, the content.
QWidget *MeetingNotifyWidget::_newItemFrame(QWidget *content)
{
    auto *item = new QWidget(_ui->wgt_notice);
    item->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(item);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    layout->addStretch();
    return item;
}

bool MeetingNotifyWidget::_addLabelButtonItem(int type)
{
    // Checked before any widget is made, since the box has no parent at first and an early return
    // further down would leak it.
    if (_isFull())
        return false;
    const DefaultTexts texts = _defaultTexts(type);
    QWidget *background = nullptr;
    QHBoxLayout *layout = newNotifyBackground(kLabelButtonBackgroundStyle, 12, &background);
    auto *label = new QLabel(texts.label, background);
    label->setObjectName(QStringLiteral("notifyTextLabel"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QLatin1String(kLabelButtonTextStyle));
    auto *button = new QToolButton(background);
    button->setObjectName(QStringLiteral("notifyTextButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->resize(56, 20);
    button->setStyleSheet(QLatin1String(kLabelButtonButtonStyle));
    button->setText(texts.button);
    button->adjustSize();
    // The type is captured by value, so one signal serves all the buttons and tells the receiver
    // which notice was clicked. With this object as context the connection ends when the bar is
    // destroyed.
    connect(button, &QToolButton::clicked, this, [this, type] { emit sigNotifyBtnClicked(NotifyType(type)); });
    layout->addWidget(label);
    layout->addWidget(button);
    _insertItem(type, _newItemFrame(background));
    return true;
}

bool MeetingNotifyWidget::_addIconItem(int type)
{
    if (_isFull())
        return false;
    const DefaultTexts texts = _defaultTexts(type);
    QWidget *background = nullptr;
    QHBoxLayout *layout = newNotifyBackground(kIconBackgroundStyle, 5, &background);
    auto *icon = new QToolButton(background);
    icon->setStyleSheet(QLatin1String(kIconButtonStyle));
    icon->setIcon(QIcon(texts.icon));
    // A picture, not a control.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setFocusPolicy(Qt::NoFocus);
    // Only the recording dots are forced to 8 by 8 pixels; the listening icon keeps the button's
    // usual size.
    if (type == NotifyLocalRecord || type == NotifyCloudRecord) {
        icon->setFixedSize(kRedDotSide, kRedDotSide);
        icon->setIconSize(QSize(kRedDotSide, kRedDotSide));
    }
    auto *label = new QLabel(texts.label, background);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QLatin1String(kIconTextStyle));
    layout->addWidget(icon);
    layout->addWidget(label);
    _insertItem(type, _newItemFrame(background));
    return true;
}

bool MeetingNotifyWidget::_addLabelItem(int type)
{
    if (_isFull())
        return false;
    auto *label = new QLabel(_defaultTexts(type).label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QLatin1String(kPlainLabelStyle));
    _insertItem(type, _newItemFrame(label));
    return true;
}

void MeetingNotifyWidget::_insertItem(int type, QWidget *item)
{
    _notices.insert(type, item);
    _relayoutNotices();
}

void MeetingNotifyWidget::_relayoutNotices()
{
    // Items already in the column keep their place: a new notice goes below those shown, whatever its type.
    for (QWidget *item : qAsConst(_notices)) {
        // An index below zero means the item is not in the column yet. Adding one that is there
        // already would move it to the bottom.
        if (_ui->noticeLayout->indexOf(item) < 0) {
            _ui->noticeLayout->addWidget(item);
            item->show();
        }
    }
}

// Removes a notice and ends what belongs to it. The timer and time are reset even when no item was
// found, so the next recording starts from zero in every case. Code that only swaps the item uses
// _removeItem instead.
void MeetingNotifyWidget::hideNotify(int type)
{
    if (_removeItem(type))
        _relayoutNotices();
    if (type == NotifyLocalRecord) {
        _localRecordTimer->stop();
        _localRecordTime = QTime(0, 0, 0);
    } else if (type == NotifyCloudRecord) {
        _resetCloudRecord();
    }
}

// Takes the item out of _notices at once, so the type can be shown again before the old widget is
// really deleted. Returns false when the type has no item.
bool MeetingNotifyWidget::_removeItem(int type)
{
    QWidget *item = _notices.take(type);
    if (!item)
        return false;
    // Out of the layout first: until the deferred deletion the hidden widget would otherwise still
    // be an entry of the column.
    _ui->noticeLayout->removeWidget(item);
    item->hide();
    // Later: the removal may come from the item's own button. It stays a child until then, so a bar destroyed
    // first takes it along.
    item->deleteLater();
    return true;
}

void MeetingNotifyWidget::_resetCloudRecord()
{
    _cloudRecordTimer->stop();
    _cloudRecordTime = QTime(0, 0, 0);
}

// Changes the texts or the icon of a notice on display; an empty argument leaves that part as it
// is, and a type without an item is ignored. The label and button are found by class, so an item
// must hold no more than one QLabel and one QToolButton. In an icon item the button found is the
// icon itself, which is how the recording dot blinks.
void MeetingNotifyWidget::updateNotify(int type, const QString &label, const QString &buttonText,
                                       const QString &iconPath)
{
    QWidget *item = _notices.value(type);
    if (!item)
        return;
    if (!label.isEmpty()) {
        // Notices carry names and the service's texts: shown as they are.
        if (auto *text = item->findChild<QLabel *>())
            KyPlainText::set(text, label);
        else if (auto *plain = qobject_cast<QLabel *>(item))
            KyPlainText::set(plain, label);
    }
    // A plain label item has no button, so its update ends after the text.
    auto *button = item->findChild<QToolButton *>();
    if (!button)
        return;
    if (!buttonText.isEmpty()) {
        button->setText(buttonText);
        button->adjustSize();
    }
    if (!iconPath.isEmpty())
        button->setIcon(QIcon(iconPath));
}

void MeetingNotifyWidget::clearNotices()
{
    // Through hideNotify, so the recording times stop and start again from zero in the next meeting.
    const QList<int> types = _notices.keys();
    // Goes over a copy of the keys, because hideNotify removes entries from _notices during the
    // loop.
    for (int type : types)
        hideNotify(type);
    _ui->bt_next_page->hide();
    _ui->bt_pre_page->hide();
    _ui->bt_pre_home->hide();
    // Deleted at once, together with its rows and its auto-hide timer. The pointer must become
    // null, as addInoutReminder builds a new panel only when it finds none.
    delete _inoutReminderView;
    _inoutReminderView = nullptr;
}

void MeetingNotifyWidget::setNotifyState(int kind, bool on)
{
    switch (kind) {
    case 2:
        _ui->bt_next_page->setVisible(on);
        break;
    case 3:
        _ui->bt_pre_page->setVisible(on);
        break;
    case 4:
        if (_inoutReminderView && _inoutReminderView->isVisible())
            _inoutReminderView->hide();
        break;
    // Chairman mode needs both the caller's wish and the configuration value "true" to appear, but
    // turning it off takes effect whatever the configuration says.
    case 5:
        if (!on)
            hideNotify(NotifyChairmanMode);
        else if (KyCloudConfigPresenter::instance()->value(QString::fromLatin1(kChairmanModeKey)) ==
                 QLatin1String("true"))
            showNotify(NotifyChairmanMode);
        break;
    default:
        break;
    }
}

// Only withdraws the chairman notice. When the value becomes "true" nothing is shown here; the
// notice waits for the next setNotifyState(5, true).
void MeetingNotifyWidget::onCloudConfigChanged(QMap<QString, QString> changes)
{
    const auto chairman = changes.constFind(QString::fromLatin1(kChairmanModeKey));
    if (chairman != changes.cend() && chairman.value() != QLatin1String("true"))
        hideNotify(NotifyChairmanMode);
}

void MeetingNotifyWidget::onLocalRecordTimerEvent()
{
    // Each tick counts as one second. From 00:00:59 the time goes to 00:01:00, whose second is 0,
    // so the dot is lit; at 00:01:01 it is blank. After 23:59:59 a QTime starts again at 00:00:00.
    _localRecordTime = _localRecordTime.addSecs(1);
    const QString label =
        QStringLiteral("%1 %2").arg(tr("本地录制"), _localRecordTime.toString(QLatin1String(kTimeFormat)));
    // The dot blinks: shown on even seconds.
    const char *icon = _localRecordTime.second() % 2 == 0 ? kRedDot : kNoIcon;
    updateNotify(NotifyLocalRecord, label, QString(), QString::fromLatin1(icon));
}

void MeetingNotifyWidget::onRecordStateChanged(PyxaSDK::KyCloudRecordState response)
{
    // Stored first because the timer reads it to choose its text: a change between recording and
    // paused becomes visible with the next tick, not here. For those states showNotify does
    // nothing when the notice is already up, so the time is kept; any other state removes the
    // notice and resets the time.
    _cloudRecordState = int(response);
    if (_cloudRecordState == kCloudRecording || _cloudRecordState == kCloudPaused ||
        _cloudRecordState == kCloudRecordingBusy) {
        showNotify(NotifyCloudRecord);
    } else {
        hideNotify(NotifyCloudRecord);
    }
}

void MeetingNotifyWidget::onCloudRecordTimerEvent()
{
    // The time goes on while paused, so after a pause the notice shows the whole time since recording began.
    _cloudRecordTime = _cloudRecordTime.addSecs(1);
    // After ten ticks of recording and five paused, the first tick back in recording shows
    // 00:00:16.
    QString label = tr("云端录制 ");
    if (_cloudRecordState == kCloudRecording)
        label += _cloudRecordTime.toString(QLatin1String(kTimeFormat));
    else if (_cloudRecordState == kCloudPaused)
        label += tr("暂停中");
    else if (_cloudRecordState == kCloudRecordingBusy)
        label += tr("录制中");
    const char *icon = _cloudRecordTime.second() % 2 == 0 ? kRedDot : kNoIcon;
    updateNotify(NotifyCloudRecord, label, QString(), QString::fromLatin1(icon));
}

// Hiding is obeyed at any time, showing only while paging is allowed.
void MeetingNotifyWidget::_showPageButton(QWidget *button, bool flag)
{
    if (!flag)
        button->hide();
    else if (!_pagingDisabled)
        button->show();
}

void MeetingNotifyWidget::onPreButton(bool flag)
{
    _showPageButton(_ui->bt_pre_page, flag);
    _placePageRow();
}

// Takes the areas the previous page arrow must not cover, in screen coordinates, and replaces the
// earlier ones. An empty list puts the row back in the middle.
void MeetingNotifyWidget::setPageButtonsKeepClear(const QList<QRect> &globalRects)
{
    // Kept in this widget's coordinates: the tags and this widget move together with the window.
    _pageKeepClear.clear();
    for (const QRect &rect : globalRects)
        _pageKeepClear << QRect(mapFromGlobal(rect.topLeft()), rect.size());
    _placePageRow();
}

// Moves the page row up or down by the smallest distance that keeps the previous page arrow, and
// the home button with it, off the areas in _pageKeepClear. It measures the arrow in the middle,
// picks a shift, then adjusts the layout margin until the measured position agrees. When no
// position fits, the row stays in the middle.
void MeetingNotifyWidget::_placePageRow()
{
    constexpr int kGap = 2;
    // The row's margin: above it when positive (the row moves down), below it when negative (up).
    const auto setRowMargin = [this](int margin) {
        // A margin of 44 gives 44 above and 0 below; -44 gives 0 above and 44 below.
        _ui->verticalLayout_3->setContentsMargins(0, qMax(0, margin), 0, qMax(0, -margin));
        // Where the layouts put the row now, the nested one included (it would follow only with the next event).
        // The row's new size hint first, so this widget's layout places the row anew.
        _ui->widget_2->updateGeometry();
        // The outer layout goes first, as it decides the space the nested one divides. Each is
        // invalidated because activate() does nothing on a layout that counts as up to date, and
        // the positions read next would be the old ones.
        for (QLayout *placed : {layout(), _ui->widget_2->layout()}) {
            if (placed) {
                placed->invalidate();
                placed->activate();
            }
        }
    };
    // The arrow, and the home button under it.
    const auto arrowRect = [this] {
        QRect arrow(_ui->bt_pre_page->mapTo(this, QPoint()), _ui->bt_pre_page->size());
        if (_ui->bt_pre_home->isVisibleTo(this))
            arrow |= QRect(_ui->bt_pre_home->mapTo(this, QPoint()), _ui->bt_pre_home->size());
        return arrow;
    };
    // isVisibleTo asks whether the arrow would show if this bar did, so the row is also placed
    // correctly while the bar itself is hidden.
    if (!_ui->bt_pre_page->isVisibleTo(this) || _pageKeepClear.isEmpty()) {
        if (_pageRowMargin != 0)
            setRowMargin(0);
        _pageRowMargin = 0;
        _pageRowShift = 0;
        return;
    }
    // Where the arrow stands with the row in the middle.
    setRowMargin(0);
    // Measured only after the margin is back at zero. With an earlier shift still applied, each
    // call would move the row on from where the last one left it.
    const QRect arrow = arrowRect();
    QList<QRect> clear;
    for (const QRect &rect : qAsConst(_pageKeepClear)) {
        // Areas entirely to the left or right of the arrow cannot meet it however far it moves
        // vertically, so they are dropped.
        if (rect.right() >= arrow.left() && rect.left() <= arrow.right())
            clear << rect;
    }
    const auto fits = [&](int by) {
        const QRect moved = arrow.translated(0, by);
        // QRect's bottom() is the last row inside the rectangle, so the lowest allowed value is
        // height() - 1.
        if (moved.top() < 0 || moved.bottom() >= height())
            return false;
        for (const QRect &rect : qAsConst(clear)) {
            if (moved.intersects(rect))
                return false;
        }
        return true;
    };
    // Just below or just above each tag in the way; the nearest that leaves them all clear wins.
    QList<int> candidates{0};
    // Example: an arrow from 100 to 139 and a tag from 120 to 149. Below gives 149 + 1 + 2 - 100 =
    // 52, above gives 120 - 2 - 139 - 1 = -22. Staying at 0 overlaps the tag, so -22 is tried next
    // and puts the arrow at 78 to 117, with two free pixels before the tag.
    for (const QRect &rect : qAsConst(clear))
        candidates << rect.bottom() + 1 + kGap - arrow.top() << rect.top() - kGap - arrow.bottom() - 1;
    // The sort is stable, so when the places below and above a tag are equally far, the one below
    // is tried first.
    std::stable_sort(candidates.begin(), candidates.end(), [](int a, int b) { return qAbs(a) < qAbs(b); });
    int shift = 0;
    for (int by : qAsConst(candidates)) {
        if (fits(by)) {
            shift = by;
            break;
        }
    }
    // The row stays centred in its column, so a margin moves it by about half its size; the notices above take
    // their share too: measured until the arrow stands where it should.
    int margin = 2 * shift;
    int moved = 0;
    for (int attempt = 0; shift != 0 && attempt < 4; ++attempt) {
        setRowMargin(margin);
        moved = arrowRect().top() - arrow.top();
        if (moved == shift)
            break;
        // Corrects by twice what is missing. For a shift of -22 the first margin is -44; if that
        // moved the arrow by only -20, the next is -44 + 2 * (-22 + 20) = -48. Four attempts bound
        // the loop should the layout never settle on the exact pixel.
        margin += 2 * (shift - moved);
    }
    _pageRowMargin = shift != 0 ? margin : 0;
    _pageRowShift = moved;
}

// The row needs no new placement here: arrowRect looks only at the previous page and home buttons.
void MeetingNotifyWidget::onNextButton(bool flag)
{
    _showPageButton(_ui->bt_next_page, flag);
}

void MeetingNotifyWidget::setPageText(const QString &text)
{
    _ui->bt_next_page->setText(text);
}

void MeetingNotifyWidget::setPageButtonStyle(Qt::ToolButtonStyle style)
{
    // Every member report asks again; a style sheet set anew re-polishes the button even when it is the same.
    if (_pageButtonStyleSet && _pageButtonStyle == style)
        return;
    // The separate flag lets the constructor's first call through even if the stored style already
    // equals the one asked for.
    _pageButtonStyleSet = true;
    _pageButtonStyle = style;
    _ui->bt_next_page->setToolButtonStyle(style);
    const bool withText = style == Qt::ToolButtonTextUnderIcon;
    _ui->bt_next_page->setFixedSize(52, withText ? 68 : 48);
    _ui->bt_next_page->setStyleSheet(
        QString::fromLatin1(kPageButtonStyle).arg(withText ? kPagePaddingWithText : kPagePaddingIconOnly));
}

void MeetingNotifyWidget::setHomeButtonVisible(bool visible)
{
    // Compared with the button's own state rather than its visibility on screen, so a hidden bar
    // still notices a change. The home button is part of the area kept clear, so showing or hiding
    // it can call for another shift.
    if (_ui->bt_pre_home->isVisibleTo(this) == visible)
        return;
    _ui->bt_pre_home->setVisible(visible);
    _placePageRow();
}

void MeetingNotifyWidget::setPagingDisabled(bool disabled)
{
    _pagingDisabled = disabled;
    if (disabled)
        _ui->bt_next_page->hide();
}

void MeetingNotifyWidget::setContentShareHidden(bool hidden)
{
    _backgroundLabel->setVisible(!hidden);
    _ui->contentShare_widget->setVisible(!hidden);
}

void MeetingNotifyWidget::setContentShareDisabled(bool disabled)
{
    _contentShareDisabled = disabled;
}

// Switches the share button between stopping and starting. While sharing is disabled it changes
// nothing, and the button stays as it was. The status text belongs to the idle state only.
void MeetingNotifyWidget::setContentShareState(bool sharing)
{
    if (_contentShareDisabled)
        return;
    _ui->share_button->show();
    _backgroundLabel->show();
    if (sharing) {
        _ui->share_button->setText(tr("结束共享"));
        _ui->share_button->setStyleSheet(QLatin1String(kShareStopStyle));
        _ui->status_label->hide();
    } else {
        _ui->share_button->setText(tr("开始共享"));
        _ui->status_label->show();
        _ui->status_label->setStyleSheet(QLatin1String(kShareStatusStyle));
        _ui->share_button->setStyleSheet(QLatin1String(kShareStartStyle));
    }
}

void MeetingNotifyWidget::setContentShareButtonState(bool blockedA, bool blockedB)
{
    _shareBlockedA = blockedA;
    _shareBlockedB = blockedB;
    // Both flags have to be set to block the button; with just one of them it stays enabled. Every
    // pair but that one goes through setContentShareState(false), which restores the start text
    // and colour.
    const bool blocked = blockedA && blockedB;
    if (blocked)
        _ui->share_button->setStyleSheet(QLatin1String(kShareBlockedStyle));
    else
        setContentShareState(false);
    _ui->share_button->setEnabled(!blocked);
}

void MeetingNotifyWidget::setWatermark(const PyxaSDK::KyWatermarkInfo &info, bool above)
{
    // The text counts only when int0 is 1. Otherwise it becomes empty, which takes the same path
    // as an empty mark: an existing watermark is hidden and cleared, and none is created.
    const QString text =
        info.int0 == 1 ? QString::fromUtf8(info.watermarkText.c_str(), info.watermarkText.length) : QString();
    if (text.isEmpty()) {
        if (_watermark) {
            _watermark->hide();
            _watermark->setText(QString());
        }
        return;
    }
    if (!_watermark) {
        _watermark = new KyWatermark(this);
        // Drawn over the page buttons and reminders, never in the way of their clicks.
        _watermark->setAttribute(Qt::WA_TransparentForMouseEvents);
        _watermark->setGeometry(rect());
    }
    _watermark->setText(text);
    _watermark->show();
    if (above) {
        // The picture goes directly under the mark, then the page row and the notices are raised,
        // so the mark covers the picture but not them.
        _backgroundLabel->stackUnder(_watermark);
        _ui->widget_2->raise();
        _ui->wgt_notice->raise();
    } else {
        _watermark->lower();
    }
}

void MeetingNotifyWidget::addInoutReminder(const QString &name, const QString &kind)
{
    if (!_inoutReminderView) {
        _inoutReminderView = new InoutReminderView(this);
        _ui->verticalLayout_4->addWidget(_inoutReminderView);
    }
    _inoutReminderView->addReminder(name, kind);
    // The panel hides itself when its time is up and is kept for the next reminder, so it has to
    // be shown again here. The reminder is added first, so refreshState already counts its row
    // when it opens the list.
    if (_inoutReminderView->isHidden()) {
        _inoutReminderView->show();
        _inoutReminderView->refreshState();
    }
}

QWidget *MeetingNotifyWidget::noticeArea() const
{
    return _ui->wgt_notice;
}

void MeetingNotifyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The row's middle and the height that limits its shift both depend on the new size, so an
    // earlier shift may no longer fit.
    _placePageRow();
    _backgroundLabel->resize(size());
    if (_watermark)
        _watermark->resize(size());
}

void MeetingNotifyWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget *parent = parentWidget();
    // Applies when either this bar or the window it lies in is full screen. If the parent does not
    // accept the key, it is handled here like any other.
    if (event->key() == Qt::Key_Escape && parent && (isFullScreen() || parent->window()->isFullScreen())) {
        // Escape leaves full screen, which the window below handles; once it took the key, it is done.
        QCoreApplication::sendEvent(parent, event);
        if (event->isAccepted())
            return;
    }
    QWidget::keyPressEvent(event);
}

void MeetingNotifyWidget::closeEvent(QCloseEvent *event)
{
    _closed = true;
    QWidget::closeEvent(event);
}

void MeetingNotifyWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes back what closeEvent set, since a closed bar can be shown again.
    _closed = false;
}
