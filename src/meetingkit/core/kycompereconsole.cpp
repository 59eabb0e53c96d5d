#include "kycompereconsole.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyCompereConsole::Maker> &makerSeam()
{
    static KyWebSeam<KyCompereConsole::Maker> seam("KyCompereConsole::Maker");
    return seam;
}
} // namespace

void KyCompereConsole::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyCompereConsole *KyCompereConsole::create(QWidget *parent)
{
    return makerSeam().get()(parent);
}
