/*
 * Draws the coloured border around shared content and works out which rectangle inside it is to be
 * captured. Geometry reaches listeners through _reportRegion, which runs on show and on mouse
 * release and, for a region frame, also after a DPI change and once shortly after construction.
 * The emitted rectangle is in device pixels, the one given to the annotation delegate in logical
 * pixels. The insets tie painting, window mask and capture rectangle together, so a change to one
 * must be carried through all three.
 */
#include "shareitemfocuswidget.h"

#include "annotationdelegate.h"
#include "kyfl.h"
#include "kyhdpiscaling.h"
#include "kyplaintext.h"
#include "kyuicompat.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sharetoolbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kFrameWidth = 820;
constexpr int kFrameHeight = 460;
constexpr int kMinimumWidth = 400;
constexpr int kMinimumHeight = 248;
// Pen widths of the drawn border; half of each pen lies outside the widget.
constexpr int kSidePen = 2 * ShareItemFocusWidget::kSideInset;
constexpr int kTopPenRegion = 2 * ShareItemFocusWidget::kTopInset;
constexpr int kFirstReportMs = 1000;
constexpr int kDisplayChangeMoveMs = 1000;
constexpr int kTipElideWidth = 200;
constexpr int kConstructorLine = 73;
constexpr int kDestructorLine = 78;
const QColor kSharingColour(0x23, 0x94, 0xDC);
const QColor kPausedColour(0xEC, 0xA3, 0x30);

// Scales the logical geometry to device pixels. Left plus width is used because QRect::right() is
// one less and the edges here are exclusive: left 100 and width 820 at ratio 1.5 give 150 and
// 1380.
ShareItemFocusWidget::NativeRect platformNativeRect(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QRect g = widget->geometry();
    return {int(g.left() * ratio), int(g.top() * ratio), int((g.left() + g.width()) * ratio),
            int((g.top() + g.height()) * ratio), ratio};
}

ShareItemFocusWidget::NativeRectReader &nativeRectReader()
{
    static ShareItemFocusWidget::NativeRectReader reader;
    return reader;
}
} // namespace

// The delegate is declared before _isAppShare and is therefore initialised first; that is why it
// gets the parameter and not the member, which has no value yet.
ShareItemFocusWidget::ShareItemFocusWidget(QWidget *parent, bool enableAdjust, bool isAppShare)
    : BaseFramelessWidget(parent),
      _annotationDelegate(new annotationdelegate(this, kSidePen, kTopPenRegion, isAppShare)), _isAppShare(isAppShare),
      _enableAdjust(enableAdjust)
{
    setObjectName(QStringLiteral("ShareItemFocusWidget"));
    resize(kFrameWidth, kFrameHeight);
    setMouseTracking(true);
    if (!enableAdjust)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint;
    if (!isAppShare)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_TranslucentBackground);
    if (enableAdjust) {
        setGeometry(defaultPosition());
        setFramelessAttribute(KyFL::Effect, false);
        setFramelessAttribute(KyFL::Resizable, true);
        setTitleBar(this);
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        // The widget is the timer's context object, so the call is dropped if the frame is
        // destroyed first. This report also places the annotation, which showEvent leaves alone.
        QTimer::singleShot(kFirstReportMs, this, [this] { _reportRegion(true); });
    } else {
        setFramelessAttribute(KyFL::Resizable, false);
        setFramelessAttribute(KyFL::Moveable, false);
        setFramelessAttribute(KyFL::Effect, false);
        setFramelessAttribute(KyFL::DisplayScreenChanged, true);
        setTitleBar(this);
        // winId() creates the native window if there is none yet, so the window flags and the
        // translucent attribute have to be set before this.
        KyUiCompat::transparentInputEvent(static_cast<unsigned int>(winId()), {});
    }
    logMessage("UI", 2, "line: %d, func: %s this: %p, enableAdjust: %d, isAppShare: %d", kConstructorLine,
               "ShareItemFocusWidget::ShareItemFocusWidget", static_cast<void *>(this), enableAdjust, isAppShare);
}

ShareItemFocusWidget::~ShareItemFocusWidget()
{
    logMessage("UI", 2, "line: %d, func: %s this: %p", kDestructorLine, "ShareItemFocusWidget::~ShareItemFocusWidget",
               static_cast<void *>(this));
    delete _annotationDelegate;
}

QRect ShareItemFocusWidget::defaultPosition()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // QRect::center() rounds down: on a 1920 x 1080 screen at the origin it is (959, 539), which
    // puts the frame at (549, 309). With no screen the frame lands at (0, 0).
    const QPoint centre = primary ? primary->geometry().center() : QPoint(kFrameWidth / 2, kFrameHeight / 2);
    return QRect(centre.x() - kFrameWidth / 2, centre.y() - kFrameHeight / 2, kFrameWidth, kFrameHeight);
}

QRect ShareItemFocusWidget::defauleRegion()
{
    const QRect frame = defaultPosition();
    return QRect(frame.x() + kSideInset, frame.y() + kTopInset, frame.width() - 2 * kSideInset,
                 frame.height() - kTopInset - kSideInset);
}

void ShareItemFocusWidget::setNativeRectReader(NativeRectReader reader)
{
    nativeRectReader() = std::move(reader);
}

// Insets are logical and edges are in device pixels, so each inset is scaled first; int() drops
// any fraction. At ratio 1.5, left 150, top 150, right 1380 and bottom 840 give left 159, top 186,
// right 1371 and bottom 831.
QRect ShareItemFocusWidget::captureRect(const NativeRect &native)
{
    const qreal r = native.ratio;
    QRect capture;
    capture.setTop(int(native.top + kTopInset * r));
    capture.setBottom(int(native.bottom - kSideInset * r));
    capture.setLeft(int(native.left + kSideInset * r));
    capture.setRight(int(native.right - kSideInset * r));
    return capture;
}

void ShareItemFocusWidget::setFocusState(int state)
{
    if (state == _focusState)
        return;
    _focusState = state;
    // Any state but 0 paints the paused colour, but one other than 0 or 1 leaves the delegate as
    // it was.
    if (state == 0 || state == 1)
        _annotationDelegate->setFocusState(state == 1);
    update();
}

void ShareItemFocusWidget::setHoverForwardWidget(ShareToolbar *toolbar)
{
    _hoverForward = toolbar;
}

void ShareItemFocusWidget::showTip(const QString &name, const QString &suffix)
{
    if (_isAppShare)
        return;
    if (!_tipLabel) {
        _tipLabel = new QLabel(this);
        _tipLabel->setObjectName(QStringLiteral("tipLabel"));
        _tipLabel->setStyleSheet(
            QStringLiteral("background-color:#99000000;border-radius:3px;font-size:12px;color:white;"));
        _tipLabel->setMinimumSize(156, 28);
        _tipLabel->setContentsMargins(12, 5, 12, 5);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 30, 0, 0);
        layout->addWidget(_tipLabel, 0, Qt::AlignTop | Qt::AlignLeft);
        _tipLabel->hide();
    }
    // Only the name is shortened, so the suffix stays whole however long the name is.
    const QString elided = _tipLabel->fontMetrics().elidedText(name, Qt::ElideRight, kTipElideWidth);
    KyPlainText::set(_tipLabel, elided + suffix);
    _tipLabel->show();
    _tipLabel->raise();
}

void ShareItemFocusWidget::hideTip()
{
    if (_isAppShare || !_tipLabel)
        return;
    _tipLabel->hide();
}

void ShareItemFocusWidget::_reportRegion(bool updateAnnotation)
{
    const NativeRectReader &reader = nativeRectReader();
    const QRect capture = captureRect(reader ? reader(this) : platformNativeRect(this));
    const QScreen *screen = this->screen();
    emit focusWidgetRectDidChanged(screen ? screen->name() : QString(), capture);
    if (updateAnnotation) {
        const QRect frame = geometry();
        _annotationDelegate->setAnnotationGeometry(frame.x() + kSideInset, frame.y() + kTopInset,
                                                   frame.width() - 2 * kSideInset,
                                                   frame.height() - kTopInset - kSideInset);
    }
}

// Reached only from onScreenDisplayChanged. The annotation gets the whole rectangle, without the
// insets that _reportRegion takes off, and the region signal is not emitted here.
void ShareItemFocusWidget::_moveToDisplayRect(const QRect &rect)
{
    setGeometry(rect);
    repaint();
    _annotationDelegate->setAnnotationGeometry(rect.x(), rect.y(), rect.width(), rect.height());
}

// Only the painted band belongs to the window when nothing composes translucent windows (a window-mode host paints
// nothing and takes no input, so it keeps no pixel at all).
void ShareItemFocusWidget::_updateShape()
{
    if (KyHDPIScaling::isWidgetCompositionEnabled()) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    if (_isAppShare) {
        KyUiCompat::shapeVisibleArea(static_cast<unsigned int>(winId()), {});
        return;
    }
    // The band has to match the inner half of the pens in paintEvent: 24 px at the top for a
    // region frame, 6 px for a screen frame. A region frame of 820 x 460 gets a hole of 808 x 430.
    const int top = _enableAdjust ? kTopInset : kSideInset;
    const QRegion band = QRegion(rect()) - QRegion(rect().adjusted(kSideInset, top, -kSideInset, -kSideInset));
    setMask(band);
}

void ShareItemFocusWidget::mousePressEvent(QMouseEvent *event)
{
    // Kept as a flag for mouseMoveEvent, since button() is NoButton in a move event.
    _leftPressed = event->button() == Qt::LeftButton;
    BaseFramelessWidget::mousePressEvent(event);
}

void ShareItemFocusWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (_hoverForward) {
        const QRect content = _hoverForward->toolbarRect();
        const QRect global(_hoverForward->mapToGlobal(content.topLeft()), content.size());
        if (global.contains(event->globalPos())) {
            // The event queue takes ownership of a posted event and deletes it, so a heap copy is
            // sent and not the event being handled.
            QCoreApplication::postEvent(
                _hoverForward, new QMouseEvent(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
                                               event->button(), event->buttons(), event->modifiers()));
        }
    }
    if (_enableAdjust && _leftPressed)
        emit focusWidgetWillMove();
    BaseFramelessWidget::mouseMoveEvent(event);
}

void ShareItemFocusWidget::mouseReleaseEvent(QMouseEvent *event)
{
    _leftPressed = false;
    _reportRegion(true);
    BaseFramelessWidget::mouseReleaseEvent(event);
}

void ShareItemFocusWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (_isAppShare)
        return;
    QPainter painter(this);
    QPen pen(_focusState == 0 ? kSharingColour : kPausedColour);
    // The lines run along the very edge, so only the inner half of the pen shows: a 48 px pen
    // leaves 24 px and a 12 px pen 6 px.
    pen.setWidth(_enableAdjust ? kTopPenRegion : kSidePen);
    painter.setPen(pen);
    painter.drawLine(0, 0, width(), 0);
    pen.setWidth(kSidePen);
    painter.setPen(pen);
    painter.drawLine(width(), 0, width(), height());
    painter.drawLine(width(), height(), 0, height());
    painter.drawLine(0, height(), 0, 0);
}

void ShareItemFocusWidget::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    _updateShape();
    _reportRegion(false);
    PyxaSdkAdaptor::getInstance()->setNotExcludeWnd(winId());
}

void ShareItemFocusWidget::resizeEvent(QResizeEvent *event)
{
    BaseFramelessWidget::resizeEvent(event);
    _updateShape();
}

void ShareItemFocusWidget::onLogicalDotsPerInchChanged()
{
    if (_enableAdjust) {
        // The ratio enters the capture rectangle, so the region is reported again; the report
        // comes after the move in order to carry the new position.
        move(pos() + QPoint(1, 1));
        _reportRegion(true);
        return;
    }
    resize(width() - 1, height() - 1);
}

bool ShareItemFocusWidget::onScreenDisplayChanged(bool changed, QRect &rect)
{
    if (_enableAdjust || !changed || isHidden())
        return false;
    // The kit's rectangle keeps the screen's origin and gives its size in device pixels.
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    // At ratio 2 a size of 3840 x 2160 becomes 1920 x 1080; the origin is left unscaled.
    const QRect target(rect.topLeft(), QSize(qRound(rect.width() / ratio), qRound(rect.height() / ratio)));
    // The target is captured by value: rect is a reference to the caller's rectangle, which may be
    // gone when the timer fires.
    QTimer::singleShot(kDisplayChangeMoveMs, this, [this, target] { _moveToDisplayRect(target); });
    return true;
}

void ShareItemFocusWidget::closeEvent(QCloseEvent *event)
{
    _annotationDelegate->closeSaveFileDialog();
    BaseFramelessWidget::closeEvent(event);
}
