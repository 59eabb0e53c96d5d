/*
 * Keeps callers dependent only on the base window type, because the factory alone names the
 * concrete AIVideoSetting.
 */
#include "kyaivideosetting.h"

#include "aivideosetting.h"

KyAIVideoSetting *KyAIVideoSetting::create(bool embedded, bool canUse, bool meetingDisabled, QWidget *parent)
{
    return new AIVideoSetting(embedded, canUse, meetingDisabled, parent);
}

KyAIVideoSetting::KyAIVideoSetting(QWidget *parent) : BaseFramelessWidget(parent) {}
