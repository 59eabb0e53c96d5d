#pragma once

#include "basepagerwidget.h"

#include <QString>

#include <functional>

// The home window's address book page as the home window uses it: the service's H5 address book, which loads only
// when asked (reload) and hands over the calls and hosted meetings its links ask for. It is a browser page
// (AddressBookPage), made by the browser module through the maker its entry installs.
class KyAddressBookPage : public BasePagerWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyAddressBookPage *(const QString &url, QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new address book page for the server configuration's address book address; the browser module is loaded
    // first.
    static KyAddressBookPage *create(const QString &url, QWidget *parent = nullptr);

    using BasePagerWidget::BasePagerWidget;

    // Takes the address book address afresh from the server configuration, prepares, stores and loads it.
    virtual void reload() = 0;

signals:
    void sigLoadFinished();
    // startTime is always empty.
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId, QString pwd, QString startTime);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
};
