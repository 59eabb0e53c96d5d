#include "aboutdialog.h"

#include "aboutcontent.h"
#include "apputils.h"
#include "dialogparts.h"
#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytextbrowser.h"
#include "logmessage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_about.qss";
const char kLogo[] = ":/res/login/login_logo_3x.png";
constexpr int kUpgradeCheckFromAboutDialog = 1;
constexpr int kUpgradeChecking = 1;

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setFixedSize(501, 299);
    setAttribute(Qt::WA_TranslucentBackground);
    m_trueWidget = DialogParts::addCard(this, 0);
    auto *layout = new QVBoxLayout(m_trueWidget);
    layout->setContentsMargins(10, 0, 10, 12);
    layout->setSpacing(4);

    auto *title = new QWidget(m_trueWidget);
    title->setObjectName(QStringLiteral("widget"));
    title->setFixedHeight(24);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = namedLabel("lb_windowTitle", title);
    titleLayout->addWidget(m_titleLabel, 1);
    m_close = DialogParts::addCloseButton(title, titleLayout);
    layout->addWidget(title);

    m_content = new AboutContent(AboutContent::Host::Dialog, m_trueWidget, layout);
    _retranslate();

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setTitleBar(title);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_content, &AboutContent::licenseRequested, this, &AboutDialog::_openLicense);

    KyCloudConfigPresenter::instance()->registerInterface(this, AboutContent::cloudConfigKeys());
    m_content->setupLinks();
    m_content->upStatus->hide();

    _updateVersionText();
    connect(m_content->up, &QPushButton::clicked, this, &AboutDialog::onUpButtonClicked);
}

AboutDialog::~AboutDialog()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

void AboutDialog::_retranslate()
{
    setWindowTitle(tr("关于"));
    m_titleLabel->setText(tr("关于"));
    m_content->version->setText(tr("版本: "));
    m_content->up->setText(tr("检测升级"));
    m_content->poweredBy->setText(QStringLiteral("Powered By "));
    m_content->labelAbout->setText(QStringLiteral("About Qt/LGPL "));
    m_content->linkServer->setText(tr("《服务协议》"));
    m_content->linkAnd->setText(tr("和"));
    m_content->linkPrivate->setText(tr("《隐私协议》"));
    m_content->company->setText(tr("企业名称"));
}

void AboutDialog::onCloudConfigChanged(QMap<QString, QString> changes)
{
    m_content->applyCloudConfig(changes);
}

void AboutDialog::_updateVersionText()
{
    m_content->updateCopyRight();
    m_content->version->setText(tr("版本号") + AppUtils::userDefineVersion());
}

void AboutDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    const QString address = KyCache::instance()->getString(KyCacheKeys::logoUrl());
    if (address.isEmpty()) {
        m_content->showBuiltInLogo(QLatin1String(kLogo));
    } else {
        m_content->logo->setFixedSize(90, 28);
        m_content->logo->setUrl(address);
    }
    m_content->fitOnShow();
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        m_content->updateCopyRight();
        _updateVersionText();
        m_content->setupLinks();
    }
    BaseFramelessDialog::changeEvent(event);
}

void AboutDialog::onUpButtonClicked()
{
    logMessage("UI", 2, "Upgrade: %s", "AboutDialog::onUpButtonClicked");
    emit sigUpButtonClicked(kUpgradeCheckFromAboutDialog);
    m_content->up->setEnabled(false);
    m_content->upStatus->show();
}

void AboutDialog::onUpgradeStateChange(int type)
{
    if (type == kUpgradeChecking) {
        m_content->up->setEnabled(false);
        m_content->upStatus->setText(tr("检测升级中"));
        return;
    }
    m_content->up->setEnabled(true);
    m_content->upStatus->hide();
}

void AboutDialog::onDownloadPercent(int percent)
{
    if (percent < 0 || percent > 100)
        percent = 0;
    m_content->upStatus->setText(tr("下载中: ") + QString::number(percent) + QLatin1Char('%'));
}

void AboutDialog::on_bt_rightArrow_clicked()
{
    _openLicense();
}

void AboutDialog::_openLicense()
{
    m_textBrowser = m_content->openLicense(nullptr);
}
