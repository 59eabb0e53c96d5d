#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QImage;
class QWidget;

// A translucent top-level window (rounded corners, a soft shadow) looks right only while a compositing manager
// blends it with what lies below; without one its transparent pixels show black. The shape follows the compositor
// while the program runs: without one the window's X11 bounding shape is cut to the pixels it paints opaquely (the
// rounded card without the shadow), with one the shape is taken away again and the window is blended whole.
//
// The shape is attached to the window and lives as its child. It reshapes when the window is shown (after its
// native window is made, before it maps), resized, and when the compositor comes or goes. GUI thread only; nothing
// outside X11.
class KyTranslucentShape : public QObject
{
    Q_OBJECT

public:
    // Shapes the top-level `window` from now on; a second call for the same window does nothing.
    static void attach(QWidget *window);
    // The rectangles (rows of runs) of the image's pixels that are more opaque than half.
    static QList<QRect> opaqueRects(const QImage &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KyTranslucentShape(QWidget *window);
    void reshape();

    QPointer<QWidget> m_window;
    bool m_shaped = false;
    QList<QRect> m_shape;
};
