// The built client started with a join link on the X server of the test, the privacy notice already accepted in its
// data root: it places the call for the link's number without signing in and shows the meeting window (the login
// window never shown on the way), centred on its screen in its normal size. A second join link during the meeting
// reaches the meeting window, which asks before leaving (the old call stays). Screenshots of both moments are kept
// beside the test's output for a person to look at.

#include "kyclienttest.h"
#include "kytest.h"
#include "simcalls.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 30000;

const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
const QString kSecondUrl = QStringLiteral("vantor://joinmeeting?number=9200009&displayName=Tester");

// The bounding box of everything that is not the bare (black) root window.
QRect drawnArea(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) > 24)
                box |= QRect(x, y, 2, 2);
        }
    }
    return box;
}

int countOf(const QString &callLog, const QString &operation, const QString &lineText = QString())
{
    int count = 0;
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
        if (call.operation == operation &&
            (lineText.isEmpty() || call.arguments.value(QStringLiteral("line")).toString().contains(lineText)))
            ++count;
    }
    return count;
}

// The microphone state the SDK holds after the call log's last entry that sets it: the call's own mute, then every
// mute sent to it.
bool sdkMicMuted(const QList<SimCalls::Call> &calls, bool *known)
{
    bool muted = false;
    *known = false;
    for (const SimCalls::Call &call : calls) {
        if (call.operation == QLatin1String("makeCall")) {
            muted = call.arguments.value(QStringLiteral("audioMute")).toBool();
            *known = true;
        } else if (call.operation == QLatin1String("setMicMute") && *known) {
            muted = call.arguments.value(QStringLiteral("mute")).toBool();
        }
    }
    return muted;
}

// The microphone state the meeting window shows: its tool bar and the own name tag follow the local record, which
// the adaptor's cached flag mirrors; the adaptor logs each change as "setMicMute : <0|1>".
int shownMicMuted(const QList<SimCalls::Call> &calls)
{
    int shown = -1;
    for (const SimCalls::Call &call : calls) {
        if (call.operation == QLatin1String("log") && call.line().startsWith(QLatin1String("setMicMute : ")))
            shown = call.line().endsWith(QLatin1Char('1')) ? 1 : 0;
    }
    return shown;
}
} // namespace

class TestLaunchJoin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KyClientTest::acceptPrivacyNotice(); }

    void joinLinkShowsTheMeetingWindow()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString(), kWaitMs));

        const auto joined = [&] {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == QLatin1String("changeLayout"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(joined(), kWaitMs);
        QString number;
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("makeCall"))
                number = QString::fromUtf8(QJsonDocument(call.arguments).toJson(QJsonDocument::Compact));
        }
        QVERIFY2(number.contains(QStringLiteral("9200001")), qPrintable(number));
        QVERIFY(client.state() == QProcess::Running);
        // From the join-by-link window straight to the meeting: the login window was never shown on the way.
        QCOMPARE(countOf(callLog, QStringLiteral("log"), QStringLiteral("LoginWindow::showEvent")), 0);

        // The meeting window asked for its layout, so it is on screen: keep what a person would see. In the
        // single-screen display mode it is centred on its screen, in its normal size (neither maximised nor minimised).
        QVERIFY(KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).id != 0);
        const QImage meeting = KyClientTest::keepScreenshot(QStringLiteral("launchjoin.png"));
        QVERIFY(!meeting.isNull());
        const QRect window = drawnArea(meeting);
        QVERIFY2(window.width() >= 960 && window.height() >= 628 && window.width() < meeting.width() &&
                     window.height() < meeting.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));
        QVERIFY(qAbs(window.center().x() - meeting.rect().center().x()) <= 4);
        QVERIFY(qAbs(window.center().y() - meeting.rect().center().y()) <= 4);

        // A second link goes to the running client; its meeting window asks whether to leave for the new meeting.
        QProcess second;
        second.setProcessEnvironment(client.processEnvironment());
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.setStandardOutputFile(QProcess::nullDevice());
        second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kSecondUrl});
        QVERIFY(second.waitForFinished(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(
            countOf(callLog, QStringLiteral("log"), QStringLiteral("CloseMeetingAlert::showWithType enter")) > 0,
            kWaitMs);
        // The question is a window of its own, of the alert's size: looked at once it has settled.
        const qint64 pid = client.processId();
        QVERIFY2(KyClientTest::settledWindow(
                     [pid] {
                         for (const KyClientTest::ClientWindow &shown : KyClientTest::windowsOf(pid)) {
                             const QSize size = shown.rect.size();
                             if (size.width() >= 380 && size.width() <= 480 && size.height() >= 140 &&
                                 size.height() <= 220)
                                 return shown;
                         }
                         return KyClientTest::ClientWindow();
                     },
                     kWaitMs)
                         .id != 0,
                 "the question did not show");
        const QImage asked = KyClientTest::keepScreenshot(QStringLiteral("launchjoin_second_link.png"));
        // The question is drawn over the meeting window, which stays where it was; no call was dropped yet. Only the
        // window's surroundings are looked at: other tests may show windows elsewhere on the same X server.
        const QRect around = window.adjusted(-60, -60, 60, 60) & asked.rect();
        QCOMPARE(drawnArea(asked.copy(around)), window.translated(-around.topLeft()));
        QVERIFY(asked.copy(window) != meeting.copy(window));
        QCOMPARE(countOf(callLog, QStringLiteral("dropCall")), 0);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // A secret behind a second "?" (or "+", ";", an encoded "&") belongs to the display name's value as the query
    // reads it: the name that reaches the service is cut before it, and neither the log nor the SDK's calls carry it.
    void secretAfterTheNameStaysOut_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("question mark") << QStringLiteral("?");
        QTest::newRow("plus") << QStringLiteral("+");
        QTest::newRow("semicolon") << QStringLiteral(";");
        QTest::newRow("encoded ampersand") << QStringLiteral("%26");
    }

    void secretAfterTheNameStaysOut()
    {
        QFETCH(QString, separator);
        const QString url = kJoinUrl + separator + QStringLiteral("pwd=S3cretPw1") + separator +
                            QStringLiteral("loginToken=Tok3nX9Q");
        const QString callLog =
            KyTest::sandboxDir() + QStringLiteral("/client-secret-%1.log").arg(QTest::currentDataTag()).remove(' ');
        QProcess client;
        QVERIFY(KyClientTest::start(client, url, callLog, QString(), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("changeLayout")) > 0, kWaitMs);
        QString name;
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("makeCall"))
                name = call.arguments.value(QStringLiteral("displayName")).toString();
        }
        QCOMPARE(name, QStringLiteral("Tester"));
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
        QFile file(callLog);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        QVERIFY(all.contains("UI scheme: KySchemeReceiver::onSchemeReceived"));
        for (const QByteArray &line : all.split('\n'))
            QVERIFY2(!line.contains("S3cretPw1") && !line.contains("Tok3nX9Q"), line.constData());
    }

    // A join link asking for a muted microphone: the call is placed muted, and once the meeting runs the SDK and the
    // window agree on the microphone (the join page's own clean-up must not leave a live microphone shown as muted).
    void joinLinkMicMuteReachesTheSdk_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("muted");
        QTest::newRow("autoAudioMute=true") << QStringLiteral("&autoAudioMute=true") << true;
        QTest::newRow("autoAudioMute=false") << QStringLiteral("&autoAudioMute=false") << false;
    }

    void joinLinkMicMuteReachesTheSdk()
    {
        QFETCH(QString, query);
        QFETCH(bool, muted);
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-mic-%1.log").arg(muted);
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl + query, callLog, QString(), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("changeLayout")) > 0, kWaitMs);
        // The connect's own work (the local media of the call) is done on the turn that asked for the layout. Once
        // the meeting window has come to rest, the SDK and the window agree, and keep agreeing: nothing left of the
        // join page changes the microphone behind the meeting's back.
        QVERIFY(KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).id != 0);
        QList<SimCalls::Call> calls;
        bool known = false;
        const auto agreed = [&] {
            calls = SimCalls::fromFile(callLog);
            return sdkMicMuted(calls, &known) == muted && known && shownMicMuted(calls) == (muted ? 1 : 0);
        };
        if (QTest::qWaitFor(agreed, kWaitMs))
            KyClientTest::holdsFor(agreed, 1500);
        const bool sdkMuted = sdkMicMuted(calls, &known);
        QVERIFY(known);
        // On a mismatch, say what reached the SDK and what the client noted, in order.
        QStringList trail;
        for (const SimCalls::Call &call : calls) {
            if (call.operation == QLatin1String("makeCall") || call.operation == QLatin1String("setMicMute") ||
                (call.operation == QLatin1String("log") && call.line().contains(QLatin1String("setMicMute"))))
                trail << call.operation + QLatin1Char(' ') +
                             QString::fromUtf8(QJsonDocument(call.arguments).toJson(QJsonDocument::Compact));
        }
        QVERIFY2(sdkMuted == muted, qPrintable(trail.join(QLatin1Char('\n'))));
        // A muted join never opens the microphone on the way, not even for a moment.
        if (muted) {
            bool placed = false;
            for (const SimCalls::Call &call : calls) {
                placed = placed || call.operation == QLatin1String("makeCall");
                QVERIFY2(!placed || call.operation != QLatin1String("setMicMute") ||
                             call.arguments.value(QStringLiteral("mute")).toBool(),
                         qPrintable(trail.join(QLatin1Char('\n'))));
            }
        }
        QVERIFY2(shownMicMuted(calls) == (muted ? 1 : 0), qPrintable(trail.join(QLatin1Char('\n'))));
        KyClientTest::keepScreenshot(QStringLiteral("launchjoin_mic_%1.png").arg(muted ? "muted" : "open"));
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // A click on the tool bar's microphone button toggles the microphone with one command to the SDK.
    void microphoneClickSendsOneCommand()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-mic-click.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl + QStringLiteral("&autoAudioMute=true"), callLog, QString(),
                                    kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("changeLayout")) > 0, kWaitMs);
        // The microphone button sits in the meeting window's tool bar, along its bottom, right of the middle.
        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        QTRY_COMPARE_WITH_TIMEOUT(shownMicMuted(SimCalls::fromFile(callLog)), 1, kWaitMs);

        const int commands = countOf(callLog, QStringLiteral("setMicMute"));
        const int changes = countOf(callLog, QStringLiteral("log"), QStringLiteral("setMicMute : "));
        // The tool bar shows while the pointer is over the window: the pointer goes there first, as a person's does.
        const QPoint microphone(meeting.right() + 1 - 121, meeting.bottom() + 1 - 44);
        const auto pixelAt = [](const QPoint &point) {
            return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0);
        };
        const QRgb hidden = pixelAt(microphone);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(microphone.x()),
                                                      QString::number(microphone.y())});
        QTRY_VERIFY_WITH_TIMEOUT(pixelAt(microphone) != hidden, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("launchjoin_mic_click.png"));
        KyClientTest::clickAt(microphone);
        // The toggle's commands and the adaptor's notes of them come from one handler: once the note of the opened
        // microphone is there, every command of the click is too.
        QTRY_COMPARE_WITH_TIMEOUT(shownMicMuted(SimCalls::fromFile(callLog)), 0, kWaitMs);
        QVERIFY(countOf(callLog, QStringLiteral("log"), QStringLiteral("setMicMute : ")) > changes);
        QList<bool> sent;
        int index = 0;
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("setMicMute") && index++ >= commands)
                sent << call.arguments.value(QStringLiteral("mute")).toBool();
        }
        QCOMPARE(sent, QList<bool>{false});
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // Leaving by the meeting window's close button: its alert asks, "确定" leaves (the call is dropped, the meeting
    // ends normally) and the first window returns. Clicks go through xdotool on the test's X server.
    void closeButtonLeavesTheMeeting()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-leaves.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString(), kWaitMs));
        const auto logged = [&](const QString &operation, const QString &text) {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == operation &&
                    (text.isEmpty() || call.arguments.value(QStringLiteral("line")).toString().contains(text)))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("changeLayout"), QString()), kWaitMs);
        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        const QList<QRect> before = KyClientTest::visibleWindows(client.processId());
        QVERIFY(!logged(QStringLiteral("dropCall"), QString()));

        // The close button sits at the right end of the title bar.
        KyClientTest::clickAt(QPoint(meeting.right() - 16, meeting.top() + 16));
        QRect alert;
        // The alert is the new small window centred over the meeting window (other new windows, such as the join
        // and leave reminders, sit at its edges; panels the meeting window shows late cover most of it).
        const auto alertShown = [&] {
            alert = QRect();
            for (const QRect &window : KyClientTest::visibleWindows(client.processId())) {
                if (before.contains(window) || window.width() > meeting.width() / 2 || window.height() <= 100 ||
                    window.height() > meeting.height() / 2)
                    continue;
                const QPoint offset = window.center() - meeting.center();
                if (qAbs(offset.x()) <= 40 && qAbs(offset.y()) <= 40)
                    alert = window;
            }
            return alert.isValid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(alertShown(), kWaitMs);
        // "确定", the right one of the alert's two buttons at its bottom right.
        KyClientTest::clickAt(QPoint(alert.right() - 62, alert.bottom() - 42));
        QTRY_VERIFY_WITH_TIMEOUT(
            logged(QStringLiteral("log"), QStringLiteral("LoginWindow::onMeetingEnd reason=STATE:200")), kWaitMs);
        QVERIFY(logged(QStringLiteral("dropCall"), QString()));
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // A join link that signs in with the demo's token goes straight to its meeting, without the home window. The
    // meeting allows renaming; "改名" in the tool bar's "更多" menu refuses a name outside the account's name
    // characters (the scenario's "a-z;[;") and sends one inside them. Clicks and typing go through xdotool.
    void signedInJoinLinkRenameFollowsTheNameRule()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString scenario = KyTest::sandboxDir() + QStringLiteral("/name-rule.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QJsonObject renameMeeting{
            {QStringLiteral("number"), QStringLiteral("9200001")},
            {QStringLiteral("topic"), QStringLiteral("Rename")},
            {QStringLiteral("participants"),
             QJsonArray{QJsonObject{{QStringLiteral("displayName"), QStringLiteral("Alice")},
                                    {QStringLiteral("joinAfterMs"), 500}}}},
            {QStringLiteral("hostActions"),
             QJsonArray{QJsonObject{{QStringLiteral("afterMs"), 1000},
                                    {QStringLiteral("action"), QStringLiteral("renameAllowed")},
                                    {QStringLiteral("value"), true}}}}};
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("server"),
                                              QJsonObject{{QStringLiteral("nameCharacters"), QStringLiteral("a-z;[;")}}},
                                             {QStringLiteral("meetings"), QJsonArray{renameMeeting}}})
                       .toJson());
        file.close();
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-rename.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client,
                                    QStringLiteral("vantor://joinmeeting?number=9200001&loginType=login&"
                                                   "loginPath=/sso&loginToken=demo-token&userName=demo"),
                                    callLog, scenario, kWaitMs));
        const qint64 pid = client.processId();
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("changeLayout")) > 0, kWaitMs);
        QCOMPARE(countOf(callLog, QStringLiteral("log"), QStringLiteral("HomeWidget::")), 0);
        const QRect meeting = KyClientTest::settledWindow(pid, "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        const QList<QRect> before = KyClientTest::visibleWindows(pid);
        // A new window of the client within the given sizes.
        const auto newWindow = [&](const QSize &least, const QSize &most) {
            for (const QRect &window : KyClientTest::visibleWindows(pid)) {
                if (!before.contains(window) && window.width() >= least.width() && window.width() <= most.width() &&
                    window.height() >= least.height() && window.height() <= most.height())
                    return window;
            }
            return QRect();
        };

        // "更多" at the left end of the tool bar, which shows while the pointer is over the window, once the renaming
        // right (a moment into the call) has come.
        QTRY_VERIFY_WITH_TIMEOUT(countOf(callLog, QStringLiteral("log"), QStringLiteral("changeable:1")) > 0, kWaitMs);
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting, QPoint(43, -31), kWaitMs));
        QRect menu;
        QTRY_VERIFY_WITH_TIMEOUT((menu = newWindow(QSize(90, 100), QSize(140, 320))).isValid(), kWaitMs);
        // "改名" is the menu's last entry.
        KyClientTest::clickAt(QPoint(menu.center().x(), menu.bottom() + 1 - 15));
        QRect dialog;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = newWindow(QSize(380, 150), QSize(500, 260))).isValid(), kWaitMs);
        const QPoint nameField = dialog.topLeft() + QPoint(220, 73);
        const QPoint confirm(dialog.right() + 1 - 63, dialog.bottom() + 1 - 39);

        KyClientTest::clickAt(nameField);
        KyClientTest::pressKeys(QStringLiteral("ctrl+a"));
        KyClientTest::typeText(QStringLiteral("ab!"));
        KyClientTest::clickAt(confirm);
        const bool refused =
            KyClientTest::holdsFor([&] { return countOf(callLog, QStringLiteral("setUserNameInMeeting")) == 0; }, 1500);
        KyClientTest::keepScreenshot(QStringLiteral("launchjoin_rename_refused.png"));
        QVERIFY2(refused, "a name with a character the service refuses was sent");

        KyClientTest::clickAt(nameField);
        KyClientTest::pressKeys(QStringLiteral("ctrl+a"));
        KyClientTest::typeText(QStringLiteral("ab["));
        KyClientTest::clickAt(confirm);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(callLog, QStringLiteral("setUserNameInMeeting")), 1, kWaitMs);
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("setUserNameInMeeting"))
                QCOMPARE(call.arguments.value(QStringLiteral("newName")).toString(), QStringLiteral("ab["));
        }
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // The service ends the joined meeting: the client stores why, finishes the meeting and shows its first window
    // again, still running.
    void meetingEndedByTheServiceReturnsToTheFirstWindow()
    {
        const QString scenario = KyTest::sandboxDir() + QStringLiteral("/ends.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"meetings":[{"number":"9200001","topic":"Weekly sync","endAfterMs":3000,"endReason":"SIG:599",
            "participants":[{"displayName":"Alice","joinAfterMs":500}]}]})");
        file.close();
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-ends.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, scenario, kWaitMs));

        const auto logged = [&](const QString &text) {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == QLatin1String("log") &&
                    call.arguments.value(QStringLiteral("line")).toString().contains(text))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("LoginWindow::onMeetingEnd reason=SIG:599")), kWaitMs);
        QVERIFY(logged(QStringLiteral("MeetingWindow::singleShotSlot, reason: SIG:599")));
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // A restart of an account signed in by a launch-link token. The first run signs in with the link's token, which
    // turns automatic sign-in on and saves no account; the restarted process, given "reboot" and the same link as a
    // restart passes them on, signs in with the token again instead of stopping at a login window with nothing to
    // sign in with. The previous instance may still be ending when the new one starts, or may have gone already.
    void restartResumesTokenSignIn_data()
    {
        QTest::addColumn<bool>("previousGone");
        QTest::newRow("previous instance still ending") << false;
        QTest::newRow("previous instance gone") << true;
    }
    void restartResumesTokenSignIn()
    {
        QFETCH(bool, previousGone);
        const QString url = QStringLiteral(
            "vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo");
        // The token sign-in and, after its success, the login window's request for the user's meeting room.
        const auto signedInByToken = [](const QString &callLog) {
            const QList<SimCalls::Call> calls = SimCalls::fromFile(callLog);
            const auto login = std::find_if(calls.begin(), calls.end(), [](const SimCalls::Call &call) {
                return call.operation == QLatin1String("login") &&
                       QJsonDocument(call.arguments).toJson().contains("/sso");
            });
            return login != calls.end() && std::any_of(login, calls.end(), [](const SimCalls::Call &call) {
                       return call.operation == QLatin1String("getMeetingRoomConfig");
                   });
        };
        const QString firstLog = KyTest::sandboxDir() + QStringLiteral("/client-token-first-%1.log").arg(previousGone);
        QProcess first;
        QVERIFY(KyClientTest::start(first, url, firstLog, QString(), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(signedInByToken(firstLog), kWaitMs);
        if (previousGone) {
            first.terminate();
            QVERIFY(first.waitForFinished(kWaitMs));
        }

        const QString nextLog = KyTest::sandboxDir() + QStringLiteral("/client-token-next-%1.log").arg(previousGone);
        QProcess next;
        QProcessEnvironment environment = first.processEnvironment();
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), nextLog);
        next.setProcessEnvironment(environment);
        next.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        next.setStandardOutputFile(QProcess::nullDevice());
        next.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {QStringLiteral("reboot"), url});
        QVERIFY(next.waitForStarted(kWaitMs));
        if (!previousGone) {
            // The new instance waits for the old one to go: while the old one runs, it serves nothing.
            QVERIFY(KyClientTest::holdsFor([&] { return !signedInByToken(nextLog); }, 1000));
            first.terminate();
            QVERIFY(first.waitForFinished(kWaitMs));
        }
        QTRY_VERIFY_WITH_TIMEOUT(signedInByToken(nextLog), kWaitMs);
        QCOMPARE(countOf(nextLog, QStringLiteral("autoLogin")), 0);
        next.terminate();
        QVERIFY(next.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestLaunchJoin)
#include "tst_launchjoin.moc"
