#pragma once

#include "kymediamanualtype.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class KyComboBox;
class KyDialog;
class QLabel;
class QPushButton;
class QStackedWidget;

// The expert media options of the home window's settings: one page of audio options (operating-system processing,
// echo cancellation, noise suppression) and one of video options (hardware coding and decoding, capture and render
// method). Each box item carries the option record the SDK understands. A choice stores the box's index and the
// record's value code at once; audio and codec records go to the SDK at once, while the capture and render methods
// only take effect when the SDK starts again, so the page offers a restart instead.
//
// Seam: setRebooter installs the restart (start-up installs KyApplication::reboot; default: nothing restarts).
// GUI thread only.
class MediaManualSettingPage : public QWidget
{
    Q_OBJECT

public:
    using Rebooter = std::function<bool()>;
    static void setRebooter(Rebooter rebooter);

    // How long a confirmed restore of the defaults waits before the client restarts.
    static constexpr int kRestoreRebootDelayMs = 500;

    explicit MediaManualSettingPage(QWidget *parent = nullptr);
    ~MediaManualSettingPage() override;

    // Shows the audio (0) or the video (1) options; hides the restart hints.
    void setMediaManualType(KyMediaManualType type);
    KyMediaManualType mediaManualType() const { return mediaType; }
    KyDialog *restoreDefaultsDialog() const;

signals:
    // The back button: return to the page of this type.
    void mediaManualBack(KyMediaManualType type);

public slots:
    void onComboActivated(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    void _setHintTexts();
    void _wrapHint();
    void _fillBoxes();
    void _setItemTexts();
    void _loadAndSend();
    void _showRestoreDialog();
    void _restoreDefaults();
    static void _reboot();

    QPushButton *bt_AudioManual_back = nullptr;
    QLabel *label_AudioManual_notice = nullptr;
    // The first hint line as the source gives it; the label holds it broken to its width.
    QString m_hintText;
    int m_hintWidth = -1;
    QLabel *label_AudioManual_notice_2 = nullptr;
    QLabel *label_AudioManual_notice_click = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_Audio = nullptr;
    QWidget *page_Video = nullptr;
    QLabel *label_AudioManual_notice_3 = nullptr;
    QLabel *label_AudioManual_notice_4 = nullptr;
    QLabel *label_5 = nullptr;
    KyComboBox *comboBox_AudioManual_useOsHandle = nullptr;
    KyComboBox *comboBox_AudioManual_cleanReplyVoice = nullptr;
    KyComboBox *comboBox_AudioManual_backgroundNoise = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    KyComboBox *comboBox_VideoManual_encodeSpeed = nullptr;
    KyComboBox *comboBox_VideoManual_decodeSpeed = nullptr;
    KyComboBox *comboBox_VideoManual_capture = nullptr;
    KyComboBox *comboBox_VideoManual_render = nullptr;
    QLabel *label_rebot = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_rebot_2 = nullptr;
    QLabel *label_8 = nullptr;

    KyMediaManualType mediaType = KyMediaManualAudio;
    QPointer<KyDialog> restoreDialog;
};
