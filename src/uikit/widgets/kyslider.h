#pragma once

#include <QSlider>

// A horizontal slider that marks how far its value is from the middle of its range: a dot at the middle and,
// for values far enough from it, a line from the middle towards the handle.
class KySlider : public QSlider
{
    Q_OBJECT

public:
    explicit KySlider(QWidget *parent = nullptr);
    explicit KySlider(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
