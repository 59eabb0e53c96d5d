#pragma once

// What the dialog factory tells its owner (the meeting window): the close button of a prompt of type 1, 4 or 5,
// and a button of any prompt (sign: 0-based position in the order the buttons were added).
class IDialogCallback
{
public:
    virtual ~IDialogCallback() = default;
    virtual void dialogClosed(int type) = 0;
    virtual void dialogButtonClicked(int type, int sign) = 0;
};
