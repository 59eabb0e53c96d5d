#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Makes a menu-like widget a pop-up window of its parent's window: a Qt::Popup, which no window manager frames and
// which lies above the window and its overlays, takes the pointer and the keyboard while it shows (so a click on an
// entry reaches the entry wherever the menu shows), and closes on Escape or on a press outside it. A press on the
// opener (the button that opens the menu) only closes the menu: handed on to the button it would open it again.
// The guard belongs to the pop-up and reports every hiding, whoever hid it.
class KyPopupGuard : public QObject
{
    Q_OBJECT

public:
    static KyPopupGuard *install(QWidget *popup, QWidget *opener = nullptr);
    static KyPopupGuard *of(const QWidget *popup);

    void setOpener(QWidget *opener);
    QWidget *opener() const { return m_opener; }
    // Moves the pop-up so that its top-left corner lands on a point given in its parent widget's coordinates (the
    // pop-up is a window of its own: its position is global).
    static void moveInParent(QWidget *popup, const QPoint &point);

signals:
    void sigHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KyPopupGuard(QWidget *popup);

    QWidget *m_popup = nullptr;
    QPointer<QWidget> m_opener;
};
