#include "meetingsettings.h"

#include "kyframelesshelper.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "meetingsettingshandler.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kChatId = 2;
constexpr int kCameraId = 3;
constexpr int kTranslateId = 6;
constexpr int kRenameId = 7;
constexpr int kApplySpeakId = 8;
constexpr int kMoreButtonType = 1;
// Top to bottom: face, apply to speak, virtual background, settings, keyboard, chat, far-end camera, annotation,
// interpretation, rename.
constexpr int kFormOrder[] = {5, 8, 9, 0, 1, 2, 3, 4, 6, 7};
constexpr const char *kObjectNames[] = {"bt_setting",    "bt_keyboard", "bt_chat",      "bt_remoteContralCamera",
                                        "bt_notice",     "bt_face",     "bt_translate", "bt_modifyName",
                                        "bt_applySpeak", "bt_aivideo"};
} // namespace

MeetingSettings::MeetingSettings(QWidget *parent, QWidget *toastParent, MeetingSettingsHandler *handler)
    : BaseWidget(parent, true, true), _toastParent(toastParent), _handler(handler)
{
    logMessage("UI", 2, "%s this = %p", "MeetingSettings::MeetingSettings", static_cast<void *>(this));
    setObjectName(QStringLiteral("MeetingSettings"));
    resize(108, 300);
    setMinimumSize(108, 0);
    setMaximumSize(108, 308);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting_settings.qss")));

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

    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigStreamChanged, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigToolBarClickEvent, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigMeetingwindowHideView, -1);

    // Every entry closes the menu after its action; rename leaves the hiding to the dialog it opens.
    const std::pair<int, void (MeetingSettings::*)()> signalEntries[] = {
        {5, &MeetingSettings::pushFaceOptions}, {9, &MeetingSettings::popAiVideoWidget},
        {0, &MeetingSettings::pushAudioSet},    {1, &MeetingSettings::pushkeyboard},
        {2, &MeetingSettings::pushChat},        {4, &MeetingSettings::pushAnnotation},
        {6, &MeetingSettings::pushTranslate},   {kRenameId, &MeetingSettings::sigShowModifyDialog}};
    for (const auto &entry : signalEntries) {
        const auto signal = entry.second;
        connect(_entries[entry.first], &QToolButton::clicked, this, [this, signal] {
            emit(this->*signal)();
            close();
        });
    }
    connect(_entries[kApplySpeakId], &QToolButton::clicked, this, [this] {
        applySpeak();
        close();
    });
    connect(_entries[kCameraId], &QToolButton::clicked, this, [this] {
        _onCameraControlClicked();
        close();
    });

    QToolButton *chat = _entries[kChatId];
    _chatBadge = new QLabel(chat);
    _chatBadge->setObjectName(QStringLiteral("chatBadge"));
    _chatBadge->setAlignment(Qt::AlignCenter);
    _chatBadge->setStyleSheet(
        QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white;border-radius: 8px;"));
    _chatBadge->setGeometry(int(width() * 0.5) + 20, kEntryHeight / 2 - 8, 16, 16);
    _chatBadge->hide();
}

MeetingSettings::~MeetingSettings()
{
    logMessage("UI", 2, "%s this = %p", "MeetingSettings::~MeetingSettings", static_cast<void *>(this));
}

bool MeetingSettings::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || BaseWidget::event(event);
}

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
}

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

void MeetingSettings::applySpeak()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QByteArray callUri = adaptor->getCallUri().toUtf8();
    const QByteArray name = _displayName.toUtf8().toBase64();
    _entries[kApplySpeakId]->setText(_speakRequestIdle ? tr("取消申请发言") : tr("申请发言"));
    PyxaSDK::KyApplySpeaking request;
    request.callUri = callUri.constData();
    request.apply = _speakRequestIdle;
    request.displayName = name.constData();
    request.timestamp = QDateTime::currentSecsSinceEpoch() * 1000;
    adaptor->applySpeaking(request);
    emit sigSendApplySpeakingRequest(_speakRequestIdle);
    _speakRequestIdle = !_speakRequestIdle;
}

void MeetingSettings::setApplyPending(bool pending)
{
    _speakRequestIdle = !pending;
    _entries[kApplySpeakId]->setText(pending ? tr("取消申请发言") : tr("申请发言"));
}

void MeetingSettings::setSpeakingState(const PyxaSDK::KyConfMgmtInfo &state)
{
    _cameraControlBlocked = state.feccIsDisabled;
}

void MeetingSettings::_onCameraControlClicked()
{
    _cameraControlMode = !_cameraControlMode;
    _entries[kCameraId]->setText(_cameraControlMode ? tr("退出遥控模式") : tr("遥控摄像头"));
    if (!_cameraControlMode)
        return;
    const int capability = _cameraControlBlocked || !_handler ? 0 : _handler->cameraControlTarget().capability;
    if (capability == 0) {
        KyToast::instance()->showToast(tr("当前没有可以控制的摄像头"), _toastParent);
        _cameraControlMode = false;
        _entries[kCameraId]->setText(tr("遥控摄像头"));
        return;
    }
    _publishCameraCapability();
}

void MeetingSettings::_publishCameraCapability()
{
    const KyCameraControlTarget target = _handler ? _handler->cameraControlTarget() : KyCameraControlTarget();
    const int capability = _cameraControlBlocked ? 0 : target.capability;
    QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, capability,
                                   target.participantId, target.callUri);
}

void MeetingSettings::on_sigStreamChanged(bool)
{
    // The controlled participant may have changed with the streams.
    if (_cameraControlMode)
        _publishCameraCapability();
}

void MeetingSettings::on_sigToolBarClickEvent(int type)
{
    if (type != kMoreButtonType)
        return;
    _entries[kCameraId]->setEnabled(!_cameraControlBlocked);
    if (_cameraControlBlocked)
        _entries[kCameraId]->setText(tr("遥控摄像头"));
    // Interpretation needs the translation adapter's state; without one the entry stays hidden.
    _entries[kTranslateId]->hide();
}

void MeetingSettings::on_sigMeetingwindowHideView(bool)
{
    _cameraControlMode = false;
    _entries[kCameraId]->setText(tr("遥控摄像头"));
}

void MeetingSettings::_adjustMenuHeight()
{
    int shown = 0;
    for (QToolButton *entry : _entries)
        shown += entry->isHidden() ? 0 : 1;
    setFixedHeight(kEntryHeight * shown);
}

void MeetingSettings::showEvent(QShowEvent *event)
{
    _adjustMenuHeight();
    logMessage("UI", 2, "%s enableChatSettingMenu: %d", "MeetingSettings::showEvent", _chatEnabled);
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
