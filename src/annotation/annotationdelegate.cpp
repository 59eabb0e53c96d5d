#include "annotationdelegate.h"

#include "annotation.h"
#include "kysavefilequestion.h"
#include "kyuicompat.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kShowToolBarDelayMs = 500;
// Where the screen of an application overlay is looked for when Qt cannot tell: a little inside its top-left corner.
constexpr int kScreenProbeOffset = 28;
} // namespace

annotationdelegate::annotationdelegate(QWidget *frame, int insetX, int insetY, bool isAppShare)
    : m_frame(frame), m_adaptor(PyxaSdkAdaptor::getInstance()), m_insetX(insetX), m_insetY(insetY),
      m_isAppShare(isAppShare)
{
    registerAnnotationMetaTypes();
}

annotationdelegate::~annotationdelegate()
{
    // The dialog answers nothing once this object is gone; it must not outlive the frame it belongs to either.
    delete m_saveFileDialog.data();
    if (m_overlay) {
        m_overlay->close();
        delete m_overlay;
    }
}

void annotationdelegate::start(QWidget *toolBar, bool wholeScreen, bool perSourceMode, bool switchedOn)
{
    m_perSourceMode = perSourceMode;
    m_wholeScreen = wholeScreen;
    m_switchedOn = perSourceMode && switchedOn;
    if (m_overlay)
        return;
    m_toolBar = toolBar;
    timedelayNewAnnotation();
    if (m_switchedOn)
        onAnnotationSwitch(true);
}

void annotationdelegate::setAnnotationGeometry(int x, int y, int w, int h)
{
    m_geometry = QRect(x, y, w, h);
    if (!m_overlay)
        return;
    m_overlay->setGeometry(m_geometry);
    // The input region is in window pixels: it follows the size.
    _setInputPassThrough(m_passThrough);
}

void annotationdelegate::setScreenName(const QString &name)
{
    m_screenName = name;
}

Qt::WindowFlags annotationdelegate::_overlayFlags(bool onTop) const
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::SubWindow;
    if (onTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (!m_isAppShare)
        flags |= Qt::BypassWindowManagerHint;
    return flags;
}

bool annotationdelegate::setStayOnTop(bool onTop)
{
    const int state = onTop ? 0 : 1;
    if (m_stayOnTopState == state)
        return false;
    m_stayOnTopState = state;
    if (!m_overlay)
        return false;
    m_overlay->setWindowFlags(_overlayFlags(onTop));
    m_overlay->show();
    // New flags may give the overlay a new native window: it needs its input region and capture again (straight to
    // the window: the overlay's own switch would put it back on top).
    QList<QRect> region;
    if (!m_passThrough)
        region << QRect(QPoint(), m_overlay->size() * m_overlay->devicePixelRatioF());
    KyUiCompat::transparentInputEvent(static_cast<unsigned int>(m_overlay->winId()), region);
    m_adaptor->setNotIgnoreCaptureWnd(m_overlay->winId());
    m_adaptor->setNotExcludeWnd(m_overlay->winId());
    return true;
}

void annotationdelegate::lowerOverlay()
{
    if (m_overlay)
        m_overlay->lower();
}

void annotationdelegate::closeSaveFileDialog()
{
    if (m_saveFileDialog)
        m_saveFileDialog->close();
}

void annotationdelegate::setFocusState(bool focused)
{
    m_focusState = focused;
}

void annotationdelegate::saveTo(const QString &path)
{
    if (path.length() > 1) {
        if (m_overlay && !m_overlay->isHidden())
            m_overlay->raise();
        const QPixmap picture = _grab();
        if (!picture.save(path, "png"))
            logMessage("UI", 1, "%s, save failed: %s", "annotationdelegate::saveTo", qUtf8Printable(path));
    }
    QTimer::singleShot(kShowToolBarDelayMs, this, &annotationdelegate::timedelayShowToolBar);
}

void annotationdelegate::onAnnotationSwitch(bool on)
{
    m_switchedOn = on;
    if (!m_overlay)
        return;
    m_overlay->setDrawingEnabled(on);
    if (on) {
        m_adaptor->notifyAnnotationState(true);
        // Echoes the tool bar's tool, which sets the input region through onAnnotationCellAction.
        m_overlay->applyToolState(m_perSourceMode, false);
        return;
    }
    m_overlay->update();
    m_overlay->resetCursor();
    _setInputPassThrough(true);
    m_adaptor->notifyAnnotationState(false);
}

void annotationdelegate::onAnnotationCellAction(AnnotationAction action)
{
    emit sigSponsorAnnotationAction(action);
    logMessage("UI", 2, "%s action=%d", "annotationdelegate::onAnnotationCellAction", int(action));
    switch (action) {
    case Mouse:
        if (m_overlay)
            m_overlay->update();
        _setInputPassThrough(true);
        break;
    case Pencil:
    case MarkPen:
    case Eraser:
        if (m_overlay)
            m_overlay->update();
        _setInputPassThrough(false);
        break;
    case Save:
        _saveWithOwnDialog();
        break;
    default:
        break;
    }
}

void annotationdelegate::timedelayNewAnnotation()
{
    m_overlay = new Annotation(m_toolBar, true, nullptr, 0, 0);
    m_overlay->applyToolState(m_perSourceMode, true);
    m_overlay->setGeometry(_overlayGeometry());
    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    m_overlay->setWindowFlags(_overlayFlags(true));
    connect(m_overlay, &Annotation::sigAnnotationRecvContentAction, this, &annotationdelegate::onAnnotationCellAction);
    m_overlay->setDrawingEnabled(m_switchedOn);
    m_overlay->show();
    // Until a drawing tool is chosen the shared content below keeps the mouse.
    _setInputPassThrough(true);
    m_adaptor->setNotIgnoreCaptureWnd(m_overlay->winId());
    m_adaptor->setNotExcludeWnd(m_overlay->winId());
}

void annotationdelegate::timedelayShowToolBar()
{
    if (!m_focusState)
        m_adaptor->resumeContentCapture();
    if (m_overlay) {
        m_overlay->setToolBarHidden(false);
        m_overlay->setSaving(false);
        m_overlay->update();
    }
    emit saveAnnotationDone();
}

// The explicit geometry, else the frame's inside its border.
QRect annotationdelegate::_overlayGeometry() const
{
    if (m_geometry.width() != 0 || m_geometry.height() != 0 || !m_frame)
        return m_geometry;
    const QRect frame = m_frame->geometry();
    return QRect(frame.x() + m_insetX / 2, frame.y() + m_insetY / 2, frame.width() - m_insetX,
                 frame.height() - m_insetX / 2 - m_insetY / 2);
}

// The shared screen (each screen of that name; the last one wins), or the annotated area on the overlay's screen.
QPixmap annotationdelegate::_grab() const
{
    QPixmap picture;
    if (m_wholeScreen) {
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == m_screenName)
                picture = KyUiCompat::grabDesktop(screen->geometry());
        }
        return picture;
    }
    const QRect area = m_overlay ? m_overlay->geometry() : _overlayGeometry();
    QScreen *screen = m_overlay ? m_overlay->screen() : nullptr;
    if (!screen) {
        logMessage("UI", 2, "%s, app annotation save get screen is null , add rect to calc",
                   "annotationdelegate::onAnnotationCellAction");
        screen = QGuiApplication::screenAt(area.topLeft() + QPoint(kScreenProbeOffset, kScreenProbeOffset));
    }
    if (!screen)
        return picture;
    return KyUiCompat::grabDesktop(area);
}

void annotationdelegate::_saveWithOwnDialog()
{
    if (m_overlay) {
        m_overlay->setToolBarHidden(true);
        m_overlay->update();
    }
    if (m_perSourceMode)
        return; // the meeting window's folder flow ends in saveTo
    const QPixmap picture = _grab();
    if (!m_focusState)
        m_adaptor->pauseContentCapture();
    delete m_saveFileDialog.data();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    m_saveFileDialog = KySaveFileQuestion::ask(
        m_frame, QStringLiteral("另存为"), folder, QStringLiteral("*.png"), this, [this, picture](const QString &path) {
            m_saveFileDialog = nullptr;
            if (!path.isEmpty() && !picture.save(path, "png"))
                logMessage("UI", 1, "%s, save failed: %s", "annotationdelegate::onAnnotationCellAction",
                           qUtf8Printable(path));
            QTimer::singleShot(kShowToolBarDelayMs, this, &annotationdelegate::timedelayShowToolBar);
        });
}

void annotationdelegate::_setInputPassThrough(bool passThrough)
{
    m_passThrough = passThrough;
    if (m_overlay)
        m_overlay->setInputPassThrough(passThrough);
}
