#include "kynoticecenter.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyNoticeCenter::Maker> &makerSeam()
{
    static KyWebSeam<KyNoticeCenter::Maker> seam("KyNoticeCenter::Maker");
    return seam;
}
} // namespace

void KyNoticeCenter::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyNoticeCenter *KyNoticeCenter::create(QWidget *parent)
{
    return makerSeam().get()(parent);
}
