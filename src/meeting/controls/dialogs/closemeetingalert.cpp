#include "closemeetingalert.h"

#include "logmessage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>

namespace {
// The alert grows up to this width to keep its message on one line; a longer message wraps at the alert's width.
constexpr int kMaxOneLineWidth = 520;
} // namespace

CloseMeetingAlert::CloseMeetingAlert(QWidget *parent) : KyDialog(ContentText, BottomButtons, parent, false)
{
    connect(this, &KyDialog::clickedButton, this, &CloseMeetingAlert::btnClickAction);
}

CloseMeetingAlert::~CloseMeetingAlert()
{
    logMessage("UI", 2, "CloseMeetingAlert delloc");
    _callback = nullptr;
}

// The message is broken into lines at the label's width when it is set: a message a little wider than the alert
// would leave a word or two on a line of their own, so the alert first takes the width of the whole line.
void CloseMeetingAlert::_fitMessage(const QString &message)
{
    auto *label = findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
    if (!label)
        return;
    label->ensurePolished();
    const QWidget *page = label->parentWidget();
    const QMargins pageMargins = page && page->layout() ? page->layout()->contentsMargins() : QMargins();
    const QMargins ownMargins = contentsMargins();
    // A little room for the label's own frame and rounding of the text's advance.
    constexpr int kSlack = 4;
    const int needed = QFontMetrics(label->font()).horizontalAdvance(message) + pageMargins.left() +
                       pageMargins.right() + ownMargins.left() + ownMargins.right() + kSlack;
    if (needed > width() && needed <= kMaxOneLineWidth)
        resize(needed, height());
}

void CloseMeetingAlert::_setFittedMessage(const QString &message)
{
    _fitMessage(message);
    setMessage(message);
}

void CloseMeetingAlert::showWithType(int type, std::function<void(CloseMeetingAlertClickedType)> callback)
{
    logMessage("UI", 2, "%s enter", "CloseMeetingAlert::showWithType");
    _callback = std::move(callback);
    _type = type;
    switch (type) {
    case CloseMeetingAlertType_ExitOnClose:
        setSubTitle(tr("退出会议"));
        _setFittedMessage(tr("关闭窗口退出会议，是否确认"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("确定"), KyDialogButton::Blue);
        break;
    case CloseMeetingAlertType_LeaveOrEnd:
        setSubTitle(tr("离开会议"));
        _setFittedMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("结束全体会议"), KyDialogButton::White);
        addButton(tr("离开会议"), KyDialogButton::Red);
        break;
    case CloseMeetingAlertType_Leave:
        setSubTitle(tr("离开会议"));
        _setFittedMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
        addButton(tr("取消"), KyDialogButton::White);
        addButton(tr("离开会议"), KyDialogButton::Red);
        break;
    case CloseMeetingAlertType_JoinOther:
        setSubTitle(tr("加入会议"));
        _setFittedMessage(tr("您已经在会议中，是否离开当前会议，加入新会议"));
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
