#include "startmeetingpage.h"

#include "apputils.h"
#include "confjoinlinkdialog.h"
#include "confjointextdialog.h"
#include "confjoinwechatdialog.h"
#include "customizedkey.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "pyxasdkadaptor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_start_meeting.qss";
constexpr char kLoader[] = ":/res/home/loader.gif";
constexpr char kIconCopyLink[] = ":/res/ConferencePage/copy_link.png";
constexpr char kIconCopyText[] = ":/res/ConferencePage/copy_text.png";
constexpr char kIconWechat[] = ":/res/ConferencePage/copy_wechat@2x.png";
constexpr char kKeyEnableShare[] = "enableMeetingShare";
constexpr char kKeyShareMode[] = "meetingShareMode";
constexpr char kShareByCopy[] = "enableShareMeetingByCOPY";
constexpr char kMtQuery[] = "?mt=";
constexpr int kLoaderSide = 40;
const QSize kIconSize(16, 16);

QSpacerItem *fixedSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QPushButton *inviteButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(100, 20);
    button->setMaximumSize(150, 20);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Form

void StartMeetingPageForm::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("StartMeetingPage"));
    page->resize(704, 485);
    auto *verticalLayout_2 = new QVBoxLayout(page);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    auto *verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setContentsMargins(20, -1, 20, -1);

    tv_title = new QLabel(widget);
    tv_title->setObjectName(QStringLiteral("tv_title"));
    tv_title->setMinimumHeight(22);
    verticalLayout->addWidget(tv_title);
    verticalLayout->addItem(fixedSpacer(20, 44));
    iv_start_img = new QLabel(widget);
    iv_start_img->setObjectName(QStringLiteral("iv_start_img"));
    iv_start_img->setFixedSize(250, 157);
    verticalLayout->addWidget(iv_start_img, 0, Qt::AlignHCenter);
    verticalLayout->addItem(fixedSpacer(20, 15));
    tv_start_meeting_tips = new QLabel(widget);
    tv_start_meeting_tips->setObjectName(QStringLiteral("tv_start_meeting_tips"));
    tv_start_meeting_tips->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(tv_start_meeting_tips);
    verticalLayout->addItem(fixedSpacer(20, 2));
    tv_meeting_number = new QLabel(widget);
    tv_meeting_number->setObjectName(QStringLiteral("tv_meeting_number"));
    tv_meeting_number->setMinimumHeight(30);
    tv_meeting_number->setMaximumHeight(30);
    tv_meeting_number->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(tv_meeting_number);
    lb_password = new QLabel(widget);
    lb_password->setObjectName(QStringLiteral("lb_password"));
    lb_password->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(lb_password);
    verticalLayout->addItem(fixedSpacer(20, 20));
    bt_start_meeting = new QPushButton(widget);
    bt_start_meeting->setObjectName(QStringLiteral("bt_start_meeting"));
    bt_start_meeting->setFixedSize(300, 32);
    bt_start_meeting->setCursor(Qt::PointingHandCursor);
    verticalLayout->addWidget(bt_start_meeting, 0, Qt::AlignHCenter);
    verticalLayout->addItem(fixedSpacer(20, 25));

    inviteView = new QWidget(widget);
    inviteView->setObjectName(QStringLiteral("inviteView"));
    auto *horizontalLayout = new QHBoxLayout(inviteView);
    horizontalLayout->setSpacing(15);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    shareByWechatBtn = new QPushButton(inviteView);
    shareByWechatBtn->setObjectName(QStringLiteral("shareByWechatBtn"));
    shareByWechatBtn->setMaximumSize(150, 20);
    shareByWechatBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    shareByWechatBtn->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(shareByWechatBtn);
    bt_copy_join = inviteButton(inviteView, "bt_copy_join");
    horizontalLayout->addWidget(bt_copy_join);
    bt_copy_text = inviteButton(inviteView, "bt_copy_text");
    horizontalLayout->addWidget(bt_copy_text);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(inviteView);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->addWidget(widget);
    retranslateUi(page);
}

void StartMeetingPageForm::retranslateUi(QWidget *)
{
    tv_title->setText(StartMeetingPage::tr("发起会议"));
    tv_start_meeting_tips->setText(StartMeetingPage::tr("您的个人专属会议室, 随时邀请他人召开多方视频会议"));
    bt_start_meeting->setText(StartMeetingPage::tr("开始会议"));
    shareByWechatBtn->setText(StartMeetingPage::tr("微信邀请"));
    bt_copy_join->setText(StartMeetingPage::tr("复制入会链接"));
    bt_copy_text->setText(StartMeetingPage::tr("复制邀请文本"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Page

StartMeetingPage::StartMeetingPage(QWidget *parent) : BasePagerWidget(parent)
{
    m_form.setupUi(this);
    KyCloudConfigPresenter::instance()->registerInterface(
        this, {QString::fromLatin1(kKeyEnableShare), QString::fromLatin1(kKeyShareMode)});
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));

    m_form.bt_copy_join->setIcon(QIcon(QString::fromLatin1(kIconCopyLink)));
    m_form.bt_copy_text->setIcon(QIcon(QString::fromLatin1(kIconCopyText)));
    m_form.shareByWechatBtn->setIcon(QIcon(QString::fromLatin1(kIconWechat)));
    setIconSizes();
    connect(m_form.bt_copy_join, &QPushButton::clicked, this, &StartMeetingPage::onJoinLinkClicked);
    connect(m_form.bt_copy_text, &QPushButton::clicked, this, &StartMeetingPage::onJoinTextClicked);
    connect(m_form.bt_start_meeting, &QPushButton::clicked, this, &StartMeetingPage::onStartMeetingClicked);
    connect(m_form.shareByWechatBtn, &QPushButton::clicked, this, &StartMeetingPage::onJoinWeChatClicked);

    // Placed once for the page's first size: the animation only runs until the number arrives.
    m_loadingLabel = new QLabel(this);
    m_loadingLabel->setGeometry(width() / 2 - kLoaderSide / 2, height() / 2 - kLoaderSide / 2, kLoaderSide,
                                kLoaderSide);
    // The page owns the movie (it is the movie's QObject parent), so it goes with the page.
    m_loadingMovie = new QMovie(QString::fromLatin1(kLoader), QByteArray(), this);
    m_loadingMovie->setScaledSize(QSize(kLoaderSide, kLoaderSide));
    m_loadingLabel->setMovie(m_loadingMovie);
    m_loadingMovie->start();

    m_form.bt_start_meeting->setEnabled(false);
    m_form.bt_copy_join->setEnabled(false);
    m_form.bt_copy_text->setEnabled(false);
    if (!isDefaultCustomizedKey())
        m_form.shareByWechatBtn->hide();
    if (!KyCloudConfigPresenter::instance()->isPriorityCloudControl())
        onRefreshUIConfigs();

    qRegisterMetaType<PyxaSdkAdaptor::KyClientConfigResult>("KyClientConfigResult");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &StartMeetingPage::onRefreshUIConfigs);
    connect(adaptor, &PyxaSdkAdaptor::sigUpdateConfConfigJson, this, &StartMeetingPage::updateConfConfigResult);
}

StartMeetingPage::~StartMeetingPage()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    closeInviteDialogs();
}

QSet<QWidget *> StartMeetingPage::titleItems() const
{
    return {m_form.tv_title};
}

void StartMeetingPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    if (!KyCloudConfigPresenter::instance()->isPriorityCloudControl())
        return;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() == QLatin1String(kKeyEnableShare))
            m_form.inviteView->setVisible(it.value() == QLatin1String("true"));
        else if (it.key() == QLatin1String(kKeyShareMode))
            m_form.bt_copy_join->setVisible(it.value().contains(QLatin1String(kShareByCopy)));
    }
}

void StartMeetingPage::onRefreshUIConfigs()
{
    if (KyCloudConfigPresenter::instance()->isPriorityCloudControl())
        return;
    KyCache *cache = KyCache::instance();
    m_form.inviteView->setHidden(!cache->getBool(KyCacheKeys::uiConfigStartMeeting_Invite(), true));
    if (m_form.inviteView->isHidden())
        return;
    // The client configuration decides here instead of the customisation key.
    m_form.shareByWechatBtn->setHidden(!cache->getBool(KyCacheKeys::uiConfigStartMeeting_Wx(), true) ||
                                       AppUtils::isPrivateBuild(false));
}

void StartMeetingPage::updateConfConfigResult(int code)
{
    if (code == 0 && isVisible())
        PyxaSdkAdaptor::getInstance()->getMeetingRoomConfig();
}

void StartMeetingPage::setMeetingNumber(const QString &number)
{
    if (m_loadingMovie->state() != QMovie::NotRunning)
        m_loadingMovie->stop();
    m_loadingLabel->close();
    m_form.bt_start_meeting->setEnabled(true);
    m_form.bt_copy_join->setEnabled(true);
    m_form.bt_copy_text->setEnabled(true);
    m_form.tv_meeting_number->setText(number);
}

void StartMeetingPage::setInviteInfo(const QString &name, const QString &, const QString &link, const QString &number,
                                     const QString &password, const QString &phoneDialNumber,
                                     const QString &voicePromptInput, const QString &altDialNumbers)
{
    m_inviterName = name;
    QString url = PyxaSdkAdaptor::getInstance()->convertUrlToCustomWithCK(link, false);
    const int cut = url.indexOf(QLatin1String(kMtQuery));
    if (cut >= 0)
        url.truncate(cut);
    m_shareUrl = url;
    m_roomNumber = number;
    m_password = password;
    m_phoneDialNumber = phoneDialNumber;
    m_voicePromptInput = voicePromptInput;
    m_altDialNumbers = altDialNumbers;
}

QString StartMeetingPage::roomPassword()
{
    return QString::fromUtf8(PyxaSdkAdaptor::getInstance()->meetingRoomConfig().password.c_str());
}

void StartMeetingPage::refreshPasswordLabel()
{
    m_form.lb_password->setText(roomPassword().isEmpty() ? tr("未设置入会密码") : tr("已设置入会密码"));
}

void StartMeetingPage::onStartMeetingClicked()
{
    const QString number = m_form.tv_meeting_number->text();
    KyCache::instance()->set(true, KyCacheKeys::settingUseMicCameraMuteDefault());
    emit sigMeetingStart(number);
}

void StartMeetingPage::onJoinLinkClicked()
{
    if (!m_linkDialog) {
        m_linkDialog = new ConfJoinLinkDialog(window());
        connect(m_linkDialog, &ConfJoinLinkDialog::sigCloseDialog, this, [this] { emit sigJoinLink(m_shareUrl); });
    }
    m_linkDialog->setLink(m_shareUrl);
    m_linkDialog->show();
}

void StartMeetingPage::onJoinTextClicked()
{
    if (!m_textDialog) {
        m_textDialog = new ConfJoinTextDialog(window());
        connect(m_textDialog, &ConfJoinTextDialog::sigCopyText, this, &StartMeetingPage::sigJoinText);
    }
    // The password may have changed in the settings since the details arrived.
    const QString current = roomPassword();
    if (m_password != current)
        m_password = current;
    m_textDialog->setInvitation(m_inviterName, m_shareUrl, m_roomNumber, m_password, m_phoneDialNumber,
                                m_voicePromptInput, m_altDialNumbers);
    m_textDialog->show();
}

void StartMeetingPage::onJoinWeChatClicked()
{
    if (!m_wechatDialog)
        m_wechatDialog = new ConfJoinWechatDialog(window());
    m_wechatDialog->setUrl(m_shareUrl);
    m_wechatDialog->show();
}

void StartMeetingPage::closeInviteDialogs()
{
    // Each dialog's parent is the top-level window, not the page, so the page releases them itself.
    auto release = [](auto *&dialog) {
        if (!dialog)
            return;
        dialog->close();
        dialog->deleteLater();
        dialog = nullptr;
    };
    release(m_linkDialog);
    release(m_textDialog);
    release(m_wechatDialog);
}

void StartMeetingPage::setIconSizes()
{
    m_form.bt_copy_join->setIconSize(kIconSize);
    m_form.bt_copy_text->setIconSize(kIconSize);
    m_form.shareByWechatBtn->setIconSize(kIconSize);
}

void StartMeetingPage::showEvent(QShowEvent *event)
{
    BasePagerWidget::showEvent(event);
    refreshPasswordLabel();
    setIconSizes();
}

void StartMeetingPage::resizeEvent(QResizeEvent *event)
{
    BasePagerWidget::resizeEvent(event);
    setIconSizes();
}

void StartMeetingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form.retranslateUi(this);
        refreshPasswordLabel();
    }
    BasePagerWidget::changeEvent(event);
}
