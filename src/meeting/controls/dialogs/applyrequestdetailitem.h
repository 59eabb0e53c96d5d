#pragma once

#include "basewidget.h"

class QLabel;
class QListWidget;

// One row of the speaking-request list: the requester's name on the left, elided to leave room for the time on the
// right ("hh:mm", local time). Names are shown as plain text, whatever markup they carry.
class ApplyRequestDetailItem : public BaseWidget
{
    Q_OBJECT

public:
    explicit ApplyRequestDetailItem(QListWidget *parent = nullptr);

    // name: Base64 of the UTF-8 name; time: milliseconds since the epoch.
    void setRequest(const QString &name, qint64 time);
    QString nameText() const;
    QString timeText() const;

    static QString decodeName(const QString &base64);

private:
    QLabel *_name;
    QLabel *_time;
};
