#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

// A light frameless widget that can be dragged by any point of it (when draggable) and centres itself on its
// screen when shown (when asked to). A drag that starts on a maximised widget restores it and goes on from the
// same relative point.
class BaseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseWidget(QWidget *parent = nullptr, bool draggable = true, bool centerOnShow = true);

signals:
    void onDidResize(QSize size, QSize oldSize);

public slots:
    // Full screen on a screen without reserved areas (no panel), else maximised to the available area.
    void showMaximized();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    QPoint _dragPos;
    bool _pressed = false;
    bool _draggable;
    bool _centerOnShow;
};
