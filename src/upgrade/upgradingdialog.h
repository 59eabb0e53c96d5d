#pragma once

#include "baseframelessdialog.h"

#include <QObject>

class QTimer;
class UpgradingIndicator;

// Shown while a started installer runs: a white card with a busy indicator that turns by 18 degrees per step. The
// indicator only turns while the dialog is shown; the upgrade controller closes the dialog when the installer ends.
class UpgradingDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kStepDegrees = 18;
    static constexpr int kStepMs = 50;

    explicit UpgradingDialog(QWidget *parent = nullptr);

    int angle() const;
    QTimer *timer() const { return m_timer; }
    // One turn of the indicator, repainted at once.
    void step();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    UpgradingIndicator *m_indicator = nullptr;
    QTimer *m_timer = nullptr;
};
