#pragma once

#include "kyframelessdialog.h"

#include <QPointer>

// The base of the client's dialogs: centred on its parent (or the screen) every time it is shown, never closed
// by Esc, and optionally dimming its parent while it is up.
//
// The mask is a child of the masked widget, created at each show and deleted (later) at each hide or close, and
// when the dialog is destroyed while shown; the dialog watches the masked widget's resizes while the mask exists.
class BaseFramelessDialog : public KyFramelessDialog
{
public:
    explicit BaseFramelessDialog(QWidget *parent = nullptr);
    ~BaseFramelessDialog() override;

    // A masked dialog cannot be dragged.
    void setShowMask(bool show);
    // The widget the mask covers when the dialog has no parent (an opener's window, for a dialog built without one).
    void setMaskHost(QWidget *host) { _maskHost = host; }
    void setMoveToCenterOnShow(bool center);
    void moveToCenter(QWidget *widget);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool _showMask = false;
    bool _moveToCenterOnShow = true;
    // Guarded: the masked widget deletes the mask with itself when it goes first.
    QPointer<QWidget> _maskWidget;
    // The widget to dim when the dialog has no parent; windows that want it assign it directly.
    QWidget *_maskHost = nullptr;

private:
    void removeMask();
};
