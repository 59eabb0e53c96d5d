#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class KyWebView;

// What a page may call of its KyWebView: published as "qtBridge" in place of the view, so a page reaches these
// slots and signals and nothing of the widget or the browser view (no url, geometry, close, reload, ...).
//
// Every call is served only while the view shows a page the client loaded on purpose (KyWebView::servesBridge);
// any other page reaches nothing and the refusal is logged. The signals repeat the view's own. Subclasses add the
// calls of one kind of page (the chat page). A child of its view; GUI thread.
class KyWebBridge : public QObject
{
    Q_OBJECT

public:
    explicit KyWebBridge(KyWebView *view);

    // A page's text as one line of the client's log: control characters escaped (a page cannot start a line of its
    // own), cut to kMaxPageLogChars characters.
    static QString pageLogText(const QString &text);
    static constexpr int kMaxPageLogChars = 2000;

public slots:
    QString getApiGatewayParams();
    void setCacheData(QString key, QString value);
    QString getCacheData(QString key);
    void setMeetingWebviewMinSize(float minWidth, float minHeight);
    void closeWindow();
    void noticeCenter(QString msg);
    void PrintLog(QString msg);
    void redirectMmsPage(QString pageName, QString addParams);
    void onScheduleMeetingFinished();

signals:
    void callScheme(QUrl url, QString scheme);
    void sigLoadFinished(bool flag);
    void sigLoadStarted();
    void sigLoadFailedRefresh();
    void sigOnMessage(QString msg);
    void sigCloseWindow();
    void sigSetMeetingWebviewMinSize(float widthm, float height);
    void sigScheduleMeetingFinished();

protected:
    // The view while the page it shows may use the bridge, else null (the refusal is logged with `method`).
    KyWebView *_viewFor(const char *method) const;

private:
    QPointer<KyWebView> m_view;
};
