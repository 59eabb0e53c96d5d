#pragma once

#include "faceitem.h"
#include "titleview.h"

#include <QPointer>

class QLabel;

// A scan box around a detected face (scan-box mode), with its label panel above it once the face's texts arrive.
class FaceScanItem : public FaceItem
{
    Q_OBJECT

public:
    explicit FaceScanItem(QWidget *parent = nullptr);
    ~FaceScanItem() override;

    void updateFace(const PyxaSDK::KyFacePosition &position, int level) override;
    // The panel is made on the first texts, beside the box in the overlay, and follows the box from then on.
    void updateFaceInfo(const FaceInfo &info) override;
    int itemType() const override;

    TitleView *titleView() const { return m_title; }

private:
    QLabel *m_scan = nullptr;
    QPointer<TitleView> m_title; // a sibling: the overlay may delete it first
};
