#include "annotation.h"

#include "annotation_toolbar.h"
#include "kyframelessnative.h"
#include "kyhdpiscaling.h"
#include "kyuicompat.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QUuid>
#include <QWindow>

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kStrokeLifeMs = 1000;
constexpr int kCleanEchoMs = 1000;
constexpr int kMoveThreshold = 10;
constexpr float kSpace = 1000.0f;
constexpr float kPencilWidth = 3.0f;
constexpr float kMarkPenWidth = 18.0f;
constexpr float kEraserWidth = 30.0f;
constexpr float kEraserWidthOnSwitch = 25.0f;
constexpr int kCursorSide = 20;
const QPoint kNoPoint(-1, -1);

const char kPenCursor[] = ":/res/AnnotationBoard/mousepen.png";
const char kEraserCursor[] = ":/res/AnnotationBoard/mouseeraser.png";

QString colorText(AnnotationColor color)
{
    switch (color) {
    case Red:
        return QStringLiteral("#ff6666");
    case Black:
        return QStringLiteral("#181818");
    case Blue:
        return QStringLiteral("#2081bf");
    case Yellow:
        return QStringLiteral("#ffc766");
    }
    return QString();
}

QCursor imageCursor(const char *path, bool hotSpotInCentre)
{
    const QPixmap source{QString::fromLatin1(path)};
    // The images come with the meeting kit's resource pack; without it the cursor still says "drawing".
    if (source.isNull())
        return QCursor(Qt::CrossCursor);
    const QPixmap image = source.scaled(kCursorSide, kCursorSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return hotSpotInCentre ? QCursor(image, image.width() / 2, image.height() / 2) : QCursor(image, 3, 3);
}
} // namespace

Annotation::Annotation(QWidget *toolBar, bool localShare, QWidget *parent, int offsetX, int offsetY)
    : QWidget(parent), m_toolBar(toolBar), m_localShare(localShare), m_cellOffset(offsetX, offsetY)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Annotation"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    registerAnnotationMetaTypes();
    qRegisterMetaType<KyUI::UILine>("KyUI::UILine");
    if (auto *bar = qobject_cast<Annotation_ToolBar *>(toolBar)) {
        connect(bar, &Annotation_ToolBar::sigAnnotationAction, this, &Annotation::recvAction);
        connect(bar, &Annotation_ToolBar::sigAnnotationColor, this, &Annotation::recvColor);
    }
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigAnnotationReceiveLine, this, &Annotation::onAnnotationRecvLine);
    connect(adaptor, &PyxaSdkAdaptor::sigAnnotationClean, this, &Annotation::onAnnotationClean);
    connect(adaptor, &PyxaSdkAdaptor::sigAnnotationLineRecvFeedback, this, &Annotation::onAnnotationLineRecvFeedback);

    m_pen = QPen(QColor(255, 102, 102), 3, Qt::SolidLine);
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_localShare) {
        // The screen overlay is its own window above the shared area; the compositor blends its nearly
        // transparent fill, so the content stays visible and the strokes are captured with it.
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(imageCursor(kPenCursor, false));
    }
}

Annotation::~Annotation()
{
    if (m_filteredParent)
        m_filteredParent->removeEventFilter(this);
}

// --- tool state ------------------------------------------------------------------------------------------------------

void Annotation::recvAction(AnnotationAction action)
{
    switch (action) {
    case Mouse:
    case Pencil:
    case MarkPen:
    case Eraser:
        _applyTool(action, kEraserWidth);
        if (m_localShare)
            _setToolCursor(action);
        break;
    case Clean:
        _clearAll();
        PyxaSdkAdaptor::getInstance()->cleanAnnotation();
        update();
        // The screen overlay tells its controller only after the clean had time to reach everyone.
        if (m_localShare)
            QTimer::singleShot(kCleanEchoMs, this, [this] { emit sigAnnotationRecvContentAction(Clean); });
        return;
    case Close:
        if (m_toolBar)
            m_toolBar->hide();
        break;
    case Save:
        m_saving = true;
        break;
    }
    emit sigAnnotationRecvContentAction(action);
}

void Annotation::recvColor(AnnotationColor color)
{
    const QString text = colorText(color);
    if (!text.isEmpty())
        m_color = text;
}

void Annotation::_applyTool(int action, float eraserWidth)
{
    if (action < Mouse || action > Eraser)
        return;
    m_action = action;
    if (action == Pencil)
        m_penWidth = kPencilWidth;
    else if (action == MarkPen)
        m_penWidth = kMarkPenWidth;
    else if (action == Eraser)
        m_penWidth = eraserWidth;
}

void Annotation::_setToolCursor(int action)
{
    if (action == Pencil || action == MarkPen)
        setCursor(imageCursor(kPenCursor, false));
    else if (action == Eraser)
        setCursor(imageCursor(kEraserCursor, true));
    else if (action == Mouse)
        resetCursor();
}

void Annotation::applyToolState(bool filterBySource, bool arrowOnly)
{
    m_filterBySource = filterBySource;
    m_sourceId = PyxaSdkAdaptor::getInstance()->getCallUri();
    if (arrowOnly) {
        resetCursor();
        return;
    }
    int tool = m_action;
    int color = Red;
    if (auto *bar = qobject_cast<Annotation_ToolBar *>(m_toolBar.data()))
        bar->currentState(&tool, &color);
    recvColor(AnnotationColor(color));
    _setToolCursor(tool);
    // Switching on with the eraser already chosen gives it a slightly narrower pen than choosing it.
    _applyTool(tool, kEraserWidthOnSwitch);
    emit sigAnnotationRecvContentAction(AnnotationAction(tool >= Mouse && tool <= Eraser ? m_action : tool));
}

void Annotation::setContentSource(const QString &sourceId, bool filterBySource)
{
    m_sourceId = sourceId;
    m_filterBySource = filterBySource;
    int tool = m_action;
    int color = Red;
    if (auto *bar = qobject_cast<Annotation_ToolBar *>(m_toolBar.data()))
        bar->currentState(&tool, &color);
    recvColor(AnnotationColor(color));
    _applyTool(tool, kEraserWidth);
    emit sigAnnotationRecvContentAction(AnnotationAction(m_action));
}

void Annotation::setOffset(int x, int y)
{
    m_cellOffset = QPoint(x, y);
}

void Annotation::setOption(quint8 option)
{
    m_option = option;
}

void Annotation::setToolBarHidden(bool hidden)
{
    m_toolBarHidden = hidden;
    if (m_toolBar)
        m_toolBar->setVisible(!hidden);
}

void Annotation::setDrawingEnabled(bool enabled)
{
    m_drawingEnabled = enabled;
}

void Annotation::setSaving(bool saving)
{
    m_saving = saving;
}

void Annotation::resetCursor()
{
    setCursor(Qt::ArrowCursor);
}

// Stays on top through the window flags; the input region goes through the platform layer.
void Annotation::setInputPassThrough(bool passThrough)
{
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (onTop != passThrough) {
        Qt::WindowFlags flags = windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, passThrough);
        if (QWindow *window = windowHandle()) {
            // A native window takes the new stacking as it is: setWindowFlags would unmap it and map it again,
            // and without a compositor the mapped window stays black (its shape kept) until something repaints it.
            overrideWindowFlags(flags);
            window->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
    }
    // The native input region is in device pixels.
    QList<QRect> region;
    if (!passThrough)
        region << QRect(QPoint(), size() * devicePixelRatioF());
    if (!KyHDPIScaling::isWidgetCompositionEnabled()) {
        // Taking the mouse needs the whole area in the window's shape, which would show black without a compositor:
        // the content below is kept as a picture behind the strokes meanwhile.
        m_inputTaken = !passThrough;
        m_backdrop = m_inputTaken && isVisible() ? KyUiCompat::grabDesktop(geometry()) : QPixmap();
        _updateShape();
        update();
    }
    KyUiCompat::transparentInputEvent(static_cast<unsigned int>(winId()), region);
}

// Without a compositor the screen overlay's window shows only what it paints: the strokes' outlines, or everything
// while it takes the mouse (then over the picture of the content).
void Annotation::_updateShape()
{
    if (!isVisible() || KyHDPIScaling::isWidgetCompositionEnabled())
        return;
    const qreal ratio = devicePixelRatioF();
    QList<QRect> shape;
    if (m_inputTaken) {
        shape << QRect(QPoint(), size() * ratio);
    } else {
        QRegion strokes;
        for (const KyUI::UILine &line : qAsConst(m_lines)) {
            if (line.points.isEmpty())
                continue;
            const int margin = int(std::ceil(qMax<float>(line.width, m_penWidth) * m_scale)) + 2;
            QRect bounds(line.points.first(), QSize(1, 1));
            for (const QPoint &point : line.points)
                bounds |= QRect(point, QSize(1, 1));
            strokes += bounds.adjusted(-margin, -margin, margin, margin);
        }
        for (const QRect &rect : strokes)
            shape << QRect(rect.topLeft() * ratio, rect.size() * ratio);
    }
    // New window flags give the overlay a new native window, which starts unshaped.
    const WId window = winId();
    if (shape == m_shape && window == m_shapeWindow)
        return;
    m_shape = shape;
    m_shapeWindow = window;
    KyUiCompat::shapeVisibleArea(static_cast<unsigned int>(window), shape);
}

// --- geometry --------------------------------------------------------------------------------------------------------

void Annotation::fitToContent(const QSize &area, const QSize &content)
{
    // Before the first frame the content has no size; the next relayout brings one.
    if (content.width() <= 0 || content.height() <= 0)
        return;
    const double ratio = double(content.width()) / double(content.height());
    double width = 0;
    double height = 0;
    // Whichever side the content fills: a gallery cell may be narrower than a wide screen's picture.
    const double areaRatio = area.height() > 0 ? double(area.width()) / double(area.height()) : 16.0 / 9.0;
    if (ratio > areaRatio) {
        width = area.width();
        height = area.width() / ratio;
    } else {
        height = area.height();
        width = area.height() * ratio;
    }
    m_contentOffset = QPoint(qRound((area.width() - width) / 2), qRound((area.height() - height) / 2));
    move(m_contentOffset);
    setFixedSize(int(width), int(height));
}

void Annotation::setScaleRects(const QRect &cell, const QRect &content)
{
    if (m_localShare || content.height() <= 0 || cell.height() == 0 || cell.width() == 0)
        return;
    if (content.width() / content.height() > cell.width() / cell.height())
        m_scale = float(content.width()) / float(cell.width());
    else
        m_scale = float(content.height()) / float(cell.height());
}

// --- strokes ---------------------------------------------------------------------------------------------------------

void Annotation::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || (m_localShare && !m_drawingEnabled))
        return;
    if (m_action < Pencil || m_action > Eraser)
        return;
    m_drawing = true;
    m_current.penType = m_action;
    m_current.color = m_color;
    m_current.width = int(m_penWidth);
    m_current.finished = false;
}

void Annotation::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing)
        return;
    const QPoint position = event->pos();
    if (!m_current.points.isEmpty()) {
        const QPoint last = m_current.points.last();
        if (std::abs(position.x() - last.x()) <= kMoveThreshold && std::abs(position.y() - last.y()) <= kMoveThreshold)
            return;
    }
    m_current.points.append(position);
    update();
}

void Annotation::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drawing)
        return;
    m_drawing = false;
    m_current.finished = true;
    m_current.points.append(event->pos());
    m_lines.append(m_current);
    if (!m_localShare)
        _sendLine(m_current);
    _resetCurrent();
    QTimer::singleShot(kStrokeLifeMs, this, &Annotation::_expireOldest);
    update();
}

void Annotation::_resetCurrent()
{
    m_current = KyUI::UILine();
    m_current.color.clear();
}

// Own strokes on a content cell only stay until the sharer's screen brings them back inside the video.
void Annotation::_expireOldest()
{
    if (m_localShare || m_lines.isEmpty())
        return;
    m_lines.removeFirst();
    update();
}

void Annotation::_sendLine(const KyUI::UILine &line)
{
    // The 0..1000 space is relative to the overlay; without a size there is nothing to map to.
    if (width() <= 0 || height() <= 0)
        return;
    KyUI::UILine copy = line;
    const QPoint shift(qMax(m_cellOffset.x() - m_contentOffset.x(), 0),
                       qMax(m_cellOffset.y() - m_contentOffset.y(), 0));
    for (QPoint &point : copy.points)
        point += shift;
    copy.scalePoints(kSpace / float(width()), kSpace / float(height()));

    QVector<PyxaSDK::KyLinePoint> points;
    points.reserve(copy.points.size());
    for (const QPoint &point : qAsConst(copy.points))
        points.append(PyxaSDK::KyLinePoint{point.x(), point.y()});
    const QByteArray id = QUuid::createUuid()
                              .toString()
                              .remove(QLatin1Char('{'))
                              .remove(QLatin1Char('}'))
                              .remove(QLatin1Char('-'))
                              .toLatin1();
    QByteArray colour = QByteArrayLiteral("#00000000");
    int32_t penWidth = 0;
    if (copy.penType == Pencil || copy.penType == MarkPen) {
        penWidth = copy.penType == Pencil ? int32_t(kPencilWidth) : int32_t(kMarkPenWidth);
        colour = copy.color.toLatin1() + "ff";
    } else if (copy.penType == Eraser) {
        penWidth = int32_t(kEraserWidth);
    }
    const QByteArray target = m_sourceId.toUtf8();

    PyxaSDK::KyLine sdkLine;
    sdkLine.width = penWidth;
    sdkLine.color = colour.constData();
    sdkLine.targetUri = target.constData();
    sdkLine.strokeId = id.constData();
    sdkLine.points = points.constData();
    sdkLine.pointCount = int32_t(points.size());
    sdkLine.finished = true;
    sdkLine.fetchAll = false;
    PyxaSdkAdaptor::getInstance()->sendAnnotationLine(sdkLine);
}

void Annotation::onAnnotationRecvLine(const KyUI::UILine &line)
{
    if (m_filterBySource && line.sourceId != m_sourceId)
        return;
    if (!m_localShare)
        return;
    KyUI::UILine copy = line;
    copy.scalePoints(float(width()) / kSpace, float(height()) / kSpace);
    m_lines.append(copy);
    update();
}

void Annotation::onAnnotationClean()
{
    _clearAll();
}

void Annotation::onAnnotationLineRecvFeedback(const std::string &uuid)
{
    Q_UNUSED(uuid)
}

void Annotation::timedelayClearList()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    update();
}

// Strokes that arrive while a clean repaint is pending repaint by themselves, so one repaint per second is enough.
void Annotation::_clearAll()
{
    if (!m_localShare)
        return;
    _resetCurrent();
    m_lines.clear();
    if (!isVisible())
        return;
    if (!m_cleanRepaintPending) {
        update();
        m_cleanRepaintPending = true;
    }
    QTimer::singleShot(kCleanEchoMs, this, [this] { m_cleanRepaintPending = false; });
}

// --- painting --------------------------------------------------------------------------------------------------------

void Annotation::_raiseToolBar()
{
    if (!m_toolBar || !m_toolBar->isVisible() || QApplication::activeWindow() == m_toolBar->window())
        return;
    // Raised only when the overlay came over it: a tool bar already above the overlay keeps its place, under the
    // windows raised over it since (the meeting window's dialogs), which a raise on every paint would cover for a
    // moment each time.
    if (KyFramelessNative::isStackedAbove(uint(m_toolBar->window()->internalWinId()), uint(window()->internalWinId())))
        return;
    m_toolBar->raise();
}

void Annotation::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    _raiseToolBar();
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    // A nearly transparent fill makes the window take the mouse; without it the screen overlay lets the mouse
    // through to the content below.
    if (!m_localShare || (m_action != Mouse && !m_saving && m_drawingEnabled))
        painter.fillRect(rect(), QColor(0, 0, 0, 1));

    // Pieces of one stroke join up, unless the tag changed between them.
    int previousTag = -1;
    bool tagChanged = false;
    for (const KyUI::UILine &line : qAsConst(m_lines)) {
        if (line.tag != previousTag) {
            if (previousTag != -1)
                tagChanged = true;
            previousTag = line.tag;
        }
        if (!_setUpPen(painter, line))
            continue;
        QPoint start = kNoPoint;
        const auto found = m_lastPointById.constFind(line.id);
        if (found != m_lastPointById.constEnd()) {
            if (tagChanged)
                tagChanged = false;
            else
                start = found.value();
        }
        m_lastPointById.insert(line.id, drawLine(painter, line, start));
    }
    m_lastPointById.clear();
    if (_setUpPen(painter, m_current))
        drawLine(painter, m_current, kNoPoint);
    _raiseToolBar();
    if (m_localShare)
        _updateShape();
}

bool Annotation::_setUpPen(QPainter &painter, const KyUI::UILine &line) const
{
    if (line.penType == 0 || line.points.isEmpty() || (line.penType == Eraser && !m_localShare))
        return false;
    painter.setCompositionMode(line.penType == Pencil ? QPainter::CompositionMode_SourceOver
                                                      : QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = m_pen;
    if (line.penType >= Pencil && line.penType <= Eraser) {
        double width = m_localShare ? line.width / devicePixelRatioF() : line.width / double(m_scale);
        if (std::fabs(width) <= 0.00001)
            width = 1;
        pen.setWidthF(width);
    }
    QColor color;
    if (line.penType == Eraser) {
        color = QColor(255, 255, 255, 1);
    } else {
        color = QColor(line.color.left(7));
        color.setAlpha(255);
    }
    pen.setColor(color);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    return true;
}

QPoint Annotation::drawLine(QPainter &painter, const KyUI::UILine &line, QPoint start)
{
    if (line.penType == 0 || line.points.isEmpty())
        return kNoPoint;
    if (start.x() == -1)
        start = line.points.first();
    if (line.points.size() == 1) {
        painter.drawLine(start, line.points.first());
    } else {
        QPoint from = start;
        for (int i = 1; i < line.points.size(); ++i) {
            painter.drawLine(from, line.points.at(i));
            from = line.points.at(i);
        }
    }
    return line.finished ? kNoPoint : line.points.last();
}

// --- the parent's mouse ----------------------------------------------------------------------------------------------

void Annotation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWidget *parent = parentWidget()) {
        parent->installEventFilter(this);
        m_filteredParent = parent;
    }
}

void Annotation::hideEvent(QHideEvent *event)
{
    if (m_filteredParent)
        m_filteredParent->removeEventFilter(this);
    m_filteredParent = nullptr;
    QWidget::hideEvent(event);
}

bool Annotation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filteredParent) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        case QEvent::WindowActivate:
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
