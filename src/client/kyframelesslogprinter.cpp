/*
 * Converts each line of text to UTF-8 and hands it to logMessage.
 */
#include "kyframelesslogprinter.h"

#include "logmessage.h"

KyFramelessLogPrinter::~KyFramelessLogPrinter() = default;

void KyFramelessLogPrinter::logPrint(const QString &text)
{
    logMessage("UI", 2, "%s", text.toUtf8().constData());
}
