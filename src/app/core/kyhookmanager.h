#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QTimer;
class QWidget;
class QWindow;

// What the meeting window is about to do: a size change (with the coming size) or a state change (with its show
// command).
struct MeetingWindowChangedParam
{
    bool sizeChanged = false;
    QSize size;
    int showCommand = 0;
};

// Show commands carried by a state change: the values the meeting window's state handling understands.
namespace KyShowCommand {
constexpr int Hide = 0;
constexpr int ShowNormal = 1;
constexpr int ShowMinimized = 2;
constexpr int ShowMaximized = 3;
constexpr int ShowNoActivate = 4;
constexpr int Show = 5;
constexpr int Minimize = 6;
constexpr int ShowMinNoActive = 7;
constexpr int ShowNA = 8;
constexpr int Restore = 9;
} // namespace KyShowCommand

// Keeps the client's windows in check at two moments, with an application event filter on the GUI thread (no code
// of the system or of Qt is altered):
//
// - The window shield, while a launch URL signs in silently (isSDKLogining): a client top-level window that is
//   shown stays hidden; it is never mapped, so it is never activated either. What was asked to be shown is shown
//   when the shield stops: the flag is cleared, or restorePatchedFunctions lifts the shield (e.g. so that a message
//   box can appear) until installAll raises it again. Windows already on screen when the flag is set stay.
// - Activation blocking around the meeting window's layout changes (setBlocking, effective between installHook
//   and removeHook): the meeting window (a widget whose class inherits "MeetingWindow") may not become the active
//   window except through a mouse press; a refused activation is handed back to the client window that had it.
//
// The meeting window announces its coming size and state changes through meetingWindowWillResize and
// meetingWindowWillChangeState, which emit the two "will change" signals before the change takes place.
//
// Threading: GUI thread only, like the widgets it watches. The instance lives until the process ends.
class KyHookManager : public QObject
{
    Q_OBJECT

public:
    static KyHookManager *instance();

    // Raises the window shield again after restorePatchedFunctions.
    void installAll();
    // Lifts the window shield and shows what it held; the flag itself is left as it is.
    void restorePatchedFunctions();
    // Starts (stops) refusing keyboard and programmatic activation of the meeting window while blocking is on.
    void installHook();
    void removeHook();

    // True blocks at once and cancels a pending release; false releases 1000 ms later unless the release is already
    // pending, so blocking ends 1000 ms after the first false that follows a true.
    void setBlocking(bool block);
    bool isBlocking() const;

    bool isSDKLogining() const;
    void setSDKLogining(bool logining);

    // Entry points of the meeting window's own move/resize and show-state paths. Both emit only for a meeting
    // window. A state change is refused (false, nothing emitted) while the window shield holds.
    void meetingWindowWillResize(QWidget *window, const QSize &size);
    bool meetingWindowWillChangeState(QWidget *window, int showCommand);

signals:
    void meetingWindowStateWillChanged(MeetingWindowChangedParam &param);
    void meetingWindowSizeWillChanged(MeetingWindowChangedParam &param);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KyHookManager();
    ~KyHookManager() override;

    bool _shieldHolds() const;
    void _ensureFilter();
    void _releaseHeldWindows();
    void _holdShownWindow(QWidget *window);
    void _hideHeldWindow(QWidget *window);
    void _refuseActivation(QWidget *meetingWindow);
    void _onFocusWindowChanged(QWindow *window);
    bool _activationComesFromMouse(QWidget *meetingWindow) const;

    bool m_sdkLogining = false;
    bool m_shieldLifted = false;
    bool m_hookInstalled = false;
    bool m_blockMeetingWindowActivation = false;
    QTimer *m_releaseTimer = nullptr;
    bool m_filterInstalled = false;

    // Windows shown while the shield held, in the order they asked; shown again when it stops.
    QList<QPointer<QWidget>> m_heldWindows;
    // Windows whose show is under way while the shield holds: put back to hidden as soon as the show completes.
    QList<QPointer<QWidget>> m_pendingHide;
    // The last focus window that was not a meeting window: where a refused activation goes back to.
    QPointer<QWindow> m_lastOtherFocusWindow;
    // The last mouse press on a meeting window: an activation that follows it closely is the user's.
    QPointer<QWidget> m_pressedMeetingWindow;
    QElapsedTimer m_pressTime;
};
