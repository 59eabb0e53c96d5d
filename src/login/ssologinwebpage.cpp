#include "ssologinwebpage.h"

#include "h5loadwidget.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr char kRedirect[] = "vantor://thridAuth?";
} // namespace

SSOLoginWebPage::SSOLoginWebPage(QObject *parent) : KyWebEnginePage(nullptr)
{
    Q_UNUSED(parent)
}

void SSOLoginWebPage::registerFactory()
{
    H5LoadWidget::setSingleSignOnPageFactory(
        [](QWidget *owner) -> KyWebEnginePage * { return new SSOLoginWebPage(owner); });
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
    const QString text = url.toString();
    if (!text.contains(QLatin1String(kRedirect)))
        return !refusesNavigation(url, type, isMainFrame);
    emit sigSSOLoginSuccess(redirectItems(text));
    return false;
}
