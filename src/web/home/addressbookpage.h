#pragma once

#include "kyaddressbookpage.h"
#include "kywebviewdynupsmodule.h"

#include <QString>

class KyWebView;
class QGridLayout;

// The home window's address book page: the service's H5 address book in a web view whose addresses open from the
// locally downloaded H5 bundle of module type 7 when there is one, at the entry "contact". It never loads on its
// own: the home window calls reload each time the user switches to it.
//
// The page's links to call a contact ("vantor://call?..."), call a contact's room ("vantor://calluserroom?...") or
// host a scheduled meeting ("vantor://hostmeeting?...") are refused by the page object, which hands them over; they
// become sigMeetingStart and sigCompereStart, which the home window answers. GUI thread.
class AddressBookPage : public KyAddressBookPage, public KyWebViewDynUpsModule
{
    Q_OBJECT

public:
    explicit AddressBookPage(const QString &url, QWidget *parent = nullptr);
    ~AddressBookPage() override;

    // Takes the address book address afresh from the server configuration, prepares, stores and loads it.
    void reload() override;
    void pageWillAppear() override {}

    KyWebView *webView() const { return m_webView; }
    QString pageUrl() const { return m_pageUrl; }
    // Whether a link of the page was handed over; from then on a failed load keeps the view shown.
    bool isActionHandled() const { return m_actionHandled; }

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;

public slots:
    // A link the page object handed over (percent-decoded): a call, a room call or a hosted meeting.
    void onOpenMyLiveH5Window(QString url);

protected:
    void changeEvent(QEvent *event) override;

private:
    void onLoadFinished(bool ok);

    QGridLayout *m_grid = nullptr;
    KyWebView *m_webView = nullptr;
    QString m_pageUrl;
    bool m_actionHandled = false;
};
