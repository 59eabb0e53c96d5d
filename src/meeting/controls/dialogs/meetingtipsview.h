#pragma once

#include "basewidget.h"

class QLabel;

// The small white tip bubble under an icon of the meeting window's title bar, its arrow on the upper edge with its
// point at x 18 (encryption and network-quality tips).
class MeetingTipsView : public BaseWidget
{
    Q_OBJECT

public:
    explicit MeetingTipsView(QWidget *parent);

    // The caller then calls adjustSize().
    void setText(const QString &text);
    QString text() const;
    // The x at which the bubble stands so that its arrow points at the middle of target (target's parent
    // coordinates): the target's centre minus 18.
    static qreal arrowX(QWidget *target);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_container;
    QLabel *_tips;
};
