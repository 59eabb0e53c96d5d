#include "kyapplication.h"

#include "apppaths.h"
#include "exceptionmanager.h"
#include "kyapplicationobserver.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyframelesshelper.h"
#include "kyframelesslogprinter.h"
#include "kyschemereceiver.h"
#include "kysecretmask.h"
#include "kysysteminfo.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QFont>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
const QString kRebootArgument = QStringLiteral("reboot");
const char kAutoLoginOn[] = "TRUE";
const char kUpgradeDownload[] = "cancelUpgradeDownload";
const QString kAppFontFamily = QStringLiteral("Microsoft YaHei");

QMutex g_starterMutex;
KyApplication::DetachedStarter g_starter;
// Written once in the constructor, before anything else of the process could read it.
QStringList g_launchArguments;

bool startDetached(const QString &program, const QStringList &arguments)
{
    KyApplication::DetachedStarter starter;
    {
        QMutexLocker lock(&g_starterMutex);
        starter = g_starter;
    }
    return starter ? starter(program, arguments) : QProcess::startDetached(program, arguments);
}

QString autoLoginStatus()
{
    return KyCache::instance()->getString(KyCacheKeys::loginAutoLoginStatus());
}
} // namespace

void KyApplication::setDetachedStarter(DetachedStarter starter)
{
    QMutexLocker lock(&g_starterMutex);
    g_starter = std::move(starter);
}

KyApplication::KyApplication(const QString &appId, int &argc, char **argv)
    : QtSingleApplication(appId, argc, argv), m_schemeReceiver(new KySchemeReceiver(this))
{
    m_schemeReceiver->setAutoLoginStatusReader(&autoLoginStatus);
    m_schemeReceiver->setLoginStateReader([] { return int(PyxaSdkAdaptor::getInstance()->loginState()); });
    m_schemeReceiver->setActivateWindow([this] { activateWindow(); });

    QStringList arguments = QCoreApplication::arguments();
    g_launchArguments = arguments;
    // Once read, the secret values of the arguments are overwritten: QCoreApplication::arguments, and whatever
    // logs it, reads the overwritten text from now on; the real values are in launchArguments. (main has already
    // taken the arguments out of the command line other local users read.)
    for (int i = 1; i < argc; ++i)
        KySecretMask::overwriteInPlace(argv[i]);
    if (arguments.size() >= 2) {
        if (isRunning()) {
            if (arguments.at(1) == kRebootArgument) {
                // The previous instance is on its way out; it holds the lock until its last step, however long its
                // shutdown takes (the SDK's, an upload): this process serves once it has gone.
                while (isRunning())
                    QThread::msleep(kRebootPollMs);
                arguments.removeAt(1);
            }
            if (arguments.size() >= 2) {
                const QString scheme = arguments.at(1);
                QTimer::singleShot(kSchemeDelayMs, this, [this, scheme] {
                    m_pendingScheme = scheme;
                    onSchemeReceived(m_pendingScheme);
                });
            }
        } else {
            // A restart whose previous instance has already gone: the marker is no launch URL, the entry after it
            // (the launch URL the previous instance was started with) is.
            if (arguments.at(1) == kRebootArgument)
                arguments.removeAt(1);
            if (arguments.size() >= 2) {
                m_pendingScheme = arguments.at(1);
                if (handlesAtOnce(m_pendingScheme, autoLoginStatus()))
                    onSchemeReceived(m_pendingScheme);
                else
                    QTimer::singleShot(kSchemeDelayMs, this, [this] { onSchemeReceived(m_pendingScheme); });
            }
        }
    }

    if (!isRunning())
        _setUpServingInstance();

    KyFramelessHelper::setLoginPrinter(new KyFramelessLogPrinter);
    connect(this, &QtSingleApplication::messageReceived, this, &KyApplication::onSchemeReceived);
}

KyApplication::~KyApplication() = default;

bool KyApplication::handlesAtOnce(const QString &scheme, const QString &autoLoginStatus)
{
    const std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(scheme));
    if (!event)
        return false;
    return !event->externalId().isEmpty() && !event->externalUserId().isEmpty() && !event->number().isEmpty() &&
           !event->displayName().isEmpty() && autoLoginStatus != QLatin1String(kAutoLoginOn);
}

void KyApplication::_setUpServingInstance()
{
    setQuitOnLastWindowClosed(false);

    // The name is still the executable's base name here: main sets the configured name later.
    const QString logDir = AppPaths::logDir();
    ExceptionManager::instance()->init(QCoreApplication::applicationName(), logDir);

    m_configs = KyMeetingKitConfigs::withBuildCredentials();
    m_configs.customLogDir = logDir;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->init(m_configs);

    KyApplicationObserver *observer = KyApplicationObserver::instance();
    connect(observer, &KyApplicationObserver::onActivate, this, &QtSingleApplication::activateWindow);
    connect(observer, &KyApplicationObserver::onQuit, this, &KyApplication::_onQuit);
    connect(observer, &KyApplicationObserver::onLanguageChanged, this, &KyApplication::_onLanguageChanged);

    const QString language = observer->currentLanguage();
    adaptor->log(QStringLiteral("app language -> init:%1").arg(language));
    adaptor->updateLocale(language);

    setSystemRequiredFlag(KySystemInfo::SystemRequired, true);
    updateAppFont();
}

QString KyApplication::language() const
{
    return KyApplicationObserver::instance()->currentLanguage();
}

QMap<QString, QString> KyApplication::supportedLanguages() const
{
    return KyApplicationObserver::instance()->supportedLanguages();
}

void KyApplication::setSystemRequiredFlag(quint32 flags, bool on)
{
    if (on)
        m_systemRequiredMask |= flags;
    else
        m_systemRequiredMask &= ~flags;
    KySystemInfo::setSystemRequiredFlags(KySystemInfo::SystemRequiredFlags(int(m_systemRequiredMask)));
}

bool KyApplication::reboot()
{
    const QString program = QCoreApplication::applicationFilePath();
    QStringList arguments = launchArguments();
    QCoreApplication::quit();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    arguments.removeAll(kRebootArgument);
    arguments.prepend(kRebootArgument);
    return startDetached(program, arguments);
}

QStringList KyApplication::launchArguments()
{
    return g_launchArguments;
}

void KyApplication::onSchemeReceived(const QString &scheme)
{
    m_schemeReceiver->onSchemeReceived(scheme);
}

void KyApplication::_onQuit()
{
    PyxaSdkAdaptor::getInstance()->cancelDownload(kUpgradeDownload);
    QTimer::singleShot(kShutdownDelayMs, this, [] { PyxaSdkAdaptor::getInstance()->shutdown(); });
}

void KyApplication::_onLanguageChanged(const QString &language)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->log(QStringLiteral("app language -> changed:%1").arg(language));
    adaptor->updateLocale(language);
}

void KyApplication::updateAppFont()
{
    QApplication::setFont(QFont(kAppFontFamily));
}
