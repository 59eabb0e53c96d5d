#pragma once

#include "annotationaction.h"
#include "baseframelesswidget.h"
#include "paint_toolbar_notice.h"

#include <QPointer>

class ImageButton;
class QLabel;
class QTimer;
class QToolButton;
class paint_toolbar_color;

// The one floating tool bar of annotation, shared by the screen overlay and every cell overlay: mouse, pencil,
// highlighter, eraser, clean, colour, save and close. It draws nothing; it reports the tool and colour chosen and
// answers the overlays' question for the current ones. Clean asks for confirmation first; the colour button pops
// up the colour strip while the mouse hovers over it.
class Annotation_ToolBar : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit Annotation_ToolBar(QWidget *parent = nullptr);
    ~Annotation_ToolBar() override;

    // The current tool and colour, for overlays that start after the user chose them.
    void currentState(int *tool, int *color) const;
    // Pencil and red, both emitted.
    void reset();
    // What the close button does (annotation ends): the colour popup hides and Close goes out.
    void requestClose();

    // For tests and the owner: the popup and clean confirmation while they exist.
    paint_toolbar_color *colorPopup() const { return m_colorPopup; }
    paint_toolbar_notice *cleanNotice() const { return m_cleanNotice; }

signals:
    void sigAnnotationAction(AnnotationAction action);
    void sigAnnotationColor(AnnotationColor color);

public slots:
    void onTimerEvent();
    void onRecvColorFlag(int num);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool
    {
        AnnotationAction action;
        const char *image;
        QToolButton *button;
        QLabel *label;
    };

    void _chooseTool(int tool);
    void _styleTool(int tool, bool selected);
    void _styleColorButton();
    void _onClean();
    void _deleteCleanNoticeLater();
    void _retranslate();

    QList<Tool> m_tools;
    QToolButton *m_clean = nullptr;
    QLabel *m_cleanLabel = nullptr;
    QToolButton *m_color = nullptr;
    QLabel *m_colorLabel = nullptr;
    QToolButton *m_save = nullptr;
    QLabel *m_saveLabel = nullptr;
    ImageButton *m_close = nullptr;
    int m_currentTool = Pencil;
    int m_previousTool = Pencil;
    int m_currentColor = Red;
    paint_toolbar_color *m_colorPopup = nullptr;
    QPointer<paint_toolbar_notice> m_cleanNotice;
    int m_popupCountdown = 0;
    bool m_clickReady = true;
    QTimer *m_timer = nullptr;
};
