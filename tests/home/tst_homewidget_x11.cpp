// The home window against the simulated SDK after the demo's sign-in (real cache, real cloud presenter, the web
// pages in a real browser on an X server): what construction asks of the service and where the pages sit, the
// switches of the module bar and the two lists, the settings stack's bookkeeping, the visibility of the modules by
// the cloud and the client configuration, the course entry, the debugging gestures and the window's lifetime.

#include "acestatisticsdialog.h"
#include "addressbookpage.h"
#include "apppaths.h"
#include "audiomanager.h"
#include "commonsettingspage.h"
#include "conferencesettingspage.h"
#include "folderpage.h"
#include "homesimkit.h"
#include "homewidget.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyaivideomanager.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kydebugwidget.h"
#include "kyeventbus.h"
#include "kymodifynamedialog.h"
#include "kytest.h"
#include "mediamanualsettingpage.h"
#include "noticecenterweb.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "recordsettingspage.h"
#include "sdkmetatypes.h"
#include "ui_homewidget.h"
#include "videocapturemanager.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <memory>

namespace {
// Upper limit in milliseconds for one wait; a wait ends as soon as its condition holds, so a
// larger value costs time just when something fails.
constexpr int kWaitMs = 10000;

// A configuration answer of the service with the given values.
void serviceSends(const QJsonObject &values)
{
    // Puts the values under the "ui" key, writes them as JSON text and hands the result with code
    // 0 straight to the presenter. The switches are the strings "true" and "false", not JSON
    // booleans, so callers must keep that form.
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Varies four things: the host switch, the course feature, its address and the name lock. The
// other features are fixed to on, so a hidden entry points to one of the four or to the cloud
// values sent before.
PyxaSdkAdaptor::KyClientConfigResult clientConfig(bool host, bool courseEnabled, const char *courseUrl, bool nameLocked)
{
    PyxaSdkAdaptor::KyClientConfigResult result;
    result.features.showInviteMeeting = true;
    result.features.showHostMeeting = host;
    result.features.showJoinMeeting = true;
    result.features.showScheduleMeeting = true;
    result.features.showLive = true;
    result.features.enableChangeName = true;
    result.features.nameModifyLocked = nameLocked;
    result.featureList = PyxaSDK::KyArray<PyxaSDK::KyClientFeature>(2);
    result.featureList[0].name = "cloudDisk";
    result.featureList[0].enabled = true;
    result.featureList[1].name = "course";
    result.featureList[1].enabled = courseEnabled;
    result.featureList[1].url = courseUrl;
    return result;
}

// Sends both events synchronously, so the widget has handled the whole click when this returns.
// The release carries no held button, as a real one would after the right button goes up.
void rightClick(QWidget *widget)
{
    const QPoint at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Looks through allWidgets(), which includes hidden windows and those without a parent. A count of
// 0 therefore means that no message window is left in the process, not just that none is on
// screen.
int noticeWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += qobject_cast<NoticeCenterWeb *>(w) ? 1 : 0;
    return count;
}
} // namespace

// A value the client received for a settings page before that page was made: how it arrives (nothing to do when it
// came with the sign-in or the window's own requests), how the page is brought up the way the window brings it, and
// whether the made page shows the value. `restore` puts back what the delivery changed for the tests after.
struct ReceivedBeforeShow
{
    // May be empty when nothing has to be sent; the test checks for that before it calls.
    std::function<void()> deliver;
    // Returns null when the page was not made, which fails the row instead of examining a
    // placeholder.
    std::function<QWidget *()> show;
    // Called repeatedly until it is true or the time is up, so it must be cheap to repeat and
    // change nothing.
    std::function<bool(QWidget *page)> shown;
    // May be empty. It runs before the verdict, so a failing row still puts shared state back for
    // the next one.
    std::function<void()> restore;
};
// Lets the struct travel through the test table, which stores its cells as QVariant. It has to
// stand at global scope, after the full definition and before the first addColumn() or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(ReceivedBeforeShow)

// Records the addresses the application hands to the system's URL handler.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // In the order of opening. init() empties it, so a test sees the addresses opened since its
    // own window was ready.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Runs each test on a new home window over one signed-in simulated service. initTestCase() signs
// in once and init() builds the window and waits for its first configuration; cleanup() deletes
// the window. The service, the cache and the cloud presenter outlive a test, so a test that
// changes them either writes them back or relies on init() setting the same keys again.
class TestHomeWidgetX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Borrowed, like the control below: this class uses both but deletes neither.
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Owned here. Tests may reset or replace it to check the window's end or a fresh start;
    // pointers taken from the former window are invalid after that.
    std::unique_ptr<HomeWidget> m_home;
    UrlRecorder m_urls;
    // Windows that reached the outlook hook, newest last. The pointers can outlive their windows,
    // so they may be compared but not followed.
    QList<HomeWidget *> m_hooked;

    // Needs a window: it must not be called after m_home was reset. It is read anew at each use,
    // so it follows a replaced window.
    Ui::HomeWidget *form() const { return m_home->form(); }

    // The defaults of the cloud switches the home window reads.
    static void cloudDefaults()
    {
        // The presenter is one shared object, so these values replace what an earlier test sent
        // for the same keys. With the priority switch "false", the client configuration decides
        // about the host entry.
        serviceSends({{QStringLiteral("priorityCloudControlConfig"), QStringLiteral("false")},
                      {QStringLiteral("showHostMeeting"), QStringLiteral("true")},
                      {QStringLiteral("showInviteMeeting"), QStringLiteral("true")},
                      {QStringLiteral("showMineCourse"), QStringLiteral("true")},
                      {QStringLiteral("showContentOnly"), QStringLiteral("true")},
                      {QStringLiteral("showShareConfig"), QStringLiteral("true")}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Signs the demo in before the first window exists. What comes with the sign-in is thus
        // older than any page, which the tests of late-made pages depend on.
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
        // The schemes that must not open are caught as well: a wrongly opened file or script
        // address lands in the recorder, where a test can see it, and not in the system.
        for (const char *scheme : {"https", "http", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
        HomeWidget::setOutlookHook([this](HomeWidget *home) { m_hooked.append(home); });
    }

    void cleanupTestCase()
    {
        // The hook captures this object and the URL handler is one of its members, so both have to
        // be taken out while the object still exists.
        HomeWidget::setOutlookHook(nullptr);
        for (const char *scheme : {"https", "http", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        // Sent before the window is built, so that its construction already meets the default
        // switches.
        cloudDefaults();
        // Construction passes the mirror setting on to the service; the first test expects to find
        // this true as the flip argument.
        KyCache::instance()->set(true, KyCacheKeys::settingVideoMirror());
        // Cleared right before the construction, so the log holds the window's own requests and
        // none from the sign-in or an earlier test.
        m_control->clearCallLog();
        // The service's answer to the window's own request comes first. This queued receiver is posted to before the
        // window's, so once it ran, the window's delivery is waiting in the queue.
        bool answered = false;
        const QMetaObject::Connection connection =
            connect(m_adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, [&answered] { answered = true; });
        m_home = std::make_unique<HomeWidget>(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
        // The receiver writes to a local variable of this function and must be gone before the
        // function returns.
        disconnect(connection);
        // Runs the delivery that waits for the window. Without it a test would start with the
        // configuration still to come, and that would later overwrite what the test sets.
        QCoreApplication::processEvents();
        m_urls.opened.clear();
    }

    // Also right after a test that has already deleted its window: resetting an empty pointer does
    // nothing.
    void cleanup() { m_home.reset(); }

    void constructionAsksTheServiceAndPlacesThePages()
    {
        // At least one call is asked for, not an exact number, since a request may be repeated.
        // The name is the failure message, so a failing run tells which request is missing.
        for (const char *operation :
             {"getMeetingRoomConfig", "getLiveDomainUrl", "callHistory", "getUnreadNotificationMsgsCount",
              "setResourceRootPath", "setDynUpsModuleFilePath"})
            QVERIFY2(SimSdkFixture::count(m_control, QLatin1String(operation)) >= 1, operation);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("getClientConfig")),
                 (QJsonObject{{QStringLiteral("type"), QStringLiteral("all")}}));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("nearExpireVodNoticeRequest")),
                 (QJsonObject{{QStringLiteral("ignore"), false},
                              {QStringLiteral("notThisWeek"), false},
                              {QStringLiteral("viewDetails"), false}}));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("requestDynUpsModuleWithType"))
                     .value(QStringLiteral("type"))
                     .toInt(),
                 2);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setLocalPreviewFlip")),
                 (QJsonObject{{QStringLiteral("flip"), true}}));

        // Built: the first page and its neighbours made without a browser; every browser page and settings page holds
        // its place until it is first shown; no message window and no add-in page yet.
        QCOMPARE(form()->outStackedWidget->currentIndex(), 0);
        // In index order: a page's place in this list is its index in the stack. The list serves
        // twice, for the number of places now and for the class names once the pages are shown.
        const QStringList meetings = {"JoinMeetingPage", "ShareScreenPage", "StartMeetingPage",
                                      "HostMeetingPage", "MyLivePage",      "MyMeetingsPage"};
        QCOMPARE(form()->confStackedWidget->count(), meetings.size());
        // The pages before the live page exist already; from the live page on, a place is held but
        // isPageMade() is still false.
        for (int i = 0; i < meetings.size(); ++i)
            QCOMPARE(m_home->isPageMade(form()->confStackedWidget, i), i < HomeWidget::PageLive);
        const QStringList settings = {"CommonSettingsPage", "ConferenceSettingsPage", "RecordSettingsPage",
                                      "AudioSettingsPage",  "VideoSettingsPage",      "FeedbackSettingsPage",
                                      "AboutSettingsPage",  "ManagerSettingPage",     "MediaManualSettingPage"};
        QCOMPARE(form()->setStackedWidget->count(), settings.size());
        for (int i = 0; i < settings.size(); ++i)
            QVERIFY(!m_home->isPageMade(form()->setStackedWidget, i));
        QVERIFY(form()->outpage2->findChildren<AddressBookPage *>().isEmpty());
        QVERIFY(form()->outpage3->findChildren<FolderPage *>().isEmpty());
        QVERIFY(!m_home->areNoticeWindowsMade());
        QCOMPARE(noticeWindows(), 0);
        // This window has not joined the add-in layer yet. The list may be empty or end with an
        // earlier test's window, depending on which tests ran before.
        QVERIFY(m_hooked.isEmpty() || m_hooked.last() != m_home.get());
        // The demo is no enterprise manager and belongs to no enterprise; the training entry waits for its feature.
        QVERIFY(form()->ckbt_set_manager->isHidden());
        QVERIFY(form()->ckbt_set_record->isHidden());

        // Once the window has painted: three message windows, all hidden (the announcement window 420 wide), and
        // the add-in layer joined this window.
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        // Exposure alone is not enough; the message windows are made some time after it, so their
        // arrival is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(m_home->areNoticeWindowsMade(), kWaitMs);
        QCOMPARE(m_hooked.last(), m_home.get());
        const QList<KyNoticeCenter *> windows = {m_home->noticeCenter(), m_home->announcementWindow(),
                                                 m_home->spareNoticeWindow()};
        for (KyNoticeCenter *window : windows) {
            QVERIFY(window);
            QVERIFY(window->isHidden());
        }
        QCOMPARE(m_home->announcementWindow()->width(), 420);
        QCOMPARE(noticeWindows(), 3);

        // Each page, once shown, takes its place in its stack; the pages around it keep their indexes.
        for (int i = 0; i < meetings.size(); ++i) {
            // Selecting an index swaps the placeholder for the real page. The index is compared
            // again because taking a widget out of a stack and putting another in can move the
            // current one.
            form()->confStackedWidget->setCurrentIndex(i);
            QCOMPARE(form()->confStackedWidget->currentIndex(), i);
            QCOMPARE(QLatin1String(form()->confStackedWidget->currentWidget()->metaObject()->className()),
                     meetings.at(i));
        }
        QCOMPARE(form()->confStackedWidget->count(), meetings.size());
        m_home->onSetChange();
        // Runs from the last page to the first, against the direction used for the meeting pages,
        // so a page that shifts its neighbours would show in either order.
        for (int i = settings.size() - 1; i >= 0; --i) {
            form()->setStackedWidget->setCurrentIndex(i);
            QCOMPARE(form()->setStackedWidget->currentIndex(), i);
            QCOMPARE(QLatin1String(form()->setStackedWidget->currentWidget()->metaObject()->className()),
                     settings.at(i));
        }
        QCOMPARE(form()->setStackedWidget->count(), settings.size());
        m_home->onAdressChange();
        QVERIFY(qobject_cast<AddressBookPage *>(m_home->addressBookPage()));
        QVERIFY(m_home->addressBookPage()->parentWidget() == form()->outpage2);
        // Visible needs more than being made: the outer stack must have switched to the page's
        // parent too.
        QVERIFY(m_home->addressBookPage()->isVisible());
        m_home->onFolderChange();
        QVERIFY(qobject_cast<FolderPage *>(m_home->folderPage()));
        QVERIFY(m_home->folderPage()->parentWidget() == form()->outpage3);
        QVERIFY(m_home->folderPage()->isVisible());
    }

    // A settings page made after the client configuration arrived shows what that configuration said.
    void settingsPageMadeLaterHasTheNameRule()
    {
        PyxaSDK::KyClientConfigResult result;
        result.code = 0;
        result.features.nameModifyLocked = true;
        m_home->onSigClientConfigResult(result);
        // Makes sure the page really is younger than the configuration; otherwise the last check
        // would not show that the value was kept for it.
        QVERIFY(!m_home->isPageMade(form()->setStackedWidget, HomeWidget::SetGeneral));
        m_home->onSetChange();
        QVERIFY(m_home->isPageMade(form()->setStackedWidget, HomeWidget::SetGeneral));
        QVERIFY(m_home->commonSettingsPage()->isNameModifyForbidden());
    }

    // Every settings page made on its first show: what the client received for it before, with the sign-in, the
    // window's own requests or later, shows on the page once it is made.
    void settingsPageMadeLaterShowsWhatCameBefore_data()
    {
        QTest::addColumn<ReceivedBeforeShow>("received");
        // The table is filled before init() has built a window for the rows. The returned function
        // therefore captures this object and the index and looks the window up when it is called.
        const auto select = [this](int index) {
            return [this, index]() -> QWidget * {
                m_home->onSetChange();
                form()->setStackedWidget->setCurrentIndex(index);
                return m_home->isPageMade(form()->setStackedWidget, index) ? form()->setStackedWidget->widget(index)
                                                                            : nullptr;
            };
        };
        // findChild() gives null for an unknown name and the rows use the result without a check,
        // so the names must match the object names in the pages' forms.
        const auto child = [](QWidget *page, const char *name) {
            return page->findChild<QWidget *>(QLatin1String(name));
        };

        QTest::newRow("general: name locked by the client configuration") << ReceivedBeforeShow{
            [this] {
                PyxaSDK::KyClientConfigResult result;
                result.code = 0;
                result.features.nameModifyLocked = true;
                m_home->onSigClientConfigResult(result);
            },
            select(HomeWidget::SetGeneral), [child](QWidget *page) { return !child(page, "et_name")->isEnabled(); },
            nullptr};
        // The server's list without host-only invitations (29): the meeting-room page offers none.
        QTest::newRow("meeting room: capabilities without host-only invitations") << ReceivedBeforeShow{
            [] {
                // A list of 1 and 7 has no 29 in it. It goes into the shared capability object,
                // not into this window, and so has to be undone by the row's last function.
                PyxaSDK::KyCapabilityResult result;
                result.capabilities = PyxaSDK::KyArray<int32_t>(2);
                result.capabilities[0] = 1;
                result.capabilities[1] = 7;
                KyCapability::instance()->onReportCapabilityResult(result);
            },
            select(HomeWidget::SetMeeting), [child](QWidget *page) { return child(page, "widget_4")->isHidden(); },
            [] {
                // The scenario's own list again.
                KyCapability::instance()->reportCapability();
                // Waits until 29 is supported again, because the answer to the new request arrives
                // later and the next row must not start with the short list.
                QTRY_VERIFY_WITH_TIMEOUT(KyCapability::instance()->isSupported(29), kWaitMs);
            }};
        // Nothing is sent here: the configuration came while init() waited. The first function
        // just confirms that the right was granted, so a failure later points to the page.
        QTest::newRow("recording: local recording allowed by the client configuration") << ReceivedBeforeShow{
            [this] { QVERIFY(m_adaptor->clientConfig().features.localRecording); }, select(HomeWidget::SetRecord),
            [child](QWidget *page) { return child(page, "widget_localRecord")->isVisibleTo(page); }, nullptr};
        QTest::newRow("audio: the microphones") << ReceivedBeforeShow{
            [] { QVERIFY(!AudioManager::instance()->getDevList(PyxaSDK::KyMediaDevType_MICROPHONE).isEmpty()); },
            select(HomeWidget::SetAudio),
            [](QWidget *page) {
                auto *box = page->findChild<QComboBox *>(QStringLiteral("cb_mic"));
                const QList<PyxaSDK::KyMediaDevInfo> mics =
                    AudioManager::instance()->getDevList(PyxaSDK::KyMediaDevType_MICROPHONE);
                // An equal count alone could hide a wrong list, so the last microphone's name must
                // be found as well.
                return box->count() == mics.size() && box->findText(QString::fromUtf8(mics.last().name)) >= 0;
            },
            nullptr};
        QTest::newRow("video: the cameras") << ReceivedBeforeShow{
            [] { QVERIFY(!VideoCaptureManager::instance()->captureList().isEmpty()); }, select(HomeWidget::SetVideo),
            [](QWidget *page) {
                auto *box = page->findChild<QComboBox *>(QStringLiteral("cb_camera"));
                return box->count() == VideoCaptureManager::instance()->captureList().size();
            },
            nullptr};
        // isVisibleTo(page) tells whether the label would show if the page did, so the result does
        // not depend on the page being on screen.
        QTest::newRow("feedback: the video service line switched on by the cloud") << ReceivedBeforeShow{
            [] { serviceSends({{QStringLiteral("showServiceVideo"), QStringLiteral("true")}}); },
            select(HomeWidget::SetFeedback),
            [child](QWidget *page) { return child(page, "videoservice_label")->isVisibleTo(page); }, nullptr};
        // No separate delivery is possible here, as asking for the expert page and naming the kind
        // are one call. The row checks that the kind survives the making of the page inside that
        // call.
        QTest::newRow("expert options: the video kind asked for by the video page") << ReceivedBeforeShow{
            nullptr,
            [this]() -> QWidget * {
                m_home->onSetChange();
                m_home->onSetMediaManualChange(KyMediaManualVideo);
                return m_home->isPageMade(form()->setStackedWidget, HomeWidget::SetMediaManual)
                           ? m_home->mediaManualPage()
                           : nullptr;
            },
            [](QWidget *page) {
                auto *pages = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
                return pages->currentWidget()->objectName() == QLatin1String("page_Video");
            },
            nullptr};
        // The right comes with the sign-in, before the home window exists; the adaptor keeps it.
        QTest::newRow("effects: the virtual-background right of the sign-in") << ReceivedBeforeShow{
            [this] { QVERIFY(m_adaptor->aiVideoCanUse()); },
            [this]() -> QWidget * {
                m_home->onSetChange();
                // An effects page that exists already would make the row meaningless, so it
                // returns null and fails.
                if (m_home->effectsPage())
                    return nullptr;
                m_home->onSetAiVideoChange();
                return m_home->effectsPage();
            },
            [](QWidget *) { return KyAIVideoManager::getInstance()->canUse(); }, nullptr};
    }

    void settingsPageMadeLaterShowsWhatCameBefore()
    {
        QFETCH(ReceivedBeforeShow, received);
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        // Showing the window must not have made a settings page; the value could then have reached
        // the page directly.
        for (int i = HomeWidget::SetGeneral; i <= HomeWidget::SetMediaManual; ++i)
            QVERIFY(!m_home->isPageMade(form()->setStackedWidget, i));
        if (received.deliver)
            received.deliver();
        // Runs queued deliveries now, so that the value has arrived before the page is made and
        // not just after.
        QCoreApplication::processEvents();
        QWidget *page = received.show();
        QVERIFY(page);
        // The result is kept in a variable because QVERIFY leaves the function on failure, which
        // would skip the restore step below.
        const bool shown = QTest::qWaitFor([&] { return received.shown(page); }, kWaitMs);
        if (received.restore)
            received.restore();
        QVERIFY(shown);
    }

    // The account's name-character list is asked for with the window and kept where the in-meeting rename reads it:
    // a meeting's "改名" refuses a name outside it without the settings ever opened, and the general page, made
    // later, filters a typed name by it before the answer to its own request has come.
    void nameCharactersReachTheRenameWithoutTheSettings()
    {
        // The window from init() has already sent its request for the list. It is removed and both
        // cached lists are deleted, so what is found later can come from the new window alone.
        m_home.reset();
        KyCache *cache = KyCache::instance();
        cache->remove(KyCacheKeys::nameSupportCharacters());
        cache->remove(KyCacheKeys::nameDefaultSupportCharacters());
        const auto answer = [](PyxaSDK::IPyxaSDKCallbacks &callbacks) {
            PyxaSDK::KyExclusiveNameCharactersResult result;
            result.characters = "a-z;[;";
            callbacks.onGetExclusiveNameCharactersResult(result);
        };
        // Set before the new window is made, because its construction sends the request that this
        // answers.
        m_control->scriptAnswer("getUserServerConfig", answer);
        m_home = std::make_unique<HomeWidget>(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(cache->getString(KyCacheKeys::nameSupportCharacters()), QStringLiteral("a-z;[;"),
                                  kWaitMs);
        QVERIFY(!m_home->isPageMade(form()->setStackedWidget, HomeWidget::SetGeneral));

        // The meeting's rename dialog, as the meeting window makes it.
        KyModifyNameDialog rename;
        // The dialog opens with "demo", so the text typed next is added behind it: "demo" and
        // "ab!" give "demoab!".
        rename.setName(QStringLiteral("demo"));
        auto *input = rename.findChild<QLineEdit *>(QStringLiteral("inputLine"));
        auto *sure = rename.findChild<QPushButton *>(QStringLiteral("sureBtn"));
        QVERIFY(input && sure);
        QTest::keyClicks(input, QStringLiteral("ab!"));
        QCOMPARE(input->text(), QStringLiteral("demoab!"));
        // The dialog leaves the refused character in the field and blocks the button instead. The
        // exclamation mark is outside "a-z;[;", while "ab[" further down fits and enables the
        // button.
        QVERIFY(!sure->isEnabled());
        input->clear();
        QTest::keyClicks(input, QStringLiteral("ab["));
        QVERIFY(sure->isEnabled());

        // The general page made now filters by the list it found; nothing has been processed since it asked again.
        m_control->clearScripts();
        m_home->onSetChange();
        CommonSettingsPage *page = m_home->commonSettingsPage();
        auto *name = page->findChild<QLineEdit *>(QStringLiteral("et_name"));
        QVERIFY(name);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("ab!"));
        // Unlike the dialog, the page drops the refused character while typing: of "ab!" only "ab"
        // arrives in the field.
        QCOMPARE(name->text(), QStringLiteral("ab"));
        m_control->clearScripts();
    }

    void moduleBarSwitchesTheOuterPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        // The style sheet expected on the strip beside the outer pages; of the three rows, the
        // settings row is the one that draws a line.
        QTest::addColumn<QString>("border");
        QTest::newRow("address book") << "ckbt_adress" << 1 << "QWidget{border-right : none;}";
        QTest::newRow("cloud folder") << "ckbt_folder" << 2 << "QWidget{border-right : none;}";
        QTest::newRow("settings") << "ckbt_set" << 3 << "QWidget{border-right : 1px solid #EBEBEB;}";
    }

    void moduleBarSwitchesTheOuterPages()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        QFETCH(QString, border);
        // Attached after the window was built, so switches made during construction are not
        // counted.
        QSignalSpy switched(m_home.get(), &HomeWidget::sigStackCurrentIndexChanged);
        m_home->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(form()->outStackedWidget->currentIndex(), index);
        QCOMPARE(switched.count(), 1);
        // The signal carries the outer index first and the meeting page's index second; -1 stands
        // for the stack that did not switch. A module bar click therefore gives the new outer
        // index and -1.
        QCOMPARE(switched.at(0), (QVariantList{index, -1}));
        QCOMPARE(form()->paddingWindowGray->styleSheet(), border);

        // Back to the meetings.
        form()->ckbt_conf->click();
        QCOMPARE(form()->outStackedWidget->currentIndex(), 0);
        QCOMPARE(switched.last(), (QVariantList{0, -1}));
        QVERIFY(form()->ckbt_conf->isChecked());
    }

    void listSwitchesTheMeetingPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        // The name under which the click is reported to the service. An empty name means that no
        // report may be sent, as for the share page.
        QTest::addColumn<QString>("clickName");
        QTest::newRow("share screen") << "ckbt_conf_sharescreen" << 1 << QString();
        QTest::newRow("start") << "ckbt_conf_sponsor" << 2 << "startMeeting";
        QTest::newRow("host") << "ckbt_conf_host" << 3 << "hostMeeting";
        QTest::newRow("live") << "ckbt_conf_live" << 4 << "newLive";
        QTest::newRow("my meetings") << "ckbt_conf_me" << 5 << "schedule";
        QTest::newRow("join") << "ckbt_conf_join" << 0 << "joinMeeting";
    }

    void listSwitchesTheMeetingPages()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        QFETCH(QString, clickName);
        // Start from another page, so that every row switches.
        form()->confStackedWidget->setCurrentIndex(index == 5 ? 4 : 5);
        // Set to true before each row, so that the my-meetings row can see its click put it out.
        KyCache::instance()->set(true, KyCacheKeys::scheduleMeetingRedPoint());
        // Cleared after the stack was moved to the starting page, so requests caused by that move
        // are not taken for the click's.
        m_control->clearCallLog();
        QSignalSpy switched(m_home.get(), &HomeWidget::sigStackCurrentIndexChanged);
        m_home->findChild<QAbstractButton *>(button)->click();

        QCOMPARE(form()->confStackedWidget->currentIndex(), index);
        QCOMPARE(switched.last(), (QVariantList{-1, index}));
        // Each entry is compared, not just the clicked one, so a second entry left checked fails.
        // The casts give the list one element type, which a braced list in a loop needs.
        for (QAbstractButton *entry : {static_cast<QAbstractButton *>(form()->ckbt_conf_join),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_sharescreen),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_sponsor),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_host),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_live),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_me),
                                       static_cast<QAbstractButton *>(form()->ckbt_conf_edu)})
            QCOMPARE(entry->isChecked(), entry->objectName() == button);
        QStringList reported;
        for (const QJsonObject &report : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            reported << report.value(QStringLiteral("name")).toString();
        // Compares the whole list: one click gives exactly one report or, for an empty name, none.
        QCOMPARE(reported, clickName.isEmpty() ? QStringList() : QStringList{clickName});
        // The default is true, so a missing key fails as well: the entry must have stored false,
        // not just removed the value.
        if (index == 5)
            QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::scheduleMeetingRedPoint(), true));
        // Showing the join page fetches the call history anew.
        if (index == 0)
            QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("callHistory")) >= 1);
    }

    void settingsStackTellsThePagesOnce()
    {
        // Both pages are taken once and kept, so the counters read below belong to the same
        // objects through all the switches.
        ConferenceSettingsPage *room = m_home->conferenceSettingsPage();
        RecordSettingsPage *record = m_home->recordSettingsPage();
        form()->ckbt_set->click();
        // Clicked twice on purpose: the second click selects the page already shown and must not
        // raise the count, which stays at 1.
        form()->ckbt_set_meeting->click();
        form()->ckbt_set_meeting->click();
        QCOMPARE(room->appearCount(), 1);
        QCOMPARE(room->disappearCount(), 0);
        form()->ckbt_set_general->click();
        QCOMPARE(room->appearCount(), 1);
        QCOMPARE(room->disappearCount(), 1);
        // Directly from the meeting room to the recording page: one leaves, the other appears.
        m_home->onSetMeetingChange();
        m_home->onSetRecordChange();
        // The room page was shown a second time in between, so leaving it again brings its count
        // from 1 to 2.
        QCOMPARE(room->disappearCount(), 2);
        QCOMPARE(record->appearCount(), 1);
        QCOMPARE(record->disappearCount(), 0);

        // The expert page opens for the asking page and its back entry returns there.
        m_home->onSetMediaManualChange(KyMediaManualVideo);
        QCOMPARE(form()->setStackedWidget->currentIndex(), int(HomeWidget::SetMediaManual));
        QCOMPARE(record->disappearCount(), 1);
        // Emitted by the test in place of a click on the page's back entry. The kind travels with
        // the signal and decides the page to return to.
        emit m_home->mediaManualPage()->mediaManualBack(KyMediaManualVideo);
        QCOMPARE(form()->setStackedWidget->currentIndex(), int(HomeWidget::SetVideo));

        // The effects page is made once, appended at index 9.
        QVERIFY(!m_home->effectsPage());
        form()->ckbt_set_ai->click();
        QWidget *effects = m_home->effectsPage();
        QVERIFY(effects);
        // The nine pages built with the window hold the indexes 0 to 8, so the first one added
        // goes to 9 and the count becomes 10. Opening it a second time must not add another.
        QCOMPARE(form()->setStackedWidget->indexOf(effects), int(HomeWidget::SetEffects));
        form()->ckbt_set_about->click();
        form()->ckbt_set_ai->click();
        QCOMPARE(m_home->effectsPage(), effects);
        QCOMPARE(form()->setStackedWidget->count(), 10);
        QCOMPARE(form()->setStackedWidget->currentWidget(), effects);
    }

    void modulesFollowTheConfigurations_data()
    {
        // The first four columns are cloud values, sent as strings; the next four describe the
        // client configuration and the way it arrives; the last four are the expected results.
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("cloudHost");
        QTest::addColumn<QString>("contentOnly");
        QTest::addColumn<QString>("mineCourse");
        QTest::addColumn<bool>("clientHost");
        QTest::addColumn<bool>("courseEnabled");
        QTest::addColumn<bool>("nameLocked");
        QTest::addColumn<bool>("namedEvent");
        QTest::addColumn<bool>("hostShown");
        QTest::addColumn<bool>("shareShown");
        QTest::addColumn<bool>("courseShown");
        QTest::addColumn<bool>("nameForbidden");
        // The cloud shows the host entry and the client configuration hides it. With the priority
        // off, the client's answer counts and the entry is hidden.
        QTest::newRow("client configuration wins without priority")
            << "false"
            << "true"
            << "true"
            << "true" << false << true << false << false << false << true << true << false;
        // The same values as in the row above except for the priority, which now lets the cloud's
        // "true" win.
        QTest::newRow("cloud wins with priority")
            << "true"
            << "true"
            << "true"
            << "true" << false << true << false << false << true << true << true << false;
        // Sent as a named event, the client's host value applies even though the priority is on,
        // so the entry is hidden. The course column is not compared on this path.
        QTest::newRow("named event applies host under priority")
            << "true"
            << "true"
            << "true"
            << "true" << false << true << false << true << false << true << false << false;
        // The other share key is sent as "true" in every row, so the "false" here is what hides
        // the share entry.
        QTest::newRow("share needs both share keys")
            << "false"
            << "true"
            << "false"
            << "true" << true << true << false << false << true << false << true << false;
        QTest::newRow("course needs the enabled feature")
            << "false"
            << "true"
            << "true"
            << "true" << true << false << false << false << true << true << false << false;
        // The counterpart of the row above: here the feature is on and the cloud key off, so
        // either one alone is enough to hide the course entry.
        QTest::newRow("course needs the cloud key")
            << "false"
            << "true"
            << "true"
            << "false" << true << true << false << false << true << true << false << false;
        QTest::newRow("locked name") << "false"
                                     << "true"
                                     << "true"
                                     << "true" << true << true << true << false << true << true << true << true;
    }

    void modulesFollowTheConfigurations()
    {
        QFETCH(QString, priority);
        QFETCH(QString, cloudHost);
        QFETCH(QString, contentOnly);
        QFETCH(QString, mineCourse);
        QFETCH(bool, clientHost);
        QFETCH(bool, courseEnabled);
        QFETCH(bool, nameLocked);
        QFETCH(bool, namedEvent);
        QFETCH(bool, hostShown);
        QFETCH(bool, shareShown);
        QFETCH(bool, courseShown);
        QFETCH(bool, nameForbidden);
        // The cloud values go first, so that they are in place when the client configuration is
        // weighed against them.
        serviceSends({{QStringLiteral("priorityCloudControlConfig"), priority},
                      {QStringLiteral("showHostMeeting"), cloudHost},
                      {QStringLiteral("showContentOnly"), contentOnly},
                      {QStringLiteral("showShareConfig"), QStringLiteral("true")},
                      {QStringLiteral("showMineCourse"), mineCourse}});
        const PyxaSdkAdaptor::KyClientConfigResult result =
            clientConfig(clientHost, courseEnabled, "https://course.sim.kyselqa.invalid/index.html", nameLocked);
        if (namedEvent) {
            // A queued delivery copies its argument through Qt's type registry, so the result type
            // has to be registered before the event is published.
            KySdkMetaTypes::registerAll();
            QuickApplication::publishEvent(QByteArrayLiteral("sigClientConfigResult"), Qt::QueuedConnection, result);
            // The event arrives through the queue, so the host entry is waited for; the checks
            // after the branch then read a window that has handled it.
            QTRY_COMPARE_WITH_TIMEOUT(form()->ckbt_conf_host->isHidden(), !hostShown, kWaitMs);
        } else {
            // A direct call is handled before it returns, so the checks need no wait.
            m_home->onSigClientConfigResult(result);
            QCOMPARE(m_home->isCourseEnabled(), courseEnabled);
            QCOMPARE(form()->ckbt_conf_edu->isHidden(), !courseShown);
        }
        QCOMPARE(form()->ckbt_conf_host->isHidden(), !hostShown);
        QCOMPARE(form()->ckbt_conf_sharescreen->isHidden(), !shareShown);
        QCOMPARE(m_home->commonSettingsPage()->isNameModifyForbidden(), nameForbidden);
    }

    void clientConfigurationFromTheService()
    {
        // The simulated service's own answer, through the adaptor: its training feature shows the entry.
        QVERIFY(m_home->isCourseEnabled());
        QVERIFY(!form()->ckbt_conf_edu->isHidden());
        QCOMPARE(m_home->courseAddress(), QStringLiteral("https://course.sim.kyselqa.invalid/index.html"));
    }

    void courseOpensOnlyWebPages_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QByteArray("https://course.sim.kyselqa.invalid/index.html") << true;
        QTest::newRow("http") << QByteArray("http://course.sim.kyselqa.invalid/") << true;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("no address") << QByteArray() << false;
    }

    void courseOpensOnlyWebPages()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, opens);
        // For the row without an address, constData() of a null array points to an empty string
        // and is not null, so the configuration gets an empty address. The course feature stays
        // enabled, which leaves the address as the reason for not opening.
        m_home->onSigClientConfigResult(clientConfig(true, true, address.constData(), false));
        form()->ckbt_conf_edu->click();
        if (!opens) {
            QVERIFY(m_urls.opened.isEmpty());
            return;
        }
        QCOMPARE(m_urls.opened.size(), 1);
        // Checked first, because with an empty key the comparison below would also pass for an
        // address whose ticket is missing.
        QVERIFY(!m_adaptor->getSecurityKey().isEmpty());
        // The expected address is the configured one followed by the platform code and the current
        // key as the ticket, compared as a whole, so an added or reordered parameter fails.
        QCOMPARE(m_urls.opened.first().toString(), QString::fromUtf8(address) +
                                                       QStringLiteral("?platformCode=900001&ticket=") +
                                                       m_adaptor->getSecurityKey());
    }

    void debugGestures()
    {
        // Three right clicks on the meetings list, each soon after the last release.
        QVERIFY(!AppPaths::isWebViewDebuggingEnabled());
        rightClick(form()->confList);
        rightClick(form()->confList);
        // Two clicks must leave the switch off; the third turns it on. The clicks follow one
        // another without a pause, which keeps them inside the gesture's time limit.
        QVERIFY(!AppPaths::isWebViewDebuggingEnabled());
        rightClick(form()->confList);
        QVERIFY(AppPaths::isWebViewDebuggingEnabled());

        // Left title double-clicks show one debug panel; a right one the dump switch, whose confirmation asks the SDK.
        m_home->onTitleDoubleClicked(true);
        // A QPointer turns null when the panel is deleted, which is how the end of this test
        // learns that the panel went with the window.
        QPointer<KyDebugWidget> panel = m_home->debugWidget();
        QVERIFY(panel);
        m_home->onTitleDoubleClicked(true);
        // The second double click has to bring up the same panel and not make another.
        QCOMPARE(m_home->debugWidget(), panel.data());
        QVERIFY(panel->isVisible());
        m_home->onTitleDoubleClicked(false);
        ACEStatisticsDialog *dump = m_home->aceStatisticsDialog();
        QVERIFY(dump && dump->isVisible());
        // A dialog of the home window (its transient parent), centred on it.
        QVERIFY(QTest::qWaitForWindowExposed(dump));
        QCOMPARE(dump->windowType(), Qt::Dialog);
        QCOMPARE(dump->windowHandle()->transientParent(), m_home->windowHandle());
        const QPoint middle = m_home->frameGeometry().center();
        // Waits because a window manager may still move the dialog after it is exposed. The
        // distance is the sum of both offsets: 2 across and 2 down pass, 3 and 2 do not.
        QTRY_VERIFY2((dump->frameGeometry().center() - middle).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(dump->frameGeometry().x()).arg(dump->frameGeometry().y())));
        m_control->clearCallLog();
        emit dump->sigEnableAudioDump();
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("enableAudioDump")), 1, kWaitMs);
        m_home.reset();
        // The pointer is polled, so the panel may also be deleted a little later through the event
        // loop.
        QTRY_VERIFY_WITH_TIMEOUT(!panel, kWaitMs);
    }

    void scheduleDot_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored true") << true;
        QTest::newRow("stored false") << false;
    }

    void scheduleDot()
    {
        QFETCH(bool, stored);
        // Stored before the window is made, so the new window finds the row's value whenever it
        // reads it.
        KyCache::instance()->set(stored, KyCacheKeys::scheduleMeetingRedPoint());
        // Replaces the window from init(). The new one is built before the old one is deleted, and
        // form() refers to the new one from here on.
        m_home = std::make_unique<HomeWidget>(nullptr);
        // A timer started after the window's own one of the same length runs after it.
        bool decided = false;
        QTimer::singleShot(HomeWidget::kScheduleDotDelayMs, m_home.get(), [&decided] { decided = true; });
        // Hidden in both rows until the delay has passed, even when the stored value is true.
        QVERIFY(form()->schedule_L->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(decided, kWaitMs);
        QCOMPARE(form()->schedule_L->isHidden(), !stored);
        if (stored) {
            // The dot sits 36 pixels left of the entry's right edge: for an entry at x 10 that is
            // 200 wide, this is 10 + 200 - 36 = 174.
            QCOMPARE(form()->schedule_L->x(), form()->ckbt_conf_me->x() + form()->ckbt_conf_me->width() - 36);
        }
    }

    void closeHidesAndTheWindowGoesCleanly()
    {
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        form()->bt_close->click();
        // Closing hides the window and keeps the object, so it can be shown again with its state.
        QVERIFY(!m_home->isVisible());
        m_home->show();
        QVERIFY(m_home->isVisible());

        // A launch event posted after construction reaches the window once and is consumed.
        std::unique_ptr<KyAwakeEvent> launch(
            KyAwakeEvent::fromSchemeUrl(QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester")));
        QVERIFY(launch);
        // The bus gets a plain pointer while the test keeps the ownership; the event lives to the
        // end of this function, past the wait for its delivery.
        KyEventBus::instance()->publish(launch.get());
        // The event is sticky, so it stays with the bus until someone removes it. Its absence
        // shows that the window took it, and the next check that the window is not holding it back
        // for later.
        QTRY_VERIFY_WITH_TIMEOUT(!KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType), kWaitMs);
        QVERIFY(!m_home->pendingAwakeEvent());

        // Deleting the window takes its message windows with it.
        m_home.reset();
        // Polled, so message windows deleted later through the event loop count as gone too.
        // Hidden ones are counted, so one that was merely hidden would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(noticeWindows(), 0, kWaitMs);
    }
};

KY_TEST_MAIN(TestHomeWidgetX11)
#include "tst_homewidget_x11.moc"
