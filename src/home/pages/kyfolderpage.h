#pragma once

#include "basewidget.h"

#include <QString>

#include <functional>

// The home window's cloud folder page as the home window uses it: the service's H5 folder page, which loads only when
// asked (openFolder). It is a browser page (FolderPage), made by the browser module through the maker its entry
// installs.
class KyFolderPage : public BaseWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyFolderPage *(const QString &url, QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new folder page for the server configuration's folder address; the browser module is loaded first.
    static KyFolderPage *create(const QString &url, QWidget *parent = nullptr);

    using BaseWidget::BaseWidget;

    // Builds the folder address afresh from the server configuration and loads it; sortByCleanTime asks the page
    // for the recordings that are soonest cleaned up first.
    virtual void openFolder(bool sortByCleanTime) = 0;
    // Opens an http or https address of a service host in the page's file window; other addresses are refused.
    virtual void openUrl(const QString &url) = 0;
    // The folder address last built.
    virtual QString pageUrl() const = 0;

signals:
    void sigLoadFinished();
};
