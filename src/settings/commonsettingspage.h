#pragma once

#include "basepagerwidget.h"
#include "kycloudconfiginterface.h"
#include "pyxasdkrecords.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

#include "kydialog.h"
#include "nettestdialog.h"
#include "nettestdtdialog.h"

class KyBubbleWidget;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Ui {
struct CommonSettingsForm;
}

// The general page of the home window's settings stack (index 0): display name, e-mail, server address, language,
// route, network (proxy and network test), login (password, sign-out, auto login) and the option boxes of dual
// monitor, call, face recognition, sharing and the energy-saving mode.
//
// Every setting takes effect when its control changes: options go to the key-value cache and, where the SDK applies
// them, to the adaptor at the same moment. Server-side actions (profile, network test, routes, sign-out) are adaptor
// calls whose answers arrive as adaptor signals on the GUI thread.
//
// Seams installed by start-up: the change-password dialogs live in the login library, which lies above the settings;
// the supported languages and the language in use belong to the application object.
class CommonSettingsPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    // Makes the change-password dialog: the strong rule (digits, both cases and symbols) when `strongRule`, else the
    // simple one. The page keeps each dialog for its life and shows it without a modal loop.
    using PasswordDialogFactory = std::function<QDialog *(bool strongRule, QWidget *parent)>;
    static void setPasswordDialogFactory(PasswordDialogFactory factory);
    // Language code to display name, in key order. Without a source the page offers en_US, zh_CN and zh_TW. The
    // language in use is the widget kit's (`BaseLabel::language`).
    using LanguageList = std::function<QMap<QString, QString>()>;
    static void setLanguageSource(LanguageList supported);

    // A network test whose answer has not come after this long no longer holds back a new request.
    static constexpr int kNetTestPendingLimitMs = 120000;
    static constexpr int kNameLockMs = 3000;
    static constexpr int kSymbolWarningMs = 3000;
    static constexpr int kLowPerfDelayMs = 2000;

    explicit CommonSettingsPage(QWidget *parent = nullptr);
    ~CommonSettingsPage() override;

    void pageWillAppear() override {}

    // Re-reads the e-mail row and the share-sound box (the page becomes the current settings page).
    void refreshAccountInfo();
    // Re-reads the e-mail row from the adaptor.
    void refreshEmail();
    // The page is no longer the current settings page.
    void onPageLeft() {}
    // An administrator forbids (true) or allows changing the display name: the name editor is disabled or enabled.
    void setNameModifyForbidden(bool forbidden);
    bool isNameModifyForbidden() const { return m_nameForbidden; }
    // The change-password dialog that fits the account (enterprise accounts get the strong rule).
    void showChangePasswordDialog();
    // Closes each change-password dialog that exists (the home window closes).
    void closePasswordDialogs();

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // The name filter: `text` without the characters the allowed set rejects. A set from the service ("a-z;0-9;",
    // ranges separated by ";", escapes "\uXXXX") keeps the characters of its ranges; without one a built-in class
    // removes emoji and symbols. A set that does not give a valid expression falls back to the built-in class.
    static QString filterName(const QString &text, const QString &userSet, const QString &defaultSet);
    // The host rule of the server field: 3 to 255 characters, at least two dot-separated labels of letters, digits
    // and hyphens (not starting with a hyphen, at most 63 characters each).
    static bool isValidHost(const QString &host);
    // A port: a decimal integer from 1 to 65535.
    static bool isValidPort(const QString &port);

    bool isNetTestPending() const;
    void setNetTestPendingLimitMs(int ms) { m_netTestPendingLimitMs = ms; }
    NetTestDialog *netTestDialog() const { return m_netTestDialog; }
    NetTestDTDialog *netTestDetailDialog() const { return m_netTestDetailDialog; }
    const PyxaSDK::KyNetTestResult &lastNetTestResult() const { return m_lastNetTest; }
    QDialog *passwordDialog(bool strongRule) const;
    KyDialog *emailNoticeDialog() const { return m_emailNotice; }
    bool isInEnterprise() const { return m_inEnterprise; }
    bool alwaysShowToolbar() const { return m_alwaysShowToolbar; }

signals:
    // The page has signed the account out.
    void sigLogout();

public slots:
    void onNameEditingFinished();
    void onNametextEdited(const QString &text);
    void onEmailClicked();
    void onChangeHostClicked();
    void onResetHostClicked();
    void onLogoutClicked();
    void onSetProxyClicked();
    void onNetTestClicked();
    void onNetTestDTClcked();
    void onPasswordClicked();
    void onNetTestCallback(const PyxaSDK::KyNetTestResult &result);
    void onUpdateProfileResult(const PyxaSDK::KyUpdateProfileResult &result);
    void onChangeNameTimeout();
    void onClientConfigCallback(const PyxaSDK::KyClientConfigResult &result);
    void onSelectLange(const QString &text);
    void onSelectRoute(const QString &text);
    void slotHideFinishedLabel();
    void showLabelFinished();
    void onRouteListRecvdata(const PyxaSDK::KyRouteListResult &result);
    void onSaveRouteRecvdata(int result) { Q_UNUSED(result) }
    void onDeleteRouteRecvdata(int result) { Q_UNUSED(result) }
    void onUserServerConfigRecvdata(const QString &characters);
    void onDefaultServerConfigRecvdata(const QString &characters);
    void onValidateMailSuccess();

    // Options.
    void updateAutoLoginToDB();
    void on_cb_alwaysShowToolbar_stateChanged(int state);
    void on_cb_enter_sound_stateChanged(int state);
    void on_cb_no_disturb_in_call_stateChanged(int state);
    void on_cb_hostMeeting_noDisturb_stateChanged(int state);
    void on_cb_recall_stateChanged(int state);
    // The named bus event "sigLowPerfMode": the adaptor's own check switched the energy-saving mode.
    void on_sigLowPerfMode(bool on);
    void onFaceAuthChanged(bool authorised);
    void onEBChanged(bool on);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One entry of the route list (item i of the route box shows entry i - 1; item 0 is the system default).
    struct RouteItem
    {
        bool privateLine = false;
        QString groupName;
        QString code;
        bool external = false;
        int position = 0; // 1-based position of the entry within its group
        int groupIndex = 0;
    };

    void _buildForm();
    void _retranslateForm();
    void _retranslateRoutes();
    static QString _routeLabel(const RouteItem &item);
    void _prepareComboBox(QComboBox *box);
    void loadLang();
    void loadRoute();
    void _showNameError(const QString &message, int code);
    void _applyServer(const QString &host, const QString &httpPort, const QString &httpsPort, const char *function);

    // Options.
    void _loadAutoLogin();
    void _initDualWindow();
    void _initFaceSwitch();
    void _initContentEnhance();
    void _initShareWindows();
    void _initLowPerfMode();
    void _loadShareSound();
    void _onShareSoundClicked(bool checked);
    void _onLowPerfClicked(bool checked);
    void _applyLowPerfLater();
    void _watchTip(QPushButton *button, KyBubbleWidget **bubble, const char *text);

    bool m_alwaysShowToolbar = true;
    Ui::CommonSettingsForm *m_form = nullptr;
    QTimer *m_nameRestoreTimer = nullptr;
    QTimer *m_symbolTimer = nullptr;
    QPointer<NetTestDialog> m_netTestDialog;
    QPointer<NetTestDTDialog> m_netTestDetailDialog;
    bool m_netTestPending = false;
    QElapsedTimer m_netTestSentAt;
    int m_netTestPendingLimitMs = kNetTestPendingLimitMs;
    PyxaSDK::KyNetTestResult m_lastNetTest;
    bool m_inEnterprise = false;
    QVector<RouteItem> m_routeItems;
    int m_currentRouteIndex = 0;
    QString m_userNameCharacters;
    QString m_defaultNameCharacters;
    int m_profileUpdateKind = 0;
    QString m_lastDisplayName;
    QPointer<KyDialog> m_emailNotice;
    KyBubbleWidget *m_dualTipBubble = nullptr;
    KyBubbleWidget *m_shareTipBubble = nullptr;
    KyBubbleWidget *m_lowPerfTipBubble = nullptr;
    QPointer<QDialog> m_simplePasswordDialog;
    QPointer<QDialog> m_strongPasswordDialog;
    bool m_nameForbidden = false;
    bool m_shareWindowsConnected = false;
};
