#pragma once

#include "kycloudconfiginterface.h"
#include "kymymeetingspage.h"
#include "kywebviewdynupsmodule.h"

#include <QString>

class KyWebView;
class MyLiveWebEnginePage;

// The home window's my-meetings page: the service's list of the user's scheduled meetings, an H5 page in a
// KyWebView (from the downloaded bundle of module type 5, entry "meetingSchedule", when there is one). Its join and
// host links become sigMeetingStart and sigCompereStart; the home window places the calls.
//
// The address (buildUrl) is the server configuration's my-meetings address with the UI language in place of every
// "zh-CN" and the page's options appended: the hidden-creation flag, the customisation key, the three cloud switches
// and the capability masks. It loads only when asked: the home window's menu entry (reload), a language change, a
// cloud-configuration refresh of one of the three switches, and the failure panel's refresh (the stored address).
// Showing the page loads nothing. GUI thread.
class MyMeetingsPage : public KyMyMeetingsPage, public KyWebViewDynUpsModule, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    explicit MyMeetingsPage(QWidget *parent = nullptr);
    ~MyMeetingsPage() override;

    // Builds the address again, stores it and loads it.
    void reload() override;
    QString buildUrl() const;
    // The last address built.
    QString url() const { return m_url; }
    KyWebView *webView() const { return m_webView; }
    MyLiveWebEnginePage *webPage() const { return m_page; }
    // Whether a link of the page was acted on; from then on failed loads no longer hide the view.
    bool actionHandled() const { return m_actionHandled; }

    void pageWillAppear() override {}

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void _load(const QString &url);
    void _onLinkAction(const QString &link);
    void _onLoadFinished(bool ok);

    QString m_url;
    KyWebView *m_webView = nullptr;
    MyLiveWebEnginePage *m_page = nullptr;
    bool m_actionHandled = false;
};
