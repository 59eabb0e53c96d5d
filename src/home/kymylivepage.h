#pragma once

#include "basepagerwidget.h"

#include <QString>

#include <functional>

// The home window's my-live page as the home window uses it: the service's list of the user's live broadcasts, which
// loads only when asked (reload), with the live-management console it opens. It relays the console's requests: start
// the live meeting (sigLiveStart), the end of the broadcast (sigSSetLiveEnd), the live host console. It is a browser
// page (MyLivePage), made by the browser module through the maker its entry installs.
class KyMyLivePage : public BasePagerWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyMyLivePage *(const QString &url, QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new my-live page (the address is the server configuration's my-live address); the browser module is loaded
    // first.
    static KyMyLivePage *create(const QString &url = QString(), QWidget *parent = nullptr);

    using BasePagerWidget::BasePagerWidget;

    // Loads the address built anew.
    virtual void reload() = 0;
    // Closes and drops the live-management console, when there is one.
    virtual void closeH5Window() = 0;

signals:
    void sigLiveStart(QString callNumber, QString liveId, QString liveManagerUrl);
    void sigSetLiveManagerUrl(QString url);
    void sigSSetLiveEnd();
    void sigMyLiveOpenMeetingControl(QString url);
};
