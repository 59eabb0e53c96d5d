/*
 * Keeps one maker for the whole process, which create fetches through the seam and calls with the
 * parent.
 */
#include "kylivesidebar.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyLiveSideBar::Maker> &makerSeam()
{
    static KyWebSeam<KyLiveSideBar::Maker> seam("KyLiveSideBar::Maker");
    return seam;
}
} // namespace

void KyLiveSideBar::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyLiveSideBar *KyLiveSideBar::create(QWidget *parent)
{
    return makerSeam().get()(parent);
}
