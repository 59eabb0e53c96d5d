#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>

class QLabel;
class ShareOperationButtonClickResponseDelegate;

// The red pause / resume / stop button of the share toolbar's information strip. Pause and resume toggle by
// themselves on every accepted press; stop never changes.
class ShareOperationButton : public QWidget
{
    Q_OBJECT

public:
    enum OperationType { Stop = 0, Pause = 1, Resume = 2 };
    Q_ENUM(OperationType)

    explicit ShareOperationButton(QWidget *parent = nullptr);

    void setType(OperationType type);
    OperationType type() const { return _type; }
    QString title() const { return _title; }
    QString iconPath() const { return _iconPath; }
    void setDelegate(ShareOperationButtonClickResponseDelegate *delegate) { _delegate = delegate; }

signals:
    void click(ShareOperationButton::OperationType type);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void _render();

    QWidget *_contentWidget = nullptr;
    QWidget *_iconWidget = nullptr;
    QLabel *_iconLabel = nullptr;
    QLabel *_titleLabel = nullptr;
    OperationType _type = Stop;
    QString _title;
    QString _iconPath;
    bool _iconSized = false;
    ShareOperationButtonClickResponseDelegate *_delegate = nullptr;
};
Q_DECLARE_METATYPE(ShareOperationButton::OperationType)
