/*
 * Passes sign-in, account, configuration and proxy requests from the GUI to the SDK object and
 * keeps the adaptor state that goes with them, such as the login type, the anonymous flag and the
 * locale. Each command loads m_sdk once into a local pointer, so the test and the call use the
 * same object. QString arguments become UTF-8 temporaries that live until the SDK call has
 * returned. Password sign-ins also carry a strength flag, which comes either from the symbol rule
 * or from a reader that must have been installed beforehand through
 * setImportedStrongPasswordReader. No command returns a value, so a caller cannot tell from the
 * call itself whether the request succeeded.
 */
#include "pyxasdkadaptor.h"

#include "apputils.h"
#include "errorcodehelper.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSize>

// Sign-in, account, server and proxy commands. GUI thread; each checks for the SDK object first and does nothing
// without it.

namespace {
// An older client stored its remembered passwords encrypted, as 128 characters; the strength of such a password can
// no longer be judged from its text, so the flag comes with the imported account instead.
constexpr int kImportedPasswordLength = 128;
// Used for both width and height of the size handed to the avatar compression, so the target is
// 270 by 270.
constexpr int kAvatarSide = 270;
// Works out to 5,242,880 bytes. The product is computed as int before it widens to qint64, so a
// limit of 2 GiB or more would need a 64-bit first operand.
constexpr qint64 kAvatarByteLimit = 5 * 1024 * 1024;

// Guards g_importedReader, which is shared by the whole process rather than held per adaptor. Both
// the setter and importedStrongPassword take it.
QMutex g_importedReaderMutex;
PyxaSdkAdaptor::ImportedStrongPasswordReader g_importedReader;

// Asks the installed reader for the account's flag. With no reader installed the answer is false,
// so an imported password then counts as not strong.
bool importedStrongPassword(const QString &account)
{
    PyxaSdkAdaptor::ImportedStrongPasswordReader reader;
    {
        // The lock covers the copy and nothing more. The reader runs after it is released, so a
        // slow reader does not block the setter, and a reader that itself calls the setter does
        // not deadlock on this non-recursive mutex.
        QMutexLocker lock(&g_importedReaderMutex);
        reader = g_importedReader;
    }
    return reader ? reader(account) : false;
}

// The strong-password rule on the password; a password imported from an older client takes the account's flag.
bool strongPasswordFlag(const std::string &account, const std::string &password)
{
    // The text is decoded from UTF-8 first, so the length compared below counts UTF-16 units, not
    // bytes. A password of 128 two-byte letters is 256 bytes in the std::string but has size 128
    // here.
    const QString text = QString::fromStdString(password);
    // The length alone selects the case and must match exactly: 127 or 129 units go to the symbol
    // rule, 128 units go to the account's stored flag.
    if (text.size() == kImportedPasswordLength)
        return importedStrongPassword(QString::fromStdString(account));
    return AppUtils::isValidPasswordWithSymbol(text);
}

// Both results are string literals with static storage, so the pointer stays valid however long
// the receiver keeps it. login and newUserRegistration need the flag as text, while autoLogin
// passes the bool itself.
const char *flagText(bool flag)
{
    return flag ? "true" : "false";
}
} // namespace

// Replaces the reader for every adaptor in the process. A strength check that has already taken
// its copy finishes with the former reader; later checks see the new one. Passing an empty reader
// removes the former one and brings back the false answer.
void PyxaSdkAdaptor::setImportedStrongPasswordReader(ImportedStrongPasswordReader reader)
{
    QMutexLocker lock(&g_importedReaderMutex);
    g_importedReader = std::move(reader);
}

// ---------------------------------------------------------------------------------------------------------------------
// Sign-in

void PyxaSdkAdaptor::login(const std::string &account, const std::string &password)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The strength is judged from the same account and password that are sent, before the SDK is
    // entered. The two members set afterwards record which kind of sign-in was requested, not
    // whether it succeeded.
    sdk->login(account.c_str(), password.c_str(), flagText(strongPasswordFlag(account, password)));
    m_anonymousLogin = false;
    m_loginType = LoginTypePassword;
}

// The token form needs no strength flag, since there is no password to judge. It clears the
// anonymous mark but leaves m_loginType at whatever an earlier sign-in set.
void PyxaSdkAdaptor::login(const std::string &account, const PyxaSDK::KyTokenLoginParam &param)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->login(account.c_str(), param);
    m_anonymousLogin = false;
}

// Differs from the password login in two ways: the strength flag goes to the SDK as a bool instead
// of text, and m_loginType is left unchanged.
void PyxaSdkAdaptor::autoLogin(const std::string &account, const std::string &password)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The imported-password rule looks at the password here too: the account's length says nothing about it.
    sdk->autoLogin(account.c_str(), password.c_str(), strongPasswordFlag(account, password));
    m_anonymousLogin = false;
}

// The texts are raw pointers passed on untouched, so the caller must keep them valid until the
// call returns.
void PyxaSdkAdaptor::loginVantorByVerifyCode(const char *account, const char *code, const char *text, bool flag)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->loginVantorByVerifyCode(account, code, text, flag);
    m_anonymousLogin = false;
    m_loginType = LoginTypeVerifyCode;
}

// Sets the anonymous mark that the password, token, automatic and verify-code sign-ins clear.
// m_loginType keeps its former value, so it says nothing about an anonymous session; test
// m_anonymousLogin first.
void PyxaSdkAdaptor::anomousLogin(const std::string &displayName, bool onlyCustomized)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->anomousLogin(displayName.c_str(), onlyCustomized);
    m_anonymousLogin = true;
}

// A sign-in with external ids is marked anonymous too, just like anomousLogin, although it carries
// a user id.
void PyxaSdkAdaptor::loginWithExtId(const std::string &externalId, const std::string &externalUserId,
                                    const std::string &displayName, bool flag)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->loginWithExtId(externalId.c_str(), externalUserId.c_str(), displayName.c_str(), flag);
    m_anonymousLogin = true;
}

// Unlike the sign-ins above, this one and the ones that follow leave m_anonymousLogin and
// m_loginType untouched. Code that reads those members after such a sign-in sees the values of an
// earlier one.
void PyxaSdkAdaptor::loginKyAccount(const QString &account, const QString &credential, const QString &text3,
                                    const QString &text4)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->loginKyAccount(account.toUtf8().constData(), credential.toUtf8().constData(), text3.toUtf8().constData(),
                            text4.toUtf8().constData());
    }
}

void PyxaSdkAdaptor::loginExtUserId(const QString &extUserId, const QString &text2, const QString &text3,
                                    const QString &text4)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->loginExtUserId(extUserId.toUtf8().constData(), text2.toUtf8().constData(), text3.toUtf8().constData(),
                            text4.toUtf8().constData());
    }
}

void PyxaSdkAdaptor::oauthCodeLogin(const QString &code, const QString &text2, const QString &text3,
                                    const QString &text4)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->oauthCodeLogin(code.toUtf8().constData(), text2.toUtf8().constData(), text3.toUtf8().constData(),
                            text4.toUtf8().constData());
    }
}

void PyxaSdkAdaptor::loginExtToken(const QString &token)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->loginExtToken(token.toUtf8().constData());
}

void PyxaSdkAdaptor::loginExtToken(const QString &token, const QString &text2)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->loginExtToken(token.toUtf8().constData(), text2.toUtf8().constData());
}

void PyxaSdkAdaptor::SSOLogin(const char *code, const char *type)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The entry names the call but leaves out the code, which is a sign-in credential and should
    // stay out of the log.
    log("SSOLogin");
    sdk->SSOLogin(code, type);
}

void PyxaSdkAdaptor::thirdPartyLogin(const char *code, const char *type, const char *personId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->thirdPartyLogin(code, type, personId);
}

void PyxaSdkAdaptor::logout()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->logout();
    // Runs after the SDK has been told to log out. Without an SDK object the early return above
    // skips this step as well, and the enterprise information is then kept.
    ErrorCodeHelper::instance()->onTimeOut();
    // Assigning a fresh object drops the details of the enterprise that was signed in, so the next
    // account does not start with them.
    m_enterpriseInfo = KyEnterpriseInfoResult();
}

void PyxaSdkAdaptor::synchronousLoginCacheInfo(const PyxaSDK::KySynchronousAccountInfo &info)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->synchronousLoginCacheInfo(info);
}

void PyxaSdkAdaptor::clearCacheLoginInfo()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->clearCacheLoginInfo();
}

// ---------------------------------------------------------------------------------------------------------------------
// Account

void PyxaSdkAdaptor::newUserRegistration(const char *email, const char *phone, const char *displayName,
                                         const char *password, const char *code)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // A null password is judged as an empty one, because the text conversion needs a real value
    // here; the SDK still receives the original pointer. The 128-character case of
    // strongPasswordFlag is not applied, since a new registration has no imported account whose
    // flag could be read.
    const bool strong = AppUtils::isValidPasswordWithSymbol(QString::fromUtf8(password ? password : ""));
    sdk->newUserRegistration(email, phone, displayName, password, code, flagText(strong));
}

void PyxaSdkAdaptor::sendVerifyCode(const char *number, PyxaSDK::KyVerificationCodeType type, const char *areaCode,
                                    PyxaSDK::KyVerificationCodeDevice device)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendVerifyCode(number, type, areaCode, device);
}

void PyxaSdkAdaptor::checkVerifyCode(const char *number, const char *code)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->checkVerifyCode(number, code);
}

void PyxaSdkAdaptor::forgetCodeChangeCode(const char *account, const char *newPassword, const char *code,
                                          PyxaSDK::KyVerificationCodeDevice device)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->forgetCodeChangeCode(account, newPassword, code, device);
}

void PyxaSdkAdaptor::changePassword(const char *account, const char *oldPassword, const char *newPassword,
                                    const char *code)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->changePassword(account, oldPassword, newPassword, code);
}

// Every profile field except the avatar goes straight through. For the avatar, value is the path
// of an image file, which is compressed first, on the calling thread, so this call returns only
// once that work is done.
void PyxaSdkAdaptor::updateProfile(PyxaSDK::KyUserProfileType type, const char *value)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    if (type != PyxaSDK::KyUserProfileType_AVATAR) {
        sdk->updateProfile(type, value);
        return;
    }
    static const QString name = QStringLiteral("PyxaSdkAdaptor::updateProfile");
    log(QStringLiteral("%1 compress image start").arg(name));
    // The first member of the pair tells whether the compression succeeded, the second names the
    // resulting file. A null value is turned into an empty path.
    const QPair<bool, QString> compressed = AppUtils::compressImageFile(
        QString::fromUtf8(value ? value : ""), QSize(kAvatarSide, kAvatarSide), kAvatarByteLimit);
    log(QStringLiteral("%1 compress image end").arg(name));
    // The profile-result callback removes the compressed copy named here.
    m_profileUpload = compressed.second.toUtf8();
    // The compressed path is sent from the member, not from a temporary, so its text stays valid
    // after this call until m_profileUpload next changes. If compression failed, the caller's own
    // path is uploaded instead, so the avatar change is still attempted.
    if (compressed.first)
        sdk->updateProfile(type, m_profileUpload.constData());
    else
        sdk->updateProfile(type, value);
}

void PyxaSdkAdaptor::getSSOInfoWithEmail(const char *text)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getSSOInfoWithEmail(text);
}

void PyxaSdkAdaptor::getEnterpriseConfig(const char *account)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getEnterpriseConfig(account);
}

void PyxaSdkAdaptor::getThirdLoginCompanyInfo()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getThirdLoginCompanyInfo();
}

void PyxaSdkAdaptor::getUnreadNotificationMsgsCount()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getUnreadNotificationMsgsCount();
}

void PyxaSdkAdaptor::getAuthSync(const QString &host)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getAuthSync(host.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------------------------------
// Server, configuration and network

void PyxaSdkAdaptor::reboot()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->reboot();
}

void PyxaSdkAdaptor::getClientConfig(const char *type)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getClientConfig(type);
}

void PyxaSdkAdaptor::getServerConfig()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getServerConfig();
}

void PyxaSdkAdaptor::getUserServerConfig()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getUserServerConfig();
}

void PyxaSdkAdaptor::getDefaultServerConfig()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getDefaultServerConfig();
}

void PyxaSdkAdaptor::getLiveDomainUrl()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getLiveDomainUrl();
}

void PyxaSdkAdaptor::getMeetingRoomConfig()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getMeetingRoomConfig();
}

void PyxaSdkAdaptor::getMeetingInvitedPermission()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getMeetingInvitedPermission();
}

void PyxaSdkAdaptor::getCloudConfig(const QString &enterpriseId, bool signedIn)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getCloudConfig(enterpriseId.toUtf8().constData(), signedIn);
}

void PyxaSdkAdaptor::setResourceRootPath(const QString &dir)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setResourceRootPath(dir.toUtf8().constData());
}

void PyxaSdkAdaptor::updateLocale(const QString &locale)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("set current language:%1").arg(locale));
    // The adaptor's copy is updated before the SDK is called, so anything that reads m_locale
    // during the call finds the new language. Without an SDK object the locale is not remembered.
    m_locale = locale;
    sdk->updateLocale(locale.toUtf8().constData());
}

void PyxaSdkAdaptor::updateNetworkAddress(const QString &ip, const QString &mac)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->updateNetworkAddress(ip.toUtf8().constData(), mac.toUtf8().constData());
}

void PyxaSdkAdaptor::getRouteList()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getRouteList();
}

void PyxaSdkAdaptor::deleteRouteCode()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->deleteRouteCode();
}

void PyxaSdkAdaptor::saveRouteCode(const char *routeCode)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->saveRouteCode(routeCode);
}

void PyxaSdkAdaptor::netTest()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->netTest();
}

void PyxaSdkAdaptor::reConnectWsRightNow()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // The request goes out only while the connection is down, so calling this on a live connection
    // does not disturb it.
    if (sdk && !m_connected)
        sdk->reConnectWsRightNow();
}

// ---------------------------------------------------------------------------------------------------------------------
// Proxies

void PyxaSdkAdaptor::setProxy(PyxaSDK::KyProxyType type, const PyxaSDK::KyNetProxy &proxy)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setProxy(type, proxy);
}

void PyxaSdkAdaptor::setMediaProxy(const QString &host, const QString &port)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The three texts are filled in by one arg call, so a percent sign in the host is not mistaken
    // for a placeholder. Host "relay" and port "1080" are logged as value=relay:1080.
    log(QStringLiteral("%1 key=%2, value=%3")
            .arg(QStringLiteral("PyxaSdkAdaptor::setMediaProxy"), QStringLiteral("KEY_FORCE_MEDIA_REMOTE_ADDR"),
                 host + QLatin1Char(':') + port));
    PyxaSDK::KyNetProxy proxy;
    proxy.host = PyxaSDK::KyString(host.toUtf8().toStdString());
    // toInt gives 0 when the text is not a whole number, so "1080" becomes 1080 but "1080a" or an
    // empty text becomes port 0.
    proxy.port = port.toInt();
    // User and password keep the defaults of a newly made KyNetProxy, as this kind of proxy is set
    // from host and port alone.
    sdk->setProxy(PyxaSDK::KyProxyType_MEDIA_FORWARD, proxy);
}

void PyxaSdkAdaptor::setSocksProxyParam(const QString &host, const QString &port, const QString &user,
                                        const QString &password)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Named arrays, not temporaries: proxy.user and proxy.password are assigned from raw pointers
    // into them, and these must still be valid when setProxy runs further down. Folding the
    // conversion into the assignments would end the arrays' life too early if the fields store
    // just the pointer.
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    PyxaSDK::KyNetProxy proxy;
    proxy.host = PyxaSDK::KyString(host.toUtf8().toStdString());
    proxy.port = port.toInt();
    proxy.user = userText.constData();
    proxy.password = passwordText.constData();
    sdk->setProxy(PyxaSDK::KyProxyType_SOCKS5, proxy);
}

// Hands the settings over to be checked rather than put to use: it calls validateSocksProxy where
// setSocksProxyParam calls setProxy, and it records nothing in the adaptor.
void PyxaSdkAdaptor::validateSocksProxy(const char *host, int port, const char *user, const char *password)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    PyxaSDK::KyNetProxy proxy;
    proxy.host = PyxaSDK::KyString(host);
    proxy.port = port;
    // A proxy without sign-in may come with null user or password; both become empty texts here.
    // The host gets no such replacement, so callers must supply one.
    proxy.user = user ? user : "";
    proxy.password = password ? password : "";
    sdk->validateSocksProxy(proxy);
}
