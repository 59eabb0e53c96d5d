#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace Ui {

// The widgets of the general settings page, built in code the way a designer form would be: fixed object names
// (the page's style sheet and the "on_<name>_<signal>" slots address them) and the texts set in retranslateUi.
struct CommonSettingsForm
{
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;

    // Display name.
    QLabel *tv_title_name = nullptr;
    QLineEdit *et_name = nullptr;
    QLabel *lb_name_error = nullptr;
    QLabel *lb_symbol = nullptr;
    // E-mail.
    QWidget *widget_email = nullptr;
    QLabel *tv_title_email = nullptr;
    QLineEdit *et_email = nullptr;
    QPushButton *bt_change_email = nullptr;
    QLabel *lb_emailNote = nullptr;
    // Server address.
    QLabel *tv_title_host = nullptr;
    QLabel *tv_content_host = nullptr;
    QFrame *fl_host = nullptr;
    QLabel *label_host = nullptr;
    QLineEdit *et_host = nullptr;
    QFrame *fl_http_port = nullptr;
    QLabel *label_http_port = nullptr;
    QLineEdit *et_http_port = nullptr;
    QFrame *fl_https_port = nullptr;
    QLabel *label_https_port = nullptr;
    QLineEdit *et_https_port = nullptr;
    QLabel *error_label = nullptr;
    QPushButton *bt_change_host = nullptr;
    QPushButton *bt_reset_host = nullptr;
    // Language and route.
    QLabel *tv_title_lang = nullptr;
    QComboBox *cob_lang = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cob_route = nullptr;
    // Network.
    QLabel *tv_title_net = nullptr;
    QPushButton *bt_set_proxy = nullptr;
    QPushButton *bt_net_test = nullptr;
    // Login.
    QLabel *tv_title_login = nullptr;
    QPushButton *bt_change_pwd = nullptr;
    QPushButton *bt_logout = nullptr;
    QCheckBox *cb_auto_login = nullptr;
    // Dual monitor.
    QLabel *label_3 = nullptr;
    QCheckBox *cb_dual_window = nullptr;
    QPushButton *bt_dual_tips = nullptr;
    // Call.
    QLabel *tv_title_call = nullptr;
    QCheckBox *cb_no_disturb_in_call = nullptr;
    QCheckBox *cb_recall = nullptr;
    QCheckBox *cb_hostMeeting_noDisturb = nullptr;
    QCheckBox *cb_enter_sound = nullptr;
    QCheckBox *cb_alwaysShowToolbar = nullptr;
    // Face recognition.
    QWidget *face_view = nullptr;
    QLabel *face_label = nullptr;
    QCheckBox *eb_check = nullptr;
    // Sharing.
    QWidget *widget_share_content = nullptr;
    QLabel *label_share = nullptr;
    QCheckBox *cb_share_capture_audio = nullptr;
    QCheckBox *cb_share_enhance = nullptr;
    QWidget *widget_share = nullptr;
    QCheckBox *cb_share_multi_window = nullptr;
    QPushButton *bt_share_multi_window_tips = nullptr;
    QCheckBox *cb_share_echo_local_content = nullptr;
    // Mode.
    QWidget *widget_mode = nullptr;
    QLabel *label_mode = nullptr;
    QWidget *widget_mode_trueWidget = nullptr;
    QCheckBox *cb_lowPerMode = nullptr;
    QPushButton *bt_lowPerModeInfo = nullptr;
};

} // namespace Ui
