#pragma once

#include "ilogprinter.h"
#include "kyfl.h"

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScopedPointer>
#include <QSet>
#include <QSize>
#include <QString>

class KyFramelessHoster;
class QMouseEvent;
class QHoverEvent;
class QScreen;
class QWidget;

// Turns a top-level widget or dialog (the host) into a frameless window that behaves like a framed one: dragged by
// its title bar, resized by 4-pixel bands along its edges, maximised by a double click on the title, restored by
// dragging a maximised window off its title, with its own border or shadow painting and its reactions to screen,
// display and power changes.
//
// Ownership: the host's KyFramelessHosterWrapper creates the helper without a parent and deletes it with
// deleteLater() when the window goes; the helper never owns the host, its title bar or any registered item. The
// deferred single-shot work (screen and sleep fixes) uses the helper as context, so it never runs after the helper
// is gone. GUI thread only.
class KyFramelessHelper : public QObject
{
    Q_OBJECT

public:
    enum FramelessState {
        FS_NoState = 0x0000,
        FS_Disable = 0x0001,
        FS_Resizing = 0x0002,
        FS_Moving = 0x0004,
        FS_Pressed = 0x0008,
        FS_TestEdge = 0x0010,
        FS_EnterSizeMoveScreenChanged = 0x0020,
        FS_CallMoveFuncToScreenChanged = 0x0040,
        FS_RestoreWindowByTitle = 0x0080,
        FS_SystemOperate = 0x0100,
        FS_FixedScreenChangedEffect = 0x0200,
        FS_CombineWindowStartMove = 0x0400,
        FS_SystemDormancy = 0x0800,
        FS_SystemToScreenChanged = 0x1000,
        FS_WMFullScreenHasBorder = 0x2000,
        FS_FixedWindowFullScreen = 0x4000,
    };
    Q_DECLARE_FLAGS(FramelessStates, FramelessState)
    Q_FLAG(FramelessStates)

    enum FramelessEffect {
        NoEffect = 1,
        Border = 2,
        RoundCorner = 3,
    };
    Q_ENUM(FramelessEffect)

    explicit KyFramelessHelper(QObject *parent = nullptr);
    ~KyFramelessHelper() override;

    void setHoster(QWidget *hoster);
    void setTitleBar(QWidget *titleBar);
    void setContentContainer(QWidget *container);

    void setFramelessAttributes(KyFL::FramelessAttributes attributes);
    KyFL::FramelessAttributes framelessAttributes() const;
    void setMoveEnable(bool on);
    void setResizeEnable(bool on);
    void setDblClickToMax(bool on);
    void setBackgroundColor(const QColor &color);
    void setTitleBarColor(const QColor &color);

    void addExcludeItem(QWidget *item);
    void addExcludeItems(const QSet<QWidget *> &items);
    void removeExcludeItem(QWidget *item);
    void addIncludeItem(QWidget *item);
    void addIncludeItems(const QSet<QWidget *> &items);
    void removeIncludeItem(QWidget *item);

    bool isMoving() const;
    bool isTestResizing() const;
    bool isEffect() const;
    bool isResizable() const;

    // Shows the host maximised, full screen, minimised or (any other value) normal. The matching
    // KyFramelessEvent is sent to the host before anything changes.
    void updateWindowState(Qt::WindowStates states);
    // Centres the host on a screen; null means the screen at the host's position, else the primary screen.
    void moveToScreenCenter(QScreen *screen);

    // The host's event() and nativeEvent() call these first. handleHosterEvent answers true when it consumed the
    // event; nativeEvent never consumes.
    bool handleHosterEvent(const QEvent *event);
    bool nativeEvent(const QByteArray &eventType, void *message, long *result);

    bool isSystemDormancy() const;
    QSize dormancySize() const;

    void enableShadowEffect(bool on);
    void roundCorner(QWidget *widget, QFlags<KyFL::RoundCornerDirect> corners) const;
    int shadowOffset() const;
    void drawEffect() const;

    FramelessStates state() const { return _state; }
    FramelessEffect effect() const { return _effect; }

    static QString readStyleSheet(const QString &path);
    static void moveToFrameLessCenter(QWidget *child, QWidget *parent);
    // position 0: top, 1: bottom, anything else: centre.
    static void moveToFrameLessWidgetPosition(QWidget *child, QWidget *parent, int position);
    // Installs the kit's log printer (the kit owns it; the previous one is deleted) and logs the banner.
    static void setLoginPrinter(ILogPrinter *printer);
    // Hands "[KyFrameless] " + text to the installed printer; nothing without one.
    static void log(const QString &text);

public slots:
    void onLogicalDotsPerInchChanged();
    void onScreenChanged(QScreen *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onTitleDoubleClick(bool left);

private slots:
    void onScreenAdded(QScreen *screen);
    void onScreenRemoved(QScreen *screen);
    void onPowerEvent(int event);
    void onDisplayGeometryChanged();

private:
    KyFramelessHoster *hoster() const;

    void keepModalAbove();
    void handleMousePress(QMouseEvent *event);
    void handleMouseRelease(QMouseEvent *event);
    void handleHoverMove(QHoverEvent *event);
    bool handleTitleBarEvent(QEvent *event);
    void handleWindowStateChange();
    void handleHosterMove(const QPoint &position);

    Qt::Edges testResizeEdge(const QPoint &globalPos) const;
    void redefineCursor();
    void handleWindowResize(const QPoint &globalPos);
    void resetResizing();
    void handleWindowMove(const QPoint &globalPos);
    bool isSupportSystemMove() const;
    bool hitTitleTest(const QPoint &globalPos) const;
    bool hitExcludeItem(const QPoint &globalPos) const;
    void forgetOnDestroyed(QWidget *item);
    void restoreWindowStateByTitle(QMouseEvent *event);

    void refreshEffectState(bool on);
    void publishFixedSize();
    static QString roundCornerStyleSheet(const QWidget *widget, const QString &sheet, int radius,
                                         QFlags<KyFL::RoundCornerDirect> corners);
    static int findStyleInsertIndex(const QString &sheet, const QString &key);

    void initSignalSlots();
    void onScreenDisplayChanged();
    void onDormancyStateChanged(bool sleeping);
    void fixScreenChangedEffect(bool entering);
    void fixMoveResizeFuncToScreen();
    void fixWindowPosition();
    void forceUpdateResize();

    // Guarded: the window, its title bar or its container may go before the helper's deferred deletion runs.
    QPointer<QWidget> _hoster;
    KyFL::FramelessAttributes _attributes = KyFL::Moveable | KyFL::Effect | KyFL::WMMaximizedFullScreen;
    FramelessStates _state = FS_NoState;
    FramelessEffect _effect = NoEffect;
    bool _effectActive = false;
    QPointer<QWidget> _contentContainer;
    QPointer<QWidget> _titleBar;
    QPoint _pressPos;
    QPoint _titlePressPos;
    QSet<QWidget *> _excludeItems;
    QSet<QWidget *> _includeItems;
    QColor _backgroundColor = Qt::white;
    double _shadowWidth = 0;
    int _radius = 0;
    QString _titleBarStyleSheet;
    QString _contentStyleSheet;
    QColor _hosterWindowColor;
    QColor _titleBarColor = Qt::transparent;
    QCursor _savedCursor = QCursor(Qt::ArrowCursor);
    QPointer<QScreen> _screen;
    Qt::Edges _resizeEdges;
    bool _signalsConnected = false;
    QSize _dormancySize;
    bool _displayChangeIntercepted = false;
    QRect _displayRect;
    bool _powerConnected = false;
    // The window manager's move loop owns the pointer since the last press.
    bool _systemMoveActive = false;
    // Full screen taken by the window itself (no window manager that does it): the geometry to give back.
    QRect _ownFullScreenRestore;

    static QScopedPointer<ILogPrinter> _logPrinter;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KyFramelessHelper::FramelessStates)
