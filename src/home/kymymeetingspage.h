#pragma once

#include "basepagerwidget.h"

#include <QString>

#include <functional>

// The home window's my-meetings page as the home window uses it: the service's list of the user's scheduled
// meetings, which loads only when asked (reload); its join and host links become sigMeetingStart and
// sigCompereStart. It is a browser page (MyMeetingsPage), made by the browser module through the maker its entry
// installs.
class KyMyMeetingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    using Maker = std::function<KyMyMeetingsPage *(QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new my-meetings page; the browser module is loaded first.
    static KyMyMeetingsPage *create(QWidget *parent = nullptr);

    using BasePagerWidget::BasePagerWidget;

    // Builds the address again, stores it and loads it.
    virtual void reload() = 0;

signals:
    // callNumber is a meeting number, or "uid=" and a user id for that user's own room; meetingStartTime is in
    // milliseconds since the epoch, or empty.
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId, QString meetingStartTime);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
};
