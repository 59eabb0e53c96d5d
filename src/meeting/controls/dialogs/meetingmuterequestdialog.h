#pragma once

#include "baseframelessdialog.h"

#include <QVariantMap>

class QLabel;
class QTimer;

// Asks a muted participant whether to accept the host's request to unmute. Each startRequest restarts a 60 s
// countdown (shown in the text for its last 5 s; the dialog closes when it runs out). Accepting emits sgUnmute
// with the request data of the last start; the receiver closes the dialog. "保持静音" and the close button end the
// prompt without an answer; the countdown still runs out (its last step closing an already closed dialog).
class MeetingMuteRequestDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kRequestSeconds = 60;
    static constexpr int kShownCountdown = 5;

    explicit MeetingMuteRequestDialog(QWidget *parent = nullptr);

    void startRequest(const QVariantMap &info);
    QString labelText() const;

signals:
    void sgUnmute(QVariantMap info);

private:
    void _countdownStep();

    QLabel *_label;
    QVariantMap _info;
    QTimer *_timer = nullptr;
    int _remaining = kRequestSeconds;
};
