#include "kyschemegate.h"

#include "kywebguard.h"
#include "logmessage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QVector>
#include <QWebEngineView>

#include <algorithm>

namespace {
constexpr char kLastInputProperty[] = "_kyLastUserInputMs";
// At most this many addresses wait for their request at once; the oldest gives way.
constexpr int kMaxSanctions = 16;
// Logged addresses are cut: a page chooses their length.
constexpr int kMaxLoggedChars = 256;

qint64 now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

struct Sanction
{
    QString url;
    QString origin;
    qint64 at = 0;
};

QVector<Sanction> &sanctions()
{
    static QVector<Sanction> pending;
    return pending;
}

void dropExpired()
{
    QVector<Sanction> &pending = sanctions();
    const qint64 t = now();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [t](const Sanction &s) { return t - s.at > KySchemeGate::kSanctionLifetimeMs; }),
                  pending.end());
}

// Records on the web view under the event's receiver when the person last pressed or released a mouse button or a
// key there. Only spontaneous events count: those of the window system (and of input a test sends as such), never
// an event the client or a page makes up.
class UserInputFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        if (!event->spontaneous() || !watched->isWidgetType())
            return false;
        for (QWidget *widget = static_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
            if (qobject_cast<QWebEngineView *>(widget)) {
                widget->setProperty(kLastInputProperty, now());
                break;
            }
            if (widget->isWindow())
                break;
        }
        return false;
    }
};
} // namespace

KySchemeGate::Need KySchemeGate::need(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("zelvo-close"))
        return Need::MainFramePage;
    if (scheme != QLatin1String("vantor"))
        return Need::PersonsClick; // zelvo-call, -controlmeeting, -open, -controllive, -playback
    // The maker's scheme: page reports need a page of the client, everything that joins, calls, hosts or opens a
    // window needs a click.
    const QString host = url.host().toLower();
    if (host == QLatin1String("noticeparent") || host == QLatin1String("notice-center") ||
        host == QLatin1String("thridauth") || host == QLatin1String("log"))
        return Need::MainFramePage;
    return Need::PersonsClick;
}

const char *KySchemeGate::refusalReason(const Navigation &navigation, bool needsClick,
                                        const std::function<bool()> &personsInput)
{
    if (!navigation.mainFrame)
        return "not the main frame";
    // Only the client itself types an address into a view (KyWebView::load).
    if (navigation.typed)
        return nullptr;
    if (!navigation.clientLoadedPage)
        return "not a page the client loaded";
    if (navigation.redirectOfAnotherOrigin)
        return "a redirect of another origin";
    if (needsClick && !navigation.linkClicked)
        return "not a link";
    if (needsClick && !(personsInput && personsInput()))
        return "no click of the person";
    return nullptr;
}

QString KySchemeGate::actionName(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("vantor"))
        return scheme + QStringLiteral("://") + url.host().left(32);
    return scheme;
}

void KySchemeGate::sanction(const QUrl &url, const QUrl &page)
{
    dropExpired();
    QVector<Sanction> &pending = sanctions();
    if (pending.size() >= kMaxSanctions)
        pending.removeFirst();
    pending.append({url.toString(QUrl::FullyEncoded), page.isEmpty() ? QString() : originOf(page), now()});
}

bool KySchemeGate::takeSanction(const QUrl &url, const QUrl &initiator)
{
    dropExpired();
    const QString text = url.toString(QUrl::FullyEncoded);
    const QString origin = initiator.isEmpty() ? QString() : originOf(initiator);
    QVector<Sanction> &pending = sanctions();
    for (int i = 0; i < pending.size(); ++i) {
        if (pending.at(i).url == text && pending.at(i).origin == origin) {
            pending.remove(i);
            return true;
        }
    }
    return false;
}

void KySchemeGate::watchUserInput()
{
    static UserInputFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new UserInputFilter(qApp);
    qApp->installEventFilter(filter);
}

bool KySchemeGate::takeUserGesture(const QWidget *view)
{
    if (!view)
        return false;
    const QVariant last = view->property(kLastInputProperty);
    if (!last.isValid())
        return false;
    const bool recent = now() - last.toLongLong() <= kUserActivationMs;
    // One click, one action.
    const_cast<QWidget *>(view)->setProperty(kLastInputProperty, QVariant());
    return recent;
}

QString KySchemeGate::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return QStringLiteral("file://");
    // Web addresses by the rule the service's origins are named with (the port filled in from the scheme).
    const QString web = KyWebGuard::originOf(url);
    if (!web.isEmpty())
        return web;
    QString origin = scheme + QStringLiteral("://") + url.host().toLower();
    if (url.port() >= 0)
        origin += QLatin1Char(':') + QString::number(url.port());
    return origin;
}

void KySchemeGate::logRefusal(const char *where, const QUrl &url, const char *reason)
{
    logMessage("UI", 2, "%s refused %s (%s), url = %s", where, actionName(url).toUtf8().constData(), reason,
               KyWebGuard::maskedUrl(url.toString().left(kMaxLoggedChars)).toUtf8().constData());
}
