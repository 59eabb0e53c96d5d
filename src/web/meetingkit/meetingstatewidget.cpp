/*
 * Runs the panel for a call that is not yet a running meeting: incoming and outgoing call,
 * password prompt, waiting room and a call-centre web page. setState() picks the page, prepares it
 * and shows or hides the panel; clicks leave as signals or go to the SDK adaptor, the cache or the
 * chat manager. The waiting room's mute choices live in KyCache, which the buttons read back on
 * each click. Avatar rings and the unread badge belong to no layout, so showing and resizing place
 * them again. The browser view is null until the first call-centre page is loaded.
 */
#include "meetingstatewidget.h"

#include "avatorrotataanimationwidget.h"
#include "callcenterbridge.h"
#include "callcenterwebviewdelegate.h"
#include "errorcodehelper.h"
#include "immanager.h"
#include "imwebenginepage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kyplaintext.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "ui_meetingstatewidget.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

namespace {
// Index of the password page in the stack. setState() sends PasswordLocked here, and
// onPasswordConfim() accepts input only while this page is current.
constexpr int kPasswordPage = 2;
constexpr int kPasswordTipMs = 2500;
constexpr int kPageCloseDelayMs = 1000;
constexpr int kRingMargin = 5;
constexpr int kLoadingRingSize = 50;
constexpr int kChatCapability = 10;
constexpr int kChatShown = 2;
constexpr int kBadgeSize = 16;
constexpr int kBadgeWideWidth = 23;
constexpr int kBadgeTextPadding = 8;
// Counts up to 99 are written as a number; from 100 on the badge shows the ellipsis picture.
constexpr int kBadgeMostDigits = 99;
constexpr int kBadgeRightInset = 19;
constexpr int kBadgeTopInset = 5;
constexpr int kBadgeFontPixels = 12;
// The value of Qt::Checked. A partly checked box reports 1 and so counts as not checked.
constexpr int kCheckedState = 2;
const QSize kEllipsisSize(24, 16);

const char kWaitingRoomStyle[] = ":/stylesheet/style_waitingroomwidget.qss";
const char kEllipsisPicture[] = ":/res/meeting/ellipsis.png";
const char kBadgeFont[] = "Microsoft YaHei";

const char kDropStyle[] = "QPushButton{border-image: url(:/res/meeting/incoming_refuse_normal.png);}";
const char kAcceptStyle[] = "QPushButton{border-image: url(:/res/meeting/incoming_accept_normal.png);}";
const char kIncomingPageStyle[] = "QWidget{border: none;background-color: #FF0F121A;}";
const char kNameStyle[] = "QLabel {color: rgb(255, 255, 255);}";
const char kPasswordPromptStyle[] = "QLabel {color: white;}";
const char kPasswordPageStyle[] = "QWidget{border: none;background-color: rgb(15, 18, 26);}";
const char kPasswordEditStyle[] =
    "QLineEdit {border: 1px solid rgb(255, 255, 255);border-radius: 3px;padding: 2px 4px;color: white;}";
const char kPasswordTipStyle[] =
    "QLabel{ border: 1px solid rgb(0, 0, 0);border-radius: 3px;background: rgb(0, 0, 0);color: white;}";
const char kPasswordConfirmStyle[] =
    "QPushButton{border: 1px solid #44b5ff;border-radius: 3px;background: #44b5ff;color: white; }";
const char kChatButtonStyle[] =
    "#iMButton{qproperty-icon: url(:/res/watingroom/waitingroom_message.png);background-repeat: "
    "repeat-no-repeat;background-position: center;border: none;}";
const char kCallCenterStyle[] = "QWidget{background-image: url(:/res/meeting/CCC_background.png);}";
const char kBadgeStyle[] = "QLabel{font: 12px \"Microsoft YaHei\";background-color:#FF5555;border:none;border-radius:"
                           "8px;color:white;}";
const char kAudioUnmutedStyle[] =
    "#audioMuteButton{qproperty-icon: url(:/res/watingroom/waitingroom_audio_mute.png);qproperty-hoverIcon: "
    "url(:/res/watingroom/waitingroom_audio_mute.png);background-repeat: repeat-no-repeat;background-position: "
    "center;border: none;}";
const char kAudioMutedStyle[] =
    "#audioMuteButton{qproperty-icon: url(:/res/watingroom/waitingroom_audio_mute_check.png);qproperty-hoverIcon: "
    "url(:/res/watingroom/waitingroom_audio_mute_check.png);background-repeat: repeat-no-repeat;background-position: "
    "center;border: none;}";
const char kVideoUnmutedStyle[] =
    "#videoMuteButton{qproperty-icon: url(:/res/watingroom/watingroom_video_mute.png);qproperty-hoverIcon: "
    "url(:/res/watingroom/watingroom_video_mute.png);background-repeat: repeat-no-repeat;background-position: "
    "center;border: none;}";
const char kVideoMutedStyle[] =
    "#videoMuteButton{qproperty-icon: url(:/res/watingroom/waitingroom_video_mute_check.png);qproperty-hoverIcon: "
    "url(:/res/watingroom/waitingroom_video_mute_check.png);background-repeat: repeat-no-repeat;background-position: "
    "center;border: none;}";

// Works on a copy of the widget's font, so family and weight stay as they were.
void setPixelSize(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

// Only the exact text "true" switches chat on; an empty value or "True" leaves it off.
bool chatShownByConfig()
{
    return KyCloudConfigPresenter::instance()->value(QStringLiteral("showChat")) == QLatin1String("true");
}

bool chatSupported()
{
    return KyCapability::instance()->isSupported(kChatCapability);
}

void sdkLog(const char *method)
{
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QLatin1String(method)));
}

// Measured against the label's maximum width, not its present one, so the result does not depend
// on whether the form has been laid out yet.
QString elided(QLabel *label, const QString &text)
{
    return label->fontMetrics().elidedText(text, Qt::ElideRight, label->maximumWidth());
}
} // namespace

MeetingStateWidget::MeetingStateWidget(QWidget *parent) : KyCallStatePage(parent), ui(new Ui::MeetingStateWidget)
{
    ui->setupUi(this);

    ui->bt_outgoing_drop->setStyleSheet(QLatin1String(kDropStyle));
    ui->bt_invite_drop->setStyleSheet(QLatin1String(kDropStyle));
    ui->bt_invite_accept->setStyleSheet(QLatin1String(kAcceptStyle));
    ui->page_incoming->setStyleSheet(QLatin1String(kIncomingPageStyle));
    for (QLabel *name : {ui->tv_invite_name, ui->tv_outgoing_name}) {
        name->setStyleSheet(QLatin1String(kNameStyle));
        setPixelSize(name, 14);
    }
    ui->tv_pwd_conent->setStyleSheet(QLatin1String(kPasswordPromptStyle));
    setPixelSize(ui->tv_pwd_conent, 12);
    ui->page_passwprod->setStyleSheet(QLatin1String(kPasswordPageStyle));
    ui->et_password->setStyleSheet(QLatin1String(kPasswordEditStyle));
    setPixelSize(ui->et_password, 12);
    ui->tv_password_tips->setStyleSheet(QLatin1String(kPasswordTipStyle));
    setPixelSize(ui->tv_password_tips, 12);
    ui->tv_password_tips->hide();
    ui->bt_password_confirm->setStyleSheet(QLatin1String(kPasswordConfirmStyle));
    setPixelSize(ui->bt_password_confirm, 12);
    ui->bt_password_confirm->raise();
    ui->bt_password_confirm->show();
    ui->iMButton->setStyleSheet(QLatin1String(kChatButtonStyle));
    ui->iMButton->hide();
    ui->page_ccc->setStyleSheet(QLatin1String(kCallCenterStyle));
    ui->widget_ccc->setStyleSheet(QLatin1String(kCallCenterStyle));

    // A child of the page, not of the chat button, so it can stick out over the button's edge and
    // disappears with the waiting room page.
    unreadBadge = new QLabel(ui->page_wait);
    unreadBadge->setObjectName(QStringLiteral("unreadBadge"));
    unreadBadge->setStyleSheet(QLatin1String(kBadgeStyle));
    unreadBadge->setAlignment(Qt::AlignCenter);
    unreadBadge->hide();

    ui->iv_outgoing_call->setCircle();
    ui->incoming_avatar->setCircle();
    // Siblings of their avatars, so that each ring can be stacked under its picture.
    outgoingRing = new AvatorRotataAnimationWidget(ui->widget_outgoing);
    outgoingRing->hide();
    incomingRing = new AvatorRotataAnimationWidget(ui->widget_incoming);
    incomingRing->hide();
    // A ring appears only once its avatar's picture has loaded. The flag's address goes along so
    // that one helper can serve both avatars.
    connect(ui->iv_outgoing_call, &KyImageView::sigImageLoadFinished, this,
            [this] { _startRing(outgoingRing, ui->iv_outgoing_call, &outgoingRingShown); });
    connect(ui->incoming_avatar, &KyImageView::sigImageLoadFinished, this,
            [this] { _startRing(incomingRing, ui->incoming_avatar, &incomingRingShown); });

    connect(ui->bt_invite_drop, &QPushButton::clicked, this, &MeetingStateWidget::sigInviateRefuse);
    connect(ui->bt_invite_accept, &QPushButton::clicked, this, &MeetingStateWidget::sigInviateAccept);
    connect(ui->bt_outgoing_drop, &QPushButton::clicked, this, &MeetingStateWidget::_onOutgoingHangup);
    connect(ui->bt_password_confirm, &QPushButton::clicked, this, &MeetingStateWidget::onPasswordConfim);
    // Return in the line edit does the same as the confirm button.
    connect(ui->et_password, &QLineEdit::returnPressed, this, &MeetingStateWidget::onPasswordConfim);
    connect(ui->et_password, &QLineEdit::textChanged, this, &MeetingStateWidget::onEtPasswordChanged);
    connect(ui->audioMuteButton, &QPushButton::clicked, this, &MeetingStateWidget::onAudioMuteButtonClicked);
    connect(ui->videoMuteButton, &QPushButton::clicked, this, &MeetingStateWidget::onVideoMuteButtonClicked);
    connect(ui->iMButton, &QPushButton::clicked, this, &MeetingStateWidget::onIMButtonClicked);

    // Starting a running single-shot timer begins its time again, so a second wrong password shows
    // its tip for the full 2.5 seconds.
    _passwordTimer.setSingleShot(true);
    _passwordTimer.setInterval(kPasswordTipMs);
    connect(&_passwordTimer, &QTimer::timeout, this, &MeetingStateWidget::singleShotSlot);

    IMManager *chat = IMManager::getInstance();
    connect(chat, &IMManager::sigMeetingConfigChanged, this, &MeetingStateWidget::onIMPermissionChanged);
    connect(chat, &IMManager::sigIMDidRecvChatMessage, this, &MeetingStateWidget::onRefreshUnreadBadge);
    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigIMUnreadCountDidChanged, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigIMPermissionDidChanged, -1);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // setWaitingRoomInfo() sends requests to the adaptor, and the answers come back through these
    // signals, so the time and topic labels may change well after that call.
    connect(adaptor, &PyxaSdkAdaptor::sigLatestMeeting, this, &MeetingStateWidget::onLatestMeeting);
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant, this,
            &MeetingStateWidget::onMeetingRoomInfoForInstant);

    // Last, because setState() works on the form and the rings created above. The panel stays
    // hidden until a caller picks a state.
    setState(Hidden);
}

MeetingStateWidget::~MeetingStateWidget()
{
    // Deleted by hand, though it has a parent, so that the page goes while the panel's members
    // still exist. Qt takes it off its parent's list, so it is not deleted twice; before the first
    // load it is null and nothing happens.
    delete webView;
    delete ui;
}

// State numbers double as page indexes. PasswordLocked is mapped to the password page, a number
// inside the stack selects that page, and any other number leaves the current page in place.
void MeetingStateWidget::setState(int state)
{
    if (state == PasswordLocked) {
        ui->stackedWidget->setCurrentIndex(kPasswordPage);
        // Cleared beforehand, so the lock message shows at once even if no prompt came earlier.
        firstPasswordPrompt = false;
    } else if (state >= 0 && state < ui->stackedWidget->count()) {
        ui->stackedWidget->setCurrentIndex(state);
    }

    outgoingRing->setGeometry(
        ui->iv_outgoing_call->geometry().adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));

    // On a first prompt the tip is hidden and the confirm button visible. The flag is then
    // cleared, so a further Password state means a wrong password: the tip takes the button's
    // place until the timer or the first typed character swaps them back.
    if (state == Password || state == PasswordLocked) {
        // Clearing filled text emits textChanged with an empty string, which onEtPasswordChanged()
        // ignores.
        ui->et_password->clear();
        // Undoes the disabling in onPasswordConfim(), so that the user can try again.
        ui->bt_password_confirm->setEnabled(true);
        ui->tv_password_tips->setVisible(!firstPasswordPrompt);
        const QString tip =
            state == Password ? tr("密码输入有误，请重新输入") : tr("密码输入错误次数过多，请1分钟后再试");
        ui->tv_password_tips->setText(tip);
        const QFontMetrics metrics(ui->tv_password_tips->font());
        // One line height serves as side padding that grows with the font: a text 140 pixels wide
        // with a line spacing of 16 gives 156.
        ui->tv_password_tips->setFixedWidth(metrics.horizontalAdvance(tip) + metrics.lineSpacing());
        ui->bt_password_confirm->setVisible(firstPasswordPrompt);
        firstPasswordPrompt = false;
        _passwordTimer.start();
        // Keyboard focus takes effect only in the active window, so the window is activated before
        // the line edit asks for focus.
        activateWindow();
        ui->et_password->setFocus();
    } else if (state == CallCenter) {
        // A page still loading is left hidden here; the handler for the end of the load shows it.
        if (webPageLoaded && webView)
            webView->show();
    } else if (state == WaitingRoom) {
        // Read on each entry into the waiting room and set on the panel itself, so it reaches the
        // child widgets too.
        QFile file{QLatin1String(kWaitingRoomStyle)};
        const QByteArray sheet = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        setStyleSheet(tr(sheet.constData()));
    }

    // Comes after the page and its texts are prepared, so the panel does not appear with the
    // previous state's contents.
    setVisible(state != Hidden);
}

void MeetingStateWidget::setInviteName(const QString &name)
{
    KyPlainText::set(ui->tv_invite_name, name);
}

void MeetingStateWidget::setIncomingAvatar(const QString &url)
{
    ui->incoming_avatar->setUrl(url);
}

void MeetingStateWidget::setIncomingAvatarFailed(const QString &picture)
{
    ui->incoming_avatar->setFailedPixmap(picture);
}

void MeetingStateWidget::setOutgoingAvatar(const QString &url)
{
    ui->iv_outgoing_call->setUrl(url);
}

void MeetingStateWidget::setOutgoingAvatarFailed(const QString &picture)
{
    ui->iv_outgoing_call->setFailedPixmap(picture);
}

void MeetingStateWidget::onEtPasswordChanged(QString text)
{
    // Without this, setState() emptying the field could take back the tip. Only typed text ends
    // the tip early.
    if (text.isEmpty())
        return;
    ui->tv_password_tips->hide();
    ui->bt_password_confirm->show();
}

void MeetingStateWidget::onPasswordConfim()
{
    // Return pressed in the line edit of a page not on view must not place the call again.
    if (ui->stackedWidget->currentIndex() != kPasswordPage)
        return;
    // Keeps a second click from sending the same password twice. The next password state enables
    // the button again, as does the tip timer if it is still running.
    ui->bt_password_confirm->setEnabled(false);
    emit sigPasswordConfirm(ui->et_password->text());
}

// Ends the tip's time. setState() has cleared the flag by then, so the tip goes and the confirm
// button returns.
void MeetingStateWidget::singleShotSlot()
{
    ui->bt_password_confirm->setEnabled(true);
    ui->tv_password_tips->setVisible(firstPasswordPrompt);
    ui->bt_password_confirm->setVisible(!firstPasswordPrompt);
}

void MeetingStateWidget::_onOutgoingHangup()
{
    // The remembered number and its timestamp go together, before the signal, so a listener that
    // reads the cache no longer finds the call being dropped.
    KyCache::instance()->removeKeys(
        {KyCacheKeys::compatibilityConferenceNumber(), KyCacheKeys::compatibilityConferenceTimestamp()});
    emit sigOutgoingHangup();
}

// The constructor has no connect for this slot: Qt's generated setupUi joins slots to widgets by
// names of this form, as it does for the check box slots further down.
void MeetingStateWidget::on_bt_leave_meeting_clicked()
{
    emit sigLeaveMeeting();
}

// Called when an avatar's picture has loaded. Setting the flag stops resizeEvent() from hiding the
// ring again.
void MeetingStateWidget::_startRing(AvatorRotataAnimationWidget *ring, KyImageView *avatar, bool *shown)
{
    *shown = true;
    // The ring reaches 5 pixels past the picture on each side: an avatar of 80 by 80 at (100, 60)
    // gets a ring of 90 by 90 at (95, 55).
    ring->setGeometry(avatar->geometry().adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
    ring->stackUnder(avatar);
    ring->show();
    ring->start();
}

// The avatars move with the form's layout and the rings do not, so both are set again from the
// avatars' present geometry.
void MeetingStateWidget::_placeRings()
{
    outgoingRing->setGeometry(
        ui->iv_outgoing_call->geometry().adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
    incomingRing->setGeometry(
        ui->incoming_avatar->geometry().adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
}

// Gives the badge a first place at the button's top right corner. Both callers then refresh it,
// which sets the final size and offset when there are unread messages to show.
void MeetingStateWidget::_placeBadge()
{
    // The badge is positioned in page coordinates, so the button's corner is translated to the
    // page first; this needs the page to be an ancestor of the button.
    const QPoint button = ui->iMButton->mapTo(ui->page_wait, QPoint(0, 0));
    unreadBadge->setGeometry(button.x() + ui->iMButton->width() - kBadgeSize, button.y(), kBadgeSize, kBadgeSize);
}

void MeetingStateWidget::showEvent(QShowEvent *event)
{
    KyCallStatePage::showEvent(event);
    _placeRings();
    _placeBadge();
    // The permission check only hides things, while the refresh may show the button and badge
    // again, so the refresh comes second.
    onIMPermissionChanged();
    onRefreshUnreadBadge();
}

void MeetingStateWidget::resizeEvent(QResizeEvent *event)
{
    KyCallStatePage::resizeEvent(event);
    _placeRings();
    // A ring whose picture has not loaded yet stays out of sight whatever the new size.
    if (!outgoingRingShown)
        outgoingRing->hide();
    if (!incomingRingShown)
        incomingRing->hide();
    _placeBadge();
    onRefreshUnreadBadge();
}

bool MeetingStateWidget::event(QEvent *event)
{
    // The quick event dispatcher is asked first; an event it reports as handled does not reach the
    // base class.
    return dispatchQuickEvent(this, event) || KyCallStatePage::event(event);
}

// Waiting room ----------------------------------------------------------------------------------------------------

void MeetingStateWidget::setWaitingRoomAudioMute(bool muted)
{
    // The cache is where the choice is kept, and the button's picture only follows it. The SDK is
    // not told here; the click handlers do that themselves.
    KyCache::instance()->set(muted, KyCacheKeys::settingAudioMuteOfWaitingRoom());
    ui->audioMuteButton->setStyleSheet(QLatin1String(muted ? kAudioMutedStyle : kAudioUnmutedStyle));
}

void MeetingStateWidget::setWaitingRoomVideoMute(bool muted)
{
    KyCache::instance()->set(muted, KyCacheKeys::settingVideoMuteOfWaitingRoom());
    ui->videoMuteButton->setStyleSheet(QLatin1String(muted ? kVideoMutedStyle : kVideoUnmutedStyle));
}

// A key not in the cache reads as not muted. The setters write the value back, so both keys exist
// afterwards.
void MeetingStateWidget::refreshWaitingRoomMuteButtons()
{
    const KyCache *cache = KyCache::instance();
    setWaitingRoomVideoMute(cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), false));
    setWaitingRoomAudioMute(cache->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), false));
}

void MeetingStateWidget::onAudioMuteButtonClicked()
{
    // The cached value is the toggle's state: with false stored, a click sends true to the SDK,
    // then stores true and changes the picture.
    const bool muted = KyCache::instance()->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), false);
    // The held call's mode keeps the microphone unheard; the SDK learns the user's choice for the meeting itself.
    PyxaSdkAdaptor::getInstance()->setMicMute(!muted, true);
    setWaitingRoomAudioMute(!muted);
}

void MeetingStateWidget::onVideoMuteButtonClicked()
{
    const bool muted = KyCache::instance()->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), false);
    PyxaSdkAdaptor::getInstance()->setVideoMute(!muted);
    setWaitingRoomVideoMute(!muted);
}

void MeetingStateWidget::disableWaitingRoomVideo(bool disable)
{
    // Works one way only: passing false does not enable the button again.
    if (!disable)
        return;
    // The stored choice becomes not muted before the button is disabled, since the user can no
    // longer change it by clicking.
    setWaitingRoomVideoMute(false);
    ui->videoMuteButton->setEnabled(false);
}

void MeetingStateWidget::on_checkBox_mic_stateChanged(int state)
{
    // The check box writes the same key as the audio button, with checked meaning muted, but
    // leaves the button's picture alone.
    KyCache::instance()->set(state == kCheckedState, KyCacheKeys::settingAudioMuteOfWaitingRoom());
}

void MeetingStateWidget::on_checkBox_video_stateChanged(int state)
{
    KyCache::instance()->set(state == kCheckedState, KyCacheKeys::settingVideoMuteOfWaitingRoom());
}

// Updates the waiting room piece by piece: a missing or empty title or tip leaves its label as it
// is. An empty map changes nothing on the page, though hideAV is still remembered.
void MeetingStateWidget::setWaitingRoomInfo(const QVariantMap &info, bool hideAV)
{
    hideAudioVideoButtons = hideAV;
    if (info.isEmpty())
        return;
    ui->audioMuteButton->setVisible(!hideAV);
    ui->videoMuteButton->setVisible(!hideAV);
    // The button needs both the chat manager's permission for waiting participants and the cloud
    // setting.
    ui->iMButton->setVisible(IMManager::getInstance()->enableWaiterChatToHost() && chatShownByConfig());
    // The key's presence alone shows the time row; its value may be empty and filled in later.
    ui->wgt_time->setVisible(info.contains(QStringLiteral("Time")));

    const QString title = info.value(QStringLiteral("Title")).toString();
    if (!title.isEmpty())
        KyPlainText::set(ui->lb_meeting_topic, elided(ui->lb_meeting_topic, title));

    QString tip = info.value(QStringLiteral("Tip")).toString();
    if (!tip.isEmpty()) {
        // A reason key of the SDK ("SIG:422") reads as the error table's text.
        if (tip.contains(QLatin1String("SIG")))
            tip = ErrorCodeHelper::instance()->descriptionForKey(tip);
        KyPlainText::set(ui->lb_tips, tip);
    }

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // A given time is shown as it is. An empty one with a scheduled event starts a request that
    // onLatestMeeting() completes, and an empty one without an event leaves the label alone.
    if (info.contains(QStringLiteral("Time"))) {
        const QString time = info.value(QStringLiteral("Time")).toString();
        if (!time.isEmpty())
            KyPlainText::set(ui->lb_meeting_time, time);
        else if (!info.value(QStringLiteral("scheduledEventId")).toString().isEmpty())
            adaptor->requestingTheLatestMeetingInterFace();
    }
    // The title above fills the topic in the meantime; a successful answer replaces it with the
    // room's name.
    if (info.contains(QStringLiteral("MeetingId"))) {
        // The adaptor takes the room's number first, then the meeting id.
        adaptor->getMeetingRoomInfoForInstant(info.value(QStringLiteral("MeetingNumber")).toString(),
                                              info.value(QStringLiteral("MeetingId")).toString(), QString(), true);
    }
}

void MeetingStateWidget::onLatestMeeting(const PyxaSdkAdaptor::KyTheLatestMeetingResult &result)
{
    if (result.code != 0)
        return;
    // The start time is in milliseconds and the division drops the rest: 90500 becomes 90 seconds.
    // The text is in local time, to the minute.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(result.startTime / 1000);
    ui->lb_meeting_time->setText(start.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void MeetingStateWidget::onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info)
{
    // After a failed request the topic keeps the text it had.
    if (info.code != 0) {
        logMessage("UI", 2, "%s, error = %d", "MeetingStateWidget::onMeetingRoomInfoForInstant", info.code);
        return;
    }
    // The name arrives as Base64 over UTF-8: "Um9vbSAx" reads as "Room 1". It is decoded before it
    // is shortened, since the width has to be that of the readable text.
    const QString name = QString::fromUtf8(QByteArray::fromBase64(QByteArray(info.roomName.c_str())));
    KyPlainText::set(ui->lb_meeting_topic, elided(ui->lb_meeting_topic, name));
}

// Chat button and unread badge ------------------------------------------------------------------------------------

void MeetingStateWidget::onIMPermissionChanged()
{
    if (!chatSupported()) {
        ui->iMButton->hide();
        unreadBadge->hide();
        return;
    }
    const bool waiterChat = IMManager::getInstance()->enableWaiterChatToHost();
    if (!waiterChat || !chatShownByConfig())
        ui->iMButton->hide();
    if (!waiterChat)
        unreadBadge->hide();
}

// The event serves only as a signal; the permission itself is read again from the chat manager.
void MeetingStateWidget::on_sigIMPermissionDidChanged(QVariantMap userInfo)
{
    Q_UNUSED(userInfo)
    onIMPermissionChanged();
}

void MeetingStateWidget::onRefreshUnreadBadge()
{
    // While the chat is on view, or not supported at all, the badge is left as it is.
    if (chatSupported() && IMManager::getInstance()->imStatus() != kChatShown)
        _refreshBadge();
}

void MeetingStateWidget::on_sigIMUnreadCountDidChanged(int count)
{
    // The event's count is passed over, because _refreshBadge() reads the current one from the
    // chat manager.
    Q_UNUSED(count)
    onRefreshUnreadBadge();
}

// Picks one of three looks from the unread count: nothing for 0 or less, a red badge with the
// number for 1 to 99, and the ellipsis picture from 100 on. The label is reused, so each look also
// resets what the other had set.
void MeetingStateWidget::_refreshBadge()
{
    if (!chatShownByConfig())
        return;
    const int unread = IMManager::getInstance()->unreadCount();
    if (unread <= 0) {
        unreadBadge->hide();
        return;
    }
    QFont font{QLatin1String(kBadgeFont)};
    font.setWeight(QFont::Normal);
    font.setPixelSize(kBadgeFontPixels);
    unreadBadge->setFont(font);
    if (unread <= kBadgeMostDigits) {
        const QString text = QString::number(unread);
        unreadBadge->setPixmap(QPixmap());
        unreadBadge->setText(text);
        unreadBadge->setStyleSheet(QLatin1String(kBadgeStyle));
        // The two pixels at the bottom lift the centred number by one.
        unreadBadge->setContentsMargins(0, 0, 0, 2);
        // Two widths are enough: a digit 7 pixels wide plus 8 makes 15 and keeps the round
        // 16-pixel badge, while two digits make 22 and take the 23-pixel one.
        const int width =
            QFontMetrics(font).horizontalAdvance(text) + kBadgeTextPadding > kBadgeSize ? kBadgeWideWidth : kBadgeSize;
        unreadBadge->setFixedSize(width, kBadgeSize);
    } else {
        // The text is emptied before the picture is set, because setting text on a QLabel drops
        // its picture.
        unreadBadge->setText(QString());
        // Without its style sheet the label no longer paints the red background behind the
        // picture.
        unreadBadge->setStyleSheet(QString());
        unreadBadge->setContentsMargins(0, 0, 0, 0);
        unreadBadge->setFixedSize(kEllipsisSize);
        unreadBadge->setPixmap(QPixmap(QLatin1String(kEllipsisPicture))
                                   .scaled(kEllipsisSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Unread messages bring the button into view even if it was hidden, since the badge has to sit
    // on something.
    ui->iMButton->show();
    const QPoint button = ui->iMButton->mapTo(ui->page_wait, QPoint(0, 0));
    // For a button at (200, 10) that is 40 wide this gives (221, 15). The narrow badge then ends 3
    // pixels inside the button's right edge, and the wide one 4 pixels outside it.
    unreadBadge->move(button.x() + ui->iMButton->width() - kBadgeRightInset, button.y() + kBadgeTopInset);
    unreadBadge->show();
}

void MeetingStateWidget::onIMButtonClicked()
{
    // Toggled first, so the refresh sees the chat's new status.
    IMManager::getInstance()->toggleIM();
    onRefreshUnreadBadge();
}

// Call-centre page ------------------------------------------------------------------------------------------------

void MeetingStateWidget::loadCallCenterPage(const QString &url)
{
    // The browser starts with the first call-centre page, not with every meeting window.
    if (!webView) {
        webView = new KyWebView(ui->page_ccc);
        webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
        // Goes in front of the panel as the object the page talks to. It is registered before the
        // first load, so the page can find it from its start.
        _bridge = new CallCenterBridge(this, webView);
        webView->registerWebChannelObject(QStringLiteral("qtBridge"), _bridge);
        ui->verticalLayout_ccc->addWidget(webView);
        webView->hideLoadingView();
        webView->setPage(new IMWebEnginePage(webView));
        // Hidden until a load ends, so the call-centre background shows instead of a blank
        // browser.
        webView->hide();
        // This flag lets the other methods show the view only between loads. The end of a load
        // sets it whatever the result, and shows the view at once.
        connect(webView, &QWebEngineView::loadStarted, this, [this] { webPageLoaded = false; });
        connect(webView, &QWebEngineView::loadFinished, this, [this] {
            webPageLoaded = true;
            webView->show();
        });
    }
    // Later calls keep the view and its bridge and only change the address.
    webView->load(QUrl(url));
}

// Null is accepted, since each use tests the pointer first.
void MeetingStateWidget::setCallCenterDelegate(CallCenterWebViewDelegate *delegate)
{
    callCenterDelegate = delegate;
}

// Null until loadCallCenterPage() has been called.
KyWebView *MeetingStateWidget::callCenterView() const
{
    return webView;
}

void MeetingStateWidget::showLoading()
{
    // A spinner still turning from an earlier call is replaced, not left behind on the panel.
    if (loadingRing) {
        loadingRing->stop();
        loadingRing->deleteLater();
    }
    loadingRing = new AvatorRotataAnimationWidget(this);
    // Centres the 50-pixel ring: in a panel of 360 by 580 its corner is at (155, 265).
    loadingRing->setGeometry(width() / 2 - kLoadingRingSize / 2, height() / 2 - kLoadingRingSize / 2, kLoadingRingSize,
                             kLoadingRingSize);
    loadingRing->show();
    // Lifts the new ring above the panel's other children, which would otherwise be able to cover
    // it.
    loadingRing->raise();
    loadingRing->start();
}

void MeetingStateWidget::hideLoading()
{
    sdkLog("MeetingStateWidget::hideLoading");
    if (loadingRing) {
        loadingRing->stop();
        loadingRing->deleteLater();
        // deleteLater() removes the ring only once control is back in the event loop. Clearing the
        // pointer now keeps a second call, or the next showLoading(), from using it.
        loadingRing = nullptr;
    }
    if (webPageLoaded && webView)
        webView->show();
}

void MeetingStateWidget::showWebview()
{
    sdkLog("MeetingStateWidget::showWebview");
    // If the load is still running, the view appears when it ends; the delegate is told right away
    // in either case.
    if (webPageLoaded && webView)
        webView->show();
    if (callCenterDelegate)
        callCenterDelegate->onCallCenterWebViewShown();
}

void MeetingStateWidget::hideWebview()
{
    sdkLog("MeetingStateWidget::hideWebview");
    if (webView)
        webView->hide();
    if (callCenterDelegate)
        callCenterDelegate->onCallCenterWebViewHidden();
}

// Deletes nothing: one second later the delegate is told that the page has closed. The panel is
// the timer's context, so the notice lapses if the panel goes first.
void MeetingStateWidget::destroy()
{
    QTimer::singleShot(kPageCloseDelayMs, this, &MeetingStateWidget::_onCallCenterPageClosed);
}

void MeetingStateWidget::_onCallCenterPageClosed()
{
    sdkLog("MeetingStateWidget::_onCallCenterPageClosed");
    if (callCenterDelegate)
        callCenterDelegate->onCallCenterPageClosed();
}

void MeetingStateWidget::webLog(QString text)
{
    // The page's own text may carry what the caller typed; only the call is written.
    Q_UNUSED(text)
    sdkLog("MeetingStateWidget::webLog");
}

#include "moc_meetingstatewidget.cpp"
