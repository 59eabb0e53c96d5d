#pragma once

#include "baseframelesswidget.h"
#include "kyabslayoutwindow.h"
#include "pyxasdkrecords.h"

#include <QPointer>
#include <QString>

#include <string>

class ILayoutProvider;
class KyMeetingDataProvider;
class MenuButton;
class QGridLayout;
class SuspendWaitRoomWidget;
class VideoCell;

// The floating share window (layout window of type 1): a small frameless window that stays above every window while
// the meeting window is minimised. It shows the local preview (or, while the user waits in the waiting room, the
// waiting-room panel) above four buttons: hide, camera, microphone with its level, and back to the meeting window.
// The kit's window controller makes it in a normal meeting through the maker registerWindowFactory installs.
//
// The cell comes from the render manager's pool and is never owned: it is given back (recycled) whenever the window
// hides, goes back to the meeting or is destroyed. The window is placed once, at its first show; afterwards only a
// display change moves it.
class ShareScreen_SuspendedWindow : public BaseFramelessWidget, public KyAbsLayoutWindow
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 1;
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 177;
    static constexpr int kLayoutMode = 10;
    static constexpr int kShowDelayMs = 100;
    // The first show keeps this far from the right and bottom edges of the screen.
    static constexpr int kFirstRightMargin = 20;
    static constexpr int kFirstBottomMargin = 100;

    enum Button { HideButton, CameraButton, MicrophoneButton, BackButton };

    explicit ShareScreen_SuspendedWindow(ILayoutProvider *provider, QWidget *parent = nullptr);
    ~ShareScreen_SuspendedWindow() override;

    // Installs the maker of window type 1 in the kit's window controller (start-up).
    static void registerWindowFactory();
    // The microphone level image (0..9) for an energy in percent.
    static int micLevel(int energy);

    void onUIEvent(int code) override;
    void onDataChanged(int code) override;
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests) override;
    void onLayoutResponse(const KyWindowStreams &streams) override;
    int windowType() override;
    bool containsWindowId(const QString &windowId) override;
    void release() override;

    // The first stream of a layout response: ignored in the waiting room.
    void setVideoStreams(const QVector<PyxaSDK::KyVideoStreamInfo> &streams);
    // The local preview (or the waiting-room panel) and the two media buttons.
    void showAndUpdate();
    // Puts the stream's cell into the window (the same cell when it already shows that stream).
    void refreshLayout(const PyxaSDK::KyVideoStreamInfo &stream);

    VideoCell *cell() const;
    MenuButton *button(Button which) const;
    SuspendWaitRoomWidget *waitRoomWidget() const { return _waitRoom; }
    bool needsUpdate() const { return _needUpdate; }
    // The normal image the microphone button shows now.
    QString microphoneIcon() const { return _micNormalIcon; }
    QString cameraIcon() const { return _cameraNormalIcon; }

    bool onScreenDisplayChanged(bool changed, QRect &nativeRect) override;
    void onScreenChanged(const QScreen *screen) override;

public slots:
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override;
    void _onRefreshCamera();
    void _onRefreshVoice();
    void _showSuspendWindow();
    void _updateLocalVideoView();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    KyMeetingDataProvider *_data() const;
    bool _inWaitingRoom() const;
    bool _mayShowWhileMinimised() const;
    void _refreshCameraButton();
    void _refreshMicrophoneButton();
    void _refreshMicLevel();
    void _setMicrophoneIcons(const QString &normal, const QString &hover);
    void _refreshLocalPreview(bool close);
    void _removeCell(const char *what);
    void _onBack();
    const std::string &_windowIdText();

    QWidget *_videoWidget = nullptr;
    QGridLayout *_grid = nullptr;
    QWidget *_buttonBar = nullptr;
    MenuButton *_buttons[4] = {};
    QPointer<VideoCell> _cell;
    SuspendWaitRoomWidget *_waitRoom = nullptr;
    bool _firstShow = true;
    std::string _windowId;
    bool _needUpdate = false;
    QString _micNormalIcon;
    QString _cameraNormalIcon;
};
