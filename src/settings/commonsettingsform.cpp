/*
 * Builds the widget tree of the general settings page in code and fills in its translated texts.
 * setupUi puts one column of sections into a scroll area; the helpers above it create named
 * widgets and lay out a title beside a content column. Inside setupUi the order matters: widgets
 * first, then layouts, then the scroll area takes its contents, then retranslateUi writes the
 * texts, and the slots are connected by name last. The struct holds plain pointers and deletes
 * nothing: the widgets are children of the page and go with it. retranslateUi uses those pointers
 * unchecked, so it may run only after setupUi.
 */
#include "commonsettingsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Titles have this fixed width so that the content columns line up: left margin 40 + title 120 +
// spacing 16 puts them 176 px from the edge of the contents.
constexpr int kTitleWidth = 120;
// Width of the single fields and list boxes. fieldFrame takes its 100 px label out of it, which
// leaves 180 px for the editor there.
constexpr int kFieldWidth = 280;
const char *const kTipIcon = ":/res/SettingsPage/waitcomment.png";

// Names a widget and hands the same pointer back with its own type, so that creating, naming and
// assigning fit in one expression. The name is more than a label: connectSlotsByName and style
// sheet selectors find the widget by it.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Makes the heading of a section. The dynamic property "sectionTitle" lets a style sheet reach the
// headings with one attribute selector instead of a list of names.
QLabel *title(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setFixedWidth(kTitleWidth);
    // A title longer than the column (English ones) takes a second line rather than losing its end.
    label->setWordWrap(true);
    // Top alignment keeps the first line of a wrapped title where a one-line title stands.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty("sectionTitle", true);
    return label;
}

// A section: its title on the left, its content column on the right. The row lives in `host` (the scroll area's
// contents, or a section widget of its own).
QVBoxLayout *section(QBoxLayout *rows, QLabel *heading, QWidget *host = nullptr)
{
    // The row starts without a parent. Either host->setLayout or rows->addLayout below takes
    // ownership of it, so each path must end in one of the two.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(heading, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Stretch 1 against 0 for the title gives the column the whole remaining width.
    row->addLayout(column, 1);
    // With a host the whole section, title included, can be shown or hidden by one call on that
    // widget. A bare layout cannot be hidden, so for a section without a host the page has to
    // switch its widgets one by one, as it does for the server address.
    if (host) {
        host->setLayout(row);
        rows->addWidget(host);
    } else {
        rows->addLayout(row);
    }
    // The column is returned empty and is already part of the page; the caller adds the content in
    // the order it should appear.
    return column;
}

// Makes a push button with the hand cursor. The caption is left empty for retranslateUi.
QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = named(new QPushButton(parent), name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Makes the small icon-only button beside an option. Without a focus policy it is skipped by Tab,
// and a click on it leaves the focus where it was, so a field being edited does not report the end
// of its editing.
QPushButton *tipButton(QWidget *parent, const char *name)
{
    auto *b = named(new QPushButton(parent), name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(QIcon(QLatin1String(kTipIcon)));
    // A 12 px icon in the 16 px button leaves 2 px on each side.
    b->setIconSize(QSize(12, 12));
    b->setFixedSize(16, 16);
    return b;
}

// Puts a check box and its tip button in one row. The returned layout has no owner yet: the caller
// must add it to another layout or set it on a widget.
QHBoxLayout *boxWithTip(QCheckBox *box, QPushButton *tip)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(box);
    row->addWidget(tip);
    // Takes the spare width, which keeps the tip button right beside the text of the box.
    row->addStretch();
    return row;
}

// A labelled field of the server section: a frame holding its label and its editor.
QFrame *fieldFrame(QWidget *parent, const char *name, QLabel **label, QLineEdit **edit, const char *labelName,
                   const char *editName)
{
    // The label and the editor go back to the caller through the two out pointers, which are
    // written unchecked and so must not be null. Both are children of the frame, so hiding the
    // frame hides the pair.
    auto *frame = named(new QFrame(parent), name);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    *label = named(new QLabel(frame), labelName);
    (*label)->setFixedWidth(100);
    *edit = named(new QLineEdit(frame), editName);
    (*edit)->setFixedSize(kFieldWidth - 100, 32);
    row->addWidget(*label);
    row->addWidget(*edit);
    row->addStretch();
    return frame;
}
} // namespace

namespace Ui {

// Runs once per form, on a page that has no layout yet, since a widget takes only one. Sections
// appear from top to bottom in the order of the section calls below.
void CommonSettingsForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("CommonSettingsPage"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = named(new QScrollArea(page), "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The contents follow the width of the viewport, though not below their own minimum. With the
    // horizontal bar off, anything wider has no bar to reach it, which is why long labels here
    // wrap.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent until setWidget at the end of this method makes it the scroll area's child.
    scrollAreaWidgetContents = named(new QWidget, "scrollAreaWidgetContents");
    auto *rows = new QVBoxLayout(scrollAreaWidgetContents);
    rows->setContentsMargins(40, 24, 40, 24);
    rows->setSpacing(24);
    // Parent for the section widgets and for the content of sections without one; sections with
    // their own widget use that as parent.
    QWidget *c = scrollAreaWidgetContents;

    // Display name.
    tv_title_name = title(c, "tv_title_name");
    QVBoxLayout *name = section(rows, tv_title_name);
    et_name = named(new QLineEdit(c), "et_name");
    et_name->setFixedSize(kFieldWidth, 32);
    lb_name_error = named(new QLabel(c), "lb_name_error");
    lb_symbol = named(new QLabel(c), "lb_symbol");
    // A style sheet set on the label itself wins over the one of the page, so the warning stays
    // red whatever the page's sheet says about labels.
    lb_symbol->setStyleSheet(QStringLiteral("color:rgb(252, 1, 7)"));
    // Without the alignment a fixed-width field would be centred in the wider column.
    name->addWidget(et_name, 0, Qt::AlignLeft);
    name->addWidget(lb_name_error);
    name->addWidget(lb_symbol);

    // E-mail.
    widget_email = named(new QWidget(c), "widget_email");
    tv_title_email = title(widget_email, "tv_title_email");
    // Title, field, button and note live in widget_email, so showing or hiding that widget takes
    // the section along.
    QVBoxLayout *email = section(rows, tv_title_email, widget_email);
    auto *emailRow = new QHBoxLayout;
    emailRow->setSpacing(10);
    et_email = named(new QLineEdit(widget_email), "et_email");
    et_email->setFixedSize(kFieldWidth, 32);
    bt_change_email = button(widget_email, "bt_change_email");
    emailRow->addWidget(et_email);
    emailRow->addWidget(bt_change_email);
    emailRow->addStretch();
    lb_emailNote = named(new QLabel(widget_email), "lb_emailNote");
    lb_emailNote->setWordWrap(true);
    email->addLayout(emailRow);
    email->addWidget(lb_emailNote);

    // Server address.
    tv_title_host = title(c, "tv_title_host");
    QVBoxLayout *server = section(rows, tv_title_host);
    tv_content_host = named(new QLabel(c), "tv_content_host");
    tv_content_host->setWordWrap(true);
    // fieldFrame fills label_host and et_host through their addresses. One frame per value lets
    // the page switch the label and the editor together.
    fl_host = fieldFrame(c, "fl_host", &label_host, &et_host, "label_host", "et_host");
    fl_http_port = fieldFrame(c, "fl_http_port", &label_http_port, &et_http_port, "label_http_port", "et_http_port");
    fl_https_port =
        fieldFrame(c, "fl_https_port", &label_https_port, &et_https_port, "label_https_port", "et_https_port");
    // One label serves a bad address and a bad port alike. The page hides it when it is made and
    // shows it again with the matching text.
    error_label = named(new QLabel(c), "error_label");
    auto *serverButtons = new QHBoxLayout;
    serverButtons->setSpacing(10);
    bt_change_host = button(c, "bt_change_host");
    bt_reset_host = button(c, "bt_reset_host");
    serverButtons->addWidget(bt_change_host);
    serverButtons->addWidget(bt_reset_host);
    serverButtons->addStretch();
    server->addWidget(tv_content_host);
    server->addWidget(fl_host);
    server->addWidget(fl_http_port);
    server->addWidget(fl_https_port);
    server->addWidget(error_label);
    server->addLayout(serverButtons);

    // Language.
    tv_title_lang = title(c, "tv_title_lang");
    QVBoxLayout *lang = section(rows, tv_title_lang);
    // Stays empty here: the page adds the languages in loadLang, with the language code as item
    // data.
    cob_lang = named(new QComboBox(c), "cob_lang");
    cob_lang->setFixedSize(kFieldWidth, 32);
    lang->addWidget(cob_lang, 0, Qt::AlignLeft);

    // Route.
    label_2 = title(c, "label_2");
    QVBoxLayout *route = section(rows, label_2);
    // Also filled by the page. Its entries are put together from several parts, so the page
    // translates them itself and retranslateUi leaves them alone.
    cob_route = named(new QComboBox(c), "cob_route");
    cob_route->setFixedSize(kFieldWidth, 32);
    route->addWidget(cob_route, 0, Qt::AlignLeft);

    // Network.
    tv_title_net = title(c, "tv_title_net");
    QVBoxLayout *net = section(rows, tv_title_net);
    auto *netButtons = new QHBoxLayout;
    netButtons->setSpacing(10);
    bt_set_proxy = button(c, "bt_set_proxy");
    bt_net_test = button(c, "bt_net_test");
    netButtons->addWidget(bt_set_proxy);
    netButtons->addWidget(bt_net_test);
    netButtons->addStretch();
    net->addLayout(netButtons);

    // Login.
    tv_title_login = title(c, "tv_title_login");
    QVBoxLayout *login = section(rows, tv_title_login);
    auto *loginButtons = new QHBoxLayout;
    loginButtons->setSpacing(10);
    bt_change_pwd = button(c, "bt_change_pwd");
    bt_logout = button(c, "bt_logout");
    loginButtons->addWidget(bt_change_pwd);
    loginButtons->addWidget(bt_logout);
    loginButtons->addStretch();
    cb_auto_login = named(new QCheckBox(c), "cb_auto_login");
    login->addLayout(loginButtons);
    login->addWidget(cb_auto_login);

    // Dual monitor.
    label_3 = title(c, "label_3");
    QVBoxLayout *dual = section(rows, label_3);
    cb_dual_window = named(new QCheckBox(c), "cb_dual_window");
    bt_dual_tips = tipButton(c, "bt_dual_tips");
    dual->addLayout(boxWithTip(cb_dual_window, bt_dual_tips));

    // Call.
    tv_title_call = title(c, "tv_title_call");
    QVBoxLayout *call = section(rows, tv_title_call);
    cb_no_disturb_in_call = named(new QCheckBox(c), "cb_no_disturb_in_call");
    cb_recall = named(new QCheckBox(c), "cb_recall");
    cb_hostMeeting_noDisturb = named(new QCheckBox(c), "cb_hostMeeting_noDisturb");
    cb_enter_sound = named(new QCheckBox(c), "cb_enter_sound");
    cb_alwaysShowToolbar = named(new QCheckBox(c), "cb_alwaysShowToolbar");
    // The order of this list is the order on the page. A box left out would still be a child of
    // the contents but have no place in the layout, and would sit in their top left corner.
    for (QCheckBox *box : {cb_no_disturb_in_call, cb_recall, cb_hostMeeting_noDisturb, cb_enter_sound,
                           cb_alwaysShowToolbar})
        call->addWidget(box);

    // Face recognition.
    face_view = named(new QWidget(c), "face_view");
    face_label = title(face_view, "face_label");
    // Built on face_view, so the title goes and comes with its check box.
    QVBoxLayout *face = section(rows, face_label, face_view);
    eb_check = named(new QCheckBox(face_view), "eb_check");
    face->addWidget(eb_check);

    // Sharing.
    widget_share_content = named(new QWidget(c), "widget_share_content");
    label_share = title(widget_share_content, "label_share");
    QVBoxLayout *share = section(rows, label_share, widget_share_content);
    cb_share_capture_audio = named(new QCheckBox(widget_share_content), "cb_share_capture_audio");
    cb_share_enhance = named(new QCheckBox(widget_share_content), "cb_share_enhance");
    // A widget around one option and its tip button, so that both can be shown or hidden together
    // without touching the rest of the sharing section.
    widget_share = named(new QWidget(widget_share_content), "widget_share");
    cb_share_multi_window = named(new QCheckBox(widget_share), "cb_share_multi_window");
    bt_share_multi_window_tips = tipButton(widget_share, "bt_share_multi_window_tips");
    widget_share->setLayout(boxWithTip(cb_share_multi_window, bt_share_multi_window_tips));
    cb_share_echo_local_content = named(new QCheckBox(widget_share_content), "cb_share_echo_local_content");
    share->addWidget(cb_share_capture_audio);
    share->addWidget(cb_share_enhance);
    share->addWidget(widget_share);
    share->addWidget(cb_share_echo_local_content);

    // Mode.
    widget_mode = named(new QWidget(c), "widget_mode");
    label_mode = title(widget_mode, "label_mode");
    QVBoxLayout *mode = section(rows, label_mode, widget_mode);
    // The inner widget groups the option with its tip, the outer one adds the title; the two
    // levels allow hiding either the option alone or the section.
    widget_mode_trueWidget = named(new QWidget(widget_mode), "widget_mode_trueWidget");
    cb_lowPerMode = named(new QCheckBox(widget_mode_trueWidget), "cb_lowPerMode");
    bt_lowPerModeInfo = tipButton(widget_mode_trueWidget, "bt_lowPerModeInfo");
    widget_mode_trueWidget->setLayout(boxWithTip(cb_lowPerMode, bt_lowPerModeInfo));
    mode->addWidget(widget_mode_trueWidget);

    // Takes the height left over in a tall window, so that the sections stay together at the top
    // instead of spreading out.
    rows->addStretch(1);
    // Comes after the layout of the contents is in place, as QScrollArea requires, and hands the
    // contents to the scroll area.
    scrollArea->setWidget(scrollAreaWidgetContents);
    outer->addWidget(scrollArea);

    // Writes the first texts. It needs the labels, buttons and boxes created above to exist.
    retranslateUi(page);
    // Looks for slots of the page named "on_<name>_<signal>" and connects them to children with
    // that object name. It must follow setWidget, because before that the contents are no
    // descendants of the page and would not be found. Renaming a widget breaks such a connection
    // without a compile error.
    QMetaObject::connectSlotsByName(page);
}

// Sets the fixed texts; the page calls it again at each language change. The Chinese text is
// itself the lookup key within the "CommonSettingsPage" context, so after an edit here the old
// translation is no longer found and the Chinese text is shown until the catalogues follow.
void CommonSettingsForm::retranslateUi(QWidget *page)
{
    Q_UNUSED(page)
    tv_title_name->setText(QCoreApplication::translate("CommonSettingsPage", "名称"));
    lb_name_error->setText(QCoreApplication::translate("CommonSettingsPage", "管理员禁止修改"));
    // Only a starting value: refreshEmail replaces this title and the caption of bt_change_email
    // according to the state of the address, and so has to run after this method.
    tv_title_email->setText(QCoreApplication::translate("CommonSettingsPage", "邮箱"));
    lb_emailNote->setText(QCoreApplication::translate("CommonSettingsPage", "邮箱修改后需要打开验证邮件进行激活"));
    bt_change_email->setText(QCoreApplication::translate("CommonSettingsPage", "修改"));
    tv_title_host->setText(QCoreApplication::translate("CommonSettingsPage", "设置服务器"));
    // The quoted word is looked up on its own with the same key as the caption of bt_change_host,
    // so the sentence names the button as it reads in the current language.
    tv_content_host->setText(QCoreApplication::translate("CommonSettingsPage", "更改服务器地址后 , 点击") + QLatin1Char('"') + QCoreApplication::translate("CommonSettingsPage", "修改") + QLatin1Char('"') +
                             QCoreApplication::translate("CommonSettingsPage", "按钮客户端会自动重启 , 再次登录后生效"));
    label_host->setText(QCoreApplication::translate("CommonSettingsPage", "服务器地址  : "));
    // The leading blanks are part of the lookup key too.
    label_http_port->setText(QCoreApplication::translate("CommonSettingsPage", "  HTTP端口  :"));
    label_https_port->setText(QCoreApplication::translate("CommonSettingsPage", "  HTTPS端口  :"));
    bt_change_host->setText(QCoreApplication::translate("CommonSettingsPage", "修改"));
    bt_reset_host->setText(QCoreApplication::translate("CommonSettingsPage", "恢复默认值"));
    tv_title_lang->setText(QCoreApplication::translate("CommonSettingsPage", "语言选择"));
    label_2->setText(QCoreApplication::translate("CommonSettingsPage", "路由线路选择"));
    tv_title_net->setText(QCoreApplication::translate("CommonSettingsPage", "网络"));
    bt_set_proxy->setText(QCoreApplication::translate("CommonSettingsPage", "设置代理"));
    bt_net_test->setText(QCoreApplication::translate("CommonSettingsPage", "网络测试"));
    tv_title_login->setText(QCoreApplication::translate("CommonSettingsPage", "登录"));
    bt_change_pwd->setText(QCoreApplication::translate("CommonSettingsPage", "修改密码"));
    bt_logout->setText(QCoreApplication::translate("CommonSettingsPage", "退出登录"));
    cb_auto_login->setText(QCoreApplication::translate("CommonSettingsPage", "自动登录"));
    label_3->setText(QCoreApplication::translate("CommonSettingsPage", "双显示器"));
    cb_dual_window->setText(QCoreApplication::translate("CommonSettingsPage", "启用双显示器模式"));
    tv_title_call->setText(QCoreApplication::translate("CommonSettingsPage", "通话"));
    cb_no_disturb_in_call->setText(QCoreApplication::translate("CommonSettingsPage", "通话中免打扰"));
    cb_recall->setText(QCoreApplication::translate("CommonSettingsPage", "云会议断线重呼"));
    cb_hostMeeting_noDisturb->setText(QCoreApplication::translate("CommonSettingsPage", "主持会议免打扰"));
    cb_enter_sound->setText(QCoreApplication::translate("CommonSettingsPage", "入会提示音"));
    cb_alwaysShowToolbar->setText(QCoreApplication::translate("CommonSettingsPage", "始终显示会议操作栏"));
    face_label->setText(QCoreApplication::translate("CommonSettingsPage", "人脸识别"));
    eb_check->setText(QCoreApplication::translate("CommonSettingsPage", "广播本地电子铭牌"));
    label_share->setText(QCoreApplication::translate("CommonSettingsPage", "共享"));
    cb_share_capture_audio->setText(QCoreApplication::translate("CommonSettingsPage", "共享内容时采集电脑声音"));
    cb_share_enhance->setText(QCoreApplication::translate("CommonSettingsPage", "共享内容画面增强"));
    cb_share_multi_window->setText(QCoreApplication::translate("CommonSettingsPage", "共享内容独立弹窗模式"));
    cb_share_echo_local_content->setText(QCoreApplication::translate("CommonSettingsPage", "回显本地共享内容"));
    label_mode->setText(QCoreApplication::translate("CommonSettingsPage", "模式"));
    // The tip buttons get no text in this method, as they show only their icon.
    cb_lowPerMode->setText(QCoreApplication::translate("CommonSettingsPage", "节能模式"));
}

} // namespace Ui
