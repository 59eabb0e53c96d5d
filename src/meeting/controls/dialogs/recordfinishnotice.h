#pragma once

#include <QWidget>

class QLabel;

// A white rounded notice line for recording results; it hides itself 3000 ms after each show.
class recordFinishNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShowMs = 3000;

    explicit recordFinishNotice(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_description;
};
