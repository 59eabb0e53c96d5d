/*
 * Copies an SDK frame into memory of its own: check, obtain a buffer, memcpy, and only then assign
 * to `out`, which is why a failure leaves it unchanged.
 */
#include "sdkvideoframewrapper.h"

#include "sdkvideoframepool.h"

#include <cstdlib>
#include <cstring>

bool SDKVideoFrameWrapper::copyFrom(const PyxaSDK::KyVideoFrame &frame, SDKVideoFrameWrapper &out,
                                    SDKVideoFramePool *pool)
{
    if (frame.size > kMaxFrameSize || (frame.size > 0 && !frame.data))
        return false;

    QSharedPointer<uint8_t> copy;
    // An empty frame is valid: `copy` stays null, the fields are still filled and the result is
    // true.
    if (frame.size > 0) {
        if (pool) {
            copy = pool->take(frame.size);
        } else if (auto *bytes = static_cast<uint8_t *>(std::malloc(frame.size))) {
            copy = QSharedPointer<uint8_t>(bytes, [](uint8_t *p) { std::free(p); });
        }
        if (!copy)
            return false;
        std::memcpy(copy.data(), frame.data, frame.size);
    }

    out.buffer = copy;
    out.size = frame.size;
    out.width = frame.width;
    out.height = frame.height;
    out.int16 = frame.int16;
    out.int20 = frame.int20;
    out.int24 = frame.int24;
    out.mirror = frame.mirror;
    return true;
}
