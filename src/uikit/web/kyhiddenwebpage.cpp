#include "kyhiddenwebpage.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyHiddenWebPage::Maker>, makerSeam, ("KyHiddenWebPage::Maker"))

void KyHiddenWebPage::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyHiddenWebPage *KyHiddenWebPage::create(QObject *bridge)
{
    return makerSeam->get()(bridge);
}
