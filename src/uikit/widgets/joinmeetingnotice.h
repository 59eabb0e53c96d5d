#pragma once

#include <QWidget>

namespace Ui {
class JoinMeetingNotice;
}

class QTimer;

// A small white notice: an icon and a one-line text, e.g. that a link was copied. Each time it is shown it hides
// itself 3000 ms later (a new show restarts the count).
class JoinMeetingNotice : public QWidget
{
    Q_OBJECT

public:
    enum IconKind { IconWarning = 0, IconSuccess = 1, IconDisabled = 2 };
    enum TextColor { TextNormal = 0, TextError = 1 };

    explicit JoinMeetingNotice(QWidget *parent = nullptr);
    ~JoinMeetingNotice() override;

    void setNotice(const QString &text, int iconKind = IconWarning, int textColor = TextNormal);
    QString text() const;

    static constexpr int kShowMs = 3000;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::JoinMeetingNotice *_ui;
    QTimer *_hideTimer;
};
