// The chat manager with the simulated SDK and the real event bus: the page address it builds, the permission
// records the SDK pushes, the messages the page reports while the window is hidden or shown, and the preview bubble
// (its text, its place, its timer, the named events that move and close it, and a parent that goes first). The
// chat window loads a local page (QtWebEngine: X server).

#include "imbubbleview.h"
#include "immanager.h"
#include "imstatusmanager.h"
#include "imwebview.h"
#include "imwindow.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kychattest.h"
#include "kytest.h"
#include "quickapplication.h"
#include "simsdkfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrlQuery>

namespace {
constexpr int kWaitMs = 20000;

// A subscriber of the chat's outgoing named events, as the meeting window is.
class ChatListener : public QObject
{
    Q_OBJECT

public:
    ChatListener()
    {
        for (const char *name :
             {"sigIMUnreadCountDidChanged", "sigIMPermissionDidChanged", "sigHandleShowIMBubbleView"}) {
            QuickApplication::connectUnsubscribeOnDestroyed(this);
            QuickApplication::subscibeEvent(this, name, -1);
        }
    }

    QList<int> unread;
    QList<QVariantMap> permission;
    QList<bool> bubble;

    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }

public slots:
    void on_sigIMUnreadCountDidChanged(int count) { unread << count; }
    void on_sigIMPermissionDidChanged(QVariantMap userInfo) { permission << userInfo; }
    void on_sigHandleShowIMBubbleView(bool show) { bubble << show; }
};

QString message(int msgType, const QString &content, int chatType = 0, int withdraw = 0)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"sequence", 1},
                                                       {"msgType", msgType},
                                                       {"msgId", "m1"},
                                                       {"fromName", "Alice"},
                                                       {"content", content},
                                                       {"chatType", chatType},
                                                       {"withdraw", withdraw}})
                                 .toJson(QJsonDocument::Compact));
}

// Delivers the named events posted so far.
void deliver()
{
    QCoreApplication::sendPostedEvents();
}
} // namespace

class TestIMManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_page;
    IMManager *m_chat = nullptr;

    // A meeting "m-1" whose chat is on and whose page is loaded (hidden, status 1).
    void loadMeeting()
    {
        m_chat->reset();
        m_chat->setShareJoinMode(false);
        m_chat->on_sigMediaOnhold(false);
        m_chat->on_sigMeetingwindowMin(false);
        m_chat->setMeetingInfo({{"url", m_page}, {"meetingId", "m-1"}, {"meetingNumber", "9200001"}});
        KyChatTest::setChat(QStringLiteral("on"));
        deliver();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        KyCache::instance()->openUserStore(1);
        QFile page(m_dir.filePath(QStringLiteral("chat.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>chat</title></head><body>chat</body></html>");
        m_page = QUrl::fromLocalFile(page.fileName()).toString() + QStringLiteral("?h=sim");
        m_chat = IMManager::getInstance();
    }

    void cleanup()
    {
        m_chat->reset();
        deliver();
    }

    // Each value is one query item whatever it holds; mpvc only when set, last; the locale with "_".
    void pageAddress_data()
    {
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("items");
        const QVariantMap base{{"url", "https://chat.example/im?h=sim"},
                               {"isHost", "true"},
                               {"isHold", "false"},
                               {"id", "windows:7"},
                               {"meetingNumber", "9200001"},
                               {"meetingId", "m-1"},
                               {"version", "1234"}};
        const QStringList plain{"h=sim",         "isHost=true",      "id=windows:7", "meetingNumber=9200001",
                                "meetingId=m-1", "platform=windows", "locale=en_US", "isHold=false",
                                "version=1234"};
        QTest::newRow("no mpvc") << base << "en-US" << plain;
        QVariantMap mpvc = base;
        mpvc.insert("mpvc", "rec 1");
        QTest::newRow("mpvc") << mpvc << "en-US" << (QStringList(plain) << "mpvc=rec 1");
        QVariantMap special = base;
        special.insert("meetingId", "a&b=c#d");
        QStringList specialItems = plain;
        specialItems[4] = "meetingId=a&b=c#d";
        specialItems[6] = "locale=zh_TW";
        QTest::newRow("meeting id with & and #") << special << "zh-TW" << specialItems;
    }

    void pageAddress()
    {
        QFETCH(QVariantMap, info);
        QFETCH(QString, language);
        QFETCH(QStringList, items);
        qApp->setProperty("language", language);
        const QUrl url(m_chat->buildIMUrl(info));
        QStringList got;
        for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            got << item.first + "=" + item.second;
        QCOMPARE(got, items);
        QCOMPARE(url.fragment(), QString());

        info.remove("url");
        QCOMPARE(m_chat->buildIMUrl(info), QString());
        QCOMPARE(m_chat->buildIMUrl(QVariant(QStringLiteral("not a map"))), QString());
    }

    // Loads wait for the parameters and for a permission; a record of another meeting allows loading (2).
    void loadingFollowsParametersAndPermission()
    {
        QSignalSpy loads(m_chat, &IMManager::sigIMLoadHost);
        m_chat->setMeetingInfo({{"meetingId", "m-1"}});
        KyChatTest::setChat(QStringLiteral("off"));
        QCOMPARE(m_chat->loadIM(), 0);
        QVERIFY(!m_chat->chatWindow());

        m_chat->onUpdatePermission(KyChatTest::permission(QStringLiteral("off"), QStringLiteral("other meeting")));
        QCOMPARE(m_chat->imPermission(), 2);
        QCOMPARE(m_chat->loadIM(), 2); // no address yet: pending
        QCOMPARE(loads.count(), 0);
        m_chat->setMeetingInfo({{"url", m_page}, {"meetingId", "m-1"}});
        QCOMPARE(loads.count(), 1);
        QCOMPARE(m_chat->imStatus(), 1);
        QVERIFY(m_chat->chatWindow());
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<IMWindow *>(m_chat->chatWindow())->webView()->title(),
                                  QStringLiteral("chat"), kWaitMs);

        // Loaded pages are not loaded again; an unload and a load are.
        m_chat->loadIM();
        QCOMPARE(loads.count(), 1);
        m_chat->closeIM();
        QVERIFY(!m_chat->chatWindow());
        QCOMPARE(m_chat->imStatus(), 0);
        m_chat->loadIM();
        QCOMPARE(loads.count(), 2);
    }

    // From a loaded page (shown or hidden), a second record: what is published and whether the page loads again.
    void permissionRecords_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("record"); // chat switch, meeting id, waiting-room switch
        QTest::addColumn<int>("published");      // -1 nothing, 0 an empty map, 1 {"flag": "show"}
        QTest::addColumn<int>("statusAfter");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("identical") << false << QStringList{"on", "m-1", ""} << -1 << 1 << false;
        QTest::newRow("waiting-room switch alone") << false << QStringList{"on", "m-1", "on"} << 0 << 1 << false;
        QTest::newRow("off while hidden") << false << QStringList{"off", "m-1", ""} << 0 << 0 << false;
        QTest::newRow("off while shown") << true << QStringList{"off", "m-1", ""} << 1 << 0 << false;
        QTest::newRow("another meeting") << false << QStringList{"off", "m-2", ""} << 0 << 1 << false;
    }

    void permissionRecords()
    {
        QFETCH(bool, shown);
        QFETCH(QStringList, record);
        QFETCH(int, published);
        loadMeeting();
        QCOMPARE(m_chat->imStatus(), 1);
        if (shown)
            m_chat->showIM();
        ChatListener listener;
        QSignalSpy loads(m_chat, &IMManager::sigIMLoadHost);
        m_chat->onUpdatePermission(KyChatTest::permission(record[0], record[1], record[2]));
        deliver();
        if (published < 0) {
            QCOMPARE(listener.permission.size(), 0);
        } else {
            QCOMPARE(listener.permission.size(), 1);
            const QVariantMap expected = published ? QVariantMap{{"flag", "show"}} : QVariantMap();
            QCOMPARE(listener.permission.first(), expected);
        }
        QTEST(m_chat->imStatus(), "statusAfter");
        QTEST(loads.count() > 0, "reloaded");
        QCOMPARE(bool(m_chat->chatWindow()), m_chat->imStatus() != 0);
    }

    // Waiting-room chat: the switch with chat on, or any message received since the load.
    void waitingRoomChat()
    {
        loadMeeting();
        QVERIFY(!m_chat->enableWaiterChatToHost());
        KyChatTest::setChat(QStringLiteral("on"), QStringLiteral("on"));
        QVERIFY(m_chat->enableWaiterChatToHost());
        m_chat->onUpdatePermission(KyChatTest::permission("on", "m-2", "on"));
        QVERIFY(!m_chat->enableWaiterChatToHost());
        m_chat->onMessageFromH5(message(0, "hi"));
        QVERIFY(m_chat->enableWaiterChatToHost());
        m_chat->closeIM();
        QVERIFY(!m_chat->enableWaiterChatToHost());
    }

    // While hidden a message is counted, the count is published twice (the state machine's change and the intake)
    // and the bubble is asked for, unless the meeting was joined for sharing, is on hold or is minimised. While
    // shown nothing happens.
    void messageIntake_data()
    {
        QTest::addColumn<int>("state"); // 0 hidden, 1 shown, 2 share-join, 3 on hold, 4 meeting window minimised
        QTest::addColumn<QList<int>>("unread");
        QTest::addColumn<QList<bool>>("bubble");
        QTest::newRow("hidden") << 0 << QList<int>{1, 1} << QList<bool>{true};
        QTest::newRow("shown") << 1 << QList<int>{} << QList<bool>{};
        QTest::newRow("share-join") << 2 << QList<int>{1, 1} << QList<bool>{};
        QTest::newRow("on hold") << 3 << QList<int>{1, 1} << QList<bool>{};
        QTest::newRow("minimised") << 4 << QList<int>{1, 1} << QList<bool>{};
    }

    void messageIntake()
    {
        QFETCH(int, state);
        loadMeeting();
        if (state == 1)
            m_chat->showIM();
        m_chat->setShareJoinMode(state == 2);
        if (state == 3) {
            m_chat->on_sigMediaOnhold(true);
            m_chat->on_sigMediaOnhold(false);
            m_chat->on_sigMediaOnhold(true);
        }
        m_chat->on_sigMeetingwindowMin(state == 4);
        deliver();
        ChatListener listener;
        const KyChatMessage before = m_chat->lastMessage();
        m_chat->onMessageFromH5(message(0, "hello"));
        deliver();
        QTEST(listener.unread, "unread");
        QTEST(listener.bubble, "bubble");
        QCOMPARE(m_chat->unreadCount(), state == 1 ? 0 : 1);
        QCOMPARE(m_chat->lastMessage().content, state == 1 ? before.content : QStringLiteral("hello"));
    }

    // A withdrawal with nothing unread leaves 0 (never a negative badge); text that is no JSON is an empty message.
    void withdrawalAtZero()
    {
        loadMeeting();
        ChatListener listener;
        m_chat->onWithdrawMsg(message(0, "gone", 0, 1));
        deliver();
        QCOMPARE(m_chat->unreadCount(), 0);
        QCOMPARE(listener.unread, QList<int>{0});
        QCOMPARE(m_chat->lastMessage().withdraw, 1);

        m_chat->onMessageFromH5(QStringLiteral("not json"));
        QCOMPARE(m_chat->unreadCount(), 1);
        QCOMPARE(m_chat->lastMessage().fromName, QString());
        QCOMPARE(m_chat->lastMessage().sendtime, 0ull);
    }

    // The showing and hiding paths end in the statuses the window reports.
    void showHideToggle()
    {
        loadMeeting();
        m_chat->toggleIM();
        QCOMPARE(m_chat->imStatus(), 2);
        QTRY_VERIFY(m_chat->chatWindow()->isVisible());
        m_chat->toggleIM();
        QCOMPARE(m_chat->imStatus(), 3); // hidden, then the window's own hide report
        QVERIFY(!m_chat->chatWindow()->isVisible());
        m_chat->loadAndToggleIM();
        QCOMPARE(m_chat->imStatus(), 2);
        // Put on hold: the window hides.
        m_chat->on_sigMediaOnhold(true);
        QVERIFY(m_chat->imStatus() != 2);
        m_chat->on_sigMediaOnhold(false);
    }

    // The preview text: emoticons, picture and file messages, line breaks, withdrawals, the addressee.
    void bubbleText_data()
    {
        QTest::addColumn<int>("msgType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("chatType");
        QTest::addColumn<int>("withdraw");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two emoticons") << 0 << "/::) hi /::)" << 0 << 0 << "对所有人说："
                                       << "[表情] hi [表情]";
        QTest::newRow("mixed emoticons") << 0 << "/:strong/:ok" << 1 << 0 << "对你说："
                                         << "[表情][表情]";
        QTest::newRow("unknown code") << 0 << "/:zzz" << 0 << 0 << "对所有人说："
                                      << "/:zzz";
        QTest::newRow("line break") << 0 << "first<br>second<br>third" << 0 << 0 << "对所有人说："
                                    << "first...";
        QTest::newRow("picture") << 1 << "http://x/p.png" << 0 << 0 << "对所有人说："
                                 << "[图片]";
        QTest::newRow("file") << 2 << "a.doc" << 0 << 0 << "对所有人说："
                              << "[文件]";
        QTest::newRow("other type") << 5 << "/::) raw" << 0 << 0 << "对所有人说："
                                    << "/::) raw";
        QTest::newRow("withdrawal") << 0 << "secret" << 1 << 1 << "撤回了一条消息"
                                    << "";
    }

    void bubbleText()
    {
        QFETCH(int, msgType);
        QFETCH(QString, content);
        QFETCH(int, chatType);
        QFETCH(int, withdraw);
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        loadMeeting();
        m_chat->onMessageFromH5(message(msgType, content, chatType, withdraw));
        m_chat->showBubble(&parent, QPoint(100, 500));
        IMBubbleView *bubble = m_chat->bubble();
        QVERIFY(bubble);
        QCOMPARE(bubble->name(), QStringLiteral("Alice"));
        QTEST(bubble->description(), "description");
        QTEST(bubble->content(), "shown");
        m_chat->closeBubble();
    }

    // The English interface translates the bubble's description but has no text of its own for a withdrawal: the
    // Chinese one shows.
    void bubbleTextInEnglish_data()
    {
        QTest::addColumn<int>("withdraw");
        QTest::addColumn<QString>("description");
        QTest::newRow("message") << 0 << "Talk to all:";
        QTest::newRow("withdrawal") << 1 << "撤回了一条消息";
    }

    void bubbleTextInEnglish()
    {
        QFETCH(int, withdraw);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        loadMeeting();
        m_chat->onMessageFromH5(message(0, "secret", 0, withdraw));
        m_chat->showBubble(&parent, QPoint(100, 500));
        IMBubbleView *bubble = m_chat->bubble();
        QVERIFY(bubble);
        const QString description = bubble->description();
        m_chat->closeBubble();
        QCoreApplication::removeTranslator(&english);
        QTEST(description, "description");
    }

    void emoticonCodesAreComplete()
    {
        const QStringList codes = IMBubbleView::emoticonCodes();
        QCOMPARE(codes.size(), 90);
        QCOMPARE(codes.first(), QStringLiteral("/::)"));
        QCOMPARE(codes.last(), QStringLiteral("/:ok"));
        for (const QString &code : codes)
            QVERIFY2(code.startsWith(QLatin1String("/:")), qPrintable(code));
    }

    // Centred on the anchor while the tool bar always shows (the default), else its bottom on it (real MMKV).
    void bubblePlacement_data()
    {
        QTest::addColumn<bool>("alwaysShow");
        QTest::newRow("tool bar always shown") << true;
        QTest::newRow("tool bar hides") << false;
    }

    void bubblePlacement()
    {
        QFETCH(bool, alwaysShow);
        KyCache::instance()->set(alwaysShow, KyCacheKeys::settingAlwaysShowToolbar());
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        loadMeeting();
        m_chat->onMessageFromH5(message(0, "hi"));
        const QPoint anchor(300, 520);
        m_chat->showBubble(&parent, anchor);
        IMBubbleView *bubble = m_chat->bubble();
        QVERIFY(bubble && bubble->isVisible());
        QCOMPARE(bubble->x(), anchor.x());
        // On the anchor (the tool bar's top edge) whether or not the bar always shows: never half behind it.
        QCOMPARE(bubble->y(), anchor.y() - bubble->height());

        // The meeting window's report for the chat bubble moves it; others are not for it.
        QuickApplication::publishEvent("sigHandleMeetingWindowBubblePos", Qt::AutoConnection, QPoint(10, 400),
                                       KyMK::KyMeetingBubbleTYPE_None);
        deliver();
        QCOMPARE(bubble->x(), anchor.x());
        QuickApplication::publishEvent("sigHandleMeetingWindowBubblePos", Qt::AutoConnection, QPoint(10, 400),
                                       KyMK::KyMeetingBubbleTYPE_IM);
        deliver();
        QCOMPARE(bubble->pos(), QPoint(10, 400 - bubble->height()));
        KyCache::instance()->set(true, KyCacheKeys::settingAlwaysShowToolbar());
    }

    // The timer, the more button, the hidden view and a click close it; a click also opens the chat.
    void bubbleCloses_data()
    {
        QTest::addColumn<int>("how"); // 0 timer, 1 more button, 2 other button, 3 hide view, 4 click
        QTest::newRow("after 3 s") << 0;
        QTest::newRow("more button") << 1;
        QTest::newRow("hide view") << 3;
        QTest::newRow("click") << 4;
    }

    void bubbleCloses()
    {
        QFETCH(int, how);
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        loadMeeting();
        m_chat->onMessageFromH5(message(0, "hi"));
        m_chat->showBubble(&parent, QPoint(100, 500));
        QPointer<IMBubbleView> bubble = m_chat->bubble();
        QVERIFY(bubble);
        switch (how) {
        case 0:
            QTRY_VERIFY_WITH_TIMEOUT(!m_chat->bubble(), IMManager::kBubbleTimeoutMs * 3);
            break;
        case 1:
            QuickApplication::publishEvent("sigToolBarClickEvent", Qt::AutoConnection, 2);
            deliver();
            QVERIFY(m_chat->bubble());
            QuickApplication::publishEvent("sigToolBarClickEvent", Qt::AutoConnection, 1);
            deliver();
            break;
        case 3:
            QuickApplication::publishEvent("sigMeetingwindowHideView", Qt::AutoConnection, true);
            deliver();
            break;
        case 4:
            QTest::mouseClick(bubble, Qt::LeftButton);
            QCOMPARE(m_chat->imStatus(), 2);
            QCOMPARE(m_chat->unreadCount(), 0);
            break;
        }
        QVERIFY(!m_chat->bubble());
        QTRY_VERIFY(!bubble);
    }

    // Shown chat: the bubble is made but neither filled nor shown.
    void bubbleWhileShown()
    {
        QWidget parent;
        parent.show();
        loadMeeting();
        m_chat->showIM();
        m_chat->showBubble(&parent, QPoint(10, 10));
        QVERIFY(m_chat->bubble());
        QVERIFY(!m_chat->bubble()->isVisible());
        QCOMPARE(m_chat->bubble()->name(), QString());
    }

    // The bubble's parent (a meeting-window widget) goes first: later messages and requests find no bubble.
    void bubbleParentDeleted()
    {
        auto *parent = new QWidget;
        parent->show();
        loadMeeting();
        m_chat->onMessageFromH5(message(0, "hi"));
        m_chat->showBubble(parent, QPoint(10, 300));
        QVERIFY(m_chat->bubble());
        delete parent;
        QVERIFY(!m_chat->bubble());
        m_chat->onMessageFromH5(message(0, "again"));
        QuickApplication::publishEvent("sigHandleMeetingWindowBubblePos", Qt::AutoConnection, QPoint(10, 400),
                                       KyMK::KyMeetingBubbleTYPE_IM);
        deliver();
        m_chat->closeBubble();
        QWidget next;
        next.show();
        m_chat->showBubble(&next, QPoint(10, 300));
        QCOMPARE(m_chat->bubble()->parentWidget(), &next);
        QCOMPARE(m_chat->bubble()->content(), QStringLiteral("again"));
    }
};

KY_TEST_MAIN(TestIMManager)
#include "tst_immanager.moc"
