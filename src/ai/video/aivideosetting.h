#pragma once

#include "aiitem.h"
#include "kyaivideomanager.h"
#include "kyaivideosetting.h"
#include "kyvideocell.h"
#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QModelIndex>
#include <QPointer>

class KyBubbleWidget;
class KyDialog;
class KySwitchButton;
class KyTableView;
class BaseTabBarTitleWidget;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QSlider;
class QStandardItemModel;
class QTabWidget;
class QToolButton;
class VideoEffectItem;
class VirtualBackgroundItem;

// The only implementation of KyAIVideoSetting. The effects manager owns every list and choice; the window shows
// the lists it emits, turns clicks into manager calls, edits the level of the chosen beauty style or filter with
// its slider, and runs the camera preview exactly while it is shown: on show it borrows the render manager's local
// preview cell (origin 5) and starts the preview, on hide it stops it and gives the cell back.
//
// The preview, the slider, the clear button and the mirror switch are all children of the dialog: the preview cell
// paints in the widget tree, so nothing of the dialog is a window of its own that a window manager would frame.
class AIVideoSetting : public KyAIVideoSetting
{
    Q_OBJECT

public:
    static constexpr int kPreviewOrigin = 5;
    static constexpr int kShowCellDelayMs = 100;
    static constexpr int kNoticeTop = 70;

    AIVideoSetting(bool embedded, bool canUse, bool meetingDisabled, QWidget *parent);
    ~AIVideoSetting() override;

    // Parts of the form, for the owners' layout code and tests.
    QTabWidget *itemContainer() const { return m_tabs; }
    KyTableView *list(int section) const { return m_lists[section]; }
    QStandardItemModel *model(int section) const { return m_models[section]; }
    QSlider *effectSlider() const { return m_slider; }
    QToolButton *clearButton() const { return m_clearBtn; }
    QWidget *effectLevel() const { return m_effectLevel; }
    QWidget *widgetIndicator() const { return m_indicator; }
    QWidget *flipContainer() const { return m_flipContainer; }
    QCheckBox *flipCheckBox() const { return m_cbVideoFlip; }
    KySwitchButton *mirrorSwitch() const { return m_mirrorSwitch; }
    QLabel *disabledNotice() const { return m_disabledNotice; }
    QLabel *valueLabel() const { return m_valueLabel; }
    KyBubbleWidget *uploadHint() const { return m_uploadHint; }
    KyVideoCell *previewCell() const { return m_cell; }
    VirtualBackgroundItem *backgroundDelegate() const { return m_vbDelegate; }
    VideoEffectItem *effectDelegate(int section) const;
    bool isEmbedded() const { return m_embedded; }
    bool isMeetingDisabled() const { return m_meetingDisabled; }
    int backgroundColumns() const { return m_vbColumns; }

public slots:
    void onItemsChanged(QList<AIItem> list, int section);
    void onVideoFrameReady(QString dataSourceId, SDKVideoFrameWrapper videoFrame);
    void onItemContainerClicked(int index);
    void onDidClick(QModelIndex index);
    void onDidClickCloseBtn(QModelIndex index);
    void onHoverEnter(QModelIndex index);
    void onHoverLeave(QModelIndex index);
    void onPressClear();
    void onReleaseClear();
    void onEffectSliderChanged(int value);
    void onCloseWindow();
    void onAddItemFail(KyAIVideoManager::FailReason reason);
    void _onFlipCheckedChanged(bool checked);
    void _onVideoFlipStateChanged(bool flip);
    void onDeviceError(PyxaSDK::KyMediaDevErrorParam param);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _retranslateForm();
    void _applyFigures();
    void _prepareVideoArea();
    void _prepareLists();
    void _prepareMirror();
    void _fillModel(QStandardItemModel *model, const QList<AIItem> &list, int columns);
    void _updateEffectLevel(int section);
    void _applyMirrorState();
    void _showValueLabel();
    void _startPreview();
    void _stopPreview();
    void _releaseCell();
    void _retranslateTabs();

    const bool m_embedded;
    const bool m_meetingDisabled;

    // The form.
    QWidget *m_container = nullptr;
    QWidget *m_titleView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_videoContainer = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_tabPages[3] = {};
    KyTableView *m_lists[3] = {};
    QWidget *m_widgetCbFlip = nullptr;
    QCheckBox *m_cbVideoFlip = nullptr;
    QWidget *m_indicator = nullptr;
    QWidget *m_flipContainer = nullptr;
    QWidget *m_effectLevel = nullptr;
    QSlider *m_slider = nullptr;
    QToolButton *m_clearBtn = nullptr;

    QPointer<KyVideoCell> m_cell;
    KyBubbleWidget *m_uploadHint = nullptr;
    QLabel *m_valueLabel = nullptr;
    QPointer<KyDialog> m_cameraDialog;
    BaseTabBarTitleWidget *m_tabTitles[3] = {};
    QStandardItemModel *m_models[3] = {};
    VirtualBackgroundItem *m_vbDelegate = nullptr;
    VideoEffectItem *m_effectDelegates[2] = {};
    QLabel *m_disabledNotice = nullptr;
    QWidget *m_videoWidget = nullptr;
    QHBoxLayout *m_videoLayout = nullptr;
    AIItem m_currentEffect;

    int m_vbColumns = 5;
    int m_effectColumns = 7;
    QSize m_vbPicture;
    int m_vbHMargin = 0;
    int m_vbVMargin = 0;
    QSize m_effectIcon;
    int m_effectHMargin = 0;
    int m_effectVMargin = 0;

    bool m_previewMirror = false;
    bool m_previewRunning = false;
    KySwitchButton *m_mirrorSwitch = nullptr;
};
