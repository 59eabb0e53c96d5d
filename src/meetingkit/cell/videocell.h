#pragma once

#include "annotation.h"
#include "faceinfo.h"
#include "kyvideocell.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class AudioNameView;
class CellState;
class FaceView;
class KyBlueRectWidget;
class KyVideoCoverProxyWidget;
class KyVideoRenderWidget;
class KyWatermark;

// One tile of a meeting window's video area: the render surface the SDK draws a stream into, and over it, on a
// transparent cover proxy, the background (avatar and state text), the watermark, the name tag, the active-speaker
// frame and, on demand, the face and annotation overlays.
//
// Cells are pooled by the render manager and reused for other participants: setRecycle(true) gives a cell back
// (it leaves its parent and forgets its stream); recycleInPlace() gives it back hidden under its parent, for a video
// area that takes its cells back from the pool again and again (its native window is not made anew each time). The
// cover proxy lives inside the cell while the background shows and moves onto the host widget named by the parent's
// "ky.video.proxy.widget" property while the picture shows, because native video would cover any sibling drawn
// inside the cell. The cell owns the proxy wherever it sits.
//
// Delayed steps (the requesting text, showing the local picture, re-creating the annotation overlay) carry the
// cell's generation, bumped on recycling and on a new participant, so a step meant for a former occupant of the
// cell does nothing. GUI thread only.
class VideoCell : public KyVideoCell
{
    Q_OBJECT

public:
    // Asks for a file name to save a picture to; tests replace it.
    using SaveFileNameFunction =
        std::function<QString(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)>;

    static constexpr const char *kLocalPreviewId = "LocalPreviewID";
    static constexpr int kContentStreamFlag = 0x10;
    static constexpr int kVideoFlowing = 5;
    static constexpr int kVideoRequesting = 2;
    static constexpr int kAudioFileShared = 7;
    static constexpr int kPhoneCallAudioStatus = 5;
    static constexpr int kRequestingTextMs = 3000;
    static constexpr int kLocalPreviewShowMs = 500;
    static constexpr int kLocalPreviewSurfaceMs = 200;
    static constexpr int kAnnotationReloadMs = 1000;

    VideoCell(QWidget *parent, bool plainSurface);
    ~VideoCell() override;

    // Makes KyVideoCell::create build VideoCells. Call once at start-up, before the render manager exists.
    static void registerFactory();
    // Replaces the save dialog (nullptr restores QFileDialog::getSaveFileName).
    static void setSaveFileNameFunction(SaveFileNameFunction function);

    void onVideoFrame(SDKVideoFrameWrapper frame, bool mirrored) override;
    uint32_t renderId() override;
    void setRecycle(bool recycled) override;
    // As setRecycle(true), but the cell stays (hidden) with its parent, which must give it up (setParent(nullptr))
    // before it goes.
    void recycleInPlace();
    void setLocalPreviewMode(bool on) override;

    void setVideoInfo(PyxaSDK::KyVideoStreamInfo record);
    PyxaSDK::KyVideoStreamInfo videoStreamInfo() const;
    QString sourceId() const;
    void suspendUpdates();
    void resumeUpdates();
    bool isLocalPreview() const { return _isLocalPreview; }
    bool isRecycled() const { return _recycled; }
    bool isPlainSurface() const { return _plainSurface; }
    quint64 generation() const { return _generation; }

    void setDisplayName(const QString &name);
    void setNameVisible(bool visible);
    void setAudioMuted(bool muted);
    void setMicEnergy(int percent);
    void setAvatarEnabled(bool enabled);
    void setAvatarVisible(bool visible);
    void setVideoShown(bool shown);
    bool isVideoShown() const { return _videoShown; }
    void setBackgroundForced(bool forced);
    bool isBackgroundForced() const { return _backgroundForced; }
    void setFocusActiveSpeaker(bool focus);

    void setWatermarkText(const QString &text, bool everyCell);
    void setWatermarkVisible(bool on);
    void setWatermarkCorner(bool on);

    void setAnnotationState(QWidget *toolBar, bool on, bool mode);
    Annotation *annotation(QWidget *toolBar, bool mode);
    void reloadAnnotation();
    void setAnnotationVisible(bool visible);
    void setAnnotationOption(bool option);
    Annotation *annotationOverlay() const { return _annotation; }

    void setZoomMode(int mode);
    void setContentZoomEnabled(bool enabled);
    void setDragBlocked(bool blocked);

    // Writes a picture of the cell (video with the watermark over it) into the folder when an annotation overlay
    // exists; returns the file written, or empty.
    QString takeSnapshot(const QString &dir);
    void setSnapshotBlocked(bool blocked) { _snapshotBlocked = blocked; }

    void placeInRect(const QRect &rect);
    bool layoutRectChanged() const;
    bool activeSpeakerChanged() const;
    bool contentFlagChanged() const;
    void setLayoutHidden(bool hidden) { _layoutHidden = hidden; }
    bool isLayoutHidden() const { return _layoutHidden; }
    // Pins the overlays to the cell; `restack` false when the cell already lies where a raise would put it.
    void raiseWithOverlays(bool restack = true);

    FaceView *faceView();
    void hideFaceView();
    void cleanFaces(int all);
    void setFaceList(const QList<FaceInfo> &list);
    void updateFaces(const PyxaSDK::KyFace &face, int level, int mode);

    // The parts, for the window code and tests.
    KyVideoRenderWidget *renderWidget() const { return _render; }
    KyVideoCoverProxyWidget *coverProxy() const { return _proxy; }
    // The overlays, built by the first of these calls when no stream has reached the cell yet.
    CellState *cellState();
    AudioNameView *nameView();
    KyWatermark *watermark();
    KyBlueRectWidget *focusFrame();
    FaceView *existingFaceView() const { return _faceView; }
    // The composed picture: the render surface's window with the watermark over it.
    QPixmap composedPicture();

    // An SDK text of a stream record as a QString (UTF-8).
    static QString recordText(const PyxaSDK::KyString &value) { return QString::fromUtf8(value.c_str(), value.length); }

    // A file name made safe from a participant's display name (KyFileName), "_" when nothing is left.
    static QString safeFileName(const QString &name);

signals:
    void sigAnnotationCellAction(AnnotationAction action, bool isRaised);

public slots:
    void onAnnotationCellAction(AnnotationAction action);
    void onAvatarCacheFinished(QString callUri);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _recycle(bool keepParent);
    void _buildProxy(QWidget *parent);
    void _ensureOverlays();
    void _applyPendingNameHide();
    void _sizeOverlays();
    // The background shows where the picture does not (never in local-preview mode or while the cell is hidden).
    void _showStateForPicture();
    void updateViews();
    void refresh();
    void attachProxyWidget();
    void detachProxyWidget();
    void layoutOverlays();
    void updateAnnotationGeometry();
    void _queryAndSetAvatar();
    void _showStateText(const QString &text, bool top, bool icon);
    void _hideState();
    QWidget *_proxyHost() const;
    QRect _cornerCutout() const;
    void _closeAnnotation();
    bool _isContent(const PyxaSDK::KyVideoStreamInfo &record) const;

    const bool _plainSurface;
    KyVideoRenderWidget *_render = nullptr;
    KyVideoCoverProxyWidget *_proxy = nullptr;
    // Null until the cell is first bound (see _ensureOverlays), together with the three after it.
    CellState *_state = nullptr;
    KyWatermark *_watermark = nullptr;
    AudioNameView *_nameView = nullptr;
    KyBlueRectWidget *_focusFrame = nullptr;
    FaceView *_faceView = nullptr;
    QPointer<Annotation> _annotation;

    PyxaSDK::KyVideoStreamInfo _videoInfo;
    PyxaSDK::KyVideoStreamInfo _pendingInfo;

    bool _annotationFlag = false;
    QPointer<QWidget> _annotationToolBar;
    bool _annotationMode = false;
    bool _nameVisibilitySet = false;
    bool _nameHidePending = false; // given back to the pool: the tag is to be hidden before it shows again
    bool _isLocalPreview = false;
    bool _snapshotBlocked = false;
    bool _backgroundForced = false;
    bool _recycled = false;
    bool _focusActiveSpeaker = false;
    bool _videoShown = false;
    bool _proxyPinned = false;
    bool _proxyHostMissingLogged = false;
    bool _annotationOption = false;
    bool _avatarEnabled = true;
    bool _updatesActive = true;
    int _zoomOffsetX = 0;
    int _zoomOffsetY = 0;
    QSize _zoomRenderSize;
    int _zoomMode = 0;
    bool _layoutHidden = false;
    bool _localPreviewMode = false;
    bool _watermarkEveryCell = false;
    quint64 _generation = 0;
    QPointer<QWidget> _filteredWindow;
};
