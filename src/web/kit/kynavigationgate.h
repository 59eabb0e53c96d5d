#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

class QWebEnginePage;

// The last word on a page's request for a native action. A page's navigation filter knows the frame, the navigation
// type and the page shown, but not who started the navigation; the browser names that (the initiator) only on the
// request. So a filter that lets an action's address through claims it here instead of acting, and the action runs
// when the main frame's request for that address shows it was started by the origin of the page that was shown when
// the claim was made (no initiator: the client's own load). A frame of another origin inside the page, with or
// without the person's click, never makes the client act.
//
// Installed as the page's request interceptor (QWebEnginePage::setUrlRequestInterceptor): the browser calls it on the
// GUI thread for every request of the page, before the request goes out. A claimed message is stopped on the way: it
// is redirected to the stop address, which every page's filter refuses silently, so the shown page stays and no error
// page replaces it. Actions run on a later turn of the event loop, never inside the browser's call. GUI thread.
class KyNavigationGate : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    // What a claimed address does once its request is allowed.
    enum class Kind {
        // A message to the client: the action runs and the navigation ends where it is.
        Message,
        // A place the page goes on to: the action runs and the navigation goes on.
        Passage,
        // An address of the client's schemes for the profile's scheme handler: the handler may act on it (and the
        // action runs too).
        SchemeHandler,
    };

    explicit KyNavigationGate(QWebEnginePage *page);

    // Claims the address for the page shown now (`typed`: the client's own load, which has no initiator). A server's
    // redirect (`redirect`) belongs to the navigation it ends: one the client's own load started has no initiator
    // either. A later claim of the same address replaces the earlier one; claims that never meet their request are
    // dropped after kClaimLifetimeMs. `caller` names the filter in the refusal line.
    void claim(const QUrl &url, bool typed, bool redirect, Kind kind, std::function<void()> action, const char *caller);
    // How many claims wait for their request.
    int pendingClaims() const;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // Where a stopped message goes: an address of the client's schemes that every page refuses without a word.
    static QUrl stopAddress();
    static bool isStopAddress(const QUrl &url);
    // The decision itself: whether a request started by `initiator` fulfils a claim made while a page of
    // `claimedOrigin` was shown (empty: none). A request without initiator is the browser's own: it fulfils only a
    // claim the client's own load may make (`clientsOwnLoad`: a typed load, or a redirect on its way). Scheme, host
    // and port compared.
    static bool startedByClaimant(const QString &claimedOrigin, bool clientsOwnLoad, const QUrl &initiator);

    static constexpr int kClaimLifetimeMs = 5000;
    static constexpr int kMaxClaims = 16;

private:
    struct Claim
    {
        QString url;
        QString origin;
        bool clientsOwnLoad = false;
        Kind kind = Kind::Message;
        std::function<void()> action;
        const char *caller = "";
        qint64 at = 0;
    };

    void _dropExpired();

    QPointer<QWebEnginePage> m_page;
    // Whether the main frame's last request had no initiator: the client's own load, whose redirects follow it.
    bool m_browserInitiated = false;
    QVector<Claim> m_claims;
    QElapsedTimer m_clock;
};
