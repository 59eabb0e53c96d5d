#include "thirdloginwindow.h"

#include "baselineedit.h"
#include "dialogcontext.h"
#include "h5loadwidget.h"
#include "h5manager.h"
#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyframelesshelper.h"
#include "kywebguard.h"
#include "loginmenu.h"
#include "logmessage.h"
#include "proxydialog.h"
#include "sdkmetatypes.h"
#include "serverconfigdialog.h"
#include "thirdlogincompanyitem.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_thirdLoginWindow.qss";
constexpr char kListStyleSheet[] = ":/stylesheet/style_host_listview.qss";
constexpr char kArrowDown[] = ":/res/home/ic_arrow_down.png";
constexpr char kArrowDownHover[] = ":/res/home/ic_arrow_down_hover.png";
constexpr char kArrowUp[] = ":/res/home/ic_arrow_up.png";
constexpr char kArrowUpHover[] = ":/res/home/ic_arrow_up_hover.png";
constexpr char kBackIcon[] = ":/res/login/ic_back.png";
constexpr char kRedirect[] = "vantor://thridauth?";
constexpr char kFocusedFrame[] = "#sso_frame{border: 1px solid #3876FF}";
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr int kListHeight = 120;
constexpr int kShadowBlur = 20;
constexpr int kShadowAlpha = 66;
// The embedded web window; any other open mode goes to the system browser.
constexpr int kOpenEmbedded = 1;

enum Page { PageChoice = 0, PageAuthority = 1, PageSso = 2 };
enum BottomPage { BottomBack = 0, BottomContinue = 1 };

// Texts that change with the page; kept as source texts so a language change can translate them again.
const char *const kTitleOther = QT_TRANSLATE_NOOP("ThirdLoginWindow", "其他账号登录");
const char *const kTitleAuthority = QT_TRANSLATE_NOOP("ThirdLoginWindow", "第三方登录");
const char *const kTitleSso = QT_TRANSLATE_NOOP("ThirdLoginWindow", "SSO登录");
const char *const kSubtitleAuthority = QT_TRANSLATE_NOOP("ThirdLoginWindow", "请选择认证机构");
const char *const kSubtitleSso = QT_TRANSLATE_NOOP("ThirdLoginWindow", "使用SSO登录");
const char *const kSubtitleSearch = QT_TRANSLATE_NOOP("ThirdLoginWindow", "搜索企业域名");
const char *const kPlaceholderDomain = QT_TRANSLATE_NOOP("ThirdLoginWindow", "企业的域名");
const char *const kPlaceholderEmail = QT_TRANSLATE_NOOP("ThirdLoginWindow", "请输入您企业的电子邮件");
const char *const kErrorInvalidDomain = QT_TRANSLATE_NOOP("ThirdLoginWindow", "企业域名不存在，请重新输入");
const char *const kErrorNoDomain = QT_TRANSLATE_NOOP("ThirdLoginWindow", "未找到匹配域名");

QString utf8(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str());
}

QPushButton *makeButton(QWidget *parent, const char *name, int height)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

ImageButton *makeTitleButton(QWidget *parent, const char *name)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(10, 10);
    button->setIconSize(QSize(10, 10));
    return button;
}
} // namespace

ThirdLoginWindow::ThirdLoginWindow(QWidget *parent, QPoint pos)
    : BaseFramelessWidget(parent), m_titleSource(kTitleOther)
{
    // 1. Form, style, title bar.
    _buildForm();
    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
    setWindowTitle(tr(m_titleSource));
    setTitleBar(titlebar, true);

    // 2, 3. Start state of the pages and fields.
    error_label->hide();
    stackedWidget->setCurrentIndex(PageChoice);
    stackedWidget_2->setCurrentIndex(BottomBack);
    sso_lineedit->setPlaceholderText(tr(kPlaceholderDomain));
    company_name_lineedit->setReadOnly(true);
    company_name_lineedit->setActionVisible(false);
    company_name_lineedit->setClearMode(false);
    sso_lineedit->setClearMode(false);
    continue_btn->setEnabled(false);
    arrow_btn->setIcon(QLatin1String(kArrowDown));
    arrow_btn->setHoverIcon(QLatin1String(kArrowDownHover));

    // 4. Title bar buttons and the first page's Back.
    connect(close_btn, &QPushButton::clicked, this, &ThirdLoginWindow::windowClose);
    connect(back_btn, &QPushButton::clicked, this, &ThirdLoginWindow::windowClose);
    connect(min_btn, &QPushButton::clicked, this, &QWidget::showMinimized);

    // 5. The authority list and the lookups.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getThirdLoginCompanyInfo();
    // The records travel in queued signals and QVariants ("KyThirdPlatformInfo", its vector, "KySSOInfo").
    KySdkMetaTypes::registerAll();
    connect(adaptor, &PyxaSdkAdaptor::sigGetThirdCompanyInfo, this, &ThirdLoginWindow::getThirdCompanyInfoResult);
    connect(adaptor, &PyxaSdkAdaptor::sigGetSSOInfo, this, &ThirdLoginWindow::getSSOInfoResult);

    // 6. The remembered domain.
    KyCache *cache = KyCache::instance();
    checkBox->setChecked(cache->getBool(KyCacheKeys::loginSso_RememberDomain(), false));
    connect(checkBox, &QCheckBox::clicked, this, [this] {
        KyCache *store = KyCache::instance();
        store->set(QString(), KyCacheKeys::loginSso_Domain());
        store->set(checkBox->isChecked(), KyCacheKeys::loginSso_RememberDomain());
    });

    // 7. The sign-on redirect and the Continue button's state.
    connect(H5Manager::getInstance(), &H5Manager::sigThirdLogin, this, &ThirdLoginWindow::onThirdLogin);
    connect(sso_lineedit, &QLineEdit::textChanged, this, &ThirdLoginWindow::onSSOLineTextChanged);

    // 8. The settings menu.
    m_loginMenu = new LoginMenu(this, more_btn);
    more_btn->setMenu(m_loginMenu->menu());
    connect(m_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &ThirdLoginWindow::_onActionServerConfig);
    connect(m_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &ThirdLoginWindow::_onActionProxy);
    connect(m_loginMenu, &LoginMenu::sigAboutActionTriggered, this, [] { DialogContext::instance()->onAboutExec(); });

    // 9. The remembered domain into the field.
    if (cache->getBool(KyCacheKeys::loginSso_RememberDomain(), false))
        sso_lineedit->setText(cache->getString(KyCacheKeys::loginSso_Domain()));

    // 10. The selector field opens the list; the domain frame shows the focus.
    connect(company_name_lineedit, &BaseLineEdit::clicked, this, &ThirdLoginWindow::on_arrow_btn_clicked);
    connect(sso_lineedit, &BaseLineEdit::focusIn, this,
            [this] { sso_frame->setStyleSheet(QLatin1String(kFocusedFrame)); });
    connect(sso_lineedit, &BaseLineEdit::focusOut, this, [this] { sso_frame->setStyleSheet(QString()); });

    _retranslate();
    QMetaObject::connectSlotsByName(this);
    if (!pos.isNull())
        move(pos);
    logMessage("UI", 2, "%s", "ThirdLoginWindow::ThirdLoginWindow");
}

ThirdLoginWindow::~ThirdLoginWindow()
{
    _closeWebWindow();
    if (m_companyModel) {
        m_companyModel->clear();
        delete m_companyModel;
    }
    delete m_companyList;
    delete m_proxyDialog;
}

H5LoadWidget *ThirdLoginWindow::ssoWebWindow() const
{
    return m_ssoWebWindow;
}

void ThirdLoginWindow::_buildForm()
{
    setObjectName(QStringLiteral("ThirdLoginWindow"));
    setFixedSize(328, 428);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    content_frame = new QFrame(this);
    content_frame->setObjectName(QStringLiteral("content_frame"));
    content_frame->setFixedSize(320, 420);
    outer->addWidget(content_frame);

    auto *layout = new QVBoxLayout(content_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    titlebar = new QWidget(content_frame);
    titlebar->setObjectName(QStringLiteral("titlebar"));
    titlebar->setFixedHeight(32);
    auto *titleRow = new QHBoxLayout(titlebar);
    titleRow->setContentsMargins(0, 0, 12, 0);
    titleRow->setSpacing(16);
    titleRow->addStretch();
    more_btn = makeTitleButton(titlebar, "more_btn");
    min_btn = makeTitleButton(titlebar, "min_btn");
    close_btn = makeTitleButton(titlebar, "close_btn");
    titleRow->addWidget(more_btn);
    titleRow->addWidget(min_btn);
    titleRow->addWidget(close_btn);
    layout->addWidget(titlebar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 28, 32, 32);
    body->setSpacing(0);
    logo_widget = new QWidget(content_frame);
    logo_widget->setObjectName(QStringLiteral("logo_widget"));
    logo_widget->setFixedSize(136, 28);
    logo_widget->setAttribute(Qt::WA_StyledBackground);
    body->addWidget(logo_widget, 0, Qt::AlignHCenter);
    body->addSpacing(16);
    subtitle = new QLabel(content_frame);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    body->addWidget(subtitle);
    body->addSpacing(32);

    stackedWidget = new QStackedWidget(content_frame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    // Page 0: the two ways.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto *choice = new QVBoxLayout(page);
    choice->setContentsMargins(0, 0, 0, 0);
    choice->setSpacing(16);
    third_login_btn = makeButton(page, "third_login_btn", 36);
    sso_login_btn = makeButton(page, "sso_login_btn", 36);
    choice->addWidget(third_login_btn);
    choice->addWidget(sso_login_btn);
    choice->addStretch();
    stackedWidget->addWidget(page);

    // Page 1: the authority selector.
    auto *page_3 = new QWidget;
    page_3->setObjectName(QStringLiteral("page_3"));
    auto *authority = new QVBoxLayout(page_3);
    authority->setContentsMargins(0, 0, 0, 0);
    third_frame = new QFrame(page_3);
    third_frame->setObjectName(QStringLiteral("third_frame"));
    third_frame->setFixedHeight(36);
    auto *thirdRow = new QHBoxLayout(third_frame);
    thirdRow->setContentsMargins(1, 1, 6, 1);
    thirdRow->setSpacing(0);
    company_name_lineedit = new BaseLineEdit(third_frame);
    company_name_lineedit->setObjectName(QStringLiteral("company_name_lineedit"));
    arrow_btn = new ImageButton(third_frame);
    arrow_btn->setObjectName(QStringLiteral("arrow_btn"));
    arrow_btn->setFixedSize(24, 24);
    arrow_btn->setIconSize(QSize(12, 12));
    thirdRow->addWidget(company_name_lineedit);
    thirdRow->addWidget(arrow_btn);
    authority->addWidget(third_frame);
    authority->addStretch();
    stackedWidget->addWidget(page_3);

    // Page 2: the domain or e-mail field.
    auto *page_2 = new QWidget;
    page_2->setObjectName(QStringLiteral("page_2"));
    auto *sso = new QVBoxLayout(page_2);
    sso->setContentsMargins(0, 0, 0, 0);
    sso->setSpacing(8);
    sso_frame = new QFrame(page_2);
    sso_frame->setObjectName(QStringLiteral("sso_frame"));
    auto *ssoRow = new QHBoxLayout(sso_frame);
    ssoRow->setContentsMargins(1, 1, 1, 1);
    sso_lineedit = new BaseLineEdit(sso_frame);
    sso_lineedit->setObjectName(QStringLiteral("sso_lineedit"));
    sso_lineedit->setFixedHeight(36);
    ssoRow->addWidget(sso_lineedit);
    sso->addWidget(sso_frame);
    error_label = new QLabel(page_2);
    error_label->setObjectName(QStringLiteral("error_label"));
    error_label->setWordWrap(true);
    sso->addWidget(error_label);
    auto *options = new QHBoxLayout;
    checkBox = new QCheckBox(page_2);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    search_btn = new QPushButton(page_2);
    search_btn->setObjectName(QStringLiteral("search_btn"));
    search_btn->setCursor(Qt::PointingHandCursor);
    options->addWidget(checkBox);
    options->addStretch();
    options->addWidget(search_btn);
    sso->addLayout(options);
    sso->addStretch();
    stackedWidget->addWidget(page_2);
    body->addWidget(stackedWidget, 1);

    // Bottom: Back alone, or Continue and Back.
    stackedWidget_2 = new QStackedWidget(content_frame);
    stackedWidget_2->setObjectName(QStringLiteral("stackedWidget_2"));
    auto *page_4 = new QWidget;
    page_4->setObjectName(QStringLiteral("page_4"));
    auto *backRow = new QHBoxLayout(page_4);
    backRow->setContentsMargins(0, 0, 0, 0);
    back_btn = makeButton(page_4, "back_btn", 36);
    back_btn->setMaximumWidth(50);
    back_btn->setIcon(QIcon(QLatin1String(kBackIcon)));
    back_btn->setIconSize(QSize(16, 16));
    backRow->addWidget(back_btn);
    backRow->addStretch();
    stackedWidget_2->addWidget(page_4);
    auto *page_5 = new QWidget;
    page_5->setObjectName(QStringLiteral("page_5"));
    auto *continueRows = new QVBoxLayout(page_5);
    continueRows->setContentsMargins(0, 0, 0, 0);
    continueRows->setSpacing(12);
    continue_btn = makeButton(page_5, "continue_btn", 36);
    back_btn_2 = makeButton(page_5, "back_btn_2", 36);
    continueRows->addWidget(continue_btn);
    continueRows->addWidget(back_btn_2);
    stackedWidget_2->addWidget(page_5);
    stackedWidget_2->setFixedHeight(84);
    body->addWidget(stackedWidget_2);
    layout->addLayout(body, 1);
}

void ThirdLoginWindow::_retranslate()
{
    third_login_btn->setText(tr("使用认证机构登录"));
    sso_login_btn->setText(tr("使用SSO登录"));
    checkBox->setText(tr("记住企业域名"));
    search_btn->setText(tr("查找我的企业域名"));
    back_btn->setText(tr("返回"));
    continue_btn->setText(tr("继续"));
    back_btn_2->setText(tr("返回"));
    // The texts that follow the page.
    setWindowTitle(tr(m_titleSource));
    const bool emailMode = _isEmailMode();
    switch (stackedWidget->currentIndex()) {
    case PageAuthority:
        subtitle->setText(tr(kSubtitleAuthority));
        break;
    case PageSso:
        subtitle->setText(tr(emailMode ? kSubtitleSearch : kSubtitleSso));
        break;
    default:
        subtitle->setText(tr(kTitleOther));
        break;
    }
    sso_lineedit->setPlaceholderText(tr(emailMode ? kPlaceholderEmail : kPlaceholderDomain));
    if (m_errorSource)
        error_label->setText(tr(m_errorSource));
}

void ThirdLoginWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && third_login_btn)
        _retranslate();
    BaseFramelessWidget::changeEvent(event);
}

void ThirdLoginWindow::on_third_login_btn_clicked()
{
    stackedWidget->setCurrentIndex(PageAuthority);
    stackedWidget_2->setCurrentIndex(BottomContinue);
    m_titleSource = kTitleAuthority;
    setWindowTitle(tr(m_titleSource));
    subtitle->setText(tr(kSubtitleAuthority));
    continue_btn->setEnabled(!authorities.empty());
}

void ThirdLoginWindow::on_sso_login_btn_clicked()
{
    stackedWidget->setCurrentIndex(PageSso);
    stackedWidget_2->setCurrentIndex(BottomContinue);
    m_titleSource = kTitleSso;
    setWindowTitle(tr(m_titleSource));
    subtitle->setText(tr(kSubtitleSso));
    continue_btn->setEnabled(!sso_lineedit->text().isEmpty());
    sso_lineedit->clearFocus();
}

void ThirdLoginWindow::on_back_btn_2_clicked()
{
    hideCompanyList();
    if (stackedWidget->currentIndex() == PageSso && _isEmailMode()) {
        setEmailSearchMode(false);
        KyCache *cache = KyCache::instance();
        if (cache->getBool(KyCacheKeys::loginSso_RememberDomain(), false))
            sso_lineedit->setText(cache->getString(KyCacheKeys::loginSso_Domain()));
        return;
    }
    stackedWidget->setCurrentIndex(PageChoice);
    stackedWidget_2->setCurrentIndex(BottomBack);
    subtitle->setText(tr(kTitleOther));
}

void ThirdLoginWindow::on_search_btn_clicked()
{
    setEmailSearchMode(true);
}

void ThirdLoginWindow::windowClose()
{
    const QPoint pos = frameGeometry().topLeft();
    // The receiver deletes this window in its handler: nothing after the emit.
    emit sigThirdLoginWindowClose(false, pos);
}

void ThirdLoginWindow::getThirdCompanyInfoResult(std::vector<KyThirdPlatformInfo> result)
{
    authorities = std::move(result);
    // The rows follow every answer, not only the first.
    if (m_companyModel)
        _fillCompanyModel();
    if (authorities.empty())
        return;
    company_name_lineedit->setText(utf8(authorities.front().displayName));
    m_selectedAuthority = authorities.front();
    if (stackedWidget->currentIndex() == PageAuthority)
        continue_btn->setEnabled(true);
}

void ThirdLoginWindow::getSSOInfoResult(KySSOInfo info, QString errorInfo)
{
    const bool emailMode = _isEmailMode();
    if (!errorInfo.isEmpty()) {
        _showError(emailMode ? kErrorNoDomain : kErrorInvalidDomain);
        return;
    }
    if (emailMode) {
        setEmailSearchMode(false);
        sso_lineedit->setText(utf8(info.domain));
        return;
    }
    const QUrl address(utf8(info.url));
    if (info.openMode != kOpenEmbedded) {
        KyWebGuard::openExternally(address, "ThirdLoginWindow::getSSOInfoResult");
        m_browserSignInOpened = true;
        return;
    }
    // One sign-on window at a time: the redirect must close the window the user signs in with.
    _closeWebWindow();
    m_ssoWebWindow = new H5LoadWidget(nullptr, false);
    m_ssoWebWindow->show();
    m_ssoWebWindow->load(address);
}

void ThirdLoginWindow::_showError(const char *source)
{
    m_errorSource = source;
    error_label->setText(tr(source));
    error_label->show();
}

void ThirdLoginWindow::on_arrow_btn_clicked()
{
    if (m_companyList && m_companyList->isVisible()) {
        hideCompanyList();
        return;
    }
    if (!m_companyList) {
        m_companyModel = new QStandardItemModel(this);
        m_companyList = new QListView(this);
        m_companyList->setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kListStyleSheet)));
        m_companyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_companyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_companyList->setModel(m_companyModel);
        m_companyList->setItemDelegate(new ThirdLoginCompanyItem(this));
        _fillCompanyModel();
        connect(m_companyList, &QListView::clicked, this, &ThirdLoginWindow::listViewClicked);
    }
    auto *shadow = new QGraphicsDropShadowEffect(m_companyList);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(kShadowBlur);
    shadow->setColor(QColor(0, 0, 0, kShadowAlpha));
    m_companyList->setGraphicsEffect(shadow);
    const QPoint topLeft = third_frame->mapTo(this, QPoint(0, 0));
    m_companyList->setGeometry(topLeft.x(), topLeft.y() + third_frame->height(), third_frame->width(), kListHeight);
    m_companyList->show();
    m_companyList->raise();
    arrow_btn->setIcon(QLatin1String(kArrowUp));
    arrow_btn->setHoverIcon(QLatin1String(kArrowUpHover));
}

void ThirdLoginWindow::_fillCompanyModel()
{
    m_companyModel->clear();
    for (const KyThirdPlatformInfo &authority : authorities) {
        auto *item = new QStandardItem(utf8(authority.displayName));
        item->setData(QVariant::fromValue(authority), kRecordRole);
        m_companyModel->appendRow(item);
    }
    if (m_companyModel->rowCount() > 0)
        m_companyList->setCurrentIndex(m_companyModel->index(0, 0));
}

void ThirdLoginWindow::listViewClicked(QModelIndex index)
{
    const int row = index.row();
    if (row >= 0 && row < static_cast<int>(authorities.size())) {
        const KyThirdPlatformInfo &authority = authorities[static_cast<size_t>(row)];
        company_name_lineedit->setText(utf8(authority.displayName));
        m_selectedAuthority = authority;
    }
    hideCompanyList();
}

void ThirdLoginWindow::on_continue_btn_clicked()
{
    switch (stackedWidget->currentIndex()) {
    case PageAuthority:
        KyWebGuard::openExternally(QUrl(utf8(m_selectedAuthority.loginUrl)),
                                   "ThirdLoginWindow::on_continue_btn_clicked");
        m_browserSignInOpened = true;
        break;
    case PageSso: {
        const QString text = sso_lineedit->text();
        const bool isEmail = isEmailAddress(text);
        if (_isEmailMode()) {
            if (isEmail)
                PyxaSdkAdaptor::getInstance()->getSSOInfoWithEmail(text.toUtf8().constData());
            else
                _showError(kErrorNoDomain);
            break;
        }
        if (KyCache::instance()->getBool(KyCacheKeys::loginSso_RememberDomain(), false))
            KyCache::instance()->set(text, KyCacheKeys::loginSso_Domain());
        if (isEmail) {
            _showError(kErrorInvalidDomain);
        } else {
            m_errorSource = nullptr;
            error_label->clear();
            error_label->hide();
            PyxaSdkAdaptor::getInstance()->getSSOInfoWithEmail(text.toUtf8().constData());
        }
        break;
    }
    default:
        break;
    }
}

void ThirdLoginWindow::onThirdLogin(QString url)
{
    if (!url.contains(QLatin1String(kRedirect)))
        return;
    // Every page of the default profile reaches the scheme handler: only the sign-on this window opened, while its
    // window is open, may sign in.
    if (!m_ssoWebWindow || !m_ssoWebWindow->isVisible()) {
        logMessage("UI", 2, "sso: %s ignored, no sign-on window open", "ThirdLoginWindow::onThirdLogin");
        return;
    }
    // Decoded, so a padded or escaped code reaches the service as the identity provider issued it.
    const QUrlQuery query{QUrl(url)};
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    _closeWebWindow();
    logMessage("UI", 2, "sso: %s", "ThirdLoginWindow::onThirdLogin");
    PyxaSdkAdaptor::getInstance()->SSOLogin(code.toUtf8().constData(), type.toUtf8().constData());
    const QPoint pos = frameGeometry().topLeft();
    // The receiver deletes this window in its handler: nothing after the emit.
    emit sigThirdLoginWindowClose(true, pos);
}

void ThirdLoginWindow::onSSOLineTextChanged(QString text)
{
    continue_btn->setEnabled(!text.isEmpty());
}

void ThirdLoginWindow::mousePressEvent(QMouseEvent *event)
{
    hideCompanyList();
    BaseFramelessWidget::mousePressEvent(event);
}

void ThirdLoginWindow::resizeEvent(QResizeEvent *event)
{
    BaseFramelessWidget::resizeEvent(event);
    hideCompanyList();
}

void ThirdLoginWindow::hideCompanyList()
{
    if (!m_companyList)
        return;
    m_companyList->hide();
    arrow_btn->setIcon(QLatin1String(kArrowDown));
    arrow_btn->setHoverIcon(QLatin1String(kArrowDownHover));
}

bool ThirdLoginWindow::isEmailAddress(QString text)
{
    static const QRegularExpression email(
        QStringLiteral("^[a-zA-Z0-9_-][+.a-zA-Z0-9_-]*@[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$"));
    return email.match(text).hasMatch();
}

void ThirdLoginWindow::setEmailSearchMode(bool byEmail)
{
    checkBox->setVisible(!byEmail);
    search_btn->setVisible(!byEmail);
    sso_lineedit->setPlaceholderText(tr(byEmail ? kPlaceholderEmail : kPlaceholderDomain));
    subtitle->setText(tr(byEmail ? kSubtitleSearch : kSubtitleSso));
    sso_lineedit->clear();
    m_errorSource = nullptr;
    error_label->hide();
}

bool ThirdLoginWindow::_isEmailMode() const
{
    // Hidden by e-mail mode only; isHidden also holds while the window itself is not shown.
    return search_btn->isHidden();
}

void ThirdLoginWindow::_closeWebWindow()
{
    if (!m_ssoWebWindow)
        return;
    m_ssoWebWindow->close();
    m_ssoWebWindow->deleteLater();
    m_ssoWebWindow = nullptr;
}

void ThirdLoginWindow::_onActionServerConfig()
{
    auto *dialog = new ServerConfigDialog;
    dialog->exec();
    delete dialog;
}

void ThirdLoginWindow::_onActionProxy()
{
    if (!m_proxyDialog) {
        m_proxyDialog = new ProxyDialog;
        m_proxyDialog->exec();
        return;
    }
    m_proxyDialog->show();
}
