#pragma once

#include "baseframelesswidget.h"
#include "kycloudconfiginterface.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class KickoutDialog;
class KyAwakeEvent;
class KyHomeWindow;
class KyMeetingWindow;
class RegisterWithPhone;
class joinmeetingwithurl;
class LoginMenu;
class PhoneAreaSelect;
class ProxyDialog;
class QAbstractButton;
class QFontMetrics;
class QLabel;
class QPushButton;
class QTimer;
class ThirdLoginWindow;

namespace Ui {
class LoginWindow;
}

// The first window of the client: sign-in by account and password or by verification code, the join page for a
// meeting without sign-in, registration, password recovery and two-step verification, on the pages of the form
// loginwindow.ui (index order fixed; the code addresses pages by index and widgets by object name).
//
// Opened in three modes: 0 at start-up, 1 after a sign-out, 2 after a kick-out. bt_close hides the window; the
// process keeps running. It follows the cloud-configuration switches it registers for (register, forgot-password,
// other-platform and join links, the two sign-in tabs, the agreement rows) and the server's capability answer
// (deployment kind, authorisation mode).
//
// Launch events (type 1002) reach it through the event bus with replay, so one that arrived before the window existed
// is handled right after construction. One that arrives while an application-modal window (the privacy notice) is
// open is kept as a copy until handlePendingScheme.
//
// Ownership: the form, the four country pickers (no parent until first opened, then re-parented to the window), the
// kick-out notice (no parent) and the proxy dialog are the window's; the destructor releases them, the pickers'
// choice callbacks first. The login menu is a child released later when it is rebuilt.
//
// Sign-in (loginwindow_signin.cpp): the account tab's password sign-in, automatic sign-in with the first saved
// account, the answers of every sign-in, the enterprise password policy and the forced password change; the saved
// accounts live in the encrypted account database (LoginAccountStore) and fill the account combo box.
// Launch URLs and the hand-over (loginwindow_scheme.cpp): a launch event is copied and acted on (token sign-in,
// other-platform sign-in, the join-by-link window); the calls this window places itself go through a meeting facade
// it keeps until the meeting ends; once a sign-in succeeded and the service's configuration arrived, the window
// creates the home window (KyHomeWindow, from the factory start-up registers), shows it and deletes itself.
// Codes (loginwindow_verify.cpp): every code request of the window is answered by one adaptor signal, told apart by
// the flow flags in the order recovery, registration, two-step, sign-in. Registration (loginwindow_register.cpp)
// and recovery (loginwindow_recovery.cpp) each keep a resend countdown and timer of their own; a recovery ends with
// the adaptor's password-change result, which fills the account tab on success.
//
// Its language is KyUiLanguage's (without a reader, "zh_CN"); every login window answers LoginRequests::needLogin, which start-up feeds from the Outlook add-in.
class LoginWindow : public BaseFramelessWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    LoginWindow(int mode, QWidget *parent);
    ~LoginWindow() override;

    static QString uiLanguage();

    void setKickoutReason(int reason);
    int kickoutReason() const { return m_kickoutReason; }
    // In mode 2 runs the kick-out notice; otherwise nothing.
    void showKickoutNotice();
    // Hands a launch event kept while a modal window was open to handleScheme; otherwise does nothing.
    void handlePendingScheme();
    void handleScheme(const KyAwakeEvent &event);
    // "+%1-" with the area code.
    QString getAreacodeString() const;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;
    void onLogicalDotsPerInchChanged() override;
    void onScreenChanged(const QScreen *screen) override;

    Ui::LoginWindow *form() const { return ui.get(); }
    int mode() const { return m_mode; }
    int areaCode() const { return m_areaCode; }
    LoginMenu *loginMenu() const { return m_loginMenu; }
    PhoneAreaSelect *loginAreaSelect() const { return m_loginAreaSelect; }
    PhoneAreaSelect *forgetAreaSelect() const { return m_forgetAreaSelect; }
    ThirdLoginWindow *thirdLoginWindow() const;
    // The meeting this window placed or was invited to, while it is open.
    KyMeetingWindow *meetingFacade() const;
    joinmeetingwithurl *joinWindow() const;
    RegisterWithPhone *registerWindow() const;
    KyHomeWindow *homeWindow() const;
    // The saved accounts as the combo box shows them, the most recently saved first (account, password).
    QList<QPair<QString, QString>> historyUserInfo() const { return _historyUserInfo; }
    bool isAutoLoginTimerActive() const;
    // The account of the last counted wrong-password failures and their count.
    QString failedAccount() const { return m_failedAccount; }
    int failedCount() const { return m_failedCount; }

    // The display-name rule of the join and registration pages: the white-space-simplified text filtered by the
    // service's list of allowed characters (";"-separated character classes), or by the built-in pattern while the
    // list is empty or not a valid pattern. The name is accepted when filtering removed nothing.
    struct NameCheck
    {
        QString simplified;
        QString filtered;
        bool accepted() const { return filtered == simplified; }
    };
    static NameCheck checkDisplayName(const QString &text, const QString &serviceCharacters);

    // The password rule of registration and recovery: 8 to 16 characters with an upper-case letter, a lower-case
    // letter and a digit, and with `strong` also one of 30 ASCII symbols. checkPasswordRule applies it to the
    // window's new password.
    static bool passwordRuleHolds(const QString &password, bool strong);
    bool checkPasswordRule(bool strong) const;
    // The agreement sentence as label HTML for a label of `width` pixels (0: no line breaks), the two addresses
    // escaped.
    static QString agreementHtml(const QFontMetrics &metrics, int width, const QString &serviceUrl,
                                 const QString &privacyUrl);
    // An e-mail address as the recovery notice shows it: 23 characters or more become both ends around "...".
    static QString shortenAddress(const QString &address);
    // Prepares the personal-information page of a code sign-in whose number has no account yet.
    void initSetupPersonalInfo();

signals:
    void sigPasswordSecurityDidChanged();

public slots:
    // The window and its pages.
    void onAccountLoginChange();
    void onVerifyLoginChange();
    void onAccountVerifyStackChanged(int index);
    void onJoinMeetingChange();
    void onJoinPageBackClicked();
    void onCapabilityUpdated();
    void onAuthSyncResult(const PyxaSDK::KyAuthSyncResult &result);
    void countryCodebylogin();
    void countryCodebyForgetCode();
    void countryCodebyTwoStepVerifyPwd();
    void countryCodebyTwoStepVerifyCaptcha();
    void initLoginMenu();
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();
    void onService();
    void onPrivacy();
    void on_bt_other_login_clicked();

    // Sign-in (password, token, automatic).
    void onLoginClicked();
    void onAutoLogin();
    void onLoginResult(PyxaSDK::KyLoginState state, int error, const PyxaSDK::KyAccountInfo &info);
    void onChangePWResult(bool isSuccess, QString curPWD, QString curAccount);
    void onGetEnterprise(bool ifEnhanceword);
    void onAuthCompositeResult(int code);
    void onDefaultServerConfigRecvdata(QString response);
    void onNeedLogin();
    void onQuickModifyHost();
    void onAccountTextChange(QString text);
    void onAccountPwdChange(QString text);
    void onAccountDomChange(QString text);
    void onAccountComboEditTextChanged();
    void onAccountComboCurrentIndexChanged(QString text);
    void onAutoLoginChecked(bool checked);
    void onRemenberPwdChecked(bool checked);

    // Launch URLs, joining and the hand-over.
    void joinMeetingClose(QPoint pos, bool autoSchemeJoinMeeting);
    void registerWindowClose(bool gotoLogin, QPoint pos, bool autoSchemeJoinMeeting);
    void onThirdLoginWindowClose(bool isLogin, QPoint pos);
    void onJoinMeetingClicked();
    void onMeetingTextChange(QString text);
    void onDisplayTextChange(QString text);
    void onMeetingEnd(QString reason);
    void onServerConfig(const PyxaSDK::KyServerConfig &config);
    void onWSConnectionChanged(bool connected, const QString &localIP);
    void onScheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);
    void loadAutoLoginStatus();

    // Verification codes and two-step verification.
    void onPhoneleTextChange(QString text);
    void onverifyleTextChange(QString text);
    void onVerifySendClicked();
    void onVerifyCountdown();
    void onTwoStepVerifyLoginClicked();
    void onTwoStepVerifySendClicked();
    void onTwoStepVerifyCountdown();
    void onVerifyCodeResult(int result, const QString &jsonStr);
    void onCheckVerifyCodeResult(int result);
    void onSendVerifyCodeCallback(QString jsonStr);
    void on_bt_tsvc_back_clicked();
    void on_bt_tsvp_back_clicked();

    // Registration.
    void onTimerEvent();
    void onRegisterNewUserError(const PyxaSDK::KyNewRegisterResult &result);
    void on_bt_register_clicked();
    void on_bt_register1_back_clicked();
    void on_bt_register1_next_clicked();
    void on_bt_register2_back_clicked();
    void on_bt_register2_next_clicked();
    void on_bt_register2_resend_clicked();
    void on_bt_register3_back_clicked();
    void on_bt_register3_finish_clicked();
    void on_checkBox_clicked(bool checked);
    void on_code_switch_toggled(bool checked);
    void on_le_register3_name_textEdited(QString text);
    void on_button_setupPersonalInfo_back_clicked();
    void on_checkBox_2_stateChanged(int state);
    void on_pushButton_setupPersonalInfo_ok_clicked();
    void on_lineEdit_setupPersonalInfo_name_textEdited(QString text);
    void on_codetransform_toggled(bool checked);

    // Password recovery.
    // True: recovery by phone; false: by e-mail.
    void setFindPasswordMode(bool phone);
    void onFindPasswordCountdown();
    void onPasswordSecurityDidChanged();
    void on_phoneNum_textChanged(QString text);
    void on_bt_next_clicked();
    void on_lineEdit_verificationCode_textChanged(QString text);
    void on_lineEdit_newCode_textChanged(QString text);
    void on_bt_eye_clicked(bool checked);
    void on_bt_finish_clicked();
    void on_bt_back_3_clicked();
    void on_bt_resend_clicked();
    void on_bt_back_2_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initUi();
    void _initWidgets();
    void _initCountryPickers();
    void _refreshDeploymentUi();
    void fitLoginTabWidths();
    void _updateLineLabel();
    // The four lines that show themselves with the fitted text, and the verification line that does not.
    void _setLoginError(const QString &text);
    void _setPhoneNumError(const QString &text);
    void _setTsvpError(const QString &text);
    void _setTsvcError(const QString &text);
    void _setVerifyError(const QString &text);
    void _showFittedError(QLabel *label, const QString &text);
    // Opens the picker below anchor, or closes it when it is open.
    void _togglePicker(PhoneAreaSelect *picker, QWidget *anchor, int height,
                       std::function<void(int, QString)> onChoice);
    void _openAgreement(const char *path);
    void _updateJoinButton();
    KyMeetingWindow *_openFacade(bool shareJoin);
    void _runKickoutNotice();

    // Verification codes, two-step verification, registration and recovery (loginwindow_verify.cpp,
    // loginwindow_register.cpp, loginwindow_recovery.cpp).
    static QString _resendText(int seconds);
    void _requestCode(const QString &account, PyxaSDK::KyVerificationCodeType type,
                      PyxaSDK::KyVerificationCodeDevice device);
    void _setVerifySendReady();
    void _fitTwoStepTips();
    void _onRegisterCodeResult(int result);
    void _onFindPasswordCodeResult(int result);
    void _onRecoveryPasswordChange(bool isSuccess, const QString &errorMsg);
    QString _registerNumberWithoutPlus() const;
    void _startRegisterCountdown();
    void _startFindPasswordCountdown();
    void _showResendCountdown(QAbstractButton *button, int seconds, const char *style);
    void _showResendReady(QAbstractButton *button, const char *style);
    void _updateAgreementLabels();
    void _initAgreementLinks();
    void _openAgreementLink(const QString &link);

    // Sign-in (loginwindow_signin.cpp).
    void _loginSucceeded(const PyxaSDK::KyAccountInfo &info);
    void _loginFailed(int error, const PyxaSDK::KyAccountInfo &info);
    QString _serverMessage(const PyxaSDK::KyAccountInfo &info) const;
    QString _wrongPasswordText() const;
    void _gotoTwoStepVerify(const QString &json);
    void _reconnectEnterpriseHandler(const QString &account);
    void _runForcedPasswordChange();
    bool _validPrivateHost(const QString &host);

    // Saved accounts.
    void loadLoginAccountFromDB();
    void updateLoginAccountToDB(const QString &account, const QString &password);
    void deleteAccountInfo(QString account);
    void setAccountMessage();
    QString _savedPassword(const QString &account, bool *found = nullptr) const;

    // Launch URLs and the hand-over (loginwindow_scheme.cpp).
    void _clearPending(const char *caller);
    void _createMeetingWindow();
    void _makeAnnoymouseCall();
    void _otherPlatformSignIn();
    void _showHomeWindow();
    // Asks for the account's and the service's name-character lists after a sign-in that goes straight to a meeting;
    // the adaptor keeps the answers in the user store, where the meeting's rename dialog reads them.
    void _requestNameCharacters();
    void _removeAeDumperLater();

    std::unique_ptr<Ui::LoginWindow> ui;
    int m_mode;
    int m_kickoutReason = 0;
    // The notice runs once: a second failure before it shows does not schedule it again.
    bool m_kickoutScheduled = false;
    KickoutDialog *m_kickoutDialog = nullptr;
    int m_areaCode = 86;
    int m_lastLoginState = 3;
    QTimer *m_autoLoginTimer = nullptr;
    QTimer *m_verifyTimer = nullptr;
    QTimer *m_findPwdTimer = nullptr;
    QTimer *m_registerTimer = nullptr;
    QTimer *m_twoStepTimer = nullptr;
    QPushButton *m_verifySendButton = nullptr;
    PhoneAreaSelect *m_loginAreaSelect = nullptr;
    PhoneAreaSelect *m_forgetAreaSelect = nullptr;
    PhoneAreaSelect *m_tsvpAreaSelect = nullptr;
    PhoneAreaSelect *m_tsvcAreaSelect = nullptr;
    LoginMenu *m_loginMenu = nullptr;
    ProxyDialog *m_proxyDialog = nullptr;
    QPointer<ThirdLoginWindow> m_thirdLoginWindow;
    QPointer<KyMeetingWindow> m_facade;
    bool m_pendingJoin = false;
    bool m_serverConfigReceived = false;
    bool m_wsConnected = false;
    bool m_programmaticDomain = false;

    // Sign-in state.
    QString m_loginAccount;
    QString m_loginPassword;
    QString m_loginCode;
    QString m_failedAccount;
    int m_failedCount = 0;
    bool m_autoLoginStarted = false;
    bool m_twoStepLogin = false;
    bool m_codeSent = false;
    bool m_codeError = false;
    QList<QPair<QString, QString>> _historyUserInfo;

    // Launch URLs and the hand-over.
    QPointer<KyAwakeEvent> m_launchEvent;
    QString m_joinDisplayName;
    QPointer<joinmeetingwithurl> m_joinWindow;
    QPointer<RegisterWithPhone> m_registerWindow;
    QPointer<KyHomeWindow> m_homeWindow;
    // The join choices of the join-by-link window that signed in, read before it went.
    bool m_joinWindowChoices = false;
    bool m_joinCameraOff = false;
    bool m_joinMicMuted = false;
    std::unique_ptr<PyxaSDK::KyScheduleMeetingInfo> m_scheduleInfo;
    QString m_defaultNameCharacters;
    bool m_anonymousCallPlaced = false;
    bool m_thirdAuth = false;
    bool m_externalSignIn = false;

    // Verification codes and two-step verification.
    int m_verifyCountdown = 0;
    int m_twoStepCountdown = 0;
    bool m_twoStepCodeRequest = false;
    QString m_tsvcTips;
    QString m_tsvpTips;
    // Registration.
    QString m_registerNumber;
    bool m_registerRequest = false;
    int m_registerCountdown = 0;
    QString m_newPassword;
    // Password recovery: mode 0 by phone, 1 by e-mail.
    int m_findPwdMode = 0;
    QString m_findPwdAccount;
    bool m_findPwdRequest = false;
    int m_findPwdCountdown = 0;
    QString m_findPwdCode;
    bool m_newPasswordShown = false;
    bool m_recoveryChangePending = false;
};
