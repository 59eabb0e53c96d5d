/*
 * Sorts a launch text into one of three outcomes: ignored, main window activated, or a launch
 * event published on the bus. onSchemeReceived logs the masked text and parses it, then reads the
 * auto-login text and the login state through the installed functions and lets them and the
 * event's fields choose. The constructor and the setters keep those functions callable, so the
 * slot calls them unchecked.
 */
#include "kyschemereceiver.h"

#include "events/kyeventbus.h"
#include "kyawakeevent.h"
#include "kyhookmanager.h"
#include "kysecretmask.h"
#include "logmessage.h"

#include <memory>

namespace {
constexpr char kMethod[] = "KySchemeReceiver::onSchemeReceived";
constexpr char kWakeUpText[] = "Wake up KySelqa";
constexpr char kAutoLoginOn[] = "TRUE";
constexpr int kNoLoginState = -1;

// The bytes come back as a temporary that lives to the end of the caller's full expression:
// constData() holds during the log call, but must not be stored.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// A field of the launch event as it goes to the log: any field may carry a secret item that rode along in its
// value ("number=1?pwd=..."), so each is masked as the URL is.
QByteArray logged(const QString &field)
{
    return KySecretMask::mask(field).toUtf8();
}
} // namespace

KySchemeReceiver::KySchemeReceiver(QObject *parent)
    : QObject(parent), m_autoLoginStatus([] { return QString(); }), m_loginState([] { return kNoLoginState; }),
      m_activateWindow([] {})
{}

KySchemeReceiver::~KySchemeReceiver() = default;

void KySchemeReceiver::setAutoLoginStatusReader(std::function<QString()> reader)
{
    // An empty std::function throws when called, so passing one restores the default instead.
    m_autoLoginStatus = reader ? std::move(reader) : [] { return QString(); };
}

void KySchemeReceiver::setLoginStateReader(std::function<int()> reader)
{
    m_loginState = reader ? std::move(reader) : [] { return kNoLoginState; };
}

void KySchemeReceiver::setActivateWindow(std::function<void()> activate)
{
    m_activateWindow = activate ? std::move(activate) : [] {};
}

QString KySchemeReceiver::maskSecrets(const QString &text)
{
    return KySecretMask::mask(text);
}

void KySchemeReceiver::onSchemeReceived(const QString &scheme)
{
    logMessage("UI", 2, "scheme: %s scheme=%s", kMethod, utf8(maskSecrets(scheme)).constData());
    // A bare wake-up message ends here, logged but without activating the window.
    if (scheme.isEmpty() || scheme == QLatin1String(kWakeUpText))
        return;

    std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(scheme));
    if (!event)
        return;

    const QString autoLoginStatus = m_autoLoginStatus();
    logMessage("UI", 2, "scheme: %s statu=%s", kMethod, logged(autoLoginStatus).constData());
    const int loginState = m_loginState();
    logMessage("UI", 2, "scheme: %s externalId=%s externalUserId=%s loginState=%d number=%s displayName=%s", kMethod,
               logged(event->externalId()).constData(), logged(event->externalUserId()).constData(), loginState,
               logged(event->number()).constData(), logged(event->displayName()).constData());

    // Exact, case-sensitive match: "true" counts as off, like the empty default.
    const bool autoLoginOn = autoLoginStatus == QLatin1String(kAutoLoginOn);
    if (!event->externalId().isEmpty() && !event->externalUserId().isEmpty() && loginState == LoginStateNone) {
        // With auto-login off, number and display name must both be present to go on under the
        // shield; lacking either, the window is activated and nothing is published. With
        // auto-login on, number "123" takes neither branch and goes on without the shield, even if
        // the display name is empty.
        if (!event->number().isEmpty() && !event->displayName().isEmpty() && !autoLoginOn) {
            KyHookManager *hooks = KyHookManager::instance();
            hooks->setSDKLogining(true);
            logMessage("UI", 2, "scheme: %s isSDKLogining=%d", kMethod, hooks->isSDKLogining() ? 1 : 0);
        } else if (!autoLoginOn || event->number().isEmpty()) {
            logMessage("UI", 2, "scheme: %s activewindow", kMethod);
            _activate();
            return;
        }
    }

    if (event->awakeType() == KyAwakeEvent::KindActivate) {
        logMessage("UI", 2, "scheme: %s activewindow 2", kMethod);
        _activate();
        return;
    }

    logMessage("UI", 2, "scheme: %s pending type:%s", kMethod, logged(event->typeText()).constData());
    // The bus keeps its own copy as the sticky event; this one goes when the handler returns.
    KyEventBus::instance()->publish(event.get());
}

void KySchemeReceiver::_activate()
{
    m_activateWindow();
}
