#include "confjointextdialog.h"

#include "kycloudconfigpresenter.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr char kStyle[] = "QWidget#textCard{background:#FFFFFF;border-radius:8px;}"
                          "QLabel#lb_title{font-size:16px;font-weight:bold;color:#1F2329;}"
                          "QLabel#lb_text{font-size:13px;color:#393939;}"
                          "QPushButton#bt_copy{border:none;border-radius:4px;color:#FFFFFF;background:#3876FF;}"
                          "QPushButton#bt_close{border:none;color:#8C8C96;}";
} // namespace

ConfJoinTextDialog::ConfJoinTextDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ConfJoinTextDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QLatin1String(kStyle));
    setWindowTitle(tr("复制邀请文本"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("textCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setFixedWidth(420);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 12, 12, 24);
    auto *top = new QHBoxLayout();
    auto *title = new QLabel(tr("复制邀请文本"), card);
    title->setObjectName(QStringLiteral("lb_title"));
    top->addWidget(title);
    top->addStretch();
    auto *close = new QPushButton(QStringLiteral("×"), card);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    column->addLayout(top);
    m_text = new QLabel(card);
    m_text->setObjectName(QStringLiteral("lb_text"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_text);
    m_copy = new QPushButton(tr("复制"), card);
    m_copy->setObjectName(QStringLiteral("bt_copy"));
    m_copy->setFixedSize(120, 32);
    connect(m_copy, &QPushButton::clicked, this, &ConfJoinTextDialog::onCopyClicked);
    column->addWidget(m_copy, 0, Qt::AlignHCenter);
    setTitleBar(card);
    setShowMask(true);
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
