// Shared content on a real X server through the simulated SDK: another application's window painted one colour is
// captured at its size and dumped in its colour, a screen region follows the region updates, pause and the end of
// sharing act on the capture, and the frames are shown in the client's local content cell, which the other-source
// preview window takes 100 ms after each show and gives back with releasePreview.

#include "kyrendermanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "shareothersourcevideo.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 15000;
constexpr QRgb kPaint = 0xff3366;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Where the helper puts its window on a server without a window manager.
constexpr int kHelperX = 40;
constexpr int kHelperY = 40;

// A binary PPM as the simulator writes it.
QImage readPpm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const QList<QByteArray> header = data.left(64).split('\n');
    if (header.size() < 4 || header[0] != "P6")
        return {};
    const QList<QByteArray> size = header[1].split(' ');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    const int offset = header[0].size() + header[1].size() + header[2].size() + 3;
    if (width <= 0 || height <= 0 || data.size() < offset + width * height * 3)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const uchar *>(data.constData() + offset);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uchar *p = pixels + (y * width + x) * 3;
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    }
    return image;
}

bool allOf(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) != colour)
                return false;
        }
    }
    return !image.isNull();
}
} // namespace

class TestShareCapture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_helper;
    WId m_painted = 0;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;

    QString dumpPath() const { return m_dir.filePath(QStringLiteral("frame.ppm")); }

    // Waits for `more` frames past the current count and returns the report.
    PyxaSim::ContentCaptureReport nextFrames(int more)
    {
        const uint64_t target = m_control->contentCapture().frames + uint64_t(more);
        QElapsedTimer clock;
        clock.start();
        while (m_control->contentCapture().frames < target && clock.elapsed() < kWaitMs)
            QTest::qWait(20);
        return m_control->contentCapture();
    }

    void captureWindow()
    {
        PyxaSDK::KyContentInfo info;
        info.window = reinterpret_cast<void *>(m_painted);
        m_adaptor->startContentCapture(PyxaSDK::KyContentCaptureType_APP_WINDOW, info, false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server");
        qputenv("PYXA_SIM_CONTENT_DUMP", QFile::encodeName(dumpPath()));
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        KyRenderManager::instance();

        m_helper.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/sharewindowhelper"),
            {QStringLiteral("paint"), QString::number(kPaint, 16), QString::number(kWidth), QString::number(kHeight)});
        QVERIFY(m_helper.waitForStarted(kWaitMs));
        QVERIFY(m_helper.waitForReadyRead(kWaitMs));
        m_painted = WId(m_helper.readLine().trimmed().toULong());
        QVERIFY(m_painted);
    }

    void cleanupTestCase()
    {
        m_adaptor->stopContentCapture();
        m_helper.closeWriteChannel();
        if (!m_helper.waitForFinished(kWaitMs))
            m_helper.kill();
    }

    // A window capture: frames of the window's size, the dump in its colour; pause and resume act on it.
    void windowCaptureGivesItsPixels()
    {
        QFile::remove(dumpPath());
        captureWindow();
        PyxaSim::ContentCaptureReport report = nextFrames(2);
        QVERIFY(report.running);
        QCOMPARE(report.type, 1);
        QCOMPARE(report.source, std::to_string(m_painted));
        QVERIFY(report.frames >= 2);
        QCOMPARE(report.lastWidth, kWidth);
        QCOMPARE(report.lastHeight, kHeight);
        const QImage frame = readPpm(dumpPath());
        QCOMPARE(frame.size(), QSize(kWidth, kHeight));
        QVERIFY(allOf(frame, kPaint));

        m_adaptor->pauseContentCapture();
        QVERIFY(m_control->contentCapture().paused);
        m_adaptor->resumeContentCapture();
        QVERIFY(!m_control->contentCapture().paused);
        QVERIFY(nextFrames(1).frames > report.frames);
        m_adaptor->stopContentCapture();
        QVERIFY(!m_control->contentCapture().running);
    }

    // A screen region, then the region the focus frame moves to.
    void screenRegionFollowsUpdates()
    {
        PyxaSDK::KyContentInfo info;
        const std::string screen = QGuiApplication::primaryScreen()->name().toStdString();
        info.name = screen.c_str();
        info.x = kHelperX + 10;
        info.y = kHelperY + 10;
        info.width = 100;
        info.height = 50;
        m_adaptor->startContentCapture(PyxaSDK::KyContentCaptureType_SCREEN, info, false);
        PyxaSim::ContentCaptureReport report = nextFrames(1);
        QCOMPARE(report.type, 0);
        QCOMPARE(std::make_pair(report.lastWidth, report.lastHeight), std::make_pair(100, 50));
        QVERIFY(allOf(readPpm(dumpPath()), kPaint));

        m_adaptor->updateContentCaptureRegion(screen, kHelperY + 20, kHelperY + 39, kHelperX + 30, kHelperX + 59);
        QTRY_COMPARE_WITH_TIMEOUT(m_control->contentCapture().lastWidth, 30, kWaitMs);
        QCOMPARE(m_control->contentCapture().lastHeight, 20);
        nextFrames(1);
        QVERIFY(allOf(readPpm(dumpPath()), kPaint));

        // The end of sharing ends the capture.
        m_adaptor->stopContentSharing();
        QVERIFY(!m_control->contentCapture().running);
    }

    // Streams and cameras have no pixels to grab: a test picture of fixed size.
    void streamAndCameraPictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("source");
        QTest::newRow("stream") << 2 << QStringLiteral("rtmp://live.example/app");
        QTest::newRow("camera") << 4 << QStringLiteral("cam-b");
    }

    void streamAndCameraPictures()
    {
        QFETCH(int, type);
        QFETCH(QString, source);
        const std::string name = source.toStdString();
        PyxaSDK::KyContentInfo info;
        info.name = name.c_str();
        m_adaptor->startContentCapture(static_cast<PyxaSDK::KyContentCaptureType>(type), info, true);
        const PyxaSim::ContentCaptureReport report = nextFrames(2);
        QCOMPARE(report.type, type);
        QCOMPARE(report.source, name);
        QCOMPARE(std::make_pair(report.lastWidth, report.lastHeight), std::make_pair(640, 360));
        m_adaptor->stopContentCapture();
    }

    // The preview window takes the local content cell 100 ms after showing; the captured window shows in it; the
    // release clears the SDK's preview of that cell and gives it back; a new show takes it again.
    void previewHoldsTheContentCell()
    {
        KyVideoCell *content = KyRenderManager::instance()->localContentCell();
        QVERIFY(content);
        const uint32_t renderId = content->renderId();
        const QJsonObject config = SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoRenderConfig"));
        QCOMPARE(uint32_t(config.value(QStringLiteral("contentRenderId")).toDouble()), renderId);

        ShareOtherSourceVideo video(0, nullptr, QString());
        QVERIFY(!video.previewCell());
        QTRY_COMPARE(video.previewCell(), content);
        QCOMPARE(content->window(), &video);
        QVERIFY(content->isVisible());

        captureWindow();
        nextFrames(2);
        // The frame is scaled to fit the cell: its centre shows the painted colour.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shown = QGuiApplication::primaryScreen()->grabWindow(renderId).toImage();
                return !shown.isNull() && (shown.pixel(shown.width() / 2, shown.height() / 2) & 0xffffff) == kPaint;
            }(),
            kWaitMs);
        m_adaptor->stopContentCapture();

        m_control->clearCallLog();
        video.releasePreview();
        QVERIFY(!video.previewCell());
        const QList<QJsonObject> cleared =
            SimSdkFixture::arguments(m_control, QStringLiteral("clearOtherLocalPreview"));
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(uint32_t(cleared.first().value(QStringLiteral("renderId")).toDouble()), renderId);
        video.releasePreview();
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("clearOtherLocalPreview")), 1);

        video.hide();
        video.show();
        QVERIFY(!video.previewCell());
        QTRY_COMPARE(video.previewCell(), content);
    }
};

QTEST_MAIN(TestShareCapture)
#include "tst_sharecapture.moc"
