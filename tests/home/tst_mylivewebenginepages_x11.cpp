// The link-routing pages of the service's home pages in a real browser: links that a loopback page opens reach the
// owner as signals, are refused or load, as each page's rule says. Reported addresses that are not decoded are the
// URL's default text form. A recording subclass notes every decision, so
// that a silently refused link is seen to be decided.

#include "h5manager.h"
#include "kyclientschemes.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebclick.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "myliveh5webenginepage.h"
#include "mylivewebenginepage.h"
#include "uiconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {
constexpr int kPageTimeoutMs = 20000;

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

// Notes each navigation decision of the page under test (address, accepted).
template <typename Page> class Recording : public Page
{
public:
    using Page::Page;
    QList<QPair<QString, bool>> decisions;

    // The browser may write the address in another but equal form.
    bool decided(const QString &link) const
    {
        for (const auto &decision : decisions) {
            if (QUrl(decision.first) == QUrl(link))
                return true;
        }
        return false;
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) override
    {
        const bool accepted = Page::acceptNavigationRequest(url, type, isMainFrame);
        decisions.append({url.toString(), accepted});
        return accepted;
    }
};

// A shown widget with a KyWebView whose page is the page under test, as the owners install theirs.
template <typename Page> struct Host
{
    QWidget widget;
    KyWebView *view = nullptr;
    Recording<Page> *page = nullptr;

    Host()
    {
        widget.resize(800, 600);
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new KyWebView(&widget, nullptr);
        page = new Recording<Page>(view);
        view->setPage(page);
        layout->addWidget(view);
        widget.show();
    }
};

const QByteArray kStartPage = "<!DOCTYPE html><html><head><title>start</title></head><body>start</body></html>";
const QByteArray kTargetPage = "<!DOCTYPE html><html><head><title>target</title></head><body>target</body></html>";
} // namespace

class TestMyLiveWebEnginePages : public QObject
{
    Q_OBJECT

    KyTestPageServer m_server;

    // The link with "@" standing for the loopback server's address, "!" for the same server under another origin.
    QString link(QString text) const
    {
        const QString server = m_server.url(QString());
        text.replace(QLatin1Char('!'), QString(server).replace(QLatin1String("127.0.0.1"), QLatin1String("localhost")));
        return text.replace(QLatin1Char('@'), server);
    }

    template <typename Page> bool openStart(Host<Page> &host)
    {
        host.view->load(QUrl(m_server.url(QStringLiteral("/start.html"))));
        return QTest::qWaitFor([&] { return host.view->title() == QLatin1String("start"); }, kPageTimeoutMs);
    }

    // The page's own script (`frame` false) or a frame of another origin inside it navigates to the address,
    // with no click of the person.
    template <typename Page> bool navigateWithoutClick(Host<Page> &host, const QString &target, bool frame)
    {
        const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{target}).toJson(QJsonDocument::Compact));
        if (frame) {
            const QString foreign = link(QStringLiteral("!/plain.html"));
            host.page->runJavaScript(QStringLiteral("var f = document.createElement('iframe'); f.src = '%1';"
                                                    " f.onload = function () { f.contentWindow.location = %2[0]; };"
                                                    " document.body.appendChild(f);")
                                         .arg(foreign, quoted));
        } else {
            host.page->runJavaScript(QStringLiteral("location.href = %1[0];").arg(quoted));
        }
        return QTest::qWaitFor([&] { return host.page->decided(target); }, kPageTimeoutMs);
    }

    // How often a page of the class, shown with the start page, sends `signal` when its script or a frame of another
    // origin navigates to the address; -1 when the page did not load or the navigation was never decided.
    template <typename Page, typename Signal> int emittedWithoutClick(const QString &target, bool frame, Signal signal)
    {
        Host<Page> host;
        if (!openStart(host))
            return -1;
        QSignalSpy spy(host.page, signal);
        if (!navigateWithoutClick(host, target, frame))
            return -1;
        QTest::qWait(200);
        return spy.count();
    }

    // The person follows a link of the page to the address; what the page claimed has met its request.
    template <typename Page> bool follow(Host<Page> &host, const QString &target)
    {
        if (!KyTest::clickLink(host.view, target))
            return false;
        if (!QTest::qWaitFor([&] { return host.page->decided(target); }, kPageTimeoutMs))
            return false;
        const bool met =
            QTest::qWaitFor([&] { return host.page->navigationGate()->pendingClaims() == 0; }, kPageTimeoutMs);
        // The action runs on the next turn of the event loop, and a stopped message's end reaches the filter.
        QTest::qWait(200);
        return met;
    }

private slots:
    void initTestCase()
    {
        m_server.setPage(QStringLiteral("/start.html"), kStartPage);
        for (const char *path : {"/live/liveVideo/pcclient/manage", "/live/liveVideo/x/tempinvicationcodes",
                                 "/live/liveVideo/x/liveinvitationcodes", "/other/tempinvicationcodes", "/plain.html",
                                 "/nop/live/chat", "/app/build/chat"})
            m_server.setPage(QLatin1String(path), kTargetPage);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // The loopback server is the service; "localhost" stands for another origin.
        UIConfig::instance()->host = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        // The client's schemes get their handler, as at start-up.
        H5Manager::getInstance()->init();
    }

    void liveRouting_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("download");
        QTest::addColumn<bool>("loads");
        QTest::newRow("call link, decoded") << "vantor://call?number=123&name=%E5%BC%A0%20san"
                                            << "vantor://call?number=123&name=张 san"
                                            << "" << false;
        QTest::newRow("host link") << "vantor://hostmeeting?number=9200001&id=9"
                                   << "vantor://hostmeeting?number=9200001&id=9"
                                   << "" << false;
        QTest::newRow("own room link") << "vantor://calluserroom?uid=123"
                                       << "vantor://calluserroom?uid=123"
                                       << "" << false;
        QTest::newRow("live console before the invitation rule") << "@/live/liveVideo/pcclient/manage?t=a%26b"
                                                                 << "@/live/liveVideo/pcclient/manage?t=a&b"
                                                                 << "" << false;
        QTest::newRow("log ping") << "vantor://log?tag=nop"
                                  << ""
                                  << "" << false;
        QTest::newRow("temporary invitation codes") << "@/live/liveVideo/x/tempinvicationcodes?n=a%20b"
                                                    << ""
                                                    << "@/live/liveVideo/x/tempinvicationcodes?n=a%20b" << true;
        QTest::newRow("live invitation codes") << "@/live/liveVideo/x/liveinvitationcodes"
                                               << ""
                                               << "@/live/liveVideo/x/liveinvitationcodes" << true;
        QTest::newRow("invitation file outside the live pages") << "@/other/tempinvicationcodes"
                                                                << ""
                                                                << "" << true;
        QTest::newRow("ordinary page") << "@/plain.html"
                                       << ""
                                       << "" << true;
    }

    void liveRouting()
    {
        QFETCH(QString, target);
        QFETCH(QString, opened);
        QFETCH(QString, download);
        QFETCH(bool, loads);
        target = link(target);
        Host<MyLiveWebEnginePage> host;
        QVERIFY(openStart(host));
        QSignalSpy opens(host.page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window);
        QSignalSpy downloads(host.page, &MyLiveWebEnginePage::sigDownloadInvitationCodes);
        QSignalSpy finished(host.view, &KyWebView::sigLoadFinished);
        QVERIFY(follow(host, target));

        QCOMPARE(opens.count(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(opens.first().first().toString(), link(opened));
        QCOMPARE(downloads.count(), download.isEmpty() ? 0 : 1);
        if (!download.isEmpty())
            QCOMPARE(downloads.first().first().toString(), QUrl(link(download)).toString());
        QCOMPARE(host.page->decisions.last().second, loads);
        if (loads) {
            QTRY_COMPARE_WITH_TIMEOUT(host.view->title(), QStringLiteral("target"), kPageTimeoutMs);
            // The view's own filter stays out: the finished load is reported.
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kPageTimeoutMs);
            QVERIFY(host.page->isAcceptedRequest());
        } else {
            QCOMPARE(host.view->url().path(), QStringLiteral("/start.html"));
            QCOMPARE(host.view->title(), QStringLiteral("start"));
        }
    }

    // An invitation-code file is downloaded only on the person's click: not when the page's script or a frame of
    // another origin navigates there.
    void invitationCodesNeedAClick_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::newRow("the page's script") << false;
        QTest::newRow("a frame of another origin") << true;
    }

    void invitationCodesNeedAClick()
    {
        QFETCH(bool, frame);
        const QString target = link(QStringLiteral("@/live/liveVideo/x/tempinvicationcodes"));
        QCOMPARE(
            emittedWithoutClick<MyLiveWebEnginePage>(target, frame, &MyLiveWebEnginePage::sigDownloadInvitationCodes),
            0);
    }

    void consoleChatLinks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("reported");
        QTest::newRow("chat of the console") << "@/nop/live/chat?room=1%202" << true;
        QTest::newRow("chat of a build") << "@/app/build/chat" << true;
        QTest::newRow("other page") << "@/plain.html" << false;
        // The live-management address is built on the chat address, with the account's key.
        QTest::newRow("chat on another origin") << "!/nop/live/chat?room=1" << false;
    }

    // Every link of the live console loads; a chat link is also reported, not decoded.
    void consoleChatLinks()
    {
        QFETCH(QString, target);
        QFETCH(bool, reported);
        target = link(target);
        Host<MyLiveH5WebEnginePage> host;
        QVERIFY(openStart(host));
        QSignalSpy chats(host.page, &MyLiveH5WebEnginePage::sigSetLiveManagerUrl);
        QVERIFY(follow(host, target));
        QVERIFY(host.page->decisions.last().second);
        QCOMPARE(chats.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(chats.first().first().toString(), QUrl(target).toString());
        QTRY_COMPARE_WITH_TIMEOUT(host.view->title(), QStringLiteral("target"), kPageTimeoutMs);
    }

    // A frame of another origin inside the console names the console's own chat address: not reported.
    void consoleChatLinkOfAFrame()
    {
        const QString target = link(QStringLiteral("@/nop/live/chat?room=3"));
        QCOMPARE(emittedWithoutClick<MyLiveH5WebEnginePage>(target, true, &MyLiveH5WebEnginePage::sigSetLiveManagerUrl),
                 0);
    }
};

KY_TEST_MAIN(TestMyLiveWebEnginePages)
#include "tst_mylivewebenginepages_x11.moc"
