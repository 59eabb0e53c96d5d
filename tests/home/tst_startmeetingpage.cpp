// The start meeting page against the simulated SDK (demo account, offscreen): the loading state until the room
// number, the start request, the invitation link and dialogs, the visibility rules of the invitation row and the
// customisation-key test.

#include "apputils.h"
#include "confjoinlinkdialog.h"
#include "confjointextdialog.h"
#include "confjoinwechatdialog.h"
#include "customizedkey.h"
#include "homesimkit.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "startmeetingpage.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;

// A configuration answer of the service carrying these switches.
void serviceSends(const QMap<QString, QString> &switches)
{
    QJsonObject ui;
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        ui.insert(it.key(), it.value());
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// The customisation key as the cloud configuration's "ck" would give it.
void useCustomisationKey(const QString &ck)
{
    AppUtils::setCloudConfigReader([ck](const QString &key) {
        return key == QLatin1String("ck") ? ck : KyCloudConfigPresenter::instance()->value(key);
    });
}
} // namespace

class TestStartMeetingPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    StartMeetingPage *m_page = nullptr;

    const StartMeetingPageForm *form() const { return m_page->form(); }

    void setInvite(const QString &link)
    {
        m_page->setInviteInfo(QStringLiteral("Demo room"), QStringLiteral("https://j.test/second"), link,
                              QStringLiteral("9001"), QStringLiteral("pw-old"), QStringLiteral("+86 10 5555"),
                              QStringLiteral("9001#"), QStringLiteral("9001 or 010-5555"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs));
    }
    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 600);
        m_page = new StartMeetingPage(nullptr);
        m_page->setParent(m_window.get());
        m_page->resize(704, 485);
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        serviceSends({{QStringLiteral("priorityCloudControlConfig"), QStringLiteral("false")},
                      {QStringLiteral("enableMeetingShare"), QStringLiteral("true")},
                      {QStringLiteral("meetingShareMode"), QStringLiteral("enableShareMeetingByCOPY")}});
        KyCache::instance()->removeKeys({KyCacheKeys::uiConfigStartMeeting_Invite()});
        KyCache::instance()->removeKeys({KyCacheKeys::uiConfigStartMeeting_Wx()});
        AppUtils::setPrivateBuildOverride(0);
        AppUtils::setCloudConfigReader(
            [](const QString &key) { return KyCloudConfigPresenter::instance()->value(key); });
        QCoreApplication::processEvents();
    }

    // Loading until the number arrives; a language change afterwards keeps the number and the enabled buttons.
    void loadingUntilTheNumber()
    {
        QVERIFY(!form()->bt_start_meeting->isEnabled());
        QVERIFY(!form()->bt_copy_join->isEnabled());
        QVERIFY(!form()->bt_copy_text->isEnabled());
        QVERIFY(form()->shareByWechatBtn->isEnabled());
        QVERIFY(m_page->loadingLabel()->isVisible());
        QCOMPARE(m_page->loadingLabel()->geometry(), QRect(332, 222, 40, 40));
        QCOMPARE(m_page->loadingLabel()->movie()->state(), QMovie::Running);
        QVERIFY(form()->tv_meeting_number->text().isEmpty());

        m_page->setMeetingNumber(QStringLiteral("9001"));
        QVERIFY(form()->bt_start_meeting->isEnabled());
        QVERIFY(form()->bt_copy_join->isEnabled());
        QVERIFY(form()->bt_copy_text->isEnabled());
        QVERIFY(!m_page->loadingLabel()->isVisible());
        QCOMPARE(m_page->loadingLabel()->movie()->state(), QMovie::NotRunning);
        QCOMPARE(form()->tv_meeting_number->text(), QStringLiteral("9001"));

        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_page, &change);
        QCOMPARE(form()->tv_meeting_number->text(), QStringLiteral("9001"));
        QVERIFY(form()->bt_start_meeting->isEnabled());
        QCOMPARE(form()->tv_title->text(), QStringLiteral("发起会议"));

        m_page->setMeetingNumber(QStringLiteral("9002"));
        QCOMPARE(form()->tv_meeting_number->text(), QStringLiteral("9002"));
    }

    // Start follows the stored camera and microphone defaults and asks for the shown room.
    void startWritesTheDefaultsSwitchAndAsks()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());
        m_page->setMeetingNumber(QStringLiteral("9001"));
        QSignalSpy started(m_page, &StartMeetingPage::sigMeetingStart);
        form()->bt_start_meeting->click();
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false));
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("9001"));
    }

    void joinLinkLosesItsMtQuery_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mt first") << "https://j.test/r/9001?mt=abc&x=1"
                                  << "https://j.test/r/9001";
        QTest::newRow("mt after an ampersand") << "https://j.test/r/9001?x=1&mt=abc"
                                               << "https://j.test/r/9001?x=1&mt=abc";
        QTest::newRow("no query") << "https://j.test/r/9001"
                                  << "https://j.test/r/9001";
        QTest::newRow("upper-case MT stays") << "https://j.test/r/9001?MT=abc"
                                             << "https://j.test/r/9001?MT=abc";
    }
    void joinLinkLosesItsMtQuery()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        m_page->setMeetingNumber(QStringLiteral("9001"));
        setInvite(link);
        QCOMPARE(m_page->shareUrl(), shown);
        form()->bt_copy_join->click();
        QVERIFY(m_page->linkDialog());
        QCOMPARE(m_page->linkDialog()->link(), shown);
        QCOMPARE(m_page->linkDialog()->parentWidget(), m_window.get());
    }

    // One dialog object and one connection whatever the clicks; releasing it makes the next click build a new one.
    void linkDialogIsMadeAndConnectedOnce()
    {
        m_page->setMeetingNumber(QStringLiteral("9001"));
        setInvite(QStringLiteral("https://j.test/r/9001?mt=abc"));
        QSignalSpy copied(m_page, &StartMeetingPage::sigJoinLink);
        for (int i = 0; i < 3; ++i)
            form()->bt_copy_join->click();
        QPointer<ConfJoinLinkDialog> dialog = m_page->linkDialog();
        QVERIFY(dialog && dialog->isVisible());
        dialog->copyButton()->click();
        QCOMPARE(copied.count(), 1);
        QCOMPARE(copied.at(0).at(0).toString(), QStringLiteral("https://j.test/r/9001"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://j.test/r/9001"));
        QVERIFY(!dialog->isVisible());

        // Closing without copying says nothing.
        form()->bt_copy_join->click();
        QCOMPARE(m_page->linkDialog(), dialog.data());
        dialog->close();
        QCOMPARE(copied.count(), 1);

        form()->bt_copy_text->click();
        form()->shareByWechatBtn->click();
        m_page->closeInviteDialogs();
        QVERIFY(!m_page->linkDialog() && !m_page->textDialog() && !m_page->wechatDialog());
        QTRY_VERIFY(!dialog);
        form()->bt_copy_join->click();
        QVERIFY(m_page->linkDialog());
    }

    // The text carries the room's current password (empty for the demo), not the one of the details; copying says so
    // once.
    void textInvitationUsesTheCurrentPassword()
    {
        m_page->setMeetingNumber(QStringLiteral("9001"));
        setInvite(QStringLiteral("https://j.test/r/9001?mt=abc"));
        QSignalSpy copied(m_page, &StartMeetingPage::sigJoinText);
        form()->bt_copy_text->click();
        form()->bt_copy_text->click();
        ConfJoinTextDialog *dialog = m_page->textDialog();
        QVERIFY(dialog);
        const QString text = dialog->invitationText();
        QVERIFY(text.startsWith(QStringLiteral("Demo room 邀请您参加视频会议")));
        QVERIFY(text.contains(QStringLiteral("https://j.test/r/9001")));
        QVERIFY(!text.contains(QStringLiteral("pw-old")));
        dialog->copyButton()->click();
        QCOMPARE(copied.count(), 1);
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    void qrCodeDialogGetsTheLink()
    {
        m_page->setMeetingNumber(QStringLiteral("9001"));
        form()->shareByWechatBtn->click();
        QVERIFY(m_page->wechatDialog());
        QVERIFY(m_page->wechatDialog()->form()->label_2->pixmap(Qt::ReturnByValue).isNull()); // no details yet
        setInvite(QStringLiteral("https://j.test/r/9001?mt=abc"));
        form()->shareByWechatBtn->click();
        QCOMPARE(m_page->wechatDialog()->url(), QStringLiteral("https://j.test/r/9001"));
        QCOMPARE(m_page->wechatDialog()->form()->label_2->pixmap(Qt::ReturnByValue).size(), QSize(120, 120));
    }

    void passwordLabel()
    {
        m_page->hide();
        m_page->show();
        QCOMPARE(form()->lb_password->text(), QStringLiteral("未设置入会密码"));
    }

    // Which of the invitation row's parts show. "priority" makes the cloud configuration decide; the cached client
    // switches and the private build only count without it.
    void visibilityRules_data()
    {
        QTest::addColumn<bool>("priority");
        QTest::addColumn<QString>("enableShare");
        QTest::addColumn<QString>("shareMode");
        QTest::addColumn<bool>("inviteCached");
        QTest::addColumn<bool>("wxCached");
        QTest::addColumn<bool>("privateBuild");
        QTest::addColumn<bool>("rowShown");
        QTest::addColumn<bool>("copyLinkShown");
        QTest::addColumn<bool>("wechatShown");

        const QString both = QStringLiteral("enableShareMeetingByCOPY,enableShareMeetingByQRCode");
        const QString qrOnly = QStringLiteral("enableShareMeetingByQRCode");
        QTest::newRow("defaults") << false << "true" << both << true << true << false << true << true << true;
        QTest::newRow("client hides the row")
            << false << "true" << both << false << true << false << false << true << true;
        QTest::newRow("client hides the messenger")
            << false << "true" << both << true << false << false << true << true << false;
        QTest::newRow("private build hides the messenger")
            << false << "true" << both << true << true << true << true << true << false;
        QTest::newRow("cloud switches ignored without priority")
            << false << "false" << qrOnly << true << true << false << true << true << true;
        QTest::newRow("priority: share off hides the row")
            << true << "false" << both << true << true << false << false << true << true;
        QTest::newRow("priority: QR only hides copy-link")
            << true << "true" << qrOnly << true << true << false << true << false << true;
        QTest::newRow("priority: client switches ignored")
            << true << "true" << both << false << false << true << true << true << true;
        QTest::newRow("priority: mode is case-sensitive")
            << true << "true"
            << "enablesharemeetingbycopy" << true << true << false << true << false << true;
    }
    void visibilityRules()
    {
        QFETCH(bool, priority);
        QFETCH(QString, enableShare);
        QFETCH(QString, shareMode);
        QFETCH(bool, inviteCached);
        QFETCH(bool, wxCached);
        QFETCH(bool, privateBuild);
        QFETCH(bool, rowShown);
        QFETCH(bool, copyLinkShown);
        QFETCH(bool, wechatShown);

        m_window.reset();
        useCustomisationKey(QStringLiteral("vantor"));
        serviceSends({{QStringLiteral("priorityCloudControlConfig"), priority ? "true" : "false"},
                      {QStringLiteral("enableMeetingShare"), enableShare},
                      {QStringLiteral("meetingShareMode"), shareMode}});
        KyCache::instance()->set(inviteCached, KyCacheKeys::uiConfigStartMeeting_Invite());
        KyCache::instance()->set(wxCached, KyCacheKeys::uiConfigStartMeeting_Wx());
        AppUtils::setPrivateBuildOverride(privateBuild ? 1 : 2);
        init();
        // The adaptor's client-configuration answer applies the same rules again.
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        emit adaptor->sigClientConfigResult(adaptor->clientConfig());

        QCOMPARE(!form()->inviteView->isHidden(), rowShown);
        QCOMPARE(!form()->bt_copy_join->isHidden(), copyLinkShown);
        QVERIFY(!form()->bt_copy_text->isHidden());
        QCOMPARE(!form()->shareByWechatBtn->isHidden(), wechatShown);
    }

    // The key is the cloud "ck" value, or the product's own name when that is empty; only two keys count as the
    // product's own, compared exactly. With cloud priority it decides the messenger button at construction.
    void customisationKey_data()
    {
        QTest::addColumn<QString>("ck");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("vantor") << "vantor" << true;
        QTest::newRow("vantor-private") << "vantor-private" << true;
        QTest::newRow("other letter case") << "Vantor" << false;
        QTest::newRow("longer key") << "vantor2" << false;
        QTest::newRow("empty ck is talvix") << "" << false;
    }
    void customisationKey()
    {
        QFETCH(QString, ck);
        QFETCH(bool, isDefault);
        useCustomisationKey(ck);
        QCOMPARE(isDefaultCustomizedKey(), isDefault);

        m_window.reset();
        serviceSends({{QStringLiteral("priorityCloudControlConfig"), QStringLiteral("true")}});
        init();
        QCOMPARE(!form()->shareByWechatBtn->isHidden(), isDefault);
    }

    // A changed room configuration asks again for it only while the page is shown, and only for a success.
    void roomConfigurationChange()
    {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QSignalSpy rooms(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig);
        m_page->updateConfConfigResult(1);
        m_page->hide();
        m_page->updateConfConfigResult(0);
        QTest::qWait(200);
        QCOMPARE(rooms.count(), 0);
        m_page->show();
        m_page->updateConfConfigResult(0);
        QVERIFY(rooms.wait(kWaitMs));
    }
};

KY_TEST_MAIN(TestStartMeetingPage)
#include "tst_startmeetingpage.moc"
