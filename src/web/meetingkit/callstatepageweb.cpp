/*
 * Installs a maker that creates the call-state page as a MeetingStateWidget.
 */
#include "callstatepageweb.h"

#include "meetingstatewidget.h"

void kyWebRegisterCallStatePage()
{
    KyCallStatePage::setMaker([](QWidget *parent) -> KyCallStatePage * { return new MeetingStateWidget(parent); });
}
