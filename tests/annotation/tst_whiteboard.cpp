// The whiteboard window in a call of the simulated SDK: the first second's strokes dropped and the one fetch-all
// line that brings them back, received strokes painted (the eraser in the canvas colour), strokes drawn with the
// mouse and sent in the window's 0..1000 space, the clean that waits for the SDK, redraws that keep every stroke in
// place, and the saved picture.

#include "kysavefilequestion.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "whiteboard.h"
#include "whiteboard_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
const QColor kCanvas(235, 235, 235);
const QColor kRed(0xff, 0x66, 0x66);

// A horizontal red stroke across the middle, in two pieces, and an eraser stroke crossing it vertically.
const char kScenario[] = R"({"meetings": [{"number": "9700001", "password": "", "topic": "Board", "host": "demo",
  "whiteboardStrokes": [
    {"afterMs": 100, "color": "#ff6666ff", "width": 6, "pieces": 2,
     "points": [[100, 500], [300, 500], [500, 500], [700, 500], [900, 500]]},
    {"afterMs": 200, "color": "#ff6666ff", "width": 25, "points": [[600, 300], [600, 700]]}],
  "participants": [{"displayName": "Carol", "deviceType": "SOFT", "joinAfterMs": 0}]}]})";

KyUI::UILine line(const QString &id, const QVector<QPoint> &points, bool finished, int width = 6)
{
    KyUI::UILine result;
    result.id = id;
    result.color = QStringLiteral("#ff6666ff");
    result.width = width;
    result.penType = 2;
    result.finished = finished;
    result.points = points;
    return result;
}
} // namespace

class TestWhiteboard : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    QTemporaryDir m_dir;

    // The canvas colour at a point of the SDK's 0..1000 space of the window.
    static QColor at(const whiteboard &board, int x, int y)
    {
        const QImage &canvas = board.canvas();
        const qreal ratio = canvas.devicePixelRatio();
        return canvas.pixelColor(int(x * board.width() / 1000 * ratio), int(y * board.height() / 1000 * ratio));
    }
    // A shown board past its first second: received strokes are drawn.
    void showAndCatchUp(whiteboard &board)
    {
        board.resize(800, 600);
        board.show();
        QTRY_VERIFY_WITH_TIMEOUT(!board.isFetchPending(), kWaitMs);
    }
    static void paintNow(whiteboard &board)
    {
        // A redraw takes one paint for the canvas and one to show it.
        board.repaint();
        board.repaint();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_adaptor->makeCall("9700001", "", PyxaSDK::KyCallMode_NORMAL, "Tess", "", "", false, false);
        QVERIFY(QTest::qWaitFor(
            [&] { return !state.isEmpty() && state.last().at(0).value<PyxaSDK::KyCallStateInfo>().callState == 0; },
            kWaitMs));
    }

    void init()
    {
        QSignalSpy started(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardStart);
        m_adaptor->startWhiteboard();
        QVERIFY(started.wait(kWaitMs));
        m_control->clearCallLog();
    }

    void cleanup()
    {
        KySaveFileQuestion::setFunction(nullptr);
        m_control->clearScripts();
        QSignalSpy stopped(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardStop);
        m_adaptor->stopWhiteboard();
        QVERIFY(stopped.wait(kWaitMs));
    }

    // Strokes of the first second after the show are dropped; then exactly one fetch-all line goes out and the
    // SDK's replay paints them all, the eraser stroke in the canvas colour.
    void catchUpThenOneFetchAll()
    {
        whiteboard board;
        board.resize(800, 600);
        QSignalSpy received(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardReceiveLine);
        board.show();
        m_control->advanceClock(300); // the scenario's three pieces arrive now
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 3, kWaitMs);
        QVERIFY(board.isFetchPending());
        QCOMPARE(at(board, 300, 500), kCanvas);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendWhiteboardLine")), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!board.isFetchPending(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 6, kWaitMs); // the replay
        const QList<QJsonObject> sent = SimSdkFixture::arguments(m_control, QStringLiteral("sendWhiteboardLine"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().value(QStringLiteral("line")).toObject().value(QStringLiteral("fetchAll")).toBool());
        QCOMPARE(at(board, 300, 500), kRed);
        QCOMPARE(at(board, 800, 500), kRed);    // the second piece joins on
        QCOMPARE(at(board, 600, 500), kCanvas); // erased
        QTest::qWait(600);                      // the burst's one repaint
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendWhiteboardLine")), 1);
    }

    // The palette's clear only asks the SDK; the canvas empties at the SDK's clean event, and a stroke piece that
    // arrives afterwards starts afresh instead of joining what was cleared.
    void clearWaitsForTheSdk()
    {
        m_control->scriptAnswer("cleanWhiteboard", [](PyxaSDK::IPyxaSDKCallbacks &) {});
        whiteboard board;
        showAndCatchUp(board);
        board.onWhiteboardRecvLine(line(QStringLiteral("a"), {{100, 200}, {300, 200}}, false));
        paintNow(board);
        QCOMPARE(at(board, 200, 200), kRed);
        emit board.toolPalette()->sendActionNum(0);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("cleanWhiteboard")), 1);
        QCoreApplication::processEvents();
        paintNow(board);
        QCOMPARE(at(board, 200, 200), kRed);

        board.onWhiteboardClean();
        paintNow(board);
        QCOMPARE(at(board, 200, 200), kCanvas);
        board.onWhiteboardRecvLine(line(QStringLiteral("a"), {{300, 600}, {500, 600}}, true));
        paintNow(board);
        QCOMPARE(at(board, 400, 600), kRed);
        QCOMPARE(at(board, 300, 400), kCanvas); // no segment from the cleared piece's end
    }

    // A stroke drawn with the mouse goes to the SDK in the whole window's 0..1000 space with its colour and alpha;
    // a release without a press sends nothing.
    void drawnStrokeIsSent()
    {
        whiteboard board;
        showAndCatchUp(board);
        m_control->clearCallLog();
        const QPoint origin = board.canvasOrigin();
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(50, 50));
        QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(100, 200));
        for (int x = 150; x <= 400; x += 50) {
            QMouseEvent move(QEvent::MouseMove, origin + QPoint(x, 200), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&board, &move);
        }
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(400, 200));
        QVERIFY(m_control->sync(kWaitMs));
        const QList<QJsonObject> sent = SimSdkFixture::arguments(m_control, QStringLiteral("sendWhiteboardLine"));
        QCOMPARE(sent.size(), 1);
        const QJsonObject sentLine = sent.first().value(QStringLiteral("line")).toObject();
        QCOMPARE(sentLine.value(QStringLiteral("width")).toInt(), 2);
        QCOMPARE(sentLine.value(QStringLiteral("color")).toString(), QStringLiteral("#2081bfff"));
        QVERIFY(sentLine.value(QStringLiteral("finished")).toBool());
        QCOMPARE(sentLine.value(QStringLiteral("strokeId")).toString().size(), 32);
        const QJsonArray points = sentLine.value(QStringLiteral("points")).toArray();
        QCOMPARE(points.size(), 8);
        const QJsonArray first = points.first().toArray();
        // The canvas is drawn one pixel right of where the mouse maps to it.
        QCOMPARE(first.at(0).toInt(), int(101 * (1000.0f / board.width())));
        QCOMPARE(first.at(1).toInt(), int(200 * (1000.0f / board.height())));

        // The eraser sends the transparent colour.
        emit board.toolPalette()->sendActionNum(25);
        QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(100, 300));
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(300, 300));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("sendWhiteboardLine"))
                     .value(QStringLiteral("line"))
                     .toObject()
                     .value(QStringLiteral("color"))
                     .toString(),
                 QStringLiteral("#00000000"));
    }

    // Twenty resizes back and forth leave every stroke, own and received, exactly where one redraw put it.
    void resizesKeepStrokesInPlace()
    {
        whiteboard board;
        showAndCatchUp(board);
        const QPoint origin = board.canvasOrigin();
        emit board.toolPalette()->sendColorNum(1);
        QTest::mousePress(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(37, 41));
        QMouseEvent move(QEvent::MouseMove, origin + QPoint(333, 271), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board, &move);
        QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, origin + QPoint(511, 377));
        board.onWhiteboardRecvLine(line(QStringLiteral("r"), {{123, 777}, {456, 654}, {789, 987}}, false));
        board.onWhiteboardRecvLine(line(QStringLiteral("r"), {{901, 333}, {977, 111}}, true));
        board.resize(640, 480);
        paintNow(board);
        board.resize(800, 600);
        paintNow(board);
        const QImage once = board.canvas();
        QCOMPARE(at(board, 456, 654), kRed);
        for (int i = 0; i < 20; ++i) {
            board.resize(640 + 7 * i, 480 + 3 * i);
            paintNow(board);
            board.resize(800, 600);
            paintNow(board);
        }
        QCOMPARE(board.canvas(), once);
    }

    // The first folder offered is the user's download folder, made when it is missing.
    void offersAnExistingFolder()
    {
        const QString userDirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs");
        const QString missing = m_dir.filePath(QStringLiteral("missing/downloads"));
        QFile file(userDirs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(missing) + "\"\n");
        file.close();
        QVERIFY(!QFileInfo::exists(missing));
        whiteboard board;
        QFile::remove(userDirs);
        QCOMPARE(board.pictureFolder(), missing);
        QVERIFY(QFileInfo(board.pictureFolder()).isDir());
    }

    // Save: the canvas as PNG at the answered path, the palette hidden while asking; the folder gains a "/".
    void savesTheCanvas()
    {
        whiteboard board;
        QVERIFY(board.setSavePicturePath(m_dir.path()));
        QCOMPARE(board.pictureFolder(), m_dir.path() + QStringLiteral("/"));
        showAndCatchUp(board);
        board.onWhiteboardRecvLine(line(QStringLiteral("s"), {{100, 100}, {900, 100}}, true));
        KySaveFileQuestion::Answer pending;
        QString folder;
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &dir, const QString &, QObject *,
                                            const KySaveFileQuestion::Answer &answer) -> QWidget * {
            folder = dir;
            pending = answer;
            return nullptr;
        });
        emit board.toolPalette()->sigSavePicture();
        QVERIFY(pending);
        QCOMPARE(folder, board.pictureFolder());
        QVERIFY(board.toolPalette()->isHidden());
        const QString file = m_dir.filePath(QStringLiteral("board.png"));
        pending(file);
        QVERIFY(!board.toolPalette()->isHidden());
        const QImage saved(file);
        QCOMPARE(saved.size(), board.canvas().size());
        QCOMPARE(saved.pixelColor(saved.width() / 2, saved.height() / 10), kRed);
    }

    // Closing the board while its save question is open ends the question as a cancelled one: the question goes
    // and the palette comes back at once, not at the next save; nothing is written.
    void closingWhileAskingBringsThePaletteBack()
    {
        QTemporaryDir folder;
        whiteboard board;
        QVERIFY(board.setSavePicturePath(folder.path()));
        showAndCatchUp(board);
        QPointer<QWidget> question;
        KySaveFileQuestion::Answer pending;
        KySaveFileQuestion::setFunction([&](QWidget *parent, const QString &, const QString &, const QString &,
                                            QObject *, const KySaveFileQuestion::Answer &answer) -> QWidget * {
            pending = answer;
            question = new QWidget(parent, Qt::Dialog);
            question->show();
            return question;
        });
        emit board.toolPalette()->sigSavePicture();
        QVERIFY(question);
        QVERIFY(board.toolPalette()->isHidden());

        board.close();
        QVERIFY(!question);
        QVERIFY(board.isVisible());
        QVERIFY(!board.toolPalette()->isHidden());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());

        // The next save asks again.
        emit board.toolPalette()->sigSavePicture();
        QVERIFY(question);
        QVERIFY(board.toolPalette()->isHidden());
        delete question.data();
    }
};

KY_TEST_MAIN(TestWhiteboard)
#include "tst_whiteboard.moc"
