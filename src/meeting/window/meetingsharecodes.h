#pragma once

// The codes and values the meeting window's sharing and annotation share (MeetingSharing, MeetingAnnotation and the
// window's own handlers). For the meeting window's folder and its sharing only.

namespace MeetingShareCodes {
constexpr char kUiTag[] = "UI";

// Content state values of the data provider's record.
constexpr int kContentNone = 0;
constexpr int kContentWhiteboard = 1;
constexpr int kContentSharing = 2;
// The single-window display mode; 1 and 3 are the dual-display modes.
constexpr int kDisplaySingle = 4;
constexpr int kDisplayDualShare = 3;
constexpr int kDisplayDualMain = 1;
constexpr int kDisplayOptimised = 2;

// Filters of notifyUIEvent and notifyDataChanged.
constexpr int kFilterDual = 4;
constexpr int kFilterMeetingAndDual = 6;
constexpr int kFilterFloating = 8;

// UI-event and data codes the sharing flows send.
constexpr int kUiEventHideForShare = 11;
constexpr int kUiEventContentState = 18;
constexpr int kUiEventShareClosed = 19;
constexpr int kUiEventDualAnnotationAction = 22;
constexpr int kUiEventDualAnnotationState = 23;
constexpr int kDataCodeDualCursorTarget = 20;

// Share option bits.
constexpr int kOptionAudio = 1;
constexpr int kOptionFluent = 2;
constexpr int kOptionForbidAnnotation = 4;

constexpr int kStatisticsConfOperation = 2;

// Share toolbar modes: 0 screen, region or window; 1 media or other source with content live; 3 without, or the
// whiteboard.
constexpr int kToolbarModeScreen = 0;
constexpr int kToolbarModeLive = 1;
constexpr int kToolbarModePlain = 3;
// Button type bits of the share toolbar.
constexpr int kToolbarAnnotateButton = 2;
constexpr int kToolbarParticipantsButton = 4;
constexpr int kToolbarCameraButton = 32;

// Device-type codes whose calls carry no participants list of their own.
constexpr int kDeviceTypeSoft = 1;
constexpr int kDeviceTypePlinth = 6;
constexpr int kCallModeNoRecord = 6;

constexpr int kFullScreenMinimiseMs = 200;
constexpr int kParticipantsDisableMs = 100;
constexpr int kHostBroadcastDialogMs = 300;
constexpr int kBringToFrontSuppressMs = 500;
constexpr int kContentRequestTextMs = 500;
constexpr int kDisplayChangeReapplyMs = 400;

// Cursors of annotation on received content.
constexpr int kCursorPen = 0;
constexpr int kCursorEraser = 1;
constexpr int kCursorArrow = 2;
constexpr int kCursorSize = 20;
constexpr int kPenHotSpot = 3;

// The shared window's area report: beyond this a position is taken as off every screen.
constexpr int kOffScreenLimit = 5000;
// The window's title bar and frame: the screen under the window is looked up this far inside its corner.
constexpr int kAppAreaInset = 28;
} // namespace MeetingShareCodes
