// The recording menu on its own (offscreen): one bit per group, the state-to-item map, its width, the arrow in four
// directions, and clicks (a press then a release) that flip a bit and report the action, or do nothing.

#include "kytest.h"
#include "recordingselectionmenu.h"
#include "recordingselectionmenuitem.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
struct Reported
{
    int type;
    bool start;
    bool operator==(const Reported &other) const { return type == other.type && start == other.start; }
};

// Delivers both halves of a left click straight to the widget, at (5, 5) in its own coordinates.
// An item needs the pair, as releaseWithoutPressOrOtherButtonsDoesNotClick shows, so sending just
// one half would flip nothing.
void click(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}
} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestRecordingSelectionMenu : public QObject
{
    Q_OBJECT

private slots:
    // The published bits in order, and what the two items show afterwards.
    void setupStatesKeepsOneBitPerGroup_data()
    {
        // The bits are given to setupStates one call at a time; the other columns describe the
        // menu after the last call. A colour of 1 is the dimmed title, 0 the white one.
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<int>("states");
        QTest::addColumn<QString>("cloudTitle");
        QTest::addColumn<int>("cloudColor");
        QTest::addColumn<bool>("cloudIcon");
        QTest::addColumn<QString>("localTitle");
        QTest::addColumn<bool>("localIcon");
        // No call at all: a new menu starts at 36 = 4 + 32, which is 4 from the cloud group (1, 2,
        // 4, 8) and 32 from the local group (16, 32).
        QTest::newRow("start") << QList<int>{} << 36 << "云端录制" << 0 << false << "本地录制" << false;
        // 8 replaces 4 within the cloud group and leaves the local 32 alone: 8 + 32 = 40.
        QTest::newRow("4, 8: dimmed") << QList<int>{4, 8} << 40 << "云端录制" << 1 << false << "本地录制" << false;
        QTest::newRow("4, 8, 1: stop with icon")
            << QList<int>{4, 8, 1} << 33 << "停止云端录制" << 0 << true << "本地录制" << false;
        QTest::newRow("someone else") << QList<int>{4, 8, 2} << 34 << "远端云录制中" << 1 << false << "本地录制"
                                      << false;
        // 4 and 32 are set already, so just the 16 changes something: it replaces 32 and gives 4 +
        // 16 = 20.
        QTest::newRow("local running") << QList<int>{4, 32, 16} << 20 << "云端录制" << 0 << false << "停止本地录制"
                                       << true;
        QTest::newRow("local stopped again")
            << QList<int>{16, 32} << 36 << "云端录制" << 0 << false << "本地录制" << false;
        // A single call may carry one bit for both groups: 1 replaces 4 and 16 replaces 32, so 36
        // becomes 17.
        QTest::newRow("two bits at once")
            << QList<int>{1 | 16} << 17 << "停止云端录制" << 0 << true << "停止本地录制" << true;
    }

    void setupStatesKeepsOneBitPerGroup()
    {
        QFETCH(QList<int>, bits);
        QFETCH(int, states);
        RecordingSelectionMenu menu(nullptr, RecordingSelectionMenu::ArrowBottom, 0);
        // The order matters, because a later bit replaces an earlier one of its group: 16 then 32
        // ends at 36, 32 then 16 at 20.
        for (int bit : bits)
            menu.setupStates(bit);
        QCOMPARE(menu.states(), states);
        RecordingSelectionMenuItem *cloud = menu.cloudItem();
        RecordingSelectionMenuItem *local = menu.localItem();
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(cloud->titleLabel()->text(), "cloudTitle");
        QTEST(cloud->titleColor(), "cloudColor");
        QTEST(cloud->isRecordingIconVisible(), "cloudIcon");
        QTEST(local->titleLabel()->text(), "localTitle");
        QTEST(local->isRecordingIconVisible(), "localIcon");
        // The icon is the meeting kit pack's picture, not an empty pixmap.
        QFETCH(bool, cloudIcon);
        QCOMPARE(!cloud->iconLabel()->pixmap(Qt::ReturnByValue).isNull(), cloudIcon);
        QCOMPARE(cloud->titleLabel()->styleSheet(), cloud->titleColor() == 1
                                                        ? QStringLiteral("color: rgba(255, 255, 255, 0.4);")
                                                        : QStringLiteral("color: white;"));
        QVERIFY(menu.width() >= 108);
        // setupStates also has to resize the menu, since a changed title changes the preferred
        // width.
        QCOMPARE(menu.width(), menu.preferredWidth());
    }

    void shortTitlesStillGiveTheMinimumWidth()
    {
        RecordingSelectionMenu menu(nullptr, RecordingSelectionMenu::ArrowBottom, 0);
        menu.localItem()->setTitle(QStringLiteral("a"));
        menu.cloudItem()->setTitle(QStringLiteral("b"));
        // Two one-letter titles need less than the minimum, so 108 itself is the result; the sixty
        // wide letters below then push the width past it.
        QCOMPARE(menu.preferredWidth(), 108);
        menu.cloudItem()->setTitle(QString(60, QLatin1Char('W')));
        QVERIFY(menu.preferredWidth() > 108);
    }

    // A press then a release on an item: the bit flips, the callback hears it and the menu closes; the cloud item
    // of a foreign (2) or disabled (8) recording does nothing and the menu stays.
    void clicks_data()
    {
        // The setup value goes through one setupStates call on a new menu, so its group changes
        // and the other keeps its part of 36.
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("onCloud");
        QTest::addColumn<int>("states");
        QTest::addColumn<QList<int>>("reported"); // type * 10 + start
        QTest::addColumn<bool>("visible");
        // 32 leaves the menu at 36; the click turns 32 into 16, so 4 + 16 = 20. The report is 0 *
        // 10 + 1 = 1: local is type 0, and it starts.
        QTest::newRow("start local") << 32 << false << 20 << QList<int>{1} << false;
        QTest::newRow("stop local") << 16 << false << 36 << QList<int>{0} << false;
        QTest::newRow("start cloud") << 4 << true << 33 << QList<int>{11} << false;
        // 1 makes the state 33 and the click brings back 4, so 36 again. The report is 1 * 10 + 0
        // = 10: cloud is type 1, and it stops.
        QTest::newRow("stop cloud") << 1 << true << 36 << QList<int>{10} << false;
        QTest::newRow("someone else's") << 2 << true << 34 << QList<int>{} << true;
        QTest::newRow("disabled") << 8 << true << 40 << QList<int>{} << true;
    }

    void clicks()
    {
        QFETCH(int, setup);
        QFETCH(bool, onCloud);
        RecordingSelectionMenu menu(nullptr, RecordingSelectionMenu::ArrowBottom, 0);
        QList<int> reported;
        // Type and direction are packed into one number, so comparing one list checks the count,
        // the order and the content of the reports.
        menu.setRecordingCallback(
            [&](RecordingSelectionMenu::RecordingType type, bool start) { reported << int(type) * 10 + int(start); });
        menu.setupStates(setup);
        // The menu has to be showing before the click; otherwise the rows that expect it to close
        // would pass without it closing.
        menu.showAt(QPoint(10, 10));
        QVERIFY(menu.isVisible());
        click(onCloud ? menu.cloudItem() : menu.localItem());
        QTEST(menu.states(), "states");
        QTEST(reported, "reported");
        QTEST(menu.isVisible(), "visible");
    }

    void releaseWithoutPressOrOtherButtonsDoesNotClick()
    {
        RecordingSelectionMenuItem item(nullptr, QStringLiteral("本地录制"), false);
        int clicks = 0;
        connect(&item, &RecordingSelectionMenuItem::sigMenuItemDidClicked, this, [&](QWidget *widget) {
            // A failed comparison returns from the lambda before the increment, so the count
            // checked below is wrong as well.
            QCOMPARE(widget, &item);
            ++clicks;
        });
        // A release with no press before it, then a whole click of the right button: neither may
        // count.
        QTest::mouseRelease(&item, Qt::LeftButton);
        QTest::mousePress(&item, Qt::RightButton);
        QTest::mouseRelease(&item, Qt::RightButton);
        QCOMPARE(clicks, 0);
        click(&item);
        QCOMPARE(clicks, 1);
        // Another widget given to the menu's slot is ignored.
        RecordingSelectionMenu menu(nullptr, RecordingSelectionMenu::ArrowBottom, 0);
        menu.onMenuItemDidClicked(&item);
        // 36 is the starting state, so the foreign item flipped neither group.
        QCOMPARE(menu.states(), 36);
    }

    void arrowPointsOutOfThePanel_data()
    {
        // The polygons are compared point by point, so the corner they start from and their
        // direction count too.
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPolygon>("triangle");
        // A 200 x 100 menu with the margins 5.
        QTest::newRow("top") << 0 << QPolygon({QPoint(20, 5), QPoint(26, 0), QPoint(32, 5)});
        // The side arrows are placed from the bottom: the tip is at y = 100 - 26 = 74, with the
        // base corners 6 above and below it. The base lies on the margin, x = 5, and the tip on
        // the edge, x = 0.
        QTest::newRow("left") << 1 << QPolygon({QPoint(5, 80), QPoint(0, 74), QPoint(5, 68)});
        QTest::newRow("bottom") << 2 << QPolygon({QPoint(20, 95), QPoint(26, 100), QPoint(32, 95)});
        // The left arrow mirrored: the base is at 200 - 5 = 195 and the tip at 200.
        QTest::newRow("right") << 3 << QPolygon({QPoint(195, 80), QPoint(200, 74), QPoint(195, 68)});
    }

    void arrowPointsOutOfThePanel()
    {
        QFETCH(int, direction);
        QTEST(RecordingSelectionMenu::arrowPolygon(direction, QSize(200, 100), QMargins(5, 5, 5, 5)), "triangle");
        // Painting the menu draws it in the arrow's colour.
        RecordingSelectionMenu menu(nullptr, direction, 0);
        menu.resize(200, 100);
        const QImage picture = menu.grab().toImage();
        const QPolygon triangle = RecordingSelectionMenu::arrowPolygon(direction, menu.size(), QMargins(5, 5, 5, 5));
        // The mean of the corners lies well inside the triangle, away from its smoothed edges. For
        // the top arrow it is (78 / 3, 10 / 3), rounded to (26, 3).
        const QPoint inside = (triangle.point(0) + triangle.point(1) + triangle.point(2)) / 3;
        const QColor colour = picture.pixelColor(inside);
        // Each channel may be off by 3 and the alpha need not be full, which leaves room for
        // blending and rounding in the grabbed picture.
        QVERIFY2(qAbs(colour.red() - 35) <= 3 && qAbs(colour.green() - 36) <= 3 && qAbs(colour.blue() - 51) <= 3 &&
                     colour.alpha() > 200,
                 qPrintable(colour.name(QColor::HexArgb)));
    }
};

KY_TEST_MAIN(TestRecordingSelectionMenu)
#include "tst_recordingselectionmenu.moc"
