#pragma once

#include "kyframelesswidget.h"

// The base of the client's top-level windows: a frameless window whose standard title bar (BaseTitleBar) drives
// minimise, maximise/restore and close, and which logs what the system's sleep and wake do to its size.
class BaseFramelessWidget : public KyFramelessWidget
{
    Q_OBJECT

public:
    explicit BaseFramelessWidget(QWidget *parent = nullptr);

    // Attaches the window to its frameless helper with the given title bar. A BaseTitleBar is wired up (its three
    // buttons are never title area; its actions minimise, toggle maximised and close); for any other title bar,
    // excludeButtons keeps every button inside it from starting a drag.
    void setTitleBar(QWidget *titleBar, bool excludeButtons);
    void setTitleBar(QWidget *titleBar) override;

    bool onDormancyStateChanged(bool sleeping) override;

public slots:
    // The maximise button reports the state the window is in now, so one button both maximises and restores.
    void onMaximized(bool maximized);
    virtual void onCloseAction();
};
