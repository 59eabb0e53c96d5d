#include "conferencesettingspage.h"

#include "logmessage.h"

ConferenceSettingsPage::ConferenceSettingsPage(QWidget *parent)
    : SettingsStandInPage("ConferenceSettingsPage", QT_TRANSLATE_NOOP("ConferenceSettingsPage", "云会议室"), parent)
{
    setObjectName(QStringLiteral("ConferenceSettingsPage"));
}

void ConferenceSettingsPage::pageWillAppear()
{
    logMessage("UI", 3, "%s Enter", "ConferenceSettingsPage::pageWillAppear");
    ++m_appearCount;
}

void ConferenceSettingsPage::pageWillDisappear()
{
    logMessage("UI", 3, "%s Enter", "ConferenceSettingsPage::pageWillDisappear");
    ++m_disappearCount;
}
