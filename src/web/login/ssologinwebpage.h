#pragma once

#include "kywebenginepage.h"

#include <QVariantMap>

// The page of every H5 window (H5LoadWidget), which the window's browser part makes. It keeps the base page's
// console logging and certificate handling and replaces its navigation filter: every navigation is accepted without
// asking the view, so that the single sign-on's "vantor" addresses reach the URL-scheme handler, which completes
// the sign-on. A main-frame navigation to the redirect "vantor://thridauth?..." (scheme "vantor", host "thridauth")
// also reports the redirect's query items through sigSSOLoginSuccess; a frame's navigation, or another address
// whose text merely contains the redirect, reports nothing. The page is the identity provider's, not the
// client's, so the report says only that such a navigation happened.
class SSOLoginWebPage : public KyWebEnginePage
{
    Q_OBJECT

public:
    // The argument is the window the page serves; the page is built without parent (its owner deletes it).
    explicit SSOLoginWebPage(QObject *parent = nullptr);

    // The query items of a redirect address, fully decoded; a later item overwrites an earlier one of its name.
    static QVariantMap redirectItems(const QString &url);

signals:
    void sigSSOLoginSuccess(QVariantMap loginInfo);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
