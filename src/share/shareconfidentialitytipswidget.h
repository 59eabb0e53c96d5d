#pragma once

#include "baseframelessdialog.h"

class QPushButton;
class QTimer;

// The anti-fraud notice shown before a share starts: its button can be pressed after a five-second countdown and
// then emits confirm. It never closes itself; the meeting window starts the share and deletes it.
//
// Stand-in of the content-sharing subsystem: plain texts without the notice's style sheet and shadow.
class ShareConfidentialityTipsWidget : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 5;

    // Placed over the anchor (the source chooser): centred horizontally, 30 px below its top.
    ShareConfidentialityTipsWidget(QWidget *parent, QWidget *anchor);
    ~ShareConfidentialityTipsWidget() override;

    int remainingSeconds() const { return _remaining; }

signals:
    void confirm();

public slots:
    void on_confirmBtn_clicked();

private:
    void _tick();
    void _updateButton();

    QPushButton *_confirmBtn = nullptr;
    QTimer *_timer = nullptr;
    int _remaining = kCountdownSeconds;
};
