#pragma once

#include "faceitem.h"

class QFrame;
class QGridLayout;
class QLabel;

// A nameplate: the name on a top part and the organisation on a bottom part, in four size levels. A face-following
// nameplate sits under its face (nameplate mode); the electronic one (the overlay's child named "nameplate") shows a
// broadcast nameplate at a fixed place near the bottom left of the cell.
class NameplateItem : public FaceItem
{
    Q_OBJECT

public:
    NameplateItem(bool electronic, QWidget *parent);

    void updateFace(const PyxaSDK::KyFacePosition &position, int level) override;
    void updateFaceInfo(const FaceInfo &info) override;
    int itemType() const override;
    // Only for the electronic nameplate: at a fifth of the overlay's width, its bottom at 88 % of its height.
    void updatePosition();

    bool isElectronic() const { return m_electronic; }
    int textWidth() const { return m_textWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _applyLevel(int levelUsed);

    QFrame *m_nameFrame = nullptr;
    QFrame *m_enterpriseFrame = nullptr;
    QGridLayout *m_topLayout = nullptr;
    QGridLayout *m_bottomLayout = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_enterpriseLabel = nullptr;
    bool m_electronic = false;
    int m_level = -1;
    int m_textWidth = 0;
};
