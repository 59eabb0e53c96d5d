/*
 * Recycles malloc blocks from frame to frame: take() hands one out behind a QSharedPointer whose
 * deleter calls giveBack(), which keeps it for a later take() or frees it. m_lock guards the idle
 * list; malloc runs outside it.
 */
#include "sdkvideoframepool.h"

#include <cstdlib>

std::shared_ptr<SDKVideoFramePool> SDKVideoFramePool::create()
{
    // std::make_shared cannot reach the private constructor. A shared owner is required, as take()
    // calls shared_from_this().
    return std::shared_ptr<SDKVideoFramePool>(new SDKVideoFramePool);
}

SDKVideoFramePool::~SDKVideoFramePool()
{
    for (const Block &block : m_idle)
        std::free(block.bytes);
}

QSharedPointer<uint8_t> SDKVideoFramePool::take(uint32_t size)
{
    Block block;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // The newest idle buffer first: it is the likeliest to be still in the processor's cache.
        while (!m_idle.empty() && !block.bytes) {
            const Block candidate = m_idle.back();
            m_idle.pop_back();
            if (candidate.capacity >= size)
                block = candidate;
            else
                std::free(candidate.bytes); // the stream's resolution went up: older buffers are too small
        }
    }
    if (!block.bytes) {
        block.bytes = static_cast<uint8_t *>(std::malloc(size));
        if (!block.bytes)
            return {};
        block.capacity = size;
    }
    std::shared_ptr<SDKVideoFramePool> self = shared_from_this();
    // The deleter ignores its argument and returns `block`, whose capacity may exceed the size
    // asked for: a 100-byte block lent for 80 bytes comes back as 100.
    return QSharedPointer<uint8_t>(block.bytes, [self, block](uint8_t *) { self->giveBack(block); });
}

size_t SDKVideoFramePool::idleCount() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_idle.size();
}

void SDKVideoFramePool::giveBack(Block block)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_idle.size() < kMaxIdle) {
            m_idle.push_back(block);
            return;
        }
    }
    std::free(block.bytes);
}
