#pragma once

#include "baseframelesswidget.h"

#include <QString>

#include <functional>

// The message centre as the home window uses it: a small frameless tool window with the service's H5 message page
// for the message list, the announcement pop-up or one message's detail. The window neither hides nor closes itself:
// the owner reacts to sigCloseAction and onReceiveH5Msg. It is a browser page (NoticeCenterWeb), made by the browser
// module through the maker its entry installs.
class KyNoticeCenter : public BaseFramelessWidget
{
    Q_OBJECT

public:
    enum NoticeKind { NoticeList = 0, NoticeAnnouncement = 1, NoticeDetail = 2 };

    using Maker = std::function<KyNoticeCenter *(QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new message centre window; the browser module is loaded first.
    static KyNoticeCenter *create(QWidget *parent = nullptr);

    using BaseFramelessWidget::BaseFramelessWidget;

    // Loads the page of the kind (NoticeKind) and titles the window.
    virtual void loadNotice(const QString &title, int kind) = 0;
    // Hands a notice (JSON text) to the page.
    virtual void sendMessage(const QString &msg) = 0;
    // Remembers the unread count for the next sendMessage and answers the announcement pop-up's height for the
    // notice (0 for a notice that is no JSON object).
    virtual int messageWindowHeight(const QString &msg, int unreadNum) = 0;
    // Whether the JSON inside the notice's "extra" has "showType".
    virtual bool hasShowType(const QString &msg) const = 0;
    virtual void hideLoadingView() = 0;

signals:
    // A message of the page (the bridge's noticeCenter).
    void onReceiveH5Msg(QString msg);
    void sigCloseAction();
};
