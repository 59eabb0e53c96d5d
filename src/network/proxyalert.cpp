/*
 * Builds a small alert dialog in code: a title bar on top, then a content area with an icon, the
 * message and an OK button. The constructor runs _setupForm first, because the later steps use the
 * widgets it creates, and _retranslateForm then fills in the texts. The message has no field of
 * its own: setMessage writes it to msgLabel and message() reads it back from there.
 */
#include "proxyalert.h"

#include "dialogtitlebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/ProxyAlert.qss";
const char kErrorIcon[] = ":/res/login/proxy_socks5_test_error.png";
constexpr int kWidth = 424;
constexpr int kHeight = 188;
constexpr int kOkMinWidth = 98;
} // namespace

ProxyAlert::ProxyAlert(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ProxyAlert"));
    _setupForm();
    _retranslateForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setTitleBar(titleBar);
    // Only the bottom corners are rounded here, since contentView sits directly below the title
    // bar with no gap.
    roundCorner(contentView, KyFL::LeftBottom | KyFL::RightBottom);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void ProxyAlert::setMessage(const QString &message)
{
    msgLabel->setText(message);
}

QString ProxyAlert::message() const
{
    return msgLabel->text();
}

void ProxyAlert::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslateForm();
    BaseFramelessDialog::changeEvent(event);
}

void ProxyAlert::_setupForm()
{
    resize(kWidth, kHeight);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    titleBar = buildDialogTitleBar(this, "titleBar", titleLabel, "titleLabel", closeBtn, "closeBtn");
    root->addWidget(titleBar);

    contentView = new QWidget(this);
    contentView->setObjectName(QStringLiteral("contentView"));
    auto *content = new QVBoxLayout(contentView);
    content->setContentsMargins(24, 20, 24, 20);
    auto *messageRow = new QHBoxLayout;
    label_2 = new QLabel(contentView);
    label_2->setObjectName(QStringLiteral("label_2"));
    // The image is scaled to 16 by 16 whatever its own size, and the top alignment below keeps it
    // beside the first line when a long message wraps.
    label_2->setFixedSize(16, 16);
    label_2->setScaledContents(true);
    label_2->setPixmap(QPixmap(QString::fromLatin1(kErrorIcon)));
    msgLabel = new QLabel(contentView);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    msgLabel->setWordWrap(true);
    messageRow->addWidget(label_2, 0, Qt::AlignTop);
    messageRow->addWidget(msgLabel, 1);
    content->addLayout(messageRow);
    content->addStretch();
    okBtn = new QPushButton(contentView);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    okBtn->setMinimumWidth(kOkMinWidth);
    okBtn->setFixedHeight(32);
    content->addWidget(okBtn, 0, Qt::AlignRight);
    root->addWidget(contentView, 1);
}

// Runs at construction and again on each language change. The default message goes in only while
// msgLabel is empty, so a text set by the caller survives a language change as it is.
void ProxyAlert::_retranslateForm()
{
    titleLabel->setText(tr("测试结果"));
    // Replaced by setMessage before the alert shows.
    if (msgLabel->text().isEmpty())
        msgLabel->setText(tr("代理连接测试失败，网络问题"));
    okBtn->setText(tr("确定"));
}
