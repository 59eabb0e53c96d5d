// Media-file playback: a capture of type 3 plays the file on the simulated clock. The media thread reports it as the
// SDK does: 0 with the duration, 2 playing (asking the client to apply its volume again), 5 with the position every
// 500 ms, at the end 5 at the duration and 4; pause 3, resume 2, seek 5 at the new position, stop 4.

#include "simsdk.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdio>

namespace {
// This is the gap between position reports and also the delay before the first one after a start,
// a resume or a seek, because each of these schedules its own mediaPlaybackTick.
constexpr int64_t kProgressMs = 500;
constexpr int64_t kDefaultDurationMs = 20000;
constexpr int32_t kEventDuration = 0;
constexpr int32_t kEventPlaying = 2;
constexpr int32_t kEventPaused = 3;
constexpr int32_t kEventStop = 4;
constexpr int32_t kEventProgress = 5;

// The play time a RIFF/WAVE header gives (data chunk size over the byte rate); -1 when the file is no such file.
int64_t wavDurationMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    // Stays 0 until a format chunk has been read, so a data chunk that comes first, or a stored
    // rate of 0, ends in -1 instead of a division by zero.
    uint32_t byteRate = 0;
    // Chunks follow one another (padded to even sizes) until the data chunk.
    for (int chunks = 0; chunks < 64; ++chunks) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return -1;
        const uint32_t size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            // The byte rate is the 4 bytes at offset 8, so at least 12 bytes must arrive; a longer
            // chunk is read up to 16 bytes and the rest is skipped.
            const QByteArray fmt = file.read(qMin<qint64>(size, 16));
            if (fmt.size() < 12)
                return -1;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // Moves past the unread rest of the chunk and its pad byte: a size of 18 leaves 2
            // bytes to skip, a size of 16 leaves none.
            file.seek(file.pos() + (size - fmt.size()) + (size & 1));
        } else if (header.startsWith("data")) {
            // Widened to 64 bits before the multiplication, which would overflow 32 bits from
            // about 4.3 million bytes on. 352800 bytes at 176400 bytes per second give 2000 ms.
            return byteRate == 0 ? -1 : int64_t(size) * 1000 / int64_t(byteRate);
        } else {
            file.seek(file.pos() + size + (size & 1));
        }
    }
    return -1;
}

// Minutes and seconds for the caption, with fractions cut off and no hours field: 65900 ms gives
// "01:05" and 3725000 ms gives "62:05".
std::string clockText(int64_t ms)
{
    const int64_t seconds = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}
} // namespace

// The lower-cased suffix picks the type and a default video size, then a scenario entry under the
// bare file name overrides single values. An unlisted suffix keeps the defaults of
// KyMediaFileInfo.
KyMediaFileInfo SimSdk::mediaFileInfo(const QString &file) const
{
    KyMediaFileInfo info;
    const QString suffix = QFileInfo(file).suffix().toLower();
    static const QStringList video = {QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("avi"),
                                      QStringLiteral("mov"), QStringLiteral("flv"), QStringLiteral("wmv")};
    static const QStringList audio = {QStringLiteral("mp3"), QStringLiteral("wav"),  QStringLiteral("aac"),
                                      QStringLiteral("m4a"), QStringLiteral("flac"), QStringLiteral("wma")};
    constexpr int32_t kVideoWidth = 1280;
    constexpr int32_t kVideoHeight = 720;
    if (video.contains(suffix)) {
        info.type = KyMediaFileType_AUDIO_VIDEO;
        info.width = kVideoWidth;
        info.height = kVideoHeight;
        mediaSizeFromName(file, info.width, info.height);
    } else if (audio.contains(suffix)) {
        info.type = KyMediaFileType_AUDIO_ONLY;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_scenario.mediaFiles.find(QFileInfo(file).fileName().toStdString());
    if (entry != m_scenario.mediaFiles.end()) {
        // A negative value in the entry means "not given", while 0 counts as a given value and
        // replaces the result so far.
        if (entry->second.type >= 0)
            info.type = static_cast<KyMediaFileType>(entry->second.type);
        if (entry->second.width >= 0)
            info.width = entry->second.width;
        if (entry->second.height >= 0)
            info.height = entry->second.height;
    }
    return info;
}

// Three sources in order: the WAV header, the scenario entry, the default. The header is read
// before m_mutex is taken, so no file access happens under the lock. The result is never negative,
// which the clamp in seekMediaPlayback relies on.
int64_t SimSdk::mediaDurationMs(const std::string &path) const
{
    const QString file = QString::fromUtf8(path.c_str());
    const int64_t wav = wavDurationMs(file);
    if (wav >= 0)
        return wav;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_scenario.mediaFiles.find(QFileInfo(file).fileName().toStdString());
    if (entry != m_scenario.mediaFiles.end() && entry->second.durationMs >= 0)
        return entry->second.durationMs;
    return kDefaultDurationMs;
}

void SimSdk::sendMediaFileEvent(int32_t type, int64_t positionMs, int64_t durationMs, bool reapplyVolume)
{
    IPyxaSDKCallbacks *cb = callbacks();
    if (!cb)
        return;
    KyMediaFileEventArg arg;
    arg.positionMs = static_cast<int32_t>(positionMs);
    arg.durationMs = static_cast<int32_t>(durationMs);
    arg.reapplyVolume = reapplyVolume;
    cb->onShareMediaFileStatusChanged(static_cast<KyMediaFileEventType>(type), arg);
}

// Sets up a new play and queues its first reports and its first tick. The caption is set on
// m_contentCapture here, so startContentCapture starts the capture before it calls this.
void SimSdk::startMediaPlayback(const std::string &path)
{
    const int64_t duration = mediaDurationMs(path);
    if (callbacks())
        m_media.start();
    uint64_t run = 0;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        // A new run number outdates ticks still queued for an earlier play; they compare their own
        // number with it and return.
        m_mediaFile.run += 1;
        m_mediaFile.active = true;
        m_mediaFile.paused = false;
        m_mediaFile.durationMs = duration;
        m_mediaFile.positionMs = 0;
        // The position at any moment is positionMs plus the clock time since anchorMs, so both are
        // set together, here and wherever playback moves or pauses.
        m_mediaFile.anchorMs = m_clock.nowMs();
        run = m_mediaFile.run;
    }
    const std::string name = QFileInfo(QString::fromUtf8(path.c_str())).fileName().toStdString();
    m_contentCapture.setCaption(name + "  " + clockText(0));
    m_media.post([this, duration] {
        sendMediaFileEvent(kEventDuration, 0, duration, false);
        sendMediaFileEvent(kEventPlaying, 0, duration, true);
    });
    m_media.postAfter(kProgressMs, [this, run] { mediaPlaybackTick(run); });
}

// One position report, which schedules the next one until the end is reached. The callbacks are
// sent after the lock is released, so a client that pauses or seeks from inside one does not block
// on m_mediaFileMutex.
void SimSdk::mediaPlaybackTick(uint64_t run)
{
    int64_t position = 0;
    int64_t duration = 0;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        if (m_mediaFile.run != run || !m_mediaFile.active || m_mediaFile.paused)
            return;
        duration = m_mediaFile.durationMs;
        // Computed from the anchor instead of adding 500 per tick, so a late tick adds no drift.
        // With a duration of 1200 the ticks give 500, 1000 and then 1200, capped from 1500.
        position = std::min(duration, m_mediaFile.positionMs + (m_clock.nowMs() - m_mediaFile.anchorMs));
        // Cleared before the end is reported, so a stopMediaPlayback that follows finds no active
        // play and sends no second stop event.
        if (position >= duration)
            m_mediaFile.active = false;
    }
    const std::string caption = m_contentCapture.report().source;
    m_contentCapture.setCaption(QFileInfo(QString::fromUtf8(caption.c_str())).fileName().toStdString() + "  " +
                                clockText(position));
    sendMediaFileEvent(kEventProgress, position, duration, false);
    if (position >= duration) {
        sendMediaFileEvent(kEventStop, position, duration, false);
        return;
    }
    m_media.postAfter(kProgressMs, [this, run] { mediaPlaybackTick(run); });
}

void SimSdk::pauseMediaPlayback()
{
    int64_t duration = 0;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        if (!m_mediaFile.active || m_mediaFile.paused)
            return;
        // The tick already queued belongs to the old run and drops out; resumeMediaPlayback starts
        // a fresh chain.
        m_mediaFile.run += 1;
        m_mediaFile.paused = true;
        // Folds the time played since the anchor into the stored position: 1000 stored and 300 ms
        // played give 1300, which resume continues from.
        m_mediaFile.positionMs =
            std::min(m_mediaFile.durationMs, m_mediaFile.positionMs + (m_clock.nowMs() - m_mediaFile.anchorMs));
        m_mediaFile.anchorMs = m_clock.nowMs();
        duration = m_mediaFile.durationMs;
        position = m_mediaFile.positionMs;
    }
    m_media.post([this, position, duration] { sendMediaFileEvent(kEventPaused, position, duration, false); });
}

void SimSdk::resumeMediaPlayback()
{
    uint64_t run = 0;
    int64_t duration = 0;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        if (!m_mediaFile.active || !m_mediaFile.paused)
            return;
        m_mediaFile.run += 1;
        m_mediaFile.paused = false;
        // Moving the anchor to now leaves the time spent paused out of the position.
        m_mediaFile.anchorMs = m_clock.nowMs();
        run = m_mediaFile.run;
        duration = m_mediaFile.durationMs;
        position = m_mediaFile.positionMs;
    }
    m_media.post([this, position, duration] { sendMediaFileEvent(kEventPlaying, position, duration, false); });
    m_media.postAfter(kProgressMs, [this, run] { mediaPlaybackTick(run); });
}

// Works while playing and while paused; a paused file reports the new position but gets no tick
// until it is resumed. After the end or a stop the request is dropped.
void SimSdk::seekMediaPlayback(int64_t positionMs)
{
    uint64_t run = 0;
    int64_t duration = 0;
    int64_t position = 0;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        if (!m_mediaFile.active)
            return;
        m_mediaFile.run += 1;
        // Requests outside the file land on its ends: -50 becomes 0, and 30000 in a 20000 ms file
        // becomes 20000, which the next tick reports as the end.
        m_mediaFile.positionMs = std::clamp<int64_t>(positionMs, 0, m_mediaFile.durationMs);
        m_mediaFile.anchorMs = m_clock.nowMs();
        run = m_mediaFile.run;
        duration = m_mediaFile.durationMs;
        position = m_mediaFile.positionMs;
        playing = !m_mediaFile.paused;
    }
    m_media.post([this, position, duration] { sendMediaFileEvent(kEventProgress, position, duration, false); });
    if (playing)
        m_media.postAfter(kProgressMs, [this, run] { mediaPlaybackTick(run); });
}

// May be called at any time: without an active play it returns with no event, which lets the
// capture and sharing methods call it for captures of every type.
void SimSdk::stopMediaPlayback()
{
    int64_t duration = 0;
    int64_t position = 0;
    {
        std::lock_guard<std::mutex> lock(m_mediaFileMutex);
        if (!m_mediaFile.active)
            return;
        m_mediaFile.run += 1;
        m_mediaFile.active = false;
        duration = m_mediaFile.durationMs;
        position = m_mediaFile.positionMs;
    }
    m_media.post([this, position, duration] { sendMediaFileEvent(kEventStop, position, duration, false); });
}
