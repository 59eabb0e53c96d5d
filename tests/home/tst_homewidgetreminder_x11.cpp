// The home window's reminder of a scheduled meeting against the simulated SDK (demo account, real X screen): a
// minimised window comes back and the reminder shows half a second later; during a meeting with the window hidden it
// waits for the next show; a second notification replaces a reminder that shows its summary and updates one that
// shows its details; a replacement before the first reminder showed leaves nothing behind.

#include "h5manager.h"
#include "homesimkit.h"
#include "homewidget.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyclientschemes.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "meetingwindow.h"
#include "modalrunner.h"
#include "schedulemeetingdialog.h"
#include "videocell.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

PyxaSDK::KyScheduleMeetingInfo meeting(const char *scheduleId)
{
    PyxaSDK::KyScheduleMeetingInfo info;
    info.title = "Weekly";
    info.meetingNumber = "9200001";
    info.scheduleId = scheduleId;
    info.initiator = "Ann";
    return info;
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}
} // namespace

class TestHomeWidgetReminder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<HomeWidget> m_home;

    // Shows the window and waits until it is on screen.
    bool showHome()
    {
        m_home->show();
        return QTest::qWaitForWindowExposed(m_home.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
        // The demo (user 10001) had its first call in an older client: the modal first-video guide stays away.
        KyCache::instance()->set(QStringLiteral("10001-"), KyCacheKeys::firstVideoUserIds());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        QVERIFY(HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs));
        H5Manager::getInstance()->init();
    }

    void init() { m_home = std::make_unique<HomeWidget>(nullptr); }

    void cleanup()
    {
        m_home.reset();
        QCoreApplication::processEvents();
    }

    void minimisedWindowComesBackThenTheReminder()
    {
        QVERIFY(showHome());
        m_home->showMinimized();
        QTRY_VERIFY(m_home->isMinimized());
        QElapsedTimer clock;
        // Compared by address only: the dialog is gone once closed.
        const QWidget *shown = nullptr;
        qint64 shownAfter = -1;
        ModalWatcher watcher([&](QWidget *modal) {
            shown = modal;
            shownAfter = clock.elapsed();
            button(modal, "close_button")->click();
        });
        clock.start();
        m_home->scheduleMeetingNotification(meeting("sch-1"));
        QVERIFY(!m_home->isMinimized());
        QVERIFY(m_home->isVisible());
        QPointer<ScheduleMeetingDialog> dialog = m_home->scheduleDialog();
        const QWidget *created = dialog.data();
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(shown, kWaitMs);
        QCOMPARE(shown, created);
        QVERIFY2(shownAfter >= HomeWidget::kReminderShowMs - 20, qPrintable(QString::number(shownAfter)));
        // Closed by the user: forgotten and gone.
        QTRY_VERIFY(!dialog);
        QVERIFY(!m_home->scheduleDialog());
    }

    void secondNotificationReplacesTheSummary()
    {
        QVERIFY(showHome());
        QList<const QWidget *> modals;
        ModalWatcher watcher([&](QWidget *modal) {
            modals.append(modal);
            button(modal, "close_button")->click();
        });
        // The second arrives before the first showed: the first never shows and is deleted.
        m_home->scheduleMeetingNotification(meeting("sch-1"));
        QPointer<ScheduleMeetingDialog> first = m_home->scheduleDialog();
        m_home->scheduleMeetingNotification(meeting("sch-2"));
        QPointer<ScheduleMeetingDialog> second = m_home->scheduleDialog();
        const QWidget *secondCreated = second.data();
        QVERIFY(second);
        QVERIFY(first != second);
        QTRY_VERIFY(!first);
        QCOMPARE(QString::fromUtf8(second->meetingInfo().scheduleId.c_str()), QStringLiteral("sch-2"));
        QTRY_VERIFY_WITH_TIMEOUT(!modals.isEmpty(), kWaitMs);
        QCOMPARE(modals.first(), secondCreated);
        // The first one's deferred show never comes.
        QTest::qWait(HomeWidget::kReminderShowMs * 2);
        QCOMPARE(modals.size(), 1);
    }

    void secondNotificationUpdatesOpenDetails()
    {
        QVERIFY(showHome());
        ModalWatcher watcher([](QWidget *modal) { button(modal, "detail_button")->click(); });
        m_home->scheduleMeetingNotification(meeting("sch-1"));
        QPointer<ScheduleMeetingDialog> dialog = m_home->scheduleDialog();
        QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->isDetailsOpen(), kWaitMs);
        m_home->scheduleMeetingNotification(meeting("sch-2"));
        QCOMPARE(m_home->scheduleDialog(), dialog.data());
        QCOMPARE(QString::fromUtf8(dialog->meetingInfo().scheduleId.c_str()), QStringLiteral("sch-2"));
    }

    void hiddenDuringAMeetingWaitsForTheNextShow()
    {
        QVERIFY(showHome());
        // A meeting in the own room hides the window.
        m_home->onStartMeeting(QStringLiteral("9100001"));
        QTRY_VERIFY_WITH_TIMEOUT(m_home->meetingFacade(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_home->isVisible(), kWaitMs);

        QElapsedTimer clock;
        clock.start();
        qint64 shownAfter = -1;
        ModalWatcher watcher([&](QWidget *modal) {
            shownAfter = clock.elapsed();
            button(modal, "close_button")->click();
        });
        m_home->scheduleMeetingNotification(meeting("sch-1"));
        QVERIFY(!m_home->isVisible());
        QVERIFY(m_home->isReminderPending());
        // Also past the one-second step of the show before the meeting.
        QTest::qWait(HomeWidget::kReminderAfterShowMs + HomeWidget::kReminderShowMs);
        QCOMPARE(shownAfter, qint64(-1));

        // The meeting ends and the window comes back: the reminder follows a second later.
        clock.start();
        m_home->onMeetingEnd(QStringLiteral("test"));
        QVERIFY(m_home->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(shownAfter >= 0, kWaitMs);
        QVERIFY2(shownAfter >= HomeWidget::kReminderAfterShowMs - 20, qPrintable(QString::number(shownAfter)));
        QVERIFY(!m_home->isReminderPending());
    }
};

KY_TEST_MAIN(TestHomeWidgetReminder)
#include "tst_homewidgetreminder_x11.moc"
