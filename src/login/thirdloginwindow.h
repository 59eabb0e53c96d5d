#pragma once

#include "baseframelesswidget.h"
#include "pyxasdkadaptor.h"

#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <vector>

class BaseLineEdit;
class H5LoadWidget;
class ImageButton;
class LoginMenu;
class ProxyDialog;
class QCheckBox;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;

using KyThirdPlatformInfo = PyxaSDK::KyThirdPlatformInfo;
using KySSOInfo = PyxaSDK::KySSOInfo;

// The window for signing in with an account of another platform, shown before sign-in instead of the login window.
// Two ways: a certification authority picked from the service's list, whose sign-in page opens in the system
// browser; or single sign-on by the enterprise's domain (or a business e-mail address that finds it), whose sign-on
// page opens in an embedded web window (H5LoadWidget) or in the system browser. The embedded page ends the sign-on by
// navigating to "vantor://thridauth?code=..&type=.."; the H5 manager relays that address and this window turns it
// into PyxaSdkAdaptor::SSOLogin.
//
// Hand-over: sigThirdLoginWindowClose carries the frame's top-left; the receiver (the login window) deletes this
// window in its handler, so nothing here touches a member after emitting. The window never closes itself.
//
// Ownership: the drop-down list and its model are created on first opening and deleted with the window; the web
// sign-on window has no parent and lives from a successful lookup until the redirect, the next lookup or this
// window's destruction; the proxy dialog is created on first use and deleted with the window.
class ThirdLoginWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    ThirdLoginWindow(QWidget *parent, QPoint pos);
    ~ThirdLoginWindow() override;

    // The web sign-on window while one is open (tests and the login window), else null.
    H5LoadWidget *ssoWebWindow() const;
    const std::vector<KyThirdPlatformInfo> &authorityList() const { return authorities; }
    // A sign-in page went to the system browser: its redirect comes back as a launch URL the login window takes.
    bool hasOpenedBrowserSignIn() const { return m_browserSignInOpened; }

signals:
    void sigThirdLoginWindowClose(bool isLogin, QPoint pos);

public slots:
    void on_third_login_btn_clicked();
    void on_sso_login_btn_clicked();
    void on_back_btn_2_clicked();
    void on_search_btn_clicked();
    void windowClose();
    void getThirdCompanyInfoResult(std::vector<KyThirdPlatformInfo> result);
    void getSSOInfoResult(KySSOInfo info, QString errorInfo);
    void on_arrow_btn_clicked();
    void listViewClicked(QModelIndex index);
    void on_continue_btn_clicked();
    void onThirdLogin(QString url);
    void onSSOLineTextChanged(QString text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void hideCompanyList();
    bool isEmailAddress(QString text);
    void setEmailSearchMode(bool byEmail);

    void _buildForm();
    void _retranslate();
    void _fillCompanyModel();
    void _closeWebWindow();
    bool _isEmailMode() const;
    bool m_browserSignInOpened = false;
    void _showError(const char *source);
    void _onActionServerConfig();
    void _onActionProxy();

    // The form; object names are those the style sheet and the by-name slot connections use.
    QFrame *content_frame = nullptr;
    QWidget *titlebar = nullptr;
    ImageButton *more_btn = nullptr;
    ImageButton *min_btn = nullptr;
    ImageButton *close_btn = nullptr;
    QWidget *logo_widget = nullptr;
    QLabel *subtitle = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *third_login_btn = nullptr;
    QPushButton *sso_login_btn = nullptr;
    QFrame *third_frame = nullptr;
    BaseLineEdit *company_name_lineedit = nullptr;
    ImageButton *arrow_btn = nullptr;
    QFrame *sso_frame = nullptr;
    BaseLineEdit *sso_lineedit = nullptr;
    QLabel *error_label = nullptr;
    QCheckBox *checkBox = nullptr;
    QPushButton *search_btn = nullptr;
    QStackedWidget *stackedWidget_2 = nullptr;
    QPushButton *back_btn = nullptr;
    QPushButton *continue_btn = nullptr;
    QPushButton *back_btn_2 = nullptr;

    std::vector<KyThirdPlatformInfo> authorities;
    KyThirdPlatformInfo m_selectedAuthority;
    QListView *m_companyList = nullptr;
    QStandardItemModel *m_companyModel = nullptr;
    QPointer<H5LoadWidget> m_ssoWebWindow;
    LoginMenu *m_loginMenu = nullptr;
    ProxyDialog *m_proxyDialog = nullptr;
    // The window title and the error shown, kept as source texts so a language change translates them again.
    const char *m_titleSource;
    const char *m_errorSource = nullptr;
};
