#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class MeetingStateWidget;
class QWebEngineView;

// What the call-centre page may call of the call-state panel, published to the page as "qtBridge" in place of the
// panel itself: the page's six methods and nothing else of the panel (no leave, mute or password slot). A call is
// forwarded only while the view shows a page of the host of the service's call-centre address; any other page
// reaches nothing, and the refusal is logged. GUI thread; a child of the panel.
class CallCenterBridge : public QObject
{
    Q_OBJECT

public:
    CallCenterBridge(MeetingStateWidget *panel, QWebEngineView *view);

    // Whether `page` may drive the panel: an http or https page whose host is the host of `callCentre` (letter
    // case ignored). Nothing is trusted while the call-centre address is unknown.
    static bool isCallCentrePage(const QUrl &page, const QUrl &callCentre);

public slots:
    void showLoading();
    void hideLoading();
    void showWebview();
    void hideWebview();
    void destroy();
    void webLog(QString text);

private:
    // The panel when the page on view may reach it, else null (the refusal is logged with `method`).
    MeetingStateWidget *_panelFor(const char *method) const;

    QPointer<MeetingStateWidget> m_panel;
    QPointer<QWebEngineView> m_view;
};
