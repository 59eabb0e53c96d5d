#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class KyToastDialog;
class QTimer;
class QWidget;

// Shows one short message at a time over a window and removes it after 2000 ms; a new toast replaces the one on
// screen at once. Without a parent widget the toast goes over the application's active window. GUI thread only;
// the object lives until the process ends.
class KyToast : public QObject
{
    Q_OBJECT

public:
    static constexpr int kShowMs = 2000;

    static KyToast *instance();

    void showToast(const QString &text, QWidget *parent = nullptr, int positionMode = 0);
    void showColorToast(const QString &text, const QString &background, const QString &border,
                        QWidget *parent = nullptr, int positionMode = 0);
    // The colour toast of the meeting windows: text colour on a background, one line as wide as its text
    // (singleLine) or wrapped within the parent's width, an optional 16 x 16 icon (a drop shadow without one),
    // and with toolWindow a window of type Qt::Tool over the parent instead of a child overlay. The two trailing
    // numbers are reserved and ignored.
    void showColorToast(const QString &text, QWidget *parent, int positionMode, const QString &textColor,
                        const QString &background, bool singleLine, const QString &iconPath, bool toolWindow,
                        int reserved1 = 0, int reserved2 = 0);
    void showIconToast(const QString &text, const QString &iconPath, const QString &background,
                       const QString &textColor, QWidget *parent = nullptr, int positionMode = 0);
    void showFramedToast(const QString &text, int fontPixelSize = 12, QWidget *parent = nullptr, int positionMode = 0);
    // A toast that is a window of its own, above the other windows in the middle of the screen: for a message about
    // a window that is going away, which no window that shows up meanwhile (or covers itself) may hide.
    void showStandaloneToast(const QString &text);

    // The toast on screen, if any.
    KyToastDialog *currentToast() const { return _toast; }
    // Hides and deletes (later) the toast on screen.
    void removeToast();

private:
    KyToast();
    KyToastDialog *createToast(QWidget *parent, int positionMode, bool standalone = false);
    void forgetToast();

    QPointer<KyToastDialog> _toast;
    QTimer *_timer;
};
