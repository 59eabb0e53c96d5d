// The recording page against the simulated SDK with the demo's room of simsdk/scenarios/meetingroom.json: the
// resolution list and the level shown, the resolution and switch edits as they are sent, the local-recording
// section and its folder, and the two settings pages saving the same room without undoing each other.

#include "conferencesettingspage.h"
#include "customprofile.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "recordsettingspage.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace PyxaSDK;

namespace {
// Upper limit in milliseconds for waiting on answers of the simulated SDK; a check that succeeds
// ends its wait early.
constexpr int kWaitMs = 10000;

// Aborts the program when the named widget is missing, which lets the tests chain calls on the
// result directly.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Collects the item texts in list order, so that one comparison covers content, order and count.
QStringList rows(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
} // namespace

// The tests share one page and one simulated room, and the room keeps what is saved. Later tests
// and data rows therefore start from the state earlier ones left, and several edits are made only
// to undo a previous one. The usual round is appear(), an edit, leaveAndSettle(), then a look at
// lastSavedConfigs().
class TestRecordSettingsPage : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;
    // Built at the end of initTestCase(), once the demo is signed in, and destroyed in
    // cleanupTestCase() while the installed hooks are still in place.
    std::unique_ptr<RecordSettingsPage> m_page;

    // Unwraps the "configs" object from the last save. QJson turns a missing level into an empty
    // object, so a save without these levels reads as empty instead of failing.
    QJsonObject lastSavedConfigs() const
    {
        return SimSdkFixture::lastArguments(m_control, QStringLiteral("updateConfConfig"))
            .value(QStringLiteral("json"))
            .toObject()
            .value(QStringLiteral("configs"))
            .toObject();
    }

    // The client configuration of a scenario's server section, through the adaptor.
    void clientConfig(const QByteArray &clientConfigJson)
    {
        std::string error;
        // Wraps the fragment: {"localRecording": false} becomes {"server": {"clientConfig":
        // {"localRecording": false}}}. The argument must therefore be a complete JSON object.
        const QByteArray scenario = "{\"server\": {\"clientConfig\": " + clientConfigJson + "}}";
        QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // The spy exists before the request is made, so the result cannot arrive unseen.
        QSignalSpy configured(adaptor, &PyxaSdkAdaptor::sigClientConfigResult);
        adaptor->getClientConfig("all");
        QTRY_VERIFY_WITH_TIMEOUT(configured.count() == 1, kWaitMs);
    }

    // Brings a page to the state in which edits count: shown, told that it appears, and loaded.
    // The log is cleared last, so calls made while loading do not mix with the saves a test
    // examines.
    void appear(RecordSettingsPage *page)
    {
        page->show();
        page->pageWillAppear();
        QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
        m_control->clearCallLog();
    }

    // Leaves a page (of either kind) and lets the answer of its save arrive.
    template <typename Page> void leaveAndSettle(Page *page)
    {
        // Compares the number of saves before and after leaving, because a page without changes
        // sends nothing and then there is no answer to wait for. This works because the save is
        // logged before pageWillDisappear() returns. After a save, sync() waits for the simulator
        // and processEvents() delivers what it has queued for this thread.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig"));
        page->pageWillDisappear();
        if (SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig")) > before) {
            QVERIFY(m_control->sync(kWaitMs));
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The scenario path has to be in the environment before the demo starts on the next step,
        // and the page is built only after the sign-in has succeeded.
        qputenv("PYXA_SIM_SCENARIO", KyTest::scenarioPath(KY_MEETINGROOM_SCENARIO));
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        KyCache::instance()->openUserStore(10001);
        // Keeps the tests from opening a real folder window on the desktop.
        RecordSettingsPage::setUrlOpener([](const QUrl &) { return true; });
        m_page = std::make_unique<RecordSettingsPage>();
    }

    void cleanupTestCase()
    {
        // The page goes first, so it is gone before the hooks it may call are taken away.
        m_page.reset();
        RecordSettingsPage::setFolderChooser(nullptr);
        RecordSettingsPage::setUrlOpener(nullptr);
    }

    // Checks the section in three states: before any configuration, switched off, and switched on.
    // isHidden() is used because it reports the widget's own state even while the page itself has
    // not been shown; isVisible() would be false in every case.
    void localSectionFollowsTheClientConfiguration()
    {
        auto *local = child<QWidget>(m_page.get(), "widget_localRecord");
        QVERIFY(local->isHidden());
        clientConfig("{\"localRecording\": false}");
        QVERIFY(local->isHidden());
        clientConfig("{\"localRecording\": true, \"hdRecording\": true}");
        QVERIFY(!local->isHidden());
        // These two choices stay hidden even when the section around them appears.
        QVERIFY(child<QWidget>(m_page.get(), "radioButton_localRecord_onlyMainImage")->isHidden());
        QVERIFY(child<QWidget>(m_page.get(), "radioButton_localRecordAllowMultiRecord")->isHidden());
    }

    void chosenFolderIsStoredAndHandedToTheSdk()
    {
        // The space and the Chinese characters check that the path survives the store, the SDK
        // call and the file URL unchanged.
        const QString folder = m_dir.filePath(QStringLiteral("录制 文件"));
        QVERIFY(QDir().mkpath(folder));
        QString start;
        RecordSettingsPage::setFolderChooser([&](QWidget *, const QString &from) {
            start = from;
            return folder;
        });
        m_control->clearCallLog();
        const QString before = child<QLineEdit>(m_page.get(), "lineEdit_localRecordSaveAddress")->text();
        child<QPushButton>(m_page.get(), "btn_localRecord_modifySaveAddress")->click();
        // The chooser must open at the folder shown before the click, so that text was read first.
        QCOMPARE(start, before);
        QCOMPARE(child<QLineEdit>(m_page.get(), "lineEdit_localRecordSaveAddress")->text(), folder);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::settingLocalRecordingFilePath()), folder);
        // Waits for the simulator before its recorded arguments are read.
        QVERIFY(m_control->sync(kWaitMs));
        const QJsonObject path =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("setRecordingsFilePath")).value("path").toObject();
        QCOMPARE(path.value(QStringLiteral("folder")).toString(), folder);

        // Cancelling changes nothing.
        RecordSettingsPage::setFolderChooser([&](QWidget *, const QString &from) {
            start = from;
            return QString();
        });
        m_control->clearCallLog();
        child<QPushButton>(m_page.get(), "btn_localRecord_modifySaveAddress")->click();
        // Shows that the chooser really ran the second time, starting from the folder chosen
        // before. Without this the missing SDK call below could simply mean that the button did
        // nothing.
        QCOMPARE(start, folder);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setRecordingsFilePath")), 0);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::settingLocalRecordingFilePath()), folder);

        QList<QUrl> opened;
        RecordSettingsPage::setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        child<QPushButton>(m_page.get(), "btn_localRecord_openSaveAddress")->click();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    // The listed column follows the room's maximum, and the shown column follows the chosen level,
    // the cap and the high-resolution flag. The client's own switch decides the list only where
    // the room gives no maximum.
    void resolutionList_data()
    {
        QTest::addColumn<bool>("hdClient");
        QTest::addColumn<QString>("maxResolution");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("hrRecord");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shown");
        const QStringList two = {"1080P", "720P"};
        const QStringList one = {"720P"};
        // The list ends at 1080P although the maximum is 4K, yet the chosen "4K" is still shown:
        // the displayed text need not be one of the entries.
        QTest::newRow("4K offers two levels") << false << "4K"
                                              << ""
                                              << "4K" << true << two << "4K";
        // The cap lowers the shown level from 1080P to 720P but does not shorten the list.
        QTest::newRow("capped by 720P") << true << "1080P"
                                        << "720P"
                                        << "1080P" << true << two << "720P";
        // Without a maximum, a switched-off client offers 720P alone; the next row has the same
        // empty maximum with the switch on and gets both levels.
        QTest::newRow("no maximum, switch off") << false << ""
                                                << ""
                                                << "720P" << false << one << "720P";
        QTest::newRow("no maximum, switch on") << true << ""
                                               << ""
                                               << "1080P" << true << two << "1080P";
        // With nothing chosen, the flag decides: true shows 1080P, false in the next row shows
        // 720P.
        QTest::newRow("none chosen, high") << true << "1080P"
                                           << ""
                                           << "" << true << two << "1080P";
        QTest::newRow("none chosen, not high") << true << "1080P"
                                               << ""
                                               << "" << false << two << "720P";
        // The flag alone would give 1080P here; the 720P cap wins.
        QTest::newRow("none chosen, low cap") << true << "4K"
                                              << "720P"
                                              << "" << true << two << "720P";
        QTest::newRow("unknown text is 720P") << true << "720P"
                                              << ""
                                              << "2K" << true << one << "720P";
    }

    void resolutionList()
    {
        QFETCH(bool, hdClient);
        QFETCH(QString, maxResolution);
        QFETCH(QString, cap);
        QFETCH(QString, chosen);
        QFETCH(bool, hrRecord);
        QFETCH(QStringList, listed);
        QFETCH(QString, shown);
        clientConfig(hdClient ? "{\"hdRecording\": true}" : "{\"hdRecording\": false}");
        m_page->show();
        // Starts from the room the adaptor holds and replaces only the four fields under test,
        // then hands it to the page's slot directly, without a round trip to the service.
        KyCloudMeetingRoomResult room = PyxaSdkAdaptor::getInstance()->meetingRoomConfig();
        room.roomConfig.maxResolution = maxResolution.toUtf8().constData();
        room.roomConfig.resolutionCap = cap.toUtf8().constData();
        room.roomConfig.recordingResolution = chosen.toUtf8().constData();
        room.roomConfig.hrRecord = hrRecord;
        m_page->onMeetingRoomConfig(room);
        auto *box = child<QComboBox>(m_page.get(), "cbBox_recordresolutions");
        QCOMPARE(rows(box), listed);
        // Read from the line edit because the shown level can be missing from the list, as in the
        // 4K row.
        QCOMPARE(box->lineEdit()->text(), shown);
        QVERIFY(box->lineEdit()->isReadOnly());
        // Tests the right-alignment bit alone, so a vertical alignment set along with it does not
        // matter.
        QVERIFY(box->lineEdit()->alignment() & Qt::AlignRight);
        // Filling records nothing.
        QVERIFY(m_page->pendingChanges().isEmpty());
    }

    // A choice is sent as two keys: the text of the level and the flag that matches it, true for
    // 1080P and false for 720P.
    void resolutionChoicesAreSent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QJsonObject>("configs");
        QTest::newRow("720P") << 1 << QJsonObject{{"hrRecord", false}, {"recordingResolution", "720P"}};
        QTest::newRow("1080P") << 0 << QJsonObject{{"hrRecord", true}, {"recordingResolution", "1080P"}};
    }

    void resolutionChoicesAreSent()
    {
        QFETCH(int, row);
        QFETCH(QJsonObject, configs);
        clientConfig("{\"hdRecording\": true, \"localRecording\": true}");
        appear(m_page.get());
        auto *box = child<QComboBox>(m_page.get(), "cbBox_recordresolutions");
        QCOMPARE(rows(box), (QStringList{"1080P", "720P"}));
        // The list's other entry first, so that choosing the row changes the text.
        box->setCurrentIndex(1 - row);
        // This change replaces the previous one under the same keys. For row 1 the box goes to
        // 1080P and then to 720P, and the save holds only hrRecord false and "720P".
        box->setCurrentIndex(row);
        leaveAndSettle(m_page.get());
        QCOMPARE(lastSavedConfigs(), configs);
    }

    // The rows build on each other through the saved room: "separate terminals" reverses "separate
    // audio", and "normal again" clicks the same box as "audio only" to send 0 after 1. Moving or
    // removing a row changes what the next click produces.
    void switchEditsAreSent_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QJsonObject>("configs");
        QTest::addColumn<QString>("unchecked");
        // The demo room records every terminal separately; its audio alone excludes that, and back.
        QTest::newRow("separate audio") << "box_separateRecordAudio"
                                        << QJsonObject{{"separateRecordAudio", 1}, {"allowSeparateRecord", 0}}
                                        << "box_allowSeparateRecord";
        QTest::newRow("separate terminals")
            << "box_allowSeparateRecord" << QJsonObject{{"separateRecordAudio", 0}, {"allowSeparateRecord", 1}}
            << "box_separateRecordAudio";
        QTest::newRow("audio only") << "box_onlyAudioRecord" << QJsonObject{{"recordMode", 1}} << QString();
        QTest::newRow("normal again") << "box_onlyAudioRecord" << QJsonObject{{"recordMode", 0}} << QString();
        QTest::newRow("main image") << "box_onlyMainImage" << QJsonObject{{"onlyMainImage", 1}} << QString();
        QTest::newRow("minutes") << "box_transcription" << QJsonObject{{"transcription", true}} << QString();
    }

    void switchEditsAreSent()
    {
        QFETCH(QString, box);
        QFETCH(QJsonObject, configs);
        QFETCH(QString, unchecked);
        appear(m_page.get());
        auto *clicked = m_page->findChild<QCheckBox *>(box);
        QVERIFY(clicked);
        QVERIFY(clicked->isVisibleTo(m_page.get()));
        clicked->click();
        // Checked before the save: the page itself must clear the excluded box at once.
        if (!unchecked.isEmpty())
            QVERIFY(!m_page->findChild<QCheckBox *>(unchecked)->isChecked());
        // The number of pending keys equals the expected object's size, 2 for the pair that
        // excludes each other and 1 for the rest, so no other key may be recorded.
        QCOMPARE(m_page->pendingChanges().size(), configs.size());
        // Remembered before leaving, to be compared once the page has loaded the room again.
        const bool after = clicked->isChecked();
        leaveAndSettle(m_page.get());
        QCOMPARE(lastSavedConfigs(), configs);
        // Reloaded, the service shows what was saved.
        appear(m_page.get());
        QCOMPARE(clicked->isChecked(), after);
    }

    // Hiding alone must not save; only pageWillDisappear() does. Events are processed after
    // hide(), so a save that was merely delayed would be seen as well.
    void savesOnLeavingButNotOnHiding()
    {
        appear(m_page.get());
        child<QCheckBox>(m_page.get(), "box_addDeviceName")->click();
        m_page->hide();
        QCoreApplication::processEvents();
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig")), 0);
        m_page->pageWillDisappear();
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig")), 1);
        QVERIFY(m_control->sync(kWaitMs));
        appear(m_page.get());
        // A second click puts the switch back, so the shared room ends as this test found it.
        child<QCheckBox>(m_page.get(), "box_addDeviceName")->click();
        leaveAndSettle(m_page.get());
    }

    void eachPageCommitsOnlyItsOwnKeys()
    {
        // Both pages loaded from the same room; the recording page saves first.
        ConferenceSettingsPage room;
        room.show();
        room.pageWillAppear();
        // This page must be loaded before the recording page saves. That gives it a copy with the
        // old recording switch, which is the situation under test.
        QTRY_VERIFY_WITH_TIMEOUT(room.isLoaded(), kWaitMs);
        appear(m_page.get());
        // The click below toggles, so the expected value 1 holds only if the switch starts off.
        QVERIFY(!child<QCheckBox>(m_page.get(), "box_forceRecord")->isChecked());
        child<QCheckBox>(m_page.get(), "box_forceRecord")->click();
        leaveAndSettle(m_page.get());
        // The whole object is compared, so a second key would fail. The value types count too:
        // this key is sent as the number 1, displayConfNo further down as a boolean, and QJson
        // treats the two as different.
        QCOMPARE(lastSavedConfigs(), (QJsonObject{{"forceRecord", 1}}));
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QVERIFY(adaptor->meetingRoomConfig().roomConfig.forceRecord);

        // The meeting-room page's working copy still has the old recording switch; its save must not bring it back.
        child<QCheckBox>(&room, "box_displayConfNo")->click();
        leaveAndSettle(&room);
        QCOMPARE(lastSavedConfigs(), (QJsonObject{{"displayConfNo", false}}));
        // Saving the second page must merge its key into the adaptor's cached room, leaving the
        // first page's change in place.
        const KyCloudMeetingRoomResult cached = adaptor->meetingRoomConfig();
        QVERIFY(cached.roomConfig.forceRecord);
        QVERIFY(!cached.roomConfig.displayConfNo);

        // The service has both.
        QSignalSpy loaded(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig);
        // Asks the service again instead of trusting the cached room, so both saves are proven to
        // have arrived there.
        adaptor->getMeetingRoomConfig();
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() == 1, kWaitMs);
        const KyCloudMeetingRoomResult reloaded = loaded.first().first().value<KyCloudMeetingRoomResult>();
        QVERIFY(reloaded.roomConfig.forceRecord);
        QVERIFY(!reloaded.roomConfig.displayConfNo);
        room.hide();
    }

    void customisationWithoutResolutions()
    {
        // Set before the page is built, so construction already runs under the override and leaves
        // the resolution box hidden and empty.
        CustomProfile::instance()->overrideCustomType(QStringLiteral("qorn"));
        RecordSettingsPage page;
        appear(&page);
        QVERIFY(child<QComboBox>(&page, "cbBox_recordresolutions")->isHidden());
        QCOMPARE(child<QComboBox>(&page, "cbBox_recordresolutions")->count(), 0);
        // Some edit is needed to cause a save at all; this one has nothing to do with the
        // resolution.
        child<QCheckBox>(&page, "box_addDeviceName")->click();
        leaveAndSettle(&page);
        QVERIFY(!lastSavedConfigs().contains(QStringLiteral("recordingResolution")));
        // Clears the override for whatever runs later. The second toggle and save after it put the
        // device-name switch back in the shared room.
        CustomProfile::instance()->overrideCustomType(QString());
        appear(&page);
        child<QCheckBox>(&page, "box_addDeviceName")->click();
        leaveAndSettle(&page);
    }
};

// The moc output is included after the class because the Q_OBJECT class is defined in this source
// file and not in a header.
KY_TEST_MAIN(TestRecordSettingsPage)
#include "tst_recordsettingspage.moc"
