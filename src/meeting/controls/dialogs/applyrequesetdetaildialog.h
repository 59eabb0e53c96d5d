#pragma once

#include "applyrequestinfo.h"
#include "baseframelessdialog.h"

#include <QMap>

class QListWidget;

// The host's list of speaking requests, one row per participant (name and time), oldest first; rebuilt from the
// requests on every update. It neither shows nor raises itself when requests arrive; removing the last request
// hides it.
class ApplyRequesetDetailDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ApplyRequesetDetailDialog(QWidget *parent = nullptr);

    void updateRequest(const ApplyRequestInfo &request);
    void clearRequests();
    int requestCount() const { return _requests.size(); }
    // The decoded name of the oldest request after the last update; empty when none is left.
    QString firstRequesterName() const { return _firstRequesterName; }
    // The decoded name of the newest request; empty when none is left (the meeting window's notice names it).
    QString latestRequesterName() const { return _latestRequesterName; }
    QListWidget *listWidget() const { return _list; }

private:
    QListWidget *_list;
    QMap<QString, ApplyRequestInfo> _requests;
    QString _firstRequesterName;
    QString _latestRequesterName;
};
