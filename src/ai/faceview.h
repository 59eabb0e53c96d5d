#pragma once

#include "faceinfo.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QWidget>

class FaceItem;

// The transparent face overlay of one video cell: a scan box with a label panel around each recognised face
// (scan-box mode) or a nameplate under it (nameplate mode), and for nameplate broadcasts one fixed electronic
// nameplate (the child named "nameplate"). Items are kept across results and matched by face id; those no result
// claims are deleted, and everything goes when no result came for three seconds.
//
// The cell creates and owns the overlay and gives it the video size; items are its children, always removed by
// deferred deletion so a result being applied never loses an item under it.
class FaceView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 3000;

    explicit FaceView(QWidget *parent = nullptr);

    void setVideoDimension(int height);
    void setVideoWidth(int width);
    // Removes the items; with all false the electronic nameplate stays.
    void cleanUI(bool all);
    // Applies one face result at a size level (0 small cells, 1 layouts of up to four, 2 the main cell) in a display
    // mode (0 nameplates, 1 scan boxes). A change of mode, result type or level is only recorded.
    void updateFaces(const PyxaSDK::KyFace &face, int level, int mode);
    // Fills the texts of the items whose face id an entry names.
    void updateFaceInfoList(const QList<FaceInfo> &list);

    int videoHeight() const { return m_videoHeight; }
    int videoWidth() const { return m_videoWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void _restartRefresh();
    void _stopRefresh();
    FaceItem *_createItem(int mode);

    static constexpr int kUnset = -1000; // no record yet: any mode or type differs from it
    int m_mode = kUnset;
    int m_type = kUnset;
    int m_level = 0;
    int m_videoHeight = 0;
    int m_videoWidth = 0;
    int m_refreshTimer = 0;
};
