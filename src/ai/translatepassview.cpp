#include "translatepassview.h"

#include "basepagerwidget.h"
#include "translatechannelname.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kBold = 75;
constexpr int kNormal = 50;

QFrame *side(QWidget *parent, const char *frameName, const char *imageName, const char *labelName, QLabel **image,
             QLabel **label)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setMaximumWidth(80);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *layout = new QHBoxLayout(frame);
    layout->setSpacing(4);
    layout->setContentsMargins(layout->contentsMargins().left(), 0, 0, 0);
    *image = new QLabel(frame);
    (*image)->setObjectName(QLatin1String(imageName));
    (*image)->setFixedSize(16, 16);
    (*image)->setScaledContents(true);
    *label = new QLabel(frame);
    (*label)->setObjectName(QLatin1String(labelName));
    layout->addWidget(*image);
    layout->addWidget(*label);
    return frame;
}
} // namespace

// Not draggable: the switch is a child of the meeting window, which places it.
TranslatePassView::TranslatePassView(QWidget *parent) : BaseWidget(parent, false, false)
{
    setObjectName(QStringLiteral("TranslatePassView"));
    resize(194, 36);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *row = new QHBoxLayout(frame);
    row->setSpacing(0);
    row->setContentsMargins(8, 6, 8, 6);
    m_leftFrame = side(frame, "left_frame", "left_image", "left_label", &m_leftImage, &m_leftLabel);
    m_switch = new QLabel(frame);
    m_switch->setObjectName(QStringLiteral("switch_label"));
    m_switch->setFixedSize(10, 10);
    m_switch->setScaledContents(true);
    m_rightFrame = side(frame, "right_frame", "right_image", "right_label", &m_rightImage, &m_rightLabel);
    row->addWidget(m_leftFrame, 80);
    row->addWidget(m_switch, 18);
    row->addWidget(m_rightFrame, 80);
    m_leftLabel->setText(tr("英语"));
    m_rightLabel->setText(tr("中文"));

    setStyleSheet(BasePagerWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_TranslatePassView.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    m_switch->setPixmap(QPixmap(QStringLiteral(":res/meeting/tranlate/switch9.png")));
    QFont bold = m_leftLabel->font();
    bold.setWeight(kBold);
    m_rightLabel->setFont(bold);
}

void TranslatePassView::setTranslationSource(const Translate::TranlationSource &source)
{
    m_source = source;
    m_languageId = source.targetLanguageId;
    Translate::showChannel(source, source.sourceLanguageId, m_leftLabel, m_leftImage);
    Translate::showChannel(source, source.targetLanguageId, m_rightLabel, m_rightImage);
}

// A press on the side that is not current makes it current and announces its language once.
void TranslatePassView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint pos = event->pos();
    if (m_leftFrame->rect().contains(m_leftFrame->mapFrom(this, pos))) {
        if (m_source.sourceLanguageId == m_languageId)
            return;
        m_languageId = m_source.sourceLanguageId;
        _markCurrent(true);
    } else if (m_rightFrame->rect().contains(m_rightFrame->mapFrom(this, pos))) {
        if (m_source.targetLanguageId == m_languageId)
            return;
        m_languageId = m_source.targetLanguageId;
        _markCurrent(false);
    } else {
        return;
    }
    emit sigToLanguageIdChanged(m_languageId);
}

void TranslatePassView::_markCurrent(bool left)
{
    static const QString current = QStringLiteral("{background:#3876FF} #%1:hover{background:#3876FF}");
    static const QString other = QStringLiteral("{background:#2C2D3B} #%1:hover{background:#3B518F}");
    const QString leftName = QStringLiteral("left_frame");
    const QString rightName = QStringLiteral("right_frame");
    // The selectors name the frames themselves, so each side's colours apply whichever side was pressed.
    m_leftFrame->setStyleSheet(QLatin1Char('#') + leftName + (left ? current : other).arg(leftName));
    m_rightFrame->setStyleSheet(QLatin1Char('#') + rightName + (left ? other : current).arg(rightName));
    QFont bold = m_leftLabel->font();
    bold.setWeight(kBold);
    QFont normal = bold;
    normal.setWeight(kNormal);
    m_leftLabel->setFont(left ? bold : normal);
    m_rightLabel->setFont(left ? normal : bold);
    m_switch->setPixmap(QPixmap(left ? QStringLiteral(":res/meeting/tranlate/switch7.png")
                                     : QStringLiteral(":res/meeting/tranlate/switch9.png")));
}
