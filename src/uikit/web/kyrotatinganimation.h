#pragma once

#include <QWidget>

#include <functional>

// A small turning picture shown while something loads (the call-centre view's spinner). The meeting kit implements
// it; the browser module's entry installs its factory with the call-centre view's other parts (a KyWebSeam: asking
// for it loads the module, and a module that did not install it ends the process). GUI thread.
class KyRotatingAnimation : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<KyRotatingAnimation *(QWidget *parent)>;

    // The installed factory's widget.
    static KyRotatingAnimation *create(QWidget *parent);
    // Replaces the factory (the module's entry; a test's own).
    static void setFactory(Factory factory);

    virtual void start() = 0;
    virtual void stop() = 0;

protected:
    explicit KyRotatingAnimation(QWidget *parent = nullptr);
};
