#include "kystartup.h"

#include "aifacemanager.h"
#include "apppaths.h"
#include "apputils.h"
#include "audiopagedialog.h"
#include "baselabel.h"
#include "cochairdialog.h"
#include "commonsettingspage.h"
#include "customprofile.h"
#include "dialogcontext.h"
#include "errors/errorcodehelper.h"
#include "h5manager.h"
#include "homewidget.h"
#include "kyapplication.h"
#include "kyapplicationobserver.h"
#include "kyavatarcache.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydatamigrationmanager.h"
#include "kydialog.h"
#include "kydisplaywatcher.h"
#include "kydualwindowgroup.h"
#include "kyhdpiscaling.h"
#include "kyhookmanager.h"
#include "kyimageview.h"
#include "kymeetingkitservices.h"
#include "kynetworkdetector.h"
#include "kyoutlookservice.h"
#include "kyresources.h"
#include "kyschemereceiver.h"
#include "kysdkimagedownloads.h"
#include "kytranslucentshape.h"
#include "kyuilanguage.h"
#include "kywebmodule.h"
#include "kywindowhints.h"
#include "loginaccountstore.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "mediamanualsettingpage.h"
#include "meetingwindow.h"
#include "passworddialog.h"
#include "phoneareaselect.h"
#include "privacynotice.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "qtsingleapplication.h"
#include "sharescreen_suspendedwindow.h"
#include "simplepassworddialog.h"
#include "uiconfig.h"
#include "videocell.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {
// The browser module loads this long after the first windows were shown: they are painted by then.
constexpr int kWebModuleLoadDelayMs = 300;
const QString kTrayIcon = QStringLiteral(":/res/SettingsPage/tray.png");
const QString kPrivateTrayIcon = QStringLiteral(":/res/SettingsPage/tray_pri.png");
const char kRemoteDebuggingVariable[] = "QTWEBENGINE_REMOTE_DEBUGGING";
const char kCustomTypeWithoutNotice[] = "qorn";

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QString::fromLatin1(key));
}

QString uiLanguage()
{
    return KyApplicationObserver::instance()->currentLanguage();
}
} // namespace

void KyStartup::prepareBeforeApplication()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KY_APP_VERSION));
    KyResources::init();

    // Nothing before this may read a cloud-configuration value.
    KyCloudConfigPresenter::instance()->loadLocalJson();
    KyHDPIScaling::initDpiScaling();

    KyAwakeEvent::setCloudSchemeProvider([] { return cloudValue("schemeWindows"); });
    // The UI language reaches every library below the application through one reader.
    KyUiLanguage::setReader(&uiLanguage);
    KyDialog::setAppNameProvider([] { return UIConfig::instance()->appName(); });
    KyImageView::setTextAvatarMaker(&KyAvatarCache::makeTextAvatar);
    // The render pool takes its cells from the meeting kit's factory.
    VideoCell::registerFactory();
    // A normal meeting's window list holds the floating share window and the dual-screen group beside the
    // meeting window; the kit makes them through these makers.
    ShareScreen_SuspendedWindow::registerWindowFactory();
    KyDualWindowGroup::registerWindowFactory();
    // The dual-screen group recomputes its mode when the display configuration changes.
    KyDisplayWatcher::install();
    MeetingWindow::registerFactory();
    // The meeting window's device dialog is the settings' one.
    MeetingDeviceDialog::setFactory([] { return new AudioPageDialog; });
    // The login window hands over to the home window through its factory. Each new home window takes the Outlook
    // add-in's meeting requests and lets the add-in replay one that waited for the sign-in.
    HomeWidget::registerFactory();
    // The general settings page offers the login library's change-password dialogs and the application's
    // languages.
    CommonSettingsPage::setPasswordDialogFactory([](bool strongRule, QWidget *parent) -> QDialog * {
        if (strongRule)
            return new PassWordDialog(parent);
        return new SimPlePasswordDialog(parent);
    });
    CommonSettingsPage::setLanguageSource([] { return KyApplicationObserver::instance()->supportedLanguages(); });
    HomeWidget::setOutlookHook([](HomeWidget *home) {
        KyOutLookService *outlook = KyOutLookService::instance();
        QObject::connect(outlook, &KyOutLookService::startMeeting, home, &HomeWidget::onStartMeetingChange);
        outlook->loadBridgePage();
    });
    // Saving proxy settings restarts the client, so the start-up step applies them.
    ProxyDialog::setRebooter(&KyApplication::reboot);
    // So does a change of the expert media options that the SDK only reads when it starts.
    MediaManualSettingPage::setRebooter(&KyApplication::reboot);
    KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32 flags, bool on) {
        if (auto *application = qobject_cast<KyApplication *>(QCoreApplication::instance()))
            application->setSystemRequiredFlag(flags, on);
    });
}

QString KyStartup::applicationId()
{
    return cloudValue("appNameEn");
}

void KyStartup::raiseWindowShieldIfSigningIn()
{
    KyHookManager *hooks = KyHookManager::instance();
    if (hooks->isSDKLogining())
        hooks->installAll();
}

QString KyStartup::forwardedMessage(const QStringList &arguments)
{
    return arguments.size() >= 2 ? arguments.at(1) : QString::fromLatin1(kWakeUpMessage);
}

bool KyStartup::forward(QtSingleApplication &app)
{
    return app.sendMessage(forwardedMessage(KyApplication::launchArguments()), kForwardTimeoutMs);
}

void KyStartup::bringUpServices(const QString &appId)
{
    // Files an older version left readable by every account become user-only before anything reads them.
    AppPaths::protectPrivateFiles();
    UIConfig *server = UIConfig::instance();
    // An older client's data is migrated here, after the server settings exist and before the proxy is applied:
    // the Access import may store the old proxy and server address. A failed step is retried at the next start.
    KyDataMigrationManager *migration = KyDataMigrationManager::instance();
    migration->synchronizeWinAppInfos();
    migration->synchronizeDataBaseToMMKV();
    migration->synchronousCacheLoginInfo();
    // The login window lists the saved accounts; their encrypted database is read meanwhile, once migrated.
    LoginAccountStore::prefetch();
    ProxyDialog::setProxyFormCache();
    server->reloadServerConfig();
    PyxaSdkAdaptor::getInstance()->updateRestServer(QStringLiteral("%1:%2").arg(server->host, server->httpsPort));
    KyCloudConfigPresenter::instance()->requestCloudConfig(false, QString());
    KySdkImageDownloads::install();

    QCoreApplication::setApplicationName(appId);
    QGuiApplication::setApplicationDisplayName(appId);
    QApplication::setWindowIcon(QIcon(AppUtils::isPrivateBuild() ? kPrivateTrayIcon : kTrayIcon));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    applyWebEngineDebugging();

    DialogContext::setCoChairDialogFactory([] { return new CoChairDialog; });
    DialogContext::instance()->init();
    H5Manager::getInstance()->init();
    AIFaceManager::getInstance();
    // The online state is followed from the start, before the first window asks for it.
    KyNetworkDetector::getInstance();
}

QString KyStartup::webEngineRemoteDebugging()
{
    if (!AppPaths::isWebViewDebuggingEnabled())
        return QString();
    // Loopback only: the browser's debugging front end gives full control over every page.
    return QStringLiteral("127.0.0.1:%1").arg(AppPaths::webEngineDebugPort());
}

void KyStartup::applyWebEngineDebugging()
{
    const QString value = webEngineRemoteDebugging();
    if (!value.isEmpty())
        qputenv(kRemoteDebuggingVariable, value.toUtf8());
}

void KyStartup::logArguments(int argc, char **argv)
{
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument = KySchemeReceiver::maskSecrets(QString::fromUtf8(argv[i])).toUtf8();
        logMessage("UI", 2, "%s %s", "main", argument.constData());
    }
}

bool KyStartup::privacyNoticeDue(bool displayed, const QString &customType, const QString &showLicenseInfo)
{
    const bool shown = displayed || customType == QLatin1String(kCustomTypeWithoutNotice);
    return !shown && showLicenseInfo == QLatin1String("true");
}

bool KyStartup::privacyNoticeDue()
{
    return privacyNoticeDue(KyCache::instance()->getBool(KyCacheKeys::privacyDisplayed(), false),
                            CustomProfile::instance()->customType(), cloudValue("showLicenseInfo"));
}

bool KyStartup::loginWindowUnseen(const QString &launchUrl, bool privacyGate, bool autoLogin)
{
    if (privacyGate || autoLogin || launchUrl.isEmpty())
        return false;
    const std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(launchUrl));
    return event && !event->number().isEmpty() &&
           (event->awakeType() == KyAwakeEvent::KindJoinMeeting || event->awakeType() == KyAwakeEvent::KindWxWorkLocal);
}

KyStartup::FirstWindows KyStartup::showFirstWindows()
{
    // Neither first window hosts a web view or a GL widget: made as plain raster windows, they are shown without
    // loading the system's GL driver, which the browser loads when it really starts. Windows made later are made as
    // usual.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false); });
    // Every top-level window, the menus and pop-ups included, tells the window manager sane hints.
    KyWindowHints::install();
    FirstWindows windows;
    const bool noticeDue = privacyNoticeDue();
    auto *login = new LoginWindow(0, nullptr);
    // The login window's launch handling decides on the privacy flag and the cloud value alone (not the custom type).
    const bool privacyGate = cloudValue("showLicenseInfo") == QLatin1String("true") &&
                             !KyCache::instance()->getBool(KyCacheKeys::privacyDisplayed(), false);
    const QStringList arguments = KyApplication::launchArguments();
    // A join link goes from the join-by-link window straight to the meeting window; the login window only hands
    // over, unseen. It still takes the launch event and stays for what follows the meeting.
    if (noticeDue || !loginWindowUnseen(arguments.value(1), privacyGate, login->isAutoLoginTimerActive()))
        login->show();
    windows.login = login;

    if (noticeDue) {
        auto *notice = new privacyNotice(nullptr);
        notice->setAttribute(Qt::WA_TranslucentBackground);
        // The card with its shadow on a transparent window: cut to the card where no compositor blends it.
        KyTranslucentShape::attach(notice);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->setWindowFlag(Qt::FramelessWindowHint);
        // A modal question over the login window: a dialog that belongs to it, so window managers keep it above
        // the login window (WM_TRANSIENT_FOR is read when the window maps). Mapped after the login window, it is on
        // top also where no window manager runs.
        notice->setWindowFlag(Qt::Dialog);
        notice->setWindowModality(Qt::ApplicationModal);
        notice->winId();
        if (notice->windowHandle() && login->windowHandle())
            notice->windowHandle()->setTransientParent(login->windowHandle());
        notice->show();
        notice->raise();
        notice->activateWindow();
        windows.notice = notice;
        const QPointer<LoginWindow> target(login);
        notice->setCallback([target](bool agreed) {
            if (!target)
                return;
            if (agreed)
                target->handlePendingScheme();
            else
                target->close();
        });
    }
    return windows;
}

QString KyStartup::webModuleFile()
{
    // The executable's own folder, also before the application object exists.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    return QFileInfo(executable.canonicalFilePath()).absolutePath() + QLatin1String("/libKySelQAWeb.so");
}

void KyStartup::loadWebModuleWhenIdle()
{
    QTimer::singleShot(kWebModuleLoadDelayMs, qApp, [] { KyWebModule::ensureLoaded(); });
}

void KyStartup::shutDown()
{
    KyNetworkDetector::getInstance()->stop();
    DialogContext::instance()->close();
    H5Manager::getInstance()->closeH5Window();
    PyxaSdkAdaptor::getInstance()->shutdown();
}
