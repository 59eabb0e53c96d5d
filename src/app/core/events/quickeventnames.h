#pragma once

// Names of the client's named events (QuickApplication::publishEvent / subscibeEvent). Publishers and listeners
// pass them as QByteArray; a listener implements "on_" + name with these argument types, in this order. Record and
// enum types are registered as Qt meta-types under the names shown.
namespace QuickEventNames {
// clang-format off
constexpr char sigAcceptCall[] = "sigAcceptCall";                                       // bool
constexpr char sigAICaptionMenuVisible[] = "sigAICaptionMenuVisible";                   // bool
constexpr char sigAICaptionViewRaised[] = "sigAICaptionViewRaised";                     // bool
constexpr char sigClientConfigResult[] = "sigClientConfigResult";                       // KyClientConfigResult
constexpr char sigCloudRecordPermissionChanged[] = "sigCloudRecordPermissionChanged";   // bool
constexpr char sigCloudReocordReset[] = "sigCloudReocordReset";                         // bool
constexpr char sigConfMgmtChanged[] = "sigConfMgmtChanged";                             // KyConfMgmtInfo
constexpr char sigConfStateChanged[] = "sigConfStateChanged";                           // KyCallStateInfo
constexpr char sigDynUpsDidFinishDownloadModule[] = "sigDynUpsDidFinishDownloadModule"; // KyDynUpsModuleType, KyDynUpsInfo
constexpr char sigFeccSetCapability[] = "sigFeccSetCapability";                         // int, int, QString
constexpr char sigHandleCloudRecordIdleState[] = "sigHandleCloudRecordIdleState";       // int, QString
constexpr char sigHandleMeetingWindowBubblePos[] = "sigHandleMeetingWindowBubblePos";   // QPoint, KyMK::KyMeetingBubbleTYPE
constexpr char sigHandleShowIMBubbleView[] = "sigHandleShowIMBubbleView";               // bool
constexpr char sigIMPermissionDidChanged[] = "sigIMPermissionDidChanged";               // QVariantMap
constexpr char sigIMPermissionResult[] = "sigIMPermissionResult";                       // bool
constexpr char sigIMUnreadCountDidChanged[] = "sigIMUnreadCountDidChanged";             // int
constexpr char sigKyDialogClickedButton[] = "sigKyDialogClickedButton";                 // int (index of the clicked button)
constexpr char sigLowPerfMode[] = "sigLowPerfMode";                                     // bool
constexpr char sigMediaOnhold[] = "sigMediaOnhold";                                     // bool
constexpr char sigMeetingRoomInfoForInstant[] = "sigMeetingRoomInfoForInstant";         // KyMeetingRoomInfoForInstant
constexpr char sigMeetingSettingsIsHidden[] = "sigMeetingSettingsIsHidden";             // bool
constexpr char sigMeetingwindowHideView[] = "sigMeetingwindowHideView";                 // bool
constexpr char sigMeetingwindowMin[] = "sigMeetingwindowMin";                           // bool
constexpr char sigRecordErrorResponse[] = "sigRecordErrorResponse";                     // KyBaseResult
constexpr char sigRecordingAction[] = "sigRecordingAction";                             // RecordingAction (0..3)
constexpr char sigRecordingSelectionMenuIsShowed[] = "sigRecordingSelectionMenuIsShowed"; // bool
constexpr char sigRecvCloudRecordResponse[] = "sigRecvCloudRecordResponse";             // KyCloudRecordState, int, QString, QString
constexpr char sigSetCloudRecordState[] = "sigSetCloudRecordState";                     // KyCloudRecordState
constexpr char sigSetMeetingwindowRecordAction[] = "sigSetMeetingwindowRecordAction";   // QString, bool
constexpr char sigSetupRecordingSelectionMenuStates[] = "sigSetupRecordingSelectionMenuStates"; // RecordingSelectionMenu::RecordingState
constexpr char sigSetupSharetoolbarRecordingSelectionMenuStates[] = "sigSetupSharetoolbarRecordingSelectionMenuStates"; // RecordingSelectionMenu::RecordingType, bool
constexpr char sigShareToolbarIsShowed[] = "sigShareToolbarIsShowed";                   // bool
constexpr char sigShowCloseCloudRecordDialog[] = "sigShowCloseCloudRecordDialog";       // bool
constexpr char sigShowRecordModelDialog[] = "sigShowRecordModelDialog";                 // QString
constexpr char sigStreamChanged[] = "sigStreamChanged";                                 // bool
constexpr char sigToolBarClickEvent[] = "sigToolBarClickEvent";                         // int (id of the clicked tool bar button)
constexpr char sigUpdateCloudRecordingStateWhenAcceptedCall[] = "sigUpdateCloudRecordingStateWhenAcceptedCall"; // bool

// The message dialog's Qt signal name; kept beside the event names, never published as a named event.
constexpr char clickedButton[] = "clickedButton";
// clang-format on
} // namespace QuickEventNames
