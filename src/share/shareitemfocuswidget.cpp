#include "shareitemfocuswidget.h"

#include "annotationdelegate.h"
#include "logmessage.h"
#include "sharetoolbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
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
constexpr int kTipElideWidth = 200;
constexpr int kConstructorLine = 73;
constexpr int kDestructorLine = 78;
const QColor kSharingColour(0x23, 0x94, 0xDC);
const QColor kPausedColour(0xEC, 0xA3, 0x30);
} // namespace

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
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        QTimer::singleShot(kFirstReportMs, this, [this] { _reportRegion(true); });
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
    const QPoint centre = primary ? primary->geometry().center() : QPoint(kFrameWidth / 2, kFrameHeight / 2);
    return QRect(centre.x() - kFrameWidth / 2, centre.y() - kFrameHeight / 2, kFrameWidth, kFrameHeight);
}

QRect ShareItemFocusWidget::defauleRegion()
{
    const QRect frame = defaultPosition();
    return QRect(frame.x() + kSideInset, frame.y() + kTopInset, frame.width() - 2 * kSideInset,
                 frame.height() - kTopInset - kSideInset);
}

void ShareItemFocusWidget::setFocusState(int state)
{
    if (state == _focusState)
        return;
    _focusState = state;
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
    const QString elided = _tipLabel->fontMetrics().elidedText(name, Qt::ElideRight, kTipElideWidth);
    _tipLabel->setText(elided + suffix);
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
    const qreal ratio = devicePixelRatioF();
    const QRect frame = geometry();
    // Physical pixels, inside the visible border.
    QRect capture;
    capture.setLeft(int((frame.left() + kSideInset) * ratio));
    capture.setTop(int((frame.top() + kTopInset) * ratio));
    capture.setRight(int((frame.left() + frame.width() - kSideInset) * ratio));
    capture.setBottom(int((frame.top() + frame.height() - kSideInset) * ratio));
    const QScreen *screen = this->screen();
    emit focusWidgetRectDidChanged(screen ? screen->name() : QString(), capture);
    if (updateAnnotation)
        _annotationDelegate->setAnnotationGeometry(frame.x() + kSideInset, frame.y() + kTopInset,
                                                   frame.width() - 2 * kSideInset,
                                                   frame.height() - kTopInset - kSideInset);
}

void ShareItemFocusWidget::mousePressEvent(QMouseEvent *event)
{
    _leftPressed = event->button() == Qt::LeftButton;
    _pressOffset = event->globalPos() - pos();
    BaseFramelessWidget::mousePressEvent(event);
}

void ShareItemFocusWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (_hoverForward) {
        const QRect content = _hoverForward->toolbarRect();
        const QRect global(_hoverForward->mapToGlobal(content.topLeft()), content.size());
        if (global.contains(event->globalPos())) {
            QCoreApplication::postEvent(
                _hoverForward, new QMouseEvent(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
                                               event->button(), event->buttons(), event->modifiers()));
        }
    }
    if (_enableAdjust && _leftPressed) {
        emit focusWidgetWillMove();
        move(event->globalPos() - _pressOffset);
    }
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
    _reportRegion(false);
}

void ShareItemFocusWidget::closeEvent(QCloseEvent *event)
{
    _annotationDelegate->closeSaveFileDialog();
    BaseFramelessWidget::closeEvent(event);
}
