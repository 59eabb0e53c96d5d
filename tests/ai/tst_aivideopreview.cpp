// The effects on the picture: the manager's choices reach the simulated SDK, whose camera preview frames (I420,
// "LocalPreviewID") are converted back with convertYUV2ARGB and sampled by region. The simulated camera shows a
// checkerboard background and a person whose torso is a band of horizontal stripes below y = 215 between x = 200
// and 440.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "kyaivideomanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sdkmetatypes.h"
#include "simsdkfixture.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 20000;
const QRect kBackground(16, 16, 128, 128); // top left, far from the person
const QRect kTorso(260, 260, 120, 80);

double meanChannel(const QImage &image, const QRect &area, int channel)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
        }
    }
    return sum / (area.width() * area.height());
}

// Sum of the brightness steps between neighbours: high for a sharp pattern, low once blurred.
double energy(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x)
            sum += std::abs(qGray(image.pixel(x + 1, y)) - qGray(image.pixel(x, y)));
    }
    return sum / (area.width() * area.height());
}

double difference(const QImage &a, const QImage &b, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return sum / (area.width() * area.height());
}
} // namespace

class TestAIVideoPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyAIVideoManager *m_manager = nullptr;
    SDKVideoFrameWrapper m_frame;
    int m_frames = 0;

    // The picture of a preview frame that arrived after this call.
    // A frame made after the last command: what the SDK queued before it, and what already waits in this thread's
    // event queue, is let through first (a loaded machine may have several frames in flight).
    QImage nextFrame()
    {
        if (!m_control->sync(kWaitMs))
            return QImage();
        QCoreApplication::sendPostedEvents();
        const int seen = m_frames;
        if (!QTest::qWaitFor([&] { return m_frames > seen + 1; }, kWaitMs))
            return QImage();
        KyVideoFrame frame;
        frame.data = const_cast<uint8_t *>(m_frame.data());
        frame.size = m_frame.size;
        frame.width = m_frame.width;
        frame.height = m_frame.height;
        QImage image(frame.width, frame.height, QImage::Format_ARGB32);
        if (!PyxaSdkAdaptor::getInstance()->convertYUV2ARGB(frame, image.bits(), uint32_t(image.sizeInBytes())))
            return QImage();
        return image;
    }

    AIItem background(const QString &name)
    {
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        for (const AIItem &item : lists.last().at(0).value<QList<AIItem>>()) {
            if (item.name == name)
                return item;
        }
        return AIItem();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = KyAIVideoManager::getInstance();
        m_manager->onCanUseVideoVirtualBackground(true);
        connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigVideoFrameReady, this,
                [this](const QString &source, const SDKVideoFrameWrapper &frame) {
                    if (source == QLatin1String("LocalPreviewID")) {
                        m_frame = frame;
                        ++m_frames;
                    }
                });
        PyxaSdkAdaptor::getInstance()->startPreview();
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->stopPreview(); }

    void effectsChangeThePicture()
    {
        const AIItem clear = background(QStringLiteral("clear"));
        m_manager->selectItem(clear);
        const QImage plain = nextFrame();
        QVERIFY(!plain.isNull());
        QCOMPARE(plain.size(), QSize(640, 360));
        const double sharp = energy(plain, kBackground);
        QVERIFY2(sharp > 3, qPrintable(QString::number(sharp)));

        // A solid red custom picture replaces the background; the person keeps the camera's pattern.
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(red.save(m_dir.filePath(QStringLiteral("red.png"))));
        KyAIVideoManager::setFileChooser(
            [this](QWidget *, const QString &, const QString &, const QString &) { return m_dir.filePath("red.png"); });
        QVERIFY(m_manager->addItem(nullptr));
        m_manager->selectItem(background(QStringLiteral("vbc_00")));
        const QImage replaced = nextFrame();
        QVERIFY(meanChannel(replaced, kBackground, 0) > 200);
        QVERIFY(meanChannel(replaced, kBackground, 1) < 50);
        QVERIFY(difference(replaced, plain, kTorso) < 6);

        // Blur takes the pattern's edges away.
        m_manager->selectItem(background(QStringLiteral("blur")));
        const QImage blurred = nextFrame();
        QVERIFY2(energy(blurred, kBackground) < sharp / 3, qPrintable(QString::number(energy(blurred, kBackground))));
        QVERIFY(difference(blurred, plain, kTorso) < 6);

        // Off again: the sharp background is back.
        m_manager->selectItem(clear);
        const QImage restored = nextFrame();
        QVERIFY(difference(restored, plain, QRect(0, 0, 640, 360)) < 2);
    }

    void aFilterAtFullLevelChangesTheColour()
    {
        const QImage plain = nextFrame();
        AIItem filter;
        filter.section = 2;
        filter.index = 9; // "Campus"
        filter.name = QStringLiteral("Campus");
        filter.level = 100;
        m_manager->setItemLevel(filter, false);
        const QImage filtered = nextFrame();
        const QRect whole(0, 0, 640, 360);
        double shift = 0;
        for (int channel = 0; channel < 3; ++channel)
            shift += std::abs(meanChannel(filtered, whole, channel) - meanChannel(plain, whole, channel));
        QVERIFY2(shift > 30, qPrintable(QString::number(shift)));
        filter.level = 0;
        m_manager->setItemLevel(filter, false);
        QVERIFY(difference(nextFrame(), plain, whole) < 2);
    }

    void flipMirrorsThePicture()
    {
        const QImage plain = nextFrame();
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(true);
        const QImage flipped = nextFrame();
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(false);
        const QRect whole(0, 0, 640, 360);
        QVERIFY(difference(flipped, plain, whole) > 20);
        QVERIFY(difference(flipped, plain.mirrored(true, false), whole) < 2);
    }
};

KY_TEST_MAIN(TestAIVideoPreview)
#include "tst_aivideopreview.moc"
