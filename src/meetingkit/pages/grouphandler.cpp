#include "grouphandler.h"

#include "kydialog.h"
#include "kyplaintext.h"
#include "kysdktext.h"
#include "logmessage.h"

#include <QMetaType>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace {
constexpr int kEnterDelayMs = 1000;
constexpr int kRaiseDelayMs = 50;
constexpr int kNoticeCountdownSecs = 5;
constexpr int kAdminEnterHeight = 200;
constexpr int kMainMeeting = 0;
constexpr int kGroupWithAdmin = 1;
constexpr int kConnected = 0;
constexpr int kEndGroupChoice = 1;
constexpr int kLeaveMeetingChoice = 2;

using KySdkText::text;
} // namespace

GroupHandler::GroupHandler(QObject *parent) : QObject(parent)
{
    if (!QMetaType::type("KyBaseResult"))
        qRegisterMetaType<PyxaSDK::KyBaseResult>("KyBaseResult");
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigConfStateChanged, this, &GroupHandler::_onCallState);
}

GroupHandler::~GroupHandler()
{
    KyDialog::closeAndDelete(_notice);
}

void GroupHandler::setCallIds(const QString &connectedCallId, const QString &number)
{
    _connectedCallId = connectedCallId;
    _number = number;
}

void GroupHandler::_onCallState(const PyxaSdkAdaptor::KyCallStateInfo &info)
{
    if (info.callState != kConnected)
        return;
    _connectedCallId = text(info.meetingId);
    _number = text(info.number);
}

void GroupHandler::onGroupInfo(const PyxaSDK::KyConfGroupInfo &info)
{
    const QString groupId = text(info.groupId);
    if (info.groupType != kMainMeeting) {
        if (!_inGroup || groupId != _groupId) {
            _groupAdmin = info.isGroupAdmin;
            _groupId = groupId;
            _groupName = QString::fromUtf8(QByteArray::fromBase64(groupId.toUtf8()));
            _inGroup = true;
            emit groupTypeChanged(info.groupType);
            // The administrator right often follows the entry within a second: one notice tells both.
            _stopEnterTimer();
            _enterTimer = startTimer(kEnterDelayMs, Qt::CoarseTimer);
        } else if (info.groupType == kGroupWithAdmin && info.isGroupAdmin != _groupAdmin) {
            _groupAdmin = info.isGroupAdmin;
            emit groupLeaderChanged(_groupAdmin);
            if (_enterTimer == -1) {
                showNotice(QStringLiteral("admin"));
            } else {
                _stopEnterTimer();
                showNotice(QStringLiteral("enter"));
            }
        }
    } else if (_inGroup) {
        _inGroup = false;
        _groupAdmin = false;
        _groupName.clear();
        _groupId.clear();
        emit groupTypeChanged(kMainMeeting);
        showNotice(QStringLiteral("leave"));
    }
}

void GroupHandler::_stopEnterTimer()
{
    if (_enterTimer != -1)
        killTimer(_enterTimer);
    _enterTimer = -1;
}

void GroupHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != _enterTimer) {
        QObject::timerEvent(event);
        return;
    }
    _stopEnterTimer();
    if (_inGroup)
        showNotice(QStringLiteral("enter"));
}

QString GroupHandler::groupName() const
{
    return _groupName;
}

bool GroupHandler::isInGroup() const
{
    return _inGroup;
}

KyDialog *GroupHandler::notice() const
{
    return _notice;
}

bool GroupHandler::leaveGroupOnClose()
{
    if (!_groupAdmin)
        return true;
    showNotice(QStringLiteral("close"));
    return false;
}

void GroupHandler::_onCloseChoice(int index)
{
    if (index == kEndGroupChoice) {
        // The whole group returns to the main meeting; the SDK's answer needs nothing of us.
        PyxaSdkAdaptor::getInstance()->endGroup(_connectedCallId, _number);
    } else if (index == kLeaveMeetingChoice) {
        KyDialog::closeAndDelete(_notice);
        emit sigGroupLeaveMeeting();
    }
}

void GroupHandler::showNotice(const QString &kind)
{
    if (kind.isEmpty())
        return;
    KyDialog::closeAndDelete(_notice);

    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    _notice = dialog;
    dialog->hideCloseButton();
    // A clicked button closes the notice; nothing refers to it afterwards.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setTitle(QString());
    // The group name is the host's free text: it goes into rich text as plain characters.
    dialog->setMessageTextFormat(Qt::RichText);
    const QString name = KyPlainText::isolated(_groupName).toHtmlEscaped();
    if (kind == QLatin1String("enter")) {
        dialog->setSubTitle(tr("进入分组"));
        if (_groupAdmin) {
            dialog->setMessage(tr("您已加入“%1”，且拥有<font color=\"#3876FF\">分组管理员</font>的权限").arg(name));
            dialog->addButton(tr("知道了"), KyDialogButton::Blue);
            dialog->setFixedHeight(kAdminEnterHeight);
        } else {
            dialog->setMessage(tr("您已加入“%1”").arg(name));
            dialog->addButton(tr("知道了（%1s）"), KyDialogButton::Blue, kNoticeCountdownSecs);
        }
    } else if (kind == QLatin1String("leave")) {
        dialog->setSubTitle(tr("返回主会议"));
        dialog->setMessage(tr("分组讨论结束，您已返回主会议"));
        dialog->addButton(tr("知道了（%1s）"), KyDialogButton::Blue, kNoticeCountdownSecs);
    } else if (kind == QLatin1String("admin")) {
        if (_groupAdmin) {
            dialog->setSubTitle(tr("授予分组管理员"));
            dialog->setMessage(tr("您已被主持人授予“%1”分组管理员的权限").arg(name));
        } else {
            dialog->setSubTitle(tr("取消分组管理员"));
            dialog->setMessage(tr("您已被主持人取消“%1”分组管理员的权限").arg(name));
        }
        dialog->addButton(tr("知道了"), KyDialogButton::Blue);
    } else if (kind == QLatin1String("close")) {
        dialog->setSubTitle(tr("结束分组讨论"));
        dialog->setMessage(tr("确定结束分组讨论返回主会议？"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("小组返回主会议"), KyDialogButton::Blue);
        dialog->addButton(tr("本人离开会议"), KyDialogButton::Blue);
        connect(dialog, &KyDialog::clickedButton, this, &GroupHandler::_onCloseChoice);
    } else {
        dialog->setSubTitle(QString());
        dialog->setMessage(QString());
    }
    logMessage("UI", 2, "%s kind = %s", "GroupHandler::showNotice", kind.toUtf8().constData());

    dialog->setWindowTitle(tr("分组讨论"));
    dialog->showCenter(nullptr, false);
    if (auto *window = qobject_cast<QWidget *>(parent()))
        dialog->moveToCenter(window);
    QPointer<KyDialog> shown(dialog);
    QTimer::singleShot(kRaiseDelayMs, this, [shown] {
        if (!shown)
            return;
        shown->raise();
        shown->activateWindow();
    });
}
