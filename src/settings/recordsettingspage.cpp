#include "recordsettingspage.h"

#include "logmessage.h"

RecordSettingsPage::RecordSettingsPage(QWidget *parent)
    : SettingsStandInPage("RecordSettingsPage", QT_TRANSLATE_NOOP("RecordSettingsPage", "录制"), parent)
{
    setObjectName(QStringLiteral("RecordSettingsPage"));
}

void RecordSettingsPage::pageWillAppear()
{
    logMessage("UI", 3, "%s Enter", "RecordSettingsPage::pageWillAppear");
    ++m_appearCount;
}

void RecordSettingsPage::pageWillDisappear()
{
    logMessage("UI", 3, "%s Enter", "RecordSettingsPage::pageWillDisappear");
    ++m_disappearCount;
}
