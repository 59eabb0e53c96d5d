#pragma once

#include <QString>

// What the content menu asks its host (the meeting window, the dual-screen content window) for. Operations keep
// this slot order; implementers declare them as Qt slots. The menu never owns or deletes its delegate, so the
// interface has no virtual destructor (a protected one keeps deletion through it out).
class ContentToolMenuDelegate
{
public:
    virtual int contentToolMenuSectionNumber() = 0;
    virtual QString contentToolMenuSectionTitle(int section) = 0;
    virtual int contentToolMenuIndexNumberOfSection(int section) = 0;
    virtual QString contentToolMenuIndexTitleOfSection(int section, int index) = 0;
    // A separator follows the section when the answer equals the section.
    virtual int contentToolMenuLineOfSection(int section) = 0;
    // A header reports index 0. The host may close and delete the menu from here.
    virtual void contentToolMenuIndexPathClicked(int section, int index) = 0;
    // True draws the header of section 0 in the disabled colour (it still reports its clicks).
    virtual bool contentToolMenuAnnotationState() = 0;

protected:
    ~ContentToolMenuDelegate() = default;
};
