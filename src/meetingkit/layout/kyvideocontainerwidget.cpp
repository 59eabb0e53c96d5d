/*
 * Stream records come in from the meeting window, are matched to pooled cells by render id and go
 * to MeetingLayout, and frames then reach those cells through an index keyed by source id. The
 * current mode and page live in the layout, while this widget remembers the pair to go back to
 * when locked mode 8 ends. Changes of mode save the current pair first, but not while locked, so
 * the way back survives. The index must follow the cells: it is rebuilt after records are bound
 * and after a finished layout pass, and emptied when the cells are cleared.
 */
#include "kyvideocontainerwidget.h"

#include "kyrendermanager.h"
#include "logmessage.h"
#include "videocell.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QVariant>

namespace {

// The host widget is stored under this dynamic property by setProxyWidget, so cells can find it
// without knowing this class.
constexpr auto kProxyProperty = "ky.video.proxy.widget";

// Modes that start again at page 1 when setLayoutMode enters them. Modes 1, 6 and 8 are left out
// and keep the current page, so locking a cell on page 3 stays on page 3.
bool resetsPage(int mode)
{
    return mode == 0 || mode == 2 || mode == 3 || mode == 4 || mode == 5;
}

} // namespace

// The area is a native window in a translucent top-level: what it leaves unpainted (beside a centred last row, a short
// last page) would show the desktop through the meeting window, or garbage without a compositing manager. It paints
// its background itself, opaque, wherever no cell lies.
void KyVideoContainerWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Source mode replaces the pixels, alpha included, instead of blending over what the
    // translucent window held before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
}

KyVideoContainerWidget::KyVideoContainerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KyVideoContainerWidget"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    // Black through the palette rather than a style sheet: pooled cells move in and out of this widget on every
    // page, and a style sheet here would re-polish each cell's whole overlay tree on every move.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_layout = new MeetingLayout(this, 0);
    // Page after page takes the same pooled cells back: they wait hidden here, native windows and all.
    m_layout->setRecyclesInPlace(true);
    connect(m_layout, &MeetingLayout::sigPrepareLayoutFinish, this, &KyVideoContainerWidget::sigPrepareLayoutFinish);
    // The index is rebuilt before the signal goes out, so whoever reacts to the finished layout
    // already gets frames for the new cells.
    connect(m_layout, &MeetingLayout::sigDoLayoutFinished, this, [this] {
        _rebuildSourceIndex();
        emit sigVideoLayoutFinished();
    });
    connect(m_layout, &MeetingLayout::sigContentZoomEnable, this, &KyVideoContainerWidget::sigContentZoomEnable);
}

KyVideoContainerWidget::~KyVideoContainerWidget()
{
    // The cells go back to the render pool before the layout (and this widget's children) go.
    m_layout->clearItems();
    m_layout->deleteLater();
}

int KyVideoContainerWidget::layoutMode() const
{
    return m_layout->layoutMode();
}

int KyVideoContainerWidget::layoutPageNum() const
{
    return m_layout->layoutPageNum();
}

int KyVideoContainerWidget::layoutPageCount() const
{
    return m_layout->layoutPageCount();
}

int KyVideoContainerWidget::itemCount() const
{
    return m_layout->count();
}

bool KyVideoContainerWidget::isPagingEnabled() const
{
    // Reads as off while a cell is locked, but m_pagingEnabled itself is untouched, so the old
    // setting is back as soon as the lock ends.
    return m_pagingEnabled && layoutMode() != kLockedMode;
}

void KyVideoContainerWidget::cellAt(KyCellHit &hit)
{
    m_layout->cellAt(hit);
}

void KyVideoContainerWidget::_setPage(int page)
{
    m_layout->setLayoutPageNum(page);
}

// --- modes and pages ------------------------------------------------------------------------------------------------

void KyVideoContainerWidget::setLayoutMode(int mode, bool paging)
{
    // The way back is saved only when leaving an unlocked mode. Locking again while locked would
    // otherwise store mode 8 as the mode to return to, and the lock could not be left.
    if (layoutMode() != kLockedMode) {
        m_lastLayoutMode = layoutMode();
        m_lastPageNum = layoutPageNum();
    }
    // Locking ignores `paging`, because the flag in force before the lock is passed back in when
    // the cell is released.
    if (mode != kLockedMode)
        m_pagingEnabled = paging;
    // The page is read before the mode changes and written after it. A mode outside the cases
    // below keeps its page: on page 3, mode 12 becomes mode 1 with paging on, still on page 3,
    // whatever `paging` said.
    int page = layoutPageNum();
    if (resetsPage(mode)) {
        page = 1;
    } else if (mode == kPagedGallery) {
        mode = 1;
        m_pagingEnabled = true;
    } else if (mode == kNoLayout) {
        // No layout means no cells, and the index goes with them so that late frames find nothing
        // to draw into.
        m_layout->clearItems();
        m_cellsBySource.clear();
        page = 1;
    }
    m_layout->setLayoutMode(mode);
    _setPage(page);
}

// Moves one step along the layout button's cycle. With content it runs 0 or 2, 3, 4, 5, 6 and back
// to 0; without content, 0 and 2 go to the gallery and the other modes to 0. Returns true after
// such a step. From a locked cell it returns false instead, having already announced the release
// through sigUnlockedCell with a layout request.
bool KyVideoContainerWidget::autoLayoutMode()
{
    logMessage("[KyVCW]", 2, "autoLayoutMode last mode:%d, videoCount:%d", m_lastLayoutMode, itemCount());
    const bool hasContent = m_layout->contentCell() != nullptr;
    const int mode = layoutMode();
    if (mode == kLockedMode) {
        const int last = m_lastLayoutMode;
        int newMode = last;
        int newPage = m_lastPageNum;
        // The button releases the lock and takes a step at once, rather than going back to the
        // view before it. Locked from mode 0 without content, it goes to gallery page 2; with
        // content, to mode 3 on page 1. From mode 1 it goes to the first page. Other modes come
        // back as they were, with their page.
        if (last == 0) {
            newMode = hasContent ? 3 : 1;
            newPage = hasContent ? 1 : 2;
        } else if (last == 1) {
            newMode = 0;
            newPage = 1;
        }
        setLayoutMode(newMode, m_pagingEnabled);
        // Set again after setLayoutMode, which puts several modes on page 1 and would lose the
        // remembered page.
        _setPage(newPage);
        emit sigUnlockedCell(true);
        return false;
    }
    int newMode = 0;
    bool paging = false;
    int page = layoutPageNum();
    if (hasContent) {
        switch (mode) {
        case 0:
        case 2:
            newMode = 3;
            break;
        case 3:
            newMode = 4;
            break;
        case 4:
            newMode = 5;
            break;
        case 5:
            newMode = 6;
            break;
        default:
            newMode = 0;
            break;
        }
    } else if (mode == 0) {
        newMode = 1;
        paging = true;
        // The gallery starts on page 2 because page 1 belongs to mode 0, the first page.
        page = 2;
    } else if (mode == 2) {
        newMode = 1;
        page = 2;
    }
    // The page goes in before the mode because setLayoutMode reads it back and keeps it for mode
    // 1. From mode 0 without content, page 2 is set here and is still 2 afterwards, while the
    // modes in resetsPage end on page 1 regardless.
    _setPage(page);
    setLayoutMode(newMode, paging);
    return true;
}

// Restores the remembered mode and page and passes `requestLayout` on to the listeners of
// sigUnlockedCell. Callers check that the current mode is 8 first. The page is set last, since the
// mode change may have put it back to 1.
void KyVideoContainerWidget::_leaveLocked(bool requestLayout)
{
    const int page = m_lastPageNum;
    setLayoutMode(m_lastLayoutMode, m_pagingEnabled);
    _setPage(page);
    emit sigUnlockedCell(requestLayout);
}

// Replaces the mode to return to, then releases the cell if one is locked. Mode 16 means no
// replacement, so the mode from before the lock is used. Mode 12 also works, as setLayoutMode
// turns it into mode 1 with paging.
void KyVideoContainerWidget::leaveLockedMode(int mode, bool requestLayout)
{
    if (mode != kNoLayout)
        m_lastLayoutMode = mode;
    if (layoutMode() == kLockedMode)
        _leaveLocked(requestLayout);
}

void KyVideoContainerWidget::pageToHome()
{
    // A locked cell is released straight into mode 0, with no layout request. The page it was
    // locked on may show up for a moment in the layout's state, but page 1 is set at the end of
    // this method.
    m_lastLayoutMode = 0;
    if (layoutMode() == kLockedMode)
        _leaveLocked(false);
    // By now a lock is gone, so this saves the mode and page being left. The layout is then set
    // directly, since setLayoutMode would save them a second time.
    if (layoutMode() != kLockedMode) {
        m_lastLayoutMode = layoutMode();
        m_lastPageNum = layoutPageNum();
    }
    m_pagingEnabled = true;
    m_layout->setLayoutMode(0);
    _setPage(1);
}

// Ends in gallery mode 1 with paging on, whatever the mode was. The new page is not compared with
// layoutPageCount() here, so the caller decides whether there is a next page.
bool KyVideoContainerWidget::updateNextPage()
{
    const int page = layoutPageNum();
    const int mode = layoutMode();
    logMessage("[KyVCW]", 2, "update next page, last num:%d, layout mode:%d", page, mode);
    int newPage = page;
    // First page, gallery and locked cell count on from the current page: mode 0 on page 1 gives
    // page 2. Content modes 3 to 6 take the place of page 1, so their next page is 2. Other modes
    // keep their page number.
    if (mode == 0 || mode == 1 || mode == kLockedMode)
        newPage = page + 1;
    else if (mode >= 3 && mode <= 6)
        newPage = 2;
    if (mode != kLockedMode) {
        m_lastLayoutMode = mode;
        m_lastPageNum = page;
    }
    m_pagingEnabled = true;
    m_layout->setLayoutMode(1);
    _setPage(newPage);
    return true;
}

// Goes back one page from the gallery or a locked cell; in other modes, or on gallery page 1, it
// changes nothing and returns false. Page 1 is shown in mode 0, later pages in mode 1: from page 3
// to page 2 the gallery stays, from page 2 to page 1 it becomes mode 0.
bool KyVideoContainerWidget::updatePrePage()
{
    const int page = layoutPageNum();
    const int mode = layoutMode();
    logMessage("[KyVCW]", 2, "update pre page, last num:%d, layout mode:%d", page, mode);
    if (!((mode == 1 && page > 1) || mode == kLockedMode))
        return false;
    // Page 1 is the first page there is: a locked cell on page 1 goes back to it, not below.
    const int newPage = qMax(1, page - 1);
    setLayoutMode(newPage == 1 ? 0 : 1, true);
    _setPage(newPage);
    return true;
}

// --- streams --------------------------------------------------------------------------------------------------------

void KyVideoContainerWidget::setVideoStreamList(const QVector<PyxaSDK::KyVideoStreamInfo> &streams)
{
    KyRenderManager *pool = KyRenderManager::instance();
    QVector<VideoCell *> cells;
    cells.reserve(streams.size());
    for (const PyxaSDK::KyVideoStreamInfo &record : streams) {
        auto *cell = static_cast<VideoCell *>(pool->videoCell(record.renderId));
        // A record whose render id has no cell in the pool is left out, so the layout can get
        // fewer cells than there were records.
        if (!cell)
            continue;
        // Pooled cells come back here list after list. Without the unique connection, one
        // annotation action would be forwarded as many times as the cell had been bound.
        connect(cell, &VideoCell::sigAnnotationCellAction, this, &KyVideoContainerWidget::sigAnnotationCellAction,
                Qt::UniqueConnection);
        if (record.streamFlags & MeetingLayout::kLocalStreamFlag) {
            cell->setAvatarEnabled(true);
            logMessage("[UILayout]", 2, "%s, local callUri: %s, displayname:%s",
                       "KyVideoContainerWidget::setVideoStreamList",
                       qUtf8Printable(VideoCell::recordText(record.callUri)),
                       qUtf8Printable(VideoCell::recordText(record.displayName)));
        }
        cell->suspendUpdates();
        cell->setVideoInfo(record);
        cells.append(cell);
    }
    m_layout->setVideoCells(cells);

    // Read after the cells are handed over, together with the content cell, so the focus rule
    // below sees the new set of cells.
    const int mode = layoutMode();
    const int page = layoutPageNum();
    const bool hasContent = m_layout->contentCell() != nullptr;
    if (VideoCell *speaker = m_layout->speakerCell()) {
        // Decides whether the active speaker is highlighted. Mode 2 does so only beside content,
        // modes 3, 4 and 8 not at all. The others do on page 2, and on page 1 with content or in
        // mode 1: mode 0 on page 1 without content gives false, mode 1 on page 3 too.
        bool focus = false;
        if (mode == 2)
            focus = hasContent;
        else if (mode != 3 && mode != 4 && mode != kLockedMode)
            focus = page == 2 || (page == 1 && (hasContent || mode == 1));
        speaker->setFocusActiveSpeaker(focus);
    }
    // The content cell may be a different one now, so the stored watermark is applied to it again.
    if (VideoCell *content = m_layout->contentCell())
        content->setWatermarkText(VideoCell::recordText(m_watermarkInfo.watermarkText), false);
    // Done here as well as after the layout pass, so frames that arrive in between already find
    // the newly bound cells.
    _rebuildSourceIndex();
}

// Shows the local stream. A local cell that is already laid out just takes the new record;
// otherwise the pool's cell for the render id becomes the one cell of the layout. If the pool has
// none, the information is still stored. The index is rebuilt because a new record can change the
// cell's source id.
void KyVideoContainerWidget::setLocalVideoInfo(const KyLocalVideoInfo &info)
{
    m_localVideoInfo = info;
    if (VideoCell *local = m_layout->localCell()) {
        local->setVideoInfo(info.stream);
    } else if (auto *cell = static_cast<VideoCell *>(KyRenderManager::instance()->videoCell(info.stream.renderId))) {
        cell->setVideoInfo(info.stream);
        cell->setAvatarEnabled(false);
        m_layout->setVideoCells({cell});
        cell->setNameVisible(false);
    }
    _rebuildSourceIndex();
}

// Applies just the differences from the last stored information, so frequent reports such as
// microphone energy do not rebind the cell. Without a local cell the information is only stored.
void KyVideoContainerWidget::updateLocalVideoInfo(const KyLocalVideoInfo &info)
{
    if (VideoCell *local = m_layout->localCell()) {
        // `old` refers to the member itself, so the member may be overwritten only at the end;
        // done earlier, each comparison would find no change.
        const KyLocalVideoInfo &old = m_localVideoInfo;
        if (info.stream.audioMute != old.stream.audioMute)
            local->setAudioMuted(info.stream.audioMute);
        if (info.micEnergy != old.micEnergy)
            local->setMicEnergy(info.micEnergy);
        if (VideoCell::recordText(info.stream.displayName) != VideoCell::recordText(old.stream.displayName))
            local->setDisplayName(VideoCell::recordText(info.stream.displayName));
        if (info.vm != old.vm)
            local->setAvatarVisible(info.vm);
        // Only the change to audio only binds the whole record again; the change back passes
        // through the field updates above alone.
        if (info.audioOnly && info.audioOnly != old.audioOnly) {
            // The local stream keeps the rectangle the SDK gave it.
            PyxaSDK::KyVideoStreamInfo record = info.stream;
            const PyxaSDK::KyVideoStreamInfo current = local->videoStreamInfo();
            record.layoutX = current.layoutX;
            record.layoutY = current.layoutY;
            record.float100 = current.float100;
            record.layoutWidth = current.layoutWidth;
            record.layoutHeight = current.layoutHeight;
            local->setVideoInfo(record);
        }
    }
    m_localVideoInfo = info;
}

void KyVideoContainerWidget::setWatermarkInfo(const PyxaSDK::KyWatermarkInfo &info)
{
    m_watermarkInfo = info;
    // The replacement is made in the stored copy, because setVideoStreamList takes the text from
    // there when a content cell turns up later.
    if (info.type == 1)
        m_watermarkInfo.watermarkText = "";
    if (VideoCell *content = m_layout->contentCell())
        content->setWatermarkText(VideoCell::recordText(m_watermarkInfo.watermarkText), false);
}

void KyVideoContainerWidget::setProxyWidget(QWidget *widget)
{
    // The old host's connection must go first. Otherwise its destruction, later on, would clear
    // the property that by then names the new host.
    if (auto *old = property(kProxyProperty).value<QWidget *>())
        disconnect(old, &QObject::destroyed, this, nullptr);
    setProperty(kProxyProperty, QVariant::fromValue(widget));
    // Cells look the host up by this property: it must never name a widget that is gone.
    if (widget)
        connect(widget, &QObject::destroyed, this, [this] { setProperty(kProxyProperty, QVariant()); });
}

// One source can be shown by several cells, so each id holds a list. The guarded pointers turn
// null if a cell is deleted before the next rebuild.
void KyVideoContainerWidget::_rebuildSourceIndex()
{
    m_cellsBySource.clear();
    for (VideoCell *cell : m_layout->videoCells())
        m_cellsBySource[cell->sourceId()].append(cell);
}

void KyVideoContainerWidget::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    // Frames of sources that are not on the current page end here.
    const auto found = m_cellsBySource.constFind(sourceId);
    if (found == m_cellsBySource.cend())
        return;
    for (const QPointer<VideoCell> &cell : *found) {
        // A cell recycled since the index was built shows somebody else by now.
        if (!cell || cell->sourceId() != sourceId)
            continue;
        // The local preview follows the user's own flipping setting; other cells follow the flag
        // that came with the frame.
        const bool mirrored = cell->isLocalPreview() ? m_localVideoInfo.flipping : frame.mirror;
        cell->onVideoFrame(frame, mirrored);
    }
}

// --- forwarders -----------------------------------------------------------------------------------------------------

void KyVideoContainerWidget::clearItems()
{
    m_layout->clearItems();
    m_cellsBySource.clear();
}

void KyVideoContainerWidget::setLayoutFlag(bool suspendFaces)
{
    m_layout->setFaceSuspended(suspendFaces);
}

void KyVideoContainerWidget::setHasContent(bool hasContent)
{
    m_layout->setHasContent(hasContent);
}

void KyVideoContainerWidget::setLayoutPageCount(int count)
{
    m_layout->setLayoutPageCount(count);
}

void KyVideoContainerWidget::clearAllFaces()
{
    m_layout->clearAllFaces();
}

void KyVideoContainerWidget::setAnnotationState(QWidget *toolBar, bool on, bool mode)
{
    m_layout->setAnnotationState(toolBar, on, mode);
}

void KyVideoContainerWidget::reloadAnnotations()
{
    for (VideoCell *cell : m_layout->videoCells())
        cell->reloadAnnotation();
}

void KyVideoContainerWidget::takeSnapshots(const QString &dir)
{
    for (VideoCell *cell : m_layout->videoCells())
        cell->takeSnapshot(dir);
}

void KyVideoContainerWidget::setContentDragBlocked(bool blocked)
{
    // Applies to the content cell of this moment. Without one the call has no effect and is not
    // remembered for a later cell; the same goes for the zoom mode below.
    if (VideoCell *content = m_layout->contentCell())
        content->setDragBlocked(blocked);
}

void KyVideoContainerWidget::setContentZoomMode(int mode)
{
    if (VideoCell *content = m_layout->contentCell())
        content->setZoomMode(mode);
}

PyxaSDK::KyVideoStreamInfo KyVideoContainerWidget::contentVideoInfo() const
{
    VideoCell *content = m_layout->contentCell();
    // Callers get a default record when there is no content, not an error.
    return content ? content->videoStreamInfo() : PyxaSDK::KyVideoStreamInfo();
}

PyxaSDK::KyVideoStreamInfo KyVideoContainerWidget::firstVideoInfo() const
{
    // The count is checked first, so the layout is not asked for a first cell when it is empty.
    VideoCell *first = m_layout->count() > 0 ? m_layout->firstVideoCell() : nullptr;
    return first ? first->videoStreamInfo() : PyxaSDK::KyVideoStreamInfo();
}

// --- local recording ------------------------------------------------------------------------------------------------

KyRectProportion KyVideoContainerWidget::getVideoCellRectProportion(const QString &callUri, bool isContent)
{
    return m_layout->getVideoCellRectProportion(callUri, isContent);
}

VideoCell *KyVideoContainerWidget::recordFullScreenVideoCell()
{
    const int mode = layoutMode();
    // Only modes 8 and 14 have a cell that counts as full screen. In other modes the caller gets
    // null and has to work with recordVideoCells instead.
    if (mode == kLockedMode || mode == 14)
        return m_layout->firstVideoCell();
    logMessage("[KyVCW]", 2, "%s currentLayoutMode is %d, don't have fullscreen videoCell",
               "KyVideoContainerWidget::recordFullScreenVideoCell", mode);
    return nullptr;
}

QVector<VideoCell *> KyVideoContainerWidget::recordVideoCells()
{
    return m_layout->videoCells();
}
