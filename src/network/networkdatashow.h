#pragma once

#include "baseframelesswidget.h"

#include <QVector>

class QTableWidget;
class QTimer;
class QVBoxLayout;
struct KyStatisticsRecord;

// The in-meeting statistics window: the call's network figures (bandwidth, used bandwidth, loss, delay, jitter per
// direction), the content-sharing streams, the media encryption and the participant streams, read from the SDK's
// statistics every 1000 ms while the window is shown. The grid keeps its cells from one second to the next: a cell
// whose place and kind stay takes its new text, and only cells that appear, change kind or go away are made or
// deleted, so a second of a large call changes a few labels rather than rebuilding the grid. Closing it emits
// closeNetWorkDataShow; the meeting window then deletes it.
class NetWorkDataShow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 1000;
    static constexpr int kColumns = 6;

    explicit NetWorkDataShow(QWidget *parent = nullptr);
    ~NetWorkDataShow() override;

    QTableWidget *table() const { return _table; }
    bool isRefreshing() const;
    // The text of a grid cell ("" for a cell without one); for tests and diagnostics.
    QString cellText(int row, int column) const;

signals:
    void closeNetWorkDataShow();

public slots:
    void onTimeout();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int _appendRow();
    void _setCell(int row, int column, int borderType, const QString &text, int span = 1);
    void _addTitleRow(const QString &title);
    void _addContentSection(const KyStatisticsRecord &stats);
    void _addParticipantsSection(const KyStatisticsRecord &stats);
    void _applyPending();

    // A cell of the grid being refreshed; the grid is updated once every row is known.
    struct PendingCell
    {
        int row;
        int column;
        int borderType;
        QString text;
        int span;
    };

    QTableWidget *_table = nullptr;
    QTimer *_timer = nullptr;
    int _rows = 0; // rows in use while the grid is rebuilt
    QVector<PendingCell> _pending;
    // The spans the grid has now, as (row, column, span): set again only when the sections move.
    QVector<PendingCell> _spans;
};
