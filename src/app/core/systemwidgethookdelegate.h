#pragma once

// Told by SystemWidgetHook when a top-level window of the desktop is created or destroyed (any application's). The
// meeting window implements it to refresh its list of shareable windows.
class SystemWidgetHookDelegate
{
public:
    virtual void onSystemWidgetChanged() = 0;
    // Never called; implementing it is optional.
    virtual void onSystemWidgetReserved() {}

protected:
    // Never deleted through this interface.
    ~SystemWidgetHookDelegate() = default;
};
