#pragma once

#include "kymediamanualtype.h"
#include "settingsstandinpage.h"

class QLabel;

// The expert media options page, opened from the audio or the video page; its back entry returns there.
//
// Stand-in of the settings pages: its title, which options it stands for and the back entry; the options come
// with the full page.
class MediaManualSettingPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit MediaManualSettingPage(QWidget *parent = nullptr);

    // Shows the audio (0) or the video (1) options.
    void setMediaManualType(KyMediaManualType type);
    KyMediaManualType mediaManualType() const { return m_type; }

signals:
    // The back entry: return to the page of this type.
    void mediaManualBack(KyMediaManualType type);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _showKind();

    KyMediaManualType m_type = KyMediaManualAudio;
    QLabel *m_kind = nullptr;
};
