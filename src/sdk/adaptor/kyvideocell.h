#pragma once

#include "sdkvideoframewrapper.h"

#include <QWidget>

#include <cstdint>
#include <functional>

// A video cell: a widget whose drawing surface is a native window the SDK renders into, identified by that window's
// id (the render id). The meeting kit implements it (VideoCell) and registers the factory at start-up; the render
// manager only knows this interface, so the SDK layer never links the meeting kit. Cells are widgets: GUI thread,
// closed and deleted like any widget (deferred deletion while events may still reach them).
class KyVideoCell : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<KyVideoCell *(QWidget *parent, bool plainSurface)>;

    // The registered factory's cell, or nullptr while none is registered. A plain surface has no content-zoom
    // scroll area.
    static KyVideoCell *create(QWidget *parent, bool plainSurface);
    // Replaces the factory; nullptr removes it. GUI thread.
    static void setFactory(Factory factory);
    static bool hasFactory();

    // A raw frame and whether to mirror it; the SDK draws natively, so cells may ignore it.
    virtual void onVideoFrame(SDKVideoFrameWrapper frame, bool mirrored) = 0;
    // The native window id of the drawing surface (created on first use).
    virtual uint32_t renderId() = 0;
    // True gives the cell back to the pool (it leaves its parent and forgets its stream); false hands it out.
    virtual void setRecycle(bool recycled) = 0;
    // A cell showing the local camera outside a meeting (the video settings preview).
    virtual void setLocalPreviewMode(bool on) = 0;

signals:
    // The drawing surface got another native window (it was moved to another X screen): the SDK must be told.
    void renderIdChanged(uint32_t oldId, uint32_t newId);

protected:
    explicit KyVideoCell(QWidget *parent = nullptr);
};
