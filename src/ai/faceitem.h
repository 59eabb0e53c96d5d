#pragma once

#include "faceinfo.h"
#include "pyxasdkrecords.h"

#include <QRect>
#include <QWidget>

// One item of a face overlay (FaceView), matched to a face of the SDK's results by its face id: the base of the scan
// box (FaceScanItem) and the nameplate (NameplateItem). Its parent is the overlay, whose size the positions map onto.
class FaceItem : public QWidget
{
    Q_OBJECT

public:
    // The face id of an item that does not follow a face yet; kRemoved once the item is on its way out.
    static constexpr int kNoFace = -1;
    static constexpr int kRemoved = -2;

    explicit FaceItem(QWidget *parent = nullptr);

    virtual void updateFace(const PyxaSDK::KyFacePosition &position, int level);
    virtual void updateFaceInfo(const FaceInfo &info);
    // -1 here, 1 for a scan box, 0 for a nameplate: the display mode an item serves.
    virtual int itemType() const;

    int faceId() const { return m_faceId; }
    void setFaceId(int id) { m_faceId = id; }
    QRect faceRect() const { return m_faceRect; }
    void setFaceRect(const QRect &rect) { m_faceRect = rect; }
    bool isMatched() const { return m_matched; }
    void setMatched(bool matched) { m_matched = matched; }
    void setVideoHeight(int height) { m_videoHeight = height; }
    void setVideoWidth(int width) { m_videoWidth = width; }

    // The face's rectangle in the overlay: the video fitted into the overlay with its aspect kept (no video size:
    // the whole overlay), the position's 1/10000 units applied in integer steps.
    QRect mapToView(const PyxaSDK::KyFacePosition &position) const;
    static QRect mapToView(const PyxaSDK::KyFacePosition &position, int viewWidth, int viewHeight, int videoWidth,
                           int videoHeight);

private:
    int m_faceId = kNoFace;
    QRect m_faceRect;
    int m_videoHeight = 0;
    int m_videoWidth = 0;
    bool m_matched = false;
};
