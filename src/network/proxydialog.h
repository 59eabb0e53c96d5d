#pragma once

#include "baseframelessdialog.h"
#include "proxysettings.h"

#include <QPointer>
#include <QString>

#include <functional>

class BaseLineEdit;
class BasePullWidget;
class KyProgressHUD;
class ProxyAlert;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

// The proxy settings: the start-up step that applies the stored configuration, and the dialog in which the user
// edits it. Three tabs (HTTP proxy, media forwarding "UDP", SOCKS5 with optional credentials and a connection test);
// each tab's OK stores the whole record, hands that tab's section to the SDK, hides the dialog and restarts the
// client, so the start-up step applies the new configuration. Callers build it without a parent and run exec().
//
// The SOCKS5 test waits for the SDK's answer for at most testTimeLimitMs(); past it the dialog reports a time-out
// and ignores the late answer.
//
// Seam: setRebooter installs the restart (start-up installs KyApplication::reboot; default: nothing restarts).
// GUI thread only.
class ProxyDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 468;
    static constexpr int kHeightClosed = 400;   // sizeState 0
    static constexpr int kHeightSocks5 = 424;   // sizeState 1
    static constexpr int kHeightWithAuth = 594; // sizeState 2
    static constexpr int kTestTimeLimitMs = 60000;

    using Rebooter = std::function<bool()>;
    static void setRebooter(Rebooter rebooter);

    explicit ProxyDialog(QWidget *parent = nullptr);
    ~ProxyDialog() override;

    // Reads the stored configuration and applies each active section (HTTP, media, SOCKS5, in that order).
    static void setProxyFormCache();
    // Fills a default record from the store or, when nothing is stored, from the "clientProxy" cloud keys.
    static void _getCacheForProxy(ProxySettings &settings);

    // The reason text of an SDK test code; empty for an unknown code.
    static QString socksReason(const QString &code);
    // "代理连接测试失败, " followed by the reason of the code.
    static QString _socksErrorText(const QString &code);

    int sizeState() const { return m_sizeState; }
    const ProxySettings &settings() const { return m_settings; }
    KyProgressHUD *hud() const { return m_hud; }
    BasePullWidget *pullList() const;
    // The limit is shortened by tests.
    void setTestTimeLimitMs(int ms) { m_testTimeLimitMs = ms; }
    int testTimeLimitMs() const { return m_testTimeLimitMs; }

public slots:
    void onCmbTypeChanged(int index);
    void onCmbTypeUDPChanged(int index);
    void onCmbTypeSocks5Changed(int index);
    void onLE1Edit(QString str);
    void onLE2Edit(QString str);
    void onBTOKClicked();
    void onUdpHostTextChanged(QString str);
    void onUdpPortTextChanged(QString str);
    void onUdpOkBtnClicked();
    void onSocks5HostTextChanged(QString str);
    void onSocks5PortTextChanged(QString str);
    void onSocks5OkBtnClicked();
    void onSocks5TestBtnClicked();
    void onSocks5AuthStateChanged(bool isChecked);
    void onTabIndexChanged(int index);
    void showListView();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _setupForm();
    void _retranslateForm();
    static QString _selectorText(int index);
    void _setupTypeSelector(BaseLineEdit *selector);
    void _initHttpTab();
    void _initUdpTab();
    void _initSocks5Tab();
    void _setCacheForProxy();
    void _changeProxy();
    void _applySize(int sizeState);
    void _relayoutSocks5Tab();
    void _closePullList();
    void _onListClicked(int index, const QString &senderName, BaseLineEdit *sender);
    void _onSocksValidateCompleted(const QString &errorCode);
    void _finishTest();
    void _showTestFailure(const QString &code);
    void _restart();
    void _updateOkButtons();

    // The form.
    QWidget *title = nullptr;
    QLabel *lb_title = nullptr;
    QPushButton *bt_close = nullptr;
    QWidget *widget_4 = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tab_proxy = nullptr;
    QLabel *label_proxy = nullptr;
    BaseLineEdit *cmd_type = nullptr;
    QLabel *label_host = nullptr;
    BaseLineEdit *le_host = nullptr;
    QLabel *label_port = nullptr;
    BaseLineEdit *le_port = nullptr;
    QLabel *label_error = nullptr;
    QLabel *label_warning = nullptr;
    QPushButton *bt_ok = nullptr;
    QPushButton *bt_cancel = nullptr;
    QWidget *tab_udp = nullptr;
    QLabel *label_proxy_udp = nullptr;
    BaseLineEdit *le_type_udp = nullptr;
    QLabel *label_host_udp = nullptr;
    BaseLineEdit *le_host_udp = nullptr;
    QLabel *label_port_udp = nullptr;
    BaseLineEdit *le_port_udp = nullptr;
    QLabel *label_warning_udp = nullptr;
    QPushButton *bt_ok_udp = nullptr;
    QPushButton *bt_cancel_udp = nullptr;
    QWidget *tab_socks5 = nullptr;
    QLabel *label_proxy_socks5 = nullptr;
    BaseLineEdit *le_type_socks5 = nullptr;
    QLabel *label_host_socks5 = nullptr;
    BaseLineEdit *le_host_socks5 = nullptr;
    QLabel *label_port_socks5 = nullptr;
    BaseLineEdit *le_port_socks5 = nullptr;
    QWidget *wgt_auth_test_socks5 = nullptr;
    QCheckBox *cb_auth_socks5 = nullptr;
    QPushButton *btn_test_socks5_2 = nullptr;
    QWidget *wgt_auth_socks5 = nullptr;
    QLabel *label_username_socks5 = nullptr;
    BaseLineEdit *le_username_socks5 = nullptr;
    QLabel *label_pwd_socks5 = nullptr;
    BaseLineEdit *le_pwd_socks5 = nullptr;
    QPushButton *btn_test_socks5 = nullptr;
    QLabel *label_warning_socks5 = nullptr;
    QPushButton *bt_ok_socks5 = nullptr;
    QPushButton *bt_cancel_socks5 = nullptr;

    ProxySettings m_settings;
    QPointer<ProxyAlert> m_alert;
    QPointer<BasePullWidget> m_pullList;
    int m_httpSelection = 0;
    int m_udpSelection = 0;
    int m_socks5Selection = 0;
    KyProgressHUD *m_hud = nullptr;
    int m_sizeState = 0;
    // The running SOCKS5 test: its time limit, and whether an answer is still awaited.
    QTimer *m_testTimer = nullptr;
    bool m_testPending = false;
    // Answers still owed for tests that timed out here; each is dropped when it arrives.
    int m_lateAnswers = 0;
    int m_testTimeLimitMs = kTestTimeLimitMs;
};
