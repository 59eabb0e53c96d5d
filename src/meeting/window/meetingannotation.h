#pragma once

#include "annotationaction.h"
#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>

class AnnotationHandler;
class IMeetingController;
class KyCallStatePage;
class KyContainerWidget;
class KyLayoutController;
class KyMeetingDataProvider;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class IMeetingSharing;
class QWidget;
class whiteboard;

// Annotation of the own share and of received content (switching, the tool actions, the cursor, pictures) and the
// whiteboard window, as the meeting window decides them. Owned by the window, which it reaches through Window; it
// reads the running share from the window's IMeetingSharing. GUI thread only.
class MeetingAnnotation : public QObject
{
    Q_OBJECT

public:
    // A second close of annotation on received content within this time is ignored.
    static constexpr int kRecvCloseGuardMs = 1000;

    // What annotation works with of the meeting window. The video area's parts are made after this object: each is
    // asked for when it is used, and may be null before it is made and after the window released it.
    class Window
    {
    public:
        virtual ~Window() = default;
        virtual IMeetingController *controller() const = 0;
        virtual KyMeetingDataProvider *provider() const = 0;
        // The meeting was joined only to share content.
        virtual bool isShareJoinMode() const = 0;
        // The video area under the title bar, and the title bar's height.
        virtual QWidget *videoHolder() const = 0;
        virtual int titleBarHeight() const = 0;
        virtual QWidget *bottomBarHolder() const = 0;
        virtual KyVideoContainerWidget *videoContainer() const = 0;
        virtual KyLayoutController *layoutController() const = 0;
        // The overlay tool window over the video area (null without one).
        virtual KyContainerWidget *overlayContainer() const = 0;
        virtual KyCallStatePage *callStatePage() const = 0;
        virtual MeetingNotifyWidget *noticeBar() const = 0;
        // The leave alert is open.
        virtual bool leaveAlertShown() const = 0;
        // The window is being resized by a test's hand (its resize handles are not annotation).
        virtual bool isTestResizing() const = 0;
        // The meeting window is minimised for a share.
        virtual bool isMeetingWindowMin() const = 0;
    };

    MeetingAnnotation(const Window &window, IMeetingSharing &sharing, QObject *parent);
    // Takes the annotation tool bar and its save dialog; the tool bar is placed once the window has settled.
    void init();

    AnnotationHandler *handler() const { return _annotationHandler; }
    whiteboard *whiteboardWindow() const;
    // The cursor kind annotation last set: 0 pen, 1 eraser, 2 arrow, -1 none yet.
    int annotationCursorKind() const { return _cursorKind; }
    // The SDK reported annotation started.
    bool isSdkAnnotationStarted() const { return _sdkAnnotation; }
    // The SDK's annotation was started here: the window's release stops it.
    bool isAnnotationStarted() const { return _startedAnnotation; }
    // Starts the SDK's annotation (a share opened).
    void startSdkAnnotation();
    // The content source whose annotations the video container shows.
    void setAnnotationSourceId(const QString &sourceId) { _annotationSourceId = sourceId; }

    void toggleAnnotation();
    void stopAnnotation(bool onlyInSingleMode);
    // Escape in the meeting window: annotation that runs with its tool bar shown ends as by the tool bar's close;
    // false when none runs.
    bool endOnEscape();
    void applyAnnotationState(bool withoutToolBar);
    void startWhiteboardView(bool fromSdk, PyxaSdkAdaptor::KyWhiteBoardInfo info);
    void updateAnnotationCursor();
    // Where an annotation picture of the own share goes in `folder`: never an existing file, always inside the folder.
    QString annotationPicturePath(const QString &folder) const;
    // The whiteboard asks the SDK to stop and answers with closewhiteboard.
    void closeWhiteboardOnRequest();
    // Closes the whiteboard window without asking.
    void closeWhiteboardWindow();
    // The folder the whiteboard saves its pictures in (the meeting configuration's).
    void setWhiteboardSavePath(const QString &path);
    // The shared content went while annotating: the tool bar is reset and annotation stops.
    void onSharedContentGone();
    // The focus source changed: annotation goes on over the new source (annotate) or stops.
    void followFocusSource(const QString &sourceId, bool annotate);
    // The host forbade or allowed annotation and the whiteboard: a forbidden annotation stops (on the own share a
    // moment later, with its cell), the share tool bar's annotate button and the whiteboard's options follow.
    void followSharePermissions(bool annotationDisabled, bool whiteboardDisabled, bool contentShared);
    // After a layout response: annotation asked for by a layout action, or the running annotation on a new content
    // cell.
    void reapplyAnnotationAfterLayout();
    void reapplyAnnotationOnDisplayChange();

signals:
    void closeWhiteboard();

public slots:
    void onWhiteboardStart(PyxaSdkAdaptor::KyWhiteBoardInfo info);
    void onWhiteboardStop();
    void onAnnotationStart();
    void onAnnotationStop();
    void onRecvCloseWhiteboardflag();
    void onPushAnnotation();
    void onRecvAnnotationAction(AnnotationAction action, bool isRaised);
    void onSponsorAnnotationAction(AnnotationAction action);
    void onDualWindowAnnotationButtonClicked();

private:
    void _onAnnotationToolBarAction(AnnotationAction action);
    void _saveAnnotationPictures(const QString &folder);
    void _showAnnotationSaveDialog();
    void _placeAnnotationToolBar();
    void _setAnnotationCursor(QWidget *target, int kind);

    const Window &_window;
    IMeetingSharing &_sharing;
    AnnotationHandler *_annotationHandler = nullptr;
    QPointer<whiteboard> _whiteboard;
    bool _startedAnnotation = false;
    QString _annotationSourceId;
    int _sponsorTool = 0;
    int _recvTool = 0;
    bool _recvAnnotation = false;
    bool _sdkAnnotation = false;
    bool _recvCloseGuard = false;
    int _cursorKind = -1;
    QPointer<QWidget> _cursorWidget;
};
