// The video cell's pictures on a real X server: snapshots with "(n)" names, a display name that tries to leave the
// folder, and the simulated SDK's test picture drawn into a cell's native surface, which a grab then shows.

#include "audionameview.h"
#include "kytest.h"
#include "kyuicompat.h"
#include "kyvideocoverproxywidget.h"
#include "kyvideorenderwidget.h"
#include "simvideopainter.h"
#include "videocell.h"

#include <QDateTime>
#include <QDir>
#include <QResource>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

PyxaSDK::KyVideoStreamInfo content(const char *name)
{
    PyxaSDK::KyVideoStreamInfo info;
    info.callUri = "share@pc";
    info.sourceId = "share@pc";
    info.displayName = name;
    info.videoState = 5;
    info.isContent = true;
    info.streamFlags = 16;
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    return info;
}

// How many different colours a grab holds (sampled), and whether all of it is black.
int colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            seen.insert(image.pixel(x, y) & 0xffffff);
    return seen.size();
}

// The X parent of a window and how many windows the root holds, asked of the server itself.
struct XTree {
    xcb_window_t parent = 0;
    int rootChildren = 0;
};

XTree xtree(xcb_window_t window)
{
    xcb_connection_t *connection = QX11Info::connection();
    XTree tree;
    if (xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)) {
        tree.parent = reply->parent;
        std::free(reply);
    }
    if (xcb_query_tree_reply_t *reply = xcb_query_tree_reply(
            connection, xcb_query_tree(connection, xcb_window_t(QX11Info::appRootWindow())), nullptr)) {
        tree.rootChildren = xcb_query_tree_children_length(reply);
        std::free(reply);
    }
    return tree;
}

bool viewable(xcb_window_t window)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return shown;
}

} // namespace

class TestVideoCellX11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    VideoCell *m_cell = nullptr;

    // Like a meeting window, the cell's parent names the host that carries the overlays while video shows.
    QWidget *addOverlayHost()
    {
        auto *host = new QWidget(m_window.get());
        host->setGeometry(m_window->rect());
        host->lower();
        host->show();
        m_window->setProperty("ky.video.proxy.widget", QVariant::fromValue(host));
        connect(host, &QObject::destroyed, m_window.get(),
                [window = m_window.get()] { window->setProperty("ky.video.proxy.widget", QVariant()); });
        return host;
    }

private slots:
    void initTestCase()
    {
        QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(640, 360);
        m_cell = new VideoCell(m_window.get(), false);
        m_cell->setGeometry(0, 0, 640, 360);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void snapshotsGetNumberedNames()
    {
        QTemporaryDir dir;
        m_cell->setVideoInfo(content("Alice"));
        QVERIFY(m_cell->takeSnapshot(dir.path()).isEmpty()); // no annotation overlay: nothing
        QWidget toolBar;
        m_cell->setAnnotationState(&toolBar, true, false);
        QVERIFY(m_cell->annotationOverlay());

        // Three pictures within one second; a turn of the clock's second in between starts the try again.
        QStringList names;
        for (int attempt = 0; attempt < 5; ++attempt) {
            for (const QString &file : QDir(dir.path()).entryList(QDir::Files))
                QFile::remove(dir.filePath(file));
            const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
            names.clear();
            for (int i = 0; i < 3; ++i)
                names << QFileInfo(m_cell->takeSnapshot(dir.path())).fileName();
            if (QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) == stamp)
                break;
        }
        QCOMPARE(names.size(), 3);
        QVERIFY2(QRegularExpression(QStringLiteral("^Alice_\\d{14}\\.png$")).match(names[0]).hasMatch(),
                 qPrintable(names[0]));
        QCOMPARE(names[1], names[0].chopped(4) + QStringLiteral("(1).png"));
        QCOMPARE(names[2], names[0].chopped(4) + QStringLiteral("(2).png"));
        QVERIFY(!QImage(dir.filePath(names[0])).isNull());

        m_cell->setSnapshotBlocked(true);
        QVERIFY(m_cell->takeSnapshot(dir.path()).isEmpty());
    }

    void snapshotNamesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("parent folder") << QStringLiteral("../evil") << QStringLiteral("_evil_");
        QTest::newRow("backslashes and dots") << QStringLiteral("..\\..\\x") << QStringLiteral("_.._x_");
        QTest::newRow("control and reserved") << QStringLiteral("a\tb:c*?") << QStringLiteral("a_b_c___");
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("__");
    }

    void snapshotNamesStayInsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray utf8 = name.toUtf8();
        m_cell->setVideoInfo(content(utf8.constData()));
        QWidget toolBar;
        m_cell->setAnnotationState(&toolBar, true, false);
        const QString written = m_cell->takeSnapshot(folder);
        QVERIFY(!written.isEmpty());
        QCOMPARE(QFileInfo(written).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY2(QFileInfo(written).fileName().startsWith(prefix), qPrintable(written));
        QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    }

    void renderIdSurvivesRecycling()
    {
        // The SDK keeps drawing into the id it was given: leaving and joining a window must not change it.
        const uint32_t id = m_cell->renderId();
        m_cell->setVideoInfo(content("Alice"));
        m_cell->setRecycle(true);
        QVERIFY(!m_cell->parent());
        QCOMPARE(m_cell->renderId(), id);
        m_cell->setRecycle(false);
        m_cell->setParent(m_window.get());
        m_cell->setVideoInfo(content("Bob"));
        m_cell->show();
        QCOMPARE(m_cell->renderId(), id);
    }

    void pooledCellMakesOneWindowThenJoinsItsPlace_data()
    {
        QTest::addColumn<bool>("plainSurface");
        QTest::newRow("participant surface") << true;
        QTest::newRow("zoomable surface") << false;
    }

    void pooledCellMakesOneWindowThenJoinsItsPlace()
    {
        // A pooled cell hands its id to the SDK before it has a place: one native window, and the same window
        // is drawn in once the cell is placed and shown.
        QFETCH(bool, plainSurface);
        delete m_cell; // the fixture's cell would cover this one once the surfaces are native
        m_cell = nullptr;
        const int before = xtree(xcb_window_t(QX11Info::appRootWindow())).rootChildren;
        auto *cell = new VideoCell(nullptr, plainSurface);
        const uint32_t id = cell->renderId();
        QVERIFY(id != 0);
        XTree tree = xtree(id);
        QCOMPARE(tree.rootChildren, before + 1);
        QCOMPARE(tree.parent, xcb_window_t(QX11Info::appRootWindow()));
        QVERIFY(!viewable(id));

        addOverlayHost();
        cell->setParent(m_window.get());
        cell->setGeometry(0, 0, 320, 180);
        PyxaSDK::KyVideoStreamInfo camera = content("Alice");
        camera.isContent = false;
        camera.streamFlags = 0;
        cell->setVideoInfo(camera);
        cell->show();
        QTRY_VERIFY(cell->renderWidget()->surface()->isVisible());
        QCOMPARE(cell->renderId(), id);
        QTRY_VERIFY(viewable(id));
        tree = xtree(id);
        QVERIFY(tree.parent != xcb_window_t(QX11Info::appRootWindow()));
        QCOMPARE(tree.rootChildren, before);

        SimVideoPainter painter;
        painter.setStreams({{id, "Alice"}});
        QImage grabbed;
        QTRY_VERIFY_WITH_TIMEOUT((grabbed = KyUiCompat::grab(id).toImage(), colours(grabbed) > 2), 20000);
        painter.stop();
        delete cell;
    }

    void simulatedPictureShowsInTheSurface()
    {
        QVERIFY(SimVideoPainter::canDraw());
        PyxaSDK::KyVideoStreamInfo camera = content("Alice");
        camera.isContent = false;
        camera.streamFlags = 0;
        QWidget *host = addOverlayHost();
        m_cell->setVideoInfo(camera);
        QCOMPARE(m_cell->coverProxy()->parentWidget(), host);
        QVERIFY(m_cell->isVideoShown());
        QTRY_VERIFY(m_cell->renderWidget()->isVisible());
        const uint32_t id = m_cell->renderId();

        SimVideoPainter painter;
        // An id that is no window of this server is skipped.
        painter.setStreams({{0x7ffffff0u, "nobody"}});
        QTest::qWait(3 * SimVideoPainter::kFrameIntervalMs);
        QCOMPARE(painter.framesDrawn(), uint64_t(0));

        painter.setStreams({{id, "Alice"}});
        QTRY_VERIFY_WITH_TIMEOUT(painter.framesDrawn() >= 2, 20000);
        QImage grabbed;
        QTRY_VERIFY_WITH_TIMEOUT((grabbed = KyUiCompat::grab(id).toImage(), colours(grabbed) > 2), 20000);
        QVERIFY(grabbed.width() > 100);

        // Stopped: no further frames.
        painter.stop();
        const uint64_t drawn = painter.framesDrawn();
        QTest::qWait(3 * SimVideoPainter::kFrameIntervalMs);
        QCOMPARE(painter.framesDrawn(), drawn);

        // Under the offscreen platform nothing is drawn at all.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QVERIFY(!SimVideoPainter::canDraw());
        painter.setStreams({{id, "Alice"}});
        QTest::qWait(2 * SimVideoPainter::kFrameIntervalMs);
        QCOMPARE(painter.framesDrawn(), drawn);
        if (platform.isNull())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform);

        // The host goes first (a meeting window closing its notice bar): the pooled cell builds its overlays again.
        delete host;
        QVERIFY(m_cell->coverProxy());
        QTRY_COMPARE(m_cell->coverProxy()->parentWidget(), m_cell);
        m_cell->setVideoInfo(content("Bob"));
        QCOMPARE(m_cell->nameView()->name(), QStringLiteral("Bob"));

        // A host stacked under the cell goes down with the window before the cell (cleanup): nothing breaks.
        auto *second = new QWidget(m_window.get());
        second->lower();
        second->show();
        m_window->setProperty("ky.video.proxy.widget", QVariant::fromValue(second));
        m_cell->setVideoInfo(camera);
        QCOMPARE(m_cell->coverProxy()->parentWidget(), second);
    }
};

KY_TEST_MAIN(TestVideoCellX11)
#include "tst_videocell_x11.moc"
