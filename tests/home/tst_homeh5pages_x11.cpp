// The home window's H5 pages as a person sees them without a service: the simulated service's own bundles
// (scenario "h5Bundles") open in the pages, hosted in a test window, and a screenshot is kept beside the test
// ("homeh5pages.png").

#include "addressbookpage.h"
#include "kyuilanguage.h"
#include "apppaths.h"
#include "folderpage.h"
#include "homeh5kit.h"
#include "kyclienttest.h"
#include "kytest.h"
#include "kywebclick.h"
#include "kywebview.h"
#include "noticecenterweb.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>

using namespace HomeH5Kit;

// Opens the simulated service's bundles in the address book, folder and message pages and drives
// them through their web views. The macro on this line runs registerSchemes before main makes the
// application object. The start-up step then signs the demo in and waits for the server
// configuration, because the page addresses are read from it. The test loads the three pages,
// waits for each title before it looks at addresses or runs scripts, follows a message in and two
// clicks out, and ends with a screenshot.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

class TestHomeH5Pages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_bundles;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        PyxaSim::IPyxaSimControl *control = SimSdkFixture::control();
        QVERIFY(control);
        std::string error;
        QVERIFY2(control->loadScenario("{\"h5Bundles\": [7, 8, 11]}", &error), error.c_str());
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // Made before the sign-in, so that a configuration arriving at once is still counted.
        QSignalSpy serverConfig(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
        QTRY_VERIFY_WITH_TIMEOUT(serverConfig.count() > 0, 10000);
        // The client's own bundle folder is empty: the simulated service answers with its bundles.
        adaptor->setDynUpsModuleFilePath(AppPaths::dynUpsDir());
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        H5Manager::getInstance()->init();
        // canonicalPath() resolves links and is empty when the folder does not exist; the check
        // below then stops the run before a page is compared with a wrong prefix.
        m_bundles =
            QUrl::fromLocalFile(
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/simsdk-pages/bundles")).canonicalPath())
                .toString();
        QVERIFY(m_bundles.endsWith(QLatin1String("/simsdk-pages/bundles")));
    }

    void cleanupTestCase() { H5Manager::getInstance()->closeH5Window(); }

    void demoBundlesShowInThePages()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Home H5 pages"));
        window.setGeometry(20, 20, 1240, 640);
        auto *row = new QHBoxLayout(&window);
        const PyxaSDK::KyServerConfig config = PyxaSdkAdaptor::getInstance()->serverConfig();
        auto *contacts = new AddressBookPage(QString::fromUtf8(config.addressBookUrl.c_str()), &window);
        auto *folder = new FolderPage(QString::fromUtf8(config.cloudFolderUrl.c_str()), &window);
        row->addWidget(contacts);
        row->addWidget(folder);
        window.show();
        NoticeCenterWeb notices;
        notices.show();
        // With the geometry asked for, right() is 20 + 1240 - 1 = 1259, so the message window's
        // left edge goes to 819, over the right part of the host window.
        notices.move(window.geometry().right() - 440, 60);

        contacts->reload();
        folder->openFolder(true);
        notices.loadNotice(QStringLiteral("Message Center"), NoticeCenterWeb::NoticeAnnouncement);
        QVERIFY(waitForTitle(contacts->webView(), QStringLiteral("address book")));
        QVERIFY(waitForTitle(folder->webView(), QStringLiteral("cloud folder")));
        // The match stops at the question mark: the bundle and its page are fixed, the query
        // behind them is not checked here.
        QVERIFY(contacts->webView()->url().toString().startsWith(m_bundles + QStringLiteral("/7/contact/index.html?")));
        QVERIFY(waitForTitle(notices.webView(), QStringLiteral("message centre")));
        QVERIFY2(folder->webView()->url().toString().startsWith(m_bundles + QStringLiteral("/8/myFolder/index.html?")),
                 qPrintable(folder->webView()->url().toString()));
        QVERIFY(notices.webView()->url().toString().startsWith(m_bundles + QStringLiteral("/11/messageCenter/")));
        QVERIFY(notices.webView()->url().toString().endsWith(QLatin1String("#/announcement")));

        // The folder page shows the items of its address; the message page lists what it receives.
        QVERIFY(waitUntil([folder] {
            return evaluate(folder->webView(), "document.getElementById('items').textContent")
                .toString()
                .contains(QLatin1String("sort = cleanTime"));
        }));
        notices.messageWindowHeight(QStringLiteral("{\"msgType\":13}"), 2);
        // The page must have defined recvMessage before a message is sent to it. The count read
        // afterwards is 0 until the page has stored the message.
        QVERIFY(
            waitUntil([&notices] { return evaluate(notices.webView(), "typeof window.recvMessage") == "function"; }));
        notices.sendMessage(QStringLiteral("{\"msgType\":13,\"msgTitle\":\"Maintenance tonight\"}"));
        QVERIFY(waitUntil([&notices] { return evaluate(notices.webView(), "window.received.length").toInt() == 1; }));

        // The address book's host link becomes the host request.
        QSignalSpy compere(contacts, &AddressBookPage::sigCompereStart);
        QVERIFY(KyTest::clickElement(contacts->webView(), QStringLiteral("host")));
        QTRY_COMPARE_WITH_TIMEOUT(compere.count(), 1, kPageTimeoutMs);
        QCOMPARE(compere.first(),
                 (QVariantList{QStringLiteral("77"), QStringLiteral("9100001"), QStringLiteral("Weekly")}));
        // A click on a disabled button raises no event, so the button has to be enabled first or
        // the answer would never be sent.
        QVERIFY(waitUntil(
            [&notices] { return evaluate(notices.webView(), "document.getElementById('answer').disabled") == false; }));
        QSignalSpy answered(&notices, &NoticeCenterWeb::onReceiveH5Msg);
        notices.webView()->page()->runJavaScript(QStringLiteral("document.getElementById('answer').click();"));
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, kPageTimeoutMs);
        QCOMPARE(answered.first().first().toString(), QStringLiteral("{\"action\":\"readAll\"}"));

        // Leaves the pages time to paint what the last steps changed before the screen is copied.
        QTest::qWait(500);
        // Starts false, so a screenshot that was not written fails the test.
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("homeh5pages.png"), &saved);
        QVERIFY(saved);
    }
};

KY_TEST_MAIN(TestHomeH5Pages)
#include "tst_homeh5pages_x11.moc"
