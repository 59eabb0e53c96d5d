#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// The process-wide handler of the client's own URL schemes, installed by H5Manager on the default profile. Every
// request for one of these schemes from any page and frame arrives here; it acts only on a navigation that a page's
// filter sanctioned (KySchemeGate: the main frame of a page the client loaded, with the person's click where the
// action needs one), and turns the address into one typed signal per action. Any other request fails, logged.
// The maker's scheme ("vantor") is dispatched on the address's host (call, hostmeeting, noticeparent, ...); values
// are read as decoded query items. Each request is failed once handled, so the page that navigated stays where it
// is and no request is left pending. GUI thread.
class MySchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    explicit MySchemeHandler(QObject *parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob *job) override;
    // The parsing and the signals of one request of the scheme (requestStarted without a job).
    void handleRequest(const QUrl &url, const QByteArray &scheme);

signals:
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
    void sigFileDownloadUrl(QString url);
    void sigVideoPreview(QString url);
    void sigThirdLogin(QString url);
    void sigLiveStart(QString url);
    void sigLiveCompereStart(QString url);
    void sigLivePlayback(QString url);
    void sigNoticeParentCallback(QString url, QString callback, QString fromPage);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();
};
