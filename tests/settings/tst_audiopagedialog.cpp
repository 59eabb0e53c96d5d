// The in-meeting device dialog as the meeting window uses it, against the simulated SDK: its three signals and the
// share-sound setter, the camera list (stored camera first, nameless cameras left out, plugged and removed cameras
// followed row by row), the audio lists and volumes, and the options it stores. The camera and audio managers are
// one per process; later slots build on the devices the earlier ones leave.

#include "audiomanager.h"
#include "audiopagedialog.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocapturemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

const char *kScenario = R"({"devices": {
  "microphones": [{"id": "mic-a", "name": "Mic A", "default": true}, {"id": "mic-b", "name": "Mic B"}],
  "speakers": [{"id": "spk-a", "name": "Speaker A", "default": true}],
  "cameras": [{"id": "cam-front", "name": "Front Camera", "default": true}, {"id": "cam-blank", "name": ""},
              {"id": "cam-side", "name": "Side Camera"}]
}})";

template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Camera rows as their ids.
QStringList cameraIds(QComboBox *box)
{
    QStringList ids;
    for (int i = 0; i < box->count(); ++i)
        ids << box->itemData(i, Qt::UserRole).value<KyVideoCapture>().id;
    return ids;
}

// The cameras the SDK was told to use.
QStringList cameraSwitches(PyxaSim::IPyxaSimControl *control)
{
    QStringList ids;
    for (const QJsonObject &arguments : SimSdkFixture::arguments(control, QStringLiteral("chooseDev"))) {
        if (arguments.value(QStringLiteral("type")).toInt() == KyMediaDevType_CAMERA)
            ids << arguments.value(QStringLiteral("id")).toString();
    }
    return ids;
}
} // namespace

class TestAudioPageDialog : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        // The dialog's settings live in the signed-in account's store.
        KyCache::instance()->openUserStore(1);
        AudioManager::instance();
        // The camera manager starts on the first camera and stores its name; the user chose the side camera before.
        VideoCaptureManager::instance();
        KyCache::instance()->set(QStringLiteral("Side Camera"), KyCacheKeys::deviceConfigVideoDeviceName());
    }

    void metaObject()
    {
        const QMetaObject &meta = AudioPageDialog::staticMetaObject;
        for (const char *signal :
             {"sigAudioCaptureWhenShare(bool)", "sigDualWindowDisplayChanged(bool)", "sigToolBarAlwaysShow(bool)"})
            QVERIFY2(meta.indexOfSignal(signal) >= 0, signal);
        for (const char *slot :
             {"on_bt_close_clicked()", "on_checkBox_share_stateChanged(int)", "onCallingAlwaysShowBar(bool)"})
            QVERIFY2(meta.indexOfSlot(slot) >= 0, slot);
    }

    void shareSoundFollowsTheSetterAndTheBox()
    {
        AudioPageDialog dialog;
        QSignalSpy capture(&dialog, &AudioPageDialog::sigAudioCaptureWhenShare);
        dialog.setAudioCaptureWhenShare(true);
        QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_share"))->isChecked());
        QCOMPARE(capture.count(), 1);
        // The same value again changes nothing on the box, so nothing is emitted.
        dialog.setAudioCaptureWhenShare(true);
        QCOMPARE(capture.count(), 1);
        dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_share"))->click();
        QCOMPARE(capture.count(), 2);
        QCOMPARE(capture.last().at(0).toBool(), false);
        QVERIFY(!dialog.audioCaptureWhenShare());
    }

    void userClicksEmitAndStoreDualWindow()
    {
        AudioPageDialog dialog;
        dialog.show();
        dialog.hide();
        dialog.show();
        QSignalSpy dual(&dialog, &AudioPageDialog::sigDualWindowDisplayChanged);
        QSignalSpy always(&dialog, &AudioPageDialog::sigToolBarAlwaysShow);
        auto *dualBox = dialog.findChild<QCheckBox *>(QStringLiteral("cb_dual_window"));
        auto *alwaysBox = dialog.findChild<QCheckBox *>(QStringLiteral("cb_always_showbar"));
        // The tool bar setting defaults to always shown.
        QVERIFY(alwaysBox->isChecked());
        dualBox->click();
        QCOMPARE(dual.count(), 1);
        QCOMPARE(dual.at(0).at(0).toBool(), true);
        QVERIFY(dualBox->isChecked());
        QCOMPARE(KyCache::instance()->getBool(KyCacheKeys::settingDualWindow(), false), dualBox->isChecked());
        alwaysBox->click();
        QCOMPARE(always.count(), 1);
        QCOMPARE(always.at(0).at(0).toBool(), false);
        // A stored false does not untick the box.
        KyCache::instance()->set(false, KyCacheKeys::settingAlwaysShowToolbar());
        alwaysBox->setChecked(true);
        dialog.hide();
        dialog.show();
        QVERIFY(alwaysBox->isChecked());
    }

    void storedCameraComesFirstAndOpeningSwitchesAtMostOnce()
    {
        // In a call on the front camera: the camera runs, so every switch restarts it.
        VideoCaptureManager::instance()->selectCapture(QStringLiteral("cam-front"), 0);
        QVERIFY(VideoCaptureManager::instance()->captureList().first().isSelected);
        PyxaSdkAdaptor::getInstance()->startCamera(false, true);
        m_control->clearCallLog();
        AudioPageDialog dialog;
        dialog.show();
        auto *cameras = child<QComboBox>(&dialog, "cb_camera");
        // The nameless camera is left out.
        QCOMPARE(cameraIds(cameras), (QStringList{"cam-side", "cam-front"}));
        QCOMPARE(cameras->currentIndex(), 0);
        QCOMPARE(cameraSwitches(m_control), QStringList{"cam-side"});
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::captureVideo()), QStringLiteral("cam-side"));

        m_control->clearCallLog();
        dialog.hide();
        dialog.show();
        QVERIFY(cameraSwitches(m_control).isEmpty());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("stopCamera")), 0);

        // The user's choice goes to the manager and is stored by name.
        cameras->setCurrentIndex(1);
        QCOMPARE(cameraSwitches(m_control), QStringList{"cam-front"});
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::deviceConfigVideoDeviceName()),
                 QStringLiteral("Front Camera"));
    }

    void camerasFollowPluggingRowByRow()
    {
        AudioPageDialog dialog;
        dialog.show();
        auto *cameras = child<QComboBox>(&dialog, "cb_camera");
        const QStringList before = cameraIds(cameras);

        // Two cameras of one model, plugged one after the other: each goes on top as the current row.
        QVERIFY(m_control->plugDevices(KyMediaDevType_CAMERA, {{"cam-usb-1", "USB Camera", false}}));
        QTRY_COMPARE_WITH_TIMEOUT(cameraIds(cameras), QStringList{"cam-usb-1"} + before, kWaitMs);
        QVERIFY(m_control->plugDevices(KyMediaDevType_CAMERA, {{"cam-usb-2", "USB Camera", false}}));
        QTRY_COMPARE_WITH_TIMEOUT(cameraIds(cameras), (QStringList{"cam-usb-2", "cam-usb-1"} + before), kWaitMs);
        QCOMPARE(cameras->currentIndex(), 0);

        // The second row of that name goes, not the first.
        m_control->clearCallLog();
        QVERIFY(m_control->unplugDevices(KyMediaDevType_CAMERA, {"cam-usb-1"}));
        QTRY_COMPARE_WITH_TIMEOUT(cameraIds(cameras), QStringList{"cam-usb-2"} + before, kWaitMs);

        // The current camera goes: the camera now in row 0 is selected.
        QVERIFY(m_control->unplugDevices(KyMediaDevType_CAMERA, {"cam-usb-2"}));
        QTRY_COMPARE_WITH_TIMEOUT(cameraIds(cameras), before, kWaitMs);
        QCOMPARE(cameras->currentIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(KyCache::instance()->getString(KyCacheKeys::captureVideo()), before.first(), kWaitMs);
    }

    void microphoneChoiceAndVolume()
    {
        AudioPageDialog dialog;
        dialog.show();
        auto *mic = child<QComboBox>(&dialog, "cb_mic");
        QCOMPARE(mic->itemText(0), QStringLiteral("系统默认"));
        m_control->clearCallLog();
        mic->setCurrentIndex(2);
        emit mic->activated(2);
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("chooseDev")),
                 (QList<QJsonObject>{QJsonObject{{"type", 1}, {"id", "mic-b"}, {"name", ""}, {"flag", false}}}));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startAudioCapture")), 0);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::deviceConfigAudioCaptureName()), QStringLiteral("Mic B"));

        // The microphone slider ends at 99: a volume of 100 shows there, and releasing it there sets 99.
        auto *slider = child<QSlider>(&dialog, "slider_volume_in");
        QVERIFY(m_control->changeSystemVolume(KyAudioDataType_MICROPHONE, 100));
        QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 99, kWaitMs);
        m_control->clearCallLog();
        slider->setSliderDown(true);
        slider->setSliderDown(false);
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("setMicVolume")),
                 (QList<QJsonObject>{QJsonObject{{"volume", 99}}}));

        // A click on the speaker slider's groove (a page step) reaches the device at once.
        auto *speaker = child<QSlider>(&dialog, "slider_volume_out_2");
        m_control->clearCallLog();
        speaker->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("setSpeakerVolume")),
                 (QList<QJsonObject>{QJsonObject{{"volume", speaker->value()}}}));
    }

    void hiddenDialogFollowsMicrophoneListsWithoutCapture()
    {
        AudioPageDialog dialog;
        auto *mic = child<QComboBox>(&dialog, "cb_mic");
        QSignalSpy refreshed(AudioManager::instance(), &AudioManager::sigdeviceChanged);
        m_control->clearCallLog();
        QVERIFY(m_control->plugDevices(KyMediaDevType_MICROPHONE, {{"mic-c", "Mic C", false}}));
        QVERIFY(refreshed.wait(kWaitMs));
        QCOMPARE(mic->itemText(mic->count() - 1), QStringLiteral("Mic C"));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startAudioCapture")), 0);
    }

    void wheelOverAListChangesNothing()
    {
        AudioPageDialog dialog;
        dialog.show();
        m_control->clearCallLog();
        for (const char *name : {"cb_mic", "cb_speaker", "cb_camera"}) {
            auto *box = child<QComboBox>(&dialog, name);
            const int before = box->currentIndex();
            QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            QCOMPARE(box->currentIndex(), before);
        }
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("chooseDev")), 0);
    }

    void optionsStoredAndApplied()
    {
        KyCache *cache = KyCache::instance();
        cache->set(true, KyCacheKeys::settingAutoAdjustMicEnergy());
        AudioPageDialog dialog;
        // Automatic gain is read once, when the dialog is built.
        QVERIFY(!child<QSlider>(&dialog, "slider_volume_in")->isEnabled());
        cache->set(false, KyCacheKeys::settingAutoAdjustMicEnergy());
        dialog.show();
        QVERIFY(!child<QSlider>(&dialog, "slider_volume_in")->isEnabled());

        m_control->clearCallLog();
        child<QCheckBox>(&dialog, "checkBox_isFlip")->click();
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("setLocalPreviewFlip")),
                 (QList<QJsonObject>{QJsonObject{{"flip", true}}}));
        QVERIFY(cache->getBool(KyCacheKeys::settingVideoMirror(), false));

        child<QCheckBox>(&dialog, "cb_perMode")->click();
        QCOMPARE(SimSdkFixture::arguments(m_control, QStringLiteral("setLowPerfMode")),
                 (QList<QJsonObject>{QJsonObject{{"enable", true}}}));
        QVERIFY(cache->getBool(KyCacheKeys::settingPerModeState(), false));
        QVERIFY(cache->getBool(KyCacheKeys::settingPerModeUserHaveBeenChecked(), false));
    }
};

KY_TEST_MAIN(TestAudioPageDialog)
#include "tst_audiopagedialog.moc"
