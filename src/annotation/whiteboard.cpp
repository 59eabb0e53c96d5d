/*
 * Runs a shared whiteboard: strokes are painted into an off-screen image, m_canvas, which
 * paintEvent copies to the window. Own strokes go from the mouse handlers to the canvas, then on
 * release to m_ownLines and the SDK; received ones arrive by signal and are kept in
 * m_receivedById. From these kept points the canvas is rebuilt at a new size. Resizes, screen
 * changes and cleans only set flags, which a later paintEvent acts on. Received strokes are
 * ignored until the fetch-all request, sent one second after the first show.
 */
#include "whiteboard.h"

#include "annotation.h"
#include "apppaths.h"
#include "baselabel.h"
#include "kycloudconfigpresenter.h"
#include "kyfl.h"
#include "kyframelesshelper.h"
#include "kyhdpiscaling.h"
#include "kyplaintext.h"
#include "kysavefilequestion.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "paint_toolbar_notice.h"
#include "pyxasdkadaptor.h"
#include "whiteboard_tool.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kActivateDelayMs = 500;
constexpr int kFetchAllDelayMs = 1000;
constexpr int kBatchRepaintMs = 500;
constexpr int kPaletteGap = 60;
// A move closer than this to the last point, in both directions, adds nothing to the stroke.
constexpr int kMinStep = 10;
constexpr int kCursorSide = 20;
constexpr int kPenWidth = 2;
// The width also identifies the eraser: _setUpPen, _sendLine and the cursor code compare against
// it, so a pen of this width would erase.
constexpr int kEraserWidth = 25;
// The SDK's stroke space: 0..1000 over the whole window.
constexpr float kLineSpace = 1000.0f;
const QColor kCanvasColour(235, 235, 235);
const char kMaxIcon[] = ":/res/meeting/meeting_max.png";
const char kRestoreIcon[] = ":/res/meeting/ic_meeting_over.png";
const char kPenCursor[] = ":/res/AnnotationBoard/mousepen.png";
const char kEraserCursor[] = ":/res/AnnotationBoard/mouseeraser.png";

QCursor toolCursor(const char *path, int hotSpot)
{
    const QPixmap source{QString::fromLatin1(path)};
    // The pictures come with the meeting kit's resource pack; without it the cursor still says "drawing".
    if (source.isNull())
        return QCursor(Qt::CrossCursor);
    // The hot spot counts in pixels of the scaled picture: 0 is its top left corner, and 10 is the
    // middle of a 20 pixel square.
    return QCursor(source.scaled(kCursorSide, kCursorSide, Qt::KeepAspectRatio, Qt::SmoothTransformation), hotSpot,
                   hotSpot);
}
} // namespace

whiteboard::whiteboard(QWidget *parent) : BaseFramelessWidget(parent), m_adaptor(PyxaSdkAdaptor::getInstance())
{
    setObjectName(QStringLiteral("whiteboard"));
    resize(1120, 662);
    m_pictureFolder = AppPaths::downloadDir();

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("title"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    auto *centre = new QWidget(m_titleBar);
    m_label = new QLabel(QStringLiteral("vantor"), centre);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(m_label, 0, Qt::AlignCenter);
    const auto button = [this](const char *name, const char *icon) {
        auto *b = new QToolButton(m_titleBar);
        b->setObjectName(QLatin1String(name));
        b->setIconSize(QSize(12, 12));
        b->setMinimumHeight(27);
        b->setIcon(QIcon(QString::fromLatin1(icon)));
        return b;
    };
    m_min = button("min", ":/res/titlebar/ic_min.png");
    m_max = button("max", kMaxIcon);
    m_cancel = button("cancel", ":/res/titlebar/ic_close.png");
    auto *row = new QHBoxLayout(m_titleBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(centre, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_min);
    buttons->addWidget(m_max);
    buttons->addWidget(m_cancel);
    row->addLayout(buttons, 1);

    // The canvas is painted by the window itself; the paint area only holds its place in the layout.
    auto *paint = new QWidget(this);
    paint->setObjectName(QStringLiteral("paint"));
    paint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar, 1);
    layout->addWidget(paint, 25);

    _retranslate();
    centerDialogOnParent(this, nullptr);
    setFramelessAttribute(KyFL::Effect, false);
    setTitleBar(m_titleBar, true);
    setBackgroundColor(kCanvasColour);
    setResizeEnable(false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    enableShadowEffect(false);

    // Needed if the signal is delivered through a queued connection, which has to copy the line as
    // a registered type.
    qRegisterMetaType<KyUI::UILine>("KyUI::UILine");
    connect(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardReceiveLine, this, &whiteboard::onWhiteboardRecvLine);
    connect(m_adaptor, &PyxaSdkAdaptor::sigWhiteboardClean, this, &whiteboard::onWhiteboardClean);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_whiteboard.qss")));

    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_pen.setWidthF(kPenWidth);
    m_pen.setColor(QColor(m_colorChoice));

    setMouseTracking(true);
    // Makes Qt send the title bar the hover events from which eventFilter keeps m_overTitle up to
    // date.
    m_titleBar->setAttribute(Qt::WA_Hover);
    m_titleBar->installEventFilter(this);
    // The palette is a window of its own and would stay on the screen without the board, so it is
    // hidden here. paintEvent shows it again once the board is no longer minimized.
    connect(m_min, &QToolButton::clicked, this, [this] {
        showMinimized();
        if (m_palette)
            m_palette->hide();
    });
    connect(m_max, &QToolButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        m_max->setIcon(QIcon(QString::fromLatin1(isMaximized() ? kRestoreIcon : kMaxIcon)));
        m_resized = true;
        update();
    });
    connect(m_cancel, &QToolButton::clicked, this, &whiteboard::onCloseWhiteboard);
    setCursor(toolCursor(kPenCursor, 0));

    // screenAt() returns null when the position lies on no screen; the widget's own ratio serves
    // then.
    const QScreen *screen = QGuiApplication::screenAt(pos());
    m_devicePixelRatio = screen ? screen->devicePixelRatio() : devicePixelRatioF();
    // Needs the title bar and the pixel ratio, both set by now, to work out the size of the image.
    _createCanvas();
    // Created without a parent, so the destructor has to delete it.
    m_palette = new whiteboard_tool(nullptr);
    connect(m_palette, &whiteboard_tool::sendActionNum, this, &whiteboard::onSendAction);
    connect(m_palette, &whiteboard_tool::sendColorNum, this, &whiteboard::onSendColor);
    connect(m_palette, &whiteboard_tool::sigSavePicture, this, &whiteboard::onSavePicture);
    if (KyHDPIScaling::isWidgetCompositionEnabled())
        m_palette->setAttribute(Qt::WA_TranslucentBackground);
    m_palette->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                              Qt::SubWindow);
    _placePalette();
    m_palette->show();
}

whiteboard::~whiteboard()
{
    delete m_saveDialog.data();
    // The owner may delete this window in answer to closewhiteboard, while the notice is still
    // inside its confirm handler and has yet to call close(). Deleting it later lets that handler
    // finish first.
    if (m_closeNotice)
        m_closeNotice->deleteLater();
    delete m_palette;
}

void whiteboard::setOption(bool mayClose)
{
    // Only stored here; an open notice keeps its state until onCloseWhiteboard passes the value on
    // again.
    m_mayClose = mayClose;
}

bool whiteboard::setSavePicturePath(const QString &path)
{
    logMessage("UI", 2, "%s, path: %s", "whiteboard::setSavePicturePath", qUtf8Printable(path));
    // The folder set here is kept with a trailing slash. After "/a/b" has been accepted, "/a/b/"
    // returns at once, while "/a/b" is checked and stored again.
    if (path == m_pictureFolder)
        return true;
    // A refused path leaves the earlier folder in use.
    if (path.isEmpty() || !QDir(path).exists()) {
        logMessage("UI", 1, "%s,error path: %s not exists", "whiteboard::setSavePicturePath", qUtf8Printable(path));
        return false;
    }
    m_pictureFolder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    QDir().mkpath(m_pictureFolder);
    return true;
}

void whiteboard::setSharerName(const QString &name)
{
    m_sharerName = name;
    KyPlainText::set(m_label, sharerTitle());
}

QString whiteboard::sharerTitle() const
{
    return m_sharerName + QStringLiteral(" ") + tr("正在分享白板");
}

void whiteboard::showAndActivate(bool activate)
{
    show();
    // The palette was shown with the board's construction: the board coming up, and raised again when it is
    // activated, must not bury it.
    const auto raisePalette = [this] {
        if (m_palette && m_palette->isVisible())
            m_palette->raise();
    };
    raisePalette();
    // The timer is bound to this window, so nothing runs if the board is deleted within the half
    // second. The palette is raised a second time because activating the board can put it in
    // front.
    if (activate)
        QTimer::singleShot(kActivateDelayMs, this, [this, raisePalette] {
            activateWindow();
            raisePalette();
        });
}

paint_toolbar_notice *whiteboard::closeNotice() const
{
    return m_closeNotice.data();
}

QPoint whiteboard::canvasOrigin() const
{
    // The start is one pixel in from the left because _createCanvas makes the image two pixels
    // narrower than the content.
    return QPoint(contentsMargins().left() + 1, contentsMargins().top() + m_titleBar->height());
}

QPoint whiteboard::_canvasPos(const QPoint &windowPos) const
{
    // The result is in logical pixels, counted from the left margin and the lower edge of the
    // title bar. Positions above that edge give a negative y.
    return windowPos - QPoint(contentsMargins().left(), contentsMargins().top() + m_titleBar->height());
}

void whiteboard::_createCanvas()
{
    // The image is sized in device pixels but carries the ratio, so painters go on using logical
    // coordinates. With a content width of 1120 and a ratio of 1.5 it is (1120 - 2) * 1.5 = 1677
    // pixels wide. The lower bound of 1 keeps QImage from becoming a null image in a tiny window.
    // The new image is blank, so a caller that wants to keep the strokes has to draw them again.
    const qreal ratio = m_devicePixelRatio > 0 ? m_devicePixelRatio : 1.0;
    const int width = qMax(1, int((contentWidth() - 2) * ratio));
    const int height = qMax(1, int((contentHeight() - m_titleBar->height() - 2) * ratio));
    m_canvas = QImage(width, height, QImage::Format_ARGB32);
    m_canvas.setDevicePixelRatio(ratio);
    m_canvas.fill(kCanvasColour);
}

void whiteboard::_placePalette()
{
    // The palette is a top-level window and needs screen coordinates. It is centred on the board:
    // with the title at x 100, a board 1120 wide and a palette 300 wide, its x is 560 + 100 - 150
    // = 510.
    const QPoint title = m_titleBar->mapToGlobal(QPoint(0, 0));
    const QPoint label = m_label->mapToGlobal(QPoint(0, 0));
    m_palette->move(width() / 2 + title.x() - m_palette->width() / 2, label.y() + m_label->height() + kPaletteGap);
}

// Erasing is painting in the canvas colour.
void whiteboard::_setUpPen(QPainter &painter, int width, const QString &color)
{
    // Widths count device pixels, while the painter works in logical ones: a width of 2 at a ratio
    // of 1.5 becomes about 1.33, which covers 2 device pixels again.
    m_pen.setWidthF(width / (m_devicePixelRatio > 0 ? m_devicePixelRatio : 1.0));
    // An eraser stroke is known by its transparent colour, by "#0" or by its width, so received
    // and own strokes both pass through this test.
    if (color.contains(QLatin1String("#00000000")) || color == QLatin1String("#0") || width == kEraserWidth) {
        m_pen.setColor(kCanvasColour);
    } else {
        // Stroke colours can end in an alpha part, as in "#ff6666ff", but Qt reads eight digits
        // with the alpha first. Only "#ff6666" is therefore parsed, and the alpha is set to opaque
        // separately.
        QColor colour(color.left(7));
        colour.setAlpha(255);
        m_pen.setColor(colour);
    }
    painter.setPen(m_pen);
}

void whiteboard::_setToolCursor(int width)
{
    // The eraser acts around the middle of its picture and the pen at the top left corner. A width
    // not listed here leaves the cursor as it is.
    if (width == kEraserWidth)
        setCursor(toolCursor(kEraserCursor, 10));
    else if (width == kPenWidth || width == 15)
        setCursor(toolCursor(kPenCursor, 0));
}

void whiteboard::_resetCurrent()
{
    m_current = KyUI::UILine();
    m_current.color.clear();
}

// --- strokes ---------------------------------------------------------------------------------------------------------

void whiteboard::onWhiteboardRecvLine(const KyUI::UILine &line)
{
    // Turning m_repaintNow off also makes the strokes that answer the request appear as a batch
    // rather than one by one.
    if (m_fetchPending) {
        // The fetch-all line that follows the first second asks for these again.
        m_repaintNow = false;
        return;
    }
    // The empty QSizeF is invalid, and that is how _mapped tells a received stroke from an own
    // one.
    KeptLine kept{line, QSizeF()};
    m_receivedById[line.id].append(kept);
    const KyUI::UILine mapped = _mapped(kept);
    QPainter painter(&m_canvas);
    _setUpPen(painter, mapped.width, mapped.color);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke may come in several pieces with the same id. Each piece starts from the point where
    // the one before ended, and (-1, -1) stands for no earlier point.
    const QPoint end = Annotation::drawLine(painter, mapped, m_lastPointById.value(line.id, QPoint(-1, -1)));
    m_lastPointById.insert(line.id, end);
    if (m_repaintNow) {
        update();
        return;
    }
    // A burst (the catch-up after the fetch-all line) is shown once it has been drawn.
    if (m_repaintTimerPending)
        return;
    // The first stroke of a burst starts the timer, and those that follow within 500 ms are only
    // drawn into the canvas. One update then shows them together, and later strokes repaint at
    // once.
    m_repaintTimerPending = true;
    QTimer::singleShot(kBatchRepaintMs, this, [this] {
        m_repaintTimerPending = false;
        update();
        m_repaintNow = true;
    });
}

// Received strokes map from the SDK's space over the whole window, own strokes by the canvas's growth since they
// were drawn; both from the points as kept, so no redraw adds to an earlier one's rounding.
KyUI::UILine whiteboard::_mapped(const KeptLine &kept) const
{
    KyUI::UILine line = kept.line;
    // In a window of 1120 by 662 a received point (500, 500) lands on (560, 331).
    if (!kept.reference.isValid()) {
        line.scalePoints(float(width()) / kLineSpace, float(height()) / kLineSpace);
        return line;
    }
    // Logical sizes are compared, so a canvas that has grown from 1000 to 1500 logical pixels in
    // width gives a factor of 1.5, whatever the pixel ratio of the screen.
    const qreal ratio = m_canvas.devicePixelRatio();
    const float sx = float(m_canvas.width() / ratio / kept.reference.width());
    const float sy = float(m_canvas.height() / ratio / kept.reference.height());
    if (sx != 1.0f || sy != 1.0f)
        line.scalePoints(sx, sy);
    return line;
}

void whiteboard::onWhiteboardClean()
{
    // The strokes are dropped in paintEvent, not here, so the canvas and the lists are emptied in
    // one place.
    m_cleanRequested = true;
    update();
}

void whiteboard::_sendLine(const KyUI::UILine &line)
{
    // Works on a copy, because the kept stroke must stay in canvas coordinates. In a window of
    // 1120 by 662 the point (560, 331) is sent as (500, 500), the reverse of what _mapped does.
    KyUI::UILine scaled = line;
    scaled.scalePoints(kLineSpace / float(width()), kLineSpace / float(height()));
    std::vector<PyxaSDK::KyLinePoint> points;
    points.reserve(size_t(scaled.points.size()));
    for (const QPoint &point : scaled.points)
        points.push_back({point.x(), point.y()});
    // The eraser goes out as a transparent colour, which _setUpPen recognises on receipt. A pen
    // colour gets an opaque alpha at its end, so "#181818" becomes "#181818ff".
    const std::string color =
        (scaled.width == kEraserWidth ? QStringLiteral("#00000000") : scaled.color + QStringLiteral("ff"))
            .toStdString();
    const std::string id = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The SDK line only points into color, id and points, so these locals have to outlive the send
    // call.
    PyxaSDK::KyLine sent;
    sent.width = scaled.width;
    sent.color = color.c_str();
    sent.targetUri = nullptr;
    sent.strokeId = id.c_str();
    sent.points = points.data();
    sent.pointCount = int32_t(points.size());
    sent.finished = scaled.finished;
    sent.fetchAll = false;
    m_adaptor->sendWhiteboardLine(sent);
}

void whiteboard::_fetchAllLines()
{
    logMessage("UI", 2, "%s [PAINT] getAllLines", "whiteboard::showEvent");
    PyxaSDK::KyLine all;
    all.fetchAll = true;
    m_adaptor->sendWhiteboardLine(all);
    // From here on onWhiteboardRecvLine keeps and draws what arrives.
    m_fetchPending = false;
}

// --- painting --------------------------------------------------------------------------------------------------------

void whiteboard::paintEvent(QPaintEvent *event)
{
    BaseFramelessWidget::paintEvent(event);
    // Brings the palette back after the board was minimized. The m_saving check keeps it away
    // while a picture is being saved.
    if (m_palette && m_palette->isHidden() && !m_saving && !isMinimized())
        m_palette->show();
    // A clean goes before a redraw, since the strokes are to be dropped anyway. The empty canvas
    // is painted in this same pass, and a pending resize stays flagged for the next one.
    if (m_cleanRequested) {
        m_cleanRequested = false;
        _createCanvas();
        _resetCurrent();
        m_ownLines.clear();
        m_receivedById.clear();
        m_lastPointById.clear();
    } else if (m_resized || m_screenChanged) {
        // One call clears one flag, the screen change first. If the size has changed too, the
        // update below leads to a second redraw.
        _redraw(m_screenChanged);
        update(); // the next paint shows the new canvas
        return;
    }
    QPainter painter(this);
    painter.drawImage(canvasOrigin(), m_canvas);
}

void whiteboard::_redraw(bool screenChanged)
{
    if (screenChanged) {
        logMessage("UI", 2, "%s", "screenChanged");
        m_screenChanged = false;
    } else {
        logMessage("UI", 2, "%s", "sizeChanged");
        m_resized = false;
    }
    _createCanvas();
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // Own strokes are kept whole, so each one starts afresh at (-1, -1).
    for (const KeptLine &kept : qAsConst(m_ownLines)) {
        const KyUI::UILine mapped = _mapped(kept);
        _setUpPen(painter, mapped.width, mapped.color);
        Annotation::drawLine(painter, mapped, QPoint(-1, -1));
    }
    // The pieces of one received stroke join again, and a later piece goes on from where the redraw left it.
    for (auto it = m_receivedById.cbegin(); it != m_receivedById.cend(); ++it) {
        QPoint from(-1, -1);
        for (const KeptLine &kept : it.value()) {
            const KyUI::UILine mapped = _mapped(kept);
            _setUpPen(painter, mapped.width, mapped.color);
            from = Annotation::drawLine(painter, mapped, from);
        }
        m_lastPointById.insert(it.key(), from);
    }
}

void whiteboard::resizeEvent(QResizeEvent *event)
{
    BaseFramelessWidget::resizeEvent(event);
    // Only flagged, so several resize events before the next paint cost a single redraw.
    m_resized = true;
    update();
}

void whiteboard::onScreenChanged(const QScreen *screen)
{
    // Without a screen the old ratio stays, but the canvas is still rebuilt.
    if (screen)
        m_devicePixelRatio = screen->devicePixelRatio();
    m_screenChanged = true;
    update();
}

void whiteboard::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    // m_fetchScheduled keeps a board that is hidden and shown again from asking a second time.
    if (m_fetchPending && !m_fetchScheduled) {
        m_fetchScheduled = true;
        QTimer::singleShot(kFetchAllDelayMs, this, &whiteboard::_fetchAllLines);
    }
}

// --- the mouse -------------------------------------------------------------------------------------------------------

void whiteboard::mousePressEvent(QMouseEvent *event)
{
    // Title bar presses go to the base class and never start a stroke.
    if (m_overTitle || m_titleBar->geometry().contains(event->pos())) {
        BaseFramelessWidget::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_palette)
        m_palette->hideColorPopup();
    m_drawing = true;
    m_current.penType = 1;
    // Colour and width are copied at the press, so a choice made in the palette applies from the
    // next stroke on.
    m_current.color = m_colorChoice;
    m_current.width = m_penWidthChoice;
    m_current.points.append(_canvasPos(event->pos()));
}

void whiteboard::mouseMoveEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseMoveEvent(event);
    // A clean in the middle of a drag empties m_current, and last() must not be called on an empty
    // list.
    if (!m_drawing || m_overTitle || m_current.points.isEmpty())
        return;
    const QPoint position = _canvasPos(event->pos());
    const QPoint last = m_current.points.last();
    // From (100, 100) a move to (110, 108) is skipped, while one to (111, 100) is added.
    if (std::abs(position.x() - last.x()) <= kMinStep && std::abs(position.y() - last.y()) <= kMinStep)
        return;
    QPainter painter(&m_canvas);
    _setUpPen(painter, m_current.width, m_current.color);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the new segment is drawn, as the earlier ones are already in the canvas.
    painter.drawLine(last, position);
    m_current.points.append(position);
    update();
}

void whiteboard::mouseReleaseEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseReleaseEvent(event);
    if (!m_drawing)
        return;
    m_drawing = false;
    // The end point is added without the distance test, so the stroke ends exactly where the
    // button was released.
    m_current.points.append(_canvasPos(event->pos()));
    m_current.finished = true;
    const qreal ratio = m_canvas.devicePixelRatio();
    // The canvas size is stored with the stroke as the reference from which _mapped works out
    // later growth. Both this and the send need m_current, so it is reset after them.
    m_ownLines.append({m_current, QSizeF(m_canvas.width() / ratio, m_canvas.height() / ratio)});
    _sendLine(m_current);
    _resetCurrent();
    update();
}

bool whiteboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar) {
        if (event->type() == QEvent::HoverMove) {
            // The flag also stops mouseMoveEvent from adding points while the pointer is over the
            // title bar.
            m_overTitle = true;
            setCursor(Qt::ArrowCursor);
        } else if (event->type() == QEvent::HoverLeave) {
            m_overTitle = false;
            _setToolCursor(m_penWidthChoice == kEraserWidth ? kEraserWidth : kPenWidth);
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

// --- the palette -----------------------------------------------------------------------------------------------------

void whiteboard::onSendAction(int num)
{
    if (num == 0) {
        // The canvas empties when the SDK reports the clean to everyone, this window included.
        m_adaptor->cleanWhiteboard();
        return;
    }
    // Any number other than 0 is itself the stroke width, with 25 choosing the eraser.
    m_penWidthChoice = num;
    _setToolCursor(num);
}

void whiteboard::onSendColor(int num)
{
    static const QMap<int, QString> colours{{1, QStringLiteral("#181818")},
                                            {2, QStringLiteral("#2081bf")},
                                            {3, QStringLiteral("#ff6666")},
                                            {4, QStringLiteral("#ffc766")}};
    // A number missing from the table keeps the present colour.
    m_colorChoice = colours.value(num, m_colorChoice);
}

void whiteboard::onCloseWhiteboard()
{
    logMessage("UI", 2, "%s ", "whiteboard::onCloseWhiteboard");
    // The notice is made once and reused, so its signal is connected a single time and one
    // confirmation calls onClose once.
    if (!m_closeNotice) {
        m_closeNotice = new paint_toolbar_notice(paint_toolbar_notice::CloseWhiteboard, nullptr);
        m_closeNotice->setWindowModality(Qt::ApplicationModal);
        m_closeNotice->setWindowFlags(m_closeNotice->windowFlags() | Qt::WindowStaysOnTopHint |
                                      Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        connect(m_closeNotice, &paint_toolbar_notice::closeWhiteboard, this, &whiteboard::onClose);
    }
    // Passed on at each opening, because setOption may have changed the right since the last one.
    m_closeNotice->setCanClose(m_mayClose);
    // Shown without a nested event loop: the meeting may delete this window while the question is open.
    m_closeNotice->show();
    m_closeNotice->raise();
}

// The window goes when the meeting window removes it.
void whiteboard::onClose()
{
    // Sharing is stopped before the signal goes out. The emit comes last because a receiver may
    // delete this window.
    m_adaptor->stopWhiteboard();
    emit closewhiteboard();
}

void whiteboard::onSavePicture()
{
    // Set before the palette is hidden, or a paint in between would show it again.
    m_saving = true;
    if (m_palette) {
        m_palette->hideColorPopup();
        m_palette->hide();
    }
    // With a question already open, the request only hides the palette, which returns when that
    // question ends.
    if (m_saveDialog)
        return;
    m_saveDialog = KySaveFileQuestion::ask(
        this, QStringLiteral("另存为"), m_pictureFolder, QStringLiteral("*.png"), this, [this](const QString &path) {
            // Cleared first, so that a close event from here on does not end the same question a
            // second time.
            m_saveDialog = nullptr;
            // An empty path means that nothing was chosen. The picture has the canvas's device
            // pixel size, and a failed save is only logged, so the palette returns in either case.
            if (!path.isEmpty() && !m_canvas.save(path, "PNG"))
                logMessage("UI", 1, "%s, save failed: %s", "whiteboard::onSavePicture", qUtf8Printable(path));
            _endSaveQuestion();
        });
}

void whiteboard::_endSaveQuestion()
{
    if (m_palette)
        m_palette->show();
    m_saving = false;
}

// The close button only asks; the window is deleted by its owner. A save question closed with it ends as a
// cancelled one, which brings the palette back.
void whiteboard::closeEvent(QCloseEvent *event)
{
    if (m_saveDialog) {
        // Deleting the dialog also clears the QPointer, so a later save can ask again.
        delete m_saveDialog.data();
        _endSaveQuestion();
    }
    event->ignore();
}

void whiteboard::changeEvent(QEvent *event)
{
    // The state can change without the maximize button, through the window system for example, so
    // the icon is also set here.
    if (event->type() == QEvent::WindowStateChange)
        m_max->setIcon(QIcon(QString::fromLatin1(isMaximized() ? kRestoreIcon : kMaxIcon)));
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessWidget::changeEvent(event);
}

// The window's title is the product's name in the UI language, from the cloud configuration.
void whiteboard::_retranslate()
{
    const QString language = BaseLabel::language();
    QString key;
    if (language == QLatin1String("en_US"))
        key = QStringLiteral("appNameEn");
    else if (language == QLatin1String("zh_CN"))
        key = QStringLiteral("appNameCn");
    else if (language == QLatin1String("zh_TW"))
        key = QStringLiteral("appNameTw");
    // For a language not listed above the key stays empty, and so does the title.
    setWindowTitle(key.isEmpty() ? QString() : KyCloudConfigPresenter::instance()->value(key));
    if (!m_sharerName.isEmpty())
        KyPlainText::set(m_label, sharerTitle());
}
