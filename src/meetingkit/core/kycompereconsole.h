#pragma once

#include "baseframelesswidget.h"

#include <QString>

#include <functional>

// The host console window as the meeting kit and the home window use it: a frameless top-level window that shows the
// service's meeting-management page for a meeting the user hosts. It is a browser page (CompereWindow), made by the
// browser module through the maker its entry installs. Callers create it without a parent and delete it.
class KyCompereConsole : public BaseFramelessWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyCompereConsole *(QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new console window; the browser module is loaded first.
    static KyCompereConsole *create(QWidget *parent = nullptr);

    using BaseFramelessWidget::BaseFramelessWidget;

    // Stores the console address and loads it with the interface language as its "locale"; a call during a load
    // loads the latest address once that load ends. Shown (restored when minimised) and raised unless stayHidden.
    virtual void loadCompere(const QString &title, const QString &url, bool stayHidden) = 0;
    // Unloads the page; the console address stays.
    virtual void reset() = 0;
    // The "conferenceNo" item of the console address; empty before any load.
    virtual QString getHostNumber() const = 0;
};
