#pragma once

#include "imeetingnotifylistener.h"
#include "kywindowstreams.h"
#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QObject;

class ILayoutProvider;
class ILayoutWindow;
class KyAbsLayoutWindow;

// Owns the list of meeting windows of one meeting controller and fans notifications, layout requests, stream sets
// and video frames out to them. It never deletes a window: each window's release() closes it and deletes it later.
//
// The windows belong to higher subsystems (the meeting window, the sharing windows), so the kit does not build them
// itself: each owning library registers a maker for its window type at start-up. A type without a maker gets no
// window (logged).
//
// The floating share window and the dual-screen group of a normal meeting are made after the meeting window: once its
// native window was exposed (so the X server has mapped it), or at their first use before that (a layout request, a
// stream set, a video frame, a window-id lookup, the window list). Notifications addressed to them meanwhile are kept
// and handed to them, in order, when they are made.
class KyWindowController : public IMeetingNotifyListener
{
public:
    using WindowMaker = std::function<KyAbsLayoutWindow *(ILayoutProvider *provider)>;

    KyWindowController();
    ~KyWindowController() override;

    // Registers (or, with an empty maker, removes) the maker of one window type (KyMeetingCodes::WindowType).
    static void registerWindowFactory(int windowType, WindowMaker maker);

    void notifyUIEvent(int code, int filter) override;
    void notifyDataChanged(int code, int filter) override;

    // Normal meeting: floating share window, dual-screen group, meeting window; otherwise the meeting window only.
    void createWindows(ILayoutProvider *provider);
    QVector<ILayoutWindow *> selectWindows(int filter) const;
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests);
    void distributeStreams(const QMap<int, KyWindowStreams> &streams);
    // Every window's onMeetingModeChanged, in list order.
    void applyMeetingMode();
    // Last window first, so the meeting window (created last) sees each frame first.
    void forwardVideoFrame(const QString &sourceId, const SDKVideoFrameWrapper &frame);
    // The type of the first window claiming the id; WindowType::Unclaimed when none does.
    int containsWindowId(const QString &windowId) const;
    void release();

    // Every window, the deferred ones made first.
    const QVector<ILayoutWindow *> &windows() const;

private:
    enum class Kept { UIEvent, DataChanged, MeetingMode };
    struct KeptNotification
    {
        Kept kind;
        int code;
        int filter;
    };

    void _keepForDeferred(Kept kind, int code, int filter);
    void _watchFirstExpose(KyAbsLayoutWindow *meetingWindow);
    // Makes the deferred windows, places them before the meeting window (the order of a list made at once) and
    // hands them what was kept for them. Reached from const lookups too: hence the mutable members.
    void _makeDeferredWindows() const;

    mutable QVector<ILayoutWindow *> m_windows;
    mutable QVector<int> m_deferredTypes;
    mutable QVector<KeptNotification> m_kept;
    ILayoutProvider *m_provider = nullptr;
    std::unique_ptr<QObject> m_exposeWatch;
};
