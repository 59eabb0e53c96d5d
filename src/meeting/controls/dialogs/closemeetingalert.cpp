#include "closemeetingalert.h"

#include "logmessage.h"

CloseMeetingAlert::CloseMeetingAlert(QWidget *parent) : KyDialog(ContentText, BottomButtons, parent, false)
{
    connect(this, &KyDialog::clickedButton, this, &CloseMeetingAlert::btnClickAction);
}

CloseMeetingAlert::~CloseMeetingAlert()
{
    logMessage("UI", 2, "CloseMeetingAlert delloc");
    _callback = nullptr;
}

void CloseMeetingAlert::showWithType(int type, std::function<void(CloseMeetingAlertClickedType)> callback)
{
    logMessage("UI", 2, "%s enter", "CloseMeetingAlert::showWithType");
    _callback = std::move(callback);
    _type = type;
    switch (type) {
    case CloseMeetingAlertType_ExitOnClose:
        setSubTitle(tr("退出会议"));
        setMessage(tr("关闭窗口退出会议，是否确认"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("确定"), KyDialogButton::Blue);
        break;
    case CloseMeetingAlertType_LeaveOrEnd:
        setSubTitle(tr("离开会议"));
        setMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("结束全体会议"), KyDialogButton::White);
        addButton(tr("离开会议"), KyDialogButton::Red);
        break;
    case CloseMeetingAlertType_Leave:
        setSubTitle(tr("离开会议"));
        setMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("离开会议"), KyDialogButton::Red);
        break;
    case CloseMeetingAlertType_JoinOther:
        setSubTitle(tr("加入会议"));
        setMessage(tr("您已经在会议中，是否离开当前会议，加入新会议"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("离开会议"), KyDialogButton::Blue);
        break;
    default:
        break;
    }
    showCenter(nullptr, true);
    logMessage("UI", 2, "%s end", "CloseMeetingAlert::showWithType");
}

void CloseMeetingAlert::btnClickAction(int index)
{
    close();
    if (!_callback)
        return;
    CloseMeetingAlertClickedType clicked = CloseMeetingAlertClickedType_Cancel;
    if (index != 0) {
        switch (_type) {
        case CloseMeetingAlertType_LeaveOrEnd:
            clicked = index == 1 ? CloseMeetingAlertClickedType_EndForAll : CloseMeetingAlertClickedType_Leave;
            break;
        case CloseMeetingAlertType_ExitOnClose:
        case CloseMeetingAlertType_Leave:
        case CloseMeetingAlertType_JoinOther:
            clicked = CloseMeetingAlertClickedType_Leave;
            break;
        default:
            break;
        }
    }
    _callback(clicked);
}
