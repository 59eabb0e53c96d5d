/*
 * Paints a speech bubble around a text label: a styled frame holds the text, while paintEvent
 * draws the arrow and, for some styles, a rounded body in the same colour. The window itself is
 * transparent and its size follows the layout, so the arrow's place is worked out from the current
 * geometry at each paint. The arrow style is chosen in the constructor; text, offset and small
 * style can change later.
 */
#include "kybubblewidget.h"

#include "kyplaintext.h"
#include "ui_kybubblewidget.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace {
// Must equal the background in the style sheets below, or the arrow would stand out from the
// frame.
const QColor kBubbleColor(QStringLiteral("#FAFBFD"));
const char kFrameStyle[] = "#content_frame{background-color:#FAFBFD;border:none;border-radius: 5px;}";
const char kTextStyle[] = "#text_label{background-color:#FAFBFD;border:none;color: rgba(0, 0, 0, 0.6);font: 12px};";
const char kSmallTextStyle[] =
    "#text_label{background-color:#FAFBFD;border:none;color: rgba(0, 0, 0, 0.6);font: 11px;};";
const char kNormalTextStyle[] =
    "#text_label{background-color:#FAFBFD;border:none;color: rgba(0, 0, 0, 0.6);font: 12px;};";
constexpr int kCornerRadius = 5;
} // namespace

KyBubbleWidget::KyBubbleWidget(const QString &text, QWidget *parent, int arrowStyle)
    : QWidget(parent), _ui(new Ui::KyBubbleWidget)
{
    // The bubble starts with the label's text from the form; setText puts in the real one.
    Q_UNUSED(text)
    _ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Leaves everything outside the painted shape see-through, such as the corners and the space
    // beside the arrow.
    setAttribute(Qt::WA_TranslucentBackground);
    _ui->content_frame->setStyleSheet(QLatin1String(kFrameStyle));
    _ui->text_label->setStyleSheet(QLatin1String(kTextStyle));
    // Ties the window to the layout's size hint, so it grows and shrinks with the text and cannot
    // be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    _arrowStyle = arrowStyle;
    // The wider top margin makes room for the arrow, whose tip is painted 4 pixels above the
    // frame.
    if (_arrowStyle == ArrowTop)
        layout()->setContentsMargins(4, 8, 4, 4);
}

KyBubbleWidget::~KyBubbleWidget()
{
    delete _ui;
}

void KyBubbleWidget::setText(const QString &text)
{
    KyPlainText::set(_ui->text_label, text);
    adjustSize();
}

QString KyBubbleWidget::text() const
{
    return _ui->text_label->text();
}

void KyBubbleWidget::setArrowOffset(int offset)
{
    // Read at the next paint. It counts from the left edge for ArrowTopLeft and from the middle
    // for the other styles.
    _arrowOffset = offset;
}

void KyBubbleWidget::setSmallStyle(bool small)
{
    _smallStyle = small;
    if (small) {
        _ui->verticalLayout_2->setContentsMargins(7, 6, 7, 6);
        // The small style stays on one line, the normal one wraps.
        _ui->text_label->setWordWrap(false);
        _ui->text_label->setStyleSheet(QLatin1String(kSmallTextStyle));
    } else {
        _ui->verticalLayout_2->setContentsMargins(14, 13, 14, 13);
        _ui->text_label->setWordWrap(true);
        _ui->text_label->setStyleSheet(QLatin1String(kNormalTextStyle));
    }
}

void KyBubbleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBubbleColor);

    const int o = _arrowOffset;
    QPainterPath path;
    // An offset of 20 gives a triangle with its base from 20 to 26 at y 6 and its tip at (23, 0).
    if (_arrowStyle == ArrowTopLeft) {
        // The body is the styled frame itself; only the arrow is painted here.
        path.moveTo(o, 6);
        path.lineTo(o + 3, 0);
        path.lineTo(o + 6, 6);
        path.closeSubpath();
    } else {
        // A 200x100 widget gets a 170x60 body at (15, 25), which leaves 15 pixels free below it.
        path.addRoundedRect(QRectF(15, 25, width() - 30, height() - 40), kCornerRadius, kCornerRadius);
        const QRect frame = _ui->content_frame->geometry();
        // For width 200 and offset 0, x is 93: the lower arrow spans 93 to 108 with its tip at
        // 100, the upper one 93 to 103 with its tip at 98.
        const int x = o + width() / 2 - 7;
        QPainterPath arrow;
        if (_arrowStyle == ArrowTop) {
            arrow.moveTo(x, frame.top());
            arrow.lineTo(x + 5, frame.top() - 4);
            arrow.lineTo(x + 10, frame.top());
        } else {
            // QRect::bottom() would be one pixel less: a frame at y 10 with height 50 ends at 60
            // here, but bottom() is 59.
            const int bottom = frame.y() + frame.height();
            arrow.moveTo(x, bottom);
            arrow.lineTo(x + 7, bottom + 10);
            arrow.lineTo(x + 15, bottom);
        }
        arrow.closeSubpath();
        // Joined into one outline, body and arrow are filled together and show no antialiased seam
        // where they meet.
        path = path.united(arrow);
    }
    painter.drawPath(path);
}

// The widget owns its graphics effect and deletes the previous one when a new one is set.
void KyBubbleWidget::showEvent(QShowEvent *event)
{
    auto *shadow = new QGraphicsDropShadowEffect(_ui->content_frame);
    // Without offset the blur spreads evenly to all sides; the colour is black with alpha 0x4D, 77
    // of 255 or about 30 percent.
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    shadow->setBlurRadius(15);
    setGraphicsEffect(shadow);
    QWidget::showEvent(event);
}
