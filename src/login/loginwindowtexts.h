#pragma once

// Small helpers the login window's source files share: the error-code table's text and the customisation that shows
// the service's own messages.

#include "customprofile.h"
#include "errors/errorcodehelper.h"

#include <QString>

namespace LoginWindowTexts {
inline QString errorDescription(int code)
{
    return ErrorCodeHelper::instance()->apiErrorDescription(code);
}

inline bool isQorn()
{
    return CustomProfile::instance()->customType() == QLatin1String("qorn");
}
} // namespace LoginWindowTexts
