#include "managersettingpage.h"

ManagerSettingPage::ManagerSettingPage(QWidget *parent)
    : SettingsStandInPage("ManagerSettingPage", QT_TRANSLATE_NOOP("ManagerSettingPage", "管理"), parent)
{
    setObjectName(QStringLiteral("ManagerSettingPage"));
}
