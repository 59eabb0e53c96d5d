// Callbacks of slots 45 to 142: calls and invitations, media and devices, upgrade, content sharing, whiteboard and
// annotation, meeting control, recording, downloads and AI features.
//
// The same pattern as the account callbacks: copy on the SDK thread, then a closure on the GUI thread applies the
// cached state, logs, emits and publishes, in that order. Raw frames are copied on the SDK thread into a buffer
// reused from their source's pool, so the GUI thread only passes a shared pointer along.

#include "pyxasdkadaptor.h"

#include "exceptionmanager.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "sdkvideoframepool.h"

#include <QDeadlineTimer>

#include <QTextCodec>

namespace {

// A null pointer becomes a null QString, so callbacks can pass optional SDK strings straight in.
// The result owns its text, which lets a closure carry it to the GUI thread without keeping the
// SDK's pointer.
QString utf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Decoding goes by the stored length rather than by a terminating zero, so a zero byte inside the
// text does not cut it short.
QString utf8(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str(), text.length);
}

// Same null handling as utf8(), but the bytes are read in the system's 8-bit encoding. Pure ASCII
// gives the same result either way; other characters do not, so the two helpers are not
// interchangeable.
QString local8Bit(const char *text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

// The SDK hands download paths over in GBK.
QByteArray gbkToUtf8(const PyxaSDK::KyString &text)
{
    // The length is passed explicitly, so the conversion sees exactly the bytes the SDK string
    // reports.
    const QByteArray raw(text.c_str(), text.length);
    if (QTextCodec *gbk = QTextCodec::codecForName("GBK"))
        return gbk->toUnicode(raw).toUtf8();
    // codecForName() returns null when Qt has no GBK codec available. The system's 8-bit encoding
    // is the fallback then, which gives the same text only where that encoding agrees with GBK on
    // the bytes in question.
    return QString::fromLocal8Bit(raw).toUtf8();
}

// Publishes an event by name next to, or instead of, the Qt signal. The queued connection type is
// fixed here, so callers only choose the name and the arguments, whose order is part of what
// subscribers see.
template <typename... Args> void publish(const char *name, const Args &...args)
{
    QuickApplication::publishEvent(QByteArray(name), Qt::QueuedConnection, args...);
}

// Builds the line shared by both window capture callbacks. The flags are cast to int so they print
// as digits: a closed window that is neither occluded nor paused gives "isClosed = 1, isOccluded =
// 0, isPaused = 0".
QString captureStateLine(const char *function, bool isClosed, bool isOccluded, bool isPaused)
{
    return QStringLiteral("%1 isClosed = %2, isOccluded = %3, isPaused = %4")
        .arg(QLatin1String(function))
        .arg(int(isClosed))
        .arg(int(isOccluded))
        .arg(int(isPaused));
}

// Shared by the start and stop callbacks, so their log lines differ only in the function name.
QString mediaFileLine(const char *function, bool hasAudio, bool hasVideo)
{
    return QStringLiteral("%1, share media file - has audio:%2, has video；%3")
        .arg(QLatin1String(function))
        .arg(int(hasAudio))
        .arg(int(hasVideo));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Calls and invitations (slots 45 to 56)

void PyxaSdkAdaptor::onCallStateChanged(const KyCallStateInfo &info)
{
    // Being constexpr and used only as values, these constants can be read inside the closure
    // below without being captured.
    constexpr int32_t kConnected = 0;
    constexpr int32_t kDisconnected = 1;
    // The streams of the call are gone; buffers still on their way free themselves.
    if (info.callState == kDisconnected)
        _dropFramePools();
    // The frame pools are dropped at once on the SDK thread, while the cached call state changes
    // only when this closure runs on the GUI thread. The closure holds its own copy of info
    // because the reference belongs to the callback.
    _onGui([this, info] {
        const QString number = utf8(info.number);
        log(QStringLiteral("onCallState, callState : %1, number : %2").arg(info.callState).arg(number));
        // The cache is updated before the signal, so a directly connected slot that reads it sees
        // the new state. States other than connected and disconnected change nothing here, and a
        // disconnect leaves the meeting number and id in place until the next connected state
        // overwrites them.
        if (info.callState == kDisconnected) {
            m_aiFaceStarted = false;
        } else if (info.callState == kConnected) {
            m_meetingNumber = number;
            m_meetingId = utf8(info.meetingId);
        }
        emit sigConfStateChanged(info);
        publish(QuickEventNames::sigConfStateChanged, info);
    });
}

void PyxaSdkAdaptor::onCallInvited(bool invited, const KyCallInfo &info)
{
    // One SDK callback is split into two signals. A cancellation carries no call details, so info
    // is not even copied for it.
    if (invited)
        _onGui([this, info] { emit sigCallInvited(info); });
    else
        _onGui([this] { emit sigInvitedCanceled(); });
}

void PyxaSdkAdaptor::onMeetingInvited(const char *callNumber, const char *displayName)
{
    // Both strings are decoded while the callback is still running, since init-captures are
    // evaluated when the closure is created. Capturing the raw pointers instead would make the GUI
    // thread depend on memory it does not own.
    _onGui([this, number = utf8(callNumber), name = utf8(displayName)] { emit sigInvitedToMeeting(number, name); });
}

void PyxaSdkAdaptor::onMeetingLocked(const char *meetingId, bool locked)
{
    // The lock status is only logged; no state is cached and no signal is emitted.
    _onGui([this, id = utf8(meetingId), locked] {
        log(QStringLiteral("meeting id:%1, locked status:%2").arg(id).arg(int(locked)));
    });
}

void PyxaSdkAdaptor::onCallError(int error)
{
    _onGui([this, error] { emit sigCallError(error); });
}

void PyxaSdkAdaptor::onLiveStatusNotification(int callIndex, bool isStart, const char *uri, const char *callUri)
{
    _onGui([this, callIndex, isStart, liveUri = utf8(uri), caller = utf8(callUri)] {
        emit sigRecvLiveNotification(callIndex, isStart, liveUri, caller);
    });
}

void PyxaSdkAdaptor::onGetParticipantInfoResult(const KyCallableInfo &info)
{
    _onGui([this, info] { emit sigGetParticipantInfo(info); });
}

void PyxaSdkAdaptor::onGetScheduledMeetingInfoResult(const KyTheLatestMeetingResult &result)
{
    _onGui([this, result] { emit sigLatestMeeting(result); });
}

void PyxaSdkAdaptor::onGetMeetingConlictInfoResult(const KyMeetingConlictInfo &info)
{
    _onGui([this, info] { emit sigQueryMeetingConlictInfo(info); });
}

void PyxaSdkAdaptor::onEndMeetingConflictResult(const KyBaseResult &result)
{
    // Only the code is forwarded; the message of the result is not passed on.
    _onGui([this, code = result.code] { emit sigEndConlictMeeting(code); });
}

void PyxaSdkAdaptor::onScheduleMeetingNotification(const KyScheduleMeetingInfo &info)
{
    _onGui([this, info] { emit sigScheduleMeetingNotification(info); });
}

void PyxaSdkAdaptor::onScheduleMeetingChanged(KyScheduleEvent event, bool live)
{
    _onGui([this, event, live] {
        log("ScheduleMeetingChanged");
        emit sigScheduledEvent(event, live);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Media and devices (slots 58 to 68)

std::shared_ptr<SDKVideoFramePool> PyxaSdkAdaptor::_framePool(const char *sourceId)
{
    // A source silent this long has ended (or changed its id); its idle buffers are not worth keeping.
    constexpr qint64 kIdleSourceMs = 3000;
    // This is Qt's steady millisecond clock, so setting the system time cannot make pools look
    // idle. It is read before the lock is taken, so a thread that had to wait may hold a slightly
    // older value than lastUseMs; the signed difference is then negative and simply counts as not
    // idle.
    const qint64 now = QDeadlineTimer::current().deadline();
    // The lock covers the map and the sweep time together, because _dropFramePools() may clear the
    // map while another thread looks up a pool.
    std::lock_guard<std::mutex> locker(m_framePoolsLock);
    // Sweeps run only when a frame arrives, at least 3000 ms apart. With a sweep at 10000 and a
    // source last used at 10500, the sweep at 13000 keeps it (2500 ms idle) and the one at 16000
    // removes it (5500 ms idle). An idle pool can therefore outlive the limit, and stays as long
    // as no source sends frames.
    if (now - m_framePoolsSweptMs >= kIdleSourceMs) {
        m_framePoolsSweptMs = now;
        // erase() returns the next valid iterator, so the loop advances by itself only when an
        // entry is kept. The sweep precedes the lookup, so a source returning after a long silence
        // may lose its old entry here and get a fresh pool below.
        for (auto it = m_framePools.begin(); it != m_framePools.end();) {
            if (now - it->second.lastUseMs >= kIdleSourceMs)
                it = m_framePools.erase(it);
            else
                ++it;
        }
    }
    // The lookup creates a missing entry, whose empty pool is filled in just below. A null id is
    // replaced by a fixed key, so frames without an id share one pool. The reference is used only
    // under the lock.
    FramePoolEntry &entry = m_framePools[sourceId ? sourceId : ""];
    if (!entry.pool)
        entry.pool = SDKVideoFramePool::create();
    // Stamping the entry on every lookup is what keeps an active source out of the sweep.
    entry.lastUseMs = now;
    // The caller gets shared ownership, so the pool stays alive for it even if a sweep or a
    // disconnect removes the map entry right after the lock is released.
    return entry.pool;
}

void PyxaSdkAdaptor::_dropFramePools()
{
    // Clearing releases only the map's references. A thread that has already fetched its pool
    // keeps it, and a frame arriving afterwards simply creates a new entry.
    std::lock_guard<std::mutex> locker(m_framePoolsLock);
    m_framePools.clear();
}

void PyxaSdkAdaptor::onVideoFrameReady(const char *sourceId, const KyVideoFrame &frame)
{
    // Oversized frames, and frames whose buffer cannot be had, are dropped without a word.
    SDKVideoFrameWrapper wrapper;
    // The temporary shared pointer returned by _framePool() lives until the whole condition has
    // been evaluated, so the raw pointer stays valid throughout copyFrom(). Storing only the
    // result of get() in a variable first would lose that guarantee.
    if (!SDKVideoFrameWrapper::copyFrom(frame, wrapper, _framePool(sourceId).get()))
        return;
    _onGui([this, source = utf8(sourceId), wrapper] { emit sigVideoFrameReady(source, wrapper); });
}

void PyxaSdkAdaptor::onMicEnergyChanged(int energy)
{
    _onGui([this, energy] { emit sigMicEnergyReported(energy); });
}

void PyxaSdkAdaptor::onAudioVolumeChanged(KyAudioDataType type, bool bySelf)
{
    _onGui([this, type, bySelf] { emit sigAudioVolumeChanged(type, bySelf); });
}

void PyxaSdkAdaptor::onAudioSpeakerMuteChanged(bool muted)
{
    // The mute state is only cached, without a signal. The write happens on the GUI thread like
    // the other cached state.
    _onGui([this, muted] { m_audioDeviceMuted = muted; });
}

void PyxaSdkAdaptor::onHowlingDetected(bool detected)
{
    _onGui([this, detected] {
        log(QStringLiteral("%1 (ManualMedia) detected: %2")
                .arg(QStringLiteral("PyxaSdkAdaptor::onHowlingDetected"))
                .arg(int(detected)));
        emit sigHowlingDetected(detected);
    });
}

void PyxaSdkAdaptor::onVideoStatusChanged(KyVideoStatus status)
{
    _onGui([this, status] { emit sigVideoStateChanged(status); });
}

void PyxaSdkAdaptor::onDeviceChanged(const KyMediaDevType &type)
{
    _onGui([this, type] { emit sigDeviceChanged(type); });
}

void PyxaSdkAdaptor::onMediaDeviceError(const KyMediaDevErrorParam &param)
{
    _onGui([this, param] { emit sigDeviceError(param); });
}

void PyxaSdkAdaptor::onUpgradeCheckResult(const KyUpgradeCheckResult &result)
{
    _onGui([this, result] { emit sigUpgradeCheckResult(result); });
}

void PyxaSdkAdaptor::onUpgradeDownloadResult(const KyBaseResult &result)
{
    // The result is taken apart on the SDK thread, so the closure carries a plain code and an
    // owned, decoded message.
    _onGui([this, code = result.code, body = utf8(result.message)] { emit sigUpgradeDownloadResult(code, body); });
}

void PyxaSdkAdaptor::onUpgradeDownloadProgressChanged(double percent)
{
    _onGui([this, percent] { emit sigUpgradeDownloadPercent(percent); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Content sharing, whiteboard and annotation (slots 69 to 84)

void PyxaSdkAdaptor::onContentStateChanged(KyContentState state)
{
    constexpr int32_t kSharing = 1;
    constexpr int32_t kPaused = 2; // leaves capture and sharing running
    // State 1 marks sharing as active, and 2 is a pause. Any other value counts as the end of
    // sharing. The signal comes last, after the flags and the SDK have been brought up to date.
    _onGui([this, state] {
        log(QStringLiteral("%1 state = %2")
                .arg(QStringLiteral("PyxaSdkAdaptor::onContentStateChanged"))
                .arg(int(state)));
        // The pointer is loaded once, so the null checks and the calls that follow all work on the
        // same value.
        PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
        if (state == kSharing) {
            m_contentSharing = true;
        } else {
            // The flag makes the stop calls run once per sharing session. For states 1, 0, 0 the
            // first 0 stops capture and then sharing, and the second finds m_contentSharing
            // already false. A pause is excluded because both must keep running through it.
            if (state != kPaused && m_contentSharing && sdk) {
                sdk->stopContentCapture();
                sdk->stopContentSharing();
            }
            m_contentSharing = false;
            if (sdk) {
                // Resetting this flag re-arms onAnnotationReceiveLine(), so the next remote stroke
                // reports annotation as on again.
                m_annotationActive = false;
                sdk->notifyAnnotationState(false);
            }
        }
        emit sigContentStateChanged(state);
    });
}

void PyxaSdkAdaptor::onAppWindowCaptureStateChanged(bool isClosed, bool isOccluded, bool isPaused)
{
    _onGui([this, isClosed, isOccluded, isPaused] {
        log(captureStateLine("PyxaSdkAdaptor::onAppWindowCaptureStateChanged", isClosed, isOccluded, isPaused));
        emit sigOnAppWindowCaptureState(isClosed, isOccluded, isPaused);
    });
}

void PyxaSdkAdaptor::onAppWindowCapture_noExternalScreenStateChanged(bool isClosed, bool isOccluded, bool isPaused)
{
    _onGui([this, isClosed, isOccluded, isPaused] {
        log(captureStateLine("PyxaSdkAdaptor::onAppWindowCapture_noExternalScreenStateChanged", isClosed, isOccluded,
                             isPaused));
        emit sigOnAppWindowCaptureState_NoExternalScreen(isClosed, isOccluded, isPaused);
    });
}

void PyxaSdkAdaptor::onShareMediaFileStatusChanged(const KyMediaFileEventType &type, const KyMediaFileEventArg &arg)
{
    _onGui([this, type, arg] {
        log(QStringLiteral("%1, share media file - type:%2, error；%3")
                .arg(QStringLiteral("PyxaSdkAdaptor::onShareMediaFileStatusChanged"))
                .arg(int(type))
                .arg(arg.error));
        emit sigMediaFileEvent(type, arg);
    });
}

void PyxaSdkAdaptor::onMediaFileStart(bool hasAudio, bool hasVideo)
{
    _onGui([this, hasAudio, hasVideo] {
        log(mediaFileLine("PyxaSdkAdaptor::onMediaFileStart", hasAudio, hasVideo));
        emit sigMediaFileStart(hasAudio, hasVideo);
    });
}

void PyxaSdkAdaptor::onMediaFileStop(bool hasAudio, bool hasVideo)
{
    _onGui([this, hasAudio, hasVideo] {
        log(mediaFileLine("PyxaSdkAdaptor::onMediaFileStop", hasAudio, hasVideo));
        emit sigMediaFileStop(hasAudio, hasVideo);
    });
}

void PyxaSdkAdaptor::onAppWindowVisibleArea(int x, int y, int w, int h)
{
    _onGui([this, x, y, w, h] { emit sigAppArea(x, y, w, h); });
}

void PyxaSdkAdaptor::onWhiteboardStart(const KyWhiteBoardInfo &info)
{
    _onGui([this, info] { emit sigWhiteboardStart(info); });
}

void PyxaSdkAdaptor::onWhiteboardStop()
{
    _onGui([this] { emit sigWhiteboardStop(); });
}

void PyxaSdkAdaptor::onWhiteboardReceiveLine(const PyxaSDK::IKyPaintLineParam &line)
{
    // The line arrives as a reference to an SDK interface, so it is converted into a UI value on
    // the SDK thread. The closure never touches the SDK object.
    _onGui([this, ui = KyUI::UILine::fromSdkLine(line)] { emit sigWhiteboardReceiveLine(ui); });
}

void PyxaSdkAdaptor::onWhiteboardClean()
{
    _onGui([this] { emit sigWhiteboardClean(); });
}

void PyxaSdkAdaptor::onAnnotationStart()
{
    _onGui([this] { emit sigAnnotationStart(); });
}

void PyxaSdkAdaptor::onAnnotationStop()
{
    _onGui([this] { emit sigAnnotationStoped(); });
}

void PyxaSdkAdaptor::onAnnotationReceiveLine(const PyxaSDK::IKyPaintLineParam &line)
{
    // The stroke is converted before it is posted, as for the whiteboard, while the check of the
    // annotation flag waits for the GUI thread, where onContentStateChanged() resets the same
    // flag.
    _onGui([this, ui = KyUI::UILine::fromSdkLine(line)] {
        // The first remote stroke of a sharing session tells the SDK that annotation is on.
        if (!m_annotationActive) {
            // Later strokes skip the SDK call until onContentStateChanged() clears the flag. It is
            // set before the call, and the stroke itself is emitted either way.
            m_annotationActive = true;
            if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
                sdk->notifyAnnotationState(true);
        }
        emit sigAnnotationReceiveLine(ui);
    });
}

void PyxaSdkAdaptor::onAnnotationClean()
{
    _onGui([this] { emit sigAnnotationClean(); });
}

void PyxaSdkAdaptor::onAnnotationLineRecvFeedback(const char *uuid)
{
    // Building a std::string from a null pointer is undefined, hence the substitute value.
    _onGui([this, id = std::string(uuid ? uuid : "")] { emit sigAnnotationLineRecvFeedback(id); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting (slots 85 to 111)

void PyxaSdkAdaptor::onMeetingRoomInfoForInstant(const KyMeetingRoomInfoForInstant &info)
{
    _onGui([this, info] { emit sigMeetingRoomInfoForInstant(info); });
}

void PyxaSdkAdaptor::onConfHandupCancelledResult()
{
    _onGui([this] { emit sigConfHandupCancelled(); });
}

void PyxaSdkAdaptor::onConfInOutNotification(const KyArray<KyInOutInfo> &infos)
{
    // The elements are copied into a vector when the closure is created, still on the SDK thread,
    // so the GUI thread does not read the SDK's array. onVideoStreamChanged() and
    // onSyncMuteStatus() do the same.
    _onGui([this, copies = std::vector<KyInOutInfo>(infos.begin(), infos.end())] { emit sigInOutReminder(copies); });
}

void PyxaSdkAdaptor::onConfCaptionChanged(const KyConfCaption &caption)
{
    _onGui([this, caption] { emit sigConfCaptionChanged(caption); });
}

void PyxaSdkAdaptor::onSignInResult(const KySubmitSignResult &result)
{
    _onGui([this, result] { emit sigSubmitSignatureInfosResult(result); });
}

void PyxaSdkAdaptor::onApplySpeakingResult(int callIndex, const KyApplySpeakInfo &info)
{
    _onGui([this, callIndex, info] { emit sigOnInformation(callIndex, info); });
}

void PyxaSdkAdaptor::onSetUserNameInMeetingResult(const KyBaseResult &result)
{
    _onGui([this, result] { emit sigModifyUserNameInMeetingResult(result); });
}

void PyxaSdkAdaptor::onConfCallModeChanged(int callIndex, KyCallMode mode, const char *reason)
{
    // The reason stays a std::string because the signal takes it in that form; it is turned into a
    // QString only for the log line.
    _onGui([this, callIndex, mode, why = std::string(reason ? reason : "")] {
        log(QStringLiteral("[Qt][needChangeCallMode] => callIndex=%1, callMode=%2, reason=%3")
                .arg(callIndex)
                .arg(int(mode))
                .arg(QString::fromStdString(why)));
        emit sigNeedChangeCallMode(callIndex, mode, why);
    });
}

void PyxaSdkAdaptor::onInteractiveToolInfoResult(const KyInteractiveToolInfo &info)
{
    _onGui([this, info] { emit sigInteractiveToolInfoResult(info); });
}

void PyxaSdkAdaptor::onGetSensitiveWordsResult(const PyxaSDK::KySensitiveWordsInfo &result)
{
    // A failed query and an empty word list both end without a signal. Listeners therefore cannot
    // tell them apart, and must not wait for an answer to every request.
    if (result.code != 0)
        return;
    // The words are decoded here, so the closure captures a QStringList, whose copy shares its
    // data instead of duplicating every word.
    QStringList words;
    for (const PyxaSDK::KyString &word : result.words)
        words << utf8(word);
    if (words.isEmpty())
        return;
    _onGui([this, words] { emit sigSensitiveWords(words); });
}

void PyxaSdkAdaptor::onGetWatermarkResult(const KyWatermarkInfo &info)
{
    _onGui([this, info] { emit sigWatermarkInformationg(info); });
}

// The microphone status is deliberately a no-op: nothing is cached, logged or emitted.
void PyxaSdkAdaptor::onMicStatusChanged(bool) {}

void PyxaSdkAdaptor::onNetworkIndicatorLevelChanged(int level)
{
    _onGui([this, level] { emit sigNetworkIndicatorLevel(level); });
}

void PyxaSdkAdaptor::onConfPropertyChanged(const KyConfProperty &property)
{
    // One property change yields two signals: the full property first, then the live flag on its
    // own for listeners that need nothing else.
    _onGui([this, property] {
        emit sigConfPropertyChanged(property);
        emit sigEnableContentLive(property.enableContentLive);
    });
}

void PyxaSdkAdaptor::onHostAuthorityChanged(bool isHost)
{
    // The role is stored before the signal, so a directly connected slot reading m_userInfo
    // already sees it. The co-chair callback keeps the same order.
    _onGui([this, isHost] {
        m_userInfo.host = isHost;
        emit sigHostByPWResult(true, isHost);
    });
}

void PyxaSdkAdaptor::onCoChairAuthorityChanged(bool isCoChair)
{
    _onGui([this, isCoChair] {
        m_userInfo.coChair = isCoChair;
        emit sigCochairResult(false, isCoChair);
    });
}

void PyxaSdkAdaptor::onIMPermissionChanged(const KyIMPermission &permission)
{
    _onGui([this, permission] { emit sigIMPermissionDidChanged(permission); });
}

void PyxaSdkAdaptor::onReceiveNotificationMsg(const char *json)
{
    _onGui([this, text = utf8(json)] { emit sigReceiveNotificationMsg(text); });
}

void PyxaSdkAdaptor::onModifyNameAuthority(const char *meetingId, bool changeable)
{
    _onGui([this, id = utf8(meetingId), changeable] { emit sigMeetingControlNameModify(id, changeable); });
}

void PyxaSdkAdaptor::onMeetingControlEnableSort(const char *meetingId)
{
    // This id and the operation text of the next callback are decoded with the system's 8-bit
    // encoding, not as UTF-8 like the other strings of this section.
    _onGui([this, id = local8Bit(meetingId)] { emit sigMeetingControlEnableSort(id); });
}

void PyxaSdkAdaptor::onMeetingControlMuteActionChange(const char *operation)
{
    _onGui([this, text = local8Bit(operation)] { emit sigMeetingControlMuteChange(text); });
}

void PyxaSdkAdaptor::onMeetingControlVideoMuteActionChange(const KyMeetingControlMuteChangeParam &param)
{
    _onGui([this, param] { emit sigMeetingControlVideoMuteActionChange(param); });
}

void PyxaSdkAdaptor::onSpeakersChanged(KyArray<KySpeakersInfoPut> &speakers)
{
    // The copy is made on the SDK thread. QVector shares its data, so capturing it afterwards
    // costs a reference count rather than a second copy of the speakers.
    QVector<KySpeakersInfoPut> copies;
    copies.reserve(speakers.size());
    for (const KySpeakersInfoPut &speaker : speakers)
        copies.append(speaker);
    _onGui([this, copies] { emit sigSpeakerChanged(copies); });
}

void PyxaSdkAdaptor::onRosterChanged(const KyRosterInfo &info)
{
    _onGui([this, info] {
        log(QStringLiteral("onRosterChanged, totalNum : %1, rosterType : %2")
                .arg(info.totalCount)
                .arg(info.rosterType));
        emit sigRosterChanged(info);
    });
}

void PyxaSdkAdaptor::onVideoStreamChanged(const KyArray<KyVideoStreamInfo> &streams)
{
    _onGui([this, copies = std::vector<KyVideoStreamInfo>(streams.begin(), streams.end())] {
        emit sigStreamChanged(copies);
    });
}

void PyxaSdkAdaptor::onConfInfoChanged(const KyConfInfo &info)
{
    _onGui([this, info] {
        log(QStringLiteral("onConfInfoChanged, pcount : %1, chairman : %2")
                .arg(info.totalPeopleNum)
                .arg(utf8(info.chairman)));
        emit sigConfMemberChanged(info);
    });
}

void PyxaSdkAdaptor::onEndDynamicGroupResult(const KyBaseResult &result)
{
    _onGui([this, result] { emit sigEndGroupResponse(result); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Logs, AI features and recording (slots 112 to 123)

void PyxaSdkAdaptor::onLogUploadResult(const PyxaSDK::KyLogUploadResult &result)
{
    // Only the two values needed are captured. Listeners learn just whether the upload worked
    // (code 0), while the manager gets the raw code and the kind, because its clean-up depends on
    // both.
    _onGui([this, code = result.code, kind = result.uploadKind] {
        emit sigUplogResult(code == 0);
        // A successful upload of the crash-dump kind took the dumps along; the manager deletes them then.
        ExceptionManager::instance()->onLogUploadResult(code, kind);
    });
}

void PyxaSdkAdaptor::onCanUseVideoVirtualBackground(bool canUse)
{
    _onGui([this, canUse] {
        // Cached before the signal, so that directly connected slots and later readers agree on
        // the value.
        m_aiVideoCanUse = canUse;
        emit sigCanUseVideoVirtualBackground(canUse);
    });
}

void PyxaSdkAdaptor::onCanUseFaceRecognition(bool canUse, const char *enterprise)
{
    _onGui([this, canUse, text = utf8(enterprise)] { emit sigCanUseFaceRecognition(canUse, text); });
}

void PyxaSdkAdaptor::onAIFaceInfoResult(const KyFace &face)
{
    _onGui([this, face] { emit sigAIFaceInfoResult(face); });
}

void PyxaSdkAdaptor::onRecordResult(const KyCloudRecordState &state, int err, const char *recordInfo,
                                    const char *reason)
{
    // The signal and the published event differ: the signal carries state, error and reason, and
    // only the event adds the record info, as its last argument. The callback receives the info
    // before the reason, so the order is swapped on the way out.
    _onGui([this, state, err, info = utf8(recordInfo), why = utf8(reason)] {
        emit sigRecvCloudRecordResponse(state, err, why);
        publish(QuickEventNames::sigRecvCloudRecordResponse, state, err, why, info);
    });
}

void PyxaSdkAdaptor::onRecordErrorResult(const KyBaseResult &result)
{
    _onGui([this, result] {
        emit sigRecordErrorResponse(result);
        publish(QuickEventNames::sigRecordErrorResponse, result);
    });
}

void PyxaSdkAdaptor::onLocalRecordStatusChanged(bool inRecord, const char *bizId)
{
    _onGui([this, inRecord, id = utf8(bizId)] {
        log(QStringLiteral("%1 isInRecord=%2, bizId=%3")
                .arg(QStringLiteral("PyxaSdkAdaptor::onLocalRecordStatusChanged"))
                .arg(int(inRecord))
                .arg(id));
        emit sigLocalRecordStatusChanged(inRecord, id);
    });
}

void PyxaSdkAdaptor::onNearExpiredVodNoticeInfo(PyxaSDK::KyNearExpiredVodNoticeInfo &info)
{
    // The fields are copied one by one on the SDK thread, so the closure does not hold on to the
    // SDK's mutable info object.
    _onGui(
        [this, name = utf8(info.name), count = info.count, cleanDays = info.cleanDays, popupNotice = info.popupNotice] {
            log(QStringLiteral("%1 popupNotice=%2, count=%3, name=%4, cleanDays=%5")
                    .arg(QStringLiteral("PyxaSdkAdaptor::onNearExpiredVodNoticeInfo"))
                    .arg(popupNotice)
                    .arg(count)
                    .arg(name)
                    .arg(cleanDays));
            // With popupNotice at 0 the notice ends in the log and no signal is emitted.
            if (popupNotice != 0)
                emit sigNearExpiredVodNotice(name, count, cleanDays);
        });
}

void PyxaSdkAdaptor::onLocalRecordResult(bool ok, KyLocalRecordErrorType code, const char *filePath, const char *bizId)
{
    _onGui([this, ok, code, path = utf8(filePath), id = utf8(bizId)] {
        // Path and id go into one arg() call on purpose. Both markers are then replaced in a
        // single pass, so a file named "a%5b.mp4" is logged as it is; with chained calls its "%5"
        // would be replaced by the id.
        log(QStringLiteral("%1 isSuccess=%2, code=%3, filePath=%4, bizId=%5")
                .arg(QStringLiteral("PyxaSdkAdaptor::onLocalRecordResult"))
                .arg(int(ok))
                .arg(int(code))
                .arg(path, id));
        emit sigLocalRecordResult(ok, code, path, id);
    });
}

void PyxaSdkAdaptor::onLocalRecordDbChanged(const std::vector<KyLocalRecording> &records)
{
    _onGui([this, records] { emit sigLocalRecordDbChanged(records); });
}

void PyxaSdkAdaptor::onTranslationLanguageConfigResult(const PyxaSDK::KyTranslationLanguageConfigResult &result)
{
    _onGui([this, code = int(result.code), data = utf8(result.message)] {
        emit sigTranslationLanguageConfigResult(code, data);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Interpretation, meeting control, downloads and the rest (slots 124 to 142)

void PyxaSdkAdaptor::onTranslatioWSMessageRecieved(const KyTranlationSource &message)
{
    _onGui([this, message] { emit sigTranslatioWSMessageRecieved(message); });
}

void PyxaSdkAdaptor::onHostMeetingUrlResult(const char *url, const char *displayName)
{
    _onGui([this, address = utf8(url), name = utf8(displayName)] {
        // The reply carries no request id, so replies are matched to requests by order: with A and
        // B waiting, the first reply goes to A and the second to B. New requests must therefore be
        // appended in the order they are sent to the SDK.
        if (!m_hostMeetingUrlRequests.isEmpty()) {
            // The entry is removed before its answer runs, so an answer that queues another
            // request works on a consistent list. It is consumed even when its owner is gone;
            // otherwise the next requester would get this reply. The signal below is emitted
            // whether or not a request was waiting.
            const HostMeetingUrlRequest request = m_hostMeetingUrlRequests.takeFirst();
            if (request.owner && request.answer)
                request.answer(address, name);
        }
        emit sigHostMeetingUrl(address, name);
    });
}

void PyxaSdkAdaptor::onConfMgmtChanged(const KyConfMgmtInfo &info)
{
    _onGui([this, info] {
        log(QStringLiteral("onConfMgmtChanged, chairman : %1").arg(utf8(info.chairman)));
        emit sigConfMgmtChanged(info);
    });
}

void PyxaSdkAdaptor::onMeetingControlMuteResult(const KyBaseResult &result)
{
    _onGui([this, result] { emit sigMeetingControlMuteResult(result); });
}

void PyxaSdkAdaptor::onGetMeetingControlConfigResult(const PyxaSDK::KyMeetingControlConfigInfo &result)
{
    _onGui([this, code = result.code, s12 = result.flag12, s13 = result.flag13, s14 = result.flag14] {
        // A failed query switches all three controls off, whatever flags came with it: code 5 with
        // flag12 set still stores false. The signal carries only the code, so listeners read the
        // flags from m_userInfo, which is why these are written first.
        const bool ok = code == 0;
        m_userInfo.meetingControl12 = ok && s12;
        m_userInfo.meetingControl13 = ok && s13;
        m_userInfo.meetingControl14 = ok && s14;
        emit sigMeetingControlConfig(code);
    });
}

void PyxaSdkAdaptor::onDynUpsDidFinishDownloadModule(KyDynUpsModuleType type, const KyDynUpsInfo &info)
{
    // This result is only published as an event. With no signal to emit, the closure does not
    // capture this.
    _onGui([type, info] { publish(QuickEventNames::sigDynUpsDidFinishDownloadModule, type, info); });
}

void PyxaSdkAdaptor::onDownloadStatusChanged(const KyDownloadStatusInfo &info)
{
    // The structure is rebuilt field by field because the path needs a new encoding; the other
    // fields are taken over as delivered. A field added to KyDownloadStatusInfo must be copied
    // here too, or it will not reach the signal.
    KyDownloadStatusInfo copy;
    copy.code = info.code;
    const QByteArray path = gbkToUtf8(info.filePath);
    // The length is the UTF-8 byte count, not that of the source. A common Chinese character takes
    // two bytes in GBK and three in UTF-8, so a 9-byte path containing one grows to 10.
    copy.filePath = PyxaSDK::KyString(path.constData(), path.size());
    copy.fileName = info.fileName;
    copy.url = info.url;
    _onGui([this, copy] { emit sigDownloadResult(copy); });
}

void PyxaSdkAdaptor::onDownloadProgressChanged(const KyDownloadProgress &progress)
{
    _onGui([this, progress] { emit sigDownloadProgress(progress); });
}

void PyxaSdkAdaptor::onReportCapabilityResult(const KyCapabilityResult &result)
{
    _onGui([this, result] { emit sigReportCapabilityResult(result); });
}

void PyxaSdkAdaptor::onAuthSyncResult(const KyAuthSyncResult &result)
{
    _onGui([this, result] { emit sigAuthSyncResult(result); });
}

void PyxaSdkAdaptor::onCloudRecordPermissionChanged(bool authorized)
{
    _onGui([this, authorized] {
        emit sigCloudRecordPermissionChanged(authorized);
        publish(QuickEventNames::sigCloudRecordPermissionChanged, authorized);
    });
}

void PyxaSdkAdaptor::onResUsageReport(int appCpu, int totalCpu, int appMem, int totalMem)
{
    _onGui([this, appCpu, totalCpu, appMem, totalMem] { emit sigResUsageReport(appCpu, totalCpu, appMem, totalMem); });
}

void PyxaSdkAdaptor::onGetIMPermissionsResult(bool enabled)
{
    // Published as an event only, like the finished module download; there is no matching signal
    // here.
    _onGui([enabled] { publish(QuickEventNames::sigIMPermissionResult, enabled); });
}

void PyxaSdkAdaptor::onAICaptionLanguageSupportResult(bool support)
{
    _onGui([this, support] {
        // The cached flag is the inverse of what the SDK reports: support false stores true. The
        // signal passes the value on uninverted, so the two must not be mixed up.
        m_englishCaptionRestricted = !support;
        emit sigAICaptionLanguageSupportResult(support);
    });
}

void PyxaSdkAdaptor::onAICaptionInfoChanged(const KyAICaptionInfo &info)
{
    _onGui([this, info] { emit sigAICaptionInfoChanged(info); });
}

void PyxaSdkAdaptor::onGetCloudConfig(const KyCloudConfigResult &result)
{
    _onGui([this, result] { emit sigCloudConfigResult(result); });
}

void PyxaSdkAdaptor::onSyncMuteStatus(int callIndex, KyArray<KySyncMuteStatus> &items)
{
    _onGui([this, callIndex, copies = std::vector<KySyncMuteStatus>(items.begin(), items.end())] {
        emit sigSyncMuteStatus(callIndex, copies);
    });
}

void PyxaSdkAdaptor::onMeetingInvitedPermisssion(bool allowed)
{
    _onGui([this, allowed] {
        // The permission is cached before the signal, so a slot may read either the member or the
        // argument.
        m_meetingInvitedPermission = allowed;
        emit sigMeetingInvitedPermission(allowed);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Crash reporting hand-off

void PyxaSdkAdaptor::_uploadCrashDump()
{
    // Without an SDK instance the request is dropped silently and nothing is retried here. The
    // outcome of an upload comes back through onLogUploadResult(), which hands it to the exception
    // manager.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->logUpload(ExceptionManager::kCrashDumpUploadKind, "");
}

void PyxaSdkAdaptor::_logCrashDumpPath(QString &path)
{
    // Logs directly on the calling thread rather than through _onGui(), and leaves the path
    // unchanged although it is taken by non-const reference.
    log(QStringLiteral("crash dump path:%1").arg(path));
}
