#include "aboutsettingspage.h"

#include "aboutrules.h"
#include "apputils.h"
#include "dialogcontext.h"
#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytextbrowser.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_settings_about.qss";
const char kLogo[] = ":/res/SettingsPage/ic_about_page_logo.png";
const char kQtLogo[] = ":/res/qt/Qt_3x.png";
const char kLicense[] = ":/res/LICENSE.LGPLv3.txt";
const char kClientConfigType[] = "uicustomization";
constexpr int kUpgradeChecking = 1;
const QSize kCustomLogoSize(90, 28);

bool isTrue(const QString &value)
{
    return value == QLatin1String("true");
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

AboutSettingsPage::AboutSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    _buildForm();
    _retranslate();

    KyCloudConfigPresenter::instance()->registerInterface(
        this,
        {QStringLiteral("showAppUpgrade"), QStringLiteral("softVersion"), QStringLiteral("copyRightContentType"),
         QStringLiteral("copyRightContent"), QStringLiteral("serviceLicenseUrl"), QStringLiteral("serviceLicenseEnUrl"),
         QStringLiteral("privacyLicenseUrl"), QStringLiteral("privacyLicenseEnUrl"),
         QStringLiteral("showCopyRightInfo"), QStringLiteral("showLicenseInfo"), QStringLiteral("WindowsUpgrade")});
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));

    _updateCopyRight();
    m_version->setText(tr("版本号: ") + AppUtils::userDefineVersion());
    _initLogo();
    _setupLinkLabels();
    _updateLicenseLinks();

    QPalette palette = m_line->palette();
    palette.setColor(QPalette::All, QPalette::Dark, QColor(235, 235, 235));
    m_line->setPalette(palette);
    m_labelAbout->installEventFilter(this);

    if (AppUtils::isPrivateBuild(false)) {
        m_linkServer->hide();
        m_linkPrivate->hide();
        m_linkAnd->hide();
    }

    KySdkMetaTypes::registerAs<PyxaSDK::KyClientConfigResult>("KyClientConfigResult");

    DialogContext *upgrade = DialogContext::instance();
    connect(m_up, &QPushButton::clicked, this, &AboutSettingsPage::onUpgradeButtonClicked);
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

    m_logo = new KyImageView(this);
    m_logo->setObjectName(QStringLiteral("logo_view"));
    m_logo->setFixedSize(168, 35);
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_version = namedLabel("label_ver", this);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_version);
    m_up = new QPushButton(this);
    m_up->setObjectName(QStringLiteral("bt_up"));
    m_up->setFixedSize(80, 30);
    m_up->setFocusPolicy(Qt::NoFocus);
    m_up->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_up, 0, Qt::AlignHCenter);
    m_upStatus = namedLabel("lb_up", this);
    m_upStatus->setAlignment(Qt::AlignCenter);
    m_upStatus->setMinimumHeight(24);
    column->addWidget(m_upStatus);
    column->addStretch(1);

    auto *powered = new QHBoxLayout;
    powered->setSpacing(2);
    powered->addStretch();
    m_poweredBy = namedLabel("label_poweredBy", this);
    powered->addWidget(m_poweredBy);
    m_qtIcon = new KyImageView(this);
    m_qtIcon->setObjectName(QStringLiteral("qt_icon"));
    m_qtIcon->setFixedSize(24, 18);
    powered->addWidget(m_qtIcon);
    m_labelAbout = namedLabel("label_about", this);
    m_labelAbout->setCursor(Qt::PointingHandCursor);
    powered->addWidget(m_labelAbout);
    m_rightArrow = new ImageButton(this);
    m_rightArrow->setObjectName(QStringLiteral("bt_rightArrow"));
    m_rightArrow->setMaximumSize(24, 24);
    m_rightArrow->setIconSize(QSize(12, 13));
    m_rightArrow->setFocusPolicy(Qt::NoFocus);
    m_rightArrow->setIcon(QStringLiteral(":/res/about/ic_right_arrow.png"));
    powered->addWidget(m_rightArrow);
    powered->addStretch();
    column->addLayout(powered);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    column->addWidget(m_line);

    auto *links = new QHBoxLayout;
    links->setSpacing(0);
    links->addStretch();
    m_linkServer = namedLabel("link_server_2", this);
    links->addWidget(m_linkServer);
    m_linkAnd = namedLabel("label_7", this);
    links->addWidget(m_linkAnd);
    m_linkPrivate = namedLabel("link_private_2", this);
    links->addWidget(m_linkPrivate);
    links->addStretch();
    column->addLayout(links);
    m_company = namedLabel("label_company", this);
    m_company->setAlignment(Qt::AlignCenter);
    column->addWidget(m_company);

    connect(m_rightArrow, &QPushButton::clicked, this, &AboutSettingsPage::on_bt_rightArrow_clicked);
}

void AboutSettingsPage::_retranslate()
{
    m_version->setText(tr("版本"));
    m_up->setText(tr("检测升级"));
    m_upStatus->setText(tr("检查升级中"));
    m_poweredBy->setText(QStringLiteral("Powered By"));
    m_labelAbout->setText(QStringLiteral("About Qt/LGPL "));
    m_linkServer->setText(tr("《服务协议》"));
    m_linkAnd->setText(tr("和"));
    m_linkPrivate->setText(tr("《隐私协议》"));
    m_company->setText(tr("企业名称"));
}

void AboutSettingsPage::_setupLinkLabels()
{
    AboutRules::setupLinkLabel(m_linkServer);
    AboutRules::setupLinkLabel(m_linkPrivate);
    m_linkServer->setLineWidth(0);
}

void AboutSettingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("showAppUpgrade")) {
            m_up->setVisible(isTrue(KyCloudConfigPresenter::instance()->value(key)));
        } else if (key == QLatin1String("showLicenseInfo")) {
            const bool shown = isTrue(it.value());
            m_linkServer->setVisible(shown);
            m_linkAnd->setVisible(shown);
            m_linkPrivate->setVisible(shown);
        } else if (key == QLatin1String("showCopyRightInfo")) {
            m_company->setVisible(isTrue(it.value()));
        } else if (key == QLatin1String("copyRightContentType") || key == QLatin1String("copyRightContent")) {
            _updateCopyRight();
        } else if (key == QLatin1String("serviceLicenseUrl") || key == QLatin1String("serviceLicenseEnUrl") ||
                   key == QLatin1String("privacyLicenseUrl") || key == QLatin1String("privacyLicenseEnUrl")) {
            _updateLicenseLinks();
        }
    }
}

void AboutSettingsPage::_updateCopyRight()
{
    m_company->setText(AboutRules::copyRightText());
}

void AboutSettingsPage::_updateLicenseLinks()
{
    AboutRules::updateLicenseLinks(m_linkServer, m_linkPrivate);
}

void AboutSettingsPage::_initLogo()
{
    const QPixmap picture{QLatin1String(kLogo)};
    if (picture.isNull())
        return;
    const int height = qRound(double(picture.height()) * kLogoWidth / picture.width());
    const QPixmap scaled = picture.scaled(kLogoWidth, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logo->setFixedSize(kLogoWidth, height);
    m_logo->setScaleMode(KyImageView::Stretch);
    m_logo->setSucceedPixmap(scaled);
    logMessage("UI", 2, "logo view, origin size(%d,%d), scaled size(%d,%d), schale:%f", picture.width(),
               picture.height(), scaled.width(), scaled.height(), double(kLogoWidth) / picture.width());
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
    m_logo->setFixedSize(kCustomLogoSize);
    m_logo->setUrl(QUrl(address, QUrl::TolerantMode).toString(QUrl::RemoveQuery));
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
    m_up->setFixedWidth(AppUtils::textWidth(m_up->fontMetrics(), m_up->text()) + 50);
    m_qtIcon->setFixedSize(24, 18);
    m_qtIcon->setSucceedPixmap(QPixmap(QLatin1String(kQtLogo)));
}

void AboutSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        _updateCopyRight();
        m_version->setText(tr("版本号: ") + AppUtils::userDefineVersion());
        m_logo->setUrl(QLatin1String(kLogo));
        _setupLinkLabels();
        _updateLicenseLinks();
    }
    BasePagerWidget::changeEvent(event);
}

bool AboutSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelAbout) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            _openLicense();
            return true;
        }
        return false;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

void AboutSettingsPage::onUpgradeButtonClicked()
{
    logMessage("UI", 2, "Upgrade: %s", "AboutSettingsPage::onUpgradeButtonClicked");
    m_up->setEnabled(false);
    m_upStatus->show();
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
    m_up->setEnabled(false);
    m_upStatus->setText(tr("检查升级中"));
    m_upStatus->show();
}

void AboutSettingsPage::_showIdleState()
{
    m_up->setEnabled(true);
    m_upStatus->hide();
}

void AboutSettingsPage::on_bt_rightArrow_clicked()
{
    _openLicense();
}

void AboutSettingsPage::_openLicense()
{
    auto *viewer = new KyTextBrowser(this);
    viewer->loadFile(QLatin1String(kLicense));
    viewer->resize(420, 480);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    viewer->move(origin.x() + (width() - viewer->width()) / 2, origin.y() + (height() - viewer->height()) / 2);
    viewer->show();
    m_textBrowser = viewer;
}
