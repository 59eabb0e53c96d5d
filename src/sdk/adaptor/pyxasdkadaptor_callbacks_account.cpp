// Callbacks of slots 0 to 44: start-up and network, sign-in and account, server and client configuration, call
// history.
//
// Each override runs on an SDK thread. It copies what the SDK lends it (texts to QString or bytes, records with their
// own copy operations) and hands a closure over the copies to _onGui; the closure runs on the GUI thread, in arrival
// order, and applies the cached state first, then logs, emits and publishes. A receiver therefore always finds the
// cache (and the user store, which the sign-in report opens and closes) already in the state the signal reports.

#include "pyxasdkadaptor.h"

#include "apputils.h"
#include "exceptionmanager.h"
#include "iadaptorstorage.h"
#include "kysysteminfo.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QDateTime>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// The one code that onGetUserFullInfo turns into sigGetUserFullInfoError; every other code, zero
// or not, ends in sigGetUserFullInfoResult.
constexpr int kFullUserInfoError = 10002000;
// Compared as text with an answer's statusCode, and only after its numeric code has been found to
// be 0. The third-platform and the domain-name answers both need the two values to agree before
// their data is used.
constexpr auto kThirdPartyStatusOk = "10200";
constexpr int kTimeStampDigits = 10; // seconds since the epoch; further digits are finer units

// Guards g_systemInfoReporter, which may be replaced on one thread while another is about to use
// it. Hold it only to swap or copy the function, never while calling it.
QMutex g_reporterMutex;
PyxaSdkAdaptor::SystemInfoReporter g_systemInfoReporter;

// Text conversions of what the SDK lends.
QString utf8(const char *text)
{
    // A null pointer becomes a null QString, so the callbacks can convert an optional C string
    // without a check of their own.
    return text ? QString::fromUtf8(text) : QString();
}

QString utf8(const PyxaSDK::KyString &text)
{
    // The explicit length keeps the conversion from stopping at a zero byte inside the text.
    return QString::fromUtf8(text.c_str(), text.length);
}

QString latin1(const PyxaSDK::KyString &text)
{
    // Latin-1 maps each byte to exactly one character, so no byte sequence is rejected or replaced
    // as it could be with UTF-8, and toLatin1 gives the same bytes back. The sign-in report uses
    // it for the call URI and the security key.
    return QString::fromLatin1(text.c_str(), text.length);
}

QByteArray bytes(const PyxaSDK::KyString &text)
{
    // This constructor makes a deep copy, so the result stays valid in a queued closure after the
    // SDK has taken back its buffer.
    return QByteArray(text.c_str(), text.length);
}

quint64 decimalOrZero(const QString &text)
{
    // Empty, negative, non-decimal and overflowing texts all fail the conversion and yield 0.
    // Callers therefore can't tell a stored "0" from a missing value, and treat both as no time
    // stamp yet.
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? value : 0;
}

// "en-US" and "en_US" (and any other English region) choose the English date forms.
bool isEnglishLocale(const QString &locale)
{
    // Built once and shared by later calls. Only the part before the first separator is compared,
    // and as a whole: "en" and "EN-gb" match, "eng-US" does not. A locale without a separator is
    // compared in full.
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    return locale.section(separator, 0, 0).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
}

QString callTimeText(const QString &time, const QString &locale, const QDateTime &now)
{
    // Cutting to ten digits drops finer units: "1700000000123" becomes 1700000000 seconds. A text
    // that is no number gives 0 and so shows as a date around the start of 1970.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(qint64(decimalOrZero(time.left(kTimeStampDigits))));
    // Counts calendar days, not spans of 24 hours, and is negative for the past. A call at 23:50
    // seen at 00:10 gives -1 and reads as yesterday, although only twenty minutes have gone by.
    const qint64 days = now.daysTo(moment);
    if (days == 0)
        return moment.toString(QStringLiteral("hh:mm"));
    // A free function has no tr of its own; going through the class files the text under the
    // adaptor's translation context.
    if (days == -1)
        return PyxaSdkAdaptor::tr("昨天");
    const bool english = isEnglishLocale(locale);
    // The calendar year decides, not the distance: a call of 30 December seen on 2 January already
    // gets the form with the year. A moment in the future also ends up in one of these date forms.
    if (moment.date().year() == now.date().year())
        return moment.toString(english ? QStringLiteral("MM/dd") : QStringLiteral("MM月dd日"));
    return moment.toString(english ? QStringLiteral("yy/MM/dd") : QStringLiteral("yy年MM月dd日"));
}

QImage callTypeImage(int32_t callType)
{
    // The values are those of KyCallRecord::callType after onGetCallHistoryResult has set it, so 3
    // must stay equal to kOwnRoomCallType there. An unknown type gives a null image rather than a
    // wrong icon.
    switch (callType) {
    case 0:
        return QImage(QStringLiteral(":/res/home/call_out.png"));
    case 1:
        return QImage(QStringLiteral(":/res/home/call_in.png"));
    case 2:
        return QImage(QStringLiteral(":/res/home/not_answer.png"));
    case 3:
        return QImage(QStringLiteral(":/res/home/myself.png"));
    default:
        return QImage();
    }
}

bool hiddenFromCallHistory(const QString &number)
{
    // A private build hides both service numbers unconditionally. Other builds hide only the
    // first, and only while Switch188 is off; onClientConfigResult stores that switch, so the
    // filter follows the last good configuration.
    if (AppUtils::isPrivateBuild())
        return number == AppUtils::hiddenServiceNumber() || number == AppUtils::customerServiceNumber();
    return number == AppUtils::hiddenServiceNumber() &&
           !IAdaptorStorage::instance()->flag(IAdaptorStorage::Entry::Switch188, true);
}

template <typename T> void publish(const char *name, const T &value)
{
    // Asks for queued delivery, so that subscribers are not run in the middle of the closure that
    // publishes and is still working on the cache.
    QuickApplication::publishEvent(QByteArray(name), Qt::QueuedConnection, value);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// System-information report

void PyxaSdkAdaptor::setSystemInfoReporter(SystemInfoReporter reporter)
{
    QMutexLocker lock(&g_reporterMutex);
    // An empty function switches the report off, because reportSystemInfo returns early on it. A
    // reporter set after a sign-in was reported hears nothing until reportSystemInfo runs again.
    g_systemInfoReporter = std::move(reporter);
}

void PyxaSdkAdaptor::reportSystemInfo()
{
    // The function is copied under the lock and called after its release. QMutex is not recursive,
    // so a reporter that called setSystemInfoReporter under the lock would deadlock. The price is
    // that a reporter replaced at this moment may still be called once more.
    SystemInfoReporter reporter;
    {
        QMutexLocker lock(&g_reporterMutex);
        reporter = g_systemInfoReporter;
    }
    if (!reporter)
        return;
    // Gathered only after the check above, so the hardware queries are not made when nobody wants
    // the result.
    QVariantMap info;
    info.insert(QStringLiteral("OSVersion"), KySystemInfo::systemProductInfo());
    info.insert(QStringLiteral("CPU"), KySystemInfo::cpuInfo());
    info.insert(QStringLiteral("MemorySize"), KySystemInfo::memorySizeDescription());
    // A machine may have several graphics adapters; their names travel as one comma-separated
    // text.
    info.insert(QStringLiteral("GPU"), KySystemInfo::gpuName().join(QLatin1Char(',')));
    info.insert(QStringLiteral("osSubType"), QStringLiteral("win-qt"));
    reporter(QStringLiteral("systemInfo"), info);
}

// ---------------------------------------------------------------------------------------------------------------------
// Start-up and network (slots 0 to 7)

void PyxaSdkAdaptor::onError(KyError error)
{
    _onGui([this, error] {
        log(QStringLiteral("onSDKError : %1").arg(int(error)));
        emit initResult(int(error));
    });
}

void PyxaSdkAdaptor::onSocksProxyValidateResult(const char *errorCode)
{
    _onGui([this, code = utf8(errorCode)] { emit sigSocksProxyValidateCompleted(code); });
}

void PyxaSdkAdaptor::onNetworkStateChanged(bool connected, const char *localIp)
{
    const QString ip = utf8(localIp);
    // The interface lookup needs nothing of the adaptor's state, so it stays off the GUI thread.
    const QString mac = AppUtils::macAddressForIp(ip);
    _onGui([this, connected, ip, mac] {
        // While the flag is set, one disconnect report is swallowed whole: neither the cache nor
        // the address changes and no signal goes out. Only a disconnect clears the flag; a connect
        // report passes through and leaves it set.
        if (m_ignoreFirstDisconnect && !connected) {
            m_ignoreFirstDisconnect = false;
            return;
        }
        m_connected = connected;
        m_localIp = ip;
        log(QStringLiteral("onNetworkStateChanged1 : %1").arg(int(connected)));
        emit sigConnectionChanged(connected, ip);
        // Runs for connects and disconnects alike, after the signal; only the time stamp report
        // below is limited to a connect.
        updateNetworkAddress(ip, mac);
        if (!connected)
            return;
        // This is the stamp that onSyncWSTimeStampToUI stored. With nothing stored, or nothing
        // readable, the SDK is told 0.
        const quint64 stamp = decimalOrZero(IAdaptorStorage::instance()->text(IAdaptorStorage::Entry::WsTimeStamp));
        if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
            sdk->reportAppInfo(int64_t(stamp));
    });
}

void PyxaSdkAdaptor::onWsConnectStateChanged(bool, const char *) {}

void PyxaSdkAdaptor::onNetTestResult(const KyNetTestResult &result)
{
    _onGui([this, copy = result] { emit sigNetTestJson(copy); });
}

void PyxaSdkAdaptor::onGetRouteListResult(const KyRouteListResult &result)
{
    // An empty list is dropped without a signal, so receivers of sigGetRouteListResult can count
    // on at least one group, but must not wait for the signal as proof that the request has ended.
    if (result.groups.size() <= 0)
        return;
    _onGui([this, copy = result] { emit sigGetRouteListResult(copy); });
}

void PyxaSdkAdaptor::onSaveRouteCodeResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] { emit sigSaveRouteCodeResult(code); });
}

void PyxaSdkAdaptor::onDeleteRouteCodeResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] { emit sigDeleteRouteCodeResult(code); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Sign-in and account (slots 8 to 15)

void PyxaSdkAdaptor::onLoginStateChanged(KyLoginState state, KyError error, const KyAccountInfo &account)
{
    _onGui([this, state, error, account] {
        // Everything the report changes, the user store included, is in place before a receiver hears of it.
        m_lastLoginState = state;
        // The state and error of the latest report are kept whatever they are, failures included.
        m_lastLoginError = error;
        m_accountInfo = account;
        m_callUri = latin1(account.callUri);
        m_securityKey = latin1(account.securityKey);
        m_loginState = state;
        // Taken over for every state, not just a sign-in, and without sigUserNameChanged:
        // receivers learn of this name through sigLoginResult.
        m_userInfo.displayName = utf8(account.displayName);
        // Only these two states touch the user store; any other state leaves it as it was. The
        // user id is likewise taken only on sign-in, so after a sign-out m_userInfo still holds
        // the last one.
        if (state == PyxaSDK::KyLoginState_SIGNED_IN) {
            m_userInfo.userId = account.userId;
            IAdaptorStorage::instance()->openUserStore(account.userId);
        } else if (state == PyxaSDK::KyLoginState_SIGNED_OUT) {
            IAdaptorStorage::instance()->closeUserStore();
        }

        // Must stay between the two state checks: the store is opened or closed before receivers
        // hear of the change, and the follow-up work below starts only after directly connected
        // receivers have returned.
        emit sigLoginResult(state, int(error), account);

        if (state == PyxaSDK::KyLoginState_SIGNED_IN) {
            reportSystemInfo();
        } else if (state == PyxaSDK::KyLoginState_SIGNED_OUT) {
            // A server change held back during the session is applied last, when the user store is
            // closed and the sign-out has been announced.
            IAdaptorStorage::instance()->applyPendingServerChange();
        }
    });
}

void PyxaSdkAdaptor::onGetUserFullInfo(const KyAccountInfo &account, int code)
{
    _onGui([this, account, code] {
        // A failed answer carries no user: the cached fields keep what the last good answer gave.
        if (code == 0) {
            m_userInfo.userId = account.userId;
            const QString name = utf8(account.displayName);
            // The signal is sent only on a real change, and after the new name is cached, so a
            // slot that reads m_userInfo sees the new value. The picture below follows the same
            // pattern.
            if (name != m_userInfo.displayName) {
                m_userInfo.displayName = name;
                emit sigUserNameChanged();
            }
            m_userInfo.accountText48 = utf8(account.text48);
            const QString picture = utf8(account.profilePicture);
            if (picture != m_userInfo.profilePicture) {
                m_userInfo.profilePicture = picture;
                emit sigUserProfileChanged();
            }
            m_userInfo.accountText112 = utf8(account.text112);
            m_userInfo.accountText72 = utf8(account.enterpriseId);
            // Unlike its neighbours, this field survives an empty answer: an empty text would
            // clear accountText48, but leaves accountText40 with its earlier value.
            const QString text40 = utf8(account.text40);
            if (!text40.isEmpty())
                m_userInfo.accountText40 = text40;
            m_userInfo.accountFlag120 = account.flag120;
        }
        if (code == kFullUserInfoError)
            emit sigGetUserFullInfoError();
        else
            emit sigGetUserFullInfoResult();
    });
}

void PyxaSdkAdaptor::onKickOut(KyKickOutReason reason)
{
    _onGui([this, reason] {
        // The store is closed before the signal, so receivers of sigKickOut find no user's data
        // open. The cached login state is not changed here.
        IAdaptorStorage::instance()->closeUserStore();
        log(QStringLiteral("onKickOut : %1").arg(int(reason)));
        emit sigKickOut(reason);
    });
}

void PyxaSdkAdaptor::onRegisterNewUserError(const KyNewRegisterResult &result)
{
    _onGui([this, copy = result] { emit sigRegisterNewUserError(copy); });
}

void PyxaSdkAdaptor::onSendVerifyCodeShortMessageResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code, message = utf8(result.message)] { emit sigVerifyCodeResult(code, message); });
}

void PyxaSdkAdaptor::onCheckVerifyCodeResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] { emit sigCheckVerifyCodeResult(code); });
}

void PyxaSdkAdaptor::onSyncWSTimeStampToUI(long long timestamp)
{
    _onGui([this, timestamp] {
        IAdaptorStorage *storage = IAdaptorStorage::instance();
        const quint64 stored = decimalOrZero(storage->text(IAdaptorStorage::Entry::WsTimeStamp));
        const quint64 reported = quint64(timestamp);
        // The stored stamp may only grow. With 500 stored, a report of 500 or 400 is ignored and
        // 501 is written. Reading, comparing and writing all happen on the GUI thread, so two
        // reports can't overtake each other between the steps.
        if (reported <= stored)
            return;
        log(QStringLiteral("%1 timestamp = %2")
                .arg(QStringLiteral("PyxaSdkAdaptor::onSyncWSTimeStampToUI"))
                .arg(reported));
        // Written as plain decimal text, the form decimalOrZero reads back here and in
        // onNetworkStateChanged.
        storage->setText(IAdaptorStorage::Entry::WsTimeStamp, QString::number(reported));
    });
}

void PyxaSdkAdaptor::onChangePasswordResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] {
        // The signal carries the code as text beside the flag; success is reported with the text
        // "0".
        if (code != 0) {
            log("changepassword error");
            emit sigPasswordChange(false, QString::number(code));
        } else {
            emit sigPasswordChange(true, QStringLiteral("0"));
        }
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Server and client configuration (slots 16 to 36)

void PyxaSdkAdaptor::onServerConfigChanged(const KyServerConfig &config)
{
    _onGui([this, config] {
        m_serverConfig = config;
        emit sigServerConfig(config);
    });
}

void PyxaSdkAdaptor::onAuthCompositeResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] {
        log(QStringLiteral("onAuthCompositeResult code = %1").arg(code));
        emit sigAuthCompositeCode(code);
    });
}

void PyxaSdkAdaptor::onUpdateProfileResult(const KyUpdateProfileResult &result)
{
    _onGui([this, copy = result] {
        // The compressed avatar that updateProfile left behind is no longer needed once the service has answered.
        if (copy.profileType == PyxaSDK::KyUserProfileType_AVATAR && !m_profileUpload.isEmpty()) {
            const QString path = QString::fromUtf8(m_profileUpload);
            // A failed removal is only logged. The path is forgotten either way, so there is no
            // second attempt for this file, and the result is still signalled below. The answer's
            // own code plays no part in the clean-up.
            if (!QFile::remove(path)) {
                log(QStringLiteral("%1 remove avatar temp file failed! fileName = %2")
                        .arg(QStringLiteral("PyxaSdkAdaptor::onUpdateProfileResult"), path));
            }
            m_profileUpload.clear();
        }
        emit sigUpdateProfileResult(copy);
    });
}

void PyxaSdkAdaptor::onClientConfigResult(const KyClientConfigResult &result)
{
    _onGui([this, copy = result] {
        // After a failed answer the cached configuration, the stored switches and the window
        // settings keep their last good values, and neither the signal nor the event is sent.
        if (copy.code == 0) {
            m_userInfo.clientConfig.features = copy.features;
            m_userInfo.clientConfig.options = copy.options;
            // The options' first flag allows separate windows for shared contents, up to the count at byte 16.
            setMultiContent(copy.options.flag0);
            setMultiShareWindowCount(copy.options.int16);

            using Entry = IAdaptorStorage::Entry;
            IAdaptorStorage *storage = IAdaptorStorage::instance();
            // The switches are stored before the call history is requested at the end, because
            // hiddenFromCallHistory reads Switch188 when the entries arrive.
            storage->setFlag(Entry::Switch188, copy.switch188);
            storage->setFlag(Entry::ProfileGuidance, copy.profileGuidance);
            storage->setFlag(Entry::ProfileEnterprise, copy.profileEnterprise);
            storage->setFlag(Entry::FeedbackService, copy.feedbackService);
            storage->setFlag(Entry::Feedback288, copy.feedback288);
            storage->setFlag(Entry::StartMeetingInvite, copy.startMeetingInvite);
            storage->setFlag(Entry::MeetingInvite, copy.meetingInvite);
            // StartMeetingWx is written only while invitations at the start of a meeting are on;
            // otherwise its earlier stored value stays.
            if (copy.startMeetingInvite) {
                QStringList channels;
                for (const PyxaSDK::KyString &channel : copy.shareChannels)
                    channels << utf8(channel);
                storage->setFlag(Entry::StartMeetingWx, !channels.contains(QStringLiteral("wx")));
            }

            // Both initialisers run after the new options and switches are in place, and
            // m_translucentDecided is set only when they are done. Receivers of the signal below
            // therefore find the decision already made.
            _initEnableTranslucenceVideoWindow();
            _initlowPerfList();
            m_translucentDecided = true;
            emit sigClientConfigResult(copy);
            publish(QuickEventNames::sigClientConfigResult, copy);
        }
        // The call history follows every configuration answer, good or not.
        if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
            sdk->callHistory();
    });
}

void PyxaSdkAdaptor::onGetEnterpriseConfigResult(bool inEnterprise)
{
    _onGui([this, inEnterprise] { emit sigGetEnterpriseConfigResponse(inEnterprise); });
}

void PyxaSdkAdaptor::onGetUnreadNotificationMsgsCountResult(int unread, const char *json)
{
    _onGui([this, unread, text = utf8(json)] { emit sigGetUnreadNotificationMsgsCountResponse(unread, text); });
}

void PyxaSdkAdaptor::onGetExclusiveNameCharactersResult(const PyxaSDK::KyExclusiveNameCharactersResult &result)
{
    _onGui([this, characters = bytes(result.characters)] {
        // Stored as the raw bytes the SDK sent; only the signal carries them decoded. Storing
        // first lets a receiver read the new value from the storage.
        IAdaptorStorage::instance()->setBytes(IAdaptorStorage::Entry::NameCharacters, characters);
        emit sigUserServerConfigResult(QString::fromUtf8(characters));
        // This answer follows every sign-in: the moment to hand waiting crash dumps to the SDK's log upload.
        ExceptionManager::instance()->checkAndUpload();
    });
}

void PyxaSdkAdaptor::onGetDefaultNameCharactersResult(const PyxaSDK::KyDefaultNameCharactersResult &result)
{
    _onGui([this, characters = bytes(result.characters)] {
        IAdaptorStorage::instance()->setBytes(IAdaptorStorage::Entry::DefaultNameCharacters, characters);
        emit sigUDefaultServerConfigResult(QString::fromUtf8(characters));
    });
}

void PyxaSdkAdaptor::onDeviceConfigResult(const KyDeviceConfigResult &result)
{
    _onGui([this, copy = result] {
        // The code is cached, not checked: a failed answer overwrites the other fields too, so
        // readers of m_deviceConfig need to look at its code. The signal carries the complete
        // record.
        m_deviceConfig.code = copy.code;
        m_deviceConfig.count = copy.count;
        m_deviceConfig.noDisturbInCall = copy.noDisturbInCall;
        m_deviceConfig.callRecovery = copy.callRecovery;
        m_deviceConfig.noDisturbInHosting = copy.noDisturbInHosting;
        emit sigDeviceConfig(copy);
    });
}

void PyxaSdkAdaptor::onGetThirdPlatformsResult(const PyxaSDK::KyThirdPlatformsResult &result)
{
    // Both levels must succeed, the numeric code and the textual status. Otherwise the answer is
    // dropped and no signal tells receivers so.
    if (result.code != 0 || result.statusCode.str() != kThirdPartyStatusOk)
        return;
    // The SDK's array is copied into an owned vector before the hand-over, and that vector is then
    // moved into the closure, which saves a second copy.
    std::vector<KyThirdPlatformInfo> platforms(result.platforms.begin(), result.platforms.end());
    _onGui([this, platforms = std::move(platforms)] { emit sigGetThirdCompanyInfo(platforms); });
}

void PyxaSdkAdaptor::onGetEnterpriseDomainNameResult(const PyxaSDK::KyEnterpriseDomainNameResult &result)
{
    // A non-zero code ends here without a signal. Past this point exactly one signal follows: the
    // sign-on data with an empty error text, or a default record with the service's error text.
    if (result.code != 0)
        return;
    if (result.statusCode.str() == kThirdPartyStatusOk) {
        _onGui([this, info = result.ssoInfo] { emit sigGetSSOInfo(info, QString()); });
    } else {
        _onGui([this, error = utf8(result.errorText)] { emit sigGetSSOInfo(KySSOInfo(), error); });
    }
}

void PyxaSdkAdaptor::onGetEnterpriseInfoResult(const KyEnterpriseInfoResult &result)
{
    // No signal accompanies this answer; the record is simply there for whoever reads the cache
    // next.
    _onGui([this, copy = result] { m_enterpriseInfo = copy; });
}

void PyxaSdkAdaptor::onMeetingRoomConfigResult(const KyCloudMeetingRoomResult &result)
{
    _onGui([this, copy = result] {
        // On failure the cached room stays as it was and sigMeetingRoomConfig is not sent.
        if (copy.code != 0) {
            log(QStringLiteral("%1 error = %2")
                    .arg(QStringLiteral("PyxaSdkAdaptor::onMeetingRoomConfigResult"))
                    .arg(copy.code));
            return;
        }
        // onGetCallHistoryResult compares call numbers with this field to recognise the user's own
        // room, so a history that arrives before the room does is built without an own-room entry.
        m_userInfo.meetingRoomNumber = utf8(copy.meetingNumber);
        // Despite its neutral name the field holds the room's password, and meetingRoomText44
        // below holds the control password; keep both out of the log.
        m_userInfo.meetingRoomText36 = utf8(copy.password);
        m_userInfo.meetingRoomName = utf8(copy.displayName);
        m_userInfo.meetingRoomText44 = utf8(copy.meetingControlPassword);
        m_userInfo.meetingRoomConfig = copy;
        emit sigMeetingRoomConfig(copy);
    });
}

void PyxaSdkAdaptor::onUpdateConfConfigResult(const KyBaseResult &result)
{
    _onGui([this, code = result.code] { emit sigUpdateConfConfigJson(code); });
}

void PyxaSdkAdaptor::onGetConfConfigAboutScheduledCallResult(const KyOnlySchemeMeetingInfo &info)
{
    _onGui([this, copy = info] { emit sigGetChargeMeetingConfConfigJson(copy); });
}

void PyxaSdkAdaptor::onUpdateConfConfigAboutScheduledCallResult(const KyBaseResult &result)
{
    _onGui([this, copy = result] { emit sigUpdateChargeMeetingConfConfigJson(copy); });
}

void PyxaSdkAdaptor::onGetConfCapacityResult(const KyMeetingCapacityInfo &info)
{
    _onGui([this, copy = info] { emit sigGetMeetingCapacityJson(copy); });
}

void PyxaSdkAdaptor::onSetNoDisturbInCallResult(const KyBaseResult &) {}
void PyxaSdkAdaptor::onSetNoDisturbInHostingResult(const KyBaseResult &) {}
void PyxaSdkAdaptor::onSetRecoveryConfAfterReconnectionResult(const KyBaseResult &) {}

// ---------------------------------------------------------------------------------------------------------------------
// Account changes, gateway, live domain and call history (slots 37 to 44)

void PyxaSdkAdaptor::onUserNameChanged(int userId, const char *name)
{
    _onGui([this, userId, text = utf8(name)] {
        // The check runs on the GUI thread, after any sign-in report queued earlier, so a late
        // name for another user can't overwrite the current one. A matching report is signalled
        // even when the name is the same.
        if (userId != m_userInfo.userId)
            return;
        m_userInfo.displayName = text;
        emit sigUserNameChanged();
    });
}

void PyxaSdkAdaptor::onUIDisplayChanged(const KyArray<PyxaSDK::KyUIDisplayChanged> &items)
{
    QList<QPair<QString, bool>> switches;
    for (const PyxaSDK::KyUIDisplayChanged &item : items)
        switches.append({utf8(item.key), item.value});
    _onGui([this, switches] {
        // A reference, so the loop edits the cached features in place. Switches not mentioned keep
        // their value, unknown keys are skipped, and if a key occurs twice the later entry wins.
        PyxaSDK::KyClientFeatureConfig &features = m_userInfo.clientConfig.features;
        for (const auto &entry : switches) {
            const QString &key = entry.first;
            if (key == QLatin1String("showRecording"))
                features.showRecording = entry.second;
            else if (key == QLatin1String("showAttendee"))
                features.showAttendee = entry.second;
            else if (key == QLatin1String("enableChangeName"))
                features.enableChangeName = entry.second;
            else if (key == QLatin1String("showInviteMeeting"))
                features.showInviteMeeting = entry.second;
            else if (key == QLatin1String("showHostMeeting"))
                features.showHostMeeting = entry.second;
        }
        // Only the features are filled in; the other fields keep their defaults. Subscribers must
        // not read this event as a full configuration answer. The Qt signal sigClientConfigResult
        // is not emitted for such a partial change.
        KyClientConfigResult changed;
        changed.features = features;
        publish(QuickEventNames::sigClientConfigResult, changed);
    });
}

void PyxaSdkAdaptor::onUserHasValidateEmail()
{
    _onGui([this] { emit sigValidateMailSuccess(); });
}

void PyxaSdkAdaptor::onApiGatewayInfoChanged(const PyxaSDK::KyApiGatewayInfo &info)
{
    // Token and secret are replaced within one closure, so code on the GUI thread never sees a new
    // token beside an old secret.
    _onGui([this, token = bytes(info.accessToken), secret = bytes(info.signSecret)] {
        m_apiGatewayToken = token;
        m_apiGatewaySecret = secret;
    });
}

void PyxaSdkAdaptor::onKeepAliveTimeOut()
{
    _onGui([this] { emit sigKeepAliveTimeOut(); });
}

void PyxaSdkAdaptor::onGetLiveDomainUrlResult(const PyxaSDK::KyLiveDomainUrlResult &result)
{
    _onGui([this, url = utf8(result.url)] { m_liveDomainUrl = url; });
}

void PyxaSdkAdaptor::onGetCallHistoryResult(const PyxaSDK::KyCallHistoryResult &result)
{
    // A failed request keeps the list of the last good answer and sends no sigCallHistory.
    if (result.code != 0)
        return;
    // The SDK's entries become client records here; the own-room decision needs the cached room number and waits
    // for the GUI thread.
    struct Entry
    {
        KyCallRecord record;
        // Time and call type stay raw at this stage: the text depends on m_locale and the final
        // type on the room number, both of which are read on the GUI thread.
        QString time;
        int32_t sdkCallType;
    };
    QVector<Entry> entries;
    entries.reserve(result.entries.size());
    for (const PyxaSDK::KyCallHistoryEntry &e : result.entries) {
        Entry entry;
        entry.record.displayName = utf8(e.displayName);
        entry.record.meetingNumber = utf8(e.number);
        entry.record.avatarUrl = utf8(e.avatarUrl);
        entry.record.value = e.value;
        entry.record.callKind = utf8(e.callKind);
        entry.time = utf8(e.time);
        entry.sdkCallType = e.callType;
        entries.append(entry);
    }
    _onGui([this, entries] {
        // Done before the emit because a queued Qt connection can only carry argument types that
        // are registered.
        KySdkMetaTypes::registerAs<QList<KyCallRecord>>("QList<CallRecordModel>");
        constexpr int32_t kOwnRoomCallType = 3;
        // One reading of the clock serves the whole list, so entries can't be judged against
        // different days if midnight passes during the loop.
        const QDateTime now = QDateTime::currentDateTime();
        const QString roomNumber = m_userInfo.meetingRoomNumber;
        bool ownRoomSeen = false;
        // Each good answer rebuilds the list from nothing; entries of earlier answers are not
        // merged.
        m_callHistory.clear();
        for (const Entry &entry : entries) {
            // Filtering comes first, so a hidden entry neither appears nor counts as a sighting of
            // the own room.
            if (hiddenFromCallHistory(entry.record.meetingNumber))
                continue;
            KyCallRecord record = entry.record;
            // A call to the user's own room loses the SDK's type and gets 3, whatever its
            // direction was. With room 9001, an entry for 9001 of type 1 is shown with the
            // own-room icon, one for 8002 keeps type 1.
            if (record.meetingNumber == roomNumber) {
                record.callType = kOwnRoomCallType;
                ownRoomSeen = true;
            } else {
                record.callType = entry.sdkCallType;
            }
            record.timeText = callTimeText(entry.time, m_locale, now);
            record.typeImage = callTypeImage(record.callType);
            m_callHistory.append(record);
        }
        // The own room is offered even if it was never called: with room 9001 and only 8002 in the
        // history, a record for 9001 is added. Without a known room number nothing is added.
        if (!ownRoomSeen && !roomNumber.isEmpty()) {
            KyCallRecord own;
            // A room without a name of its own appears under the user's display name.
            own.displayName =
                m_userInfo.meetingRoomName.isEmpty() ? m_userInfo.displayName : m_userInfo.meetingRoomName;
            own.meetingNumber = roomNumber;
            own.callType = kOwnRoomCallType;
            own.callKind = QStringLiteral("CONFERENCE");
            // There was no call to take a time from, so the record shows the present moment, in
            // the form callTimeText uses for today.
            own.timeText = now.toString(QStringLiteral("hh:mm"));
            // Within this closure only the added record gets this flag and a room image; an
            // own-room entry from the SDK is marked by its call type alone.
            own.isOwnRoom = true;
            own.roomImage = QImage(QStringLiteral(":/res/home/conf_room.png"));
            own.typeImage = QImage(QStringLiteral(":/res/home/myself.png"));
            insertCallHestoryList(own);
        }
        // Sent once the list is complete, and also when filtering has left it empty, so receivers
        // can clear what they showed before.
        emit sigCallHistory(m_callHistory);
    });
}

void PyxaSdkAdaptor::onUserInfoByNumberResult(const KyCallUserInfo &info)
{
    _onGui([this, copy = info] { emit sigUserInfoByNumberResult(copy); });
}
