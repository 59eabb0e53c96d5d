#pragma once

#include "kyfeccbutton.h"

#include <QWidget>

// The circular direction pad of the far-end camera control: up, left, right and down. It tracks whether a pan or
// tilt is running so that hiding the pad or switching to another participant stops the remote camera first.
// Which directions the controlled camera supports arrives on the bus ("sigFeccSetCapability": bit 0x2 left and
// right, bit 0x4 up and down).
class KyFECCOperationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KyFECCOperationWidget(QWidget *parent = nullptr);

    bool isMoving() const { return _moving; }
    int participantId() const { return _participantId; }
    QString callUri() const { return _callUri; }

signals:
    void sigFECCOperationOccurred(KyFECCButton::UIFeccOperation op);

public slots:
    void onFECCOperationOccurred(KyFECCButton::UIFeccOperation op);
    void on_sigFeccSetCapability(int capability, int participantId, QString callUri);

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showPressedDirection(int direction);
    void clearPressedDirection();
    void _stopMoving();

    QWidget *_background;
    KyFECCButton *_buttons[4] = {}; // by direction: left, right, up, down
    int _participantId = 0;
    QString _callUri;
    bool _moving = false;
    int _lastOperation = KyFECCButton::FeccNone;
};
