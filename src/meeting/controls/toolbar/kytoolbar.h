#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QWidget>

class KyToolBarButton;
class KyToolBarDelegate;
class QHBoxLayout;
class QTimer;

// The bar of icon buttons along the bottom of the meeting window. A passive view: every button's look and every
// click go through its data source. In auto-hide mode it polls the cursor every 300 ms: a move inside the watched
// widget (its parent) shows it, a cursor resting off the bar hides it after 3000 ms unless hold-visible is set,
// leaving the watched widget hides it at once. Show mode 1 keeps it shown with no timers running.
class KyToolBar : public QWidget
{
    Q_OBJECT

public:
    KyToolBar(QWidget *parent, KyToolBarDelegate *delegate);

    // Rebuilds every button from the data source.
    void relayout();
    // Re-reads one button; a type not on the bar refreshes nothing.
    void refreshButton(int type);
    void showToolBar();
    void setAlwaysShow(int mode);
    // 1 while the bar stays shown, 0 while it hides when the pointer leaves or rests.
    int showMode() const { return _showMode; }
    void setHoldVisible(bool hold);
    KyToolBarButton *buttonForId(int type) const;
    // The x (bar coordinates) of a popup anchored over the button: its centre minus 21; 0 for a type not on the bar.
    float buttonPopupX(int type) const;
    // Null detaches the bar: its timers and clicks then call nobody (its data source is going away first).
    void setDelegate(KyToolBarDelegate *delegate);
    void setBackgroundColor(const QColor &color);
    void setButtonSpacing(int spacing);

public slots:
    void mouseMoveTimeOut();
    void autoHiddenTimerTimeOut();

private:
    void _applyAnswers(KyToolBarButton *button, int pos, int group, int type);
    void _notifyShown();
    void _notifyHidden();
    void _stopTimer(QTimer *&timer);

    QList<KyToolBarButton *> _buttons[2];
    QTimer *_autoHiddenTimer = nullptr;
    QTimer *_mouseMoveTimer = nullptr;
    int _showMode = 0;
    QPoint _lastCursor{0, 0};
    QWidget *_watched;
    QMap<int, QPair<int, int>> _index;
    bool _holdVisible = false;
    bool _hiddenNotified = false;
    KyToolBarDelegate *_delegate;
    QHBoxLayout *_layout;
};
