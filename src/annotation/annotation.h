#pragma once

#include "annotationaction.h"
#include "kyuiline.h"

#include <QList>
#include <QMap>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <string>

class QPainter;

// The transparent drawing overlay of annotation, in one of two roles fixed at construction:
// - screen overlay (localShare true): a frameless top-level window over the screen area the local participant
//   shares. It paints the strokes drawn on it and those other participants send; being on the screen, they reach
//   everyone inside the content video. It never sends strokes itself.
// - cell overlay (localShare false): over a content cell that shows someone else's share. Each stroke goes to the
//   SDK at mouse release, in a 0..1000 space of the overlay, and stays visible here for about a second; received
//   strokes are not painted here, they come back inside the content video.
class Annotation : public QWidget
{
    Q_OBJECT

public:
    Annotation(QWidget *toolBar, bool localShare, QWidget *parent, int offsetX, int offsetY);
    ~Annotation() override;

    // Screen overlay: the received-stroke filter and the local call URI as the source; unless arrowOnly, the tool
    // bar's current tool and colour take effect (the eraser with width 25) and the tool is echoed.
    void applyToolState(bool filterBySource, bool arrowOnly);
    // Cell overlay: which content it annotates; the tool bar's current tool and colour take effect and are echoed.
    void setContentSource(const QString &sourceId, bool filterBySource);
    // Cell overlay: fits the overlay to the content's aspect ratio inside the render area, then the scale from the
    // cell rectangle to the content's own size (content pixels per overlay pixel).
    void fitToContent(const QSize &area, const QSize &content);
    void setScaleRects(const QRect &cell, const QRect &content);
    // The cell's content-zoom pan, which shifts strokes on their way to the SDK.
    void setOffset(int x, int y);
    // A flag byte the cell copies to its overlay.
    void setOption(quint8 option);
    // Hides the tool bar while the cell takes a picture of itself.
    void setToolBarHidden(bool hidden);
    void setDrawingEnabled(bool enabled);
    void setSaving(bool saving);
    // Screen overlay: lets the mouse fall through to the content below (true) or takes it for drawing (false).
    void setInputPassThrough(bool passThrough);
    void resetCursor();

    bool isLocalShare() const { return m_localShare; }
    QString sourceId() const { return m_sourceId; }
    bool filterBySource() const { return m_filterBySource; }
    QPoint cellOffset() const { return m_cellOffset; }
    QPoint contentOffset() const { return m_contentOffset; }
    float scale() const { return m_scale; }
    quint8 option() const { return m_option; }
    bool isToolBarHidden() const { return m_toolBarHidden; }
    bool isDrawingEnabled() const { return m_drawingEnabled; }
    bool isSaving() const { return m_saving; }
    int action() const { return m_action; }
    QString color() const { return m_color; }
    float penWidth() const { return m_penWidth; }
    const QVector<KyUI::UILine> &lines() const { return m_lines; }

    // Draws a stroke from `start` ((-1, -1): its first point), one segment after the other, and returns where the
    // next piece of an unfinished stroke goes on from, (-1, -1) once it is finished. The whiteboard draws alike.
    static QPoint drawLine(QPainter &painter, const KyUI::UILine &line, QPoint start);

signals:
    void sigAnnotationRecvContentAction(AnnotationAction action);

public slots:
    void recvAction(AnnotationAction action);
    void recvColor(AnnotationColor color);
    void onAnnotationRecvLine(const KyUI::UILine &line);
    void onAnnotationClean();
    void onAnnotationLineRecvFeedback(const std::string &uuid);
    void timedelayClearList();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _applyTool(int action, float eraserWidth);
    void _setToolCursor(int action);
    void _clearAll();
    void _sendLine(const KyUI::UILine &line);
    void _expireOldest();
    void _resetCurrent();
    bool _setUpPen(QPainter &painter, const KyUI::UILine &line) const;
    void _raiseToolBar();
    void _updateShape();

    QPointer<QWidget> m_toolBar;
    const bool m_localShare;
    bool m_drawingEnabled = false;
    bool m_saving = false;
    bool m_drawing = false;
    bool m_filterBySource = false;
    QString m_sourceId;
    KyUI::UILine m_current;
    QVector<KyUI::UILine> m_lines;
    QMap<QString, QPoint> m_lastPointById;
    QPen m_pen;
    QString m_color = QStringLiteral("#ff6666");
    int m_action = Pencil;
    float m_penWidth = 2.0f;
    float m_scale = 1.0f;
    QPoint m_contentOffset;
    QPoint m_cellOffset;
    bool m_cleanRepaintPending = false;
    quint8 m_option = 0;
    bool m_toolBarHidden = false;
    QPointer<QWidget> m_filteredParent;
    // The screen overlay without a compositor: its window's shape and the content's picture while it takes the mouse.
    bool m_inputTaken = false;
    QPixmap m_backdrop;
    QList<QRect> m_shape;
    WId m_shapeWindow = 0;
};
