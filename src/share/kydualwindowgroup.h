#pragma once

#include "annotationaction.h"
#include "kyabslayoutwindow.h"
#include "pyxasdkrecords.h"

#include <QObject>

class ILayoutProvider;
class QScreen;

// The dual-screen window group (layout window of type 3): received shared content in a window on an extra screen
// (dual-screen mode) or one floating window per shared content (multi-share mode). It is no widget; it owns its
// content windows. The kit's window controller makes it in a normal meeting through the maker
// registerWindowFactory installs.
//
// Stand-in of the content-sharing subsystem: the display mode stays 4 (off), so the group has no windows, asks for
// no layout, takes no streams and ignores every UI event and frame; release() deletes it later.
class KyDualWindowGroup : public QObject, public KyAbsLayoutWindow
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 3;
    // The display mode in which the group is off.
    static constexpr int kDisplayModeOff = 4;

    explicit KyDualWindowGroup(ILayoutProvider *provider, QObject *parent = nullptr);
    ~KyDualWindowGroup() override;

    // Installs the maker of window type 3 in the kit's window controller (start-up).
    static void registerWindowFactory();

    void onUIEvent(int code) override;
    void onDataChanged(int code) override;
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests) override;
    void onLayoutResponse(const KyWindowStreams &streams) override;
    int windowType() override;
    bool containsWindowId(const QString &windowId) override;
    void release() override;
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override;

    // The display mode as the provider holds it; 4 without a provider.
    int displayMode() const;

public slots:
    void setVideoInfo(PyxaSDK::KyVideoStreamInfo videoStreamInfo);
    void screenAdded(QScreen *screen);
    void screenRemoved(const QScreen *screen);
    void dualWindowDisplayChanged();
    void dualWindowMinimizedChanged();
    void onCloseAction(bool initiative);
    void onAnnotationAction(AnnotationAction action, bool isRasied);
    void onAnnotationButtonClicked();
};
