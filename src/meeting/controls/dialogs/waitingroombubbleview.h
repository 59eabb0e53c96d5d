#pragma once

#include <QWidget>

class ImageButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The bubble that tells the host how many people wait in the waiting room, its arrow on the lower edge. Each of
// its three buttons hides the bubble first and then emits its signal; the bubble is not deleted on close.
class WaitingRoomBubbleView : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingRoomBubbleView(QWidget *parent);

    void setWaitingInfo(int count, const QString &text);
    // The x at which the bubble stands so that the middle of its arrow is at targetX.
    Q_INVOKABLE float translateX(float targetX) const;

    // The downward arrow under a bubble's container, its tip at x 22 on the bottom edge; shared with the
    // meeting's other bubble.
    static void paintArrow(QWidget *bubble, int containerHeight);
    // The white container over the arrow (the bottom 8 px of the bubble), and its column.
    static QVBoxLayout *addContainer(QWidget *bubble, int topMargin);
    // The small close button ("wrb_btn_close") of both bubbles.
    static ImageButton *addCloseButton(QWidget *container);
    // The bubbles' texts are sized in points.
    static void setPointSize(QWidget *widget, int points);

signals:
    void sigNeverPromptBtnClicked();
    void sigCheckBtnClicked();
    void sigCloseBtnClicked();

public slots:
    void on_btn_never_prompt_clicked();
    void on_btn_view_clicked();
    void on_wrb_btn_close_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_container;
    QLabel *_num;
    QLabel *_tips;
};
