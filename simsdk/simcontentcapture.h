#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Local shared content as the SDK captures it: a screen (whole or a region) or another application's window is
// grabbed from the X server a few times a second (GetImage on a connection of its own); a network stream or a
// camera gives a moving test picture naming its source, and so does a video file (a media file given a size), with
// the caption the playback sets (the file name and position). Every frame is drawn, scaled to fit, into the content
// render target the client handed over when that is a real window of the server, as the SDK shows local content.
//
// Under the offscreen platform, or without an X display, nothing is grabbed or drawn; the state still follows the
// calls. With PYXA_SIM_CONTENT_DUMP=<file>, each frame is also written to that file as a binary PPM.
//
// Runs its own thread on real time (like the video painter). Any thread may call the methods; stop (and the
// destructor) joins the thread, so no frame is taken after it returns.
class SimContentCapture
{
public:
    enum Type { Screen = 0, AppWindow = 1, NetworkStream = 2, MediaFile = 3, Camera = 4 };

    struct Source
    {
        int type = Screen;
        std::string name; // screen name, stream URL or camera id (UTF-8)
        uint32_t window = 0;
        int x = 0; // screen region; an empty size is the whole screen
        int y = 0;
        int width = 0;
        int height = 0;
    };

    struct Report
    {
        bool running = false;
        bool paused = false;
        int type = -1;
        std::string source; // the screen name, the window id in decimal, the URL or the camera id
        uint64_t frames = 0;
        int lastWidth = 0;
        int lastHeight = 0;
    };

    static constexpr int kFrameIntervalMs = 200;
    // The size of the test pictures of streams and cameras.
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    SimContentCapture() = default;
    ~SimContentCapture();
    SimContentCapture(const SimContentCapture &) = delete;
    SimContentCapture &operator=(const SimContentCapture &) = delete;

    // Replaces any running capture; the frame count starts again.
    void start(const Source &source);
    void pause();
    void resume();
    // The captured screen region becomes the one with these edges (inclusive, as the client's rectangles give them).
    void updateRegion(const std::string &screenName, int top, int bottom, int left, int right);
    void stop();
    // The text a media file's picture shows (its name and position).
    void setCaption(const std::string &caption);
    // Where frames are shown: the client's content render target (0: none).
    void setTarget(uint32_t renderId);
    Report report() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Source m_source;       // guarded by m_mutex
    Report m_report;       // guarded by m_mutex
    uint32_t m_target = 0; // guarded by m_mutex
    std::string m_caption; // guarded by m_mutex
    bool m_stopping = false;
    std::thread m_thread;
};
