#include "serverconfigdialog.h"

#include "buttonhoverwatcher.h"
#include "dialogtitlebar.h"
#include "kycloudconfigpresenter.h"
#include "kyhostrule.h"
#include "proxysettings.h"
#include "uiconfig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_serverconfig.qss";
const char kHoverBorder[] = "#%1{border:1px solid rgba(56,118,255,1);}";
const char kNormalBorder[] = "#%1{border:1px solid rgba(216,216,216,1);}";
constexpr int kWidth = 460;
constexpr int kHeight = 280;
constexpr int kMaxWidth = 470;
constexpr int kMaxHeight = 290;
constexpr int kRowHeight = 32;
constexpr int kHostMaxLength = 100;
constexpr int kButtonWidth = 95;
constexpr int kButtonHeight = 35;

QWidget *makeRow(QWidget *parent, const char *name, QLabel *&label, const char *labelName, QLineEdit *&field,
                 const char *fieldName)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setFixedHeight(kRowHeight);
    // Styled widgets only paint their border with this attribute.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QString::fromLatin1(kNormalBorder).arg(row->objectName()));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    label = new QLabel(row);
    label->setObjectName(QString::fromLatin1(labelName));
    field = new QLineEdit(row);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setFrame(false);
    layout->addWidget(label);
    layout->addWidget(field, 1);
    return row;
}

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QString::fromLatin1(key));
}
} // namespace

ServerConfigDialog::ServerConfigDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ServerConfigDialog"));
    _setupForm();
    _retranslateForm();
    error_label->setText(QStringLiteral(" "));
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    // The title is the same in every language.
    setWindowTitle(QStringLiteral("设置服务器"));
    setTitleBar(title);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);

    _loadServerConfig();
    connect(generalSetServerOKButton, &QPushButton::clicked, this, &ServerConfigDialog::onOKButtonClicked);
    connect(generalSetServerDefaultButton, &QPushButton::clicked, this, &ServerConfigDialog::onDefaultButtonClicked);
    connect(generalSetServerCancelButton, &QPushButton::clicked, this, &QDialog::close);

    for (QWidget *row : {widget_2, widget_4, widget_5})
        _watchRow(row);
}

bool ServerConfigDialog::isValidHost(const QString &host)
{
    return KyHostRule::isValidHost(host);
}

void ServerConfigDialog::onOKButtonClicked()
{
    const QString host = serverNameEntryLogin->text();
    if (!isValidHost(host)) {
        error_label->setText(tr("服务器地址输入非法，请输入有效的地址或IP"));
        return;
    }
    // A port is a decimal number from 1 to 65535; anything else would reach the SDK as "host:abc".
    const QString httpPort = httpPortEntryLogin->text();
    const QString httpsPort = httpsPortEntryLogin->text();
    if (ProxySettings::portFromText(httpPort) == 0 || ProxySettings::portFromText(httpsPort) == 0) {
        error_label->setText(tr("端口号输入错误"));
        return;
    }
    _apply(host, httpPort, httpsPort);
}

void ServerConfigDialog::onDefaultButtonClicked()
{
    const QString host = cloudValue("host");
    const QString httpPort = cloudValue("httpPort");
    const QString httpsPort = cloudValue("httpsPort");
    serverNameEntryLogin->setText(host);
    httpPortEntryLogin->setText(httpPort);
    httpsPortEntryLogin->setText(httpsPort);
    _apply(host, httpPort, httpsPort);
}

void ServerConfigDialog::_apply(const QString &host, const QString &httpPort, const QString &httpsPort)
{
    UIConfig *server = UIConfig::instance();
    server->host = host;
    server->httpPort = httpPort;
    server->httpsPort = httpsPort;
    server->updateRestServer();
    emit sigOKButtonClicked();
    close();
}

void ServerConfigDialog::_loadServerConfig()
{
    UIConfig *server = UIConfig::instance();
    // serverName stores the default host when none is stored yet.
    serverNameEntryLogin->setText(server->serverName());
    if (!server->host.isEmpty())
        serverNameEntryLogin->setText(server->host);
    httpPortEntryLogin->setText(server->httpPort);
    httpsPortEntryLogin->setText(server->httpsPort);
}

void ServerConfigDialog::_watchRow(QWidget *row)
{
    auto *watcher = new ButtonHoverWatcher(row);
    const QString name = row->objectName();
    watcher->setEnterAction([row, name] { row->setStyleSheet(QString::fromLatin1(kHoverBorder).arg(name)); });
    watcher->setLeaveAction([row, name] { row->setStyleSheet(QString::fromLatin1(kNormalBorder).arg(name)); });
    row->installEventFilter(watcher);
}

void ServerConfigDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && titleLabel)
        _retranslateForm();
    BaseFramelessDialog::changeEvent(event);
}

void ServerConfigDialog::_setupForm()
{
    resize(kWidth, kHeight);
    setMaximumSize(kMaxWidth, kMaxHeight);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    title = buildDialogTitleBar(this, "title", titleLabel, "titleLabel", bt_close, "bt_close");
    root->addWidget(title);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    auto *fields = new QVBoxLayout(content);
    fields->setContentsMargins(24, 16, 24, 12);
    fields->setSpacing(6);
    widget_2 = makeRow(content, "widget_2", label_3, "label_3", serverNameEntryLogin, "serverNameEntryLogin");
    serverNameEntryLogin->setMaxLength(kHostMaxLength);
    serverNameEntryLogin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_2 = new QLabel(content);
    label_2->setObjectName(QStringLiteral("label_2"));
    widget_4 = makeRow(content, "widget_4", label_4, "label_4", httpPortEntryLogin, "httpPortEntryLogin");
    widget_5 = makeRow(content, "widget_5", label_5, "label_5", httpsPortEntryLogin, "httpsPortEntryLogin");
    error_label = new QLabel(content);
    error_label->setObjectName(QStringLiteral("error_label"));
    for (QWidget *w : std::initializer_list<QWidget *>{widget_2, label_2, widget_4, widget_5, error_label})
        fields->addWidget(w);

    widget_3 = new QWidget(content);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    auto *buttons = new QHBoxLayout(widget_3);
    buttons->setContentsMargins(0, 0, 0, 0);
    generalSetServerOKButton = new QPushButton(widget_3);
    generalSetServerOKButton->setObjectName(QStringLiteral("generalSetServerOKButton"));
    generalSetServerDefaultButton = new QPushButton(widget_3);
    generalSetServerDefaultButton->setObjectName(QStringLiteral("generalSetServerDefaultButton"));
    generalSetServerCancelButton = new QPushButton(widget_3);
    generalSetServerCancelButton->setObjectName(QStringLiteral("generalSetServerCancelButton"));
    buttons->addStretch();
    for (QPushButton *button :
         {generalSetServerOKButton, generalSetServerDefaultButton, generalSetServerCancelButton}) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        buttons->addWidget(button);
    }
    fields->addStretch();
    fields->addWidget(widget_3);
    root->addWidget(content, 1);
}

void ServerConfigDialog::_retranslateForm()
{
    titleLabel->setText(tr("设置服务器"));
    label_3->setText(tr("服务器地址:"));
    label_2->setText(tr("请输入服务器地址"));
    label_4->setText(tr("HTTP端口:"));
    label_5->setText(tr("HTTPS端口:"));
    generalSetServerOKButton->setText(tr("确认"));
    generalSetServerDefaultButton->setText(tr("恢复默认值"));
    generalSetServerCancelButton->setText(tr("取消"));
}
