#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The layout facts a record view asks its host for (the meeting window or the share tool bar).
struct RecordLayoutInfo
{
    // Only the size counts: the pixels of the host's video area.
    QRect layoutRect;
    bool onHold = false;
    bool isContentSponsor = false;
    bool isMyMeetingRoom = false;
    // Where the recording menu's arrow points, in the menu parent's coordinates.
    QPoint anchorPoint;
    // The share tool bar's record button (share tool bar hosts only).
    QWidget *shareToolbarAnchor = nullptr;
    // The menu's parent (meeting window hosts only).
    QWidget *menuParent = nullptr;
    // The button that opens the menu (meeting window hosts only): a press on it closes the open menu.
    QWidget *menuOpener = nullptr;
};
