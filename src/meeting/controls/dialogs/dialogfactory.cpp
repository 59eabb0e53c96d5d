/*
 * Keeps one slot per prompt type and takes each prompt from building to removal. A showing builds
 * the prompt only when its slot is empty, then runs it modally. The click handlers are attached
 * while building, so they fire during that modal run, and most of them report to the callback and
 * then empty the slot. A prompt can therefore be gone from its slot by the time the showing
 * returns.
 */
#include "dialogfactory.h"

#include "baselabel.h"
#include "idialogcallback.h"
#include "kydialog.h"
#include "pyxasdkadaptor.h"

#include <QPointer>
#include <QTimer>

namespace {
// Tool | BypassWindowManagerHint | FramelessWindowHint | WindowStaysOnTopHint: the echo prompt while the meeting
// window is minimised (no parent to stay over).
constexpr Qt::WindowFlags kEchoFloatingFlags = Qt::WindowFlags(0x40C0B);
constexpr int kBroadcastHeight = 176;
constexpr int kCameraRequestCountdown = 10;
constexpr int kCameraRequestButtonWidth = 111;
constexpr int kCameraRequestHeightEnglish = 178;
constexpr int kCameraRequestHeight = 138;
constexpr int kCameraPermissionHeightEnglish = 196;
constexpr int kCameraPermissionHeight = 176;

// Accepts the hyphen and the underscore form of the tag. Another English tag such as en-GB counts
// as not English here.
bool isEnglish(const QString &language)
{
    return language == QLatin1String("en-US") || language == QLatin1String("en_US");
}
} // namespace

DialogFactory::DialogFactory(IDialogCallback *callback) : _callback(callback) {}

// Empty slots are skipped by _remove. The prompts are only scheduled for deletion, so they can
// outlive the factory for a moment; their connections name the factory as context and end with it.
DialogFactory::~DialogFactory()
{
    for (int type = 0; type < kTypeCount; ++type)
        _remove(type);
}

// Same as passing an empty map: isHost and isEnUS then read as false, and number, title and
// meetingid as empty text.
void DialogFactory::showDialog(int type, QWidget *parent)
{
    showDialog(type, parent, QVariantMap());
}

void DialogFactory::showDialog(int type, QWidget *parent, const QVariantMap &args)
{
    if (type < 0 || type >= kTypeCount)
        return;
    // The arguments count only on this path. A host prompt of type 2 still in its slot, for
    // example, keeps the host text even if isHost is false this time.
    if (!_dialogs[type])
        _dialogs[type] = _build(type, args);
    KyDialog *dialog = _dialogs[type];
    // Flags are changed before showCenter because Qt hides a widget whose window flags change.
    if (type == DialogType_EchoDetected && !parent)
        dialog->setWindowFlags(kEchoFloatingFlags);
    // Done on each showing, so a prompt kept from an earlier one is also raised and brought back
    // to its fixed height.
    if (type == DialogType_HostBroadcastContent) {
        dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
        dialog->raise();
        dialog->setFixedHeight(kBroadcastHeight);
    }
    // Handlers can empty the slot and schedule the prompt for deletion during this call, so code
    // added after it has to look at the slot again instead of using the local pointer.
    dialog->showCenter(parent, true);
}

// Fills a new prompt but does not store it. showDialog puts it in its slot afterwards, which has
// to happen before a handler runs, because _remove finds the prompt through the slot.
KyDialog *DialogFactory::_build(int type, const QVariantMap &args)
{
    auto *dialog = new KyDialog(type == DialogType_MeetingConflict ? KyDialog::ContentMeeting : KyDialog::ContentText,
                                KyDialog::BottomButtons, nullptr);
    // Reports to the callback, then closes and deletes the prompt.
    auto answerAndRemove = [this, type](int sign) {
        // The prompt is still in its slot while the callback runs, so isDialogOpen answers true
        // from inside it. If the callback closes the prompt itself, the _remove that follows finds
        // an empty slot and does nothing.
        if (_callback)
            _callback->dialogButtonClicked(type, sign);
        _remove(type);
    };
    auto closedAndRemove = [this, type] {
        if (_callback)
            _callback->dialogClosed(type);
        _remove(type);
    };
    // Closed before the callback runs: the meeting window leaves the meeting from inside the answer.
    auto closeAnswerAndRemove = [this, type, dialog](int sign) {
        dialog->close();
        if (_callback)
            _callback->dialogButtonClicked(type, sign);
        _remove(type);
    };

    // The order of the addButton calls fixes the sign that is reported. Where a prompt has two
    // buttons, the declining one is added first, so 0 declines and 1 accepts; with a single
    // button, 0 is the acknowledgement.
    switch (type) {
    case DialogType_EchoDetected:
        dialog->setSubTitle(tr("检测到当前环境存在回声"));
        dialog->setMessage(tr("可能您离终端太近，麦克风和扬声器已自动关闭，请调整音量键或点击按钮开启声音。"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("开启声音"), KyDialogButton::Blue);
        connect(dialog, &KyDialog::clickedButton, this, answerAndRemove);
        // The close button counts as "取消": a prompt kept after it would keep the meeting from ever raising the
        // echo prompt again.
        connect(dialog, &KyDialog::sigCloseAction, this, [answerAndRemove] { answerAndRemove(0); });
        break;
    case DialogType_CameraRequired:
        dialog->setTitle(tr("提示"));
        dialog->setSubTitle(tr("入会提醒"));
        dialog->setMessage(tr("主持人已禁止关闭摄像头入会，请开启摄像头"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("开启摄像头"), KyDialogButton::Blue);
        connect(dialog, &KyDialog::clickedButton, this, answerAndRemove);
        connect(dialog, &KyDialog::sigCloseAction, this, closedAndRemove);
        break;
    case DialogType_HostBroadcastContent:
        if (args.value(QStringLiteral("isHost")).toBool()) {
            dialog->setMessage(tr("会议室已设置\"需要主持人广播才能收看内容共享\"，请打开会控进行设置"));
            dialog->addButton(tr("取消"), KyDialogButton::White);
            dialog->addButton(tr("去设置"), KyDialogButton::Blue);
            // The prompt stays in its slot either way; only "去设置" is reported.
            connect(dialog, &KyDialog::clickedButton, this, [this](int sign) {
                if (sign == 1 && _callback)
                    _callback->dialogButtonClicked(DialogType_HostBroadcastContent, 1);
            });
        } else {
            // This variant has no handler: its button is not reported, and the prompt keeps its
            // slot until closeDialog or the destructor empties it.
            dialog->setMessage(tr("会议室已设置\"需要主持人广播才能收看内容共享\"，请等待主持人指定内容共享"));
            dialog->addButton(tr("知道了"), KyDialogButton::Blue);
        }
        dialog->setFixedHeight(kBroadcastHeight);
        break;
    case DialogType_CameraRequest: {
        dialog->setMessage(tr("主持人请求开启您的摄像头，是否马上开启?"));
        // Left alone, the prompt answers "keep it off" when the countdown runs out.
        QPointer<KyDialogButton> keepOff =
            dialog->addButton(tr("保持关闭") + QStringLiteral("(%1s)"), KyDialogButton::White, kCameraRequestCountdown,
                              kCameraRequestButtonWidth);
        dialog->addButton(tr("同意开启"), KyDialogButton::Blue);
        // The language comes from the caller's isEnUS argument here, whereas the camera-permission
        // prompt asks BaseLabel.
        dialog->setFixedHeight(args.value(QStringLiteral("isEnUS")).toBool() ? kCameraRequestHeightEnglish
                                                                             : kCameraRequestHeight);
        connect(dialog, &KyDialog::clickedButton, this, answerAndRemove);
        // The button's own countdown stops when the prompt is hidden (hideDialog, its close button); the question
        // still gets its "keep it off" answer once the ten seconds are over. Whichever comes first answers: the
        // other finds the slot no longer holding this prompt.
        // The timer goes with the prompt, the connection with the factory (which may go first).
        auto *deadline = new QTimer(dialog);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, dialog, keepOff] {
            // The QPointer turns null once the button is destroyed. The slot comparison covers the
            // time before that, when an answered prompt still waits for its deletion, and also a
            // newer prompt of the same type.
            if (keepOff && _dialogs[DialogType_CameraRequest] == dialog)
                keepOff->click();
        });
        // Runs from the building of the prompt and is not restarted by a later showing: a prompt
        // hidden after 4 seconds is answered 6 seconds later.
        deadline->start(kCameraRequestCountdown * 1000);
        break;
    }
    case DialogType_MeetingNotStarted:
        dialog->setSubTitle(tr("会议未开始"));
        dialog->setMessage(tr("主持人有另一场会议正在进行，请等待主持人开始会议后加入"));
        dialog->addButton(tr("知道了"), KyDialogButton::Blue);
        connect(dialog, &KyDialog::clickedButton, this, closeAnswerAndRemove);
        connect(dialog, &KyDialog::sigCloseAction, this, closedAndRemove);
        break;
    case DialogType_MeetingConflict: {
        dialog->setSubTitle(tr("会议号：") + args.value(QStringLiteral("number")).toString());
        dialog->setMessage(tr("会议主题：") + args.value(QStringLiteral("title")).toString());
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("确定"), KyDialogButton::Blue);
        // Captured by value below, since this local is gone when _build returns and the click
        // comes later.
        const QByteArray meetingId = args.value(QStringLiteral("meetingid")).toString().toUtf8();
        connect(dialog, &KyDialog::clickedButton, this, [this, meetingId](int sign) {
            if (sign == 1)
                PyxaSdkAdaptor::getInstance()->endConlictMeeting(meetingId.constData());
            else if (_callback)
                _callback->dialogButtonClicked(DialogType_MeetingConflict, sign);
            _remove(DialogType_MeetingConflict);
        });
        connect(dialog, &KyDialog::sigCloseAction, this, closedAndRemove);
        break;
    }
    case DialogType_CameraPermission:
        dialog->setSubTitle(tr("允许访问您的摄像头"));
        dialog->setMessage(tr("当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；"
                              "如果您未授权视频权限，则无法使用上述功能"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("前往设置"), KyDialogButton::Blue);
        // A minimum instead of the fixed height used for types 2 and 3, so the prompt can still
        // grow with its long text.
        dialog->setMinimumHeight(isEnglish(BaseLabel::language()) ? kCameraPermissionHeightEnglish
                                                                  : kCameraPermissionHeight);
        connect(dialog, &KyDialog::clickedButton, this, answerAndRemove);
        break;
    default:
        break;
    }
    return dialog;
}

void DialogFactory::_remove(int type)
{
    KyDialog *dialog = _dialogs[type];
    if (!dialog)
        return;
    // Emptied before close(), so if closing leads back here, the second call finds nothing left to
    // remove.
    _dialogs[type] = nullptr;
    dialog->close();
    dialog->deleteLater();
}

void DialogFactory::closeDialog(int type)
{
    if (type == DialogType_EchoDetected || type == DialogType_HostBroadcastContent)
        _remove(type);
}

void DialogFactory::hideDialog(int type)
{
    // Neither the slot nor the running deadline is touched, so a hidden prompt can still give its
    // answer.
    if (type == DialogType_CameraRequest && _dialogs[type])
        _dialogs[type]->hide();
}

bool DialogFactory::isDialogOpen(int type) const
{
    return type >= 0 && type < kTypeCount && _dialogs[type];
}

// Ownership stays with the factory. The pointer must not be kept, as the prompt is scheduled for
// deletion once it is answered or removed.
KyDialog *DialogFactory::dialog(int type) const
{
    return type >= 0 && type < kTypeCount ? _dialogs[type] : nullptr;
}
