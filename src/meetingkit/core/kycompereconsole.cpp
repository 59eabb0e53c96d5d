#include "kycompereconsole.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyCompereConsole::Maker>, makerSeam, ("KyCompereConsole::Maker"))

void KyCompereConsole::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyCompereConsole *KyCompereConsole::create(QWidget *parent)
{
    return makerSeam->get()(parent);
}
