/*
 * Makes the video cells, tells the SDK their render ids and looks cells up for layouts.
 * Construction sends the local ids first, then builds the remote pool from the adaptor's device
 * configuration; later configuration reports resize that pool. When a pooled cell's render id
 * changes, all current ids are sent again. Remote cells replaced by a resize wait in a retired
 * set, watched by an event filter, until they can be deleted.
 */
#include "kyrendermanager.h"

#include "kyresourcemanager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QEvent>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <utility>

namespace {
constexpr auto kMeetingKitPack = "KyMeetingkit.rcc";
constexpr int kLocalCellCount = 5;
// The first two local cells and every other cell are made with the factory's flag false, the other three with true.
constexpr bool kLocalCellFlags[kLocalCellCount] = {false, false, true, true, true};
} // namespace

KyRenderManager *KyRenderManager::instance()
{
    static std::atomic<KyRenderManager *> object{nullptr};
    static QMutex mutex;
    if (KyRenderManager *existing = object.load())
        return existing;
    // The second check under the lock keeps two first callers from each making a manager. The
    // pointer is stored only after the constructor returns and the mutex is not recursive, so
    // nothing the constructor runs may call instance().
    QMutexLocker lock(&mutex);
    if (!object.load())
        object.store(new KyRenderManager);
    return object.load();
}

KyRenderManager::KyRenderManager() : QObject(nullptr)
{
    KyResourceManager::registerResource(QString::fromLatin1(kMeetingKitPack));
    if (!KyVideoCell::hasFactory())
        logMessage("UI", 2, "%s no video cell factory registered", "KyRenderManager::KyRenderManager");
    initLocalD3d11Widgets();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The first call always builds the pool: the stored size is still 0 and the wanted size is at
    // least 20.
    setRemoteRenderCount(adaptor->getDeviceConfig().count);
    KySdkMetaTypes::registerAs<PyxaSDK::KyDeviceConfigResult>("KyDeviceConfigResult");
    // Each later report goes through the same sizing, so one that leads to the same pool size
    // changes nothing.
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceConfig, this,
            [this](const PyxaSDK::KyDeviceConfigResult &result) { setRemoteRenderCount(result.count); });
}

KyRenderManager::~KyRenderManager()
{
    KyResourceManager::unregisterResource(QString::fromLatin1(kMeetingKitPack));
    if (m_localContentCell) {
        m_localContentCell->close();
        m_localContentCell->deleteLater();
    }
    m_remoteCells.clear();
    m_localCells.clear();
}

// A missing cell counts as id 0, the value getKyVideoCell takes as a request for a local target.
uint32_t KyRenderManager::_id(KyVideoCell *cell)
{
    return cell ? cell->renderId() : 0;
}

void KyRenderManager::initLocalD3d11Widgets()
{
    QVector<uint32_t> ids;
    for (bool flag : kLocalCellFlags) {
        KyVideoCell *cell = KyVideoCell::create(nullptr, flag);
        // Connected before the id is first read, so a later change of native window is reported to
        // the SDK.
        _followRenderId(cell);
        m_localCells.append(cell);
        const uint32_t id = _id(cell);
        logMessage("UI", 2, "%s local winId = %p", "KyRenderManager::initLocalD3d11Widgets",
                   reinterpret_cast<void *>(static_cast<uintptr_t>(id)));
        ids.append(id);
    }
    // Kept apart from the five local cells because the SDK takes its id as a separate argument.
    m_localContentCell = KyVideoCell::create(nullptr, false);
    _followRenderId(m_localContentCell);
    PyxaSdkAdaptor::getInstance()->setVideoRenderConfig(false, ids, _id(m_localContentCell));
}

void KyRenderManager::setRemoteRenderCount(int count)
{
    // A count of 20 or less, 0 included, gives 20 cells; 21 gives 25 and 30 gives 34. The pool
    // also shrinks: going from 30 to 10 rebuilds it with 20 cells.
    const int wanted = count <= kMinimumRemoteCells ? kMinimumRemoteCells : count + kRemoteCellHeadroom;
    if (wanted == m_remoteRenderCount)
        return;
    // Stored before the rebuild, which reads it as the number of cells to make.
    m_remoteRenderCount = wanted;
    initRemoteD3d11Widgets();
}

int KyRenderManager::remoteRenderCount() const
{
    return m_remoteRenderCount;
}

void KyRenderManager::initRemoteD3d11Widgets()
{
    // The old cells leave the pool first, so no lookup hands them out again; the SDK switches to the new ids below.
    const QVector<QPointer<KyVideoCell>> old = std::exchange(m_remoteCells, {});
    for (const QPointer<KyVideoCell> &cell : old)
        _retire(cell);
    m_remoteCells.reserve(m_remoteRenderCount);
    for (int i = 0; i < m_remoteRenderCount; ++i) {
        KyVideoCell *cell = KyVideoCell::create(nullptr, false);
        _followRenderId(cell);
        m_remoteCells.append(cell);
    }
    // Sent once the pool is complete, so the SDK gets the whole new list in a single call.
    PyxaSdkAdaptor::getInstance()->setRenderResources(_remoteIds());
}

void KyRenderManager::_followRenderId(KyVideoCell *cell)
{
    if (!cell)
        return;
    // A cell of the pool that got a new native window: the SDK must draw into the new id, in the same place of the
    // pool. Retired cells are no longer the SDK's.
    connect(cell, &KyVideoCell::renderIdChanged, this, [this, cell](uint32_t oldId, uint32_t newId) {
        // The connection outlives a cell's time in the pool. A retired cell still shown by a
        // layout may get a new window, but its id is in neither list, so sending them again would
        // be pointless.
        if (m_retired.contains(cell))
            return;
        logMessage("UI", 2, "%s, old renderId: %p, new renderId: %p", "KyRenderManager::renderIdChanged",
                   reinterpret_cast<void *>(static_cast<uintptr_t>(oldId)),
                   reinterpret_cast<void *>(static_cast<uintptr_t>(newId)));
        resetVideoRenderResources();
    });
}

// A cell that is hidden and has no parent is scheduled for deletion at once; any other is watched
// until both hold. A null entry, left by a cell deleted with its layout, is skipped.
void KyRenderManager::_retire(KyVideoCell *cell)
{
    if (!cell || _releaseIfUnused(cell))
        return;
    m_retired.insert(cell);
    cell->installEventFilter(this);
    // The set holds raw pointers. A layout may delete the cell first, and a stale entry could
    // later match a new object at the same address.
    connect(cell, &QObject::destroyed, this, [this, cell] { m_retired.remove(cell); });
}

bool KyRenderManager::_releaseIfUnused(KyVideoCell *cell)
{
    // Both conditions matter: a hidden cell with a parent may be shown again by its layout, and a
    // visible one without a parent is still on screen.
    if (cell->isVisible() || cell->parent())
        return false;
    // Deferred: the cell may be inside one of its own event handlers right now.
    cell->deleteLater();
    return true;
}

bool KyRenderManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Either event can be the one that frees the cell. If it is hidden while it still has a
    // parent, it stays, and the later ParentChange to no parent releases it.
    if (m_retired.contains(watched) && (type == QEvent::Hide || type == QEvent::ParentChange)) {
        KyVideoCell *cell = static_cast<KyVideoCell *>(watched);
        if (_releaseIfUnused(cell)) {
            // Dropped from the filter and the set right away, so further events before the
            // deferred deletion do not release it a second time.
            cell->removeEventFilter(this);
            m_retired.remove(cell);
        }
    }
    // The base class returns false, so the cell still receives the event.
    return QObject::eventFilter(watched, event);
}

// A deleted cell keeps its place as id 0. With the third cell gone, the list reads a, b, 0, d, e,
// and the other ids stay at their positions.
QVector<uint32_t> KyRenderManager::_localIds() const
{
    QVector<uint32_t> ids;
    for (const QPointer<KyVideoCell> &cell : m_localCells)
        ids.append(_id(cell));
    return ids;
}

QVector<uint32_t> KyRenderManager::_remoteIds() const
{
    QVector<uint32_t> ids;
    ids.reserve(m_remoteCells.size());
    for (const QPointer<KyVideoCell> &cell : m_remoteCells)
        ids.append(_id(cell));
    return ids;
}

// The origin numbers do not follow the cell order: origin 2 gives index 3, the fourth cell, while
// origin 4 has no case and falls to index 0.
KyVideoCell *KyRenderManager::_localCell(int origin) const
{
    int index = 0;
    switch (origin) {
    case KyRenderOriginLocal2:
        index = 1;
        break;
    case KyRenderOriginLocal4:
        index = 3;
        break;
    case KyRenderOriginLocal3:
        index = 2;
        break;
    case KyRenderOriginLocal5:
        index = 4;
        break;
    case KyRenderOriginContent:
        return m_localContentCell;
    default:
        break;
    }
    // value() yields a null pointer for an index outside the list, and the guarded pointer is null
    // too when the cell has been deleted, so callers must expect nullptr.
    return m_localCells.value(index);
}

// A nonzero id is looked up among the remote cells only, so the id of a local or content cell
// gives nullptr here; videoCell searches those as well.
KyVideoCell *KyRenderManager::getKyVideoCell(uint32_t renderId, int origin)
{
    KyVideoCell *cell = nullptr;
    if (renderId == 0) {
        cell = _localCell(origin);
    } else {
        for (const QPointer<KyVideoCell> &remote : m_remoteCells) {
            // The null test comes first because a cell deleted with its layout leaves an empty
            // entry in the pool.
            if (remote && remote->renderId() == renderId) {
                cell = remote;
                break;
            }
        }
    }
    // Marked before it is handed out, for local and remote cells alike; localContentCell and
    // localRenderId leave the mark untouched.
    if (cell)
        cell->setRecycle(false);
    return cell;
}

KyVideoCell *KyRenderManager::videoCell(uint32_t renderId)
{
    if (m_localContentCell && m_localContentCell->renderId() == renderId) {
        m_localContentCell->setRecycle(false);
        return m_localContentCell;
    }
    for (const QPointer<KyVideoCell> &local : m_localCells) {
        if (local && local->renderId() == renderId) {
            local->setRecycle(false);
            return local;
        }
    }
    for (const QPointer<KyVideoCell> &remote : m_remoteCells) {
        if (remote && remote->renderId() == renderId) {
            remote->setRecycle(false);
            return remote;
        }
    }
    return nullptr;
}

// Gives 0 when the target no longer exists, and unlike the cell lookups does not take the cell
// into use.
uint32_t KyRenderManager::localRenderId(int origin)
{
    return _id(_localCell(origin));
}

KyVideoCell *KyRenderManager::localContentCell() const
{
    return m_localContentCell;
}

// Sends both complete lists even if only one id changed, because the SDK calls used here take
// whole lists. The ids are read from the cells at this moment, so nothing cached can be out of
// date.
void KyRenderManager::resetVideoRenderResources()
{
    logMessage("UI", 2, "line: %d, func: %s", 132, "KyRenderManager::resetVideoRenderResources");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->setVideoRenderConfig(false, _localIds(), _id(m_localContentCell));
    adaptor->setRenderResources(_remoteIds());
}
