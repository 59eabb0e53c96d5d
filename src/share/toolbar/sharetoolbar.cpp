/*
 * Runs a floating bar of buttons with an information strip, turning presses into eventReport
 * signals and showing meeting state pushed in through setters. Window composition, read once in
 * the constructor, splits the behaviour. With it the strip is a child and collapsing slides the
 * container up inside a fixed-size bar; without it the strip is a separate window and both heights
 * are animated. Leaving the bar arms a timer that ends in _collapse, and entering it calls
 * _expand. While the bar is visible, an application-wide event filter passes mouse events to
 * _hoverRule, which makes the same choice and also shows tips.
 */
#include "sharetoolbar.h"

#include "kybubblewidget.h"
#include "kyhdpiscaling.h"
#include "kyresourcemanager.h"
#include "kyuicompat.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordmanager.h"
#include "recordview.h"
#include "sharemorewidget.h"
#include "sharetoolbarbutton.h"
#include "sharetoolbarinfowidget.h"
#include "sharetoolbarmeetinginfoprovider.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace {
// Button types are single bits: the button built at position i has type 1 << i. The exceptions are
// 5, which the participants button takes for a host, and 128, which setHandUpState puts on the mic
// button.
constexpr int kMoreType = 1;
constexpr int kAnnotateType = 2;
constexpr int kParticipantsType = 4;
constexpr int kHostParticipantsType = 5;
constexpr int kShareType = 8;
constexpr int kRecordType = 16;
constexpr int kCameraType = 32;
constexpr int kMicType = 64;
constexpr int kHandType = 128;
constexpr int kDisabledState = 3;
constexpr int kPressedState = 2;
constexpr int kOptionHeight = 56;
constexpr int kContainerHeight = 84;
constexpr int kTopMargin = 10;
// Height that stays on screen after a collapse: with composition the 84 pixel container moves to y
// = 8 - 84 = -76, so its bottom edge lies at 8.
constexpr int kCollapsedStrip = 8;
constexpr int kCollapseMs = 200;
constexpr int kExpandMs = 125;
constexpr int kWaitingBadgeLimit = 999;
const char kPack[] = "KyShareToolbar.rcc";
const QString kNetworkIcon = QStringLiteral(":/icons/contentbar_net_%1.png");
} // namespace

// _buildForm must run first, because everything after it uses the widgets it creates. The strip is
// created next, before the setters and the layout calls that dereference it.
ShareToolbar::ShareToolbar(QWidget *parent, const QString &screenName, bool shareJoinMode, int toolbarMode,
                           bool recording)
    : QWidget(parent), _screenName(screenName), _shareJoinMode(shareJoinMode), _toolbarMode(toolbarMode)
{
    // Registering the type by name lets ShareEvent travel through queued signal connections.
    qRegisterMetaType<ShareEvent>("ShareEvent");
    setObjectName(QStringLiteral("ShareToolbar"));
    _buildForm();
    KyResourceManager::registerResource(QLatin1String(kPack));
    setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowStaysOnTopHint);
    _compositionEnabled = KyHDPIScaling::isWidgetCompositionEnabled();
    QFile qss(QStringLiteral(":/qss/style_shareToolbar.qss"));
    // If the style sheet cannot be opened the bar carries on without it; no error is raised.
    if (qss.open(QIODevice::ReadOnly))
        _contentWidget->setStyleSheet(QString::fromUtf8(qss.readAll()));

    _recordView.reset(new RecordView(true, this));

    if (_compositionEnabled) {
        setAttribute(Qt::WA_TranslucentBackground);
        _infoWidget = new ShareToolbarInfoWidget(_infoContainer);
        _infoContainer->show();
        _infoContainer->layout()->addWidget(_infoWidget);
    } else {
        _optionContainer->setStyleSheet(QStringLiteral("border-radius:0px"));
        _infoContainer->hide();
        _infoWidget = new ShareToolbarInfoWidget(nullptr);
    }
    _startAutoHide();

    const bool wmComposition = KyHDPIScaling::isWMCompositionEnable();
    for (ShareToolbarButton *button : _buttonWidget->findChildren<ShareToolbarButton *>()) {
        // The number at the end of the object name gives the type back: "toolbarButton_4" yields 1
        // << 4 = 16, the record button.
        const int type = 1 << button->objectName().section(QLatin1Char('_'), -1).toInt();
        if (!wmComposition && type == kAnnotateType) {
            // Annotation is dropped when the window manager does not compose. Share-join mode,
            // tested next, hides record, camera and mic among the named types.
            button->hide();
        } else if (_shareJoinMode && type != kMoreType && type != kAnnotateType && type != kParticipantsType &&
                   type != kHostParticipantsType && type != kShareType) {
            button->hide();
        } else if (button->isHidden()) {
            button->show();
        }
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        if (type == kCameraType || type == kMicType) {
            // Sub-state 1 means closed or muted here, whereas for the record button below it means
            // that a recording is running.
            const bool off = type == kCameraType ? adaptor->isCameraClosed() : adaptor->isMicMuted();
            button->setType(type, off ? 1 : 0);
            button->setState(off ? kPressedState : 0);
        } else if (type == kRecordType) {
            button->setType(type, recording ? 1 : 0);
            button->setState(recording ? kPressedState : 0);
        } else {
            button->setType(type, 0);
            button->setState(0);
        }
        connect(button, &ShareToolbarButton::click, this, &ShareToolbar::_onButtonClick);
    }

    // Media files and other video sources cannot pause (bit 0); the whiteboard and those sources cannot be
    // annotated (bit 1).
    if (!(_toolbarMode & 1)) {
        // The bar acts as the pause button's delegate, so shouldRespond decides whether a press
        // counts.
        _infoWidget->setPauseButtonDelegate(this);
        _infoWidget->setPauseButtonType(ShareOperationButton::Pause);
        connect(_infoWidget, &ShareToolbarInfoWidget::pauseBtnClicked, this, &ShareToolbar::_onPauseClicked);
    } else {
        // With the pause button gone, the strip's own style sets its bottom-left corner: rounded
        // by 3 pixels when the window manager composes, square otherwise. The rule is appended so
        // that the existing style stays in force.
        _infoWidget->setPauseButtonHidden(true);
        _infoWidget->setStyleSheet(_infoWidget->styleSheet() +
                                   (wmComposition ? QStringLiteral("\nborder-bottom-left-radius: 3px;")
                                                  : QStringLiteral("\nborder-bottom-left-radius: 0px;")));
    }
    // This has to follow the button loop, which may show the annotate button again. Mode 2 hides
    // annotation alone; mode 3 hides both annotation and pause.
    if (_toolbarMode & 2) {
        if (auto *annotate = buttonForType(kAnnotateType))
            annotate->hide();
    }
    _infoWidget->setStopButtonType(ShareOperationButton::Stop);
    connect(_infoWidget, &ShareToolbarInfoWidget::stopBtnClicked, this, [this] {
        logMessage("UI", 2, "%s shareToolBar stop", "ShareToolbar");
        emit eventReport(ShareEvent_StopShare);
    });
    setNetworkLevel(4);

    // The order matters: _relayout fixes the bar's size, _place centres it by that width, and
    // placeBelow then positions the separate strip from the bar.
    _relayout();
    _place();
    if (!_compositionEnabled)
        _infoWidget->placeBelow(this);
    if (!_compositionEnabled && _toolbarMode == 3)
        _infoWidget->placeBelow(this);
    // Full sizes are recorded while the bar is laid out and expanded. The animations work from
    // _toolbarHeight, and _expand restores the strip to _infoHeight after a collapse has shrunk
    // it.
    _toolbarHeight = height();
    _infoHeight = _infoWidget->height();
    _infoTop = _infoWidget->y();
    _hintBubble = new KyBubbleWidget(QString(), this);
    // A floating tip: it points at the strip's icons from below, outside the bar's own rectangle.
    _hintBubble->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    _hintBubble->setText(QString());
    _hintBubble->setArrowOffset(10);
    _hintBubble->setSmallStyle(true);
    _hintBubble->hide();
    _waitingBadge = new QLabel(_optionContainer);
    _waitingBadge->setObjectName(QStringLiteral("waitingBadge"));
    _waitingBadge->setAlignment(Qt::AlignCenter);
    _waitingBadge->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                                "border-radius: 9px; font-weight: 500; font-size: 12px;"));
    _waitingBadge->hide();
}

// The filter flag is still set when the bar is destroyed while visible, since hideEvent normally
// clears it. RecordView was built with a pointer to this bar, so it is released here, before the
// QWidget base is torn down.
ShareToolbar::~ShareToolbar()
{
    if (_filterInstalled)
        qApp->removeEventFilter(this);
    KyResourceManager::unregisterResource(QLatin1String(kPack));
    if (_autoHideTimer)
        _autoHideTimer->stop();
    delete _moreWidget;
    // The strip is a top-level window of its own without composition; with composition it is a child.
    delete _infoWidget;
    _recordView.reset();
}

// Builds contentWidget, inside it the container, and inside that the option row above the strip's
// holder. The buttons are named by position, and those names are the key that buttonForType uses
// later, so the naming and the bit order must stay in step.
void ShareToolbar::_buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _contentWidget = new QWidget(this);
    _contentWidget->setObjectName(QStringLiteral("contentWidget"));
    _contentWidget->setMaximumHeight(kTopMargin + kContainerHeight);
    outer->addWidget(_contentWidget);

    // Placed by hand, not by a layout: collapsing moves it up out of the bar.
    _container = new QWidget(_contentWidget);
    _container->setObjectName(QStringLiteral("shareToolbarContainer"));
    auto *container = new QVBoxLayout(_container);
    container->setContentsMargins(0, 0, 0, 0);
    container->setSpacing(0);

    _optionContainer = new QWidget(_container);
    _optionContainer->setObjectName(QStringLiteral("shareToolbarOptionContainer"));
    _optionContainer->setAttribute(Qt::WA_StyledBackground);
    _optionContainer->setFixedHeight(kOptionHeight);
    auto *options = new QHBoxLayout(_optionContainer);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    _buttonWidget = new QWidget(_optionContainer);
    _buttonWidget->setObjectName(QStringLiteral("toolbarButtonWidget"));
    auto *buttons = new QHBoxLayout(_buttonWidget);
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(16);
    for (int i = 0; i < kButtonCount; ++i) {
        auto *button = new ShareToolbarButton(_buttonWidget);
        button->setObjectName(QStringLiteral("toolbarButton_%1").arg(i));
        button->setMinimumSize((1 << i) == kCameraType ? 56 : 44, kOptionHeight);
        buttons->addWidget(button);
    }
    options->addWidget(_buttonWidget);
    auto *collapseWidget = new QWidget(_optionContainer);
    collapseWidget->setObjectName(QStringLiteral("collapseWidget"));
    collapseWidget->setFixedSize(20, kOptionHeight);
    auto *collapseBtn = new QPushButton(collapseWidget);
    collapseBtn->setObjectName(QStringLiteral("collapseBtn"));
    collapseBtn->setFixedSize(20, kOptionHeight);
    collapseBtn->setIcon(QIcon(QStringLiteral(":/icons/collapse.png")));
    collapseBtn->setIconSize(QSize(12, 12));
    collapseBtn->setCursor(Qt::PointingHandCursor);
    // Connected to pressed rather than clicked, so the bar collapses on mouse down without waiting
    // for the release.
    connect(collapseBtn, &QPushButton::pressed, this, &ShareToolbar::on_collapseBtn_pressed);
    options->addWidget(collapseWidget);
    container->addWidget(_optionContainer);

    _infoContainer = new QWidget(_container);
    _infoContainer->setObjectName(QStringLiteral("shareToolbarInfoContainer"));
    auto *info = new QHBoxLayout(_infoContainer);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    info->setAlignment(Qt::AlignHCenter);
    container->addWidget(_infoContainer);
}

// Recomputes the size from the visible buttons. Activating the layout first makes the size hint
// current. With composition the bar is at least as wide as the strip and 10 + 84 = 94 high, and a
// collapsed container keeps its y of -76, so a new layout does not open it.
void ShareToolbar::_relayout()
{
    _container->layout()->activate();
    const int width = qMax(_container->sizeHint().width(), _compositionEnabled ? _infoWidget->sizeHint().width() : 0);
    if (_compositionEnabled) {
        const int top = _expanded ? kTopMargin : kCollapsedStrip - kContainerHeight;
        _container->setGeometry(0, top, width, kContainerHeight);
        setFixedSize(width, kTopMargin + kContainerHeight);
    } else {
        _container->setGeometry(0, 0, width, kOptionHeight);
        setFixedSize(width, kOptionHeight);
    }
    _contentWidget->setGeometry(rect());
}

// Looks the screen up by name and falls back to the primary one. With no screen at all, _screen
// stays null and the bar keeps its position, so users of _screen must check it.
void ShareToolbar::_place()
{
    _screen = nullptr;
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (candidate->name() == _screenName) {
            _screen = candidate;
            break;
        }
    }
    if (!_screen)
        _screen = QGuiApplication::primaryScreen();
    if (!_screen)
        return;
    KyUiCompat::placeOnScreen(this, _screen);
    const QRect available = _screen->availableGeometry();
    // Centres the bar: 600 pixels on an area 1920 wide starts at (1920 - 600) / 2 = 660. With
    // composition the 10 pixel top gap is already inside the bar, where the container sits at y =
    // 10, so no offset is added.
    move(available.x() + (available.width() - width()) / 2, available.y() + (_compositionEnabled ? 0 : kTopMargin));
}

// Turns a type into a button position: 32 & 31 is 0, so 32 passes and its five trailing zero bits
// give 5. Zero needs its own test because it would pass the bit check. A bit beyond the last
// button gives -1.
int ShareToolbar::_typeIndex(int type)
{
    // Only a single bit names a button: 5 (the host's participants type) finds none.
    if (type <= 0 || (type & (type - 1)) != 0)
        return -1;
    const int index = qCountTrailingZeroBits(quint32(type));
    return index < kButtonCount ? index : -1;
}

// Searches by object name and not by the button's current type. The participants button is
// therefore still found under 4 while it carries type 5, and the mic button under 64 while it
// carries 128. Returns null for a type without a position.
ShareToolbarButton *ShareToolbar::buttonForType(int type) const
{
    const int index = _typeIndex(type);
    if (index < 0)
        return nullptr;
    return _buttonWidget->findChild<ShareToolbarButton *>(QStringLiteral("toolbarButton_%1").arg(index),
                                                          Qt::FindDirectChildrenOnly);
}

// The branches depend on their order, from hand types at 128 and above down to the plain ones. A
// hand click adds the state, so state 2 reports 130. Camera and mic report the type itself for
// state 1 and type + 1 otherwise, so camera gives 32 or 33. Annotate, participants and share
// report their type unchanged.
void ShareToolbar::_onButtonClick(int type, int state)
{
    if (type >= kHandType) {
        emit eventReport(static_cast<ShareEvent>(type + state));
    } else if (type == kRecordType) {
        if (RecordManager::instance()->isLocalRecordEnabled()) {
            // With local recording enabled the press toggles a menu and reports nothing yet; the
            // choice comes back through the recording-selection slot.
            RecordingSelectionMenu *menu = _recordView->menu();
            if (menu && menu->isVisible())
                _recordView->hideRecordingSelectionMenu();
            else
                _recordView->showRecordingSelectionMenu(false);
        } else {
            ShareToolbarButton *record = buttonForType(kRecordType);
            emit eventReport(record && record->subState() == 1 ? ShareEvent_StartCloudRecord
                                                               : ShareEvent_StopCloudRecord);
        }
    } else if (type > kRecordType) {
        emit eventReport(static_cast<ShareEvent>(type + (state != 1 ? 1 : 0)));
    } else if (type == kMoreType) {
        ShareMoreWidget *menu = _ensureMoreWidget();
        ShareToolbarButton *more = buttonForType(kMoreType);
        const QPoint anchor = more->mapToGlobal(QPoint(0, 0));
        // Centres the menu under the button in global coordinates, since the menu is a window of
        // its own. A 44 pixel button and a 160 pixel menu shift it left by 58, putting both
        // centres at anchor + 22. It opens 5 pixels below the option row.
        menu->move(anchor.x() - qAbs(more->width() - menu->width()) / 2, anchor.y() + _optionContainer->height() + 5);
        menu->show();
    } else {
        emit eventReport(static_cast<ShareEvent>(type));
    }
    // An open menu is made the active window after a press on the bar, so that a later change of
    // activation lets eventFilter close it.
    if (_moreWidget && _moreWidget->isVisible())
        _moreWidget->activateWindow();
}

// The type names the action that was pressed: Pause reports PauseShare and marks the strip as
// paused, while another type reports ResumeShare and clears the mark.
void ShareToolbar::_onPauseClicked(ShareOperationButton::OperationType type)
{
    const bool pause = type == ShareOperationButton::Pause;
    emit eventReport(pause ? ShareEvent_PauseShare : ShareEvent_ResumeShare);
    _infoWidget->setSharePaused(pause);
}

bool ShareToolbar::shouldRespond()
{
    // Without a provider nothing says the meeting window is minimised: the click counts.
    return !_provider || !_provider->isMainWindowIconic();
}

// Creates the menu on first need, which may be a chat setter before the user has ever opened it.
// Option values are cast straight to ShareEvent, so the two enums must keep matching numbers.
ShareMoreWidget *ShareToolbar::_ensureMoreWidget()
{
    if (!_moreWidget) {
        // A top-level pop-up of its own: no parent, deleted with the bar.
        _moreWidget = new ShareMoreWidget(nullptr);
        connect(_moreWidget, &ShareMoreWidget::click, this,
                [this](ShareMoreWidget::ShareMoreOption option) { emit eventReport(static_cast<ShareEvent>(option)); });
    }
    return _moreWidget;
}

// Turns the choice made in the recording menu into a start or stop event for local or cloud
// recording. Any other recording type is ignored.
void ShareToolbar::on_sigSetupSharetoolbarRecordingSelectionMenuStates(
    RecordingSelectionMenu::RecordingType recordingType, bool inRecording)
{
    if (recordingType == RecordingSelectionMenu::RecordingTypeLocal)
        emit eventReport(inRecording ? ShareEvent_StartLocalRecord : ShareEvent_StopLocalRecord);
    else if (recordingType == RecordingSelectionMenu::RecordingTypeCloud)
        emit eventReport(inRecording ? ShareEvent_StartCloudRecord : ShareEvent_StopCloudRecord);
}

// ---------------------------------------------------------------------------------------------------------------------
// Setters

void ShareToolbar::setMeetingInfoProvider(ShareToolbarMeetingInfoProvider *provider)
{
    // The provider is not owned: the destructor leaves it alone. Null is accepted, and each use
    // checks for it, but a provider that goes away first must be cleared here.
    _provider = provider;
}

// An unchanged name does nothing. The separate strip follows at once only while the bar is
// visible; for a hidden bar showEvent places it.
void ShareToolbar::setScreenName(const QString &name)
{
    if (name == _screenName)
        return;
    _screenName = name;
    _place();
    if (!_compositionEnabled && isVisible())
        _infoWidget->placeBelow(this);
}

void ShareToolbar::setNetworkLevel(int level)
{
    // The level becomes part of the icon name, so 4 loads ":/icons/contentbar_net_4.png". There is
    // no range check, so each level passed in needs an icon of that number.
    _infoWidget->setNetworkIcon(kNetworkIcon.arg(level));
}

QString ShareToolbar::networkIconPath() const
{
    return _infoWidget->networkIconPath();
}

void ShareToolbar::setMeetingNumberText(const QString &text)
{
    _meetingNumberText = text;
    _infoWidget->setMeetingNumber(text);
}

// Keeps the type and sub-state and changes the state alone. Enabling goes to state 0 whatever the
// state was before. A type without a position, such as 5, has no effect.
void ShareToolbar::setButtonEnabled(int type, bool enabled)
{
    if (ShareToolbarButton *button = buttonForType(type)) {
        button->setType(button->type(), button->subState());
        button->setState(enabled ? 0 : kDisabledState);
    }
}

void ShareToolbar::setCameraState(bool open)
{
    ShareToolbarButton *button = buttonForType(kCameraType);
    button->setType(kCameraType, open ? 0 : 1);
    button->setState(0);
}

// A closed mic gets sub-state 1 and also the pressed state. The call sets type 64 again, which
// ends the raised-hand use of this button.
void ShareToolbar::setMicState(bool open)
{
    ShareToolbarButton *button = buttonForType(kMicType);
    button->setType(kMicType, open ? 0 : 1);
    button->setState(open ? 0 : kPressedState);
}

// Borrows the mic button: it is looked up under 64 but given type 128, with the hand state as its
// sub-state, until setMicState turns it back.
void ShareToolbar::setHandUpState(int state)
{
    ShareToolbarButton *button = buttonForType(kMicType);
    button->setType(kHandType, state);
    button->setState(0);
}

// While the record button is not offered the state is dropped and not stored, so it has to be sent
// again once the button is visible.
void ShareToolbar::setRecordState(bool recording)
{
    if (!_recordOffered)
        return;
    ShareToolbarButton *button = buttonForType(kRecordType);
    button->setType(kRecordType, recording ? 1 : 0);
    button->setState(0);
}

void ShareToolbar::setRecordButtonVisible(bool visible)
{
    _recordOffered = visible;
    buttonForType(kRecordType)->setVisible(visible);
}

// Switches one button between types 4 and 5; it is still looked up under 4, because 5 has no
// position of its own.
void ShareToolbar::setMeetingHost(bool host)
{
    ShareToolbarButton *button = buttonForType(kParticipantsType);
    button->setType(host ? kHostParticipantsType : kParticipantsType, 0);
    button->setState(0);
}

void ShareToolbar::updateParticipants(int count, bool host)
{
    buttonForType(kParticipantsType)->updateParticipantsNumber(count);
    setMeetingHost(host);
}

void ShareToolbar::setChatEnabled(bool enabled)
{
    _ensureMoreWidget()->setOptionEnabled(ShareMoreWidget::Chat, enabled);
}

// The same count goes to the badge on the "more" button and into the menu, which is created here
// if it does not exist yet.
void ShareToolbar::setChatUnreadCount(int count)
{
    buttonForType(kMoreType)->setReminderNumber(count);
    _ensureMoreWidget()->setUnreadCount(count);
}

void ShareToolbar::setWaitingRoomCount(int count)
{
    adjustSize();
    _waitingCount = count;
    _updateWaitingBadge();
}

// Also called from showEvent, because the position depends on the laid-out participants button.
// Zero hides the badge, 999 is shown as it is, and 1000 becomes "999+".
void ShareToolbar::_updateWaitingBadge()
{
    if (_waitingCount == 0) {
        _waitingBadge->hide();
        return;
    }
    _waitingBadge->setText(_waitingCount > kWaitingBadgeLimit ? QStringLiteral("999+")
                                                              : QString::number(_waitingCount));
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Thin);
    font.setPixelSize(10);
    const int textWidth = QFontMetrics(font).horizontalAdvance(_waitingBadge->text());
    _waitingBadge->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                                "border-radius: 7px; font-weight: 500;font-family: \"Microsoft "
                                                "YaHei\"; font-size: 10px;"));
    // The width is the text plus 4 pixels but at least the height, so narrow text gives a circle:
    // 6 pixels of text makes 14 by 14, 20 pixels makes 24 by 14.
    _waitingBadge->resize(qMax(textWidth + 4, 14), 14);
    const QWidget *participants = buttonForType(kParticipantsType);
    // The button's position is mapped into the option row, the badge's parent, because the button
    // itself lives one level deeper. An offset of 37 puts the badge over the right edge of a 44
    // pixel button.
    _waitingBadge->move(participants->mapTo(_optionContainer, QPoint(0, 0)).x() + 37, 7);
    _waitingBadge->show();
    _waitingBadge->raise();
}

void ShareToolbar::setMicLevel(int energy)
{
    // The container's y is 10 when expanded with composition, -76 when collapsed and 0 without
    // composition, so this branch belongs to the expanded composed bar. Levels that arrive while
    // collapsed are not passed to the button.
    if (_container->y() >= 1) {
        _expanded = true;
        _startAutoHide();
    }
    if (_expanded)
        buttonForType(kMicType)->setMicLevel(energy);
}

// Starting annotation collapses the bar at once; the timer is stopped first because its work is
// done here. While the flag is set, eventFilter swallows mouse moves and presses over the strip.
// Ending annotation clears the flag and does not expand the bar.
void ShareToolbar::setAnnotationActive(bool active)
{
    _annotationActive = active;
    if (!active)
        return;
    if (_autoHideTimer)
        _autoHideTimer->stop();
    _collapse();
}

// Brings the strip in line with a paused share, with the button now offering Resume. The bar
// collapses one second later, so the change can be seen first.
void ShareToolbar::onSharePaused()
{
    _infoWidget->setPauseButtonType(ShareOperationButton::Resume);
    _infoWidget->setSharePaused(true);
    QTimer::singleShot(1000, this, &ShareToolbar::_collapse);
}

void ShareToolbar::onShareResumed()
{
    _infoWidget->setPauseButtonType(ShareOperationButton::Pause);
    _infoWidget->setSharePaused(false);
    QTimer::singleShot(1000, this, &ShareToolbar::_collapse);
}

// Places the bar immediately, then again after one second if the geometry really changed, and
// after another second expands and repaints it. The timers are bound to this object, so they do
// not fire once the bar is destroyed. _screen is tested again each time because a _place call can
// leave it null.
void ShareToolbar::onScreenGeometryChanged()
{
    if (!_screen)
        return;
    _place();
    if (!_screen || !KyUiCompat::isScreenGeometryChanged(_screen))
        return;
    // Qt applies the device pixel ratio to widget geometry itself: the bar is placed in logical pixels.
    QTimer::singleShot(1000, this, [this] {
        if (!_screen)
            return;
        const QRect geometry = _screen->geometry();
        move(geometry.x() + (geometry.width() - width()) / 2, geometry.y() + kTopMargin);
        if (!_compositionEnabled)
            _infoWidget->placeBelow(this);
        QTimer::singleShot(1000, this, [this] {
            // A collapsed composed bar has painting switched off, so updates are turned on before
            // it is expanded and repainted.
            setUpdatesEnabled(true);
            if (_autoHideTimer)
                _autoHideTimer->stop();
            _expand();
            repaint();
        });
    });
}

// With composition the strip lies inside the content widget. Otherwise its height is added to the
// bar's: 56 plus a strip of 28 gives 84.
QRect ShareToolbar::toolbarRect() const
{
    if (_compositionEnabled)
        return _contentWidget->geometry();
    QRect own = rect();
    own.setHeight(own.height() + _infoWidget->height());
    return own;
}

RecordLayoutInfo ShareToolbar::recordLayoutInfo()
{
    RecordLayoutInfo info;
    ShareToolbarButton *record = buttonForType(kRecordType);
    // The y value is the bottom of the option row inside the bar: 56 + 10 = 66 when expanded with
    // composition, and 56 when expanded without it. Without a record button the point keeps its
    // default.
    if (record)
        info.anchorPoint = QPoint(0, _optionContainer->height() + _container->y());
    info.shareToolbarAnchor = record;
    return info;
}

// ---------------------------------------------------------------------------------------------------------------------
// Auto-hide, collapse and expand

void ShareToolbar::_startAutoHide()
{
    if (!_autoHideTimer) {
        _autoHideTimer = new QTimer(this);
        _autoHideTimer->setSingleShot(true);
        connect(_autoHideTimer, &QTimer::timeout, this, &ShareToolbar::_collapse);
    }
    // A running timer is not restarted, so repeated mouse moves outside the bar cannot put off the
    // collapse.
    if (!_autoHideTimer->isActive())
        _autoHideTimer->start(kAutoHideMs);
}

void ShareToolbar::on_collapseBtn_pressed()
{
    _collapse();
}

// With composition the container jumps up at once; without it a linear animation shrinks the bar
// from its full height to 0, and a call during that animation does not restart it.
void ShareToolbar::_collapse()
{
    if (_compositionEnabled) {
        _container->setGeometry(_container->x(), kCollapsedStrip - kContainerHeight, _container->width(),
                                kContainerHeight);
        _expanded = false;
        // Painting stops 100 ms later so that the moved container can still be drawn. The test
        // inside covers a bar that was expanded again in the meantime.
        QTimer::singleShot(100, this, [this] {
            if (!_expanded)
                setUpdatesEnabled(false);
        });
    } else if (_expanded && !(_collapseAnimation && _collapseAnimation->state() == QAbstractAnimation::Running)) {
        if (!_collapseAnimation) {
            _collapseAnimation = new QVariantAnimation(this);
            _collapseAnimation->setDuration(kCollapseMs);
            _collapseAnimation->setEasingCurve(QEasingCurve::Linear);
            connect(_collapseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
                const int v = value.toInt();
                _container->setFixedHeight(v);
                setFixedHeight(v);
                const int screenTop = _screen ? _screen->geometry().top() : 0;
                // The strip follows the shrinking bar at screenTop + v, and once it has reached
                // the top edge of the screen it stays there.
                _infoWidget->move(_infoWidget->x(), _infoWidget->y() > screenTop ? screenTop + v : screenTop);
            });
            connect(_collapseAnimation, &QVariantAnimation::finished, this, [this] {
                // _expanded turns false only when the animation has ended. The strip is then cut
                // to 8 pixels, which leaves something on screen for the pointer to reach.
                _expanded = false;
                _infoWidget->setFixedHeight(kCollapsedStrip);
            });
        }
        _collapseAnimation->setStartValue(_toolbarHeight);
        _collapseAnimation->setEndValue(0);
        _collapseAnimation->start();
    }
    // The menu, the tip and the recording menu are positioned from widgets that have just moved
    // away, so they close as well.
    if (_moreWidget && _moreWidget->isVisible())
        _moreWidget->hide();
    if (_hintBubble && _hintBubble->isVisible())
        _hintBubble->hide();
    _recordView->hideRecordingSelectionMenu();
}

void ShareToolbar::_expand()
{
    if (_compositionEnabled) {
        // Undoes the painting stop made by _collapse; without it the container would move but not
        // be redrawn.
        setUpdatesEnabled(true);
        _container->setGeometry(_container->x(), kTopMargin, _container->width(), kContainerHeight);
        _expanded = true;
        return;
    }
    // _expanded stays true until a collapse animation has finished, so a call made during the
    // collapse returns here.
    if (_expanded || (_expandAnimation && _expandAnimation->state() == QAbstractAnimation::Running))
        return;
    if (_collapseAnimation)
        _collapseAnimation->stop();
    if (!_expandAnimation) {
        _expandAnimation = new QVariantAnimation(this);
        _expandAnimation->setDuration(kExpandMs);
        _expandAnimation->setEasingCurve(QEasingCurve::Linear);
        connect(_expandAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            // The value runs from minus the full height to 0, so for a bar of 56 a value of -28
            // gives a height of 28. The strip moves along 10 pixels lower, matching the bar's top
            // gap, and gets its full height back.
            const int height = value.toInt() + _toolbarHeight;
            _container->setFixedHeight(height);
            setFixedHeight(height);
            const int screenTop = _screen ? _screen->geometry().top() : 0;
            _infoWidget->move(_infoWidget->x(), screenTop + height + kTopMargin);
            _infoWidget->setFixedHeight(_infoHeight);
        });
        connect(_expandAnimation, &QVariantAnimation::finished, this, [this] { _expanded = true; });
    }
    _expandAnimation->setStartValue(-_toolbarHeight);
    _expandAnimation->setEndValue(0);
    _expandAnimation->start();
}

// ---------------------------------------------------------------------------------------------------------------------
// Pointer

void ShareToolbar::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    setUpdatesEnabled(true);
    // Inside the bar the timer must not run; leaveEvent arms it again.
    if (_autoHideTimer)
        _autoHideTimer->stop();
    _expand();
    emit eventReport(ShareEvent_PointerEntered);
}

void ShareToolbar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    _startAutoHide();
    emit eventReport(ShareEvent_PointerLeft);
}

void ShareToolbar::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (_moreWidget && _moreWidget->isVisible())
        _moreWidget->hide();
}

bool ShareToolbar::event(QEvent *event)
{
    // Bus events get the first chance; one that is handled there does not reach QWidget.
    return dispatchQuickEvent(this, event) || QWidget::event(event);
}

// Size and place are worked out afresh on each show, before the strip and the waiting badge that
// are positioned from them.
void ShareToolbar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once per bar: the bus keeps every subscription, and a second one would turn one menu choice into two
    // recordings.
    if (!_subscribed) {
        _subscribed = true;
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(
            this, QByteArray(QuickEventNames::sigSetupSharetoolbarRecordingSelectionMenuStates), -1);
    }
    _relayout();
    _place();
    if (!_compositionEnabled)
        _infoWidget->placeBelow(this);
    _updateWaitingBadge();
    // Installed on the application, the filter sees events for all its objects, so it is kept to
    // the time the bar is visible. The flag keeps installing and removing in pairs.
    if (!_filterInstalled) {
        _filterInstalled = true;
        qApp->installEventFilter(this);
    }
}

// A strip in a window of its own does not disappear with the bar and has to be hidden separately.
void ShareToolbar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (_filterInstalled) {
        _filterInstalled = false;
        qApp->removeEventFilter(this);
    }
    if (!_compositionEnabled && _infoWidget)
        _infoWidget->hide();
}

QRect ShareToolbar::_stripGlobalRect() const
{
    return QRect(_infoWidget->mapToGlobal(QPoint(0, 0)), _infoWidget->size());
}

// Compares in global coordinates, so it works across separate windows. A null or hidden widget
// counts as not hit, which lets callers pass _moreWidget before it exists.
bool ShareToolbar::_pointerOver(const QWidget *widget, const QPoint &globalPos) const
{
    return widget && widget->isVisible() &&
           QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
}

bool ShareToolbar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        // Mouse events reach the toolbar's and the strip's windows first; their window objects carry the names.
        if (watched->objectName().contains(QLatin1String("ShareTool"))) {
            const QPoint globalPos = static_cast<QMouseEvent *>(event)->globalPos();
            // Returning true stops the event during annotation, so neither the strip nor the hover
            // rule sees it.
            if (_annotationActive && _stripGlobalRect().contains(globalPos))
                return true;
            _hoverRule(globalPos);
        }
    } else if (type == QEvent::ActivationChange && _moreWidget && _moreWidget->isVisible()) {
        const QWidget *active = QApplication::activeWindow();
        const QPoint cursor = QCursor::pos();
        // The menu closes when activation goes elsewhere, but stays open while the pointer is over
        // the bar or the menu itself.
        if (active != this && active != _moreWidget && !_pointerOver(this, cursor) &&
            !_pointerOver(_moreWidget, cursor))
            _moreWidget->hide();
    }
    return QWidget::eventFilter(watched, event);
}

// When expanded, it updates the tip and arms the auto-hide timer if the pointer has left the
// content, the menu and the strip. Otherwise, or when the bar is collapsed, it stops the timer and
// expands, so a mouse move on the remaining strip is enough to reopen it.
void ShareToolbar::_hoverRule(const QPoint &globalPos)
{
    if (_expanded) {
        QLabel *icon = nullptr;
        // Starts from the tip's current text, which is kept when no provider is set.
        QString text = _hintBubble->text();
        if (_pointerOver(_infoWidget->networkIcon(), globalPos)) {
            icon = _infoWidget->networkIcon();
            if (_provider)
                text = _provider->networkText();
        } else if (_pointerOver(_infoWidget->securityIcon(), globalPos)) {
            icon = _infoWidget->securityIcon();
            if (_provider)
                text = _provider->lockTips();
        }
        if (icon) {
            _hintBubble->setText(text);
            // The tip goes directly below the icon and half an icon to the left: a 16 by 16 icon
            // at (300, 60) puts it at (292, 76).
            const QPoint at = icon->mapToGlobal(QPoint(0, 0)) + QPoint(-icon->width() / 2, icon->height());
            _hintBubble->move(at);
            _hintBubble->show();
            _hintBubble->raise();
        } else if (_hintBubble->isVisible()) {
            _hintBubble->hide();
        }
        if (!_pointerOver(_contentWidget, globalPos) && !_pointerOver(_moreWidget, globalPos) &&
            !_pointerOver(_infoWidget, globalPos)) {
            _startAutoHide();
            return;
        }
    }
    if (_autoHideTimer)
        _autoHideTimer->stop();
    _expand();
}
