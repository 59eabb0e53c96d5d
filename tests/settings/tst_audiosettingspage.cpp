// The audio settings page against the simulated SDK with the devices of simsdk/scenarios/devices.json: the device
// lists and choices, the volumes, the two tests with their meters, the user options and the widget handlers. The
// audio manager is one per process and starts with nothing stored, so both lists start on "System Default".

#include "audiomanager.h"
#include "audiosettingspage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWheelEvent>

#include <memory>

using namespace PyxaSDK;

namespace {
// Upper bound for the waits. The QTRY macros and QSignalSpy::wait() return as soon as the awaited
// state or signal arrives, so a passing run doesn't spend this time.
constexpr int kWaitMs = 10000;

// Searches the page's whole widget tree by object name and type, so a widget of another class
// under the same name counts as missing. qFatal() ends the process instead of failing one test,
// which is why callers use the result without a null check.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Collects the texts in row order, so a single comparison covers the number of rows, their order
// and their wording.
QStringList rows(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Builds an entry for the fill rule. isDefault stays false throughout, so inUse is the only flag
// that can decide the chosen row there.
KyMediaDevInfo device(const char *id, const char *name, bool inUse)
{
    KyMediaDevInfo info;
    info.id = id;
    info.name = name;
    info.inUse = inUse;
    info.isDefault = false;
    return info;
}
} // namespace

// Drives one real page against the simulated SDK and judges it by its widgets, the user store and
// the SDK's call log. Qt Test runs the slots in the order they are declared, and they share the
// page, the store and the simulated devices, so a slot can start from what an earlier one left:
// the page is built in the first test, shown in the second and used from there on. Tests that
// start or stop audio tests call idle() first. A test that hides the page shows it again before it
// ends. Moving, removing or reordering a slot can therefore change the starting state of those
// after it.
class TestAudioSettingsPage : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Holds the log directory handed to the adaptor. As a member it lasts as long as the test
    // object, and the directory is deleted with it.
    QTemporaryDir m_dir;
    // Empty until firstConstructionStoresEchoMuteAndSendsAutomaticGain() creates the page, because
    // that test has to see the store and the call log before and after construction.
    std::unique_ptr<AudioSettingsPage> m_page;

    // The operations the SDK was asked for, its log lines left out.
    QStringList operations() const
    {
        // Covers what was logged since the last clearCallLog(), so tests clear the log right
        // before the action they check. An empty list then means that the action asked the SDK for
        // nothing.
        QStringList names;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            if (call.operation != QLatin1String("log"))
                names << call.operation;
        }
        return names;
    }

    // The operations of the audio tests, in order ("enableListnerTest(true)").
    QStringList testCalls() const
    {
        QStringList result;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            // The microphone test uses one operation for both start and stop, so its argument is
            // written into the text to tell them apart. The speaker test has an operation for each
            // and needs only the name.
            if (call.operation == QLatin1String("enableListnerTest"))
                result << QStringLiteral("enableListnerTest(%1)")
                              .arg(call.arguments.value(QStringLiteral("enable")).toBool() ? "true" : "false");
            else if (call.operation == QLatin1String("startPlayWavFile") ||
                     call.operation == QLatin1String("stopPlayWavfile"))
                result << call.operation;
        }
        return result;
    }

    // Brings the page back to idle, both tests stopped and their stops completed.
    void idle()
    {
        // The stop of a microphone test completes later, from the event loop, so asking for it
        // isn't enough. The wait keeps the event loop running until both tests report that they
        // have stopped.
        m_page->stopTests();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isMicTestRunning() && !m_page->isSpeakerTestRunning(), kWaitMs);
        // Cleared only after the wait, so the stop calls made here don't turn up in the caller's
        // expectations.
        m_control->clearCallLog();
    }

private slots:
    // Sets up in order of dependence: the adaptor runs before its control is fetched, and the
    // scenario and user store are in place before the audio manager is asked for. If a check fails
    // here, Qt Test skips the test functions, so they can rely on m_control being set.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath(KY_DEVICES_SCENARIO), &error), error.c_str());
        // Constructing the page already writes a setting, so the store is opened before any page
        // exists.
        KyCache::instance()->openUserStore(1);
        AudioManager::instance();
    }

    // Widgets must be destroyed while the application object still exists, so the page is released
    // here and not left to the destructor of the test object.
    void cleanupTestCase() { m_page.reset(); }

    void firstConstructionStoresEchoMuteAndSendsAutomaticGain()
    {
        KyCache *cache = KyCache::instance();
        // Both reads of this key pass false as the fallback. The first shows that true isn't
        // stored yet, and the second can return true only if the constructor has stored it.
        QVERIFY(!cache->getBool(KyCacheKeys::settingEchoAutoMute(), false));
        m_control->clearCallLog();
        m_page = std::make_unique<AudioSettingsPage>();
        QVERIFY(cache->getBool(KyCacheKeys::settingEchoAutoMute(), false));
        QVERIFY(child<QCheckBox>(m_page.get(), "cb_echoAutoMute")->isChecked());
        // Exactly one message is expected. Type 2 is also what
        // automaticGainDisablesTheMicrophoneVolume() sees when the box is cleared again, while
        // type 1 goes with the checked box.
        const QList<QJsonObject> sent = SimSdkFixture::arguments(m_control, QStringLiteral("setManualMedia"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("items")).toArray(),
                 QJsonArray({QJsonObject{{QStringLiteral("name"), 3}, {QStringLiteral("type"), 2}}}));
        // The lists wait for the first showing.
        QCOMPARE(child<QComboBox>(m_page.get(), "cb_mic")->count(), 0);
        // The page isn't shown yet, so isVisible() would be false for any child and prove nothing.
        // isVisibleTo() tells whether the label would appear once the page does.
        QVERIFY(!child<QLabel>(m_page.get(), "lb_mic_tips")->isVisibleTo(m_page.get()));
    }

    void showingFillsBothListsAndStartsCapture()
    {
        m_control->clearCallLog();
        m_page->show();
        // The manager's "System Default" entry is shown in the page's own language and stays in
        // front of the real devices.
        QCOMPARE(rows(child<QComboBox>(m_page.get(), "cb_mic")),
                 (QStringList{"系统默认", "Desk Microphone", "Headset Microphone", "Webcam Microphone"}));
        QCOMPARE(rows(child<QComboBox>(m_page.get(), "cb_speaker")),
                 (QStringList{"系统默认", "Desk Speakers", "Headset Earphones"}));
        QCOMPARE(child<QComboBox>(m_page.get(), "cb_mic")->currentIndex(), 0);
        QVERIFY(operations().contains(QStringLiteral("startAudioCapture")));
        // The volumes are read back a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(child<QSlider>(m_page.get(), "slider_volume_out")->value(), 80, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(child<QSlider>(m_page.get(), "slider_volume_in")->value(), 80, kWaitMs);
        // Checked after the waits, when the slider has already moved to 80. A move caused by
        // reading the volume must not be sent to the SDK as if the user had made it.
        QVERIFY(!operations().contains(QStringLiteral("setSpeakerVolume")));
    }

    void choosingAMicrophoneStoresItAndTellsTheSdk()
    {
        auto *mic = child<QComboBox>(m_page.get(), "cb_mic");
        m_control->clearCallLog();
        // setCurrentIndex() doesn't emit activated(), which QComboBox keeps for choices made by
        // the user. The test therefore sets the row and emits the signal itself.
        mic->setCurrentIndex(1);
        emit mic->activated(1);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::deviceConfigAudioCaptureName()),
                 QStringLiteral("Desk Microphone"));
        QCOMPARE(operations(), (QStringList{"chooseDev"}));
        // The SDK is given the device by id, with the name left empty, whereas the store keeps the
        // name.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("chooseDev")),
                 (QJsonObject{{"type", 1}, {"id", "sim-mic-1"}, {"name", ""}, {"flag", false}}));

        // The row in use again: nothing written, nothing sent.
        m_control->clearCallLog();
        emit mic->activated(1);
        QVERIFY(operations().isEmpty());

        // A speaker goes to the SDK without a capture restart.
        auto *speaker = child<QComboBox>(m_page.get(), "cb_speaker");
        speaker->setCurrentIndex(2);
        emit speaker->activated(2);
        QCOMPARE(operations(), QStringList{"chooseDev"});
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::deviceConfigAudioPlayName()),
                 QStringLiteral("Headset Earphones"));
    }

    // Each row gives the devices, the expected texts and the expected current row. Row 0 has the
    // name "System Default" where the list isn't empty.
    void fillRule_data()
    {
        QTest::addColumn<QList<KyMediaDevInfo>>("devices");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("current");
        const KyMediaDevInfo systemDefault = device("999", "System Default", false);
        QTest::newRow("nothing flagged: row 0")
            << QList<KyMediaDevInfo>{systemDefault, device("a", "A", false), device("b", "B", false)}
            << QStringList{"系统默认", "A", "B"} << 0;
        // Rows 1 and 2 are both flagged, and the later one is chosen, so the expected index is 2.
        QTest::newRow("the last flagged wins")
            << QList<KyMediaDevInfo>{systemDefault, device("a", "A", true), device("b", "B", true)}
            << QStringList{"系统默认", "A", "B"} << 2;
        // The text is translated by name and not by id, so both rows read the same. The flag still
        // selects the second one, index 1.
        QTest::newRow("a device named System Default")
            << QList<KyMediaDevInfo>{systemDefault, device("s", "System Default", true)}
            << QStringList{"系统默认", "系统默认"} << 1;
        // Without devices the box ends up with no rows, and QComboBox reports -1 as its current
        // index.
        QTest::newRow("empty list") << QList<KyMediaDevInfo>{} << QStringList{} << -1;
    }

    // Calls the static fill function on a box of its own, so the outcome depends on the device
    // list alone and not on the page or the simulated devices.
    void fillRule()
    {
        QFETCH(QList<KyMediaDevInfo>, devices);
        QFETCH(QStringList, texts);
        QFETCH(int, current);
        QComboBox box;
        // A leftover row shows that filling replaces the contents. If the function only appended,
        // "stale" would appear in front of the expected texts.
        box.addItem(QStringLiteral("stale"));
        AudioSettingsPage::fillDeviceBox(&box, devices);
        QCOMPARE(rows(&box), texts);
        QCOMPARE(box.currentIndex(), current);
        // Skipped for the empty list, where current is -1 and no valid index for devices.at().
        // Comparing ids shows that the item data belongs to the same device as the text, even when
        // two rows share a name.
        if (!devices.isEmpty())
            QCOMPARE(QByteArray(box.itemData(current).value<KyMediaDevInfo>().id), QByteArray(devices.at(current).id));
    }

    // Switching from the speaker test to the microphone test happens within the click, unlike the
    // opposite direction in speakerAfterTheMicrophoneStopCompletes().
    void microphoneDuringTheSpeakerTest()
    {
        idle();
        auto *speakerButton = child<QPushButton>(m_page.get(), "pb_speaker_check");
        auto *micButton = child<QPushButton>(m_page.get(), "pb_mic_check");
        speakerButton->click();
        QCOMPARE(speakerButton->text(), QStringLiteral("停止"));
        QVERIFY(child<QLabel>(m_page.get(), "lb_speaker_tips")->isVisible());
        const QJsonObject played = SimSdkFixture::lastArguments(m_control, QStringLiteral("startPlayWavFile"));
        QVERIFY(played.value(QStringLiteral("path")).toString().endsWith(QLatin1String("/ring.wav")));
        QCOMPARE(played.value(QStringLiteral("times")).toInt(), 0);

        m_control->clearCallLog();
        micButton->click();
        // Compared straight after the click, without running the event loop, so both calls must
        // come from the click itself, with the playback stopped before listening starts.
        QCOMPARE(testCalls(), (QStringList{"stopPlayWavfile", "enableListnerTest(true)"}));
        QVERIFY(!child<QLabel>(m_page.get(), "lb_speaker_tips")->isVisible());
        QVERIFY(child<QLabel>(m_page.get(), "lb_mic_tips")->isVisible());
        QCOMPARE(speakerButton->text(), QStringLiteral("检测扬声器"));
        QCOMPARE(micButton->text(), QStringLiteral("停止"));
        QCOMPARE(child<QProgressBar>(m_page.get(), "pb_volume_out")->value(), 0);
        // The simulated microphone speaks while the listening test runs; the meter follows it.
        QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(m_page.get(), "pb_volume_in")->value() > 0, kWaitMs);
    }

    // Shows that the click only asks for the stop and returns, while the test counts as running
    // until the stop has completed.
    void stoppingTheMicrophoneLeavesTheGuiThreadFree()
    {
        idle();
        auto *micButton = child<QPushButton>(m_page.get(), "pb_mic_check");
        micButton->click();
        QVERIFY(m_page->isMicTestRunning());
        m_control->clearCallLog();

        micButton->click();
        bool stillStopping = false;
        bool ran = false;
        // A zero timer fires once control is back in the event loop. Had the click blocked until
        // the stop was complete, isMicTestRunning() would already be false by then and
        // stillStopping would remain false.
        QTimer::singleShot(0, this, [&] {
            ran = true;
            stillStopping = m_page->isMicTestRunning();
        });
        // The request is already in the log before the event loop runs, so only its completion is
        // deferred.
        QCOMPARE(testCalls(), QStringList{"enableListnerTest(false)"});
        QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);
        QVERIFY(stillStopping);
        // The idle text comes back on completion, so waiting for it also makes the checks on the
        // running state, the meter and the tip below valid.
        QTRY_COMPARE_WITH_TIMEOUT(micButton->text(), QStringLiteral("检测麦克风"), kWaitMs);
        QVERIFY(!m_page->isMicTestRunning());
        QCOMPARE(child<QProgressBar>(m_page.get(), "pb_volume_in")->value(), 0);
        QVERIFY(!child<QLabel>(m_page.get(), "lb_mic_tips")->isVisible());
    }

    // A speaker start asked for while the microphone test runs is held back until that test has
    // stopped, so the two never overlap.
    void speakerAfterTheMicrophoneStopCompletes()
    {
        idle();
        child<QPushButton>(m_page.get(), "pb_mic_check")->click();
        m_control->clearCallLog();
        child<QPushButton>(m_page.get(), "pb_speaker_check")->click();
        // Straight after the click only the stop has been sent. The playback call joins the log
        // later, and the second comparison checks that it comes after the stop.
        QCOMPARE(testCalls(), QStringList{"enableListnerTest(false)"});
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isSpeakerTestRunning(), kWaitMs);
        QCOMPARE(testCalls(), (QStringList{"enableListnerTest(false)", "startPlayWavFile"}));
        QVERIFY(!m_page->isMicTestRunning());
        QVERIFY(child<QLabel>(m_page.get(), "lb_speaker_tips")->isVisible());
        QVERIFY(!child<QLabel>(m_page.get(), "lb_mic_tips")->isVisible());
    }

    void stopTestsCancelsAStartAskedForDuringTheStop()
    {
        idle();
        child<QPushButton>(m_page.get(), "pb_mic_check")->click();
        child<QPushButton>(m_page.get(), "pb_speaker_check")->click();
        // At this point the microphone stop is under way and a speaker start is waiting for it.
        // stopTests() has to drop that waiting start as well as stop what is running.
        m_page->stopTests();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isMicTestRunning(), kWaitMs);
        // The wait ends when the microphone stop completes, which is when a start that had been
        // kept would go ahead.
        QVERIFY(!m_page->isSpeakerTestRunning());
        QVERIFY(!testCalls().contains(QStringLiteral("startPlayWavFile")));
    }

    // Each row names the button that starts a test, the meter belonging to it and the text the
    // button returns to.
    void hidingStopsBothTestsAndCapture_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("meter");
        QTest::addColumn<QString>("idleText");
        QTest::newRow("speaker test") << "pb_speaker_check"
                                      << "pb_volume_out"
                                      << "检测扬声器";
        QTest::newRow("microphone test") << "pb_mic_check"
                                         << "pb_volume_in"
                                         << "检测麦克风";
    }

    void hidingStopsBothTestsAndCapture()
    {
        QFETCH(QString, button);
        QFETCH(QString, meter);
        QFETCH(QString, idleText);
        idle();
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the call to child().
        auto *testButton = child<QPushButton>(m_page.get(), button.toLatin1().constData());
        testButton->click();
        m_control->clearCallLog();
        m_page->hide();
        // Capture is stopped within hide() itself, so this needs no wait. The microphone test may
        // still be stopping, hence the wait before the widgets are checked.
        QVERIFY(operations().contains(QStringLiteral("stopAudioCapture")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isMicTestRunning() && !m_page->isSpeakerTestRunning(), kWaitMs);
        QCOMPARE(testButton->text(), idleText);
        QCOMPARE(child<QProgressBar>(m_page.get(), meter.toLatin1().constData())->value(), 0);
        // With the page hidden, isVisible() would be false whatever the label's own state, so
        // visibility is asked relative to the page.
        QVERIFY(!child<QLabel>(m_page.get(), "lb_mic_tips")->isVisibleTo(m_page.get()));
        QVERIFY(!child<QLabel>(m_page.get(), "lb_speaker_tips")->isVisibleTo(m_page.get()));

        // Showing the page again starts capture.
        m_control->clearCallLog();
        m_page->show();
        QVERIFY(operations().contains(QStringLiteral("startAudioCapture")));
    }

    void volumesReachTheDeviceWithoutAHeldHandle()
    {
        idle();
        auto *speaker = child<QSlider>(m_page.get(), "slider_volume_out");
        auto *mic = child<QSlider>(m_page.get(), "slider_volume_in");
        // Keyboard or wheel: applied at once.
        speaker->setValue(50);
        // triggerAction() steps the slider the way the keyboard does, without a held handle. The
        // expected volume is read from the slider, so the test doesn't depend on the size of a
        // page step.
        speaker->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setSpeakerVolume")),
                 (QJsonObject{{"volume", speaker->value()}}));
        // A drag: only its release.
        m_control->clearCallLog();
        // setSliderDown(true) puts the slider in the state of a held handle, and
        // setSliderDown(false) emits sliderReleased(). The values 33 and 35 set in between send
        // nothing, and the release sends one call with the last of them, 35.
        mic->setSliderDown(true);
        mic->setValue(33);
        mic->setValue(35);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setMicVolume")), 0);
        mic->setSliderDown(false);
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("setMicVolume")),
                 (QList<QJsonObject>{QJsonObject{{"volume", 35}}}));
    }

    // The data type travels as an int and is cast back in the test, so the enum needn't be
    // registered as a metatype for the column.
    void volumesFollowTheSystem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("slider");
        QTest::newRow("speaker") << int(KyAudioDataType_SPEAKER) << "slider_volume_out";
        QTest::newRow("microphone") << int(KyAudioDataType_MICROPHONE) << "slider_volume_in";
    }

    void volumesFollowTheSystem()
    {
        QFETCH(int, kind);
        QFETCH(QString, slider);
        m_control->clearCallLog();
        // The volume changes in the simulated system and not through the slider. The page learns
        // of it later, so the slider is awaited.
        QVERIFY(m_control->changeSystemVolume(static_cast<KyAudioDataType>(kind), 17));
        QTRY_COMPARE_WITH_TIMEOUT(child<QSlider>(m_page.get(), slider.toLatin1().constData())->value(), 17, kWaitMs);
        // Read back, never written back.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setSpeakerVolume")), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setMicVolume")), 0);
    }

    // Checking the box disables the microphone slider and both of its side widgets, stores the
    // choice and tells the SDK. Clearing it reverses this, so later tests find the slider usable.
    void automaticGainDisablesTheMicrophoneVolume()
    {
        auto *autoGain = child<QCheckBox>(m_page.get(), "cb_autoAdjustMicEnergy");
        auto *mic = child<QSlider>(m_page.get(), "slider_volume_in");
        m_control->clearCallLog();
        autoGain->click();
        QVERIFY(!mic->isEnabled());
        QVERIFY(!child<QWidget>(m_page.get(), "volume_setting_out_l")->isEnabled());
        QVERIFY(!child<QWidget>(m_page.get(), "volume_setting_out_r")->isEnabled());
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingAutoAdjustMicEnergy(), false));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setManualMedia")).value("items").toArray(),
                 QJsonArray({QJsonObject{{"name", 3}, {"type", 1}}}));
        // The disabled slider still follows the SDK.
        QVERIFY(m_control->changeSystemVolume(KyAudioDataType_MICROPHONE, 64));
        QTRY_COMPARE_WITH_TIMEOUT(mic->value(), 64, kWaitMs);

        autoGain->click();
        QVERIFY(mic->isEnabled());
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setManualMedia")).value("items").toArray(),
                 QJsonArray({QJsonObject{{"name", 3}, {"type", 2}}}));
    }

    void meetingOptions()
    {
        KyCache *cache = KyCache::instance();
        auto *requestUnmute = child<QCheckBox>(m_page.get(), "cb_mute");
        auto *micMute = child<QCheckBox>(m_page.get(), "checkBox_mic");
        m_control->clearCallLog();
        requestUnmute->click();
        QVERIFY(cache->getBool(KyCacheKeys::settingRequestUnmute(), false));
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("updateEnableUnmuteQuerySettings")),
                 (QList<QJsonObject>{QJsonObject{{"enable", true}}}));
        micMute->click();
        QVERIFY(cache->getBool(KyCacheKeys::settingMicMuteDefault(), false));

        // Changed elsewhere: loaded again, and loading sends nothing.
        cache->set(false, KyCacheKeys::settingRequestUnmute());
        cache->set(false, KyCacheKeys::settingMicMuteDefault());
        m_control->clearCallLog();
        m_page->loadMeetingOptions();
        QVERIFY(!requestUnmute->isChecked());
        QVERIFY(!micMute->isChecked());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateEnableUnmuteQuerySettings")), 0);

        // The box has been checked since the page was constructed, so this click clears it. The
        // fallback in the next line is true, so false can only come from the stored value.
        child<QCheckBox>(m_page.get(), "cb_echoAutoMute")->click();
        QVERIFY(!cache->getBool(KyCacheKeys::settingEchoAutoMute(), true));
    }

    void wheelAndAdvancedLink()
    {
        auto *mic = child<QComboBox>(m_page.get(), "cb_mic");
        const int before = mic->currentIndex();
        m_control->clearCallLog();
        // An angle delta of -120 is one wheel notch downwards, which would move a plain QComboBox
        // to its next row. The page must ignore it, or scrolling over the box would switch the
        // device.
        QWheelEvent wheel(QPointF(5, 5), mic->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(mic, &wheel);
        QCOMPARE(mic->currentIndex(), before);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("chooseDev")), 0);

        // The spy stays connected over both clicks, so the counts 0 and then 1 show that only the
        // left button opens the manual settings.
        QSignalSpy manual(m_page.get(), &AudioSettingsPage::clickMediaManual);
        auto *link = child<QLabel>(m_page.get(), "lb_audioManualSetting");
        QTest::mouseClick(link, Qt::RightButton);
        QCOMPARE(manual.count(), 0);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(manual.count(), 1);
        QCOMPARE(manual.first().first().value<KyMediaManualType>(), KyMediaManualAudio);
    }

    void deviceChangesRefreshTheList_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("page shown") << true;
        QTest::newRow("page hidden") << false;
    }

    // Plugs in a microphone and expects one more row whether or not the page is shown, but a
    // capture start only when it is.
    void deviceChangesRefreshTheList()
    {
        QFETCH(bool, visible);
        m_page->setVisible(visible);
        auto *mic = child<QComboBox>(m_page.get(), "cb_mic");
        const int before = mic->count();
        QSignalSpy refreshed(AudioManager::instance(), &AudioManager::sigdeviceChanged);
        // Cleared after setVisible(), because showing the page can start capture by itself and
        // that call must not be counted below.
        m_control->clearCallLog();
        // The device of the first row stays plugged in for the second, so each row needs an id of
        // its own. Both carry the same name, so the row count is what proves the second addition.
        const std::string id = visible ? "sim-mic-usb-1" : "sim-mic-usb-2";
        QVERIFY(m_control->plugDevices(KyMediaDevType_MICROPHONE, {{id, "USB Microphone", false}}));
        QVERIFY(refreshed.wait(kWaitMs));
        QCOMPARE(mic->count(), before + 1);
        QCOMPARE(mic->itemText(mic->count() - 1), QStringLiteral("USB Microphone"));
        // A hidden page keeps its list up to date but leaves the microphone closed.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startAudioCapture")), visible ? 1 : 0);
        // Shows the page again after the hidden case, so the next test starts with it visible.
        m_page->show();
    }

    void languageChangeRefillsTheLists()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        // Qt passes the language change on to widgets through the event loop, so the first text is
        // awaited. The speaker list and the button are then compared without a further wait, as
        // they change in the same pass.
        QTRY_COMPARE_WITH_TIMEOUT(child<QComboBox>(m_page.get(), "cb_mic")->itemText(0),
                                  QStringLiteral("System Default"), kWaitMs);
        QCOMPARE(child<QComboBox>(m_page.get(), "cb_speaker")->itemText(0), QStringLiteral("System Default"));
        QCOMPARE(child<QPushButton>(m_page.get(), "pb_mic_check")->text(), QStringLiteral("Test Microphone"));
        // The source texts are Chinese, so removing the translator is enough to bring them back.
        // The final wait confirms that the lists are filled again in this direction too.
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE_WITH_TIMEOUT(child<QComboBox>(m_page.get(), "cb_mic")->itemText(0), QStringLiteral("系统默认"),
                                  kWaitMs);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here,
// after the class definition.
KY_TEST_MAIN(TestAudioSettingsPage)
#include "tst_audiosettingspage.moc"
