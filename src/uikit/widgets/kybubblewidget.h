#pragma once

#include <QWidget>

namespace Ui {
class KyBubbleWidget;
}

// A small tool-tip-like bubble with an arrow pointing at a control: at the top left (style 0), on top (1) or at
// the bottom (2). It shows its form text until setText() is called.
class KyBubbleWidget : public QWidget
{
    Q_OBJECT

public:
    enum ArrowStyle { ArrowTopLeft = 0, ArrowTop = 1, ArrowBottom = 2 };

    // The text argument is not shown; callers set the text with setText().
    explicit KyBubbleWidget(const QString &text = QString(), QWidget *parent = nullptr, int arrowStyle = ArrowTopLeft);
    ~KyBubbleWidget() override;

    void setText(const QString &text);
    QString text() const;
    // Horizontal offset of the arrow.
    void setArrowOffset(int offset);
    // A compact bubble on one line with an 11-pixel text.
    void setSmallStyle(bool small);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int _arrowOffset = 0;
    Ui::KyBubbleWidget *_ui;
    bool _smallStyle = false;
    int _arrowStyle = ArrowTopLeft;
};
