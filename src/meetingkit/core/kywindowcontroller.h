#pragma once

#include "imeetingnotifylistener.h"
#include "kywindowstreams.h"
#include "pyxasdkrecords.h"
#include "sdkvideoframewrapper.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

class ILayoutProvider;
class ILayoutWindow;
class KyAbsLayoutWindow;

// Owns the list of meeting windows of one meeting controller and fans notifications, layout requests, stream sets
// and video frames out to them. It never deletes a window: each window's release() closes it and deletes it later.
//
// The windows belong to higher subsystems (the meeting window, the sharing windows), so the kit does not build them
// itself: each owning library registers a maker for its window type at start-up. A type without a maker gets no
// window (logged).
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

    const QVector<ILayoutWindow *> &windows() const { return m_windows; }

private:
    QVector<ILayoutWindow *> m_windows;
};
