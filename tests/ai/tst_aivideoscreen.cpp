// The effects window on a real X server, end to end: the demo account signs in (the simulated service allows
// virtual backgrounds), the settings page is shown, a built-in background is clicked in its list, and the screen
// then shows that picture behind the simulated person in the preview, which the simulated SDK draws into the
// cell's native surface. The screen is grabbed and compared region by region with the picture.

#include "aivideosetting.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "kyaivideomanager.h"
#include "kyaivideosetting.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytableview.h"
#include "kytest.h"
#include "kyvideocell.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {
constexpr int kWaitMs = 20000;

double meanDistance(const QImage &a, const QImage &b, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * area.width() * area.height());
}
} // namespace

class TestAIVideoScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void aChosenBackgroundShowsBehindThePerson()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        VideoCell::registerFactory();
        PyxaSim::IPyxaSimControl *control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(control);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(adaptor->aiVideoCanUse(), kWaitMs);
        KyCache::instance()->openUserStore(adaptor->userId());

        std::unique_ptr<AIVideoSetting> window(
            static_cast<AIVideoSetting *>(KyAIVideoSetting::create(true, adaptor->aiVideoCanUse(), false, nullptr)));
        window->move(40, 40);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(window->previewCell() && window->previewCell()->isVisible(), kWaitMs);

        // Click the tile of vb_03.
        KyTableView *list = window->list(0);
        QModelIndex tile;
        for (int row = 0; row < window->model(0)->rowCount(); ++row) {
            for (int column = 0; column < window->model(0)->columnCount(); ++column) {
                if (window->model(0)->index(row, column).data().toString() == QLatin1String("vb_03"))
                    tile = window->model(0)->index(row, column);
            }
        }
        QVERIFY(tile.isValid());
        list->scrollTo(tile);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(tile).center());
        QCOMPARE(KyAIVideoManager::getInstance()->selectedItem(0).name, QStringLiteral("vb_03"));

        const QImage expected = QImage(QStringLiteral(":/res/aiicons/vb_03_hd.jpg"))
                                    .scaled(640, 360, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!expected.isNull());
        KyVideoCell *cell = window->previewCell();
        QScreen *screen = QGuiApplication::primaryScreen();
        const auto grabCell = [&] {
            const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
            return screen->grabWindow(0, origin.x(), origin.y(), cell->width(), cell->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The cell is the 640 x 360 video area, so the preview fills it one to one.
        QCOMPARE(cell->size(), QSize(640, 360));
        const QRect background(20, 20, 100, 100);
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT((shot = grabCell(), meanDistance(shot, expected, background) < 20), kWaitMs);
        // The person stays in front: the torso keeps its green stripes.
        const QRgb torso = shot.pixel(320, 300);
        QVERIFY2(qGreen(torso) > qRed(torso) + 20, qPrintable(QString::number(torso, 16)));
        shot.save(m_dir.filePath(QStringLiteral("preview.png")));
        window->hide();
    }
};

KY_TEST_MAIN(TestAIVideoScreen)
#include "tst_aivideoscreen.moc"
