/*
 * Shows one video cell at a time in a frameless window that comes in two forms: Multi, a tool
 * window that shrinks to a small form instead of minimizing, and Dual, which minimizes normally
 * and can carry a content title. setCell() places the cell in the layout and decides from its
 * stream flags whether the title appears. The title's button opens a zoom menu for which this
 * window is the delegate, so a choice comes back here and goes on to the cell. An ordinary close
 * is only announced by a signal; forceClose() really closes.
 */
#include "dualwindow.h"

#include "basetitlebar.h"
#include "contenttoolmenu.h"
#include "contenttoolwidget.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "meetinglayout.h"
#include "uiconfig.h"
#include "videocell.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kMaxSize = 16777215;
// The menu's arrow points at the title's button, which is this wide.
constexpr int kMenuButtonWidth = 44;
constexpr int kZoomSection = 1;
constexpr int kZoomEntries = 4;
} // namespace

// Any type other than Multi is treated as Dual.
DualWindow::DualWindow(int type, bool translucent)
    : BaseFramelessWidget(nullptr), _type(type == Multi ? Multi : Dual), _translucent(translucent)
{
    if (_type == Multi)
        setWindowFlags(windowFlags() | Qt::Tool);
    setObjectName(QStringLiteral("DualWindow"));
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(kDefaultWidth, kDefaultHeight);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    _titleBar = new BaseTitleBar(this);
    _titleBar->setObjectName(QStringLiteral("titleBar"));
    _titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _titleBar->setMinimumSize(0, kTitleBarHeight);
    _titleBar->setMaximumSize(kMaxSize, kTitleBarHeight);
    _videoHolder = new QWidget(this);
    _videoHolder->setObjectName(QStringLiteral("videoHolder"));
    vertical->addWidget(_titleBar);
    vertical->addWidget(_videoHolder);
    setWindowTitle(tr("Form"));

    QFlags<KyFL::FramelessAttribute> attributes = framelessAttributes() | KyFL::Resizable | KyFL::DblClkToMax;
    attributes.setFlag(KyFL::Effect, _translucent);
    setFramelessAttributes(attributes);
    setTitleBar(_titleBar);
    setWindowTitle(UIConfig::instance()->appName());
    setBackgroundColor(QColor(QStringLiteral("#FF0F121A")));
    setContentContainer(_videoHolder);
    setTitleBarColor(QColor(36, 41, 54, 255));
    // The shadow takes its offset on both sides, so the minimum grows by two offsets in each
    // direction to keep the visible area at its intended size.
    setMinimumSize(minimumSize() + QSize(2 * shadowOffset(), 2 * shadowOffset()));

    // Native video surfaces paint over ordinary children: the title's menu lives in an overlay above them.
    _container = KyContainerWidget::create(_videoHolder);
    _videoWidget = KyContainerWidget::createVideoWidget(this, false);
    _videoWidget->setProperty("ky.video.proxy.widget", QVariant::fromValue<QWidget *>(_container.data()));
    _layout = new MeetingLayout(_videoWidget, 0);
    connect(_layout, &MeetingLayout::sigContentZoomEnable, this, &DualWindow::onContentZoomEnable);
    auto *holderLayout = new QHBoxLayout(_videoHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(_videoWidget);

    if (_type == Multi) {
        _titleBar->closeButton()->hide();
        QTimer::singleShot(10, this, &DualWindow::resizeDefaultSize);
        // Matters only in the small form, where showMinimized() has hidden the minimize button: it
        // shows while the window is maximized and hides again afterwards.
        connect(_titleBar, &BaseTitleBar::maximizedChanged, this, [this](bool maximized) {
            if (_shrunk)
                _titleBar->minimizeButton()->setVisible(maximized);
        });
    } else {
        connect(_titleBar, &BaseTitleBar::minimizedChanged, this, [this](bool) { emit sigMinimizedChanged(); });
        // True marks a close from the title bar's button; closeEvent() sends false.
        connect(_titleBar, &BaseTitleBar::closeAction, this, [this] { emit sigCloseAction(true); });
    }
}

DualWindow::~DualWindow()
{
    if (_cell)
        _cell->setRecycle(true);
    _closeZoomMenu();
    if (_contentTitle) {
        _contentTitle->hide();
        _contentTitle->deleteLater();
    }
}

KyContainerWidget *DualWindow::contentContainer() const
{
    return static_cast<KyContainerWidget *>(_container.data());
}

// Also undoes _smallForm() for a Multi window. The limits are set before the resize because the
// new size is read from the minimum.
void DualWindow::resizeDefaultSize()
{
    const int s = 2 * shadowOffset();
    if (_type == Multi) {
        setFramelessAttribute(KyFL::Resizable, true);
        setMinimumSize(kMultiWidth + s, kMultiHeight + s);
        setMaximumSize(kMaxSize, kMaxSize);
    }
    resize(minimumSize());
}

// Counterpart of resizeDefaultSize(): the user can't resize the small form, and the minimum set
// here is also the size it takes.
void DualWindow::_smallForm()
{
    const int s = 2 * shadowOffset();
    setFramelessAttribute(KyFL::Resizable, false);
    setMinimumSize(kSmallWidth + s, kSmallHeight + s);
    setMaximumSize(kMaxSize, kMaxSize);
    resize(minimumSize());
}

void DualWindow::setScreen(QScreen *screen)
{
    if (!screen || screen == _screen)
        return;
    _screen = screen;
    // A screen that is not a part of the same desktop (another X screen) is only reached by the native window itself.
    if (QWindow *handle = windowHandle())
        handle->setScreen(screen);
    moveToScreenCenter(screen);
}

void DualWindow::setStartPosition(int x, int y)
{
    // Only stored here; a Multi window moves there the first time it is shown.
    _startPosition = QPoint(x, y);
}

void DualWindow::setTitle(const QString &name)
{
    // The full name is kept, since _applyTitle() has to shorten it anew whenever the form, and
    // with it the room, changes.
    _name = name;
    _applyTitle();
}

void DualWindow::_applyTitle()
{
    if (_type != Multi) {
        _titleBar->setTitle(_name);
        return;
    }
    const QString suffix = tr("的共享");
    auto *label = _titleBar->findChild<QLabel *>(QStringLiteral("lb_title"));
    const QFontMetrics metrics(label ? label->font() : _titleBar->font());
    // The label only grows to its text: the room is the bar less its visible buttons.
    int room = _titleBar->width() - metrics.horizontalAdvance(suffix);
    for (QPushButton *button : {_titleBar->minimizeButton(), _titleBar->maximizeButton(), _titleBar->closeButton()})
        if (button && button->isVisibleTo(_titleBar))
            room -= button->width();
    _titleBar->setTitle(metrics.elidedText(_name, Qt::ElideRight, qMax(0, room)) + suffix);
}

QString DualWindow::title() const
{
    auto *label = _titleBar->findChild<QLabel *>(QStringLiteral("lb_title"));
    return label ? label->text() : QString();
}

void DualWindow::setFaceMode(int mode)
{
    _faceMode = mode;
}

void DualWindow::setCell(VideoCell *cell)
{
    // Setting the same cell again only refreshes the shared name; going on would recycle the cell
    // that is in use.
    if (cell == _cell) {
        if (_contentTitle && _cell) {
            _contentTitle->setName(VideoCell::recordText(_cell->videoStreamInfo().displayName));
            _centreContentTitle();
        }
        return;
    }
    // A cell another window has taken meanwhile (its sharer moved there) belongs to that window now: recycling it
    // would empty the other window.
    if (_cell && _videoWidget->isAncestorOf(_cell)) {
        _cell->setRecycle(true);
        _layout->removeWidget(_cell);
        if (_container)
            _container->update();
    }
    _cell = cell;
    if (!cell)
        return;
    cell->setFocusActiveSpeaker(false);
    cell->setProperty("ky.cell.contentWindow", true);
    setFramelessAttribute(KyFL::WMCombineStartMoved, true);
    _layout->addWidget(cell);
    cell->show();
    const PyxaSDK::KyVideoStreamInfo record = cell->videoStreamInfo();
    const bool content = record.streamFlags & VideoCell::kContentStreamFlag;
    cell->setContentZoomEnabled(content);
    // Uses the same slot as the layout's signal, so title, menu and resizability change together
    // on both paths.
    if (content)
        onContentZoomEnable(true, VideoCell::recordText(record.displayName));
    else
        onContentZoomEnable(false, QString());
}

// Lets go of the cell without recycling it, unlike setCell(), so its content survives for whoever
// takes it next. A cell that already sits in another window is left in its layout there.
void DualWindow::releaseCell()
{
    if (_cell && _videoWidget->isAncestorOf(_cell))
        _layout->removeWidget(_cell);
    _cell = nullptr;
}

// Shared content fixes the window's size and puts the title over the bar; ending it reverses both
// and closes the menu. Multi windows name the sharer in their title bar instead and ignore this.
void DualWindow::onContentZoomEnable(bool enable, QString displayName)
{
    if (_type == Multi)
        return;
    if (!enable) {
        setFramelessAttribute(KyFL::Resizable, true);
        _closeZoomMenu();
        if (_contentTitle) {
            _contentTitle->hide();
            _contentTitle->deleteLater();
            _contentTitle = nullptr;
        }
        return;
    }
    setFramelessAttribute(KyFL::Resizable, false);
    // Created and connected once, then only renamed: a second connection would toggle the menu
    // twice per click.
    if (!_contentTitle) {
        _contentTitle = new ContentToolWidget(_titleBar);
        _contentTitle->setName(displayName);
        _contentTitle->show();
        connect(_contentTitle, &ContentToolWidget::sigtoolButtonClicked, this, &DualWindow::toggleZoomMenu);
    } else {
        _contentTitle->setName(displayName);
    }
    _centreContentTitle();
}

void DualWindow::_centreContentTitle()
{
    // The title's width follows the name, so this runs after each setName() as well as on
    // resizing. A 656 px window and a 256 px title give x = 200.
    if (_contentTitle)
        _contentTitle->move((width() - _contentTitle->width()) / 2, 0);
}

void DualWindow::toggleZoomMenu()
{
    if (_zoomMenu) {
        _closeZoomMenu();
        return;
    }
    QWidget *parent = _container ? _container.data() : this;
    _zoomMenu = new ContentToolMenu(parent);
    _zoomMenu->setDelegate(this);
    const int titleX = _contentTitle ? _contentTitle->mapTo(this, QPoint(0, 0)).x() : 0;
    const int titleWidth = _contentTitle ? _contentTitle->width() : 0;
    // Aligns the menu's left edge with the button's: a title at x = 200, 256 px wide, puts the
    // menu at 412.
    _zoomMenu->move(titleX + titleWidth - kMenuButtonWidth, 0);
    _zoomMenu->show();
    // The menu is built afresh on each opening, so the tick has to be restored from the current
    // zoom type. A value outside 0 to 3 ticks nothing.
    const int mode = KyContentZoomManager::instance()->zoomType;
    if (mode >= 0 && mode < kZoomEntries)
        _zoomMenu->selectItem(kZoomSection, mode);
}

void DualWindow::_closeZoomMenu()
{
    if (!_zoomMenu)
        return;
    _zoomMenu->hide();
    // Deletion is deferred because this also runs inside a click of one of the menu's own buttons.
    // Clearing the pointer lets the next toggle build a new menu at once.
    _zoomMenu->deleteLater();
    _zoomMenu = nullptr;
}

int DualWindow::contentToolMenuSectionNumber()
{
    return 2;
}

QString DualWindow::contentToolMenuSectionTitle(int section)
{
    if (section == 0)
        return tr("标注");
    if (section == kZoomSection)
        return tr("共享缩放");
    return QString();
}

int DualWindow::contentToolMenuIndexNumberOfSection(int section)
{
    // The annotation section has no items; its header alone is the command and arrives as section
    // 0, index 0.
    return section == kZoomSection ? kZoomEntries : 0;
}

QString DualWindow::contentToolMenuIndexTitleOfSection(int section, int index)
{
    if (section != kZoomSection)
        return QString();
    switch (index) {
    case 0:
        return tr("100%适应窗口");
    case 1:
        return tr("适应宽度/高度");
    case 2:
        return tr("150%");
    case 3:
        return tr("200%");
    default:
        return QString();
    }
}

// The constant 0 matches only the first section, so a single line separates annotation from the
// zoom choices.
int DualWindow::contentToolMenuLineOfSection(int section)
{
    Q_UNUSED(section)
    return 0;
}

void DualWindow::contentToolMenuIndexPathClicked(int section, int index)
{
    if (section == 0) {
        emit sigAnnotationButtonClicked();
    } else if (section == kZoomSection) {
        // The entry's position is the zoom mode itself, so the order of the titles above must
        // follow the modes. Anything out of range becomes mode 0.
        const int mode = index >= 0 && index < kZoomEntries ? index : 0;
        if (_cell)
            _cell->setZoomMode(mode);
    }
    _closeZoomMenu();
}

bool DualWindow::contentToolMenuAnnotationState()
{
    return false;
}

void DualWindow::onCloseAction() {}

// A Multi window never reaches the system's minimizing: it leaves the maximized state, takes the
// small form and elides its title for the narrower bar. _shrunk must be set here, as
// showMaximized() decides by it.
void DualWindow::showMinimized()
{
    if (_type == Multi) {
        if (isMaximized())
            BaseFramelessWidget::showNormal();
        _shrunk = true;
        _titleBar->minimizeButton()->hide();
        _smallForm();
        _applyTitle();
    } else {
        BaseFramelessWidget::showMinimized();
    }
    _closeZoomMenu();
}

void DualWindow::showMaximized()
{
    if (_type == Dual) {
        _layout->setMaximized(true);
        // For a shrunk Multi window the same request means going back to the default size; only
        // from there does a further one maximize it.
        BaseFramelessWidget::showMaximized();
    } else if (_shrunk) {
        _shrunk = false;
        _titleBar->minimizeButton()->show();
        resizeDefaultSize();
        _applyTitle();
    } else {
        BaseFramelessWidget::showMaximized();
    }
    _closeZoomMenu();
}

void DualWindow::showNormal()
{
    _layout->setMaximized(false);
    BaseFramelessWidget::showNormal();
}

void DualWindow::forceClose()
{
    // Set before close(), which delivers the close event at once; closeEvent() would otherwise
    // refuse it.
    _closeForGood = true;
    close();
}

void DualWindow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    // Only the first showing places the window, so hiding and showing it again keeps the position
    // the user chose.
    if (_type == Multi && !_placed) {
        _placed = true;
        move(_startPosition);
        resizeDefaultSize();
    }
    _applyTitle();
    // Waits for the event loop to get past the showing itself. The overlay is raised after the
    // cell is shown, so that it ends up on top.
    QTimer::singleShot(0, this, [this] {
        if (_cell)
            _cell->show();
        if (_container)
            _container->raise();
    });
}

void DualWindow::moveEvent(QMoveEvent *event)
{
    BaseFramelessWidget::moveEvent(event);
    _closeZoomMenu();
    // A window dragged onto a screen of another scale only re-lays its native video after a real resize.
    QWindow *handle = windowHandle();
    const QString name = handle && handle->screen() ? handle->screen()->name() : QString();
    if (name != _screenName) {
        _screenName = name;
        // One pixel up and back: 800 becomes 801 and then 800 again, because width() is read anew
        // for the second call. The net size is unchanged.
        resize(width() + 1, height() + 1);
        resize(width() - 1, height() - 1);
    }
}

void DualWindow::resizeEvent(QResizeEvent *event)
{
    BaseFramelessWidget::resizeEvent(event);
    _centreContentTitle();
}

void DualWindow::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    _closeZoomMenu();
}

void DualWindow::closeEvent(QCloseEvent *event)
{
    if (_closeForGood) {
        BaseFramelessWidget::closeEvent(event);
        return;
    }
    // The window stays open and leaves the decision to the signal's receiver, which can end it
    // through forceClose().
    event->ignore();
    emit sigCloseAction(false);
}
