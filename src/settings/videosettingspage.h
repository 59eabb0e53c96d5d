#pragma once

#include "basepagerwidget.h"
#include "kymediamanualtype.h"
#include "pyxasdkrecords.h"

#include <QPointer>

class KyBubbleWidget;
class KyComboBox;
class KyDialog;
class KySlider;
class KyVideoCell;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The video page of the home window's settings: a live preview of the local camera while the page is visible, the
// camera list, and the video options (mirroring, denoising, ambient-light adjustment, camera off on joining). Each
// option is stored and handed to the SDK the moment it changes.
//
// The preview draws into a video cell borrowed from the render manager's local pool. The cell sits in the overlay
// container of the preview frame, a tool window above the page, because the SDK paints over ordinary child widgets.
// Shown: cell held, SDK preview started once. Hidden: preview stopped, cell back in the pool. The cell leaves the
// container (and this page's object tree) whenever it goes back to the pool, so deleting the page never deletes it.
//
// GUI thread only; the SDK's device errors arrive as queued signals of the adaptor.
class VideoSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    using KyMediaDevErrorParam = PyxaSDK::KyMediaDevErrorParam;

    // The render-manager origin of the preview cell (the fourth local cell).
    static constexpr int kPreviewCellOrigin = 2;
    // Error kind of the SDK's device error: access to the camera refused.
    static constexpr int kCameraAccessRefused = 2;

    explicit VideoSettingsPage(QWidget *parent = nullptr);
    ~VideoSettingsPage() override;

    void pageWillAppear() override {}

    KyVideoCell *previewCell() const;
    bool isPreviewing() const { return previewing; }
    KyDialog *cameraAccessDialog() const;

signals:
    // The user clicked the mirror box; the state is stored already.
    void isFlip(bool _isFlip);
    void clickMediaManual(KyMediaManualType type);

public slots:
    void onCameraSelected();
    // Sets the camera-off-on-join box from the store; the home window calls it each time the page becomes current.
    void reloadVideoDefault();
    void updateDevicesList();
    void onComboActivated(int index);
    void onLightAdjustSliderChange(int value);
    void onDeviceError(KyMediaDevErrorParam param);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    void _setupPreview();
    void _setupOptions();
    void _onMirrorClicked(bool checked);
    void _onDenoiseClicked(bool checked);
    void _onLightSwitchClicked(bool checked);
    void _setLightLevelRowVisible(bool visible);
    // Reads switch, mode and level from the store (never from the widgets) and hands them to the SDK.
    void applyLowLightOptions();
    void stopLocalPreview();
    void _releaseCell();
    void _showHelpBubble(QPushButton *button);
    void _hideHelpBubble(QPushButton *button);
    void _showTroubleBubble();
    void _closeTroubleBubble();

    // The form.
    QWidget *frame_gl = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scroll_holder = nullptr;
    QLabel *label_9 = nullptr;
    KyComboBox *cb_camera = nullptr;
    QCheckBox *check_camera_mirror = nullptr;
    QCheckBox *check_videodenoising = nullptr;
    QPushButton *videoDenoiser_btn = nullptr;
    QCheckBox *check_lightadjust = nullptr;
    QPushButton *lightadjust_btn = nullptr;
    KyComboBox *comboBox_lightadjust = nullptr;
    QPushButton *darkIcon = nullptr;
    KySlider *Slider_lightadjust = nullptr;
    QPushButton *lightIcon = nullptr;
    QLabel *label_meeting = nullptr;
    QCheckBox *checkBox_video = nullptr;
    QLabel *label_notice = nullptr;
    QLabel *label_troubleshooting = nullptr;
    QLabel *label_videoManualSetting = nullptr;

    QPointer<KyVideoCell> cell;
    bool previewing = false;
    QHBoxLayout *previewLayout = nullptr;
    QPointer<KyBubbleWidget> troubleBubble;
    QPointer<KyBubbleWidget> helpBubble;
    QPointer<KyDialog> accessDialog;
};
