#include "loadingview.h"

#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr int kTurnMs = 1000;
// How long a stopped animation keeps turning, so a quick restart does not jump back to 0 degrees.
constexpr int kStopGraceMs = 1000;
} // namespace

LoadingView::LoadingView(QWidget *parent) : QWidget(parent), _animation(new QPropertyAnimation(this, "rotation", this))
{
    if (parent)
        parent->installEventFilter(this);
    setStyleSheet(QStringLiteral("background-color:white;"));
    _picturePath = QStringLiteral(":/res/home/ic_h5_loading.png");
    _picture = new QPixmap(_picturePath);
    hide();

    _animation->setStartValue(0);
    _animation->setEndValue(360);
    _animation->setDuration(kTurnMs);
    _animation->setLoopCount(-1);
}

LoadingView::~LoadingView()
{
    delete _picture;
}

void LoadingView::setRotation(int rotation)
{
    _rotation = rotation;
    if (_picture)
        update();
}

void LoadingView::start()
{
    _stopRequested = false;
    if (_animation->state() != QAbstractAnimation::Running)
        _animation->start();
    if (isHidden())
        show();
}

void LoadingView::stop()
{
    _stopRequested = true;
    if (_animation->state() == QAbstractAnimation::Running) {
        QTimer::singleShot(kStopGraceMs, this, [this] {
            if (_stopRequested)
                _animation->stop();
        });
    }
    hide();
}

bool LoadingView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setFixedSize(static_cast<QResizeEvent *>(event)->size());
    return QWidget::eventFilter(watched, event);
}

void LoadingView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width(), height());
    if (!_picture)
        return;
    // The icon's top-left corner sits at the centre and it turns about its own centre.
    painter.translate(_centerX, _centerY);
    painter.save();
    painter.translate(_halfIconWidth, _halfIconHeight);
    painter.rotate(_rotation);
    painter.translate(-_halfIconWidth, -_halfIconHeight);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), _iconSize), *_picture);
    painter.restore();
}

void LoadingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _centerX = width() / 2;
    _centerY = height() / 2;
    _halfIconWidth = _iconSize.width() / 2;
    _halfIconHeight = _iconSize.height() / 2;
}
