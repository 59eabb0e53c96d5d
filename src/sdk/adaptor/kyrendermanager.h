#pragma once

#include "kyvideocell.h"
#include "pyxasdkrecords.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <cstdint>

// The render targets the SDK draws decoded video into: five local cells, one cell for locally shared content and a
// pool of remote cells, all made by KyVideoCell::create once and handed to the SDK by render id. Layouts borrow cells
// by render id or by the role of a local target.
//
// Ownership. The cells have no parent here; a layout that shows a cell may reparent it, and a cell deleted with its
// layout drops out of the pool (the pool holds guarded pointers). When the pool is rebuilt for another size, the
// old remote cells leave the pool and the SDK gets the new ids at once, but a cell is only deleted (deferred) once it
// is neither shown nor held by a parent: a layout may still show it until its next update.
//
// One object per process (instance), never destroyed; GUI thread only.
class KyRenderManager : public QObject
{
    Q_OBJECT

public:
    // Which local target an origin names: 1 the second local cell, 2 the fourth, 3 the third, 5 the fifth, 6 the
    // content cell, any other value the first.
    enum KyRenderGetOrigin : int {
        KyRenderOriginLocal1 = 4,
        KyRenderOriginLocal2 = 1,
        KyRenderOriginLocal4 = 2,
        KyRenderOriginLocal3 = 3,
        KyRenderOriginLocal5 = 5,
        KyRenderOriginContent = 6,
    };

    static constexpr int kMinimumRemoteCells = 20;
    static constexpr int kRemoteCellHeadroom = 4;

    static KyRenderManager *instance();
    ~KyRenderManager() override;

    // With a render id other than 0, the remote cell with that id (nullptr when none); with 0, the local target of
    // `origin`. The cell returned is marked not recyclable.
    KyVideoCell *getKyVideoCell(uint32_t renderId, int origin);
    // The cell with that id: content cell, local cells, then the remote pool; nullptr when none. The cell returned
    // is handed out (taken from the pool).
    KyVideoCell *videoCell(uint32_t renderId);
    uint32_t localRenderId(int origin);
    KyVideoCell *localContentCell() const;
    // The pool holds 20 cells for up to 20 reported, else the count and 4 more; a new size rebuilds it.
    void setRemoteRenderCount(int count);
    int remoteRenderCount() const;
    // Hands the SDK the current ids again; no cell is made or removed.
    void resetVideoRenderResources();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KyRenderManager();
    Q_DISABLE_COPY(KyRenderManager)

    void initLocalD3d11Widgets();
    void initRemoteD3d11Widgets();
    KyVideoCell *_localCell(int origin) const;
    QVector<uint32_t> _localIds() const;
    QVector<uint32_t> _remoteIds() const;
    static uint32_t _id(KyVideoCell *cell);
    // Hands the SDK the pool's ids again whenever the cell's render id changes.
    void _followRenderId(KyVideoCell *cell);
    // Takes a cell of the old pool out of service; deleted once neither shown nor parented.
    void _retire(KyVideoCell *cell);
    bool _releaseIfUnused(KyVideoCell *cell);

    QVector<QPointer<KyVideoCell>> m_remoteCells;
    QVector<QPointer<KyVideoCell>> m_localCells;
    QPointer<KyVideoCell> m_localContentCell;
    int32_t m_remoteRenderCount = 0;
    QSet<QObject *> m_retired;
};
