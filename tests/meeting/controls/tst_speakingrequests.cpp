// The prompts around speaking: the host's unmute request with its countdown (driven one simulated second at a time),
// the raise-hand tip that keeps its caller's position, and the host's list of speaking requests.

#include "applyrequesetdetaildialog.h"
#include "applyrequestdetailitem.h"
#include "handupdialog.h"
#include "kytest.h"
#include "meetingmuterequestdialog.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>

namespace {
// The label's whole text outside the last five seconds; during them it becomes part of a longer
// rich text.
const QString kRequestText = QStringLiteral("主持人希望您解除静音");

// The running countdown of the dialog (one per request).
QTimer *countdown(MeetingMuteRequestDialog &dialog)
{
    for (QTimer *timer : dialog.findChildren<QTimer *>()) {
        // The dialog may own other timers, so the countdown is recognised by being active with an
        // interval of one second. Without such a timer the result is null, which the tests read as
        // "stopped".
        if (timer->isActive() && timer->interval() == 1000)
            return timer;
    }
    return nullptr;
}

// One second of the countdown, without waiting for it.
void tick(MeetingMuteRequestDialog &dialog)
{
    QTimer *timer = countdown(dialog);
    // A failure here leaves just this helper; the test is marked as failed but its own code goes
    // on.
    QVERIFY(timer);
    // QTimer reacts to a timer event that carries its own id. sendEvent delivers it at once, so
    // the dialog has handled the second when tick returns.
    QTimerEvent second(timer->timerId());
    QCoreApplication::sendEvent(timer, &second);
}

ApplyRequestInfo request(const QString &name, const char *type, const char *id, const char *time)
{
    // The name travels as the Base64 of its UTF-8 bytes, the form that the row's setRequest takes
    // too. The time is the text of a number of milliseconds since the epoch.
    return ApplyRequestInfo{
        QString::fromLatin1(name.toUtf8().toBase64()), QLatin1String(type), QLatin1String(id), QLatin1String(time), {}};
}

QStringList rowNames(ApplyRequesetDetailDialog &dialog)
{
    QStringList names;
    QListWidget *list = dialog.listWidget();
    for (int i = 0; i < list->count(); ++i) {
        auto *row = qobject_cast<ApplyRequestDetailItem *>(list->itemWidget(list->item(i)));
        // An item without a row widget gives a visible placeholder, so the comparison fails with a
        // readable list instead of a crash.
        names << (row ? row->nameText() : QStringLiteral("<no row>"));
    }
    return names;
}
} // namespace

class TestSpeakingRequests : public QObject
{
    Q_OBJECT

private slots:
    void unmuteRequestCountsDownItsLastFiveSeconds()
    {
        MeetingMuteRequestDialog dialog;
        dialog.startRequest({{"uri", "a"}});
        dialog.show();
        const auto label = dialog.findChild<QLabel *>(QStringLiteral("label"));
        // Ticks 1 to 54 leave 59 to 6 seconds, and none of them may change the text.
        for (int step = 1; step <= 54; ++step) {
            tick(dialog);
            QCOMPARE(label->text(), kRequestText);
        }
        // Ticks 55 to 59: tick 55 leaves 60 - 55 = 5 seconds, tick 59 leaves 1.
        for (int left = 5; left >= 1; --left) {
            tick(dialog);
            QVERIFY2(label->text().contains(QStringLiteral("（%1s）").arg(left)), qPrintable(label->text()));
            QVERIFY(label->text().startsWith(QStringLiteral("<font color = black>") + kRequestText));
            QVERIFY(dialog.isVisible());
        }
        // The 60th tick closes the dialog, puts the plain text back for the next request and stops
        // the timer.
        tick(dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(label->text(), kRequestText);
        QVERIFY(!countdown(dialog));
    }

    void aSecondRequestRestartsTheCountdownAndReplacesItsData()
    {
        MeetingMuteRequestDialog dialog;
        QSignalSpy unmute(&dialog, &MeetingMuteRequestDialog::sgUnmute);
        dialog.startRequest({{"uri", "first"}});
        // 57 ticks leave 3 seconds, so the label holds the countdown text when the second request
        // comes and has to be reset by it.
        for (int step = 0; step < 57; ++step)
            tick(dialog);
        const QVariantMap second{{"encryption", "0"}, {"uri", "u"}, {"confUri", "9200001"}, {"meetingId", "m1"}};
        dialog.startRequest(second);
        const auto label = dialog.findChild<QLabel *>(QStringLiteral("label"));
        QCOMPARE(label->text(), kRequestText);
        // 57 seconds had gone: the full minute starts again.
        dialog.show();
        // Had the old count gone on, the third of these ticks would have reached 60 and closed the
        // dialog.
        for (int step = 0; step < 54; ++step)
            tick(dialog);
        QCOMPARE(label->text(), kRequestText);
        dialog.findChild<QPushButton *>(QStringLiteral("bt_ok"))->click();
        QCOMPARE(unmute.count(), 1);
        // The signal carries the second request's map in full, with nothing left of the first
        // one's values.
        QCOMPARE(unmute.at(0).at(0).toMap(), second);
        // The receiver closes it; the dialog stays open until then.
        QVERIFY(dialog.isVisible());
    }

    void keepMuteAndCloseAnswerNothing_data()
    {
        // -1 means that the result code is not checked for this button. It cannot be confused with
        // a real expectation here, as QDialog::Rejected is 0.
        QTest::addColumn<QByteArray>("buttonName");
        QTest::addColumn<int>("result");
        QTest::newRow("keep mute") << QByteArray("bt_cancel") << int(QDialog::Rejected);
        QTest::newRow("close") << QByteArray("bt_close") << -1;
    }
    void keepMuteAndCloseAnswerNothing()
    {
        QFETCH(QByteArray, buttonName);
        QFETCH(int, result);
        MeetingMuteRequestDialog dialog;
        QSignalSpy unmute(&dialog, &MeetingMuteRequestDialog::sgUnmute);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.startRequest({});
        dialog.show();
        // Looked up as QAbstractButton, so the test does not depend on which button class each of
        // the two is.
        QTest::mouseClick(dialog.findChild<QAbstractButton *>(QLatin1String(buttonName)), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(unmute.count(), 0);
        // The finished signal is read just for the row that expects a result, because at(0) needs
        // at least one recorded signal.
        if (result >= 0)
            QCOMPARE(finished.at(0).at(0).toInt(), result);
        // The countdown still runs.
        QVERIFY(countdown(dialog));
    }

    void handupTipKeepsItsPlace()
    {
        HandupDialog dialog;
        // The position is set before the first show, which is when a dialog could still be centred
        // or moved elsewhere.
        dialog.move(123, 234);
        dialog.show();
        QCOMPARE(dialog.pos(), QPoint(123, 234));
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("label_2"))->text().contains(QStringLiteral("举手发言")));
        dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QVERIFY(!dialog.isVisible());
    }

    void requestsAreListedOldestFirst()
    {
        ApplyRequesetDetailDialog dialog;
        dialog.show();
        // The requests arrive out of order on purpose: Carol's time is two seconds after Ann's.
        dialog.updateRequest(request(QStringLiteral("Carol"), "requestSpeak", "c", "1700000003000"));
        dialog.updateRequest(request(QStringLiteral("Ann"), "requestSpeak", "a", "1700000001000"));
        // Fewer digits is an earlier time, and a time that is no number counts as 0: both sort first.
        dialog.updateRequest(request(QStringLiteral("Bob"), "requestSpeak", "b", "999999999999"));
        dialog.updateRequest(request(QStringLiteral("Zed"), "requestSpeak", "z", "soon"));
        // Times are compared as numbers: as text, Bob's leading 9 would put him after the times
        // that begin with 17.
        QCOMPARE(rowNames(dialog), (QStringList{"Zed", "Bob", "Ann", "Carol"}));
        QCOMPARE(dialog.firstRequesterName(), QStringLiteral("Zed"));
        QCOMPARE(dialog.latestRequesterName(), QStringLiteral("Carol"));

        // A repeated id keeps one row, moved to its new time.
        dialog.updateRequest(request(QStringLiteral("Ann"), "requestSpeak", "a", "1700000009000"));
        QCOMPARE(dialog.requestCount(), 4);
        // Ann's new time is later than Carol's, so she goes from third to last.
        QCOMPARE(rowNames(dialog), (QStringList{"Zed", "Bob", "Carol", "Ann"}));
        // Withdrawing an unknown id only rebuilds the list.
        dialog.updateRequest(request(QStringLiteral("Nobody"), "cancelSpeak", "n", "1"));
        QCOMPARE(dialog.requestCount(), 4);
        QVERIFY(dialog.isVisible());

        // A withdrawal finds its request by the id; the empty name and the time 0 given here play
        // no part.
        for (const char *id : {"z", "b", "c"})
            dialog.updateRequest(request(QString(), "cancelSpeak", id, "0"));
        QCOMPARE(dialog.firstRequesterName(), QStringLiteral("Ann"));
        QVERIFY(dialog.isVisible());
        // "handled" takes a request away just as "cancelSpeak" does. It is the last one, and an
        // emptied list closes the dialog.
        dialog.updateRequest(request(QStringLiteral("Ann"), "handled", "a", "0"));
        QCOMPARE(dialog.requestCount(), 0);
        QVERIFY(dialog.firstRequesterName().isEmpty());
        QCOMPARE(dialog.listWidget()->count(), 0);
        QVERIFY(!dialog.isVisible());

        // Adding requests never shows the dialog.
        dialog.updateRequest(request(QStringLiteral("Ann"), "requestSpeak", "a", "1700000001000"));
        QVERIFY(!dialog.isVisible());
        dialog.clearRequests();
        QCOMPARE(dialog.requestCount(), 0);
        QCOMPARE(dialog.listWidget()->count(), 0);
    }

    void anUpdateTouchesOnlyItsOwnRow()
    {
        ApplyRequesetDetailDialog dialog;
        dialog.updateRequest(request(QStringLiteral("Ann"), "requestSpeak", "a", "1700000001000"));
        dialog.updateRequest(request(QStringLiteral("Bob"), "requestSpeak", "b", "1700000002000"));
        dialog.updateRequest(request(QStringLiteral("Cy"), "requestSpeak", "c", "1700000003000"));
        QListWidget *list = dialog.listWidget();
        // The row widgets are remembered by address: finding the same pointers later proves that
        // these rows were kept and not built again.
        QWidget *ann = list->itemWidget(list->item(0));
        QWidget *cy = list->itemWidget(list->item(2));

        // Bob raises again under a new name, later than everyone: his row moves to the end with the new state.
        const qint64 later = 1700000600000;
        dialog.updateRequest(request(QStringLiteral("Bobby"), "requestSpeak", "b", "1700000600000"));
        // Bob held the middle row; with a time ten minutes later he passes Cy, who moves up from
        // row 2 to row 1.
        QCOMPARE(rowNames(dialog), (QStringList{"Ann", "Cy", "Bobby"}));
        auto *bob = qobject_cast<ApplyRequestDetailItem *>(list->itemWidget(list->item(2)));
        QVERIFY(bob);
        QCOMPARE(bob->timeText(), QDateTime::fromMSecsSinceEpoch(later).toString(QStringLiteral("hh:mm")));
        QCOMPARE(dialog.latestRequesterName(), QStringLiteral("Bobby"));
        QCOMPARE(list->itemWidget(list->item(0)), ann);
        QCOMPARE(list->itemWidget(list->item(1)), cy);

        // Withdrawing the middle request takes its row away and leaves the others where they were.
        dialog.updateRequest(request(QString(), "cancelSpeak", "c", "0"));
        QCOMPARE(rowNames(dialog), (QStringList{"Ann", "Bobby"}));
        QCOMPARE(list->itemWidget(list->item(0)), ann);
        QCOMPARE(dialog.firstRequesterName(), QStringLiteral("Ann"));
        // Equal times keep one order whatever the arrival: by id.
        dialog.updateRequest(request(QStringLiteral("Dee"), "requestSpeak", "d", "1700000001000"));
        // Ann and Dee share one time, so their ids decide: "a" comes before "d".
        QCOMPARE(rowNames(dialog), (QStringList{"Ann", "Dee", "Bobby"}));
    }

    void rowShowsTheNameAsTypedAndTheLocalTime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("elided");
        QTest::newRow("markup") << QStringLiteral("<b>x</b>") << false;
        QTest::newRow("chinese") << QStringLiteral("张三") << false;
        QTest::newRow("long") << QString(200, QLatin1Char('W')) << true;
    }
    void rowShowsTheNameAsTypedAndTheLocalTime()
    {
        QFETCH(QString, name);
        QFETCH(bool, elided);
        // Declared before the row, which is its child: the row is destroyed first and takes itself
        // off its parent, so it is not deleted twice.
        QListWidget list;
        ApplyRequestDetailItem row(&list);
        const qint64 time = 1700000000000;
        row.setRequest(QString::fromLatin1(name.toUtf8().toBase64()), time);
        QCOMPARE(row.timeText(), QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("hh:mm")));
        const auto label = row.findChild<QLabel *>(QStringLiteral("lb_name"));
        // Plain text is what keeps "<b>x</b>" readable as typed instead of turning into a bold x.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        if (!elided) {
            QCOMPARE(row.nameText(), name);
        } else {
            // U+2026 is the single ellipsis character that marks a shortened name.
            QVERIFY(row.nameText().endsWith(QChar(0x2026)));
            // The room left for the name: 400 less the width of the time text less 50. With a time
            // 40 wide that is 310. It is measured with the time label's own font.
            const int room = 400 -
                             QFontMetrics(row.findChild<QLabel *>(QStringLiteral("lb_time"))->font())
                                 .horizontalAdvance(row.timeText()) -
                             50;
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(row.nameText()) <= room);
        }
    }
};

KY_TEST_MAIN(TestSpeakingRequests)
#include "tst_speakingrequests.moc"
