#pragma once

#include "ilogprinter.h"

// The window kit's log sink: every kit line goes to the client's logger as data, never read as a format.
class KyFramelessLogPrinter : public ILogPrinter
{
public:
    ~KyFramelessLogPrinter() override;
    void logPrint(const QString &text) override;
};
