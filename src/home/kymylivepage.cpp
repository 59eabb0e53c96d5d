#include "kymylivepage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyMyLivePage::Maker> &makerSeam()
{
    static KyWebSeam<KyMyLivePage::Maker> seam("KyMyLivePage::Maker");
    return seam;
}
} // namespace

void KyMyLivePage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyMyLivePage *KyMyLivePage::create(const QString &url, QWidget *parent)
{
    return makerSeam().get()(url, parent);
}
