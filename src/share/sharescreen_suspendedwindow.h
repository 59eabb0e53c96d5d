#pragma once

#include "baseframelesswidget.h"
#include "kyabslayoutwindow.h"

class ILayoutProvider;

// The floating share window (layout window of type 1): a small window that stays on top while the meeting window
// is minimised during this endpoint's share, with the local preview and buttons for camera, microphone and the way
// back. The kit's window controller makes it in a normal meeting through the maker registerWindowFactory installs.
//
// Stand-in of the content-sharing subsystem: it takes part in the window list but is never shown yet: it asks for
// no layout, takes no streams, ignores frames and events, and release() closes it and deletes it later.
class ShareScreen_SuspendedWindow : public BaseFramelessWidget, public KyAbsLayoutWindow
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 1;

    explicit ShareScreen_SuspendedWindow(ILayoutProvider *provider, QWidget *parent = nullptr);
    ~ShareScreen_SuspendedWindow() override;

    // Installs the maker of window type 1 in the kit's window controller (start-up).
    static void registerWindowFactory();

    void onUIEvent(int code) override;
    void onDataChanged(int code) override;
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests) override;
    void onLayoutResponse(const KyWindowStreams &streams) override;
    int windowType() override;
    bool containsWindowId(const QString &windowId) override;
    void release() override;

public slots:
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override;
};
