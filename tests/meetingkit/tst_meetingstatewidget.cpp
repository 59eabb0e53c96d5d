// The call-state panel against the simulated SDK (offscreen): the password pages with their tips and 2500 ms
// re-enable, the outgoing hang-up, the waiting room's buttons, badge, tip and the SDK's latest-meeting and
// instant-room answers.

#include "errorcodehelper.h"
#include "immanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kychattest.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "meetingstatewidget.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {
// Drives the panel through its states and checks what it shows, stores and sends. The adaptor, the
// sign-in and the server's capabilities are set up once for all tests; each test then makes its
// own panel, so a first password prompt really is the first. Widgets are reached by object name.
// Clicks and keys act at once, while whatever passes through the simulated SDK or the chat is
// waited for. The cache, the chat and the SDK outlive a test, so tests set the stored values they
// check, and the call log is emptied before each one.
constexpr int kWaitMs = 10000;
constexpr qint64 kScheduledStart = 1893456000000; // 2030-01-01 00:00 UTC
// The expected tips, "wrong password, enter it again" and "too many wrong passwords, try again in
// 1 minute", are kept as UTF-8 bytes: they must be read with QString::fromUtf8, as QLatin1String
// would garble them.
const char kWrongPassword[] = "密码输入有误，请重新输入";
const char kLockedOut[] = "密码输入错误次数过多，请1分钟后再试";

// With $KY_SCREENSHOT_DIR set, the page as drawn, for a look by eye.
void saveShot(QWidget *panel, const char *name)
{
    const QString dir = qEnvironmentVariable("KY_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        panel->grab().save(QDir(dir).filePath(QLatin1String(name)));
}

// The search goes through all depths of the panel and gives null when name or type does not fit,
// so renaming a widget there means renaming it here.
template <typename T> T *child(QWidget *panel, const char *name)
{
    return panel->findChild<T *>(QLatin1String(name));
}
} // namespace

class TestMeetingStateWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc"));
        QVERIFY(m_dir.isValid());
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // A scheduled meeting with a name that needs more than Latin-1; the rest of the demo stays.
        std::string error;
        // startTime goes in as a bare JSON number, and toStdString gives UTF-8, so the Chinese
        // topic reaches the scenario whole.
        const std::string scenario =
            QStringLiteral("{\"meetings\": [{\"number\": \"9200001\", \"topic\": \"产品周会\", "
                           "\"host\": \"demo\", \"startTime\": %1, \"scheduleId\": \"s-1\"}]}")
                .arg(kScheduledStart)
                .toStdString();
        QVERIFY2(m_control->loadScenario(scenario.c_str(), &error), error.c_str());
        // Signed in: the user store is open and the server's capabilities (chat, 10, among them) are known.
        QSignalSpy serverConfig(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
        QTRY_VERIFY_WITH_TIMEOUT(serverConfig.count() > 0, kWaitMs);
        QSignalSpy capabilities(KyCapability::instance(), &KyCapability::sigCapabilityUpdated);
        KyCapability::instance()->reportCapability();
        QTRY_VERIFY_WITH_TIMEOUT(capabilities.count() > 0, kWaitMs);
        // Chat has to be both supported and switched on by configuration. A failure here ends
        // initTestCase, and Qt Test then runs none of the tests.
        QVERIFY(KyCapability::instance()->isSupported(10));
        QCOMPARE(KyCloudConfigPresenter::instance()->value(QStringLiteral("showChat")), QStringLiteral("true"));
    }

    // Calls left from earlier tests could otherwise satisfy waitForOperation or be read as the
    // last arguments.
    void init() { m_control->clearCallLog(); }

    void firstPasswordPromptHasNoTip()
    {
        MeetingStateWidget panel;
        panel.resize(676, 613);
        QVERIFY(panel.isHidden());
        panel.setState(MeetingStateWidget::Password);
        QVERIFY(panel.isVisible());
        QCOMPARE(child<QStackedWidget>(&panel, "stackedWidget")->currentIndex(), 2);
        auto *tip = child<QLabel>(&panel, "tv_password_tips");
        auto *confirm = child<QPushButton>(&panel, "bt_password_confirm");
        QVERIFY(!tip->isVisible());
        QVERIFY(confirm->isVisible());
        QVERIFY(confirm->isEnabled());

        // At most six characters, masked.
        auto *field = child<QLineEdit>(&panel, "et_password");
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, QStringLiteral("12345678"));
        QCOMPARE(field->text(), QStringLiteral("123456"));
    }

    // A later prompt shows the wrong-password tip in place of the button for 2500 ms, then the button again; typing
    // brings the button back at once.
    void laterPasswordPromptShowsTipThenButton()
    {
        MeetingStateWidget panel;
        panel.resize(676, 613);
        panel.setState(MeetingStateWidget::Password);
        auto *tip = child<QLabel>(&panel, "tv_password_tips");
        auto *confirm = child<QPushButton>(&panel, "bt_password_confirm");
        auto *field = child<QLineEdit>(&panel, "et_password");
        QTest::keyClicks(field, QStringLiteral("1111"));

        // Started before the prompt, so the time measured includes all of the tip's time.
        QElapsedTimer clock;
        clock.start();
        // Being the second prompt of the same panel is what makes this a later one. It also
        // empties the field, so the rejected 1111 does not stay in it.
        panel.setState(MeetingStateWidget::Password);
        QVERIFY(field->text().isEmpty());
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QString::fromUtf8(kWrongPassword));
        QVERIFY(!confirm->isVisible());
        saveShot(&panel, "password_tip.png");
        // The 10 s are only the upper limit. The lower one, 2300, follows from the timer: 5 % off
        // 2500 leaves 2375, and 75 ms remain for rounding.
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isVisible(), kWaitMs);
        // Not before the 2500 ms are nearly over (a coarse timer may fire up to 5 % early, and the clocks round
        // apart).
        QVERIFY2(clock.elapsed() >= 2300, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!tip->isVisible());

        panel.setState(MeetingStateWidget::Password);
        QVERIFY(tip->isVisible());
        // Checked at once, without waiting, so it is the key and not the 2500 ms timer that brings
        // the button back.
        QTest::keyClicks(field, QStringLiteral("9"));
        QVERIFY(!tip->isVisible());
        QVERIFY(confirm->isVisible());
    }

    void lockOutTipShowsEvenFirst()
    {
        MeetingStateWidget panel;
        panel.resize(676, 613);
        // The panel is new and has had no prompt, which for Password means no tip; a lock-out is
        // told at once, on the same page 2.
        panel.setState(MeetingStateWidget::PasswordLocked);
        QCOMPARE(child<QStackedWidget>(&panel, "stackedWidget")->currentIndex(), 2);
        auto *tip = child<QLabel>(&panel, "tv_password_tips");
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QString::fromUtf8(kLockedOut));
        QVERIFY(!child<QPushButton>(&panel, "bt_password_confirm")->isVisible());
    }

    // Return in the (hidden) field of another page places no call; on the password page the typed text goes out once
    // and the button waits.
    void confirmOnlyOnThePasswordPage()
    {
        MeetingStateWidget panel;
        QSignalSpy confirmed(&panel, &MeetingStateWidget::sigPasswordConfirm);
        panel.setState(MeetingStateWidget::WaitingRoom);
        panel.onPasswordConfim();
        QCOMPARE(confirmed.count(), 0);

        panel.setState(MeetingStateWidget::Password);
        auto *field = child<QLineEdit>(&panel, "et_password");
        QTest::keyClicks(field, QStringLiteral("4321"));
        QTest::keyClick(field, Qt::Key_Return);
        // Exactly one: Return must not reach the signal both through the field and through the
        // button.
        QCOMPARE(confirmed.count(), 1);
        QCOMPARE(confirmed.first().first().toString(), QStringLiteral("4321"));
        QVERIFY(!child<QPushButton>(&panel, "bt_password_confirm")->isEnabled());

        panel.setState(MeetingStateWidget::Hidden);
        QVERIFY(panel.isHidden());
    }

    void outgoingHangupForgetsTheCompatibilityKeys()
    {
        KyCache *cache = KyCache::instance();
        // set takes the value first and the key second. Both keys are written so that their
        // absence after the hang-up proves a removal.
        cache->set(QStringLiteral("9200001"), KyCacheKeys::compatibilityConferenceNumber());
        cache->set(qint64(1700000000), KyCacheKeys::compatibilityConferenceTimestamp());
        MeetingStateWidget panel;
        QSignalSpy hangup(&panel, &MeetingStateWidget::sigOutgoingHangup);
        panel.resize(676, 613);
        panel.setState(MeetingStateWidget::Incoming);
        saveShot(&panel, "incoming.png");
        panel.setState(MeetingStateWidget::Outgoing);
        child<QPushButton>(&panel, "bt_outgoing_drop")->click();
        QCOMPARE(hangup.count(), 1);
        QVERIFY(!cache->contains(KyCacheKeys::compatibilityConferenceNumber()));
        QVERIFY(!cache->contains(KyCacheKeys::compatibilityConferenceTimestamp()));
    }

    // The microphone button flips the stored choice and tells the SDK; the camera button likewise.
    void waitingRoomButtonsStoreAndTellTheSdk()
    {
        KyCache *cache = KyCache::instance();
        // Opposite starting values, so that one run covers switching mute on with the microphone
        // and off with the camera.
        cache->set(false, KyCacheKeys::settingAudioMuteOfWaitingRoom());
        cache->set(true, KyCacheKeys::settingVideoMuteOfWaitingRoom());
        MeetingStateWidget panel;
        panel.setState(MeetingStateWidget::WaitingRoom);
        panel.refreshWaitingRoomMuteButtons();
        auto *mic = child<QPushButton>(&panel, "audioMuteButton");
        auto *camera = child<QPushButton>(&panel, "videoMuteButton");
        // The _check picture stands for muted. The match includes .png, so
        // waitingroom_audio_mute.png is not found inside waitingroom_audio_mute_check.png.
        QVERIFY(mic->styleSheet().contains(QLatin1String("waitingroom_audio_mute.png")));
        QVERIFY(camera->styleSheet().contains(QLatin1String("waitingroom_video_mute_check.png")));

        mic->click();
        // The default is the opposite of what is expected, so a key that was never stored fails
        // the check; the camera's reads do the same.
        QVERIFY(cache->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), false));
        QVERIFY(mic->styleSheet().contains(QLatin1String("waitingroom_audio_mute_check.png")));
        // The call is waited for before its arguments are read, since it need not be in the log
        // when click returns.
        QVERIFY(m_control->waitForOperation("setMicMute", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMicMute")).value("mute").toBool(), true);

        camera->click();
        QVERIFY(!cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), true));
        QVERIFY(camera->styleSheet().contains(QLatin1String("watingroom_video_mute.png")));
        QVERIFY(m_control->waitForOperation("setVideoMute", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoMute")).value("mute").toBool(), false);

        // A meeting without video: the camera counts as on and cannot be changed.
        panel.disableWaitingRoomVideo(true);
        QVERIFY(!camera->isEnabled());
        QVERIFY(!cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), true));
    }

    void unreadBadge_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        // The empty text and size are not compared: the test returns once the badge is hidden.
        QTest::newRow("none") << 0 << false << QString() << QSize();
        QTest::newRow("one digit") << 5 << true << QStringLiteral("5") << QSize(16, 16);
        QTest::newRow("99") << 99 << true << QStringLiteral("99") << QSize(23, 16);
        // Between 99 and 100 the badge changes from text to a picture: the text is empty and a
        // pixmap fills the 24 x 16.
        QTest::newRow("100") << 100 << true << QString() << QSize(24, 16);
    }

    // The count arrives as the chat's named event.
    void unreadBadge()
    {
        QFETCH(int, unread);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        KyChatTest::setChat(QStringLiteral("on"), QStringLiteral("on"));
        // The chat starts on the other side of the expected result: for the row with 0 the badge
        // must first appear for 1 message, for the others it must first stay away. A badge that
        // ignored the later event would so fail in every row.
        KyChatTest::setUnread(unread == 0 ? 1 : 0);
        MeetingStateWidget panel;
        panel.resize(676, 613);
        panel.setState(MeetingStateWidget::WaitingRoom);
        auto *badge = child<QLabel>(&panel, "unreadBadge");
        QVERIFY(badge);
        QTRY_COMPARE_WITH_TIMEOUT(badge->isVisible(), unread == 0, kWaitMs);

        KyChatTest::setUnread(unread);
        QTRY_COMPARE_WITH_TIMEOUT(badge->isVisible(), shown, kWaitMs);
        if (!shown)
            return;
        QVERIFY(child<QPushButton>(&panel, "iMButton")->isVisible());
        QCOMPARE(badge->text(), text);
        QCOMPARE(badge->size(), size);
        // Text and picture exclude each other: for 5 both sides are false, for 100 both are true.
        QCOMPARE(!badge->pixmap(Qt::ReturnByValue).isNull(), text.isEmpty());
        saveShot(&panel, QByteArray("badge_" + QByteArray(QTest::currentDataTag()) + ".png").constData());
    }

    void waitingRoomInfo()
    {
        MeetingStateWidget panel;
        panel.resize(676, 613);
        panel.setState(MeetingStateWidget::WaitingRoom);
        auto *tips = child<QLabel>(&panel, "lb_tips");
        auto *topic = child<QLabel>(&panel, "lb_meeting_topic");
        auto *time = child<QLabel>(&panel, "lb_meeting_time");
        const QString waiting = tips->text();

        // An empty map only keeps the button flag.
        panel.setWaitingRoomInfo(QVariantMap(), true);
        QVERIFY(child<QPushButton>(&panel, "audioMuteButton")->isVisible());
        QCOMPARE(tips->text(), waiting);

        // An SDK reason key reads as the error table's text.
        const QString described = ErrorCodeHelper::instance()->descriptionForKey(QStringLiteral("SIG:422"));
        QVERIFY(!described.isEmpty());
        panel.setWaitingRoomInfo(
            {{QStringLiteral("Tip"), QStringLiteral("SIG:422")}, {QStringLiteral("Title"), QStringLiteral("Weekly")}},
            true);
        QCOMPARE(tips->text(), described);
        QCOMPARE(topic->text(), QStringLiteral("Weekly"));
        QVERIFY(!child<QPushButton>(&panel, "audioMuteButton")->isVisible());
        // Without a Time key there is no time row. The next map has the key with an empty value,
        // and the row is there at once while its text is still to come.
        QVERIFY(!child<QWidget>(&panel, "wgt_time")->isVisible());

        // A scheduled meeting without its time asks the SDK; the room's name comes from the instant-room query.
        panel.setWaitingRoomInfo({{QStringLiteral("Tip"), QStringLiteral("请稍等")},
                                  {QStringLiteral("Title"), QStringLiteral("9200001")},
                                  {QStringLiteral("Time"), QString()},
                                  {QStringLiteral("scheduledEventId"), QStringLiteral("s-1")},
                                  {QStringLiteral("MeetingNumber"), QStringLiteral("9200001")},
                                  {QStringLiteral("MeetingId"), QStringLiteral("sim-9200001-1")}},
                                 false);
        QVERIFY(child<QWidget>(&panel, "wgt_time")->isVisible());
        // The expectation goes through local time, like the panel's text, so it holds in any time
        // zone: at UTC+8 it is 2030-01-01 08:00.
        const QString start =
            QDateTime::fromMSecsSinceEpoch(kScheduledStart).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        QTRY_COMPARE_WITH_TIMEOUT(time->text(), start, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(topic->text(), QStringLiteral("产品周会"), kWaitMs);
        const QJsonObject asked =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("getMeetingRoomInfoForInstant"));
        QCOMPARE(asked.value("number").toString(), QStringLiteral("9200001"));
        QCOMPARE(asked.value("meetingId").toString(), QStringLiteral("sim-9200001-1"));
        panel.refreshWaitingRoomMuteButtons();
        saveShot(&panel, "waiting_room.png");

        // A personal room is named by its owner's room name.
        panel.setWaitingRoomInfo({{QStringLiteral("MeetingNumber"), QStringLiteral("9100001")},
                                  {QStringLiteral("MeetingId"), QStringLiteral("sim-9100001-1")}},
                                 false);
        // No title is passed, so the name has to come from the answer.
        QTRY_COMPARE_WITH_TIMEOUT(topic->text(), QStringLiteral("Demo User's Room"), kWaitMs);
        // A map without Time leaves the earlier text in the label.
        QCOMPARE(time->text(), start);
    }
};

KY_TEST_MAIN(TestMeetingStateWidget)
#include "tst_meetingstatewidget.moc"
