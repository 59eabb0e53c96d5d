/*
 * Shows received shared content in windows outside the meeting window, either on an extra screen
 * or as a cascade of small tool windows. computeMode derives the display mode from settings,
 * screens and content state and stores it in the shared meeting data; rebuildWindows then creates
 * items for that stored mode, so it has to run second. Layout requests name these windows, the
 * response comes back through setVideoStreams, and updateVideoStream puts the matching video cell
 * into each window and schedules its showing. Frames take a shorter path, by source id straight to
 * the cell. Code that changes an item's ids or the item list calls _idsChanged, because the lookup
 * by content is cached.
 */
#include "kydualwindowgroup.h"

#include "aifacemanager.h"
#include "annotation_toolbar_save.h"
#include "annotationhandler.h"
#include "dualwindow.h"
#include "imeetingcontroller.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kyrendermanager.h"
#include "kysdktext.h"
#include "kywindowcontroller.h"
#include "kywindowstreams.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkvideoframewrapper.h"
#include "videocell.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
const char *const kTag = "[UIDual]";
const QString kLocalContentId = QStringLiteral("LocalContentID");
const QString kLocalPreviewId = QStringLiteral("LocalPreviewID");
// Both bits have to be set for a record to mean the local content: with the mask 0x18, flags 0x18
// or 0x19 match while 0x08 alone does not.
constexpr int kLocalContentBits = 0x08 | 0x10;
constexpr int kContentSharingIdle = 0;
constexpr int kContentSharing = 2;

using KySdkText::text;

bool sameText(const PyxaSDK::KyString &a, const PyxaSDK::KyString &b)
{
    // The lengths are compared first, so memcmp reads no further than both strings reach. A
    // negative length is clamped to zero because, cast to size_t, -1 would become a huge count.
    return a.length == b.length && std::memcmp(a.c_str(), b.c_str(), size_t(std::max(a.length, 0))) == 0;
}

// Window ids compared as the SDK's bytes: a response names 25 windows, and converting each name for every window
// cost more than the rest of the response.
bool sameWindowId(const std::string &windowIdUtf8, const PyxaSDK::KyString &windowId)
{
    // A negative SDK length counts as empty here, so it matches only an empty id.
    return windowIdUtf8.size() == size_t(std::max(windowId.length, 0)) &&
           std::memcmp(windowIdUtf8.data(), windowId.c_str(), windowIdUtf8.size()) == 0;
}

// updateVideoStream leaves a visible window alone when this returns true. A field of the record
// that is missing from the comparison would therefore change without reaching the window until
// something else changed too. Strings are compared by content, since two responses may hold the
// same text at different addresses.
bool sameStream(const PyxaSDK::KyVideoStreamInfo &a, const PyxaSDK::KyVideoStreamInfo &b)
{
    return a.audioStatus == b.audioStatus && a.videoState == b.videoState && sameText(a.sourceId, b.sourceId) &&
           sameText(a.displayName, b.displayName) && sameText(a.text24, b.text24) && sameText(a.text32, b.text32) &&
           sameText(a.callUri, b.callUri) && sameText(a.text48, b.text48) && sameText(a.text56, b.text56) &&
           a.audioMute == b.audioMute && a.isContent == b.isContent && a.isActiveSpeaker == b.isActiveSpeaker &&
           a.int68 == b.int68 && a.renderId == b.renderId && a.participantId == b.participantId &&
           a.videoWidth == b.videoWidth && a.videoHeight == b.videoHeight && a.contentWidth == b.contentWidth &&
           a.contentHeight == b.contentHeight && a.layoutX == b.layoutX && a.layoutY == b.layoutY &&
           a.float100 == b.float100 && a.layoutWidth == b.layoutWidth && a.layoutHeight == b.layoutHeight &&
           a.float116 == b.float116 && a.streamFlags == b.streamFlags && a.layoutMode == b.layoutMode &&
           a.layoutIndex == b.layoutIndex && a.typeCode == b.typeCode && sameText(a.windowId, b.windowId);
}
} // namespace

// The provider is expected to be the meeting controller as well. If the cast fails there is no
// meeting data, and the group goes inert just as it does for a share-only meeting.
KyDualWindowGroup::KyDualWindowGroup(ILayoutProvider *provider, QObject *parent)
    : QObject(parent), KyAbsLayoutWindow(provider), _meetingController(dynamic_cast<IMeetingController *>(provider))
{
    setObjectName(QStringLiteral("KyDualWindowGroup"));
    KyMeetingDataProvider *data = _data();
    // A meeting joined only to share content has no received-content windows.
    if (!data || data->meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting) {
        // Returning here leaves the group without windows, screen watch or connections. The event,
        // stream and frame handlers test this flag before they touch anything.
        _inert = true;
        return;
    }
    _dualSetting = KyCache::instance()->getBool(KyCacheKeys::settingDualWindow(), false);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    _multiShare =
        KyCache::instance()->getBool(KyCacheKeys::settingMultiShareWindow(), false) && adaptor->isMultiContent();
    _multiShareCount = adaptor->multiShareWindowCount();
    // A count below one would give a multi mode that has no window to show, so the feature is
    // turned off before the mode is computed.
    if (_multiShare && _multiShareCount < 1)
        _multiShare = false;
    // Both settings have to be read by now, since computeMode chooses from them.
    if (computeMode())
        notifyModeChanged();
    // Runs even when the mode did not change: the mode is kept in the meeting data and may already
    // hold the right value, while this new group still has no windows.
    rebuildWindows();
    setScreenWatch(_dualSetting);
    adaptor->setEnableMutilContent(_multiShare);
    AIFaceManager *faces = AIFaceManager::getInstance();
    // The new mode is only stored. Each window picks it up at its next updateVideoStream, where a
    // differing shownFaceMode makes the window count as changed.
    connect(faces, &AIFaceManager::sigFDMode, this, [this](int mode) { _faceMode = mode; });
    _faceMode = faces->fdMode();
    logMessage(kTag, 2, "%s configMultiShare=%d,multiShareWindowCount=%d,echoLocalShare=%d",
               "KyDualWindowGroup::KyDualWindowGroup", int(_multiShare), _multiShareCount,
               int(data->displayModeRef()->echoLocalShareWindow));
    adaptor->setEnableDualScreenMode(_dualSetting);
    // The folder dialog outlives every meeting: the group is the context so a later meeting never reaches this one.
    if (annotation_toolbar_save *dialog = AnnotationHandler::instance()->saveDialog()) {
        connect(dialog, &annotation_toolbar_save::saveFileFolderPath, this, [this](QString &path) {
            if (path.isEmpty())
                return;
            for (DualWindowItem *item : qAsConst(_items))
                if (item->window && item->window->cell())
                    item->window->cell()->takeSnapshot(path);
        });
    }
}

KyDualWindowGroup::~KyDualWindowGroup()
{
    // The watch comes off first, so that no screen signal or application event rebuilds windows
    // while they are being released.
    setScreenWatch(false);
    releaseWindows();
}

void KyDualWindowGroup::registerWindowFactory()
{
    // The key is the same constant that windowType() reports; the two have to stay equal for a
    // group to be matched to this factory.
    KyWindowController::registerWindowFactory(
        kWindowType, [](ILayoutProvider *provider) -> KyAbsLayoutWindow * { return new KyDualWindowGroup(provider); });
}

KyMeetingDataProvider *KyDualWindowGroup::_data() const
{
    // Looked up once: every frame asks.
    return _meetingController ? _meetingController->dataProvider() : nullptr;
}

// The mode lives in the meeting data, not in the group, so other holders of that data see the same
// value. Without a meeting controller it reads as off.
int KyDualWindowGroup::displayMode() const
{
    KyMeetingDataProvider *data = _data();
    return data ? data->displayModeRef()->mode : kDisplayModeOff;
}

void KyDualWindowGroup::notifyModeChanged()
{
    notifyDataChanged(KyMeetingCodes::DataChanged::DualDisplayChanged, KyMeetingCodes::Filter::Meeting);
}

// Stores the new mode and returns true only when it differs from the stored one; rebuilding
// windows and notifying are left to the caller. Being barred from showing windows comes first,
// then the dual setting, then multi sharing. With the dual setting on and a single screen the
// result is off, not multi. With two separate screens it is kDisplayModeDual while the content
// state is 0 and kDisplayModeHeld for another state, such as 2.
bool KyDualWindowGroup::computeMode()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return false;
    int mode = kDisplayModeOff;
    if (!_windowsAllowed) {
        mode = kDisplayModeOff;
    } else if (_dualSetting) {
        // Two screens that duplicate each other may still be counted as two, so the count alone
        // cannot tell whether there is a separate screen to use.
        const bool duplicate = qApp->property(KyDisplayWatcher::kDuplicateProperty).toBool();
        if (QGuiApplication::screens().size() >= 2 && !duplicate)
            mode = data->contentStateRef()->state != kContentSharingIdle ? kDisplayModeHeld : kDisplayModeDual;
    } else if (_multiShare) {
        mode = kDisplayModeMulti;
    }
    const int last = data->displayModeRef()->mode;
    if (mode == last)
        return false;
    data->displayModeRef()->mode = mode;
    logMessage(kTag, 2, "computeMode, lastMode:%d,newMode:%d", last, mode);
    return true;
}

QWidget *KyDualWindowGroup::anchorWidget() const
{
    return _anchor.data();
}

// Throws away the existing windows and builds those the stored mode calls for. Off and held get
// none, dual gets one on the first free extra screen, and multi gets its full number at once so
// that the next layout request can name them all. The window chosen for the local content is
// forgotten, since its id goes with the old windows.
void KyDualWindowGroup::rebuildWindows()
{
    releaseWindows();
    _mainContentId.clear();
    const int mode = displayMode();
    if (mode == kDisplayModeDual) {
        acquireItem();
        PyxaSdkAdaptor::getInstance()->openOtherLocalPreview(KyRenderManager::instance()->localRenderId(3));
    } else if (mode == kDisplayModeMulti && _multiShareCount >= 1) {
        // The cascade hangs from the anchor's top left corner in global coordinates, or from (0,
        // 0) without an anchor. With the anchor at (100, 80), the window with i = 2 starts at x =
        // 100 + kCascadeX + 2 * kCascadeStepX.
        const QPoint origin = _anchor ? _anchor->mapToGlobal(QPoint(0, 0)) : QPoint();
        for (int i = 0; i < _multiShareCount; ++i) {
            DualWindowItem *item = createItem();
            item->window->setStartPosition(origin.x() + kCascadeX + kCascadeStepX * i,
                                           origin.y() + kCascadeY + kCascadeStepY * i);
            _items.append(item);
            _idsChanged();
        }
    }
}

// Returns an item that is free to fill, or null when there is none. An item counts as free while
// its contentUri is empty, so the caller has to set the ids before asking again or it gets the
// same one. Dual mode adds a window for the first extra screen without one. Multi mode grows up to
// the configured count and after that empties the first item: with a count of 4 and four filled
// windows, a fifth sharer takes the place of the first.
KyDualWindowGroup::DualWindowItem *KyDualWindowGroup::acquireItem()
{
    for (DualWindowItem *item : qAsConst(_items))
        if (item->contentUri.isEmpty())
            return item;
    const int mode = displayMode();
    if (mode == kDisplayModeDual) {
        QScreen *primary = QGuiApplication::primaryScreen();
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen == primary)
                continue;
            const bool taken = std::any_of(_items.cbegin(), _items.cend(),
                                           [screen](const DualWindowItem *item) { return item->screen == screen; });
            if (taken)
                continue;
            DualWindowItem *item = createItem();
            item->screen = screen;
            item->window->setScreen(screen);
            // Another X screen means another native window: the layout request must name the new one.
            item->windowId = QString::number(quint64(item->window->winId()));
            item->windowIdUtf8 = item->windowId.toStdString();
            _items.append(item);
            _idsChanged();
            return item;
        }
        return nullptr;
    }
    if (mode == kDisplayModeMulti) {
        if (_items.size() < _multiShareCount) {
            DualWindowItem *item = createItem();
            _items.append(item);
            _idsChanged();
            return item;
        }
        if (!_items.isEmpty()) {
            // The window itself is kept. Its content is cleared and its cell recycled, so the
            // caller receives it in the same state as an unused one.
            clearItem(_items.first());
            return _items.first();
        }
    }
    return nullptr;
}

// The caller appends the item to _items and calls _idsChanged; until then no lookup finds it.
KyDualWindowGroup::DualWindowItem *KyDualWindowGroup::createItem()
{
    auto *item = new DualWindowItem;
    item->window = createWindow();
    // Asking for winId() makes Qt create the native window now, so the id exists before the first
    // layout request. It is kept as decimal text, and the UTF-8 copy has to be renewed whenever
    // this text is, because the two itemByWindowId lookups each use a different one.
    item->windowId = QString::number(quint64(item->window->winId()));
    item->windowIdUtf8 = item->windowId.toStdString();
    item->window->resizeDefaultSize();
    return item;
}

// The stored mode decides the kind of window, so it must be up to date before this is called. Only
// the dual kind is connected to the group's minimise, close and annotation handlers and takes the
// shared title; a multi window is titled later from the stream placed in it.
DualWindow *KyDualWindowGroup::createWindow()
{
    KyMeetingDataProvider *data = _data();
    const bool translucent = data && data->isTranslucentVideoWindowEnabled();
    if (displayMode() == kDisplayModeDual) {
        auto *window = new DualWindow(DualWindow::Dual, translucent);
        window->setFaceMode(_faceMode);
        window->setTitle(data ? data->displayModeRef()->title : QString());
        connect(window, &DualWindow::sigMinimizedChanged, this, &KyDualWindowGroup::dualWindowMinimizedChanged);
        connect(window, &DualWindow::sigCloseAction, this, &KyDualWindowGroup::onCloseAction);
        connect(window, &DualWindow::sigAnnotationButtonClicked, this, &KyDualWindowGroup::onAnnotationButtonClicked);
        return window;
    }
    auto *window = new DualWindow(DualWindow::Multi, translucent);
    window->setFaceMode(_faceMode);
    return window;
}

KyDualWindowGroup::DualWindowItem *KyDualWindowGroup::itemByWindowId(const PyxaSDK::KyString &windowId) const
{
    for (DualWindowItem *item : _items)
        if (sameWindowId(item->windowIdUtf8, windowId))
            return item;
    return nullptr;
}

KyDualWindowGroup::DualWindowItem *KyDualWindowGroup::itemByWindowId(const QString &windowId) const
{
    for (DualWindowItem *item : _items)
        if (item->windowId == windowId)
            return item;
    return nullptr;
}

// Called for each frame, so the answer comes from two maps that are refilled only when the index
// has been marked stale. When two items carry the same id, the earlier one in the list wins. Empty
// ids are indexed as well, which means an empty source id finds the first unfilled item rather
// than nothing.
KyDualWindowGroup::DualWindowItem *KyDualWindowGroup::itemByContentId(const QString &contentId) const
{
    if (!_idIndexValid) {
        _byUri.clear();
        _bySourceId.clear();
        for (DualWindowItem *item : _items) {
            if (!_byUri.contains(item->contentUri))
                _byUri.insert(item->contentUri, item);
            if (!_bySourceId.contains(item->sourceId))
                _bySourceId.insert(item->sourceId, item);
        }
        _idIndexValid = true;
    }
    // Call URIs carry an "@"; every other id (the local content, a data source) is a source id.
    const bool byUri = contentId.contains(QLatin1Char('@'));
    // An id that is in neither map gives a null pointer, the default value of the map.
    // "LocalContentID" has no "@" and is therefore looked up among the source ids.
    return (byUri ? _byUri : _bySourceId).value(contentId);
}

void KyDualWindowGroup::onUIEvent(int code)
{
    KyMeetingDataProvider *data = _data();
    // Held passes this test on purpose of the content case below: that is how the group gets back
    // to dual mode once the sharing has ended.
    if (_inert || !data || displayMode() == kDisplayModeOff)
        return;
    switch (code) {
    case KyMeetingCodes::UIEvent::AcceptCallBegin:
        // With this flag down, appendLayoutRequests asks no window to carry the local content.
        data->contentStateRef()->flag = false;
        releaseWindows();
        rebuildWindows();
        break;
    case KyMeetingCodes::UIEvent::CloseWindow:
        releaseWindows();
        break;
    case KyMeetingCodes::UIEvent::ContentViewChanged:
        // The next layout request chooses afresh which window carries the local content.
        _mainContentId.clear();
        if (data->contentStateRef()->state == kContentSharingIdle)
            data->contentStateRef()->flag = false;
        // In dual mode this is where the windows go when content starts (held) and come back when
        // it ends (dual).
        if (computeMode())
            rebuildWindows();
        break;
    case KyMeetingCodes::UIEvent::RestoredFromShareFloat:
        restoreWindows();
        break;
    case KyMeetingCodes::UIEvent::AnnotationCellAction: {
        const bool visible = data->displayModeRef()->annotation;
        for (DualWindowItem *item : qAsConst(_items)) {
            if (!item->window || !item->window->cell())
                continue;
            item->window->cell()->setAnnotationVisible(visible);
            if (!visible)
                item->window->cell()->setCursor(Qt::ArrowCursor);
        }
        break;
    }
    case KyMeetingCodes::UIEvent::AnnotationOrWhiteboardChanged: {
        const KyMeetingDataProvider::WhiteboardState *state = data->whiteboardStateRef();
        // The null item means that the change applies to all windows.
        setAnnotationMode(AnnotationHandler::instance()->toolBar(), state->action != 0, state->value3 != 0, nullptr);
        break;
    }
    default:
        break;
    }
}

void KyDualWindowGroup::onDataChanged(int code)
{
    KyMeetingDataProvider *data = _data();
    if (_inert || !data)
        return;
    using namespace KyMeetingCodes::DataChanged;
    // This code and the next can lead the group out of the off mode, so they are handled before
    // the test that ignores everything else while it is off.
    if (code == DualShareJoinAndDisplay) {
        dualWindowDisplayChanged();
        return;
    }
    if (code == DualNotInWaitingRoom) {
        _windowsAllowed = data->displayModeRef()->notInWaitingRoom;
        if (computeMode()) {
            rebuildWindows();
            notifyModeChanged();
        }
        return;
    }
    if (displayMode() == kDisplayModeOff)
        return;
    switch (code) {
    case Watermark:
        applyWatermark();
        break;
    case MicEnergy:
        if (DualWindowItem *item = itemByContentId(kLocalPreviewId))
            if (item->window && item->window->cell())
                item->window->cell()->setMicEnergy(data->localVideoInfo().micEnergy);
        break;
    case LocalAudioVideo:
        setVideoInfo(data->localVideoInfo().stream);
        break;
    case DualTitle:
        // In multi mode each window is titled with the name of its own sharer, so the common title
        // must not overwrite it.
        if (displayMode() == kDisplayModeDual)
            for (DualWindowItem *item : qAsConst(_items))
                if (item->window)
                    item->window->setTitle(data->displayModeRef()->title);
        break;
    case DualDisplayNumber: {
        // QWidget::find gives null when the id belongs to no widget of this process; the cascade
        // then starts at (0, 0). A different anchor calls for a rebuild because the start
        // positions are computed from it, while the same anchor merely brings the visible windows
        // forward.
        QWidget *anchor = QWidget::find(WId(quint64(data->displayModeRef()->number)));
        if (anchor != _anchor) {
            _anchor = anchor;
            rebuildWindows();
        } else {
            for (DualWindowItem *item : qAsConst(_items))
                if (item->window && item->window->isVisible())
                    item->window->activateWindow();
        }
        break;
    }
    case DualSecondText:
        updateHoveredContent();
        break;
    default:
        break;
    }
}

// Adds one request per window, filled or not, so that the layout can assign a stream to an empty
// window. The id in each request is what the response later uses to find the item again.
void KyDualWindowGroup::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    KyMeetingDataProvider *data = _data();
    const int mode = displayMode();
    if (_inert || !data || mode == kDisplayModeOff || _items.isEmpty())
        return;
    // The local share is echoed in a window only while it is running, in multi mode, with the
    // option on and the flag set.
    const bool echo = data->contentStateRef()->state == kContentSharing && mode == kDisplayModeMulti &&
                      data->displayModeRef()->echoLocalShareWindow && data->contentStateRef()->flag;
    // Collected apart from the caller's list, which may already hold requests of other windows:
    // the fallback below needs the first request of this group.
    QVector<PyxaSDK::KyUnityLayoutRequest> own;
    for (DualWindowItem *item : qAsConst(_items)) {
        // The bytes are kept in the item rather than in a temporary, so the characters handed to
        // the request outlive this loop.
        item->windowIdUtf8 = item->windowId.toStdString();
        PyxaSDK::KyUnityLayoutRequest request;
        request.windowId = item->windowIdUtf8.c_str();
        request.layoutMode = mode == kDisplayModeDual ? kDualLayoutMode : kMultiLayoutMode;
        request.pageIndex = -1;
        request.maxCells = -1;
        request.lockedIndex = -1;
        if (echo) {
            // The first unfilled window is chosen for the local content and remembered by id, so
            // later requests name the same one. With windows A (filled), B and C (both empty), A
            // is passed over, B is chosen, and C fails the comparison with B's id. On the next
            // call B is confirmed by the else branch even though it may be filled by then.
            if (_mainContentId.isEmpty() && item->contentUri.isEmpty()) {
                request.localContent = true;
                _mainContentId = item->windowId;
            } else {
                request.localContent = item->windowId == _mainContentId;
            }
        }
        own.append(request);
    }
    // No window was free, so the first one is asked to carry the local content. The list was
    // checked to be non-empty at the top, so first() exists.
    if (echo && _mainContentId.isEmpty()) {
        own.first().localContent = true;
        _mainContentId = _items.first()->windowId;
    }
    requests += own;
}

void KyDualWindowGroup::onLayoutResponse(const KyWindowStreams &streams)
{
    setVideoStreams(streams.streams);
}

void KyDualWindowGroup::setVideoStreams(const QVector<PyxaSDK::KyVideoStreamInfo> &streams)
{
    if (_inert || displayMode() == kDisplayModeOff)
        return;
    // Both following steps read _streams, so it is replaced first. Stale windows are emptied
    // before the streams are applied, which lets acquireItem hand them out again.
    _streams = streams;
    releaseStaleItems();
    applyStreams();
}

// Empties each filled window that the response no longer names; an empty response thus empties
// them all. clearItem leaves the list itself unchanged, so it may be called from within this loop.
void KyDualWindowGroup::releaseStaleItems()
{
    for (DualWindowItem *item : qAsConst(_items)) {
        if (item->contentUri.isEmpty() && item->sourceId.isEmpty())
            continue;
        const bool targeted = std::any_of(_streams.cbegin(), _streams.cend(), [item](const auto &stream) {
            return sameWindowId(item->windowIdUtf8, stream.windowId);
        });
        if (!targeted)
            clearItem(item);
    }
}

// Ties each stream to an item and then has the window updated. Dual mode uses only the first
// stream and does so at once. Multi mode first settles the ids of all items and then places the
// streams together, since cells may move from one window to another.
void KyDualWindowGroup::applyStreams()
{
    const int mode = displayMode();
    if (mode == kDisplayModeDual) {
        if (_streams.isEmpty())
            return;
        const PyxaSDK::KyVideoStreamInfo &stream = _streams.first();
        DualWindowItem *item = itemByWindowId(text(stream.windowId));
        if (!item)
            item = acquireItem();
        if (!item)
            return;
        // The ids are set before the update because updateVideoStream turns away a record whose
        // source id differs from the item's.
        item->isContent = stream.isContent;
        item->contentUri = text(stream.callUri);
        item->sourceId = text(stream.sourceId);
        _idsChanged();
        updateVideoStream(item, stream, false);
        return;
    }
    if (mode != kDisplayModeMulti)
        return;
    QVector<Placement> placements;
    placements.reserve(_streams.size());
    for (int i = 0; i < _streams.size(); ++i) {
        const PyxaSDK::KyVideoStreamInfo &stream = _streams.at(i);
        const QString uri = text(stream.callUri);
        bool changed = false;
        // The window named in the response comes first. If it is unknown, the window that last
        // showed the same URI is taken, so a returning sharer finds its old place; clearItem keeps
        // lastContentUri for this. After that a free or newly emptied window is used.
        DualWindowItem *item = itemByWindowId(stream.windowId);
        if (!item) {
            changed = true;
            for (DualWindowItem *candidate : qAsConst(_items))
                if (candidate->lastContentUri == uri) {
                    item = candidate;
                    break;
                }
            if (!item)
                item = acquireItem();
        }
        if (!item)
            continue;
        // Only a window with new content is brought forward. Activating it for each repeated
        // response would keep taking the focus from the user.
        changed = changed || item->contentUri != uri;
        item->isContent = stream.isContent;
        const QString sourceId = text(stream.sourceId);
        // The cached lookup is given up only for a real change; otherwise each repeated response
        // would force the maps to be refilled at the next frame.
        if (item->contentUri != uri || item->sourceId != sourceId) {
            item->contentUri = uri;
            item->sourceId = sourceId;
            _idsChanged();
        }
        item->lastContentUri = uri;
        // The placement holds an index into _streams, not a copy of the record. A new set of
        // streams therefore has to replace or clear the pending placements as well, which the code
        // below does.
        placements.append({item, i, changed});
    }
    // The first response in a turn of the event loop is placed at once; later ones are only noted,
    // each replacing the one before, and the timer places the last. Of three responses in one
    // turn, the first and third are placed and the second is skipped.
    if (!_placedThisTurn) {
        _placedThisTurn = true;
        _pendingPlacements.clear();
        _placeStreams(placements);
    } else {
        // A window that changed in a response passed over still comes forward when the last one places it.
        for (const Placement &placement : qAsConst(placements))
            placement.item->placementActivates = placement.item->placementActivates || placement.activate;
        _pendingPlacements = placements;
    }
    // The timer is needed even when nothing is pending, because it also resets _placedThisTurn.
    // Without it, the first response of the next turn would be held back.
    if (!_placementScheduled) {
        _placementScheduled = true;
        QTimer::singleShot(0, this, &KyDualWindowGroup::_placePendingStreams);
    }
}

void KyDualWindowGroup::_placePendingStreams()
{
    _placementScheduled = false;
    _placedThisTurn = false;
    if (_pendingPlacements.isEmpty())
        return;
    // The list is emptied before placing begins, because clearing or updating an item removes
    // entries from _pendingPlacements and must not disturb the loop over it.
    const QVector<Placement> placements = std::exchange(_pendingPlacements, {});
    _placeStreams(placements);
}

// Placements hold plain item pointers. An item's entries have to go before it is deleted, or the
// timer would follow a dangling pointer, and when it is cleared, or the timer would fill it again.
void KyDualWindowGroup::_dropPendingPlacements(const DualWindowItem *item)
{
    _pendingPlacements.erase(std::remove_if(_pendingPlacements.begin(), _pendingPlacements.end(),
                                            [item](const Placement &placement) { return placement.item == item; }),
                             _pendingPlacements.end());
}

void KyDualWindowGroup::_placeStreams(const QVector<Placement> &placements)
{
    // The cells this response places: a window giving one of them up hands it on instead of recycling it (sharers
    // moving between windows then cost one move each, not a trip through the pool).
    // Gathered at the first window that changes its cell; a response repeating the last one needs none.
    _arrivingCells.clear();
    _arrivingKnown = false;
    // Read once for the whole response; updateVideoStream reads it anew only when it is called
    // outside one.
    _readWatermark();
    // While this is set, updateVideoStream uses the watermark read above, leaves the pending list
    // alone, and _isArriving may answer yes.
    _applyingResponse = true;
    for (const Placement &placement : placements) {
        DualWindowItem *item = placement.item;
        const bool activate = placement.activate || item->placementActivates;
        item->placementActivates = false;
        updateVideoStream(item, _streams.at(placement.stream), activate);
    }
    _applyingResponse = false;
    // A cell handed on but taken by no window after all goes back to the pool.
    for (VideoCell *cell : qAsConst(_arrivingCells)) {
        const bool held = std::any_of(_items.cbegin(), _items.cend(), [cell](const DualWindowItem *item) {
            return item->window && item->window->cell() == cell;
        });
        // The parent test limits this to cells that still sit in one of these windows. A cell that
        // another window has taken over meanwhile must not be recycled from under it.
        if (!held && !cell->isRecycled() && cell->parentWidget() &&
            qobject_cast<DualWindow *>(cell->parentWidget()->window()))
            cell->setRecycle(true);
    }
    _arrivingCells.clear();
}

void KyDualWindowGroup::_readWatermark()
{
    KyMeetingDataProvider *data = _data();
    const PyxaSDK::KyWatermarkInfo watermark = data ? data->watermarkInfo() : PyxaSDK::KyWatermarkInfo();
    _watermarkText = text(watermark.watermarkText);
    _watermarkOn = watermark.type != 0;
}

// Tells whether another window of the current response will take this cell. The set is filled on
// the first question and reused until _placeStreams resets it. Outside a response the answer is
// no, so a replaced cell is left to setCell.
bool KyDualWindowGroup::_isArriving(VideoCell *cell)
{
    if (!_applyingResponse)
        return false;
    if (!_arrivingKnown) {
        for (const PyxaSDK::KyVideoStreamInfo &stream : qAsConst(_streams))
            if (VideoCell *arriving = _cellOf(stream))
                _arrivingCells.insert(arriving);
        _arrivingKnown = true;
    }
    return _arrivingCells.contains(cell);
}

// Local content has a cell of its own, while other streams find theirs by render id. The cast
// gives null both for a missing cell and for one of another kind, and callers treat the two alike.
VideoCell *KyDualWindowGroup::_cellOf(const PyxaSDK::KyVideoStreamInfo &stream) const
{
    KyVideoCell *found = (stream.streamFlags & kLocalContentBits) == kLocalContentBits
                             ? KyRenderManager::instance()->localContentCell()
                             : KyRenderManager::instance()->videoCell(stream.renderId);
    return dynamic_cast<VideoCell *>(found);
}

// Brings a window in line with a stream record: finds the cell, skips the work if nothing differs,
// otherwise fills the window, and finally schedules the showing. The item's source id must already
// match the record, so a late record for content the window no longer shows is dropped.
void KyDualWindowGroup::updateVideoStream(DualWindowItem *item, const PyxaSDK::KyVideoStreamInfo &stream, bool activate)
{
    if (!item || !item->window || item->sourceId != text(stream.sourceId))
        return;
    if (!_applyingResponse && !_pendingPlacements.isEmpty()) {
        // A record given directly is newer than the response placed later in the turn.
        for (const Placement &placement : qAsConst(_pendingPlacements))
            activate = activate || (placement.item == item && placement.activate);
        activate = activate || item->placementActivates;
        item->placementActivates = false;
        _dropPendingPlacements(item);
    }
    const int mode = displayMode();
    if (mode == kDisplayModeDual)
        item->window->setScreen(item->screen);
    VideoCell *cell = _cellOf(stream);
    // The window keeps what it had, and the next response tries again.
    if (!cell) {
        logMessage(kTag, 2, "%s, not find videoCell, %s,%s,%s", "KyDualWindowGroup::updateVideoStream",
                   qUtf8Printable(text(stream.windowId)), qUtf8Printable(text(stream.callUri)),
                   qUtf8Printable(text(stream.displayName)));
        return;
    }
    if (!_applyingResponse)
        _readWatermark();
    const QString watermarkText = _watermarkText;
    const bool watermarkOn = _watermarkOn;
    // Responses mostly repeat what the windows show: only a window whose cell or record changed is touched (setting
    // a cell re-lays out, re-parents and re-polishes it). A hidden window is still brought back below.
    const bool unchanged = item->window->cell() == cell && item->shownCell == cell &&
                           sameStream(item->shownStream, stream) && item->shownWatermark == watermarkText &&
                           item->shownWatermarkOn == watermarkOn && item->shownFaceMode == _faceMode;
    if (unchanged && !item->window->isHidden())
        return;
    if (!unchanged) {
        VideoCell *old = item->window->cell();
        if (old && old != cell) {
            cell->hide();
            // If the old cell is wanted by another window, it is let go here so that setCell below
            // does not deal with it as a discarded one. When two sharers swap windows, the cell
            // leaving the first window is the one the second is about to take.
            if (_isArriving(old))
                item->window->releaseCell();
        }
        cell->setWatermarkText(watermarkText, watermarkOn);
        cell->setVideoInfo(stream);
        if (mode == kDisplayModeMulti)
            item->window->setTitle(text(stream.displayName));
        item->window->setFaceMode(_faceMode);
        item->window->setCell(cell);
        // These fields are the other half of the comparison above: a value added to one has to be
        // added to the other, or changes would be missed or repeated without end.
        item->shownCell = cell;
        item->shownStream = stream;
        item->shownWatermark = watermarkText;
        item->shownWatermarkOn = watermarkOn;
        item->shownFaceMode = _faceMode;
    }
    // The window is shown once the cell has settled into its layout; the item may be cleared or gone by then. One
    // show is due per window however many responses arrive meanwhile; it activates the window if any of them asked.
    item->showActivate = item->showActivate || activate;
    // Compared with the window, not just tested for being set, so a show still due for an earlier
    // window cannot block the one for the present window.
    if (item->showPendingWindow && item->showPendingWindow == item->window)
        return;
    QPointer<DualWindow> window = item->window;
    item->showPendingWindow = window;
    QTimer::singleShot(kShowDelayMs, this, [this, window] {
        // The item is found again through its window instead of being captured, because
        // releaseWindows may have deleted it during the delay. If the window has gone, no item
        // matches and nothing is shown.
        for (DualWindowItem *current : qAsConst(_items))
            if (current->window == window) {
                const bool activateNow = current->showActivate;
                current->showActivate = false;
                current->showPendingWindow.clear();
                showItemWindow(current, activateNow);
                return;
            }
    });
}

void KyDualWindowGroup::showItemWindow(DualWindowItem *item, bool activate)
{
    const int mode = displayMode();
    // clearItem empties contentUri, so a show scheduled before the clearing ends here instead of
    // bringing back an empty window.
    if (mode == kDisplayModeOff || item->contentUri.isEmpty() || !item->window)
        return;
    if (item->window->isHidden() && item->window->cell()) {
        // Undoes the hiding of the name that clearItem does when a cell is given up.
        item->window->cell()->setNameVisible(true);
        item->window->show();
    }
    // Comes after show() because applyAnnotation passes over windows that are not visible.
    applyAnnotation(item);
    if (mode == kDisplayModeMulti && activate)
        item->window->activateWindow();
}

// Empties an item for reuse. The window, its screen and lastContentUri stay, so the place can be
// filled again and a returning sharer can be recognised.
void KyDualWindowGroup::clearItem(DualWindowItem *item)
{
    if (item->window) {
        item->window->hide();
        if (VideoCell *cell = item->window->cell()) {
            PyxaSDK::KyVideoStreamInfo empty;
            empty.isContent = displayMode() == kDisplayModeMulti;
            // The cell gets an empty record before it is recycled, so the details of the former
            // sharer do not go with it to its next user.
            cell->setVideoInfo(empty);
            cell->setNameVisible(false);
            cell->setRecycle(true);
            item->window->setCell(nullptr);
        }
    }
    item->contentUri.clear();
    item->sourceId.clear();
    _idsChanged();
    item->isContent = false;
    // Makes the next updateVideoStream count as a change even if the same cell and record come
    // back.
    item->shownCell = nullptr;
    item->placementActivates = false;
    _dropPendingPlacements(item);
}

// Takes the window away for good, while the item itself is left for the caller to remove and
// delete.
void KyDualWindowGroup::releaseItemWindow(DualWindowItem *item)
{
    _dropPendingPlacements(item);
    DualWindow *window = item->window;
    if (!window)
        return;
    if (VideoCell *cell = window->cell()) {
        // The cell can live on after this window, so it must not keep the annotation state or go
        // on reporting actions to this group.
        cell->setAnnotationState(nullptr, false, false);
        disconnect(cell, &VideoCell::sigAnnotationCellAction, this, &KyDualWindowGroup::onAnnotationAction);
    }
    // Cut before hiding and closing, so that the group does not take its own teardown for a
    // minimise or close by the user.
    disconnect(window, nullptr, this, nullptr);
    window->hide();
    window->setCell(nullptr);
    // An ordinary close request is ignored by these windows.
    window->forceClose();
    // Deleted from the event loop, since a signal or event of this very window may still be on the
    // call stack.
    window->deleteLater();
    item->window = nullptr;
    item->shownCell = nullptr;
}

void KyDualWindowGroup::releaseWindows()
{
    for (DualWindowItem *item : qAsConst(_items)) {
        releaseItemWindow(item);
        delete item;
    }
    _items.clear();
    // The cached maps still point to the deleted items, so they must be refilled before the next
    // lookup.
    _idsChanged();
}

// Hands a frame to the cell of the window showing its source and drops it if there is none. The
// exception is the local share in multi mode with the echo on: its first frame claims a window,
// and later frames then find that window by id.
void KyDualWindowGroup::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    KyMeetingDataProvider *data = _data();
    const int mode = data ? data->displayModeRef()->mode : kDisplayModeOff;
    if (_inert || !data || mode == kDisplayModeOff)
        return;
    DualWindowItem *item = itemByContentId(sourceId);
    if (!item) {
        if (mode != kDisplayModeMulti || !data->displayModeRef()->echoLocalShareWindow || sourceId != kLocalContentId)
            return;
        item = acquireItem();
        if (!item)
            return;
        // The ids go in before updateVideoStream, which compares the source id, and before the
        // next frame, which would otherwise claim a second window.
        item->contentUri = kLocalContentId;
        item->sourceId = kLocalContentId;
        _idsChanged();
        item->isContent = true;
        // No layout record is at hand for the local share here, so one is made up: the name comes
        // from the local participant and the size from the frame.
        PyxaSDK::KyVideoStreamInfo record;
        record.displayName = data->localVideoInfo().stream.displayName;
        record.sourceId = PyxaSDK::KyString(kLocalContentId.toStdString());
        record.callUri = record.sourceId;
        record.videoState = 5;
        record.isContent = true;
        // Makes _cellOf choose the local content cell instead of searching by render id, which
        // this record does not set.
        record.streamFlags = kLocalContentBits;
        record.videoWidth = record.contentWidth = frame.width;
        record.videoHeight = record.contentHeight = frame.height;
        updateVideoStream(item, record, true);
    }
    // The window claimed above can still be without a cell if none was found for it.
    if (!item->window || !item->window->cell())
        return;
    VideoCell *cell = item->window->cell();
    // Releasing the background re-lays out the cell (and logs): once, not for every frame.
    if (cell->isBackgroundForced() || !cell->isVideoShown())
        cell->setBackgroundForced(false);
    // The preview follows the local flip setting, while other sources say in the frame itself
    // whether they are mirrored.
    const bool mirrored = sourceId == kLocalPreviewId ? data->localVideoInfo().flipping : frame.mirror;
    cell->onVideoFrame(frame, mirrored);
}

void KyDualWindowGroup::setVideoInfo(PyxaSDK::KyVideoStreamInfo videoStreamInfo)
{
    const int mode = displayMode();
    const QString uri = text(videoStreamInfo.callUri);
    // An empty URI is refused because itemByContentId would look for it among the source ids and
    // could return an unfilled window.
    if (_inert || mode == kDisplayModeOff || uri.isEmpty())
        return;
    if (DualWindowItem *item = itemByContentId(uri))
        updateVideoStream(item, videoStreamInfo, false);
    // The window echoing the local share has its own id and is not found by the participant's URI,
    // so its title is updated separately.
    if (mode == kDisplayModeMulti)
        if (DualWindowItem *local = itemByContentId(kLocalContentId))
            if (local->window)
                local->window->setTitle(text(videoStreamInfo.displayName));
}

// Applies a watermark change to the windows already filled. Unfilled ones are passed over, as
// updateVideoStream sets the watermark when content arrives.
void KyDualWindowGroup::applyWatermark()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    const PyxaSDK::KyWatermarkInfo watermark = data->watermarkInfo();
    for (DualWindowItem *item : qAsConst(_items)) {
        if (item->contentUri.isEmpty() || !item->window || !item->window->cell())
            continue;
        VideoCell *cell = item->window->cell();
        if (watermark.type == 1)
            cell->setWatermarkText(text(watermark.watermarkText), true);
        else if (item->isContent)
            cell->setWatermarkText(text(watermark.watermarkText), false);
        else
            cell->setWatermarkText(QString(), false);
    }
}

// The toolbar and state are kept even when no window can take them now; showItemWindow applies
// them once a window appears. A null item stands for all windows.
void KyDualWindowGroup::setAnnotationMode(QWidget *toolBar, bool on, bool argument, DualWindowItem *item)
{
    _annotationToolBar = toolBar;
    if (on == _annotationOn)
        return;
    _annotationArgument = argument;
    _annotationOn = on;
    if (displayMode() == kDisplayModeOff)
        return;
    if (item) {
        applyAnnotation(item);
        return;
    }
    for (DualWindowItem *each : qAsConst(_items))
        applyAnnotation(each);
}

void KyDualWindowGroup::applyAnnotation(DualWindowItem *item)
{
    // Only a visible window with received content is annotated. One that is still hidden gets its
    // state after it has been shown.
    if (!item->isContent || item->contentUri.isEmpty() || !item->window || !item->window->isVisible() ||
        !item->window->cell())
        return;
    VideoCell *cell = item->window->cell();
    if (_annotationOn) {
        // This runs on each showing as well as on a change of mode. Without the unique connection,
        // one action in the cell would be reported several times.
        connect(cell, &VideoCell::sigAnnotationCellAction, this, &KyDualWindowGroup::onAnnotationAction,
                Qt::UniqueConnection);
    } else {
        cell->setCursor(Qt::ArrowCursor);
        disconnect(cell, &VideoCell::sigAnnotationCellAction, this, &KyDualWindowGroup::onAnnotationAction);
    }
    cell->setAnnotationState(_annotationToolBar, _annotationOn, _annotationArgument);
}

void KyDualWindowGroup::onAnnotationAction(AnnotationAction action, bool isRasied)
{
    if (KyMeetingDataProvider *data = _data()) {
        // The notification carries only a code, so the values have to be in the meeting data
        // before it is sent.
        data->dualWindowAnnotationRef()->value = int(action);
        data->dualWindowAnnotationRef()->flag = isRasied;
    }
    notifyDataChanged(KyMeetingCodes::DataChanged::DualAnnotationState, KyMeetingCodes::Filter::All);
}

void KyDualWindowGroup::onAnnotationButtonClicked()
{
    notifyUIEvent(KyMeetingCodes::UIEvent::DualWindowAnnotationButton, KyMeetingCodes::Filter::All);
}

// Reports only when the answer to "are all windows minimised" flips. With two windows, minimising
// the first sends nothing, minimising the second sends one notification, and restoring either
// sends another. The result in flag1 is what restoreWindows checks.
void KyDualWindowGroup::dualWindowMinimizedChanged()
{
    const bool all = std::all_of(_items.cbegin(), _items.cend(), [](const DualWindowItem *item) {
        return !item->window || item->window->isMinimized() || item->window->isTitleBarMinimized();
    });
    if (all == _allMinimized)
        return;
    _allMinimized = all;
    if (KyMeetingDataProvider *data = _data())
        data->displayModeRef()->flag1 = displayMode() == kDisplayModeDual ? all : true;
    notifyUIEvent(KyMeetingCodes::UIEvent::DualWindowMinimised, KyMeetingCodes::Filter::All);
}

// Only passes the user's wish on; the window stays open here. The flag is stored first because the
// event carries no value.
void KyDualWindowGroup::onCloseAction(bool initiative)
{
    if (KyMeetingDataProvider *data = _data())
        data->displayModeRef()->flag4 = initiative;
    notifyUIEvent(KyMeetingCodes::UIEvent::DualWindowClosed, KyMeetingCodes::Filter::All);
}

void KyDualWindowGroup::restoreWindows()
{
    KyMeetingDataProvider *data = _data();
    if (!data || displayMode() != kDisplayModeDual || !data->displayModeRef()->flag1)
        return;
    for (DualWindowItem *item : qAsConst(_items)) {
        if (!item->isContent || !item->window)
            continue;
        QPointer<DualWindow> window = item->window;
        // Read before the state is reset, since the reset also drops the maximised state.
        const bool maximized = window->isMaximized();
        window->setWindowState(Qt::WindowNoState);
        window->showNormal();
        // Maximising waits 10 ms so that the normal showing can be processed first. The window may
        // be released in that time, which the guarded pointer detects.
        if (maximized)
            QTimer::singleShot(10, this, [window] {
                if (window)
                    window->showMaximized();
            });
    }
}

// Answers which content lies under the cursor by writing its URI into text2; an empty text means
// none. Where windows overlap, the earlier one in the list wins, whichever is in front.
void KyDualWindowGroup::updateHoveredContent()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    QString hovered;
    for (DualWindowItem *item : qAsConst(_items)) {
        if (!item->isContent || !item->window || !item->window->isVisible() || !item->window->cell())
            continue;
        KyContainerWidget *container = item->window->contentContainer();
        // The overlay container is measured when it is showing, otherwise the whole window. The
        // casts give both branches the same type.
        QWidget *area = container && container->isVisible() ? static_cast<QWidget *>(container)
                                                            : static_cast<QWidget *>(item->window);
        if (area->rect().contains(area->mapFromGlobal(QCursor::pos()))) {
            hovered = item->contentUri;
            break;
        }
    }
    data->displayModeRef()->text2 = hovered;
}

void KyDualWindowGroup::setScreenWatch(bool on)
{
    // Called again on each change of the setting. Without this test a repeated "on" would connect
    // the screen handlers twice.
    if (on == _screenWatch)
        return;
    _screenWatch = on;
    if (on) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::screenAdded, this, &KyDualWindowGroup::screenAdded);
        connect(qApp, &QGuiApplication::screenRemoved, this, &KyDualWindowGroup::screenRemoved);
    } else {
        qApp->removeEventFilter(this);
        disconnect(qApp, &QGuiApplication::screenAdded, this, &KyDualWindowGroup::screenAdded);
        disconnect(qApp, &QGuiApplication::screenRemoved, this, &KyDualWindowGroup::screenRemoved);
    }
}

bool KyDualWindowGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application, the filter sees the events of all its objects, so cheap tests
    // come first. Switching between duplicated and separate screens need not add or remove a
    // screen, hence a separate event. The event is passed on, not consumed.
    if (watched == qApp && int(event->type()) == kDisplayChangedEvent && !_inert) {
        const bool changed = computeMode();
        if (changed) {
            rebuildWindows();
            notifyModeChanged();
        }
        logMessage(kTag, 2, "display mode changed, mode:%d, update:%d", displayMode(), int(changed));
    }
    return QObject::eventFilter(watched, event);
}

void KyDualWindowGroup::screenAdded(QScreen *screen)
{
    Q_UNUSED(screen)
    if (_inert)
        return;
    const bool changed = computeMode();
    // Dual mode rebuilds even if the mode stays the same, because the set of screens to choose
    // from has changed. A change from off to held needs no windows.
    if (displayMode() == kDisplayModeDual)
        rebuildWindows();
    if (changed)
        notifyModeChanged();
}

void KyDualWindowGroup::screenRemoved(const QScreen *screen)
{
    if (_inert)
        return;
    // Only the window of the lost screen is released; windows on other screens keep their content.
    // The item leaves the list before its window is torn down, so no lookup can reach it
    // meanwhile. The screen pointer serves purely for comparison and is not dereferenced.
    if (displayMode() == kDisplayModeDual) {
        for (int i = 0; i < _items.size(); ++i) {
            if (_items.at(i)->screen != screen)
                continue;
            DualWindowItem *item = _items.takeAt(i);
            _idsChanged();
            releaseItemWindow(item);
            delete item;
            break;
        }
    }
    // The meeting window reads the mode again on this notification, as on every other change.
    if (computeMode())
        notifyModeChanged();
}

void KyDualWindowGroup::dualWindowDisplayChanged()
{
    _dualSetting = KyCache::instance()->getBool(KyCacheKeys::settingDualWindow(), false);
    KyMeetingDataProvider *data = _data();
    if (_inert || !data || data->meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting) {
        logMessage(kTag, 2, "dualWindowDisplayChanged, isShareJoinMeeting, display:%d", int(_dualSetting));
        return;
    }
    const bool changed = computeMode();
    if (changed)
        rebuildWindows();
    // Done even when the mode did not change: turning the setting on with a single screen leaves
    // the mode off, yet the group has to notice when a second screen is plugged in.
    setScreenWatch(_dualSetting);
    if (changed) {
        PyxaSdkAdaptor::getInstance()->setEnableDualScreenMode(_dualSetting);
        notifyModeChanged();
    }
}

int KyDualWindowGroup::windowType()
{
    return kWindowType;
}

bool KyDualWindowGroup::containsWindowId(const QString &windowId)
{
    return itemByWindowId(windowId) != nullptr;
}

void KyDualWindowGroup::release()
{
    // Deferred so that a release requested from within one of the group's own notifications
    // returns to a living object. The windows go in the destructor.
    deleteLater();
}
