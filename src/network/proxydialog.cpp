/*
 * Lets the user edit, test and store three independent proxy sections, one per tab: HTTP, media
 * forwarding and SOCKS5. The constructor builds the form, loads the stored record or the cloud
 * preset into m_settings and fills the tabs from it. Picking a drop-down entry changes just the
 * pending selection and the fields of that tab. OK copies its tab into m_settings, stores the
 * record, hands the section to the SDK, hides the dialog and asks for a restart. A SOCKS5 test
 * works on the field contents and ends with an SDK answer or a timeout.
 */
#include "proxydialog.h"

#include "apputils.h"
#include "baselineedit.h"
#include "basepullwidget.h"
#include "dialogtitlebar.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyprogresshud.h"
#include "kyseam.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "proxyalert.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"
#include "json/jsonhelper.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_Proxy.qss";
const char kHostPlaceholder[] = "proxy.example.com";
const char kPortPlaceholder[] = "5000";
constexpr int kFieldHeight = 32;
constexpr int kButtonWidth = 80;
constexpr int kMinHeight = 388;
constexpr int kRowHeight = 32;
constexpr int kPullPadding = 9;
// Heights of the row with the credentials check box. The loose one has room for the 32 px test
// button beside the box; the tight one is used while that button is hidden.
constexpr int kAuthRowTight = 17;
constexpr int kAuthRowLoose = 32;
constexpr int kAuthClickMs = 100;
constexpr int kStoreLogLine = 244;
constexpr int kMaxPort = 65535;
// These names are both the object names of the three selectors and the keys by which showListView
// and _onListClicked tell them apart, so both uses must keep sharing the constants.
const char kHttpSelector[] = "cmd_type";
const char kUdpSelector[] = "le_type_udp";
const char kSocks5Selector[] = "le_type_socks5";

KySeam<ProxyDialog::Rebooter> g_rebooter;

// Decimal ports 1-65535 only: a leading zero, a letter or a sixth digit cannot be typed.
class PortValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // Works on the whole text after each edit. Empty input is Intermediate so that the field can
    // be cleared. "65535" is Acceptable, while "65536" has five digits but exceeds kMaxPort and is
    // refused.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        if (input.startsWith(QLatin1Char('0')))
            return Invalid;
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        }
        // The length test has to come first: toInt gives 0 for a number too big for an int, so a
        // long run of digits would otherwise pass the comparison with kMaxPort.
        return input.size() <= 5 && input.toInt() <= kMaxPort ? Acceptable : Invalid;
    }
};

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QString::fromLatin1(key));
}

// Port 0 stands for no port and becomes an empty text, so the field shows its placeholder and
// _updateOkButtons counts it as missing; 5000 becomes "5000".
QString portText(int port)
{
    return port == 0 ? QString() : QString::number(port);
}

// The HTTP section goes to the SDK and becomes the application proxy, which the embedded browser uses too.
void applyHttpSection(const ProxySettings &settings, const char *caller)
{
    // The UTF-8 bytes are kept in a local because the log call below takes a raw pointer into
    // them. settings.type is not looked at here: whether the section should be applied is up to
    // the caller.
    const QByteArray host = settings.host.toUtf8();
    PyxaSDK::KyNetProxy proxy;
    proxy.host = PyxaSDK::KyString(host.toStdString());
    proxy.port = settings.port;
    PyxaSdkAdaptor::getInstance()->setProxy(PyxaSDK::KyProxyType_HTTP, proxy);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.host, quint16(settings.port)));
    logMessage("UI", 2, "%s set webengineView proxy,add:%s  port:%d", caller, host.constData(), settings.port);
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

BaseLineEdit *makeField(QWidget *parent, const char *name)
{
    auto *field = new BaseLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedHeight(kFieldHeight);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(kButtonWidth, kFieldHeight);
    return button;
}

// The bottom row of a tab: the restart warning, OK and cancel.
QWidget *makeButtonRow(QWidget *parent, const char *name, QLabel *&warning, const char *warningName, QPushButton *&ok,
                       const char *okName, QPushButton *&cancel, const char *cancelName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    warning = makeLabel(row, warningName);
    // What is left of the dialog width after two 24 px tab margins, two 80 px buttons and 16 px
    // for the gaps, that is kWidth - 224. A fixed width also matters to _retranslateForm, which
    // wraps the notice by label->width() before any layout has run.
    warning->setFixedWidth(ProxyDialog::kWidth - 2 * 24 - 2 * kButtonWidth - 2 * 8);
    warning->setWordWrap(true);
    ok = makeButton(row, okName);
    cancel = makeButton(row, cancelName);
    layout->addWidget(warning, 1);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    return row;
}

QVBoxLayout *makeTabLayout(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    // The 24 px side margins are also counted in the fixed widths of label_error and the warning
    // labels; change them together.
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);
    return layout;
}
} // namespace

void ProxyDialog::setRebooter(Rebooter rebooter)
{
    g_rebooter.set(std::move(rebooter));
}

ProxyDialog::ProxyDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ProxyDialog"));
    // 1. The form, its texts, style and title bar.
    _setupForm();
    // Needs the widgets from _setupForm. The stored record is not loaded yet, so the selector
    // texts set here are replaced by the _init methods in step 6.
    _retranslateForm();
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setTitleBar(title);
    setWindowTitle(UIConfig::instance()->appName());

    // 2. Placeholders, validators, closing and the disabled OK and test buttons.
    for (BaseLineEdit *host : {le_host, le_host_udp, le_host_socks5})
        host->setPlaceholderText(QString::fromLatin1(kHostPlaceholder));
    for (BaseLineEdit *port : {le_port, le_port_udp, le_port_socks5}) {
        port->setPlaceholderText(QString::fromLatin1(kPortPlaceholder));
        // The field is the parent of its validator and deletes it; QLineEdit itself does not take
        // ownership.
        port->setValidator(new PortValidator(port));
    }
    le_pwd_socks5->setEchoMode(QLineEdit::Password);
    bt_cancel_socks5->setFocusPolicy(Qt::NoFocus);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton *cancel : {bt_cancel, bt_cancel_udp, bt_cancel_socks5})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // They stay disabled until a host and a port are present. The text signals connected in step 4
    // drive that, so the stored values must be filled in after those connections, as step 6 does.
    for (QPushButton *button : {bt_ok, bt_ok_udp, bt_ok_socks5, btn_test_socks5, btn_test_socks5_2})
        button->setEnabled(false);

    // 3. The selectors as drop-downs; the media fields start hidden; SOCKS5 off sets the closed size.
    for (BaseLineEdit *selector : {cmd_type, le_type_udp, le_type_socks5}) {
        connect(selector, &BaseLineEdit::clicked, this, &ProxyDialog::showListView);
        connect(selector, &BaseLineEdit::actionClicked, this, &ProxyDialog::showListView);
        _setupTypeSelector(selector);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{label_host_udp, le_host_udp, label_port_udp, le_port_udp})
        w->hide();
    // Besides hiding the SOCKS5 fields, this gives m_sizeState its first value through _applySize,
    // which mouseReleaseEvent later relies on.
    onCmbTypeSocks5Changed(0);

    // 4. Text changes and buttons.
    connect(le_host, &QLineEdit::textChanged, this, &ProxyDialog::onLE1Edit);
    connect(le_port, &QLineEdit::textChanged, this, &ProxyDialog::onLE2Edit);
    connect(le_host_udp, &QLineEdit::textChanged, this, &ProxyDialog::onUdpHostTextChanged);
    connect(le_port_udp, &QLineEdit::textChanged, this, &ProxyDialog::onUdpPortTextChanged);
    connect(le_host_socks5, &QLineEdit::textChanged, this, &ProxyDialog::onSocks5HostTextChanged);
    connect(le_port_socks5, &QLineEdit::textChanged, this, &ProxyDialog::onSocks5PortTextChanged);
    connect(bt_ok, &QPushButton::clicked, this, &ProxyDialog::onBTOKClicked);
    connect(bt_ok_udp, &QPushButton::clicked, this, &ProxyDialog::onUdpOkBtnClicked);
    connect(bt_ok_socks5, &QPushButton::clicked, this, &ProxyDialog::onSocks5OkBtnClicked);
    connect(btn_test_socks5, &QPushButton::clicked, this, &ProxyDialog::onSocks5TestBtnClicked);
    connect(btn_test_socks5_2, &QPushButton::clicked, this, &ProxyDialog::onSocks5TestBtnClicked);
    // clicked is used and not toggled, so a setChecked call does not change the layout.
    // _initSocks5Tab depends on this difference.
    connect(cb_auth_socks5, &QCheckBox::clicked, this, &ProxyDialog::onSocks5AuthStateChanged);
    // Connected before step 6 so that the tab switches made by the _init methods also set the
    // matching height.
    connect(tabWidget, &QTabWidget::currentChanged, this, &ProxyDialog::onTabIndexChanged);

    // 5. The HTTP fields start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{label_host, le_host, label_port, le_port, label_error})
        w->hide();

    // 6. The stored record fills the tabs; the last tab with an active section ends up current.
    _getCacheForProxy(m_settings);
    _initHttpTab();
    _initUdpTab();
    _initSocks5Tab();

    // 7. The busy overlay of the SOCKS5 test.
    m_hud = new KyProgressHUD(widget_4);
    m_hud->setMessage(tr("正在测试…"));
    m_hud->setDimmed(true);
    m_testTimer = new QTimer(this);
    m_testTimer->setSingleShot(true);
    connect(m_testTimer, &QTimer::timeout, this, [this] {
        // Covers a timeout that is delivered although the test has already ended.
        if (!m_testPending)
            return;
        // The SDK still owes an answer for this test; it is dropped when it comes.
        ++m_lateAnswers;
        _finishTest();
        _showTestFailure(QStringLiteral("SOCK_ERROR_TIMEOUT"));
    });

    // 8. The SDK's test answer arrives queued from its thread.
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigSocksProxyValidateCompleted, this,
            &ProxyDialog::_onSocksValidateCompleted);
}

ProxyDialog::~ProxyDialog()
{
    _closePullList();
}

// Null when no list exists. A list that was hidden by a second click on its selector still exists
// and is returned.
BasePullWidget *ProxyDialog::pullList() const
{
    return m_pullList.data();
}

// Applies the saved sections to the SDK from a fresh ProxySettings, without touching m_settings or
// any widget. The sections are checked one by one, so HTTP, media and SOCKS5 can all be applied in
// one call, and a section that is switched off is skipped without resetting anything.
void ProxyDialog::setProxyFormCache()
{
    ProxySettings settings;
    _getCacheForProxy(settings);
    if (settings.type == 1 || settings.type == 2)
        applyHttpSection(settings, "ProxyDialog::setProxyFormCache");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (settings.udpType == 1)
        adaptor->setMediaProxy(settings.udpHost, QString::number(settings.udpPort));
    if (settings.socks5Type == 1)
        adaptor->setSocksProxyParam(settings.socks5Host, QString::number(settings.socks5Port), settings.username,
                                    settings.password);
}

void ProxyDialog::_getCacheForProxy(ProxySettings &settings)
{
    // A non-empty stored record wins as a whole; its sections are not mixed with those of the
    // cloud preset. With neither source the caller's settings stay as they were passed in.
    const QString stored = KyCache::instance()->getString(KyCacheKeys::settingProxy());
    if (!stored.isEmpty()) {
        // Text that is not JSON parses to an empty map: the defaults, and the cloud keys are not consulted.
        settings = ProxySettings::fromVariantMap(JsonHelper::parse(stored).toMap());
        return;
    }

    // A deployment's preset; it is used as read and never written back.
    const QString kind = cloudValue("proxyType");
    if (kind.isEmpty() || kind == QLatin1String("none"))
        return;
    const QString host = cloudValue("proxyHost");
    const int port = ProxySettings::portFromText(cloudValue("proxyPort"));
    const QString username = cloudValue("proxyUsername");
    const QString password = cloudValue("proxyPassword");
    if (kind == QLatin1String("http")) {
        settings.type = 1;
        settings.host = host;
        settings.port = port;
    } else if (kind == QLatin1String("system")) {
        // The preset's host and port are not used for this kind; they come from the system. If the
        // lookup fails, type is still 2 and the host and port keep the values the caller passed
        // in.
        settings.type = 2;
        QNetworkProxy system;
        if (AppUtils::systemProxyFor(system)) {
            settings.host = system.hostName();
            settings.port = system.port();
        }
    } else if (kind == QLatin1String("socks5")) {
        settings.socks5Type = 1;
        settings.socks5Host = host;
        settings.socks5Port = port;
        settings.username = username;
        settings.password = password;
        // Both parts are needed to switch authentication on. With a user name but no password the
        // name is still copied, yet authChecked is false.
        settings.authChecked = !username.isEmpty() && !password.isEmpty();
    }
}

// Maps an SDK error code to a translated reason. "OK" is not listed because
// _onSocksValidateCompleted handles it before asking, and an unlisted code gives an empty string.
QString ProxyDialog::socksReason(const QString &code)
{
    if (code == QLatin1String("SOCK_ERROR_NETWORK"))
        return tr("网络问题");
    if (code == QLatin1String("SOCK_ERROR_AUTH_METHOD"))
        return tr("认证方式错误");
    if (code == QLatin1String("SOCK_ERROR_USER_PASSWORD"))
        return tr("请检查用户名或密码是否正确");
    if (code == QLatin1String("SOCK_ERROR_SERVER_REFUSED"))
        return tr("服务器拒绝了请求");
    if (code == QLatin1String("SOCK_ERROR_TIMEOUT"))
        return tr("连接超时");
    if (code == QLatin1String("SOCK_ERROR_UNKNOWN"))
        return tr("未知错误");
    return QString();
}

QString ProxyDialog::_socksErrorText(const QString &code)
{
    return tr("代理连接测试失败") + QStringLiteral(", ") + socksReason(code);
}

void ProxyDialog::_setupForm()
{
    // Minimum and maximum share kWidth, so only the height can vary. Every resize in _applySize is
    // held between these two heights, so a new size state outside them needs new limits too.
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(kWidth, kHeightWithAuth);
    resize(kWidth, kHeightWithAuth);
    auto *root = new QVBoxLayout(this);
    // The dialog's height follows sizeState, not the tallest tab.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The helper also sets lb_title and bt_close, which _retranslateForm and the constructor use
    // afterwards.
    title = buildDialogTitleBar(this, "title", lb_title, "lb_title", bt_close, "bt_close");
    root->addWidget(title);

    widget_4 = new QWidget(this);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    auto *body = new QVBoxLayout(widget_4);
    body->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(widget_4);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    body->addWidget(tabWidget);
    root->addWidget(widget_4, 1);

    // Tab 0: the HTTP proxy.
    tab_proxy = new QWidget;
    tab_proxy->setObjectName(QStringLiteral("tab_proxy"));
    QVBoxLayout *http = makeTabLayout(tab_proxy);
    label_proxy = makeLabel(tab_proxy, "label_proxy");
    cmd_type = makeField(tab_proxy, kHttpSelector);
    label_host = makeLabel(tab_proxy, "label_host");
    le_host = makeField(tab_proxy, "le_host");
    label_port = makeLabel(tab_proxy, "label_port");
    le_port = makeField(tab_proxy, "le_port");
    label_error = makeLabel(tab_proxy, "label_error");
    // The fixed width gives the label its final width before the first layout, which
    // elideForWidget needs when _retranslateForm runs in the constructor.
    label_error->setFixedWidth(kWidth - 2 * 24);
    label_error->setWordWrap(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{label_proxy, cmd_type, label_host, le_host, label_port, le_port, label_error})
        http->addWidget(w);
    http->addStretch();
    http->addWidget(
        makeButtonRow(tab_proxy, "widget_2", label_warning, "label_warning", bt_ok, "bt_ok", bt_cancel, "bt_cancel"));
    // The tabs are added without text, and _retranslateForm names them by index. The order 0, 1, 2
    // is also relied on by the _init methods and by onTabIndexChanged.
    tabWidget->addTab(tab_proxy, QString());

    // Tab 1: the media forwarding address.
    tab_udp = new QWidget;
    tab_udp->setObjectName(QStringLiteral("tab_udp"));
    QVBoxLayout *udp = makeTabLayout(tab_udp);
    label_proxy_udp = makeLabel(tab_udp, "label_proxy_udp");
    le_type_udp = makeField(tab_udp, kUdpSelector);
    label_host_udp = makeLabel(tab_udp, "label_host_udp");
    le_host_udp = makeField(tab_udp, "le_host_udp");
    label_port_udp = makeLabel(tab_udp, "label_port_udp");
    le_port_udp = makeField(tab_udp, "le_port_udp");
    for (QWidget *w : std::initializer_list<QWidget *>{label_proxy_udp, le_type_udp, label_host_udp, le_host_udp,
                                                       label_port_udp, le_port_udp})
        udp->addWidget(w);
    udp->addStretch();
    udp->addWidget(makeButtonRow(tab_udp, "widget_3", label_warning_udp, "label_warning_udp", bt_ok_udp, "bt_ok_udp",
                                 bt_cancel_udp, "bt_cancel_udp"));
    tabWidget->addTab(tab_udp, QString());

    // Tab 2: SOCKS5, with the credentials block and a test button in either place.
    tab_socks5 = new QWidget;
    tab_socks5->setObjectName(QStringLiteral("tab_socks5"));
    QVBoxLayout *socks5 = makeTabLayout(tab_socks5);
    label_proxy_socks5 = makeLabel(tab_socks5, "label_proxy_socks5");
    le_type_socks5 = makeField(tab_socks5, kSocks5Selector);
    label_host_socks5 = makeLabel(tab_socks5, "label_host_socks5");
    le_host_socks5 = makeField(tab_socks5, "le_host_socks5");
    label_port_socks5 = makeLabel(tab_socks5, "label_port_socks5");
    le_port_socks5 = makeField(tab_socks5, "le_port_socks5");

    // This row holds the check box and the second test button. It stays in the layout when SOCKS5
    // is off; the two widgets inside it are hidden one by one instead.
    wgt_auth_test_socks5 = new QWidget(tab_socks5);
    wgt_auth_test_socks5->setObjectName(QStringLiteral("wgt_auth_test_socks5"));
    wgt_auth_test_socks5->setFixedHeight(kAuthRowLoose);
    auto *authRow = new QHBoxLayout(wgt_auth_test_socks5);
    authRow->setContentsMargins(0, 0, 0, 0);
    cb_auth_socks5 = new QCheckBox(wgt_auth_test_socks5);
    cb_auth_socks5->setObjectName(QStringLiteral("cb_auth_socks5"));
    btn_test_socks5_2 = makeButton(wgt_auth_test_socks5, "btn_test_socks5_2");
    authRow->addWidget(cb_auth_socks5);
    authRow->addStretch();
    authRow->addWidget(btn_test_socks5_2);

    wgt_auth_socks5 = new QWidget(tab_socks5);
    wgt_auth_socks5->setObjectName(QStringLiteral("wgt_auth_socks5"));
    auto *auth = new QVBoxLayout(wgt_auth_socks5);
    auth->setContentsMargins(0, 0, 0, 0);
    auth->setSpacing(8);
    label_username_socks5 = makeLabel(wgt_auth_socks5, "label_username_socks5");
    le_username_socks5 = makeField(wgt_auth_socks5, "le_username_socks5");
    label_pwd_socks5 = makeLabel(wgt_auth_socks5, "label_pwd_socks5");
    le_pwd_socks5 = makeField(wgt_auth_socks5, "le_pwd_socks5");
    // The first test button sits inside the credentials block, so it appears and disappears with
    // wgt_auth_socks5. The other button is toggled the opposite way, which leaves one of the two
    // on show while SOCKS5 is on.
    auto *widget_6 = new QWidget(wgt_auth_socks5);
    widget_6->setObjectName(QStringLiteral("widget_6"));
    auto *testRow = new QHBoxLayout(widget_6);
    testRow->setContentsMargins(0, 0, 0, 0);
    btn_test_socks5 = makeButton(widget_6, "btn_test_socks5");
    testRow->addStretch();
    testRow->addWidget(btn_test_socks5);
    for (QWidget *w : std::initializer_list<QWidget *>{label_username_socks5, le_username_socks5, label_pwd_socks5,
                                                       le_pwd_socks5, widget_6})
        auth->addWidget(w);

    for (QWidget *w :
         std::initializer_list<QWidget *>{label_proxy_socks5, le_type_socks5, label_host_socks5, le_host_socks5,
                                          label_port_socks5, le_port_socks5, wgt_auth_test_socks5, wgt_auth_socks5})
        socks5->addWidget(w);
    socks5->addStretch();
    socks5->addWidget(makeButtonRow(tab_socks5, "widget_5", label_warning_socks5, "label_warning_socks5", bt_ok_socks5,
                                    "bt_ok_socks5", bt_cancel_socks5, "bt_cancel_socks5"));
    tabWidget->addTab(tab_socks5, QString());
}

void ProxyDialog::_retranslateForm()
{
    const QString settingsTitle = tr("代理设置");
    for (QLabel *label : {lb_title, label_proxy, label_proxy_udp, label_proxy_socks5})
        label->setText(settingsTitle);
    tabWidget->setTabText(0, settingsTitle);
    tabWidget->setTabText(1, tr("UDP端口转发"));
    tabWidget->setTabText(2, tr("SOCKS5代理"));
    for (QLabel *label : {label_host, label_host_udp, label_host_socks5})
        label->setText(tr("主机名"));
    for (QLabel *label : {label_port, label_port_udp, label_port_socks5})
        label->setText(tr("端口"));
    // Long texts are broken into lines that fit their labels.
    label_error->setText(AppUtils::elideForWidget(label_error, tr("同步代理设置失败，请检查浏览器代理设置后重试")));
    // The notice breaks between its clauses, never inside a word.
    const QString warning = tr("更改代理设置后，客户端会自动重启");
    for (QLabel *label : {label_warning, label_warning_udp, label_warning_socks5}) {
        // Applies the style sheet's font to the label first. Without it fontMetrics() could still
        // describe the default font, and the line breaks would be computed for the wrong text
        // width.
        label->ensurePolished();
        label->setText(AppUtils::wrapAtClauses(warning, label->fontMetrics(), label->width()));
    }
    for (QPushButton *ok : {bt_ok, bt_ok_udp, bt_ok_socks5})
        ok->setText(tr("确认"));
    for (QPushButton *cancel : {bt_cancel, bt_cancel_udp, bt_cancel_socks5})
        cancel->setText(tr("取消"));
    cb_auth_socks5->setText(tr("鉴权认证"));
    btn_test_socks5->setText(tr("测试"));
    btn_test_socks5_2->setText(tr("测试"));
    label_username_socks5->setText(tr("用户名"));
    label_pwd_socks5->setText(tr("密码"));
    // The texts follow the pending selections and not m_settings, so a choice that has not been
    // confirmed with OK survives a language change.
    cmd_type->setText(_selectorText(m_httpSelection));
    le_type_udp->setText(_selectorText(m_udpSelection));
    le_type_socks5->setText(_selectorText(m_socks5Selection));
}

// The index means the same everywhere: the row in the drop-down list, the pending selection and
// the stored type. Value 2 is offered on the HTTP tab alone. Any other value gives an empty text.
QString ProxyDialog::_selectorText(int index)
{
    switch (index) {
    case 0:
        return tr("不使用代理");
    case 1:
        return tr("手动");
    case 2:
        return tr("同步默认浏览器代理");
    default:
        return QString();
    }
}

void ProxyDialog::_setupTypeSelector(BaseLineEdit *selector)
{
    selector->setDropDownStyle();
    selector->setActionVisible(true);
}

void ProxyDialog::_initHttpTab()
{
    m_httpSelection = m_settings.type;
    cmd_type->setText(_selectorText(m_settings.type));
    // With no HTTP proxy the fields remain as the constructor hid them and the current tab is left
    // alone.
    if (m_settings.type == 0)
        return;
    tabWidget->setCurrentIndex(0);
    onCmbTypeChanged(m_settings.type);
    // For type 2 onCmbTypeChanged has just filled the fields from the system's current proxy. The
    // stored values replace them here, so the fields show the same host and port that _changeProxy
    // applies from m_settings.
    le_host->setText(m_settings.host);
    le_port->setText(portText(m_settings.port));
    // Opening the dialog applies the stored HTTP proxy again.
    _changeProxy();
}

void ProxyDialog::_initUdpTab()
{
    m_udpSelection = m_settings.udpType;
    // Type 1 is shown as manual and every other value as no proxy, since this section has no third
    // choice.
    le_type_udp->setText(_selectorText(m_settings.udpType == 1 ? 1 : 0));
    if (m_settings.udpType == 0)
        return;
    tabWidget->setCurrentIndex(1);
    onCmbTypeUDPChanged(m_settings.udpType);
    le_host_udp->setText(m_settings.udpHost);
    le_port_udp->setText(portText(m_settings.udpPort));
}

void ProxyDialog::_initSocks5Tab()
{
    // Must be set before setCurrentIndex: the tab change runs onTabIndexChanged, which picks the
    // height from m_socks5Selection.
    m_socks5Selection = m_settings.socks5Type;
    le_type_socks5->setText(_selectorText(m_settings.socks5Type == 1 ? 1 : 0));
    if (m_settings.socks5Type == 0)
        return;
    tabWidget->setCurrentIndex(2);
    onCmbTypeSocks5Changed(m_settings.socks5Type);
    le_host_socks5->setText(m_settings.socks5Host);
    le_port_socks5->setText(portText(m_settings.socks5Port));
    // The box is set to the opposite and clicked: the click puts it back and lays out the credentials block.
    cb_auth_socks5->setChecked(!m_settings.authChecked);
    // The click follows after 100 ms and emits clicked, which setChecked does not. With
    // authChecked true the box goes to unchecked and then back to checked, and
    // onSocks5AuthStateChanged shows the block and picks size state 2.
    cb_auth_socks5->animateClick(kAuthClickMs);
    le_username_socks5->setText(m_settings.username);
    le_pwd_socks5->setText(m_settings.password);
}

// Writes the complete record. OK on one tab therefore also stores the other two sections as
// m_settings holds them, without edits on those tabs that were not confirmed.
void ProxyDialog::_setCacheForProxy()
{
    logMessage("UI", 2, "line: %d, func: %s", kStoreLogLine, "ProxyDialog::_setCacheForProxy");
    KyCache::instance()->set(JsonHelper::serializeStr(m_settings.toVariantMap()), KyCacheKeys::settingProxy());
}

void ProxyDialog::_changeProxy()
{
    applyHttpSection(m_settings, "ProxyDialog::_changeProxy");
}

// Shows the fields that fit the chosen type and fills them. m_settings is read but not changed, so
// a choice has no lasting effect until OK. Setting the texts also triggers _updateOkButtons
// through textChanged.
void ProxyDialog::onCmbTypeChanged(int index)
{
    const std::initializer_list<QWidget *> fields{label_host, le_host, label_port, le_port};
    switch (index) {
    case 0:
        // The fields are hidden but keep their texts, and _updateOkButtons looks at texts alone. A
        // stored proxy can thus be switched off: its host and port still keep OK enabled.
        for (QWidget *w : fields)
            w->hide();
        label_error->hide();
        break;
    case 1:
        for (QWidget *w : fields)
            w->show();
        le_host->setText(m_settings.host);
        le_port->setText(portText(m_settings.port));
        label_error->hide();
        break;
    case 2: {
        // Cleared before the lookup so that values from the manual choice do not remain if no
        // system proxy is found. In that case the empty fields keep OK disabled while label_error
        // is shown.
        le_host->clear();
        le_port->clear();
        for (QWidget *w : fields)
            w->show();
        QNetworkProxy system;
        if (AppUtils::systemProxyFor(system)) {
            le_host->setText(system.hostName());
            le_port->setText(portText(system.port()));
            label_error->hide();
        } else {
            label_error->show();
        }
        break;
    }
    default:
        break;
    }
}

// Same scheme as the HTTP tab without the system choice: index 1 brings back the confirmed values
// from m_settings, and edits that were not confirmed are overwritten.
void ProxyDialog::onCmbTypeUDPChanged(int index)
{
    const std::initializer_list<QWidget *> fields{label_host_udp, le_host_udp, label_port_udp, le_port_udp};
    if (index == 0) {
        for (QWidget *w : fields)
            w->hide();
    } else if (index == 1) {
        for (QWidget *w : fields)
            w->show();
        le_host_udp->setText(m_settings.udpHost);
        le_port_udp->setText(portText(m_settings.udpPort));
    }
}

void ProxyDialog::onCmbTypeSocks5Changed(int index)
{
    const std::initializer_list<QWidget *> fields{label_host_socks5, le_host_socks5, label_port_socks5, le_port_socks5};
    if (index == 0) {
        for (QWidget *w : fields)
            w->hide();
        cb_auth_socks5->hide();
        btn_test_socks5_2->hide();
        wgt_auth_socks5->hide();
        _applySize(0);
        // Hiding widgets only schedules a new layout; this runs it at once, so the tab matches the
        // new dialog height straight away.
        _relayoutSocks5Tab();
    } else if (index == 1) {
        for (QWidget *w : fields)
            w->show();
        cb_auth_socks5->show();
        btn_test_socks5_2->show();
        le_host_socks5->setText(m_settings.socks5Host);
        le_port_socks5->setText(portText(m_settings.socks5Port));
        le_username_socks5->setText(m_settings.username);
        le_pwd_socks5->setText(m_settings.password);
        if (cb_auth_socks5->isChecked()) {
            _applySize(2);
            wgt_auth_socks5->show();
            btn_test_socks5_2->hide();
            _relayoutSocks5Tab();
        } else {
            // The credentials block needs no hide() here. It starts hidden through the
            // constructor's call with index 0, and unchecking the box hides it again.
            _applySize(1);
        }
    }
}

// Switches between the two SOCKS5 layouts. Checked means size state 2, the credentials block with
// its own test button and a tight check box row; unchecked means size state 1, no block and the
// test button beside the box.
void ProxyDialog::onSocks5AuthStateChanged(bool isChecked)
{
    if (isChecked) {
        _applySize(2);
        wgt_auth_socks5->show();
        btn_test_socks5_2->hide();
        wgt_auth_test_socks5->setFixedHeight(kAuthRowTight);
    } else {
        _applySize(1);
        wgt_auth_socks5->hide();
        btn_test_socks5_2->show();
        wgt_auth_test_socks5->setFixedHeight(kAuthRowLoose);
    }
    _relayoutSocks5Tab();
}

void ProxyDialog::onTabIndexChanged(int index)
{
    // The larger heights are for the SOCKS5 tab with a proxy chosen. On tab 2 with selection 1, a
    // checked box gives state 2 and an unchecked one state 1; with selection 0, or on another tab,
    // the state is 0.
    int state = 0;
    if (index == 2 && m_socks5Selection != 0)
        state = cb_auth_socks5->isChecked() ? 2 : 1;
    _applySize(state);
    // The list belongs to the tab being left. If m_pullList stayed set, a click on another tab's
    // selector would toggle that old list instead of opening its own.
    _closePullList();
}

// sizeState indexes kHeights without a check, so it has to be 0, 1 or 2. It is remembered for
// mouseReleaseEvent.
void ProxyDialog::_applySize(int sizeState)
{
    static constexpr int kHeights[] = {kHeightClosed, kHeightSocks5, kHeightWithAuth};
    m_sizeState = sizeState;
    resize(kWidth, kHeights[sizeState]);
}

void ProxyDialog::_relayoutSocks5Tab()
{
    if (QLayout *layout = tab_socks5->layout())
        layout->activate();
}

// Recomputes the buttons of all three tabs from the field texts; any text-changed slot may call
// it. Only emptiness is tested, so the content of a host is not judged here.
void ProxyDialog::_updateOkButtons()
{
    bt_ok->setEnabled(!le_host->text().isEmpty() && !le_port->text().isEmpty());
    bt_ok_udp->setEnabled(!le_host_udp->text().isEmpty() && !le_port_udp->text().isEmpty());
    const bool socks5 = !le_host_socks5->text().isEmpty() && !le_port_socks5->text().isEmpty();
    // The pending test is part of the condition because the code that fills the fields can run
    // while a test is open. Without it, a text change would enable the buttons that
    // onSocks5TestBtnClicked has just disabled.
    for (QPushButton *button : {bt_ok_socks5, btn_test_socks5, btn_test_socks5_2})
        button->setEnabled(socks5 && !m_testPending);
}

// This slot and the five after it ignore the new text, since _updateOkButtons reads the fields
// itself.
void ProxyDialog::onLE1Edit(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onLE2Edit(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onUdpHostTextChanged(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onUdpPortTextChanged(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onSocks5HostTextChanged(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onSocks5PortTextChanged(QString str)
{
    Q_UNUSED(str)
    _updateOkButtons();
}

void ProxyDialog::onBTOKClicked()
{
    m_settings.type = m_httpSelection;
    m_settings.host = le_host->text();
    m_settings.port = ProxySettings::portFromText(le_port->text());
    // Switching the proxy off also drops the address, so choosing manual later starts from empty
    // fields. The hidden fields may still hold the old text copied above.
    if (m_httpSelection == 0) {
        m_settings.host.clear();
        m_settings.port = 0;
    }
    // m_settings has to be complete by now, as both _changeProxy and _setCacheForProxy read it.
    // Storing comes before _restart so that the restarted client finds the new record.
    _changeProxy();
    _setCacheForProxy();
    hide();
    _restart();
}

void ProxyDialog::onUdpOkBtnClicked()
{
    m_settings.udpType = m_udpSelection;
    m_settings.udpHost = le_host_udp->text();
    m_settings.udpPort = ProxySettings::portFromText(le_port_udp->text());
    if (m_udpSelection == 0) {
        m_settings.udpHost.clear();
        m_settings.udpPort = 0;
    }
    _setCacheForProxy();
    // This is called for the off choice as well: the SDK then gets an empty host and the port text
    // "0", which replaces the address set before.
    PyxaSdkAdaptor::getInstance()->setMediaProxy(m_settings.udpHost, QString::number(m_settings.udpPort));
    hide();
    _restart();
}

void ProxyDialog::onSocks5OkBtnClicked()
{
    m_settings.socks5Type = m_socks5Selection;
    m_settings.socks5Host = le_host_socks5->text();
    m_settings.socks5Port = ProxySettings::portFromText(le_port_socks5->text());
    m_settings.username = le_username_socks5->text();
    m_settings.password = le_pwd_socks5->text();
    m_settings.authChecked = cb_auth_socks5->isChecked();
    // Off clears the whole section including the credentials, so the record written below no
    // longer contains the user name or password.
    if (m_socks5Selection == 0) {
        m_settings.socks5Host.clear();
        m_settings.socks5Port = 0;
        m_settings.username.clear();
        m_settings.password.clear();
        m_settings.authChecked = false;
    }
    _setCacheForProxy();
    PyxaSdkAdaptor::getInstance()->setSocksProxyParam(m_settings.socks5Host, QString::number(m_settings.socks5Port),
                                                      m_settings.username, m_settings.password);
    hide();
    _restart();
}

// Tests what is typed in the fields; m_settings and the stored record are not touched. The test
// stays open until _onSocksValidateCompleted or the timer calls _finishTest, whichever comes
// first.
void ProxyDialog::onSocks5TestBtnClicked()
{
    if (m_testPending)
        return;
    // Set before anything else so that a second click, or a text change reaching _updateOkButtons,
    // already sees a running test.
    m_testPending = true;
    m_hud->showLoading();
    for (QPushButton *button : {bt_ok_socks5, btn_test_socks5, btn_test_socks5_2})
        button->setEnabled(false);
    m_testTimer->start(m_testTimeLimitMs);
    // The byte arrays are named locals because the call gets raw pointers into them, which have to
    // stay valid until it returns.
    const QByteArray host = le_host_socks5->text().toUtf8();
    const QByteArray user = le_username_socks5->text().toUtf8();
    const QByteArray password = le_pwd_socks5->text().toUtf8();
    PyxaSdkAdaptor::getInstance()->validateSocksProxy(
        host.constData(), ProxySettings::portFromText(le_port_socks5->text()), user.constData(), password.constData());
}

void ProxyDialog::_onSocksValidateCompleted(const QString &errorCode)
{
    // Answers carry no test id, so they are matched by order. Say test A times out and the counter
    // becomes 1, then test B starts: the next answer is taken as A's and dropped, the counter
    // returns to 0, and the one after it counts for B.
    if (m_lateAnswers > 0) {
        // The answer of a test that already timed out here.
        --m_lateAnswers;
        return;
    }
    // The adaptor is a shared instance, so its signal can arrive while this dialog has no test
    // open.
    if (!m_testPending)
        return;
    // The test is closed before the result is shown. _showTestFailure blocks in exec(), and the
    // overlay and the timer would otherwise stay active behind the alert.
    _finishTest();
    if (errorCode == QLatin1String("OK"))
        KyToast::instance()->showToast(tr("代理连接测试成功！"), this);
    else
        _showTestFailure(errorCode);
}

void ProxyDialog::_finishTest()
{
    m_testPending = false;
    m_testTimer->stop();
    m_hud->hideLoading();
    for (QPushButton *button : {bt_ok_socks5, btn_test_socks5, btn_test_socks5_2})
        button->setEnabled(true);
}

void ProxyDialog::_showTestFailure(const QString &code)
{
    // The alert has no parent, so nothing else deletes it; the delete after exec() does. exec()
    // runs its own event loop, which means timers and SDK signals can still reach this dialog
    // while the alert is open.
    auto *alert = new ProxyAlert(nullptr);
    m_alert = alert;
    alert->setMessage(_socksErrorText(code));
    alert->exec();
    delete alert;
}

void ProxyDialog::_restart()
{
    // Works on its own copy of the callback. If none was set, nothing is restarted and the dialog
    // simply stays hidden with the settings stored.
    const Rebooter rebooter = g_rebooter.get();
    if (rebooter)
        rebooter();
}

void ProxyDialog::showListView()
{
    // An existing list is shown or hidden again instead of being rebuilt. After a choice, a tab
    // change or a press on the dialog m_pullList is null, and the next click builds a new list.
    if (m_pullList) {
        m_pullList->setVisible(!m_pullList->isVisible());
        return;
    }
    // sender() is valid only inside a slot called by a signal, so calling this method directly
    // without an existing list does nothing.
    auto *selector = qobject_cast<BaseLineEdit *>(sender());
    if (!selector)
        return;
    const QString name = selector->objectName();
    // The order of the items defines the index that listClicked reports, so it must match
    // _selectorText. The leading spaces belong to the list rows; the selector's own text comes
    // from _selectorText without them.
    QStringList items{tr("  不使用代理"), tr("  手动")};
    if (name == QLatin1String(kHttpSelector))
        items << tr("  同步默认浏览器代理");
    auto *list = new BasePullWidget(selector->parentWidget(), items);
    list->move(selector->pos() + QPoint(-2, selector->height() + 8));
    // The list extends 2 px past the selector on both sides. Two items give a height of 2 * 32 + 9
    // = 73 and three give 105.
    list->resize(selector->width() + 4, items.size() * kRowHeight + kPullPadding);
    list->show();
    // The list is a sibling of the tab's other fields, so it has to be raised to lie above them.
    list->raise();
    // A guarded pointer, so a click that arrives after the selector was destroyed is ignored.
    const QPointer<BaseLineEdit> target(selector);
    connect(list, &BasePullWidget::listClicked, this, [this, name, target](int index) {
        if (target)
            _onListClicked(index, name, target);
    });
    m_pullList = list;
}

// Records the choice for the tab that owns the selector and lets the matching method rearrange its
// fields. m_settings stays unchanged, so cancelling the dialog discards the choice.
void ProxyDialog::_onListClicked(int index, const QString &senderName, BaseLineEdit *sender)
{
    if (senderName == QLatin1String(kHttpSelector)) {
        m_httpSelection = index;
        onCmbTypeChanged(index);
    } else if (senderName == QLatin1String(kUdpSelector)) {
        m_udpSelection = index;
        onCmbTypeUDPChanged(index);
    } else if (senderName == QLatin1String(kSocks5Selector)) {
        m_socks5Selection = index;
        onCmbTypeSocks5Changed(index);
    }
    sender->setText(_selectorText(index));
    _closePullList();
}

void ProxyDialog::_closePullList()
{
    if (!m_pullList)
        return;
    m_pullList->hide();
    // The list may be inside its own click signal.
    m_pullList->deleteLater();
    // Cleared at once although the object lives on until the event loop deletes it, so that
    // showListView does not reuse a list that is about to go.
    m_pullList = nullptr;
}

// A press that reaches the dialog itself closes an open list, as a click outside a menu does. The
// event is then passed on, so the base class still handles it.
void ProxyDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_pullList && m_pullList->isVisible())
        _closePullList();
    BaseFramelessDialog::mousePressEvent(event);
}

void ProxyDialog::mouseReleaseEvent(QMouseEvent *event)
{
    // Sets the height of the current state again, which undoes any change of size made while the
    // mouse button was held down.
    _applySize(m_sizeState);
    BaseFramelessDialog::mouseReleaseEvent(event);
}

void ProxyDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
}

void ProxyDialog::changeEvent(QEvent *event)
{
    // The check on tabWidget keeps _retranslateForm from running before the form exists, since it
    // uses the labels and buttons without testing them.
    if (event->type() == QEvent::LanguageChange && tabWidget)
        _retranslateForm();
    BaseFramelessDialog::changeEvent(event);
}
