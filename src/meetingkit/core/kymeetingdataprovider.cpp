/*
 * Keeps the state of the current meeting as calls are placed and SDK reports arrive, and derives
 * page addresses, window decisions and the data of the next call from it. A call starts in
 * setMakeCallInfo or setAcceptCallInfo, which replace m_callInfo with a fresh record, and
 * startCall then sends what was stored. Call-state reports pass through setCallStateInfo into the
 * connect or disconnect step, which also write the resume record to KyCache. Conference,
 * management and room reports then refine participants, mute state, names and page count. The
 * const methods read those same members, so an answer holds until the next store operation.
 */
#include "kymeetingdataprovider.h"

#include "apputils.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingdataprovider_p.h"
#include "kymeetingkitservices.h"
#include "kywebguard.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

using namespace KyMeetingDataProviderPrivate;

namespace {
constexpr const char *kTag = "UI";
constexpr const char *kConference = "CONFERENCE";
constexpr int kShareJoinCallMode = 6;
constexpr int kCallCentreCallType = 1;
// Connected is 0, so callState has to be compared with these names and cannot be tested for truth.
constexpr int kCallStateConnected = 0;
constexpr int kCallStateDisconnected = 1;
constexpr int kCallStateConnecting = 2;
// Call kinds for which the service keeps a watermark.
constexpr int kWatermarkCallKindA = 1;
constexpr int kWatermarkCallKindB = 3;
// Without the large-meeting flag the pages count at most this many participants.
constexpr int kMaxPagedParticipants = 112;
// Render settings under which video windows are never translucent.
constexpr int kRenderOpaqueA = 14;
constexpr int kRenderOpaqueB = 15;
// Display modes of the shared display-mode state.
constexpr int kDisplayModeDualOnly = 3;
constexpr int kDisplayModeSingle = 1;
constexpr int kContentSharing = 2;
constexpr int kContentReceived = 1;
// One bit of ContentState::options, tested with a mask, so other bits may be set beside it.
constexpr int kContentOptionNoLocalVideo = 8;
// The members page's "random" item: 1000 to 10999.
constexpr int kRandomBase = 1000;
// The number of possible values, not the upper limit: bounded(10000) yields 0 to 9999, which puts
// the highest sum at 10999.
constexpr int kRandomSpan = 10000;

// The service's call-centre and members pages: fields of the server configuration.
QString membersPageAddress(const PyxaSDK::KyServerConfig &config)
{
    return text(config.text7);
}

QString callCentrePageAddress(const PyxaSDK::KyServerConfig &config)
{
    return text(config.text8);
}

QByteArray utf8(const QString &value)
{
    return value.toUtf8();
}

// The UI language as the web pages take it ("zh-CN").
QString pageLocale()
{
    return KyMeetingKitServices::language().replace(QLatin1Char('_'), QLatin1Char('-'));
}

quint32 nowSecs()
{
    return static_cast<quint32>(currentSecs());
}

// Base64 is plain ASCII, so toLatin1 loses nothing of a valid value. fromBase64 skips characters
// outside the alphabet instead of failing, so a name that was not encoded comes out garbled and no
// error shows it. "Zm9v" gives "foo", and an empty text gives an empty name.
QString decodeBase64Utf8(const QString &value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()));
}

// Empty or malformed text, or a JSON array, gives an empty object. Lookups in it then yield
// undefined values, which is what the callers test for.
QJsonObject jsonObject(const QString &value)
{
    return QJsonDocument::fromJson(value.toUtf8()).object();
}

// A JSON value that is an object, or a text holding one.
QJsonObject nestedObject(const QJsonValue &value)
{
    // A value of another type, such as a number, has an empty toString and so ends as an empty
    // object.
    return value.isObject() ? value.toObject() : jsonObject(value.toString());
}
} // namespace

// The sharing options and the echo choice start from the cache, with 0 and false when nothing is
// stored there.
KyMeetingDataProvider::KyMeetingDataProvider()
{
    _initLocalVideoInfo();
    KyCache *cache = KyCache::instance();
    m_shareContentOptions = cache->getInt32(KyCacheKeys::shareContentOptions(), 0);
    logMessage(kTag, 2, "track audio capture value, set cache options:%d", m_shareContentOptions);
    m_displayMode.echoLocalShareWindow = cache->getBool(KyCacheKeys::settingEchoLocalShareWindow(), false);
}

// Counterpart of the needSpeakerChanged(true) made in _onConnected.
KyMeetingDataProvider::~KyMeetingDataProvider()
{
    PyxaSdkAdaptor::getInstance()->needSpeakerChanged(false);
}

void KyMeetingDataProvider::_initLocalVideoInfo()
{
    m_localVideoInfo = KyLocalVideoInfo::initial();
    logMessage(kTag, 2, "Scheme: %s %s", "KyMeetingDataProvider::_initLocalVideoInfo",
               m_localVideoInfo.stream.displayName.c_str());
}

// ---------------------------------------------------------------------------------------------------------------------
// Derived accessors

QString KyMeetingDataProvider::meetingNumberText() const
{
    if (!m_callInfo.number.isEmpty())
        return m_callInfo.number;
    if (!m_callInfo.fallbackNumber.isEmpty())
        return m_callInfo.fallbackNumber;
    return m_callInfo.name;
}

KyMeetingDataProvider::MeetingTitleInfo KyMeetingDataProvider::meetingTitleInfo() const
{
    MeetingTitleInfo info;
    info.roomTexts = m_callInfo.roomTexts;
    info.roomValue = m_callInfo.roomValue;
    info.inviteLink = m_meetingConfig.strInviteLink;
    info.showInviteLink = m_viewConfig.showInviteLink;
    info.number = m_callInfo.number;
    // The call's name goes into the copy, while m_callInfo keeps its empty room name; hasRoomNames
    // relies on that to tell a real room name from a borrowed one. value(0) accepts a list of any
    // length, but the index write needs at least one entry, so roomTexts must not become empty.
    if (info.roomTexts.value(0).isEmpty())
        info.roomTexts[0] = m_callInfo.name;
    return info;
}

bool KyMeetingDataProvider::hasRoomNames() const
{
    return !m_callInfo.roomTexts.value(0).isEmpty() && !m_callInfo.roomTexts.value(1).isEmpty();
}

QUrl KyMeetingDataProvider::callCentreAddress()
{
    return QUrl(callCentrePageAddress(PyxaSdkAdaptor::getInstance()->serverConfig()));
}

QString KyMeetingDataProvider::callCentreUrl() const
{
    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Built item by item so that a number from a launch address stays one percent-encoded value.
    QUrl url = callCentreAddress();
    QUrlQuery query(url);
    // QUrlQuery takes values already encoded and leaves delimiters alone. A number "12&t=0" goes
    // out as 12%26t%3D0; unencoded it would add a second t item.
    query.addQueryItem(QStringLiteral("uri"), QString::fromUtf8(QUrl::toPercentEncoding(adaptor->getCallUri())));
    query.addQueryItem(QStringLiteral("customer_number"),
                       QString::fromUtf8(QUrl::toPercentEncoding(m_callInfo.number)));
    // The time makes the address differ from one second to the next, so two results cannot be
    // compared to see whether the call is the same.
    query.addQueryItem(QStringLiteral("t"), QString::number(nowSecs()));
    query.addQueryItem(QStringLiteral("buttonType"), QStringLiteral("windows"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// The room's owner and a host get the address of the last conference-management report with the
// page language set in it. For everyone else the members page is built from the server
// configuration and the current call.
QString KyMeetingDataProvider::confMgmtUrl() const
{
    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString recordUrl = text(m_callInfo.speaking.confMgmtInfo.confMgmtUrl);
    if (adaptor->isMyMeetingRoom(m_callInfo.number) || adaptor->isMeetingHost()) {
        // The page's own items stay where they are; only the locale's value becomes ours.
        QUrl url(recordUrl);
        const QUrlQuery given(url);
        QUrlQuery query;
        bool localeSet = false;
        // Items are read in their encoded form and added back the same way, so nothing is decoded
        // or encoded twice. With the language zh-CN, "?locale=en&id=7&locale=fr" becomes
        // "?locale=zh-CN&id=7": the first locale keeps its place and later ones are dropped.
        for (const QPair<QString, QString> &item : given.queryItems(QUrl::FullyEncoded)) {
            const bool locale = item.first == QLatin1String("locale");
            if (locale && localeSet)
                continue;
            query.addQueryItem(item.first, locale ? pageLocale() : item.second);
            localeSet = localeSet || locale;
        }
        if (!localeSet)
            query.addQueryItem(QStringLiteral("locale"), pageLocale());
        url.setQuery(query);
        const QString result = url.toString(QUrl::FullyEncoded);
        logMessage(kTag, 2, "%s, url:%s, meeting confMgmtUrl:%s", "KyMeetingDataProvider::confMgmtUrl",
                   utf8(KyWebGuard::maskedUrl(result)).constData(), utf8(KyWebGuard::maskedUrl(recordUrl)).constData());
        return result;
    }
    const QString members = _membersUrl();
    // The members address carries the security key, so it goes into the log through maskedUrl and
    // the plain text goes to the caller alone.
    logMessage(kTag, 2, "%s, url:%s, meeting confMgmtUrl:%s,confMgmtMemebersUrl:%s",
               "KyMeetingDataProvider::confMgmtUrl", utf8(KyWebGuard::maskedUrl(members)).constData(),
               utf8(KyWebGuard::maskedUrl(recordUrl)).constData(), utf8(KyWebGuard::maskedUrl(members)).constData());
    return members;
}

QString KyMeetingDataProvider::_membersUrl() const
{
    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QUrl url(membersPageAddress(adaptor->serverConfig()));
    QUrlQuery query(url);
    // The page takes the user id as a bare first item, then the named items; our own locale replaces any the
    // address brings.
    query.removeAllQueryItems(QStringLiteral("locale"));
    // Encodes each value for the reason given by the example in callCentreUrl: an ampersand inside
    // a value must not start a new item.
    const auto add = [&query](const QString &key, const QString &value) {
        query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    // The null QString makes QUrlQuery write the key without an equals sign; an empty text that is
    // not null would add one.
    query.addQueryItem(adaptor->userIdText(), QString());
    add(QStringLiteral("version"), AppUtils::applicationVersion());
    add(QStringLiteral("platform"), QStringLiteral("pc"));
    add(QStringLiteral("securityKey"), adaptor->getSecurityKey());
    add(QStringLiteral("random"),
        QString::number(kRandomBase + static_cast<int>(QRandomGenerator::global()->bounded(kRandomSpan))));
    add(QStringLiteral("locale"), pageLocale());
    if (!m_callInfo.number.isEmpty())
        add(QStringLiteral("conferenceNo"), m_callInfo.number);
    if (!m_callInfo.scheduleId.isEmpty())
        add(QStringLiteral("scheduledMeetingId"), m_callInfo.scheduleId);
    // setMakeCallInfo clears this id and a connected report fills it, so the item is missing while
    // an outgoing call is still being set up.
    if (!m_callInfo.connectedCallId.isEmpty())
        add(QStringLiteral("meetingId"), m_callInfo.connectedCallId);
    if (!m_callInfo.confText.isEmpty())
        add(QStringLiteral("mpvc"), m_callInfo.confText);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool KyMeetingDataProvider::hasHostRights(bool withCoHost) const
{
    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (adaptor->isMyMeetingRoom(m_callInfo.number))
        return true;
    // isMeetingHost counts the co-host flag too; without co-host it must come from one of the other two flags.
    return adaptor->isMeetingHost() && (withCoHost || !adaptor->isChairHost());
}

bool KyMeetingDataProvider::isHostWithOthers() const
{
    return hasHostRights(false) && m_callInfo.participants.participantCount > 1 &&
           !m_callInfo.connectedCallId.isEmpty() && !m_callInfo.number.isEmpty();
}

// Requires the normal meeting mode and a connected call; after that each test can only hide the
// window. The initial display mode 4 passes both mode tests, and mode 1 needs flag1 as well.
bool KyMeetingDataProvider::canShowLocalVideoWindow() const
{
    if (m_meetingMode != KyMK::KyMeetingMode_Normal || m_callStateInfo.callState != kCallStateConnected)
        return false;
    if (m_displayMode.mode == kDisplayModeDualOnly)
        return false;
    if (m_displayMode.mode == kDisplayModeSingle && !m_displayMode.flag1)
        return false;
    // While sharing, options of 12 (8 + 4) hide the window and options of 4 leave it. In other
    // content states the bit has no effect.
    return !(m_contentState.state == kContentSharing && (m_contentState.options & kContentOptionNoLocalVideo));
}

// Live content overrules everything else. Content named by the conference report counts whatever
// the argument says; ignoreLocalContent affects just the last test, the one on the sharing
// windows' own state.
bool KyMeetingDataProvider::hasContentToShow(bool ignoreLocalContent) const
{
    if (m_confProperty.enableContentLive)
        return false;
    if (m_callInfo.participants.contentPresent)
        return true;
    return m_contentState.state == kContentReceived && !m_contentState.flag && !ignoreLocalContent;
}

// The render setting is read from the cache at every call, so a changed setting counts from the
// next question on.
bool KyMeetingDataProvider::isTranslucentVideoWindowEnabled() const
{
    const int render = KyCache::instance()->getInt32(KyCacheKeys::settingRenderData(), 0);
    return PyxaSdkAdaptor::getInstance()->enableTranslucenceVideoWindow() && render != kRenderOpaqueA &&
           render != kRenderOpaqueB;
}

// The screen belongs to Qt and goes away when it is unplugged, so callers should ask again and not
// keep the pointer.
QScreen *KyMeetingDataProvider::otherScreen() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto it = std::find_if(screens.begin(), screens.end(), [primary](QScreen *s) { return s != primary; });
    return it == screens.end() ? nullptr : *it;
}

KyMakeCallInfo KyMeetingDataProvider::newMakeCallInfo(const KyAwakeEvent *event) const
{
    KyMakeCallInfo info;
    if (event) {
        const KyCache *cache = KyCache::instance();
        // A mute choice carried by the event wins even when it is false; the cached default is
        // read when the event carries none.
        info.vm = event->hasAutoVideoMute() ? event->autoVideoMute()
                                            : cache->getBool(KyCacheKeys::settingCameraMuteDefault(), false);
        info.am = event->hasAutoAudioMute() ? event->autoAudioMute()
                                            : cache->getBool(KyCacheKeys::settingMicMuteDefault(), false);
        info.number = event->number();
        info.name = event->displayName();
        info.pwd = event->pwd();
        info.callMode = event->contentOnlyMode() ? kShareJoinCallMode : 0;
    } else {
        // The mute flags are those in force now, so a repeated call starts with the present camera
        // and microphone state, unless setMakeCallInfo then applies the cached defaults.
        info.number = m_callInfo.number;
        info.name = m_callInfo.name;
        info.vm = m_localVideoInfo.vm;
        info.am = m_localVideoInfo.stream.audioMute;
        info.liveId = m_callInfo.liveId;
        info.scheduleId = m_callInfo.scheduleId;
        info.callMode = m_callInfo.callMode;
    }
    logMessage(kTag, 2, "newMakeCallInfo %s", utf8(info.toString()).constData());
    return info;
}

// ---------------------------------------------------------------------------------------------------------------------
// Calls

void KyMeetingDataProvider::setMakeCallInfo(const KyMakeCallInfo &info)
{
    // Starting from a default record drops the ids, participants and room texts of the last call.
    // The large-meeting flag is carried over because it comes from the client configuration and
    // not from a call. The empty connectedCallId also means that the next connect is not taken for
    // a change of call, and cellsPerPage is back at 16 until the connect reads the device
    // configuration.
    CallInfo fresh;
    fresh.largeMeeting = m_callInfo.largeMeeting;
    fresh.number = info.number;
    fresh.name = info.name;
    fresh.password = info.pwd;
    fresh.liveId = info.liveId;
    fresh.scheduleId = info.scheduleId;
    fresh.callMode = info.callMode;
    m_callInfo = fresh;
    logMessage(kTag, 2, "%s", utf8(info.toString()).constData());

    bool videoMuted = info.vm;
    bool audioMuted = info.am;
    const KyCache *cache = KyCache::instance();
    // The cached defaults replace the mutes passed in unless ignoreAV is set. The share-only rule
    // has to stay behind this step, or a default of unmuted would switch camera and microphone on
    // again.
    if (!info.ignoreAV && cache->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false)) {
        logMessage(kTag, 2, "makeCall useAVDefault=true");
        videoMuted = cache->getBool(KyCacheKeys::settingCameraMuteDefault(), false);
        audioMuted = cache->getBool(KyCacheKeys::settingMicMuteDefault(), false);
    }
    // A meeting joined only to share content never sends the camera or the microphone.
    if (info.callMode == kShareJoinCallMode) {
        videoMuted = true;
        audioMuted = true;
    }
    m_localVideoInfo.vm = videoMuted;
    m_localVideoInfo.stream.audioMute = audioMuted;

    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The call's name serves as the local display name just when the account has none; otherwise
    // the record keeps the name it already holds.
    if (adaptor->userDisplayName().isEmpty()) {
        m_localVideoInfo.stream.displayName = sdkText(info.name);
        logMessage(kTag, 2, "namechanged");
    }
    // Derived from the record's own flags, so it must follow the assignment of the mutes.
    m_localVideoInfo.stream.videoState = m_localVideoInfo.videoStateForFlags();
    logMessage(kTag, 2, "makeCall:%s %s", utf8(info.name).constData(), utf8(adaptor->userDisplayName()).constData());
    _startCallBookkeeping();
    logMessage(kTag, 2, "%s", utf8(m_localVideoInfo.toString()).constData());
}

// Reads stored values alone, so setMakeCallInfo has to run first. The mutes sent are those settled
// there, after the cached defaults and the share-only rule, and may differ from the ones its
// caller passed.
void KyMeetingDataProvider::startCall()
{
    PyxaSdkAdaptor::getInstance()->makeCall(m_callInfo.number.toStdString(), m_callInfo.password.toStdString(),
                                            static_cast<PyxaSDK::KyCallMode>(m_callInfo.callMode),
                                            m_callInfo.name.toStdString(), m_callInfo.liveId.toStdString(),
                                            m_callInfo.scheduleId.toStdString(), m_localVideoInfo.vm,
                                            m_localVideoInfo.stream.audioMute);
    setStatisticsJoinType(kJoinInitiative);
}

void KyMeetingDataProvider::setAcceptCallInfo(bool audioMuted, bool videoMuted)
{
    CallInfo fresh;
    // Unlike setMakeCallInfo, this keeps the connected id, so that accepting a second call during
    // a meeting shows up as a changed call at the next connect. Number and name come from the
    // stored invitation, which means setInvitedCallInfo must have run before.
    fresh.connectedCallId = m_callInfo.connectedCallId;
    fresh.largeMeeting = m_callInfo.largeMeeting;
    fresh.number = text(m_invitedCallInfo.callInfo.number);
    fresh.name = m_invitedCallInfo.displayName;
    m_callInfo = fresh;
    m_localVideoInfo.stream.displayName = sdkText(fresh.name);
    logMessage(kTag, 2, "namechanged2 Scheme: %s %s", "KyMeetingDataProvider::setAcceptCallInfo",
               utf8(fresh.name).constData());
    m_localVideoInfo.stream.audioMute = audioMuted;
    m_localVideoInfo.vm = videoMuted;
    setStatisticsJoinType(kJoinPassive);
    _startCallBookkeeping();
}

// Common last step of placing and accepting a call. It drops the old watermark and arms the CPU
// warning again, so neither carries over. Both callers store the new mute choice before coming
// here, so the flags saved for the waiting room are those of this call.
void KyMeetingDataProvider::_startCallBookkeeping()
{
    m_watermarkInfo = PyxaSDK::KyWatermarkInfo();
    m_cpuWarningArmed = true;
    m_callStartSecs = currentSecs();
    m_firstVideoOperation = true;
    saveWaitingRoomMuteFlags();
}

void KyMeetingDataProvider::setInvitedCallInfo(const InvitedCallInfo &info)
{
    m_invitedCallInfo = info;
    // The derived texts are set after the whole record is copied, because that assignment would
    // overwrite them. The caller's name arrives as Base64 in the SDK record.
    m_invitedCallInfo.decodedName = decodeBase64Utf8(text(info.callInfo.displayName));
    m_invitedCallInfo.callerNumber = text(info.callInfo.number);
}

void KyMeetingDataProvider::setCallStateInfo(const PyxaSDK::KyCallStateInfo &info)
{
    m_callStateInfo = info;
    // Cleared at every report, so the flag is true just from a connect with another id until the
    // next call-state report.
    m_connectedCallChanged = false;
    // Runs before the state is handled because _onConnected builds the display name from
    // displayConfNo.
    _parseCommonText(text(info.commonStr));
    switch (info.callState) {
    case kCallStateConnected:
        _onConnected(info);
        break;
    case kCallStateDisconnected:
        _onDisconnected(info);
        break;
    case kCallStateConnecting:
        if (!info.invalidPassword)
            m_localVideoInfo.first = false;
        // The number is written again at the connect. A call that never gets that far therefore
        // leaves no number to rejoin.
        KyCache::instance()->set(QString(), KyCacheKeys::meetingResumeNum());
        break;
    default:
        break;
    }
}

void KyMeetingDataProvider::_parseCommonText(const QString &commonText)
{
    // Reset first, so a report without the text or without confAuxProperties turns the flag off
    // and an earlier value cannot linger. The inner object may be real JSON or a text holding
    // JSON; a displayConfNo that is missing or not a boolean counts as false.
    m_callInfo.displayConfNo = false;
    if (commonText.isEmpty())
        return;
    const QJsonObject common = jsonObject(commonText);
    const QJsonValue aux = common.value(QStringLiteral("confAuxProperties"));
    if (aux.isUndefined())
        return;
    m_callInfo.displayConfNo = nestedObject(aux).value(QStringLiteral("displayConfNo")).toBool();
}

// The order matters: ids and number are stored first, then the resume record, then the SDK
// requests that pass those values on, then the display name, and last the local video with the
// mute flags already settled.
void KyMeetingDataProvider::_onConnected(const PyxaSDK::KyCallStateInfo &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyCache *cache = KyCache::instance();

    const int cellsPerPage = adaptor->getDeviceConfig().count;
    if (cellsPerPage > 0)
        setCellsPerPage(cellsPerPage);

    const QString stateName = text(info.displayName);
    if (!stateName.isEmpty())
        m_callInfo.name = stateName;
    // Comes after the report's own name has been taken, so the invitation's name is used just when
    // the call still has none.
    if (info.hasOnHoldState && text(info.text92).contains(QLatin1String("@CONFNO")) && m_callInfo.name.isEmpty())
        m_callInfo.name = m_invitedCallInfo.displayName;

    // Kept before the report overwrites the number. If 1234 was dialled, the report brings no
    // number and its type is not a conference, fallbackNumber becomes 1234 and the display name
    // reads "Ann(1234)".
    const QString numberBefore = m_callInfo.number;
    const QString callId = text(info.meetingId);
    // Must be compared before the new id is stored. No earlier id gives false, "a" followed by "b"
    // gives true, and "b" reported again gives false.
    m_connectedCallChanged = !m_callInfo.connectedCallId.isEmpty() && m_callInfo.connectedCallId != callId;
    m_callInfo.connectedCallId = callId;
    m_callInfo.number = text(info.number);
    m_callInfo.numberType = text(info.numberType);
    m_callInfo.confText = text(info.confText);
    // A text that is not a number becomes 0, which matches neither of the watermark kinds.
    m_callInfo.callKind = text(info.callKind).toInt();
    m_callInfo.participants.inWaitingRoom = info.isOnHold;

    m_callInfo.remoteDisplayName = stateName;
    if (stateName.isEmpty() && !m_invitedCallInfo.callerNumber.isEmpty())
        m_callInfo.remoteDisplayName = m_invitedCallInfo.decodedName;

    // The resume record of the last meeting: the home window offers a rejoin from it.
    if (!m_callInfo.number.isEmpty()) {
        // A report with a number is treated as a conference whatever type it named. The room
        // request below and setMeetingRoomInfo both test this value, so without it the room's
        // texts would be ignored.
        m_callInfo.numberType = QLatin1String(kConference);
        cache->set(m_callInfo.number, KyCacheKeys::meetingResumeNum());
    } else {
        cache->set(QString(), KyCacheKeys::meetingResumeNum());
    }
    cache->set(adaptor->userAccount(), KyCacheKeys::meetingResumeAccount());
    cache->set(nowSecs(), KyCacheKeys::meetingResumeLastTime());
    cache->set(QString(), KyCacheKeys::meetingResumeEndReason());

    adaptor->getSensitiveWords();
    adaptor->getMeetingControlConfig(m_callInfo.number, m_callInfo.scheduleId);
    m_speakerPopped = false;
    adaptor->needSpeakerChanged(true);
    if (m_callInfo.callKind == kWatermarkCallKindA || m_callInfo.callKind == kWatermarkCallKindB)
        adaptor->getWatermarkInformation(m_callInfo.number.toStdString());

    // A conference gets its room name later, from the record passed to setMeetingRoomInfo. The
    // other branch is reached with an empty number, so the display name is put together at once
    // from the remote name and the fallback number.
    if (m_callInfo.numberType == QLatin1String(kConference)) {
        adaptor->getMeetingRoomInfoForInstant(m_callInfo.number, m_callInfo.connectedCallId, m_callInfo.scheduleId,
                                              true);
    } else {
        m_callInfo.fallbackNumber = numberBefore.isEmpty() ? text(info.text48) : numberBefore;
        m_callInfo.meetingDisplayName =
            m_callInfo.remoteDisplayName + QLatin1Char('(') + m_callInfo.fallbackNumber + QLatin1Char(')');
    }

    m_callInfo.serviceNumber =
        m_callInfo.number == AppUtils::hiddenServiceNumber() || m_callInfo.number == AppUtils::customerServiceNumber();

    const QString bracketedNumber = QLatin1Char('(') + m_callInfo.number + QLatin1Char(')');
    // The first match wins and replaces a name built above. With number 800 and name "Desk", a
    // call-centre call shows "Desk(800)" and a service number shows "(800)". The last case uses
    // the remote name and leaves the brackets out when there is no number.
    if (info.callNewType == kCallCentreCallType) {
        m_callInfo.meetingDisplayName = m_callInfo.name + bracketedNumber;
    } else if (m_callInfo.serviceNumber) {
        m_callInfo.meetingDisplayName = bracketedNumber;
    } else if (m_callInfo.displayConfNo) {
        m_callInfo.meetingDisplayName =
            m_callInfo.remoteDisplayName + (m_callInfo.number.isEmpty() ? QString() : bracketedNumber);
    }

    m_displayMode.notInWaitingRoom = !m_callInfo.participants.inWaitingRoom;
    // The flags are saved or restored before videoOperation receives the local record, so it works
    // with the choice that belongs to the place the user is now in.
    if (m_callInfo.participants.inWaitingRoom)
        saveWaitingRoomMuteFlags();
    else
        restoreWaitingRoomMuteFlags();
    m_firstVideoOperation = true;
    videoOperation(m_localVideoInfo, SourceConnect);
}

void KyMeetingDataProvider::_onDisconnected(const PyxaSDK::KyCallStateInfo &info)
{
    KyCache *cache = KyCache::instance();
    // The disconnect that follows the user's own leave carries no reason, and the window has already stored why the
    // meeting ended ("user hangup", "STATE:200"); an empty reason over it would offer to rejoin a meeting the user
    // left. The connect cleared the key, so a disconnect nobody asked for still leaves it empty.
    const QString reason = text(info.disconnectReason);
    if (!reason.isEmpty())
        cache->set(reason, KyCacheKeys::meetingResumeEndReason());
    // Moves the time on from the connect to the end of the call. If no disconnect is reported, the
    // time of the connect stays in the record.
    cache->set(nowSecs(), KyCacheKeys::meetingResumeLastTime());
    // The host rights of this call end with it.
    PyxaSdkAdaptor::getInstance()->resetHostFlags();
}

// ---------------------------------------------------------------------------------------------------------------------
// Conference records

void KyMeetingDataProvider::setConfInfo(const PyxaSDK::KyConfInfo &info)
{
    ParticipantInfo &p = m_callInfo.participants;
    p.confInfo = info;
    p.contentPresent = info.hasContent != 0;
    const QString chairman = text(info.chairman);
    // setConfMgmtInfo derives the same flag from its own record, so the report that came last
    // decides. An empty chairman means nobody else holds the role.
    p.anotherChairman = !chairman.isEmpty() && chairman != PyxaSdkAdaptor::getInstance()->getCallUri();
    p.participantCount = info.totalDisplayPeopleNum;
    p.contentRequested = info.contentRequestCount > 0;
    // The old values move to the previous fields before being overwritten, here and for the
    // request count below. Counts of 0 and then 2 leave previous 0 and current 2, which lets a
    // reader notice new requests.
    p.previousText = p.currentText;
    p.currentText = text(info.text8);
    p.previousContentRequestCount = p.contentRequestCount;
    p.contentRequestCount = info.contentRequestCount;
    // Stored as one, so readers of the kept record do not meet a count of zero.
    if (info.totalEpCount == 0)
        p.confInfo.totalEpCount = 1;
    if (isLocalInterpreter()) {
        logMessage(kTag, 2, "local is set as translator !");
        // The interpreter is added to the derived count and not to the stored record, and before
        // the pages are computed. With 16 cells a page, 16 reported participants become 17 and the
        // pages go from 2 to 3.
        ++p.participantCount;
    }
    _updatePageCount();
}

// pageCount is stored and not worked out on reading, so this has to run after every change of the
// participant count, the large-meeting flag or the cells per page.
void KyMeetingDataProvider::_updatePageCount()
{
    ParticipantInfo &p = m_callInfo.participants;
    if (p.participantCount < 2) {
        p.pageCount = 1;
        return;
    }
    const int counted =
        m_callInfo.largeMeeting ? p.participantCount : std::min(p.participantCount, kMaxPagedParticipants);
    // The participants' pages, rounded up, plus one. At 16 cells, 17 participants give 32 / 16 =
    // 2, so 3 pages. 200 participants count as 112 in an ordinary meeting, 127 / 16 = 7, so 8
    // pages; with the large-meeting flag it is 215 / 16 = 13, so 14. The division needs
    // cellsPerPage above zero, which its default and setCellsPerPage ensure.
    p.pageCount = (counted + p.cellsPerPage - 1) / p.cellsPerPage + 1;
}

void KyMeetingDataProvider::setConfMgmtInfo(const PyxaSDK::KyConfMgmtInfo &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    SpeakingInfo &s = m_callInfo.speaking;
    s.confMgmtInfo = info;
    // Command, speaking state and given name are cleared at every report, so each describes the
    // report just received and an old command is not acted on twice.
    s.muteCommand = false;
    s.speakingState = KyMK::CMF_None;
    s.hostGivenName.clear();

    const QString chairman = text(info.chairman);
    m_callInfo.participants.anotherChairman = !chairman.isEmpty() && chairman != adaptor->getCallUri();

    if (!m_callInfo.scheduleId.isEmpty()) {
        // The schedule id reaches the page as its own encoded item, after the items the service gave.
        QUrl url(text(info.confMgmtUrl));
        // Built from the report's address and not from the stored one, so repeated reports do not
        // pile up schedule items.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("scheduledMeetingId"),
                           QString::fromUtf8(QUrl::toPercentEncoding(m_callInfo.scheduleId)));
        url.setQuery(query);
        s.confMgmtInfo.confMgmtUrl = sdkText(url.toString(QUrl::FullyEncoded));
    }

    // While the last call state says on hold, microphone commands are passed over: muted keeps its
    // earlier value and the SDK's microphone is not touched.
    if (!m_callStateInfo.isOnHold) {
        const QString muteMic = text(info.muteMic);
        // "mute" and "forcemute" have the same effect. A text other than these and "unmute", an
        // empty one included, is no command: the local mute stays as it is and setMicMute repeats
        // it.
        if (muteMic == QLatin1String("mute") || muteMic == QLatin1String("forcemute")) {
            s.muteCommand = true;
            s.muted = true;
        } else if (muteMic == QLatin1String("unmute")) {
            s.muteCommand = true;
            s.muted = false;
        } else {
            s.muted = m_localVideoInfo.stream.audioMute;
            s.muteCommand = false;
        }
        m_localVideoInfo.stream.audioMute = s.muted;
        adaptor->setMicMute(s.muted, false);
        if (info.disableMute) {
            s.speakingState = s.muted ? KyMK::CMF_Mute : KyMK::CMF_UnMute;
            adaptor->setMicMute(s.muted, false);
        } else {
            s.speakingState = KyMK::CMF_None;
            // Reports without a command come through here as well, so the test keeps them out of
            // the statistics of host commands.
            if (s.muteCommand)
                reportStatistics(kStatisticsHostCommand,
                                 s.muted ? QStringLiteral("audioMute") : QStringLiteral("audioUnmute"));
        }
    }

    // These bans are taken over on hold too, unlike the microphone part.
    m_disableWhiteboard = info.disableWhiteboard;
    m_disableContent = info.disableContent;
    m_disableAnnotation = info.disableAnnotation;

    // A host rename of this participant: {"rename": {"uri": …, "tmpName": Base64 of the UTF-8 name}}.
    const QJsonValue rename = jsonObject(text(info.commonJson)).value(QStringLiteral("rename"));
    if (!rename.isUndefined()) {
        const QJsonObject renamed = nestedObject(rename);
        const QString uri = renamed.value(QStringLiteral("uri")).toString();
        // Renames of other participants are passed over. The test for an empty uri is needed
        // because it would match a call URI that is itself still empty.
        if (!uri.isEmpty() && uri == adaptor->getCallUri()) {
            const QString name = decodeBase64Utf8(renamed.value(QStringLiteral("tmpName")).toString());
            s.hostGivenName = name;
            m_localVideoInfo.stream.displayName = sdkText(name);
        }
    }
}

void KyMeetingDataProvider::setConfProperty(const PyxaSDK::KyConfProperty &property)
{
    m_confProperty = property;
    // The stored flag is the opposite of flag0. setCallReason writes the same field, so whichever
    // ran last decides.
    m_callInfo.callModeFlag = !property.flag0;
    logMessage(kTag, 2, "%s MeetingDisableVB: %d  onlyOwnerInvite: %d", "KyMeetingDataProvider::setConfProperty",
               property.virtualBgBanned, property.onlyOwnerInvite);
    disableVirtualBackground(property.virtualBgBanned);
}

void KyMeetingDataProvider::setClientConfig(const PyxaSDK::KyClientConfigResult &result)
{
    // A failed result keeps the flag of the last good one. A good result can lift or restore the
    // participant limit, hence the new page count.
    if (result.code != 0)
        return;
    m_callInfo.largeMeeting = result.features.largeMeeting;
    _updatePageCount();
}

void KyMeetingDataProvider::setCellsPerPage(int cellsPerPage)
{
    // A page without cells would divide the participants by zero.
    if (cellsPerPage <= 0)
        return;
    m_callInfo.participants.cellsPerPage = cellsPerPage;
    _updatePageCount();
}

void KyMeetingDataProvider::setMeetingRoomInfo(const PyxaSDK::KyMeetingRoomInfoForInstant &info)
{
    m_meetingRoomInfo = info;
    // The record is kept in either case, but an answer that arrives when the current call is not a
    // conference must not rename that call.
    if (m_callInfo.numberType != QLatin1String(kConference))
        return;
    const QString roomName = decodeBase64Utf8(text(info.roomName));
    // Readers take these texts by position: index 0 is the title, indexes 0 and 1 together decide
    // hasRoomNames, and the number comes last. A new text must not shift them.
    m_callInfo.roomTexts = QStringList{roomName,
                                       text(info.phoneDialNumber),
                                       text(info.voicePromptInput),
                                       text(info.joinLink),
                                       text(info.dialInText),
                                       QString::fromLatin1(QByteArray::fromBase64(info.text76.c_str())),
                                       m_callInfo.number};
    // Replaces the name built at the connect; a room without a name falls back to the call's name.
    m_callInfo.meetingDisplayName = roomName.isEmpty() ? m_callInfo.name : roomName;
}

void KyMeetingDataProvider::setWatermarkInfo(const PyxaSDK::KyWatermarkInfo &info)
{
    m_watermarkInfo = info;
    QString watermark = text(info.watermarkText);
    // Without a text from the service, the watermark is the user's display name and account with a
    // space between them.
    if (watermark.isEmpty()) {
        const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        watermark = adaptor->userDisplayName() + QLatin1Char(' ') + adaptor->userAccount();
    } else {
        // Phone numbers show without their country prefix ("+86-").
        static const QRegularExpression countryPrefix(QStringLiteral("\\+\\d{1,4}-"));
        // Removes every match, wherever it stands in the text: "Ann +86-123" becomes "Ann 123".
        // Five or more digits before the dash do not match, so "+12345-6" stays whole.
        watermark.remove(countryPrefix);
    }
    m_watermarkInfo.watermarkText = sdkText(watermark);
}

void KyMeetingDataProvider::setViewConfig(const KyViewConfig &config)
{
    // Saved before the new configuration is stored, so that the two can be compared. It reaches
    // back one change and no further.
    m_previousViewConfig = m_viewConfig;
    m_viewConfig = config;
    logMessage(kTag, 2, "%s, ui config:%s", "KyMeetingDataProvider::setViewConfig",
               utf8(config.toString()).constData());
    setVirtualBackgroundUploadVisible(config.aiVirtualBGSelfUploadVisible);
}

void KyMeetingDataProvider::setMeetingConfig(const KyMeetingConfig &config)
{
    m_previousMeetingConfig = m_meetingConfig;
    m_meetingConfig = config;
    logMessage(kTag, 2, "%s, meeting config:%s", "KyMeetingDataProvider::setMeetingConfig",
               utf8(config.toString()).constData());
    // Just a real change reaches the SDK and the cache; the first configuration is compared with a
    // default one. The SDK call takes the opposite of cameraFlip, while the cache stores the value
    // itself.
    if (m_previousMeetingConfig.cameraFlip != config.cameraFlip) {
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(!config.cameraFlip);
        KyCache::instance()->set(config.cameraFlip, KyCacheKeys::settingVideoMirror());
    }
}

void KyMeetingDataProvider::setCallReason(int callIndex, int callMode, const QString &reason)
{
    m_callReasonMode = callMode;
    // Reset first, so an unknown reason leaves no reason behind and returns without asking the SDK
    // for another mode. SIG::717 counts with call mode 1 alone, SIG::718 with any mode.
    m_callReason = KyMK::CR_None;
    // The SDK spells these reasons with a double colon.
    if (reason == QLatin1String("SIG::717") && callMode == 1) {
        m_callInfo.callModeFlag = false;
        m_callReason = KyMK::CR_SIG_717;
    } else if (reason == QLatin1String("SIG::718")) {
        m_callInfo.callModeFlag = true;
        m_callReason = KyMK::CR_SIG_718;
    } else {
        return;
    }
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The microphone state passed on is the SDK's own at this moment and not the one in the local
    // record.
    adaptor->changeCallMode(callIndex, static_cast<PyxaSDK::KyCallMode>(callMode), adaptor->isMicMuted(), true);
}

void KyMeetingDataProvider::setSpeakingState(KyMK::KyConfMicMuteFlag state)
{
    // Holds until the next conference-management report, which starts by clearing it.
    m_callInfo.speaking.speakingState = state;
}

void KyMeetingDataProvider::setCloseFrom(KyMK::KyMeetingWindowCloseFrom from)
{
    m_closeFrom = from;
}

void KyMeetingDataProvider::setMeetingMode(KyMK::KyMeetingMode mode)
{
    // Any mode but the normal one makes canShowLocalVideoWindow answer false.
    m_meetingMode = mode;
}

void KyMeetingDataProvider::setShareContentOptions(int options)
{
    // Changes the value in memory; the cached one read by the constructor is not written here.
    m_shareContentOptions = options;
}
