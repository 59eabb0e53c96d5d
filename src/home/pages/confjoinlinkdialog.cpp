#include "confjoinlinkdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr char kStyle[] = "QWidget#linkCard{background:#FFFFFF;border-radius:8px;}"
                          "QLabel#lb_title{font-size:16px;font-weight:bold;color:#1F2329;}"
                          "QLabel#lb_link{font-size:13px;color:#3876FF;}"
                          "QPushButton#bt_copy{border:none;border-radius:4px;color:#FFFFFF;background:#3876FF;}"
                          "QPushButton#bt_close{border:none;color:#8C8C96;}";
} // namespace

ConfJoinLinkDialog::ConfJoinLinkDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ConfJoinLinkDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QLatin1String(kStyle));
    setWindowTitle(tr("复制入会链接"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("linkCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setFixedWidth(420);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 12, 12, 24);
    auto *top = new QHBoxLayout();
    auto *title = new QLabel(tr("复制入会链接"), card);
    title->setObjectName(QStringLiteral("lb_title"));
    top->addWidget(title);
    top->addStretch();
    auto *close = new QPushButton(QStringLiteral("×"), card);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    column->addLayout(top);
    m_link = new QLabel(card);
    m_link->setObjectName(QStringLiteral("lb_link"));
    m_link->setWordWrap(true);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_link);
    m_copy = new QPushButton(tr("复制"), card);
    m_copy->setObjectName(QStringLiteral("bt_copy"));
    m_copy->setFixedSize(120, 32);
    connect(m_copy, &QPushButton::clicked, this, &ConfJoinLinkDialog::onCopyClicked);
    column->addWidget(m_copy, 0, Qt::AlignHCenter);
    setTitleBar(card);
    setShowMask(true);
}

void ConfJoinLinkDialog::setLink(const QString &link)
{
    m_link->setText(link);
}

QString ConfJoinLinkDialog::link() const
{
    return m_link->text();
}

void ConfJoinLinkDialog::onCopyClicked()
{
    QApplication::clipboard()->setText(m_link->text());
    close();
    emit sigCloseDialog();
}
