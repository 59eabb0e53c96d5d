#include "subtitlebar.h"

#include "kyplaintext.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <iterator>

namespace {
constexpr int kBarHeight = 50;
constexpr int kScrollStepMs = 50;
constexpr int kScrollStepPx = 3;
// Point sizes of the small, middle and large captions.
constexpr int kPointSizes[] = {18, 22, 26};
} // namespace

SubtitleBar::SubtitleBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SubtitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kBarHeight);
    // The label is placed by hand inside the inner widget, which the grid keeps filling the bar.
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("trueWidget"));
    inner->setFixedHeight(kBarHeight);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(inner, 0, 0);
    m_label = new QLabel(inner);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SubtitleBar::onTimeout);
}

void SubtitleBar::setCaption(int position, bool scroll, int sizeClass, int width, int height, const QColor &textColor,
                             const QColor &backgroundColor, const QString &text, int x, int y)
{
    m_timer->stop();
    setStyleSheet(QStringLiteral("background-color:%1;").arg(backgroundColor.name(QColor::HexArgb)));
    m_label->setStyleSheet(
        QStringLiteral("background-color:transparent;color:%1;").arg(textColor.name(QColor::HexArgb)));
    resize(width, kBarHeight);
    QFont font;
    if (sizeClass >= 0 && sizeClass < int(std::size(kPointSizes)))
        font.setPointSize(kPointSizes[sizeClass]);
    m_label->setFont(font);
    m_label->setFixedHeight(kBarHeight);
    if (scroll) {
        if (m_restart) {
            m_restart = false;
            m_offset = 0;
            m_label->move(width, 0);
        }
        m_timer->start(kScrollStepMs);
        KyPlainText::set(m_label, text);
        m_label->adjustSize();
        _place(position, height, x, y);
    } else {
        _place(position, height, x, y);
        KyPlainText::set(m_label, QFontMetrics(m_label->font()).elidedText(text, Qt::ElideRight, this->width()));
        m_label->adjustSize();
        m_label->move(width / 2 - m_label->width() / 2, 0);
    }
    show();
    if (position != m_position) {
        m_position = position;
        emit positionChanged();
    }
}

bool SubtitleBar::isScrolling() const
{
    return m_timer->isActive();
}

void SubtitleBar::onTimeout()
{
    const int span = width() + m_label->width();
    m_offset = span > 0 ? (m_offset + kScrollStepPx) % span : 0;
    m_label->move(width() - m_offset, 0);
}

void SubtitleBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit visibleChanged(true);
}

void SubtitleBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_restart = true;
    emit visibleChanged(false);
}

void SubtitleBar::resizeEvent(QResizeEvent *event)
{
    m_label->adjustSize();
    QWidget::resizeEvent(event);
}

void SubtitleBar::_place(int position, int height, int x, int y)
{
    const int labelHeight = m_label->height();
    if (position == 0)
        move(x, y);
    else if (position == 1)
        move(x, y + height / 2 - labelHeight / 2);
    else if (position == 2)
        move(x, y + height - labelHeight);
}
