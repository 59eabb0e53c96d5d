#pragma once

#include <QString>

class QWidget;

// Whose camera the more menu's far-end camera entry controls, and where its dialog goes (window coordinates of
// the dialog's bottom-right corner). Capability 0: no remote camera can be controlled.
struct KyCameraControlTarget
{
    int capability = 0;
    QString callUri;
    QWidget *dialogParent = nullptr;
    int participantId = 0;
    int anchorX = 0;
    int anchorY = 0;
};

// Implemented by the meeting window: the record the more menu asks for when its far-end camera entry is used.
class MeetingSettingsHandler
{
public:
    virtual ~MeetingSettingsHandler() = default;
    virtual KyCameraControlTarget cameraControlTarget() = 0;
};
