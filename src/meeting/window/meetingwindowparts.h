#pragma once

#include <functional>

class DialogFactory;
class IMeetingController;
class IMeetingSharing;
class KyCallStatePage;
class KyContainerWidget;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class QWidget;
struct MeetingWindowFrame;

// The parts of the meeting window that the call life and the host state both work with, handed in once. The functions
// are asked each time: the parts they return are made later, or come and go (nullptr then).
struct MeetingWindowParts
{
    QWidget *window = nullptr;
    // The title bar's lock, meeting-info button and meeting number; the bottom bar and its holder.
    const MeetingWindowFrame *frame = nullptr;
    std::function<KyMeetingDataProvider *()> provider;
    std::function<IMeetingController *()> controller;
    std::function<KyToolBarController *()> toolBar;
    std::function<MeetingNotifyWidget *()> noticeBar;
    // The call-state page (outgoing, incoming, password and waiting-room pages).
    std::function<KyCallStatePage *()> statePage;
    // The overlay tool window over the video area (nullptr when there is none).
    std::function<KyContainerWidget *()> overlayContainer;
    std::function<KyVideoContainerWidget *()> videoContainer;
    std::function<KyLayoutController *()> layoutController;
    std::function<DialogFactory *()> dialogs;
    // The window's sharing.
    IMeetingSharing *sharing = nullptr;
};
