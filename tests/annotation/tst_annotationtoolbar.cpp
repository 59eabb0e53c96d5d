// The annotation tool bar, the whiteboard palette with the colour popup, and the clear and close confirmation,
// as real widgets.

#include "annotation_toolbar.h"
#include "kytest.h"
#include "paint_toolbar_color.h"
#include "paint_toolbar_notice.h"
#include "uiconfig.h"
#include "whiteboard_tool.h"

#include <QElapsedTimer>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {
// Upper limit for the polled waits below. The QTRY macros return as soon as their condition holds,
// so a large value costs time only when a test fails.
constexpr int kWaitMs = 10000;

// Takes the first argument of every recorded emission, in order. The enum becomes an int so that
// whole sequences compare with one QCOMPARE, and a missing, extra or swapped signal fails alike.
QList<int> actions(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.first().value<AnnotationAction>();
    return values;
}

// Same reading for signals that carry a plain int, such as the palette's sendActionNum and
// sendColorNum.
QList<int> numbers(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.first().toInt();
    return values;
}

// Delivers the hover straight to the widget, so the test does not depend on where the real pointer
// is. sendEvent is synchronous: whatever the hover triggers directly has happened on return.
void hover(QWidget *button)
{
    QHoverEvent event(QEvent::HoverMove, QPointF(2, 2), QPointF(1, 1));
    QCoreApplication::sendEvent(button, &event);
}

// Every answer signal of a confirmation, in order, by name ("clearAnnotation" carries its flag).
void recordAnswers(paint_toolbar_notice *notice, QStringList *answers)
{
    // The notice is both sender and context, so these connections end with it. The list is held by
    // pointer and must still exist whenever the notice emits.
    QObject::connect(notice, &paint_toolbar_notice::clearDraw, notice, [answers] { *answers << "clearDraw"; });
    QObject::connect(notice, &paint_toolbar_notice::closeWhiteboard, notice,
                     [answers] { *answers << "closeWhiteboard"; });
    // The bool is formatted as a number, so a confirmed answer is recorded as "clearAnnotation(1)"
    // and a refused one as "clearAnnotation(0)".
    QObject::connect(notice, &paint_toolbar_notice::clearAnnotation, notice,
                     [answers](bool confirmed) { *answers << QStringLiteral("clearAnnotation(%1)").arg(confirmed); });
    QObject::connect(notice, &paint_toolbar_notice::sigClosed, notice, [answers] { *answers << "sigClosed"; });
}
} // namespace

// Each test builds its own widget on the stack, so no tool, colour or click lock carries over from
// one row to the next. Input goes in through button clicks or direct slot calls, and results are
// read from signal spies, getters and style sheets.
class TestAnnotationToolBar : public QObject
{
    Q_OBJECT

    static QToolButton *button(QWidget *bar, const char *name)
    {
        // Looks the button up by object name at any depth. An unknown name gives null, and the
        // callers use the result unchecked, so the names here must match those of the widgets.
        return bar->findChild<QToolButton *>(QLatin1String(name));
    }

private slots:
    // A handled tool click locks every tool button for a second, the current tool's too; the current tool emits
    // nothing.
    void toolClicksAreLockedForASecond_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        // Holds only what is emitted before the lock lifts; the retry in the test then adds
        // exactly one more signal.
        QTest::addColumn<QList<int>>("emitted");
        QTest::newRow("another tool at once")
            << QByteArray("bt_eraser") << QByteArray("bt_markPen") << QList<int>{Eraser};
        // A new bar starts on the pencil, so the first click changes nothing and emits nothing.
        // The mouse click right after it must still be swallowed, which leaves the list empty.
        QTest::newRow("the current tool locks too")
            << QByteArray("bt_pencil") << QByteArray("bt_mouse") << QList<int>{};
    }

    void toolClicksAreLockedForASecond()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QList<int>, emitted);
        Annotation_ToolBar bar;
        QSignalSpy spy(&bar, &Annotation_ToolBar::sigAnnotationAction);
        // Started before the first click, so the measured time covers the whole lock.
        QElapsedTimer clock;
        clock.start();
        button(&bar, first)->click();
        button(&bar, second)->click();
        // The second click fell inside the lock and is dropped, not queued: the first row shows
        // Eraser alone. The retry below clicks on every poll, and clicks after the successful one
        // cannot raise the count, because that tool is then the current one.
        QCOMPARE(actions(spy), emitted);
        // The lock lifts after a second: keep clicking until the second tool is taken.
        QTRY_VERIFY_WITH_TIMEOUT((button(&bar, second)->click(), spy.count() == emitted.size() + 1), kWaitMs);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
        int tool = -1;
        bar.currentState(&tool, nullptr);
        // MarkPen is expected in the first row and Mouse in the second, so the tool follows the
        // accepted click and not just the signal.
        QCOMPARE(tool, second == "bt_markPen" ? int(MarkPen) : int(Mouse));
        // White marks an unselected label on this bar, and neither row ends on the pencil. The
        // palette does the opposite and paints the selected label white.
        QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("lb_pencil"))->styleSheet().contains("white"), true);
    }

    // The popup numbers 1 black, 2 blue, 3 red, 4 yellow; any other number re-emits the colour unchanged.
    void popupNumbersChooseColours_data()
    {
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("image");
        QTest::newRow("1") << 1 << int(Black) << "black";
        QTest::newRow("2") << 2 << int(Blue) << "blue";
        QTest::newRow("3") << 3 << int(Red) << "red";
        // Yellow is already current here, yet one signal is still expected: colours are
        // re-emitted, unlike the current tool.
        QTest::newRow("4") << 4 << int(Yellow) << "yellow";
        // The test puts the bar on 4 first, so the unknown 9 must report Yellow again and keep the
        // yellow image.
        QTest::newRow("9") << 9 << int(Yellow) << "yellow";
    }

    void popupNumbersChooseColours()
    {
        QFETCH(int, num);
        QFETCH(int, color);
        QFETCH(QString, image);
        Annotation_ToolBar bar;
        // Gives every row the same known start colour. It runs before the spy exists, so its own
        // signal is not counted.
        bar.onRecvColorFlag(4);
        QSignalSpy spy(&bar, &Annotation_ToolBar::sigAnnotationColor);
        bar.onRecvColorFlag(num);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy.first().first().value<AnnotationColor>()), color);
        int current = -1;
        bar.currentState(nullptr, &current);
        QCOMPARE(current, color);
        QVERIFY(button(&bar, "bt_color")->styleSheet().contains(QStringLiteral("/%1.png").arg(image)));
    }

    void resetBringsPencilAndRed()
    {
        Annotation_ToolBar bar;
        // Moves the bar away from both defaults before the spies are attached, so the reset has
        // two real changes to make. The eraser click also starts the click lock, and the reset
        // must work in spite of it.
        button(&bar, "bt_eraser")->click();
        bar.onRecvColorFlag(1);
        QSignalSpy tools(&bar, &Annotation_ToolBar::sigAnnotationAction);
        QSignalSpy colors(&bar, &Annotation_ToolBar::sigAnnotationColor);
        bar.reset();
        QCOMPARE(actions(tools), QList<int>{Pencil});
        QCOMPARE(colors.count(), 1);
        QCOMPARE(int(colors.first().first().value<AnnotationColor>()), int(Red));
        int tool = -1;
        int color = -1;
        bar.currentState(&tool, &color);
        QCOMPARE(tool, int(Pencil));
        QCOMPARE(color, int(Red));
        // Pins the complete first rule of the sheet, including its closing brace, while leaving
        // room for further rules after it.
        QVERIFY(button(&bar, "bt_pencil")
                    ->styleSheet()
                    .startsWith("QToolButton{border: 0px; image: "
                                "url(:/res/AnnotationBoard/pencil_selected.png);}"));
        QVERIFY(button(&bar, "bt_eraser")
                    ->styleSheet()
                    .startsWith("QToolButton{border: 0px; image: "
                                "url(:/res/AnnotationBoard/eraser.png);}"));
        QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("lb_eraser"))->styleSheet(),
                 QStringLiteral("QLabel{color:white; font-size: 13px;}"));
        QVERIFY(button(&bar, "bt_color")->styleSheet().contains("/red.png"));
    }

    // Clean lets the mouse through first; the answer brings the current tool back (twice on cancel, which answers
    // and closes) and Clean only when confirmed; the confirmation is deleted a second later.
    void cleanAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("emitted");
        // Mouse comes from the click itself. Cancelling a confirmation of this kind sends
        // clearAnnotation(0) and then sigClosed, and each brings Pencil back. Confirming sends
        // clearAnnotation(1) alone, hence one Pencil, followed by Clean.
        QTest::newRow("cancelled") << false << QList<int>{Mouse, Pencil, Pencil};
        QTest::newRow("confirmed") << true << QList<int>{Mouse, Pencil, Clean};
    }

    void cleanAsksFirst()
    {
        QFETCH(bool, confirm);
        QFETCH(QList<int>, emitted);
        Annotation_ToolBar bar;
        QSignalSpy spy(&bar, &Annotation_ToolBar::sigAnnotationAction);
        button(&bar, "bt_clean")->click();
        QVERIFY(bar.cleanNotice());
        QCOMPARE(bar.cleanNotice()->kind(), int(paint_toolbar_notice::ClearAnnotation));
        QVERIFY(bar.cleanNotice()->isVisible());
        // pushButton is the confirm button and pushButton_2 the cancel button in every kind of
        // confirmation.
        if (confirm)
            bar.cleanNotice()->on_pushButton_clicked();
        else
            bar.cleanNotice()->on_pushButton_2_clicked();
        QCOMPARE(actions(spy), emitted);
        // The wait runs the event loop, which the delayed deletion needs; the getter then has to
        // report null instead of a dangling pointer.
        QTRY_VERIFY_WITH_TIMEOUT(!bar.cleanNotice(), kWaitMs);
    }

    void hidingTheBarClosesTheConfirmation()
    {
        Annotation_ToolBar bar;
        bar.show();
        button(&bar, "bt_clean")->click();
        // QPointer turns null when the object is destroyed, so the check below tells deletion from
        // mere hiding.
        QPointer<paint_toolbar_notice> notice = bar.cleanNotice();
        QVERIFY(notice && notice->isVisible());
        bar.hide();
        // No event loop runs between hiding the bar and this check, so the confirmation has to be
        // deleted at once; a deferred delete would fail here.
        QVERIFY(!notice);
        QVERIFY(!bar.cleanNotice());
    }

    // A hover over the colour button pops the strip up below it; it hides on the third second without a hover and
    // when the bar moves; its numbers reach the bar.
    void colourPopupFollowsTheHover()
    {
        Annotation_ToolBar bar;
        bar.show();
        QToolButton *color = button(&bar, "bt_color");
        hover(color);
        paint_toolbar_color *popup = bar.colorPopup();
        QVERIFY(popup && popup->isVisible());
        // The strip's top left corner lies at the button's left edge, 5 px below its bottom, in
        // global coordinates.
        QCOMPARE(popup->pos(), color->mapToGlobal(QPoint(0, color->height() + 5)));
        // Stands in for the one-second tick, so the three seconds pass without waiting. The first
        // two ticks keep the strip open and the third hides it.
        bar.onTimerEvent();
        bar.onTimerEvent();
        QVERIFY(popup->isVisible());
        bar.onTimerEvent();
        QVERIFY(!popup->isVisible());

        hover(color);
        // The strip is created once and shown again, so connections made to it stay valid across
        // hovers.
        QCOMPARE(bar.colorPopup(), popup);
        QVERIFY(popup->isVisible());
        QSignalSpy colors(&bar, &Annotation_ToolBar::sigAnnotationColor);
        popup->findChild<QToolButton *>(QStringLiteral("bt_blue"))->click();
        QCOMPARE(int(colors.first().first().value<AnnotationColor>()), int(Blue));
        bar.move(bar.pos() + QPoint(40, 40));
        QVERIFY(!popup->isVisible());
    }

    // The palette reports tools as pen widths; the selected tool again emits nothing and each tool gets its whole
    // style sheet.
    void paletteReportsPenWidths_data()
    {
        QTest::addColumn<QList<QByteArray>>("clicks");
        QTest::addColumn<QList<int>>("emitted");
        QTest::addColumn<QString>("selectedRule");
        QTest::newRow("pencil is already on") << QList<QByteArray>{"bt_pencil"} << QList<int>{} << QString();
        QTest::newRow("marker") << QList<QByteArray>{"bt_markpen"} << QList<int>{15}
                                << "QToolButton#bt_markpen{border: 0px;image: "
                                   "url(:/res/AnnotationBoard/highlighter_selected.png);}";
        // Eraser gives 25, the repeated eraser gives nothing and pencil gives 2. All three clicks
        // follow each other at once, so the palette has no click lock like the bar's.
        QTest::newRow("eraser twice, then pencil")
            << QList<QByteArray>{"bt_eraser", "bt_eraser", "bt_pencil"} << QList<int>{25, 2}
            << "QToolButton#bt_pencil{border: 0px;image: url(:/res/AnnotationBoard/pencil_selected.png);}";
    }

    void paletteReportsPenWidths()
    {
        QFETCH(QList<QByteArray>, clicks);
        QFETCH(QList<int>, emitted);
        QFETCH(QString, selectedRule);
        whiteboard_tool palette;
        QSignalSpy spy(&palette, &whiteboard_tool::sendActionNum);
        for (const QByteArray &name : clicks)
            button(&palette, name)->click();
        QCOMPARE(numbers(spy), emitted);
        // An empty rule means that no tool was changed, so there is no new style sheet to check.
        if (!selectedRule.isEmpty()) {
            QVERIFY(palette.styleSheet().contains(selectedRule));
            // The pencil label's rule must close the sheet, which shows that the text was set to
            // its end and not cut after the selected tool's rule.
            QVERIFY(palette.styleSheet().endsWith(
                QStringLiteral("QLabel#label_pencil{color: %1;font: 13px \"Microsoft YaHei\";}")
                    .arg(selectedRule.contains("bt_pencil") ? "white" : "#8d9199")));
        }
    }

    // Clear goes through a kind-2 confirmation: only its confirm emits 0. Colour numbers outside 1..4 do nothing.
    void paletteClearAndColours()
    {
        whiteboard_tool palette;
        QSignalSpy actionsSpy(&palette, &whiteboard_tool::sendActionNum);
        QSignalSpy colors(&palette, &whiteboard_tool::sendColorNum);
        button(&palette, "bt_clear")->click();
        paint_toolbar_notice *notice = palette.clearNotice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->kind(), int(paint_toolbar_notice::ClearWhiteboard));
        notice->on_pushButton_2_clicked();
        QVERIFY(actionsSpy.isEmpty());
        button(&palette, "bt_clear")->click();
        // The palette keeps one confirmation and shows it again, while the bar deletes its own
        // after each answer.
        QCOMPARE(palette.clearNotice(), notice);
        notice->on_pushButton_clicked();
        QCOMPARE(numbers(actionsSpy), QList<int>{0});

        // An unknown number is dropped here, whereas the bar answers it by re-emitting its current
        // colour.
        palette.onRecvColorNum(9);
        QVERIFY(colors.isEmpty());
        palette.onRecvColorNum(4);
        QCOMPARE(numbers(colors), QList<int>{4});
        QVERIFY(button(&palette, "bt_color")->styleSheet().contains("/yellow.png"));
    }

    // What each answer of each kind emits; without the right to close, confirm on kind 1 only closes.
    void confirmationAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("canClose");
        QTest::addColumn<int>("answer"); // 0 confirm, 1 cancel, 2 title bar close
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("1 confirm") << 1 << true << 0 << QStringList{"closeWhiteboard"};
        // Not even sigClosed is sent in this case; the dialog only hides.
        QTest::newRow("1 confirm without right") << 1 << false << 0 << QStringList{};
        QTest::newRow("1 cancel") << 1 << true << 1 << QStringList{"sigClosed"};
        QTest::newRow("2 confirm") << 2 << true << 0 << QStringList{"clearDraw"};
        QTest::newRow("2 cancel") << 2 << true << 1 << QStringList{"sigClosed"};
        QTest::newRow("3 confirm") << 3 << true << 0 << QStringList{"clearAnnotation(1)"};
        // Cancel gives the answer first and the close second, and the order is compared. The title
        // bar's close sends sigClosed alone, so a listener waiting only for clearAnnotation would
        // miss it.
        QTest::newRow("3 cancel") << 3 << true << 1 << QStringList{"clearAnnotation(0)", "sigClosed"};
        QTest::newRow("3 title close") << 3 << true << 2 << QStringList{"sigClosed"};
    }

    void confirmationAnswers()
    {
        QFETCH(int, kind);
        QFETCH(bool, canClose);
        QFETCH(int, answer);
        QFETCH(QStringList, emitted);
        paint_toolbar_notice notice(kind);
        QStringList answers;
        recordAnswers(&notice, &answers);
        notice.setCanClose(canClose);
        notice.show();
        if (answer == 0)
            notice.on_pushButton_clicked();
        else if (answer == 1)
            notice.on_pushButton_2_clicked();
        else
            notice.findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QCOMPARE(answers, emitted);
        QVERIFY(!notice.isVisible());
    }

    // Each kind keeps its own texts after a language change; without the right to close the dialog says so and
    // offers only confirm.
    void confirmationTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << 1 << "关闭白板"
                           << "关闭白板将会使通话中的所有人退出白板功能";
        // The four leading spaces belong to the expected message.
        QTest::newRow("2") << 2 << "清除白板"
                           << "    确定清除白板中的所有内容？";
        QTest::newRow("3") << 3 << "清除提示"
                           << "您将清除所有人的标注内容，请确认是否继续？";
    }

    void confirmationTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        paint_toolbar_notice notice(kind);
        auto *titleLabel = notice.findChild<QLabel *>(QStringLiteral("label"));
        auto *messageLabel = notice.findChild<QLabel *>(QStringLiteral("label_2"));
        // Sent directly to the dialog, without installing a translator: handling the event must
        // set the texts of this kind again and not those of another.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&notice, &change);
        QCOMPARE(titleLabel->text(), title);
        QCOMPARE(messageLabel->text(), message);
        QCOMPARE(notice.windowTitle(), UIConfig::instance()->appName());

        notice.setCanClose(false);
        // A child of a hidden dialog is never visible, so the dialog has to be shown before the
        // check on pushButton_2 can mean anything.
        notice.show();
        QCOMPARE(messageLabel->text(), QStringLiteral("您没有权限关闭白板"));
        QVERIFY(!notice.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->isVisible());
        notice.setCanClose(true);
        // Granting the right again does not bring the kind's own message back; the refusal text
        // stays.
        QCOMPARE(messageLabel->text(), QStringLiteral("您没有权限关闭白板"));
    }
};

KY_TEST_MAIN(TestAnnotationToolBar)
#include "tst_annotationtoolbar.moc"
