#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The share toolbar's "more" pop-up: settings, keyboard, hang up and chat, with the chat's unread badge. It hides
// itself after each choice.
class ShareMoreWidget : public QWidget
{
    Q_OBJECT

public:
    enum ShareMoreOption { Setting = 9, Keyboard = 10, HangUp = 11, Chat = 12 };
    Q_ENUM(ShareMoreOption)

    explicit ShareMoreWidget(QWidget *parent = nullptr);

    // A disabled entry only looks grey; it stays clickable.
    void setOptionEnabled(int option, bool enabled);
    void setUnreadCount(int count);
    QLabel *badge() const { return _badge; }

signals:
    void click(ShareMoreWidget::ShareMoreOption option);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _layoutBadge();

    QWidget *_contentWidget = nullptr;
    QString _unreadText;
    QLabel *_badge = nullptr;
};
