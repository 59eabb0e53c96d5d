/*
 * Turns clicks on three buttons into signals and follows the state of the window around the bar.
 * The bar doesn't minimise, maximise or close anything itself; whoever receives the signals does.
 * watchWindow installs the bar as event filter on its window, and eventFilter compares each state
 * change with the stored flags, so a signal goes out only when a flag really flips. The maximise
 * button's picture is updated separately, after the state change has been delivered.
 */
#include "basetitlebar.h"

#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "ui_basetitlebar.h"

#include <QEvent>
#include <QTimer>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_base_title.qss";
const char kRestoreIcon[] = ":/res/meeting/ic_meeting_over.png";
const char kMaximizeIcon[] = ":/res/meeting/meeting_max.png";
} // namespace

BaseTitleBar::BaseTitleBar(QWidget *parent) : QWidget(parent), _ui(new Ui::BaseTitleBar)
{
    _ui->setupUi(this);
    initForm();
    watchWindow();
}

BaseTitleBar::~BaseTitleBar()
{
    delete _ui;
}

void BaseTitleBar::initForm()
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
    // Unique connections matter because initForm is a public slot: a second call would otherwise
    // make one click emit its action twice.
    connect(_ui->bt_minimize, &QPushButton::clicked, this, &BaseTitleBar::triggerMinAction, Qt::UniqueConnection);
    connect(_ui->bt_maximize, &QPushButton::clicked, this, &BaseTitleBar::triggerMaxAction, Qt::UniqueConnection);
    connect(_ui->bt_close, &QPushButton::clicked, this, &BaseTitleBar::triggerCloseAction, Qt::UniqueConnection);
    updateMaximizeButton(_maximized);
}

void BaseTitleBar::setTitle(const QString &title)
{
    KyPlainText::set(_ui->lb_title, title);
}

QPushButton *BaseTitleBar::minimizeButton() const
{
    return _ui->bt_minimize;
}

QPushButton *BaseTitleBar::maximizeButton() const
{
    return _ui->bt_maximize;
}

QPushButton *BaseTitleBar::closeButton() const
{
    return _ui->bt_close;
}

void BaseTitleBar::triggerCloseAction()
{
    emit closeAction();
}

void BaseTitleBar::triggerMinAction()
{
    emit minimizeAction();
}

void BaseTitleBar::triggerMaxAction()
{
    // Sends the state before any change, so a receiver can restore on true and maximise on false.
    emit maximizeAction(window()->isMaximized());
}

void BaseTitleBar::updateMaximizeButton(bool maximized)
{
    _ui->bt_maximize->setIcon(QIcon(QLatin1String(maximized ? kRestoreIcon : kMaximizeIcon)));
}

bool BaseTitleBar::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

// The title bar may be created before it (or its container) is put into its window, so the watched window is
// looked up again when the title bar is re-parented or shown.
void BaseTitleBar::watchWindow()
{
    // window() returns the bar itself while it has no parent window; there is nothing to watch
    // then.
    QWidget *current = window();
    if (current == this || current == _window)
        return;
    // Without this, a bar moved to another window would still get the events of the old one.
    if (_window)
        _window->removeEventFilter(this);
    _window = current;
    _window->installEventFilter(this);
    // The flags start from the new window's present state, without a signal, so later signals
    // report changes from here on.
    _maximized = _window->isMaximized();
    _minimized = _window->isMinimized();
}

bool BaseTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::WindowStateChange) {
        const bool maximized = _window->isMaximized();
        const bool minimized = _window->isMinimized();
        if (maximized != _maximized) {
            _maximized = maximized;
            emit maximizedChanged(maximized);
        }
        if (minimized != _minimized) {
            _minimized = minimized;
            emit minimizedChanged(minimized);
        }
        // The picture is set on the next pass of the event loop, from the state the window has by
        // then. The timer is bound to this and dies with the bar; the guarded pointer covers a
        // window destroyed in between.
        QTimer::singleShot(0, this, [this] {
            if (_window)
                updateMaximizeButton(_window->isMaximized());
        });
    }
    return QWidget::eventFilter(watched, event);
}
