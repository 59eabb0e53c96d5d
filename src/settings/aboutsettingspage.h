#pragma once

#include "aboutcontent.h"
#include "basepagerwidget.h"
#include "kycloudconfiginterface.h"
#include "pyxasdkrecords.h"
#include "upgradecheckfromtype.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include "kytextbrowser.h"

// The About page of the settings stack: the About dialog's content (AboutContent: logo, version, the upgrade check
// with its status line, the Qt/LGPL entry, the agreement links and the copyright notice), with the notice and link
// rules the dialog uses. Its own built-in logo; a customised logo address the service sends with the client
// configuration is stored for the dialog as well and shown here at 90 x 28 (without the address's query) whenever
// the page is shown. A private build hides the agreement links. The licence text opens centred on the page.
class AboutSettingsPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    static constexpr int kLogoWidth = AboutContent::kLogoWidth;

    explicit AboutSettingsPage(QWidget *parent = nullptr);
    ~AboutSettingsPage() override;

    void pageWillAppear() override {}
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // The licence viewer opened last; null once it closed.
    KyTextBrowser *textBrowser() const { return m_textBrowser; }
    bool isLogoLoaded() const { return m_isLogoLoaded; }

signals:
    // The user asked for an upgrade check (the origin is UpgradeCheckFromTypeAboutPage; an UpgradeCheckFromType, sent
    // as int as the controller's slot takes it).
    void sigUpButtonClicked(int type);

public slots:
    void onUpgradeButtonClicked();
    void onUpgradeStateChange(int type);
    // The page shows no download progress.
    void onDownloadPercent(int percent);
    void on_bt_rightArrow_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    void _setCustomLogo(const QString &address);
    void _showCustomLogo(const QString &address);
    void _onClientConfigResult(const PyxaSDK::KyClientConfigResult &result);
    void _showCheckingState();
    void _showIdleState();
    void _openLicense();

    AboutContent *m_content = nullptr;

    bool m_isLogoLoaded = false;
    QPointer<KyTextBrowser> m_textBrowser;
};
