#pragma once

#include "contenttoolmenudelegate.h"
#include "imeetingsharing.h"
#include "kyshareselectionwidgetdatasource.h"
#include "pyxasdkadaptor.h"
#include "sharetoolbarmeetinginfoprovider.h"
#include "systemwidgethookdelegate.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class BaseFramelessWidget;
class ContentToolMenu;
class ContentToolWidget;
class KyBubbleWidget;
class KyMeetingBubbleView;
class KyShareSelectionWidget;
class MeetingAnnotation;
class QScreen;
class QWidget;
class ShareConfidentialityTipsWidget;
class ShareItemFocusWidget;
class ShareMediaPlayer;
class ShareOtherSourceSelect;
class ShareOtherSourceVideo;
class ShareToolbar;
class SystemWidgetHook;

// The share the meeting window runs: the source chooser's data source, every flow from the share button to the end
// of a share (screen, region, application window, media files, other video sources), the share tool bar, the focus
// frame and the host's bubble for content requests, and the controls over received content (the title bar's
// sharer name, the zoom menu and its hint). Owned by the window, which it shows, hides and places around a share and
// reaches through Window; annotation and the whiteboard are MeetingAnnotation's. It tells the share tool bar about the
// meeting, and hears of the desktop's windows coming and going while a share runs. The window knows it as
// IMeetingSharing; this library installs the maker as the program loads. GUI thread only.
class MeetingSharing : public IMeetingSharing,
                       public KyShareSelectionWidgetDataSource,
                       public ContentToolMenuDelegate,
                       public ShareToolbarMeetingInfoProvider,
                       public SystemWidgetHookDelegate
{
    Q_OBJECT

public:
    // Picks media files for a share: (parent, caption, folder, filter) -> chosen paths. Tests replace it; an empty
    // function restores QFileDialog::getOpenFileNames.
    using MediaFileDialog = std::function<QStringList(QWidget *parent, const QString &caption, const QString &folder,
                                                      const QString &filter)>;
    static void setMediaFileDialog(MediaFileDialog dialog);
    // Player action 6 (stop in progress) keeps the SDK's state 0 from ending the share this long.
    static constexpr int kMediaStopGuardMs = 1000;
    static constexpr int kContentRequestBubbleMs = 20000;
    // The chooser's title of screen `index` of the screen list.
    static QString shareScreenTitle(int index, bool primary);
    // A region in device-independent pixels as the SDK captures it: each value times the ratio, rounded up.
    static QRect regionInDevicePixels(const QRect &logical, qreal ratio);

    MeetingSharing(const Window &window, QObject *parent);
    ~MeetingSharing() override;
    // The window's annotation and whiteboard, which a share starts, stops and hands the focus frame to.
    void setAnnotation(MeetingAnnotation *annotation) override { _annotation = annotation; }

    // KyShareSelectionWidgetDataSource
    QVector<ShareSource> screenSources() override;
    QVector<ShareSource> fixedSources() override;
    QVector<ShareSource> windowSources() override;
    int shareOptions() override;
    bool needReplaceConfirm(const ShareSource &source) override;

    // ContentToolMenuDelegate: the zoom menu over received content.
    int contentToolMenuSectionNumber() override;
    QString contentToolMenuSectionTitle(int section) override;
    int contentToolMenuIndexNumberOfSection(int section) override;
    QString contentToolMenuIndexTitleOfSection(int section, int index) override;
    int contentToolMenuLineOfSection(int section) override;
    void contentToolMenuIndexPathClicked(int section, int index) override;
    bool contentToolMenuAnnotationState() override;

    // ShareToolbarMeetingInfoProvider
    QString lockTips() override;
    QString networkText() override;
    QString meetingNumber() override;
    bool isMainWindowIconic() override;

    // SystemWidgetHookDelegate: the source chooser lists the desktop's windows afresh.
    void onSystemWidgetChanged() override;
    // The window goes: the desktop's windows are no longer watched.
    void releaseSystemWidgetHook() override;

    // The share the window runs or last ran.
    ShareSource currentShareSource() const { return _shareSource; }
    // The capture region of a region share (device pixels).
    QRect shareRegion() const { return _shareRegion; }
    ShareToolbar *shareToolbar() const;
    MeetingShareBar *shareBar() const override;
    int deviceType(const QString &numberType) const override { return deviceTypeFromString(numberType); }
    bool sharesAppWindow() const override;
    WId sharedWindow() const override { return _shareSource.window; }
    bool sharesMedia() const override;
    annotationdelegate *focusAnnotation() const override;
    bool focusesAppShare() const override;
    void reloadShareSources() override;
    void restrictShareSources(bool onlyOtherSources) override;
    bool isContentMenuOpen() const override { return !_contentToolMenu.isNull(); }
    void placeContentTools() override;
    KyShareSelectionWidget *shareSelectionWidget() const;
    ShareMediaPlayer *shareMediaPlayer() const;
    ShareItemFocusWidget *shareFocusWidget() const;
    ShareConfidentialityTipsWidget *shareTipsWidget() const;
    ContentToolWidget *contentToolWidget() const;
    ContentToolMenu *contentToolMenu() const;
    KyBubbleWidget *zoomHintBubble() const override;
    KyMeetingBubbleView *meetingBubbleView() const override;
    bool isRestartPending() const { return _restartPending; }
    bool isMediaStopping() const { return _mediaStop; }
    // The media-file picker (a modal dialog of our own) is open.
    bool isMediaFilePickerOpen() const { return _mediaFilePickerOpen; }

    // The name of the screen that shows what this endpoint shares (empty when no screen can be told).
    QString sharedScreenName();
    void startShare();
    void OpenShare();
    // UI event 18: the content state changed.
    void onContentStateUIEvent() override;
    void openMediaFiles(bool addMore);
    void showOtherSourceSelect();
    void refreshFocusCaption() override;
    // The host's bubble for pending content requests.
    void refreshContentRequestBubble() override;
    void showShareToolbar(int mode) override;
    // The share tool bar, made on first use, with the remembered record-button state replayed into it.
    ShareToolbar *getShareToolbar(int mode);
    // Closes the share tool bar, logging `logText` when there was one; `forget` drops it at once (otherwise it stays
    // reachable until it is deleted).
    void closeShareToolbar(const char *logText, bool forget = true) override;
    void raiseSharedWindow(WId window) override;
    // In share-join mode the notice bar's share state and the bottom bar come back.
    void restoreShareJoinControls() override;
    // The received-content zoom menu and its hint close (the window changes size, a tool bar button is clicked).
    void closeContentMenus() override;
    // Under the title bar's zoom button, centred on it.
    void placeZoomHint() override;
    // The notice bar's share button: stops the whiteboard or the share, or opens the chooser.
    void onNoticeShareClicked() override;
    // The shared window's visible area as the SDK reports it.
    void onAppArea(int x, int y, int w, int h) override;
    // Annotation switched off: the annotation overlay of a shared window counts as lowered.
    void setOverlayLowered() override { _overlayLowered = true; }
    // The next close of the share keeps the window as it is (the waiting-room entry).
    void keepWindowOnNextClose() override { _keepWindowOnShareClose = true; }
    bool keepsWindowOnNextClose() const { return _keepWindowOnShareClose; }
    // A new call: the sensitive-word test of the participants' names runs again.
    void resetSensitiveWordCheck() override { _sensitiveWordState = 0; }
    // The window goes: the sharing windows close (each where the window's release closes it).
    void closeFocusWidget() override;
    void closeTipsWidget() override;
    void closeToolbarAndSelection() override;

public slots:
    void onAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused) override;
    void onAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused) override;
    void onContentStateChagend(PyxaSdkAdaptor::KyContentState state) override;
    void onCloseShare(int reason) override;
    void onCloseShare();
    void onCloseShareSelectionWidget() override;
    void shareButtonClicked() override;
    void showShareWidget() override;
    void onShareOptionChanged(int options);
    // The audio dialog changed the share sound.
    void onShareSoundChanged(bool on);
    void onContentZoomEnable(bool enable, QString displayName) override;

private:
    void _onShareClick(const ShareSource &source);
    void _startShareKind(const ShareSource &source);
    void _onMediaAction(int action);
    void _onShareToolbarEvent(int event);
    void _centreOnScreen(QWidget *widget, QScreen *screen);
    void _createFocusWidget(bool regionMode, bool windowMode);
    void _startFocusAnnotation();
    void _toggleContentToolMenu();
    void _bringToFront(WId window);

    const Window &_window;
    // The meeting window itself.
    BaseFramelessWidget &_w;
    MeetingAnnotation *_annotation = nullptr;
    // Watches the desktop's windows while a share runs.
    SystemWidgetHook *_systemWidgetHook = nullptr;
    QPointer<KyShareSelectionWidget> _shareSelectionWidget;
    QPointer<ShareMediaPlayer> _shareMediaPlayer;
    QPointer<ShareOtherSourceSelect> _otherSourceSelect;
    QPointer<ShareOtherSourceVideo> _otherSourceVideo;
    QPointer<ShareItemFocusWidget> _shareFocusWidget;
    QPointer<ShareConfidentialityTipsWidget> _shareTipsWidget;
    QPointer<ShareToolbar> _shareToolbar;
    QPointer<KyMeetingBubbleView> _meetingBubbleView;
    QPointer<ContentToolWidget> _contentToolWidget;
    QPointer<ContentToolMenu> _contentToolMenu;
    QPointer<KyBubbleWidget> _bubbleWidget;
    bool _mediaFilePickerOpen = false;
    QString _mediaFileFolder;
    bool _keepWindowOnShareClose = false;

    ShareSource _shareSource;
    QRect _shareRegion;
    // The other-source choice: type 1 an online source (name = its address), 0 a video input (name = device id).
    int _otherSourceType = 0;
    QString _otherSourceName;
    bool _restartPending = false;
    bool _userPause = false;
    bool _sharedWindowOccluded = false;
    bool _noExternalScreen = false;
    bool _mediaStop = false;
    bool _selectionSound = false;
    bool _toolbarHangUp = false;
    // Application windows are left out of the selection while set.
    bool _windowSharingOff = false;
    // 0 not tested, 1 a word was found among the names, 2 the anti-fraud tip was shown.
    int _sensitiveWordState = 0;
    WId _rememberedForeground = 0;
    bool _overlayLowered = false;
    bool _bringToFrontSuppressed = false;
    bool _zoomHintDue = true;
    QRect _lastAppArea;
    bool _appAreaMoving = false;
};
