#include "aboutsettingspage.h"

#include "aboutcontent.h"
#include "apputils.h"
#include "dialogcontext.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytextbrowser.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_settings_about.qss";
const char kLogo[] = ":/res/SettingsPage/ic_about_page_logo.png";
const char kClientConfigType[] = "uicustomization";
constexpr int kUpgradeChecking = 1;
const QSize kCustomLogoSize(90, 28);
} // namespace

AboutSettingsPage::AboutSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    _buildForm();
    _retranslate();

    KyCloudConfigPresenter::instance()->registerInterface(this, AboutContent::cloudConfigKeys());
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));

    m_content->updateCopyRight();
    m_content->version->setText(tr("版本号: ") + AppUtils::userDefineVersion());
    m_content->showBuiltInLogo(QLatin1String(kLogo));
    m_content->setupLinks();

    if (AppUtils::isPrivateBuild(false)) {
        m_content->linkServer->hide();
        m_content->linkPrivate->hide();
        m_content->linkAnd->hide();
    }

    KySdkMetaTypes::registerAs<PyxaSDK::KyClientConfigResult>("KyClientConfigResult");

    DialogContext *upgrade = DialogContext::instance();
    connect(m_content->up, &QPushButton::clicked, this, &AboutSettingsPage::onUpgradeButtonClicked);
    connect(upgrade, &DialogContext::sigUpgradeState, this, &AboutSettingsPage::onUpgradeStateChange);
    connect(upgrade, &DialogContext::sigDownloadPercent, this, &AboutSettingsPage::onDownloadPercent);
    connect(upgrade, &DialogContext::sigLoadUpgradeState, this, [this](bool) { _showIdleState(); });

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getClientConfig(kClientConfigType);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &AboutSettingsPage::_onClientConfigResult);

    // A page made while a check runs shows it from the start.
    onUpgradeStateChange(upgrade->upgradeState());
}

AboutSettingsPage::~AboutSettingsPage()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

void AboutSettingsPage::_buildForm()
{
    setObjectName(QStringLiteral("AboutSettingsPage"));
    resize(688, 518);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 24);
    column->setSpacing(10);

    m_content = new AboutContent(AboutContent::Host::SettingsPage, this, column);
    connect(m_content, &AboutContent::licenseRequested, this, &AboutSettingsPage::_openLicense);
}

void AboutSettingsPage::_retranslate()
{
    m_content->version->setText(tr("版本"));
    m_content->up->setText(tr("检测升级"));
    m_content->upStatus->setText(tr("检查升级中"));
    m_content->poweredBy->setText(QStringLiteral("Powered By"));
    m_content->labelAbout->setText(QStringLiteral("About Qt/LGPL "));
    m_content->linkServer->setText(tr("《服务协议》"));
    m_content->linkAnd->setText(tr("和"));
    m_content->linkPrivate->setText(tr("《隐私协议》"));
    m_content->company->setText(tr("企业名称"));
}

void AboutSettingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    m_content->applyCloudConfig(changes);
}

void AboutSettingsPage::_onClientConfigResult(const PyxaSDK::KyClientConfigResult &result)
{
    if (result.code != 0)
        return;
    const char *address = result.features.logoUrl.c_str();
    _setCustomLogo(address ? QString::fromUtf8(address) : QString());
}

void AboutSettingsPage::_setCustomLogo(const QString &address)
{
    if (address.isEmpty())
        return;
    KyCache::instance()->set(address, KyCacheKeys::logoUrl());
    if (isVisible()) {
        m_isLogoLoaded = true;
        _showCustomLogo(address);
    } else {
        // Shown at the next show, which reads the stored address again.
        m_isLogoLoaded = false;
    }
}

void AboutSettingsPage::_showCustomLogo(const QString &address)
{
    m_content->logo->setFixedSize(kCustomLogoSize);
    m_content->logo->setUrl(QUrl(address, QUrl::TolerantMode).toString(QUrl::RemoveQuery));
}

void AboutSettingsPage::showEvent(QShowEvent *event)
{
    BasePagerWidget::showEvent(event);
    if (!m_isLogoLoaded) {
        m_isLogoLoaded = true;
        const QString address = KyCache::instance()->getString(KyCacheKeys::logoUrl());
        if (!address.isEmpty())
            _showCustomLogo(address);
    }
    m_content->fitOnShow();
}

void AboutSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        m_content->updateCopyRight();
        m_content->version->setText(tr("版本号: ") + AppUtils::userDefineVersion());
        m_content->logo->setUrl(QLatin1String(kLogo));
        m_content->setupLinks();
    }
    BasePagerWidget::changeEvent(event);
}

void AboutSettingsPage::onUpgradeButtonClicked()
{
    logMessage("UI", 2, "Upgrade: %s", "AboutSettingsPage::onUpgradeButtonClicked");
    m_content->up->setEnabled(false);
    m_content->upStatus->show();
    emit sigUpButtonClicked(UpgradeCheckFromTypeAboutPage);
}

void AboutSettingsPage::onUpgradeStateChange(int type)
{
    if (type == kUpgradeChecking)
        _showCheckingState();
    else
        _showIdleState();
}

void AboutSettingsPage::onDownloadPercent(int percent)
{
    Q_UNUSED(percent)
}

void AboutSettingsPage::_showCheckingState()
{
    m_content->up->setEnabled(false);
    m_content->upStatus->setText(tr("检查升级中"));
    m_content->upStatus->show();
}

void AboutSettingsPage::_showIdleState()
{
    m_content->up->setEnabled(true);
    m_content->upStatus->hide();
}

void AboutSettingsPage::on_bt_rightArrow_clicked()
{
    _openLicense();
}

void AboutSettingsPage::_openLicense()
{
    m_textBrowser = m_content->openLicense(this);
}
