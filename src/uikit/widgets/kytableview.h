#pragma once

#include <QModelIndex>
#include <QTableView>

// A table view that reports the cell under the mouse, so list pages can show hover buttons on a row: enter when
// the pointer reaches a new cell (after leave for the previous one), move while it stays on the same cell, leave
// when it goes to an empty area or out of the view.
class KyTableView : public QTableView
{
    Q_OBJECT

public:
    explicit KyTableView(QWidget *parent = nullptr);

signals:
    void onHoverEnter(QModelIndex index);
    void onHoverLeave(QModelIndex index);
    void onHoverMove(QModelIndex index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leaveHover();

    QModelIndex _hoverIndex;
};
