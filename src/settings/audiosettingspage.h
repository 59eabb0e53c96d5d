#pragma once

#include "kymediamanualtype.h"
#include "settingsstandinpage.h"

class QCheckBox;

// The audio page of the settings stack: devices, volumes and the microphone options of joining.
//
// Stand-in of the settings pages: its title, the mute-on-join option as stored and the entry of the expert
// options; devices, tests and volumes come with the full page.
class AudioSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit AudioSettingsPage(QWidget *parent = nullptr);

    // Reads the microphone option of joining from the cache again.
    void loadMeetingOptions();
    // Stops the microphone and speaker tests (a call is about to be answered).
    void stopTests();

signals:
    void clickMediaManual(KyMediaManualType type);

private:
    QCheckBox *m_micMute = nullptr;
};
