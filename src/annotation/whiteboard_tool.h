#pragma once

#include "baseframelesswidget.h"

class QLabel;
class QTimer;
class QToolButton;
class paint_toolbar_color;
class paint_toolbar_notice;

// The floating palette of the whiteboard: pencil, highlighter, eraser, clear, colour and save. Tools are reported
// as the pen width the whiteboard draws with (2, 15, 25; 0 asks for a clear after confirmation), colours as the
// colour strip's numbers.
class whiteboard_tool : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit whiteboard_tool(QWidget *parent = nullptr);
    ~whiteboard_tool() override;

    // The popup hides too when the user presses on the canvas.
    void hideColorPopup();

    paint_toolbar_color *colorPopup() const { return m_colorPopup; }
    paint_toolbar_notice *clearNotice() const { return m_clearNotice; }

signals:
    void sendActionNum(int num);
    void sendColorNum(int num);
    void sigSavePicture();

public slots:
    void onTimerEvent();
    void onRecvColorNum(int num);
    void onRecvClear();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Tool { PencilTool, MarkerTool, EraserTool };

    void _chooseTool(Tool tool);
    void _onClear();
    static QString _styleSheetFor(Tool tool);

    QToolButton *m_pencil = nullptr;
    QToolButton *m_markpen = nullptr;
    QToolButton *m_eraser = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_color = nullptr;
    QToolButton *m_save = nullptr;
    paint_toolbar_color *m_colorPopup = nullptr;
    paint_toolbar_notice *m_clearNotice = nullptr;
    QTimer *m_timer = nullptr;
    bool m_pencilOn = true;
    bool m_markerOn = false;
    bool m_eraserOn = false;
    int m_popupCountdown = 0;
};
