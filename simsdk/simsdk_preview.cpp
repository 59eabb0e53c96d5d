// The local camera preview with the AI video effects (SimPreview), and the account's right to use them.

#include "simsdk.h"

void SimSdk::startPreviewSink()
{
    // Frames come from the preview's own thread; shutdown stops it before the callbacks go.
    m_preview.setSink([this](const uint8_t *i420, uint32_t size, int width, int height) {
        IPyxaSDKCallbacks *cb = callbacks();
        if (!cb)
            return;
        KyVideoFrame frame;
        frame.data = const_cast<uint8_t *>(i420);
        frame.size = size;
        frame.width = width;
        frame.height = height;
        cb->onVideoFrameReady(SimLayout::kLocalPreviewId, frame);
    });
}

void SimSdk::reportVirtualBackgroundRight(IPyxaSDKCallbacks &cb, const SimScenario &scenario)
{
    cb.onCanUseVideoVirtualBackground(scenario.server.virtualBackground);
}
