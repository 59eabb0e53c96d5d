/*
 * Makes CompereWindow the widget built whenever a KyCompereConsole is wanted.
 */
#include "compereconsoleweb.h"

#include "comperewindow.h"

void CompereConsoleWeb::registerMaker()
{
    KyCompereConsole::setMaker([](QWidget *parent) -> KyCompereConsole * { return new CompereWindow(parent); });
}
