// The in-meeting web panel stand-ins as the meeting kit and the meeting window use them: their signals and slots,
// the chat manager opening and hiding a real chat view on a local page, its named events, the chat page's save
// request, and the host console's title, address and meeting number.

#include "comperewindow.h"
#include "immanager.h"
#include "imwebenginepage.h"
#include "imwindow.h"
#include "kytest.h"
#include "kywebview.h"
#include "metaobjecttable.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "simsdkfixture.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <map>

namespace {
constexpr int kPageTimeoutMs = 20000;

// A subscriber of the chat's named events, as the meeting window is.
class ChatListener : public QObject
{
    Q_OBJECT

public:
    ChatListener()
    {
        for (const char *name : {"sigIMUnreadCountDidChanged", "sigIMPermissionDidChanged"}) {
            QuickApplication::connectUnsubscribeOnDestroyed(this);
            QuickApplication::subscibeEvent(this, name, -1);
        }
    }

    QList<int> unread;
    QList<QVariantMap> permission;

    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }

public slots:
    void on_sigIMUnreadCountDidChanged(int count) { unread << count; }
    void on_sigIMPermissionDidChanged(QVariantMap userInfo) { permission << userInfo; }
};
} // namespace

class TestWebPanels : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writePage(const QString &name, const QString &title)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>").arg(title).toUtf8());
        return QUrl::fromLocalFile(path).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
    }

    void cleanupTestCase() { IMManager::getInstance()->reset(); }

    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        KyTest::addMetaObjectRows({
            {"IMManager", "sigIMLoadHost()", true},
            {"IMManager", "sigMeetingConfigChanged()", true},
            {"IMManager", "sigIMDidRecvChatMessage(KyChatMessage)", true},
            {"IMManager", "sigIMPermissionDidChanged(QVariantMap)", true},
            {"IMManager", "sigIMUnreadCountDidChanged()", true},
            {"IMWebEnginePage", "sigSaveChatMsg(QString)", true},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        const std::map<QString, const QMetaObject *> metas{
            {"IMManager", &IMManager::staticMetaObject},
            {"IMWebEnginePage", &IMWebEnginePage::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // Without permission nothing loads; with it the "url" parameter opens in the chat view and the window shows;
    // the second toggle (shown) hides it.
    void loadAndToggleOpensAndHidesTheChat()
    {
        IMManager *manager = IMManager::getInstance();
        const QString page = writePage(QStringLiteral("chat.html"), QStringLiteral("chat page"));
        QWidget meetingWindow;
        manager->setShareJoinMode(false);
        manager->setMeetingWindow(&meetingWindow);
        QWidget other;
        manager->setMeetingWindow(&other);
        QCOMPARE(manager->meetingWindow(), &meetingWindow);
        QSignalSpy config(manager, &IMManager::sigMeetingConfigChanged);
        manager->setMeetingInfo({{"url", page}, {"meetingId", "m-1"}});
        QCOMPARE(config.count(), 1);

        QCOMPARE(manager->loadIM(), 0);
        QVERIFY(!manager->chatWindow());
        QCOMPARE(manager->imStatus(), 0);

        QSignalSpy loadHost(manager, &IMManager::sigIMLoadHost);
        manager->setPermission(1);
        QCOMPARE(loadHost.count(), 1);
        QCOMPARE(manager->imStatus(), 1);
        manager->loadAndToggleIM();
        IMWindow *window = manager->chatWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kPageTimeoutMs);
        QCOMPARE(manager->imStatus(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(window->webView()->title(), QStringLiteral("chat page"), kPageTimeoutMs);
        QCOMPARE(window->webView()->url().toString(), page);

        manager->loadAndToggleIM();
        QVERIFY(!window->isVisible());
        QVERIFY(manager->imStatus() != 2);
        QCOMPARE(loadHost.count(), 1); // the page is not loaded again

        // Another meeting's parameters load its page at the next toggle.
        const QString next = writePage(QStringLiteral("chat2.html"), QStringLiteral("second chat"));
        manager->setMeetingInfo({{"url", next}, {"meetingId", "m-2"}});
        manager->toggleIM();
        QCOMPARE(loadHost.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(window->webView()->title(), QStringLiteral("second chat"), kPageTimeoutMs);

        manager->reset();
        QVERIFY(!manager->chatWindow());
        QCOMPARE(manager->imStatus(), 0);
        QCOMPARE(manager->imPermission(), 0);
        QVERIFY(!manager->meetingWindow());
    }

    // A change of the unread count or the permission reaches a subscriber's "on_" slot; an unchanged value does not.
    void unreadAndPermissionArePublished()
    {
        ChatListener listener;
        IMManager *manager = IMManager::getInstance();
        manager->setUnreadCount(3);
        manager->setUnreadCount(3);
        manager->setUnreadCount(5);
        QTRY_COMPARE(listener.unread, (QList<int>{3, 5}));
        QCOMPARE(manager->unreadCount(), 5);

        manager->setPermission(2, true);
        QVERIFY(manager->enableWaiterChatToHost());
        manager->setPermission(0);
        QVERIFY(!manager->enableWaiterChatToHost());
        QTRY_COMPARE(listener.permission.size(), 2);
        QCOMPARE(listener.permission.last(), QVariantMap());
        manager->setUnreadCount(0);
        QTRY_COMPARE(listener.unread.size(), 3);
    }

    // The chat page's request to save its record is refused as a navigation and reported.
    void chatPageSaveRequestIsReported()
    {
        KyWebView view;
        auto *page = new IMWebEnginePage(&view);
        view.setPage(page);
        QSignalSpy save(page, &IMWebEnginePage::sigSaveChatMsg);
        const QString start = writePage(QStringLiteral("start.html"), QStringLiteral("start"));
        view.load(QUrl(start));
        QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("start"), kPageTimeoutMs);
        page->runJavaScript(QStringLiteral("location.href = 'http://127.0.0.1:1/saveChatMsg?id=1';"));
        QVERIFY(save.wait(kPageTimeoutMs));
        QCOMPARE(save.first().first().toString(), QStringLiteral("http://127.0.0.1:1/saveChatMsg?id=1"));
        QCOMPARE(view.title(), QStringLiteral("start"));
    }

    // loadCompere sets the title and loads the console address with the interface language; the meeting number is
    // its "conferenceNo" item, empty before any load.
    void hostConsoleLoadsAndAnswersItsNumber()
    {
        CompereWindow console;
        QCOMPARE(console.getHostNumber(), QString());
        const QString host = writePage(QStringLiteral("console.html"), QStringLiteral("console"));
        // A file URL has no host, so the console loads nothing from it; a service address would load.
        console.loadCompere(QStringLiteral("Weekly"), host + QStringLiteral("?conferenceNo=9001"), true);
        QCOMPARE(console.title(), QStringLiteral("Weekly"));
        QCOMPARE(console.getHostNumber(), QStringLiteral("9001"));
        QVERIFY(!console.isVisible());

        QSignalSpy finished(console.webView(), &KyWebView::sigLoadFinished);
        console.loadCompere(QStringLiteral("Weekly"),
                            QStringLiteral("http://127.0.0.1:1/console/members?conferenceNo=42&locale=fr"), false);
        QVERIFY(console.isVisible());
        QCOMPARE(console.getHostNumber(), QStringLiteral("42"));
        QVERIFY(finished.wait(kPageTimeoutMs));
        const QUrlQuery query(console.webView()->url());
        QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")).size(), 1);
        QVERIFY(query.queryItemValue(QStringLiteral("locale")) != QLatin1String("fr"));
        QCOMPARE(query.queryItemValue(QStringLiteral("conferenceNo")), QStringLiteral("42"));
    }
};

KY_TEST_MAIN(TestWebPanels)
#include "tst_webpanels.moc"
