// The client's URL schemes without a browser: what MySchemeHandler makes of a request's address, and what the H5
// manager does with the actions (the stored mute default, the system browser, the preview window).

#include "h5manager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "kyvideopreviewwindow.h"
#include "myschemehandler.h"
#include "uiconfig.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

namespace {
// Every signal of the handler as one line "name|arg|arg...".
class SignalRecorder : public QObject
{
public:
    // One entry per emission, in the order they came. Tests compare the whole list, so an extra,
    // missing or reordered signal fails as surely as a wrong argument.
    QStringList lines;

    explicit SignalRecorder(MySchemeHandler *h)
    {
        // The connections below copy this lambda, because the local is gone once the constructor
        // returns. An empty argument still leaves its bar: a meeting start without an id reads
        // "sigMeetingStart|123|".
        const auto add = [this](const QStringList &parts) { lines << parts.join(QLatin1Char('|')); };
        connect(h, &MySchemeHandler::sigMeetingStart, this, [add](const QString &n, const QString &id) {
            add({"sigMeetingStart", n, id});
        });
        // The id comes first here and the number second, the reverse of sigMeetingStart above.
        connect(h, &MySchemeHandler::sigCompereStart, this,
                [add](const QString &id, const QString &n, const QString &t) {
                    add({"sigCompereStart", id, n, t});
                });
        connect(h, &MySchemeHandler::sigFileDownloadUrl, this, [add](const QString &u) {
            add({"sigFileDownloadUrl", u});
        });
        connect(h, &MySchemeHandler::sigVideoPreview, this, [add](const QString &u) { add({"sigVideoPreview", u}); });
        connect(h, &MySchemeHandler::sigThirdLogin, this, [add](const QString &u) { add({"sigThirdLogin", u}); });
        connect(h, &MySchemeHandler::sigLiveStart, this, [add](const QString &u) { add({"sigLiveStart", u}); });
        connect(h, &MySchemeHandler::sigLiveCompereStart, this, [add](const QString &u) {
            add({"sigLiveCompereStart", u});
        });
        connect(h, &MySchemeHandler::sigLivePlayback, this, [add](const QString &u) { add({"sigLivePlayback", u}); });
        connect(h, &MySchemeHandler::sigNoticeParentCallback, this,
                [add](const QString &u, const QString &c, const QString &f) {
                    add({"sigNoticeParentCallback", u, c, f});
                });
        connect(h, &MySchemeHandler::sigAnnouncementWebHeight, this, [add](int height) {
            add({"sigAnnouncementWebHeight", QString::number(height)});
        });
        connect(h, &MySchemeHandler::sigOpenNotificationCenter, this, [add] { add({"sigOpenNotificationCenter"}); });
    }
};

// A preview window that records what the manager asks of it.
class FakePreviewWindow : public KyVideoPreviewWindow
{
public:
    // Counts constructions across all instances, which is how the test tells a reused window from
    // a new one.
    static int created;
    QStringList loaded;
    QList<int> widths;
    QList<int> heights;

    FakePreviewWindow() { ++created; }
    void loadUrl(const QString &url) override { loaded << url; }
    void resizeWidthWithinScreen(int width) override { widths << width; }
    void resizeHeightWithinScreen(int height) override { heights << height; }

protected:
    // The signal goes out while close() is still running, after the base class has dealt with the
    // event, so a directly connected manager has reacted by the time close() returns.
    void closeEvent(QCloseEvent *event) override
    {
        KyVideoPreviewWindow::closeEvent(event);
        emit closeWindow();
    }
};
int FakePreviewWindow::created = 0;

// Addresses the system would be asked to open, by scheme.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this by its name "open", so it must remain a slot taking one QUrl.
    void open(const QUrl &url) { urls << url; }
};

QString base64(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toBase64());
}
} // namespace

// The cases share the H5Manager and KyCache singletons, so a case that depends on their state sets
// that state itself before it checks anything.
class TestMySchemeHandler : public QObject
{
    Q_OBJECT

    OpenedUrls m_opened;

private slots:
    void initTestCase()
    {
        // The user's store is opened before any case runs, since the mute default is written to
        // the cache and read back later.
        KyCache::instance()->openUserStore(4242);
        // The schemes that must never be opened are taken over too. A wrong opening then shows up
        // in m_opened instead of starting a program on the test machine.
        for (const char *scheme : {"http", "https", "file", "ms-settings"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_opened, "open");
    }

    // The handlers point at a member of this object, so they are removed before it is destroyed.
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file", "ms-settings"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Each row gives an address and the complete list of signals it must cause. An empty list
    // means the handler has to stay silent.
    void addressesBecomeSignals_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("emitted");
        const QString live = QStringLiteral("zelvo-call://join?pyxaNumber=123&livingNo=9");
        // One address causes two signals, and the order counts: first the live start with the
        // whole address, then the meeting start with pyxaNumber and an empty id.
        QTest::newRow("live call") << live << QStringList{"sigLiveStart|" + live, "sigMeetingStart|123|"};
        // The country code goes directly in front of the number: 0086 and 555 become 0086555.
        QTest::newRow("call with country code")
            << "vantor://call?number=555&cCode=0086&scheduledMeetingId=77" << QStringList{"sigMeetingStart|0086555|77"};
        // Without a number the account stands in for it, passed on with its key as "uid=42". The
        // item after it is dropped.
        QTest::newRow("call by account") << "vantor://call?uid=42&from=list" << QStringList{"sigMeetingStart|uid=42|"};
        QTest::newRow("host meeting") << "vantor://hostmeeting?number=9&scheduledMeetingId=5&title=abc"
                                      << QStringList{"sigCompereStart|5|9|abc"};
        // %26 is an encoded '&', so items must be split before they are decoded. Decoding first
        // would cut the title down to "R".
        QTest::newRow("host meeting, title decoded and not last")
            << "vantor://hostmeeting?number=9&title=R%26D%20review&scheduledMeetingId=5"
            << QStringList{"sigCompereStart|5|9|R&D review"};
        QTest::newRow("host meeting without number")
            << "vantor://hostmeeting?scheduledMeetingId=5&title=abc" << QStringList{};
        // This scheme names the number conferenceRoomNumber, yet ends in the same signal as
        // hostmeeting.
        QTest::newRow("control meeting")
            << "zelvo-controlmeeting://open?conferenceRoomNumber=8&scheduledMeetingId=3&title=T"
            << QStringList{"sigCompereStart|3|8|T"};
        const QString notice = QStringLiteral("vantor://noticeparent?callback=cb&fromPage=p");
        QTest::newRow("notice parent") << notice << QStringList{"sigNoticeParentCallback|" + notice + "|cb|p"};
        // "call" inside another action's text is no call.
        QTest::newRow("callback item of another action")
            << "vantor://folder?callback=recall&number=555" << QStringList{};
        QTest::newRow("announcement height")
            << "vantor://notice-center?height=120" << QStringList{"sigAnnouncementWebHeight|120"};
        // A height that can't be read is still reported, as 0, rather than swallowed.
        QTest::newRow("announcement height not a number")
            << "vantor://notice-center?height=abc" << QStringList{"sigAnnouncementWebHeight|0"};
        QTest::newRow("open message") << "vantor://open-message" << QStringList{"sigOpenNotificationCenter"};
        // The spelling "thridauth" is part of the address being matched; correcting it here would
        // make it another action.
        const QString third = QStringLiteral("vantor://thridauth?code=x1&type=wx");
        QTest::newRow("third-party login") << third << QStringList{"sigThirdLogin|" + third};
        // The receiver gets the decoded address with its own query intact. The + binds tighter
        // than <<, so the address is joined before it enters the row.
        QTest::newRow("file download") << "vantor://openbrowser?url=" + base64("https://files.example/a.pdf?s=1")
                                       << QStringList{"sigFileDownloadUrl|https://files.example/a.pdf?s=1"};
        QTest::newRow("video preview") << "zelvo-open://open?url=" + base64("https://v.example/p?customWidth=640")
                                       << QStringList{"sigVideoPreview|https://v.example/p?customWidth=640"};
        // Scheme and payload would do for a preview; the host alone makes the handler ignore it.
        QTest::newRow("video preview of another host")
            << "zelvo-open://other?url=" + base64("https://v.example/p") << QStringList{};
        const QString compere = QStringLiteral("zelvo-controllive://open?liveId=7");
        QTest::newRow("live console") << compere << QStringList{"sigLiveCompereStart|" + compere};
        const QString playback = QStringLiteral("zelvo-playback://pyxaaction/?m=abc");
        QTest::newRow("playback") << playback << QStringList{"sigLivePlayback|" + playback};
        QTest::newRow("close scheme") << "zelvo-close://close?number=1" << QStringList{};
        QTest::newRow("unknown action") << "vantor://nothing?number=1" << QStringList{};
    }

    // The list is compared as soon as handleRequest returns, with no event loop in between, so the
    // handler must emit during the call. The recorder is declared after the handler and is
    // therefore destroyed first.
    void addressesBecomeSignals()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, emitted);
        MySchemeHandler handler;
        SignalRecorder recorder(&handler);
        const QUrl address(url);
        handler.handleRequest(address, address.scheme().toUtf8());
        QCOMPARE(recorder.lines, emitted);
    }

    void meetingStartStoresTheMuteDefault()
    {
        const QString key = KyCacheKeys::settingUseMicCameraMuteDefault();
        // Starts from false so that a true left by an earlier run can't satisfy the check at the
        // end. That check also defaults to false, so a missing key fails too.
        KyCache::instance()->set(false, key);
        QSignalSpy started(H5Manager::getInstance(), &H5Manager::sigMeetingStart);
        H5Manager::getInstance()->onMeetingStart(QStringLiteral("0086555"), QStringLiteral("77"));
        QCOMPARE(started.count(), 1);
        // The outer parentheses keep the comma between the braces from being read as another macro
        // argument.
        QCOMPARE(started.first(), (QVariantList{QStringLiteral("0086555"), QStringLiteral("77")}));
        QVERIFY(KyCache::instance()->getBool(key, false));
    }

    // Only web addresses reach the system's browser: file: and other protocol handlers would run local programs.
    void downloadsOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://files.example/a.pdf" << true;
        QTest::newRow("http") << "http://files.example/a.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("protocol handler") << "ms-settings:privacy" << false;
        QTest::newRow("no scheme") << "/usr/bin/xterm" << false;
    }

    void downloadsOpenOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        // The recorder is shared by all rows, so addresses opened by the previous row are dropped
        // first.
        m_opened.urls.clear();
        H5Manager::getInstance()->onFileDownloadUrl(url);
        QCOMPARE(m_opened.urls, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    // Follows one window through its life: none without a factory, none for refused addresses,
    // then created, reused, closed by the user, replaced, and finally closed by the manager. The
    // steps build on each other, so their order matters.
    void previewWindowIsReusedAndForgottenWhenClosed()
    {
        H5Manager *manager = H5Manager::getInstance();
        manager->onVideoPreview(QStringLiteral("https://v.example/a"));
        QVERIFY(!manager->videoPreviewWindow());

        KyVideoPreviewWindow::setFactory([] { return new FakePreviewWindow; });
        FakePreviewWindow::created = 0;
        // A page names the address: only a page of the service's host opens the window.
        UIConfig::instance()->host = QStringLiteral("v.example");
        // Each address breaks one condition or more: another host, a local file, and the right
        // host under a scheme that is not a web one.
        for (const char *other : {"https://elsewhere.example/a", "file:///etc/passwd", "ftp://v.example/a"}) {
            manager->onVideoPreview(QLatin1String(other));
            QVERIFY(!manager->videoPreviewWindow());
        }
        // Catches a window that was made and thrown away at once, which the null pointer above
        // would not reveal.
        QCOMPARE(FakePreviewWindow::created, 0);
        manager->onVideoPreview(QStringLiteral("https://v.example/a?customWidth=640"));
        // The cast holds because the factory set above returns nothing but FakePreviewWindow.
        QPointer<FakePreviewWindow> first = static_cast<FakePreviewWindow *>(manager->videoPreviewWindow());
        QVERIFY(first);
        QCOMPARE(first->widths, QList<int>{640});
        QVERIFY(first->heights.isEmpty());
        // The window is not shown within the call itself. The next line runs the event loop until
        // it appears.
        QVERIFY(!first->isVisible());
        QTRY_VERIFY(first->isVisible());

        manager->onVideoPreview(QStringLiteral("https://v.example/b?customWidth=320&customHeight=200"));
        QCOMPARE(FakePreviewWindow::created, 1);
        QCOMPARE(manager->videoPreviewWindow(), first.data());
        QCOMPARE(first->loaded, (QStringList{"https://v.example/a?customWidth=640",
                                             "https://v.example/b?customWidth=320&customHeight=200"}));
        QCOMPARE(first->widths, (QList<int>{640, 320}));
        QCOMPARE(first->heights, QList<int>{200});

        // Closed by the user: forgotten; the next preview makes a new window.
        first->close();
        QVERIFY(!manager->videoPreviewWindow());
        // Once forgotten, the window is no longer the manager's to delete, so the test does it.
        // Had it gone already, the QPointer would yield null and the delete would do nothing.
        delete first.data();
        manager->onVideoPreview(QStringLiteral("https://v.example/c"));
        QCOMPARE(FakePreviewWindow::created, 2);
        QPointer<KyVideoPreviewWindow> second = manager->videoPreviewWindow();
        manager->closeVideoPreview();
        // No events are processed in between, so closeVideoPreview must destroy the window before
        // it returns, not merely schedule it.
        QVERIFY(!second);
        QVERIFY(!manager->videoPreviewWindow());
        // The factory is static and outlives this case, so it is put back to none, the state the
        // first check relied on.
        KyVideoPreviewWindow::setFactory(nullptr);
    }
};

KY_TEST_MAIN(TestMySchemeHandler)
#include "tst_myschemehandler.moc"
