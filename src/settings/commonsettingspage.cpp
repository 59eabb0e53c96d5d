#include "commonsettingspage.h"

#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CommonSettingsPage::CommonSettingsPage(QWidget *parent)
    : SettingsStandInPage("CommonSettingsPage", QT_TRANSLATE_NOOP("CommonSettingsPage", "通用"), parent)
{
    setObjectName(QStringLiteral("CommonSettingsPage"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("et_name"));
    m_name->setReadOnly(true);
    m_name->setMinimumWidth(240);
    addRow(m_name);
    m_nameLocked = new QLabel(tr("管理员禁止修改"), this);
    m_nameLocked->setObjectName(QStringLiteral("lb_name_error"));
    m_nameLocked->hide();
    addRow(m_nameLocked);
    auto *logout = new QPushButton(tr("退出登录"), this);
    logout->setObjectName(QStringLiteral("bt_logout"));
    logout->setCursor(Qt::PointingHandCursor);
    addRow(logout);
    QMetaObject::connectSlotsByName(this);
    refreshAccountInfo();
}

void CommonSettingsPage::refreshAccountInfo()
{
    m_name->setText(PyxaSdkAdaptor::getInstance()->userDisplayName());
}

void CommonSettingsPage::onPageLeft() {}

void CommonSettingsPage::setNameModifyForbidden(bool forbidden)
{
    m_nameForbidden = forbidden;
    m_name->setEnabled(!forbidden);
    m_nameLocked->setVisible(forbidden);
}

void CommonSettingsPage::showChangePasswordDialog()
{
    logMessage("UI", 2, "%s", "CommonSettingsPage::showChangePasswordDialog");
}

void CommonSettingsPage::closePasswordDialogs() {}

void CommonSettingsPage::on_bt_logout_clicked()
{
    logMessage("UI", 2, "%s", "CommonSettingsPage::on_bt_logout_clicked");
    PyxaSdkAdaptor::getInstance()->logout();
    emit sigLogout();
}
