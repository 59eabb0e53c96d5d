#pragma once

#include "kynoticecenter.h"
#include "kywebviewdynupsmodule.h"

#include <QString>

class KyWebView;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The message centre: a small frameless tool window with the service's H5 message page, used for the message list
// (kind 0), the announcement pop-up (kind 1) and one message's detail (kind 2). Its addresses open from the locally
// downloaded H5 bundle of module type 11 when there is one, at the entry "messageCenter".
//
// The page talks to the window through the bridge's noticeCenter (re-emitted as onReceiveH5Msg) and the window to
// the page through window.recvMessage. The window neither hides nor closes itself: the owner reacts to
// sigCloseAction and onReceiveH5Msg. GUI thread.
class NoticeCenterWeb : public KyNoticeCenter, public KyWebViewDynUpsModule
{
    Q_OBJECT

public:
    explicit NoticeCenterWeb(QWidget *parent = nullptr);
    ~NoticeCenterWeb() override;

    // Loads the page of the kind and titles the window (the label elides the title to 200 px).
    void loadNotice(const QString &title, int kind) override;
    // The message-centre address with the user's query (a fresh random item each call) and the kind's fragment;
    // empty for an unknown kind.
    QString noticeUrl(int kind) const;
    // Hands a notice (JSON text) to the page's window.recvMessage, in the page's form (see _mapReceiveMsg).
    void sendMessage(const QString &msg) override;
    // Remembers the unread count for the next sendMessage and answers the announcement pop-up's height for the
    // notice (0 for a notice that is no JSON object).
    int messageWindowHeight(const QString &msg, int unreadNum) override;
    // Whether the JSON inside the notice's "extra" has "showType".
    bool hasShowType(const QString &msg) const override;
    void hideLoadingView() override;

    KyWebView *webView() const { return m_webView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *closeButton() const { return m_closeButton; }
    QString pageUrl() const { return m_pageUrl; }

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;

public slots:
    void noticeCenter(QString msg);
    void closeClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    // The notice as the page takes it: "extra" removed, its "imgUrls" joined by "," at the top level, "unreadNum"
    // added. A text that is no JSON object (or an empty one) stays as it is.
    QString _mapReceiveMsg(const QString &msg) const;

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_container = nullptr;
    QHBoxLayout *m_containerLayout = nullptr;
    KyWebView *m_webView = nullptr;
    QString m_pageUrl;
    int m_unreadNum = 0;
};
