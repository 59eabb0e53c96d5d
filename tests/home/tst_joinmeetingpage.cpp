// The join page against the simulated SDK (demo account, offscreen): joining by the field, the offer of the default
// join mode and its two answers, one next-meeting request per burst of schedule changes, the next-meeting strip.

#include "baselineedit.h"
#include "homesimkit.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
// Upper limit in milliseconds for waits on the simulated service. The waiting macros return as
// soon as their condition holds, so a passing run normally takes far less.
constexpr int kWaitMs = 10000;

KyCache *cache()
{
    return KyCache::instance();
}

// Writes the two stored mute defaults and the flag that the default mode was already offered.
// These three cache values, together with the page's boxes, decide in offerRule whether a join
// click opens the dialog.
void storeDefaults(bool camera, bool mic, bool offered)
{
    cache()->set(camera, KyCacheKeys::settingCameraMuteDefault());
    cache()->set(mic, KyCacheKeys::settingMicMuteDefault());
    cache()->set(offered, KyCacheKeys::settingCameraMicSettingDisplayed());
}

// The text has no zone, so QDateTime reads it as local time. The millisecond value therefore
// depends on the machine's time zone, while the expected texts in the tests do not. The input must
// match the pattern exactly, or the parsed date is invalid.
qint64 localMs(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")).toMSecsSinceEpoch();
}

// The dialog's button with that text.
QPushButton *dialogButton(KyDialog *dialog, const QString &text)
{
    // The match is on the exact visible text, so callers depend on the interface language. The
    // first match wins, and a null result means no such button, which dialogAnswers checks before
    // clicking.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
} // namespace

// Qt Test runs initTestCase once to start the simulator session, then wraps each test function,
// and each row of a data table, in init and cleanup. The session and the cache are shared by all
// tests, while the page is new each time, so init has to put the cache back to a known state. Most
// tests drive the page's form directly and watch sigMeetingStart, whose arguments are what the
// page asks to join.
class TestJoinMeetingPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and shared by the tests, which use it to raise service callbacks
    // and to count the calls that reached the SDK. This class does not delete it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::unique_ptr<JoinMeetingPage> m_page;

    // Clears the field first, then sends real key events instead of setting the text, so the
    // field's own input handling takes part in the test.
    void type(const QString &text)
    {
        m_page->form()->et_meeting_number->clear();
        QTest::keyClicks(m_page->form()->et_meeting_number, text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // If this yields null, the check below fails and Qt Test skips the test functions, so they
        // can use m_control without checking it.
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(m_control);
    }

    void init()
    {
        // The cache outlives the page, so answers stored by one test would reach the next. For
        // example, the "confirm" row of dialogAnswers leaves the mic default and the offered flag
        // set.
        storeDefaults(false, false, false);
        // Starts as true so that a test can see a join turn it to false; joinByTheField and
        // dialogAnswers both check for that change.
        cache()->set(true, KyCacheKeys::settingUseMicCameraMuteDefault());
        m_page = std::make_unique<JoinMeetingPage>(nullptr);
        m_page->show();
        // Comes after the page is built and shown, so calls logged up to this point do not count
        // towards the request totals checked in scheduleBurstMakesOneRequest.
        m_control->clearCallLog();
    }

    void cleanup()
    {
        m_page.reset();
        // The toast is reached through a singleton rather than the page, so it is removed
        // separately. Otherwise the next test could find an old toast.
        KyToast::instance()->removeToast();
        QCoreApplication::processEvents();
    }

    // The number goes out as typed, after the facade was told to take the boxes rather than the stored defaults.
    void joinByTheField()
    {
        // Starts as true so the final check fails if the signal never arrives. The lambda runs
        // inside the emit, on the same thread, and so records the cache value at that moment.
        // Reading the cache after the click would not prove that it was changed before the signal
        // went out.
        bool usedDefaultsAtEmit = true;
        connect(m_page.get(), &JoinMeetingPage::sigMeetingStart, this, [&usedDefaultsAtEmit] {
            usedDefaultsAtEmit = cache()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), true);
        });
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        type(QStringLiteral(" 123 "));
        QTest::keyClick(m_page->form()->et_meeting_number, Qt::Key_Return);
        QCOMPARE(started.count(), 1);
        // The spaces around 123 must survive. The second argument carries a schedule id when the
        // join comes from the next-meeting strip, as nextMeetingStrip shows; a join by the field
        // leaves it empty.
        QCOMPARE(started.at(0), (QVariantList{QStringLiteral(" 123 "), QString(), QString()}));
        QVERIFY(!usedDefaultsAtEmit);

        // The join button does the same.
        m_page->form()->bt_join_meeting->click();
        QCOMPARE(started.count(), 2);
    }

    void emptyFieldShowsTheToast()
    {
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        m_page->form()->bt_join_meeting->click();
        QCOMPARE(started.count(), 0);
        // Checked before the next line uses the pointer, so a missing toast fails the test instead
        // of crashing it.
        QVERIFY(KyToast::instance()->currentToast());
        QCOMPARE(KyToast::instance()->currentToast()->text(), QStringLiteral("请输入云会议号或终端号"));
    }

    // The dialog is offered instead of joining only while nothing was offered before, no default is stored and a
    // box differs from the stored defaults.
    void offerRule_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("mic");
        QTest::addColumn<bool>("storedCamera");
        QTest::addColumn<bool>("storedMic");
        QTest::addColumn<bool>("offeredBefore");
        QTest::addColumn<bool>("offered");
        QTest::newRow("boxes clear") << false << false << false << false << false << false;
        QTest::newRow("camera box") << true << false << false << false << false << true;
        QTest::newRow("mic box") << false << true << false << false << false << true;
        QTest::newRow("both boxes") << true << true << false << false << false << true;
        QTest::newRow("offered before") << true << false << false << false << true << false;
        // Same boxes as the "both boxes" row, but one stored default is enough to suppress the
        // offer, even though the mic box still differs from its stored value.
        QTest::newRow("camera default stored") << true << true << true << false << false << false;
        // The box differs from the stored default here too, this time by being clear, and the page
        // still joins directly.
        QTest::newRow("mic default stored, box clear") << false << false << false << true << false << false;
    }

    void offerRule()
    {
        QFETCH(bool, camera);
        QFETCH(bool, mic);
        QFETCH(bool, storedCamera);
        QFETCH(bool, storedMic);
        QFETCH(bool, offeredBefore);
        QFETCH(bool, offered);
        // Runs after init has built the page, so the row only passes if the page takes the new
        // cache values into account when the button is clicked.
        storeDefaults(storedCamera, storedMic, offeredBefore);
        m_page->form()->cb_camera->setChecked(camera);
        m_page->form()->cb_mic->setChecked(mic);
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        type(QStringLiteral("9200001"));
        m_page->form()->bt_join_meeting->click();
        QCOMPARE(bool(m_page->avDefaultDialog()), offered);
        // A click either opens the dialog or starts the meeting, never both: an offer holds the
        // join back until it is answered.
        QCOMPARE(started.count(), offered ? 0 : 1);
        // Showing the dialog sets the flag, before any answer is given. A direct join leaves it as
        // it was: "camera box" ends with true, "camera default stored" with false.
        QCOMPARE(cache()->getBool(KyCacheKeys::settingCameraMicSettingDisplayed(), false), offered || offeredBefore);
        if (offered) {
            // The dialog shows the page's boxes.
            const auto boxes = m_page->avDefaultDialog()->findChildren<QCheckBox *>();
            QVERIFY(boxes.size() >= 2);
        }
    }

    // Both buttons join with the boxes' states; only "确定" stores them; no second offer follows.
    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::newRow("not now") << QStringLiteral("暂不设置") << false;
        QTest::newRow("confirm") << QStringLiteral("确定") << true;
    }

    void dialogAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        m_page->form()->cb_mic->setChecked(true);
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        type(QStringLiteral("9200001"));
        m_page->form()->bt_join_meeting->click();
        // QPointer turns null once the dialog is destroyed, which lets the test follow its
        // lifetime after the page has let go of it.
        QPointer<KyDialog> dialog = m_page->avDefaultDialog();
        QVERIFY(dialog);
        QPushButton *answer = dialogButton(dialog, button);
        QVERIFY(answer);
        answer->click();
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0), (QVariantList{QStringLiteral("9200001"), QString(), QString()}));
        QVERIFY(!m_page->avDefaultDialog());
        // The page drops its pointer at once, but the dialog itself may be deleted later from the
        // event loop, hence the wait.
        QTRY_VERIFY(!dialog);
        QCOMPARE(cache()->getBool(KyCacheKeys::settingMicMuteDefault(), false), stored);
        // The camera box was never ticked, so its default stays false for both answers.
        QVERIFY(!cache()->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
        QVERIFY(!cache()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), true));

        // Clears the box first, so that a ticked box after loadMuteDefaults can only come from the
        // stored default: ticked after "确定", clear after "暂不设置".
        m_page->form()->cb_mic->setChecked(false);
        m_page->loadMuteDefaults();
        QCOMPARE(m_page->isAudioMuteChecked(), stored);
        // The camera box now differs from its stored default. In the "not now" row no default is
        // stored either, so only the offered flag keeps the dialog from opening again.
        m_page->form()->cb_camera->setChecked(true);
        m_page->form()->bt_join_meeting->click();
        QVERIFY(!m_page->avDefaultDialog());
        QCOMPARE(started.count(), 2);
    }

    // The dialog's close action joins nothing; its boxes reach the page's boxes.
    void dialogCloseJoinsNothing()
    {
        m_page->form()->cb_camera->setChecked(true);
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        type(QStringLiteral("9200001"));
        m_page->form()->bt_join_meeting->click();
        QPointer<KyDialog> dialog = m_page->avDefaultDialog();
        QVERIFY(dialog);
        // Emits the dialog's own signal in place of a user's click. Only the camera box was ticked
        // before, so a ticked mic box on the page shows that the change was passed on.
        emit dialog->sigCheckBoxChange(KyDialog::CheckBoxMute, true);
        QVERIFY(m_page->isAudioMuteChecked());
        emit dialog->sigCloseAction();
        QVERIFY(!m_page->avDefaultDialog());
        QTRY_VERIFY(!dialog);
        QCOMPARE(started.count(), 0);
    }

    // The pending dialog hides and comes back on top with the home window.
    void dialogFollowsTheHomeWindow()
    {
        // One box that differs from the stored defaults is needed, or the click below would join
        // at once and leave no dialog to hide.
        m_page->form()->cb_camera->setChecked(true);
        type(QStringLiteral("9200001"));
        m_page->form()->bt_join_meeting->click();
        KyDialog *dialog = m_page->avDefaultDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        m_page->setAVDefaultDialogVisible(false);
        QVERIFY(!dialog->isVisible());
        m_page->setAVDefaultDialogVisible(true);
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Three schedule changes within two seconds: one request, about three seconds after the first.
    void scheduleBurstMakesOneRequest()
    {
        QSignalSpy events(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigScheduledEvent);
        // Each call posts one schedule change to the simulator, which reaches the test as the
        // adaptor's sigScheduledEvent.
        const auto change = [this] {
            m_control->post([](IPyxaSDKCallbacks &cb) { cb.onScheduleMeetingChanged(KyScheduleEvent(1), false); });
        };
        change();
        // The clock starts only once the first change has arrived, so the time the callback takes
        // to get here is not counted as part of the page's delay.
        QVERIFY(events.wait(kWaitMs));
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        // The changes come at about 0, 700 and 1400 ms, so all three fall inside the delay of
        // about 3000 ms that began with the first.
        QTest::qWait(700);
        change();
        QTest::qWait(700);
        change();
        QTRY_COMPARE_WITH_TIMEOUT(events.count(), 3, kWaitMs);
        // Nothing is asked while the burst goes on (a slow machine may have let the delay run out meanwhile).
        if (sinceFirst.elapsed() < 2500)
            QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("requestingTheLatestMeetingInterFace")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            SimSdkFixture::count(m_control, QStringLiteral("requestingTheLatestMeetingInterFace")), 1, kWaitMs);
        // A coarse timer may fire up to 5 % early, and this clock started after the page's.
        QVERIFY2(sinceFirst.elapsed() >= 2700, qPrintable(QString::number(sinceFirst.elapsed())));
        // Waits a little longer and counts again, because the check above is satisfied as soon as
        // the count reaches one and would miss a second request right behind it.
        QTest::qWait(500);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("requestingTheLatestMeetingInterFace")), 1);
    }

    void meetingTimeText_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("text");
        // The end shows only its time, and "+1" marks that it falls on a later date than the
        // start.
        QTest::newRow("past midnight") << "2021-08-07 23:00"
                                       << "2021-08-08 01:00"
                                       << "2021-08-07 23:00 ~ 01:00+1";
        QTest::newRow("same day") << "2024-05-06 09:00"
                                  << "2024-05-06 10:00"
                                  << "2024-05-06 09:00 ~ 10:00";
        // The suffix is a mark and not a count of days: from 6 May to 8 May it is still "+1".
        QTest::newRow("two days") << "2024-05-06 09:00"
                                  << "2024-05-08 10:00"
                                  << "2024-05-06 09:00 ~ 10:00+1";
    }

    void meetingTimeText()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, text);
        QCOMPARE(JoinMeetingPage::meetingTimeText(localMs(start), localMs(end)), text);
    }

    // The strip shows a good answer and hides for an error or an empty title; its button joins the last meeting
    // shown, with its schedule id.
    void nextMeetingStrip()
    {
        // The code field keeps its initial value, which the page accepts as a good answer; the
        // failed copy below differs only in having code 1.
        KyTheLatestMeetingResult meeting;
        meeting.title = "Weekly planning";
        meeting.meetingNumber = "9200050";
        meeting.scheduleId = "sched-7";
        meeting.startTime = localMs(QStringLiteral("2021-08-07 23:00"));
        meeting.endTime = localMs(QStringLiteral("2021-08-08 01:00"));
        m_page->onLatestMeeting(meeting);
        QVERIFY(m_page->form()->scheduleView->isVisible());
        QCOMPARE(m_page->form()->confNameLabel->text(), QStringLiteral("Weekly planning"));
        QCOMPARE(m_page->form()->confDuringLabel->text(), QStringLiteral("2021-08-07 23:00 ~ 01:00+1"));

        KyTheLatestMeetingResult failed = meeting;
        failed.code = 1;
        m_page->onLatestMeeting(failed);
        QVERIFY(!m_page->form()->scheduleView->isVisible());
        // Brings the strip back first, so that the untitled answer is seen to hide it.
        m_page->onLatestMeeting(meeting);
        QVERIFY(m_page->form()->scheduleView->isVisible());
        KyTheLatestMeetingResult untitled;
        // Has a number but no title. The join below must still use 9200050, which shows that a
        // rejected answer does not replace the last meeting shown.
        untitled.meetingNumber = "9299999";
        m_page->onLatestMeeting(untitled);
        QVERIFY(!m_page->form()->scheduleView->isVisible());

        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        // The strip is hidden at this point, but click() works on an enabled button whether or not
        // it is visible.
        m_page->form()->confEnterBtn->click();
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0), (QVariantList{QStringLiteral("9200050"), QStringLiteral("sched-7"), QString()}));
    }

    // The simulator's next meeting reaches the strip through the adaptor.
    void nextMeetingFromTheService()
    {
        // Here the answer takes the whole way through the adaptor instead of being handed to
        // onLatestMeeting. It arrives later, hence the wait.
        PyxaSdkAdaptor::getInstance()->requestingTheLatestMeetingInterFace();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->form()->scheduleView->isVisible(), kWaitMs);
        QCOMPARE(m_page->form()->confNameLabel->text(), QStringLiteral("Weekly planning"));
        // The times come from the simulator, so only the separator between start and end is
        // checked.
        QVERIFY(m_page->form()->confDuringLabel->text().contains(QStringLiteral(" ~ ")));
    }

    // A language change sets the texts again, empties the field and refills the strip.
    void languageChange()
    {
        KyTheLatestMeetingResult meeting;
        meeting.title = "Weekly planning";
        meeting.meetingNumber = "9200050";
        meeting.startTime = localMs(QStringLiteral("2024-05-06 09:00"));
        meeting.endTime = localMs(QStringLiteral("2024-05-06 10:00"));
        m_page->onLatestMeeting(meeting);
        type(QStringLiteral("777"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // can live on the stack and the checks can follow at once.
        QCoreApplication::sendEvent(m_page.get(), &change);
        QVERIFY(m_page->form()->et_meeting_number->text().isEmpty());
        QCOMPARE(m_page->form()->bt_join_meeting->text(), QStringLiteral("加入会议"));
        QVERIFY(m_page->form()->scheduleView->isVisible());
        // The test hands over no second answer, so the page has to fill the strip again from the
        // meeting it kept.
        QCOMPARE(m_page->form()->confDuringLabel->text(), QStringLiteral("2024-05-06 09:00 ~ 10:00"));
    }
};

KY_TEST_MAIN(TestJoinMeetingPage)
#include "tst_joinmeetingpage.moc"
