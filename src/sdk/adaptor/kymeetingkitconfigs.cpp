/*
 * Fills three fields from build macros, which must expand to string literals because
 * QStringLiteral accepts nothing else.
 */
#include "kymeetingkitconfigs.h"

KyMeetingKitConfigs KyMeetingKitConfigs::withBuildCredentials()
{
    KyMeetingKitConfigs configs;
    configs.sdkCredential = QStringLiteral(KY_SDK_CREDENTIAL);
    configs.clientId = QStringLiteral(KY_SDK_CLIENT_ID);
    configs.clientSecret = QStringLiteral(KY_SDK_CLIENT_SECRET);
    return configs;
}
