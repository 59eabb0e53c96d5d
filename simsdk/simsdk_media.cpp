// Camera, audio, device, rendering and effect operations. Getters answer from the state kept here; frames and
// periodic media reports come from the media thread once calls are simulated.

#include "simsdk.h"

#include <QFileInfo>
#include <QString>
#include <QTextCodec>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace {
// Keeps a volume within 0 to 100: 130 becomes 100 and -5 becomes 0.
int clampVolume(int volume)
{
    return std::max(0, std::min(100, volume));
}

// The level a running test reports, one step every 100 ms: a voice-like rise and fall over the whole 0-100 range.
constexpr int kPeakPattern[] = {8, 22, 41, 63, 80, 94, 100, 86, 70, 52, 35, 18};
// With twelve levels in the pattern, it repeats every 1.2 s.
constexpr int64_t kPeakStepMs = 100;

// Picks the level from the elapsed time alone, so no timer has to run: 250 ms is step 2 and gives
// 41, while 1300 ms is step 13, which wraps to 1 and gives 22. A negative time counts as 0, which
// keeps the index inside the table.
int peakAt(int64_t elapsedMs)
{
    constexpr int64_t steps = sizeof(kPeakPattern) / sizeof(kPeakPattern[0]);
    return kPeakPattern[(std::max<int64_t>(0, elapsedMs) / kPeakStepMs) % steps];
}
} // namespace

// The profile is recorded but not kept.
void SimSdk::setVideoProfile(KyVideoProfile profile)
{
    record("setVideoProfile", {arg("profile", profile)});
}

void SimSdk::setRenderResources(const KyArray<uint32_t> &renderIds)
{
    record("setRenderResources", {arg("renderIds", renderIds)});
    {
        std::lock_guard<std::mutex> lock(m_layoutMutex);
        // The ids are replaced at once, under the lock that layoutInput takes when it reads them.
        // The answer that uses them follows in the posted callback.
        m_renderIds.assign(renderIds.begin(), renderIds.end());
    }
    // A running call's streams move to the new render targets: the last requests are answered again.
    post([this](IPyxaSDKCallbacks &cb) {
        if (m_call.active)
            answerLayout(cb);
    });
}

// Content and camera take separate paths: the content target goes to the content capture, and the
// local ids go to the painter through paintLastAnswer. The flag is only recorded.
void SimSdk::setVideoRenderConfig(bool flag, const KyArray<uint32_t> &localRenderIds, uint32_t contentRenderId)
{
    record("setVideoRenderConfig",
           {arg("flag", flag), arg("localRenderIds", localRenderIds), arg("contentRenderId", contentRenderId)});
    m_contentCapture.setTarget(contentRenderId);
    // The camera's picture goes into the client's own cells while the camera is on.
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    m_localRenderIds.assign(localRenderIds.begin(), localRenderIds.end());
    // Repaints the last answer with the new cells straight away. The client gets no
    // onVideoStreamChanged for this, since its layout is unchanged. The lock taken above is the
    // one paintLastAnswer relies on.
    paintLastAnswer();
}

void SimSdk::setLocalPreviewFlip(bool flip)
{
    record("setLocalPreviewFlip", {arg("flip", flip)});
    m_preview.setFlip(flip);
}

void SimSdk::openOtherLocalPreview(uint32_t renderId)
{
    record("openOtherLocalPreview", {arg("renderId", renderId)});
    m_preview.addSurface(renderId);
}

void SimSdk::closeOtherLocalPreview(uint32_t renderId)
{
    record("closeOtherLocalPreview", {arg("renderId", renderId)});
    m_preview.removeSurface(renderId);
}

// Drives the local preview only. Whether the camera counts as muted in a call is decided by
// setVideoMute.
void SimSdk::startCamera()
{
    record("startCamera");
    m_preview.start();
}

void SimSdk::stopCamera()
{
    record("stopCamera");
    m_preview.stop();
}

void SimSdk::clearLocalPreview()
{
    record("clearLocalPreview");
}

void SimSdk::clearOtherLocalPreview(uint32_t &renderId)
{
    record("clearOtherLocalPreview", {arg("renderId", renderId)});
}

bool SimSdk::getVideoFrame(const char *sourceId, bool flag, KyVideoFrame &frame, KyVideoFormat format)
{
    record("getVideoFrame", {arg("sourceId", sourceId), arg("flag", flag), arg("format", format)});
    // No decoded video yet: the frame is left as it was.
    (void)frame;
    // The scripted number decides the result: 0 is false and any other value is true.
    return scriptedNumber("getVideoFrame", 0) != 0;
}

// The level is worked out at the time of the call from how long the sound has been running. At 250
// ms it is 41, and with nothing playing it is 0.
int SimSdk::getSpeakerPeakMeter()
{
    record("getSpeakerPeakMeter");
    const int64_t now = m_clock.nowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The ring sound, or the microphone played back by the listening test, reaches the speaker.
    const bool playing = m_ringPlaying || m_listenerTest;
    // Also stored in m_meters, which getAudioPeakMeters hands out.
    m_meters.speakerPeak = playing ? peakAt(now - m_audioTestStartMs) : 0;
    return m_meters.speakerPeak;
}

int SimSdk::getSpeakerVolume()
{
    record("getSpeakerVolume");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speakerVolume;
}

// The clamped value is in place when this returns, so getSpeakerVolume shows it even before the
// client receives onAudioVolumeChanged.
void SimSdk::setSpeakerVolume(int volume)
{
    record("setSpeakerVolume", {arg("volume", volume)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speakerVolume = clampVolume(volume);
    }
    answer("setSpeakerVolume", [](IPyxaSDKCallbacks &cb) { cb.onAudioVolumeChanged(KyAudioDataType_SPEAKER, true); });
}

int SimSdk::getMicPeakMeter()
{
    record("getMicPeakMeter");
    const int64_t now = m_clock.nowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the listening test moves this meter; the ring sound does not. During the test it
    // follows the same pattern and start time as the speaker meter, so both show the same level at
    // the same moment.
    m_meters.micPeak = m_listenerTest ? peakAt(now - m_audioTestStartMs) : 0;
    return m_meters.micPeak;
}

int SimSdk::getMicVolume()
{
    record("getMicVolume");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_micVolume;
}

// Works like setSpeakerVolume: the value is clamped and stored at once, and the notification
// follows as an answer.
void SimSdk::setMicVolume(int volume)
{
    record("setMicVolume", {arg("volume", volume)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_micVolume = clampVolume(volume);
    }
    answer("setMicVolume", [](IPyxaSDKCallbacks &cb) { cb.onAudioVolumeChanged(KyAudioDataType_MICROPHONE, true); });
}

// Changes a volume as if from outside the client: the callback carries false where the client's
// own setters send true. Other kinds are refused before anything changes; otherwise the result is
// that of post.
bool SimSdk::changeSystemVolume(KyAudioDataType kind, int volume)
{
    if (kind != KyAudioDataType_SPEAKER && kind != KyAudioDataType_MICROPHONE)
        return false;
    {
        // The lock covers only the assignment and is released before the callback is posted.
        std::lock_guard<std::mutex> lock(m_mutex);
        (kind == KyAudioDataType_SPEAKER ? m_speakerVolume : m_micVolume) = clampVolume(volume);
    }
    return post([kind](IPyxaSDKCallbacks &cb) { cb.onAudioVolumeChanged(kind, false); });
}

void SimSdk::startAudioCapture()
{
    record("startAudioCapture");
}

void SimSdk::stopAudioCapture()
{
    record("stopAudioCapture");
}

void SimSdk::setAudioPeakMeterEnabled(bool enable)
{
    record("setAudioPeakMeterEnabled", {arg("enable", enable)});
}

// Hands out the levels as the last getSpeakerPeakMeter and getMicPeakMeter calls left them; it
// does not work them out anew.
const KyAudioMeterInfo &SimSdk::getAudioPeakMeters()
{
    record("getAudioPeakMeters");
    return m_meters;
}

// The reserved operations only leave a record of the call.
void SimSdk::reserved80()
{
    record("reserved80");
}

void SimSdk::reserved81()
{
    record("reserved81");
}

void SimSdk::reserved82()
{
    record("reserved82");
}

const KyArray<KyString> &SimSdk::getMonitorList()
{
    record("getMonitorList");
    return m_monitors;
}

const KyArray<KyMediaDevInfo> &SimSdk::getDevList(KyMediaDevType type)
{
    record("getDevList", {arg("type", type)});
    // Static, so the reference returned for an unknown type stays valid after the call.
    static const KyArray<KyMediaDevInfo> none;
    // The type is used as an index into m_deviceLists, so values outside the camera to speaker
    // range must be turned away first.
    if (type < KyMediaDevType_CAMERA || type > KyMediaDevType_SPEAKER)
        return none;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_deviceLists[type];
}

const KyAudioPCMFormat &SimSdk::getAudioPCMFormat()
{
    record("getAudioPCMFormat");
    std::lock_guard<std::mutex> lock(m_mutex);
    // The channel count is taken from the scenario on each call, so a changed scenario shows up
    // here; this function leaves the other fields as they are.
    m_pcmFormat.numChannels = m_scenario.devices.speakerChannels;
    return m_pcmFormat;
}

// The device is matched by its id alone; the name and the flag are only recorded. A null id is
// turned away because strcmp cannot take one.
void SimSdk::chooseDev(KyMediaDevType type, const char *id, const char *name, bool flag)
{
    record("chooseDev", {arg("type", type), arg("id", id), arg("name", name), arg("flag", flag)});
    if (type < KyMediaDevType_CAMERA || type > KyMediaDevType_SPEAKER || !id)
        return;
    // The chosen device becomes the one in use; an unknown id leaves the list as it is.
    std::lock_guard<std::mutex> lock(m_mutex);
    KyArray<KyMediaDevInfo> &list = m_deviceLists[type];
    // Checked before any flag is touched: with an unknown id the loop below would match nothing
    // and leave no device in use.
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const KyMediaDevInfo &d) { return std::strcmp(d.id, id) == 0; });
    if (!known)
        return;
    // Sets and clears in one pass, so the device that was in use before loses its mark.
    for (KyMediaDevInfo &d : list)
        d.inUse = std::strcmp(d.id, id) == 0;
}

// The file is only looked up, and the meter then acts as if it were playing. The number of times
// is recorded but not counted down, so the sound counts as playing until stopPlayWavfile or a call
// whose file is not found.
void SimSdk::startPlayWavFile(const char *path, int times)
{
    record("startPlayWavFile", {gbkArg("path", path), arg("times", times)});
    QString file;
    if (path) {
        // The client passes the path as GBK bytes. If Qt offers no such codec, the local 8-bit
        // encoding is used instead.
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        file = gbk ? gbk->toUnicode(path) : QString::fromLocal8Bit(path);
    }
    // A null path leaves the name empty and counts as not found, and so does a directory.
    const bool exists = !file.isEmpty() && QFileInfo(file).isFile();
    const QByteArray line = "startPlayWavFile " + file.toUtf8() + (exists ? " (file found)" : " (no such file)");
    writeSdkLog(line.constData());
    // Nothing to play without a file: the meter stays silent.
    const int64_t now = m_clock.nowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The start time is set only when neither source is running. A ring that begins during the
    // listening test continues the pattern where it is, so the meter does not jump back to the
    // first level.
    if (exists && !m_ringPlaying && !m_listenerTest)
        m_audioTestStartMs = now;
    m_ringPlaying = exists;
}

void SimSdk::stopPlayWavfile()
{
    record("stopPlayWavfile");
    std::lock_guard<std::mutex> lock(m_mutex);
    // The speaker meter falls to 0 only if the listening test is not running as well.
    m_ringPlaying = false;
}

void SimSdk::enableListnerTest(bool enable)
{
    record("enableListnerTest", {arg("enable", enable)});
    const int64_t now = m_clock.nowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Follows the same rule as the ring. If the ring started at 1000 ms and the test is switched
    // on at 1500 ms, the start stays at 1000 and the meters show step 5, which is 94.
    if (enable && !m_listenerTest && !m_ringPlaying)
        m_audioTestStartMs = now;
    m_listenerTest = enable;
}

void SimSdk::setVideoMute(bool mute)
{
    record("setVideoMute", {arg("mute", mute)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // There are two copies of this state: this one changes at once, while the one in m_call
        // changes in the posted callback below.
        m_videoMuted = mute;
    }
    // The local stream's state changes in the layout answers of a running call.
    post([this, mute](IPyxaSDKCallbacks &cb) {
        // Without a call there is nothing to answer, and repeating the current state would only
        // send the same layout again.
        if (!m_call.active || m_call.localVideoMuted == mute)
            return;
        // Set before onPresenceChanged, because the layout answer it triggers reads this value.
        m_call.localVideoMuted = mute;
        onPresenceChanged(cb);
    });
}

void SimSdk::setMicMute(bool mute)
{
    record("setMicMute", {arg("mute", mute)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The next media tick reads this flag and sends no microphone energy while it is set. The
        // layout shows the change with its next answer; none is triggered here.
        m_micMuted = mute;
    }
    answer("setMicMute", [mute](IPyxaSDKCallbacks &cb) { cb.onMicStatusChanged(mute); });
}

void SimSdk::reserved133()
{
    record("reserved133");
}

void SimSdk::reserved134()
{
    record("reserved134");
}

// ---------------------------------------------------------------------------------------------------------------------
// Effects

void SimSdk::enableEB(bool enable)
{
    record("enableEB", {arg("enable", enable)});
    m_nameplateBroadcast = enable;
}

// Each of the two handled types switches its own flag, so one can be stopped while the other goes
// on. Other types are only recorded.
void SimSdk::startAIFace(bool start, KyFaceType type)
{
    record("startAIFace", {arg("start", start), arg("type", type)});
    if (type == KyFaceType_FACE_DETECTION)
        m_faceDetecting = start;
    else if (type == KyFaceType_NAMEPLATE)
        m_nameplateWork = start;
}

void SimSdk::reserved152()
{
    record("reserved152");
}

void SimSdk::setVirtualBgMode(KyVirtualBgMode mode)
{
    record("setVirtualBgMode", {arg("mode", mode)});
    m_preview.setMode(mode);
}

void SimSdk::setVirtualBgImg(const char *path)
{
    record("setVirtualBgImg", {arg("path", path)});
    // A null path is passed on as an empty string, so the preview cannot tell the two apart.
    m_preview.setImage(path ? std::string(path) : std::string());
}

void SimSdk::setVideoFilterEffect(KyFilterStyle style, int level)
{
    record("setVideoFilterEffect", {arg("style", style), arg("level", level)});
    m_preview.setFilter(style, level);
}

void SimSdk::setVideoBeautyEffect(KyBeautyStyle style, int level)
{
    record("setVideoBeautyEffect", {arg("style", style), arg("level", level)});
    m_preview.setBeauty(style, level);
}

// The options are recorded but neither kept nor applied to the preview.
void SimSdk::setVideoDenoiserOptions(bool enable, const KyVideoDenoiserOptions &options)
{
    record("setVideoDenoiserOptions", {arg("enable", enable), arg("options", options)});
}

void SimSdk::setVideoLowLightEnhanceOptions(bool enable, const KyVideoLowLightEnhanceOptions &options)
{
    record("setVideoLowLightEnhanceOptions", {arg("enable", enable), arg("options", options)});
}

void SimSdk::setRemoteContentSharpenEnabled(bool enable)
{
    record("setRemoteContentSharpenEnabled", {arg("enable", enable)});
}

void SimSdk::setManualMedia(const KyArray<KyMediaManualItem> &items)
{
    record("setManualMedia", {arg("items", items)});
}

void SimSdk::setLowPerfMode(bool enable)
{
    record("setLowPerfMode", {arg("enable", enable)});
}

// ---------------------------------------------------------------------------------------------------------------------
// Frames and rendering

int SimSdk::inputExternalVideoData(const KyVideoFrame &frame, KyVideoFormat format)
{
    record("inputExternalVideoData", {arg("frame", frame), arg("format", format)});
    // The frame goes no further than the record; the return value is the scripted number.
    return scriptedNumber("inputExternalVideoData", 0);
}

void SimSdk::reserved206()
{
    record("reserved206");
}

// Converts a planar picture with one U and one V sample per 2x2 pixels into four bytes per pixel.
// All checks come before the first write, so argb is untouched when the result is false.
bool SimSdk::convertYUV2ARGB(const KyVideoFrame &i420, uint8_t *argb, uint32_t argbRoom)
{
    record("convertYUV2ARGB", {arg("i420", i420), bytesArg("argb", argb, static_cast<int>(argbRoom))});
    // Held in 64 bits so that the products below cannot overflow for large dimensions.
    const int64_t w = i420.width;
    const int64_t h = i420.height;
    // Both dimensions must be even because each chroma sample covers a full 2x2 block; an odd size
    // would leave pixels without one.
    if (!i420.data || !argb || w <= 0 || h <= 0 || (w % 2) || (h % 2))
        return false;
    const int64_t lumaSize = w * h;
    // A 4x2 picture has 8 luma bytes and 2 for each chroma plane, so the input needs at least 12
    // bytes and the output 32.
    if (static_cast<int64_t>(i420.size) < lumaSize * 3 / 2 || static_cast<int64_t>(argbRoom) < lumaSize * 4)
        return false;
    const uint8_t *yPlane = i420.data;
    // The planes follow each other with no gap, and rows have no padding: U starts after w * h
    // bytes, and V a quarter of that later.
    const uint8_t *uPlane = yPlane + lumaSize;
    const uint8_t *vPlane = uPlane + lumaSize / 4;
    // Needed because the formula can leave the byte range: a luma of 255 with neutral chroma comes
    // out as 278 and has to become 255.
    auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    for (int64_t row = 0; row < h; ++row) {
        for (int64_t col = 0; col < w; ++col) {
            // BT.601 limited range, integer form.
            const int c = yPlane[row * w + col] - 16;
            // Halving the row and the column makes four neighbouring pixels share a sample. In a
            // picture 8 wide, row 3 and column 5 use sample 1 * 4 + 2 = 6.
            const int d = uPlane[(row / 2) * (w / 2) + col / 2] - 128;
            const int e = vPlane[(row / 2) * (w / 2) + col / 2] - 128;
            uint8_t *px = argb + (row * w + col) * 4;
            // The factors are scaled by 256, and adding 128 before the shift rounds to the nearest
            // value. With neutral chroma, luma 16 gives 0 and luma 235 gives 255.
            px[0] = clamp((298 * c + 516 * d + 128) >> 8);           // B
            px[1] = clamp((298 * c - 100 * d - 208 * e + 128) >> 8); // G
            px[2] = clamp((298 * c + 409 * e + 128) >> 8);           // R
            px[3] = 0xFF;                                            // A
        }
    }
    return true;
}

void *SimSdk::createGLRender(void *window)
{
    record("createGLRender", {arg("window", window)});
    // No renderer is created, so drawGLFrame has nothing to draw and returns false, and
    // destoryGLRender has nothing to release.
    return nullptr;
}

void SimSdk::destoryGLRender(void *render)
{
    record("destoryGLRender", {arg("render", render)});
}

bool SimSdk::drawGLFrame(void *render, const KyVideoFrame &frame)
{
    record("drawGLFrame", {arg("render", render), arg("frame", frame)});
    return false;
}

// ---------------------------------------------------------------------------------------------------------------------
// Dumps and crypto

uint32_t SimSdk::getDumpFlagValue(KyDumpType type)
{
    record("getDumpFlagValue", {arg("type", type)});
    const int value = static_cast<int>(type);
    // Each type has its own bit: type 3 gives 8. Values outside 0 to 31 give 0, because shifting a
    // 32-bit number that far is undefined. The unsigned 1 keeps bit 31 valid.
    return value >= 0 && value < 32 ? (1u << value) : 0u;
}

void SimSdk::setMediaDumpMask(uint32_t mask)
{
    record("setMediaDumpMask", {arg("mask", mask)});
}

void SimSdk::saveDump()
{
    record("saveDump");
}

void SimSdk::saveAudioDump()
{
    record("saveAudioDump");
}

void SimSdk::enableAudioDump()
{
    record("enableAudioDump");
}

void SimSdk::disableAEDumper()
{
    record("disableAEDumper");
}

void SimSdk::markAEDumper()
{
    record("markAEDumper");
}

void SimSdk::enableAEDumper(const char *folder, uint32_t value)
{
    record("enableAEDumper", {arg("folder", folder), arg("value", value)});
}

// Returns only success or failure. Counter mode adds no padding, so on success the output is
// exactly as long as the input and the caller already knows its length.
bool SimSdk::AESCTR_decrypt(const uint8_t *key, int keyLength, const uint8_t *input, int inputLength, uint8_t *output,
                            int outputRoom)
{
    record("AESCTR_decrypt", {bytesArg("key", key, keyLength), bytesArg("input", input, inputLength),
                              bytesArg("output", output, outputRoom)});
    // AES in counter mode with the counter block starting at zero; the key length picks AES-128, -192 or -256.
    const EVP_CIPHER *cipher = keyLength == 16   ? EVP_aes_128_ctr()
                               : keyLength == 24 ? EVP_aes_192_ctr()
                               : keyLength == 32 ? EVP_aes_256_ctr()
                                                 : nullptr;
    // Every argument is checked before OpenSSL is involved. An input length of 0 is accepted even
    // with a null input, but the output pointer is required in any case.
    if (!cipher || !key || !output || inputLength < 0 || (inputLength > 0 && !input) || outputRoom < inputLength)
        return false;
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    int written = 0;
    int finalWritten = 0;
    // The steps run in order and stop at the first failure. A failure after the update step can
    // leave bytes in the output, so its content counts only when the result is true.
    const bool ok = EVP_DecryptInit_ex(ctx, cipher, nullptr, key, iv) == 1 &&
                    EVP_DecryptUpdate(ctx, output, &written, input, inputLength) == 1 &&
                    EVP_DecryptFinal_ex(ctx, output + written, &finalWritten) == 1;
    // Reached on success and on failure alike, so the context is freed either way.
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

void SimSdk::cryptoInit(const char *key, const char *keyId)
{
    record("cryptoInit", {arg("key", key), arg("keyId", keyId)});
}

void SimSdk::setEncryptor(int64_t encryptor)
{
    record("setEncryptor", {arg("encryptor", static_cast<long long>(encryptor))});
}
