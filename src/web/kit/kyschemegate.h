#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Who may make an address of the client's own schemes act. A page asks for a native action by navigating to such an
// address; the browser's navigation filter (KyWebEnginePage) knows the frame, the navigation type and the page, the
// profile-wide scheme handler (MySchemeHandler) knows only the request and its initiator. So the filter decides and
// sanctions the address it lets through, and the handler acts only on a request that matches a sanction: the same
// address, from the origin of the page that was sanctioned, within a few seconds. A sub-resource request (image,
// frame, script, fetch) is never sanctioned and never acts.
//
// The person's own click (a spontaneous mouse button or key event on the view, within the browser's user-activation
// lifespan) is recorded per view by an application-wide event filter, installed on first use, and spent by the first
// action it allows. GUI thread.
class KySchemeGate
{
public:
    KySchemeGate() = delete;

    // What a page must be for an address of the client's schemes to act.
    enum class Need {
        // The main frame of a page the client loaded into its view (or the client's own load).
        MainFramePage,
        // The same, and a link the person clicked in that view: joining, calling, hosting and opening windows.
        PersonsClick,
    };
    static Need need(const QUrl &url);
    // The action's name in the log ("vantor://call", "zelvo-open", ...), without the address's values.
    static QString actionName(const QUrl &url);

    // Lets one request of the address from the page's origin through to the scheme handler. An empty page stands
    // for the client's own load (a request without initiator).
    static void sanction(const QUrl &url, const QUrl &page);
    // Whether a sanction matches the request; a match is spent.
    static bool takeSanction(const QUrl &url, const QUrl &initiator);

    // Starts recording the person's input on web views (idempotent).
    static void watchUserInput();
    // Whether the person clicked or typed in the view (or a child of it) within kUserActivationMs; a gesture found
    // is spent.
    static bool takeUserGesture(const QWidget *view);

    // What a page's navigation filter knows of a navigation when it decides whether it may make the client act.
    struct Navigation
    {
        bool mainFrame = false;
        // The client's own load of an address into its view.
        bool typed = false;
        bool linkClicked = false;
        // The shown page is one the client loaded into its view.
        bool clientLoadedPage = false;
        // A server's redirect on the way from an address that is no page the client loaded.
        bool redirectOfAnotherOrigin = false;
    };
    // Why the navigation may not act (a text for the log), or null when it may. `personsInput` is asked only when
    // the action needs the person's click, and spends it (takeUserGesture).
    static const char *refusalReason(const Navigation &navigation, bool needsClick,
                                     const std::function<bool()> &personsInput);

    // Scheme, host and port of an address; "file://" for every local file, as the browser names their origin.
    static QString originOf(const QUrl &url);
    // One log line for a refused address: where, why, and the action without its values (secrets masked).
    static void logRefusal(const char *where, const QUrl &url, const char *reason);

    // The browser's own lifespan of a user activation.
    static constexpr int kUserActivationMs = 5000;
    // A sanction the browser never turned into a request is dropped after this time.
    static constexpr int kSanctionLifetimeMs = 5000;
};
