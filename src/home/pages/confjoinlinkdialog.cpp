#include "confjoinlinkdialog.h"

#include "confjoindialogcard.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

ConfJoinLinkDialog::ConfJoinLinkDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    const ConfJoinDialogCard card =
        buildConfJoinDialogCard(this, QStringLiteral("ConfJoinLinkDialog"), tr("复制入会链接"), tr("复制"));
    m_link = card.text;
    m_copy = card.copy;
    connect(m_copy, &QPushButton::clicked, this, &ConfJoinLinkDialog::onCopyClicked);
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
