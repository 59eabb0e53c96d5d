#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The small green title laid over received shared content: whose content is shown, with the content menu button
// ("pushButton") at its right end. Its width follows the text, between 256 and 356 px.
class ContentToolWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 256;
    static constexpr int kMaximumWidth = 356;

    explicit ContentToolWidget(QWidget *parent);
    ~ContentToolWidget() override;

    // "您正在观看<name>的共享"; the name is cut at its end until the title fits 356 px. Returns the width.
    int setName(const QString &name);
    QString text() const;

signals:
    void sigtoolButtonClicked();

private:
    QLabel *_titleLabel;
    QPushButton *_pushButton;
};
