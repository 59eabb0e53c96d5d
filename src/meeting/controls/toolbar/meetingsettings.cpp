/*
 * Builds the column of text buttons and turns clicks into signals, a request to speak or a toggle
 * of the camera-control dialog. The buttons sit in one array indexed by entry id, so the setters,
 * cloud switches, bus handlers and click handlers work on the same objects. The camera entry's
 * text, mode flag and shown flag change together on a click and return to rest when the dialog
 * closes. The request-to-speak flag is flipped locally at once and later overwritten by the
 * service's answer. Entry visibility has to be settled before the show event measures the menu's
 * height.
 */
#include "meetingsettings.h"

#include "aifacemanager.h"
#include "immanager.h"
#include "kycloudconfigpresenter.h"
#include "kyfeccdialog.h"
#include "kyframelesshelper.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "translateadapator.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kKeyboardId = 1;
constexpr int kChatId = 2;
constexpr int kCameraId = 3;
constexpr int kFaceId = 5;
constexpr int kTranslateId = 6;
constexpr int kRenameId = 7;
constexpr int kApplySpeakId = 8;
// A button type of the tool bar, compared with the argument of the click event. It shares the
// value 1 with the keyboard entry's id but belongs to a different numbering.
constexpr int kMoreButtonType = 1;
// Top to bottom: face, apply to speak, virtual background, settings, keyboard, chat, far-end camera, annotation,
// interpretation, rename.
constexpr int kFormOrder[] = {5, 8, 9, 0, 1, 2, 3, 4, 6, 7};
// Indexed by entry id, not by place in the menu: bt_face is id 5 although it stands at the top.
// The texts in the constructor use the same index. The form order has to name each id exactly
// once, or a slot of the entry array stays null.
constexpr const char *kObjectNames[] = {"bt_setting",    "bt_keyboard", "bt_chat",      "bt_remoteContralCamera",
                                        "bt_notice",     "bt_face",     "bt_translate", "bt_modifyName",
                                        "bt_applySpeak", "bt_aivideo"};
// The cloud switches, in registration order, and the entries they show.
const std::pair<const char *, int> kCloudKeys[] = {
    {"showChat", kChatId}, {"showKeyboard", kKeyboardId}, {"showFecc", kCameraId}};
const char kRequestSpeak[] = "requestSpeak";
} // namespace

MeetingSettings::MeetingSettings(QWidget *parent, QWidget *toastParent, MeetingSettingsHandler *handler)
    : BaseWidget(parent, true, true), _toastParent(toastParent), _handler(handler)
{
    logMessage("UI", 2, "%s this = %p", "MeetingSettings::MeetingSettings", static_cast<void *>(this));
    setObjectName(QStringLiteral("MeetingSettings"));
    resize(108, 300);
    setMinimumSize(108, 0);
    setMaximumSize(108, 308);

    const QString texts[kEntryCount] = {tr("设置"),     tr("键盘"),          tr("聊天"),     tr("遥控摄像头"),
                                        tr("标注"),     tr("人脸识别"),      tr("同声传译"), tr("改名"),
                                        tr("申请发言"), tr("虚拟背景和美颜")};
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int id : kFormOrder) {
        auto *entry = new QToolButton(this);
        entry->setObjectName(QLatin1String(kObjectNames[id]));
        entry->setText(texts[id]);
        entry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        entry->setMaximumHeight(kEntryHeight);
        entry->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(entry);
        _entries[id] = entry;
    }
    QFont applyFont = _entries[kApplySpeakId]->font();
    applyFont.setPointSize(10);
    _entries[kApplySpeakId]->setFont(applyFont);

    // A QWidget subclass that does no style-aware painting of its own shows a style sheet
    // background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting_settings.qss")));

    QStringList keys;
    for (const auto &key : kCloudKeys)
        keys << QLatin1String(key.first);
    // Registered only after the loop above has filled the entry array, because
    // onCloudConfigChanged dereferences the buttons without a null check.
    KyCloudConfigPresenter::instance()->registerInterface(this, keys);

    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigStreamChanged, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigToolBarClickEvent, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigMeetingwindowHideView, -1);

    // Every entry closes the menu after its action; rename leaves the hiding to the dialog it opens.
    const std::pair<int, void (MeetingSettings::*)()> signalEntries[] = {
        {kFaceId, &MeetingSettings::pushFaceOptions},
        {9, &MeetingSettings::popAiVideoWidget},
        {0, &MeetingSettings::pushAudioSet},
        {kKeyboardId, &MeetingSettings::pushkeyboard},
        {kChatId, &MeetingSettings::pushChat},
        {4, &MeetingSettings::pushAnnotation},
        {kTranslateId, &MeetingSettings::pushTranslate},
        {kRenameId, &MeetingSettings::sigShowModifyDialog}};
    // The signal's member pointer is copied into the lambda, so nothing refers to the local table
    // once the constructor has returned.
    for (const auto &entry : signalEntries) {
        const auto signal = entry.second;
        connect(_entries[entry.first], &QToolButton::clicked, this, [this, signal] {
            emit(this->*signal)();
            close();
        });
    }
    // This entry and the camera entry run a method instead of emitting a plain signal, so they are
    // connected outside the table.
    connect(_entries[kApplySpeakId], &QToolButton::clicked, this, [this] {
        applySpeak();
        close();
    });
    connect(_entries[kCameraId], &QToolButton::clicked, this, [this] {
        onCameraControlClicked();
        close();
    });
    // Connected after the action handlers; Qt calls slots in connection order, so the action has
    // already run when this hide comes.
    for (int id = 0; id < kEntryCount; ++id) {
        if (id != kRenameId)
            connect(_entries[id], &QToolButton::clicked, this, &QWidget::hide);
    }

    QToolButton *chat = _entries[kChatId];
    _chatBadge = new QLabel(chat);
    _chatBadge->setObjectName(QStringLiteral("chatBadge"));
    _chatBadge->setAlignment(Qt::AlignCenter);
    _chatBadge->setStyleSheet(
        QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white;border-radius: 8px;"));
    // With the width of 108 set above this gives x = 54 + 20 = 74 and y = 15 - 8 = 7. The radius
    // of 8 is half the 16 px side, which makes a one-digit badge round.
    _chatBadge->setGeometry(int(width() * 0.5) + 20, kEntryHeight / 2 - 8, 16, 16);
    _chatBadge->hide();

    connect(AIFaceManager::getInstance(), &AIFaceManager::sigFaceAuthChanged, this,
            [this](bool enable) { _entries[kFaceId]->setVisible(enable); });
}

// The presenter is a singleton that was given this pointer, so the menu has to unregister before
// it goes. If the dialog's parent has already deleted the dialog, the QPointer is null and the
// delete does nothing.
MeetingSettings::~MeetingSettings()
{
    logMessage("UI", 2, "%s this = %p", "MeetingSettings::~MeetingSettings", static_cast<void *>(this));
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    // The dialog lives under the handler's widget; the menu owns it all the same.
    delete _cameraDialog;
}

// Bus events are offered to the dispatcher first; an event it does not take goes on to the normal
// widget handling.
bool MeetingSettings::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || BaseWidget::event(event);
}

// Only keys present in the map touch their entry; an absent key leaves it as it was. The
// comparison is exact, so "true" shows the entry while "True", "1" or an empty value hides it.
void MeetingSettings::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (const auto &key : kCloudKeys) {
        const auto value = changes.constFind(QLatin1String(key.first));
        if (value != changes.cend())
            _entries[key.second]->setVisible(value.value() == QLatin1String("true"));
    }
}

KyFECCDialog *MeetingSettings::cameraDialog() const
{
    return _cameraDialog;
}

// Returns null for an id outside 0 to 9, which lets the setters below ignore unknown ids.
QToolButton *MeetingSettings::settingButton(int id) const
{
    return id >= 0 && id < kEntryCount ? _entries[id] : nullptr;
}

void MeetingSettings::updateSettingButtonEnable(int id, bool enabled)
{
    QToolButton *entry = settingButton(id);
    if (!entry)
        return;
    entry->setEnabled(enabled);
    // The chat state is also remembered, because showEvent applies it to the button again.
    if (id == kChatId)
        _chatEnabled = enabled;
    if (id == kCameraId && !enabled)
        entry->setText(tr("遥控摄像头"));
}

void MeetingSettings::setButtonVisible(int id, bool visible)
{
    if (QToolButton *entry = settingButton(id))
        entry->setVisible(visible);
}

void MeetingSettings::setChatBadgeVisible(bool visible)
{
    _chatBadge->setVisible(visible);
    if (visible)
        setChatUnreadBadge(IMManager::getInstance()->unreadCount());
}

// Counts of 0 to 9 get the round 16 px badge, 10 to 99 a 26 px one, and from 100 on three middle
// dots replace the number. Only the size changes, so the badge grows to the right from a fixed
// corner. Visibility is left alone: a count of 0 shows as "0" if the badge is visible.
void MeetingSettings::setChatUnreadBadge(int count)
{
    _chatBadge->setText(count <= 99 ? QString::number(count) : QStringLiteral("\u00B7\u00B7\u00B7"));
    QFont font = _chatBadge->font();
    font.setPixelSize(12);
    _chatBadge->setFont(font);
    _chatBadge->resize(count < 10 ? QSize(16, 16) : QSize(26, 16));
}

void MeetingSettings::setDisplayName(const QString &name)
{
    _displayName = name;
}

// The text, the request and the signal all read the flag before it is flipped on the last line.
// From idle, the entry changes to the withdraw text, apply is true, the signal carries true, and
// only then does the flag become false; the next call does the reverse. No result is awaited here,
// so the service's later answer decides through setSpeakingState.
void MeetingSettings::applySpeak()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // This array and the name below are named locals so that the character data handed to the
    // request stays valid until applySpeaking has been called.
    const QByteArray callUri = adaptor->getCallUri().toUtf8();
    const QString shownName = _displayName.isEmpty() ? adaptor->userDisplayName() : _displayName;
    // The name travels as Base64 of its UTF-8 bytes, for example "Bob" as "Qm9i".
    const QByteArray name = shownName.toUtf8().toBase64();
    _entries[kApplySpeakId]->setText(_speakRequestIdle ? tr("取消申请发言") : tr("申请发言"));
    PyxaSDK::KyApplySpeaking request;
    request.callUri = callUri.constData();
    request.apply = _speakRequestIdle;
    request.displayName = name.constData();
    // Milliseconds in whole-second steps: 1700000000 s becomes 1700000000000.
    request.timestamp = QDateTime::currentSecsSinceEpoch() * 1000;
    adaptor->applySpeaking(request);
    emit sigSendApplySpeakingRequest(_speakRequestIdle);
    _speakRequestIdle = !_speakRequestIdle;
}

// Only stores the flag. The entry itself is updated at the next click on the more button, and the
// dialog's capability at the next toggle or stream change.
void MeetingSettings::setSpeakingState(const PyxaSDK::KyConfMgmtInfo &state)
{
    _cameraControlBlocked = state.feccIsDisabled;
}

// Sets flag and text from the answer alone, whatever applySpeak assumed, so repeated answers are
// harmless.
void MeetingSettings::setSpeakingState(const PyxaSDK::KyApplySpeakInfo &ownRequest)
{
    const bool pending = qstrcmp(ownRequest.operation.c_str(), kRequestSpeak) == 0;
    _speakRequestIdle = !pending;
    _entries[kApplySpeakId]->setText(pending ? tr("取消申请发言") : tr("申请发言"));
}

int MeetingSettings::_cameraCapability(const KyCameraControlTarget &target) const
{
    return _cameraControlBlocked ? 0 : target.capability;
}

// Flips mode and text first; the toggle then sets both back if there turns out to be nothing to
// control.
void MeetingSettings::onCameraControlClicked()
{
    _cameraControlMode = !_cameraControlMode;
    _entries[kCameraId]->setText(_cameraControlMode ? tr("退出遥控模式") : tr("遥控摄像头"));
    toggleCameraControlDialog();
    close();
}

void MeetingSettings::toggleCameraControlDialog()
{
    const KyCameraControlTarget target = _handler ? _handler->cameraControlTarget() : KyCameraControlTarget();
    const int capability = _cameraCapability(target);
    if (!_cameraDialog) {
        // Created on first use under the parent the target names at that moment; a later target
        // does not move it to another parent. If that parent deletes the dialog, the pointer
        // becomes null and a new one is created here.
        _cameraDialog = new KyFECCDialog(target.dialogParent);
        connect(_cameraDialog, &KyFECCDialog::closeRemoteCamera, this, &MeetingSettings::onCameraControlDialogClosed);
    }
    // Second use of the entry: the dialog is hidden and no capability is published. The caller has
    // already put the entry's text back.
    if (_cameraDialogShown) {
        _cameraDialogShown = false;
        _cameraDialog->hide();
        return;
    }
    _cameraDialogShown = true;
    if (capability != 0) {
        _cameraDialog->show();
        _cameraDialog->raise();
        // Placed after show(), because the first show can still change the dialog's size and the
        // position is computed from it.
        _placeCameraDialog(target);
        QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, capability,
                                       target.participantId, target.callUri);
        return;
    }
    // Undoes what onCameraControlClicked has just set, so the next click tries to enter control
    // mode again instead of leaving it.
    _cameraDialogShown = false;
    KyToast::instance()->showToast(tr("当前没有可以控制的摄像头"), _toastParent);
    _cameraControlMode = false;
    _entries[kCameraId]->setText(tr("遥控摄像头"));
}

// The anchor is in the coordinates of the target's window: the dialog's bottom-right corner goes there.
void MeetingSettings::_placeCameraDialog(const KyCameraControlTarget &target)
{
    if (!_cameraDialog)
        return;
    // An anchor of (1200, 700) and a dialog of 200 x 160 give a top-left corner of (1000, 540).
    QPoint corner(target.anchorX - _cameraDialog->width(), target.anchorY - _cameraDialog->height());
    // move() takes screen coordinates for a top-level dialog and parent coordinates for a child
    // widget, so only the first case is mapped.
    if (_cameraDialog->isWindow() && target.dialogParent)
        corner = target.dialogParent->window()->mapToGlobal(corner);
    _cameraDialog->move(corner);
}

// Puts flags and text in their rest state without touching the dialog, so it can run more than
// once for the same closing.
void MeetingSettings::onCameraControlDialogClosed()
{
    _cameraControlMode = false;
    _cameraDialogShown = false;
    _entries[kCameraId]->setText(tr("遥控摄像头"));
}

// Publishes whenever the dialog exists, even while it is hidden, and also publishes a capability
// of 0.
void MeetingSettings::on_sigStreamChanged(bool)
{
    if (!_cameraDialog)
        return;
    // The dialog follows the controlled participant after a change of the streams.
    const KyCameraControlTarget target = _handler ? _handler->cameraControlTarget() : KyCameraControlTarget();
    const int capability = _cameraCapability(target);
    QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, capability,
                                   target.participantId, target.callUri);
    // With nothing left to control the dialog closes itself: the entry leaves control mode with it.
    if (capability == 0 && _cameraDialogShown)
        onCameraControlDialogClosed();
}

void MeetingSettings::on_sigMeetingwindowHideView(bool)
{
    if (!_cameraDialog)
        return;
    // The reset below does not depend on the dialog reporting its closing; if it reports as well,
    // the second reset changes nothing.
    _cameraDialog->close();
    onCameraControlDialogClosed();
}

// The timer has the menu as its context, so the call is dropped if the menu is destroyed first.
// The dialog may also vanish in between, which _placeCameraDialog checks again.
void MeetingSettings::changeEvent(QEvent *event)
{
    BaseWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !_cameraDialog)
        return;
    // The window's new geometry is known only after this turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        if (_handler)
            _placeCameraDialog(_handler->cameraControlTarget());
    });
}

// Brings the camera and interpretation entries up to date when the more button is clicked; other
// button types are ignored.
void MeetingSettings::on_sigToolBarClickEvent(int type)
{
    if (type != kMoreButtonType)
        return;
    _entries[kCameraId]->setEnabled(!_cameraControlBlocked);
    if (_cameraControlBlocked)
        _entries[kCameraId]->setText(tr("遥控摄像头"));
    _refreshTranslateEntry();
}

// Interpretation: hidden until the service sent its state; an interpreter sees the entry but cannot use it (the
// interpreter's own switch handles the channels); a listener uses it while the meeting has channels.
void MeetingSettings::_refreshTranslateEntry()
{
    QToolButton *entry = _entries[kTranslateId];
    const Translate::TranlationSource source = Translate::TransLateAdapator::getInstance()->translationSource();
    // The interpreter test comes before the channel test, so an interpreter gets the disabled
    // entry even if channels exist. With a language id of 0 that test fails and the channels alone
    // decide.
    if (!source.valid) {
        entry->hide();
    } else if (source.sourceLanguageId >= 1 && source.targetLanguageId >= 1 && source.isTranslator) {
        entry->show();
        entry->setEnabled(false);
    } else if (!source.channels.empty()) {
        entry->show();
        entry->setEnabled(true);
    } else {
        entry->hide();
    }
}

// Counts with isHidden(), which reflects each entry's own state, whereas isVisible() also depends
// on the menu being shown. Seven entries left give 7 * 30 = 210 px. The fixed height replaces the
// limits set in the constructor.
void MeetingSettings::adjustMenuHeight()
{
    int shown = 0;
    for (QToolButton *entry : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        shown += entry->isHidden() ? 0 : 1;
    setFixedHeight(kEntryHeight * shown);
}

void MeetingSettings::showEvent(QShowEvent *event)
{
    // Has to precede the height calculation, or the hidden face entry would leave a gap of one
    // row. Showing it again is left to the sigFaceAuthChanged handler.
    if (!AIFaceManager::getInstance()->isAuth())
        _entries[kFaceId]->hide();
    adjustMenuHeight();
    logMessage("UI", 2, "%s enableChatSettingMenu: %d", "MeetingSettings::showEvent", _chatEnabled);
    // The remembered flag wins over a change made directly on the button through settingButton().
    if (_entries[kChatId]->isEnabled() != _chatEnabled)
        _entries[kChatId]->setEnabled(_chatEnabled);
    BaseWidget::showEvent(event);
    QuickApplication::publishEvent(QuickEventNames::sigMeetingSettingsIsHidden, Qt::AutoConnection, false);
}

void MeetingSettings::hideEvent(QHideEvent *event)
{
    BaseWidget::hideEvent(event);
    QuickApplication::publishEvent(QuickEventNames::sigMeetingSettingsIsHidden, Qt::AutoConnection, true);
}
