#include "meetinglayout.h"

#include "aifacemanager.h"
#include "logmessage.h"
#include "videocell.h"

#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr auto kProxyProperty = "ky.video.proxy.widget";
constexpr float kHeightOfWidth = 0.5625f;
constexpr float kWidthOfHeight = 1.7777778f;

} // namespace

MeetingLayout::MeetingLayout(QWidget *parent, int margin) : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    AIFaceManager *faces = AIFaceManager::getInstance();
    connect(faces, &AIFaceManager::sigFaceChanged, this, &MeetingLayout::onFaceChanged);
    connect(faces, &AIFaceManager::sigFaceInfoChanged, this, &MeetingLayout::onFaceInfoChanged);
    connect(faces, &AIFaceManager::sigFDMode, this, [this](int mode) { m_fdMode = mode; });
    connect(faces, &AIFaceManager::sigFDChanged, this, &MeetingLayout::onFDChanged);
    connect(faces, &AIFaceManager::sigEBChanged, this, &MeetingLayout::onEBChanged);
}

MeetingLayout::~MeetingLayout()
{
    disconnect(AIFaceManager::getInstance(), nullptr, this, nullptr);
    // The cells are the render pool's: they go back to it rather than down with the window.
    clearItems();
}

void MeetingLayout::addItem(QLayoutItem *item)
{
    if (item && qobject_cast<VideoCell *>(item->widget()))
        m_items.append(item);
}

QLayoutItem *MeetingLayout::itemAt(int index) const
{
    return m_items.value(index, nullptr);
}

QLayoutItem *MeetingLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int MeetingLayout::count() const
{
    return m_items.size();
}

QSize MeetingLayout::sizeHint() const
{
    return QSize(0, 0);
}

QSize MeetingLayout::minimumSize() const
{
    return QSize(0, 0);
}

VideoCell *MeetingLayout::_cellAt(int index) const
{
    QLayoutItem *item = m_items.value(index, nullptr);
    return item ? qobject_cast<VideoCell *>(item->widget()) : nullptr;
}

int MeetingLayout::_indexOf(VideoCell *cell) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->widget() == cell)
            return i;
    }
    return -1;
}

void MeetingLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Every cell shown during a pass activates this layout again; the pass has its rectangle and places the cells
    // itself, so the resize-driven placement waits for a real resize.
    if (m_applying)
        return;
    if (m_maximized)
        QTimer::singleShot(0, this, [this] { _applyGeometry(); });
    else
        _applyGeometry();
}

void MeetingLayout::_applyGeometry()
{
    if (VideoCell *first = firstVideoCell())
        updateAvailableRectByCell(first, m_items.size());
    updateLayout(false);
}

void MeetingLayout::setLayoutMode(int mode)
{
    logMessage("[UILayout]", 2, "%s, cur:%d, update:%d", "MeetingLayout::setLayoutMode", m_layoutMode, mode);
    m_layoutMode = mode;
}

void MeetingLayout::setLayoutPageNum(int page)
{
    logMessage("UI", 2, "(layoutLog)MeetingLayout setLayoutPageNum pageNum:%d", page);
    m_pageNum = page;
}

void MeetingLayout::setLayoutPageCount(int count)
{
    m_pageCount = count;
    if (m_pageNum > count)
        m_pageNum = count;
}

void MeetingLayout::updateAvailableRectByCell(VideoCell *cell, int count)
{
    const QRect r = geometry();
    const int W = r.width();
    const int H = r.height();
    const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
    if (count == 1 && (record.streamFlags & kContentStreamFlag)) {
        m_availableRect = QRect(0, 0, W, H);
        return;
    }
    int w = 0;
    int h = 0;
    if (record.layoutX == 0.0f && record.layoutY == 0.0f) {
        if (W < H) {
            h = int(float(W) * kHeightOfWidth);
            w = W;
            if (h > H) {
                h = H;
                w = int(float(h) * kWidthOfHeight);
            }
        } else {
            w = int(float(H) * kWidthOfHeight);
            h = H;
            if (w > W) {
                w = W;
                h = int(float(w) * kHeightOfWidth);
            }
        }
    } else if (record.layoutY > 0.0f) {
        w = W;
        h = int(float(W) * kHeightOfWidth);
    } else {
        w = int(float(H) * kWidthOfHeight);
        h = H;
        if (w > W) {
            w = W - 1;
            h = int(float(W - 1) * kHeightOfWidth);
        }
    }
    m_availableRect = QRect((W - w) / 2, (H - h) / 2, w, h);
    logMessage("[UILayout]", 2, "%s, layout rect: (%d,%d,%d,%d), result:(%d,%d,%d,%d)",
               "MeetingLayout::updateAvailableRectByCell", r.x(), r.y(), r.width(), r.height(), m_availableRect.x(),
               m_availableRect.y(), m_availableRect.width(), m_availableRect.height());
}

bool MeetingLayout::_isZoomable(VideoCell *cell, bool contentKnown) const
{
    if (!(cell->videoStreamInfo().streamFlags & kContentStreamFlag))
        return false;
    switch (m_layoutMode) {
    case 0:
    case 4:
    case 8:
        return true;
    case 5:
        return m_hasContent;
    case 2:
        return contentKnown;
    default:
        return false;
    }
}

void MeetingLayout::setVideoCells(const QVector<VideoCell *> &cells)
{
    logMessage("[UILayout]", 2, "%s, videoCells:%d, layoutCount:%d", "MeetingLayout::setVideoCells", int(cells.size()),
               int(m_items.size()));
    if (cells.isEmpty()) {
        clearItems();
        QLayout::update();
        return;
    }
    m_applying = true;
    updateAvailableRectByCell(cells.first(), cells.size());
    _applyCells(cells);
    _showCells();
    repaintProxy();
    _removeHiddenCells();
    m_applying = false;
    emit sigDoLayoutFinished();
}

void MeetingLayout::_applyCells(const QVector<VideoCell *> &cells)
{
    bool needsRepaint = false;
    for (QLayoutItem *item : qAsConst(m_items)) {
        auto *cell = qobject_cast<VideoCell *>(item->widget());
        if (!cell)
            continue;
        if (!cells.contains(cell)) {
            // Leaving: given back to the pool at the end of this pass, which hides its name, watermark and frame.
            cell->setLayoutHidden(true);
            needsRepaint = true;
            continue;
        }
        if (cell->isLayoutHidden() || cell->layoutRectChanged()) {
            // A hidden cell shows no tag; the tag's visibility is set before the cell shows.
            if (cell->isVisible())
                cell->setNameVisible(false);
            cell->setWatermarkVisible(false);
            cell->setFocusActiveSpeaker(false);
            needsRepaint = true;
        } else if (cell->activeSpeakerChanged()) {
            cell->setFocusActiveSpeaker(false);
            needsRepaint = true;
        } else if (cell->contentFlagChanged()) {
            cell->setWatermarkVisible(false);
            needsRepaint = true;
        }
    }

    m_localCell = nullptr;
    m_speakerCell = nullptr;
    m_contentCell = nullptr;
    bool zoom = false;
    QString zoomName;
    // Each raise restacks the cell's native surface on the display; the stream list comes again with every layout
    // change, mostly with the cells already lying in its order on top.
    const bool restack = m_layoutMode == 4 || !_stackedInOrder(cells);
    for (VideoCell *cell : cells) {
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        if (record.streamFlags & kLocalStreamFlag)
            m_localCell = cell;
        else if (record.streamFlags & kSpeakerStreamFlag)
            m_speakerCell = cell;
        else if (record.streamFlags & kContentStreamFlag)
            m_contentCell = cell;
        const bool zoomable = _isZoomable(cell, m_contentCell != nullptr);
        if (zoomable) {
            zoom = true;
            zoomName = VideoCell::recordText(record.displayName);
        }
        cell->setContentZoomEnabled(zoomable);
        _insertCell(cell);
        if (m_layoutMode == 4 && cell->videoStreamInfo().isContent) {
            cell->lower();
        } else {
            cell->raiseWithOverlays(restack);
            if (cell->videoStreamInfo().videoState != VideoCell::kVideoFlowing)
                cell->placeInRect(m_availableRect);
        }
    }
    emit sigPrepareLayoutFinish();
    emit sigContentZoomEnable(zoom, zoomName);
    if (needsRepaint && parentWidget())
        _repaintProxyWidget();
}

// Whether `cells`, in their order, are the topmost of their parent's children, other cells aside (a cell not in the
// list is hidden or about to be, and is raised again when it is next taken).
bool MeetingLayout::_stackedInOrder(const QVector<VideoCell *> &cells) const
{
    QWidget *parent = parentWidget();
    if (!parent || cells.isEmpty())
        return false;
    const QSet<VideoCell *> listed(cells.cbegin(), cells.cend());
    int next = cells.size() - 1;
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend() && next >= 0; ++it) {
        if (!(*it)->isWidgetType())
            continue;
        auto *cell = qobject_cast<VideoCell *>(*it);
        if (cell && !listed.contains(cell))
            continue;
        if (cell != cells.at(next))
            return false;
        --next;
    }
    return next < 0;
}

void MeetingLayout::_insertCell(VideoCell *cell)
{
    const int index = cell->videoStreamInfo().layoutIndex;
    cell->setWatermarkCorner(m_layoutMode == 4);
    if (index >= 0 && index < m_items.size()) {
        const int current = _indexOf(cell);
        if (current != index) {
            if (current >= 0) {
                m_items.swapItemsAt(current, index);
            } else {
                cell->hide();
                addChildWidget(cell);
                m_items.insert(index, new QWidgetItem(cell));
            }
        }
    } else if (_indexOf(cell) < 0) {
        cell->hide();
        addChildWidget(cell);
        m_items.append(new QWidgetItem(cell));
    }
    cell->resumeUpdates();
}

void MeetingLayout::_showCells()
{
    for (QLayoutItem *item : qAsConst(m_items)) {
        auto *cell = qobject_cast<VideoCell *>(item->widget());
        if (!cell)
            continue;
        if (cell->isLayoutHidden()) {
            cell->hide();
            continue;
        }
        cell->placeInRect(m_availableRect);
        // The tag first: a cell that comes up shows its tag with it, in one pass over its overlays.
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        const bool hideName = (m_layoutMode == 4 && (record.streamFlags & kContentStreamFlag)) || m_layoutMode == 16 ||
                              (record.typeCode == 14 && VideoCell::recordText(record.displayName).isEmpty());
        cell->setNameVisible(!hideName);
        cell->show();
        cell->setWatermarkVisible(true);
    }
}

void MeetingLayout::_removeHiddenCells()
{
    int removed = 0;
    for (int i = 0; i < m_items.size();) {
        QLayoutItem *item = m_items.at(i);
        auto *cell = qobject_cast<VideoCell *>(item->widget());
        if (cell && !cell->isLayoutHidden()) {
            ++i;
            continue;
        }
        m_items.removeAt(i);
        if (cell && m_recyclesInPlace)
            cell->recycleInPlace();
        else if (cell)
            cell->setRecycle(true);
        delete item;
        ++removed;
    }
    if (removed > 0) {
        // One line per pass, not one per cell given back.
        logMessage("[UILayout]", 2, "%s, recycled:%d", "VideoCell::setRecycle", removed);
        invalidate();
    }
}

void MeetingLayout::_repaintProxyWidget()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // Painted on the next turn of the event loop, once for the whole pass, not inside it.
    if (auto *proxy = parent->property(kProxyProperty).value<QWidget *>())
        proxy->update();
}

void MeetingLayout::repaintProxy()
{
    _repaintProxyWidget();
    invalidate();
    if (QWidget *parent = parentWidget())
        parent->update();
}

void MeetingLayout::updateLayout(bool repaint)
{
    logMessage("[UILayout]", 2, "%s, count:%d", "MeetingLayout::updateLayout", int(m_items.size()));
    if (m_applying)
        return;
    for (QLayoutItem *item : qAsConst(m_items)) {
        auto *cell = qobject_cast<VideoCell *>(item->widget());
        if (cell && !cell->isHidden())
            cell->placeInRect(m_availableRect);
    }
    if (repaint)
        repaintProxy();
    emit sigDoLayoutFinished();
}

void MeetingLayout::clearItems()
{
    m_localCell = nullptr;
    m_speakerCell = nullptr;
    m_contentCell = nullptr;
    logMessage("[UILayout]", 2, "%s", "MeetingLayout::clearItems");
    const bool hadItems = !m_items.isEmpty();
    while (!m_items.isEmpty()) {
        QLayoutItem *item = m_items.takeFirst();
        if (auto *cell = qobject_cast<VideoCell *>(item->widget()))
            cell->setRecycle(true);
        delete item;
    }
    // Cells given back in place leave the widget too: it may go next, and the pool's cells must not go with it.
    if (QWidget *area = parentWidget()) {
        const QList<VideoCell *> kept = area->findChildren<VideoCell *>(QString(), Qt::FindDirectChildrenOnly);
        for (VideoCell *cell : kept) {
            if (cell->isRecycled())
                cell->setRecycle(true);
        }
    }
    if (hadItems && parentWidget())
        _repaintProxyWidget();
}

void MeetingLayout::setHasContent(bool hasContent)
{
    m_hasContent = hasContent;
    bool zoom = false;
    QString zoomName;
    bool contentKnown = false;
    for (QLayoutItem *item : qAsConst(m_items)) {
        auto *cell = qobject_cast<VideoCell *>(item->widget());
        if (!cell)
            continue;
        const bool isContent = cell->videoStreamInfo().streamFlags & kContentStreamFlag;
        contentKnown = contentKnown || isContent;
        if (_isZoomable(cell, contentKnown)) {
            zoom = true;
            zoomName = VideoCell::recordText(cell->videoStreamInfo().displayName);
        }
    }
    emit sigContentZoomEnable(zoom, zoomName);
}

void MeetingLayout::cellAt(KyCellHit &hit)
{
    const bool topmostWins = m_layoutMode == 4 || m_layoutMode == 6;
    for (int i = 0; i < m_items.size(); ++i) {
        VideoCell *cell = _cellAt(i);
        if (!cell || !cell->geometry().contains(hit.point))
            continue;
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        if (record.streamFlags & kLocalStreamFlag) {
            hit.id = QString::fromLatin1(VideoCell::kLocalPreviewId);
            m_localPreviewHit = true;
        } else {
            hit.id = VideoCell::recordText(record.callUri);
            hit.isContent = record.isContent;
            m_localPreviewHit = false;
        }
        hit.layoutIndex = record.layoutIndex;
        if (!topmostWins)
            break;
    }
}

VideoCell *MeetingLayout::firstVideoCell() const
{
    return _cellAt(0);
}

VideoCell *MeetingLayout::fullScreenFaceCell() const
{
    if (m_items.size() != 1 && m_layoutMode != 8)
        return nullptr;
    if (m_items.size() == 1)
        return _cellAt(0);
    if (m_items.size() == 2) {
        for (int i = 0; i < 2; ++i) {
            VideoCell *cell = _cellAt(i);
            if (cell && (cell->sourceId() == QLatin1String(VideoCell::kLocalPreviewId)) == m_localPreviewHit)
                return cell;
        }
    }
    return nullptr;
}

KyRectProportion MeetingLayout::getVideoCellRectProportion(const QString &callUri, bool isContent) const
{
    if (callUri.isEmpty()) {
        logMessage("UI", 2, "%s callUri is empty", "MeetingLayout::getVideoCellRectProportion");
        return {};
    }
    VideoCell *target = nullptr;
    for (int i = 0; i < m_items.size(); ++i) {
        VideoCell *cell = _cellAt(i);
        if (!cell)
            continue;
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        if (VideoCell::recordText(record.callUri) == callUri && bool(record.isContent) == isContent)
            target = cell;
    }
    if (!target) {
        logMessage("UI", 2, "%s can't find targetCell with callUri:%s", "MeetingLayout::getVideoCellRectProportion",
                   qUtf8Printable(callUri));
        return {};
    }
    QWidget *parent = target->parentWidget();
    if (!parent) {
        logMessage("UI", 2, "%s targetCell's parentWidget is null with callUri:%s",
                   "MeetingLayout::getVideoCellRectProportion", qUtf8Printable(callUri));
        return {};
    }
    // A parent of no size (not laid out yet) has no fractions to give.
    const float pw = parent->width();
    const float ph = parent->height();
    KyRectProportion result;
    if (pw > 0) {
        result.left = float(target->x()) / pw;
        result.width = float(target->width()) / pw;
    }
    if (ph > 0) {
        result.top = float(target->y()) / ph;
        result.height = float(target->height()) / ph;
    }
    logMessage("UI", 2,
               "%s videoCell's rect proportion = { left: %f, top: %f, width: %f, height: %f }, videoCell's "
               "parentWidget is %s",
               "MeetingLayout::getVideoCellRectProportion", double(result.left), double(result.top),
               double(result.width), double(result.height), qUtf8Printable(parent->objectName()));
    return result;
}

QVector<VideoCell *> MeetingLayout::videoCells() const
{
    QVector<VideoCell *> cells;
    cells.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        if (VideoCell *cell = _cellAt(i))
            cells.append(cell);
    }
    return cells;
}

void MeetingLayout::setAnnotationState(QWidget *toolBar, bool on, bool mode)
{
    for (VideoCell *cell : videoCells())
        cell->setAnnotationState(toolBar, on, mode);
}

void MeetingLayout::clearAllFaces()
{
    for (VideoCell *cell : videoCells())
        cell->cleanFaces(true);
}

void MeetingLayout::onFaceChanged(PyxaSDK::KyFace face)
{
    if (m_faceSuspended)
        return;
    if (VideoCell *cell = fullScreenFaceCell()) {
        cell->updateFaces(face, 2, m_fdMode);
        return;
    }
    const int items = m_items.size();
    if (m_layoutMode == 1 && (m_pageNum == 1 || (m_pageNum == 2 && items <= 4))) {
        for (VideoCell *cell : videoCells())
            cell->updateFaces(face, 0, m_fdMode);
        return;
    }
    if (m_layoutMode == 1 && items > 4)
        return;
    if (VideoCell *first = firstVideoCell())
        first->updateFaces(face, 1, m_fdMode);
}

void MeetingLayout::onFaceInfoChanged(QList<FaceInfo> list)
{
    for (VideoCell *cell : videoCells()) {
        logMessage("UI", 2, "face info test 11111");
        if (!m_faceSuspended)
            cell->setFaceList(list);
    }
}

void MeetingLayout::onEBChanged(bool)
{
    for (VideoCell *cell : videoCells()) {
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        if (record.videoState == VideoCell::kVideoFlowing && !record.isContent)
            cell->cleanFaces(true);
    }
}

void MeetingLayout::onFDChanged(bool on)
{
    if (on)
        return;
    for (VideoCell *cell : videoCells()) {
        const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
        if (record.videoState == VideoCell::kVideoFlowing && !record.isContent)
            cell->cleanFaces(false);
    }
}
