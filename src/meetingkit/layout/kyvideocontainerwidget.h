#pragma once

#include "annotationaction.h"
#include "ikymeetingrecordlayout.h"
#include "kylocalvideoinfo.h"
#include "meetinglayout.h"
#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class VideoCell;

// The video area of a meeting window. It owns the window's MeetingLayout and the client side of its layout state:
// the mode and page (kept in the layout), the mode and page to return to when a locked cell (mode 8) is released,
// the paging flag and the locked cell's index. It binds the stream records the SDK answers for the window to cells
// of the render pool, steps the layout button's mode cycle, pages, and tells local recording where cells lie.
//
// Layout modes it gives rules to: 0 first page, 1 gallery pages, 2 speaker, 3 to 6 content layouts, 8 one locked
// cell, 12 (input only) paged gallery, 16 no layout. GUI thread only.
class KyVideoContainerWidget : public QWidget, public IKyMeetingRecordLayout
{
    Q_OBJECT

public:
    static constexpr int kNoLayout = 16;
    static constexpr int kLockedMode = 8;
    static constexpr int kPagedGallery = 12;

    explicit KyVideoContainerWidget(QWidget *parent = nullptr);
    ~KyVideoContainerWidget() override;

    void setLayoutMode(int mode, bool paging);
    bool autoLayoutMode();
    void leaveLockedMode(int mode, bool requestLayout);
    void pageToHome();
    bool updateNextPage();
    bool updatePrePage();

    int layoutMode() const;
    int layoutPageNum() const;
    int layoutPageCount() const;
    int itemCount() const;
    bool isPagingEnabled() const;
    int lockedCellIndex() const { return m_lockedCellIndex; }
    void setLockedCellIndex(int index) { m_lockedCellIndex = index; }
    int lastLayoutMode() const { return m_lastLayoutMode; }
    int lastPageNum() const { return m_lastPageNum; }
    void cellAt(KyCellHit &hit);

    void setVideoStreamList(const QVector<PyxaSDK::KyVideoStreamInfo> &streams);
    void setLocalVideoInfo(const KyLocalVideoInfo &info);
    void updateLocalVideoInfo(const KyLocalVideoInfo &info);
    KyLocalVideoInfo localVideoInfo() const { return m_localVideoInfo; }
    void setWatermarkInfo(const PyxaSDK::KyWatermarkInfo &info);
    void setProxyWidget(QWidget *widget);

    void clearItems();
    void setLayoutFlag(bool suspendFaces);
    void setHasContent(bool hasContent);
    void setLayoutPageCount(int count);
    void clearAllFaces();
    void setAnnotationState(QWidget *toolBar, bool on, bool mode);
    void reloadAnnotations();
    void takeSnapshots(const QString &dir);
    void setContentDragBlocked(bool blocked);
    void setContentZoomMode(int mode);
    PyxaSDK::KyVideoStreamInfo contentVideoInfo() const;
    PyxaSDK::KyVideoStreamInfo firstVideoInfo() const;

    KyRectProportion getVideoCellRectProportion(const QString &callUri, bool isContent) override;
    VideoCell *recordFullScreenVideoCell() override;
    QVector<VideoCell *> recordVideoCells() override;

    MeetingLayout *meetingLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

signals:
    void sigVideoLayoutFinished();
    void sigPrepareLayoutFinish();
    void sigContentZoomEnable(bool enable, QString disPlayName);
    void sigUnlockedCell(bool requestLayout);
    void sigAnnotationCellAction(AnnotationAction action, bool isRaised);

public slots:
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame);

private:
    void _setPage(int page);
    void _leaveLocked(bool requestLayout);
    void _rebuildSourceIndex();

    MeetingLayout *m_layout = nullptr;
    int m_lastLayoutMode = kNoLayout;
    PyxaSDK::KyWatermarkInfo m_watermarkInfo;
    KyLocalVideoInfo m_localVideoInfo;
    int m_lockedCellIndex = -1;
    bool m_pagingEnabled = false;
    int m_lastPageNum = 0;
    // Cells by the source id they show, rebuilt after each layout pass, so a frame finds its cells without a scan.
    QHash<QString, QVector<QPointer<VideoCell>>> m_cellsBySource;
};
