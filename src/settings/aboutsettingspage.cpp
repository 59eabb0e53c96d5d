#include "aboutsettingspage.h"

#include <QPushButton>

AboutSettingsPage::AboutSettingsPage(QWidget *parent)
    : SettingsStandInPage("AboutSettingsPage", QT_TRANSLATE_NOOP("AboutSettingsPage", "关于"), parent)
{
    setObjectName(QStringLiteral("AboutSettingsPage"));
    auto *check = new QPushButton(tr("检查更新"), this);
    check->setObjectName(QStringLiteral("bt_up"));
    check->setCursor(Qt::PointingHandCursor);
    connect(check, &QPushButton::clicked, this, [this] { emit sigUpButtonClicked(kUpgradeCheckFromAboutPage); });
    addRow(check);
}
