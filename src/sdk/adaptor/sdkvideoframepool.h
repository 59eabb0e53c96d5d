#pragma once

#include <QSharedPointer>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Frame buffers of one video stream, reused from frame to frame. A video stream delivers frames of one size many
// times a second; a fresh multi-megabyte block for each costs far more than the copy itself (the allocator maps new
// pages and the kernel zeroes them). A buffer taken from the pool goes back to it when the last holder lets go
// (usually the GUI thread, once the frame is drawn), and the next frame of the stream is copied into it.
//
// Thread-safe: frames are taken on the SDK's callback thread and given back wherever the last copy goes. Buffers
// keep their pool alive, so a pool may be dropped while frames of it are still on their way.
class SDKVideoFramePool : public std::enable_shared_from_this<SDKVideoFramePool>
{
public:
    // Idle buffers kept for the next frames; more come back only while the receiver lags behind, and are freed.
    static constexpr size_t kMaxIdle = 3;

    static std::shared_ptr<SDKVideoFramePool> create();
    ~SDKVideoFramePool();

    SDKVideoFramePool(const SDKVideoFramePool &) = delete;
    SDKVideoFramePool &operator=(const SDKVideoFramePool &) = delete;

    // A buffer of at least `size` bytes (size > 0), idle or newly allocated; null when none can be allocated. Its
    // contents are whatever the previous frame left.
    QSharedPointer<uint8_t> take(uint32_t size);

    // Buffers waiting for the next frame.
    size_t idleCount() const;

private:
    struct Block
    {
        uint8_t *bytes = nullptr;
        uint32_t capacity = 0;
    };

    SDKVideoFramePool() = default;
    void giveBack(Block block);

    mutable std::mutex m_lock;
    std::vector<Block> m_idle;
};
