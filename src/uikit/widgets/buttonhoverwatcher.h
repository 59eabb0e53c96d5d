#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Swaps a button's icon while the mouse is over it: install it as event filter on one button. The icon size is
// the picture's size divided by the divisor (2 by default: the pictures are drawn at twice the shown size). The
// optional actions run after the icon changed. Events are never consumed.
class ButtonHoverWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ButtonHoverWatcher(QObject *parent = nullptr);

    void setNormalIcon(const QString &path, int divisor = 2);
    void setHoverIcon(const QString &path, int divisor = 2);
    void setEnterAction(std::function<void()> action);
    void setLeaveAction(std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString _normalIcon;
    QString _hoverIcon;
    int _normalDivisor = 2;
    int _hoverDivisor = 2;
    std::function<void()> _enterAction;
    std::function<void()> _leaveAction;
};
