/*
 * Fills the profile pop-up from the SDK adaptor and the cloud configuration, and turns clicks on
 * its rows into signals or browser pages. The constructor builds the form, registers for three
 * configuration keys, fills in the user's data and then sets the rows for the build and the
 * enterprise state. Later changes arrive by two paths: sigUserNameChanged refreshes the user's
 * data, and onCloudConfigChanged shows or hides rows. Both layouts shrink to their content
 * whenever one of the configured entries is off. The pages opened are built from the configured
 * host, except a guide address that comes from the cloud.
 */
#include "profilewidget.h"

#include "apputils.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kyplaintext.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "ui_profilewidget.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>

namespace {
const QString kDownloadKey = QStringLiteral("showDownloadPhoneVersion");
const QString kEnterpriseKey = QStringLiteral("showOwnedEnterprise");
const QString kGuideKey = QStringLiteral("showUserGuide");
const QString kGuideUrlKey = QStringLiteral("userGuideUrl");
const char kDefaultPicture[] = ":/res/home/contact_big.png";
constexpr int kHeadSize = 50;

// Builds an https address on the configured host. The port is added only when it is positive and
// not the https default: "8443" is added, while "443" and text that is not a number, which toInt()
// turns into 0, are left out.
QUrl servicePage(const QString &path, const QString &fragment)
{
    UIConfig *config = UIConfig::instance();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(config->host);
    const int port = config->httpsPort.toInt();
    if (port > 0 && port != 443)
        url.setPort(port);
    url.setPath(path);
    // Setting an empty fragment that is not null would leave a bare # at the end of the address.
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

QString cloudValue(const QString &key)
{
    return KyCloudConfigPresenter::instance()->value(key);
}
} // namespace

ProfileWidget::ProfileWidget(QWidget *parent) : BaseWidget(parent, false, false), ui(new Ui::ProfileWidget)
{
    ui->setupUi(this);
    // Registered after setupUi because onCloudConfigChanged works on the form's rows. kGuideUrlKey
    // is not in the list: its value is read at the moment of the click.
    KyCloudConfigPresenter::instance()->registerInterface(this, {kEnterpriseKey, kDownloadKey, kGuideKey});

    setStyleSheet(KyWindowHelpers::readTranslatedFile(QStringLiteral(":/stylesheet/style_profilewidget.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    shadow->setBlurRadius(10);
    ui->trueWidget->setGraphicsEffect(shadow);

    ui->widget_head->setStyleSheet(QStringLiteral("QWidget{border-radius:25px;}"));
    // The button lies over the picture and is raised so that it gets the clicks. Its radius of 25
    // is half of kHeadSize, which makes it a circle.
    btn_info_head = new QPushButton(ui->widget_head);
    btn_info_head->setObjectName(QStringLiteral("btn_info_head"));
    btn_info_head->setFixedSize(kHeadSize, kHeadSize);
    btn_info_head->setStyleSheet(QStringLiteral("QPushButton{border-radius:25px;}"));
    btn_info_head->setCursor(Qt::PointingHandCursor);
    btn_info_head->raise();

    ui->profileWidget->setCircle();
    updateUserInfo();

    // The pop-up hides before the signal goes out, so whatever the receiver opens does not appear
    // beneath it.
    connect(btn_info_head, &QPushButton::clicked, this, [this] {
        hide();
        emit on_edit_user_info_clicked(QString());
    });
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUserNameChanged, this, &ProfileWidget::updateUserInfo);

    // Shrinking to the content takes away height only: the rows keep the pop-up's width.
    const QMargins cardMargins = ui->verticalLayout->contentsMargins();
    // With a minimum width of 260 and side margins of 10, for example, the rows keep 240.
    ui->widget_profile->setMinimumWidth(ui->trueWidget->minimumWidth() - cardMargins.left() - cardMargins.right());
    const bool privateBuild = AppUtils::isPrivateBuild();
    // Entries the configuration already hid at construction leave no empty band either: the pop-up shrinks to its
    // content then too, not only on a later change.
    _setShrinkToContent(privateBuild || !_allEntriesShown());
    // Members of an enterprise get no create entry, and see the enterprise row and its line only
    // outside private builds. For other users only the create entry is touched here.
    if (PyxaSdkAdaptor::getInstance()->isUserInEnterprise()) {
        ui->btn_profile_create->hide();
        ui->widget->setVisible(!privateBuild);
        ui->line->setVisible(!privateBuild);
    } else {
        ui->btn_profile_create->show();
    }
}

ProfileWidget::~ProfileWidget()
{
    // Unregistering comes first, so that no configuration change can reach the rows once the form
    // is deleted.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    delete ui;
}

// SetFixedSize holds a layout's widget at its size hint, so hidden rows give up their height. Both
// layouts change together, or the card and the window around it would disagree on the size.
void ProfileWidget::_setShrinkToContent(bool shrink)
{
    const QLayout::SizeConstraint constraint = shrink ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
    ui->verticalLayout_10->setSizeConstraint(constraint);
    ui->verticalLayout->setSizeConstraint(constraint);
}

void ProfileWidget::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // Only the exact text "true" shows a row; "True" or "1" hides it. A key that is not in the
        // map leaves its row as it was.
        const bool on = it.value() == QLatin1String("true");
        if (it.key() == kDownloadKey)
            ui->btn_profile_download->setVisible(on);
        else if (it.key() == kEnterpriseKey)
            ui->widget_1->setVisible(on);
        else if (it.key() == kGuideKey)
            ui->btn_profile_guide->setVisible(on);
    }
    // The decision needs all three keys, and the map may hold just some of them, so they are read
    // again from the presenter.
    _setShrinkToContent(!_allEntriesShown());
}

bool ProfileWidget::_allEntriesShown()
{
    for (const QString &key : {kDownloadKey, kEnterpriseKey, kGuideKey}) {
        if (cloudValue(key) != QLatin1String("true"))
            return false;
    }
    return true;
}

void ProfileWidget::updateUserPhoto()
{
    // The fallback picture is set before the load starts, so it is ready if the load fails. The
    // same picture is loaded directly when the user has no avatar.
    ui->profileWidget->setFailedPixmap(QLatin1String(kDefaultPicture));
    QString picture = PyxaSdkAdaptor::getInstance()->userAvatarUrl();
    if (picture.isEmpty())
        picture = QLatin1String(kDefaultPicture);
    ui->profileWidget->setUrl(picture, false, false);
}

void ProfileWidget::updateUserInfo()
{
    updateUserPhoto();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyPlainText::setElided(ui->lb_name, adaptor->userDisplayName(), ui->lb_name->width());
    QString phone = adaptor->phoneNumber();
    // Drops everything up to the first dash, such as a country code: "86-5550100" shows as
    // "5550100". A number without a dash is shown whole.
    const int dash = phone.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        phone = phone.mid(dash + 1);
    KyPlainText::set(ui->lb_phone, phone);
    updateCompanyName();
}

// An empty name leaves the label's earlier text in place. The name is cut to the width the label
// has at the time of the call, so a call before the final layout may cut it differently from the
// one in showEvent.
void ProfileWidget::updateCompanyName()
{
    const QString name = QString::fromUtf8(PyxaSdkAdaptor::getInstance()->getEnterpriseInfo().enterpriseName.c_str());
    if (name.isEmpty())
        return;
    KyPlainText::set(ui->lb_companyname,
                     ui->lb_companyname->fontMetrics().elidedText(name, Qt::ElideRight, ui->lb_companyname->width()));
}

// Answers true when the pointer is outside the pop-up. The argument plays no part.
bool ProfileWidget::isShouldIntercept(QObject *ignored)
{
    Q_UNUSED(ignored)
    return !testAttribute(Qt::WA_UnderMouse);
}

QUrl ProfileWidget::downloadPageUrl()
{
    return servicePage(QStringLiteral("/download"), QString());
}

QUrl ProfileWidget::supportPageUrl()
{
    return servicePage(QStringLiteral("/support/tutorial"), QStringLiteral("MAC-client"));
}

QUrl ProfileWidget::guideUrl(const QString &configured)
{
    if (!configured.isEmpty()) {
        // fromUserInput completes loose text, so a bare host name gets the http scheme and passes.
        // A "file" address is valid too, but fails the scheme test and leads to the support page.
        const QUrl url = QUrl::fromUserInput(configured);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
            return url;
        logMessage("UI", 2, "%s refused userGuideUrl scheme:%s", "ProfileWidget::guideUrl", qUtf8Printable(scheme));
    }
    return supportPageUrl();
}

// No connect call names the on_btn_ slots: setupUi connects them by matching on_<object>_<signal>.
// Renaming a button or its slot breaks the link without a compile error.
void ProfileWidget::on_btn_profile_create_clicked()
{
    emit on_profile_create_clicked();
    hide();
}

void ProfileWidget::on_btn_profile_download_clicked()
{
    QDesktopServices::openUrl(downloadPageUrl());
    hide();
}

void ProfileWidget::on_btn_profile_guide_clicked()
{
    QDesktopServices::openUrl(guideUrl(cloudValue(kGuideUrlKey)));
    hide();
}

void ProfileWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Read again on each show, so an enterprise name that changed without sigUserNameChanged still
    // appears.
    updateCompanyName();
}

void ProfileWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}
