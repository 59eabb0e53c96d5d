/*
 * Builds a feedback form with a customer-service area below it and ties it to the SDK, the cloud
 * configuration and the user store. A submit click keeps the typed text in m_pendingComment,
 * starts a timer and hands the comment to the SDK. The SDK's result signal and the timer both end
 * in onUplogCallback, where m_isUploading turns away a result that comes while no upload is
 * running. Cloud changes and the SDK's client-config signal decide which service lines show, and
 * videoServiceNumber supplies the number for both the link and the call.
 */
#include "feedbacksettingspage.h"

#include "apputils.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_settings_feedback.qss";
const char kServicePicture[] = ":/res/vantor_server.jpg";
// The client's own web site and customer hotline, shown in the service area.
const char kWebSite[] = "https://www.kyselqa.com";
const char kServicePhone[] = "400-880-0288";
const char kOwnBrand[] = "vantor";
constexpr int kPictureSide = 95;
constexpr int kLoadingToast = 3;
constexpr int kResultToast = 0;

int &uploadTimeoutMs()
{
    static int timeout = FeedbackSettingsPage::kDefaultUploadTimeoutMs;
    return timeout;
}

// Only the exact lower-case word counts as on, so "TRUE", "1" and an empty value all read as off.
bool isTrue(const QString &value)
{
    return value == QLatin1String("true");
}

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QLatin1String(key));
}

// A switch that was never stored reads as on, because the default passed is true.
bool userSwitch(const QString &key)
{
    return KyCache::instance()->getBool(key, true);
}

QLabel *serviceLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWhatsThis(QStringLiteral("style_label"));
    return label;
}
} // namespace

// A value of -5 gives 120000, a value of 50 gives 50. A timer already running keeps the interval
// it was started with.
void FeedbackSettingsPage::setUploadTimeout(int ms)
{
    uploadTimeoutMs() = ms > 0 ? ms : kDefaultUploadTimeoutMs;
}

FeedbackSettingsPage::FeedbackSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    // The form comes first: the steps below, and onCloudConfigChanged once the page is registered,
    // use the labels without a null check.
    _buildForm();
    _retranslate();

    KyCloudConfigPresenter::instance()->registerInterface(
        this, {QStringLiteral("showServicePhone"), QStringLiteral("showServiceVideo"),
               QStringLiteral("servicePhoneNumber"), QStringLiteral("serviceVideoNumber")});
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));

    m_submit->setEnabled(false);
    _updateServiceLinks();
    m_webSite->setOpenExternalLinks(true);
    connect(m_videoService, &QLabel::linkActivated, this, &FeedbackSettingsPage::_confirmVideoServiceCall);
    m_serviceView->setVisible(userSwitch(KyCacheKeys::uiConfigFeedbackService()));
    // On another brand these three stay hidden, since no later step shows them again; the
    // telephone and video lines keep their own switches.
    if (AppUtils::appName() != QLatin1String(kOwnBrand)) {
        m_picture->hide();
        m_caption->hide();
        m_webSite->hide();
    }

    m_uploadTimer = new QTimer(this);
    m_uploadTimer->setSingleShot(true);
    // A missing result takes the same path as a reported failure, so the toast, the restored
    // comment and the delayed re-enabling are shared.
    connect(m_uploadTimer, &QTimer::timeout, this, [this] {
        logMessage("UI", 2, "%s no upload result, counted as failed", "FeedbackSettingsPage::onUplogCallback");
        onUplogCallback(false);
    });

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(m_text, &QTextEdit::textChanged, this, &FeedbackSettingsPage::onFeedBackTextChanged);
    connect(m_submit, &QPushButton::clicked, this, &FeedbackSettingsPage::onUplogClicked);
    connect(adaptor, &PyxaSdkAdaptor::sigUplogResult, this, &FeedbackSettingsPage::onUplogCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &FeedbackSettingsPage::onRefreshFeatures);
}

FeedbackSettingsPage::~FeedbackSettingsPage()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

void FeedbackSettingsPage::_buildForm()
{
    setObjectName(QStringLiteral("FeedbackSettingsPage"));
    resize(970, 652);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(16);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setFixedHeight(160);
    m_text->setAcceptRichText(false);
    m_text->document()->setDocumentMargin(7);
    column->addWidget(m_text);

    m_submit = new QPushButton(this);
    m_submit->setObjectName(QStringLiteral("pushButton"));
    m_submit->setFixedSize(100, 32);
    m_submit->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_submit, 0, Qt::AlignRight);

    m_serviceView = new QWidget(this);
    m_serviceView->setObjectName(QStringLiteral("serviceView"));
    auto *service = new QHBoxLayout(m_serviceView);
    service->setContentsMargins(0, 8, 0, 0);
    service->setSpacing(24);
    auto *account = new QVBoxLayout;
    account->setSpacing(6);
    m_picture = new QLabel(m_serviceView);
    m_picture->setObjectName(QStringLiteral("label"));
    const QPixmap picture{QLatin1String(kServicePicture)};
    // Fitted into the 95 by 95 square with its proportions kept: a 190 by 100 picture becomes 95
    // by 50.
    m_picture->setPixmap(picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->setMaximumSize(kPictureSide, kPictureSide);
    account->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_caption = serviceLabel("label_2", m_serviceView);
    m_caption->setAlignment(Qt::AlignCenter);
    account->addWidget(m_caption);
    account->addStretch();
    service->addLayout(account);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(10);
    m_videoService = serviceLabel("videoservice_label", m_serviceView);
    m_videoService->setTextFormat(Qt::RichText);
    // QLabel emits linkActivated only while it does not open links itself. With true here a click
    // would go to the browser and _confirmVideoServiceCall would not run.
    m_videoService->setOpenExternalLinks(false);
    lines->addWidget(m_videoService);
    m_phone = serviceLabel("label_4", m_serviceView);
    m_phone->setTextFormat(Qt::PlainText);
    lines->addWidget(m_phone);
    m_webSite = serviceLabel("label_3", m_serviceView);
    m_webSite->setTextFormat(Qt::RichText);
    lines->addWidget(m_webSite);
    lines->addStretch();
    service->addLayout(lines, 1);
    column->addWidget(m_serviceView);
    column->addStretch();
}

void FeedbackSettingsPage::_retranslate()
{
    m_text->setPlaceholderText(tr("请输入您的宝贵意见和建议"));
    m_submit->setText(tr("提交"));
    m_caption->setText(tr("Ferno微信服务号"));
    m_phone->setText(tr("电话客服：") + QLatin1String(kServicePhone));
}

QString FeedbackSettingsPage::videoServiceNumber() const
{
    const QString number = cloudValue("serviceVideoNumber");
    return number.isEmpty() ? AppUtils::customerServiceNumber() : number;
}

// Only keys present in the map are handled; a label whose key is absent keeps its state.
void FeedbackSettingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("showServicePhone")) {
            m_phone->setVisible(isTrue(it.value()));
        } else if (key == QLatin1String("showServiceVideo")) {
            m_videoService->setVisible(isTrue(it.value()) && userSwitch(KyCacheKeys::uiConfigFeedback288()));
        } else if (key == QLatin1String("servicePhoneNumber")) {
            m_phone->setText(tr("电话客服：") + it.value());
        } else if (key == QLatin1String("serviceVideoNumber")) {
            // The number is reread through videoServiceNumber instead of taken from the map, so
            // the fallback for an empty value applies here too. The presenter has to hold the new
            // value by the time this runs.
            _updateVideoServiceLine();
        }
    }
}

// Works visibility out afresh from the stores, as the slot receives no values. A private build
// hides the whole area whatever the user's switch says.
void FeedbackSettingsPage::onRefreshFeatures()
{
    m_serviceView->setVisible(userSwitch(KyCacheKeys::uiConfigFeedbackService()) && !AppUtils::isPrivateBuild(false));
    m_videoService->setVisible(isTrue(cloudValue("showServiceVideo")) &&
                               userSwitch(KyCacheKeys::uiConfigFeedback288()));
}

// One arg call fills both places, so a "%2" inside the number stays as it is; with chained calls
// the second would replace it.
void FeedbackSettingsPage::_updateVideoServiceLine()
{
    // The link only reports the click; the number comes from the cloud and is shown as text, never as markup.
    m_videoService->setText(tr("视频客服：<a style='text-decoration: underline; color: #3876FF;' href='%2'>%1</a>"
                               "(Ferno号)")
                                .arg(videoServiceNumber().toHtmlEscaped(), QLatin1String(kWebSite)));
}

void FeedbackSettingsPage::_updateServiceLinks()
{
    _updateVideoServiceLine();
    m_webSite->setText(tr("官网网站：<a style='text-decoration: underline; color: #3876FF;'; href='%1'>%1</a>")
                           .arg(QLatin1String(kWebSite)));
}

void FeedbackSettingsPage::onFeedBackTextChanged()
{
    // While the text area waits to come back after an upload, a restored comment cannot be sent again.
    m_submit->setEnabled(m_text->isEnabled() && !m_text->toPlainText().isEmpty());
}

// The order matters. The comment is copied before the area is cleared, and the area is disabled
// before clear() fires textChanged, so onFeedBackTextChanged keeps the button off. The flag and
// the timer are set before the SDK call, so even a result delivered during logUpload is accepted
// and stops the timer.
void FeedbackSettingsPage::onUplogClicked()
{
    logMessage("UI", 2, "%s Enter", "FeedbackSettingsPage::onUplogClicked");
    m_isUploading = true;
    KyToast::instance()->showToast(tr("日志上传中"), this, kLoadingToast);
    m_pendingComment = m_text->toPlainText();
    // Lines become one line, the words still apart.
    QString comment = m_pendingComment;
    comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_text->setEnabled(false);
    m_text->clear();
    m_uploadTimer->start(uploadTimeoutMs());
    PyxaSdkAdaptor::getInstance()->logUpload(comment.toUtf8().constData());
}

void FeedbackSettingsPage::onUplogCallback(bool isSuccess)
{
    if (!m_isUploading)
        return;
    m_isUploading = false;
    m_uploadTimer->stop();
    KyToast::instance()->showToast(isSuccess ? tr("上传成功") : tr("上传失败"), this, kResultToast);
    if (!isSuccess)
        m_text->setPlainText(m_pendingComment);
    m_pendingComment.clear();
    // The button is judged again once the area is enabled: after a failure the restored text turns
    // it on, after a success the empty area keeps it off. With the page as context, the call is
    // dropped if the page is destroyed first.
    QTimer::singleShot(kReenableDelayMs, this, [this] {
        m_text->setEnabled(true);
        onFeedBackTextChanged();
    });
}

void FeedbackSettingsPage::_confirmVideoServiceCall()
{
    const QString number = videoServiceNumber();
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    m_videoDialog = dialog;
    dialog->hideCloseButton();
    dialog->setTitle(tr("视频客服"));
    if (UIConfig::uiLanguage() == QLatin1String("en_US"))
        dialog->setSubTitle(QStringLiteral("Do you want to call customer service for consulting?"));
    else
        dialog->setSubTitle(tr("呼叫视频客服") + number + QLatin1Char('?'));
    dialog->addButton(tr("取消"), KyDialogButton::White);
    dialog->addButton(tr("确定"), KyDialogButton::Blue);
    // Events are handled while showCenter waits for the answer, so the page may be destroyed
    // meanwhile; the guard notices that. The dialog has no parent and is deleted here either way,
    // before any member is touched.
    const QPointer<FeedbackSettingsPage> self(this);
    const int result = dialog->showCenter(nullptr, true);
    delete dialog;
    if (!self || result != 1)
        return;
    // Stored before the signal, so a directly connected slot already finds the key set.
    KyCache::instance()->set(true, KyCacheKeys::settingUseMicCameraMuteDefault());
    emit sigMeetingStart(number);
}

void FeedbackSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        _updateServiceLinks();
    }
    BasePagerWidget::changeEvent(event);
}
