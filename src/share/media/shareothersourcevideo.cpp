/*
 * Builds a frameless window with its own title bar and fills its body, a short while after it is
 * shown, with a video cell from the render manager. The constructor lays out the widgets, then
 * styles, centres and shows them, so a new instance is on screen as soon as it is made. After that
 * it runs on events: a show schedules the attach, and the close button and a close request both
 * end in the same signal, which leaves the owner to take the window down. The cell goes back by
 * being marked for recycling, on request or on destruction.
 */
#include "shareothersourcevideo.h"

#include "kyfl.h"
#include "kyrendermanager.h"
#include "kyresourcemanager.h"
#include "kyvideocell.h"
#include "pyxasdkadaptor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kPackName[] = "ZuZivezo.rcc";
const char kStyleSheetPath[] = ":/qss/style_shareOtherWidgets.qss";
const char kCloseIcon[] = ":/res/meeting/meeting_close.png";
const char kMaxIcon[] = ":/res/meeting/meeting_max.png";
const char kRestoreIcon[] = ":/res/meeting/ic_meeting_over.png";
const char kMinIcon[] = ":/res/meeting/meeting_min.png";
} // namespace

ShareOtherSourceVideo::ShareOtherSourceVideo(int kind, QWidget *parent, const QString &text)
    : BaseFramelessWidget(parent), _kind(kind), _text(text)
{
    // Has to come first: the calls below use the title widget and the three buttons it creates.
    _setupUi();
    // Paired with the unregister in the destructor, one call of each per window.
    KyResourceManager::registerResource(QLatin1String(kPackName));
    setFramelessAttribute(KyFL::Effect, false);
    setFramelessStyleSheet(QLatin1String(kStyleSheetPath));
    setTitleBar(title, true);
    setBackgroundColor(QColor(36, 41, 54));

    pushButton_close->setStyleSheet(
        QStringLiteral(" #pushButton_close{border:none;} #pushButton_close:hover{background-color: #FF6666;}"));
    pushButton_close->setIcon(QIcon(QLatin1String(kCloseIcon)));
    pushButton_max->setStyleSheet(
        QStringLiteral(" #pushButton_max{border:none;} #pushButton_max:hover{background-color: #35393c;}"));
    _setMaximiseIcon(QLatin1String(kMaxIcon));
    pushButton_min->setStyleSheet(
        QStringLiteral(" #pushButton_min{border:none;} #pushButton_min:hover{background-color: #35393c;}"));
    pushButton_min->setIcon(QIcon(QLatin1String(kMinIcon)));

    connect(pushButton_min, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(pushButton_close, &QPushButton::clicked, this, &ShareOtherSourceVideo::closeSiginal);
    connect(pushButton_max, &QPushButton::clicked, this, &ShareOtherSourceVideo::_toggleMaximised);

    // Placed before it is shown, so that it does not appear somewhere else first and then jump.
    moveToScreenCenter(nullptr);
    // Delivers the show event at once, so the attach delay already runs from here. A later show()
    // on the visible window delivers no second show event and so attaches nothing twice.
    show();
    raise();
}

ShareOtherSourceVideo::~ShareOtherSourceVideo()
{
    // A window deleted without releasePreview still gives its cell back here; after releasePreview
    // the pointer is null and the cell is left alone.
    KyResourceManager::unregisterResource(QLatin1String(kPackName));
    if (_cell)
        _cell->setRecycle(true);
}

void ShareOtherSourceVideo::_setupUi()
{
    setObjectName(QStringLiteral("ShareOtherSourceVideo"));
    resize(831, 507);
    setWindowTitle(tr("播放"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    title = new QWidget(this);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(32);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setSpacing(2);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    title_label = new QLabel(tr("共享视频流"), title);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setStyleSheet(QStringLiteral("font-size:14px;color:rgb(255, 254, 251);"));
    titleRow->addWidget(title_label);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Walks over the addresses of the member pointers, so that one body creates the three buttons
    // and adds them to the row in the order minimise, maximise, close.
    for (QPushButton **button : {&pushButton_min, &pushButton_max, &pushButton_close}) {
        *button = new QPushButton(title);
        (*button)->setMinimumSize(32, 32);
        (*button)->setFocusPolicy(Qt::NoFocus);
        titleRow->addWidget(*button);
    }
    // The constructor's style sheets select the buttons by these names, as in #pushButton_close;
    // with another name a button loses its flat look and hover colour.
    pushButton_min->setObjectName(QStringLiteral("pushButton_min"));
    pushButton_max->setObjectName(QStringLiteral("pushButton_max"));
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    outer->addWidget(title, 1);

    trueWidget = new QWidget(this);
    trueWidget->setObjectName(QStringLiteral("trueWidget"));
    auto *verticalLayout_3 = new QVBoxLayout(trueWidget);
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Left empty here. _attachPreview adds the video cell to it later.
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_3->addLayout(verticalLayout_2);
    // The stretch of 1 to 13 would give the title about 36 of the 507 pixels, but its height is
    // fixed at 32, so the body gets the other 475.
    outer->addWidget(trueWidget, 13);
}

void ShareOtherSourceVideo::releasePreview()
{
    // Also true when the cell was destroyed elsewhere, since the QPointer is then null, and on a
    // second call.
    if (!_cell)
        return;
    // The id is read and the SDK's preview cleared while the cell is still held; once marked for
    // recycling it may serve someone else.
    uint32_t renderId = _cell->renderId();
    PyxaSdkAdaptor::getInstance()->clearOtherLocalPreview(renderId);
    _cell->setRecycle(true);
    _cell = nullptr;
}

void ShareOtherSourceVideo::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    // After the window has its native surface: the SDK draws the content into the cell's own native window.
    QTimer::singleShot(kAttachDelayMs, this, &ShareOtherSourceVideo::_attachPreview);
}

void ShareOtherSourceVideo::_attachPreview()
{
    // Runs from a timer bound to this object, so an attach still waiting when the window is
    // deleted is dropped. Without a free cell the window stays up with an empty body.
    KyVideoCell *cell = KyRenderManager::instance()->getKyVideoCell(0, KyRenderManager::KyRenderOriginContent);
    if (!cell)
        return;
    _cell = cell;
    verticalLayout_2->addWidget(cell);
    cell->setLocalPreviewMode(true);
    cell->show();
}

void ShareOtherSourceVideo::closeEvent(QCloseEvent *event)
{
    // The share's end decides the window's fate.
    event->ignore();
    emit closeSiginal();
}

void ShareOtherSourceVideo::_toggleMaximised()
{
    // Decided by the window's real state and not by the icon last set. The icon shows what the
    // next click does: restore while maximised, maximise otherwise.
    if (isMaximized()) {
        showNormal();
        _setMaximiseIcon(QLatin1String(kMaxIcon));
    } else {
        showMaximized();
        _setMaximiseIcon(QLatin1String(kRestoreIcon));
    }
}

void ShareOtherSourceVideo::_setMaximiseIcon(const QString &path)
{
    // Kept beside the icon because a QIcon does not tell which file it came from;
    // maximiseIconPath() returns it.
    _maximiseIconPath = path;
    pushButton_max->setIcon(QIcon(path));
}
