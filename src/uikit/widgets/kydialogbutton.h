#pragma once

#include <QPushButton>

// A button of the message dialog's bottom row. It reports clicks with its index (sign) and can count down:
// "%1" in its title shows the seconds left, and when they run out it reports a click exactly like the user's.
// A countdown stops when the button is clicked or its dialog goes away, so it never answers a closed dialog.
class KyDialogButton : public QPushButton
{
    Q_OBJECT

public:
    enum Style { White = 0, Blue = 1, Red = 2 };

    explicit KyDialogButton(int type = White, QWidget *parent = nullptr);

    void setSign(int sign) { _sign = sign; }
    int sign() const { return _sign; }
    // The title template; "%1" stands for the seconds left while a countdown runs.
    void setTitle(const QString &title);
    QString title() const { return _title; }
    void startCountdown(int seconds);
    void stopCountdown();
    bool isCountingDown() const { return _timerId != -1; }
    int countdown() const { return _countdown; }

signals:
    void sigClicked(int sign);

public slots:
    void updateCountdownTitle();

protected:
    void timerEvent(QTimerEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showTitle();

    int _type;
    QString _title;
    int _sign = -1;
    int _timerId = -1;
    // Seconds left; an int, so countdowns of any length show and run their full time.
    int _countdown = 0;
};
