#include "kymymeetingspage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyMyMeetingsPage::Maker> &makerSeam()
{
    static KyWebSeam<KyMyMeetingsPage::Maker> seam("KyMyMeetingsPage::Maker");
    return seam;
}
} // namespace

void KyMyMeetingsPage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyMyMeetingsPage *KyMyMeetingsPage::create(QWidget *parent)
{
    return makerSeam().get()(parent);
}
