// The chat in a real meeting window on the X server, signed in as the demo account with simsdk/scenarios/chat.json:
// the server configuration's chat address is the simulated service's chat page, which loads hidden after the join;
// the chat is opened and hidden again, and the page's next participant message raises the preview bubble over the
// meeting window. A screenshot of that moment is kept beside the test's output for a person to look at. Then a file
// message of the page is opened from the service's file store.

#include "apppaths.h"
#include "imbubbleview.h"
#include "immanager.h"
#include "imwebview.h"
#include "imwindow.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>

namespace {
constexpr int kWaitMs = 30000;

// A stand-in for the system's default application: the local files handed to it.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
} // namespace

class TestMeetingWindowChat : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowChat() : MeetingWindowFixture(kWaitMs) {}

private slots:
    void initTestCase()
    {
        // Read when the simulator loads.
        qputenv("PYXA_SIM_SCENARIO", KyTest::scenarioPath(KY_CHAT_SCENARIO));
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32, bool) {});
        if (!startSignedIn())
            return;
        m_control->setClockSpeed(1);
    }

    void cleanupTestCase() { closeMeeting(); }

    void participantMessageRaisesTheBubble()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        MeetingWindow *meeting = meetingWindowOf(m_facade);
        QVERIFY(meeting);
        meeting->resize(1280, 760);
        meeting->show();
        m_facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tester"), QString(), false, false, QString(),
                           QString(), 0, 1);

        // The permission record of the call allows chat; the page loads hidden.
        IMManager *chat = IMManager::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(chat->chatWindow() && chat->imPermission() == 1, kWaitMs);
        auto *window = qobject_cast<IMWindow *>(chat->chatWindow());
        QTRY_COMPARE_WITH_TIMEOUT(window->webView()->title(), QStringLiteral("ready"), kWaitMs);
        QVERIFY(window->webView()->url().toString().contains(QLatin1String("simsdk-pages/chat/index.html")));
        QCOMPARE(chat->imStatus(), 1);

        // The chat entry opens it and closes it again.
        chat->loadAndToggleIM();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWaitMs);
        QCOMPARE(chat->imStatus(), 2);
        chat->loadAndToggleIM();
        QVERIFY(!window->isVisible());

        // The page's next participant message: counted, and the meeting window shows the bubble.
        window->webView()->page()->runJavaScript(QStringLiteral("simPost();"));
        QTRY_VERIFY_WITH_TIMEOUT(chat->bubble() && chat->bubble()->isVisible(), kWaitMs);
        QCOMPARE(chat->unreadCount(), 1);
        // On the meeting window's overlay, a window of its own above the video.
        QVERIFY(chat->bubble()->window() != window);
        QVERIFY(!chat->bubble()->name().isEmpty());

        QTest::qWait(200);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chatbubble.png"));
        QVERIFY(shot.save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }

    // The page's earlier file messages point at the simulated service's file store: opening one fetches the shipped
    // file over loopback and hands it, under its own name, to the system's default application.
    void fileMessageOpensTheStoredFile()
    {
        IMManager *chat = IMManager::getInstance();
        QVERIFY(chat->chatWindow());
        QWebEnginePage *page = qobject_cast<IMWindow *>(chat->chatWindow())->webView()->page();
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        QVERIFY(QDir().mkpath(AppPaths::appDataRoot()));
        page->runJavaScript(QStringLiteral("document.querySelector('#msg-sim-file-1 .open').click();"));
        QTRY_VERIFY_WITH_TIMEOUT(!opener.opened.isEmpty(), kWaitMs);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const QString opened = opener.opened.first().toLocalFile();
        QCOMPARE(QFileInfo(opened).fileName(), QStringLiteral("agenda.txt"));
        QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/simsdk-pages/files/agenda.txt"));
        QFile fetched(opened);
        QVERIFY(shipped.open(QIODevice::ReadOnly) && fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), shipped.readAll());
        QVERIFY(chat->downloads().firstKey().startsWith(QLatin1String("http://127.0.0.1:")));
    }
};

KY_TEST_MAIN(TestMeetingWindowChat)
#include "tst_meetingwindow_chat.moc"
