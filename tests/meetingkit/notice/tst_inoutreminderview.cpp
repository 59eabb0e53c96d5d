// Join and leave reminders as the notice bar shows them: the last four in arrival order, the oldest dropped with the
// rows moving up, names elided to the row and shown as text (never as markup), folding with the tab, the auto-hide
// that forgets the rows but keeps the fold choice, and double clicks handed to the window below.

#include "inoutreminderview.h"
#include "kytest.h"
#include "meetingnotifywidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

namespace {
// The text of a row as read, without the isolate around the name.
QString plain(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText().remove(QChar(0x2068)).remove(QChar(0x2069));
}

// The labels are set on the event loop's next turn: that turn is delivered first.
QLabel *rowLabel(const InoutReminderView *view, int row)
{
    QCoreApplication::sendPostedEvents(const_cast<InoutReminderView *>(view), QEvent::MetaCall);
    return view->findChild<QLabel *>(QStringLiteral("lb_%1").arg(row));
}

QWidget *rowWidget(const InoutReminderView *view, int row)
{
    return view->findChild<QWidget *>(QStringLiteral("widget_%1").arg(row));
}

// The rows the user sees, top to bottom.
QStringList shownRows(const InoutReminderView *view)
{
    QStringList rows;
    for (int row = 1; row <= InoutReminderView::kMaxRows; ++row) {
        if (rowWidget(view, row)->isVisible())
            rows << plain(rowLabel(view, row)->text());
    }
    return rows;
}

bool folded(const InoutReminderView *view)
{
    return view->findChild<QWidget *>(QStringLiteral("widget_inout"))->isHidden();
}

// A notice bar in a shown window, as in a meeting.
struct Bar
{
    QWidget window;
    MeetingNotifyWidget *notify;

    Bar() : notify(new MeetingNotifyWidget(&window, false))
    {
        window.resize(960, 540);
        notify->resize(window.size());
        window.show();
    }

    InoutReminderView *view() const { return notify->findChild<InoutReminderView *>(); }
};
} // namespace

class TestInoutReminderView : public QObject
{
    Q_OBJECT

private slots:
    void lastFourInArrivalOrder()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Alice"), QStringLiteral("in"));
        InoutReminderView *view = bar.view();
        QVERIFY(view && view->isVisible());
        QCOMPARE(shownRows(view), QStringList{QStringLiteral("Alice 加入了会议")});

        bar.notify->addInoutReminder(QStringLiteral("Bob"), QStringLiteral("out"));
        bar.notify->addInoutReminder(QStringLiteral("Carol"), QString());
        bar.notify->addInoutReminder(QStringLiteral("Dan"), QStringLiteral("OUT"));
        const int bobWidth = rowLabel(view, 2)->width();
        bar.notify->addInoutReminder(QStringLiteral("Erin Longname"), QStringLiteral("out"));
        QCOMPARE(shownRows(view),
                 (QStringList{QStringLiteral("Bob 离开了会议"), QStringLiteral("Carol 加入了会议"),
                              QStringLiteral("Dan 加入了会议"), QStringLiteral("Erin Longname 离开了会议")}));
        // Rows move up with their widths; the newest takes the bottom row.
        QCOMPARE(rowLabel(view, 1)->minimumWidth(), bobWidth);
        QCOMPARE(rowLabel(view, 1)->maximumWidth(), bobWidth);
        QVERIFY(rowLabel(view, 4)->width() > rowLabel(view, 3)->width());
        QVERIFY(
            rowLabel(view, 4)->text().startsWith(QStringLiteral("<font style = 'color:#92BFFF;'>\u2068Erin Longname\u2069</font>")));
    }

    // Reminders arriving together are all kept in order, and the labels show the last four, each measured to its
    // own text; the same name joining then leaving is two rows, not one reused.
    void aBurstShowsItsLastFour()
    {
        Bar bar;
        for (int i = 0; i < 10; ++i)
            bar.notify->addInoutReminder(QStringLiteral("P%1").arg(i), QString());
        bar.notify->addInoutReminder(QStringLiteral("P8"), QStringLiteral("out"));
        InoutReminderView *view = bar.view();
        QCOMPARE(shownRows(view), (QStringList{QStringLiteral("P7 加入了会议"), QStringLiteral("P8 加入了会议"),
                                               QStringLiteral("P9 加入了会议"), QStringLiteral("P8 离开了会议")}));
        const QFontMetrics metrics(rowLabel(view, 1)->font());
        for (int row = 1; row <= InoutReminderView::kMaxRows; ++row)
            QCOMPARE(rowLabel(view, row)->width(),
                     metrics.horizontalAdvance(plain(rowLabel(view, row)->text())) + metrics.lineSpacing() + 10);

        bar.notify->addInoutReminder(QStringLiteral("Zoë"), QStringLiteral("out"));
        QCOMPARE(shownRows(view), (QStringList{QStringLiteral("P8 加入了会议"), QStringLiteral("P9 加入了会议"),
                                               QStringLiteral("P8 离开了会议"), QStringLiteral("Zoë 离开了会议")}));
    }

    // A name cannot turn the words after it around: it stands in an isolate, without direction controls of its own.
    void namesAreIsolated()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Eve\u202Elive"), QString());
        QTextDocument document;
        document.setHtml(rowLabel(bar.view(), 1)->text());
        QCOMPARE(document.toPlainText(), QStringLiteral("\u2068Evelive\u2069 加入了会议"));
    }

    void namesAreTextAndFitTheRow()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("<img src=x>"), QString());
        InoutReminderView *view = bar.view();
        QCOMPARE(shownRows(view), QStringList{QStringLiteral("<img src=x> 加入了会议")});
        QVERIFY(rowLabel(view, 1)->text().contains(QLatin1String("&lt;img src=x&gt;")));
        // Measured on the text shown, not on its markup.
        const QFontMetrics metrics(rowLabel(view, 1)->font());
        QCOMPARE(rowLabel(view, 1)->width(),
                 metrics.horizontalAdvance(QStringLiteral("<img src=x> 加入了会议")) + metrics.lineSpacing() + 10);

        const QString longName = QString(60, QLatin1Char('W')) + QStringLiteral("<b>");
        bar.notify->addInoutReminder(longName, QStringLiteral("out"));
        const QString row = shownRows(view).value(1);
        QVERIFY2(row.endsWith(QStringLiteral("… 离开了会议")), qPrintable(row));
        QVERIFY(!row.contains(QLatin1String("<b>")));
        QVERIFY(rowLabel(view, 2)->width() <= rowWidget(view, 2)->width());
    }

    void hidesAndForgetsTenSecondsAfterTheLast()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Alice"), QString());
        bar.notify->addInoutReminder(QStringLiteral("Bob"), QString());
        InoutReminderView *view = bar.view();
        auto *countdown = view->findChild<QTimer *>();
        QVERIFY(countdown->isActive());
        QCOMPARE(countdown->interval(), InoutReminderView::kAutoHideMs);

        // The count's end, brought forward.
        countdown->start(20);
        QTRY_VERIFY(view->isHidden());
        QVERIFY(!countdown->isActive());

        bar.notify->addInoutReminder(QStringLiteral("Carol"), QStringLiteral("out"));
        QVERIFY(view->isVisible());
        QCOMPARE(shownRows(view), QStringList{QStringLiteral("Carol 离开了会议")});
        QCOMPARE(countdown->interval(), InoutReminderView::kAutoHideMs);
    }

    void foldChoiceOutlivesRemindersAndAutoHide()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Alice"), QString());
        InoutReminderView *view = bar.view();
        auto *tab = view->findChild<QPushButton *>(QStringLiteral("bt_showHide"));
        QSignalSpy toggled(view, &InoutReminderView::sigShowHideAction);
        QCOMPARE(tab->text(), QStringLiteral("隐藏"));

        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.at(0).at(0).toBool(), false);
        QVERIFY(folded(view));
        QVERIFY(tab->text().isEmpty());
        QCOMPARE(tab->size(), QSize(26, 32));

        auto *countdown = view->findChild<QTimer *>();
        countdown->stop();
        bar.notify->addInoutReminder(QStringLiteral("Bob"), QString());
        QVERIFY(folded(view));
        QVERIFY(countdown->isActive());

        // Unfolding shows the rows kept so far.
        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(toggled.at(1).at(0).toBool(), true);
        QCOMPARE(shownRows(view), (QStringList{QStringLiteral("Alice 加入了会议"), QStringLiteral("Bob 加入了会议")}));
        QCOMPARE(tab->size(), QSize(66, 32));

        // Folded again, the auto-hide keeps the choice: the next reminder still shows only the tab.
        QTest::mouseClick(tab, Qt::LeftButton);
        view->onInoutTimerEvent();
        bar.notify->addInoutReminder(QStringLiteral("Carol"), QString());
        QVERIFY(view->isVisible());
        QVERIFY(folded(view));
    }

    void panelKeepsItsHeight()
    {
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Alice"), QString());
        InoutReminderView *view = bar.view();
        const int height = view->height();
        QCOMPARE(height, 156);
        bar.notify->addInoutReminder(QStringLiteral("Bob"), QString());
        QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("bt_showHide")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(view->height(), height);
    }

    void doubleClickGoesToTheWindowBelow()
    {
        class Catcher : public QObject
        {
        public:
            QList<QPoint> doubleClicks;

        protected:
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonDblClick)
                    doubleClicks << static_cast<QMouseEvent *>(event)->pos();
                return false;
            }
        };
        Bar bar;
        bar.notify->addInoutReminder(QStringLiteral("Alice"), QString());
        InoutReminderView *view = bar.view();
        Catcher catcher;
        bar.notify->installEventFilter(&catcher);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
        QTRY_COMPARE(catcher.doubleClicks.size(), 1);
        QCOMPARE(catcher.doubleClicks.at(0), view->mapTo(bar.notify, QPoint(40, 10)));
        QVERIFY(!view->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

KY_TEST_MAIN(TestInoutReminderView)
#include "tst_inoutreminderview.moc"
