#include "kymeetingkitservices.h"

#include "kyuilanguage.h"
#include "kyseam.h"

namespace {
KySeam<KyMeetingKitServices::SystemRequiredFlagSetter> &systemRequiredSeam()
{
    static KySeam<KyMeetingKitServices::SystemRequiredFlagSetter> seam;
    return seam;
}
} // namespace

QString KyMeetingKitServices::language()
{
    return KyUiLanguage::current(QStringLiteral("zh_CN"));
}

void KyMeetingKitServices::setSystemRequiredFlagSetter(SystemRequiredFlagSetter setter)
{
    systemRequiredSeam().set(std::move(setter));
}

void KyMeetingKitServices::setSystemRequiredFlag(quint32 flags, bool on)
{
    if (const SystemRequiredFlagSetter setter = systemRequiredSeam().get())
        setter(flags, on);
}
