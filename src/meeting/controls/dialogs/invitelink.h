#pragma once

#include "baseframelesswidget.h"
#include "kymeetingtitleinfo.h"

#include <functional>

class KyWebView;
class QUrl;

namespace Ui {
class InviteLink;
}

// The invitation dialog: how others can join the current meeting (client join link, meeting number and password
// for hardware terminals, telephone dial-in), with buttons that copy the link, the number or the whole invitation.
// Which sections show follows the cloud key "joinMeetingSetting". A second page holds the service's invitation
// page in a web view; it is loaded (on construction and on every show, so it always gets the current meeting and
// key) but its tab stays hidden. The meeting window creates the dialog once without parent and reuses it; closing
// only hides it.
class InviteLink : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 18;

    explicit InviteLink(QWidget *parent = nullptr);
    ~InviteLink() override;

    // Stores the record, fits the link section to it and shows, raises and activates the dialog.
    void setMeetingInfo(const KyMeetingTitleInfo &info);
    // Whether the user may invite; the dialog shows the same either way.
    void setInvitePermission(bool permitted);
    KyMeetingTitleInfo meetingInfo() const { return m_info; }

    // The invitation page's address: the configured address with its own query kept, and the meeting, the key and
    // the language added.
    QString inviteH5Url();
    void loadH5();
    QString h5Url() const { return m_h5Url; }
    KyWebView *webView() const { return m_web.view; }

    // The invitation page's view in `host`, which closes the dialog when the page asks to, and its loader. Made by
    // the browser module, whose entry installs the maker.
    struct WebPart
    {
        KyWebView *view = nullptr;
        std::function<void(const QUrl &url)> load;
    };
    using WebPartMaker = std::function<WebPart(InviteLink *dialog, QWidget *host)>;
    static void setWebPartMaker(WebPartMaker maker);
    // The text "复制" puts on the clipboard.
    QString invitationText() const;

public slots:
    void on_bt_close_clicked();
    void on_btn_copy_link1_clicked();
    void on_btn_copy_link2_clicked();
    void on_btn_copy_clicked();
    void on_invitelinkPushed();
    void on_contactsPushed();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static bool _sectionOn(const char *key);

    Ui::InviteLink *m_ui;
    KyMeetingTitleInfo m_info;
    WebPart m_web;
    QString m_h5Url;
    QString m_meetingNumber;
    QString m_meetingId;
    int m_fullHeight = 0; // with the link section shown
};
