#pragma once

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// The local camera of the simulator and the SDK's AI video effects on it. The camera picture is synthetic and of
// known shape: a 16-pixel checkerboard background and a person (a striped torso and a face oval with two eyes), so
// the effects work for real without any model:
//   - virtual background: mode 1 blurs the background region, mode 2 puts the picture last given to setImage there
//     (scaled to fill, centred);
//   - beauty (styles 1..3, acting together): smooth blurs the face by level, whiten lifts it towards white, blush
//     tints it pink; style 0 switches every beauty style off;
//   - filter (styles 1..20): a fixed colour matrix per style, blended with the picture by level; style 0 is none;
//   - flip mirrors the result.
// While the camera runs (start .. stop) a thread of its own, on real time, renders five frames a second, hands each
// one to the frame sink as I420 and draws it, fitted, into every surface added that is a real X window.
class SimPreview
{
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static constexpr int kFrameIntervalMs = 200;

    // The person in the picture: the face oval and the torso rectangle.
    static constexpr int kFaceCentreX = 320;
    static constexpr int kFaceCentreY = 130;
    static constexpr int kFaceRadiusX = 60;
    static constexpr int kFaceRadiusY = 75;
    static constexpr int kTorsoLeft = 200;
    static constexpr int kTorsoTop = 215;
    static constexpr int kTorsoRight = 440;

    // Y, U and V planes one after the other; valid for the duration of the call.
    using FrameSink = std::function<void(const uint8_t *i420, uint32_t size, int width, int height)>;

    SimPreview() = default;
    ~SimPreview();
    SimPreview(const SimPreview &) = delete;
    SimPreview &operator=(const SimPreview &) = delete;

    void setSink(FrameSink sink);
    void start();
    void stop();
    bool isRunning() const;
    void addSurface(uint32_t renderId);
    void removeSurface(uint32_t renderId);

    void setMode(int mode);
    // An empty or undecodable picture leaves mode 2 without a replacement (the background shows as it is).
    void setImage(const std::string &path);
    void setBeauty(int style, int level);
    void setFilter(int style, int level);
    void setFlip(bool flip);

    // One picture with the current effects.
    QImage render() const;
    static bool isPerson(int x, int y);
    static bool isFace(int x, int y);

private:
    struct Effects
    {
        int mode = 0;
        QImage picture;
        int beauty[4] = {0, 0, 0, 0};
        int filterStyle = 0;
        int filterLevel = 0;
        bool flip = false;
    };

    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Effects m_effects;             // guarded by m_mutex
    std::set<uint32_t> m_surfaces; // guarded by m_mutex
    FrameSink m_sink;              // guarded by m_mutex
    bool m_running = false;        // guarded by m_mutex
    std::thread m_thread;
};
