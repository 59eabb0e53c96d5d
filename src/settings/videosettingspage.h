#pragma once

#include "kymediamanualtype.h"
#include "settingsstandinpage.h"

class QCheckBox;

// The video page of the settings stack: the camera, the mirror and the camera option of joining.
//
// Stand-in of the settings pages: its title, the mirror and mute-on-join options as stored and the entry of the
// expert options; the camera preview and the device list come with the full page.
class VideoSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit VideoSettingsPage(QWidget *parent = nullptr);

    // Reads the camera options from the cache again.
    void reloadVideoDefault();

signals:
    // The mirror option changed (stored already).
    void isFlip(bool flip);
    void clickMediaManual(KyMediaManualType type);

private:
    QCheckBox *m_mirror = nullptr;
    QCheckBox *m_cameraMute = nullptr;
};
