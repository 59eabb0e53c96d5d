#pragma once

#include "kycloudconfiginterface.h"
#include "kymylivepage.h"
#include "kywebviewdynupsmodule.h"
#include "pyxasdkrecords.h"

#include <QPointer>
#include <QString>

#include <functional>

class KyWebView;
class MyLiveH5Window;
class MyLiveWebEnginePage;
class livePlayerWideget;

// The home window's my-live page: the service's list of the user's live broadcasts, an H5 page in a KyWebView (from
// the downloaded bundle of module type 6, entry "liveList", with "&h=<live domain>&p=<server configuration text 11>",
// when there is one). From it the user opens the live-management console (MyLiveH5Window), downloads invitation codes
// as a text file and plays recordings (livePlayerWideget, one player reused). The page builds the live-management
// address the meeting window needs from the console's chat link and relays the console's requests to the home
// window: start the live meeting (sigLiveStart), the end of the broadcast (sigSSetLiveEnd), the live host console.
//
// It loads only when asked (reload: the home window's entries; a language change; a cloud refresh of
// "showLiveRecord"; the failure panel's refresh). Invitation codes download into a folder of their own under the data
// root, then a save dialog (a seam tests replace) chooses where the file goes. GUI thread.
class MyLivePage : public KyMyLivePage, public KyWebViewDynUpsModule, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    // The save dialog: (parent, caption, proposed path, filter) -> the chosen path, empty when cancelled.
    using SaveFileChooser =
        std::function<QString(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter)>;
    // nullptr restores QFileDialog::getSaveFileName.
    static void setSaveFileChooser(SaveFileChooser chooser);
    // The folder invitation codes download into.
    static QString invitationCodesDir();

    // The address is the server configuration's my-live address; the page builds its own (buildUrl) instead.
    explicit MyLivePage(const QString &url = QString(), QWidget *parent = nullptr);
    ~MyLivePage() override;

    // Loads the address built anew.
    void reload() override;
    QString buildUrl() const;
    // The console window, created on first use.
    MyLiveH5Window *liveH5Window();
    MyLiveH5Window *existingH5Window() const;
    void closeH5Window() override;
    QString liveManagerUrl() const { return m_liveManagerUrl; }
    livePlayerWideget *player() const;
    KyWebView *webView() const { return m_webView; }
    MyLiveWebEnginePage *webPage() const { return m_page; }
    bool actionHandled() const { return m_actionHandled; }

    void pageWillAppear() override {}

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

public slots:
    void onEnterMyLiveMeeting(QString requestUrl);
    void onOpenMyLiveH5Window(QString requestUrl);
    void onMyLivePlayback(QString requestUrl);
    void onSetLiveManagerUrl(QString requestUrl);
    void onSetLiveEnd();
    void onDownloadInvitationCodes(QString url);
    void onMyLiveOpenMeetingControl(QString requestUrl);
    void onDownloadResult(PyxaSDK::KyDownloadStatusInfo result);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _load(const QString &url);
    void _onLoadFinished(bool ok);

    QPointer<MyLiveH5Window> m_h5Window;
    QString m_liveManagerUrl;
    KyWebView *m_webView = nullptr;
    MyLiveWebEnginePage *m_page = nullptr;
    QPointer<livePlayerWideget> m_player;
    bool m_actionHandled = false;
    QString m_invitationUrl;
};
