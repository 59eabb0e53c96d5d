#pragma once

#include <QColor>
#include <QString>

// The data source of the meeting tool bar (KyToolBar): every button's type, text, colours, icons, state and badge,
// and the clicks. pos is the button's position in its group, group 0 (left) or 1 (right), type its button id.
// The bar never deletes its data source, so the interface has no virtual destructor.
class KyToolBarDelegate
{
public:
    virtual int buttonCount(int group) = 0;
    virtual int buttonType(int pos, int group) = 0;
    virtual QString buttonTitle(int pos, int group, int type) = 0;
    virtual QColor buttonTextColor(int pos, int group, int type) = 0;
    virtual QColor buttonHoverTextColor(int pos, int group, int type) = 0;
    virtual QColor buttonDisabledTextColor(int pos, int group, int type) = 0;
    virtual QString buttonIcon(int pos, int group, int type) = 0;
    virtual QString buttonHoverIcon(int pos, int group, int type) = 0;
    virtual QString buttonDisabledIcon(int pos, int group, int type) = 0;
    virtual bool isButtonEnabled(int pos, int group, int type) = 0;
    virtual bool isButtonHidden(int pos, int group, int type) = 0;
    virtual void buttonClicked(int pos, int group, int type) = 0;
    virtual int buttonBadgeNumber(int pos, int group, int type) = 0;
    virtual int buttonBadgeStyle(int pos, int group, int type) = 0;
    virtual void toolBarVisibilityChanged(bool visible) = 0;

protected:
    ~KyToolBarDelegate() = default;
};
