#pragma once

#include "applyrequestinfo.h"
#include "baseframelessdialog.h"

#include <QHash>

#include <utility>
#include <vector>

class QListWidget;

// The host's list of speaking requests, one row per participant (name and time), oldest first. An update touches
// only its own row: a raised hand inserts one at its place in time, a lowered one removes it, so a wave of hands in
// a large meeting costs one row each. It neither shows nor raises itself when requests arrive; removing the last
// request hides it.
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
    // Rows are ordered by request time, then by id (a total order, so equal times keep a stable place).
    using RowKey = std::pair<qint64, QString>;

    void _removeRow(const RowKey &key);
    void _refreshNames();

    QListWidget *_list;
    QHash<QString, ApplyRequestInfo> _requests;
    // The key of each row, in the list's order.
    std::vector<RowKey> _rows;
    QString _firstRequesterName;
    QString _latestRequesterName;
};
