#include "kycallstatepage.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyCallStatePage::Maker>, makerSeam, ("KyCallStatePage::Maker"))

void KyCallStatePage::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyCallStatePage *KyCallStatePage::create(QWidget *parent)
{
    return makerSeam->get()(parent);
}
