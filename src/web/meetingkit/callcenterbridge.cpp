/*
 * Forwards the call-centre page's calls to the call-state panel. Each slot first asks _panelFor()
 * for the panel and does nothing when it gets null. The check runs anew for each call on the
 * address then in the view, so a navigation changes the outcome at once.
 */
#include "callcenterbridge.h"

#include "kymeetingdataprovider.h"
#include "kywebguard.h"
#include "logmessage.h"
#include "meetingstatewidget.h"

#include <QWebEnginePage>
#include <QWebEngineView>

CallCenterBridge::CallCenterBridge(MeetingStateWidget *panel, QWebEngineView *view)
    : QObject(panel), m_panel(panel), m_view(view)
{}

// Only scheme and host decide: hosts written CALLS and calls match, while a local file page
// already fails at the scheme.
bool CallCenterBridge::isCallCentrePage(const QUrl &page, const QUrl &callCentre)
{
    const QString scheme = page.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QString host = callCentre.host();
    // Without the test for an empty host, a page without a host would match a call-centre address
    // that is not known yet.
    return !host.isEmpty() && page.host().compare(host, Qt::CaseInsensitive) == 0;
}

MeetingStateWidget *CallCenterBridge::_panelFor(const char *method) const
{
    // Both guarded pointers turn null when their object is destroyed, so a late call from the page
    // ends here without a log line.
    if (!m_panel || !m_view || !m_view->page())
        return nullptr;
    // The origin of the page as it is now: a page that navigated away, or a frame of another site that got hold of
    // the channel, must not drive the call.
    const QUrl page = m_view->page()->url();
    if (!isCallCentrePage(page, KyMeetingDataProvider::callCentreAddress())) {
        logMessage("UI", 2, "%s refused for url = %s", method,
                   KyWebGuard::maskedUrl(page.toString()).toUtf8().constData());
        return nullptr;
    }
    return m_panel;
}

void CallCenterBridge::showLoading()
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::showLoading"))
        panel->showLoading();
}

void CallCenterBridge::hideLoading()
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::hideLoading"))
        panel->hideLoading();
}

void CallCenterBridge::showWebview()
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::showWebview"))
        panel->showWebview();
}

void CallCenterBridge::hideWebview()
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::hideWebview"))
        panel->hideWebview();
}

void CallCenterBridge::destroy()
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::destroy"))
        panel->destroy();
}

void CallCenterBridge::webLog(QString text)
{
    if (MeetingStateWidget *panel = _panelFor("CallCenterBridge::webLog"))
        panel->webLog(text);
}

#include "moc_callcenterbridge.cpp"
