#pragma once

#include <QString>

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
} // namespace KyWindowHelpers

// Places a dialog or window. With a parent: at the middle of the parent's size, in the widget's own position
// coordinates (the parent's position is not added, so a child widget lands centred inside it). Without one: centred
// in the available area of the screen at the widget's position, else the primary screen; nothing without a screen.
void centerDialogOnParent(QWidget *widget, QWidget *parent);
