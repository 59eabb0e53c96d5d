// The drawing overlay in both roles: a cell overlay sends its strokes to the simulated SDK and lets them expire;
// a screen overlay paints the strokes the SDK delivers (checked on the pixels of grab()).

#include "annotation.h"
#include "annotation_toolbar.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <string>

namespace {
constexpr int kWaitMs = 10000;

struct Stroke
{
    std::string color;
    std::string id;
    std::string source;
    int tag;
    bool finished;
    std::vector<PyxaSDK::KyLinePoint> points;
};

using Moves = QVector<QPoint>;
} // namespace

class TestAnnotationOverlay : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;

    // Delivers one stroke through the SDK's callback and waits for the adaptor to hand it on.
    void receive(const Stroke &stroke)
    {
        QSignalSpy arrived(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAnnotationReceiveLine);
        QVERIFY(m_control->post([stroke](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::IKyPaintLineParam line;
            line.tag = stroke.tag;
            line.width = 6;
            line.color = stroke.color;
            line.strokeId = stroke.id;
            line.targetUri = stroke.source;
            line.points = stroke.points.data();
            line.pointCount = int32_t(stroke.points.size());
            line.finished = stroke.finished;
            cb.onAnnotationReceiveLine(line);
        }));
        QVERIFY(arrived.wait(kWaitMs));
    }

    static void drag(QWidget *overlay, const Moves &moves, QPoint release)
    {
        QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        // A move with the button held, as the window system delivers it while dragging.
        for (const QPoint &point : moves) {
            QMouseEvent move(QEvent::MouseMove, point, overlay->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &move);
        }
        QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, release);
    }

    static QImage picture(QWidget *overlay) { return overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // A drag on a 500x400 cell overlay (cell panned by (30, 20)) reaches the SDK once, in the 0..1000 space with
    // the pan added, with a fresh 32-digit id, the pencil's colour and width; the local copy goes a second later.
    void cellStrokeGoesToTheSdkAndExpires()
    {
        m_control->clearCallLog();
        Annotation_ToolBar bar;
        Annotation overlay(&bar, false, nullptr, 30, 20);
        overlay.fitToContent(QSize(500, 400), QSize(500, 400));
        QCOMPARE(overlay.size(), QSize(500, 400));
        overlay.setContentSource(QStringLiteral("10002@SOFT"), false);
        overlay.show();

        drag(&overlay, {{150, 120}, {155, 125}, {200, 200}}, QPoint(250, 300));
        QCOMPARE(overlay.lines().size(), 1);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendAnnotationLine")), 1);
        const QJsonObject line =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("sendAnnotationLine")).value("line").toObject();
        QCOMPARE(line.value("color").toString(), QStringLiteral("#ff6666ff"));
        QCOMPARE(line.value("width").toInt(), 3);
        QCOMPARE(line.value("targetUri").toString(), QStringLiteral("10002@SOFT"));
        QVERIFY(line.value("finished").toBool());
        QVERIFY(
            QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(line.value("strokeId").toString()).hasMatch());
        const QJsonArray expected{QJsonArray{360, 350}, QJsonArray{460, 550}, QJsonArray{560, 800}};
        QCOMPARE(line.value("points").toArray(), expected);
        QCOMPARE(line.value("pointCount").toInt(), 3);

        // Received strokes are not painted on a cell overlay: they come back inside the content video.
        receive({"#ff0000ff", "r1", "10002@SOFT", 0, true, {{1, 1}, {500, 500}}});
        QCOMPARE(overlay.lines().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(overlay.lines().size(), 0, kWaitMs);
    }

    // Points are kept only when they move more than 10 px in x or y from the last one; the release point is always
    // added, so a click gives a dot.
    void strokePointsFollowTheMoveRule_data()
    {
        QTest::addColumn<Moves>("moves");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<Moves>("points");
        QTest::newRow("click") << Moves{} << QPoint(40, 40) << Moves{{40, 40}};
        QTest::newRow("within 10 px") << Moves{{50, 50}, {60, 60}, {55, 41}} << QPoint(58, 58)
                                      << Moves{{50, 50}, {58, 58}};
        QTest::newRow("11 px in x alone")
            << Moves{{50, 50}, {61, 50}} << QPoint(61, 50) << Moves{{50, 50}, {61, 50}, {61, 50}};
    }

    void strokePointsFollowTheMoveRule()
    {
        QFETCH(Moves, moves);
        QFETCH(QPoint, release);
        QFETCH(Moves, points);
        Annotation_ToolBar bar;
        Annotation overlay(&bar, false, nullptr, 0, 0);
        overlay.fitToContent(QSize(400, 300), QSize(400, 300));
        overlay.setContentSource(QString(), false);
        overlay.show();
        drag(&overlay, moves, release);
        QCOMPARE(overlay.lines().size(), 1);
        QCOMPARE(overlay.lines().first().points, points);
        QVERIFY(overlay.lines().first().finished);
    }

    // Two pieces of one stroke join without a gap; a tag change between them breaks the join.
    void piecesOfAStrokeJoin_data()
    {
        QTest::addColumn<int>("secondTag");
        QTest::addColumn<bool>("joined");
        QTest::newRow("same tag") << 7 << true;
        QTest::newRow("tag changed") << 8 << false;
    }

    void piecesOfAStrokeJoin()
    {
        QFETCH(int, secondTag);
        QFETCH(bool, joined);
        Annotation_ToolBar bar;
        Annotation screen(&bar, true, nullptr, 0, 0);
        screen.resize(1000, 1000);
        screen.applyToolState(false, true);
        receive({"#2081bfff", "s1", "", 7, false, {{100, 100}, {200, 100}}});
        receive({"#2081bfff", "s1", "", secondTag, true, {{240, 100}, {300, 100}}});
        QCOMPARE(screen.lines().size(), 2);
        const QImage image = picture(&screen);
        QCOMPARE(QColor(image.pixel(150, 100)).rgb(), QColor(0x20, 0x81, 0xbf).rgb());
        QCOMPARE(QColor(image.pixel(270, 100)).rgb(), QColor(0x20, 0x81, 0xbf).rgb());
        QCOMPARE(qAlpha(image.pixel(220, 100)) == 255, joined);
    }

    // Opaque black paints black (only a transparent colour erases); the filter drops another sharer's stroke.
    void receivedStrokesPaintOrErase_data()
    {
        QTest::addColumn<QByteArray>("color");
        QTest::addColumn<bool>("ownSource");
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque black") << QByteArray("#000000ff") << true << qRgb(0, 0, 0) << 255;
        QTest::newRow("transparent erases") << QByteArray("#00000000") << true << qRgb(255, 255, 255) << 1;
        QTest::newRow("another sharer") << QByteArray("#000000ff") << false << qRgb(0xff, 0x66, 0x66) << 255;
    }

    void receivedStrokesPaintOrErase()
    {
        QFETCH(QByteArray, color);
        QFETCH(bool, ownSource);
        QFETCH(QRgb, pixel);
        QFETCH(int, alpha);
        Annotation_ToolBar bar;
        Annotation screen(&bar, true, nullptr, 0, 0);
        screen.resize(1000, 1000);
        screen.applyToolState(true, true);
        const std::string own = PyxaSdkAdaptor::getInstance()->getCallUri().toStdString();
        receive({"#ff6666ff", "under", own, 0, true, {{100, 500}, {900, 500}}});
        receive({color.toStdString(), "over", ownSource ? own : own + "-other", 0, true, {{500, 100}, {500, 900}}});
        QCOMPARE(screen.lines().size(), ownSource ? 2 : 1);
        const QRgb painted = picture(&screen).pixel(500, 500);
        QCOMPARE(qAlpha(painted), alpha);
        if (alpha == 255)
            QCOMPARE(QColor(painted).rgb(), QColor(pixel).rgb());
    }

    // The eraser chosen on the bar is 30 wide; switching annotation on with the eraser already chosen gives 25.
    void eraserWidthDependsOnTheWay_data()
    {
        QTest::addColumn<bool>("fromBar");
        QTest::addColumn<float>("width");
        QTest::newRow("chosen on the bar") << true << 30.0f;
        QTest::newRow("switched on with it") << false << 25.0f;
    }

    void eraserWidthDependsOnTheWay()
    {
        QFETCH(bool, fromBar);
        QFETCH(float, width);
        Annotation_ToolBar bar;
        Annotation early(&bar, true, nullptr, 0, 0);
        bar.findChild<QToolButton *>(QStringLiteral("bt_eraser"))->click();
        Annotation late(&bar, true, nullptr, 0, 0);
        QSignalSpy echoed(&late, &Annotation::sigAnnotationRecvContentAction);
        late.applyToolState(false, false);
        QCOMPARE(echoed.count(), 1);
        QCOMPARE(echoed.first().first().value<AnnotationAction>(), Eraser);
        QCOMPARE(fromBar ? early.penWidth() : late.penWidth(), width);
        QCOMPARE(early.action(), int(Eraser));
    }

    // Clean empties the screen overlay, asks the SDK to clean and is echoed a second later; a clean from the SDK
    // while the overlay is hidden empties it too.
    void cleanEmptiesTheScreenOverlay()
    {
        m_control->clearCallLog();
        Annotation_ToolBar bar;
        Annotation screen(&bar, true, nullptr, 0, 0);
        screen.resize(1000, 1000);
        screen.show();
        receive({"#ff6666ff", "a", "", 0, true, {{1, 1}, {9, 9}}});
        QCOMPARE(screen.lines().size(), 1);
        QSignalSpy echoed(&screen, &Annotation::sigAnnotationRecvContentAction);
        screen.recvAction(Clean);
        QVERIFY(screen.lines().isEmpty());
        QVERIFY(echoed.isEmpty());
        QVERIFY(echoed.wait(kWaitMs));
        QCOMPARE(echoed.first().first().value<AnnotationAction>(), Clean);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("cleanAnnotation")), 1);

        screen.hide();
        receive({"#ff6666ff", "b", "", 0, true, {{1, 1}, {9, 9}}});
        QSignalSpy cleaned(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAnnotationClean);
        QVERIFY(m_control->post([](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onAnnotationClean(); }));
        QVERIFY(cleaned.wait(kWaitMs));
        QVERIFY(screen.lines().isEmpty());
    }

    void fitsTheContent_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("fitted");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("wide content, bars above and below")
            << QSize(800, 600) << QSize(2000, 500) << QSize(800, 200) << QPoint(0, 200);
        QTest::newRow("tall content, bars beside")
            << QSize(800, 450) << QSize(400, 300) << QSize(600, 450) << QPoint(100, 0);
        // A gallery cell narrower than a 16:9 screen: the picture keeps within the cell's width.
        QTest::newRow("screen in a narrow cell")
            << QSize(333, 279) << QSize(1920, 1080) << QSize(333, 187) << QPoint(0, 46);
        QTest::newRow("same shape") << QSize(640, 360) << QSize(1920, 1080) << QSize(640, 360) << QPoint(0, 0);
    }

    // The overlay keeps the content's aspect ratio in the render area; a content without a size (before its first
    // frame) changes nothing; the scale is content pixels per overlay pixel.
    void fitsTheContent()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, content);
        QFETCH(QSize, fitted);
        QFETCH(QPoint, offset);
        Annotation overlay(nullptr, false, nullptr, 0, 0);
        overlay.fitToContent(area, content);
        QCOMPARE(overlay.size(), fitted);
        QCOMPARE(overlay.contentOffset(), offset);
        QCOMPARE(overlay.pos(), offset);
        overlay.fitToContent(area, QSize(0, 0));
        QCOMPARE(overlay.size(), fitted);
    }

    void scalesToTheContent()
    {
        Annotation overlay(nullptr, false, nullptr, 0, 0);
        overlay.setScaleRects(QRect(0, 0, 800, 200), QRect(0, 0, 2000, 500));
        QCOMPARE(overlay.scale(), 2.5f);
        overlay.setScaleRects(QRect(0, 0, 800, 200), QRect(0, 0, 2000, 0));
        QCOMPARE(overlay.scale(), 2.5f);
    }
};

KY_TEST_MAIN(TestAnnotationOverlay)
#include "tst_annotationoverlay.moc"
