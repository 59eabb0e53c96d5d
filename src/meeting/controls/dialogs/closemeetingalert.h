#pragma once

#include "kydialog.h"

#include <functional>

enum CloseMeetingAlertClickedType {
    CloseMeetingAlertClickedType_Cancel = 0,
    CloseMeetingAlertClickedType_Leave = 1,
    CloseMeetingAlertClickedType_EndForAll = 2,
};

enum CloseMeetingAlertType {
    CloseMeetingAlertType_ExitOnClose = 0,
    CloseMeetingAlertType_LeaveOrEnd = 1,
    CloseMeetingAlertType_Leave = 2,
    CloseMeetingAlertType_JoinOther = 3,
};

// The confirmation before leaving a meeting (or joining another one while in it): one of four variants of texts
// and buttons, run modally; the choice goes to the caller's callback. The close button ends the run and reports
// nothing. One alert serves one question: each showWithType adds its variant's buttons.
class CloseMeetingAlert : public KyDialog
{
    Q_OBJECT

public:
    explicit CloseMeetingAlert(QWidget *parent);
    ~CloseMeetingAlert() override;

    // Returns when the modal run ends; the callback has run by then if a button was clicked.
    void showWithType(int type, std::function<void(CloseMeetingAlertClickedType)> callback);

public slots:
    void btnClickAction(int index);

private:
    void _fitMessage(const QString &message);
    void _setFittedMessage(const QString &message);

    int _type = -1;
    std::function<void(CloseMeetingAlertClickedType)> _callback;
};
