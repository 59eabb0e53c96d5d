// The meeting tool bar as a passive view over a scripted data source: the badge styles and their limits, title
// widths, the caption arrow's size across a refresh, an empty group, popup anchors, and the rule that tells the data
// source about visibility only on real changes.

#include "kytest.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbardelegate.h"

#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QTimer>

namespace {
// One button per entry of `types` in each group; every answer comes from the fields below.
class ScriptedSource : public KyToolBarDelegate
{
public:
    QList<int> types[2] = {{1, 11}, {9}};
    QString title = QStringLiteral("T");
    int badgeNumber = 0;
    int badgeStyle = 0;
    QList<bool> visibility;

    int buttonCount(int group) override { return types[group].size(); }
    int buttonType(int pos, int group) override { return types[group].value(pos); }
    QString buttonTitle(int, int, int) override { return title; }
    QColor buttonTextColor(int, int, int) override { return Qt::white; }
    QColor buttonHoverTextColor(int, int, int) override { return Qt::blue; }
    QColor buttonDisabledTextColor(int, int, int) override { return Qt::gray; }
    QString buttonIcon(int, int, int) override { return QString(); }
    QString buttonHoverIcon(int, int, int) override { return QString(); }
    QString buttonDisabledIcon(int, int, int) override { return QString(); }
    bool isButtonEnabled(int, int, int) override { return true; }
    bool isButtonHidden(int, int, int) override { return false; }
    void buttonClicked(int, int, int) override {}
    int buttonBadgeNumber(int, int, int) override { return badgeNumber; }
    int buttonBadgeStyle(int, int, int) override { return badgeStyle; }
    void toolBarVisibilityChanged(bool visible) override { visibility << visible; }
};
} // namespace

class TestKyToolBar : public QObject
{
    Q_OBJECT

private slots:
    // Style 1 turns numbers above 99 into "...", style 2 above 999 into "999+"; 0 shows nothing; style 0 is the
    // plain count beside the icon.
    void badges_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::newRow("large 99") << 1 << 99 << QStringLiteral("99") << 18;
        QTest::newRow("large 100") << 1 << 100 << QStringLiteral("...") << 18;
        QTest::newRow("large 0") << 1 << 0 << QString() << 0;
        QTest::newRow("small 999") << 2 << 999 << QStringLiteral("999") << 14;
        QTest::newRow("small 1000") << 2 << 1000 << QStringLiteral("999+") << 14;
        QTest::newRow("small 0") << 2 << 0 << QString() << 0;
        QTest::newRow("count 7") << 0 << 7 << QStringLiteral("7") << 10;
        QTest::newRow("count 0") << 0 << 0 << QString() << 0;
    }

    void badges()
    {
        QFETCH(int, style);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(int, height);
        QWidget window;
        ScriptedSource source;
        source.badgeStyle = style;
        source.badgeNumber = number;
        KyToolBar bar(&window, &source);
        KyToolBarButton *button = bar.buttonForId(9);
        QLabel *label = style == 0 ? button->countLabel() : button->badgeLabel();
        QCOMPARE(label->isHidden(), text.isEmpty());
        if (text.isEmpty())
            return;
        QCOMPARE(label->text(), text);
        QCOMPARE(label->height(), height);
        // A badge sits at the button's right edge.
        if (style != 0)
            QCOMPARE(label->geometry().right() + 1, button->width());
    }

    // A refresh that repeats nothing shows the new number, size and style; one that repeats everything changes
    // nothing; a shorter title gives the width back.
    void refreshesFollowTheAnswers()
    {
        QWidget window;
        ScriptedSource source;
        source.badgeStyle = 1;
        source.badgeNumber = 5;
        KyToolBar bar(&window, &source);
        KyToolBarButton *button = bar.buttonForId(9);
        QLabel *badge = button->badgeLabel();
        QCOMPARE(badge->text(), QStringLiteral("5"));
        const QString largeSheet = badge->styleSheet();
        const int largeWidth = badge->width();

        source.badgeNumber = 100;
        bar.refreshButton(9);
        QCOMPARE(badge->text(), QStringLiteral("..."));
        bar.refreshButton(9);
        QCOMPARE(badge->text(), QStringLiteral("..."));
        QCOMPARE(badge->styleSheet(), largeSheet);

        source.badgeStyle = 2;
        source.badgeNumber = 1000;
        bar.refreshButton(9);
        QCOMPARE(badge->text(), QStringLiteral("999+"));
        QCOMPARE(badge->height(), 14);
        QVERIFY(badge->styleSheet() != largeSheet);
        source.badgeStyle = 1;
        source.badgeNumber = 5;
        bar.refreshButton(9);
        QCOMPARE(badge->styleSheet(), largeSheet);
        QCOMPARE(badge->width(), largeWidth);

        source.title = QStringLiteral("一个相当长的按钮标题文字");
        bar.refreshButton(9);
        QVERIFY(button->width() > 50);
        source.title = QStringLiteral("短");
        bar.refreshButton(9);
        QCOMPARE(button->width(), 50);
    }

    // Titles wider than 50 px widen their button; the caption arrow keeps its 12 x 40 through a refresh.
    void titleWidthsAndArrow()
    {
        QWidget window;
        ScriptedSource source;
        KyToolBar bar(&window, &source);
        QCOMPARE(bar.buttonForId(9)->width(), 50);
        QCOMPARE(bar.buttonForId(11)->size(), QSize(12, 40));
        QVERIFY(bar.buttonForId(11)->isArrowMode());

        source.title = QStringLiteral("一个相当长的按钮标题文字");
        bar.refreshButton(9);
        bar.refreshButton(11);
        QVERIFY(bar.buttonForId(9)->width() > 50);
        QCOMPARE(bar.buttonForId(9)->minimumWidth(), bar.buttonForId(9)->maximumWidth());
        QCOMPARE(bar.buttonForId(11)->size(), QSize(12, 40));
        bar.refreshButton(42); // not on the bar: nothing happens
    }

    // An empty first group leaves only the stretch in front of the second; anchors come from the index.
    void emptyGroupAndAnchors()
    {
        QWidget window;
        ScriptedSource source;
        source.types[0].clear();
        KyToolBar bar(&window, &source);
        bar.setAlwaysShow(1);
        bar.setGeometry(0, 0, 600, 92);
        window.resize(600, 92);
        window.show();
        bar.layout()->activate();
        QCOMPARE(bar.findChildren<KyToolBarButton *>().size(), 1);
        QVERIFY(!bar.buttonForId(1));
        KyToolBarButton *hangUp = bar.buttonForId(9);
        QCOMPARE(hangUp->geometry().right() + 1 + 16, 600);
        hangUp->move(100, 7);
        QCOMPARE(bar.buttonPopupX(9), 104.0f);
        QCOMPARE(bar.buttonPopupX(1), 0.0f);
    }

    // The data source hears of a change: repeated shows say nothing more, unless the window above the watched one
    // is hidden, when every show is reported again.
    void visibilityNotifications()
    {
        QWidget top;
        auto *watched = new QWidget(&top);
        watched->setGeometry(0, 0, 400, 300);
        ScriptedSource source;
        KyToolBar bar(watched, &source);
        bar.setAlwaysShow(1);
        QVERIFY(top.isHidden());
        // The grandparent is hidden: every show is reported.
        QCOMPARE(source.visibility, (QList<bool>{true, true}));

        top.show();
        source.visibility.clear();
        bar.showToolBar();
        QVERIFY(source.visibility.isEmpty());
        bar.autoHiddenTimerTimeOut();
        QVERIFY(bar.isHidden());
        bar.showToolBar();
        bar.showToolBar();
        QCOMPARE(source.visibility, (QList<bool>{false, true}));
    }

    // A cursor resting over the bar never arms the auto-hide timer; resting off it does.
    void restingOverTheBar()
    {
        QWidget window;
        window.setGeometry(50, 50, 400, 300);
        ScriptedSource source;
        KyToolBar bar(&window, &source);
        bar.setGeometry(0, 200, 400, 92);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto armed = [&bar] {
            for (QTimer *timer : bar.findChildren<QTimer *>())
                if (timer->isActive() && timer->interval() == 3000)
                    return true;
            return false;
        };
        QCursor::setPos(bar.mapToGlobal(QPoint(200, 40)));
        bar.mouseMoveTimeOut();
        bar.mouseMoveTimeOut();
        QVERIFY(!armed());
        QCursor::setPos(window.mapToGlobal(QPoint(200, 40)));
        bar.mouseMoveTimeOut();
        bar.mouseMoveTimeOut();
        QVERIFY(armed());
    }
};

KY_TEST_MAIN(TestKyToolBar)
#include "tst_kytoolbar.moc"
