/*
 * Holds one process-wide text, the custom type, taken from the build configuration on first use
 * and replaceable at run time.
 */
#include "customprofile.h"

#include "customprofile_config.h"

CustomProfile::CustomProfile()
    : m_customType(QStringLiteral(KY_CUSTOM_TYPE))
{
}

CustomProfile *CustomProfile::instance()
{
    static CustomProfile profile;
    return &profile;
}

QString CustomProfile::customType() const
{
    return m_customType;
}

void CustomProfile::overrideCustomType(const QString &type)
{
    m_customType = type;
}
