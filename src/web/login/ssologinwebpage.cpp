#include "ssologinwebpage.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
// The redirect that ends a sign-on: the client's scheme with this host. QUrl keeps the host in lower case.
bool isRedirect(const QUrl &url)
{
    return url.scheme() == QLatin1String("vantor") && url.host() == QLatin1String("thridauth");
}
} // namespace

SSOLoginWebPage::SSOLoginWebPage(QObject *parent) : KyWebEnginePage(nullptr)
{
    Q_UNUSED(parent)
}

QVariantMap SSOLoginWebPage::redirectItems(const QString &url)
{
    // Decoded, so that a padded or escaped code ("YWJj%3D") keeps its value ("YWJj=").
    QVariantMap items;
    const QUrlQuery query{QUrl(url)};
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        items.insert(item.first, item.second);
    return items;
}

bool SSOLoginWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Only the main frame ends a sign-on: a frame of the provider's page, or a web address that merely carries the
    // redirect's text in its query, is an ordinary navigation.
    // The sign-on ends when the page shown (the provider's) made that navigation, or its server redirected the
    // client's own load there. The redirect goes on to the scheme handler, which completes the sign-on.
    if (isMainFrame && isRedirect(url)) {
        const QVariantMap items = redirectItems(url.toString());
        return claimAction(
            url, type, isMainFrame, false, "SSOLoginWebPage::acceptNavigationRequest",
            [this, items] { emit sigSSOLoginSuccess(items); }, KyNavigationGate::Kind::SchemeHandler);
    }
    return !refusesNavigation(url, type, isMainFrame);
}

#include "moc_ssologinwebpage.cpp"
