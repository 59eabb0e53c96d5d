#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QObject;

// A browser page without a window, which a service loads and calls (the add-in service's page). Made by the browser
// module, whose entry installs the maker: a hidden view whose page refuses local files and data as main frame and
// offers `bridge` to the page as "qtBridge". The view goes when the application object does; the browser starts with
// the first page. GUI thread.
class KyHiddenWebPage
{
public:
    using Maker = std::function<KyHiddenWebPage *(QObject *bridge)>;
    static void setMaker(Maker maker);
    // A new page (the browser module is loaded first); the caller owns it, the bridge stays the caller's.
    static KyHiddenWebPage *create(QObject *bridge);

    virtual ~KyHiddenWebPage() = default;
    virtual void load(const QUrl &url) = 0;
    // The page's current address; empty once the page is gone.
    virtual QUrl url() const = 0;
    // Runs a script in the page; `done` gets its result (never once the page is gone).
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
};
