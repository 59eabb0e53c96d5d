#pragma once

#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QWidget>

class QScrollArea;
class QWindow;

// The surface a video cell draws through: a native window (a QWindow in a window container) whose id is the render
// id the SDK draws into. Shared content can be zoomed inside a scroll area and dragged with the mouse; the zoom state
// lives in KyContentZoomManager so it survives layout changes. The native window swallows mouse input, so presses,
// releases and double clicks are re-sent to the top-level window and moves arrive there as hover moves.
class KyVideoRenderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KyVideoRenderWidget(QWidget *parent = nullptr);
    ~KyVideoRenderWidget() override;

    // Builds the native surface; a zoomable surface lives in a scroll area.
    void init(bool zoomable);

    WId renderId();
    void setVideoInfo(const PyxaSDK::KyVideoStreamInfo &record);
    // On: applies the zoom manager's current type; off: back to the widget's own size at factor 1.
    void setZoomEnabled(bool on);
    // 0 fit, 1 fill, 2 factor 1.5, 3 factor 2.0. Only for content streams in a zoomable surface.
    void setZoomType(int type, bool recentre, bool force);
    void setDragBlocked(bool blocked);
    void setLocalPreviewHint(bool local);
    bool canDrag() const;
    // Frames are drawn by the SDK straight into the native window.
    void onVideoFrame(const SDKVideoFrameWrapper &frame, bool mirrored);

    // Whether the surface leaves its parent while hidden. Only some systems need it; tests force it.
    void setDetachOnHide(bool detach) { m_detachOnHide = detach; }
    bool detachOnHide() const { return m_detachOnHide; }

    QWindow *renderWindow() const { return m_window; }
    QWidget *surface() const { return m_surface; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QRect scrollRange() const { return QRect(QPoint(m_minX, m_minY), QPoint(m_maxX, m_maxY)); }
    QPoint scrollPosition() const { return QPoint(m_posX, m_posY); }

signals:
    void sigContentZoomRect(QSize &rect);
    void sigContentZoomMove(QPoint &point);
    // The surface was made again with another native window: the SDK must draw into the new id from now on.
    void sigRenderIdChanged(WId oldId, WId newId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool _isContent() const;
    // The factor that fills this widget with the picture; false when the picture size is unknown.
    bool _fillFactor(float *factor) const;
    void _setZoomMulti(int w, int h, float factor, bool recentre);
    void _emitZoomRectLater();
    void _emitZoomMoveLater();
    void _forwardMouse(QMouseEvent *event);
    void _setGrabCursor(bool on);
    // A native window cannot move to another X screen: when this widget's window lies on one, the surface's window
    // is made again there (a new render id).
    void _followWindowScreen();
    // Gives a render window that was made on its own to the native window the container would have given it.
    void _adoptRenderWindow();

    QWindow *m_window = nullptr;
    QWidget *m_surface = nullptr;
    WId m_lastRenderId = 0;
    bool m_detachOnHide = false;
    bool m_zoomable = false;
    PyxaSDK::KyVideoStreamInfo m_videoInfo;
    QScrollArea *m_scrollArea = nullptr;
    bool m_dragging = false;
    int m_lastGlobalX = 0;
    int m_lastGlobalY = 0;
    bool m_zoomEnabled = false;
    bool m_dragBlocked = false;
    int m_posX = 0;
    int m_posY = 0;
    int m_maxX = 0;
    int m_minX = 0;
    int m_maxY = 0;
    int m_minY = 0;
};
