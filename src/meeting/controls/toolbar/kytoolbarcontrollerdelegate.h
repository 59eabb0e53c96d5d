#pragma once

#include "kytoolbarbutton.h"

// What the tool bar controller tells the meeting window: a click (with the button id) and the bar's visibility.
// The controller never deletes its delegate, so the interface has no virtual destructor.
class KyToolBarControllerDelegate
{
public:
    virtual void toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type) = 0;
    virtual void toolBarVisible(bool visible) = 0;

protected:
    ~KyToolBarControllerDelegate() = default;
};
