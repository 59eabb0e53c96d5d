// Shows the audio settings page in a window of its own, on the SDK beside the executable (the simulated one in a
// build, with the scenario named by PYXA_SIM_SCENARIO), in a fresh data root: a way for a person to look at the page
// and try its tests outside the home window. `--mic-test` starts the microphone test, `--speaker-test` the speaker
// test, once the page is up.
//
//     PYXA_SIM_SCENARIO=simsdk/scenarios/devices.json build/bin/audiosettingspage_preview --mic-test

#include "audiosettingspage.h"
#include "kycache.h"
#include "kymeetingkitconfigs.h"
#include "kyresources.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    KyTest::isolateEnvironment();
    QApplication app(argc, argv);
    KyResources::init();
    KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
    configs.customLogDir = KyTest::sandboxDir() + QStringLiteral("/logs");
    if (PyxaSdkAdaptor::getInstance()->init(configs) != 0)
        qWarning("the SDK did not start: devices, volumes and tests stay empty");
    KyCache::instance()->openUserStore(1);

    AudioSettingsPage page;
    page.setWindowTitle(QStringLiteral("AudioSettingsPage"));
    page.resize(640, 720);
    page.show();
    const QStringList arguments = QCoreApplication::arguments();
    const char *button = arguments.contains(QStringLiteral("--mic-test"))       ? "pb_mic_check"
                         : arguments.contains(QStringLiteral("--speaker-test")) ? "pb_speaker_check"
                                                                                : nullptr;
    if (button) {
        QTimer::singleShot(500, &page, [&page, button] {
            if (auto *test = page.findChild<QPushButton *>(QLatin1String(button)))
                test->click();
        });
    }
    const int result = app.exec();
    PyxaSdkAdaptor::getInstance()->shutdown();
    return result;
}
