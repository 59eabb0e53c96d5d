/*
 * Shows the settings of one meeting room in a form built in code and sends the person's changes
 * back to the service. A loaded room arrives by signal, becomes the adaptor's cached record, and
 * refreshPage copies that record into the working copy m_meetingRoom and into the widgets. Control
 * handlers then record changes in m_edits, which a delayed save or leaving the page sends. The
 * flag m_loaded is the gate between the two directions: handlers ignore their signals while it is
 * false, so code that fills widgets must close it first. The scheduled-call switch goes through
 * the charge-meeting service instead.
 */
#include "conferencesettingspage.h"

#include "buttonhoverwatcher.h"
#include "jsonhelper.h"
#include "kybubblewidget.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kycombobox.h"
#include "logmessage.h"
#include "meetingroomedits.h"
#include "meetingroomfields.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"
#include "uiconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

// Milliseconds handed to the edit queue together with the save callback. Leaving or hiding the
// page calls saveConfConfig directly and does not wait for it.
constexpr int kSaveDelayMs = 3000;
// An exact length, not a maximum: a password of five or of seven digits is kept out of the pending
// edits.
constexpr int kPasswordLength = 6;
// A meeting number this long or shorter was never loaded (the form's sample is not a room).
constexpr int kKnownNumberMinLength = 4;
// Host-only invitations need this capability of the server.
constexpr qint32 kOwnerInviteCapability = 29;
constexpr int kBubbleArrowBottom = 2;
// Added to the bubble's y position, so the bubble ends 4 pixels below the button's top edge and
// overlaps it slightly.
constexpr int kHintBubbleLift = 4;
// A row without a caption is indented by this width plus the row spacing, so change the two
// together with row().
constexpr int kLabelWidth = 120;
constexpr int kRowHeight = 32;

const char *const kHintIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kHintIconHover = ":/res/SettingsPage/iwaitcomment.png";
// Both the registration in the constructor and the look-ups in the presenter's values use this
// key, and the button needs the value to be exactly "true".
const char *const kShowUpgradeKey = "showMineCmrUpgrade";
// The selector names the box by its object name, so renaming box_onlyScheduledCall in _buildForm
// would silently drop this style and its disabled twin.
const char *const kScheduledCallEnabledStyle =
    "QCheckBox#box_onlyScheduledCall::indicator:checked{width:12px;height:12px;image: url(:/res/selected.png);}";
const char *const kScheduledCallDisabledStyle =
    "QCheckBox#box_onlyScheduledCall::indicator:checked{width:12px;height:12px;image: url(:/res/select-disable1.png);}";

// The call-in scopes, by their value.
constexpr int32_t kScopeAllUsers = 1;
// The value between the two is the address book scope. It has a list entry only when
// m_addressBookScope is set, which is why list position and scope value can differ.
constexpr int32_t kScopeNonAnonymous = 3;

// Check boxes of the key table: object name -> JSON key.
const QMap<QString, QString> &checkBoxKeys()
{
    // The names must match the object names given in _buildForm: the edit handler looks a key up
    // by name and _formState finds the box by it. The two watermark boxes are left out on purpose,
    // because together they make one number and updateWatermark records them.
    static const QMap<QString, QString> keys = {
        {QStringLiteral("box_hrRecord"), QStringLiteral("hrRecord")},
        {QStringLiteral("box_onlyMainImage"), QStringLiteral("onlyMainImage")},
        {QStringLiteral("box_addDeviceName"), QStringLiteral("addDeviceName")},
        {QStringLiteral("box_multipleRecord"), QStringLiteral("multipleRecord")},
        {QStringLiteral("box_separateRecordAudio"), QStringLiteral("separateRecordAudio")},
        {QStringLiteral("box_allowSeparateRecord"), QStringLiteral("allowSeparateRecord")},
        {QStringLiteral("box_forceRecord"), QStringLiteral("forceRecord")},
        {QStringLiteral("box_inoutReminder"), QStringLiteral("inoutReminder")},
        {QStringLiteral("box_translate"), QStringLiteral("translate")},
        {QStringLiteral("box_displayConfNo"), QStringLiteral("displayConfNo")},
        {QStringLiteral("box_enableWaitingRoom"), QStringLiteral("enableWaitingRoom")},
        {QStringLiteral("box_allowEnterBeforePresenter"), QStringLiteral("allowEnterBeforePresenter")},
        {QStringLiteral("box_content_live"), QStringLiteral("enableContentLive")},
        {QStringLiteral("box_content_on_hold"), QStringLiteral("enableContentLiveOnHold")},
        {QStringLiteral("cb_forceOnCamera"), QStringLiteral("forceVideoOn")},
        {QStringLiteral("box_onlyScheduledCall"), QStringLiteral("onlyScheduledCall")},
        {QStringLiteral("box_tra"), QStringLiteral("subtitle")},
        {QStringLiteral("box_transcription"), QStringLiteral("transcription")},
        {QStringLiteral("box_onlyOwnerInvite"), QStringLiteral("onlyOwnerInvite")},
    };
    return keys;
}

QString utf8(const PyxaSDK::KyString &text)
{
    // The length is passed explicitly, so the conversion does not depend on a terminating zero
    // byte.
    return QString::fromUtf8(text.c_str(), text.length);
}

// The variant text rule: empty, "0" and "false" (any case) are false, anything else is true.
bool textFlag(const PyxaSDK::KyString &text)
{
    // The text is not trimmed, so "FALSE" gives false, while "no" or a "0" followed by a space
    // gives true.
    const QString value = utf8(text);
    return !(value.isEmpty() || value == QLatin1String("0") ||
             value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QCheckBox *checkBox(QWidget *parent, const char *name)
{
    // The object name is not decoration: checkBoxKeys and the style sheets find the box through
    // it.
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    return text;
}

QPushButton *hintButton(QWidget *parent, const char *name)
{
    // Without a focus policy a click on the hint leaves the focus in the line edit, so it does not
    // set off the focus-out handling that shows password warnings and schedules a save.
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(kHintIcon)));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(16, 16);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A row: a fixed-width caption, then the controls.
QHBoxLayout *row(QVBoxLayout *column, QLabel *caption, Qt::Alignment captionAlignment = Qt::AlignVCenter)
{
    // Created without a parent; adding it to the column below hands over its ownership.
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    if (caption) {
        caption->setFixedWidth(kLabelWidth);
        // As tall as the line edits, so that a top-aligned caption still reads level with its first control.
        caption->setMinimumHeight(kRowHeight);
        line->addWidget(caption, 0, captionAlignment);
    } else {
        // 120 for the missing caption plus 8 for the row spacing: the controls start 128 pixels
        // in, level with those of captioned rows.
        line->addSpacing(kLabelWidth + 8);
    }
    column->addLayout(line);
    return line;
}

ConferenceSettingsPage::UrlOpener &urlOpener()
{
    // One opener for all instances of the page. It starts empty, and onContentUpdateClicked then
    // uses the desktop services.
    static ConferenceSettingsPage::UrlOpener opener;
    return opener;
}

} // namespace

void ConferenceSettingsPage::setUrlOpener(UrlOpener opener)
{
    // Takes effect for pages that already exist too, since the opener is shared. Passing an empty
    // function brings the desktop services back.
    urlOpener() = std::move(opener);
}

ConferenceSettingsPage::ConferenceSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    // The form comes first because everything after it works on its widgets, _connectControls by
    // searching the finished widget tree.
    _buildForm();
    KyCloudConfigPresenter::instance()->registerInterface(this, {QLatin1String(kShowUpgradeKey)});
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_ConferenceSettings.qss")));
    // The gate stays closed through the whole constructor. The controls are connected before the
    // combo boxes are filled, so adding the first entry already reports a text change that must
    // not count as an edit.
    m_loaded = false;
    KySdkMetaTypes::registerAs<KyBaseResult>("KyBaseResult");
    KySdkMetaTypes::registerAs<KyMeetingCapacityInfo>("KyMeetingCapacityInfo");
    KySdkMetaTypes::registerAs<KyCloudMeetingRoomResult>("KyCloudMeetingRoomResult");
    KySdkMetaTypes::registerAs<KyOnlySchemeMeetingInfo>("KyOnlySchemeMeetingInfo");
    KySdkMetaTypes::registerAs<KyClientConfigResult>("KyClientConfigResult");

    // Must exist before a handler or the hide event can run: refreshPage, scheduleSave and
    // saveConfConfig use it without a null check.
    m_edits = new MeetingRoomEdits(this, kSaveDelayMs, [this] { saveConfConfig(); });

    // Room saves reach the page through the save queue, which hands it the answers to its own saves only.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig, this, &ConferenceSettingsPage::onMeetingRoomConfig);
    connect(adaptor, &PyxaSdkAdaptor::sigGetChargeMeetingConfConfigJson, this,
            &ConferenceSettingsPage::onGetChargeMeetingConfConfigJson);
    connect(adaptor, &PyxaSdkAdaptor::sigUpdateChargeMeetingConfConfigJson, this,
            &ConferenceSettingsPage::onUpdateChargeMeetingConfConfigJson);
    connect(adaptor, &PyxaSdkAdaptor::sigGetMeetingCapacityJson, this,
            &ConferenceSettingsPage::onGetMeetingCapacityJson);
    // A new client configuration can offer or withdraw content sharing while the page exists, so
    // the section is worked out again from the adaptor's state.
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &ConferenceSettingsPage::setupContentShare);
    connect(KyCapability::instance(), &KyCapability::sigCapabilityUpdated, this,
            &ConferenceSettingsPage::onCapabilityUpdated);
    _connectControls();

    // These fields need the filter for their focus-out; the combo boxes get the same filter in
    // _setupComboBoxes.
    for (QWidget *watched : {static_cast<QWidget *>(_name), static_cast<QWidget *>(_meetingPassword),
                             static_cast<QWidget *>(_hostPassword)})
        watched->installEventFilter(this);

    // Building the page.
    _upgradeButton->hide();
    _scheduledCallHint->hide();
    _meetingPasswordWarning->hide();
    _hostPasswordWarning->hide();
    // Read once, before the list is filled. From then on the scope list has two or three entries
    // for the life of the page, and the position rules depend on which.
    m_addressBookScope = adaptor->isAddressBookScopeEnabled();
    _setupComboBoxes();
    const KyCloudMeetingRoomResult cached = adaptor->meetingRoomConfig();
    // Needs the entries that _setupComboBoxes has just added; on an empty list the index would be
    // lost.
    _autoMute->setCurrentIndex(cached.autoMute);
    _setCallScopePosition(cached.roomConfig.allowCallScope);
    _attachHint(_waitingRoomHint, HintWaitingRoom);
    _attachHint(_scheduledCallHint, HintScheduledCall);
    _attachHint(_ownerInviteHint, HintOwnerInvite);
    _attachHint(_contentOnHoldHint, HintContentOnHold);
    // Must come before setupContentShare, which reads its two switches from the working copy. It
    // also gives pageWillAppear a room number to ask with before the first load.
    m_meetingRoom = cached;
    setupContentShare();
    // The server's capability list usually came with the sign-in, long before the page is first shown.
    if (KyCapability::instance()->hasServerList())
        onCapabilityUpdated();
}

ConferenceSettingsPage::~ConferenceSettingsPage()
{
    // The presenter was given this page's pointer in the constructor, so the registration has to
    // end before the page does.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

// ---------------------------------------------------------------------------------------------------------------------
// The form

void ConferenceSettingsPage::_buildForm()
{
    // Builds the widgets with their object names and leaves the captions to _retranslate. A new
    // check box that should be saved needs a name here and a matching entry in checkBoxKeys; the
    // signal connection then follows by itself, because _connectControls searches for check boxes.
    setObjectName(QStringLiteral("ConferenceSettingsPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scrollArea = new QScrollArea(this);
    _scrollArea->setObjectName(QStringLiteral("scrollArea"));
    _scrollArea->setWidgetResizable(true);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(_scrollArea);
    _scrollContents = new QWidget(_scrollArea);
    _scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    _scrollArea->setWidget(_scrollContents);
    QWidget *c = _scrollContents;
    auto *column = new QVBoxLayout(c);
    column->setContentsMargins(40, 24, 40, 24);
    column->setSpacing(12);

    _nameLabel = label(c, "label");
    _name = new QLineEdit(c);
    _name->setObjectName(QStringLiteral("le_name"));
    row(column, _nameLabel)->addWidget(_name);

    _numberLabel = label(c, "label_2");
    _meetingNumber = label(c, "lb_meetingNum");
    // Placeholder text until refreshPage writes the real number. Code that needs the number reads
    // m_meetingRoom, not this label.
    _meetingNumber->setText(QStringLiteral("9100001"));
    _meetingNumber->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QHBoxLayout *numberRow = row(column, _numberLabel);
    numberRow->addWidget(_meetingNumber);
    numberRow->addStretch();

    _capacityLabel = label(c, "label_4");
    _capacity = label(c, "lb_allowMaxContentNum");
    _upgradeButton = new QPushButton(c);
    _upgradeButton->setObjectName(QStringLiteral("bt_ContentUpdate"));
    _upgradeButton->setCursor(Qt::PointingHandCursor);
    QHBoxLayout *capacityRow = row(column, _capacityLabel);
    capacityRow->addWidget(_capacity);
    capacityRow->addWidget(_upgradeButton);
    capacityRow->addStretch();

    _meetingPasswordLabel = label(c, "label_6");
    _meetingPasswordWarning = label(c, "lb_meetingPWWarning");
    _meetingPassword = new QLineEdit(c);
    _meetingPassword->setObjectName(QStringLiteral("le_meetingPW"));
    // Field and warning share a column beside the caption. The caption is aligned to the top so
    // that it stays level with the field when the warning appears underneath.
    auto *meetingPasswordColumn = new QVBoxLayout;
    meetingPasswordColumn->setSpacing(4);
    meetingPasswordColumn->addWidget(_meetingPassword);
    meetingPasswordColumn->addWidget(_meetingPasswordWarning);
    row(column, _meetingPasswordLabel, Qt::AlignTop)->addLayout(meetingPasswordColumn);

    _hostPasswordLabel = label(c, "label_7");
    _hostPasswordWarning = label(c, "lb_controlPWWarning");
    _hostPassword = new QLineEdit(c);
    _hostPassword->setObjectName(QStringLiteral("le_controlPW"));
    auto *hostPasswordColumn = new QVBoxLayout;
    hostPasswordColumn->setSpacing(4);
    hostPasswordColumn->addWidget(_hostPassword);
    hostPasswordColumn->addWidget(_hostPasswordWarning);
    row(column, _hostPasswordLabel, Qt::AlignTop)->addLayout(hostPasswordColumn);

    _autoMuteLabel = label(c, "label_8");
    _autoMute = new QComboBox(c);
    _autoMute->setObjectName(QStringLiteral("cbb_autoMute"));
    row(column, _autoMuteLabel)->addWidget(_autoMute);

    _callScopeLabel = label(c, "label_9");
    _callScope = new QComboBox(c);
    _callScope->setObjectName(QStringLiteral("cbb_allowCallScope"));
    row(column, _callScopeLabel)->addWidget(_callScope);

    _callLabel = label(c, "label_10");
    auto *switches = new QVBoxLayout;
    switches->setSpacing(10);
    row(column, _callLabel, Qt::AlignTop)->addLayout(switches);
    _subtitle = checkBox(c, "box_tra");
    switches->addWidget(_subtitle);
    _waitingRoom = checkBox(c, "box_enableWaitingRoom");
    _waitingRoomHint = hintButton(c, "waitcomment_btn");
    auto *waitingRow = new QHBoxLayout;
    waitingRow->setSpacing(4);
    waitingRow->addWidget(_waitingRoom);
    waitingRow->addWidget(_waitingRoomHint);
    waitingRow->addStretch();
    switches->addLayout(waitingRow);
    _scheduledNote1 = label(c, "label_15");
    _scheduledNote1->setWordWrap(true);
    switches->addWidget(_scheduledNote1);
    _enterBeforeHost = checkBox(c, "box_allowEnterBeforePresenter");
    switches->addWidget(_enterBeforeHost);
    _scheduledNote2 = label(c, "label_16");
    _scheduledNote2->setWordWrap(true);
    switches->addWidget(_scheduledNote2);
    _forceCamera = checkBox(c, "cb_forceOnCamera");
    switches->addWidget(_forceCamera);
    // Box and hint sit in a widget of their own so that onCapabilityUpdated can hide both with one
    // call.
    _ownerInviteRow = new QWidget(c);
    _ownerInviteRow->setObjectName(QStringLiteral("widget_4"));
    auto *ownerRow = new QHBoxLayout(_ownerInviteRow);
    ownerRow->setContentsMargins(0, 0, 0, 0);
    ownerRow->setSpacing(4);
    _onlyOwnerInvite = checkBox(_ownerInviteRow, "box_onlyOwnerInvite");
    _ownerInviteHint = hintButton(_ownerInviteRow, "onlyOwnerInvite_tips_btn");
    ownerRow->addWidget(_onlyOwnerInvite);
    ownerRow->addWidget(_ownerInviteHint);
    ownerRow->addStretch();
    switches->addWidget(_ownerInviteRow);
    _inoutReminder = checkBox(c, "box_inoutReminder");
    switches->addWidget(_inoutReminder);
    _displayConfNo = checkBox(c, "box_displayConfNo");
    switches->addWidget(_displayConfNo);
    _onlyScheduledCall = checkBox(c, "box_onlyScheduledCall");
    _scheduledCallHint = hintButton(c, "onlyScheduleCall_tips_btn");
    auto *scheduledRow = new QHBoxLayout;
    scheduledRow->setSpacing(4);
    scheduledRow->addWidget(_onlyScheduledCall);
    scheduledRow->addWidget(_scheduledCallHint);
    scheduledRow->addStretch();
    switches->addLayout(scheduledRow);

    // The recording switches of the room belong to the recording page; this section never shows.
    _recordSection = new QWidget(c);
    // Its boxes still carry names and keys: refreshPage fills them and _formState includes them
    // like the visible ones.
    _recordSection->setObjectName(QStringLiteral("record_widget"));
    auto *recordColumn = new QVBoxLayout(_recordSection);
    recordColumn->setContentsMargins(0, 0, 0, 0);
    _recordHeading = label(_recordSection, "label_record");
    recordColumn->addWidget(_recordHeading);
    _hrRecord = checkBox(_recordSection, "box_hrRecord");
    _onlyMainImage = checkBox(_recordSection, "box_onlyMainImage");
    _addDeviceName = checkBox(_recordSection, "box_addDeviceName");
    _multipleRecord = checkBox(_recordSection, "box_multipleRecord");
    _separateRecordAudio = checkBox(_recordSection, "box_separateRecordAudio");
    _allowSeparateRecord = checkBox(_recordSection, "box_allowSeparateRecord");
    _forceRecord = checkBox(_recordSection, "box_forceRecord");
    _transcription = checkBox(_recordSection, "box_transcription");
    for (QCheckBox *box : {_hrRecord, _onlyMainImage, _addDeviceName, _multipleRecord, _separateRecordAudio,
                           _allowSeparateRecord, _forceRecord, _transcription})
        recordColumn->addWidget(box);
    column->addWidget(_recordSection);

    _securityLabel = label(c, "label_12");
    column->addWidget(_securityLabel);
    _encryptLabel = label(c, "label_14");
    // The three buttons exclude each other because they share this parent. Another radio button
    // placed directly on it would join the group.
    _encryptAuto = new QRadioButton(c);
    _encryptAuto->setObjectName(QStringLiteral("rb_encryptAuto"));
    _encryptAes256 = new QRadioButton(c);
    _encryptAes256->setObjectName(QStringLiteral("rb_encryptAES256"));
    _encryptSm4 = new QRadioButton(c);
    _encryptSm4->setObjectName(QStringLiteral("rb_encryptSM4"));
    QHBoxLayout *encryptRow = row(column, _encryptLabel);
    encryptRow->addWidget(_encryptAuto);
    encryptRow->addWidget(_encryptAes256);
    encryptRow->addWidget(_encryptSm4);
    encryptRow->addStretch();

    _advanceSection = new QWidget(c);
    _advanceSection->setObjectName(QStringLiteral("widget_Advance"));
    auto *advanceColumn = new QVBoxLayout(_advanceSection);
    advanceColumn->setContentsMargins(0, 0, 0, 0);
    _advanceHeading = label(_advanceSection, "label_advance");
    _translate = checkBox(_advanceSection, "box_translate");
    advanceColumn->addWidget(_advanceHeading);
    advanceColumn->addWidget(_translate);
    column->addWidget(_advanceSection);

    _watermarkSection = new QWidget(c);
    _watermarkSection->setObjectName(QStringLiteral("widget_watermark"));
    auto *watermarkColumn = new QVBoxLayout(_watermarkSection);
    watermarkColumn->setContentsMargins(0, 0, 0, 0);
    _watermarkHeading = label(_watermarkSection, "label_watermark");
    _watermark = checkBox(_watermarkSection, "box_watermark");
    _invisibleWatermark = checkBox(_watermarkSection, "box_invisibleWatermark");
    watermarkColumn->addWidget(_watermarkHeading);
    watermarkColumn->addWidget(_watermark);
    watermarkColumn->addWidget(_invisibleWatermark);
    column->addWidget(_watermarkSection);

    _shareSection = new QWidget(c);
    _shareSection->setObjectName(QStringLiteral("widget_share_content"));
    auto *shareColumn = new QVBoxLayout(_shareSection);
    shareColumn->setContentsMargins(0, 0, 0, 0);
    _shareLabel = label(_shareSection, "lb_share");
    shareColumn->addWidget(_shareLabel);
    _contentLiveSection = new QWidget(_shareSection);
    _contentLiveSection->setObjectName(QStringLiteral("widget_content_live"));
    auto *liveColumn = new QVBoxLayout(_contentLiveSection);
    liveColumn->setContentsMargins(0, 0, 0, 0);
    _contentLive = checkBox(_contentLiveSection, "box_content_live");
    _contentOnHoldHint = hintButton(_contentLiveSection, "bt_content_on_hold_comment");
    auto *liveRow = new QHBoxLayout;
    liveRow->setSpacing(4);
    liveRow->addWidget(_contentLive);
    liveRow->addWidget(_contentOnHoldHint);
    liveRow->addStretch();
    liveColumn->addLayout(liveRow);
    _contentOnHold = checkBox(_contentLiveSection, "box_content_on_hold");
    liveColumn->addWidget(_contentOnHold);
    shareColumn->addWidget(_contentLiveSection);
    column->addWidget(_shareSection);
    column->addStretch();

    // Last, because it writes to the widgets created above and would meet unset pointers any
    // earlier.
    _retranslate();
}

void ConferenceSettingsPage::_retranslate()
{
    // Sets captions and hints only, so it can run on a language change without touching what the
    // person typed. The combo boxes have their own method, since their lists are still empty when
    // _buildForm calls this one.
    _nameLabel->setText(tr("名称"));
    _numberLabel->setText(tr("会议号"));
    _capacityLabel->setText(tr("容量"));
    // Before the first capacity answer there is no server text to pick from, so a fixed text
    // stands in.
    if (m_hasCapacity)
        _capacity->setText(_capacityText());
    else
        _capacity->setText(tr("<html><head/><body><p>单位所有用户共享方</p></body></html>"));
    _upgradeButton->setText(tr("立即升级"));
    _meetingPasswordLabel->setText(tr("入会密码"));
    _meetingPasswordWarning->setText(tr("仅支持6位数字的密码"));
    _meetingPassword->setPlaceholderText(tr("6位数字（为保证会议安全，请设置入会密码）"));
    _hostPasswordLabel->setText(tr("主持密码"));
    // isHidden asks for the warning's own flag, not whether the page is on screen, so a language
    // change on a page in the background still picks the right text. A warning that is showing
    // keeps its reason, empty or wrong length, as eventFilter chose it.
    if (_hostPasswordWarning->isHidden())
        _hostPasswordWarning->setText(tr("仅支持6位数字的密码"));
    else
        _hostPasswordWarning->setText(_hostPassword->text().isEmpty() ? tr("主持密码不能为空")
                                                                      : tr("仅支持6位数字密码"));
    _hostPassword->setPlaceholderText(tr("6位数字（必填）"));
    _autoMuteLabel->setText(tr("入会静音模式"));
    _callScopeLabel->setText(tr("允许呼入"));
    _callLabel->setText(tr("通话"));
    _subtitle->setText(tr("通话字幕"));
    _waitingRoom->setText(tr("开启等候室"));
    _scheduledNote1->setText(tr("您在此处的更改将应用于该会议号所有已预约的会议"));
    _scheduledNote2->setText(tr("您在此处的更改将应用于该会议号所有已预约的会议"));
    _enterBeforeHost->setText(tr("允许在主持人入会前加入"));
    _forceCamera->setText(tr("参会者入会时必须开启摄像头"));
    _onlyOwnerInvite->setText(tr("仅主持人可发起会议邀请"));
    _inoutReminder->setText(tr("显示参会者入会和退会动态"));
    _displayConfNo->setText(tr("显示会议号"));
    _onlyScheduledCall->setText(tr("仅允许预约呼叫"));
    _recordHeading->setText(tr("录制设置"));
    _hrRecord->setText(tr("超高清录制（1080P）"));
    _onlyMainImage->setText(tr("只录制主会场或发言者画面"));
    _addDeviceName->setText(tr("录制视频中叠加终端名称"));
    _multipleRecord->setText(tr("允许多路录制"));
    _separateRecordAudio->setText(tr("所有入会终端声音单独录制"));
    _allowSeparateRecord->setText(tr("所有入会终端单独录制"));
    _forceRecord->setText(tr("强制录制"));
    _transcription->setText(tr("自动生成会议纪要"));
    _securityLabel->setText(tr("安全设置"));
    _encryptLabel->setText(tr("媒体加密"));
    _encryptAuto->setText(tr("自适应"));
    _encryptAes256->setText(QStringLiteral("AES 256"));
    _encryptSm4->setText(QStringLiteral("SM4"));
    _advanceHeading->setText(tr("高级设置"));
    _translate->setText(tr("同声传译"));
    _watermarkHeading->setText(tr("会议水印设置"));
    _watermark->setText(tr("开启明水印"));
    _invisibleWatermark->setText(tr("会议中的画面嵌入隐形水印"));
    _shareLabel->setText(tr("内容共享"));
    _contentLive->setText(tr("会议允许多路内容共享"));
    _contentOnHold->setText(tr("需要管理员广播才能收看内容共享"));
}

void ConferenceSettingsPage::_retranslateCombos()
{
    // Entries are renamed in place. Clearing and refilling the list would move the current index,
    // and the mute mode and the call scope are worked out from the position.
    const QStringList autoMute = {tr("智能静音（第6位以后的与会者自动静音）"),
                                  tr("全部静音（所有参会者入会后自动静音）"), tr("不静音")};
    for (int i = 0; i < autoMute.size() && i < _autoMute->count(); ++i)
        _autoMute->setItemText(i, autoMute.at(i));
    // The number of entries tells whether the address book entry is there. The order must stay the
    // one _setupComboBoxes uses.
    const QStringList scopes = _callScope->count() == 3
                                   ? QStringList{tr("所有用户"), tr("通讯录用户"), tr("所有非匿名用户")}
                                   : QStringList{tr("所有用户"), tr("所有非匿名用户")};
    for (int i = 0; i < scopes.size() && i < _callScope->count(); ++i)
        _callScope->setItemText(i, scopes.at(i));
}

void ConferenceSettingsPage::_setupComboBoxes()
{
    for (QComboBox *box : {_autoMute, _callScope}) {
        box->setStyle(KyComboBox::plainStyle());
        box->setView(new QListView(box));
        // Tab focus leaves out focus by wheel, so scrolling over a box does not focus it and
        // eventFilter can drop the wheel event.
        box->setFocusPolicy(Qt::TabFocus);
        box->installEventFilter(this);
    }
    // The position of an entry is the room's autoMute value, so reordering these texts would
    // change what gets saved.
    _autoMute->addItems(
        {tr("智能静音（第6位以后的与会者自动静音）"), tr("全部静音（所有参会者入会后自动静音）"), tr("不静音")});
    _callScope->addItem(tr("所有用户"));
    if (m_addressBookScope)
        _callScope->addItem(tr("通讯录用户"));
    _callScope->addItem(tr("所有非匿名用户"));
}

void ConferenceSettingsPage::_connectControls()
{
    // Controls of one kind share one handler, which tells them apart by sender(). Calling a
    // handler directly would therefore do nothing or hit the wrong branch.
    for (QLineEdit *edit : {_name, _meetingPassword, _hostPassword})
        connect(edit, &QLineEdit::textChanged, this, &ConferenceSettingsPage::onLineEditTextChanged);
    // Every check box, the content-sharing pair included, is connected once, here.
    for (QCheckBox *box : _scrollContents->findChildren<QCheckBox *>())
        connect(box, &QCheckBox::stateChanged, this, &ConferenceSettingsPage::onCheckBoxStateChanged,
                Qt::UniqueConnection);
    for (QRadioButton *button : {_encryptAuto, _encryptAes256, _encryptSm4})
        connect(button, &QRadioButton::toggled, this, &ConferenceSettingsPage::onEncryptToggled);
    for (QComboBox *box : {_autoMute, _callScope})
        connect(box, &QComboBox::currentTextChanged, this, &ConferenceSettingsPage::onComboBoxTextChanged);
    connect(_upgradeButton, &QPushButton::clicked, this, &ConferenceSettingsPage::onContentUpdateClicked);
}

void ConferenceSettingsPage::_attachHint(QPushButton *button, HintKind kind)
{
    // The watcher is a child of the button and goes away with it. Attach once per button: a second
    // watcher would run the show and hide actions twice.
    auto *watcher = new ButtonHoverWatcher(button);
    watcher->setEnterAction([this, kind] { showHintBubble(kind); });
    watcher->setLeaveAction([this, kind] { hideHintBubble(kind); });
    button->installEventFilter(watcher);
}

// ---------------------------------------------------------------------------------------------------------------------
// Loading and filling

void ConferenceSettingsPage::pageWillAppear()
{
    logMessage("UI", 3, "%s Enter", "ConferenceSettingsPage::pageWillAppear");
    ++m_appearCount;
    // Closes the gate until the new record arrives. It also tells onMeetingRoomConfig that this is
    // a fresh load, so nothing left in the form from the last visit is carried over.
    m_loaded = false;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getMeetingRoomConfig();
    // The number known from the cache or an earlier load lets the scheduled-call switch be asked
    // for at once. onMeetingRoomConfig asks again with the number it ends up with.
    const QString number = utf8(m_meetingRoom.meetingNumber);
    if (number.size() >= kKnownNumberMinLength)
        adaptor->getConfigForChargeMeeting(number);
}

void ConferenceSettingsPage::pageWillDisappear()
{
    logMessage("UI", 3, "%s Enter", "ConferenceSettingsPage::pageWillDisappear");
    ++m_disappearCount;
    // Sends without waiting for the save delay. hideEvent does the same, so a page hidden in some
    // other way still sends its edits.
    saveConfConfig();
}

void ConferenceSettingsPage::onMeetingRoomConfig(const KyCloudMeetingRoomResult &result)
{
    // The signal also answers requests made by other pages. While this page is not visible the
    // answer is skipped, and pageWillAppear requests a new one.
    if (!isVisible())
        return;
    // Another page may reload the room while this one is open and edited (the start page does after each save):
    // what the person changed since the last load stays in the form and stays to be sent.
    const bool keepEdits = m_loaded;
    // Both snapshots must be taken before refreshPage, which overwrites m_loadedForm as well as
    // the widgets.
    const FormState loaded = m_loadedForm;
    const FormState shown = _formState();
    m_meetingRoom = result;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // A failed answer is not stored. refreshPage then replaces the failed result in m_meetingRoom
    // with the cached record, so the form and the number used below come from the last good load.
    if (result.code == 0)
        adaptor->setMeetingRoomConfig(result);
    // Order matters: refreshPage clears the pending edits and opens the gate, and _keepEditsSince
    // then sets the widgets with the gate open, so that the ordinary handlers record the kept
    // edits again.
    refreshPage();
    if (keepEdits)
        _keepEditsSince(loaded, shown);
    const QString number = utf8(m_meetingRoom.meetingNumber);
    adaptor->getConfigForChargeMeeting(number);
    adaptor->getMeetingCapacity(number);
}

void ConferenceSettingsPage::refreshPage()
{
    // Fills the form from the adaptor's cached record and drops unsent edits. It runs after a load
    // and after a failed save. The gate closes first because nearly every call below makes a
    // control report a change.
    m_loaded = false;
    const KyCloudMeetingRoomResult cached = PyxaSdkAdaptor::getInstance()->meetingRoomConfig();
    // The form shows the cached record, so edits are measured against it from here on.
    m_meetingRoom = cached;
    // Refers into the local copy above, so it stays valid even if the adaptor's record is replaced
    // meanwhile.
    const PyxaSDK::KyMeetingRoomConfig &config = cached.roomConfig;

    _name->setText(utf8(cached.displayName));
    _meetingNumber->setText(utf8(cached.meetingNumber));
    _meetingPassword->setText(utf8(cached.password));
    _hostPassword->setText(utf8(cached.meetingControlPassword));
    // The warnings spoke about the texts just replaced.
    _meetingPasswordWarning->hide();
    _hostPasswordWarning->hide();

    // Only digits can be typed; the length is checked when the field is left.
    const QRegularExpression digits(QStringLiteral("[0-9][0-9]+$"));
    // The pattern sets no upper length: seven digits pass it and are caught by the length checks.
    // A single digit counts as an unfinished match, so typing can start. The method runs on each
    // load, hence the test for an existing validator.
    for (QLineEdit *edit : {_meetingPassword, _hostPassword}) {
        if (!edit->validator())
            edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }

    // None checked unless the value names one exactly.
    const QString encrypt = utf8(config.mediaEncrypt);
    // An exclusive group does not let its checked button be switched off by code, so exclusivity
    // is lifted to clear all three and restored once the right one is set.
    for (QRadioButton *button : {_encryptAuto, _encryptAes256, _encryptSm4}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    if (encrypt == QLatin1String("AUTO"))
        _encryptAuto->setChecked(true);
    else if (encrypt == QLatin1String("AES256"))
        _encryptAes256->setChecked(true);
    else if (encrypt == QLatin1String("SM4"))
        _encryptSm4->setChecked(true);
    for (QRadioButton *button : {_encryptAuto, _encryptAes256, _encryptSm4})
        button->setAutoExclusive(true);

    // Hidden, yet still set from the room's value, so that updateWatermark keeps its share: with 3
    // loaded, clearing the visible watermark gives 2 and not 0.
    _invisibleWatermark->hide();
    _advanceSection->setVisible(cached.canTranslate);
    _translate->setChecked(config.translate);
    logMessage("UI", 2, "isShowSubtitle: %d, isEnableSubtitle: %d", int(cached.isShowSubtitle), int(config.subtitle));
    _subtitle->setVisible(cached.isShowSubtitle);
    _subtitle->setChecked(config.subtitle);

    _multipleRecord->setVisible(cached.canMultipleRecord);
    _separateRecordAudio->setVisible(cached.canSeparateRecordAudio);
    _allowSeparateRecord->setVisible(cached.canAllowSeparateRecord);
    _forceRecord->setVisible(cached.canForceRecord);
    _hrRecord->setChecked(config.hrRecord);
    _onlyMainImage->setChecked(config.onlyMainImage != 0);
    _addDeviceName->setChecked(config.addDeviceName);
    _multipleRecord->setChecked(config.multipleRecord != 0);
    _separateRecordAudio->setChecked(config.separateRecordAudio);
    _allowSeparateRecord->setChecked(config.allowSeparateRecord);
    _forceRecord->setChecked(config.forceRecord);
    _transcription->setVisible(cached.canTranscription);
    _transcription->setChecked(config.transcription);

    _setCallScopePosition(config.allowCallScope);
    _autoMute->setCurrentIndex(cached.autoMute);
    // Hiding the section as a whole also covers the boxes inside it that were made visible above
    // according to the room's rights.
    _recordSection->hide();
    // The form now shows the cached record, so nothing in it differs from what the service has. A
    // caller that wants to keep edits must put them back afterwards.
    m_edits->pending().clear();

    // These are set before the edit gate opens, so that showing the loaded values is never taken for an edit.
    setWatermarkChecks(config.watermark);
    // Reads the working copy, which was replaced with the cached record above.
    setupContentShare();
    _waitingRoom->setChecked(config.enableWaitingRoom);
    _enterBeforeHost->setChecked(config.allowEnterBeforePresenter);
    _inoutReminder->setChecked(config.inoutReminder);
    _displayConfNo->setChecked(config.displayConfNo);
    _forceCamera->setVisible(cached.canForceVideoOn);
    _forceCamera->setChecked(config.forceVideoOn);
    _onlyOwnerInvite->setChecked(config.onlyOwnerInvite);
    // Opened after the last value is set. The scheduled-call box is not filled here: its state
    // comes with the charge-meeting answer.
    m_loaded = true;
    // The baseline for _keepEditsSince; taken any earlier, it would report loaded values as edits.
    m_loadedForm = _formState();
}

ConferenceSettingsPage::FormState ConferenceSettingsPage::_formState() const
{
    // The kind of value follows the widget: text for line edits, the index for combo boxes, a bool
    // for buttons. _keepEditsSince converts back by the same rule, so extend both together.
    FormState state;
    for (QLineEdit *edit : {_name, _meetingPassword, _hostPassword})
        state.insert(edit, edit->text());
    for (QComboBox *box : {_autoMute, _callScope})
        state.insert(box, box->currentIndex());
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{_encryptAuto, _encryptAes256, _encryptSm4,
                                                                            _watermark, _invisibleWatermark})
        state.insert(button, button->isChecked());
    for (auto it = checkBoxKeys().cbegin(); it != checkBoxKeys().cend(); ++it) {
        if (auto *box = findChild<QCheckBox *>(it.key()))
            state.insert(box, box->isChecked());
    }
    return state;
}

void ConferenceSettingsPage::_keepEditsSince(const FormState &loaded, const FormState &shown)
{
    // Compares the form as last loaded with the form as shown before the reload. With "A" loaded,
    // "B" typed and "C" now on the server, the field gets "B" back and its handler records it
    // against "C". Had the field still shown "A", "C" would stay.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        QWidget *widget = it.key();
        const QVariant &value = it.value();
        if (loaded.value(widget) == value)
            continue; // not edited since the last load: the reloaded value stands
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setText(value.toString());
        } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            box->setCurrentIndex(value.toInt());
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            // The chosen button decides; the one turned off follows from the group.
            if (value.toBool())
                radio->setChecked(true);
        } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            // Goes through onCheckBoxStateChanged, so its side effects, such as clearing the
            // opposite recording switch, apply here as well.
            check->setChecked(value.toBool());
        }
    }
}

void ConferenceSettingsPage::_setCallScopePosition(int32_t scope)
{
    // With three entries scopes 1, 2 and 3 sit at positions 0, 1 and 2; without the address book
    // entry scope 3 sits at position 1. A value outside 1 to 3 falls back to position 0, all
    // users.
    int position = 0;
    if (scope >= kScopeAllUsers && scope <= kScopeNonAnonymous) {
        position = scope - 1;
        if (!m_addressBookScope && scope == kScopeNonAnonymous)
            position = 1;
    }
    // Keeps the index within the list; on an empty list it becomes -1, which means no selection.
    _callScope->setCurrentIndex(qMin(position, _callScope->count() - 1));
}

void ConferenceSettingsPage::setWatermarkChecks(int32_t watermark)
{
    // 1 is the visible mark, 2 the invisible one and 3 both; other values clear both boxes.
    // updateWatermark does the reverse sum.
    const bool visible = watermark == 1 || watermark == 3;
    const bool invisible = watermark == 2 || watermark == 3;
    _watermark->setChecked(visible);
    _invisibleWatermark->setChecked(invisible);
}

void ConferenceSettingsPage::setupContentShare()
{
    // Runs at construction, on each refresh and for each client configuration, so it must give the
    // same result when repeated and must not record anything.
    const bool offered = PyxaSdkAdaptor::getInstance()->isContentLiveEnabled();
    _shareLabel->setVisible(offered);
    _contentLiveSection->setVisible(offered);
    _contentOnHold->hide();
    if (!offered)
        return;
    // Before the visibility is decided below, because the on-hold box shows only while the live
    // box is checked.
    _setContentShareChecks();
    // The hidden box keeps its space, so the rest of the form does not jump when the live box is
    // switched.
    QSizePolicy policy = _contentOnHold->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    _contentOnHold->setSizePolicy(policy);
    _contentOnHold->setVisible(_contentLive->isChecked());
}

void ConferenceSettingsPage::_setContentShareChecks()
{
    // From the working copy: it equals the cached record after a load and keeps an unsent edit meanwhile.
    const bool live = m_meetingRoom.roomConfig.enableContentLive;
    const bool onHold = m_meetingRoom.roomConfig.enableContentLiveOnHold;
    if (_contentLive->isChecked() != live)
        _setCheckedQuietly(_contentLive, live);
    if (_contentOnHold->isChecked() != onHold)
        _setCheckedQuietly(_contentOnHold, onHold);
}

void ConferenceSettingsPage::_setCheckedQuietly(QCheckBox *box, bool checked)
{
    // The old gate state is put back rather than set to true: this also runs inside refreshPage,
    // where opening the gate early would turn the remaining values into edits. The change is
    // reported during setChecked, so the handler sees the closed gate and its side effects are
    // skipped too.
    const bool loaded = m_loaded;
    m_loaded = false;
    box->setChecked(checked);
    m_loaded = loaded;
}

// ---------------------------------------------------------------------------------------------------------------------
// Edits

void ConferenceSettingsPage::_record(const QString &key, const QVariant &value)
{
    // Other methods count on the working copy holding the new value afterwards: updateWatermark
    // compares with it, and the charge-meeting answer takes the new switch from it.
    m_edits->record(m_meetingRoom, key, value);
}

void ConferenceSettingsPage::_restore(const QString &key)
{
    // Undoes an edit in both places, the pending list that will be sent and the working copy. The
    // widget is left alone, so a half-typed text stays as it is.
    m_edits->pending().remove(key);
    MeetingRoomFields::apply(m_meetingRoom, key,
                             MeetingRoomFields::value(PyxaSdkAdaptor::getInstance()->meetingRoomConfig(), key));
}

void ConferenceSettingsPage::onCheckBoxStateChanged(int state)
{
    if (!m_loaded)
        return;
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    // A partly checked state would count as checked.
    const bool checked = state != Qt::Unchecked;
    const QString name = box->objectName();

    // These two have no entry in the key table and would be dropped as unknown below, so they are
    // handled first.
    if (box == _watermark || box == _invisibleWatermark) {
        updateWatermark();
        scheduleSave();
        return;
    }
    const QString key = checkBoxKeys().value(name);
    if (key.isEmpty())
        return;
    _record(key, MeetingRoomFields::checkValue(key, checked));

    // The two separate-recording switches exclude each other. Clearing the other one re-enters
    // this handler, which records its change as well; it ends there, since both branches need a
    // checked box.
    if (box == _separateRecordAudio && checked && _allowSeparateRecord->isChecked())
        _allowSeparateRecord->setChecked(false);
    else if (box == _allowSeparateRecord && checked && _separateRecordAudio->isChecked())
        _separateRecordAudio->setChecked(false);
    // On hold makes sense only with live sharing. Clearing it re-enters the handler and records
    // that change, so both switches are sent.
    if (box == _contentLive) {
        _contentOnHold->setVisible(checked);
        if (!checked && _contentOnHold->isChecked())
            _contentOnHold->setChecked(false);
    }
    // Recorded first and then taken out of the pending edits at once by saveChargeMeetingConfig;
    // the delayed room save is not started for it.
    if (box == _onlyScheduledCall) {
        saveChargeMeetingConfig();
        return;
    }
    scheduleSave();
}

void ConferenceSettingsPage::updateWatermark()
{
    // Both boxes checked give 1 + 2 = 3, the visible one alone 1, the invisible one alone 2.
    const int32_t value = (_watermark->isChecked() ? 1 : 0) + (_invisibleWatermark->isChecked() ? 2 : 0);
    if (value != m_meetingRoom.roomConfig.watermark)
        _record(QStringLiteral("watermark"), int(value));
    // The boxes already show this value, so setting them again changes no state and does not
    // re-enter the handler.
    setWatermarkChecks(value);
}

void ConferenceSettingsPage::onComboBoxTextChanged(const QString &text)
{
    if (!m_loaded)
        return;
    QString key;
    int value = 0;
    if (sender() == _autoMute) {
        key = QStringLiteral("autoMute");
        // The position is the value here. An unknown text gives -1 and is dropped below.
        value = _autoMute->findText(text);
    } else if (sender() == _callScope) {
        key = QStringLiteral("allowCallScope");
        // With three entries positions 0 to 2 become scopes 1 to 3. With two, position 1 must
        // become 3 and not 2, since the address book entry is missing.
        const int position = _callScope->findText(text);
        if (_callScope->count() == 3)
            value = position + 1;
        else
            value = position == 0 ? kScopeAllUsers : kScopeNonAnonymous;
    }
    if (key.isEmpty() || value < 0)
        return;
    // Back at the room's saved value there is nothing to send.
    if (MeetingRoomFields::value(PyxaSdkAdaptor::getInstance()->meetingRoomConfig(), key).toInt() == value)
        _restore(key);
    else
        _record(key, value);
    // Also after a restore, because other edits may still be pending.
    scheduleSave();
}

void ConferenceSettingsPage::onEncryptToggled(bool checked)
{
    // Of one choice the button turned off reports first; the button turned on decides.
    if (!m_loaded || !checked)
        return;
    // The texts must be the same ones refreshPage compares with, or a saved choice would come back
    // with no button checked.
    QString value;
    if (sender() == _encryptAuto)
        value = QStringLiteral("AUTO");
    else if (sender() == _encryptAes256)
        value = QStringLiteral("AES256");
    else if (sender() == _encryptSm4)
        value = QStringLiteral("SM4");
    else
        return;
    const QString key = QStringLiteral("mediaEncrypt");
    // Choosing the saved encryption again withdraws the edit instead of sending an unchanged
    // value.
    if (utf8(PyxaSdkAdaptor::getInstance()->meetingRoomConfig().roomConfig.mediaEncrypt) == value)
        _restore(key);
    else
        _record(key, value);
    scheduleSave();
}

void ConferenceSettingsPage::onLineEditTextChanged(const QString &text)
{
    // Typing records the edit but does not start a save; eventFilter does that when the field is
    // left. A save started by another control can still fire meanwhile, so a text that is not
    // acceptable must not stay pending.
    if (!m_loaded)
        return;
    const KyCloudMeetingRoomResult cached = PyxaSdkAdaptor::getInstance()->meetingRoomConfig();
    if (sender() == _name) {
        const QString key = QStringLiteral("displayName");
        // An empty name is never sent; a name typed back to the saved one has nothing to send.
        if (text.isEmpty() || text == utf8(cached.displayName))
            _restore(key);
        else
            _record(key, text);
    } else if (sender() == _meetingPassword) {
        // Each keystroke records first and the length rule then withdraws: "1234" leaves nothing
        // pending, "654321" stays, and an emptied field stays too, which removes the password.
        const QString key = QStringLiteral("password");
        if (text == utf8(cached.password))
            _restore(key);
        else
            _record(key, text);
        // No password (the room then has none) or six digits.
        if (!text.isEmpty() && text.size() != kPasswordLength)
            _restore(key);
    } else if (sender() == _hostPassword) {
        // Unlike the meeting password, an empty text is not recorded, and since its length is not
        // six the saved password is restored in the working copy.
        const QString key = QStringLiteral("meetingControlPassword");
        if (text == utf8(cached.meetingControlPassword))
            _restore(key);
        else if (!text.isEmpty())
            _record(key, text);
        // The host password is required: six digits.
        if (text.size() != kPasswordLength)
            _restore(key);
    }
}

bool ConferenceSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A combo box without focus ignores the wheel, so scrolling the long page with the pointer
    // over it does not change a setting.
    if (event->type() == QEvent::Wheel) {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (box && !box->hasFocus())
            return true;
    }
    if (event->type() == QEvent::FocusOut &&
        (watched == _name || watched == _meetingPassword || watched == _hostPassword || watched == _autoMute ||
         watched == _callScope)) {
        // The warnings wait until the field is left, so they do not flash while the first digits
        // are typed. An empty meeting password is allowed; an empty host password is not and gets
        // its own text.
        if (watched == _meetingPassword) {
            const int length = _meetingPassword->text().size();
            _meetingPasswordWarning->setVisible(length != 0 && length != kPasswordLength);
        } else if (watched == _hostPassword) {
            const QString text = _hostPassword->text();
            _hostPasswordWarning->setVisible(text.size() != kPasswordLength);
            _hostPasswordWarning->setText(text.isEmpty() ? tr("主持密码不能为空") : tr("仅支持6位数字密码"));
        }
        scheduleSave();
    }
    // The focus-out is passed on, so the widget still does its own handling of it.
    return BasePagerWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------------
// Saving

void ConferenceSettingsPage::scheduleSave()
{
    m_edits->scheduleSave();
}

void ConferenceSettingsPage::saveConfConfig()
{
    // The room is addressed by its id. The callback receives the fields of this very request,
    // which _onSaveResult needs to tell them from later edits.
    m_edits->send(utf8(m_meetingRoom.id), [this](int code, const QVariantMap &sent) { _onSaveResult(code, sent); });
}

void ConferenceSettingsPage::_onSaveResult(int code, const QVariantMap &sent)
{
    if (code != 0) {
        // Back to what the service has; unsent edits go with it. After the page was left the next load reloads.
        if (isVisible())
            refreshPage();
        return;
    }
    // Takes the map that was sent and not the working copy, which may already hold newer edits the
    // service has not seen.
    MeetingRoomEdits::commitSaved(sent);
}

void ConferenceSettingsPage::saveChargeMeetingConfig()
{
    // Taking the key out of the pending edits below keeps the room save from sending the switch a
    // second time. The outcome comes back in onUpdateChargeMeetingConfConfigJson.
    const QString key = QStringLiteral("onlyScheduledCall");
    if (!m_edits->pending().contains(key))
        return;
    // The charge-meeting service gets this one switch; the other edits wait for the room save.
    const QVariantMap change = {{key, m_edits->pending().take(key)}};
    // This service is addressed by the meeting number, while the room save uses the room id.
    PyxaSdkAdaptor::getInstance()->updateConfigForChargeMeeting(JsonHelper::serializeStr(change),
                                                                utf8(m_meetingRoom.meetingNumber));
}

void ConferenceSettingsPage::onGetChargeMeetingConfConfigJson(const KyOnlySchemeMeetingInfo &info)
{
    if (info.code != 0)
        return;
    // The flags arrive as text, so an empty or missing value reads as off.
    const bool onlyScheduled = textFlag(info.onlyScheduledCall);
    m_meetingRoom.roomConfig.onlyScheduledCall = onlyScheduled;
    const bool approval = textFlag(info.approvalRequired);
    // When meetings need approval the switch is not the person's to change: the box is disabled,
    // takes the matching check image, and the hint gives the reason.
    _scheduledCallHint->setVisible(approval);
    _onlyScheduledCall->setEnabled(!approval);
    _onlyScheduledCall->setStyleSheet(
        QLatin1String(approval ? kScheduledCallDisabledStyle : kScheduledCallEnabledStyle));
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Reads the record, changes one field and stores it back, so the other cached settings
    // survive.
    KyCloudMeetingRoomResult cached = adaptor->meetingRoomConfig();
    cached.roomConfig.onlyScheduledCall = onlyScheduled;
    adaptor->setMeetingRoomConfig(cached);
    // Quietly, because an open gate would take the server's own answer for an edit and send it
    // straight back.
    _setCheckedQuietly(_onlyScheduledCall, onlyScheduled);
}

void ConferenceSettingsPage::onUpdateChargeMeetingConfConfigJson(const KyBaseResult &result)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyCloudMeetingRoomResult cached = adaptor->meetingRoomConfig();
    // A refused change goes back to the cached value in both the working copy and the box. Nothing
    // is pending any more, since the key was taken out on sending.
    if (result.code != 0) {
        m_meetingRoom.roomConfig.onlyScheduledCall = cached.roomConfig.onlyScheduledCall;
        _setCheckedQuietly(_onlyScheduledCall, cached.roomConfig.onlyScheduledCall);
        return;
    }
    // The cached record follows only after the service has accepted the change; until then it
    // holds the value to fall back to.
    cached.roomConfig.onlyScheduledCall = m_meetingRoom.roomConfig.onlyScheduledCall;
    adaptor->setMeetingRoomConfig(cached);
}

// ---------------------------------------------------------------------------------------------------------------------
// Capacity, cloud switch, capability

void ConferenceSettingsPage::onGetMeetingCapacityJson(const KyMeetingCapacityInfo &info)
{
    // A failed answer keeps the capacity shown before.
    if (info.code != 0)
        return;
    m_capacity = info;
    m_hasCapacity = true;
    // The cloud switch may have arrived before the capacity, so its current value is read here;
    // onCloudConfigChanged covers the other order.
    _updateUpgradeButton(KyCloudConfigPresenter::instance()->value(QLatin1String(kShowUpgradeKey)));
    _capacity->setText(_capacityText());
}

void ConferenceSettingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    // A change that does not name the key leaves the button as it is.
    if (changes.contains(QLatin1String(kShowUpgradeKey)))
        _updateUpgradeButton(changes.value(QLatin1String(kShowUpgradeKey)));
}

void ConferenceSettingsPage::_updateUpgradeButton(const QString &showMineCmrUpgrade)
{
    // All three must hold: the room can be upgraded, there is an address to open, and the cloud
    // switch reads "true" in exactly this spelling.
    _upgradeButton->setVisible(m_capacity.upgradable != 0 && m_capacity.upgradeUrl.length > 0 &&
                               showMineCmrUpgrade == QLatin1String("true"));
}

QString ConferenceSettingsPage::_capacityText() const
{
    // The server sends the text in three versions at once, so a language change needs a new pick
    // here but no new request.
    const QString language = UIConfig::uiLanguage();
    if (language == QLatin1String("zh_CN"))
        return utf8(m_capacity.capacityTextZhCN);
    if (language == QLatin1String("zh_TW"))
        return utf8(m_capacity.capacityTextZhTW);
    return utf8(m_capacity.capacityTextOther);
}

void ConferenceSettingsPage::onContentUpdateClicked()
{
    const QUrl url(utf8(m_capacity.upgradeUrl));
    const QString scheme = url.scheme().toLower();
    // The address comes from the server: only a web page is opened.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Logs the scheme alone, not the address. An empty address has no scheme and ends here
        // too.
        logMessage("UI", 2, "%s refused scheme:%s", "ConferenceSettingsPage::onContentUpdateClicked",
                   scheme.toUtf8().constData());
        return;
    }
    const UrlOpener &opener = urlOpener();
    if (opener)
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

void ConferenceSettingsPage::onCapabilityUpdated()
{
    // The row shows by default and goes when the server's list lacks the capability. The
    // constructor calls this only if a list has arrived, so a list still on its way does not hide
    // the row.
    if (KyCapability::instance()->isSupported(kOwnerInviteCapability))
        return;
    _ownerInviteRow->hide();
}

// ---------------------------------------------------------------------------------------------------------------------
// Hints

QPushButton *ConferenceSettingsPage::_hintButton(HintKind kind) const
{
    // There is no default branch, so a compiler can warn when a new kind is not handled. The
    // return after the switch covers a value outside the enum.
    switch (kind) {
    case HintWaitingRoom:
        return _waitingRoomHint;
    case HintScheduledCall:
        return _scheduledCallHint;
    case HintContentOnHold:
        return _contentOnHoldHint;
    case HintOwnerInvite:
        return _ownerInviteHint;
    }
    return _waitingRoomHint;
}

QPointer<KyBubbleWidget> &ConferenceSettingsPage::_bubbleFor(HintKind kind)
{
    // Returns a reference so that the callers can fill and reset the member itself. The
    // waiting-room and owner-invite hints share one bubble, which works because leaving a button
    // removes its bubble.
    switch (kind) {
    case HintScheduledCall:
        return m_scheduledCallBubble;
    case HintContentOnHold:
        return m_contentBubble;
    case HintWaitingRoom:
    case HintOwnerInvite:
        break;
    }
    return m_sharedBubble;
}

void ConferenceSettingsPage::showHintBubble(HintKind kind)
{
    QPushButton *button = _hintButton(kind);
    button->setIcon(QIcon(QLatin1String(kHintIconHover)));
    QString text;
    switch (kind) {
    case HintWaitingRoom:
        text = tr("开启等候室之后，参会者加入会议时先进入等候室等待，需要主持人批准之后正式入会");
        break;
    case HintScheduledCall:
        text = tr("系统配置了会议审批功能，默认情况下云会议室必须预约且经过审批才能使用。");
        break;
    case HintContentOnHold:
        text = tr("会议室最大允许50个成员同时发送内容");
        break;
    case HintOwnerInvite:
        text = tr("仅主持人可查看和分享会议号、密码、链接等会议信息");
        break;
    }
    QPointer<KyBubbleWidget> &bubble = _bubbleFor(kind);
    // hideHintBubble discards the bubble each time, so entering a button normally creates a new
    // one. If one is still there it is reused with the new text.
    if (!bubble) {
        if (kind == HintContentOnHold)
            bubble = new KyBubbleWidget(text, this, kBubbleArrowBottom);
        else
            bubble = new KyBubbleWidget(QString(), _scrollContents, kBubbleArrowBottom);
    }
    bubble->setText(text);
    // Text and show come before the move, because the position is worked out from the bubble's
    // size. A 16 pixel button at x 200 with a 120 pixel bubble gives 200 + 8 - 60 = 148, which
    // centres it.
    bubble->show();
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    bubble->move(topLeft.x() + button->width() / 2 - bubble->width() / 2,
                 topLeft.y() - bubble->height() + kHintBubbleLift);
}

void ConferenceSettingsPage::hideHintBubble(HintKind kind)
{
    QPointer<KyBubbleWidget> &bubble = _bubbleFor(kind);
    if (bubble) {
        bubble->close();
        bubble->deleteLater();
        // Reset at once, although the deletion waits for the event loop: a pointer that comes
        // straight back gets a new bubble and not the one about to go.
        bubble = nullptr;
    }
    // Outside the test, so the normal icon returns even if the bubble is already gone.
    _hintButton(kind)->setIcon(QIcon(QLatin1String(kHintIcon)));
}

// ---------------------------------------------------------------------------------------------------------------------
// Events

void ConferenceSettingsPage::showEvent(QShowEvent *event)
{
    // The caption changes with the language, so the width is measured again on each show. One line
    // height is added as room around the text.
    const QFontMetrics metrics(_upgradeButton->font());
    _upgradeButton->setFixedWidth(metrics.horizontalAdvance(_upgradeButton->text()) + metrics.lineSpacing());
    BasePagerWidget::showEvent(event);
}

void ConferenceSettingsPage::hideEvent(QHideEvent *event)
{
    // Catches ways of hiding the page that do not pass through pageWillDisappear.
    saveConfConfig();
    BasePagerWidget::hideEvent(event);
}

void ConferenceSettingsPage::changeEvent(QEvent *event)
{
    // Other changes, such as the style change caused by the constructor's style sheet, also arrive
    // here and go straight to the base class.
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        _retranslateCombos();
    }
    BasePagerWidget::changeEvent(event);
}
