#pragma once

#include "ilayoutwindow.h"
#include "kylocalvideoinfo.h"
#include "pyxasdkrecords.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class AudioModeDialog;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class KyCallStatePage;
class RecordView;
class MeetingShareBar;
class QWidget;

// The meeting window's part of the meeting kit's layout exchange: the layout requests it adds, the SDK's layout
// responses (with the target of the far-end camera and the keypad), the finished layouts, and what the data codes
// of the layout provider change in the window (call mode, watermark, microphone energy, local media, the two
// warnings it shows by itself). GUI thread only.
class MeetingLayoutControl : public QObject
{
    Q_OBJECT

public:
    // What the layout exchange needs of its window, handed in once. The functions are asked each time: the parts
    // they return are made later, or come and go.
    struct WindowParts
    {
        // The window: its native handle names its layout requests.
        QWidget *window = nullptr;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<KyToolBarController *()> toolBar;
        std::function<MeetingShareBar *()> shareToolbar;
        std::function<KyVideoContainerWidget *()> videoContainer;
        std::function<KyLayoutController *()> layoutController;
        std::function<MeetingNotifyWidget *()> noticeBar;
        std::function<KyCallStatePage *()> stateWidget;
        std::function<RecordView *()> recordView;
        // A scheme launch is being accepted (responses wait for the first layout then).
        std::function<bool()> schemeAccept;
        std::function<bool()> windowMinimised;
        std::function<bool()> shareJoinMode;
        // The layout window's own video operation (KyAbsLayoutWindow::videoOperation).
        std::function<void(const KyLocalVideoInfo &info, int source)> videoOperation;
    };

    MeetingLayoutControl(WindowParts parts, QObject *parent);
    ~MeetingLayoutControl() override;

    // The window name its layout requests carry: the decimal native handle, empty before the first request.
    QByteArray layoutWindowName() const { return _layoutWindowName; }
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests);
    void onLayoutResponse(const KyWindowStreams &streams);
    bool containsWindowId(const QString &windowId) const;

    AudioModeDialog *audioModeDialog() const;

    // What the data codes and UI events do.
    void applyCallModeChange();
    void updateWatermark();
    void updateMicEnergy();
    void onLocalMediaChanged();
    void showSpeakerMutedToast();
    void showCpuToast();

signals:
    // A layout response arrived: the stream the far-end camera control and the keypad talk to is its first (or the
    // local one), and annotation follows the new layout.
    void firstStreamChanged(const PyxaSDK::KyVideoStreamInfo &stream);
    void layoutApplied();

public slots:
    void onLayoutFinished();

private:
    void _applyMicMuted(bool muted);
    void _applyCameraClosed(bool closed);

    WindowParts _parts;
    QByteArray _layoutWindowName;
    QPointer<AudioModeDialog> _audioModeDialog;
};
