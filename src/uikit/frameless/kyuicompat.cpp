#include "kyuicompat.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace {
// Qt's logical screen size may be off by a few pixels from the native size divided by the ratio.
constexpr int kGeometryTolerance = 5;
} // namespace

QScreen *KyUiCompat::screen(const QWidget *widget)
{
    return widget ? widget->screen() : nullptr;
}

void KyUiCompat::placeOnScreen(QWidget *topLevel, QScreen *screen)
{
    if (!topLevel || !screen || !topLevel->isWindow())
        return;
    QWindow *window = topLevel->windowHandle();
    if (!window) {
        // A screen of the same desktop is reached by moving; only another desktop needs the native window now.
        if (screen->virtualSiblings().contains(topLevel->screen()))
            return;
        topLevel->winId();
        window = topLevel->windowHandle();
    }
    if (window && window->screen() != screen)
        window->setScreen(screen);
}

QScreen *KyUiCompat::screenAt(const QPoint &globalPos)
{
    return QGuiApplication::screenAt(globalPos);
}

QRect KyUiCompat::screenGeometry(const QScreen *screen)
{
    if (!screen)
        return QRect();
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

bool KyUiCompat::isScreenGeometryChanged(const QScreen *screen)
{
    if (!screen)
        return false;
    return isScreenGeometryChanged(screenGeometry(screen), screen->devicePixelRatio(), screen->geometry());
}

bool KyUiCompat::isScreenGeometryChanged(const QRect &nativeRect, qreal devicePixelRatio, const QRect &geometry)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QRect logical(nativeRect.topLeft(),
                        QSize(qRound(nativeRect.width() / ratio), qRound(nativeRect.height() / ratio)));
    if (geometry.topLeft() != logical.topLeft())
        return true;
    return std::abs(geometry.width() - logical.width()) >= kGeometryTolerance ||
           std::abs(geometry.height() - logical.height()) >= kGeometryTolerance;
}

void KyUiCompat::setWindowFlag(QWidget *widget, Qt::WindowType flag, bool on)
{
    if (widget)
        widget->setWindowFlag(flag, on);
}

QPixmap KyUiCompat::grab(WId window)
{
    if (!window)
        return QPixmap();
    if (QWidget *widget = QWidget::find(window))
        return widget->grab();
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(window) : QPixmap();
}

void KyUiCompat::transparentInputEvent(unsigned int winId, const QList<QRect> &rects)
{
    Q_UNUSED(winId)
    Q_UNUSED(rects)
}
