// The built client on the X server of the test, signed in by verification code the way a person does it: the code
// tab, the demo's number, "发送验证码", the code and "登录", through xdotool clicks and typing. The home window
// replaces the login window; screenshots of the counting send button and of the home window are kept beside the
// test's output for a person to look at.
//
// Where to click is taken from a login window built in this process on the same X server, fonts and simulated
// service (so with the same capability answer and layout) but never mapped.

#include "kyclienttest.h"
#include "kytest.h"
#include "loginwindow.h"
#include "simcalls.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 30000;

int countOf(const QString &callLog, const QString &operation)
{
    int count = 0;
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog))
        count += call.operation == operation ? 1 : 0;
    return count;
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
        LoginWindow layout(1, nullptr);
        QVERIFY(control->waitForOperation("reportCapability", 1, kWaitMs));
        QVERIFY(control->sync(kWaitMs));
        QCoreApplication::processEvents();
        layout.setAttribute(Qt::WA_DontShowOnScreen);
        layout.show();
        const QPoint tab = centreIn(&layout, layout.form()->bt_verify_login);
        layout.form()->bt_verify_login->click();
        QCoreApplication::processEvents();
        QWidget *codeField = layout.form()->le_verify;
        const QPoint phone = centreIn(&layout, layout.form()->le_phone);
        const QPoint send = centreIn(&layout, layout.findChild<QPushButton *>(QStringLiteral("bt_verify_send")));
        const QPoint code = codeField->mapTo(&layout, QPoint(codeField->width() / 4, codeField->height() / 2));
        const QPoint signIn = centreIn(&layout, layout.form()->bt_login);
        const QSize size = layout.size();
        layout.hide();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-code-signin.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));
        QRect window;
        const auto loginShown = [&] {
            for (const QRect &shown : KyClientTest::visibleWindows(client.processId())) {
                if (shown.size() == size)
                    window = shown;
            }
            return window.isValid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(loginShown(), kWaitMs);
        // The capability answer settles the tabs before anything is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("reportCapability")) > 0, kWaitMs);
        QTest::qWait(1000);

        const QPoint origin = window.topLeft();
        KyClientTest::clickAt(origin + tab);
        KyClientTest::clickAt(origin + phone);
        KyClientTest::typeText(QStringLiteral("13800000000"));
        KyClientTest::clickAt(origin + send);
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("sendVerifyCode")) == 1, kWaitMs);
        // The code arrives after the request was answered.
        QTest::qWait(800);
        KyClientTest::clickAt(origin + code);
        KyClientTest::typeText(QStringLiteral("123456"));
        QTest::qWait(1200);
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("codesignin_code_tab.png"), &saved);
        QVERIFY(saved);

        KyClientTest::clickAt(origin + signIn);
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("loginVantorByVerifyCode")) == 1, kWaitMs);
        // The hand-over asks for the call history, shows the home window and closes the login window.
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("callHistory")) > 0, kWaitMs);
        const auto homeShown = [&] {
            const QList<QRect> shown = KyClientTest::visibleWindows(client.processId());
            return !shown.isEmpty() && !shown.contains(window);
        };
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), kWaitMs);
        QTest::qWait(500);
        KyClientTest::keepScreenshot(QStringLiteral("codesignin_home.png"), &saved);
        QVERIFY(saved);
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestCodeSignInClient)
#include "tst_codesignin_client.moc"
