#include "simvideopainter.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Surfaces may have an alpha channel (32-bit visuals): every pixel is drawn opaque. Depth-24 windows ignore the
// high byte.
constexpr uint32_t kOpaque = 0xff000000;

// xcb's font is Latin-1: other characters show as '?'.
std::string latin1Of(const std::string &utf8)
{
    const QString name = QString::fromUtf8(utf8.data(), int(utf8.size()));
    std::string out;
    out.reserve(size_t(name.size()));
    for (const QChar c : name)
        out.push_back(c.unicode() < 0x100 && c.isPrint() ? char(c.unicode()) : '?');
    return out.substr(0, 255); // one text request holds at most 255 characters
}

uint32_t colourOf(const std::string &name)
{
    // A steady, mid-bright colour per participant.
    const size_t hash = std::hash<std::string>()(name);
    const uint32_t r = 0x40 + (hash & 0x7f);
    const uint32_t g = 0x40 + ((hash >> 8) & 0x7f);
    const uint32_t b = 0x40 + ((hash >> 16) & 0x7f);
    return kOpaque | (r << 16) | (g << 8) | b;
}

xcb_font_t openFont(xcb_connection_t *connection)
{
    for (const char *name : {"10x20", "fixed"}) {
        const xcb_font_t font = xcb_generate_id(connection);
        xcb_void_cookie_t cookie = xcb_open_font_checked(connection, font, uint16_t(std::strlen(name)), name);
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            std::free(error);
            continue;
        }
        return font;
    }
    return XCB_NONE;
}

// Where the frame lies in a window: fitted the way the client fits a video into its cell (aspect kept, centred,
// integer steps).
struct FittedFrame
{
    int x0 = 0;
    int y0 = 0;
    int w = 0;
    int h = 0;
};

FittedFrame fitFrame(int width, int height)
{
    FittedFrame f{0, 0, width, height};
    if (int64_t(SimVideoPainter::kFrameWidth) * height >= int64_t(width) * SimVideoPainter::kFrameHeight) {
        f.h = int(int64_t(SimVideoPainter::kFrameHeight) * width / SimVideoPainter::kFrameWidth);
        f.y0 = (height - f.h) / 2;
    } else {
        f.w = int(int64_t(SimVideoPainter::kFrameWidth) * height / SimVideoPainter::kFrameHeight);
        f.x0 = (width - f.w) / 2;
    }
    return f;
}

// The face as an oval with two eyes, in the fitted frame, so the client's boxes land on it.
void drawFace(xcb_connection_t *connection, xcb_window_t window, xcb_gcontext_t gc, int width, int height,
              const SimVideoPainter::FaceBox &box)
{
    const FittedFrame f = fitFrame(width, height);
    const int x0 = f.x0;
    const int y0 = f.y0;
    const int w = f.w;
    const int h = f.h;
    const int left = x0 + w * box.left / 10000;
    const int top = y0 + h * box.top / 10000;
    const int faceWidth = x0 + w * box.right / 10000 - left;
    const int faceHeight = y0 + h * box.bottom / 10000 - top;
    if (faceWidth <= 0 || faceHeight <= 0)
        return;
    uint32_t skin = kOpaque | 0xe8b896;
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &skin);
    constexpr int kFullCircle = 360 * 64;
    const xcb_arc_t oval = {int16_t(left), int16_t(top), uint16_t(faceWidth), uint16_t(faceHeight), 0, kFullCircle};
    xcb_poly_fill_arc(connection, window, gc, 1, &oval);
    uint32_t dark = kOpaque | 0x302020;
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &dark);
    const int eye = qMax(2, faceWidth / 8);
    const xcb_arc_t eyes[] = {{int16_t(left + faceWidth * 3 / 10 - eye / 2), int16_t(top + faceHeight * 2 / 5),
                               uint16_t(eye), uint16_t(eye), 0, kFullCircle},
                              {int16_t(left + faceWidth * 7 / 10 - eye / 2), int16_t(top + faceHeight * 2 / 5),
                               uint16_t(eye), uint16_t(eye), 0, kFullCircle}};
    xcb_poly_fill_arc(connection, window, gc, 2, eyes);
}

// The strokes on a shared screen, scaled with the frame: round ends and joins, as a pen draws.
void drawMarks(xcb_connection_t *connection, xcb_window_t window, xcb_gcontext_t gc, int width, int height,
               const std::vector<SimVideoPainter::Mark> &marks)
{
    const FittedFrame f = fitFrame(width, height);
    if (f.w <= 0 || f.h <= 0)
        return;
    for (const SimVideoPainter::Mark &mark : marks) {
        if (mark.points.empty())
            continue;
        std::vector<xcb_point_t> points;
        points.reserve(mark.points.size() + 1);
        for (const auto &point : mark.points)
            points.push_back({int16_t(f.x0 + int64_t(f.w) * point.first / 1000),
                              int16_t(f.y0 + int64_t(f.h) * point.second / 1000)});
        const uint32_t lineWidth =
            uint32_t(qMax<int64_t>(1, int64_t(mark.width) * f.w / SimVideoPainter::kContentFrameWidth));
        const uint32_t values[] = {kOpaque | mark.colour, lineWidth, XCB_CAP_STYLE_ROUND, XCB_JOIN_STYLE_ROUND};
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND | XCB_GC_LINE_WIDTH | XCB_GC_CAP_STYLE | XCB_GC_JOIN_STYLE,
                      values);
        if (points.size() == 1) {
            // A click is a dot (a line of no length draws nothing at this width).
            const uint16_t side = uint16_t(qMax<uint32_t>(lineWidth, 3));
            const xcb_arc_t dot = {
                int16_t(points.front().x - side / 2), int16_t(points.front().y - side / 2), side, side, 0, 360 * 64};
            xcb_poly_fill_arc(connection, window, gc, 1, &dot);
            continue;
        }
        xcb_poly_line(connection, XCB_COORD_MODE_ORIGIN, window, gc, uint32_t(points.size()), points.data());
    }
    const uint32_t thin = 0;
    xcb_change_gc(connection, gc, XCB_GC_LINE_WIDTH, &thin);
}

// One frame into one window; false when the id is not a window of this server.
bool drawFrame(xcb_connection_t *connection, xcb_font_t font, const SimVideoPainter::Stream &stream, uint64_t frame)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, stream.renderId), nullptr);
    if (!geometry)
        return false;
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    if (width <= 0 || height <= 0)
        return true;

    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t background = colourOf(stream.name);
    uint32_t values[] = {background, kOpaque, 0};
    uint32_t mask = XCB_GC_FOREGROUND | XCB_GC_BACKGROUND;
    if (font != XCB_NONE) {
        mask |= XCB_GC_FONT;
        values[2] = font;
    }
    xcb_create_gc(connection, gc, stream.renderId, mask, values);

    const xcb_rectangle_t whole = {0, 0, uint16_t(width), uint16_t(height)};
    xcb_poly_fill_rectangle(connection, stream.renderId, gc, 1, &whole);

    // A white bar sweeping from left to right, a quarter of a width per second.
    const int barWidth = qMax(8, width / 10);
    const int step = qMax(1, width / 20);
    const int x = int((frame * uint64_t(step)) % uint64_t(width + barWidth)) - barWidth;
    uint32_t white = kOpaque | 0xffffff;
    xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &white);
    const xcb_rectangle_t bar = {int16_t(x), 0, uint16_t(barWidth), uint16_t(height)};
    xcb_poly_fill_rectangle(connection, stream.renderId, gc, 1, &bar);

    if (stream.face)
        drawFace(connection, stream.renderId, gc, width, height, *stream.face);
    if (!stream.marks.empty())
        drawMarks(connection, stream.renderId, gc, width, height, stream.marks);

    if (font != XCB_NONE) {
        const std::string label = latin1Of(stream.name);
        uint32_t textColours[] = {kOpaque | 0xffffff, kOpaque};
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND, textColours);
        xcb_image_text_8(connection, uint8_t(label.size()), stream.renderId, gc, 10, 20, label.c_str());
    }
    xcb_free_gc(connection, gc);
    return true;
}

} // namespace

SimVideoPainter::~SimVideoPainter()
{
    stop();
}

bool SimVideoPainter::canDraw()
{
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

void SimVideoPainter::setStreams(std::vector<Stream> streams)
{
    if (!canDraw())
        return;
    if (streams.empty()) {
        stop();
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_streams = std::move(streams);
    if (!m_thread.joinable()) {
        m_stopping = false;
        m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void SimVideoPainter::stop()
{
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_streams.clear();
        finished = std::move(m_thread);
    }
    m_wake.notify_all();
    if (finished.joinable())
        finished.join();
}

void SimVideoPainter::run()
{
    // A connection of our own: the client's toolkit owns its connection and its thread.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_font_t font = openFont(connection);
    uint64_t frame = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        const std::vector<Stream> streams = m_streams;
        lock.unlock();
        for (const Stream &stream : streams) {
            if (drawFrame(connection, font, stream, frame))
                ++m_framesDrawn;
        }
        xcb_flush(connection);
        // Errors of windows that went away between the check and the drawing arrive as events: drop them.
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            std::free(event);
        ++frame;
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(kFrameIntervalMs), [this] { return m_stopping; });
    }
    lock.unlock();
    if (font != XCB_NONE)
        xcb_close_font(connection, font);
    xcb_disconnect(connection);
}
