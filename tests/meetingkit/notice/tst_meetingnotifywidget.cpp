// The notice bar: the recording notices' times and blinking dot, the cloud recording states, one item and one timer
// per type, the column's order and its limit, the "showChairmanMode" switch, the page buttons (kept hidden in
// share-join meetings), clearing between meetings and what destruction leaves behind. Timers are ticked by calling
// their slots, so nothing depends on the machine's speed; one check lets the real timer tick.

#include "inoutreminderview.h"
#include "kycloudconfigpresenter.h"
#include "kyframelesshelper.h"
#include "kytest.h"
#include "kywatermark.h"
#include "meetingnotifywidget.h"
#include "pyxasdkrecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Notify = MeetingNotifyWidget;

// A configuration answer of the service carrying the main-venue switch.
void serviceSendsChairmanMode(const QString &value)
{
    const QJsonObject ui{{QStringLiteral("showChairmanMode"), value}};
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

QVBoxLayout *column(const Notify &notify)
{
    return notify.findChild<QVBoxLayout *>(QStringLiteral("noticeLayout"));
}

// The first label of each item in the column, top to bottom.
QStringList columnTexts(const Notify &notify)
{
    QStringList texts;
    QVBoxLayout *layout = column(notify);
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        auto *label = item ? item->findChild<QLabel *>() : nullptr;
        texts << (label ? label->text() : QString());
    }
    return texts;
}

// The item whose first label starts with `prefix`.
QWidget *itemStartingWith(const Notify &notify, const QString &prefix)
{
    QVBoxLayout *layout = column(notify);
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        auto *label = item ? item->findChild<QLabel *>() : nullptr;
        if (label && label->text().startsWith(prefix))
            return item;
    }
    return nullptr;
}

bool dotShown(QWidget *item)
{
    return !item->findChild<QToolButton *>()->icon().pixmap(8, 8).isNull();
}

QTimer *timer(const Notify &notify, const char *name)
{
    return notify.findChild<QTimer *>(QLatin1String(name));
}

template <typename T> T *child(const Notify &notify, const char *name)
{
    return notify.findChild<T *>(QLatin1String(name));
}
} // namespace

class TestMeetingNotifyWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the meeting window does, for the notice buttons' signal.
        qRegisterMetaType<MeetingNotifyWidget::NotifyType>();
    }

    void picturesAndStyleSheetComeFromThePacks()
    {
        Notify notify(nullptr, false);
        QVERIFY(notify.styleSheet().contains(QLatin1String("bt_pre_page")));
        for (const char *picture : {":/res/meeting/layout_item_background.png", ":/res/meeting/turning_page_next.png",
                                    ":/res/meeting/inoutHideIcon.png", ":/res/meeting/inoutShowIcon.png",
                                    ":res/meeting/volume_mute_speaker.png", ":res/Common/redpoint.png"})
            QVERIFY2(!QPixmap(QString::fromLatin1(picture)).isNull(), picture);
        QVERIFY(
            !KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_inoutReminderView.qss")).isEmpty());
    }

    void localRecordingCountsAndBlinks()
    {
        Notify notify(nullptr, false);
        notify.showNotify(Notify::NotifyLocalRecord);
        QTimer *ticks = timer(notify, "localRecordTimer");
        QVERIFY(ticks->isActive());
        QCOMPARE(ticks->interval(), 1000);
        QWidget *item = itemStartingWith(notify, QStringLiteral("本地录制"));
        QVERIFY(item);
        QCOMPARE(item->findChild<QLabel *>()->text(), QStringLiteral("本地录制 00:00:00"));
        QVERIFY(dotShown(item));

        // The real timer drives the notice.
        QTRY_COMPARE_WITH_TIMEOUT(item->findChild<QLabel *>()->text(), QStringLiteral("本地录制 00:00:01"), 10000);
        ticks->stop();
        QVERIFY(!dotShown(item));
        notify.onLocalRecordTimerEvent();
        QVERIFY(dotShown(item));
        notify.onLocalRecordTimerEvent();
        QVERIFY(!dotShown(item));
        QCOMPARE(item->findChild<QLabel *>()->text(), QStringLiteral("本地录制 00:00:03"));

        // Hidden: the time goes back to zero and the timer stops.
        notify.hideNotify(Notify::NotifyLocalRecord);
        QVERIFY(!ticks->isActive());
        QCOMPARE(column(notify)->count(), 0);
        notify.showNotify(Notify::NotifyLocalRecord);
        notify.onLocalRecordTimerEvent();
        QCOMPARE(columnTexts(notify), QStringList{QStringLiteral("本地录制 00:00:01")});
    }

    void cloudRecordingFollowsItsStates()
    {
        Notify notify(nullptr, false);
        QTimer *ticks = timer(notify, "cloudRecordTimer");
        const auto state = [&notify](int value) { notify.onRecordStateChanged(PyxaSDK::KyCloudRecordState(value)); };
        const auto tick = [&notify] {
            notify.onCloudRecordTimerEvent();
            return columnTexts(notify).value(0);
        };

        state(1);
        QVERIFY(ticks->isActive());
        QCOMPARE(columnTexts(notify), QStringList{QStringLiteral("云端录制 ")});
        QCOMPARE(tick(), QStringLiteral("云端录制 00:00:01"));
        QCOMPARE(tick(), QStringLiteral("云端录制 00:00:02"));
        state(2);
        QCOMPARE(tick(), QStringLiteral("云端录制 暂停中"));
        // After the pause the whole time since the start shows: it went on counting.
        state(1);
        QCOMPARE(tick(), QStringLiteral("云端录制 00:00:04"));
        state(4);
        QCOMPARE(tick(), QStringLiteral("云端录制 录制中"));

        // Any other state removes the notice and starts the next recording from zero.
        state(3);
        QVERIFY(!ticks->isActive());
        QCOMPARE(column(notify)->count(), 0);
        state(1);
        QCOMPARE(tick(), QStringLiteral("云端录制 00:00:01"));
        state(0);
        QCOMPARE(column(notify)->count(), 0);
    }

    void aShownTypeIsNeitherAddedNorRestartedAgain()
    {
        Notify notify(nullptr, false);
        notify.showNotify(Notify::NotifyCloudRecord);
        QTimer *ticks = timer(notify, "cloudRecordTimer");
        const int started = ticks->timerId();
        QVERIFY(started > 0);
        notify.showNotify(Notify::NotifyCloudRecord);
        QCOMPARE(column(notify)->count(), 1);
        QCOMPARE(ticks->timerId(), started);
    }

    void columnKeepsArrivalOrderAndHoldsNine()
    {
        Notify notify(nullptr, false);
        notify.showNotify(Notify::NotifyScreenLocked);
        notify.showNotify(Notify::NotifyListenForbidden);
        notify.showNotify(Notify::NotifyLocalRecord);
        notify.showNotify(3); // not a notice
        QCOMPARE(columnTexts(notify), (QStringList{QStringLiteral("主屏已锁定"), QStringLiteral("您已被主持人禁止收听"),
                                                   QStringLiteral("本地录制 00:00:00")}));

        // Tools may place items of their own types; six more fill the column.
        for (int type = 1000; type < 1006; ++type)
            notify.showNotifyAs(type, Notify::PresentationLabel);
        QCOMPARE(column(notify)->count(), Notify::kMaxNotices);
        notify.showNotify(Notify::NotifyCloudRecord);
        QCOMPARE(column(notify)->count(), Notify::kMaxNotices);
        QVERIFY(!timer(notify, "cloudRecordTimer")->isActive());
        notify.hideNotify(1000);
        notify.showNotify(Notify::NotifyCloudRecord);
        QCOMPARE(column(notify)->count(), Notify::kMaxNotices);
        QCOMPARE(columnTexts(notify).constLast(), QStringLiteral("云端录制 "));
    }

    void itemTextsButtonsAndPresentations()
    {
        Notify notify(nullptr, false);
        QSignalSpy clicked(&notify, &Notify::sigNotifyBtnClicked);
        notify.showNotify(Notify::NotifyScreenLocked);
        auto *unlock = itemStartingWith(notify, QStringLiteral("主屏已锁定"))->findChild<QToolButton *>();
        QCOMPARE(unlock->text(), QStringLiteral(" 解锁 "));
        unlock->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<Notify::NotifyType>(), Notify::NotifyScreenLocked);

        // An interactive tool brings its own texts; without a button text it shows as a plain label.
        notify.showNotify(Notify::NotifyInteractiveTool);
        notify.updateNotify(Notify::NotifyInteractiveTool, QStringLiteral("签到进行中"), QStringLiteral("去签到"),
                            QString());
        QWidget *tool = itemStartingWith(notify, QStringLiteral("签到进行中"));
        QCOMPARE(tool->findChild<QToolButton *>()->text(), QStringLiteral("去签到"));
        notify.updateNotify(Notify::NotifyInteractiveTool, QString(), QString(), QString()); // keeps the texts
        QCOMPARE(tool->findChild<QToolButton *>()->text(), QStringLiteral("去签到"));
        notify.showNotifyAs(Notify::NotifyInteractiveTool, Notify::PresentationLabel);
        notify.updateNotify(Notify::NotifyInteractiveTool, QStringLiteral("签到已结束"), QString(), QString());
        QWidget *plain = itemStartingWith(notify, QStringLiteral("签到已结束"));
        QVERIFY(plain);
        QVERIFY(!plain->findChild<QToolButton *>());
        notify.showNotifyAs(Notify::NotifyInteractiveTool, 7); // only removes
        QCOMPARE(column(notify)->count(), 1);
        notify.updateNotify(Notify::NotifyInteractiveTool, QStringLiteral("x"), QString(), QString()); // not shown
        QCOMPARE(column(notify)->count(), 1);
    }

    void chairmanNoticeFollowsTheCloudSwitch()
    {
        Notify notify(nullptr, false);
        serviceSendsChairmanMode(QStringLiteral("true"));
        notify.setNotifyState(5, true);
        QCOMPARE(columnTexts(notify), QStringList{QStringLiteral("主会场模式")});
        notify.setNotifyState(5, false);
        QCOMPARE(column(notify)->count(), 0);
        notify.setNotifyState(5, true);

        serviceSendsChairmanMode(QStringLiteral("false"));
        QCOMPARE(column(notify)->count(), 0);
        notify.setNotifyState(5, true);
        QCOMPARE(column(notify)->count(), 0);
    }

    void pageButtons_data()
    {
        QTest::addColumn<bool>("pagingDisabled");
        QTest::newRow("normal meeting") << false;
        QTest::newRow("share-join meeting") << true;
    }

    void pageButtons()
    {
        QFETCH(bool, pagingDisabled);
        Notify notify(nullptr, pagingDisabled);
        auto *next = child<QToolButton>(notify, "bt_next_page");
        auto *previous = child<QPushButton>(notify, "bt_pre_page");
        auto *home = child<QPushButton>(notify, "bt_pre_home");
        QVERIFY(home->isHidden());

        notify.onNextButton(true);
        notify.onPreButton(true);
        QCOMPARE(next->isHidden(), pagingDisabled);
        QCOMPARE(previous->isHidden(), pagingDisabled);
        notify.onNextButton(false);
        notify.onPreButton(false);
        QVERIFY(next->isHidden());
        QVERIFY(previous->isHidden());

        notify.setPageButtonStyle(Qt::ToolButtonTextUnderIcon);
        notify.setPageText(QStringLiteral("1/3"));
        QCOMPARE(next->size(), QSize(52, 68));
        QCOMPARE(next->text(), QStringLiteral("1/3"));
        QVERIFY(next->styleSheet().contains(QLatin1String("padding-top: 14px")));
        notify.setPageButtonStyle(Qt::ToolButtonIconOnly);
        QCOMPARE(next->size(), QSize(52, 48));

        QSignalSpy nextClicked(&notify, &Notify::sigNextPageClicked);
        QSignalSpy homeClicked(&notify, &Notify::sigPreHomeClicked);
        next->click();
        home->click();
        QCOMPARE(nextClicked.count(), 1);
        QCOMPARE(homeClicked.count(), 1);

        // Paging switched off later keeps the buttons away too.
        notify.setPagingDisabled(false);
        notify.onNextButton(true);
        QVERIFY(!next->isHidden());
        notify.setPagingDisabled(true);
        QVERIFY(next->isHidden());
        notify.onNextButton(true);
        QVERIFY(next->isHidden());
    }

    void clearNoticesLeavesNothingOfTheMeeting()
    {
        Notify notify(nullptr, false);
        notify.showNotify(Notify::NotifyLocalRecord);
        notify.onRecordStateChanged(PyxaSDK::KyCloudRecordState(1));
        notify.showNotify(Notify::NotifySpeakRequest);
        notify.onNextButton(true);
        notify.onPreButton(true);
        notify.setHomeButtonVisible(true);
        notify.addInoutReminder(QStringLiteral("Alice"), QString());
        QVERIFY(notify.findChild<InoutReminderView *>());

        notify.clearNotices();
        QCOMPARE(column(notify)->count(), 0);
        QVERIFY(!timer(notify, "localRecordTimer")->isActive());
        QVERIFY(!timer(notify, "cloudRecordTimer")->isActive());
        QVERIFY(child<QToolButton>(notify, "bt_next_page")->isHidden());
        QVERIFY(child<QPushButton>(notify, "bt_pre_page")->isHidden());
        QVERIFY(child<QPushButton>(notify, "bt_pre_home")->isHidden());
        QVERIFY(!notify.findChild<InoutReminderView *>());

        // The next meeting's recording starts from zero; a reminder brings a fresh view.
        notify.showNotify(Notify::NotifyLocalRecord);
        notify.onLocalRecordTimerEvent();
        QCOMPARE(columnTexts(notify), QStringList{QStringLiteral("本地录制 00:00:01")});
        notify.addInoutReminder(QStringLiteral("Bob"), QStringLiteral("out"));
        QVERIFY(!notify.findChild<InoutReminderView *>()->isHidden());
    }

    void contentShareButton()
    {
        Notify notify(nullptr, true);
        auto *share = child<QPushButton>(notify, "share_button");
        auto *status = child<QLabel>(notify, "status_label");
        QSignalSpy clicked(&notify, &Notify::sigContentShareClicked);
        QVERIFY(share->isHidden());

        notify.setContentShareState(true);
        QCOMPARE(share->text(), QStringLiteral("结束共享"));
        QVERIFY(status->isHidden());
        share->click();
        QCOMPARE(clicked.count(), 1);
        notify.setContentShareButtonState(true, false);
        QCOMPARE(share->text(), QStringLiteral("开始共享"));
        QVERIFY(!status->isHidden());
        QVERIFY(share->isEnabled());
        notify.setContentShareButtonState(true, true);
        QVERIFY(!share->isEnabled());

        notify.setContentShareDisabled(true);
        notify.setContentShareState(true);
        QCOMPARE(share->text(), QStringLiteral("开始共享"));
    }

    void watermarkShowsOnlyAnEnabledText()
    {
        Notify notify(nullptr, false);
        notify.resize(640, 360);
        PyxaSDK::KyWatermarkInfo info;
        info.int0 = 0;
        info.watermarkText = "Alice 1001";
        notify.setWatermark(info, false);
        QVERIFY(!notify.findChild<KyWatermark *>());

        info.int0 = 1;
        notify.setWatermark(info, true);
        auto *watermark = notify.findChild<KyWatermark *>();
        QVERIFY(watermark);
        QCOMPARE(watermark->text(), QStringLiteral("Alice 1001"));
        QVERIFY(!watermark->isHidden());
        QCOMPARE(watermark->size(), notify.size());
        // The page row and the notices lie above it in share-join meetings.
        const QObjectList order = notify.children();
        QVERIFY(order.indexOf(child<QWidget>(notify, "widget_2")) > order.indexOf(watermark));
        QVERIFY(order.indexOf(child<QWidget>(notify, "wgt_notice")) > order.indexOf(watermark));

        info.int0 = 0;
        notify.setWatermark(info, false);
        QVERIFY(watermark->isHidden());
        QVERIFY(watermark->text().isEmpty());
    }

    void escapeInFullScreenReachesTheWindowFirst()
    {
        class Window : public QWidget
        {
        public:
            int escapes = 0;

        protected:
            void keyPressEvent(QKeyEvent *event) override
            {
                if (event->key() == Qt::Key_Escape)
                    ++escapes;
                event->accept();
            }
        };
        Window window;
        auto *notify = new Notify(&window, false);
        window.showFullScreen();
        QTest::keyClick(notify, Qt::Key_Escape);
        QCOMPARE(window.escapes, 1);
        window.showNormal();
        QTest::keyClick(notify, Qt::Key_Escape);
        QCOMPARE(window.escapes, 2); // handled normally: it goes up to the window once
    }

    // Where things lie on a 960 x 540 video area; KY_TEST_SCREENSHOT names a picture of it to save.
    void layoutOverTheVideoArea()
    {
        QWidget video;
        QPalette dark = video.palette();
        dark.setColor(QPalette::Window, QColor(0x2B, 0x34, 0x47));
        video.setPalette(dark);
        video.setAutoFillBackground(true);
        video.resize(960, 540);
        auto *notify = new Notify(&video, false);
        notify->resize(video.size());
        video.show();
        notify->showNotify(Notify::NotifyLocalRecord);
        notify->showNotify(Notify::NotifyScreenLocked);
        notify->showNotify(Notify::NotifyListenForbidden);
        notify->onNextButton(true);
        notify->onPreButton(true);
        notify->setHomeButtonVisible(true);
        notify->setPageButtonStyle(Qt::ToolButtonTextUnderIcon);
        notify->setPageText(QStringLiteral("2/3"));
        notify->addInoutReminder(QStringLiteral("Alice"), QString());
        notify->addInoutReminder(QStringLiteral("Bob"), QStringLiteral("out"));
        QCoreApplication::processEvents();

        const QRect first = column(*notify)->itemAt(0)->widget()->geometry();
        QCOMPARE(first.topLeft(), QPoint(0, 5));
        auto *next = child<QToolButton>(*notify, "bt_next_page");
        auto *previous = child<QPushButton>(*notify, "bt_pre_page");
        QCOMPARE(next->mapTo(notify, QPoint(next->width(), 0)).x(), notify->width());
        QCOMPARE(previous->mapTo(notify, QPoint(0, 0)).x(), 0);
        // The page row lies in the middle band, the reminders at the bottom.
        const int rowY = next->mapTo(notify, QPoint(0, 0)).y();
        QVERIFY2(rowY > 540 / 4 && rowY < 540 * 3 / 4, qPrintable(QString::number(rowY)));
        InoutReminderView *view = notify->findChild<InoutReminderView *>();
        const QRect reminders(view->mapTo(notify, QPoint(0, 0)), view->size());
        QVERIFY2(reminders.bottom() < 540 && reminders.bottom() > 540 - 40,
                 qPrintable(QString::number(reminders.bottom())));
        QCOMPARE(reminders.left(), 0);

        const QByteArray shot = qgetenv("KY_TEST_SCREENSHOT");
        if (!shot.isEmpty())
            video.grab().save(QString::fromLocal8Bit(shot));
    }

    // The previous-page arrow leaves the cells' name tags at the area's left edge visible: the page row moves from
    // the middle as little as it must; tags elsewhere leave it in the middle.
    void previousArrowClearsTheTags_data()
    {
        QTest::addColumn<QList<QRect>>("tags");
        QTest::addColumn<bool>("moves");
        // The area is 960 x 540; a gallery of four rows has tags ending on the middle line, one of two rows too.
        QTest::newRow("none") << QList<QRect>() << false;
        QTest::newRow("four rows") << QList<QRect>{QRect(0, 115, 60, 20), QRect(0, 250, 60, 20),
                                                    QRect(0, 385, 60, 20), QRect(0, 520, 60, 20)}
                                   << true;
        QTest::newRow("a tag across the middle") << QList<QRect>{QRect(0, 260, 60, 20)} << true;
        QTest::newRow("tags away from the left edge") << QList<QRect>{QRect(240, 250, 60, 20)} << false;
    }

    void previousArrowClearsTheTags()
    {
        QFETCH(QList<QRect>, tags);
        QFETCH(bool, moves);
        QWidget video;
        video.resize(960, 540);
        auto *notify = new Notify(&video, false);
        notify->resize(video.size());
        video.show();
        QVERIFY(QTest::qWaitForWindowExposed(&video));
        notify->onNextButton(true);
        notify->onPreButton(true);
        auto *previous = child<QPushButton>(*notify, "bt_pre_page");
        const QRect middle(previous->mapTo(notify, QPoint()), previous->size());
        QList<QRect> global;
        for (const QRect &tag : tags)
            global << QRect(notify->mapToGlobal(tag.topLeft()), tag.size());
        notify->setPageButtonsKeepClear(global);
        QCoreApplication::processEvents();
        const QRect placed(previous->mapTo(notify, QPoint()), previous->size());
        for (const QRect &tag : tags)
            QVERIFY2(!placed.intersects(tag), qPrintable(QStringLiteral("arrow at y %1").arg(placed.y())));
        QCOMPARE(placed.y() != middle.y(), moves);
        QCOMPARE(notify->pageRowShift(), placed.y() - middle.y());
        // Within a tag's height and gap of the middle.
        QVERIFY(qAbs(placed.y() - middle.y()) <= previous->height() + 24);
        // The arrow going away brings the row back to the middle.
        notify->onPreButton(false);
        notify->onPreButton(true);
        notify->setPageButtonsKeepClear(QList<QRect>());
        QCoreApplication::processEvents();
        QCOMPARE(previous->mapTo(notify, QPoint()).y(), middle.y());
    }

    void destructionClearsTheProxyAndTheRegistration()
    {
        QWidget holder;
        auto *notify = new Notify(&holder, false);
        holder.setProperty("ky.video.proxy.widget", QVariant::fromValue<QWidget *>(notify));
        delete notify;
        QVERIFY(!holder.property("ky.video.proxy.widget").isValid());
        // A later configuration answer must not reach the destroyed notice bar.
        serviceSendsChairmanMode(QStringLiteral("false"));
    }
};

KY_TEST_MAIN(TestMeetingNotifyWidget)
#include "tst_meetingnotifywidget.moc"
