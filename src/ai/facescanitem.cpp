#include "facescanitem.h"

#include "titleview.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

FaceScanItem::FaceScanItem(QWidget *parent) : FaceItem(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_scan = new QLabel(this);
    m_scan->setObjectName(QStringLiteral("scanLabel"));
    m_scan->setPixmap(QPixmap(QStringLiteral(":/res/face/fd_scan.png")));
    m_scan->setScaledContents(true);
    m_scan->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_scan, 0, 0);
}

FaceScanItem::~FaceScanItem()
{
    delete m_title.data();
}

void FaceScanItem::updateFace(const PyxaSDK::KyFacePosition &position, int)
{
    setFaceId(position.faceId);
    const QRect r = mapToView(position);
    setFaceRect(r);
    resize(r.size());
    move(r.topLeft());
    if (m_title)
        m_title->placeAbove(r);
}

void FaceScanItem::updateFaceInfo(const FaceInfo &info)
{
    if (!m_title) {
        m_title = new TitleView(parentWidget());
        // Sized and placed before the first texts: they are elided to the panel's width, and an unsized panel
        // would shrink to its hint when shown and cut them to nothing.
        m_title->placeAbove(faceRect());
    }
    m_title->setInfo(info);
}

int FaceScanItem::itemType() const
{
    return 1;
}
