#pragma once

#include "faceinfo.h"
#include "ikymeetingrecordlayout.h"
#include "pyxasdkrecords.h"

#include <QLayout>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class VideoCell;

// The result of a hit test on a video area.
struct KyCellHit
{
    QPoint point;
    QString id; // the call URI, "LocalPreviewID" for the local camera, empty when no cell was hit
    bool isContent = false;
    int layoutIndex = 0;
};

// Places a window's video cells. The SDK answers each layout request with stream records that carry their
// rectangles as fractions of the video area, so this layout has no grid of its own: it fits one 16:9 available
// rectangle into its geometry and puts every cell at its fractions of it. Cells keep the SDK's order (layoutIndex);
// a cell that leaves the list is recycled to the render pool. It also answers hit tests, reports cell rectangles as
// fractions for local recording and routes face results to the cells. GUI thread only.
class MeetingLayout : public QLayout
{
    Q_OBJECT

public:
    static constexpr int kLocalStreamFlag = 8;
    static constexpr int kSpeakerStreamFlag = 1;
    static constexpr int kContentStreamFlag = 16;

    MeetingLayout(QWidget *parent, int margin);
    ~MeetingLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    void setLayoutMode(int mode);
    // Cells this layout no longer shows go back to the pool hidden under the layout's widget, which then gets them
    // back without a new native window; clearItems() lets them go from the widget. Off by default.
    void setRecyclesInPlace(bool inPlace) { m_recyclesInPlace = inPlace; }
    int layoutMode() const { return m_layoutMode; }
    void setLayoutPageNum(int page);
    int layoutPageNum() const { return m_pageNum; }
    void setLayoutPageCount(int count);
    int layoutPageCount() const { return m_pageCount; }
    void setMaximized(bool maximized) { m_maximized = maximized; }
    void setFaceSuspended(bool suspended) { m_faceSuspended = suspended; }
    bool isFaceSuspended() const { return m_faceSuspended; }
    VideoCell *localCell() const { return m_localCell; }
    VideoCell *speakerCell() const { return m_speakerCell; }
    VideoCell *contentCell() const { return m_contentCell; }
    QRect availableRect() const { return m_availableRect; }
    bool hasContent() const { return m_hasContent; }

    void setVideoCells(const QVector<VideoCell *> &cells);
    void updateAvailableRectByCell(VideoCell *cell, int count);
    void updateLayout(bool repaintProxy);
    void clearItems();
    void setHasContent(bool hasContent);
    void cellAt(KyCellHit &hit);
    VideoCell *firstVideoCell() const;
    VideoCell *fullScreenFaceCell() const;
    KyRectProportion getVideoCellRectProportion(const QString &callUri, bool isContent) const;
    QVector<VideoCell *> videoCells() const;
    void setAnnotationState(QWidget *toolBar, bool on, bool mode);
    void clearAllFaces();

signals:
    void sigDoLayoutFinished();
    void sigPrepareLayoutFinish();
    void sigContentZoomEnable(bool enable, QString disPlayName);

public slots:
    void onFaceChanged(PyxaSDK::KyFace face);
    void onFaceInfoChanged(QList<FaceInfo> list);
    void onFDChanged(bool on);
    void onEBChanged(bool on);

private:
    void _applyGeometry();
    void _applyCells(const QVector<VideoCell *> &cells);
    void _insertCell(VideoCell *cell);
    void _showCells();
    void _removeHiddenCells();
    void repaintProxy();
    void _repaintProxyWidget();
    bool _isZoomable(VideoCell *cell, bool contentKnown) const;
    int _indexOf(VideoCell *cell) const;
    bool _stackedInOrder(const QVector<VideoCell *> &cells) const;
    VideoCell *_cellAt(int index) const;

    QList<QLayoutItem *> m_items;
    int m_layoutMode = 16;
    int m_pageNum = 1;
    int m_pageCount = 1;
    bool m_localPreviewHit = false;
    int m_fdMode = 0;
    QRect m_availableRect;
    VideoCell *m_localCell = nullptr;
    VideoCell *m_speakerCell = nullptr;
    VideoCell *m_contentCell = nullptr;
    bool m_faceSuspended = false;
    bool m_applying = false;
    bool m_recyclesInPlace = false;
    bool m_hasContent = false;
    bool m_maximized = false;
};
