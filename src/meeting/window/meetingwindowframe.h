#pragma once

class ImageButton;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The parts of the meeting window's form that its concerns place, show and measure against, and nothing else of it:
// the title bar with the lock, the meeting's name, the info and maximise buttons; the call area, the video above the
// tool bars' holder; the side bar. The window fills it once from its form; each concern keeps a copy.
struct MeetingWindowFrame
{
    // The window's column, the title bar first.
    QVBoxLayout *windowColumn = nullptr;
    QWidget *titleBar = nullptr;
    // The title bar's left group: network level, lock and duration.
    QHBoxLayout *titleStart = nullptr;
    ImageButton *lockButton = nullptr;
    QLabel *meetingNumber = nullptr;
    QToolButton *infoButton = nullptr;
    ImageButton *maxButton = nullptr;
    QWidget *callArea = nullptr;
    // The call area's column: the video above the tool bars' holder.
    QVBoxLayout *callColumn = nullptr;
    QWidget *videoHolder = nullptr;
    QWidget *bottomBarHolder = nullptr;
    QWidget *bottomBar = nullptr;
    QWidget *sideBar = nullptr;
    QVBoxLayout *sideBarColumn = nullptr;
};
