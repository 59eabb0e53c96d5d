#include "feedbacksettingspage.h"

FeedbackSettingsPage::FeedbackSettingsPage(QWidget *parent)
    : SettingsStandInPage("FeedbackSettingsPage", QT_TRANSLATE_NOOP("FeedbackSettingsPage", "反馈"), parent)
{
    setObjectName(QStringLiteral("FeedbackSettingsPage"));
}
