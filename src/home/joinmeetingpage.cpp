/*
 * Builds the page where a user joins a meeting, by a typed number, a row of the call history or
 * the next scheduled meeting, and reports the choice through sigMeetingStart. The form creates the
 * widgets; the adaptor's signals then fill the history model and the next-meeting strip. History
 * rows reach the view through a filtering proxy driven by the number field, while the row delegate
 * reports the clicks. Joining by number or row may first pass through a one-time dialog about the
 * mute defaults, whose answer resumes the join. The two page boxes and m_selectedRecord carry the
 * state across that detour.
 */
#include "joinmeetingpage.h"

#include "apputils.h"
#include "baselineedit.h"
#include "callrecorditem.h"
#include "kyavatarcache.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kyplaintext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "sdkmetatypes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A join option: 139 x 22 at least, as wide as its text needs (the English texts are longer). Its size hint carries
// the floor, so the layout never squeezes the text below it.
class OptionBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
    // The height comes out as exactly 22 and only the width can grow: a base hint of 200 x 18
    // becomes 200 x 22, and one of 90 x 30 becomes 139 x 22.
    QSize sizeHint() const override
    {
        return QCheckBox::sizeHint().expandedTo(QSize(139, 22)).boundedTo(QSize(QWIDGETSIZE_MAX, 22));
    }
};
constexpr int kLatestRequestDelayMs = 3000;
constexpr char kShowService188[] = "showService188";
constexpr char kStyleSheet[] = ":/stylesheet/style_conf_joinmeeting.qss";
constexpr char kOwnRoomBadge[] = ":/res/home/myself.png";
constexpr char kOwnRoomImage[] = ":/res/home/conf_room.png";
constexpr int kOwnRoomCallType = 3;

// A key that was never stored reads as false, so on a fresh profile both mute defaults are off and
// the defaults dialog counts as not shown yet.
bool storedBool(const QString &key)
{
    return KyCache::instance()->getBool(key, false);
}

// The parent owns the returned widget. The name must be Latin-1, since it is converted with
// QLatin1String.
QWidget *container(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

// Parents every widget under the page, so the page's destruction frees them and the pointers in
// the form are plain references. The object names matter beyond styling: connectSlotsByName in the
// page's constructor finds the strip's button by its name.
void JoinMeetingPageForm::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("JoinMeetingPage"));
    page->resize(954, 692);
    auto *gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    QWidget *widget = container("widget", page);
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);

    // The number field, the join button and the two boxes.
    QWidget *widget_4 = container("widget_4", widget);
    auto *verticalLayout = new QVBoxLayout(widget_4);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    tv_title = new QLabel(widget_4);
    tv_title->setObjectName(QStringLiteral("tv_title"));
    tv_title->setMinimumHeight(22);
    verticalLayout->addWidget(tv_title);
    verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    QWidget *widget_2 = container("widget_2", widget_4);
    auto *horizontalLayout_3 = new QHBoxLayout(widget_2);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    et_meeting_number = new BaseLineEdit(widget_2);
    et_meeting_number->setObjectName(QStringLiteral("et_meeting_number"));
    et_meeting_number->setMinimumHeight(34);
    et_meeting_number->setMaximumHeight(34);
    et_meeting_number->setClearButtonEnabled(false);
    horizontalLayout_3->addWidget(et_meeting_number);
    bt_join_meeting = new QPushButton(widget_2);
    bt_join_meeting->setObjectName(QStringLiteral("bt_join_meeting"));
    bt_join_meeting->setFixedSize(160, 34);
    bt_join_meeting->setWhatsThis(QStringLiteral("common_blue"));
    bt_join_meeting->setCursor(Qt::PointingHandCursor);
    horizontalLayout_3->addWidget(bt_join_meeting);
    verticalLayout->addWidget(widget_2);
    verticalLayout->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    QWidget *widget_3 = container("widget_3", widget_4);
    auto *horizontalLayout = new QHBoxLayout(widget_3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(40);
    horizontalLayout->setContentsMargins(0, 0, 0, 20);
    const auto optionBox = [widget_3](const char *name) {
        auto *box = new OptionBox(widget_3);
        box->setObjectName(QLatin1String(name));
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    };
    cb_camera = optionBox("cb_camera");
    horizontalLayout->addWidget(cb_camera, 1);
    cb_mic = optionBox("cb_mic");
    horizontalLayout->addWidget(cb_mic, 1);
    horizontalLayout->addItem(new QSpacerItem(170, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Index 2 is the spacer added just above, after the two boxes. An item inserted before it
    // would shift the index, and the stretch would then land on the wrong item.
    horizontalLayout->setStretch(2, 4);
    verticalLayout->addWidget(widget_3);
    verticalLayout_2->addWidget(widget_4);

    // The next-meeting strip.
    scheduleView = container("scheduleView", widget);
    scheduleView->setAttribute(Qt::WA_StyledBackground);
    scheduleView->setMaximumHeight(68);
    auto *horizontalLayout_2 = new QHBoxLayout(scheduleView);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    label = new QLabel(scheduleView);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(34, 34);
    label->setPixmap(QPixmap(QStringLiteral(":/res/settings/JionMeetingicon.png")));
    label->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(label);
    // Created without a parent, this layout belongs to nobody until addLayout below hands it to
    // the strip's layout.
    auto *verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(2);
    confNameLabel = new QLabel(scheduleView);
    confNameLabel->setObjectName(QStringLiteral("confNameLabel"));
    confNameLabel->setMinimumWidth(300);
    verticalLayout_4->addWidget(confNameLabel);
    confDuringLabel = new QLabel(scheduleView);
    confDuringLabel->setObjectName(QStringLiteral("confDuringLabel"));
    verticalLayout_4->addWidget(confDuringLabel);
    horizontalLayout_2->addLayout(verticalLayout_4);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    confEnterBtn = new QPushButton(scheduleView);
    confEnterBtn->setObjectName(QStringLiteral("confEnterBtn"));
    confEnterBtn->setFixedSize(80, 28);
    confEnterBtn->setWhatsThis(QStringLiteral("common_blue_border"));
    confEnterBtn->setCursor(Qt::PointingHandCursor);
    horizontalLayout_2->addWidget(confEnterBtn);
    verticalLayout_2->addWidget(scheduleView);

    // The recent calls.
    widget_cdr = container("widget_cdr", widget);
    auto *gridLayout_2 = new QGridLayout(widget_cdr);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(0);
    gridLayout_2->setVerticalSpacing(12);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    tv_call_history_tips = new QLabel(widget_cdr);
    tv_call_history_tips->setObjectName(QStringLiteral("tv_call_history_tips"));
    gridLayout_2->addWidget(tv_call_history_tips, 0, 0);
    tvw_cdr = new QTreeView(widget_cdr);
    tvw_cdr->setObjectName(QStringLiteral("tvw_cdr"));
    tvw_cdr->setFocusPolicy(Qt::NoFocus);
    tvw_cdr->setFrameShape(QFrame::NoFrame);
    tvw_cdr->setAutoScroll(true);
    tvw_cdr->setAutoScrollMargin(16);
    tvw_cdr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view keeps no selection and takes no focus. What the user picked is known only from the
    // delegate's signals and is held in m_selectedRecord.
    tvw_cdr->setSelectionMode(QAbstractItemView::NoSelection);
    tvw_cdr->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvw_cdr->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tvw_cdr->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tvw_cdr->setRootIsDecorated(false);
    tvw_cdr->header()->setVisible(false);
    tvw_cdr->header()->setMinimumSectionSize(100);
    tvw_cdr->header()->setDefaultSectionSize(100);
    gridLayout_2->addWidget(tvw_cdr, 1, 0);
    // The stretch of 1 gives the list the height left over by the number field and the strip, and
    // also the strip's share while that is hidden.
    verticalLayout_2->addWidget(widget_cdr, 1);
    gridLayout->addWidget(widget, 0, 0);

    retranslateUi(page);
}

// Runs at the end of setupUi and again on a language change. The form is no QObject, so the texts
// are looked up in the translation context of JoinMeetingPage. It also empties the number field;
// once the page is connected, that change reaches onMeetingNumberChanged and lifts the row filter.
void JoinMeetingPageForm::retranslateUi(QWidget *)
{
    tv_title->setText(JoinMeetingPage::tr("加入会议"));
    et_meeting_number->setText(QString());
    et_meeting_number->setPlaceholderText(JoinMeetingPage::tr("请输入云会议号或终端号"));
    bt_join_meeting->setText(JoinMeetingPage::tr("加入会议"));
    cb_camera->setText(JoinMeetingPage::tr("入会时关闭摄像头"));
    cb_mic->setText(JoinMeetingPage::tr("入会时静音"));
    confEnterBtn->setText(JoinMeetingPage::tr("入会"));
    tv_call_history_tips->setText(JoinMeetingPage::tr("最近通话"));
}

// The order matters: the widgets come first, then the model, and only then the first fill of the
// list, because onCallHistoryCallback uses the model and the proxy without checking them.
JoinMeetingPage::JoinMeetingPage(QWidget *parent) : BasePagerWidget(parent)
{
    m_form.setupUi(this);
    // The presenter calls back at once, before the list exists: that first call asks for the history.
    KyCloudConfigPresenter::instance()->registerInterface(this, {QString::fromLatin1(kShowService188)});
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));

    initCallHistoryView();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigCallHistory, this, &JoinMeetingPage::onCallHistoryCallback);
    // The signal reports only later changes, so the list the adaptor already holds is taken over
    // by hand here.
    onCallHistoryCallback(adaptor->currentCallHestoryList());

    m_form.et_meeting_number->setText(QString());
    m_form.label->setScaledContents(true);
    connect(m_form.bt_join_meeting, &QPushButton::clicked, this, &JoinMeetingPage::onJoinMeetingClicked);
    connect(m_form.et_meeting_number, &QLineEdit::returnPressed, this, &JoinMeetingPage::onJoinMeetingClicked);
    connect(m_form.et_meeting_number, &QLineEdit::textChanged, this, &JoinMeetingPage::onMeetingNumberChanged);

    // Qt needs the argument types registered before it can queue a signal for delivery across
    // threads, so this comes before the connections whose signals carry SDK types.
    KySdkMetaTypes::registerAll();
    connect(adaptor, &PyxaSdkAdaptor::sigLatestMeeting, this, &JoinMeetingPage::onLatestMeeting);
    connect(adaptor, &PyxaSdkAdaptor::sigScheduledEvent, this, &JoinMeetingPage::onScheduleEvent);

    // The strip stays hidden until onLatestMeeting receives a successful result with a title.
    m_form.scheduleView->hide();
    loadMuteDefaults();

    // A finished avatar download only needs the rows drawn again.
    connect(KyAvatarCache::instance(), &KyAvatarCache::sigAvatarCacheFinished, this,
            [this] { m_form.tvw_cdr->viewport()->update(); });
    // This is what connects the strip's button to on_confEnterBtn_clicked, by matching the slot's
    // name with the object name "confEnterBtn". It has to run after setupUi, and renaming either
    // side breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// The dialog is created without a parent, so Qt's ownership tree does not free it and the page has
// to. Unregistering keeps the presenter from calling a page that is gone.
JoinMeetingPage::~JoinMeetingPage()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    if (m_avDefaultDialog)
        m_avDefaultDialog->deleteLater();
}

// Model, proxy and delegate are children of the tree view and go away with it. Rows are added to
// and removed from m_model, while the view and the delegate's indexes belong to the proxy, so a
// row number from one must not be used on the other without mapping.
void JoinMeetingPage::initCallHistoryView()
{
    m_model = new QStandardItemModel(m_form.tvw_cdr);
    m_proxyModel = new QSortFilterProxyModel(m_form.tvw_cdr);
    m_proxyModel->setSourceModel(m_model);
    m_proxyModel->setFilterKeyColumn(0);
    m_proxyModel->setFilterRole(Qt::DisplayRole);
    m_proxyModel->setFilterCaseSensitivity(Qt::CaseSensitive);
    m_delegate = new CallRecordItem(m_form.tvw_cdr);
    m_form.tvw_cdr->setModel(m_proxyModel);
    m_form.tvw_cdr->setItemDelegate(m_delegate);
    m_form.tvw_cdr->viewport()->setAttribute(Qt::WA_Hover);
    // The row's call button leads to onItemDoubleClicked, which joins at once; a click elsewhere
    // that the delegate reports as itemClicked only fills the number field.
    connect(m_delegate, &CallRecordItem::callButtonClicked, this, &JoinMeetingPage::onItemDoubleClicked);
    connect(m_delegate, &CallRecordItem::itemClicked, this, &JoinMeetingPage::onItemClicked);
}

// Null once releaseAVDefaultDialog has run, but still set while the dialog is merely hidden by
// setAVDefaultDialogVisible, so a non-null result does not mean it is on screen.
KyDialog *JoinMeetingPage::avDefaultDialog() const
{
    return m_avDefaultDialog;
}

bool JoinMeetingPage::isVideoMuteChecked() const
{
    return m_form.cb_camera->isChecked();
}

bool JoinMeetingPage::isAudioMuteChecked() const
{
    return m_form.cb_mic->isChecked();
}

void JoinMeetingPage::loadMuteDefaults()
{
    m_form.cb_camera->setChecked(storedBool(KyCacheKeys::settingCameraMuteDefault()));
    m_form.cb_mic->setChecked(storedBool(KyCacheKeys::settingMicMuteDefault()));
}

void JoinMeetingPage::clearMeetingNumber()
{
    m_form.et_meeting_number->clear();
}

void JoinMeetingPage::setAVDefaultDialogVisible(bool visible)
{
    if (!m_avDefaultDialog)
        return;
    if (visible) {
        // Qt hides a visible window when its flags change, so the call that shows it has to follow
        // this one.
        m_avDefaultDialog->setWindowFlags(m_avDefaultDialog->windowFlags() | Qt::WindowStaysOnTopHint);
        m_avDefaultDialog->showCenter(QApplication::activeWindow(), false);
    } else {
        m_avDefaultDialog->hide();
    }
}

QSet<QWidget *> JoinMeetingPage::titleItems() const
{
    return {m_form.tv_title};
}

// ---------------------------------------------------------------------------------------------------------------------
// Joining

bool JoinMeetingPage::offerRuleHolds() const
{
    // showAVDefaultDialog sets this marker as soon as it shows the dialog, so the offer is not
    // repeated while the marker stays stored, even if the user dismissed it.
    if (storedBool(KyCacheKeys::settingCameraMicSettingDisplayed()))
        return false;
    const bool cameraDefault = storedBool(KyCacheKeys::settingCameraMuteDefault());
    const bool micDefault = storedBool(KyCacheKeys::settingMicMuteDefault());
    if (cameraDefault || micDefault)
        return false;
    // Both defaults are false by this point, so the test comes down to whether either box is
    // ticked. With nothing stored, ticking only the camera box gives true != false and the offer
    // is made; with both boxes clear there is nothing worth storing and the join goes straight on.
    return m_form.cb_camera->isChecked() != cameraDefault || m_form.cb_mic->isChecked() != micDefault;
}

// The common exit for joins by number or by row. The setting is written before the signal because
// a directly connected receiver runs inside the emit and must already find it. Note that the
// cache's set takes the value first and the key second.
void JoinMeetingPage::emitJoin(const QString &number, const QString &displayName)
{
    // The facade takes the two boxes handed over with the call, not the stored defaults.
    KyCache::instance()->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());
    // The middle argument is the schedule id, which on_confEnterBtn_clicked supplies; a join by
    // number or row has none.
    emit sigMeetingStart(number, QString(), displayName);
}

void JoinMeetingPage::onJoinMeetingClicked()
{
    const QString number = m_form.et_meeting_number->text();
    if (number.isEmpty()) {
        KyToast::instance()->showToast(tr("请输入云会议号或终端号"), this);
        return;
    }
    if (offerRuleHolds()) {
        // The join is suspended rather than lost: the dialog's buttons lead to
        // onAVDefaultSettingDidChanged, which finishes it. Closing the dialog through
        // sigCloseAction releases it without joining.
        showAVDefaultDialog();
        return;
    }
    emitJoin(number, m_selectedRecord.displayName);
}

// Builds the dialog on first use and reuses it while m_avDefaultDialog is set. Ticking a box in it
// is mirrored to the page's boxes at once, so the page holds the current choice when a button is
// pressed.
void JoinMeetingPage::showAVDefaultDialog()
{
    QWidget *active = QApplication::activeWindow();
    if (!m_avDefaultDialog) {
        m_avDefaultDialog = new KyDialog(KyDialog::ContentCheckBoxes, KyDialog::BottomButtons, nullptr);
        m_avDefaultDialog->hideCloseButton();
        m_avDefaultDialog->setSubTitle(tr("设置默认入会方式"));
        m_avDefaultDialog->addButton(tr("暂不设置"), KyDialogButton::White);
        m_avDefaultDialog->addButton(tr("确定"), KyDialogButton::Blue);
        // Only sign 1 stores the boxes as defaults, but both answers continue with the join. The
        // dialog is released first, so it is already closed when the join signal goes out.
        connect(m_avDefaultDialog, &KyDialog::clickedButton, this, [this](int sign) {
            releaseAVDefaultDialog();
            onAVDefaultSettingDidChanged(sign == 1);
        });
        connect(m_avDefaultDialog, &KyDialog::sigCloseAction, this, &JoinMeetingPage::releaseAVDefaultDialog);
        connect(m_avDefaultDialog, &KyDialog::sigCheckBoxChange, this, [this](KyDialog::CheckBoxType type, bool state) {
            if (type == KyDialog::CheckBoxCamera)
                onVideoDefaultDidChanged(state);
            else if (type == KyDialog::CheckBoxMute)
                onAudioDefaultDidChanged(state);
        });
    }
    // Copied on every showing, so a reused dialog starts from the page's present state instead of
    // its earlier ticks.
    m_avDefaultDialog->setCheckBoxChecked(KyDialog::CheckBoxCamera, m_form.cb_camera->isChecked());
    m_avDefaultDialog->setCheckBoxChecked(KyDialog::CheckBoxMute, m_form.cb_mic->isChecked());
    m_avDefaultDialog->showCenter(active, false);
    KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
}

// Safe to call repeatedly, since a null pointer ends it at once. The member is cleared before
// close(), so a close signal raised from there finds nothing left to release. Deletion is deferred
// because this runs inside the dialog's own signals, and deleting the sender there would pull it
// away under its caller.
void JoinMeetingPage::releaseAVDefaultDialog()
{
    if (!m_avDefaultDialog)
        return;
    KyDialog *dialog = m_avDefaultDialog;
    m_avDefaultDialog = nullptr;
    dialog->close();
    dialog->deleteLater();
}

void JoinMeetingPage::onAVDefaultSettingDidChanged(bool saveToDB)
{
    // The values come from the page's boxes, which the dialog has kept in step through the two
    // slots below. Declining leaves the stored defaults alone, yet the ticks still apply to this
    // join.
    if (saveToDB) {
        KyCache *cache = KyCache::instance();
        cache->set(m_form.cb_camera->isChecked(), KyCacheKeys::settingCameraMuteDefault());
        cache->set(m_form.cb_mic->isChecked(), KyCacheKeys::settingMicMuteDefault());
    }
    // The dialog may have come from a row of the history while the field was empty.
    QString number = m_form.et_meeting_number->text();
    if (number.isEmpty())
        number = m_selectedRecord.meetingNumber;
    if (number.isEmpty()) {
        KyToast::instance()->showToast(tr("请输入云会议号或终端号"), this);
        return;
    }
    emitJoin(number, QString());
}

// The page's box is the copy that saving and offerRuleHolds read, so the dialog's tick has to end
// up here.
void JoinMeetingPage::onAudioDefaultDidChanged(bool isAudioMute)
{
    m_form.cb_mic->setChecked(isAudioMute);
}

void JoinMeetingPage::onVideoDefaultDidChanged(bool isVideoMute)
{
    m_form.cb_camera->setChecked(isVideoMute);
}

// ---------------------------------------------------------------------------------------------------------------------
// The next meeting

QString JoinMeetingPage::meetingTimeText(qint64 startMs, qint64 endMs)
{
    // The arguments are milliseconds since the epoch in UTC; the resulting times are local, so the
    // same meeting may cross midnight in one time zone and not in another.
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs);
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(endMs);
    // daysTo counts changes of date, not spans of 24 hours. A meeting from 23:30 to 00:30 gives 1
    // and reads "2024-05-01 23:30 ~ 00:30+1", while one from 09:00 to 17:00 gives 0 and carries no
    // suffix.
    const QString format = start.daysTo(end) <= 0 ? QStringLiteral("%1 ~ %2") : QStringLiteral("%1 ~ %2+1");
    return format.arg(start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), end.toString(QStringLiteral("HH:mm")));
}

// Keeps the whole result so that changeEvent can replay it. A failed request or an untitled
// meeting hides the strip, and its button with it, so the number and id left from an earlier
// result cannot be clicked. The SDK's strings are UTF-8 and are converted here.
void JoinMeetingPage::onLatestMeeting(const PyxaSdkAdaptor::KyTheLatestMeetingResult &result)
{
    m_latestMeeting = result;
    const QString title = QString::fromUtf8(result.title.c_str());
    if (result.code != 0 || title.isEmpty()) {
        m_form.scheduleView->hide();
        return;
    }
    m_latestMeetingNumber = QString::fromUtf8(result.meetingNumber.c_str());
    m_latestScheduleId = QString::fromUtf8(result.scheduleId.c_str());
    KyPlainText::set(m_form.confNameLabel, title);
    m_form.confDuringLabel->setText(meetingTimeText(result.startTime, result.endTime));
    m_form.scheduleView->show();
}

// Emits directly instead of through emitJoin, so it offers no dialog and leaves the setting for
// using the stored mute defaults as it is. A result without a number makes the click do nothing.
void JoinMeetingPage::on_confEnterBtn_clicked()
{
    if (!m_latestMeetingNumber.isEmpty())
        emit sigMeetingStart(m_latestMeetingNumber, m_latestScheduleId, QString());
}

// The kind of event does not matter; each one only says that the next meeting may have changed.
// Events at 0, 1 and 2.9 seconds lead to one request at 3 seconds, and an event at 3.5 seconds
// starts a new wait that ends at 6.5.
void JoinMeetingPage::onScheduleEvent(PyxaSdkAdaptor::KyScheduleEvent, bool)
{
    // A burst of schedule changes costs one request, sent a while after the first of them.
    logMessage("UI", 2, "%s", "JoinMeetingPage::onScheduleEvent");
    if (m_latestRequestPending)
        return;
    logMessage("UI", 2, "%s requestingTheLatestMeetingInterFace", "JoinMeetingPage::onScheduleEvent");
    m_latestRequestPending = true;
    // With the page as context object, Qt drops the callback if the page is destroyed during the
    // wait.
    QTimer::singleShot(kLatestRequestDelayMs, this, [this] {
        // Cleared before the request goes out, so a change that arrives from then on schedules
        // another one instead of being swallowed.
        m_latestRequestPending = false;
        PyxaSdkAdaptor::getInstance()->requestingTheLatestMeetingInterFace();
        logMessage("UI", 2, "%s recovery state", "JoinMeetingPage::onScheduleEvent");
    });
}

void JoinMeetingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form.retranslateUi(this);
        // The stored result goes through the same checks again, so an untitled one hides the strip
        // here too.
        if (m_latestMeeting.code == 0)
            onLatestMeeting(m_latestMeeting);
    }
    BasePagerWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------------
// The call history

void JoinMeetingPage::onCallHistoryCallback(const QList<KyCallRecord> &records)
{
    m_model->clear();
    m_proxyModel->setFilterFixedString(QString());
    const QString ownRoom = PyxaSdkAdaptor::getInstance()->ownRoomNumber();
    for (const KyCallRecord &record : records) {
        KyAvatarCache::instance()->cacheFromAvatarURL(record.avatarUrl);
        // The own room ends up as a single row at the top, holding its last record in the list.
        // The records A, own1, B, own2 give A, then own1 A, then own1 A B, and finally own2 A B.
        // Other numbers keep a row for each call, and while the own number is unknown everything
        // is simply appended.
        if (!ownRoom.isEmpty() && record.meetingNumber == ownRoom) {
            removeCallRecord(record.meetingNumber);
            addCallRecord(FirstRecord, record);
        } else {
            addCallRecord(AppendRecord, record);
        }
    }
}

// The one place where rows are made, so the hidden service number is held back for all callers. It
// is let in only when the configuration value is exactly "true"; a missing value keeps it out.
void JoinMeetingPage::addCallRecord(int mode, const KyCallRecord &record)
{
    if (KyCloudConfigPresenter::instance()->value(QString::fromLatin1(kShowService188)) != QLatin1String("true") &&
        record.meetingNumber == AppUtils::hiddenServiceNumber())
        return;
    // Checked before the item is allocated: an item belongs to nobody until the model takes it, so
    // an unknown mode would otherwise leak it.
    if (mode != AppendRecord && mode != FirstRecord && mode != SecondRecord)
        return;
    // The item's text is what the proxy searches, so a row can be found by name or by number:
    // "Bob" and "9001" give "Bob9001". The complete record travels separately under kRecordRole.
    auto *item = new QStandardItem(record.displayName + record.meetingNumber);
    item->setData(QVariant::fromValue(record), CallRecordItem::kRecordRole);
    item->setEditable(false);
    if (mode == AppendRecord)
        m_model->appendRow(item);
    else
        m_model->insertRow(mode == FirstRecord ? 0 : qMin(1, m_model->rowCount()), item);
}

// Searches the source model, so a row that the filter currently hides is found as well. It stops
// at the first match, because removing a row shifts those after it and the loop's index would no
// longer fit; no match changes nothing.
void JoinMeetingPage::removeCallRecord(const QString &number)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const KyCallRecord record = m_model->item(row)->data(CallRecordItem::kRecordRole).value<KyCallRecord>();
        if (record.meetingNumber == number) {
            m_model->removeRow(row);
            return;
        }
    }
}

// Puts the own room at the top, from its call record if the history has one and otherwise from the
// adaptor's room data. In both cases the old row is removed first, so the room is not listed
// twice.
void JoinMeetingPage::showOwnRoomFirst(const QString &number)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->requestingTheLatestMeetingInterFace();
    // Each record is a copy on purpose: the changed type and badge belong to this row only and
    // leave the adaptor's history untouched.
    for (KyCallRecord record : adaptor->currentCallHestoryList()) {
        if (record.meetingNumber != number)
            continue;
        record.callType = kOwnRoomCallType;
        record.typeImage = QImage(QString::fromLatin1(kOwnRoomBadge));
        removeCallRecord(number);
        addCallRecord(FirstRecord, record);
        return;
    }
    KyCallRecord own;
    // A room without a name is shown under the user's own display name.
    own.displayName = adaptor->ownRoomName().isEmpty() ? adaptor->userDisplayName() : adaptor->ownRoomName();
    own.meetingNumber = adaptor->ownRoomNumber();
    own.callKind = QStringLiteral("CONFERENCE");
    own.callType = kOwnRoomCallType;
    own.timeText = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm"));
    own.isOwnRoom = true;
    own.roomImage = QImage(QString::fromLatin1(kOwnRoomImage));
    own.typeImage = QImage(QString::fromLatin1(kOwnRoomBadge));
    removeCallRecord(own.meetingNumber);
    addCallRecord(FirstRecord, own);
}

// Receives both the immediate call on registration and later changes; m_model tells the two phases
// apart. Without a list, the requested history comes back through onCallHistoryCallback, where
// addCallRecord applies the new setting.
void JoinMeetingPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() != QLatin1String(kShowService188))
            continue;
        if (m_model)
            removeCallRecord(AppUtils::hiddenServiceNumber());
        else
            PyxaSdkAdaptor::getInstance()->callHistory();
    }
}

void JoinMeetingPage::onMeetingNumberChanged(const QString &text)
{
    // Numbers may hold ".", "*", "#" or "@": the rows are filtered on the plain text, never as a pattern.
    const QString trimmed = text.trimmed();
    const int before = m_proxyModel->rowCount();
    m_delegate->setFilterText(trimmed);
    m_proxyModel->setFilterFixedString(trimmed);
    // If the row count stays the same, the proxy may have reported no change and the view would
    // keep the old highlight. Going from "1" to "12" with four rows matching both times still has
    // to move the highlight, hence the explicit repaint.
    if (m_proxyModel->rowCount() == before)
        m_form.tvw_cdr->viewport()->update();
}

void JoinMeetingPage::onItemClicked(const QModelIndex &index)
{
    // The index belongs to the proxy, but data() passes through to the source item, so no mapping
    // is needed. The record is kept because a later join takes its display name from it.
    m_selectedRecord = index.data(CallRecordItem::kRecordRole).value<KyCallRecord>();
    // Filling the field must not filter the list by the chosen number.
    const bool blocked = m_form.et_meeting_number->blockSignals(true);
    m_form.et_meeting_number->setText(m_selectedRecord.meetingNumber);
    // With signals blocked, nothing that listens to the field's textChanged runs, so the button
    // inside the field has to be refreshed explicitly.
    m_form.et_meeting_number->refreshActionButton();
    // Restores the earlier state instead of plain false, so a block set by a caller survives.
    m_form.et_meeting_number->blockSignals(blocked);
}

// Joins the row without writing to the number field. The record is stored before the rule is
// tested because, with an empty field, the dialog's answer takes the number from it.
void JoinMeetingPage::onItemDoubleClicked(const QModelIndex &index)
{
    m_selectedRecord = index.data(CallRecordItem::kRecordRole).value<KyCallRecord>();
    if (offerRuleHolds()) {
        showAVDefaultDialog();
        return;
    }
    emitJoin(m_selectedRecord.meetingNumber, m_selectedRecord.displayName);
}
