#pragma once

#include <QWidget>

// The overlay the tool window shows instead of the quiz page once an answer went in before the time was up: a
// check mark, "答案提交成功" and "请等待主持人公布答题结果".
class AnswerFinishedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AnswerFinishedWidget(QWidget *parent = nullptr);
};
