// The SDK's callback records as the adaptor takes them (PyxaSdkAdaptor through IPyxaSDKCallbacks, the way the SDK
// calls it, closures then run on the GUI thread): texts of any bytes (embedded NULs, broken UTF-8, GBK paths), lists
// of any length, numbers and enumerations of any value. No fault; every record a signal carries, also through a
// queued connection, is an exact copy of what the SDK lent; texts arrive decoded as the interface says; the cached
// state follows the reports (sign-in texts, meeting number, time stamp only growing, own meeting room in the call
// history); strokes, frames and lists keep every element.
//
// Input: a sequence of callbacks, each one byte choosing it and the bytes of its record (fuzzinput.h).
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "fuzzsandbox.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "pyxasdkadaptor.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <cstring>
#include <vector>

using namespace PyxaSDK;

namespace {
// list() takes one byte modulo 17, so a list holds 0 to 16 elements: byte 16 gives sixteen, byte
// 17 gives none.
constexpr int kMaxElements = 16;

// Set once by LLVMFuzzerInitialize and shared by every input after that. What one record leaves in
// the adaptor is still there for the next, so checks on cached state have to allow for earlier
// records.
PyxaSdkAdaptor *g_adaptor = nullptr;
// Receives the record-carrying signals through queued connections, so every record also crosses a metatype copy.
QObject *g_receiver = nullptr;

// The length is passed along with the pointer, so a NUL among the input bytes stays inside the
// text instead of ending it.
KyString text(FuzzInput &in)
{
    const QByteArray bytes = in.bytes();
    return KyString(bytes.constData(), bytes.size());
}

// Takes the full length, so bytes after an embedded NUL are kept. Used where the raw bytes matter
// rather than their decoded form.
QByteArray bytes(const KyString &value)
{
    return QByteArray(value.data, value.length);
}

// The lengths are compared first, so memcmp stays within both buffers and also compares what
// follows an embedded NUL. Equal bytes are not enough: both sides need non-null data and a
// terminator at data[length], so a copy that lost its terminator counts as different, and so do
// two null texts.
bool same(const KyString &a, const KyString &b)
{
    return a.length == b.length && a.data && b.data && std::memcmp(a.data, b.data, size_t(a.length)) == 0 &&
           a.data[a.length] == '\0' && b.data[b.length] == '\0';
}

// Decodes the whole length, embedded NULs included. Broken sequences turn into replacement
// characters, so an expected value made here matches a delivered one only if both were decoded
// from the same bytes in the same way.
QString utf8(const KyString &value)
{
    return QString::fromUtf8(value.data, value.length);
}

// One byte gives the length, then `fill` reads the elements in index order from the same input, so
// the same bytes build the same list again.
template <typename T, typename Fill> KyArray<T> list(FuzzInput &in, Fill fill)
{
    KyArray<T> out(in.byte() % (kMaxElements + 1));
    for (T &element : out)
        fill(element);
    return out;
}

// Each field is read in its own statement, which fixes the order in which the input is used up.
// Moving a line changes the meaning of inputs already collected.
KyAccountInfo account(FuzzInput &in)
{
    KyAccountInfo info;
    info.callUri = text(in);
    info.displayName = text(in);
    info.profilePicture = text(in);
    // Each user id opens a store of its own on disk: a few are enough to switch between.
    info.userId = in.byte() % 4;
    info.text40 = text(in);
    info.text48 = text(in);
    info.securityKey = text(in);
    info.enterpriseId = text(in);
    info.text112 = text(in);
    info.flag120 = in.flag();
    return info;
}

// The callback lends a KyArray while the signal delivers a std::vector, hence the two parameter
// types. The sizes are compared first because the loop runs over `b` and indexes `a` with the same
// number.
bool sameStreams(const std::vector<KyVideoStreamInfo> &a, const KyArray<KyVideoStreamInfo> &b)
{
    if (int(a.size()) != b.size())
        return false;
    for (int i = 0; i < b.size(); ++i) {
        const KyVideoStreamInfo &x = a[size_t(i)];
        const KyVideoStreamInfo &y = b[i];
        if (!same(x.sourceId, y.sourceId) || !same(x.displayName, y.displayName) || !same(x.callUri, y.callUri) ||
            !same(x.windowId, y.windowId) || x.renderId != y.renderId || x.streamFlags != y.streamFlags ||
            x.isContent != y.isContent)
            return false;
    }
    return true;
}

// Runs the closures the callbacks queued, then what they queued in turn (queued receivers, named events).
void deliver()
{
    // No event loop runs here, so closures and queued signals wait until this point. A test
    // therefore has to call deliver() before it checks what arrived, and stay connected until
    // then, because the signals are emitted while the closures run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

void loginState(FuzzInput &in)
{
    // The first byte picks one of these three for 0, 1 and 2. From 3 upwards the state is any
    // 32-bit value, so the adaptor also meets states the enumeration does not name.
    static const KyLoginState states[] = {KyLoginState_SIGNED_IN, KyLoginState_SIGNING_IN, KyLoginState_SIGNED_OUT};
    const uint8_t pick = in.byte();
    const KyLoginState state = pick < 3 ? states[pick] : KyLoginState(in.int32());
    const KyAccountInfo info = account(in);
    KyAccountInfo seen;
    bool queued = false;
    // The lambda stores into locals of this function and looks at nothing else. It copies the
    // delivered record, which is gone once the slot returns.
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigLoginResult, g_receiver,
                     [&](KyLoginState, int, const KyAccountInfo &delivered) {
                         seen = delivered;
                         queued = true;
                     }, Qt::QueuedConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onLoginStateChanged(state, KyError(in.int32()), info);
    deliver();
    // Has to come before the function returns: the lambda holds references to locals of this call,
    // and a later sign-in record would otherwise write into a dead stack frame.
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigLoginResult, g_receiver, nullptr);
    // The signal is due for any state and any error code, those outside the enumerations included.
    KY_FUZZ_CHECK(queued);
    KY_FUZZ_CHECK(same(seen.callUri, info.callUri) && same(seen.displayName, info.displayName) &&
                  same(seen.securityKey, info.securityKey) && same(seen.text112, info.text112) &&
                  seen.userId == info.userId);
    // Latin-1 maps each byte to one character, so the comparison loses nothing: byte E9 becomes
    // U+00E9, where decoding it alone as UTF-8 would give a replacement character.
    KY_FUZZ_CHECK(g_adaptor->getCallUri() == QString::fromLatin1(info.callUri.data, info.callUri.length));
    KY_FUZZ_CHECK(g_adaptor->getSecurityKey() == QString::fromLatin1(info.securityKey.data, info.securityKey.length));
    KY_FUZZ_CHECK(g_adaptor->loginState() == state);
}

void fullUserInfo(FuzzInput &in)
{
    const KyAccountInfo info = account(in);
    // 0 and 1 pick the two codes the checks below treat specially, which a random 32-bit number
    // would almost never hit. Other bytes read a code of any value.
    const uint8_t pick = in.byte();
    const int code = pick == 0 ? 0 : pick == 1 ? 10002000 : in.int32();
    int nameChanged = 0;
    int errors = 0;
    int results = 0;
    // These connections are direct because only the number of emissions matters: each lambda
    // counts and ignores the signal's arguments.
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigUserNameChanged, g_receiver, [&] { ++nameChanged; },
                     Qt::DirectConnection);
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoError, g_receiver, [&] { ++errors; },
                     Qt::DirectConnection);
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoResult, g_receiver, [&] { ++results; },
                     Qt::DirectConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onGetUserFullInfo(info, code);
    deliver();
    // The same answer again changes nothing that it did not change the first time.
    const int firstNameChanges = nameChanged;
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onGetUserFullInfo(info, code);
    deliver();
    // Null for the signal and the slot drops all connections between these two objects at once,
    // here the three counters. Connections from the adaptor to other objects stay.
    QObject::disconnect(g_adaptor, nullptr, g_receiver, nullptr);
    // One answer may announce a name change at most once, and repeating it must not announce it
    // again. The first answer may also announce none.
    KY_FUZZ_CHECK(firstNameChanges <= 1 && nameChanged == firstNameChanges);
    // A failed answer carries no user.
    KY_FUZZ_CHECK(code == 0 || nameChanged == 0);
    // The answer was delivered twice, so each total is 2. Code 10002000 has to end in the error
    // signal both times; any other code, a failing one included, has to end in the result signal.
    KY_FUZZ_CHECK(code == 10002000 ? errors == 2 && results == 0 : errors == 0 && results == 2);
}

void wsTimeStamp(FuzzInput &in)
{
    // The stamp is read from the cache before and after, since an earlier record may already have
    // stored one. If the stored text is not a number, the comparison starts from 0.
    KyCache *cache = KyCache::instance();
    const QString before = cache->getString(KyCacheKeys::settingWsTimeStamp());
    bool isNumber = false;
    const quint64 stored = before.toULongLong(&isNumber);
    // Signed here but compared as unsigned. With 100 stored, 90 and 100 must leave the text alone
    // and 101 may replace it. A report of -1 becomes 18446744073709551615 and so counts as newer
    // than 100.
    const long long reported = in.int64();
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onSyncWSTimeStampToUI(reported);
    deliver();
    const QString after = cache->getString(KyCacheKeys::settingWsTimeStamp());
    // Only a newer stamp is stored (without a user store nothing is).
    if (quint64(reported) <= (isNumber ? stored : 0))
        KY_FUZZ_CHECK(after == before);
    else
        KY_FUZZ_CHECK(after == before || after == QString::number(quint64(reported)));
}

void clientConfig(FuzzInput &in)
{
    KyClientConfigResult result;
    // The flag makes success frequent; without it the code is any 32-bit value, which can still
    // turn out to be 0. The checks therefore look at the code itself and not at the flag.
    result.code = in.flag() ? 0 : in.int32();
    result.startMeetingInvite = in.flag();
    result.options.flag0 = in.flag();
    result.options.int16 = in.int32();
    const auto fillText = [&in](KyString &entry) { entry = text(in); };
    result.shareChannels = list<KyString>(in, fillText);
    result.features.deviceLists88.cpuList = list<KyString>(in, fillText);
    result.features.deviceLists88.windowsVersionList = list<KyString>(in, fillText);
    result.features.deviceLists120.windowsVersionList = list<KyString>(in, fillText);
    result.features.deviceLists88.gpuList = list<KyString>(in, fillText);
    bool queued = false;
    KyClientConfigResult seen;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigClientConfigResult, g_receiver,
                     [&](const KyClientConfigResult &delivered) {
                         seen = delivered;
                         queued = true;
                     }, Qt::QueuedConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onClientConfigResult(result);
    deliver();
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigClientConfigResult, g_receiver, nullptr);
    // A failed result must not be signalled at all, not even as an empty record.
    KY_FUZZ_CHECK(queued == (result.code == 0));
    // The remaining checks compare the adaptor's state with this record, which holds only after a
    // successful result.
    if (result.code != 0)
        return;
    KY_FUZZ_CHECK(seen.shareChannels.size() == result.shareChannels.size());
    // Becomes true when any channel decodes to exactly "wx"; a longer text that merely contains it
    // does not count.
    bool weChat = false;
    for (int i = 0; i < result.shareChannels.size(); ++i) {
        KY_FUZZ_CHECK(same(seen.shareChannels[i], result.shareChannels[i]));
        weChat = weChat || utf8(result.shareChannels[i]) == QLatin1String("wx");
    }
    KY_FUZZ_CHECK(g_adaptor->multiShareWindowCount() == result.options.int16);
    KY_FUZZ_CHECK(g_adaptor->isMultiContent() == result.options.flag0);
    // The expected value is also passed as the default, so a key that is not stored passes and
    // only a stored value that contradicts the list fails. With "wx" in the list the expected
    // value is false, without it true.
    if (result.startMeetingInvite)
        KY_FUZZ_CHECK(KyCache::instance()->getBool(KyCacheKeys::uiConfigStartMeeting_Wx(), !weChat) == !weChat);
}

void displaySwitches(FuzzInput &in)
{
    // Bytes 0 to 4 pick one of these keys, anything above reads a free text, so known and unknown
    // keys mix in one list and the same key can occur twice with different values.
    static const char *const keys[] = {"showRecording", "showAttendee", "enableChangeName", "showInviteMeeting",
                                       "showHostMeeting"};
    const KyArray<KyUIDisplayChanged> items = list<KyUIDisplayChanged>(in, [&in](KyUIDisplayChanged &item) {
        const uint8_t pick = in.byte();
        item.key = pick < 5 ? KyString(keys[pick]) : text(in);
        item.value = in.flag();
    });
    // Nothing is compared afterwards: the record only has to pass through the callback and its
    // closures without a fault.
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onUIDisplayChanged(items);
    deliver();
}

void meetingRoom(FuzzInput &in)
{
    KyCloudMeetingRoomResult result;
    result.code = in.flag() ? 0 : in.int32();
    result.meetingNumber = text(in);
    result.displayName = text(in);
    result.password = text(in);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onMeetingRoomConfigResult(result);
    deliver();
    // Only a successful answer is checked, and an empty number has to be recognised as well. The
    // room stays known to the adaptor, and callHistory() relies on that when it looks for the
    // room's line.
    if (result.code == 0)
        KY_FUZZ_CHECK(g_adaptor->isMyMeetingRoom(utf8(result.meetingNumber)));
}

void callHistory(FuzzInput &in)
{
    KyCallHistoryResult result;
    result.code = in.flag() ? 0 : in.int32();
    result.entries = list<KyCallHistoryEntry>(in, [&in](KyCallHistoryEntry &entry) {
        entry.displayName = text(in);
        entry.number = text(in);
        entry.callType = in.int32();
        entry.callKind = text(in);
        entry.time = text(in);
    });
    bool emitted = false;
    QList<KyCallRecord> seen;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigCallHistory, g_receiver,
                     [&](const QList<KyCallRecord> &records) {
                         seen = records;
                         emitted = true;
                     }, Qt::QueuedConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onGetCallHistoryResult(result);
    deliver();
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigCallHistory, g_receiver, nullptr);
    KY_FUZZ_CHECK(emitted == (result.code == 0));
    if (!emitted)
        return;
    // The adaptor may add one line of its own, for the user's meeting room, so five reported
    // entries give at most six records.
    KY_FUZZ_CHECK(seen.size() <= result.entries.size() + 1);
    bool ownRoom = false;
    for (const KyCallRecord &record : seen) {
        // Holds for every record, also when the entry's time text was empty or unreadable.
        KY_FUZZ_CHECK(!record.timeText.isEmpty());
        // The room was set by an earlier meetingRoom() record, if there was one. Its line needs
        // call type 3 whatever type the service reported for that number.
        if (g_adaptor->isMyMeetingRoom(record.meetingNumber)) {
            KY_FUZZ_CHECK(record.callType == 3);
            ownRoom = true;
        }
    }
    // A known room always has its line, first when the service did not list it.
    KY_FUZZ_CHECK(g_adaptor->isMyMeetingRoom(QString()) || ownRoom);
    // The list kept for later readers has to be as long as the one just signalled.
    KY_FUZZ_CHECK(g_adaptor->currentCallHestoryList().size() == seen.size());
}

void callState(FuzzInput &in)
{
    KyCallStateInfo info;
    // 0, 1 and 2 are used as the state directly, which makes state 0, the one with extra checks
    // below, come up often. Larger bytes read any 32-bit state.
    const uint8_t pick = in.byte();
    info.callState = pick < 3 ? pick : in.int32();
    info.number = text(in);
    info.meetingId = text(in);
    info.disconnectReason = text(in);
    info.displayName = text(in);
    KyCallStateInfo seen;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigConfStateChanged, g_receiver,
                     [&](const KyCallStateInfo &delivered) { seen = delivered; }, Qt::QueuedConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onCallStateChanged(info);
    deliver();
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigConfStateChanged, g_receiver, nullptr);
    KY_FUZZ_CHECK(seen.callState == info.callState && same(seen.number, info.number) &&
                  same(seen.meetingId, info.meetingId) && same(seen.disconnectReason, info.disconnectReason));
    // State 0 must also leave the number and the meeting id in the adaptor, decoded from UTF-8.
    // For other states nothing is claimed about what the adaptor holds.
    if (info.callState == 0) {
        QString number;
        QString meetingId;
        g_adaptor->getMeetingNumAndMeetingId(number, meetingId);
        KY_FUZZ_CHECK(number == utf8(info.number) && meetingId == utf8(info.meetingId));
    }
}

// Whiteboard and annotation strokes take the same record and owe the same result, so only the
// signal and the callback differ between the two.
void stroke(FuzzInput &in, bool whiteboard)
{
    IKyPaintLineParam line;
    line.tag = in.int32();
    line.width = in.int32();
    line.color = text(in);
    line.strokeId = text(in);
    line.targetUri = text(in);
    line.finished = in.flag();
    // A whole byte, so a stroke has 0 to 255 points and is not bound by kMaxElements.
    std::vector<KyLinePoint> points(in.byte());
    for (KyLinePoint &point : points) {
        point.x = in.int32();
        point.y = in.int32();
    }
    // An empty stroke lends a null pointer with a count of 0, so the adaptor must not touch the
    // pointer before looking at the count.
    line.points = points.empty() ? nullptr : points.data();
    line.pointCount = int32_t(points.size());
    KyUI::UILine seen;
    const auto take = [&](const KyUI::UILine &delivered) { seen = delivered; };
    if (whiteboard) {
        QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigWhiteboardReceiveLine, g_receiver, take, Qt::QueuedConnection);
        static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onWhiteboardReceiveLine(line);
    } else {
        QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigAnnotationReceiveLine, g_receiver, take, Qt::QueuedConnection);
        static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onAnnotationReceiveLine(line);
    }
    // The stroke is only lent: nothing of it may be read once the callback has returned.
    const KyString color = line.color;
    // The checks need the points as they were sent, and the originals are wiped below.
    const std::vector<KyLinePoint> lent = points;
    line.color = KyString("#ffffffff");
    // The points are overwritten before their storage is given up, so a closure that kept the lent
    // pointer would deliver (-1, -1) or read released memory instead of quietly finding the right
    // values.
    std::fill(points.begin(), points.end(), KyLinePoint{-1, -1});
    points.clear();
    points.shrink_to_fit();
    line.points = nullptr;
    deliver();
    QObject::disconnect(g_adaptor, nullptr, g_receiver, nullptr);
    // These fields were not altered after the callback, so the record itself still gives the
    // expected values; colour and points have to come from the copies.
    KY_FUZZ_CHECK(seen.tag == line.tag && seen.width == line.width && seen.finished == line.finished);
    KY_FUZZ_CHECK(seen.id == utf8(line.strokeId) && seen.sourceId == utf8(line.targetUri));
    KY_FUZZ_CHECK(seen.color == utf8(color));
    // The count has to match exactly: repeated points must not be merged, and coordinates of any
    // size, negative ones too, arrive unchanged.
    KY_FUZZ_CHECK(seen.points.size() == int(lent.size()));
    for (int i = 0; i < seen.points.size(); ++i)
        KY_FUZZ_CHECK(seen.points[i] == QPoint(lent[size_t(i)].x, lent[size_t(i)].y));
    // The pen type is not part of the lent record but follows from the colour text: 3 for an
    // erasing colour, 2 for any other, including a text that is no colour at all.
    KY_FUZZ_CHECK(seen.penType == (KyUI::UILine::isErasingColor(seen.color) ? 3 : 2));
}

void videoFrame(FuzzInput &in)
{
    const KyString source = text(in);
    QByteArray pixels = in.bytes();
    KyVideoFrame frame;
    // A frame without bytes is lent as a null pointer with size 0.
    frame.data = pixels.isEmpty() ? nullptr : reinterpret_cast<uint8_t *>(pixels.data());
    // A claimed size beyond the bytes would make the SDK's own record wrong; only sizes it can have are given.
    frame.size = uint32_t(pixels.size());
    // Width and height are read independently of the byte count, so they can be zero, negative or
    // far larger than the pixels would fill. The adaptor cannot derive a buffer length from them.
    frame.width = in.int32();
    frame.height = in.int32();
    frame.mirror = in.flag();
    bool arrived = false;
    SDKVideoFrameWrapper seen;
    QString seenSource;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, g_receiver,
                     [&](const QString &id, const SDKVideoFrameWrapper &delivered) {
                         seenSource = id;
                         seen = delivered;
                         arrived = true;
                     }, Qt::QueuedConnection);
    // The source id goes in as a plain C string without its length, so it ends at the first NUL.
    // The expected id below is therefore decoded from the pointer alone.
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onVideoFrameReady(source.data, frame);
    const QByteArray sent = pixels;
    pixels.fill('\xee');
    deliver();
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, g_receiver, nullptr);
    KY_FUZZ_CHECK(arrived);
    KY_FUZZ_CHECK(seenSource == QString::fromUtf8(source.data));
    KY_FUZZ_CHECK(seen.size == frame.size && seen.width == frame.width && seen.mirror == frame.mirror);
    // The comparison is skipped for an empty frame, where there may be no buffer to pass to
    // memcmp.
    KY_FUZZ_CHECK(sent.isEmpty() || std::memcmp(seen.data(), sent.constData(), size_t(sent.size())) == 0);
}

void downloadStatus(FuzzInput &in)
{
    KyDownloadStatusInfo info;
    info.code = in.int32();
    info.filePath = text(in);
    info.fileName = text(in);
    info.url = text(in);
    KyDownloadStatusInfo seen;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigDownloadResult, g_receiver,
                     [&](const KyDownloadStatusInfo &delivered) { seen = delivered; }, Qt::QueuedConnection);
    static_cast<IPyxaSDKCallbacks *>(g_adaptor)->onDownloadStatusChanged(info);
    deliver();
    QObject::disconnect(g_adaptor, &PyxaSdkAdaptor::sigDownloadResult, g_receiver, nullptr);
    // The path arrives in GBK and leaves in UTF-8; the other texts are passed on as they are.
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QByteArray raw = bytes(info.filePath);
    // The expected path is built the same way: GBK bytes D6 D0 decode to U+4E2D, which is E4 B8 AD
    // in UTF-8. Where Qt has no GBK codec, the local 8-bit encoding takes its place.
    const QByteArray path = gbk ? gbk->toUnicode(raw).toUtf8() : QString::fromLocal8Bit(raw).toUtf8();
    KY_FUZZ_CHECK(bytes(seen.filePath) == path);
    // Compared byte for byte without decoding, so broken UTF-8 in the name or the address must
    // come through untouched.
    KY_FUZZ_CHECK(same(seen.fileName, info.fileName) && same(seen.url, info.url) && seen.code == info.code);
}

void lists(FuzzInput &in)
{
    KySensitiveWordsInfo words;
    words.code = in.flag() ? 0 : in.int32();
    words.words = list<KyString>(in, [&in](KyString &word) { word = text(in); });
    QStringList seenWords;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigSensitiveWords, g_receiver,
                     [&](const QStringList &delivered) { seenWords = delivered; }, Qt::QueuedConnection);

    const KyArray<KyVideoStreamInfo> streams = list<KyVideoStreamInfo>(in, [&in](KyVideoStreamInfo &stream) {
        stream.sourceId = text(in);
        stream.displayName = text(in);
        stream.callUri = text(in);
        stream.windowId = text(in);
        stream.renderId = uint32_t(in.int32());
        stream.streamFlags = in.int32();
        stream.isContent = in.flag();
    });
    std::vector<KyVideoStreamInfo> seenStreams;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigStreamChanged, g_receiver,
                     [&](const std::vector<KyVideoStreamInfo> &delivered) { seenStreams = delivered; }, Qt::QueuedConnection);

    KyArray<KySpeakersInfoPut> speakers = list<KySpeakersInfoPut>(in, [&in](KySpeakersInfoPut &speaker) {
        speaker.energy = in.int32();
        speaker.callUri = text(in);
        speaker.text24 = text(in);
    });
    QVector<KySpeakersInfoPut> seenSpeakers;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigSpeakerChanged, g_receiver,
                     [&](const QVector<KySpeakersInfoPut> &delivered) { seenSpeakers = delivered; }, Qt::QueuedConnection);

    const KyArray<KyInOutInfo> moves = list<KyInOutInfo>(in, [&in](KyInOutInfo &move) {
        move.displayName = text(in);
        move.action = text(in);
    });
    std::vector<KyInOutInfo> seenMoves;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigInOutReminder, g_receiver,
                     [&](const std::vector<KyInOutInfo> &delivered) { seenMoves = delivered; }, Qt::QueuedConnection);

    IPyxaSDKCallbacks *callbacks = g_adaptor;
    // All four callbacks run before the single deliver(), so their closures wait in the queue
    // together and none may disturb the record of another.
    callbacks->onGetSensitiveWordsResult(words);
    callbacks->onVideoStreamChanged(streams);
    callbacks->onSpeakersChanged(speakers);
    callbacks->onConfInOutNotification(moves);
    deliver();
    QObject::disconnect(g_adaptor, nullptr, g_receiver, nullptr);

    QStringList expectedWords;
    for (const KyString &word : words.words)
        expectedWords << utf8(word);
    // With a failing code the words must not get through; both no signal and an empty list satisfy
    // this.
    KY_FUZZ_CHECK(seenWords == (words.code == 0 ? expectedWords : QStringList()));
    KY_FUZZ_CHECK(sameStreams(seenStreams, streams));
    // The sizes are checked before the loop, which runs over the lent list and uses the same index
    // for the delivered one.
    KY_FUZZ_CHECK(seenSpeakers.size() == speakers.size());
    for (int i = 0; i < speakers.size(); ++i)
        KY_FUZZ_CHECK(same(seenSpeakers[i].callUri, speakers[i].callUri) &&
                      seenSpeakers[i].energy == speakers[i].energy);
    KY_FUZZ_CHECK(int(seenMoves.size()) == moves.size());
    for (int i = 0; i < moves.size(); ++i)
        KY_FUZZ_CHECK(same(seenMoves[size_t(i)].displayName, moves[i].displayName) &&
                      same(seenMoves[size_t(i)].action, moves[i].action));
}

void enterprise(FuzzInput &in)
{
    KyThirdPlatformsResult platforms;
    platforms.code = in.flag() ? 0 : in.int32();
    // Success needs this exact text, which random bytes would hardly ever produce, so a flag
    // supplies it about as often as not.
    platforms.statusCode = in.flag() ? KyString("10200") : text(in);
    platforms.platforms = list<KyThirdPlatformInfo>(in, [&in](KyThirdPlatformInfo &platform) {
        platform.displayName = text(in);
        platform.loginUrl = text(in);
    });
    std::vector<KyThirdPlatformInfo> seenPlatforms;
    bool platformsArrived = false;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigGetThirdCompanyInfo, g_receiver,
                     [&](const std::vector<KyThirdPlatformInfo> &delivered) {
                         seenPlatforms = delivered;
                         platformsArrived = true;
                     }, Qt::QueuedConnection);

    KyEnterpriseDomainNameResult domain;
    domain.code = in.flag() ? 0 : in.int32();
    domain.statusCode = in.flag() ? KyString("10200") : text(in);
    domain.errorText = text(in);
    domain.ssoInfo.url = text(in);
    KySSOInfo seenSso;
    QString seenError;
    bool ssoArrived = false;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigGetSSOInfo, g_receiver,
                     [&](const KySSOInfo &info, const QString &error) {
                         seenSso = info;
                         seenError = error;
                         ssoArrived = true;
                     }, Qt::QueuedConnection);

    KyDefaultNameCharactersResult characters;
    characters.characters = text(in);
    QString seenCharacters;
    QObject::connect(g_adaptor, &PyxaSdkAdaptor::sigUDefaultServerConfigResult, g_receiver,
                     [&](const QString &delivered) { seenCharacters = delivered; }, Qt::QueuedConnection);

    KyApiGatewayInfo gateway;
    gateway.accessToken = text(in);
    gateway.signSecret = text(in);
    KyLiveDomainUrlResult live;
    live.url = text(in);

    IPyxaSDKCallbacks *callbacks = g_adaptor;
    callbacks->onGetThirdPlatformsResult(platforms);
    callbacks->onGetEnterpriseDomainNameResult(domain);
    callbacks->onGetDefaultNameCharactersResult(characters);
    // The gateway record is only passed through; no check below looks at it.
    callbacks->onApiGatewayInfoChanged(gateway);
    callbacks->onGetLiveDomainUrlResult(live);
    deliver();
    QObject::disconnect(g_adaptor, nullptr, g_receiver, nullptr);

    // The platform list is signalled only when the code is 0 and the status text is "10200";
    // either one alone must stay silent.
    const bool platformsOk = platforms.code == 0 && platforms.statusCode.str() == "10200";
    KY_FUZZ_CHECK(platformsArrived == platformsOk);
    if (platformsOk) {
        KY_FUZZ_CHECK(int(seenPlatforms.size()) == platforms.platforms.size());
        for (int i = 0; i < platforms.platforms.size(); ++i)
            KY_FUZZ_CHECK(same(seenPlatforms[size_t(i)].loginUrl, platforms.platforms[i].loginUrl));
    }
    // Unlike the platform list, this signal depends on the code alone. The status text then
    // decides what it carries: with "10200" the address and an empty error, with any other text an
    // empty address and the decoded error text.
    KY_FUZZ_CHECK(ssoArrived == (domain.code == 0));
    if (ssoArrived && domain.statusCode.str() == "10200")
        KY_FUZZ_CHECK(same(seenSso.url, domain.ssoInfo.url) && seenError.isEmpty());
    else if (ssoArrived)
        KY_FUZZ_CHECK(seenSso.url.length == 0 && seenError == utf8(domain.errorText));
    // The characters are the record's C string: the store keeps them as one, and the signal says the same.
    KY_FUZZ_CHECK(seenCharacters == QString::fromUtf8(characters.characters.data));
    KY_FUZZ_CHECK(g_adaptor->liveDomainUrl() == utf8(live.url));
}

void networkAndNotices(FuzzInput &in)
{
    // Seven callbacks with values of any kind and one deliver() at the end. Nothing is compared,
    // so this covers only faults in the callbacks and their closures.
    IPyxaSDKCallbacks *callbacks = g_adaptor;
    const QByteArray ip = in.bytes();
    const bool connected = in.flag();
    callbacks->onNetworkStateChanged(connected, ip.constData());
    // Every read in a statement of its own: the order of a call's arguments is the compiler's.
    const QByteArray name = in.bytes();
    const int32_t userId = in.int32();
    callbacks->onUserNameChanged(userId, name.constData());
    const QByteArray reason = in.bytes();
    const int32_t callIndex = in.int32();
    const KyCallMode mode = KyCallMode(in.int32());
    const bool noReason = in.flag();
    // The reason can be a null pointer as well as an empty string, and the callback has to cope
    // with both.
    callbacks->onConfCallModeChanged(callIndex, mode, noReason ? nullptr : reason.constData());
    KyNearExpiredVodNoticeInfo notice;
    notice.name = text(in);
    notice.count = in.int32();
    notice.popupNotice = in.int32();
    callbacks->onNearExpiredVodNoticeInfo(notice);
    const QByteArray info = in.bytes();
    const QByteArray why = in.bytes();
    const KyCloudRecordState recordState = KyCloudRecordState(in.int32());
    const int32_t recordError = in.int32();
    callbacks->onRecordResult(recordState, recordError, info.constData(), why.constData());
    const QByteArray operation = in.bytes();
    callbacks->onMeetingControlMuteActionChange(operation.constData());
    KyBaseResult upgrade;
    upgrade.code = in.int32();
    upgrade.message = text(in);
    callbacks->onUpgradeDownloadResult(upgrade);
    deliver();
}
} // namespace

// libFuzzer calls this once, before the first input. The order matters: the environment is
// redirected before the application and the adaptor exist, so neither can pick up the user's
// folders first.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KyFuzz::isolateEnvironment();
    // Static, so it outlives this call: posted events need an application object for as long as
    // inputs run. QCoreApplication keeps a reference to argc, which is why the fuzzer's own
    // variable is passed on and not a local copy.
    static QCoreApplication app(*argc, *argv);
    g_adaptor = PyxaSdkAdaptor::getInstance();
    // Created on the thread that runs the inputs, so queued signals to it are handled there by
    // deliver(). It is kept for the whole process.
    g_receiver = new QObject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Each pass uses at least the byte that chooses the callback, so the loop ends with the input.
    // One input can thus chain records that depend on each other, such as a meeting room followed
    // by a call history.
    while (!in.atEnd()) {
        // Byte 23 gives 23 % 15 = 8, a whiteboard stroke. A new case needs a larger modulus, and
        // that changes which callback the bytes of existing inputs choose.
        switch (in.byte() % 15) {
        case 0:
            loginState(in);
            break;
        case 1:
            fullUserInfo(in);
            break;
        case 2:
            wsTimeStamp(in);
            break;
        case 3:
            clientConfig(in);
            break;
        case 4:
            displaySwitches(in);
            break;
        case 5:
            meetingRoom(in);
            break;
        case 6:
            callHistory(in);
            break;
        case 7:
            callState(in);
            break;
        case 8:
            stroke(in, true);
            break;
        case 9:
            stroke(in, false);
            break;
        case 10:
            videoFrame(in);
            break;
        case 11:
            downloadStatus(in);
            break;
        case 12:
            lists(in);
            break;
        case 13:
            enterprise(in);
            break;
        // Reached only by remainder 14.
        default:
            networkAndNotices(in);
            break;
        }
    }
    return 0;
}
