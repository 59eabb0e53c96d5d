// The received-content windows: the title over shared content (widths measured like the label draws them), and the
// content window's close refusal, the small form of a Multi window, its title, the zoom menu's entries and check
// mark and what a choice does, and a content cell bringing the title in.

#include "basetitlebar.h"
#include "kyuilanguage.h"
#include "contenttoolmenu.h"
#include "contenttoolmenuitem.h"
#include "contenttoolwidget.h"
#include "dualwindow.h"
#include "kycontentzoommanager.h"
#include "kymeetingkitservices.h"
#include "kytest.h"
#include "videocell.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// The widths below are recomputed with these metrics and compared to the pixel with what setName
// returned, so family and pixel size have to stay the same as the title label's font.
QFontMetrics titleMetrics()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    return QFontMetrics(font);
}
} // namespace

class TestDualWindow : public QObject
{
    Q_OBJECT

private slots:
    // The zoom manager is one object for the whole process and a test below writes its zoomType.
    // Resetting it before each test function and data row keeps a mode chosen in one from showing
    // up as the checked entry of the next.
    void init() { KyContentZoomManager::instance()->reset(); }

    void contentTitleWidthFollowsTheFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("english");
        QTest::newRow("short name keeps the floor") << QStringLiteral("李") << false;
        QTest::newRow("middle name") << QStringLiteral("张三李四王五赵六钱七孙八") << false;
        QTest::newRow("long name is cut") << QString(60, QChar(u'长')) << false;
        QTest::newRow("english has no prefix") << QStringLiteral("Alexandra Montgomery-Fitzgerald") << true;
    }

    void contentTitleWidthFollowsTheFont()
    {
        QFETCH(QString, name);
        QFETCH(bool, english);
        // The injected reader stands for the user's language: "en_US" gives a title without the
        // prefix, an empty answer gives one with it. It is taken out again right after setName, so
        // the language chosen for this row does not reach the tests that follow.
        KyUiLanguage::setReader([english] { return english ? QStringLiteral("en_US") : QString(); });
        ContentToolWidget title(nullptr);
        const int width = title.setName(name);
        KyUiLanguage::setReader(nullptr);
        const QString prefix = english ? QString() : ContentToolWidget::tr("您正在观看");
        const QString suffix = ContentToolWidget::tr("的共享");
        const QString text = title.text();
        QVERIFY(text.startsWith(prefix + name.left(1)));
        QVERIFY(text.endsWith(suffix));
        // What is left of the title once prefix and suffix are taken off is the part of the name
        // that was kept. It has to be a plain beginning of the name, which also means that a cut
        // leaves no ellipsis behind.
        const QString kept = text.mid(prefix.size(), text.size() - prefix.size() - suffix.size());
        QVERIFY(name.startsWith(kept));
        const QFontMetrics metrics = titleMetrics();
        const int advance = metrics.horizontalAdvance(text);
        // The title needs 92 pixels besides its text, and never goes below the floor. An advance
        // of 300 gives 392, while a single character stays at kMinimumWidth if its advance plus 92
        // is less than that.
        QCOMPARE(width, qMax(advance + 92, ContentToolWidget::kMinimumWidth));
        QVERIFY(width <= ContentToolWidget::kMaximumWidth);
        // Cut only as far as needed: one more character would not fit.
        if (kept.size() < name.size())
            QVERIFY(metrics.horizontalAdvance(prefix + name.left(kept.size() + 1) + suffix) + 92 >
                    ContentToolWidget::kMaximumWidth);
        QCOMPARE(title.width(), width);
        // The label is 44 pixels narrower than the whole title, so when the floor does not apply
        // 92 - 44 = 48 pixels of the label remain beyond its text.
        QCOMPARE(title.findChild<QLabel *>(QStringLiteral("title_label"))->width(), width - 44);
    }

    void closeRequestsAreRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("dual") << int(DualWindow::Dual);
        QTest::newRow("multi") << int(DualWindow::Multi);
    }

    // A request to close is passed on as a signal and the window stays. The signal's argument
    // tells the two sources apart: true for the title bar's button, false for a close of the
    // window itself.
    void closeRequestsAreRefused()
    {
        QFETCH(int, type);
        DualWindow window(type, false);
        QSignalSpy closing(&window, &DualWindow::sigCloseAction);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton *closeButton = window.titleBar()->closeButton();
        // A Multi window hides its close button, so its row skips the click and goes straight to
        // close().
        QCOMPARE(closeButton->isVisibleTo(&window), type == DualWindow::Dual);
        if (type == DualWindow::Dual) {
            closeButton->click();
            QCOMPARE(closing.count(), 1);
            // takeFirst also empties the spy, so the count of 1 after close() below belongs to
            // that call alone.
            QCOMPARE(closing.takeFirst().at(0).toBool(), true);
        }
        // QWidget::close answers false when the close event was not accepted, which is how the
        // refusal shows to a caller.
        QVERIFY(!window.close());
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closing.takeFirst().at(0).toBool(), false);
        QVERIFY(window.isVisible());
        // This is the way to really close the window: it gets past the refusal and emits no
        // sigCloseAction, so nobody is asked again.
        window.forceClose();
        QVERIFY(!window.isVisible());
        QCOMPARE(closing.count(), 0);
    }

    void multiWindowShrinksAndComesBack()
    {
        DualWindow window(DualWindow::Multi, false);
        // The window's size includes its shadow on both sides, so each expected size is the
        // visible one plus twice the offset. With an offset of 10 the normal form would be 532 by
        // 338.
        const int s = 2 * window.shadowOffset();
        window.setStartPosition(32, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(512 + s, 318 + s));
        // Minimising a Multi window makes it small instead of sending it away: it stays a normal
        // window to Qt, hides its minimise button and reports the state through
        // isTitleBarMinimized. showMaximized is the way back to the normal size, not to a full
        // screen.
        window.showMinimized();
        QVERIFY(window.isTitleBarMinimized());
        QVERIFY(!window.isMinimized());
        QCOMPARE(window.size(), QSize(240 + s, 165 + s));
        QVERIFY(!window.titleBar()->minimizeButton()->isVisibleTo(&window));
        window.showMaximized();
        QVERIFY(!window.isTitleBarMinimized());
        QCOMPARE(window.size(), QSize(512 + s, 318 + s));
        QVERIFY(window.titleBar()->minimizeButton()->isVisibleTo(&window));
        window.forceClose();
    }

    void titleCarriesTheNameAndSuffix()
    {
        DualWindow dual(DualWindow::Dual, false);
        dual.setTitle(QStringLiteral("Alice"));
        // A Dual window gives the name back as it is, while a Multi window adds the suffix.
        QCOMPARE(dual.title(), QStringLiteral("Alice"));
        DualWindow multi(DualWindow::Multi, false);
        multi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&multi));
        multi.setTitle(QStringLiteral("Alice"));
        QCOMPARE(multi.title(), QStringLiteral("Alice") + DualWindow::tr("的共享"));
        // A name of 400 wide letters has to be shortened. The ellipsis (U+2026) goes in before the
        // suffix is added, so the suffix can still be read in full.
        multi.setTitle(QString(400, QChar(u'W')));
        QVERIFY(multi.title().endsWith(DualWindow::tr("的共享")));
        QVERIFY(multi.title().contains(QChar(0x2026)));
        dual.forceClose();
        multi.forceClose();
    }

    void zoomMenuAnswersAndChecksTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("checked");
        QTest::newRow("fit") << 0 << 0;
        QTest::newRow("fill") << 1 << 1;
        QTest::newRow("150%") << 2 << 2;
        QTest::newRow("200%") << 3 << 3;
        // Mode 7 has no entry in the menu. With -1 as the expected index, the comparison in the
        // loop below is false for each of the four entries.
        QTest::newRow("unknown checks nothing") << 7 << -1;
    }

    void zoomMenuAnswersAndChecksTheMode()
    {
        QFETCH(int, mode);
        QFETCH(int, checked);
        DualWindow window(DualWindow::Dual, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window answers the menu's questions about its contents. Section 0 is a heading
        // without entries, section 1 holds the four zoom choices, and a section or entry out of
        // range answers with an empty string.
        QCOMPARE(window.contentToolMenuSectionNumber(), 2);
        QCOMPARE(window.contentToolMenuSectionTitle(0), DualWindow::tr("标注"));
        QCOMPARE(window.contentToolMenuSectionTitle(1), DualWindow::tr("共享缩放"));
        QCOMPARE(window.contentToolMenuSectionTitle(2), QString());
        QCOMPARE(window.contentToolMenuIndexNumberOfSection(0), 0);
        QCOMPARE(window.contentToolMenuIndexNumberOfSection(1), 4);
        QCOMPARE(window.contentToolMenuIndexTitleOfSection(1, 2), DualWindow::tr("150%"));
        QCOMPARE(window.contentToolMenuIndexTitleOfSection(0, 2), QString());
        QCOMPARE(window.contentToolMenuLineOfSection(1), 0);
        QVERIFY(!window.contentToolMenuAnnotationState());

        window.onContentZoomEnable(true, QStringLiteral("Alice"));
        QVERIFY(window.contentTitle());
        // The title is centred by integer division: a window 901 wide with a title 300 wide puts
        // it at x = 300.
        QCOMPARE(window.contentTitle()->x(), (window.width() - window.contentTitle()->width()) / 2);
        // The mode has to be set before the click, because the click opens the menu and the check
        // mark is read from the menu right after it.
        KyContentZoomManager::instance()->zoomType = mode;
        window.contentTitle()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        ContentToolMenu *menu = window.zoomMenu();
        QVERIFY(menu);
        QCOMPARE(menu->itemsOfSection(1).size(), 4);
        for (int index = 0; index < 4; ++index)
            QCOMPARE(menu->isItemSelected(1, index), index == checked);

        QSignalSpy annotation(&window, &DualWindow::sigAnnotationButtonClicked);
        // Section 0 has no entries, so index 0 here means the heading itself. Choosing it asks for
        // annotation, and the window lets go of the menu within the same call.
        window.contentToolMenuIndexPathClicked(0, 0);
        QCOMPARE(annotation.count(), 1);
        QVERIFY(!window.zoomMenu());
        window.forceClose();
    }

    void contentCellBringsTheTitleAndLeavingRecyclesIt()
    {
        DualWindow window(DualWindow::Dual, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The cell belongs to the test: it is made without a parent, lent to the window through
        // setCell, and deleted at the end after the window has given it up.
        auto *cell = new VideoCell(nullptr, true);
        PyxaSDK::KyVideoStreamInfo record;
        // The content flag is what makes the cell bring the title in. No call of
        // onContentZoomEnable is needed here, and the name in the title comes from this record.
        record.streamFlags = VideoCell::kContentStreamFlag;
        record.displayName = PyxaSDK::KyString(std::string("Alice"));
        cell->setVideoInfo(record);
        window.setCell(cell);
        QCOMPARE(window.cell(), cell);
        QVERIFY(window.contentTitle());
        QVERIFY(window.contentTitle()->text().contains(QStringLiteral("Alice")));
        window.contentTitle()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QVERIFY(window.zoomMenu());
        // Section 1, index 2 is the 150% entry. A zoom choice closes the menu just as the
        // annotation heading does.
        window.contentToolMenuIndexPathClicked(1, 2);
        QVERIFY(!window.zoomMenu());
        window.setCell(nullptr);
        QVERIFY(cell->isRecycled());
        QVERIFY(!window.cell());
        window.onContentZoomEnable(false, QString());
        // The title may go in a later turn of the event loop, so its absence is waited for.
        QTRY_VERIFY(!window.contentTitle());
        window.forceClose();
        delete cell;
    }
};

KY_TEST_MAIN(TestDualWindow)
#include "tst_dualwindow.moc"
