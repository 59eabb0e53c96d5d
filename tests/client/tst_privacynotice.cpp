/*
 * Drives the consent notice shown at first start, from the rule that says whether it is due,
 * through its form and links, to what its two buttons do to the cache, the login window and the
 * event loop. The SDK is started and the cloud configuration loaded once, in initTestCase; init
 * then puts back what the tests share in this process: the stored acceptance, the kept launch
 * event, the caught links and the language. What the SDK was asked to do is read from the
 * simulator's call log through m_control. Qt Test runs the slots in the order they are declared,
 * and the test that shuts the SDK down relies on that.
 */
#include "kytest.h"

#include "apppaths.h"
#include "customprofile.h"
#include "events/kyeventbus.h"
#include "kyapplicationobserver.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kymeetingwindow.h"
#include "kystartup.h"
#include "loginwindow.h"
#include "privacynotice.h"
#include "pyxasdkadaptor.h"
#include "simcalls.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <memory>

// The privacy notice with the real cache, the cloud configuration read from a local file, and the login window
// beneath it; the SDK is the simulated one beside the test.
namespace {
// Four different addresses, so a mix-up of language or of document shows up as a failed
// comparison.
const QString kServiceZh = QStringLiteral("https://agree.example/service-zh");
const QString kServiceEn = QStringLiteral("https://agree.example/service-en");
const QString kPrivacyZh = QStringLiteral("https://agree.example/privacy-zh");
const QString kPrivacyEn = QStringLiteral("https://agree.example/privacy-en");
// The number and the name come back as the arguments of makeCall in the launch event test.
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=7788&displayName=Bob");

// The default of false makes a removed key, as init leaves it, read as not accepted.
bool privacyAccepted()
{
    return KyCache::instance()->getBool(KyCacheKeys::privacyDisplayed(), false);
}

void setLanguage(const QString &language)
{
    KyApplicationObserver::instance()->setUpNewTranslator(language, true);
}

// Finds a child at any depth by its object name in the form. The result is null when either the
// name or the type differs, and most callers use it unchecked, so renaming a widget in the form
// means changing the name here too.
template <typename T> T *part(QWidget *notice, const char *name)
{
    return notice->findChild<T *>(QLatin1String(name));
}

// Runs the event loop until the callback's clicks are done: returns true when something asked the application to
// quit within a second.
bool runUntilQuit(const std::function<void()> &act)
{
    // Both timers are bound to this object. When the loop ends early, its destruction cancels the
    // one-second timer, which would otherwise end the event loop of a later test.
    QObject context;
    // The action has to run inside the loop: a quit requested before exec() starts has no effect.
    QTimer::singleShot(0, &context, act);
    QTimer::singleShot(1000, &context, [] { QCoreApplication::exit(1); });
    // quit() ends the loop with 0 and the time limit ends it with 1, so the exit code tells the
    // two apart.
    return QApplication::exec() == 0;
}
} // namespace

// Stands in for the system's browser. QDesktopServices calls the handler by slot name, so open
// must stay a slot that takes one QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestPrivacyNotice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Registered as the https handler from initTestCase to cleanupTestCase; init empties its list.
    UrlCatcher m_urls;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // As in the serving instance: closing the last window does not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
        // Keeps the log inside the temporary directory, which is removed with the test object.
        configs.customLogDir = m_dir.filePath(QStringLiteral("log"));
        QCOMPARE(int(PyxaSdkAdaptor::getInstance()->init(configs)), 0);
        m_control = SimCalls::control();
        QVERIFY(m_control);

        QFile file(m_dir.filePath(QStringLiteral("all_config.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // showLicenseInfo is written as the string "true", not as a JSON boolean, since the rule
        // for showing the notice compares text.
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("serviceLicenseUrl"), kServiceZh},
                                             {QStringLiteral("serviceLicenseEnUrl"), kServiceEn},
                                             {QStringLiteral("privacyLicenseUrl"), kPrivacyZh},
                                             {QStringLiteral("privacyLicenseEnUrl"), kPrivacyEn},
                                             {QStringLiteral("showLicenseInfo"), QStringLiteral("true")}})
                       .toJson());
        // Closing flushes the text to disk before loadLocalJson reads the file.
        file.close();
        AppPaths::setApplicationDirForTesting(m_dir.path());
        KyCloudConfigPresenter::instance()->loadLocalJson();
        AppPaths::setApplicationDirForTesting(QString());
        // Shows that the values came from the file just written; the link tests depend on them.
        QCOMPARE(KyCloudConfigPresenter::instance()->value(QStringLiteral("serviceLicenseEnUrl")), kServiceEn);

        // All four addresses use https, so this one handler keeps a click from starting a real
        // browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Runs before each test function and, for the tests with a table, before each row.
    void init()
    {
        KyCache::instance()->remove(KyCacheKeys::privacyDisplayed());
        // A launch event kept from one test would still be waiting for the login window of the
        // next.
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
        m_urls.opened.clear();
        setLanguage(QStringLiteral("zh_CN"));
    }

    void cleanup()
    {
        // Closing a window does not delete it unless it was asked to, so the notices and login
        // windows a test left behind are removed here, also after a failed check.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<privacyNotice *>(window) || qobject_cast<LoginWindow *>(window))
                window->deleteLater();
        }
        // Carries out the deletions now, without waiting for an event loop, so the next test
        // starts without these windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void noticeIsDue_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("customType");
        QTest::addColumn<QString>("showLicenseInfo");
        QTest::addColumn<bool>("due");
        QTest::newRow("first start") << false << ""
                                     << "true" << true;
        QTest::newRow("accepted before") << true << ""
                                         << "true" << false;
        // The custom type is compared with case: "qorn" suppresses the notice, while "Qorn" in the
        // next row does not.
        QTest::newRow("custom type qorn") << false << "qorn"
                                          << "true" << false;
        QTest::newRow("other custom type") << false << "Qorn"
                                           << "true" << true;
        QTest::newRow("cloud value absent") << false << ""
                                            << "" << false;
        QTest::newRow("cloud value false") << false << ""
                                           << "false" << false;
        // Only the exact text "true" counts: neither other capitals nor a trailing space is
        // forgiven.
        QTest::newRow("cloud value TRUE") << false << ""
                                          << "TRUE" << false;
        QTest::newRow("cloud value padded") << false << ""
                                            << "true " << false;
    }

    void noticeIsDue()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, customType);
        QFETCH(QString, showLicenseInfo);
        QFETCH(bool, due);
        QCOMPARE(KyStartup::privacyNoticeDue(accepted, customType, showLicenseInfo), due);
    }

    // Uses the overload without arguments, which takes its inputs from the running program instead
    // of the table. Setting the stored flag alone turns the answer from due to not due.
    void noticeIsDueFromTheStoredFlag()
    {
        if (CustomProfile::instance()->customType() == QLatin1String("qorn"))
            QSKIP("this build never shows the notice");
        // Due because init removed the flag and the loaded configuration says "true".
        QVERIFY(KyStartup::privacyNoticeDue());
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        QVERIFY(!KyStartup::privacyNoticeDue());
        // The start-up path must follow the same rule: with the flag set it returns no notice.
        QVERIFY(!KyStartup::showFirstWindows().notice);
    }

    // A join link with a meeting number keeps the login window unseen at start-up, unless something asks for it
    // first; every other start shows it.
    void loginWindowUnseenForAJoinLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("privacyGate");
        QTest::addColumn<bool>("autoLogin");
        QTest::addColumn<bool>("unseen");
        QTest::newRow("join link") << kJoinUrl << false << false << true;
        QTest::newRow("work-app join link")
            << QStringLiteral("vantor://wxworklocal?number=7788") << false << false << true;
        // The same link as in the first row: a pending notice, or automatic sign-in in the next
        // row, is enough to have the window shown.
        QTest::newRow("join link, notice not accepted") << kJoinUrl << true << false << false;
        QTest::newRow("join link, automatic sign-in") << kJoinUrl << false << true << false;
        QTest::newRow("join link without number")
            << QStringLiteral("vantor://joinmeeting?displayName=Bob") << false << false << false;
        QTest::newRow("sign-on code") << QStringLiteral("vantor://thridauth?number=7788") << false << false << false;
        // Host and number match a join link here, so the scheme alone decides.
        QTest::newRow("other scheme") << QStringLiteral("https://joinmeeting?number=7788") << false << false << false;
        QTest::newRow("no argument") << QString() << false << false << false;
    }

    void loginWindowUnseenForAJoinLink()
    {
        QFETCH(QString, url);
        QFETCH(bool, privacyGate);
        QFETCH(bool, autoLogin);
        QFETCH(bool, unseen);
        QCOMPARE(KyStartup::loginWindowUnseen(url, privacyGate, autoLogin), unseen);
    }

    void formAndLinksFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<int>("cardHeight");
        // Both Chinese variants share one pair of addresses and the lower card; English takes the
        // other pair and a card 30 pixels higher.
        QTest::newRow("zh_CN") << "zh_CN" << kServiceZh << kPrivacyZh << 324;
        QTest::newRow("zh_TW") << "zh_TW" << kServiceZh << kPrivacyZh << 324;
        QTest::newRow("en_US") << "en_US" << kServiceEn << kPrivacyEn << 354;
    }

    void formAndLinksFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, service);
        QFETCH(QString, privacy);
        QFETCH(int, cardHeight);
        // Set before the notice is built, so this checks the form as first laid out;
        // languageSwitchResizesTheCard covers a later change.
        setLanguage(language);
        privacyNotice notice;

        QCOMPARE(notice.windowTitle(), UIConfig::instance()->appName());
        QVERIFY(notice.styleSheet().contains(QLatin1String("#truewidget")));
        QWidget *card = part<QWidget>(&notice, "truewidget");
        QCOMPARE(card->size(), QSize(520, cardHeight));
        // The window is 4 pixels larger than the card each way: 520 x 324 in Chinese gives 524 x
        // 328.
        QCOMPARE(notice.size(), QSize(524, cardHeight + 4));
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->blurRadius(), 10.0);
        QCOMPARE(shadow->offset(), QPointF(0, 0));
        // An alpha of 0x4D is 77 of 255, black at about 30 percent.
        QCOMPARE(shadow->color(), QColor(0, 0, 0, 0x4D));
        QVERIFY(part<QLabel>(&notice, "label_2")->text().startsWith(QLatin1String("<p style='line-height:20px'>")));
        QCOMPARE(part<QPushButton>(&notice, "bt_no")->size(), QSize(80, 32));
        QCOMPARE(part<QPushButton>(&notice, "bt_agree")->size(), QSize(80, 32));

        const QString html = part<QTextBrowser>(&notice, "textBrowser")->toHtml();
        QVERIFY2(html.contains(QStringLiteral("href=\"%1\"").arg(service)), qPrintable(html));
        QVERIFY(html.contains(QStringLiteral("href=\"%1\"").arg(privacy)));
        notice.onService();
        notice.onPrivacy();
        // The whole list is compared, so each slot must open exactly one address, the service one
        // first.
        QCOMPARE(m_urls.opened, (QList<QUrl>{QUrl(service), QUrl(privacy)}));
    }

    // The card's height follows a later language switch; the body keeps its links.
    void languageSwitchResizesTheCard()
    {
        // Built under the zh_CN that init set, so the card starts at the Chinese height.
        privacyNotice notice;
        auto *body = part<QTextBrowser>(&notice, "textBrowser");
        const QString text = body->toPlainText();
        // The bare "en" must give the same height as en_US.
        setLanguage(QStringLiteral("en"));
        // Polled, as the new height may arrive only with a later event.
        QTRY_COMPARE(part<QWidget>(&notice, "truewidget")->height(), 354);
        setLanguage(QStringLiteral("zh_TW"));
        QTRY_COMPARE(part<QWidget>(&notice, "truewidget")->height(), 324);
        QCOMPARE(body->toPlainText(), text);
        QVERIFY(body->toHtml().contains(kServiceZh));
    }

    void cloudUpdatesRebuildTheBodyForTheirKeysOnly()
    {
        privacyNotice notice;
        auto *body = part<QTextBrowser>(&notice, "textBrowser");
        // The marker stands in for the built body: as long as it is there, nothing has rebuilt the
        // text.
        body->setPlainText(QStringLiteral("marker"));
        notice.onCloudConfigChanged({{QStringLiteral("showChat"), QStringLiteral("false")}});
        QCOMPARE(body->toPlainText(), QStringLiteral("marker"));

        notice.onCloudConfigChanged({{QStringLiteral("privacyLicenseUrl"), kPrivacyZh}});
        notice.onCloudConfigChanged({{QStringLiteral("serviceLicenseEnUrl"), kServiceEn}});
        // The marker held no link, so finding this address means the body was built again, in the
        // Chinese that is still set.
        QVERIFY(body->toHtml().contains(kServiceZh));
        // The browser must not follow links by itself, or a click would be handled there as well
        // as by the notice.
        QVERIFY(!body->openLinks());
        QVERIFY(!body->openExternalLinks());
        // However often the body was rebuilt, a click opens the link once, in the system's handler.
        emit body->anchorClicked(QUrl(kServiceZh));
        QCOMPARE(m_urls.opened, QList<QUrl>{QUrl(kServiceZh)});
    }

    // Tries both ways to a selection, from code and by dragging the mouse.
    void bodyKeepsNoSelection()
    {
        privacyNotice notice;
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        auto *body = part<QTextBrowser>(&notice, "textBrowser");
        QCOMPARE(body->focusPolicy(), Qt::NoFocus);
        body->selectAll();
        QVERIFY(!body->textCursor().hasSelection());

        QWidget *viewport = body->viewport();
        // The drag runs from the top left to the right edge at half height, so it crosses several
        // lines of text.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
        QTest::mouseMove(viewport, QPoint(viewport->width() - 5, viewport->height() / 2));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                            QPoint(viewport->width() - 5, viewport->height() / 2));
        QVERIFY(!body->textCursor().hasSelection());
    }

    void answers_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("agree") << true << true;
        QTest::newRow("agree without callback") << true << false;
        QTest::newRow("refuse") << false << true;
        QTest::newRow("refuse without callback") << false << false;
    }

    // Agree stores the acceptance and reports true; refuse reports false and quits. Either way the notice closes.
    void answers()
    {
        QFETCH(bool, agree);
        QFETCH(bool, withCallback);
        // On the heap because WA_DeleteOnClose deletes the notice when it closes; the guard turns
        // null once that has happened.
        auto *notice = new privacyNotice;
        notice->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<privacyNotice> guard(notice);
        QList<bool> reported;
        if (withCallback)
            notice->setCallback([&reported](bool agreed) { reported.append(agreed); });
        notice->show();

        QPushButton *button = part<QPushButton>(notice, agree ? "bt_agree" : "bt_no");
        // After agreeing nothing quits, so those rows wait out the full second and get false.
        const bool quit = runUntilQuit([button] { QTest::mouseClick(button, Qt::LeftButton); });

        QCOMPARE(quit, !agree);
        QCOMPARE(privacyAccepted(), agree);
        // Comparing the list also catches a callback that is called twice.
        QCOMPARE(reported, withCallback ? QList<bool>{agree} : QList<bool>());
        // After a refusal the loop may end before the deferred deletion has run, so it is carried
        // out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // The launch event reaches the login window while the notice is up: it is kept, nothing is joined; agreeing
    // hands it over and the link's number is joined at once.
    void agreeHandsTheWaitingLaunchEventToTheLoginWindow()
    {
        // The test owns the event and keeps it alive to the end of the function; publish gets the
        // bare pointer.
        const std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(kJoinUrl));
        // Published before any window exists, so the login window can only get it because the bus
        // keeps it.
        KyEventBus::instance()->publish(event.get());
        m_control->clearCallLog();

        const KyStartup::FirstWindows windows = KyStartup::showFirstWindows();
        QVERIFY(windows.notice);
        QVERIFY(windows.login && windows.login->isVisible());
        QCOMPARE(windows.notice->windowModality(), Qt::ApplicationModal);
        QVERIFY(windows.notice->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(windows.notice->windowFlags() & Qt::FramelessWindowHint);
        // The login window's own log line is the sign that the event reached it; without waiting
        // for it, the missing call below would prove nothing.
        const auto received = [this] {
            return SimCalls::indexOf(SimCalls::fromControl(m_control), QStringLiteral("log"),
                                     QStringLiteral("UI scheme: LoginWindow::eventFilter type: 1002 awake:1002")) >= 0;
        };
        QTRY_VERIFY(received());
        QVERIFY(m_control->sync(5000));
        QCOMPARE(SimCalls::indexOf(SimCalls::fromControl(m_control), QStringLiteral("makeCall")), -1);
        // Still on the bus: the login window saw the event but did not use it up.
        QVERIFY(KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType));

        QTest::mouseClick(part<QPushButton>(windows.notice, "bt_agree"), Qt::LeftButton);
        // Checked without waiting, so the acceptance must be stored by the time the click returns.
        QVERIFY(privacyAccepted());
        // The join-by-link window signs in anonymously, then the login window places the call.
        QTRY_VERIFY_WITH_TIMEOUT(SimCalls::indexOf(SimCalls::fromControl(m_control), QStringLiteral("makeCall")) >= 0,
                                 10000);
        const QList<SimCalls::Call> calls = SimCalls::fromControl(m_control);
        const SimCalls::Call &call = calls.at(SimCalls::indexOf(calls, QStringLiteral("makeCall")));
        QCOMPARE(call.arguments.value(QStringLiteral("number")).toString(), QStringLiteral("7788"));
        QCOMPARE(call.arguments.value(QStringLiteral("displayName")).toString(), QStringLiteral("Bob"));
        // The login window makes way for the meeting.
        QVERIFY(!windows.login->isVisible());
        // The meeting is still open here, and cleanup looks only for notices and login windows.
        windows.login->meetingFacade()->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
    }

    // Last: the shut-down ends the SDK of this process.
    void refuseClosesTheLoginWindowAndQuitsThroughTheShutDown()
    {
        const KyStartup::FirstWindows windows = KyStartup::showFirstWindows();
        QVERIFY(windows.notice);
        QPushButton *refuse = part<QPushButton>(windows.notice, "bt_no");
        // Closing windows does not end the application in this test, so the quit must come from
        // the refusal itself.
        QVERIFY(runUntilQuit([refuse] { QTest::mouseClick(refuse, Qt::LeftButton); }));
        QVERIFY(windows.login && windows.login->isHidden());
        QVERIFY(!privacyAccepted());

        // Cleared after the refusal, so the log holds only what the shut-down does.
        m_control->clearCallLog();
        KyStartup::shutDown();
        const QList<SimCalls::Call> calls = SimCalls::fromControl(m_control);
        const int upgrade = SimCalls::indexOf(calls, QStringLiteral("log"), QStringLiteral("UI DialogContext::close"));
        const int h5 = SimCalls::indexOf(calls, QStringLiteral("log"), QStringLiteral("UI H5Manager::closeH5Window"));
        const int sdk = SimCalls::indexOf(calls, QStringLiteral("shutdown"));
        // A missing entry has index -1, so the chain fails for an absent step as well as for a
        // wrong order: with upgrade at 0 and h5 at -1, upgrade < h5 is false.
        QVERIFY(upgrade >= 0 && upgrade < h5 && h5 < sdk);
        // Nothing may call the SDK once it has been shut down.
        QCOMPARE(sdk, calls.size() - 1);
    }
};

// The moc output is included after this because the Q_OBJECT classes are defined in this source
// file and not in a header.
KY_TEST_MAIN(TestPrivacyNotice)
#include "tst_privacynotice.moc"
