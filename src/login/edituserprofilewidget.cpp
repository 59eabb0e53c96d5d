/*
 * Shows a picture in a square view, lets the user zoom and drag it, and announces each change so
 * that the visible part can be captured. The input handlers only record a new scale or a pointer
 * movement and call changed; paintEvent does the work, rescaling the picture, clamping its offset
 * and using up the recorded movement. The size and offset other code can query are therefore
 * current only after a paint.
 */
#include "edituserprofilewidget.h"

#include "logmessage.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kViewSide = 270;
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 2.0;
constexpr double kStep = 0.1;

// The offset of one axis, clamped so that the picture (length `length`) still covers the view (length `view`).
int clampedOffset(int offset, int length, int view)
{
    // A length of 540 in a view of 270 gives 270 + 135 - 270 = 135 pixels either way. A length of
    // 270 gives 0, so the picture cannot move on that axis.
    const int limit = length / 2 + view / 2 - view;
    if (std::abs(offset) >= limit)
        return offset > 0 ? limit : -limit;
    return offset;
}
} // namespace

EditUserProfileWidget::EditUserProfileWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kViewSide, kViewSide);
    // Makes Qt send the hover events that eventFilter, installed on the widget itself, uses to
    // switch the cursor.
    setAttribute(Qt::WA_Hover, true);
    installEventFilter(this);
    viewRect = rect();
}

void EditUserProfileWidget::openAvatar(const QString &path)
{
    avatarPath = path;
    _loadAvatarPixmap();
    // Cover scaling in single precision, so that the shorter side becomes the view's and the proportions stay.
    const float pictureWidth = float(avatarPixmap.width());
    const float pictureHeight = float(avatarPixmap.height());
    QSize target = viewRect.size();
    if (pictureWidth > pictureHeight) {
        // For 2160 x 1080, k is 1080 / 270 = 4 and the target 540 x 270. A square picture skips
        // both branches and takes the view's own size.
        const float k = pictureHeight / float(viewRect.height());
        target = QSize(int(pictureWidth / k), viewRect.height());
    } else if (pictureHeight > pictureWidth) {
        const float k = pictureWidth / float(viewRect.width());
        target = QSize(viewRect.width(), int(pictureHeight / k));
    }
    zoomSource = QPixmap();
    if (!avatarPixmap.isNull()) {
        // The 2160 x 1080 picture is kept for zooming at 1080 x 540, enough for scale 2.0. One
        // that already fits is kept as it is, since enlarging it would add no detail.
        const QSize largest = target * kMaxScale;
        zoomSource = avatarPixmap.width() > largest.width() || avatarPixmap.height() > largest.height()
                         ? avatarPixmap.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : avatarPixmap;
        avatarPixmap = avatarPixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Zooming multiplies these sizes of scale 1.0 and not the current ones, so rounding does not
    // add up from step to step. Without a picture both are 0.
    baseWidth = avatarPixmap.width();
    baseHeight = avatarPixmap.height();
    m_scale = 1.0;
    changed(Plain);
}

void EditUserProfileWidget::_loadAvatarPixmap()
{
    if (!QFileInfo::exists(avatarPath)) {
        logMessage("UI", 2, "%s file not exists! avatarPath = %s", "EditUserProfileWidget::_loadAvatarPixmap",
                   avatarPath.toUtf8().constData());
        avatarPixmap = QPixmap();
        return;
    }
    // Files of the download cache below the working folder are read whole and decoded from memory, which also
    // takes files whose name carries no suffix.
    if (avatarPath.contains(QDir::currentPath() + QStringLiteral("/cache"))) {
        QFile file(avatarPath);
        avatarPixmap = QPixmap();
        if (file.open(QIODevice::ReadOnly))
            avatarPixmap.loadFromData(file.readAll());
        return;
    }
    avatarPixmap = QPixmap(avatarPath);
}

void EditUserProfileWidget::changed(RepaintReason reason)
{
    // Plain does not overwrite a zoom that still waits for its paint.
    if (reason != Plain)
        repaintReason = reason;
    // update only schedules a repaint, while directly connected receivers of the signal run at
    // once, so callers must have stored their new state before coming here.
    update();
    emit sigImgFromRect();
}

void EditUserProfileWidget::zoomIn()
{
    const double s = m_scale + kStep;
    // A step from 1.95 would reach 2.05, so the scale stops at 2.0. If it is there already,
    // nothing changes and no signal goes out.
    if (s > kMaxScale) {
        if (m_scale < kMaxScale) {
            m_scale = kMaxScale;
            changed(ZoomedIn);
        }
        return;
    }
    m_scale = s;
    changed(ZoomedIn);
}

void EditUserProfileWidget::zoomOut()
{
    const double s = m_scale - kStep;
    if (s < kMinScale) {
        if (m_scale > kMinScale) {
            m_scale = kMinScale;
            changed(ZoomedOut);
        }
        return;
    }
    m_scale = s;
    changed(ZoomedOut);
}

void EditUserProfileWidget::setZoomPercent(double percent)
{
    const double s = percent / 100 + 1;
    if (s < kMinScale || s > kMaxScale)
        return;
    // A percent of 50 gives 1.5. Both reasons lead to the same rescaling in paintEvent, so it does
    // not matter that an unchanged scale counts as ZoomedIn.
    const RepaintReason reason = s < m_scale ? ZoomedOut : ZoomedIn;
    m_scale = s;
    changed(reason);
}

bool EditUserProfileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::HoverEnter)
            setCursor(Qt::SizeAllCursor);
        else if (event->type() == QEvent::HoverLeave)
            setCursor(Qt::ArrowCursor);
    }
    return QWidget::eventFilter(watched, event);
}

void EditUserProfileWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    lastX = event->pos().x();
    lastY = event->pos().y();
    dragging = true;
}

void EditUserProfileWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    // Movement adds up until a paint uses it, so no pointer move is lost in between: from 100 to
    // 110 and on to 115 makes 15.
    moveDx += event->pos().x() - lastX;
    moveDy += event->pos().y() - lastY;
    lastX = event->pos().x();
    lastY = event->pos().y();
    changed(Dragged);
}

void EditUserProfileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    moveDx = 0;
    moveDy = 0;
}

void EditUserProfileWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QStyleOption option;
    // A QWidget subclass with its own paintEvent shows its style sheet background only if it draws
    // PE_Widget itself.
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const int viewWidth = viewRect.width();
    const int viewHeight = viewRect.height();
    const int w = int(baseWidth * m_scale);
    const int h = int(baseHeight * m_scale);
    if (repaintReason == ZoomedIn || repaintReason == ZoomedOut) {
        // Always from the opened picture: scaling the previous copy again would blur it at every step.
        if (!zoomSource.isNull())
            avatarPixmap = zoomSource.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    repaintReason = Plain;

    // A recorded movement is applied once: the capture's grab and ordinary repaints between two pointer moves
    // must not move the picture again.
    offsetX = clampedOffset(moveDx + offsetX, w, viewWidth);
    offsetY = clampedOffset(moveDy + offsetY, h, viewHeight);
    moveDx = 0;
    moveDy = 0;
    if (avatarPixmap.isNull())
        return;

    // On each axis dx is the gap before the picture and sx the part cut off at its start. With w =
    // 540 and an offset of 35 in the view of 270, dx is 0, sx is 270 - 135 - 35 = 100, and 270
    // pixels are drawn from column 100 on.
    const int dx = std::max(0, viewWidth / 2 - w / 2 + offsetX);
    const int dy = std::max(0, viewHeight / 2 - h / 2 + offsetY);
    const int sx = std::max(0, w / 2 - viewWidth / 2 - offsetX);
    const int sy = std::max(0, h / 2 - viewHeight / 2 - offsetY);
    // w - sx is what remains of the picture past the cut; a wider rectangle would make
    // drawTiledPixmap start the picture over.
    const int drawnWidth = std::min({w - sx, viewWidth, viewWidth - dx});
    const int drawnHeight = std::min({h - sy, viewHeight, viewHeight - dy});
    painter.drawTiledPixmap(QRect(viewRect.x() + dx, viewRect.y() + dy, drawnWidth, drawnHeight), avatarPixmap,
                            QPoint(sx, sy));
}
