#include "callstatepageweb.h"

#include "meetingstatewidget.h"

void CallStatePageWeb::registerMaker()
{
    KyCallStatePage::setMaker([](QWidget *parent) -> KyCallStatePage * { return new MeetingStateWidget(parent); });
}
