/*
 * Compares the application name, asked anew on each call, so the answer can change once the cloud
 * configuration supplies a name.
 */
#include "customizedkey.h"

#include "apputils.h"

bool isDefaultCustomizedKey()
{
    const QString key = AppUtils::appName();
    return key == QLatin1String("vantor") || key == QLatin1String("vantor-private");
}
