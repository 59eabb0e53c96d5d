#pragma once

#include "kycompereconsole.h"
#include "kywebviewdynupsmodule.h"
#include "pyxasdkadaptor.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class ImageButton;
class KyWebView;
class QLabel;
class QWidget;

// The host console: a frameless top-level window showing the service's meeting-management page for a meeting the
// user hosts, the participant page ("members") or the host's desktop page ("desktop"). The page opens from the
// locally downloaded H5 bundle of module type 4 (the window is the bundle's dynamic module); the window adds the
// interface language and the service host to the page's query, lets the page maximise and restore it and set its
// minimum size, and saves the spreadsheets the page exports where the user chooses.
//
// Ownership: callers create it without a parent and delete it; the close button only hides it. The form's widgets
// and the web view are children of the window. GUI thread.
class CompereWindow : public KyCompereConsole, public KyWebViewDynUpsModule
{
    Q_OBJECT

public:
    explicit CompereWindow(QWidget *parent = nullptr);
    ~CompereWindow() override;

    // Stores the console address and loads it with the interface language as its "locale"; a call during a load
    // loads the latest address once that load ends. Shown (restored when minimised) and raised unless stayHidden.
    void loadCompere(const QString &title, const QString &url, bool stayHidden) override;
    // Unloads the page; the console address stays.
    void reset() override;
    // The "conferenceNo" item of the console address; empty before any load.
    QString getHostNumber() const override;
    // The title bar's text (elided).
    QString title() const;
    KyWebView *webView() const { return m_webView; }
    bool isLoading() const { return m_loading; }

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    // The page the page itself asked for ("redirectPageName"); else "members" when the console address contains
    // "members"; else "desktop".
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    // "&host=" and the host of the SDK's server configuration.
    QString extraQuery() override;

public slots:
    void onMaxButtonClicked();
    void closeAction();
    void loadFinished(bool result);
    void reloadByError();
    void setMinSize(float width, float height);
    void onWebRequestService(QUrl url, QString scheme);
    void onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _buildForm();
    void setupWebView();
    // The address with one "locale" item of the tag at the end of its query, unless it already has that value.
    static QUrl _fixUrlLocale(const QString &url, const QString &tag);
    void _load(QUrl url);
    void saveFile(const QString &urlText);
    void _askSavePath(const QString &proposed, std::function<void(const QString &)> answer);
    void _updateMaxImage();

    KyWebView *m_webView = nullptr;
    QLabel *m_title = nullptr;
    ImageButton *m_minimize = nullptr;
    ImageButton *m_maximize = nullptr;
    ImageButton *m_close = nullptr;
    QWidget *m_titleBar = nullptr;
    QWidget *m_content = nullptr;
    QString m_url;
    bool m_loading = false;
    // An address asked for while a load ran: loaded when that load ends.
    QUrl m_queuedUrl;
    QString m_pendingDownloadUrl;
    QPointer<QWidget> m_saveDialog;
};
