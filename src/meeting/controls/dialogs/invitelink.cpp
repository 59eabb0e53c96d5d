/*
 * Fills the invitation dialog from one stored meeting record and hands the same data out again as
 * clipboard text. setMeetingInfo stores the record and shows the dialog; showEvent then writes the
 * labels and loads the invitation page anew. Labels may be shortened to fit, so the copy slots and
 * invitationText read the record instead. A cloud setting decides which sections the constructor
 * shows and which ones the copied text contains. The web view comes from an installed maker
 * function.
 */
#include "invitelink.h"

#include "apputils.h"
#include "baselabel.h"
#include "kycloudconfigpresenter.h"
#include "kyplaintext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywebmodule.h"
#include "pyxasdkadaptor.h"
#include "ui_invitelink.h"

#include <QApplication>
#include <QClipboard>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_invitelink.qss";
constexpr char kSettingKey[] = "joinMeetingSetting";
constexpr char kLinkSection[] = "showMeetingCopyUrl";
constexpr char kTerminalSection[] = "showMeetingPyxaInviteUrl";
constexpr char kPhoneSection[] = "showMeetingPhoneInviteUrl";
constexpr int kNameWidth = 350;
constexpr int kLinkWidth = 550;
const QLatin1String kKeyItem("securityKey");

// The function-local static is built on first use, so a maker can be installed at start-up
// whatever the order in which globals are initialised.
KyWebSeam<InviteLink::WebPartMaker> &webPartSeam()
{
    static KyWebSeam<InviteLink::WebPartMaker> seam("InviteLink::WebPartMaker");
    return seam;
}
} // namespace

void InviteLink::setWebPartMaker(WebPartMaker maker)
{
    webPartSeam().set(std::move(maker));
}

InviteLink::InviteLink(QWidget *parent) : BaseFramelessWidget(parent), m_ui(new Ui::InviteLink)
{
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));
    setWindowTitle(tr("邀请"));
    setTitleBar(m_ui->title_widget, true);
    roundCorner(m_ui->trueWidget, KyFL::All);

    m_ui->widget->setVisible(_sectionOn(kLinkSection));
    m_ui->widget_3->setVisible(_sectionOn(kTerminalSection));
    m_ui->widget_2->setVisible(_sectionOn(kPhoneSection));

    connect(m_ui->btn_invitelink, &QPushButton::clicked, this, &InviteLink::on_invitelinkPushed);
    connect(m_ui->btn_cancel, &QPushButton::clicked, this, &BaseFramelessWidget::onCloseAction);
    m_ui->btn_invitelink->setCheckable(true);
    m_ui->btn_invitelink->setAutoExclusive(true);
    m_ui->btn_contacts->hide();
    for (QLabel *label : m_ui->widgetlink->findChildren<QLabel *>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The dialog keeps one height per state of the link section (see setMeetingInfo).
    setFixedWidth(width());
    // isVisibleTo is asked because the dialog is not shown yet, so isVisible would be false even
    // for an enabled section. The hint leaves a hidden link section out, so its row is added back:
    // with a hint of 400 and the link hidden, m_fullHeight is 418 and the dialog is fixed at 400;
    // with the link shown both are 400.
    m_fullHeight = sizeHint().height() + (m_ui->widget->isVisibleTo(this) ? 0 : kRowHeight);
    setFixedHeight(m_ui->widget->isVisibleTo(this) ? m_fullHeight : m_fullHeight - kRowHeight);
    moveToScreenCenter(nullptr);
    m_ui->btn_invitelink->setChecked(true);
    m_ui->stackedWidget->setCurrentIndex(0);

    // The web part must be in place before loadH5, which calls its load function: calling an empty
    // std::function throws.
    m_web = webPartSeam().get()(this, m_ui->widget_H5);
    loadH5();
}

InviteLink::~InviteLink()
{
    delete m_ui;
}

// Looks the section name up in one cloud value shared by the three sections; the value is read
// anew on each call.
bool InviteLink::_sectionOn(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QLatin1String(kSettingKey)).contains(QLatin1String(key));
}

// Asks the SDK for the current meeting first, then adds the number and the id only where they are
// not empty. addQueryItem appends without replacing, so an item already in the configured address
// stays beside the one added here.
QString InviteLink::inviteH5Url()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getMeetingNumAndMeetingId(m_meetingNumber, m_meetingId);
    // The configured address may carry a query of its own: the items are added to it.
    const PyxaSDK::KyString address = adaptor->serverConfig().invitationUrl;
    QUrl url(QString::fromUtf8(address.c_str(), address.length));
    QUrlQuery query(url);
    if (!m_meetingNumber.isEmpty())
        query.addQueryItem(QStringLiteral("conferenceNo"), m_meetingNumber);
    if (!m_meetingId.isEmpty())
        query.addQueryItem(QStringLiteral("meetingId"), m_meetingId);
    const QString enterpriseId = adaptor->enterpriseId();
    if (!enterpriseId.isEmpty())
        query.addQueryItem(QStringLiteral("enterpriseId"), enterpriseId);
    query.addQueryItem(kKeyItem, adaptor->getSecurityKey());
    // The page gets the language with a hyphen: zh_CN goes out as zh-CN.
    query.addQueryItem(QStringLiteral("locale"), BaseLabel::language().replace(QLatin1Char('_'), QLatin1Char('-')));
    query.addQueryItem(QStringLiteral("isCommon"), QStringLiteral("true"));
    url.setQuery(query);
    return url.url();
}

void InviteLink::loadH5()
{
    m_h5Url = inviteH5Url();
    // The SDK log is uploaded: the session's key is masked there.
    QUrl logged(m_h5Url);
    QUrlQuery items(logged);
    // The masking works on a copy of the items, so m_h5Url keeps the real key for the load below.
    QList<QPair<QString, QString>> masked = items.queryItems(QUrl::FullyDecoded);
    for (auto &item : masked) {
        if (item.first == kKeyItem)
            item.second = QStringLiteral("***");
    }
    items.setQueryItems(masked);
    logged.setQuery(items);
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("%1:%2").arg(QStringLiteral("InviteLink::loadH5"), logged.url()));
    m_web.load(QUrl(m_h5Url));
}

void InviteLink::setMeetingInfo(const KyMeetingTitleInfo &info)
{
    // The record has to be stored before show(), because showEvent reads it. With an empty join
    // link the section and the height stay as they were.
    m_info = info;
    if (!info.joinLink.isEmpty()) {
        // The link section is one row: the dialog is that much lower while the link is not offered. Fixed from the
        // saved full height, so repeated openings keep the same size.
        m_ui->widget->setVisible(info.linkEnabled);
        setFixedHeight(info.linkEnabled ? m_fullHeight : m_fullHeight - kRowHeight);
    }
    show();
    raise();
    activateWindow();
}

void InviteLink::setInvitePermission(bool) {}

void InviteLink::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    if (_sectionOn(kTerminalSection))
        m_ui->lb_passward->setVisible(!m_info.password.isEmpty());
    // Title and phrase are elided as one text, so a long title uses up the 350 pixels and the
    // phrase is cut first.
    QLabel *name = m_ui->lb_name;
    KyPlainText::set(name, name->fontMetrics().elidedText(KyPlainText::isolated(m_info.title) + QLatin1Char(' ') +
                                                              tr("邀请您参加视频会议"),
                                                          Qt::ElideRight, kNameWidth));
    QLabel *link = m_ui->lb_shareurl;
    KyPlainText::set(link, link->fontMetrics().elidedText(m_info.joinLink, Qt::ElideRight, kLinkWidth));
    // Measured after elision, so a short link gets a narrow label and a long one stays within
    // about 550 pixels.
    link->setFixedWidth(AppUtils::textWidth(link->fontMetrics(), link->text()));
    QLabel *number = m_ui->lb_meetnum;
    KyPlainText::set(number, tr("拨打云会议室号：") + KyPlainText::isolated(m_info.meetingNumber));
    number->setFixedWidth(AppUtils::textWidth(number->fontMetrics(), number->text()));
    KyPlainText::set(m_ui->lb_passward, tr("入会密码：") + KyPlainText::isolated(m_info.password));
    KyPlainText::set(m_ui->lb_link_number, tr("点击拨打号码：") + KyPlainText::isolated(m_info.dialNumber));
    KyPlainText::set(m_ui->lb_pstn, tr("或拨打：") + KyPlainText::isolated(m_info.otherNumber));
    KyPlainText::set(m_ui->lb_voice, tr("按语音提示输入：") + KyPlainText::isolated(m_info.voiceInput));
    loadH5();
}

void InviteLink::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    BaseFramelessWidget::changeEvent(event);
}

QString InviteLink::invitationText() const
{
    const QLatin1Char lf('\n');
    QString text = m_info.title + tr("的云会议室") + QLatin1Char(' ') + tr("邀请您参加视频会议") + lf + lf;
    if (_sectionOn(kLinkSection))
        text += tr("客户端入会链接：") + lf + m_info.joinLink + lf + lf;
    if (_sectionOn(kTerminalSection)) {
        // The password line is added only when there is a password, so a meeting without one
        // leaves no bare caption in the text.
        text += tr("硬件终端入会：") + lf + tr("拨打云会议室号：") + m_info.meetingNumber;
        if (!m_info.password.isEmpty())
            text += lf + tr("入会密码：") + m_info.password;
    }
    if (_sectionOn(kPhoneSection)) {
        // The terminal block ends without a line feed, so two come first here to leave one empty
        // line between the blocks. Starting from a QString makes the first + join text.
        text += QString(lf) + lf + tr("电话语音入会：") + lf + tr("点击拨打号码：") + m_info.dialNumber + lf +
                tr("或拨打：") + m_info.otherNumber + lf + tr("按语音提示输入：") + m_info.voiceInput + lf;
    }
    // Pasted elsewhere, a direction override in the service's texts would reorder our words around them.
    return KyPlainText::withoutBidiControls(text);
}

void InviteLink::on_bt_close_clicked()
{
    close();
}

void InviteLink::on_btn_copy_link1_clicked()
{
    // Taken from the record, since lb_shareurl may show only the elided link.
    QApplication::clipboard()->setText(KyPlainText::withoutBidiControls(m_info.joinLink));
    KyToast::instance()->showToast(QStringLiteral("入会链接已复制到剪切板中"), this);
}

void InviteLink::on_btn_copy_link2_clicked()
{
    QApplication::clipboard()->setText(KyPlainText::withoutBidiControls(m_info.meetingNumber));
    KyToast::instance()->showToast(QStringLiteral("云会议室号已复制到剪切板中"), this);
}

void InviteLink::on_btn_copy_clicked()
{
    QApplication::clipboard()->setText(invitationText());
    KyToast::instance()->showToast(QStringLiteral("邀请信息已复制到剪切板中"), this);
}

void InviteLink::on_invitelinkPushed()
{
    m_ui->btn_invitelink->setChecked(true);
    m_ui->stackedWidget->setCurrentIndex(0);
}

// Nothing to switch to: the constructor hides btn_contacts.
void InviteLink::on_contactsPushed() {}
