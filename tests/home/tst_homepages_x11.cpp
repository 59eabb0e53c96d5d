// The home pages end to end on a real X screen, on the simulated SDK's demo scenario: the demo account signs in
// through the login window (its launch token), the home window's join page lists the demo's call history with the
// own room first, a number typed there places the call through the meeting window, and the home window returns when
// the meeting ends; a share to a phone number is refused and leaves the home window up. A screenshot of the join page
// is kept beside the test for a person to look at.

#include "baselineedit.h"
#include "callrecorditem.h"
#include "events/kyeventbus.h"
#include "homewidget.h"
#include "joinmeetingpage.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "sharescreenpage.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;

HomeWidget *shownHome()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<HomeWidget *>(w); home && home->isVisible())
            return home;
    }
    return nullptr;
}

QStringList numbers(const QStandardItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->item(row)->data(CallRecordItem::kRecordRole).value<KyCallRecord>().meetingNumber;
    return out;
}
} // namespace

class TestHomePagesX11 : public QObject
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
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        HomeWidget::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void signInJoinAndComeBack()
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
        QCOMPARE(home->meetingsStack()->currentWidget(), home->joinPage());

        // The demo's history, own room first, the seeded calls after it.
        JoinMeetingPage *page = home->joinPage();
        QTRY_VERIFY_WITH_TIMEOUT(numbers(page->model()).contains(QStringLiteral("1234")), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(numbers(page->model()).value(0), QStringLiteral("9100001"), kWaitMs);
        QVERIFY(numbers(page->model()).contains(QStringLiteral("9200001")));
        QTest::qWait(500);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("homepages.png"));
        QVERIFY(shot.save(path));
        qInfo("screenshot: %s", qPrintable(path));

        // Joining by number places the call; the meeting window replaces the home window.
        m_control->clearCallLog();
        QTest::keyClicks(page->form()->et_meeting_number, QStringLiteral("9200001"));
        QTest::keyClick(page->form()->et_meeting_number, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), QStringLiteral("Demo User"));
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), 0);
        QVERIFY(!home->isVisible());
        QVERIFY(home->meetingFacade());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")) >= 1, kWaitMs);
        const auto meetingShown = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<MeetingWindow *>(w) && w->isVisible())
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(meetingShown(), kWaitMs);

        // The meeting ends: the home window comes back with an empty field and asks for the history again.
        m_control->clearCallLog();
        m_adaptor->dropCall();
        QTRY_VERIFY_WITH_TIMEOUT(home->isVisible(), kWaitMs);
        QVERIFY(page->form()->et_meeting_number->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("callHistory")) >= 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(numbers(page->model()).value(1), QStringLiteral("9200001"), kWaitMs);

        // Sharing to the demo's phone number: a content-only call, which the service refuses; the page gives the share
        // up and the home window stays once the share settled.
        home->findChild<QAbstractButton *>(QStringLiteral("ckbt_conf_sharescreen"))->click();
        QCOMPARE(home->meetingsStack()->currentWidget(), home->shareScreenPage());
        m_control->clearCallLog();
        QLineEdit *shareField = home->shareScreenPage()->form()->number_lineEdit;
        QSignalSpy refused(home->shareScreenPage(), &ShareScreenPage::sigMeetingStart);
        QTest::keyClicks(shareField, QStringLiteral("13800001111"));
        QTest::keyClick(shareField, Qt::Key_Return);
        refused.clear();
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
        const QJsonObject share = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(share.value(QStringLiteral("number")).toString(), QStringLiteral("13800001111"));
        QCOMPARE(share.value(QStringLiteral("mode")).toInt(), 6);
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kWaitMs);
        QCOMPARE(refused.at(0).at(1).value<MeetingStartType>(), MeetingStartRefused);
        QTest::qWait(2000);
        QVERIFY(home->isVisible());
        QVERIFY(!home->meetingFacade());
        delete home;
    }
};

KY_TEST_MAIN(TestHomePagesX11)
#include "tst_homepages_x11.moc"
