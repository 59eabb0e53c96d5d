// The whiteboard window on a real X server: what it paints reaches the screen, seen in a root grab.
#include "kyresourcemanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "whiteboard.h"
#include "whiteboard_tool.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
constexpr int kWaitMs = 10000;
const char kScenario[] = R"({"meetings": [{"number": "9700002", "password": "", "topic": "Board", "host": "demo",
  "participants": [{"displayName": "Carol", "deviceType": "SOFT", "joinAfterMs": 0}]}]})";

QColor onScreen(const QPoint &global)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}
} // namespace

class TestWhiteboardX11 : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The board's style sheet comes with the meeting kit's pack, as in the client.
        QVERIFY(KyResourceManager::registerResource(QStringLiteral("KyMeetingkit.rcc")));
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_adaptor->makeCall("9700002", "", PyxaSDK::KyCallMode(0), "Tess", "", "", false, false);
        QVERIFY(QTest::qWaitFor(
            [&] { return !state.isEmpty() && state.last().at(0).value<PyxaSDK::KyCallStateInfo>().callState == 0; },
            kWaitMs));
        QSignalSpy started(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardStart);
        m_adaptor->startWhiteboard();
        QVERIFY(started.wait(kWaitMs));
    }

    // A stroke received after the window is up shows on the screen, not only in the canvas; the palette stays above
    // the board.
    void receivedStrokeReachesTheScreen()
    {
        whiteboard board;
        board.showAndActivate(true);
        QVERIFY(QTest::qWaitForWindowExposed(&board, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!board.isFetchPending(), kWaitMs);
        KyUI::UILine line;
        line.id = QStringLiteral("s1");
        line.color = QStringLiteral("#ff6666ff");
        line.width = 30;
        line.penType = 2;
        line.finished = true;
        line.points = {{100, 500}, {900, 500}};
        board.onWhiteboardRecvLine(line);
        const QPoint middle = board.mapToGlobal(board.canvasOrigin() + QPoint(board.width() / 2, board.height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(onScreen(middle), QColor(0xff, 0x66, 0x66), kWaitMs);
        QWidget *palette = board.toolPalette();
        QVERIFY(palette && palette->isVisible());
        const QPoint paletteCentre = palette->mapToGlobal(palette->rect().center());
        QVERIFY(board.frameGeometry().contains(paletteCentre));
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(paletteCentre) != QColor(235, 235, 235), kWaitMs);
    }

    // Each tool of the palette lies wholly inside it, its button twice the height of its label above it: the
    // style sheet's images do not push the buttons out at the bottom.
    void paletteToolsFitThePalette()
    {
        whiteboard_tool palette;
        palette.setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                               Qt::SubWindow);
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette, kWaitMs));
        QVERIFY(!palette.styleSheet().isEmpty());
        QCOMPARE(palette.size(), QSize(320, 76));
        const QList<QPair<const char *, const char *>> tools = {
            {"label_pencil", "bt_pencil"}, {"label_markpen", "bt_markpen"}, {"label_eraser", "bt_eraser"},
            {"label_clear", "bt_clear"},   {"label_color", "bt_color"},     {"lb_save", "bt_save"}};
        for (const auto &tool : tools) {
            auto *label = palette.findChild<QLabel *>(QLatin1String(tool.first));
            auto *button = palette.findChild<QToolButton *>(QLatin1String(tool.second));
            QVERIFY(label && button);
            QVERIFY2(palette.rect().contains(button->geometry()), tool.second);
            QVERIFY2(label->geometry().bottom() < button->geometry().top(), tool.second);
            QVERIFY2(qAbs(button->height() - 2 * label->height()) <= 2, tool.second);
        }
    }
};

KY_TEST_MAIN(TestWhiteboardX11)
#include "tst_whiteboard_x11.moc"
