#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QPixmap;
class QPropertyAnimation;

// The white overlay with a turning icon that a web view lays over itself while a remote page loads. It keeps the
// size of its parent. stop() hides it at once but lets the icon turn for one more second, so a start() within
// that second goes on turning from where it was instead of starting again from 0 degrees.
class LoadingView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)

public:
    explicit LoadingView(QWidget *parent = nullptr);
    ~LoadingView() override;

    int rotation() const { return _rotation; }
    void setRotation(int rotation);

    void start();
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int _rotation = 0;
    QPixmap *_picture = nullptr;
    QString _picturePath;
    QSize _iconSize{32, 32};
    QPropertyAnimation *_animation;
    bool _stopRequested = false;
    int _centerX = 0;
    int _centerY = 0;
    int _halfIconWidth = 0;
    int _halfIconHeight = 0;
};
