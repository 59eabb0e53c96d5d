#pragma once

// Lets the host of a ShareOperationButton refuse a click (the share toolbar refuses while the meeting window is
// minimised, so a pause cannot be toggled from a bar the user no longer sees the meeting behind).
class ShareOperationButtonClickResponseDelegate
{
public:
    virtual bool shouldRespond() = 0;

protected:
    ~ShareOperationButtonClickResponseDelegate() = default;
};
