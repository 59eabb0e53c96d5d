/*
 * Turns face results into child items laid over a video cell and clears them once results stop
 * coming. A result first passes the recorded mode, type and level; the first that differs is
 * updated and ends the call, so items are placed only by a result that agrees with all three. Such
 * a result restarts the quiet timer, then moves either the one named nameplate or the items
 * matched by face id. Texts come through a separate call and are joined to the items by the same
 * id.
 */
#include "faceview.h"

#include "facescanitem.h"
#include "logmessage.h"
#include "nameplateitem.h"

#include <QTimerEvent>

namespace {
constexpr int kNameplateMode = 0;
constexpr int kNameplateType = 2;
// Object name that sets the electronic nameplate apart: cleanUI(false) spares it by this name, and
// updateFaces and resizeEvent look it up by it.
const char *const kElectronicName = "nameplate";
} // namespace

FaceView::FaceView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FaceView::setVideoDimension(int height)
{
    m_videoHeight = height;
}

void FaceView::setVideoWidth(int width)
{
    m_videoWidth = width;
}

void FaceView::_restartRefresh()
{
    // Killing the old timer first keeps at most one running and counts the interval from the
    // latest result.
    _stopRefresh();
    m_refreshTimer = startTimer(kRefreshMs, Qt::CoarseTimer);
}

void FaceView::_stopRefresh()
{
    if (m_refreshTimer != 0) {
        killTimer(m_refreshTimer);
        m_refreshTimer = 0;
    }
}

void FaceView::cleanUI(bool all)
{
    _stopRefresh();
    const QList<FaceItem *> items = findChildren<FaceItem *>();
    logMessage("UI", 2, "%s", "Face => cleanUI");
    for (FaceItem *item : items) {
        if (all || item->objectName() != QLatin1String(kElectronicName)) {
            // Until the event loop deletes it, the item is still a child and turns up in
            // findChildren; the new id keeps later results and texts from matching it by its old
            // one.
            item->setFaceId(FaceItem::kRemoved);
            item->hide();
            item->deleteLater();
        }
    }
}

FaceItem *FaceView::_createItem(int mode)
{
    if (mode == kNameplateMode) {
        auto *plate = new NameplateItem(false, this);
        plate->hide(); // shown when its texts arrive
        return plate;
    }
    auto *scan = new FaceScanItem(this);
    scan->show();
    return scan;
}

void FaceView::updateFaces(const PyxaSDK::KyFace &face, int level, int mode)
{
    if (isHidden())
        show();
    // Four equal results with mode 1 and level 2 on a fresh view: the first records the mode, the
    // second the type, the third the level, and the fourth is drawn.
    if (mode != m_mode) {
        m_mode = mode;
        cleanUI(false);
        return;
    }
    if (face.type != m_type) {
        m_type = face.type;
        return;
    }
    if (level != m_level) {
        m_level = level;
        cleanUI(true);
        return;
    }
    _restartRefresh();

    if (face.type == kNameplateType) {
        auto *plate = findChild<NameplateItem *>(QLatin1String(kElectronicName));
        if (!plate) {
            plate = new NameplateItem(true, this);
            plate->setObjectName(QLatin1String(kElectronicName));
        }
        // Only the first detail places the plate; without details it stays where it is.
        if (!face.details.empty())
            plate->updateFace(face.details[0].position, level);
        return;
    }

    const QList<FaceItem *> candidates = findChildren<FaceItem *>();
    QList<int> unclaimed;
    for (int i = 0; i < candidates.size(); ++i) {
        unclaimed.append(i);
        candidates[i]->setMatched(false);
    }
    const int details = face.details.size();
    logMessage("UI", 2, "Face => positionVec.length()=%d list size=%d", details, int(candidates.size()));
    // The matched flag makes two details with the same id take two items instead of sharing one.
    const auto find = [&](int faceId) {
        for (int i = 0; i < candidates.size(); ++i) {
            FaceItem *c = candidates[i];
            if (c->itemType() == mode && c->faceId() == faceId && !c->isMatched())
                return i;
        }
        return -1;
    };
    for (const PyxaSDK::KyFaceDetailInfo &detail : face.details) {
        const PyxaSDK::KyFacePosition &p = detail.position;
        int found = find(p.faceId);
        // A face with a new id may take over an item holding kNoFace, but only if there are enough
        // items: 2 details with 3 items may reuse one, 3 details with 2 items get a new one
        // instead.
        if (found < 0 && details <= candidates.size() && p.faceId != FaceItem::kNoFace)
            found = find(FaceItem::kNoFace);
        if (found >= 0) {
            FaceItem *item = candidates[found];
            item->setVideoHeight(m_videoHeight);
            item->setVideoWidth(m_videoWidth);
            item->updateFace(p, level);
            item->setMatched(true);
            logMessage("UI", 2, "Face => update find face x=%d y=%d faceID=%d", p.left, p.top, p.faceId);
            unclaimed.removeOne(found);
            continue;
        }
        FaceItem *item = _createItem(mode);
        logMessage("UI", 2, "Face => add x=%d y=%d", p.left, p.top);
        item->setVideoHeight(m_videoHeight);
        item->setVideoWidth(m_videoWidth);
        item->updateFace(p, level);
    }
    // An empty result claims nothing, so every candidate goes.
    for (int index : unclaimed) {
        logMessage("UI", 2, "%s", "Face => Delete ");
        candidates[index]->deleteLater();
    }
}

// Names stay out of the log (it is uploaded): the pairs are logged by ids and the name's length.
void FaceView::updateFaceInfoList(const QList<FaceInfo> &list)
{
    logMessage("UI", 2, "%s", "face info test 222");
    if (isHidden())
        return;
    const QList<FaceItem *> items = findChildren<FaceItem *>();
    const int firstNameLength = list.isEmpty() ? 0 : list.first().name.size();
    for (const FaceInfo &info : list) {
        // There is no break after a match: all items with the id get the texts, and show() reveals
        // a nameplate that was created hidden.
        for (FaceItem *item : items) {
            logMessage("UI", 2, "face info test 333 %d %d %d", firstNameLength, item->faceId(), info.id);
            if (item->faceId() == info.id) {
                logMessage("UI", 2, "%s", "face info test444");
                item->updateFaceInfo(info);
                item->show();
            }
        }
    }
}

void FaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The next result shows the overlay again, with the items placed for the new size. (A resize that arrives while
    // the overlay is being shown is the pending one of its hidden time: nothing is placed yet.)
    if (isVisible())
        hide();
    if (m_type == kNameplateType) {
        if (auto *plate = findChild<NameplateItem *>(QLatin1String(kElectronicName)))
            plate->updatePosition();
    }
}

void FaceView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_refreshTimer || m_refreshTimer == 0) {
        QWidget::timerEvent(event);
        return;
    }
    cleanUI(true); // stops the timer too: it fires once per quiet spell
}
