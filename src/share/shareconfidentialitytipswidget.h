#pragma once

#include "baseframelessdialog.h"

class QLabel;
class QPushButton;
class QTimer;

// The anti-fraud notice shown before a share starts, placed over the source chooser. Its one button counts down
// five seconds and only then may be pressed, which emits confirm. It never closes itself: the meeting window starts
// the share on confirm and deletes the notice.
//
// The style sheet comes from the sharing resource pack; it holds the placeholder kGradientPlaceholder wherever the
// button's gradient stops go, faded while counting and full once the button answers.
class ShareConfidentialityTipsWidget : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 5;
    static constexpr int kAnchorTopOffset = 30;
    static const char kStyleSheetPath[];
    static const char kGradientPlaceholder[];
    static const char kFadedGradient[];
    static const char kFullGradient[];

    // Placed over the anchor: centred horizontally, kAnchorTopOffset pixels below its top.
    ShareConfidentialityTipsWidget(QWidget *parent, QWidget *anchor);
    ~ShareConfidentialityTipsWidget() override;

    int remainingSeconds() const { return _remaining; }
    // Every placeholder of the sheet replaced with the gradient stops.
    static QString withGradient(QString styleSheet, const QString &gradient);

signals:
    void confirm();

public slots:
    void on_confirmBtn_clicked();

private:
    void _applyStyleSheet(const char *gradient);
    void _tick();
    void _updateButton();

    QPushButton *_confirmBtn = nullptr;
    QTimer *_timer = nullptr;
    int _remaining = kCountdownSeconds;
};
