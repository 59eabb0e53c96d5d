// The built client on the X server of the test, signed in by verification code the way a person does it: the code
// tab, the demo's number, "发送验证码", the code and "登录", through xdotool clicks and typing. The home window
// replaces the login window; screenshots of the counting send button and of the home window are kept beside the
// test's output for a person to look at.
//
// The code tab follows the deployment's switches; the scenario makes the service a private deployment whose
// authorisation mode is sign-in by code, which shows the tab. Where to click is taken from a login window built in
// this process on the same X server, fonts and simulated service (so with the same answers and layout) but never
// mapped.

#include "kyclienttest.h"
#include "kytest.h"
#include "loginwindow.h"
#include "simcalls.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 30000;
const char kScenario[] = R"({"server": {"capabilities": [1, 2, 18]}, "authSync": {"error": 0, "authType": 2}})";

int countOf(const QString &callLog, const QString &operation)
{
    int count = 0;
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog))
        count += call.operation == operation ? 1 : 0;
    return count;
}

// More than a text cursor: a few characters of text.
constexpr int kTextPixels = 60;

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

QPoint centreIn(QWidget *window, QWidget *widget)
{
    return widget->mapTo(window, widget->rect().center());
}
} // namespace

class TestCodeSignInClient : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyClientTest::acceptPrivacyNotice();
    }

    void codeSignInReachesHome()
    {
        // The layout of the code tab, from a window that is laid out but not shown on the screen.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        PyxaSim::IPyxaSimControl *control = SimSdkFixture::control();
        QVERIFY(control);
        const QString scenario = KyTest::sandboxDir() + QStringLiteral("/code-sign-in.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kScenario);
        file.close();
        std::string error;
        QVERIFY2(control->loadScenarioFile(scenario.toUtf8().constData(), &error), error.c_str());
        LoginWindow layout(1, nullptr);
        // The capability answer reaches the window through the event loop; it asks for the authorisation mode.
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(control, QStringLiteral("getAuthSync")), 1, kWaitMs);
        QVERIFY(control->sync(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(layout.form()->account_verify_stackw->currentIndex(), 1, kWaitMs);
        layout.setAttribute(Qt::WA_DontShowOnScreen);
        layout.show();
        const QPoint tab = centreIn(&layout, layout.form()->bt_verify_login);
        layout.form()->bt_verify_login->click();
        QCoreApplication::processEvents();
        QWidget *codeField = layout.form()->le_verify;
        const QPoint phone = centreIn(&layout, layout.form()->le_phone);
        const QPoint send = centreIn(&layout, layout.findChild<QPushButton *>(QStringLiteral("bt_verify_send")));
        const QPoint code = codeField->mapTo(&layout, QPoint(codeField->width() / 4, codeField->height() / 2));
        const QRect codeFieldRect(codeField->mapTo(&layout, QPoint(0, 0)), codeField->size());
        const QPoint signIn = centreIn(&layout, layout.form()->bt_login);
        const QSize size = layout.size();
        layout.hide();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-code-signin.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, scenario, kWaitMs));
        const KyClientTest::ClientWindow login = KyClientTest::settledWindow(client.processId(), "login", kWaitMs);
        QVERIFY(login.id != 0);
        const QRect window = login.rect;
        // The client scales its windows with the screen; the points scale with it.
        const qreal sx = qreal(window.width()) / size.width();
        const qreal sy = qreal(window.height()) / size.height();
        const auto at = [&](const QPoint &point) {
            return window.topLeft() + QPoint(qRound(point.x() * sx), qRound(point.y() * sy));
        };
        // The authorisation answer settles the tabs before anything is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("getAuthSync")) > 0, kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(window, kWaitMs));

        KyClientTest::clickAt(at(tab));
        KyClientTest::clickAt(at(phone));
        KyClientTest::typeText(QStringLiteral("13800000000"));
        // The send button counts down once the service took the request.
        const QRect sendButton(at(send) - QPoint(30, 8), QSize(60, 16));
        const QImage beforeSend = KyClientTest::grabArea(sendButton);
        KyClientTest::clickAt(at(send));
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("sendVerifyCode")) == 1, kWaitMs);
        QVERIFY(KyClientTest::waitForChange(sendButton, beforeSend, kWaitMs));
        KyClientTest::clickAt(at(code));
        KyClientTest::typeText(QStringLiteral("123456"));
        // The typed digits show in the field (more dark pixels than its blinking cursor has).
        const QRect codeArea(at(codeFieldRect.topLeft()), at(codeFieldRect.bottomRight()));
        QTRY_VERIFY_WITH_TIMEOUT(darkPixels(KyClientTest::grabArea(codeArea)) > kTextPixels, kWaitMs);
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("codesignin_code_tab.png"), &saved);
        QVERIFY(saved);

        KyClientTest::clickAt(at(signIn));
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("loginVantorByVerifyCode")) == 1, kWaitMs);
        // The hand-over asks for the call history, shows the home window and closes the login window.
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("callHistory")) > 0, kWaitMs);
        QVERIFY(KyClientTest::settledWindow(client.processId(), "home", kWaitMs).id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(client.processId(), "login").id == 0, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("codesignin_home.png"), &saved);
        QVERIFY(saved);
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestCodeSignInClient)
#include "tst_codesignin_client.moc"
