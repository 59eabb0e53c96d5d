#include "kycallstatepage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyCallStatePage::Maker> &makerSeam()
{
    static KyWebSeam<KyCallStatePage::Maker> seam("KyCallStatePage::Maker");
    return seam;
}
} // namespace

void KyCallStatePage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyCallStatePage *KyCallStatePage::create(QWidget *parent)
{
    return makerSeam().get()(parent);
}
