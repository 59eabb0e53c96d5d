// The share source chooser on an X server with another program's windows: two windows of a helper process are
// listed as window tiles (the chooser's own windows are not), and each tile shows a picture of its window, grabbed
// while the tile is shown and placed by the thumbnail rule.

#include "kyresources.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidget.h"
#include "kyshareselectionwidgetdatasource.h"
#include "kytest.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
constexpr int kWaitMs = 15000;
constexpr int kWidth = 240;
constexpr int kHeight = 135;
const QRgb kColours[] = {0xd03030, 0x30a050};

class FixedOnly : public KyShareSelectionWidgetDataSource
{
public:
    QVector<ShareSource> screenSources() override { return {}; }
    QVector<ShareSource> fixedSources() override { return {ShareSource(ShareSource::Whiteboard)}; }
    QVector<ShareSource> windowSources() override { return {}; }
    int shareOptions() override { return 0; }
    bool needReplaceConfirm(const ShareSource &) override { return false; }
};

KyShareSelectionCell *tileOf(KyShareSelectionWidget &chooser, WId window)
{
    for (KyShareSelectionCell *tile : chooser.findChildren<KyShareSelectionCell *>()) {
        if (!tile->isHidden() && tile->source().kind == ShareSource::AppWindow && tile->source().window == window)
            return tile;
    }
    return nullptr;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 16 && qAbs(qGreen(a) - qGreen(b)) < 16 && qAbs(qBlue(a) - qBlue(b)) < 16;
}

// The colour at the centre of the tile's picture (the thumbnail is centred in the image area).
QRgb centreOf(KyShareSelectionCell *tile)
{
    const QImage image = tile->image().toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}
} // namespace

class TestShareSelectionX11 : public QObject
{
    Q_OBJECT

    QProcess m_helper;
    QVector<WId> m_windows;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server");
        KyResources::init();
        QStringList arguments{QStringLiteral("paints"), QString::number(kWidth), QString::number(kHeight)};
        for (QRgb colour : kColours)
            arguments << QString::number(colour, 16);
        m_helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sharewindowhelper"), arguments);
        QVERIFY(m_helper.waitForStarted(kWaitMs));
        QVERIFY(m_helper.waitForReadyRead(kWaitMs));
        for (const QByteArray &id : m_helper.readLine().trimmed().split(' '))
            m_windows.append(WId(id.toULong()));
        QCOMPARE(m_windows.size(), 2);
    }

    void cleanupTestCase()
    {
        m_helper.closeWriteChannel();
        if (!m_helper.waitForFinished(kWaitMs))
            m_helper.kill();
    }

    void helperWindowsAreTilesWithTheirPictures()
    {
        FixedOnly data;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        // Away from the helper's windows, which are grabbed from the screen.
        chooser.move(900, 300);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));

        const quint32 own = quint32(QCoreApplication::applicationPid());
        for (const ShareSource &source : chooser.sources())
            QVERIFY(source.kind != ShareSource::AppWindow || source.processId != own);

        for (int i = 0; i < m_windows.size(); ++i) {
            KyShareSelectionCell *tile = tileOf(chooser, m_windows.at(i));
            QVERIFY2(tile, qPrintable(QStringLiteral("no tile for window %1").arg(m_windows.at(i))));
            QCOMPARE(tile->title(), QStringLiteral("Painted %1").arg(kColours[i], 0, 16));
            QTRY_VERIFY_WITH_TIMEOUT(near(centreOf(tile), kColours[i]), kWaitMs);
            // 16:9 fills the image area.
            QCOMPARE(tile->image().size(), tile->imageArea().size() * tile->scale());
        }

        // The same window again keeps its picture; a hidden tile lets it go and gets it back when shown.
        KyShareSelectionCell *first = tileOf(chooser, m_windows.first());
        first->setSource(first->source());
        QVERIFY(near(centreOf(first), kColours[0]));
        first->hide();
        QVERIFY(first->image().isNull());
        first->show();
        QTRY_VERIFY_WITH_TIMEOUT(near(centreOf(first), kColours[0]), kWaitMs);
    }
};

KY_TEST_MAIN(TestShareSelectionX11)
#include "tst_shareselectionx11.moc"
