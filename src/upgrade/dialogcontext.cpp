#include "dialogcontext.h"

#include "aboutdialog.h"
#include "logmessage.h"

namespace {
// The About dialog ends with this code when an upgrade check result arrived while it was shown.
constexpr int kAboutEndedByCheck = 6;

DialogContext::CoChairDialogFactory &coChairDialogFactory()
{
    static DialogContext::CoChairDialogFactory factory;
    return factory;
}
} // namespace

void DialogContext::setCoChairDialogFactory(CoChairDialogFactory factory)
{
    coChairDialogFactory() = std::move(factory);
}

QDialog *DialogContext::createCoChairDialog()
{
    const CoChairDialogFactory &factory = coChairDialogFactory();
    return factory ? factory() : nullptr;
}

DialogContext *DialogContext::instance()
{
    static DialogContext *context = new DialogContext;
    return context;
}

DialogContext::DialogContext() = default;

void DialogContext::init()
{
    logMessage("UI", 2, "%s", "DialogContext::init");
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog;
}

void DialogContext::close()
{
    logMessage("UI", 2, "%s", "DialogContext::close");
    delete m_aboutDialog;
}

void DialogContext::onAboutExec()
{
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog;
    const int code = m_aboutDialog->exec();
    logMessage("UI", 2, "Upgrade: %s aboutExec:%d", "DialogContext::onAboutExec", code);
    if (code == kAboutEndedByCheck)
        logMessage("UI", 2, "Upgrade: %s no upgrade check to act on", "DialogContext::onAboutExec");
}
