#pragma once

#include "pyxasdkrecords.h"

#include <QMetaType>
#include <QSharedPointer>

#include <cstdint>

class SDKVideoFramePool;

// A raw video frame copied out of the SDK's callback so that it can cross threads. Copies of the wrapper share one
// private buffer, freed (or given back to its pool) with the last copy; the frame's geometry fields are copied
// unchanged.
class SDKVideoFrameWrapper
{
public:
    // Frames larger than this are dropped instead of copied.
    static constexpr uint32_t kMaxFrameSize = 0x32A000;

    SDKVideoFrameWrapper() = default;

    // Copies `frame` into a buffer of `pool` (a new one without a pool). False (and `out` untouched) when the frame
    // is larger than kMaxFrameSize, has bytes but no data pointer, or no buffer can be had.
    static bool copyFrom(const PyxaSDK::KyVideoFrame &frame, SDKVideoFrameWrapper &out,
                         SDKVideoFramePool *pool = nullptr);

    const uint8_t *data() const { return buffer.data(); }
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t int16 = 0;
    int32_t int20 = 0;
    int32_t int24 = 0;
    bool mirror = false;

private:
    QSharedPointer<uint8_t> buffer;
};

Q_DECLARE_METATYPE(SDKVideoFrameWrapper)
