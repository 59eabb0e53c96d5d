#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Paints a moving test picture with the participant's name into the render surfaces of the streams the simulator
// answered, so a developer sees every cell "receive video" and a test can grab a surface and find a picture in it.
// A render id is drawn into only when it is a real window of the X server the client runs on; under the offscreen
// platform, or without an X display, nothing is drawn at all.
//
// It runs its own thread on real time rather than on the simulated clock: the picture is for eyes and screen grabs,
// and tests that freeze the clock must still see frames. setStreams and stop may be called from any thread; stop
// (and the destructor) joins the thread, so no drawing happens after it returns.
class SimVideoPainter
{
public:
    // A face in the picture, in 1/10000 of the video frame (as face results give it).
    struct FaceBox
    {
        uint16_t left = 0;
        uint16_t top = 0;
        uint16_t right = 0;
        uint16_t bottom = 0;
    };
    // A stroke someone drew over a shared screen: the sharer's screen shows it, so its content video does too.
    // Points in 0..1000 of the frame, the width in frame pixels.
    struct Mark
    {
        uint32_t colour = 0; // 0xrrggbb
        int32_t width = 1;
        std::vector<std::pair<int32_t, int32_t>> points;
    };
    struct Stream
    {
        uint32_t renderId = 0; // an X11 window id
        std::string name;      // UTF-8
        std::optional<FaceBox> face = std::nullopt;
        std::vector<Mark> marks = {};
    };

    // The frame of a camera picture: a window of another shape shows it fitted, with bars, like a real video.
    static constexpr int kFrameWidth = 1280;
    static constexpr int kFrameHeight = 720;
    static constexpr int kContentFrameWidth = 1920; // a shared screen, same shape as a camera's frame

    static constexpr int kFrameIntervalMs = 200; // five frames a second

    SimVideoPainter() = default;
    ~SimVideoPainter();
    SimVideoPainter(const SimVideoPainter &) = delete;
    SimVideoPainter &operator=(const SimVideoPainter &) = delete;

    // Whether this process can draw: an X display is named and the Qt platform is not the offscreen one.
    static bool canDraw();

    // Replaces the streams drawn; an empty list stops the drawing thread.
    void setStreams(std::vector<Stream> streams);
    void stop();

    // Frames drawn into real windows since construction (for tests).
    uint64_t framesDrawn() const { return m_framesDrawn.load(); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Stream> m_streams; // guarded by m_mutex
    bool m_stopping = false;       // guarded by m_mutex
    std::thread m_thread;
    std::atomic<uint64_t> m_framesDrawn{0};
};
