#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// One toast: a short message on a dark rounded plate (or a caller's colours, an icon, or a white framed panel),
// placed over its parent and placed again whenever the watched window moves. With a parent it is a child
// overlay of that parent; without one it is a frameless tool window of its own.
//
// KyToast creates, times and deletes toasts; a toast tells it with dialogDestory() when it goes on its own (with
// its parent).
class KyToastDialog : public QWidget
{
    Q_OBJECT

public:
    // 0: centred on the parent, 1: at its bottom, 2: at its top.
    enum PositionMode { PositionCenter = 0, PositionBottom = 1, PositionTop = 2 };

    explicit KyToastDialog(QWidget *parent = nullptr, int positionMode = PositionCenter);
    ~KyToastDialog() override;

    // Plain toast: the dark plate.
    void setupPlain(const QString &text);
    // The plate in the caller's background and border colours.
    void setupColored(const QString &text, const QString &background, const QString &border);
    // A 16 x 16 icon left of the text, label in the caller's colours.
    void setupWithIcon(const QString &text, const QString &iconPath, const QString &background,
                       const QString &textColor);
    // The caller's text colour on its background, in one line as wide as the text or wrapped, with an optional icon
    // (else a soft drop shadow); toolWindow makes it a frameless Qt::Tool window of its own over the parent.
    void setupColorToast(const QString &text, const QString &textColor, const QString &background, bool singleLine,
                         const QString &iconPath, bool toolWindow);
    // A white rounded panel with a soft shadow on a transparent window at most 420 pixels wide.
    void setupFramed(const QString &text, int fontPixelSize);

    QString text() const;
    QLabel *textLabel() const { return _label; }
    int positionMode() const { return _positionMode; }
    // Shows the toast placed over its parent and starts following the watched window's moves.
    void popup();

signals:
    void dialogDestory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A translucent window of its own paints no background of itself (Qt gives it no system background): the
    // plate of the style sheet is painted here, or a compositing desktop would show the white text alone.
    void paintEvent(QPaintEvent *event) override;

private:
    // Width and height of the text block for the available width; the text is broken into lines when needed.
    QSize layoutText(const QString &text, const QFont &font, int maxToastWidth, QString *shown) const;
    void place();

    QLabel *_label = nullptr;
    int _positionMode = PositionCenter;
    QLabel *_iconLabel = nullptr;
    QPointer<QWidget> _watched;
};
