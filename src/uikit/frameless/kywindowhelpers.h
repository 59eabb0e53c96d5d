#pragma once

#include <QRect>
#include <QString>

class QScreen;
class QWidget;

// Small window functions shared by the kit's widgets and the windows built on them. GUI thread only.
namespace KyWindowHelpers {
// Centres the widget on the screen it is on, unless the flag is off or the widget is maximised or full screen.
// Nothing when no screen lies at the widget's position.
void centerOnScreen(QWidget *widget, bool center);
// True when the widget is wider or taller than the available area of its screen.
bool isLargerThanScreen(const QWidget *widget);
// The whole file as text, passed through the translation function (context "QObject"); empty when the file
// cannot be opened. Windows load their style sheets with it.
QString readTranslatedFile(const QString &path);

// Placing a window that belongs to another one (its owner): a dialog on the window that opened it, a panel docked
// beside it. The owner's frame (what the window manager draws around it included) is the reference, and the result
// lies in the available area of the owner's screen, so a window never opens on another monitor than its owner, nor
// partly off the screen or under a panel.

// The window a top-level belongs to: its parent's window, else the widget of its native transient parent; null
// when it has neither.
QWidget *ownerOf(const QWidget *window);
// The screen a widget is on: the one under the middle of its frame, else the one Qt gives it, else the primary one.
QScreen *screenOf(const QWidget *widget);
// A window's frame in global coordinates; a child widget's own rectangle mapped to global coordinates.
QRect globalFrame(const QWidget *widget);
// A rectangle of the size centred on the owner, then moved into the available area (its top-left corner first
// when it is larger than the area). Halves round toward zero.
QRect centredRect(const QSize &size, const QRect &owner, const QRect &available);
// A rectangle of the size docked beside the owner: right of it where the available area has room, else left of
// it, top edges aligned. Where neither side has room it lies at the area's edge on the roomier side, over the
// owner, with its bottom just above keepClear's top (the owner's tool bar; an invalid one stands for the owner's
// bottom edge) and its height cut to what is left there, though not below minimumHeight.
QRect dockedRect(const QSize &size, const QRect &owner, const QRect &available, const QRect &keepClear,
                 int minimumHeight);
// Moves the window to centredRect on its owner (null: ownerOf(window)) and the owner's screen; without an owner it
// is centred on the available area of its own screen. Until the person presses a mouse button or a key in the
// window or its owner, or the window hides, it keeps centred when the owner moves or is resized: a window manager
// places a freshly shown owner after its dialogs were placed on it.
void centreOnOwner(QWidget *window, const QWidget *owner = nullptr);
// Makes a parentless top-level window belong to the owner's window (its native transient parent), so the window
// manager keeps it with its owner, above it, out of the task bar and floating on a tiling desktop.
void setOwner(QWidget *window, const QWidget *owner);
// The window belongs to no other window any more.
void clearOwner(QWidget *window);
// Moves (and where needed shortens) the window to dockedRect beside the owner; keepClear is a child of the owner
// the window must not cover (null: none).
void dockBesideOwner(QWidget *window, const QWidget *owner, const QWidget *keepClear = nullptr);
} // namespace KyWindowHelpers

// Places a dialog or window. With a parent: at the middle of the parent's size, in the widget's own position
// coordinates (the parent's position is not added, so a child widget lands centred inside it). Without one: centred
// in the available area of the screen at the widget's position, else the primary screen; nothing without a screen.
void centerDialogOnParent(QWidget *widget, QWidget *parent);
