// The home window's my-meetings entry and meeting reminder end to end on a real X screen, on the simulated SDK's demo
// scenario: after the demo signs in through the login window, the entry shows the simulator's own list page, whose
// join link places the call to 9200001 without a password; a reminder the service sends comes up over the home
// window and its join button starts the scheduled meeting.

#include "events/kyeventbus.h"
#include "h5manager.h"
#include "homewidget.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyclientschemes.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "kywebclick.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "modalrunner.h"
#include "mymeetingspage.h"
#include "pyxasdkadaptor.h"
#include "schedulemeetingdialog.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;

// The browser takes the client's schemes only before the application object exists.
void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

HomeWidget *shownHome()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<HomeWidget *>(w); home && home->isVisible())
            return home;
    }
    return nullptr;
}
} // namespace

class TestHomeMyPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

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
        HomeWidget::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // As at start-up: the client's schemes get their handler.
        H5Manager::getInstance()->init();
    }

    void myMeetingsJoinAndReminder()
    {
        auto *login = new LoginWindow(0, nullptr);
        login->show();
        std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(
            QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo")));
        QVERIFY(event);
        KyEventBus::instance()->publish(event.get());
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
        HomeWidget *home = shownHome();
        QVERIFY(QTest::qWaitForWindowExposed(home));

        // The entry makes the page at index 5 (a browser page, not made before it is first shown), shows it and
        // loads the simulator's list.
        QVERIFY(!home->isPageMade(home->meetingsStack(), HomeWidget::PageMine));
        home->findChild<QAbstractButton *>(QStringLiteral("ckbt_conf_me"))->click();
        auto *page = qobject_cast<MyMeetingsPage *>(home->meetingsStack()->widget(HomeWidget::PageMine));
        QVERIFY(page);
        QCOMPARE(home->meetingsStack()->currentWidget(), page);
        QTRY_COMPARE_WITH_TIMEOUT(page->webView()->title(), QStringLiteral("My meetings"), kWaitMs);
        QVERIFY(page->webView()->url().toString().contains(QStringLiteral("mymeetings.html?locale=zh-CN")));

        m_control->clearCallLog();
        QVERIFY(KyTest::clickElement(page->webView(), QStringLiteral("join-9200001")));
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
        QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("password")).toString(), QString());
        QVERIFY(!home->isVisible());
        m_adaptor->dropCall();
        QTRY_VERIFY_WITH_TIMEOUT(home->isVisible(), kWaitMs);

        // The service reminds of a scheduled meeting: the reminder comes up over the home window; join starts it.
        const qint64 start = QDateTime(QDate(2026, 3, 2), QTime(9, 5), Qt::LocalTime).toMSecsSinceEpoch();
        m_control->clearCallLog();
        QString timeText;
        ModalWatcher watcher([&](QWidget *modal) {
            QVERIFY(qobject_cast<ScheduleMeetingDialog *>(modal));
            timeText = modal->findChild<QLabel *>(QStringLiteral("time_label"))->text();
            modal->findChild<QPushButton *>(QStringLiteral("join_button"))->click();
        });
        m_control->post([start](PyxaSDK::IPyxaSDKCallbacks &callbacks) {
            PyxaSDK::KyScheduleMeetingInfo info;
            info.startTime = start;
            info.endTime = start + 55 * 60 * 1000;
            info.title = "Weekly planning";
            info.meetingNumber = "9200050";
            info.scheduleId = "sim-schedule-1";
            info.initiator = "Demo User";
            callbacks.onScheduleMeetingNotification(info);
        });
        // The reminder goes as soon as its meeting starts: what it showed was noted while it was up.
        QTRY_COMPARE_WITH_TIMEOUT(timeText, QStringLiteral("09:05-10:00"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
        call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200050"));
        QCOMPARE(call.value(QStringLiteral("scheduleId")).toString(), QStringLiteral("sim-schedule-1"));
        QTRY_VERIFY_WITH_TIMEOUT(!home->window()->findChild<ScheduleMeetingDialog *>(), kWaitMs);
        m_adaptor->dropCall();
        QTRY_VERIFY_WITH_TIMEOUT(home->isVisible(), kWaitMs);
    }
};

KY_TEST_MAIN(TestHomeMyPages)
#include "tst_homemypages_x11.moc"
