#include "nameplateitem.h"

#include "kyplaintext.h"
#include "logmessage.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kGapUnderFace = 20;
constexpr double kElectronicLeft = 0.2;
constexpr double kElectronicBottom = 0.88;
constexpr int kNameWeight = 57;
constexpr int kOrganisationWeight = 50;

struct PlateLevel
{
    int width;
    int height;
    int nameHeight;
    int margin;
    int namePx;
    int organisationPx;
};
// Levels 0 to 3 (the name part is as wide as the item).
constexpr PlateLevel kLevels[] = {
    {120, 46, 28, 8, 12, 8}, {160, 60, 36, 12, 16, 10}, {196, 76, 44, 12, 20, 11}, {320, 96, 56, 20, 24, 14}};

QFrame *plateFrame(const char *name, const QRect &geometry, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setAutoFillBackground(false);
    return frame;
}

QLabel *plateLabel(const char *name, QGridLayout *grid, QFrame *frame)
{
    auto *label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    grid->addWidget(label, 0, 0);
    label->setStyleSheet(QStringLiteral("border-image: url(); color: #FFFFFF;"));
    return label;
}

QFont plateFont(int weight, int px)
{
    QFont font;
    font.setWeight(weight);
    font.setPixelSize(px);
    return font;
}
} // namespace

NameplateItem::NameplateItem(bool electronic, QWidget *parent) : FaceItem(parent), m_electronic(electronic)
{
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(400, 187);
    m_nameFrame = plateFrame("nameFrame", QRect(0, 0, 54, 16), this);
    m_topLayout = new QGridLayout(m_nameFrame);
    m_topLayout->setObjectName(QStringLiteral("topLayout"));
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    m_nameLabel = plateLabel("nameLabel", m_topLayout, m_nameFrame);
    m_enterpriseFrame = plateFrame("enterpriseFrame", QRect(0, 150, 54, 16), this);
    m_bottomLayout = new QGridLayout(m_enterpriseFrame);
    m_bottomLayout->setObjectName(QStringLiteral("bottomLayout"));
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_enterpriseLabel = plateLabel("enterpriseLabel", m_bottomLayout, m_enterpriseFrame);
    m_enterpriseFrame->hide();
}

int NameplateItem::itemType() const
{
    return 0;
}

void NameplateItem::updateFace(const PyxaSDK::KyFacePosition &position, int level)
{
    logMessage("UI", 2, "updateFace %d", position.faceId);
    setFaceId(position.faceId);
    if (level != m_level) {
        m_level = level;
        _applyLevel(m_electronic && level > 0 ? level + 1 : level);
    }
    // The electronic nameplate keeps its own place instead of following the face.
    if (!m_electronic) {
        const QRect r = mapToView(position);
        move(r.left(), r.bottom() + kGapUnderFace);
    }
}

void NameplateItem::_applyLevel(int levelUsed)
{
    const bool known = levelUsed >= 0 && levelUsed < int(std::size(kLevels));
    const PlateLevel plate = known ? kLevels[levelUsed] : PlateLevel{width(), height(), height(), 0, 0, 0};
    resize(plate.width, plate.height);
    m_nameFrame->setGeometry(0, 0, plate.width, plate.nameHeight);
    m_enterpriseFrame->setGeometry(0, plate.nameHeight, width(), height() - plate.nameHeight);
    m_topLayout->setContentsMargins(plate.margin, 0, plate.margin, 2);
    m_bottomLayout->setContentsMargins(plate.margin, 0, plate.margin, 2);
    m_textWidth = width() - 2 * plate.margin;
    if (known) {
        m_nameLabel->setFont(plateFont(kNameWeight, plate.namePx));
        m_enterpriseLabel->setFont(plateFont(kOrganisationWeight, plate.organisationPx));
    }
    m_nameFrame->setStyleSheet(QStringLiteral("border-image: url(:/res/face/nameplate_t_%1.png);").arg(levelUsed + 1));
    m_enterpriseFrame->setStyleSheet(
        QStringLiteral("border-image: url(:/res/face/nameplate_b_%1.png)").arg(levelUsed + 1));
    // Both parts wait for the texts.
    m_nameFrame->hide();
    m_enterpriseFrame->hide();
}

// Names stay out of the log (it is uploaded): only their length.
void NameplateItem::updateFaceInfo(const FaceInfo &info)
{
    logMessage("UI", 2, "%s---1,%d", "NameplateItem::updateFaceInfo", info.name.size());
    if (info.name.isEmpty()) {
        hide();
        return;
    }
    logMessage("UI", 2, "%s---2,%d", "NameplateItem::updateFaceInfo", info.name.size());
    KyPlainText::setElided(m_nameLabel, info.name, m_textWidth);
    if (!info.organisation.isEmpty()) {
        KyPlainText::setElided(m_enterpriseLabel, info.organisation, m_textWidth);
        m_enterpriseFrame->show();
    } else {
        m_enterpriseFrame->hide();
    }
    m_nameFrame->show();
    show();
}

void NameplateItem::updatePosition()
{
    const QWidget *view = parentWidget();
    if (!m_electronic || !view)
        return;
    move(int(view->width() * kElectronicLeft), int(view->height() * kElectronicBottom - height()));
}

void NameplateItem::resizeEvent(QResizeEvent *event)
{
    FaceItem::resizeEvent(event);
    updatePosition();
}
