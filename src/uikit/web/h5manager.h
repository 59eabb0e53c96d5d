#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class H5LoadWidget;
class KyVideoPreviewWindow;

// The process-wide relay of the client's URL schemes. init installs one scheme handler (MySchemeHandler) on the
// browser's default profile for the seven schemes and relays its signals under the manager's own to the windows that
// act on them (home window, live pages, folder page, login window). The manager also keeps the hidden H5 window, the
// video preview window (made by the factory the home window registers, KyVideoPreviewWindow) and opens file downloads
// in the system's browser. GUI thread.
//
// Lifetime: created on first use, destroyed at process exit. The H5 window lives from init to closeH5Window; the
// preview window from the first preview until it closes (its closeWindow), closeVideoPreview, closeH5Window or the
// manager's destruction.
class H5Manager : public QObject
{
    Q_OBJECT

public:
    static H5Manager *getInstance();
    // Makes the scheme handler on the browser's default profile for the client's schemes (KyClientSchemes) and
    // relays its signals to the manager's slots; returns the handler. Installed by the browser module's entry.
    using SchemeHandlerInstaller = std::function<QObject *(H5Manager *manager)>;
    static void setSchemeHandlerInstaller(SchemeHandlerInstaller installer);

    // Creates the handler and the H5 window (not shown) and returns the window. The handler goes onto the default
    // profile when the browser starts (at once when it has); the window makes its web view on first use.
    H5LoadWidget *init();
    void closeH5Window();
    void closeVideoPreview();
    H5LoadWidget *h5Window() const;
    KyVideoPreviewWindow *videoPreviewWindow() const;

    ~H5Manager() override;

signals:
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
    void sigFileDownloadUrl(QString url);
    void sigThirdLogin(QString url);
    void sigLiveStart(QString url);
    void sigLiveCompereStart(QString url);
    void sigLivePlayback(QString url);
    void sigNoticeParentCallback(QString url, QString callback, QString fromPage);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();

public slots:
    void onVideoPreview(QString url);
    void onMeetingStart(QString callNumber, QString scheduledMeetingId);
    void onCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
    // Opens an http or https address in the system's browser; anything else is refused.
    void onFileDownloadUrl(QString url);
    void onThirdLogin(QString url);
    void onLiveStart(QString url);
    void onLiveCompereStart(QString url);
    void onLivePlayback(QString url);
    void onNoticeParentCallback(QString url, QString callback, QString fromPage);
    void onAnnouncementWebHeight(int height);
    void onOpenNotificationCenter();

private:
    H5Manager();
    void _dropVideoPreview();
    // Installs the scheme handler through the browser module (run when the browser starts).
    void _installSchemeHandler();

    QPointer<H5LoadWidget> m_h5Window;
    QPointer<KyVideoPreviewWindow> m_videoPreview;
    QObject *m_schemeHandler = nullptr;
    bool m_handlerPending = false;
};
