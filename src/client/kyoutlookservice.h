#pragma once

#include "kytcphelper.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class KyHiddenWebPage;
class QVariant;

// The Outlook add-in service. The add-in (a separate program) connects to 127.0.0.1 and sends JSON requests; the
// service checks that someone is signed in, starts an instant meeting itself or hands the request to the add-in
// page of the service, a web page that is never shown, and sends every answer back over the same connection.
//
// One request is pending at a time; a new one replaces it. The page reaches the service through the bridge object
// "qtBridge" (KyOutLookBridge: ScheduleMeetingResult only, and only while the view shows the add-in page's origin);
// request data goes into page calls as JavaScript string literals, never as script text.
//
// GUI thread: socket notifications, bridge calls and page-call results all arrive there. The service lives until the
// process ends; its page is made on the first load (not at start-up, which would start the browser) and deleted
// just before the browser is torn down with the application.
class KyOutLookService : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 10001;

    // Function-local static, thread-safe first initialisation, no parent.
    static KyOutLookService *instance();
    // Stops the endpoint's listening and deletes it.
    ~KyOutLookService() override;
    // Before the first instance(): the port to listen on. Tests pass a free one.
    static void setListenPort(quint16 port);
    // Whether the signed-in account may not create scheduled meetings. Default: the flag the adaptor keeps from
    // the account's full information. nullptr restores the default.
    using CreationHiddenReader = std::function<bool()>;
    static void setCreationHiddenReader(CreationHiddenReader reader);

    // Called for the home window once it exists: replays an instant-meeting request that waited for the sign-in
    // (startMeeting), then loads the add-in page again.
    void loadBridgePage();
    // The add-in page's address before the locale and add-in query items are set.
    QString pageUrl() const;
    // Answers the pending request with `str` as its data.
    void sendReply(const QString &str);

signals:
    void startMeeting();
    // Declared for the add-in page; never emitted.
    void scheduleMeeting();
    void needLogin();

public slots:
    // The add-in page's results, through "qtBridge": "H5LoadCompleted" once it is loaded and ready, later the
    // outcome of a page call.
    void ScheduleMeetingResult(QString str);

private slots:
    void onRecvMsg(const QString &text);
    void stateChanged(KyTcpHelper::EpType type, KyTcpHelper::State state, const QString &error);
    void stateChanged(KyTcpHelper::EpType type, KyTcpHelper::State state);

private:
    KyOutLookService();

    void _clearPending();
    // The add-in page, made on first use by the browser module, with the service's bridge as "qtBridge".
    KyHiddenWebPage *_page();
    void _loadPage(const QUrl &url);
    // Runs a page function; `done` gets its result.
    void _runPageScript(const QString &script, std::function<void(const QVariant &)> done);
    // Runs a page function and logs its result with `logFormat` ("... %s").
    void _callPage(const QString &script, const char *logFormat);

    KyTcpHelper *m_tcp;
    QString m_messageId;
    const QString m_pluginType;
    QString m_subtype;
    QString m_data;
    QString m_rawRequest;
    bool m_handled = false;
    KyHiddenWebPage *m_page = nullptr;
    // The add-in page's address as last loaded: its origin is the one the bridge serves.
    QUrl m_loadedUrl;
};
