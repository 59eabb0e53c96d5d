/*
 * Builds the pop-up with a local and a cloud recording row and keeps both in step with one bit
 * mask. setupStates and a click each change _states and then go through _refreshItems, which
 * writes title, colour and icon into the rows and sets the menu's size. A click that can act flips
 * the bit first, then calls the recording callback, then hides the menu. The outer layout's
 * margins leave a strip around the panel, and paintEvent draws the arrow there.
 */
#include "recordingselectionmenu.h"

#include "kypopupguard.h"
#include "kyresourcemanager.h"
#include "recordingselectionmenuitem.h"

#include <QMap>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantMap>

#include <cmath>

namespace {
constexpr char kPackName[] = "KyMeetingkit.rcc";
// The cloud group's mask, 15. A new cloud state has to be added here and in the bit loops of
// setupStates and _refreshItems.
constexpr int kCloudBits = 1 | 2 | 4 | 8;
constexpr int kMinimumWidth = 108;
constexpr char kTitleKey[] = "recordingMenuItemTitleKey";
constexpr char kTitleColorKey[] = "recordingMenuItemTitleColorKey";
constexpr char kIconKey[] = "recordingMenuItemIconVisibilityKey";
constexpr char kStyleSheet[] = "#trueWidget{background:rgba(35, 36, 51, 0.96);border-radius:3px;}";
// The arrow: 12 pixels wide, its near edge 15 pixels from the panel's corner.
constexpr int kArrowStart = 15;
// Half way along the arrow's base: 15 + 6 = 21, and 27 is 6 further on. arrowAlignedX writes the
// same offset as kArrowStart + 6, so the two must change together.
constexpr int kArrowTip = 21;
constexpr int kArrowEnd = 27;

QVariantMap entry(const QString &title, int color, bool icon)
{
    return QVariantMap{
        {QLatin1String(kTitleKey), title}, {QLatin1String(kTitleColorKey), color}, {QLatin1String(kIconKey), icon}};
}

// What each state bit shows, rebuilt at every refresh so that a language change shows.
QMap<int, QVariantMap> stateItems()
{
    // Colour 1 goes with the two cloud states that ignore a click (2 and 8), the icon with the two
    // that offer to stop (1 and 16). The tr calls name the class because a free function has no
    // translation context of its own.
    return {
        {RecordingSelectionMenu::CloudRecordingByMe, entry(RecordingSelectionMenu::tr("停止云端录制"), 0, true)},
        {RecordingSelectionMenu::CloudRecordingByOthers, entry(RecordingSelectionMenu::tr("远端云录制中"), 1, false)},
        {RecordingSelectionMenu::CloudRecordingAvailable, entry(RecordingSelectionMenu::tr("云端录制"), 0, false)},
        {RecordingSelectionMenu::CloudRecordingDisabled, entry(RecordingSelectionMenu::tr("云端录制"), 1, false)},
        {RecordingSelectionMenu::LocalRecordingRunning, entry(RecordingSelectionMenu::tr("停止本地录制"), 0, true)},
        {RecordingSelectionMenu::LocalRecordingAvailable, entry(RecordingSelectionMenu::tr("本地录制"), 0, false)},
    };
}

void apply(RecordingSelectionMenuItem *item, const QVariantMap &values)
{
    item->setTitle(values.value(QLatin1String(kTitleKey)).toString());
    item->setTitleColor(values.value(QLatin1String(kTitleColorKey)).toInt());
    item->setRecordingIconVisible(values.value(QLatin1String(kIconKey)).toBool());
}
} // namespace

RecordingSelectionMenu::RecordingSelectionMenu(QWidget *parent, int arrowDirection, int windowMode)
    : QWidget(parent), _arrowDirection(arrowDirection)
{
    registerMetaTypes();
    // Harmless when the pack is registered already; it holds the recording icon.
    KyResourceManager::registerResource(QLatin1String(kPackName));
    setObjectName(QStringLiteral("RecordingSelectionMenu"));
    resize(298, 210);
    setWindowTitle(tr("Form"));
    _layout = new QVBoxLayout(this);
    _layout->setObjectName(QStringLiteral("verticalLayout"));
    _layout->setSpacing(0);
    _layout->setContentsMargins(5, 5, 5, 5);
    _trueWidget = new QWidget(this);
    // The "#trueWidget" rule in kStyleSheet selects the panel by this name; under another name it
    // loses its background and rounded corners.
    _trueWidget->setObjectName(QStringLiteral("trueWidget"));
    _trueWidget->setAttribute(Qt::WA_StyledBackground);
    _layout->addWidget(_trueWidget);
    auto *inner = new QVBoxLayout(_trueWidget);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 5, 0, 5);
    _localItem = new RecordingSelectionMenuItem(_trueWidget, tr("本地录制"), false);
    _localItem->setObjectName(QStringLiteral("item_localRecord"));
    _cloudItem = new RecordingSelectionMenuItem(_trueWidget, tr("云端录制"), false);
    _cloudItem->setObjectName(QStringLiteral("item_cloudRecord"));
    inner->addWidget(_localItem);
    inner->addWidget(_cloudItem);

    setAttribute(Qt::WA_TranslucentBackground);
    if (parent && windowMode == 0) {
        // The meeting window's menu: a pop-up of that window, above its overlay and taking the pointer there.
        KyPopupGuard::install(this);
    } else {
        // A menu without a parent comes here even with windowMode 0. No guard is installed on this
        // path, and showAt asks for the guard to decide how to place the menu.
        Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::SubWindow;
        if (windowMode == 1)
            flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
    }
    connect(_localItem, &RecordingSelectionMenuItem::sigMenuItemDidClicked, this,
            &RecordingSelectionMenu::onMenuItemDidClicked);
    connect(_cloudItem, &RecordingSelectionMenuItem::sigMenuItemDidClicked, this,
            &RecordingSelectionMenu::onMenuItemDidClicked);
    setStyleSheet(QLatin1String(kStyleSheet));
    // Has to follow the creation of the layout and both rows, because it ends in _refreshItems,
    // which uses them without a null check.
    setupStates(CloudRecordingAvailable | LocalRecordingAvailable);
}

RecordingSelectionMenu::~RecordingSelectionMenu() = default;

void RecordingSelectionMenu::registerMetaTypes()
{
    // Registering the same type under the same name again is harmless, so each construction may
    // repeat it.
    qRegisterMetaType<RecordingState>("RecordingSelectionMenu::RecordingState");
    qRegisterMetaType<RecordingType>("RecordingSelectionMenu::RecordingType");
}

void RecordingSelectionMenu::setRecordingCallback(RecordingCallback callback)
{
    _callback = std::move(callback);
}

// Changes only the groups that bits names: from 36 (4 | 32), a call with 1 clears 4, keeps 32 and
// ends at 33. Pass at most one bit of each group; two cloud bits in one call would both be stored,
// and the row would show the lower one.
void RecordingSelectionMenu::setupStates(int bits)
{
    for (int bit : {1, 2, 4, 8}) {
        if (bits & bit)
            _states &= ~(kCloudBits & ~bit);
    }
    if (bits & LocalRecordingAvailable)
        _states &= ~LocalRecordingRunning;
    if (bits & LocalRecordingRunning)
        _states &= ~LocalRecordingAvailable;
    _states |= bits;
    _refreshItems();
}

void RecordingSelectionMenu::_refreshItems()
{
    const QMap<int, QVariantMap> items = stateItems();
    const int localKey = (_states & LocalRecordingRunning) ? LocalRecordingRunning : LocalRecordingAvailable;
    int cloudKey = CloudRecordingAvailable;
    for (int bit : {1, 2, 4, 8}) {
        if (_states & bit) {
            cloudKey = bit;
            break;
        }
    }
    // Both keys are in the map: the local one is 16 or 32, the cloud one 1, 2, 4 or 8. A key
    // without an entry would give an empty map and so a blank title.
    apply(_localItem, items.value(localKey));
    apply(_cloudItem, items.value(cloudKey));
    // adjustSize supplies the height; the width it chose is then replaced by preferredWidth.
    adjustSize();
    resize(preferredWidth(), height());
}

int RecordingSelectionMenu::preferredWidth() const
{
    // With both side margins at 5, a widest row of 98 gives 108, just the minimum, and a row of
    // 122 gives 132.
    const QMargins margins = _layout->contentsMargins();
    const int items = qMax(_localItem->preferredSize().width(), _cloudItem->preferredSize().width());
    return qMax(kMinimumWidth, int(std::ceil(double(margins.left() + items + margins.right()))));
}

void RecordingSelectionMenu::setRaiseOnShow(bool raise)
{
    _raiseOnShow = raise;
    // An open menu is raised at once, and the flag stays set for the next show as well. The
    // explicit this is needed because the parameter hides the method's name.
    if (raise && isVisible())
        this->raise();
}

float RecordingSelectionMenu::arrowAlignedX(QWidget *anchor) const
{
    if (!anchor)
        return 0;
    // An anchor at x 400 and 40 wide has its centre at 420; less 21 for the tip and 5 for the
    // panel's offset, the menu goes to 394. This fits the top and bottom arrows, whose tip is
    // measured from the left. The panel's x equals the left margin only once the layout has run.
    const float centre = float(anchor->mapToGlobal(QPoint(0, 0)).x()) + float(anchor->width()) * 0.5f;
    return centre - kArrowStart - 6 - float(_trueWidget->x());
}

void RecordingSelectionMenu::showAt(const QPoint &point)
{
    if (KyPopupGuard::of(this)) {
        // Placed before it maps: a pop-up grabs the pointer where it first shows.
        KyPopupGuard::moveInParent(this, point);
        show();
        return;
    }
    show();
    raise();
    move(point);
}

void RecordingSelectionMenu::_replace(int from, int to)
{
    // Leaves the other group alone: 36 with 32 replaced by 16 becomes 20.
    _states = (_states & ~from) | to;
    _refreshItems();
}

void RecordingSelectionMenu::onMenuItemDidClicked(QWidget *widget)
{
    if (widget == _localItem) {
        if (_states & LocalRecordingAvailable) {
            // The bit changes before the callback runs, so a setupStates call made inside the
            // callback has the last word. Without a callback the bit still flips.
            _replace(LocalRecordingAvailable, LocalRecordingRunning);
            if (_callback)
                _callback(RecordingTypeLocal, true);
        } else if (_states & LocalRecordingRunning) {
            _replace(LocalRecordingRunning, LocalRecordingAvailable);
            if (_callback)
                _callback(RecordingTypeLocal, false);
        }
        // Runs on this object after the callback has returned, so the callback must not delete the
        // menu directly.
        hide();
        return;
    }
    if (widget != _cloudItem)
        return;
    // Someone else's recording, or a disabled one: nothing to do, the menu stays.
    if (_states & (CloudRecordingByOthers | CloudRecordingDisabled))
        return;
    if (_states & CloudRecordingAvailable) {
        _replace(CloudRecordingAvailable, CloudRecordingByMe);
        if (_callback)
            _callback(RecordingTypeCloud, true);
    } else if (_states & CloudRecordingByMe) {
        _replace(CloudRecordingByMe, CloudRecordingAvailable);
        if (_callback)
            _callback(RecordingTypeCloud, false);
    }
    hide();
}

QPolygon RecordingSelectionMenu::arrowPolygon(int direction, const QSize &size, const QMargins &margins)
{
    // The margins set how far the arrow sticks out. For a 108 by 60 menu with margins of 5,
    // ArrowBottom has its base from (20, 55) to (32, 55) and its tip at (26, 60).
    const int l = margins.left(), t = margins.top(), r = margins.right(), b = margins.bottom();
    const int w = size.width(), h = size.height();
    switch (direction) {
    case ArrowTop:
        return QPolygon({QPoint(l + kArrowStart, t), QPoint(l + kArrowTip, 0), QPoint(l + kArrowEnd, t)});
    case ArrowLeft:
        // The side arrows are measured from the bottom edge: at height 60 the base runs from y 40
        // up to 28, with the tip at 34.
        return QPolygon({QPoint(l, h - b - kArrowStart), QPoint(0, h - b - kArrowTip), QPoint(l, h - b - kArrowEnd)});
    case ArrowBottom:
        return QPolygon({QPoint(l + kArrowStart, h - b), QPoint(l + kArrowTip, h), QPoint(l + kArrowEnd, h - b)});
    case ArrowRight:
        return QPolygon(
            {QPoint(w - r, h - b - kArrowStart), QPoint(w, h - b - kArrowTip), QPoint(w - r, h - b - kArrowEnd)});
    default:
        // An unknown direction gives an empty polygon, so no arrow is drawn.
        return QPolygon();
    }
}

void RecordingSelectionMenu::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The panel's colour from kStyleSheet: an alpha of 0.96 is about 245 of 255. Change both, or
    // the arrow stands out from the panel.
    painter.setBrush(QColor(35, 36, 51, 245));
    painter.drawPolygon(arrowPolygon(_arrowDirection, size(), _layout->contentsMargins()));
}

void RecordingSelectionMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_raiseOnShow) {
        // The request holds for one show; later ones keep the stacking order unless setRaiseOnShow
        // is called again.
        _raiseOnShow = false;
        raise();
    }
}
