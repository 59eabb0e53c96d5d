/*
 * Moves a frameless window by hand, as it has no system title bar to drag. A press stores the
 * pointer's place inside the widget, moves keep that place under the pointer, and the release ends
 * the drag. Showing and resizing are extended too: the first hands over to the centring helper,
 * the second emits the new and old size.
 */
#include "basewidget.h"

#include "kywindowhints.h"
#include "kywindowhelpers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>

BaseWidget::BaseWidget(QWidget *parent, bool draggable, bool centerOnShow)
    : QWidget(parent), _draggable(draggable), _centerOnShow(centerOnShow)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    KyWindowHints::install();
}

// A press on the first row or column (x * y == 0) never starts a drag.
void BaseWidget::mousePressEvent(QMouseEvent *event)
{
    if (_draggable && event->button() == Qt::LeftButton && event->x() * event->y() > 0) {
        _dragPos = event->pos();
        _pressed = true;
    }
    QWidget::mousePressEvent(event);
}

void BaseWidget::mouseReleaseEvent(QMouseEvent *event)
{
    _pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void BaseWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!_draggable || !_pressed)
        return;
    if (!isMaximized()) {
        // With a press at (30, 10) and the pointer now at (530, 210) on the screen, the widget
        // goes to (500, 200).
        move(event->globalPos() - _dragPos);
        event->accept();
        return;
    }
    // The press is replayed on the restored widget at the same fraction of its width, so the pointer keeps its
    // relative place on it.
    const double ratio = double(normalGeometry().width()) / width();
    // For a normal width of 800 and a maximised width of 1600, a pointer at x 1000 lands at x 500.
    // The height is not scaled.
    const int x = qRound(event->x() * ratio);
    const int y = event->y();
    showNormal();
    // sendEvent runs mousePressEvent before it returns, which replaces _dragPos by the scaled
    // point; the next move then takes the plain branch above.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

void BaseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit onDidResize(event->size(), event->oldSize());
}

void BaseWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    KyWindowHelpers::centerOnScreen(this, _centerOnShow);
}

void BaseWidget::showMaximized()
{
    const QScreen *screen = this->screen();
    if (screen && screen->availableSize() == screen->size()) {
        showFullScreen();
        return;
    }
    QWidget::showMaximized();
    if (!screen)
        return;
    setGeometry(screen->availableGeometry());
    // The state is set last, after the explicit geometry; mouseMoveEvent depends on isMaximized()
    // to restore before dragging.
    setWindowState(Qt::WindowMaximized);
}
