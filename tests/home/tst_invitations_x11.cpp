// The invitations of the signed-in demo account on an X server of the test's own, on simsdk/scenarios/invitation.json:
// the home window's start page shows the own room 9100001 without a join password, its QR code scans back to the
// room's join link from the screen, its text invitation carries the scenario's room record, the host page opens the
// own room's console, and in meeting 9200001 the invitation dialog shows the scenario meeting's number, password,
// link and telephone numbers. Screenshots of each are kept beside the test's output for a person to look at.

#include "comperewindow.h"
#include "confjointextdialog.h"
#include "confjoinwechatdialog.h"
#include "events/kyeventbus.h"
#include "homewidget.h"
#include "hostmeetingpage.h"
#include "invitelink.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "kytoolbarbutton.h"
#include "kywebview.h"
#include "loginwindow.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "startmeetingpage.h"
#include "ui_homewidget.h"
#include "videocell.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kOwnRoom = QStringLiteral("9100001");
const QString kOwnRoomLink = QStringLiteral("https://meet.sim.kyselqa.invalid/j/9100001");

template <typename T> T *shownTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(w); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// What is on the screen now, also saved beside the test for a person to look at.
QImage keepScreenshot(const QString &fileName)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (shot.save(path))
        qInfo("screenshot: %s", qPrintable(path));
    return shot.toImage();
}

// What zbarimg reads from the picture, or an empty text.
QString scan(const QString &path)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(kWaitMs))
        return QString();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Whether the X server shows `window` drawn: its rectangle on the screen holds more than a flat fill.
bool drawnOnScreen(const QWidget *window)
{
    const QRect area = window->frameGeometry();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() <= 8; y += 3)
        for (int x = 0; x < shot.width() && colours.size() <= 8; x += 3)
            colours.insert(shot.pixel(x, y));
    return colours.size() > 8;
}

QString labelText(const QWidget *parent, const char *name)
{
    const auto *label = parent->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

class TestInvitationsX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<HomeWidget> m_home;

    StartMeetingPage *startPage() const { return m_home->startMeetingPage(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
        // The demo (user 10001) had its first call in an older client: no modal first-call invitation over the
        // pages these tests open.
        KyCache::instance()->set(QStringLiteral("10001-"), KyCacheKeys::firstVideoUserIds());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        HomeWidget::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath(KY_INVITATION_SCENARIO), &error), error.c_str());

        // The demo signs in through the login window with its launch token.
        auto *login = new LoginWindow(0, nullptr);
        login->show();
        std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(
            QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo")));
        QVERIFY(event);
        KyEventBus::instance()->publish(event.get());
        QTRY_VERIFY_WITH_TIMEOUT(m_home = shownTopLevel<HomeWidget>(), kWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(m_home));
    }

    void cleanupTestCase() { delete m_home; }

    // "发起会议": the own room's number once the room configuration arrived, no join password, and the join link of
    // the scenario's room record behind the invitations.
    void startPageShowsTheOwnRoom()
    {
        QTest::mouseClick(m_home->form()->ckbt_conf_sponsor, Qt::LeftButton);
        QCOMPARE(m_home->meetingsStack()->currentWidget(), startPage());
        const StartMeetingPageForm *form = startPage()->form();
        QTRY_COMPARE_WITH_TIMEOUT(form->tv_meeting_number->text(), kOwnRoom, kWaitMs);
        QCOMPARE(form->lb_password->text(), QStringLiteral("未设置入会密码"));
        QVERIFY(form->bt_start_meeting->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(startPage()->shareUrl(), kOwnRoomLink, kWaitMs);
        QVERIFY(form->tv_meeting_number->isVisible());
        QVERIFY(!startPage()->loadingLabel()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(drawnOnScreen(m_home), kWaitMs);
        QVERIFY(!keepScreenshot(QStringLiteral("invitations_start_page.png")).isNull());
    }

    // The QR dialog's code, read from the screen, is the room's join link.
    void qrCodeOnTheScreenScansBack()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
                 "zbarimg missing: run scripts/setup.sh");
        QTest::mouseClick(startPage()->form()->shareByWechatBtn, Qt::LeftButton);
        ConfJoinWechatDialog *dialog = startPage()->wechatDialog();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kWaitMs));
        QWidget *card = dialog->form()->trueWidget;
        const QRect onScreen(card->mapToGlobal(QPoint(0, 0)), card->size());
        const QString path = m_dir.filePath(QStringLiteral("qr.png"));
        // The code is read from what the X server shows, once the dialog has been drawn.
        const auto scanned = [&] {
            const QPixmap grab = QGuiApplication::primaryScreen()->grabWindow(0, onScreen.x(), onScreen.y(),
                                                                              onScreen.width(), onScreen.height());
            return grab.save(path) && scan(path) == kOwnRoomLink;
        };
        QTRY_VERIFY_WITH_TIMEOUT(scanned(), kWaitMs);
        keepScreenshot(QStringLiteral("invitations_qr_code.png"));
        dialog->close();
    }

    // The text invitation is filled from the scenario's record of the own room.
    void textInvitationCarriesTheRoomRecord()
    {
        QTest::mouseClick(startPage()->form()->bt_copy_text, Qt::LeftButton);
        ConfJoinTextDialog *dialog = startPage()->textDialog();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kWaitMs));
        QCOMPARE(labelText(dialog, "lb_11"), kOwnRoomLink);
        QCOMPARE(labelText(dialog, "lb_21"), QStringLiteral("拨打云会议室号：\u20689100001\u2069"));
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("lb_22"))->isHidden());
        QCOMPARE(labelText(dialog, "lb_link_number"), QStringLiteral("点击拨打号码：\u2068+86 10 5555 0100\u2069"));
        QCOMPARE(labelText(dialog, "lb_voice"), QStringLiteral("按语音提示输入：\u20689100001#\u2069"));
        QVERIFY2(labelText(dialog, "lb_pstn").startsWith(QStringLiteral("或拨打：\u2068400-555-0100")),
                 qPrintable(labelText(dialog, "lb_pstn")));
        const QString text = dialog->invitationText();
        QVERIFY2(text.contains(QStringLiteral("\n") + kOwnRoomLink + QStringLiteral("\n")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("入会密码：")));
        QTRY_VERIFY_WITH_TIMEOUT(drawnOnScreen(dialog), kWaitMs);
        keepScreenshot(QStringLiteral("invitations_text.png"));
        dialog->close();
    }

    // "主持会议": the own room's entry opens the console of the own room, titled with the room's name and number.
    void hostPageOpensTheOwnRoomsConsole()
    {
        QTest::mouseClick(m_home->form()->ckbt_conf_host, Qt::LeftButton);
        HostMeetingPage *page = m_home->hostMeetingPage();
        QCOMPARE(m_home->meetingsStack()->currentWidget(), page);
        QTRY_VERIFY_WITH_TIMEOUT(page->form()->list_host_btn->isVisible(), kWaitMs);
        QTest::mouseClick(page->form()->list_host_btn, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->compereWindow() && page->compereWindow()->isVisible(), kWaitMs);
        CompereWindow *console = qobject_cast<CompereWindow *>(page->compereWindow());
        // The title bar shows at most 200 px of "<room name>(<number>)".
        const QString fullTitle = PyxaSdkAdaptor::getInstance()->ownRoomName() + QStringLiteral("(9100001)");
        QVERIFY2(console->title() == fullTitle ||
                     (console->title().endsWith(QChar(0x2026)) && fullTitle.startsWith(console->title().chopped(1))),
                 qPrintable(console->title()));
        QCOMPARE(console->getHostNumber(), kOwnRoom);
        // The console's page (from the service's console bundle) titles itself with the number it controls.
        QTRY_VERIFY_WITH_TIMEOUT(console->webView()->title().endsWith(QStringLiteral(" 9100001")), kWaitMs);
        QCOMPARE(QUrlQuery(console->webView()->url()).queryItemValue(QStringLiteral("conferenceNo")), kOwnRoom);
        QVERIFY(QTest::qWaitForWindowExposed(console, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(drawnOnScreen(console), kWaitMs);
        keepScreenshot(QStringLiteral("invitations_host_console.png"));
        page->closeCompereWindow();
    }

    // In meeting 9200001 the tool bar's invite action opens the invitation dialog with the scenario meeting's record.
    void meetingInvitationShowsTheScenarioMeeting()
    {
        QPointer<KyMeetingWindow> facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(facade);
        QSignalSpy details(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant);
        facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tess"), QStringLiteral("246810"), false, false,
                         QString(), QString(), 0, 1);
        MeetingWindow *meeting = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(meeting = shownTopLevel<MeetingWindow>(), kWaitMs);
        // The connected meeting asks for its room's record; the dialog is filled from it.
        QTRY_VERIFY_WITH_TIMEOUT(!details.isEmpty(), kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();

        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_Invite);
        InviteLink *invite = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(invite = shownTopLevel<InviteLink>(), kWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(invite, kWaitMs));
        const KyMeetingTitleInfo info = invite->meetingInfo();
        QCOMPARE(info.meetingNumber, QStringLiteral("9200001"));
        QCOMPARE(info.password, QStringLiteral("246810"));
        QCOMPARE(info.joinLink, QStringLiteral("https://meet.sim.kyselqa.invalid/j/9200001"));
        QCOMPARE(labelText(invite, "lb_meetnum"), QStringLiteral("拨打云会议室号：\u20689200001\u2069"));
        QCOMPARE(labelText(invite, "lb_passward"), QStringLiteral("入会密码：\u2068246810\u2069"));
        QCOMPARE(labelText(invite, "lb_shareurl"), QStringLiteral("https://meet.sim.kyselqa.invalid/j/9200001"));
        QCOMPARE(labelText(invite, "lb_link_number"), QStringLiteral("点击拨打号码：\u2068+86 10 5555 0101\u2069"));
        QCOMPARE(labelText(invite, "lb_pstn"), QStringLiteral("或拨打：\u2068400-555-0101\u2069"));
        QCOMPARE(labelText(invite, "lb_voice"), QStringLiteral("按语音提示输入：\u20689200001#\u2069"));
        QTRY_VERIFY_WITH_TIMEOUT(drawnOnScreen(invite), kWaitMs);
        keepScreenshot(QStringLiteral("invitations_meeting_invite.png"));
        invite->close();

        facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    }
};

KY_TEST_MAIN(TestInvitationsX11)
#include "tst_invitations_x11.moc"
