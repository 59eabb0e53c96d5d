#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The meeting window's side panel in live mode: the live-management page of the service. It is a browser page
// (SideBarWindow), made by the browser module through the maker its entry installs. GUI thread; a child of the widget
// it is created for.
class KyLiveSideBar : public QWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyLiveSideBar *(QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new side panel; the browser module is loaded first.
    static KyLiveSideBar *create(QWidget *parent = nullptr);

    using QWidget::QWidget;

    // Loads the live-management address (from the locally downloaded H5 bundle of the live module when there is one).
    virtual void loadUrl(const QString &url) = 0;
};
