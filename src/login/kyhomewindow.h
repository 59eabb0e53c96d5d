#pragma once

#include "baseframelesswidget.h"
#include "pyxasdkrecords.h"

#include <functional>

// The home window as the login window knows it: the login window creates it at the hand-over (or after a meeting it
// placed for a signed-in account), shows it and then closes itself. The home window (HomeWidget) implements it and
// registers its factory at start-up: the login subsystem does not link the home window. GUI thread.
class KyHomeWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    using Factory = std::function<KyHomeWindow *()>;

    // A new window without parent from the registered factory, or nullptr while none is registered.
    static KyHomeWindow *create();
    // Replaces the factory; nullptr removes it.
    static void setFactory(Factory factory);

    // Called right after the login window showed a new home window.
    virtual void refreshAfterShow() = 0;
    // A scheduled meeting's reminder that arrived before the home window existed.
    virtual void scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info) = 0;

protected:
    explicit KyHomeWindow(QWidget *parent = nullptr);
};
