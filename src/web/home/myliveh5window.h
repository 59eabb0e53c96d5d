#pragma once

#include "baseframelesswidget.h"
#include "kywebviewdynupsmodule.h"

class ImageButton;
class KyWebView;
class MyLiveH5WebEnginePage;
class QLabel;

// The live-management console of the service in a frameless window of its own (from the downloaded bundle of module
// type 6, entry "chat", when there is one). It passes the console's requests on to the my-live page: starting the
// live meeting (the "live start" scheme of the H5 manager), opening the live host console, and the chat page whose
// address carries the live-management address (sigSetLiveManagerUrl; the chat page loads as well). Its close button
// always announces the end of the broadcast (sigSetLiveEnd) before the window closes. GUI thread.
class MyLiveH5Window : public BaseFramelessWidget, public KyWebViewDynUpsModule
{
    Q_OBJECT

public:
    explicit MyLiveH5Window(QWidget *parent = nullptr);
    ~MyLiveH5Window() override;

    void setTitle(const QString &text);
    // Loads the address with plug-ins on: an address of the client's schemes as the client's own load, anything
    // else only as a page's request (KyWebView::loadRequested: a service page, without the bridge).
    void loadUrl(const QString &url);
    // Whether loadUrl takes the address.
    static bool isLoadable(const QUrl &url);
    KyWebView *webView() const { return m_webView; }
    MyLiveH5WebEnginePage *webPage() const { return m_page; }

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;

signals:
    void sigEnterMyLiveMeeting(QString url);
    void sigSetLiveManagerUrl(QString url);
    void sigSetLiveEnd();
    void sigMyLiveOpenMeetingControl(QString url);

public slots:
    void onEnterMyLiveMeeting(QString requestUrl);
    void onSetLiveManagerUrl(QString requestUrl);
    void onMyLiveOpenMeetingControl(QString requestUrl);
    // Maximised (exactly, not also minimised): back to normal; otherwise maximised.
    void onMaxOrNormal();

private:
    QLabel *m_title = nullptr;
    ImageButton *m_minButton = nullptr;
    ImageButton *m_maxButton = nullptr;
    ImageButton *m_closeButton = nullptr;
    KyWebView *m_webView = nullptr;
    MyLiveH5WebEnginePage *m_page = nullptr;
};
