#pragma once

#include "baseframelesswidget.h"
#include "kyuiline.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <QString>

class PyxaSdkAdaptor;
class QLabel;
class QPainter;
class QToolButton;
class paint_toolbar_notice;
class whiteboard_tool;

// The shared whiteboard window of a meeting: every participant draws on a light grey canvas; strokes travel through
// the SDK. The canvas is a raster image blitted on paint; the strokes are also kept as they were drawn or received,
// only to redraw the canvas after a resize or a screen change (each redraw maps the kept points afresh, so repeated
// resizes do not move them). The meeting window makes it when the SDK reports a whiteboard started and deletes it
// when the whiteboard stops; the close button only asks for confirmation.
class whiteboard : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit whiteboard(QWidget *parent = nullptr);
    ~whiteboard() override;

    // Whether this user may close the whiteboard for everyone.
    void setOption(bool mayClose);
    // The folder pictures are saved in; false (and logged) when it does not exist.
    bool setSavePicturePath(const QString &path);
    // Title: the name, a space and "正在分享白板".
    void setSharerName(const QString &name);
    void showAndActivate(bool activate);

    bool mayClose() const { return m_mayClose; }
    QString pictureFolder() const { return m_pictureFolder; }
    QString sharerTitle() const;
    const QImage &canvas() const { return m_canvas; }
    // Where the canvas's top-left corner is drawn in the window.
    QPoint canvasOrigin() const;
    whiteboard_tool *toolPalette() const { return m_palette; }
    paint_toolbar_notice *closeNotice() const;
    QWidget *saveDialog() const { return m_saveDialog; }
    bool isFetchPending() const { return m_fetchPending; }
    int penWidthChoice() const { return m_penWidthChoice; }
    QString colorChoice() const { return m_colorChoice; }

signals:
    void closewhiteboard();

public slots:
    void onWhiteboardRecvLine(const KyUI::UILine &line);
    void onWhiteboardClean();
    void onCloseWhiteboard();
    void onSendAction(int num);
    void onSendColor(int num);
    void onClose();
    void onSavePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onScreenChanged(const QScreen *screen) override;

private:
    // An own stroke in canvas coordinates of the canvas size it was drawn on; a received one in the SDK's 0..1000
    // space of the whole window.
    struct KeptLine
    {
        KyUI::UILine line;
        QSizeF reference;
    };

    void _retranslate();
    void _createCanvas();
    void _endSaveQuestion();
    void _placePalette();
    // The pen of a stroke (the next drawing tool's pen is set up when it draws).
    void _setUpPen(QPainter &painter, int width, const QString &color);
    void _setToolCursor(int width);
    void _redraw(bool screenChanged);
    void _sendLine(const KyUI::UILine &line);
    void _resetCurrent();
    KyUI::UILine _mapped(const KeptLine &kept) const;
    QPoint _canvasPos(const QPoint &windowPos) const;
    void _fetchAllLines();

    QWidget *m_titleBar = nullptr;
    QLabel *m_label = nullptr;
    QToolButton *m_min = nullptr;
    QToolButton *m_max = nullptr;
    QToolButton *m_cancel = nullptr;
    whiteboard_tool *m_palette = nullptr;
    QPointer<paint_toolbar_notice> m_closeNotice;
    QPointer<QWidget> m_saveDialog;
    PyxaSdkAdaptor *m_adaptor;
    QString m_sharerName;
    QString m_pictureFolder;
    bool m_overTitle = false;
    bool m_drawing = false;
    bool m_cleanRequested = false;
    bool m_resized = false;
    bool m_screenChanged = false;
    bool m_mayClose = true;
    bool m_fetchPending = true;
    bool m_repaintNow = true;
    bool m_repaintTimerPending = false;
    bool m_fetchScheduled = false;
    bool m_saving = false;
    int m_penWidthChoice = 2;
    QString m_colorChoice = QStringLiteral("#2081bf");
    KyUI::UILine m_current;
    QList<KeptLine> m_ownLines;
    QMap<QString, QList<KeptLine>> m_receivedById;
    QMap<QString, QPoint> m_lastPointById;
    QImage m_canvas;
    QPen m_pen;
    qreal m_devicePixelRatio = 1.0;
};
