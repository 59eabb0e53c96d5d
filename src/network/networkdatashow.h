#pragma once

#include "baseframelesswidget.h"

#include <QVector>

class ImageButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;
struct KyStatisticsRecord;

// The in-meeting statistics window: the call's network figures (bandwidth, used bandwidth, loss, delay, jitter per
// direction), the content-sharing streams, the media encryption and the participant streams, read from the SDK's
// statistics and rebuilt from scratch every 1000 ms while the window is shown; only the scroll position survives a
// rebuild. Closing it emits closeNetWorkDataShow; the meeting window then deletes it.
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
    void _onMaxOrNormal();

    // A cell of the grid being rebuilt; the widgets are made once every row is known.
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
    ImageButton *_btMax = nullptr;
};
