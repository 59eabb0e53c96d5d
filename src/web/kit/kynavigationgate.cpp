#include "kynavigationgate.h"

#include "kyschemegate.h"

#include <QTimer>
#include <QWebEnginePage>

#include <algorithm>

namespace {
// The stop address: the maker's scheme, a host no page of the service uses.
constexpr char kStopAddress[] = "vantor://ky-navigation-stopped";
} // namespace

KyNavigationGate::KyNavigationGate(QWebEnginePage *page) : QWebEngineUrlRequestInterceptor(page), m_page(page)
{
    m_clock.start();
}

void KyNavigationGate::claim(const QUrl &url, bool typed, bool redirect, Kind kind, std::function<void()> action,
                             const char *caller)
{
    _dropExpired();
    const QString text = url.toString(QUrl::FullyEncoded);
    m_claims.erase(std::remove_if(m_claims.begin(), m_claims.end(), [&text](const Claim &c) { return c.url == text; }),
                   m_claims.end());
    if (m_claims.size() >= kMaxClaims)
        m_claims.removeFirst();
    // Before its first page a view shows nothing: what it loads then is the client's own load and its redirects.
    const bool blank = !m_page || m_page->url().isEmpty() || m_page->url() == QUrl(QStringLiteral("about:blank"));
    const QString origin = typed || blank ? QString() : KySchemeGate::originOf(m_page->url());
    // A redirect is a server's (of the navigation under way) or a script's of the page: the browser reports both
    // alike. The first has no initiator when the client's own load started that navigation.
    const bool clientsOwnLoad = typed || blank || (redirect && m_browserInitiated);
    m_claims.append({text, origin, clientsOwnLoad, kind, std::move(action), caller ? caller : "", m_clock.elapsed()});
}

int KyNavigationGate::pendingClaims() const
{
    const qint64 now = m_clock.elapsed();
    return int(std::count_if(m_claims.begin(), m_claims.end(),
                             [now](const Claim &c) { return now - c.at <= kClaimLifetimeMs; }));
}

void KyNavigationGate::_dropExpired()
{
    const qint64 now = m_clock.elapsed();
    m_claims.erase(std::remove_if(m_claims.begin(), m_claims.end(),
                                  [now](const Claim &c) { return now - c.at > kClaimLifetimeMs; }),
                   m_claims.end());
}

QUrl KyNavigationGate::stopAddress()
{
    return QUrl(QString::fromLatin1(kStopAddress));
}

bool KyNavigationGate::isStopAddress(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("vantor"), Qt::CaseInsensitive) == 0 &&
           url.host() == stopAddress().host();
}

bool KyNavigationGate::startedByClaimant(const QString &claimedOrigin, bool clientsOwnLoad, const QUrl &initiator)
{
    // A request without initiator is the browser's own (a typed load); an opaque origin (a sandboxed frame, a
    // document a page made) names none either and so never passes for a page's.
    if (initiator.isEmpty())
        return clientsOwnLoad;
    return !claimedOrigin.isEmpty() && KySchemeGate::originOf(initiator) == claimedOrigin;
}

void KyNavigationGate::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Only the main frame's navigations are claimed; a frame's, a picture's or a script's request of the same
    // address is no navigation of the page.
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    m_browserInitiated = info.initiator().isEmpty();
    if (m_claims.isEmpty())
        return;
    _dropExpired();
    const QUrl url = info.requestUrl();
    const QString text = url.toString(QUrl::FullyEncoded);
    const auto found =
        std::find_if(m_claims.begin(), m_claims.end(), [&text](const Claim &c) { return c.url == text; });
    if (found == m_claims.end())
        return;
    const Claim claim = *found;
    m_claims.erase(found);
    if (!startedByClaimant(claim.origin, claim.clientsOwnLoad, info.initiator())) {
        KySchemeGate::logRefusal(claim.caller, url, "started by another origin than the page's");
        info.redirect(stopAddress());
        return;
    }
    switch (claim.kind) {
    case Kind::SchemeHandler:
        // The handler checks the same initiator on its job.
        KySchemeGate::sanction(url, info.initiator());
        break;
    case Kind::Message:
        info.redirect(stopAddress());
        break;
    case Kind::Passage:
        break;
    }
    if (claim.action && m_page)
        QTimer::singleShot(0, m_page.data(), claim.action);
}

#include "moc_kynavigationgate.cpp"
