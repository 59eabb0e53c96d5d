#pragma once

#include <QWidget>

class QLabel;

// One cell of the statistics window's grid: a grey label in a box whose borders, chosen by borderType, join the
// cells into a ruled grid. 0: first header cell, 1: other header cells, 2: first data cell, 3: other data cells,
// anything else: a section title without borders. Texts are shown literally (names come from other participants).
class NetworkCellWidget : public QWidget
{
    Q_OBJECT

public:
    NetworkCellWidget(QWidget *parent, int borderType, bool centred);

    void setText(const QString &text);
    QString text() const;
    int borderType() const { return _borderType; }

protected:
    // Draws the cell's own style sheet box. The label alone draws borders only when the top edge has one, which
    // would leave the data cells (no top edge) without their rules.
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_label;
    int _borderType;
};
