// The overlay tool window on a real X server without a window manager or compositing manager: it shows only what
// its children paint and takes the pointer only over its buttons (both read back from the server), a drag on an
// interactive child that paints nothing (cut out of the shape) still reaches that child, and it stays directly above
// its window and below that window's dialogs when the window is raised over them.

#include "kyclienttest.h"
#include "kycontainerwidget.h"
#include "kyframelessnative.h"
#include "kytest.h"
#include "kyvideorenderwidget.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// The window's shape of `kind` as the server holds it, in window coordinates.
QRegion serverShape(WId window, xcb_shape_kind_t kind)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, xcb_window_t(window), kind), nullptr);
    QRegion region;
    if (!reply)
        return region;
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return region;
}

int stackIndex(const QWidget *widget)
{
    return KyFramelessNative::stackingOrder().indexOf(uint(widget->internalWinId()));
}

// The mouse events a widget was given, with their positions in its own coordinates.
struct MouseLog : QObject
{
    QList<QPair<QEvent::Type, QPoint>> events;

    int count(QEvent::Type type) const
    {
        return int(std::count_if(events.cbegin(), events.cend(), [type](const auto &e) { return e.first == type; }));
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)
            events << qMakePair(type, static_cast<QMouseEvent *>(event)->pos());
        return false;
    }
};
} // namespace

class TestKyContainerWidgetX11 : public QObject
{
    Q_OBJECT

private:
    // A window with a video area below a 40-pixel title; the overlay over the area carries a plain, opaque label
    // and a button.
    struct Fixture
    {
        QWidget window;
        QWidget *area = nullptr;
        KyContainerWidget *overlay = nullptr;
        QLabel *label = nullptr;
        QPushButton *button = nullptr;

        Fixture()
        {
            window.setGeometry(100, 100, 400, 300);
            area = new QWidget(&window);
            area->setGeometry(0, 40, 400, 260);
            overlay = KyContainerWidget::create(area, area);
            auto *content = new QWidget;
            overlay->addWidget(content);
            label = new QLabel(QStringLiteral("name"), content);
            label->setAutoFillBackground(true);
            label->setGeometry(10, 200, 60, 20);
            button = new QPushButton(QStringLiteral("more"), content);
            button->setGeometry(300, 10, 80, 30);
            window.show();
        }
    };

private slots:
    void initTestCase()
    {
        if (!KyFramelessNative::isX11())
            QSKIP("needs an X server");
        if (KyFramelessNative::hasWindowManager() || KyFramelessNative::isCompositingManagerRunning())
            QSKIP("needs a bare X server");
    }

    void showsOnlyWhatItsChildrenPaint()
    {
        Fixture f;
        QTRY_VERIFY(f.overlay->isVisible());
        QTRY_VERIFY(f.overlay->isShaped());
        const WId id = f.overlay->internalWinId();
        QRegion visible;
        QTRY_VERIFY((visible = serverShape(id, XCB_SHAPE_SK_BOUNDING)).contains(QRect(10, 200, 60, 20)));
        QVERIFY(visible.contains(QRect(300, 10, 80, 30)));
        // Where nothing is painted the video below shows.
        QVERIFY(!visible.contains(QPoint(200, 120)));
        QVERIFY(!visible.contains(QPoint(5, 5)));

        // A child that goes away takes its part of the shape with it.
        f.label->hide();
        QTRY_VERIFY(!serverShape(id, XCB_SHAPE_SK_BOUNDING).contains(QPoint(40, 210)));
    }

    void takesThePointerOnlyOverItsButtons()
    {
        Fixture f;
        QTRY_VERIFY(f.overlay->isVisible());
        const WId id = f.overlay->internalWinId();
        QTRY_COMPARE(serverShape(id, XCB_SHAPE_SK_INPUT), QRegion(300, 10, 80, 30));
        f.button->move(200, 100);
        QTRY_COMPARE(serverShape(id, XCB_SHAPE_SK_INPUT), QRegion(200, 100, 80, 30));
        // Marked widgets take it too.
        KyContainerWidget::setTakesInput(f.label, true);
        f.label->update();
        QTRY_COMPARE(serverShape(id, XCB_SHAPE_SK_INPUT), QRegion(200, 100, 80, 30) + QRegion(10, 200, 60, 20));
    }

    void dragOnAnEmptyCanvasReachesIt_data()
    {
        QTest::addColumn<bool>("videoSurface");
        QTest::newRow("widget below") << false;
        // A video cell's surface is a native window of its own that hands presses to the top-level window and
        // keeps the moves: the drag's moves must still reach the canvas.
        QTest::newRow("video surface below") << true;
    }

    // An empty drawing canvas paints nothing, so the shape cuts it away and the X server gives the press to the
    // window below; the overlay hands the whole drag to the canvas, and leaves presses elsewhere to the window.
    void dragOnAnEmptyCanvasReachesIt()
    {
        QFETCH(bool, videoSurface);
        Fixture f;
        if (videoSurface) {
            auto *surface = new KyVideoRenderWidget(f.area);
            surface->init(false);
            surface->setGeometry(0, 0, 400, 260);
            surface->show();
            surface->lower();
            f.window.activateWindow();
        }
        auto *canvas = new QWidget(f.label->parentWidget());
        canvas->setGeometry(100, 60, 150, 100);
        KyContainerWidget::setTakesInput(canvas, true);
        canvas->show();
        MouseLog onCanvas;
        MouseLog onArea;
        canvas->installEventFilter(&onCanvas);
        // The surface hands its presses to the top-level window.
        (videoSurface ? &f.window : f.area)->installEventFilter(&onArea);
        QTRY_VERIFY(f.overlay->isVisible());
        const WId id = f.overlay->internalWinId();
        QTRY_VERIFY(serverShape(id, XCB_SHAPE_SK_INPUT).contains(QRect(100, 60, 150, 100)));
        QTRY_VERIFY(f.overlay->isShaped());
        QVERIFY(!serverShape(id, XCB_SHAPE_SK_BOUNDING).intersects(QRect(100, 60, 150, 100)));

        // From inside the canvas to beyond its right edge: the drag stays the canvas's.
        const QPoint origin = canvas->mapToGlobal(QPoint(0, 0));
        KyClientTest::dragAlong(origin + QPoint(20, 30), origin + QPoint(200, 50), 6);
        QTRY_COMPARE(onCanvas.count(QEvent::MouseButtonRelease), 1);
        QCOMPARE(onCanvas.count(QEvent::MouseButtonPress), 1);
        QVERIFY(onCanvas.count(QEvent::MouseMove) >= 3);
        QCOMPARE(onCanvas.events.first().second, QPoint(20, 30));
        QCOMPARE(onCanvas.events.last().second, QPoint(200, 50));
        QCOMPARE(onArea.count(QEvent::MouseButtonPress), 0);
        QCOMPARE(onArea.count(QEvent::MouseButtonRelease), 0);

        // Beside the canvas the video area takes the click as before.
        KyClientTest::clickAt(origin + QPoint(-50, 30));
        QTRY_COMPARE(onArea.count(QEvent::MouseButtonRelease), 1);
        QCOMPARE(onArea.count(QEvent::MouseButtonPress), 1);
        QCOMPARE(onCanvas.count(QEvent::MouseButtonPress), 1);
    }

    // A window manager that keeps override-redirect windows above the windows it manages puts the window's dialog
    // right above the window, under the overlay (and does so again whenever the overlay is restacked): the overlay
    // stays where it is and leaves the dialog's place out of what it shows and of where it takes the pointer, also
    // after the dialog moves.
    void dialogUnderTheOverlayIsCutOut()
    {
        Fixture f;
        QTRY_VERIFY(f.overlay->isVisible());
        QTRY_VERIFY(f.overlay->isShaped());
        // A floating part (an annotation tool bar) over the top of the area, kept right above the overlay.
        QWidget part(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                  Qt::X11BypassWindowManagerHint);
        part.setGeometry(QRect(f.area->mapToGlobal(QPoint(200, 0)), QSize(200, 60)));
        part.show();
        f.overlay->setFloatingPart(&part, true);
        QTRY_VERIFY(stackIndex(&part) > stackIndex(f.overlay));
        QDialog dialog(&f.window);
        dialog.setGeometry(f.area->mapToGlobal(QPoint(250, 0)).x(), f.area->mapToGlobal(QPoint(250, 0)).y(), 140, 90);
        dialog.show();
        QTRY_VERIFY(stackIndex(&dialog) > stackIndex(f.overlay));
        // As metacity stacks it, and tells of its new stacking order.
        KyFramelessNative::stackAbove(uint(dialog.internalWinId()), uint(f.window.internalWinId()));
        QTRY_VERIFY(stackIndex(&dialog) < stackIndex(f.overlay));
        const xcb_window_t managed[] = {xcb_window_t(f.window.internalWinId()), xcb_window_t(dialog.internalWinId())};
        xcb_change_property(QX11Info::connection(), XCB_PROP_MODE_REPLACE, QX11Info::appRootWindow(),
                            KyFramelessNative::clientStackingAtom(), XCB_ATOM_WINDOW, 32, 2, managed);
        xcb_flush(QX11Info::connection());
        const WId id = f.overlay->internalWinId();
        // The button at (300, 10) lies under the dialog: cut out of both shapes.
        QTRY_VERIFY(!serverShape(id, XCB_SHAPE_SK_BOUNDING).intersects(QRect(250, 0, 140, 90)));
        QTRY_VERIFY(!serverShape(id, XCB_SHAPE_SK_INPUT).intersects(QRect(250, 0, 140, 90)));
        QVERIFY(serverShape(id, XCB_SHAPE_SK_BOUNDING).contains(QRect(10, 200, 60, 20)));
        QVERIFY(stackIndex(&dialog) < stackIndex(f.overlay));
        // The floating part above the overlay is cut likewise, where the dialog lies under it.
        const QRegion partCut = QRegion(0, 0, 200, 60) - QRegion(50, 0, 140, 60);
        QTRY_COMPARE(serverShape(part.internalWinId(), XCB_SHAPE_SK_BOUNDING), partCut);
        QCOMPARE(serverShape(part.internalWinId(), XCB_SHAPE_SK_INPUT), partCut);

        // Moved off the button: the button shows again, and the cut is where the dialog is now.
        dialog.move(f.area->mapToGlobal(QPoint(0, 150)));
        QTRY_VERIFY(serverShape(id, XCB_SHAPE_SK_BOUNDING).contains(QRect(300, 10, 80, 30)));
        QTRY_VERIFY(!serverShape(id, XCB_SHAPE_SK_BOUNDING).intersects(QRect(0, 150, 140, 90)));
        QTRY_COMPARE(serverShape(id, XCB_SHAPE_SK_INPUT), QRegion(300, 10, 80, 30));
        // The part, clear of the dialog now, is whole again.
        QTRY_COMPARE(serverShape(part.internalWinId(), XCB_SHAPE_SK_BOUNDING), QRegion(0, 0, 200, 60));
        QCOMPARE(serverShape(part.internalWinId(), XCB_SHAPE_SK_INPUT), QRegion(0, 0, 200, 60));

        // Moved over the whole part: nothing of it shows or takes a click. Its shape still lists a rectangle (off
        // the window): a compositing manager reads an empty list back as no shape at all and draws the part whole.
        dialog.setGeometry(QRect(f.area->mapToGlobal(QPoint(190, 0)), QSize(230, 80)));
        QTRY_VERIFY(serverShape(id, XCB_SHAPE_SK_BOUNDING).contains(QRect(10, 200, 60, 20)) &&
                    !serverShape(id, XCB_SHAPE_SK_BOUNDING).intersects(QRect(190, 0, 230, 80)));
        QTRY_VERIFY(!serverShape(part.internalWinId(), XCB_SHAPE_SK_BOUNDING).intersects(QRect(0, 0, 200, 60)));
        QVERIFY(!serverShape(part.internalWinId(), XCB_SHAPE_SK_BOUNDING).isEmpty());
        QVERIFY(!serverShape(part.internalWinId(), XCB_SHAPE_SK_INPUT).intersects(QRect(0, 0, 200, 60)));

        // Closed: nothing cut out.
        dialog.hide();
        QTRY_VERIFY(serverShape(id, XCB_SHAPE_SK_BOUNDING).contains(QRect(10, 200, 60, 20)));
    }

    void staysAboveItsWindowAndBelowItsDialogs()
    {
        Fixture f;
        QTRY_VERIFY(f.overlay->isVisible());
        QTRY_COMPARE(stackIndex(f.overlay), stackIndex(&f.window) + 1);

        QDialog dialog(&f.window);
        dialog.setGeometry(150, 150, 200, 100);
        dialog.show();
        QTRY_VERIFY(stackIndex(&dialog) > stackIndex(f.overlay));

        // The window raised over both (as a click handler may do): the overlay follows it and the dialog comes back
        // above the two.
        f.window.raise();
        QTRY_COMPARE(stackIndex(f.overlay), stackIndex(&f.window) + 1);
        QTRY_VERIFY(stackIndex(&dialog) > stackIndex(f.overlay));

        // An unrelated window raised over the meeting window stays above the overlay.
        QWidget other;
        other.setGeometry(50, 50, 100, 100);
        other.show();
        QTRY_VERIFY(stackIndex(&other) > stackIndex(f.overlay));
        f.overlay->updatePosition();
        QTest::qWait(200);
        QVERIFY(stackIndex(&other) > stackIndex(f.overlay));
        QCOMPARE(stackIndex(f.overlay), stackIndex(&f.window) + 1);
    }
};

KY_TEST_MAIN(TestKyContainerWidgetX11)
#include "tst_kycontainerwidget_x11.moc"
