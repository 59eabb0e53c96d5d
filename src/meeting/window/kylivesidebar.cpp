#include "kylivesidebar.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyLiveSideBar::Maker>, makerSeam, ("KyLiveSideBar::Maker"))

void KyLiveSideBar::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyLiveSideBar *KyLiveSideBar::create(QWidget *parent)
{
    return makerSeam->get()(parent);
}
