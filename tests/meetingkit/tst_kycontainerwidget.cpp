// The overlay tool window: its host properties and widget list, hiding before a maximise and coming back on the
// next state change, following a combined window move, the reference offset scaled between two screens, and the
// painted rectangles its shape is made of.

#include "kycombinemovewindowevent.h"
#include "kycontainerwidget.h"
#include "kyframelessevent.h"
#include "kytest.h"

#include <QImage>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QWindowStateChangeEvent>

class TestKyContainerWidget : public QObject
{
    Q_OBJECT

private:
    // A top-level window with a host child at (20, 30); the overlay shows 100 ms after the window.
    struct Fixture
    {
        QWidget window;
        QWidget *host = nullptr;
        KyContainerWidget *overlay = nullptr;

        Fixture()
        {
            window.setObjectName(QStringLiteral("testWindow"));
            window.setGeometry(100, 100, 400, 300);
            host = new QWidget(&window);
            host->setGeometry(20, 30, 200, 100);
            overlay = KyContainerWidget::create(host);
        }
        QRect expected() const { return QRect(window.mapToGlobal(QPoint(20, 30)), host->size()); }
    };

    static void send(QObject *target, QEvent *event) { QCoreApplication::sendEvent(target, event); }

private slots:
    void cleanup() { KyContainerWidget::setScreenLookup(nullptr); }

    // Each case: boxes painted with an alpha into a transparent 40 x 30 image, and the rectangles expected.
    void paintedRectsCoverWhatIsPainted_data()
    {
        QTest::addColumn<QList<QRect>>("boxes");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::newRow("nothing") << QList<QRect>{} << 255 << QList<QRect>{};
        QTest::newRow("one box is one rectangle")
            << QList<QRect>{QRect(3, 4, 10, 6)} << 255 << QList<QRect>{QRect(3, 4, 10, 6)};
        QTest::newRow("half transparent counts")
            << QList<QRect>{QRect(0, 0, 40, 30)} << 153 << QList<QRect>{QRect(0, 0, 40, 30)};
        QTest::newRow("a faint fringe does not") << QList<QRect>{QRect(0, 0, 40, 30)} << 20 << QList<QRect>{};
        QTest::newRow("two boxes side by side share rows") << QList<QRect>{QRect(0, 0, 5, 5), QRect(10, 0, 5, 5)} << 255
                                                           << QList<QRect>{QRect(0, 0, 5, 5), QRect(10, 0, 5, 5)};
        QTest::newRow("overlapping rows split where the runs change")
            << QList<QRect>{QRect(0, 0, 10, 4), QRect(0, 2, 20, 4)} << 255
            << QList<QRect>{QRect(0, 0, 10, 2), QRect(0, 2, 20, 4)};
        QTest::newRow("touching the last row and column")
            << QList<QRect>{QRect(35, 25, 5, 5)} << 255 << QList<QRect>{QRect(35, 25, 5, 5)};
    }

    void paintedRectsCoverWhatIsPainted()
    {
        QFETCH(QList<QRect>, boxes);
        QFETCH(int, alpha);
        QFETCH(QList<QRect>, expected);
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (const QRect &box : boxes) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    image.setPixel(x, y, qPremultiply(qRgba(10, 20, 30, alpha)));
        }
        QCOMPARE(KyContainerWidget::paintedRects(image), expected);
    }

    void propertiesAndWidgetList()
    {
        QWidget plain;
        QVERIFY(!KyContainerWidget::containerOf(&plain));
        QVERIFY(!KyContainerWidget::containerOf(nullptr));

        auto *host = new QWidget;
        KyContainerWidget *overlay = KyContainerWidget::create(host);
        QCOMPARE(KyContainerWidget::containerOf(host), overlay);
        QCOMPARE(host->property("ky.video.proxy.widget").value<QWidget *>(), static_cast<QWidget *>(overlay));
        QCOMPARE(overlay->objectName(), QStringLiteral("KyContainerWidget"));
        QCOMPARE(overlay->windowType(), Qt::Tool);
        QVERIFY(overlay->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(overlay->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(overlay->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(overlay->isHidden());

        QWidget a, b;
        overlay->addWidget(&a);
        overlay->addWidget(&a);
        overlay->addWidget(&b);
        QCOMPARE(overlay->widgetCount(), 2);
        QCOMPARE(overlay->widgetAt(1), &b);
        QVERIFY(!overlay->widgetAt(2));
        QVERIFY(!overlay->widgetAt(-1));
        a.setProperty("kycontainer.reference.topleft", QPoint(1, 2));
        overlay->removeWidget(&a);
        QVERIFY(!overlay->containsWidget(&a));
        QVERIFY(!a.property("kycontainer.reference.topleft").isValid());
        overlay->removeWidget(&b);

        delete overlay;
        QVERIFY(!KyContainerWidget::containerOf(host));
        QVERIFY(!host->property("ky.video.proxy.widget").isValid());
        delete host;

        QWidget parent;
        QWidget *video = KyContainerWidget::createVideoWidget(&parent, true);
        QCOMPARE(video->objectName(), QStringLiteral("videoWidget"));
        QCOMPARE(video->windowType(), Qt::Tool);
        QVERIFY(!video->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(video->testAttribute(Qt::WA_Hover));
        QVERIFY(video->hasMouseTracking());
        QCOMPARE(video->styleSheet(), QStringLiteral("background-color:black"));
        QVERIFY(!KyContainerWidget::createVideoWidget(&parent, false)->testAttribute(Qt::WA_Hover));
    }

    void hidesBeforeMaximiseAndReturnsOnNextStateChange()
    {
        Fixture f;
        f.window.show();
        QTRY_VERIFY(f.overlay->isVisible());
        QCOMPARE(f.overlay->geometry(), f.expected());

        QEvent maximise(static_cast<QEvent::Type>(KyFramelessEvent::ShowMaximized));
        send(&f.window, &maximise);
        QVERIFY(!f.overlay->isVisible());
        QEvent normal(static_cast<QEvent::Type>(KyFramelessEvent::ShowNormal));
        send(&f.window, &normal);
        QVERIFY(!f.overlay->isVisible());

        QWindowStateChangeEvent change(Qt::WindowMaximized);
        send(&f.window, &change);
        QTRY_VERIFY(f.overlay->isVisible());

        // A plain state change afterwards does not bring back an overlay hidden with its host.
        f.host->hide();
        QVERIFY(!f.overlay->isVisible());
        send(&f.window, &change);
        QCoreApplication::processEvents();
        QVERIFY(!f.overlay->isVisible());
    }

    void combinedMoveFollowsItsPointUntilRelease()
    {
        Fixture f;
        f.window.show();
        QTRY_VERIFY(f.overlay->isVisible());

        KyCombineMoveWindowEvent moving(QPoint(500, 400), true);
        send(&f.window, &moving);
        QVERIFY(f.overlay->isMoving());
        QCOMPARE(f.overlay->geometry(), QRect(QPoint(520, 430), f.host->size()));

        // Plain moves (and updatePosition) are ignored while the combined move lasts.
        f.window.move(60, 70);
        QMoveEvent plainMove(QPoint(60, 70), QPoint(100, 100));
        send(&f.window, &plainMove);
        f.overlay->updatePosition();
        QCOMPARE(f.overlay->geometry().topLeft(), QPoint(520, 430));

        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(65, 75), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        send(&f.window, &release);
        QVERIFY(!f.overlay->isMoving());
        send(&f.window, &plainMove);
        QTRY_COMPARE(f.overlay->geometry(), f.expected());
    }

    void referenceOffsetScaledBetweenScreens_data()
    {
        QTest::addColumn<bool>("sameScreen");
        QTest::addColumn<qreal>("windowRatio");
        QTest::addColumn<qreal>("referenceRatio");
        QTest::addColumn<QPoint>("referencePos");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("one screen") << true << 2.0 << 1.0 << QPoint(10, 20) << QPoint(10, 20);
        QTest::newRow("window at 2, reference at 1") << false << 2.0 << 1.0 << QPoint(10, 20) << QPoint(20, 40);
        QTest::newRow("window at 1, reference at 2") << false << 1.0 << 2.0 << QPoint(10, 20) << QPoint(5, 10);
        QTest::newRow("rounded") << false << 1.5 << 1.0 << QPoint(15, 25) << QPoint(23, 38);
    }

    void referenceOffsetScaledBetweenScreens()
    {
        QFETCH(bool, sameScreen);
        QFETCH(qreal, windowRatio);
        QFETCH(qreal, referenceRatio);
        QFETCH(QPoint, referencePos);
        QFETCH(QPoint, offset);

        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        auto *reference = new QWidget(&window);
        reference->setGeometry(QRect(QPoint(0, 0), QSize(120, 60)));
        static const int windowScreen = 0, referenceScreen = 1;
        KyContainerWidget::setScreenLookup([&](const QWidget *widget, const QPoint &) {
            if (widget == reference)
                return KyContainerWidget::ScreenSlot{sameScreen ? &windowScreen : &referenceScreen, referenceRatio};
            return KyContainerWidget::ScreenSlot{&windowScreen, windowRatio};
        });
        KyContainerWidget *overlay = KyContainerWidget::create(&window, reference);
        QWidget item;
        overlay->addWidget(&item);
        QCOMPARE(item.parentWidget(), static_cast<QWidget *>(overlay));
        window.show();
        QTRY_VERIFY(overlay->isVisible());

        reference->move(referencePos);
        QCOMPARE(reference->property("kycontainer.reference.topleft").toPoint(), offset);
        QCOMPARE(item.geometry(), QRect(offset, reference->size()));
        overlay->removeWidget(&item);
    }

    // An overlay over a host below the window's title bar (as the meeting window's video area is), with that host as
    // its reference: the overlay covers the host and a contained widget fills it, not the host's offset lower.
    void widgetOverAHostBelowTheTitleBarCoversTheHost()
    {
        Fixture f;
        KyContainerWidget *overlay = KyContainerWidget::create(f.host, f.host);
        QWidget item;
        overlay->addWidget(&item);
        f.window.show();
        QTRY_VERIFY(overlay->isVisible());
        QTRY_COMPARE(overlay->geometry(), f.expected());
        f.host->resize(220, 110);
        QTRY_COMPARE(item.geometry(), QRect(QPoint(0, 0), f.host->size()));
        QCOMPARE(item.mapToGlobal(QPoint(0, 0)) - overlay->mapToGlobal(QPoint(0, 0)), QPoint(0, 0));
        overlay->removeWidget(&item);
    }
};

KY_TEST_MAIN(TestKyContainerWidget)
#include "tst_kycontainerwidget.moc"
