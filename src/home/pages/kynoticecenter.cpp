/*
 * Hands window creation to the installed maker, which lives in a global built when first touched.
 */
#include "kynoticecenter.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyNoticeCenter::Maker>, makerSeam, ("KyNoticeCenter::Maker"))

void KyNoticeCenter::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyNoticeCenter *KyNoticeCenter::create(QWidget *parent)
{
    return makerSeam->get()(parent);
}
