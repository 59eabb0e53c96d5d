#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// A bubble with a text around a highlighted count and a button of the caller's choosing ("有%1人发起了内容共享"
// with "查看"), which closes itself after its time-out. Each button closes it before its signal; only "不再提醒"
// sets the never-prompt flag, which lasts for the bubble's life.
class KyMeetingBubbleView : public QWidget
{
    Q_OBJECT

public:
    explicit KyMeetingBubbleView(QWidget *parent);

    // Milliseconds between showBubble and closing; 0 or less: no time-out.
    void setTimeout(int milliseconds);
    // text holds one "%1" for the count.
    void setContent(int count, const QString &text, const QString &buttonText);
    void showBubble();
    void hideBubble();
    void stopTimer();
    bool isNeverPrompt() const { return _neverPrompt; }

signals:
    void sigNeverPromptBtnClicked();
    void sigCheckBtnClicked();
    void sigCloseBtnClicked();

public slots:
    void on_btn_never_prompt_clicked();
    void on_btn_view_clicked();
    void on_wrb_btn_close_clicked();
    void onTimeout();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _refreshTexts();

    QWidget *_container;
    QLabel *_tips;
    QPushButton *_view;
    QTimer *_closeTimer;
    int _timeout = -1;
    bool _neverPrompt = false;
    QString _text;
    int _count = 0;
    QString _buttonText;
};
