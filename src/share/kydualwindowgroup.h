#pragma once

#include "annotationaction.h"
#include "kyabslayoutwindow.h"
#include "kydisplaywatcher.h"
#include "pyxasdkrecords.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <string>

class DualWindow;
class IMeetingController;
class ILayoutProvider;
class KyMeetingDataProvider;
class QScreen;
class VideoCell;

// The dual-screen window group (layout window of type 3): received shared content in a window on an extra screen
// (dual-screen mode) or one floating window per shared content (multi-share mode). It is no widget; it owns its
// content windows (DualWindow) and puts into each the cell of the stream the SDK assigned to that window. The kit's
// window controller makes it in a normal meeting through the maker registerWindowFactory installs; in a meeting
// joined only to share content it stays inert.
//
// Display modes it writes into the provider's display-mode record: 1 dual-screen, 2 multi-share, 3 dual-screen held
// back while this endpoint shares, 4 off. Every contract call is ignored in mode 4.
class KyDualWindowGroup : public QObject, public KyAbsLayoutWindow
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 3;
    static constexpr int kDisplayModeDual = 1;
    static constexpr int kDisplayModeMulti = 2;
    static constexpr int kDisplayModeHeld = 3;
    static constexpr int kDisplayModeOff = 4;
    // Layout modes of the group's requests and the cascade of multi-share windows from the anchor.
    static constexpr int kDualLayoutMode = 11;
    static constexpr int kMultiLayoutMode = 7;
    static constexpr int kShowDelayMs = 100;
    static constexpr int kCascadeX = 32;
    static constexpr int kCascadeY = 50;
    static constexpr int kCascadeStepX = 64;
    static constexpr int kCascadeStepY = 48;
    // The application event the screen watcher posts after the display configuration changed.
    static constexpr int kDisplayChangedEvent = KyDisplayWatcher::kDisplayChangedEvent;

    struct DualWindowItem
    {
        QScreen *screen = nullptr;
        DualWindow *window = nullptr;
        QString contentUri;
        QString sourceId;
        bool isContent = false;
        QString lastContentUri;
        QString windowId;
        std::string windowIdUtf8;
        // What the window's cell was last given, so that a response repeating it changes nothing.
        VideoCell *shownCell = nullptr;
        PyxaSDK::KyVideoStreamInfo shownStream;
        QString shownWatermark;
        bool shownWatermarkOn = false;
        int shownFaceMode = -1;
        // The window whose delayed show is due, and whether it activates the window.
        QPointer<DualWindow> showPendingWindow;
        bool showActivate = false;
        // A response placed later in the turn changed this window's stream: its placement brings the window forward.
        bool placementActivates = false;
    };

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
    const QList<DualWindowItem *> &items() const { return _items; }
    QString mainContentId() const { return _mainContentId; }
    bool isInert() const { return _inert; }

    // The layout response: keeps the streams, clears the items no stream targets any more and fills the others.
    void setVideoStreams(const QVector<PyxaSDK::KyVideoStreamInfo> &streams);

public slots:
    void setVideoInfo(PyxaSDK::KyVideoStreamInfo videoStreamInfo);
    void screenAdded(QScreen *screen);
    void screenRemoved(const QScreen *screen);
    void dualWindowDisplayChanged();
    void dualWindowMinimizedChanged();
    void onCloseAction(bool initiative);
    void onAnnotationAction(AnnotationAction action, bool isRasied);
    void onAnnotationButtonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KyMeetingDataProvider *_data() const;
    bool computeMode();
    void rebuildWindows();
    DualWindowItem *acquireItem();
    DualWindowItem *createItem();
    DualWindow *createWindow();
    DualWindowItem *itemByWindowId(const QString &windowId) const;
    DualWindowItem *itemByWindowId(const PyxaSDK::KyString &windowId) const;
    DualWindowItem *itemByContentId(const QString &contentId) const;
    // The items' ids changed (an item's URI or source id, or the list itself): the look-up index is made again.
    void _idsChanged() { _idIndexValid = false; }
    VideoCell *_cellOf(const PyxaSDK::KyVideoStreamInfo &stream) const;
    // Whether the response being applied places this cell in some window.
    bool _isArriving(VideoCell *cell);
    // The provider's watermark, read once per response (and per single update outside one).
    void _readWatermark();
    void releaseStaleItems();
    void applyStreams();
    // One cell placement of a multi-share response: the item, the stream's index in _streams, whether it activates.
    struct Placement
    {
        DualWindowItem *item = nullptr;
        int stream = 0;
        bool activate = false;
    };
    void _placeStreams(const QVector<Placement> &placements);
    void _placePendingStreams();
    void _dropPendingPlacements(const DualWindowItem *item);
    void updateVideoStream(DualWindowItem *item, const PyxaSDK::KyVideoStreamInfo &stream, bool activate);
    void showItemWindow(DualWindowItem *item, bool activate);
    void clearItem(DualWindowItem *item);
    void releaseItemWindow(DualWindowItem *item);
    void releaseWindows();
    void applyWatermark();
    void setAnnotationMode(QWidget *toolBar, bool on, bool argument, DualWindowItem *item);
    void applyAnnotation(DualWindowItem *item);
    void restoreWindows();
    void updateHoveredContent();
    void setScreenWatch(bool on);
    void notifyModeChanged();
    QWidget *anchorWidget() const;

    IMeetingController *const _meetingController;
    QVector<PyxaSDK::KyVideoStreamInfo> _streams;
    QList<DualWindowItem *> _items;
    bool _screenWatch = false;
    bool _allMinimized = false;
    bool _dualSetting = false;
    bool _windowsAllowed = true;
    bool _multiShare = false;
    int _multiShareCount = 0;
    QPointer<QWidget> _anchor;
    bool _annotationOn = false;
    QPointer<QWidget> _annotationToolBar;
    bool _annotationArgument = false;
    int _faceMode = -1;
    QString _mainContentId;
    bool _inert = false;
    // Every frame looks its window up by id: call URI or source id to the first item holding it.
    mutable QHash<QString, DualWindowItem *> _byUri;
    mutable QHash<QString, DualWindowItem *> _bySourceId;
    mutable bool _idIndexValid = false;
    // While a response is applied: the cells it places.
    QSet<VideoCell *> _arrivingCells;
    bool _arrivingKnown = false;
    bool _applyingResponse = false;
    QString _watermarkText;
    bool _watermarkOn = false;
    // Responses that arrive in the event-loop turn in which one was placed already (a burst the SDK answered at once)
    // only keep their items' ids: nothing is painted between them, so the windows take the cells of the last one,
    // once, on the next turn. Sharers moving on in every response then cost one move per window, not one per response.
    bool _placedThisTurn = false;
    bool _placementScheduled = false;
    QVector<Placement> _pendingPlacements;
};
