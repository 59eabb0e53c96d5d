#pragma once

#include <QObject>

class QScreen;

// Tells the application when the display configuration changed: on a screen added or removed, or a screen's
// geometry changed, it sets the application property "__ky_display_mode_duplicate" (true when exactly two screens
// show the same geometry, so a mirrored display is no extra screen) and posts the application event 1999. Windows
// that place themselves by screen recompute on that event. One per process, installed at start-up.
class KyDisplayWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDisplayChangedEvent = 1999;
    static constexpr const char *kDuplicateProperty = "__ky_display_mode_duplicate";

    // Starts watching (once; later calls do nothing) and sets the property for the current screens.
    static void install();
    // Whether the current screens form one duplicated display.
    static bool isDuplicate();

private:
    explicit KyDisplayWatcher(QObject *parent);
    void watchScreen(QScreen *screen);
    void displayChanged();
};
