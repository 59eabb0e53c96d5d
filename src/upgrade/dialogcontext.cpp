#include "dialogcontext.h"

#include "aboutdialog.h"
#include "apputils.h"
#include "kycloudconfigpresenter.h"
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
        _createAboutDialog();
}

void DialogContext::_createAboutDialog()
{
    m_aboutDialog = new AboutDialog;
    connect(m_aboutDialog, &AboutDialog::sigUpButtonClicked, this, [this](int origin) { upgradeCheck(origin); });
    connect(this, &DialogContext::sigDownloadPercent, m_aboutDialog, &AboutDialog::onDownloadPercent);
}

void DialogContext::close()
{
    logMessage("UI", 2, "%s", "DialogContext::close");
    delete m_aboutDialog;
}

void DialogContext::onAboutExec()
{
    if (!m_aboutDialog)
        _createAboutDialog();
    const int code = m_aboutDialog->exec();
    logMessage("UI", 2, "Upgrade: %s aboutExec:%d", "DialogContext::onAboutExec", code);
    if (code == kAboutEndedByCheck)
        logMessage("UI", 2, "Upgrade: %s no upgrade check to act on", "DialogContext::onAboutExec");
}

void DialogContext::upgradeCheck(int origin)
{
    logMessage("UI", 2, "Upgrade: %s origin:%d", "DialogContext::upgradeCheck", origin);
    m_lastCheckOrigin = origin;
}

bool DialogContext::isEnableInternalAppUpgrade() const
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const bool upgrade = presenter->value(QStringLiteral("WindowsUpgrade")) == QLatin1String("true");
    const QString ck = presenter->value(QStringLiteral("ck"));
    const QString appCk = AppUtils::appName();
    const bool isDefault = appCk == QLatin1String("vantor") || appCk == QLatin1String("vantor-private");
    logMessage("UI", 2, "%s, windows upgrade: %d, isVantorAppCK:%d, ck:%s, appCk:%s",
               "DialogContext::isEnableInternalAppUpgrade", upgrade ? 1 : 0, isDefault ? 1 : 0, qUtf8Printable(ck),
               qUtf8Printable(appCk));
    return isDefault || !upgrade;
}

bool DialogContext::needUpdateAppTipsVisible() const
{
    logMessage("UI", 2, "Upgrade: %s %d", "DialogContext::needUpdateAppTipsVisible", m_needTips ? 1 : 0);
    return m_needTips;
}

void DialogContext::checkNeedUpdateTipsAsync()
{
    logMessage("UI", 2, "Upgrade: %s", "DialogContext::checkNeedUpdateTipsAsync");
    // The answer is read when it is delivered, so a setter called in between counts.
    QMetaObject::invokeMethod(
        this, [this] { emit sigNeedTipsVisible(m_needTips); }, Qt::QueuedConnection);
}

void DialogContext::beginDownloadAction(bool need, bool silent)
{
    logMessage("UI", 2, "Upgrade: %s need:%d silent:%d", "DialogContext::beginDownloadAction", need ? 1 : 0,
               silent ? 1 : 0);
    if (!need || isForceUpgrade || m_downloading)
        return;
    m_downloading = true;
}

void DialogContext::setMeetingWindowShowState(bool shown)
{
    logMessage("UI", 2, "Upgrade: %s shown:%d", "DialogContext::setMeetingWindowShowState", shown ? 1 : 0);
    m_meetingWindowShown = shown;
}

void DialogContext::showDetailUpgradeDialog()
{
    logMessage("UI", 2, "Upgrade: %s", "DialogContext::showDetailUpgradeDialog");
    ++m_detailDialogRequests;
}

void DialogContext::logout()
{
    logMessage("UI", 2, "Upgrade: %s", "DialogContext::logout");
    isUserStartDownload = false;
    isDialogDownload = false;
    hideUpdateDialog = false;
    m_downloading = false;
}
