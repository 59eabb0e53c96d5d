// One tile of the share source chooser: its titles (fixed names translated in the tile's own context), the screen
// picture (a grab, or the icon for screens too large to grab) with screen sizes given through the tile's seam, a
// click that selects only after the double-click interval against a double-click that shares, the match rule of
// the selection, and where a window thumbnail goes in the image area.

#include "kyresources.h"
#include "kyshareselectioncell.h"
#include "kytest.h"
#include "sharesource.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTranslator>

namespace {
ShareSource source(int kind, const QString &name, const QString &title = QString(), quint32 processId = 0,
                   WId window = 0)
{
    ShareSource record(kind);
    if (!name.isEmpty())
        record.name = name;
    record.title = title;
    record.processId = processId;
    record.window = window;
    return record;
}
} // namespace

class TestShareSelectionCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KyResources::init(); }

    void cleanup() { KyShareSelectionCell::setScreenLookup(nullptr); }

    void titles_data()
    {
        QTest::addColumn<ShareSource>("record");
        QTest::addColumn<QString>("expected");
        QTest::newRow("screen title") << source(ShareSource::Screen, "HDMI-1", "当前屏幕") << "当前屏幕";
        QTest::newRow("screen without title") << source(ShareSource::Screen, "HDMI-1") << "HDMI-1";
        QTest::newRow("window with two parts")
            << source(ShareSource::AppWindow, "report.odt - LibreOffice Writer") << "report.odt";
        QTest::newRow("window, separator twice") << source(ShareSource::AppWindow, "a - b - c") << "a";
        QTest::newRow("window without separator") << source(ShareSource::AppWindow, "Terminal") << "Terminal";
        QTest::newRow("window, dash without blanks") << source(ShareSource::AppWindow, "x-y") << "x-y";
        QTest::newRow("whiteboard") << ShareSource(ShareSource::Whiteboard) << "白板";
        QTest::newRow("empty") << ShareSource() << "   ";
    }

    void titles()
    {
        QFETCH(ShareSource, record);
        QFETCH(QString, expected);
        KyShareSelectionCell tile;
        tile.setSource(record);
        QCOMPARE(tile.title(), expected);
        QCOMPARE(tile.source().kind, record.kind);
    }

    // An over-long first part ends in an ellipsis within the label.
    void longWindowTitleIsElided()
    {
        KyShareSelectionCell tile;
        const QString longPart(400, QLatin1Char('w'));
        tile.setSource(source(ShareSource::AppWindow, longPart + " - Editor"));
        auto *label = tile.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(tile.title().endsWith(QChar(0x2026)));
        QVERIFY(tile.title().size() < longPart.size());
        QVERIFY(label->fontMetrics().horizontalAdvance(tile.title()) <= label->width());
    }

    // The fixed names are looked up in the tile's context of the English translation.
    void fixedNamesTranslateInTheTileContext_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("english");
        QTest::newRow("region") << int(ShareSource::ScreenRegion) << "Portion of Screen";
        QTest::newRow("whiteboard") << int(ShareSource::Whiteboard) << "Whiteboard";
        QTest::newRow("media") << int(ShareSource::MediaFile) << "Media files";
        QTest::newRow("other") << int(ShareSource::OtherVideoSource) << "Other Video";
    }

    void fixedNamesTranslateInTheTileContext()
    {
        QFETCH(int, kind);
        QFETCH(QString, english);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&translator);
        KyShareSelectionCell tile;
        tile.setSource(ShareSource(kind));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(tile.title(), english);
        // The icon fills the image label, keeping its aspect by expanding.
        QVERIFY(!tile.image().isNull());
        QVERIFY(tile.image().width() >= 200 && tile.image().height() >= 125);
    }

    // Screens above 4920 x 3080 physical pixels show the icon; smaller ones a grab of their available area.
    void screenPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("icon");
        QTest::newRow("3840x2160 at 1.5") << QSize(3840, 2160) << 1.5 << true;
        QTest::newRow("2560x1440 at 2") << QSize(2560, 1440) << 2.0 << true;
        QTest::newRow("2560x1440 at 1.5") << QSize(2560, 1440) << 1.5 << false;
        QTest::newRow("1920x1080 at 1") << QSize(1920, 1080) << 1.0 << false;
        QTest::newRow("tall 1600x2100 at 1.5") << QSize(1600, 2100) << 1.5 << true;
    }

    void screenPicture()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(bool, icon);
        const QRect available(0, 0, 320, 200);
        // The offscreen platform grabs only what a shown window covers.
        QWidget backdrop(nullptr, Qt::FramelessWindowHint);
        backdrop.setGeometry(0, 0, 400, 300);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        KyShareSelectionCell::setScreenLookup([=](const QString &name, KyShareSelectionCell::ScreenInfo &info) {
            if (name != QLatin1String("DP-1"))
                return false;
            info.screen = QGuiApplication::primaryScreen();
            info.size = size;
            info.ratio = ratio;
            info.available = available;
            return true;
        });
        KyShareSelectionCell tile;
        ShareSource screen = source(ShareSource::Screen, "DP-1", "当前屏幕");
        screen.iconPath = QStringLiteral(":/res/meeting/share_monitor.png");
        tile.setSource(screen);
        const QPixmap picture = tile.image();
        QVERIFY(!picture.isNull());
        const QSize iconSize = QPixmap(screen.iconPath).size().scaled(QSize(200, 125), Qt::KeepAspectRatioByExpanding);
        const QSize grabSize = available.size() * QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(picture.size(), icon ? iconSize : grabSize);

        // The same screen again changes nothing; a screen that is gone leaves the picture empty, the title shown.
        const qint64 key = tile.image().cacheKey();
        tile.setSource(screen);
        QCOMPARE(tile.image().cacheKey(), key);
        KyShareSelectionCell gone;
        gone.setSource(source(ShareSource::Screen, "VGA-9", "共享屏幕1"));
        QVERIFY(gone.image().isNull());
        QCOMPARE(gone.title(), QStringLiteral("共享屏幕1"));
    }

    // One click selects only after 200 ms; a double-click selects at once, once, asking to share.
    void clickAgainstDoubleClick()
    {
        KyShareSelectionCell tile;
        tile.setSource(ShareSource(ShareSource::Whiteboard));
        tile.show();
        QSignalSpy picks(&tile, &KyShareSelectionCell::selectedSource);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        QCOMPARE(picks.count(), 0);
        QVERIFY(!tile.isSelected());
        QTRY_COMPARE(picks.count(), 1);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= KyShareSelectionCell::kClickIntervalMs * 9 / 10,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(picks.first().at(1).toBool(), false);
        QVERIFY(tile.isSelected());
        QCOMPARE(tile.findChild<QWidget *>(QStringLiteral("itemWidget"))->styleSheet(),
                 KyShareSelectionCell::selectedStyle());

        picks.clear();
        KyShareSelectionCell other;
        other.setSource(ShareSource(ShareSource::MediaFile));
        other.show();
        QSignalSpy otherPicks(&other, &KyShareSelectionCell::selectedSource);
        QTest::mouseDClick(&other, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        QCOMPARE(otherPicks.count(), 1);
        QCOMPARE(otherPicks.first().at(1).toBool(), true);
        QCOMPARE(otherPicks.first().at(0).value<ShareSource>().kind, int(ShareSource::MediaFile));
        // No single-click report follows the double-click.
        QTest::qWait(2 * KyShareSelectionCell::kClickIntervalMs);
        QCOMPARE(otherPicks.count(), 1);
    }

    // Hover shows its frame on a tile that is not selected; a selected tile keeps its frame.
    void hoverStyles()
    {
        KyShareSelectionCell tile;
        tile.setSource(ShareSource(ShareSource::Whiteboard));
        auto *frame = tile.findChild<QWidget *>(QStringLiteral("itemWidget"));
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&tile, &enter);
        QCOMPARE(frame->styleSheet(), KyShareSelectionCell::hoverStyle());
        QCoreApplication::sendEvent(&tile, &leave);
        QCOMPARE(frame->styleSheet(), KyShareSelectionCell::normalStyle());
        tile.select();
        QCoreApplication::sendEvent(&tile, &enter);
        QCoreApplication::sendEvent(&tile, &leave);
        QCOMPARE(frame->styleSheet(), KyShareSelectionCell::selectedStyle());
        QVERIFY(tile.isSelected());
    }

    void updateSelected_data()
    {
        QTest::addColumn<ShareSource>("shown");
        QTest::addColumn<ShareSource>("selected");
        QTest::addColumn<bool>("match");
        const ShareSource editor = source(ShareSource::AppWindow, "Notes", QString(), 42, 0x100);
        QTest::newRow("window, same process and title")
            << editor << source(ShareSource::AppWindow, "Notes", QString(), 42, 0x200) << true;
        QTest::newRow("window, other process")
            << editor << source(ShareSource::AppWindow, "Notes", QString(), 43, 0x100) << false;
        QTest::newRow("window, other title")
            << editor << source(ShareSource::AppWindow, "notes", QString(), 42, 0x100) << false;
        QTest::newRow("screen, same name")
            << source(ShareSource::Screen, "DP-1") << source(ShareSource::Screen, "DP-1", "x") << true;
        QTest::newRow("screen, other name")
            << source(ShareSource::Screen, "DP-1") << source(ShareSource::Screen, "DP-2") << false;
        QTest::newRow("fixed, same") << ShareSource(ShareSource::Whiteboard) << ShareSource(ShareSource::Whiteboard)
                                     << true;
        QTest::newRow("same name, other kind")
            << source(ShareSource::Screen, "白板") << ShareSource(ShareSource::Whiteboard) << false;
    }

    void updateSelected()
    {
        QFETCH(ShareSource, shown);
        QFETCH(ShareSource, selected);
        QFETCH(bool, match);
        KyShareSelectionCell tile;
        tile.setSource(shown);
        tile.select();
        QCOMPARE(tile.updateSelected(selected), match);
        QCOMPARE(tile.isSelected(), match);
        QCOMPARE(tile.findChild<QWidget *>(QStringLiteral("itemWidget"))->styleSheet(),
                 match ? KyShareSelectionCell::selectedStyle() : KyShareSelectionCell::normalStyle());
    }

    // The 200 x 125 image area at (8, 8): 16:9 fills it, narrower sources are pillar-boxed, wider ones letter-boxed;
    // every edge is scaled and rounded half up.
    void thumbnailPlacement_data()
    {
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("expected");
        auto edges = [](int left, int top, int right, int bottom) {
            QRect rect;
            rect.setCoords(left, top, right, bottom);
            return rect;
        };
        QTest::newRow("16:9") << QSize(1920, 1080) << 1.0 << edges(8, 8, 207, 132);
        QTest::newRow("16:9 at 1.5") << QSize(1920, 1080) << 1.5 << edges(12, 12, 311, 198);
        QTest::newRow("4:3") << QSize(1600, 1200) << 1.0 << edges(25, 8, 190, 132);
        QTest::newRow("portrait 9:16") << QSize(1080, 1920) << 1.0 << edges(73, 8, 142, 132);
        QTest::newRow("21:9") << QSize(2560, 1080) << 1.0 << edges(8, 28, 207, 112);
        QTest::newRow("8:5, the area's own") << QSize(1600, 1000) << 1.0 << edges(8, 8, 207, 132);
    }

    void thumbnailPlacement()
    {
        QFETCH(QSize, sourceSize);
        QFETCH(double, scale);
        QFETCH(QRect, expected);
        QCOMPARE(KyShareSelectionCell::thumbnailDestination(QRect(8, 8, 200, 125), sourceSize, scale), expected);
    }

    // The image area is the label's place in the owner; a connection given to the tile replaces the previous one.
    void ownerAndSelectionConnection()
    {
        QWidget owner;
        auto *tile = new KyShareSelectionCell(&owner);
        tile->move(30, 40);
        tile->setOwner(&owner);
        QCOMPARE(tile->imageArea(), QRect(38, 48, 200, 125));

        int first = 0;
        int second = 0;
        tile->setSelectionConnection(connect(tile, &KyShareSelectionCell::selectedSource, this, [&first] { ++first; }));
        tile->setSelectionConnection(
            connect(tile, &KyShareSelectionCell::selectedSource, this, [&second] { ++second; }));
        tile->setSource(ShareSource(ShareSource::Whiteboard));
        tile->select();
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
    }
};

KY_TEST_MAIN(TestShareSelectionCell)
#include "tst_shareselectioncell.moc"
