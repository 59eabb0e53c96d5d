// Sharing answers the scenario drives: a whiteboard another participant starts, and the size of a media file read
// from its name.

#include "simsdk.h"

#include "simcontrol.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

// Plays the scenario's drawing on shared content and holds the state of what is shared. A remote
// whiteboard starts from a delayed job, which sets the flag in m_call and then queues the strokes
// under a new run number; annotation strokes follow the same pattern but depend on the call's
// generation and on local sharing. In the other direction, marks drawn on a remote sharer's
// picture are kept by sharer URI under m_layoutMutex and painted again after a change. The
// captured window's state has a mutex of its own, and the SimControl methods pass their calls on
// to the SDK instance.
void SimSdk::scheduleRemoteWhiteboard(uint64_t generation)
{
    const SimMeeting &meeting = m_call.meeting;
    if (meeting.whiteboardAfterMs < 0 || meeting.whiteboardSharer.empty())
        return;
    // Copied because `meeting` refers into m_call, which may hold another call by the time the job
    // fires.
    const std::string sharer = meeting.whiteboardSharer;
    m_service.postAfter(meeting.whiteboardAfterMs, [this, generation, sharer] {
        IPyxaSDKCallbacks *later = callbacks();
        if (!later || !m_call.active || m_call.generation != generation || m_call.whiteboard)
            return;
        // Only someone in the meeting can start it.
        if (std::find(m_call.present.begin(), m_call.present.end(), sharer) == m_call.present.end())
            return;
        // Must be set before the strokes come due, as each stroke job gives up when it finds no
        // whiteboard running.
        m_call.whiteboard = true;
        KyWhiteBoardInfo info;
        info.displayName = sharer;
        info.sharerId = participantUri(sharer);
        // The strokes are timed from the start before anyone hears of it.
        whiteboardStarted();
        later->onWhiteboardStart(info);
    });
}

void SimSdk::whiteboardStarted()
{
    m_call.whiteboardLines.clear();
    // Has to change before the strokes are scheduled, since they capture it. Strokes still queued
    // for an earlier board then no longer match and are dropped.
    ++m_call.whiteboardRun;
    scheduleWhiteboardStrokes();
}

void SimSdk::scheduleWhiteboardStrokes()
{
    const uint64_t run = m_call.whiteboardRun;
    // One start time serves all strokes, so their spacing does not depend on how long the loop
    // takes.
    const int64_t start = m_clock.nowMs();
    int serial = 0;
    for (const SimAnnotationStroke &stroke : m_call.meeting.whiteboardStrokes) {
        // The first stroke of run 2 is "sim-board-2-1". All pieces of a stroke share this id, and
        // a new run never reuses the ids of an earlier one.
        const std::string id = "sim-board-" + std::to_string(run) + "-" + std::to_string(++serial);
        m_service.postAt(start + std::max<int64_t>(stroke.afterMs, 0), [this, run, stroke, id] {
            IPyxaSDKCallbacks *later = callbacks();
            if (!later || !m_call.active || !m_call.whiteboard || m_call.whiteboardRun != run)
                return;
            // Pieces of equal length; the last takes the rest and finishes the stroke. A later piece starts again
            // at the point where the one before ended: a receiver draws each piece on from the previous end, not
            // from the piece's own first point.
            const size_t count = stroke.points.size();
            // There are never more pieces than points, which keeps `length` at 1 or more for a
            // stroke with points, so `begin` cannot fall below 0. The division relies on
            // stroke.pieces not being 0. With 10 points in 3 pieces the length is 3, and the
            // pieces cover the indexes 0 to 2, 2 to 5 and 5 to 9.
            const size_t pieces = std::min<size_t>(size_t(stroke.pieces), std::max<size_t>(count, 1));
            const size_t length = count / pieces;
            for (size_t piece = 0; piece < pieces; ++piece) {
                const size_t begin = piece == 0 ? 0 : piece * length - 1;
                const size_t end = piece + 1 == pieces ? count : (piece + 1) * length;
                SimCallState::WhiteboardLine line;
                line.strokeId = id;
                line.color = stroke.color;
                line.width = stroke.width;
                line.tag = stroke.tag;
                line.finished = piece + 1 == pieces;
                line.points.assign(stroke.points.begin() + long(begin), stroke.points.begin() + long(end));
                // Recorded in the call's state before delivery; the list grows until the next
                // whiteboard start clears it.
                m_call.whiteboardLines.push_back(line);
                deliverWhiteboardLine(*later, line);
            }
        });
    }
}

void SimSdk::deliverWhiteboardLine(IPyxaSDKCallbacks &cb, const SimCallState::WhiteboardLine &line)
{
    std::vector<KyLinePoint> points;
    points.reserve(line.points.size());
    for (const auto &point : line.points)
        points.push_back({point.first, point.second});
    IKyPaintLineParam param;
    param.tag = line.tag;
    param.width = line.width;
    param.color = line.color;
    param.strokeId = line.strokeId;
    // The record only borrows the local vector, so the points are valid until the callback
    // returns.
    param.points = points.data();
    param.pointCount = static_cast<int32_t>(points.size());
    param.finished = line.finished;
    cb.onWhiteboardReceiveLine(param);
}

void SimSdk::scheduleAnnotationStrokes(uint64_t generation)
{
    const int64_t start = m_clock.nowMs();
    int serial = 0;
    for (const SimAnnotationStroke &stroke : m_call.meeting.annotationStrokes) {
        const std::string id = "sim-stroke-" + std::to_string(generation) + "-" + std::to_string(++serial);
        // A negative delay counts as 0. A stroke that comes due while nothing is shared locally is
        // dropped, not postponed.
        m_service.postAt(start + std::max<int64_t>(stroke.afterMs, 0), [this, generation, stroke, id] {
            IPyxaSDKCallbacks *later = callbacks();
            if (!later || !m_call.active || m_call.generation != generation || !m_call.contentSharing)
                return;
            const std::string target = localUri();
            std::vector<KyLinePoint> points;
            for (const auto &point : stroke.points)
                points.push_back({point.first, point.second});
            // Pieces of equal length; the last takes the rest and finishes the stroke. A later piece starts again
            // at the point where the one before ended, as on the whiteboard.
            const size_t pieces = std::min<size_t>(size_t(stroke.pieces), std::max<size_t>(points.size(), 1));
            const size_t length = points.size() / pieces;
            // Here the points are converted once and each piece borrows a window of them. For 5
            // points in 2 pieces the length is 2: the first piece has points 0 and 1, the second
            // starts at 1 and has 4 points, the repeated one included.
            for (size_t piece = 0; piece < pieces; ++piece) {
                const size_t begin = piece == 0 ? 0 : piece * length - 1;
                const size_t end = piece + 1 == pieces ? points.size() : (piece + 1) * length;
                IKyPaintLineParam line;
                line.tag = stroke.tag;
                line.width = stroke.width;
                line.color = stroke.color;
                line.strokeId = id;
                line.targetUri = target;
                line.points = points.data() + begin;
                line.pointCount = static_cast<int32_t>(end - begin);
                line.finished = piece + 1 == pieces;
                later->onAnnotationReceiveLine(line);
            }
        });
    }
}

// Adds a mark to the picture of a remote sharer or, with an eraser colour, removes the marks it
// touches. The target must be someone else who is present and whom the scenario names as a content
// sharer; other calls change nothing.
void SimSdk::markSharedContent(const std::string &targetUri, const std::string &colour, int32_t width,
                               const std::vector<KyLinePoint> &points)
{
    if (!m_call.active || targetUri.empty() || targetUri == localUri() || points.empty())
        return;
    const bool sharing = std::any_of(m_call.present.begin(), m_call.present.end(), [&](const std::string &name) {
        const std::vector<std::string> &more = m_call.meeting.contentSharers;
        return participantUri(name) == targetUri &&
               (name == m_call.meeting.contentSharer || std::find(more.begin(), more.end(), name) != more.end());
    });
    if (!sharing)
        return;
    SimVideoPainter::Mark mark;
    mark.width = std::max<int32_t>(width, 1);
    for (const KyLinePoint &point : points)
        mark.points.emplace_back(point.x, point.y);
    // "#rrggbbaa"; a clear colour is the eraser's.
    const QString text = QString::fromStdString(colour);
    bool ok = false;
    // Skips the '#' and reads eight hex digits: "#ff000080" gives alpha 0x80 and, after the shift
    // below, the colour 0xff0000.
    const uint32_t rgba = text.mid(1, 8).toUInt(&ok, 16);
    // Text that is not in the full form also counts as the eraser, for example "#ff0000", which
    // has only 7 characters.
    const bool eraser = !ok || text.size() < 9 || !text.startsWith(QLatin1Char('#')) || (rgba & 0xff) == 0;
    mark.colour = rgba >> 8;

    // Held until the repaint is done, so paintLastAnswer must not lock this mutex itself.
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    std::vector<SimVideoPainter::Mark> &marks = m_sharedMarks[targetUri];
    if (eraser) {
        // Distances in frame pixels: the points are in 0..1000 of a 16:9 frame.
        const auto touches = [&mark](const SimVideoPainter::Mark &other) {
            // Two marks touch when the distance between two of their points is at most half the
            // sum of their widths: 10 and 30 reach 20 pixels. Only the points are compared, not
            // the lines between them, and a touched mark is removed whole.
            const double reach = (mark.width + other.width) / 2.0;
            for (const auto &e : mark.points) {
                for (const auto &p : other.points) {
                    const double dx = (p.first - e.first) * SimVideoPainter::kContentFrameWidth / 1000.0;
                    // Both axes run to 1000 although the frame is wider than high, so y needs its
                    // own scale for the distance to be in real pixels.
                    const double dy = (p.second - e.second) * SimVideoPainter::kContentFrameWidth * 9 / 16 / 1000.0;
                    if (dx * dx + dy * dy <= reach * reach)
                        return true;
                }
            }
            return false;
        };
        marks.erase(std::remove_if(marks.begin(), marks.end(), touches), marks.end());
    } else {
        // A screen holds only so many strokes before someone cleans it; the oldest go first.
        constexpr size_t kMostMarks = 500;
        // The limit applies to each sharer's picture separately; one mark leaves for each one
        // added, so the list stays at 500.
        if (marks.size() >= kMostMarks)
            marks.erase(marks.begin());
        marks.push_back(std::move(mark));
    }
    paintLastAnswer();
}

void SimSdk::clearSharedMarks()
{
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    // With nothing to remove, the repaint is spared.
    if (m_sharedMarks.empty())
        return;
    m_sharedMarks.clear();
    paintLastAnswer();
}

// Takes the first "<width>x<height>" in the name without its last suffix: "clip_1280x720.mp4"
// gives 1280 and 720. Without a match both arguments keep the caller's values.
void SimSdk::mediaSizeFromName(const QString &path, int32_t &width, int32_t &height)
{
    static const QRegularExpression size(QStringLiteral("(\\d{1,5})[xX](\\d{1,5})"));
    const QRegularExpressionMatch match = size.match(QFileInfo(path).completeBaseName());
    if (!match.hasMatch())
        return;
    width = match.captured(1).toInt();
    height = match.captured(2).toInt();
}

bool SimSdk::setAppWindowState(const SimAppWindow &state)
{
    SimAppWindow before;
    {
        // The lock covers only the exchange of the states and is released before anything is
        // posted.
        std::lock_guard<std::mutex> lock(m_appWindowMutex);
        before = m_appWindow;
        m_appWindow = state;
    }
    // Only closing and occlusion are reported. A moved or resized window is stored without a
    // callback and counts as success.
    if (before.isClosed == state.isClosed && before.isOccluded == state.isOccluded)
        return true;
    return post(
        [state](IPyxaSDKCallbacks &cb) { cb.onAppWindowCaptureStateChanged(state.isClosed, state.isOccluded, false); });
}

SimSdk::SimAppWindow SimSdk::appWindowState() const
{
    std::lock_guard<std::mutex> lock(m_appWindowMutex);
    return m_appWindow;
}

bool SimControl::setAppWindowState(int x, int y, int width, int height, bool isClosed, bool isOccluded)
{
    // The values fill the structure by position, so their order must match its fields.
    return SimSdk::instance().setAppWindowState({x, y, width, height, isClosed, isOccluded});
}

PyxaSim::ContentCaptureReport SimSdk::contentCaptureReport() const
{
    // Taken once, so all the figures copied below come from the same report.
    const SimContentCapture::Report capture = m_contentCapture.report();
    PyxaSim::ContentCaptureReport report;
    report.running = capture.running;
    report.paused = capture.paused;
    report.type = capture.type;
    report.source = capture.source;
    report.frames = capture.frames;
    report.lastWidth = capture.lastWidth;
    report.lastHeight = capture.lastHeight;
    return report;
}

PyxaSim::ContentCaptureReport SimControl::contentCapture()
{
    return SimSdk::instance().contentCaptureReport();
}
