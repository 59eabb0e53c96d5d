#pragma once

#include "kystring.h"

#include <QString>

namespace KySdkText {
// The SDK's text as Qt text: all of its bytes as UTF-8, those after an embedded NUL included.
inline QString text(const PyxaSDK::KyString &value)
{
    return QString::fromUtf8(value.c_str(), value.length);
}
} // namespace KySdkText
