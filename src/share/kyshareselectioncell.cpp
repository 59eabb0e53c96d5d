/*
 * Draws one selectable tile of a share-source picker: a framed picture with a title beneath, for a
 * screen, an application window or another kind of source. setSource drops the old content and
 * then fills the tile by kind: a single grab for a screen, a scaled icon for the region,
 * whiteboard, media and other-video kinds, and for an application window a picture that a timer
 * grabs again while the tile is shown. Window pictures are composed in the coordinates of the
 * owner widget, so setOwner has to come before the show event that is to start them. Mouse presses
 * pass through a click timer, so that a double click sends its own signal instead of the
 * single-click one.
 */
#include "kyshareselectioncell.h"

#include "kyplaintext.h"
#include "kyuicompat.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// The sizes depend on each other and must change together: 216 = 200 + 2 * 8 across, 141 = 125 + 2
// * 8 for the framed part, and 159 = 141 + 18 with the title row.
constexpr int kWidth = 216;
constexpr int kHeight = 159;
constexpr int kItemHeight = 141;
constexpr int kImageWidth = 200;
constexpr int kImageHeight = 125;
constexpr int kTitleHeight = 18;
constexpr int kMargin = 8;
constexpr double kLogicalDpi = 96.0;
// Sources whose aspect lies in this open interval (16:9) fill the whole image area.
constexpr double kFillAspectLow = 1.76;
// Both ends are excluded. 1920x1080 (1.778) and 1366x768 (1.779) fall inside, while 16:10 (1.6)
// does not.
constexpr double kFillAspectHigh = 1.79;
const char kTitleSeparator[] = " - ";
const char kEmptyTitle[] = "   ";

// One lookup shared by all tiles, built on first use. While it is empty, _showScreen falls back to
// applicationScreen.
KyShareSelectionCell::ScreenLookup &screenLookup()
{
    static KyShareSelectionCell::ScreenLookup lookup;
    return lookup;
}

// Fills info from the first application screen with this name. On false, info is left untouched.
bool applicationScreen(const QString &name, KyShareSelectionCell::ScreenInfo &info)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            info.screen = screen;
            info.size = screen->size();
            info.ratio = screen->devicePixelRatio();
            info.available = screen->availableGeometry();
            return true;
        }
    }
    return false;
}

// Halves go towards positive infinity, also below zero: 12.5 gives 13 and -12.5 gives -12. Owner
// coordinates can be negative, and a plain cast to int would round those the other way.
int roundHalfUp(double value)
{
    return qFloor(value + 0.5);
}
} // namespace

void KyShareSelectionCell::setScreenLookup(ScreenLookup lookup)
{
    screenLookup() = std::move(lookup);
}

// The three frame styles keep the same 3px border width and differ just in colour, so changing
// state does not shift the picture inside.
const QString &KyShareSelectionCell::normalStyle()
{
    static const QString style = QStringLiteral(
        "border:3px solid #ffffff;                                   border-radius:2px;                            "
        "       background-color: rgb(255, 255, 255);");
    return style;
}

const QString &KyShareSelectionCell::hoverStyle()
{
    static const QString style = QStringLiteral(
        "border:3px solid #b3e2ff;                                   border-radius:2px;                            "
        "       background-color: rgb(179, 225, 255);");
    return style;
}

const QString &KyShareSelectionCell::selectedStyle()
{
    static const QString style = QStringLiteral(
        "border:3px solid #3cb4ff;                                   border-radius:2px;                            "
        "       background-color: rgb(179, 225, 255);");
    return style;
}

KyShareSelectionCell::KyShareSelectionCell(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _itemWidget = new QWidget(this);
    _itemWidget->setObjectName(QStringLiteral("itemWidget"));
    _itemWidget->setFixedSize(kWidth, kItemHeight);
    _itemWidget->setAttribute(Qt::WA_StyledBackground);
    auto *itemLayout = new QVBoxLayout(_itemWidget);
    itemLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    itemLayout->setSpacing(0);
    _imageLabel = new QLabel(_itemWidget);
    _imageLabel->setObjectName(QStringLiteral("imageLabel"));
    _imageLabel->setFixedSize(kImageWidth, kImageHeight);
    // The frame styles set on _itemWidget carry no selector and so cascade to its children. The
    // label's own sheet keeps its thin border from being replaced by the 3px one.
    _imageLabel->setStyleSheet(QStringLiteral("border:1px solid #dce3e7;\nborder-radius:1px;"));
    _imageLabel->setScaledContents(true);
    _imageLabel->setAlignment(Qt::AlignCenter);
    itemLayout->addWidget(_imageLabel);
    layout->addWidget(_itemWidget);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedSize(kWidth, kTitleHeight);
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(kMargin, 0, kMargin, 0);
    titleLayout->setSpacing(0);
    _titleLabel = new QLabel(titleWidget);
    _titleLabel->setObjectName(QStringLiteral("label"));
    _titleLabel->setFixedSize(kWidth - 2 * kMargin, kTitleHeight);
    _titleLabel->setStyleSheet(
        QStringLiteral("color:rgb(57,57,70);\n         font-size:12px;\n         font-weight:400; "));
    _titleLabel->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(_titleLabel);
    layout->addWidget(titleWidget);

    _itemWidget->setStyleSheet(normalStyle());
    _clickTimer.setInterval(kClickIntervalMs);
    connect(&_clickTimer, &QTimer::timeout, this, &KyShareSelectionCell::_onClickTimeout);
    _thumbnailTimer.setInterval(kThumbnailIntervalMs);
    connect(&_thumbnailTimer, &QTimer::timeout, this, &KyShareSelectionCell::_grabThumbnail);
    installEventFilter(this);
    // A first estimate from the logical DPI, for example 144 / 96 = 1.5. showEvent replaces it
    // with the device pixel ratio, and without a screen the member keeps its initial value.
    if (QScreen *screen = KyUiCompat::screen(this))
        _scale = screen->logicalDotsPerInch() / kLogicalDpi;
}

KyShareSelectionCell::~KyShareSelectionCell()
{
    _stopThumbnail();
    QObject::disconnect(_selectionConnection);
}

void KyShareSelectionCell::setOwner(QWidget *owner)
{
    _owner = owner;
    _updateImageArea();
}

// Caches where the picture lies in the owner's logical coordinates. The value does not follow
// later moves by itself; it is renewed by setOwner and, on a screen change that alters the scale,
// by eventFilter.
void KyShareSelectionCell::_updateImageArea()
{
    if (!_owner)
        return;
    // The grid may not have laid the tile out yet; the tile's own layout is fixed, so activating it is enough.
    layout()->activate();
    _itemWidget->layout()->activate();
    _imageArea = QRect(_imageLabel->mapTo(_owner, QPoint(0, 0)), _imageLabel->size());
}

// The tile holds at most one such connection: the previous one is cut before the new one is
// stored, and the destructor cuts the last, so reusing a tile does not pile up receivers.
void KyShareSelectionCell::setSelectionConnection(const QMetaObject::Connection &connection)
{
    QObject::disconnect(_selectionConnection);
    _selectionConnection = connection;
}

QString KyShareSelectionCell::title() const
{
    return _titleLabel->text();
}

QPixmap KyShareSelectionCell::image() const
{
    return _imageLabel->pixmap(Qt::ReturnByValue);
}

// Cuts at the first separator, so "Report - Draft - Editor" becomes "Report". A name without a
// separator is returned whole.
QString KyShareSelectionCell::shortWindowTitle(const QString &name)
{
    const int separator = name.indexOf(QLatin1String(kTitleSeparator));
    return separator < 0 ? name : name.left(separator);
}

// Identity depends on the kind: windows compare by handle, screens by name, and the remaining
// kinds by kind alone provided the new name is not empty. A tile whose kind is still 0 matches
// nothing, so its first source is always applied.
bool KyShareSelectionCell::_isSameSource(const ShareSource &source) const
{
    if (_source.kind == 0)
        return false;
    if (source.kind == ShareSource::AppWindow)
        return _source.kind == ShareSource::AppWindow && source.window == _source.window;
    if (source.kind == ShareSource::Screen)
        return _source.kind == ShareSource::Screen && source.name == _source.name;
    return !source.name.isEmpty() && source.kind == _source.kind;
}

void KyShareSelectionCell::setSource(const ShareSource &source)
{
    // Setting the same source again keeps the running grab timer and the last picture, so a
    // repeated refresh of the list does not make the tile flicker. A window picture is just
    // composed again.
    if (_isSameSource(source)) {
        if (source.kind == ShareSource::AppWindow)
            _placeThumbnail();
        return;
    }
    // This has to precede the assignment, because _releaseContent reads the old kind to decide
    // whether a thumbnail timer must be stopped.
    _releaseContent();
    _source = source;
    switch (source.kind) {
    case ShareSource::Screen:
        KyPlainText::set(_titleLabel, source.title.isEmpty() ? source.name : source.title);
        _showScreen();
        break;
    case ShareSource::AppWindow:
        KyPlainText::setElided(_titleLabel, shortWindowTitle(source.name), _titleLabel->width());
        _titleLabel->repaint();
        // A hidden tile does not grab yet; showEvent starts the thumbnail when the tile appears.
        if (isVisible())
            _startThumbnail();
        break;
    case ShareSource::ScreenRegion:
    case ShareSource::Whiteboard:
    case ShareSource::MediaFile:
    case ShareSource::OtherVideoSource:
        // The source's name serves as the translation key in this class's context. Without a
        // matching translation, the name itself is shown.
        _titleLabel->setText(QCoreApplication::translate("KyShareSelectionCell", source.name.toUtf8().constData()));
        _showIcon();
        break;
    default:
        _titleLabel->setText(QLatin1String(kEmptyTitle));
        _titleLabel->repaint();
        break;
    }
}

void KyShareSelectionCell::_releaseContent()
{
    if (_source.kind == ShareSource::AppWindow)
        _stopThumbnail();
    _imageLabel->setPixmap(QPixmap());
}

void KyShareSelectionCell::_showIcon()
{
    const QPixmap icon(_source.iconPath);
    // An icon that cannot be loaded leaves the label as it is, which is blank after
    // _releaseContent.
    if (icon.isNull())
        return;
    _imageLabel->setPixmap(icon.scaled(_imageLabel->size(), Qt::KeepAspectRatioByExpanding, Qt::FastTransformation));
}

void KyShareSelectionCell::_showScreen()
{
    ScreenInfo info;
    const ScreenLookup &lookup = screenLookup();
    if (!(lookup ? lookup(_source.name, info) : applicationScreen(_source.name, info)))
        return;
    // The limits apply to physical pixels: a 1920x1080 logical screen with ratio 2 counts as
    // 3840x2160.
    const double physicalWidth = info.size.width() * info.ratio;
    const double physicalHeight = info.size.height() * info.ratio;
    const int width = int(physicalWidth);
    const int height = int(physicalHeight);
    logMessage("UI", 2, "%s %s, %d - %d - %f - %f - %f", "KyShareSelectionCell::setSource",
               qUtf8Printable(_source.name), width, height, info.ratio, physicalWidth, physicalHeight);
    // Grabbing a very large screen on every page change costs more than the picture is worth.
    if (width > kMaxGrabWidth || height > kMaxGrabHeight) {
        _showIcon();
        return;
    }
    // A lookup may succeed without supplying a QScreen; the tile then shows its title and no
    // picture.
    if (info.screen)
        _imageLabel->setPixmap(info.screen->grabWindow(0, 0, 0, info.available.width(), info.available.height()));
}

void KyShareSelectionCell::_setSelected(bool selected)
{
    _selected = selected;
    _itemWidget->setStyleSheet(selected ? selectedStyle() : normalStyle());
}

// Marks the tile if it stands for the given source and returns the result, without emitting
// selectedSource. Windows must agree in process id as well as name, since two programs can have
// windows with the same title.
bool KyShareSelectionCell::updateSelected(const ShareSource &selected)
{
    bool match = _source.kind == selected.kind;
    if (match) {
        match = _source.name == selected.name;
        if (_source.kind == ShareSource::AppWindow)
            match = match && _source.processId == selected.processId;
    }
    _setSelected(match);
    return match;
}

void KyShareSelectionCell::select()
{
    _setSelected(true);
    emit selectedSource(_source, false);
}

void KyShareSelectionCell::_onClickTimeout()
{
    // Stopping the repeating timer makes one press give one selection.
    _clickTimer.stop();
    select();
}

void KyShareSelectionCell::mousePressEvent(QMouseEvent *event)
{
    // The selection is delayed until the timer runs out. A double click arriving before that stops
    // the timer, so listeners get a single signal with true and none with false.
    _clickTimer.start();
    QWidget::mousePressEvent(event);
}

void KyShareSelectionCell::mouseDoubleClickEvent(QMouseEvent *event)
{
    _clickTimer.stop();
    _setSelected(true);
    emit selectedSource(_source, true);
    // The base handler is deliberately not called: QWidget's default for a double click calls
    // mousePressEvent, which would start the click timer again and send a second selection.
    event->accept();
}

void KyShareSelectionCell::enterEvent(QEvent *event)
{
    // A selected tile keeps its own colours under the pointer; hover styling applies to unselected
    // tiles.
    if (!_selected)
        _itemWidget->setStyleSheet(hoverStyle());
    QWidget::enterEvent(event);
}

void KyShareSelectionCell::leaveEvent(QEvent *event)
{
    if (!_selected)
        _setSelected(false);
    QWidget::leaveEvent(event);
}

void KyShareSelectionCell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _scale = devicePixelRatioF();
    if (_owner && _source.kind == ShareSource::AppWindow)
        _startThumbnail();
}

// Hiding stops the timer and drops the picture, so tiles out of view cost no grabs. showEvent
// starts afresh.
void KyShareSelectionCell::hideEvent(QHideEvent *event)
{
    if (_source.kind == ShareSource::AppWindow)
        _stopThumbnail();
    QWidget::hideEvent(event);
}

// The tile filters its own events to notice a move to a screen with another scale. Scale and image
// area are both renewed before the redraw, because _placeThumbnail multiplies one by the other.
// The event is passed on, not consumed.
bool KyShareSelectionCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ScreenChangeInternal && _owner &&
        !qFuzzyCompare(devicePixelRatioF(), _scale)) {
        _scale = devicePixelRatioF();
        _updateImageArea();
        _placeThumbnail();
    }
    return QWidget::eventFilter(watched, event);
}

// May be called repeatedly: a running thumbnail is just redrawn. The flag is set before the first
// grab because _grabThumbnail returns at once without it, and that direct grab spares the tile
// from staying blank for a whole timer interval.
void KyShareSelectionCell::_startThumbnail()
{
    if (!_thumbnailActive) {
        _thumbnailActive = true;
        _thumbnailTimer.start();
        _grabThumbnail();
    } else {
        _placeThumbnail();
    }
}

void KyShareSelectionCell::_stopThumbnail()
{
    _thumbnailActive = false;
    _thumbnailTimer.stop();
    _thumbnail = QPixmap();
    _imageLabel->setPixmap(QPixmap());
}

void KyShareSelectionCell::_grabThumbnail()
{
    if (!_thumbnailActive || _source.kind != ShareSource::AppWindow)
        return;
    // A window that cannot be read (gone, unmapped) leaves the picture empty until a later grab succeeds.
    _thumbnail = KyUiCompat::grab(_source.window);
    _placeThumbnail();
}

// Fits the source into the area, centred, and returns inclusive corner coordinates multiplied by
// scale. An empty source or area gives a null rectangle, which also keeps the aspect division from
// having a zero height.
QRect KyShareSelectionCell::thumbnailDestination(const QRect &area, const QSize &sourceSize, double scale)
{
    if (sourceSize.isEmpty() || area.isEmpty())
        return QRect();
    const double aspect = double(sourceSize.width()) / sourceSize.height();
    const double w = area.width();
    const double h = area.height();
    double left = area.left();
    double top = area.top();
    double right = area.right();
    double bottom = area.bottom();
    // Portrait sources keep the full height. For 400x800 in a 200x125 area at the origin, the
    // margin is (200 - 62.5) / 2 = 68.75, so at scale 1 the columns run from 69 to 130.
    if (aspect < 1) {
        const double margin = (w - h * aspect) / 2;
        left += margin;
        right -= margin;
    } else if (aspect > kFillAspectLow && aspect < kFillAspectHigh) {
        // 16:9 fills the area.
    } else {
        // Wide sources get bars above and below: 1000x500 in 200x125 has a margin of (125 - 100) /
        // 2 = 12.5, giving rows 13 to 112.
        double margin = (h - w / aspect) / 2;
        if (margin >= 0) {
            top += margin;
            bottom -= margin;
        } else {
            // A negative margin means the full width would be too tall, so the bars move to the
            // sides. For 800x600 it is (125 - 150) / 2 = -12.5, and the side margin becomes (200 -
            // 166.67) / 2 = 16.67, giving columns 17 to 182.
            margin = (w - h * aspect) / 2;
            left += margin;
            right -= margin;
        }
    }
    QRect destination;
    destination.setCoords(roundHalfUp(left * scale), roundHalfUp(top * scale), roundHalfUp(right * scale),
                          roundHalfUp(bottom * scale));
    return destination;
}

void KyShareSelectionCell::_placeThumbnail()
{
    if (!_thumbnailActive || _source.kind != ShareSource::AppWindow)
        return;
    if (_thumbnail.isNull()) {
        _imageLabel->setPixmap(QPixmap());
        return;
    }
    // The destination is reckoned in the owner's physical pixels as a compositor would; drawn into the label, it is
    // taken relative to the image area.
    const QRect area = _imageArea.isEmpty() ? QRect(QPoint(0, 0), _imageLabel->size()) : _imageArea;
    const QRect destination = thumbnailDestination(area, _thumbnail.size(), _scale);
    // Origin and destination are rounded from the same scaled coordinates, so subtracting one from
    // the other keeps the pixel alignment of the owner. An area at (10, 20) with scale 1.5 has its
    // origin at (15, 30) and a canvas of 300x188.
    const QPoint origin(roundHalfUp(area.left() * _scale), roundHalfUp(area.top() * _scale));
    QPixmap canvas(QSize(roundHalfUp(area.width() * _scale), roundHalfUp(area.height() * _scale)));
    // A new pixmap's contents are undefined, and the bars beside the thumbnail are not painted
    // over, so they take this white.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(destination.translated(-origin), _thumbnail);
    }
    // Set after painting, since the destination is already in physical pixels and a painter opened
    // on a canvas with this ratio would scale it a second time.
    canvas.setDevicePixelRatio(_scale);
    _imageLabel->setPixmap(canvas);
}
