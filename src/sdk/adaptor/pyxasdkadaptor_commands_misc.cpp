/*
 * Passes recording, effect, interpretation, configuration, download and diagnostic commands on to
 * the SDK object behind m_sdk, converting Qt strings and containers to the pointers and arrays it
 * takes. Most methods load the pointer once and make one call; the longer ones first check their
 * input, write a log line, or build JSON and query strings from m_userInfo, m_serverConfig,
 * m_securityKey and the stored settings. Two device decisions compare this machine's processor and
 * product names with lists in m_userInfo.clientConfig, so they need that configuration filled
 * beforehand. Statistics take the opposite way: they are read from the SDK and copied into records
 * that the caller owns.
 */
#include "pyxasdkadaptor.h"

#include "apppaths.h"
#include "apputils.h"
#include "iadaptorstorage.h"
#include "jsonhelper.h"
#include "kysdktext.h"
#include "kysysteminfo.h"
#include "quickapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>
#include <QVariantMap>

// Recording, effect, interpretation, meeting-configuration, H5, download and diagnostic commands, and the two
// decisions taken from the client configuration. GUI thread; each checks for the SDK object first and does nothing,
// or returns its empty value, without it.

namespace {
// The schemes include "://", so they can be put straight in front of a host, and a replacement
// changes the whole prefix.
constexpr auto kWssScheme = "wss://";
constexpr auto kHttpsScheme = "https://";
constexpr auto kHttpScheme = "http://";
constexpr auto kQuizDeviceType = "5";
// Capability numbers asked of the adaptor storage. getIMH5Url inverts the answers, because the
// page is told what to hide, not what to show.
constexpr int kCapabilityIMSendDocument = 6;
constexpr int kCapabilityIMSendImage = 13;
// Log kinds of the SDK's log upload.
constexpr int kUploadUserLogs = 0;
constexpr int kUploadCrashDumps = 1;
constexpr int kUploadEchoCancellerLogs = 2;

using KySdkText::text;

QString flagDigit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Gives the bare words JSON uses for booleans, so layoutText inserts them without quotes.
// getIMH5Url puts the same words into its query.
QString boolText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Spaces around a configured entry are dropped here because the callers compare whole strings: "
// ABC " in a list then equals a local "ABC". Case still counts. An empty list gives an empty
// result, which matches nothing.
QStringList trimmedEntries(const PyxaSDK::KyArray<PyxaSDK::KyString> &list)
{
    QStringList entries;
    for (const PyxaSDK::KyString &entry : list)
        entries << text(entry).trimmed();
    return entries;
}

// The processor's name without its clock ("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz" -> "... CPU").
QString cpuName()
{
    // section() returns the whole text when there is no "@", so a name without a clock passes
    // through. trimmed() then removes the space left in front of the "@".
    return KySystemInfo::cpuInfo().section(QLatin1Char('@'), 0, 0).trimmed();
}

// An entry names this system when it equals the product's first "-" piece, or that piece and the third joined.
QString matchingProductEntry(const QStringList &entries, const QString &product)
{
    // For the product "A-B-C" the pieces are A, B and C, so the entries "A" and "A-C" match while
    // "A-B" and "A-B-C" do not. value() gives an empty string for a missing piece, where an index
    // would be out of range.
    const QStringList pieces = product.split(QLatin1Char('-'));
    const QString first = pieces.value(0);
    const QString firstAndThird = first + QLatin1Char('-') + pieces.value(2);
    // The first matching entry in list order wins, whichever of the two forms it has. The size
    // check matters for a product such as "A-B": its third piece is missing, firstAndThird becomes
    // "A-", and that must not count as a match.
    for (const QString &entry : entries) {
        if (entry == first || (pieces.size() > 2 && entry == firstAndThird))
            return entry;
    }
    // Both callers test the result with isEmpty(), so an empty string stands for "not listed".
    return QString();
}

// Built by concatenation: display names may hold "%" followed by digits.
QString layoutText(const PyxaSDK::KyLocalRecordLayout &layout)
{
    const auto quoted = [](const PyxaSDK::KyString &value) {
        return QLatin1Char('"') + text(value) + QLatin1Char('"');
    };
    QStringList elements;
    // The pieces are collected first and joined afterwards, so no comma follows the last element
    // and an empty layout gives an empty array.
    for (const PyxaSDK::KyLocalRecordLayoutElement &e : layout.elements) {
        const PyxaSDK::KyLocalRecordSourceInfo &s = e.sourceInfo;
        elements << QStringLiteral("{\"displayName\":") + quoted(e.displayName) +
                        QStringLiteral(",\"isVideoReceived\":") + boolText(e.isVideoReceived) +
                        QStringLiteral(",\"isAudioMute\":") + boolText(e.isAudioMute) + QStringLiteral(",\"left\":") +
                        QString::number(e.left) + QStringLiteral(",\"top\":") + QString::number(e.top) +
                        QStringLiteral(",\"width\":") + QString::number(e.width) + QStringLiteral(",\"height\":") +
                        QString::number(e.height) + QStringLiteral(",\"sourceInfo\":{\"sourceId\":") +
                        quoted(s.sourceId) + QStringLiteral(",\"channelId\":") + QString::number(s.channelId) +
                        QStringLiteral(",\"bLocalVideoSource\":") + boolText(s.bLocalVideoSource) +
                        QStringLiteral(",\"bContent\":") + boolText(s.bContent) + QStringLiteral("}}");
    }
    // A 16 by 9 canvas without elements gives
    // {"canvasAspectWidth":16,"canvasAspectHeight":9,"elementsLength":0,"elements":[]}.
    return QStringLiteral("{\"canvasAspectWidth\":") + QString::number(layout.canvasAspectWidth) +
           QStringLiteral(",\"canvasAspectHeight\":") + QString::number(layout.canvasAspectHeight) +
           QStringLiteral(",\"elementsLength\":") + QString::number(layout.elements.size()) +
           QStringLiteral(",\"elements\":[") + elements.join(QLatin1Char(',')) + QStringLiteral("]}");
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Recording and live

void PyxaSdkAdaptor::startCloudRecord(bool flag)
{
    // One load serves both the check and the call, so both see the same pointer even if m_sdk
    // changes in between. The local is a plain pointer that owns nothing: the object has to
    // outlive the call. The other forwarding methods follow the same pattern.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startCloudRecord(flag);
}

void PyxaSdkAdaptor::stopCloudRecord()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->stopCloudRecord();
}

void PyxaSdkAdaptor::startLocalRecord(const char *id, PyxaSDK::KyLocalRecordType type, PyxaSDK::KyLocalRecordMode mode,
                                      PyxaSDK::KyVideoResolution resolution, bool flag,
                                      const PyxaSDK::KyLocalRecordBusinessInfo &info)
{
    // The id goes on as the caller's own pointer, without conversion or a null check, so it must
    // stay valid at least until the call returns.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startLocalRecord(id, type, mode, resolution, flag, info);
}

void PyxaSdkAdaptor::stopLocalRecord(const char *bizId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->stopLocalRecord(bizId);
}

void PyxaSdkAdaptor::updateLocalRecordLayout(const PyxaSDK::KyLocalRecordLayout &layout)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Both values are given to one arg() call, which fills the two markers in a single pass. With
    // two chained calls, a "%2" inside the inserted text could be taken for a marker. The text
    // serves the log alone; the SDK gets the structure itself.
    log(QStringLiteral("%1 layout = %2")
            .arg(QStringLiteral("PyxaSdkAdaptor::updateLocalRecordLayout"), layoutText(layout)));
    sdk->updateLocalRecordLayout(layout);
}

void PyxaSdkAdaptor::setRecordingsFilePath(const PyxaSDK::KyLocalRecordStorePath &path)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setRecordingsFilePath(path);
}

void PyxaSdkAdaptor::nearExpireVodNoticeRequest(bool ignore, bool notThisWeek, bool viewDetails)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->nearExpireVodNoticeRequest(ignore, notThisWeek, viewDetails);
}

// ---------------------------------------------------------------------------------------------------------------------
// Effects and AI

void PyxaSdkAdaptor::setVirtualBgMode(PyxaSDK::KyVirtualBgMode mode)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setVirtualBgMode(mode);
}

void PyxaSdkAdaptor::setVirtualBgImg(const QString &path)
{
    // The path goes out in the local 8-bit encoding, unlike the UTF-8 used for most strings here.
    // The converted bytes are a temporary that lives until the end of this statement, which covers
    // the call.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setVirtualBgImg(path.toLocal8Bit().constData());
}

void PyxaSdkAdaptor::setVideoFilterEffect(PyxaSDK::KyFilterStyle style, int level)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setVideoFilterEffect(style, level);
}

void PyxaSdkAdaptor::setVideoBeautyEffect(PyxaSDK::KyBeautyStyle style, int level)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setVideoBeautyEffect(style, level);
}

void PyxaSdkAdaptor::setVideoDenoiserOptions(bool enable, const PyxaSDK::KyVideoDenoiserOptions &options)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The first arg() fills %1 and %2 together; each later one takes the lowest marker still left,
    // so mode must come before level. With enable true, mode 1 and level 2 the line ends in
    // "enabled:1 mode:1 level:2".
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 mode:%3 level:%4")
            .arg(QStringLiteral("PyxaSdkAdaptor::setVideoDenoiserOptions"), flagDigit(enable))
            .arg(options.mode)
            .arg(options.level));
    sdk->setVideoDenoiserOptions(enable, options);
}

void PyxaSdkAdaptor::setVideoLowLightEnhanceOptions(bool enable, const PyxaSDK::KyVideoLowLightEnhanceOptions &options)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The order of the arg() calls matters here as in setVideoDenoiserOptions: mode takes %3 and
    // level takes %4.
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 mode:%3 level:%4")
            .arg(QStringLiteral("PyxaSdkAdaptor::setVideoLowLightEnhanceOptions"), flagDigit(enable))
            .arg(options.mode)
            .arg(options.level));
    sdk->setVideoLowLightEnhanceOptions(enable, options);
}

void PyxaSdkAdaptor::setRemoteContentSharpenEnabled(bool enable)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 ")
            .arg(QStringLiteral("PyxaSdkAdaptor::setRemoteContentSharpenEnabled"), flagDigit(enable)));
    sdk->setRemoteContentSharpenEnabled(enable);
}

void PyxaSdkAdaptor::setManualMedia(const QVector<PyxaSDK::KyMediaManualItem> &items)
{
    // The SDK's array is built from the vector's data pointer and length and lives until the call
    // returns. An empty vector is still sent, as an array of length 0, and does not skip the call.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setManualMedia(PyxaSDK::KyArray<PyxaSDK::KyMediaManualItem>(items.constData(), items.size()));
}

void PyxaSdkAdaptor::setAICaptionLanguage(PyxaSDK::KyAICaptionLanguage language)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setAICaptionLanguage(language);
}

void PyxaSdkAdaptor::setLowPerfMode(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setLowPerfMode(enable);
}

void PyxaSdkAdaptor::startAIFace(bool start, PyxaSDK::KyFaceType type)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startAIFace(start, type);
}

void PyxaSdkAdaptor::enablePulseHelper(bool) {}

void PyxaSdkAdaptor::startScreenCapture(bool) {}

// ---------------------------------------------------------------------------------------------------------------------
// Interpretation and extra media sessions

void PyxaSdkAdaptor::openLanguageChannel(int languageId, const char *text, bool micMuted, bool originalClosed)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->openLanguageChannel(languageId, text, micMuted, originalClosed);
}

void PyxaSdkAdaptor::openLanguageTranslatorChanel(int languageId, const char *text, bool micMuted)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->openLanguageTranslatorChanel(languageId, text, micMuted);
}

void PyxaSdkAdaptor::resetLanguageChannel(bool leaveAll)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->resetLanguageChannel(leaveAll);
}

int PyxaSdkAdaptor::getLastLanguageId()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // A result of 0 can also mean that there is no SDK object, so it does not prove that the SDK
    // reported 0.
    return sdk ? sdk->getLastLanguageId() : 0;
}

void PyxaSdkAdaptor::refeshTranslateConfig(bool micMuted, bool originalClosed)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->refeshTranslateConfig(micMuted, originalClosed);
}

void PyxaSdkAdaptor::refreshTranslatorConfig(bool micMuted)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->refreshTranslatorConfig(micMuted);
}

void PyxaSdkAdaptor::sendTranslationLanguageConfig(const char *number, const char *account, const char *meetingId,
                                                   const char *json)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendTranslationLanguageConfig(number, account, meetingId, json);
}

void PyxaSdkAdaptor::openExtraMediaSession(const PyxaSDK::KySessionInfo &session)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->openExtraMediaSession(session);
}

void PyxaSdkAdaptor::updataExtraMediaSession(const PyxaSDK::KySessionInfo &session)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->updataExtraMediaSession(session);
}

void PyxaSdkAdaptor::closeExtraMediaSession(int sessionId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->closeExtraMediaSession(sessionId);
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting configuration

void PyxaSdkAdaptor::updateConfConfig(const QString &json, const QString &id)
{
    // Merges three sources into one object: the id argument, the cached meeting room in
    // m_userInfo, and the caller's JSON. The cache is only read here; the new values are not
    // written back to it.
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // A parse result that is not an object turns into an empty map. The cached room values are
    // then sent unchanged, with an empty "configs".
    QVariantMap configs = JsonHelper::parse(json).toMap();
    const PyxaSDK::KyCloudMeetingRoomResult &room = m_userInfo.meetingRoomConfig;
    QVariantMap object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("meetingNumber"), text(room.meetingNumber));
    object.insert(QStringLiteral("displayName"), text(room.displayName));
    object.insert(QStringLiteral("password"), text(room.password));
    object.insert(QStringLiteral("meetingControlPassword"), text(room.meetingControlPassword));
    object.insert(QStringLiteral("autoMute"), room.autoMute);
    // The caller's values replace the cached ones and leave the rest of its map as the configuration items.
    for (const QString &key :
         {QStringLiteral("displayName"), QStringLiteral("password"), QStringLiteral("meetingControlPassword")}) {
        // take() removes the key while reading it, so a value moves to the top level and does not
        // appear again in "configs": {"password":"12","x":1} gives "password":"12" on top and
        // "configs":{"x":1}. Testing with contains() lets an empty string from the caller replace
        // a cached value, while an absent key keeps it.
        if (configs.contains(key))
            object.insert(key, configs.take(key).toString());
    }
    // Handled apart from the text keys because it is sent as a number: a JSON true becomes 1 and
    // false becomes 0.
    if (configs.contains(QStringLiteral("autoMute")))
        object.insert(QStringLiteral("autoMute"), configs.take(QStringLiteral("autoMute")).toInt());
    // Must come after the keys above are taken out. The map is inserted by value, so later
    // removals would not reach the inserted one.
    object.insert(QStringLiteral("configs"), configs);
    // The id is sent twice, inside the object and as a separate argument. This named array keeps
    // its bytes alive through the call.
    const QByteArray idText = id.toUtf8();
    sdk->updateConfConfig(JsonHelper::serialize(object).constData(), idText.constData());
}

void PyxaSdkAdaptor::getConfigForChargeMeeting(const QString &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getConfigForChargeMeeting(number.toUtf8().constData());
}

void PyxaSdkAdaptor::updateConfigForChargeMeeting(const QString &json, const QString &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->updateConfigForChargeMeeting(json.toUtf8().constData(), number.toUtf8().constData());
}

void PyxaSdkAdaptor::getHostMeetingUrl(const QString &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getHostMeetingUrl(number.toUtf8().constData());
}

// Sends the same request as the overload without a callback, but first puts the owner and the
// callback into m_hostMeetingUrlRequests. The number is not given to that entry, so it cannot be
// used to find the entry later.
void PyxaSdkAdaptor::getHostMeetingUrl(const QString &number, QObject *owner, HostMeetingUrlAnswer answer)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Returning here leaves the queue untouched, so without an SDK object the callback is not
    // registered and the caller gets no answer through it.
    if (!sdk)
        return;
    // Queued before the call: the answer can come on the service thread before the call returns, and is handed to
    // the GUI thread, which runs it after this.
    m_hostMeetingUrlRequests.append({owner, std::move(answer)});
    sdk->getHostMeetingUrl(number.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------------------------------
// H5 bundles, downloads and upgrade

void PyxaSdkAdaptor::requestDynUpsModuleWithType(KyDynUpsModuleType type, const QString &text)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->requestDynUpsModuleWithType(type, text.toUtf8().constData());
}

PyxaSdkAdaptor::KyDynUpsInfo PyxaSdkAdaptor::getDynUpsModuleInfoWithType(KyDynUpsModuleType type, const QString &text)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Without the SDK object the caller gets a default-constructed info, not an error.
    return sdk ? sdk->getDynUpsModuleInfoWithType(type, text.toUtf8().constData()) : KyDynUpsInfo();
}

void PyxaSdkAdaptor::setDynUpsModuleFilePath(const QString &dir)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setDynUpsModuleFilePath(dir.toUtf8().constData());
}

void PyxaSdkAdaptor::clearDynUpsCache()
{
    // The SDK object is only a condition here: the removal is done by the application's own helper
    // and no SDK call is made. The directory comes from AppPaths, not from what
    // setDynUpsModuleFilePath was given.
    if (!m_sdk.load())
        return;
    static const QString name = QStringLiteral("PyxaSdkAdaptor::clearDynUpsCache");
    log(QStringLiteral("%1 enter").arg(name));
    const QString dir = AppPaths::dynUpsDir();
    // A missing directory is logged and ends the work, so calling this twice in a row does no harm
    // and does not log a failed removal.
    if (!QDir(dir).exists()) {
        log(QStringLiteral("%1 dir is not exists, dir = %2").arg(name, dir));
        return;
    }
    if (AppUtils::removePath(dir))
        log(QStringLiteral("%1 success").arg(name));
    else
        log(QStringLiteral("%1 failed, dir = %2").arg(name, dir));
}

void PyxaSdkAdaptor::downloadFile(const QString &url, const QString &dir)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    static const QString name = QStringLiteral("PyxaSdkAdaptor::downloadFile");
    // isDir() is false both for a path that does not exist and for a plain file. The directory is
    // not created here, so the caller has to do that first.
    if (!QFileInfo(dir).isDir()) {
        log(QStringLiteral("%1 is not dir, fileSaveDir = %2").arg(name, dir));
        return;
    }
    // An empty address is invalid too, so it stops here. As with the directory check, a refusal
    // shows only in the log; the caller gets no result.
    if (!QUrl(url).isValid()) {
        log(QStringLiteral("%1 url is invalid, url = %2").arg(name, url));
        return;
    }
    // The two arguments differ in encoding: the address is sent as UTF-8, the directory goes
    // through _toGbk. Using one conversion for both would change what the SDK receives when a name
    // has non-ASCII characters.
    sdk->downloadFile(url.toUtf8().constData(), _toGbk(dir).constData());
}

void PyxaSdkAdaptor::cancelDownload(const char *url)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->cancelDownload(url);
}

void PyxaSdkAdaptor::upgradeCheck(const char *platform, const char *text2, const char *text3)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->upgradeCheck(platform, text2, text3);
}

void PyxaSdkAdaptor::upgradeDownload()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->upgradeDownload();
}

void PyxaSdkAdaptor::upgradeStopDownload()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->upgradeStopDownload();
}

// ---------------------------------------------------------------------------------------------------------------------
// Parameters and addresses for web pages. The results carry the security key and the gateway's token and secret:
// the log gets the operation's name only.

QString PyxaSdkAdaptor::getApiGatewayParams()
{
    if (!m_sdk.load())
        return QString();
    // The "&" is added only after an existing agent text, so the version never starts with a stray
    // one. With build number 10, "UA" becomes "UA&KyClientVersion=10" and an empty agent becomes
    // "KyClientVersion=10".
    QString agent = QString::fromUtf8(m_userAgent);
    if (!agent.isEmpty())
        agent += QLatin1Char('&');
    agent += QStringLiteral("KyClientVersion=") + AppUtils::buildNumber();
    QVariantMap params;
    params.insert(QStringLiteral("access_token"), QString::fromUtf8(m_apiGatewayToken));
    params.insert(QStringLiteral("clientId"), QString::fromUtf8(m_clientId));
    params.insert(QStringLiteral("securityKey"), m_securityKey);
    params.insert(QStringLiteral("clientType"), QString::fromUtf8(m_initConfig.clientType));
    params.insert(QStringLiteral("signSecret"), QString::fromUtf8(m_apiGatewaySecret));
    params.insert(QStringLiteral("ua"), agent);
    log("PyxaSdkAdaptor::getApiGatewayParams");
    // Base64 output is plain ASCII, so fromLatin1 loses nothing. It is an encoding, not
    // encryption: the result is as confidential as the token and secret inside it. Its alphabet
    // has "+", "/" and "=", which need escaping if a caller puts the text into a URL query.
    return QString::fromLatin1(JsonHelper::serialize(params).toBase64());
}

QString PyxaSdkAdaptor::getIMH5Url()
{
    if (!m_sdk.load())
        return QString();
    // Chat address, or a second address of the server configuration, or the stored server name.
    QString base = text(m_serverConfig.text1);
    if (!base.isEmpty())
        base.replace(QLatin1String(kWssScheme), QLatin1String(kHttpsScheme));
    else
        base = text(m_serverConfig.text10);
    if (base.isEmpty())
        base = IAdaptorStorage::instance()->text(IAdaptorStorage::Entry::ServerName);
    const IAdaptorStorage *storage = IAdaptorStorage::instance();
    // The answers are negated: a supported capability gives hideFile=false, an unsupported one
    // gives hideFile=true. Images follow the same rule.
    const QString hideFile = boolText(!storage->isCapabilitySupported(kCapabilityIMSendDocument));
    const QString hideImage = boolText(!storage->isCapabilitySupported(kCapabilityIMSendImage));
    log("PyxaSdkAdaptor::getIMH5Url");
    // An address that carries a query of its own keeps it; the parameters follow it.
    QString separator = QStringLiteral("?");
    // A trailing "?" is cut because the separator puts it back, otherwise it would appear twice.
    // "base?" and "base" both lead to "base?h=...", while "base?a=1" leads to "base?a=1&h=...".
    if (base.endsWith(QLatin1Char('?')))
        base.chop(1);
    else if (base.contains(QLatin1Char('?')))
        separator = QStringLiteral("&");
    // All six values go into one arg() call, so a "%" followed by a digit in the address or the
    // key is not mistaken for a marker.
    return QStringLiteral("%1%2h=%3&securityKey=%4&hideFile=%5&hideImage=%6")
        .arg(base, separator, text(m_serverConfig.text0), m_securityKey, hideFile, hideImage);
}

QString PyxaSdkAdaptor::getQuizH5UrlParam()
{
    if (!m_sdk.load())
        return QString();
    // Plain HTTP is chosen only when text9 is exactly "http", in upper or lower case. An empty
    // text or anything else, "https" included, gives HTTPS.
    const bool secure = text(m_serverConfig.text9).compare(QLatin1String("http"), Qt::CaseInsensitive) != 0;
    const QString host = QLatin1String(secure ? kHttpsScheme : kHttpScheme) + text(m_serverConfig.text0);
    log("PyxaSdkAdaptor::getQuizH5UrlParam");
    return QStringLiteral("h=%1&uid=%2&sk=%3&deviceId=%4&deviceType=%5&locale=%6&version=%7")
        .arg(host, QString::number(m_userInfo.userId), m_securityKey, QString::fromUtf8(QSysInfo::machineUniqueId()),
             QLatin1String(kQuizDeviceType), m_locale, AppUtils::applicationVersion());
}

QString PyxaSdkAdaptor::convertUrlToCustomWithCK(const QString &url, bool) const
{
    return url;
}

bool PyxaSdkAdaptor::enableTranslucenceVideoWindow()
{
    if (!m_sdk.load())
        return false;
    // The decision is made on the first call and then reused while m_translucentDecided stays set.
    // The first call should therefore come after clientConfig is filled: with empty lists the
    // window stays enabled, and lists that arrive later are not looked at here.
    if (!m_translucentDecided)
        _initEnableTranslucenceVideoWindow();
    return m_translucentVideoWindow;
}

void PyxaSdkAdaptor::_initEnableTranslucenceVideoWindow()
{
    const QString cpu = cpuName();
    const QString product = KySystemInfo::systemProductInfo();
    // The log line grows along the way: it starts with the machine's data, gains each reason
    // found, and ends with the outcome.
    QString line =
        QStringLiteral("%1, %2, %3, %4").arg(QStringLiteral("disableTrans"), cpu, product, QSysInfo::machineHostName());
    bool enabled = true;
    // The window is enabled by default and only a list match turns it off. When this check is
    // false the lists are not consulted at all, and the result stays enabled.
    if (KySystemInfo::enableRenderVideoByTransparent()) {
        const PyxaSDK::KyClientDeviceLists &lists = m_userInfo.clientConfig.features.deviceLists120;
        // The whole name must match. The local name has its clock cut off but the entries do not,
        // so a list entry has to be written without the "@ 1.60GHz" part to have an effect.
        if (trimmedEntries(lists.cpuList).contains(cpu)) {
            enabled = false;
            line += QStringLiteral(", disable by cpu: ") + cpu;
        }
        // Checked even after a processor match, so the log shows both reasons when both apply.
        const QString version = matchingProductEntry(trimmedEntries(lists.windowsVersionList), product);
        if (!version.isEmpty()) {
            enabled = false;
            line += QStringLiteral(", disable by windows version: ") + version;
        }
    }
    line += enabled ? QStringLiteral(", enableTrans") : QStringLiteral(", disableTrans");
    log(line);
    m_translucentVideoWindow = enabled;
    m_translucentDecided = true;
}

void PyxaSdkAdaptor::_initlowPerfList()
{
    IAdaptorStorage *storage = IAdaptorStorage::instance();
    // A set LowPerfChecked ends the method before any list is read: LowPerfState keeps its value
    // and no event is published.
    if (storage->flag(IAdaptorStorage::Entry::LowPerfChecked, false)) {
        log("lowPerfList user have been chosen lowPerf, so skip nconsle infos");
        return;
    }
    const QString cpu = cpuName();
    const QString product = KySystemInfo::systemProductInfo();
    const QString host = QSysInfo::machineHostName();
    QString line = QStringLiteral("%1, %2, %3, %4").arg(QStringLiteral("lowPerfList"), cpu, product, host);
    const PyxaSDK::KyClientDeviceLists &lists = m_userInfo.clientConfig.features.deviceLists88;
    bool lowPerf = false;
    // One match in any of the four lists is enough for low performance. There is no early exit, so
    // the log names each list that matched.
    if (trimmedEntries(lists.cpuList).contains(cpu)) {
        lowPerf = true;
        line += QStringLiteral(", lowPerf by cpu: ") + cpu;
    }
    const QString version = matchingProductEntry(trimmedEntries(lists.windowsVersionList), product);
    if (!version.isEmpty()) {
        lowPerf = true;
        line += QStringLiteral(", lowPerf by windows version: ") + version;
    }
    // The host name is compared as a whole and with its case, so a listed "pc-1" does not match a
    // machine called "PC-1".
    if (trimmedEntries(lists.deviceNameList).contains(host)) {
        lowPerf = true;
        line += QStringLiteral(", lowPerf by deviceName: ") + host;
    }
    const QStringList gpus = trimmedEntries(lists.gpuList);
    // A machine can have several adapters and one listed adapter is enough. Both sides are trimmed
    // before comparing, and the loop runs on so that each listed adapter is logged.
    for (const QString &adapter : KySystemInfo::gpuName()) {
        if (gpus.contains(adapter.trimmed())) {
            lowPerf = true;
            line += QStringLiteral(", lowPerf by GPU: ") + adapter;
        }
    }
    log(line);
    // Written for false as well as true, so a value left from an earlier run is cleared once the
    // machine is no longer listed. It is stored before the event goes out, so a receiver that
    // reads the setting finds the new value.
    storage->setFlag(IAdaptorStorage::Entry::LowPerfState, lowPerf);
    // Published for both outcomes. The queued connection makes receivers run later from their
    // event loop, not inside this call.
    QuickApplication::publishEvent("sigLowPerfMode", Qt::QueuedConnection, lowPerf);
}

// ---------------------------------------------------------------------------------------------------------------------
// Diagnostics, logs and dumps

void PyxaSdkAdaptor::eventReport(const QString &category, const QString &name, const QString &detail)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->eventReport(category.toUtf8().constData(), name.toUtf8().constData(), detail.toUtf8().constData());
}

void PyxaSdkAdaptor::orientationChanged(int orientation)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->orientationChanged(orientation);
}

void PyxaSdkAdaptor::reportAppInfo(int64_t value)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->reportAppInfo(value);
}

void PyxaSdkAdaptor::AElogUpload()
{
    // The three upload methods share one SDK call and differ in the kind number. Only logUpload
    // passes a comment; the others send an empty text.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->logUpload(kUploadEchoCancellerLogs, "");
}

void PyxaSdkAdaptor::crashUpload()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->logUpload(kUploadCrashDumps, "");
}

void PyxaSdkAdaptor::logUpload(const char *comment)
{
    // A null comment is replaced by an empty text, so the SDK does not receive a null pointer from
    // here.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->logUpload(kUploadUserLogs, comment ? comment : "");
}

bool PyxaSdkAdaptor::AESCTR_decrypt(const uint8_t *key, int keyLength, const uint8_t *input, int inputLength,
                                    uint8_t *output, int outputRoom)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // False can mean a missing SDK object as well as a failure reported by the SDK. Without the
    // object, output is not written, so the caller must check the result before reading it.
    return sdk ? sdk->AESCTR_decrypt(key, keyLength, input, inputLength, output, outputRoom) : false;
}

void PyxaSdkAdaptor::setMediaDumpMask(uint32_t mask)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setMediaDumpMask(mask);
}

uint32_t PyxaSdkAdaptor::getDumpFlagValue(KyDumpType type)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Without the SDK object the answer is 0, a value with no bits set.
    return sdk ? sdk->getDumpFlagValue(type) : 0;
}

void PyxaSdkAdaptor::saveDump()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->saveDump();
}

void PyxaSdkAdaptor::saveAudioDump()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->saveAudioDump();
}

void PyxaSdkAdaptor::enableAudioDump()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->enableAudioDump();
}

void PyxaSdkAdaptor::enableAEDumper(const char *folder, uint32_t value)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->enableAEDumper(folder, value);
}

void PyxaSdkAdaptor::disableAEDumper()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->disableAEDumper();
}

void PyxaSdkAdaptor::markAEDumper()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->markAEDumper();
}

void PyxaSdkAdaptor::enableEB(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->enableEB(enable);
}

namespace {
// Makes a deep copy, so the bytes outlive the SDK's text. A null pointer becomes an empty array,
// and the records need no null checks later.
QByteArray sdkBytes(const char *text)
{
    return QByteArray(text ? text : "");
}

void copyStreams(const PyxaSDK::KyArray<PyxaSDK::KyAudioStreamStats> &from, QVector<KyAudioStreamRecord> &to)
{
    to.reserve(from.size());
    // The values in braces follow the field order of the record type, so reordering the fields
    // there means changing this line too. Entries are appended: the target is expected to be
    // empty, as it is in the fresh record of getStatistics.
    for (int32_t i = 0; i < from.size(); ++i)
        to.append({sdkBytes(from[i].codec), sdkBytes(from[i].name), from[i].bitrate});
}

void copyStreams(const PyxaSDK::KyArray<PyxaSDK::KyVideoStreamStats> &from, QVector<KyVideoStreamRecord> &to)
{
    to.reserve(from.size());
    // Works like the audio version, with frame rate and resolution added. The compiler picks
    // between the two by element type, which lets copyGroup call them by one name.
    for (int32_t i = 0; i < from.size(); ++i)
        to.append({sdkBytes(from[i].codec), sdkBytes(from[i].name), from[i].bitrate, from[i].frameRate,
                   sdkBytes(from[i].resolution)});
}

void copyGroup(const PyxaSDK::KyStreamGroupStats &from, KyStreamGroupRecord &to)
{
    copyStreams(from.audioRx, to.audioRx);
    copyStreams(from.audioTx, to.audioTx);
    copyStreams(from.videoRx, to.videoRx);
    copyStreams(from.videoTx, to.videoTx);
}
} // namespace

// The SDK's table and its texts stay valid only until its next answer, so everything is copied here, at once.
KyStatisticsRecord PyxaSdkAdaptor::getStatistics()
{
    KyStatisticsRecord record;
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return record;
    // This is a reference into the SDK's own table, not a copy. No other SDK call should be placed
    // between this line and the last copy below.
    const PyxaSDK::KyStatistics &stats = sdk->getStatistics();
    copyGroup(stats.people, record.people);
    copyGroup(stats.content, record.content);
    record.rtt = stats.rtt;
    record.rxBandwidth = stats.rxBandwidth;
    record.rxJitter = stats.rxJitter;
    record.rxLoss = stats.rxLoss;
    record.txBandwidth = stats.txBandwidth;
    record.txJitter = stats.txJitter;
    record.txLoss = stats.txLoss;
    // The copy matters for this text: storing the pointer would leave the record depending on
    // memory that the SDK may reuse.
    record.encryptAlgorithm = sdkBytes(stats.encryptAlgorithm);
    return record;
}

PyxaSDK::KyDetailStatistics PyxaSdkAdaptor::getDetailStatistics()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getDetailStatistics() : PyxaSDK::KyDetailStatistics();
}

void PyxaSdkAdaptor::cryptoInit(const QString &key, const QString &keyId)
{
    // Unlike setEncryptor, this writes no log line. Keep it that way, since the arguments carry
    // key text.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->cryptoInit(key.toUtf8().constData(), keyId.toUtf8().constData());
}

void PyxaSdkAdaptor::setEncryptor(int64_t encryptor)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->setEncryptor(encryptor);
    // Written after the SDK call has returned, whereas the other logging setters here write their
    // line before it. A missing line can therefore also mean that the call did not return.
    log(QStringLiteral("%1, encryptor:%2").arg(QStringLiteral("PyxaSdkAdaptor::setEncryptor")).arg(encryptor));
}

void PyxaSdkAdaptor::sendCallBinaryMessage(const char *, int) {}
