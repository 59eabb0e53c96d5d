/*
 * Brings the SDK up and down, routes log lines to it and answers from cached state. init loads the
 * library, keeps the object its entry function returns in m_sdk, fills the start-up record and
 * starts the SDK with the adaptor as callback receiver. Then it clears m_sdkClosed and marks the
 * logger ready, so that lines pass through _logSink and log until shutdown sets the flag again.
 * Start-up lines skip that flag through _sdkLog. The accessors at the end work on members and make
 * no SDK call.
 */
#include "pyxasdkadaptor.h"

#include "apppaths.h"
#include "apputils.h"
#include "errorcodehelper.h"
#include "exceptionmanager.h"
#include "iadaptorstorage.h"
#include "jsonhelper.h"
#include "kyseam.h"
#include "kysysteminfo.h"
#include "kyuilanguage.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QVariantMap>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <iterator>

namespace {
constexpr int kNoSdkObject = 2;      // init's answer when the library or its entry is missing
constexpr int kNothingToReport = -1; // the SDK's init result that is not announced with initResult
constexpr int32_t kDefaultDevicePoolCount = 16;
constexpr auto kLibraryName = "/PyxaSDK"; // beside the executable; QLibrary adds the platform's prefix and suffix
constexpr auto kEntryName = "getPyxaSdkInstance";
constexpr auto kSdkDomain = "sdk.kyselqa.com";
constexpr auto kPlatform = "windows";
constexpr auto kAppKind = "qt_app";
constexpr auto kClientType = "windows_qt";
// Proxy kinds of the stored proxy settings that go into the start-up record.
constexpr int kRecordProxyKinds[] = {1, 2};

KySeam<PyxaSdkAdaptor::MessageBoxFunction> g_messageBox;

// The adaptor while it exists; the logger sink and the storage hooks go through it so that neither creates the
// adaptor nor reaches it once it is gone.
std::atomic<PyxaSdkAdaptor *> g_instance{nullptr};

// An installed function replaces the box entirely. Otherwise exec blocks in a nested event loop
// until the user closes the box, so init does not go on before that.
void showMessageBox(const QString &caption, const QString &text)
{
    if (const auto function = g_messageBox.get()) {
        function(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

QString uiLanguage()
{
    return KyUiLanguage::current(QLocale::system().name());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Object

void PyxaSdkAdaptor::setMessageBoxFunction(MessageBoxFunction function)
{
    g_messageBox.set(std::move(function));
}

PyxaSdkAdaptor *PyxaSdkAdaptor::getInstance()
{
    // Constructed by the first call, on whichever thread makes it, and destroyed during process
    // exit. The language makes concurrent first calls wait for the one construction.
    static PyxaSdkAdaptor instance;
    return &instance;
}

PyxaSdkAdaptor::PyxaSdkAdaptor() : QObject(nullptr)
{
    // _onGui posts to the object's thread, which must be the GUI thread whoever asked first.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // moveToThread can only push an object away from the thread it currently lives in. That
        // holds here, because the constructor runs on the thread that created the object.
        if (thread() != app->thread())
            moveToThread(app->thread());
    }
    // Qt can queue a signal argument or store it in a QVariant only if its type is registered, so
    // this comes before the first signal can be emitted.
    KySdkMetaTypes::registerAll();
    qRegisterMetaType<std::string>("std::string");
    // Stands until a device configuration replaces it, so getDeviceConfig answers 16 rather than
    // the record's own default before that.
    m_deviceConfig.count = kDefaultDevicePoolCount;

    _installMediaFileInfoProvider();
    g_instance.store(this);
    // Lines logged before the SDK starts are dropped, except those kept for it (logMessageWhenReady).
    KyLog::setSink(&PyxaSdkAdaptor::_logSink, false);
}

PyxaSdkAdaptor::~PyxaSdkAdaptor()
{
    // The SDK object and the library stay: the SDK may still hold the callback interface until the process ends.
    KyLog::setSink(nullptr);
    // Cleared after the sink is removed, the reverse of the constructor's order. The media-file
    // provider goes too, as it is answered through this object's SDK.
    g_instance.store(nullptr);
    AppUtils::setMediaFileInfoProvider(nullptr);
}

void PyxaSdkAdaptor::_onGui(std::function<void()> update)
{
    // Queued even when the caller is already on the GUI thread: the update never runs inside the
    // caller's own stack, and updates keep the order in which they were posted. It needs a running
    // event loop to be delivered.
    QMetaObject::invokeMethod(this, std::move(update), Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------------------------------
// Start-up

PyxaSdkAdaptor::KyError PyxaSdkAdaptor::init(const KyMeetingKitConfigs &configs)
{
    // The handle is released on return without unloading: the library stays for the life of the process.
    QLibrary library(AppPaths::applicationDir() + QLatin1String(kLibraryName));
    // The flag records the load, not the entry function. After a failed load the next init tries
    // again and shows the box again; a library that loaded without the entry is not resolved a
    // second time, and later calls just return 2.
    if (!m_libraryLoaded) {
        if (library.load()) {
            m_libraryLoaded = true;
            const auto entry = reinterpret_cast<GetPyxaSdkInstanceFunction>(library.resolve(kEntryName));
            if (entry)
                m_sdk.store(entry());
            else
                showMessageBox(QStringLiteral("NO"), QStringLiteral("Linke to Function is not OK!!!!"));
        } else {
            qDebug().noquote() << QStringLiteral("init error - ") + library.errorString();
            _showLoadFailure();
        }
    }
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Covers a failed load, a missing entry and an entry that returned null. Nothing below runs
    // then, so the members and the record keep their earlier values.
    if (!sdk)
        return static_cast<KyError>(kNoSdkObject);

    // An address given by the caller wins; the stored one is read only when it is empty.
    if (configs.serverAddress.isEmpty()) {
        m_serverAddress = IAdaptorStorage::instance()->serverAddress().toUtf8();
    } else {
        m_serverAddress = configs.serverAddress.toUtf8();
    }
    m_recordServer = m_serverAddress;
    // Writes to the SDK's log, so it must come after the check for an SDK object. It also has to
    // precede sdk->init, which is given the directory.
    m_logDir = _startupLogDir(configs.customLogDir);

    // The members are all assigned before the record takes pointers into them. Assigning one again
    // after its constData was taken could free the bytes the record points to. The platform, kind
    // and client type are literals with static storage and need no member.
    m_sdkDomain = kSdkDomain;
    m_sdkCredential = configs.sdkCredential.toUtf8();
    m_config4 = configs.config4.toUtf8();
    m_buildNumber = AppUtils::buildNumber().toUtf8();
    m_clientId = configs.clientId.toUtf8();
    m_clientSecret = configs.clientSecret.toUtf8();
    m_systemProduct = KySystemInfo::systemProductInfo().toUtf8();
    m_systemName = QSysInfo::prettyProductName().toUtf8();
    m_config7 = configs.config7.toUtf8();
    m_config8 = configs.config8.toUtf8();
    m_appDataDir = AppPaths::appDataRoot().toUtf8();
    m_appName = AppUtils::appName().toUtf8();
    m_config9 = configs.config9.toUtf8();
    m_config10 = configs.config10.toUtf8();
    m_config11 = configs.config11.toUtf8();

    // A fresh record each time, so a second start-up keeps nothing of the first (the proxy above all).
    m_initConfig = PyxaSDK::KyInitConfig();
    m_initConfig.serverAddress = m_recordServer.constData();
    m_initConfig.sdkDomain = m_sdkDomain.constData();
    m_initConfig.sdkCredential = m_sdkCredential.constData();
    m_initConfig.logDir = m_logDir.constData();
    m_initConfig.config4 = m_config4.constData();
    m_initConfig.platform = kPlatform;
    m_initConfig.appKind = kAppKind;
    m_initConfig.buildNumber = m_buildNumber.constData();
    m_initConfig.clientId = m_clientId.constData();
    m_initConfig.clientSecret = m_clientSecret.constData();
    m_initConfig.clientType = kClientType;
    m_initConfig.systemProduct = m_systemProduct.constData();
    m_initConfig.systemName = m_systemName.constData();
    IAdaptorStorage *storage = IAdaptorStorage::instance();
    // A named local rather than a temporary, so its elements still exist when sdk->init reads the
    // record.
    const QVector<qint32> capabilities = storage->localCapabilities();
    m_initConfig.capabilities = PyxaSDK::KyArray<int32_t>(capabilities.constData(), capabilities.size());
    m_initConfig.config7 = m_config7.constData();
    m_initConfig.config8 = m_config8.constData();
    m_initConfig.captureSetting = storage->int32(IAdaptorStorage::Entry::CaptureSetting, 0);
    m_initConfig.renderSetting = storage->int32(IAdaptorStorage::Entry::RenderSetting, 0);
    m_initConfig.flag19 = true;
    m_initConfig.appDataDir = m_appDataDir.constData();
    // Must follow the reset of the record: it returns early when there is no usable proxy and
    // relies on the fields being at their defaults.
    _initHttpProxy();
    m_initConfig.appName = m_appName.constData();
    m_initConfig.config9 = m_config9.constData();
    m_initConfig.config10 = m_config10.constData();
    m_initConfig.config11 = m_config11.constData();

    // The SDK may call back from its own threads before this returns. Those callbacks post through
    // _onGui, so their state updates wait until control is back in the GUI thread's event loop.
    const int result = sdk->init(this, m_initConfig);
    // Every result but -1 is announced, 0 included. The signal is emitted before m_sdkClosed is
    // cleared, so on a first start a directly connected slot that calls log() has its line
    // dropped.
    if (result != kNothingToReport)
        emit initResult(result);
    // Uses _sdkLog because log() still drops lines at this point of a first start.
    _sdkLog(QStringLiteral("%1, sdk init result - %2").arg(QStringLiteral("PyxaSdkAdaptor::init")).arg(result));

    // Must come before setReady: lines the logger hands over from then on go through _logSink to
    // log(), which discards them while the flag is set. These closing steps run whatever the
    // result was.
    m_sdkClosed.store(false);
    KyLog::setReady();
    setUserAgent();
    _loadErrorCodeTexts();
    _connectCrashReporting();
    sdk->log(QStringLiteral("KySelQA client %1, build %2")
                 .arg(QCoreApplication::applicationVersion(), AppUtils::buildNumber())
                 .toUtf8()
                 .constData());
    return static_cast<KyError>(result);
}

// Returns the directory for the SDK's log, taking the custom one if it exists or can be created. A
// relative path is resolved against the process's working directory.
QByteArray PyxaSdkAdaptor::_startupLogDir(const QString &customLogDir)
{
    QString dir = customLogDir;
    // mkpath also succeeds for a directory that already exists. An empty custom path takes this
    // branch as well, so the "illegal" line with nothing after the dash just means that none was
    // configured.
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        _sdkLog(QStringLiteral("custom log path is illegal - %1").arg(customLogDir));
        dir = AppPaths::appDataRoot();
        AppPaths::ensureSubdir(dir, QStringLiteral("log"));
    }
    _sdkLog(QStringLiteral("log path - %1").arg(dir));
    // The SDK appends its log there, with account and meeting details: user-only before its first line.
    AppPaths::preparePrivateFile(dir + QStringLiteral("/PyxaSDK.log"));
    return dir.toLocal8Bit();
}

// Copies host and port of the stored proxy into the start-up record, if its kind is 1 or 2. For
// example, {"type":1,"host":"h","port":"8080"} sets host h and port 8080, since QVariant converts
// the text. Other keys are not read.
void PyxaSdkAdaptor::_initHttpProxy()
{
    const QString stored = IAdaptorStorage::instance()->text(IAdaptorStorage::Entry::Proxy);
    if (stored.isEmpty())
        return;
    const QVariantMap proxy = JsonHelper::parse(stored).toMap();
    // A missing or non-numeric type converts to 0, which is not a listed kind, so the record stays
    // without a proxy. A port that cannot be converted likewise becomes 0.
    const int kind = proxy.value(QStringLiteral("type")).toInt();
    if (std::find(std::begin(kRecordProxyKinds), std::end(kRecordProxyKinds), kind) == std::end(kRecordProxyKinds))
        return;
    m_initConfig.proxy.host = PyxaSDK::KyString(proxy.value(QStringLiteral("host")).toString().toUtf8().toStdString());
    m_initConfig.proxy.port = proxy.value(QStringLiteral("port")).toInt();
}

void PyxaSdkAdaptor::_showLoadFailure()
{
    // The language code is compared exactly: anything but zh_CN and zh_TW gets the English text.
    const QString language = uiLanguage();
    if (language == QLatin1String("zh_CN")) {
        showMessageBox(QStringLiteral("错误提示"),
                       QStringLiteral("Vantor内部文件异常。请先卸载客户端，然后重新下载并安装"));
    } else if (language == QLatin1String("zh_TW")) {
        showMessageBox(QStringLiteral("錯誤提示"),
                       QStringLiteral("Vantor內部文件異常。請先卸載客戶端，然後重新下載並安裝"));
    } else {
        showMessageBox(QStringLiteral("Prompt Error"),
                       QStringLiteral("The internal file of Vantor is abnormal.Please uninstall the client first, "
                                      "then download and install it again"));
    }
}

void PyxaSdkAdaptor::_loadErrorCodeTexts()
{
    // The error texts sit below the storage; they read the on-disk table's path and the service's capabilities
    // through the readers installed here.
    ErrorCodeHelper::setCachePathReader(
        [] { return IAdaptorStorage::instance()->text(IAdaptorStorage::Entry::ErrorCodeCachePath); });
    ErrorCodeHelper::setCapabilitySupported(
        [](int id) { return IAdaptorStorage::instance()->isCapabilitySupported(id); });
    // Comes last because the table is read with the help of the readers set above. They capture
    // nothing and ask the storage at each call, so a changed path or capability is seen without
    // installing them again.
    ErrorCodeHelper::instance()->loadErrorCodes();
}

void PyxaSdkAdaptor::_connectCrashReporting()
{
    // Only the wiring: the application object creates and starts the crash manager. A second init must not request
    // two uploads per dump check, hence the unique connections.
    ExceptionManager *crashes = ExceptionManager::instance();
    // Qt::UniqueConnection recognises a repeated connection only for member functions. With a
    // lambda as receiver, a second init could not be told from the first.
    connect(crashes, &ExceptionManager::uploadCrashDump, this, &PyxaSdkAdaptor::_uploadCrashDump, Qt::UniqueConnection);
    connect(crashes, &ExceptionManager::logDumpPath, this, &PyxaSdkAdaptor::_logCrashDumpPath, Qt::UniqueConnection);
}

// Builds one text of key=value pairs joined by "&" and hands it to the SDK. init calls it after
// the SDK has started; without an SDK object it does nothing.
void PyxaSdkAdaptor::setUserAgent()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // A default QSize is -1 by -1, so without a GUI application or a primary screen the agent
    // carries RL=-1*-1.
    QSize screen;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The platform's own size in device pixels: the logical size times a fractional ratio can come out a
        // pixel off, as both were rounded.
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            screen = primary->handle() ? primary->handle()->geometry().size()
                                       : primary->geometry().size() * primary->devicePixelRatio();
    }
    const QString agent = QStringLiteral("LCLO=0.0") + QStringLiteral("&LCLA=0.0") + QStringLiteral("&PL=Windows") +
                          QStringLiteral("&AV=") + AppUtils::versionCode() + QStringLiteral("&DR=") +
                          AppUtils::buildNumberPart() + QStringLiteral("&OS=") + AppUtils::osVersionText() +
                          QStringLiteral("&RL=") + QStringLiteral("%1*%2").arg(screen.width()).arg(screen.height()) +
                          QStringLiteral("&CK=vantor");
    // Kept in a member so that the bytes outlive this call.
    m_userAgent = agent.toUtf8();
    sdk->setUserAgent(m_userAgent.constData());
}

// ---------------------------------------------------------------------------------------------------------------------
// Logging and shut-down

void PyxaSdkAdaptor::_logSink(const char *line)
{
    if (PyxaSdkAdaptor *adaptor = g_instance.load())
        adaptor->log(line);
}

void PyxaSdkAdaptor::log(const QString &text)
{
    log(text.toUtf8().constData());
}

// The flag starts out true, so lines are dropped before the first init has finished as well as
// after shutdown. A null text is sent as an empty line.
void PyxaSdkAdaptor::log(const char *text)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (sdk && !m_sdkClosed.load())
        sdk->log(text ? text : "");
}

// Ignores m_sdkClosed, which is why init can use it before the SDK has started; it still needs the
// SDK object.
void PyxaSdkAdaptor::_sdkLog(const QString &text)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->log(text.toUtf8().constData());
}

void PyxaSdkAdaptor::shutdown()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->shutdown();
        // Set after the call, so lines logged while the SDK shuts down still reach it. m_sdk keeps
        // its pointer, and a later init starts the same object again and clears the flag.
        m_sdkClosed.store(true);
    }
}

bool PyxaSdkAdaptor::isSdkClosed() const
{
    // Without an SDK object the answer is false, although the flag itself starts as true. Between
    // loading the library and the end of the first init it is true.
    return m_sdk.load() ? m_sdkClosed.load() : false;
}

// ---------------------------------------------------------------------------------------------------------------------
// Cached-state accessors

QString PyxaSdkAdaptor::getCloudServer() const
{
    // Reads the start-up address, not m_recordServer, so a later updateRestServer does not show
    // here.
    return QString::fromUtf8(m_serverAddress);
}

PyxaSdkAdaptor::KyLoginState PyxaSdkAdaptor::loginState() const
{
    return m_loginState;
}

PyxaSdkAdaptor::LoginType PyxaSdkAdaptor::getLoginType() const
{
    return m_loginType;
}

void PyxaSdkAdaptor::setLoginType(LoginType type)
{
    m_loginType = type;
}

void PyxaSdkAdaptor::getLoginState()
{
    // Reaches every connected receiver, not just the late one, so a receiver must cope with the
    // same result twice. It sends the last reported state and error, which are kept apart from the
    // m_loginState that loginState() returns.
    emit sigLoginResult(m_lastLoginState, m_lastLoginError, m_accountInfo);
}

bool PyxaSdkAdaptor::isAnomousLogin() const
{
    return m_anonymousLogin;
}

QString PyxaSdkAdaptor::getCallUri() const
{
    return m_callUri;
}

QString PyxaSdkAdaptor::getLocalCalluri() const
{
    // The same value as getCallUri().
    return m_callUri;
}

QString PyxaSdkAdaptor::getSecurityKey() const
{
    return m_securityKey;
}

QString PyxaSdkAdaptor::currentLocalIP() const
{
    return m_localIp;
}

bool PyxaSdkAdaptor::isConnected() const
{
    return m_connected;
}

bool PyxaSdkAdaptor::isVideoMuted() const
{
    return m_videoMuted;
}

bool PyxaSdkAdaptor::isMicMuted() const
{
    return m_micMuted;
}

bool PyxaSdkAdaptor::isCameraClosed() const
{
    return m_cameraClosed;
}

bool PyxaSdkAdaptor::isContentSharing() const
{
    return m_contentSharing;
}

bool PyxaSdkAdaptor::isInPreview() const
{
    return m_inPreview;
}

bool PyxaSdkAdaptor::isAudioDeviceMuted() const
{
    return m_audioDeviceMuted;
}

bool PyxaSdkAdaptor::aiVideoCanUse() const
{
    return m_aiVideoCanUse;
}

bool PyxaSdkAdaptor::isEnglishCaptionRestricted() const
{
    return m_englishCaptionRestricted;
}

bool PyxaSdkAdaptor::isMultiContent() const
{
    return m_multiContent;
}

void PyxaSdkAdaptor::setMultiContent(bool on)
{
    m_multiContent = on;
}

int32_t PyxaSdkAdaptor::multiShareWindowCount() const
{
    return m_multiShareWindowCount;
}

void PyxaSdkAdaptor::setMultiShareWindowCount(int32_t count)
{
    m_multiShareWindowCount = count;
}

int PyxaSdkAdaptor::userAvatarMode() const
{
    return m_userAvatarMode;
}

bool PyxaSdkAdaptor::isScheduleCreateHidden() const
{
    return m_userInfo.accountFlag120;
}

bool PyxaSdkAdaptor::isMeetingInvitedPermission() const
{
    return m_meetingInvitedPermission;
}

bool PyxaSdkAdaptor::isApplySpeakEnabled() const
{
    return m_userInfo.clientConfig.features.applySpeak;
}

QString PyxaSdkAdaptor::liveDomainUrl() const
{
    return m_liveDomainUrl;
}

PyxaSdkAdaptor::KyDeviceConfigResult PyxaSdkAdaptor::getDeviceConfig() const
{
    return m_deviceConfig;
}

PyxaSdkAdaptor::KyServerConfig PyxaSdkAdaptor::serverConfig() const
{
    return m_serverConfig;
}

PyxaSdkAdaptor::KyEnterpriseInfoResult PyxaSdkAdaptor::getEnterpriseInfo() const
{
    return m_enterpriseInfo;
}

QMap<PyxaSdkAdaptor::KyDumpType, bool> PyxaSdkAdaptor::getDumpStateMap() const
{
    // A copy: changing it has no effect on the adaptor until it is passed back through
    // setDumpStateMap, which replaces the whole map.
    return m_dumpStateMap;
}

void PyxaSdkAdaptor::setDumpStateMap(const QMap<KyDumpType, bool> &map)
{
    m_dumpStateMap = map;
}

void PyxaSdkAdaptor::getMeetingNumAndMeetingId(QString &number, QString &meetingId) const
{
    // Both arguments are overwritten, with empty texts when no meeting is known.
    number = m_meetingNumber;
    meetingId = m_meetingId;
}

QList<KyCallRecord> PyxaSdkAdaptor::currentCallHestoryList() const
{
    // The caller's list is a snapshot; later inserts and clears do not change it.
    return m_callHistory;
}

void PyxaSdkAdaptor::insertCallHestoryList(const KyCallRecord &record)
{
    // Newest first. Nothing is merged or trimmed: inserting the same record twice keeps both.
    m_callHistory.prepend(record);
}

void PyxaSdkAdaptor::clearCallHestoryList()
{
    m_callHistory.clear();
}

bool PyxaSdkAdaptor::isMyMeetingRoom(const QString &number) const
{
    // Compares the exact text, so spaces or separators in the number make it differ. While no room
    // number is known, only an empty number matches.
    return number == m_userInfo.meetingRoomNumber;
}

void PyxaSdkAdaptor::reUserInfo()
{
    // The other account values stay. Until a new room number arrives, isMyMeetingRoom() answers
    // false for every non-empty number.
    m_userInfo.displayName.clear();
    m_userInfo.meetingRoomNumber.clear();
}

bool PyxaSdkAdaptor::isChairHost() const
{
    return m_userInfo.coChair;
}

bool PyxaSdkAdaptor::isMeetingHost() const
{
    // One flag is enough, so a co-host counts as host here, while isChairHost() looks at the
    // co-host flag alone.
    return m_userInfo.host || m_userInfo.coChair || m_userInfo.meetingControl12;
}

void PyxaSdkAdaptor::resetHostFlags()
{
    m_userInfo.host = false;
    m_userInfo.coChair = false;
    m_userInfo.meetingControl12 = false;
}

QString PyxaSdkAdaptor::meetingResult() const
{
    // No result is kept, so the text is empty at every call.
    return QString();
}
