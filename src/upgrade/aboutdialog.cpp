#include "aboutdialog.h"

#include "aboutrules.h"
#include "apputils.h"
#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytextbrowser.h"
#include "logmessage.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_about.qss";
const char kLogo[] = ":/res/login/login_logo_3x.png";
const char kQtLogo[] = ":/res/qt/Qt_3x.png";
const char kLicense[] = ":/res/LICENSE.LGPLv3.txt";
constexpr int kLogoWidth = 180;
constexpr int kUpgradeCheckFromAboutDialog = 1;
constexpr int kUpgradeChecking = 1;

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

AboutDialog::AboutDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setFixedSize(501, 299);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_trueWidget = new QWidget(this);
    m_trueWidget->setObjectName(QStringLiteral("trueWidget"));
    grid->addWidget(m_trueWidget, 0, 0);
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
    m_close = new ImageButton(title);
    m_close->setObjectName(QStringLiteral("bt_close"));
    m_close->setFixedSize(24, 24);
    m_close->setIconSize(QSize(12, 12));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QStringLiteral(":/res/dialog/ic_close.png"));
    m_close->setHoverIcon(QStringLiteral(":/res/dialog/ic_close_hover.png"));
    titleLayout->addWidget(m_close);
    layout->addWidget(title);

    m_logo = new KyImageView(m_trueWidget);
    m_logo->setObjectName(QStringLiteral("label_pic"));
    layout->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_version = namedLabel("label_ver", m_trueWidget);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_version);
    m_up = new QPushButton(m_trueWidget);
    m_up->setObjectName(QStringLiteral("bt_up"));
    m_up->setFixedSize(150, 30);
    m_up->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_up, 0, Qt::AlignHCenter);
    m_upStatus = namedLabel("lb_up", m_trueWidget);
    m_upStatus->setAlignment(Qt::AlignCenter);
    m_upStatus->setFixedWidth(481);
    m_upStatus->setMinimumHeight(29);
    layout->addWidget(m_upStatus, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    auto *powered = new QHBoxLayout;
    powered->setSpacing(2);
    powered->addStretch();
    m_poweredBy = namedLabel("label_powerdBy", m_trueWidget);
    powered->addWidget(m_poweredBy);
    m_qtIcon = new KyImageView(m_trueWidget);
    m_qtIcon->setObjectName(QStringLiteral("qt_icon"));
    m_qtIcon->setFixedSize(24, 18);
    powered->addWidget(m_qtIcon);
    m_labelAbout = namedLabel("label_about", m_trueWidget);
    m_labelAbout->setCursor(Qt::PointingHandCursor);
    powered->addWidget(m_labelAbout);
    m_rightArrow = new ImageButton(m_trueWidget);
    m_rightArrow->setObjectName(QStringLiteral("bt_rightArrow"));
    m_rightArrow->setMaximumSize(24, 24);
    m_rightArrow->setIconSize(QSize(12, 13));
    m_rightArrow->setFocusPolicy(Qt::NoFocus);
    m_rightArrow->setIcon(QStringLiteral(":/res/about/ic_right_arrow.png"));
    powered->addWidget(m_rightArrow);
    powered->addStretch();
    layout->addLayout(powered);

    m_line = new QFrame(m_trueWidget);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(m_line);

    auto *links = new QHBoxLayout;
    links->setSpacing(0);
    links->addStretch();
    m_linkServer = namedLabel("link_server", m_trueWidget);
    links->addWidget(m_linkServer);
    m_linkAnd = namedLabel("label_6", m_trueWidget);
    links->addWidget(m_linkAnd);
    m_linkPrivate = namedLabel("link_private", m_trueWidget);
    links->addWidget(m_linkPrivate);
    links->addStretch();
    layout->addLayout(links);
    m_company = namedLabel("label_company", m_trueWidget);
    m_company->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_company);
    _retranslate();

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setTitleBar(title);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_rightArrow, &QPushButton::clicked, this, &AboutDialog::on_bt_rightArrow_clicked);

    KyCloudConfigPresenter::instance()->registerInterface(
        this,
        {QStringLiteral("showAppUpgrade"), QStringLiteral("softVersion"), QStringLiteral("copyRightContentType"),
         QStringLiteral("copyRightContent"), QStringLiteral("serviceLicenseUrl"), QStringLiteral("serviceLicenseEnUrl"),
         QStringLiteral("privacyLicenseUrl"), QStringLiteral("privacyLicenseEnUrl"),
         QStringLiteral("showCopyRightInfo"), QStringLiteral("showLicenseInfo"), QStringLiteral("WindowsUpgrade")});

    AboutRules::setupLinkLabel(m_linkServer);
    AboutRules::setupLinkLabel(m_linkPrivate);
    m_linkServer->setLineWidth(0);
    _updateLicenseLinks();

    m_upStatus->hide();
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::All, QPalette::Dark, QColor(235, 235, 235));
    m_line->setPalette(palette);
    m_labelAbout->installEventFilter(this);

    _updateVersionText();
    connect(m_up, &QPushButton::clicked, this, &AboutDialog::onUpButtonClicked);
}

AboutDialog::~AboutDialog()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

void AboutDialog::_retranslate()
{
    setWindowTitle(tr("关于"));
    m_titleLabel->setText(tr("关于"));
    m_version->setText(tr("版本: "));
    m_up->setText(tr("检测升级"));
    m_poweredBy->setText(QStringLiteral("Powered By "));
    m_labelAbout->setText(QStringLiteral("About Qt/LGPL "));
    m_linkServer->setText(tr("《服务协议》"));
    m_linkAnd->setText(tr("和"));
    m_linkPrivate->setText(tr("《隐私协议》"));
    m_company->setText(tr("企业名称"));
}

void AboutDialog::onCloudConfigChanged(QMap<QString, QString> changes)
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

void AboutDialog::_updateVersionText()
{
    _updateCopyRight();
    m_version->setText(tr("版本号") + AppUtils::userDefineVersion());
}

void AboutDialog::_updateCopyRight()
{
    m_company->setText(AboutRules::copyRightText());
}

void AboutDialog::_updateLicenseLinks()
{
    AboutRules::updateLicenseLinks(m_linkServer, m_linkPrivate);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    const QString address = KyCache::instance()->getString(KyCacheKeys::logoUrl());
    if (address.isEmpty()) {
        const QPixmap picture{QString::fromLatin1(kLogo)};
        if (!picture.isNull()) {
            const int height = qRound(double(picture.height()) * kLogoWidth / picture.width());
            const QPixmap scaled = picture.scaled(kLogoWidth, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_logo->setFixedSize(kLogoWidth, height);
            m_logo->setScaleMode(2);
            m_logo->setSucceedPixmap(scaled);
            logMessage("UI", 2, "logo view, origin size(%d,%d), scaled size(%d,%d), schale:%f", picture.width(),
                       picture.height(), scaled.width(), scaled.height(), double(kLogoWidth) / picture.width());
        }
    } else {
        m_logo->setFixedSize(90, 28);
        m_logo->setUrl(address);
    }
    m_up->setFixedWidth(AppUtils::textWidth(m_up->fontMetrics(), m_up->text()) + 50);
    m_qtIcon->setFixedSize(24, 18);
    m_qtIcon->setSucceedPixmap(QPixmap(QLatin1String(kQtLogo)));
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        _updateCopyRight();
        _updateVersionText();
        AboutRules::setupLinkLabel(m_linkServer);
        AboutRules::setupLinkLabel(m_linkPrivate);
        m_linkServer->setLineWidth(0);
        _updateLicenseLinks();
    }
    BaseFramelessDialog::changeEvent(event);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelAbout) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            _openLicense();
            return true;
        }
        return false;
    }
    return BaseFramelessDialog::eventFilter(watched, event);
}

void AboutDialog::onUpButtonClicked()
{
    logMessage("UI", 2, "Upgrade: %s", "AboutDialog::onUpButtonClicked");
    emit sigUpButtonClicked(kUpgradeCheckFromAboutDialog);
    m_up->setEnabled(false);
    m_upStatus->show();
}

void AboutDialog::onUpgradeStateChange(int type)
{
    if (type == kUpgradeChecking) {
        m_up->setEnabled(false);
        m_upStatus->setText(tr("检测升级中"));
        return;
    }
    m_up->setEnabled(true);
    m_upStatus->hide();
}

void AboutDialog::onDownloadPercent(int percent)
{
    if (percent < 0 || percent > 100)
        percent = 0;
    m_upStatus->setText(tr("下载中: ") + QString::number(percent) + QLatin1Char('%'));
}

void AboutDialog::on_bt_rightArrow_clicked()
{
    _openLicense();
}

void AboutDialog::_openLicense()
{
    auto *viewer = new KyTextBrowser;
    viewer->loadFile(QLatin1String(kLicense));
    viewer->resize(420, 480);
    viewer->show();
    m_textBrowser = viewer;
}
