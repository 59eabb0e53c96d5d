#pragma once

// Small helpers the login window's source files share: the error-code table's text, the customisation that shows
// the service's own messages, the red of the error lines and the resend countdowns' length and tick.

#include "customprofile.h"
#include "errors/errorcodehelper.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace LoginWindowHelpers {
constexpr int kResendSeconds = 60;
constexpr int kTickMs = 1000;

inline QString errorDescription(int code)
{
    return ErrorCodeHelper::instance()->apiErrorDescription(code);
}

inline bool isQorn()
{
    return CustomProfile::instance()->customType() == QLatin1String("qorn");
}
inline void paintRed(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    widget->setPalette(palette);
}
} // namespace LoginWindowHelpers
