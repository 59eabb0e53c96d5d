// The join-by-link window against the simulated SDK: the launch event it takes from the bus, the sign-in it chooses,
// the answers, Back, and the registration window it opens through its seam.

#include "events/kyeventbus.h"
#include "joinmeetingwithurl.h"
#include "kyawakeevent.h"
#include "kycapability.h"
#include "kytest.h"
#include "loginsimkit.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
const QString kJoin = QStringLiteral("vantor://joinmeeting?number=9200001");

// A stand-in for the phone registration window: a top-level widget with its hand-back signal.
class FakeRegisterWindow : public QWidget
{
    Q_OBJECT

public:
    int resets = 0;

signals:
    void gotoLogin(bool gotologin, QPoint pos, bool autoSchemeJoinmMeeting);
};

void publish(const QString &url)
{
    QScopedPointer<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(url));
    QVERIFY(event);
    KyEventBus::instance()->publish(event.data());
}

template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

void setCapability18(bool on)
{
    QVector<qint32> ids{on ? 18 : 21};
    PyxaSDK::KyCapabilityResult answer;
    answer.capabilities = PyxaSDK::KyArray<int32_t>(ids.constData(), ids.size());
    KyCapability::instance()->onReportCapabilityResult(answer);
}
} // namespace

class TestJoinMeetingWithUrl : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    QTemporaryDir m_dir;

    int calls(const char *operation) const { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
        joinmeetingwithurl::setRegisterWindowSeam(
            {[] { return new FakeRegisterWindow; },
             [](QWidget *window) { ++static_cast<FakeRegisterWindow *>(window)->resets; }});
    }

    void init()
    {
        QVERIFY(LoginSimKit::reset(m_control));
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
        m_adaptor->setVideoMute(false);
        m_adaptor->setMicMute(false, true);
    }

    void cleanup()
    {
        // Answers still on their way belong to the test that asked.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
    }

    // A launch event published before the window exists reaches it; its camera choice acts on the adaptor at once;
    // the anonymous sign-in goes out about a second later and its success hands back keeping the event pending. The
    // call that follows owns the camera and the microphone from then on: the destructor leaves the choices as they
    // are.
    void replayedEventJoinsAnonymously()
    {
        publish(kJoin + QStringLiteral("&autoVideoMute=true"));
        QElapsedTimer clock;
        clock.start();
        QScopedPointer<joinmeetingwithurl> window(new joinmeetingwithurl(nullptr, true));
        window->setDisplayName(QStringLiteral("访客"));
        window->show();
        auto *number = child<QLineEdit>(window.data(), "meetingNumberlineEdit");
        QTRY_COMPARE(number->text(), QStringLiteral("9200001"));
        QVERIFY(number->isReadOnly());
        QVERIFY(child<QCheckBox>(window.data(), "camera_checkBox")->isChecked());
        QVERIFY(!child<QCheckBox>(window.data(), "mute_checkBox")->isChecked());
        QVERIFY(window->joinCameraOff());
        QVERIFY(!window->joinMicMuted());
        QVERIFY(m_adaptor->isVideoMuted());
        QVERIFY(child<QPushButton>(window.data(), "joinMeetingButton")->isEnabled());
        const QByteArray shot = qgetenv("KY_TEST_SCREENSHOT");
        if (!shot.isEmpty())
            window->grab().save(QString::fromLocal8Bit(shot));

        QSignalSpy ends(window.data(), &joinmeetingwithurl::joinWithUrlEnd);
        QCOMPARE(calls("anomousLogin"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(calls("anomousLogin"), 1, kWaitMs);
        QVERIFY(clock.elapsed() >= 1000);
        const QJsonObject args = SimSdkFixture::lastArguments(m_control, QStringLiteral("anomousLogin"));
        QCOMPARE(args.value(QStringLiteral("displayName")).toString(), QStringLiteral("访客"));
        QCOMPARE(args.value(QStringLiteral("onlyCustomized")).toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, kWaitMs);
        QCOMPARE(ends.first().at(1).toBool(), true);
        QVERIFY(KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType));

        m_control->clearCallLog();
        window.reset();
        QVERIFY(m_adaptor->isVideoMuted());
        QVERIFY(!m_adaptor->isMicMuted());
        QCOMPARE(calls("setMicMute"), 0);
        QCOMPARE(calls("setVideoMute"), 0);
    }

    // A window that goes without a sign-in (back, or the login window dropping it) gives the states it found back,
    // to the SDK too: a muted microphone box leaves the microphone as it was.
    void windowWithoutSignInGivesTheStatesBack()
    {
        publish(kJoin + QStringLiteral("&autoAudioMute=true&autoVideoMute=true"));
        QScopedPointer<joinmeetingwithurl> window(new joinmeetingwithurl(nullptr, false));
        QTRY_VERIFY(child<QCheckBox>(window.data(), "mute_checkBox")->isChecked());
        QVERIFY(m_adaptor->isMicMuted());
        QVERIFY(m_adaptor->isVideoMuted());
        child<QPushButton>(window.data(), "backButton")->click();
        m_control->clearCallLog();
        window.reset();
        QVERIFY(!m_adaptor->isMicMuted());
        QVERIFY(!m_adaptor->isVideoMuted());
        QVERIFY(m_control->waitForOperation("setMicMute", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMicMute")).value(QStringLiteral("mute")),
                 QJsonValue(false));
    }

    // Which sign-in the launch event's items choose.
    void signInChoice_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("operation");
        const QString ext = QStringLiteral("&externalId=e1&externalUserId=u1&displayName=Bob");
        const QString token = QStringLiteral("&loginPath=/auth&loginToken=demo-token&loginType=sso");
        QTest::newRow("external ids win over a token") << ext + token << "loginWithExtId";
        QTest::newRow("token") << token << "login";
        QTest::newRow("token without a path") << QStringLiteral("&loginToken=demo-token") << "anomousLogin";
    }

    void signInChoice()
    {
        QFETCH(QString, items);
        QFETCH(QString, operation);
        publish(kJoin + items);
        joinmeetingwithurl window(nullptr, false);
        auto *number = child<QLineEdit>(&window, "meetingNumberlineEdit");
        QTRY_COMPARE(number->text(), QStringLiteral("9200001"));
        window.on_joinMeetingButton_clicked();
        QVERIFY(m_control->waitForOperation(operation.toLatin1().constData(), 1, kWaitMs));
        QCOMPARE(calls("loginWithExtId") + calls("login") + calls("anomousLogin"), 1);
        if (operation == QLatin1String("loginWithExtId")) {
            const QJsonObject args = SimSdkFixture::lastArguments(m_control, operation);
            QCOMPARE(args.value(QStringLiteral("externalId")).toString(), QStringLiteral("e1"));
            QCOMPARE(args.value(QStringLiteral("displayName")).toString(), QStringLiteral("Bob"));
        }
    }

    // An external identity without a display name sends nothing and leaves the window on screen.
    void externalIdentityWithoutNameShowsWindow()
    {
        publish(kJoin + QStringLiteral("&externalId=e1&externalUserId=u1"));
        joinmeetingwithurl window(nullptr, false);
        window.show();
        QTRY_COMPARE(child<QLineEdit>(&window, "meetingNumberlineEdit")->text(), QStringLiteral("9200001"));
        window.on_joinMeetingButton_clicked();
        QVERIFY(window.isVisible());
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("loginWithExtId") + calls("anomousLogin"), 0);
    }

    // A refused sign-in shows the window again with the service's message (capability 18) or the code's text.
    void failureShowsReason_data()
    {
        QTest::addColumn<bool>("serviceMessage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("service message") << true << "会议不允许匿名入会";
        QTest::newRow("code description") << false << "";
    }

    void failureShowsReason()
    {
        QFETCH(bool, serviceMessage);
        QFETCH(QString, expected);
        setCapability18(serviceMessage);
        m_control->scriptResult("anomousLogin", 2001, "会议不允许匿名入会");
        publish(kJoin);
        joinmeetingwithurl window(nullptr, false);
        window.show();
        QTRY_COMPARE(child<QLineEdit>(&window, "meetingNumberlineEdit")->text(), QStringLiteral("9200001"));
        QSignalSpy ends(&window, &joinmeetingwithurl::joinWithUrlEnd);
        window.on_joinMeetingButton_clicked();
        QVERIFY(!window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
        auto *error = child<QLabel>(&window, "error_label");
        QVERIFY(!error->isHidden());
        if (expected.isEmpty())
            QVERIFY(!error->text().isEmpty() && error->text() != QStringLiteral("会议不允许匿名入会"));
        else
            QCOMPARE(error->text(), expected);
        QCOMPARE(ends.count(), 0);
        setCapability18(false);
    }

    // Back forgets the launch event before it hands back.
    void backRemovesStickyEvent()
    {
        publish(kJoin);
        joinmeetingwithurl window(nullptr, false);
        window.show();
        QTRY_COMPARE(child<QLineEdit>(&window, "meetingNumberlineEdit")->text(), QStringLiteral("9200001"));
        bool stickyAtEnd = true;
        QList<bool> pending;
        connect(&window, &joinmeetingwithurl::joinWithUrlEnd, this, [&](QPoint, bool keep) {
            stickyAtEnd = KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType) != nullptr;
            pending << keep;
        });
        child<QPushButton>(&window, "backButton")->click();
        QCOMPARE(pending, QList<bool>{false});
        QVERIFY(!stickyAtEnd);
        QVERIFY(!window.isVisible());
    }

    // A second launch event replaces the number; a box keeps its state when the event makes no choice.
    void secondEventKeepsUnmentionedBox()
    {
        publish(kJoin + QStringLiteral("&autoAudioMute=true"));
        joinmeetingwithurl window(nullptr, false);
        auto *mute = child<QCheckBox>(&window, "mute_checkBox");
        QTRY_VERIFY(mute->isChecked());
        QVERIFY(m_adaptor->isMicMuted());
        publish(QStringLiteral("vantor://joinmeeting?number=9300002"));
        QTRY_COMPARE(child<QLineEdit>(&window, "meetingNumberlineEdit")->text(), QStringLiteral("9300002"));
        QVERIFY(mute->isChecked());
        QVERIFY(window.joinMicMuted());
    }

    // The register button follows "allowRegisterAccount": shown only for the exact text "true".
    void registerButtonFollowsCloudSwitch_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("upper case") << "TRUE" << false;
    }

    void registerButtonFollowsCloudSwitch()
    {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        joinmeetingwithurl window(nullptr, false);
        auto *button = child<QPushButton>(&window, "registerPushButton");
        window.onCloudConfigChanged({{QStringLiteral("allowRegisterAccount"), value}});
        QCOMPARE(!button->isHidden(), shown);
        window.onCloudConfigChanged({{QStringLiteral("showMineAbout"), QStringLiteral("true")}});
        QCOMPARE(!button->isHidden(), shown);
    }

    // The registration window: results are ignored while it exists; once it deleted itself the window knows; its
    // back shows this window at its position; its sign-in choice hands back with its flag.
    void registrationWindow()
    {
        publish(kJoin);
        QScopedPointer<joinmeetingwithurl> window(new joinmeetingwithurl(nullptr, false));
        window->show();
        QTRY_COMPARE(child<QLineEdit>(window.data(), "meetingNumberlineEdit")->text(), QStringLiteral("9200001"));
        QSignalSpy ends(window.data(), &joinmeetingwithurl::joinWithUrlEnd);

        window->showRegisterWindow();
        QVERIFY(window->hasRegisterWindow());
        QVERIFY(!window->isVisible());
        auto *registration = window->findChild<FakeRegisterWindow *>();
        QVERIFY(!registration); // no parent: a window of its own
        QWidget *top = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<FakeRegisterWindow *>(widget) && widget->isVisible())
                top = widget;
        }
        QVERIFY(top);
        auto *fake = static_cast<FakeRegisterWindow *>(top);

        QVERIFY(LoginSimKit::signIn());
        QCoreApplication::processEvents();
        QCOMPARE(ends.count(), 0);
        QVERIFY(!window->isVisible());

        window->reshowRegisterWindow();
        QCOMPARE(fake->resets, 1);

        emit fake->gotoLogin(false, QPoint(120, 80), false);
        QVERIFY(!window->hasRegisterWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), QPoint(120, 80));

        window->showRegisterWindow();
        QVERIFY(window->hasRegisterWindow());
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<FakeRegisterWindow *>(widget) && widget->isVisible())
                fake = static_cast<FakeRegisterWindow *>(widget);
        }
        emit fake->gotoLogin(true, QPoint(40, 30), true);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(0).toPoint(), QPoint(40, 30));
        QCOMPARE(ends.first().at(1).toBool(), true);

        // The registration window deletes itself after its own sign-in without telling anyone.
        window->showRegisterWindow();
        QVERIFY(window->hasRegisterWindow());
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<FakeRegisterWindow *>(widget) && widget->isVisible())
                fake = static_cast<FakeRegisterWindow *>(widget);
        }
        fake->deleteLater();
        QTRY_VERIFY(!window->hasRegisterWindow());
        window->reshowRegisterWindow();
        window->closeRegisterWindow();
    }
};

KY_TEST_MAIN(TestJoinMeetingWithUrl)
#include "tst_joinmeetingwithurl.moc"
