#include "kyhiddenwebpage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyHiddenWebPage::Maker> &makerSeam()
{
    static KyWebSeam<KyHiddenWebPage::Maker> seam("KyHiddenWebPage::Maker");
    return seam;
}
} // namespace

void KyHiddenWebPage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyHiddenWebPage *KyHiddenWebPage::create(QObject *bridge)
{
    return makerSeam().get()(bridge);
}
