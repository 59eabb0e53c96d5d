/*
 * Paints a record player from three pictures and advances its animation inside the paint itself.
 * While the widget is shown a timer asks for repaints; each paint draws the arm and the disc at
 * their current angles and then moves them on for the next one. The playing flag only changes how
 * the angles step, so a change shows in the frames that follow. A repaint with another cause, such
 * as a resize, also advances a step.
 */
#include "zuzivezoaudiobackground.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kTop = 132;
constexpr int kCaptionGap = 22;
constexpr int kCaptionHeight = 18;
} // namespace

ZuZivezoAudioBackground::ZuZivezoAudioBackground(QWidget *parent) : QWidget(parent), _timer(new QTimer(this))
{
    setObjectName(QStringLiteral("ZuZivezoAudioBackground"));
    resize(696, 501);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 334, 0, 0);
    _timer->setInterval(kFrameMs);
    connect(_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // A hidden picture needs no frames: the timer runs while it is shown (it is started by the show event).
}

void ZuZivezoAudioBackground::setPlaying(bool playing)
{
    _playing = playing;
}

void ZuZivezoAudioBackground::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _timer->start();
}

void ZuZivezoAudioBackground::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _timer->stop();
}

void ZuZivezoAudioBackground::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (_disc.isNull())
        _disc.load(QStringLiteral(":/icons/vinyl.png"));
    if (_arm.isNull())
        _arm.load(QStringLiteral(":/icons/arm.png"));
    // Scaling is slow, so it is redone only when the widget's size has changed.
    if (_background.size() != size()) {
        const QPixmap background(QStringLiteral(":/icons/bg.png"));
        _background = background.isNull() ? QPixmap()
                                          : background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // Drawn at half size and centred: a picture 400 wide in a widget 696 wide becomes 200 wide at
    // x = 248.
    const QRect disc(int((width() - _disc.width() * 0.5) * 0.5), kTop, int(_disc.width() * 0.5),
                     int(_disc.height() * 0.5));
    // A picture 100 wide is drawn 50 wide, starting 35 left of the disc's right edge, so 15 of it
    // stand out.
    const QRect arm(disc.x() + disc.width() - int(_arm.width() * 0.35), kTop, _arm.width() / 2, _arm.height() / 2);

    QPainter painter(this);
    if (!_background.isNull())
        painter.drawPixmap(0, 0, _background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    painter.save();
    // The arm turns about its top right corner: the origin is moved there, turned and moved back.
    const QPointF pivot(arm.x() + arm.width(), arm.y());
    painter.translate(pivot);
    painter.rotate(_armAngle);
    painter.translate(-pivot);
    painter.drawPixmap(arm, _arm);
    painter.restore();
    // From -30 the arm needs 30 frames to reach 0, about 450 ms, and stops at either end.
    _armAngle = _playing ? qMin(_armAngle + 1, 0) : qMax(_armAngle - 1, kArmRestAngle);

    // The disc is drawn last so that it covers the part of the arm that lies over it.
    painter.save();
    const QPointF centre = QRectF(disc).center();
    painter.translate(centre);
    painter.rotate(_discAngle);
    painter.translate(-centre);
    painter.drawPixmap(disc, _disc);
    painter.restore();
    // Stays within 0 to 359. While not playing it adds 0, so the disc resumes from where it
    // stopped.
    _discAngle = (_discAngle + (_playing ? 1 : 0)) % 360;

    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(0, disc.y() + disc.height() + kCaptionGap, width(), kCaptionHeight), Qt::AlignCenter,
                     tr("正在播放音频文件"));
}
