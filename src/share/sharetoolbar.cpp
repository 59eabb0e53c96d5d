/*
 * Builds and runs the floating bar shown while a screen is being shared. The constructor creates
 * the widgets, gives seven button slots a type and a sub-state, then sizes and places the bar.
 * Setters write new state into a slot and call _render, which derives the button text from it.
 * Clicks travel the other way: _onButtonClicked turns type and sub-state into a ShareEvent and
 * emits eventReport. The "more" menu is a separate window built on first need, and the pause
 * button keeps its own two-state type beside the slots.
 */
#include "sharetoolbar.h"

#include "logmessage.h"
#include "sharetoolbarmeetinginfoprovider.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// Slot i starts with type 1 << i, so these values double as positions: 1 is slot 0, 16 is slot 4,
// 64 is slot 6. Several also equal the ShareEvent they report, so neither set of numbers can
// change alone.
constexpr int kMoreType = 1;
constexpr int kAnnotateType = 2;
constexpr int kParticipantsType = 4;
// Not a bit of its own: slot 2 takes this type in place of 4 while the user is host, and a click
// then reports event 5 instead of 4.
constexpr int kHostParticipantsType = 5;
constexpr int kShareType = 8;
constexpr int kRecordType = 16;
constexpr int kCameraType = 32;
constexpr int kMicType = 64;
// Shares slot 6 with the microphone. There is no slot 7, so only setHandUpState can bring this
// type onto the bar.
constexpr int kHandType = 128;
constexpr int kRecordIndex = 4;
constexpr int kMicIndex = 6;
constexpr int kParticipantsIndex = 2;
// Pause-button types of the strip.
constexpr int kPauseType = 1;
constexpr int kResumeType = 2;
// First count that is no longer written out: 99 shows as "99", 100 as dots.
constexpr int kReminderLimit = 100;
const char kPausedBackground[] = "background-color: #FFAD52;";
const char kNormalBackground[] = "background-color: #2394DC;";
const QString kNetworkIcon = QStringLiteral(":/icons/contentbar_net_%1.png");

// The "more" menu's entries: object name suffix = the ShareEvent it reports.
struct MoreEntry
{
    int option;
    const char *text;
};
// QT_TRANSLATE_NOOP only marks the literals for the ShareToolbar context; the lookup happens in
// tr() when the menu is built. The order matters too, since the unread badge is placed by hand
// over the last row, which must stay the chat entry.
constexpr MoreEntry kMoreEntries[] = {
    {ShareEvent_Setting, QT_TRANSLATE_NOOP("ShareToolbar", "设置")},
    {ShareEvent_Keyboard, QT_TRANSLATE_NOOP("ShareToolbar", "键盘")},
    {ShareEvent_HangUp, QT_TRANSLATE_NOOP("ShareToolbar", "挂断")},
    {ShareEvent_Chat, QT_TRANSLATE_NOOP("ShareToolbar", "聊天")},
};
} // namespace

// The order of steps is fixed: _buildForm fills the widget pointers the loop uses, the loop sets
// visibility before the mode bits hide more, and the bar gets its final size before it is centred.
ShareToolbar::ShareToolbar(QWidget *parent, const QString &screenName, bool shareJoinMode, int toolbarMode,
                           bool recording)
    : QWidget(parent, Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint),
      _screenName(screenName), _shareJoinMode(shareJoinMode), _toolbarMode(toolbarMode)
{
    // Lets eventReport carry its argument through a queued connection, which needs the type
    // registered by name at run time.
    qRegisterMetaType<ShareEvent>("ShareEvent");
    setObjectName(QStringLiteral("ShareToolbar"));
    _buildForm();
    for (int i = 0; i < kButtonCount; ++i) {
        Button &button = _buttons[i];
        button.type = 1 << i;
        button.subState = (button.type == kRecordType && recording) ? 1 : 0;
        // In share-join mode slots 0 to 3 stay visible, while record, camera and microphone are
        // hidden but still hold a type and a text.
        const bool offered = !_shareJoinMode || button.type == kMoreType || button.type == kAnnotateType ||
                             button.type == kParticipantsType || button.type == kShareType;
        button.widget->setVisible(offered);
        _render(i);
    }
    // Modes 1 and 3 share media files or other sources, which cannot pause; modes 2 and 3 cannot be annotated.
    if (_toolbarMode & 1)
        _pauseShareBtn->hide();
    // Has to follow the loop, because setVisible(true) there would bring the annotate button back.
    if (_toolbarMode & 2)
        _buttons[1].widget->hide();
    _setPauseType(kPauseType);
    setNetworkLevel(4);
    // Layouts leave out hidden widgets, so the size is taken once the visible set is settled;
    // _place then centres by that width.
    adjustSize();
    _place();
}

ShareToolbar::~ShareToolbar()
{
    // The pointer is still null if nothing ever needed the menu, and deleting null does nothing.
    delete _moreWidget;
}

// Stacks a 56-pixel row of buttons over a thin information strip. Object names set here are used
// elsewhere: the style sheet selects the option container by name, and connectSlotsByName finds
// the collapse button by it.
void ShareToolbar::_buildForm()
{
    setStyleSheet(QStringLiteral("#shareToolbarOptionContainer{background-color:#242936;}"
                                 "QToolButton{color:#CCFFFFFF;border:none;font-size:11px;}"
                                 "QToolButton:hover{color:#44B5FF;}QToolButton:disabled{color:#4CFFFFFF;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _contentWidget = new QWidget(this);
    _contentWidget->setObjectName(QStringLiteral("contentWidget"));
    auto *content = new QVBoxLayout(_contentWidget);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    outer->addWidget(_contentWidget);

    _optionContainer = new QWidget(_contentWidget);
    _optionContainer->setObjectName(QStringLiteral("shareToolbarOptionContainer"));
    _optionContainer->setAttribute(Qt::WA_StyledBackground);
    _optionContainer->setFixedHeight(56);
    auto *options = new QHBoxLayout(_optionContainer);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    auto *buttonWidget = new QWidget(_optionContainer);
    buttonWidget->setObjectName(QStringLiteral("toolbarButtonWidget"));
    auto *buttons = new QHBoxLayout(buttonWidget);
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(16);
    for (int i = 0; i < kButtonCount; ++i) {
        auto *widget = new QToolButton(buttonWidget);
        widget->setObjectName(QStringLiteral("toolbarButton_%1").arg(i));
        widget->setMinimumSize(44, 56);
        widget->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(widget);
        _buttons[i].widget = widget;
        // Captures the slot index, not the type, because slots 2 and 6 change type while the bar
        // is in use.
        connect(widget, &QToolButton::clicked, this, [this, i] { _onButtonClicked(i); });
    }
    options->addWidget(buttonWidget);
    auto *collapseBtn = new QPushButton(QStringLiteral("^"), _optionContainer);
    // This name is half of the automatic connection to on_collapseBtn_pressed; renaming only one
    // of the two leaves the button without a handler.
    collapseBtn->setObjectName(QStringLiteral("collapseBtn"));
    collapseBtn->setFixedSize(20, 56);
    options->addWidget(collapseBtn);
    content->addWidget(_optionContainer);

    // Belongs to no layout: setWaitingRoomCount sizes and moves it in the option container's
    // coordinates.
    _waitingBadge = new QLabel(_optionContainer);
    _waitingBadge->setObjectName(QStringLiteral("waitingBadge"));
    _waitingBadge->setAlignment(Qt::AlignCenter);
    _waitingBadge->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                                "border-radius: 7px; font-weight: 500; font-size: 10px;"));
    _waitingBadge->hide();
    // A child of the "more" button itself, so its position is relative to that button and it moves
    // along with it.
    _moreReminder = new QLabel(_buttons[0].widget);
    _moreReminder->setObjectName(QStringLiteral("moreReminder"));
    _moreReminder->setAlignment(Qt::AlignCenter);
    _moreReminder->setStyleSheet(QStringLiteral("background-color:#EF3737;color:#FFFFFF;border-radius:9px;"));
    _moreReminder->hide();

    _infoContainer = new QWidget(_contentWidget);
    _infoContainer->setObjectName(QStringLiteral("shareToolbarInfoContainer"));
    auto *info = new QHBoxLayout(_infoContainer);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    _pauseShareBtn = new QPushButton(_infoContainer);
    _pauseShareBtn->setObjectName(QStringLiteral("pauseShareBtn"));
    _stopShareBtn = new QPushButton(tr("停止共享"), _infoContainer);
    _stopShareBtn->setObjectName(QStringLiteral("stopShareBtn"));
    for (QPushButton *button : {_pauseShareBtn, _stopShareBtn}) {
        button->setMinimumWidth(112);
        button->setMaximumHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{background-color:#FF6666;border:none;font-size:12px;"
                                             "color:rgba(255,255,255,0.9);}QPushButton:hover{background:#E23736;}"));
    }
    auto *meetingInfo = new QWidget(_infoContainer);
    meetingInfo->setObjectName(QStringLiteral("shareToolbarMeetingInfoContainer"));
    meetingInfo->setAttribute(Qt::WA_StyledBackground);
    meetingInfo->setMinimumWidth(180);
    meetingInfo->setStyleSheet(QLatin1String(kNormalBackground));
    auto *meetingLayout = new QHBoxLayout(meetingInfo);
    meetingLayout->setContentsMargins(28, 0, 34, 0);
    meetingLayout->setSpacing(8);
    _networkInfoLabel = new QLabel(meetingInfo);
    _networkInfoLabel->setObjectName(QStringLiteral("networkInfoLabel"));
    _networkInfoLabel->setFixedSize(12, 12);
    _networkInfoLabel->setScaledContents(true);
    auto *securityLabel = new QLabel(meetingInfo);
    securityLabel->setObjectName(QStringLiteral("securityInfoLabel"));
    securityLabel->setFixedSize(12, 12);
    securityLabel->setScaledContents(true);
    securityLabel->setPixmap(QPixmap(QStringLiteral(":/icons/contentbar_lock.png")));
    _meetingNumberLabel = new QLabel(meetingInfo);
    _meetingNumberLabel->setObjectName(QStringLiteral("meetingNumberLabel"));
    _meetingNumberLabel->setAlignment(Qt::AlignCenter);
    _meetingNumberLabel->setStyleSheet(QStringLiteral("font:12px;color: #FFFFFF;"));
    meetingLayout->addStretch();
    meetingLayout->addWidget(_networkInfoLabel);
    meetingLayout->addWidget(securityLabel);
    meetingLayout->addWidget(_meetingNumberLabel);
    meetingLayout->addStretch();
    info->addWidget(_pauseShareBtn);
    info->addWidget(meetingInfo);
    info->addWidget(_stopShareBtn);
    content->addWidget(_infoContainer);

    connect(_pauseShareBtn, &QPushButton::clicked, this, &ShareToolbar::_onPauseClicked);
    // Only reports the request; the bar neither hides nor closes itself here.
    connect(_stopShareBtn, &QPushButton::clicked, this, [this] {
        logMessage("UI", 2, "%s shareToolBar stop", "ShareToolbar");
        emit eventReport(ShareEvent_StopShare);
    });
    // Must run after the children exist and have their names, since it searches them for matches
    // to slots named on_<object>_<signal>.
    QMetaObject::connectSlotsByName(this);
}

// Builds the menu at the first call and returns at once afterwards. Each method that needs the
// menu's widgets calls this first, so a chat setter can create the menu before the user has opened
// it.
void ShareToolbar::_buildMoreMenu()
{
    if (_moreWidget)
        return;
    // A top-level pop-up of its own: no parent, deleted with the bar.
    _moreWidget = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint |
                                           Qt::BypassWindowManagerHint);
    _moreWidget->setObjectName(QStringLiteral("ShareMoreWidget"));
    // The height is four entries of 30 pixels; another entry needs a larger value here and a new
    // badge position below.
    _moreWidget->setFixedSize(108, 120);
    _moreWidget->setStyleSheet(QStringLiteral("QWidget#ShareMoreWidget{background-color:#141414;}"
                                              "QPushButton{background-color:#141414;border:none;font:12px;"
                                              "color:#FFFFFF;}QPushButton:hover{background-color:#2394DC;}"));
    auto *layout = new QVBoxLayout(_moreWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const MoreEntry &entry : kMoreEntries) {
        auto *button = new QPushButton(tr(entry.text), _moreWidget);
        // setChatEnabled finds the chat entry again by this name, "button_12".
        button->setObjectName(QStringLiteral("button_%1").arg(entry.option));
        button->setFixedSize(108, 30);
        layout->addWidget(button);
        const int option = entry.option;
        connect(button, &QPushButton::clicked, this, [this, option] {
            _moreWidget->hide();
            emit eventReport(static_cast<ShareEvent>(option));
        });
    }
    _chatBadge = new QLabel(_moreWidget);
    _chatBadge->setObjectName(QStringLiteral("badge"));
    // The badge lies over the chat entry, so clicks have to pass through it to reach the button.
    _chatBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _chatBadge->setAlignment(Qt::AlignCenter);
    // Gives x 86 and y 96. The chat row spans 90 to 119, so the 18-pixel badge has 6 pixels above
    // and below it.
    _chatBadge->setGeometry(108 - 22, 120 - 24, 18, 18);
    _chatBadge->setStyleSheet(QStringLiteral("border-radius:9px;background-color:#EF3737;color:#FFFFFF;"));
    _chatBadge->hide();
}

// Puts the bar at the top centre of the named screen, or of the primary screen when no name
// matches. With no screen at all the bar stays where it is.
void ShareToolbar::_place()
{
    QScreen *screen = nullptr;
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (candidate->name() == _screenName) {
            screen = candidate;
            break;
        }
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // On an available area starting at x 0 and 1920 wide, a 600-pixel bar lands at x 660. The
    // area's own origin is added because screens share one coordinate space.
    move(available.x() + (available.width() - width()) / 2, available.y());
}

// Maps a type to its slot by bit position and never looks at the type the slot holds now. So 4
// finds the participants button even while it has the host type, and 64 finds slot 6 even while it
// is the raise-hand button.
int ShareToolbar::_indexOfType(int type) const
{
    // Only a single bit names a button: 5 (the host's participants type) finds none.
    if (type <= 0 || (type & (type - 1)) != 0)
        return -1;
    // 16 has four trailing zero bits and gives slot 4; 128 gives 7, which is past the last slot,
    // so the result is -1.
    const int index = qCountTrailingZeroBits(quint32(type));
    return index < kButtonCount ? index : -1;
}

QToolButton *ShareToolbar::buttonForType(int type) const
{
    const int index = _indexOfType(type);
    return index < 0 ? nullptr : _buttons[index].widget;
}

// Derives the text from type, sub-state and participant count, so callers must store those first.
// The text names what a click will do: sub-state 1 means recording for the record button, but
// closed or muted for camera and microphone.
void ShareToolbar::_render(int index)
{
    const Button &button = _buttons[index];
    const bool on = button.subState != 0;
    QString title;
    switch (button.type) {
    case kMoreType:
        title = tr("更多");
        break;
    case kAnnotateType:
        title = tr("标注");
        break;
    case kParticipantsType:
        title = tr("参会者") + QStringLiteral("(%1)").arg(_participantCount);
        break;
    case kHostParticipantsType:
        title = tr("主持会议") + QStringLiteral("(%1)").arg(_participantCount);
        break;
    case kShareType:
        title = tr("共享");
        break;
    case kRecordType:
        title = on ? tr("停止录制") : tr("开始录制");
        break;
    case kCameraType:
        title = on ? tr("开启摄像头") : tr("关闭摄像头");
        break;
    case kMicType:
        title = on ? tr("取消静音") : tr("静音");
        break;
    case kHandType:
        if (button.subState == 0)
            title = tr("举手发言");
        else if (button.subState == 2)
            title = tr("取消举手");
        else if (button.subState == 3)
            title = tr("结束发言");
        break;
    default:
        break;
    }
    // A hand state other than 0, 2 or 3 yields no title, and the button then keeps its previous
    // text.
    if (!title.isEmpty())
        button.widget->setText(title);
}

// The order of the tests matters: 128 is also greater than the record type, so the hand has to be
// caught before the camera and microphone branch. Camera and microphone clicks leave the sub-state
// alone until a setter pushes the new one; 32 with sub-state 0 reports 33, close camera, and with
// sub-state 1 reports 32, open camera.
void ShareToolbar::_onButtonClicked(int index)
{
    Button &button = _buttons[index];
    if (button.type >= kHandType) {
        // The event is the type plus the state before the click: 128 raises the hand, 130 (128 +
        // 2) takes it down, 131 (128 + 3) ends speaking.
        emit eventReport(static_cast<ShareEvent>(button.type + button.subState));
        button.subState = button.subState == 0 ? 2 : 0;
        _render(index);
    } else if (button.type == kRecordType) {
        // The look changes only when the meeting window confirms with setRecordState.
        button.subState = button.subState == 0 ? 1 : 0;
        // The sub-state has already flipped, so 1 here means the user has just asked for recording
        // to start.
        emit eventReport(button.subState == 1 ? ShareEvent_StartCloudRecord : ShareEvent_StopCloudRecord);
    } else if (button.type > kRecordType) {
        // Camera and microphone: sub-state 1 is closed or muted, so a click asks for the other state.
        emit eventReport(static_cast<ShareEvent>(button.type + (button.subState != 1 ? 1 : 0)));
    } else if (button.type == kMoreType) {
        _buildMoreMenu();
        const QPoint anchor = button.widget->mapToGlobal(QPoint(0, 0));
        // Centres the menu under the button: for a 44-pixel button and the 108-pixel menu it moves
        // left by 64 / 2 = 32. Vertically it opens 56 + 5 pixels below the button's top.
        _moreWidget->move(anchor.x() - qAbs(button.widget->width() - _moreWidget->width()) / 2,
                          anchor.y() + _optionContainer->height() + 5);
        _moreWidget->show();
        _moreWidget->activateWindow();
    } else {
        emit eventReport(static_cast<ShareEvent>(button.type));
    }
}

// Switches between pause and resume, showing the new state at once without waiting for an answer.
// Clicks are ignored while the provider reports the main window as minimised; with no provider set
// they always count.
void ShareToolbar::_onPauseClicked()
{
    if (_provider && _provider->isMainWindowIconic())
        return;
    if (_pauseType == kPauseType) {
        emit eventReport(ShareEvent_PauseShare);
        _setSharePaused(true);
        _setPauseType(kResumeType);
    } else {
        emit eventReport(ShareEvent_ResumeShare);
        _setSharePaused(false);
        _setPauseType(kPauseType);
    }
}

void ShareToolbar::_setPauseType(int type)
{
    _pauseType = type;
    _pauseShareBtn->setText(type == kPauseType ? tr("暂停共享") : tr("继续共享"));
}

// Swaps the strip's text and colour together. The meeting number stays in _meetingNumberText, so
// resuming can restore it.
void ShareToolbar::_setSharePaused(bool paused)
{
    _sharePaused = paused;
    _meetingNumberLabel->setText(paused ? tr("您的屏幕共享已暂停") : _meetingNumberText);
    _meetingNumberLabel->parentWidget()->setStyleSheet(QLatin1String(paused ? kPausedBackground : kNormalBackground));
}

// The bar keeps the bare pointer and never deletes it, so the provider must outlive the bar or be
// reset to null first.
void ShareToolbar::setMeetingInfoProvider(ShareToolbarMeetingInfoProvider *provider)
{
    _provider = provider;
}

void ShareToolbar::setScreenName(const QString &name)
{
    if (name == _screenName)
        return;
    _screenName = name;
    _place();
}

void ShareToolbar::setNetworkLevel(int level)
{
    // The level goes into the file name as it is, 4 giving contentbar_net_4.png, so it must be one
    // that has an icon in the resources.
    _networkIconPath = kNetworkIcon.arg(level);
    _networkInfoLabel->setPixmap(QPixmap(_networkIconPath));
}

void ShareToolbar::setMeetingNumberText(const QString &text)
{
    if (text == _meetingNumberText)
        return;
    _meetingNumberText = text;
    // While paused the label holds the pause notice; the new number is only stored and appears on
    // resume.
    if (!_sharePaused)
        _meetingNumberLabel->setText(text);
}

void ShareToolbar::setButtonEnabled(int type, bool enabled)
{
    if (QToolButton *button = buttonForType(type))
        button->setEnabled(enabled);
}

void ShareToolbar::setCameraState(bool open)
{
    Button &button = _buttons[_indexOfType(kCameraType)];
    button.subState = open ? 0 : 1;
    // A pushed camera state also ends any disabling done through setButtonEnabled.
    button.widget->setEnabled(true);
    _render(_indexOfType(kCameraType));
}

void ShareToolbar::setMicState(bool open)
{
    Button &button = _buttons[kMicIndex];
    // Takes slot 6 back from the raise-hand button if setHandUpState had claimed it.
    button.type = kMicType;
    button.subState = open ? 0 : 1;
    _render(kMicIndex);
}

void ShareToolbar::setHandUpState(int state)
{
    Button &button = _buttons[kMicIndex];
    button.type = kHandType;
    // The value is later added to 128 to form the reported event, so it has to be 0, 2 or 3.
    button.subState = state;
    _render(kMicIndex);
}

void ShareToolbar::setRecordState(bool recording)
{
    // A state pushed while the button is withdrawn is dropped, not remembered, so it must be
    // pushed again once the button is back.
    if (!_recordOffered)
        return;
    _buttons[kRecordIndex].subState = recording ? 1 : 0;
    _render(kRecordIndex);
}

void ShareToolbar::setRecordButtonVisible(bool visible)
{
    _recordOffered = visible;
    _buttons[kRecordIndex].widget->setVisible(visible);
}

void ShareToolbar::setMeetingHost(bool host)
{
    Button &button = _buttons[kParticipantsIndex];
    button.type = host ? kHostParticipantsType : kParticipantsType;
    button.subState = 0;
    _render(kParticipantsIndex);
}

void ShareToolbar::updateParticipants(int count, bool host)
{
    // Stored before setMeetingHost, which redraws the button with this count in its text.
    _participantCount = count;
    setMeetingHost(host);
}

void ShareToolbar::setChatEnabled(bool enabled)
{
    _buildMoreMenu();
    auto *chat = _moreWidget->findChild<QPushButton *>(QStringLiteral("button_%1").arg(ShareEvent_Chat));
    // The entry stays clickable; only its look says chat is off.
    chat->setStyleSheet(enabled ? QString() : QStringLiteral("QPushButton{color:#99FFFFFF;}"));
    chat->setProperty("chatEnabled", enabled);
}

void ShareToolbar::setChatUnreadCount(int count)
{
    const QString text = count < kReminderLimit ? QString::number(count) : QStringLiteral("···");
    _moreReminder->setText(text);
    _moreReminder->adjustSize();
    // The minimum can widen the badge after adjustSize, so it has to be set before the move below,
    // which aligns the badge's right edge with the button's.
    _moreReminder->setMinimumWidth(18);
    _moreReminder->move(qMax(0, _buttons[0].widget->width() - _moreReminder->width()), 0);
    _moreReminder->setVisible(count != 0);
    _buildMoreMenu();
    _chatBadge->setText(text);
    _chatBadge->setVisible(count != 0);
}

void ShareToolbar::setWaitingRoomCount(int count)
{
    _waitingCount = count;
    if (count == 0) {
        _waitingBadge->hide();
        return;
    }
    _waitingBadge->setText(count > kWaitingBadgeLimit ? QStringLiteral("999+") : QString::number(count));
    const int textWidth = _waitingBadge->fontMetrics().horizontalAdvance(_waitingBadge->text());
    // Leaves 2 pixels each side of the text but never gets narrower than the 14-pixel height: text
    // 6 wide gives 14, text 20 wide gives 24.
    _waitingBadge->resize(qMax(textWidth + 4, 14), 14);
    const QWidget *participants = _buttons[kParticipantsIndex].widget;
    _waitingBadge->move(participants->mapTo(_optionContainer, QPoint(0, 0)).x() + 37, 7);
    _waitingBadge->show();
    _waitingBadge->raise();
}

void ShareToolbar::setMicLevel(int energy)
{
    _micLevel = energy;
}

void ShareToolbar::setAnnotationActive(bool active)
{
    _annotationActive = active;
}

void ShareToolbar::setAlwaysShow(bool always)
{
    _alwaysShow = always;
}

// Shows a pause decided elsewhere. It emits nothing, so the meeting window can call it in answer
// to an event without starting a loop; after a click on the bar it merely sets the same state
// again.
void ShareToolbar::onSharePaused()
{
    _setPauseType(kResumeType);
    _setSharePaused(true);
}

void ShareToolbar::onShareResumed()
{
    _setPauseType(kPauseType);
    _setSharePaused(false);
}

void ShareToolbar::onScreenGeometryChanged()
{
    _place();
}

QRect ShareToolbar::toolbarRect() const
{
    return _contentWidget->geometry();
}

RecordLayoutInfo ShareToolbar::recordLayoutInfo()
{
    RecordLayoutInfo info;
    QWidget *record = _buttons[kRecordIndex].widget;
    // The point sits at the lower edge of the button row, 56 plus the content widget's offset in
    // the bar, so that a record view can open beneath it.
    info.anchorPoint = QPoint(0, _optionContainer->height() + _optionContainer->parentWidget()->y());
    info.shareToolbarAnchor = record;
    return info;
}

void ShareToolbar::on_collapseBtn_pressed()
{
    if (_moreWidget)
        _moreWidget->hide();
}

void ShareToolbar::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit eventReport(ShareEvent_PointerEntered);
}

// Moving between the bar's own children does not count as leaving, but moving onto the "more" menu
// does, since that is a separate window.
void ShareToolbar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit eventReport(ShareEvent_PointerLeft);
}
