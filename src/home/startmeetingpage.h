#pragma once

#include "basepagerwidget.h"
#include "kycloudconfiginterface.h"

#include <QSet>
#include <QString>

class ConfJoinLinkDialog;
class ConfJoinTextDialog;
class ConfJoinWechatDialog;
class QLabel;
class QMovie;
class QPushButton;

// The widgets of the start page, by the object names its style sheet selects.
struct StartMeetingPageForm
{
    QWidget *widget = nullptr;
    QLabel *tv_title = nullptr;
    QLabel *iv_start_img = nullptr;
    QLabel *tv_start_meeting_tips = nullptr;
    QLabel *tv_meeting_number = nullptr;
    QLabel *lb_password = nullptr;
    QPushButton *bt_start_meeting = nullptr;
    QWidget *inviteView = nullptr;
    QPushButton *shareByWechatBtn = nullptr;
    QPushButton *bt_copy_join = nullptr;
    QPushButton *bt_copy_text = nullptr;

    void setupUi(QWidget *page);
    // Sets the fixed texts again; the number and the password state are the page's.
    void retranslateUi(QWidget *page);
};

// The home window's page for meeting in the user's own room at once: the room number and whether it has a join
// password, the start button, and three invitations (join link, full text, messenger QR code). The page places no
// call: sigMeetingStart asks the home window to, and the copy signals let it show its notice.
//
// Until the room number arrives (setMeetingNumber) a loading animation runs and the start and copy buttons stay
// disabled. The invitation dialogs are made on first use with the page's top-level window as parent and kept until
// closeInviteDialogs or the page's end.
class StartMeetingPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    explicit StartMeetingPage(QWidget *parent);
    ~StartMeetingPage() override;

    void pageWillAppear() override {}
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // The meeting-room configuration arrived: ends the loading state and shows `number`.
    void setMeetingNumber(const QString &number);
    // The instant-meeting details of the own room. `secondLink` is accepted and not used; `link` loses its "?mt="
    // part after the customisation rewrite.
    void setInviteInfo(const QString &name, const QString &secondLink, const QString &link, const QString &number,
                       const QString &password, const QString &phoneDialNumber, const QString &voicePromptInput,
                       const QString &altDialNumbers);
    // Closes and releases the invitation dialogs; the next click makes fresh ones.
    void closeInviteDialogs();
    QSet<QWidget *> titleItems() const;

    const StartMeetingPageForm *form() const { return &m_form; }
    QString shareUrl() const { return m_shareUrl; }
    QLabel *loadingLabel() const { return m_loadingLabel; }
    ConfJoinLinkDialog *linkDialog() const { return m_linkDialog; }
    ConfJoinTextDialog *textDialog() const { return m_textDialog; }
    ConfJoinWechatDialog *wechatDialog() const { return m_wechatDialog; }

signals:
    void sigMeetingStart(QString callNumber);
    void sigJoinLink(QString shareUrl);
    void sigJoinText();

public slots:
    void refreshPasswordLabel();
    void onJoinLinkClicked();
    void onJoinTextClicked();
    void onJoinWeChatClicked();
    void onStartMeetingClicked();
    void onRefreshUIConfigs();
    void updateConfConfigResult(int code);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setIconSizes();
    static QString roomPassword();

    StartMeetingPageForm m_form;
    QString m_inviterName;
    QString m_shareUrl;
    QString m_roomNumber;
    QString m_phoneDialNumber;
    QString m_altDialNumbers;
    QString m_voicePromptInput;
    QString m_password;
    ConfJoinLinkDialog *m_linkDialog = nullptr;
    ConfJoinTextDialog *m_textDialog = nullptr;
    ConfJoinWechatDialog *m_wechatDialog = nullptr;
    QMovie *m_loadingMovie = nullptr;
    QLabel *m_loadingLabel = nullptr;
};
