#include "titleview.h"

#include "kyplaintext.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kGapAboveFace = 10;
constexpr int kTextInset = 50; // the panel picture's borders take this much of its width
constexpr int kLargeFaceWidth = 300;
constexpr int kMediumFaceWidth = 120;

struct PanelClass
{
    int width;
    int height;
    int namePx;
    int organisationPx;
    int extraPx;
};
// Size classes 1 to 3.
constexpr PanelClass kClasses[] = {{182, 90, 11, 9, 9}, {248, 120, 15, 11, 11}, {334, 156, 18, 14, 14}};

void setPixelSize(QLabel *label, int px)
{
    QFont font = label->font();
    font.setPixelSize(px);
    label->setFont(font);
}
} // namespace

TitleView::TitleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame = new QFrame(this);
    auto *column = new QVBoxLayout(m_frame);
    for (QLabel **label : {&m_name, &m_organisation, &m_extra}) {
        *label = new QLabel(m_frame);
        (*label)->setStyleSheet(QStringLiteral("border-image: url(); color: white"));
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        (*label)->hide();
        column->addWidget(*label);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
}

void TitleView::placeAbove(const QRect &face)
{
    const int sizeClass = face.width() > kLargeFaceWidth ? 3 : face.width() > kMediumFaceWidth ? 2 : 1;
    if (sizeClass != m_sizeClass) {
        m_sizeClass = sizeClass;
        const PanelClass &c = kClasses[sizeClass - 1];
        setPixelSize(m_name, c.namePx);
        setPixelSize(m_organisation, c.organisationPx);
        setPixelSize(m_extra, c.extraPx);
        m_frame->setStyleSheet(QStringLiteral("border-image: url(:/res/face/fd_label_%1.png);").arg(sizeClass));
        resize(c.width, c.height);
    }
    move(face.left() + (face.width() - width()) / 2, face.top() - height() - kGapAboveFace);
}

void TitleView::setInfo(const FaceInfo &info)
{
    if (info.name.isEmpty()) {
        hide();
        m_name->hide();
        return;
    }
    show();
    const int textWidth = width() - kTextInset;
    _setElided(m_name, info.name, textWidth);
    m_name->show();
    if (info.organisation.isEmpty()) {
        m_organisation->hide();
        return;
    }
    _setElided(m_organisation, info.organisation, textWidth);
    if (info.extraLine.isEmpty()) {
        m_extra->hide();
    } else {
        _setElided(m_extra, info.extraLine, textWidth);
        m_extra->show();
    }
    m_organisation->show();
}

void TitleView::_setElided(QLabel *label, const QString &text, int width)
{
    KyPlainText::setElided(label, text, width);
}
