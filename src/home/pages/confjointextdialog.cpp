#include "confjointextdialog.h"

#include "confjoindialogcard.h"
#include "kycloudconfigpresenter.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

ConfJoinTextDialog::ConfJoinTextDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    const ConfJoinDialogCard card =
        buildConfJoinDialogCard(this, QStringLiteral("ConfJoinTextDialog"), tr("复制邀请文本"), tr("复制"));
    m_text = card.text;
    m_copy = card.copy;
    connect(m_copy, &QPushButton::clicked, this, &ConfJoinTextDialog::onCopyClicked);
}

void ConfJoinTextDialog::setInvitation(const QString &name, const QString &link, const QString &number,
                                       const QString &password, const QString &phoneDialNumber,
                                       const QString &voicePromptInput, const QString &altDialNumbers)
{
    const QString setting = KyCloudConfigPresenter::instance()->value(QStringLiteral("joinMeetingSetting"));
    QStringList lines{name + QLatin1Char(' ') + tr("邀请您参加视频会议")};
    if (setting.contains(QLatin1String("showMeetingCopyUrl")))
        lines << link;
    if (setting.contains(QLatin1String("showMeetingPyxaInviteUrl"))) {
        lines << tr("拨打云会议室号：") + number;
        if (!password.isEmpty())
            lines << tr("入会密码：") + password;
    }
    if (setting.contains(QLatin1String("showMeetingPhoneInviteUrl"))) {
        lines << tr("点击拨打号码：") + phoneDialNumber << tr("按语音提示输入：") + voicePromptInput
              << tr("或拨打：") + altDialNumbers;
    }
    m_text->setText(lines.join(QLatin1Char('\n')));
}

QString ConfJoinTextDialog::invitationText() const
{
    return m_text->text();
}

void ConfJoinTextDialog::onCopyClicked()
{
    QApplication::clipboard()->setText(m_text->text());
    emit sigCopyText();
    close();
}
