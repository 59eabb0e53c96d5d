/*
 * Shows one video stream as a native picture, with avatar, state text, name tag, watermark and
 * annotation as overlays on a proxy widget. That proxy can leave the cell and sit on a host widget
 * found through the parent or the window. setVideoInfo is the main way in: it compares the new
 * record with the stored one, stores it, picks text, avatar and picture, and ends in updateViews,
 * which turns _videoShown, visibility and preview mode into shown or hidden widgets. While updates
 * are suspended, records wait in _pendingInfo until resumeUpdates applies the latest. Delayed
 * steps tied to a participant capture _generation and do nothing once it has moved on.
 */
#include "videocell.h"

#include "aifacemanager.h"
#include "annotation.h"
#include "apppaths.h"
#include "audionameview.h"
#include "cellstate.h"
#include "faceview.h"
#include "kyavatarcache.h"
#include "kybluerectwidget.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kyfilename.h"
#include "kyuicompat.h"
#include "kyvideocoverproxywidget.h"
#include "kyvideorenderwidget.h"
#include "kywatermark.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace {

// Name of the dynamic property under which a parent or window publishes its proxy host. _proxyHost
// reads it as a QWidget pointer, so a value of another type counts as no host.
constexpr auto kProxyProperty = "ky.video.proxy.widget";
constexpr auto kRequestContentAvatar = ":/res/meeting/meeting_avatar_request_content.png";
constexpr auto kShareAudioAvatar = ":/res/meeting/meeting_avatar_share_audio.png";

// One slot shared by all cells, returned by reference so that setSaveFileNameFunction can write it
// and onAnnotationCellAction can read it. While it is empty, the save dialog is QFileDialog's own.
VideoCell::SaveFileNameFunction &saveFileNameSlot()
{
    static VideoCell::SaveFileNameFunction function;
    return function;
}

// Takes what follows the last '@': "a@b@c" gives "c". Without an '@', or with nothing after it,
// the result is an empty string, which goes on to defaultMeetingAvatarPath as the device type.
QString deviceTypeOf(const QString &callUri)
{
    const int at = callUri.lastIndexOf(QLatin1Char('@'));
    return at < 0 ? QString() : callUri.mid(at + 1);
}

// Rounded half away from zero, in single precision as the layout fractions are.
int roundedProduct(int length, float fraction)
{
    // A length of 1281 with the fraction 0.5 gives 640.5 and so 641; plain truncation would give
    // 640.
    return int(std::round(float(length) * fraction));
}

} // namespace

// The picture widget and the proxy must both exist before setVideoShown(false), because that can
// run updateViews, which uses the two without a null test. The overlays are not needed yet, and
// code on that path tests for them.
VideoCell::VideoCell(QWidget *parent, bool plainSurface) : KyVideoCell(parent), _plainSurface(plainSurface)
{
    _render = new KyVideoRenderWidget(this);
    _render->init(!plainSurface);
    _render->lower();

    _buildProxy(this);
    setVideoShown(false);

    connect(KyAvatarCache::instance(), &KyAvatarCache::sigAvatarCacheFinished, this, &VideoCell::onAvatarCacheFinished);
    connect(_render, &KyVideoRenderWidget::sigRenderIdChanged, this, [this](WId oldId, WId newId) {
        emit renderIdChanged(static_cast<uint32_t>(oldId), static_cast<uint32_t>(newId));
    });
    // The reported size is kept even in mode 0, but updateAnnotationGeometry takes it as the view
    // size only while a zoom mode is on.
    connect(_render, &KyVideoRenderWidget::sigContentZoomRect, this, [this](QSize &rect) {
        _zoomRenderSize = rect;
        updateAnnotationGeometry();
    });
    connect(_render, &KyVideoRenderWidget::sigContentZoomMove, this, [this](QPoint &point) {
        // Without zoom a late move report is dropped, so the offsets stay at the zeros that
        // setZoomMode(0) wrote and a new annotation does not start shifted.
        if (_zoomMode == 0)
            return;
        _zoomOffsetX = point.x();
        _zoomOffsetY = point.y();
        if (_annotation)
            _annotation->setOffset(_zoomOffsetX, _zoomOffsetY);
    });
}

// Used by the constructor and again whenever the current proxy is destroyed. Each new proxy gets
// its own destroyed handler, so the rebuild also works for a second or third lost host.
void VideoCell::_buildProxy(QWidget *parent)
{
    _proxy = new KyVideoCoverProxyWidget(parent);
    // The face view is an overlay of the proxy and dies with it. Clearing the raw pointer here
    // lets faceView() build another one on the new proxy.
    _faceView = nullptr;
    // A host that goes while it carries the proxy takes the overlays with it, but the pooled cell lives on: it
    // builds them again. The host may be going down with the cell's own window, which is no time to adopt
    // widgets: the new proxy joins the cell on the next turn of the event loop.
    connect(_proxy, &QObject::destroyed, this, [this] {
        if (_filteredWindow)
            _filteredWindow->removeEventFilter(this);
        _filteredWindow = nullptr;
        // Read before the pointers are cleared: a cell that never had overlays stays without them,
        // and the names are put back just where tags existed before.
        const bool hadOverlays = _state != nullptr;
        _state = nullptr;
        _watermark = nullptr;
        _nameView = nullptr;
        _focusFrame = nullptr;
        _buildProxy(nullptr);
        if (hadOverlays) {
            _ensureOverlays();
            _nameView->setName(recordText(_videoInfo.displayName));
            _state->setAvatarName(recordText(_videoInfo.displayName));
        }
        // With the cell as context object, the timer is dropped if the cell is destroyed before it
        // fires.
        QTimer::singleShot(0, this, [this] {
            // An attach may have given the proxy a host in the meantime; that parent is kept, and
            // just a proxy still without one is taken in by the cell.
            if (!_proxy->parentWidget())
                _proxy->setParent(this);
            layoutOverlays();
            refresh();
        });
    });
}

// A pool holds more cells than a meeting shows: the overlays are built when the cell is first bound to a stream or
// told about one, not with every pooled cell.
void VideoCell::_ensureOverlays()
{
    // _state stands for all four overlays: they are created together here and cleared together
    // when the proxy dies. Code that has found _state set may therefore use the watermark, name
    // tag and focus frame without testing them.
    if (_state)
        return;
    _state = new CellState;
    _proxy->addOverlay(_state, Qt::AlignHCenter | Qt::AlignVCenter);
    _state->relayout(size());
    _watermark = new KyWatermark;
    _proxy->addOverlay(_watermark, Qt::AlignHCenter | Qt::AlignVCenter);
    _nameView = new AudioNameView;
    _proxy->addOverlay(_nameView, Qt::AlignLeft | Qt::AlignBottom);
    _focusFrame = new KyBlueRectWidget;
    _proxy->addOverlay(_focusFrame, Qt::AlignHCenter | Qt::AlignVCenter);
    _watermark->hide();
    _nameView->hide();
    _focusFrame->hide();
    // Has to follow the creation of all four overlays, since _sizeOverlays tests _state alone and
    // then uses the others.
    _sizeOverlays();
    _showStateForPicture();
}

// Keeps background and picture opposites: the state widget shows when the picture does not. The
// avatar also needs _avatarEnabled. In a hidden cell and in local preview mode both are off,
// whatever _videoShown says.
void VideoCell::_showStateForPicture()
{
    if (!_state)
        return;
    if (!isVisible() || _localPreviewMode) {
        _state->hide();
        _state->setAvatarVisible(false);
    } else {
        _state->setVisible(!_videoShown);
        _state->setAvatarVisible(_avatarEnabled && !_videoShown);
    }
}

CellState *VideoCell::cellState()
{
    _ensureOverlays();
    return _state;
}

// A hide left over from recycling is carried out before the tag is handed out. Otherwise it would
// strike later, when the proxy shows, and undo a show() the caller made through this pointer.
AudioNameView *VideoCell::nameView()
{
    _ensureOverlays();
    _applyPendingNameHide();
    return _nameView;
}

void VideoCell::_applyPendingNameHide()
{
    if (!_nameHidePending)
        return;
    // Cleared even when there is no tag to hide, so that a tag built later is not hidden by an old
    // request.
    _nameHidePending = false;
    if (_nameView)
        _nameView->hide();
}

KyWatermark *VideoCell::watermark()
{
    _ensureOverlays();
    return _watermark;
}

KyBlueRectWidget *VideoCell::focusFrame()
{
    _ensureOverlays();
    return _focusFrame;
}

VideoCell::~VideoCell()
{
    logMessage("UI", 2, "%s", "VideoCell::~VideoCell");
    if (_filteredWindow)
        _filteredWindow->removeEventFilter(this);
    // The proxy may sit on a host widget that outlives the cell; it must not rebuild itself for a cell that goes.
    disconnect(_proxy, &QObject::destroyed, this, nullptr);
    _render->deleteLater();
    _proxy->deleteLater();
    // Deletion is deferred to the event loop. A proxy on a foreign host would stay on screen until
    // then, while one still inside the cell goes with it.
    if (_proxy->parent() != this)
        _proxy->hide();
}

void VideoCell::registerFactory()
{
    KyVideoCell::setFactory(
        [](QWidget *parent, bool plainSurface) -> KyVideoCell * { return new VideoCell(parent, plainSurface); });
}

void VideoCell::setSaveFileNameFunction(SaveFileNameFunction function)
{
    saveFileNameSlot() = std::move(function);
}

void VideoCell::onVideoFrame(SDKVideoFrameWrapper frame, bool mirrored)
{
    _render->onVideoFrame(frame, mirrored);
}

uint32_t VideoCell::renderId()
{
    // WId is as wide as a pointer; callers get its low 32 bits, the same cast that the
    // renderIdChanged signal applies to its two ids.
    return static_cast<uint32_t>(_render->renderId());
}

bool VideoCell::_isContent(const PyxaSDK::KyVideoStreamInfo &record) const
{
    return record.isContent;
}

// --- stream records ---------------------------------------------------------------------------------------------

void VideoCell::setVideoInfo(PyxaSDK::KyVideoStreamInfo r)
{
    // The overlays are built even if updates are suspended, and the rest of the method relies on
    // them being there. The zoom manager and the picture widget also get the record in that case,
    // while texts, avatar and layout state wait.
    _ensureOverlays();
    if (r.streamFlags & kContentStreamFlag)
        KyContentZoomManager::instance()->setStream(r);
    _render->setVideoInfo(r);

    const QString newSourceId = recordText(r.sourceId);
    const bool newIsLocal = newSourceId == QLatin1String(kLocalPreviewId);
    _isLocalPreview = newIsLocal;

    // Each record replaces the one parked before it, so a resume applies the last one and skips
    // those in between. _isLocalPreview has already been updated at this point.
    if (!_updatesActive) {
        _pendingInfo = r;
        return;
    }

    const QString newCallUri = recordText(r.callUri);
    if (r.isContent && _annotationFlag && _annotation)
        _annotation->setContentSource(newCallUri, _annotationMode);

    if ((r.contentWidth != _videoInfo.contentWidth || r.contentHeight != _videoInfo.contentHeight) && _annotation) {
        // updateAnnotationGeometry reads the sizes from _videoInfo, which is replaced as a whole
        // further down. The four sizes are copied ahead so that the annotation is fitted to the
        // new picture, not the former one.
        _videoInfo.videoWidth = r.videoWidth;
        _videoInfo.videoHeight = r.videoHeight;
        _videoInfo.contentWidth = r.contentWidth;
        _videoInfo.contentHeight = r.contentHeight;
        updateAnnotationGeometry();
    }

    // Needs the stored state, so it is worked out before _videoInfo is overwritten. A repeated
    // request must not put the text back after its timer has hidden it.
    const bool stillRequesting = r.videoState == kVideoRequesting && _videoInfo.videoState == kVideoRequesting;

    _nameView->setMicMuted(r.audioMute);
    const QString name = recordText(r.displayName);
    _nameView->setName(name);
    _state->setAvatarName(name);
    _nameView->setMicIconVisible(!r.isContent);

    // The preview of the local user carries no name unless somebody has decided on the tag through
    // setNameVisible, or the cell has been recycled, which also counts as decided.
    if (newIsLocal && !_nameVisibilitySet)
        _nameView->hide();

    // The former values are saved because everything after the assignment below sees the new
    // record, including _queryAndSetAvatar, which takes its data from _videoInfo.
    const QString oldCallUri = recordText(_videoInfo.callUri);
    const bool oldIsContent = _videoInfo.isContent;
    const QString oldSourceId = recordText(_videoInfo.sourceId);
    const int oldVideoState = _videoInfo.videoState;
    // True for the step from state 1 to a flowing picture while the source is the local preview
    // before and after. The picture then appears after kLocalPreviewShowMs instead of at once.
    const bool localPreviewStarted = oldSourceId == QLatin1String(kLocalPreviewId) && newIsLocal &&
                                     r.videoState == kVideoFlowing && oldVideoState == 1;
    _videoInfo = r;

    const bool callUriChanged = oldCallUri != newCallUri;
    const bool contentChanged = oldIsContent != bool(r.isContent);
    if (callUriChanged)
        ++_generation; // a new participant: delayed steps for the former one must not act
    bool requesting = stillRequesting;
    if (callUriChanged || contentChanged) {
        // A request by a new participant, or after a switch between camera and content, counts as
        // a first one even if the former stream was requesting too.
        requesting = false;
        // When content follows content the request picture is set directly. In the other cases the
        // text is cleared and the avatar is looked up from the new record.
        if (oldIsContent && r.isContent) {
            _state->setStateVisible(true, false);
            _state->setStateText(tr("共享内容请求中..."), true);
            _state->setAvatar(QString::fromLatin1(kRequestContentAvatar), QString());
        } else {
            _hideState();
            _queryAndSetAvatar();
        }
        if (!newIsLocal)
            logMessage("UI", 2, "(layoutLog) videoCell show background ,callUri=%s,isContent=%d",
                       qUtf8Printable(newCallUri), int(r.isContent));
    }

    if (_faceView) {
        _faceView->setVideoWidth(r.videoWidth);
        _faceView->setVideoDimension(r.videoHeight);
        // Detected faces survive just an update of the same participant's flowing camera picture.
        // A new participant, content before or after, or any other state wipes and hides them.
        const bool keep = !callUriChanged && !oldIsContent && !r.isContent && r.videoState == kVideoFlowing;
        if (!keep) {
            _faceView->cleanUI(true);
            _faceView->hide();
        }
        logMessage("UI", 2, "Face => clear all UI, for change layout, new state %d", r.videoState);
    }

    // Taken after the increment above, so the timers started below belong to the participant who
    // has just been stored.
    const quint64 generation = _generation;
    switch (r.videoState) {
    case 1:
        _hideState();
        if (_faceView)
            _faceView->hide();
        setVideoShown(false);
        break;
    case kVideoRequesting:
        // On a repeated request nothing is touched, so the text neither reappears nor gets a
        // second timer.
        if (!requesting) {
            _showStateText(tr("视频请求中..."), true, false);
            setVideoShown(false);
            if (!r.isContent) {
                QTimer::singleShot(kRequestingTextMs, this, [this, generation] {
                    // The text is hidden if, when the timer fires, the participant is the same and
                    // the camera picture is still being requested. A state that has changed
                    // meanwhile has set its own text, which must stay.
                    if (generation != _generation || _videoInfo.videoState != kVideoRequesting || _videoInfo.isContent)
                        return;
                    _hideState();
                    setVideoShown(false);
                });
            }
        }
        break;
    case kVideoFlowing: {
        auto showLater = [this, generation] {
            QTimer::singleShot(kLocalPreviewShowMs, this, [this, generation] {
                if (generation == _generation)
                    setVideoShown(true);
            });
        };
        // A forced background holds back the immediate switch to the picture;
        // setBackgroundForced(false) makes up for it if the stream is still flowing. A local
        // preview that has just started is shown after its delay in both cases.
        if (!_backgroundForced) {
            if (localPreviewStarted)
                showLater();
            else
                setVideoShown(true);
        } else if (localPreviewStarted) {
            showLater();
        }
        break;
    }
    case kAudioFileShared:
        if (r.isContent) {
            _showStateText(tr("正在共享音频文件"), true, false);
            _state->setAvatar(QString::fromLatin1(kShareAudioAvatar), QString());
        }
        setVideoShown(false);
        break;
    case 0:
    case 3:
    case 4:
    case 6:
    case 8:
        _hideState();
        setVideoShown(false);
        break;
    default:
        break;
    }

    // Comes after the switch so that a phone call overrides the text chosen there: a muted
    // participant gets the phone text and icon, an unmuted one gets no text at all.
    if (r.audioStatus == kPhoneCallAudioStatus) {
        if (r.audioMute)
            _showStateText(tr("正在接听手机电话"), false, true);
        else
            _hideState();
    }

    // Runs after the switch because avatar visibility depends on _videoShown, which is settled by
    // now. For new content without a picture it also brings back the text that the switch may have
    // hidden: content arriving in state 0 ends with the request text, not an empty background.
    if (r.videoState != kVideoFlowing && (newIsLocal || callUriChanged || contentChanged))
        _queryAndSetAvatar();

    const bool focus = r.isActiveSpeaker && _focusActiveSpeaker;
    _focusFrame->setShown(focus);
    _focusFrame->setVisible(focus);

    updateViews();
}

// While updates are suspended callers see the coming record. placeInRect and setWatermarkCorner
// thus work for the next layout before it is applied.
PyxaSDK::KyVideoStreamInfo VideoCell::videoStreamInfo() const
{
    return _updatesActive ? _videoInfo : _pendingInfo;
}

QString VideoCell::sourceId() const
{
    return recordText(_videoInfo.sourceId);
}

void VideoCell::suspendUpdates()
{
    _updatesActive = false;
}

void VideoCell::resumeUpdates()
{
    if (_updatesActive)
        return;
    // Set before the call below; otherwise setVideoInfo would park the record again instead of
    // applying it.
    _updatesActive = true;
    const PyxaSDK::KyVideoStreamInfo pending = _pendingInfo;
    setVideoInfo(pending);
    _pendingInfo = PyxaSDK::KyVideoStreamInfo();
}

// Compares the parked record with the applied one, so it is meant for the time between
// suspendUpdates and resumeUpdates; a resume resets the parked record. qFuzzyCompare works
// relative to its operands and is no use around zero, hence the added 1.0: 0 against 0 becomes 1
// against 1 and is equal, 0 against 0.5 becomes 1 against 1.5 and differs.
bool VideoCell::layoutRectChanged() const
{
    return !qFuzzyCompare(double(_pendingInfo.layoutX) + 1.0, double(_videoInfo.layoutX) + 1.0) ||
           !qFuzzyCompare(double(_pendingInfo.layoutY) + 1.0, double(_videoInfo.layoutY) + 1.0) ||
           !qFuzzyCompare(double(_pendingInfo.layoutWidth) + 1.0, double(_videoInfo.layoutWidth) + 1.0) ||
           !qFuzzyCompare(double(_pendingInfo.layoutHeight) + 1.0, double(_videoInfo.layoutHeight) + 1.0);
}

bool VideoCell::activeSpeakerChanged() const
{
    return _pendingInfo.isActiveSpeaker != _videoInfo.isActiveSpeaker;
}

bool VideoCell::contentFlagChanged() const
{
    return _pendingInfo.isContent != _videoInfo.isContent;
}

// --- background ---------------------------------------------------------------------------------------------------

void VideoCell::_showStateText(const QString &stateText, bool top, bool icon)
{
    _ensureOverlays();
    _state->setStateVisible(true, icon);
    _state->setStateText(stateText, top);
}

void VideoCell::_hideState()
{
    if (_state)
        _state->setStateVisible(false, false);
}

// Fills the background for the stored record. Content without a flowing picture gets one of two
// fixed pictures with a matching text; everything else gets a person's avatar, with a default
// chosen by the device part of the call URI. An avatar that reaches the cache later comes back
// here through onAvatarCacheFinished.
void VideoCell::_queryAndSetAvatar()
{
    _ensureOverlays();
    _state->setAvatarVisible(_avatarEnabled && !_videoShown);
    if (_videoInfo.isContent && _videoInfo.videoState != kVideoFlowing) {
        if (_videoInfo.videoState == kAudioFileShared) {
            _showStateText(tr("正在共享音频文件"), true, false);
            _state->setAvatar(QString::fromLatin1(kShareAudioAvatar), QString());
        } else {
            logMessage("UI", 2, "%s _videoInfo.videoState=%d", "VideoCell::_queryAndSetAvatar", _videoInfo.videoState);
            _showStateText(tr("共享内容请求中..."), true, false);
            _state->setAvatar(QString::fromLatin1(kRequestContentAvatar), QString());
        }
        return;
    }
    const QString callUri = recordText(_videoInfo.callUri);
    const QString displayName = recordText(_videoInfo.displayName);
    const QString avatarUrl = KyAvatarCache::instance()->participantAvatar(callUri);
    logMessage("UI", 2, "%s callUri=%s, displayName=%s, retrieved avatarUrl=%s", "VideoCell::_queryAndSetAvatar",
               qUtf8Printable(callUri), qUtf8Printable(displayName), qUtf8Printable(avatarUrl));
    _state->setAvatarName(displayName);
    // For the local preview, picture and device type come from the adaptor's own user data rather
    // than from the record and the cache.
    if (_isLocalPreview) {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        _state->setAvatar(adaptor->userAvatarUrl(), defaultMeetingAvatarPath(deviceTypeOf(adaptor->getCallUri())));
    } else {
        _state->setAvatar(avatarUrl, defaultMeetingAvatarPath(deviceTypeOf(callUri)));
    }
}

void VideoCell::onAvatarCacheFinished(QString callUri)
{
    // The cache signal reaches every live cell, so replies for other participants are ignored.
    // With a flowing picture no avatar is on view, and it is looked up again when the stream stops
    // flowing.
    if (_videoInfo.videoState != kVideoFlowing && callUri == recordText(_videoInfo.callUri))
        _queryAndSetAvatar();
}

// --- simple setters -------------------------------------------------------------------------------------------------

void VideoCell::refresh()
{
    // While updates are suspended the setters just keep their values. The next setVideoInfo that
    // is applied ends in updateViews and brings them to the screen.
    if (_updatesActive)
        updateViews();
}

void VideoCell::setDisplayName(const QString &name)
{
    // Changes the views alone: _videoInfo keeps its own name, and the next applied record writes
    // that one back.
    _ensureOverlays();
    _state->setAvatarName(name);
    _nameView->setName(name);
}

void VideoCell::setNameVisible(bool visible)
{
    _nameVisibilitySet = true;
    _ensureOverlays();
    // An explicit choice replaces the hide left over from recycling. If the flag stayed set, a tag
    // made visible here would vanish when the proxy shows.
    _nameHidePending = false;
    _nameView->setVisible(visible);
}

void VideoCell::setAudioMuted(bool muted)
{
    _ensureOverlays();
    _nameView->setMicMuted(muted);
}

void VideoCell::setMicEnergy(int percent)
{
    _ensureOverlays();
    _nameView->setMicLevel(percent);
}

void VideoCell::setAvatarEnabled(bool enabled)
{
    _avatarEnabled = enabled;
    // Switching off acts at once. Switching on takes effect with the next pass that shows the
    // background, because whether the avatar may appear also depends on the picture.
    if (!enabled && _state)
        _state->setAvatarVisible(false);
}

void VideoCell::setAvatarVisible(bool visible)
{
    _ensureOverlays();
    _state->setAvatarVisible(visible && _avatarEnabled);
}

void VideoCell::setVideoShown(bool shown)
{
    _videoShown = shown;
    refresh();
}

void VideoCell::setBackgroundForced(bool forced)
{
    _backgroundForced = forced;
    // Releasing the background brings the picture back just if the stream is flowing; in other
    // states the cell already shows its background and nothing needs to change.
    if (!forced && _videoInfo.videoState == kVideoFlowing) {
        setVideoShown(true);
        logMessage("UI", 2, "(layoutLog) videoCell hide background ,callUri=%s,isContent=%d",
                   qUtf8Printable(recordText(_videoInfo.callUri)), int(_videoInfo.isContent));
    } else if (forced) {
        _hideState();
        setVideoShown(false);
    }
}

void VideoCell::setFocusActiveSpeaker(bool focus)
{
    // Asked again on every layout pass: only a change is logged.
    const bool changed = focus != _focusActiveSpeaker;
    _focusActiveSpeaker = focus;
    // Switching the frame off must not build the overlays of a pooled cell, so they are created
    // here just when the frame is to show.
    const bool shown = _videoInfo.isActiveSpeaker && focus;
    if (shown)
        _ensureOverlays();
    if (_focusFrame) {
        _focusFrame->setShown(shown);
        _focusFrame->setVisible(shown);
    }
    if (changed)
        logMessage("[UILayout]", 2, "%s,name:%s, focus as:%d", "VideoCell::setFocusActiveSpeaker",
                   qUtf8Printable(recordText(_videoInfo.displayName)), int(focus));
}

void VideoCell::setDragBlocked(bool blocked)
{
    _render->setDragBlocked(blocked);
}

// --- showing picture or background ----------------------------------------------------------------------------------

void VideoCell::updateViews()
{
    // Last step of each state change. The background is settled first; the picture and the proxy
    // follow, by different ways for a hidden cell, a normal one and the local preview.
    _showStateForPicture();
    if (!isVisible()) {
        // While the cell is hidden the picture's visibility is only marked, so a picture that is to show comes up
        // with the cell's own show rather than hidden now and shown again by a second pass over its native surface.
        // The local preview shows its surface later on its own.
        _render->setVisible(_videoShown && !_localPreviewMode);
        return;
    }
    if (!_localPreviewMode) {
        _render->setVisible(_videoShown);
        // The overlays move onto the host while there is a picture to cover or raiseWithOverlays
        // has pinned them. Otherwise they return into the cell.
        if (_videoShown || _proxyPinned)
            attachProxyWidget();
        else
            detachProxyWidget();
    } else {
        if (!_render->isVisible()) {
            // The timer reads _videoShown when it fires, so a preview switched off during the wait
            // stays hidden.
            QTimer::singleShot(kLocalPreviewSurfaceMs, this, [this] { _render->setVisible(_videoShown); });
        }
    }
    // A proxy built again after its host went has no parent until the next turn: never show it as a window.
    if (QWidget *host = _proxy->parentWidget()) {
        // Done before show() so that a recycled cell's old name tag is not seen for a moment.
        _applyPendingNameHide();
        _proxy->show();
        host->update();
    }
}

// The direct parent has priority over the window. A cell that is itself the window is not asked,
// since it would be looking for a host on itself.
QWidget *VideoCell::_proxyHost() const
{
    QWidget *parent = parentWidget();
    QWidget *host = parent ? parent->property(kProxyProperty).value<QWidget *>() : nullptr;
    if (!host && window() != this)
        host = window()->property(kProxyProperty).value<QWidget *>();
    return host;
}

void VideoCell::attachProxyWidget()
{
    QWidget *host = _proxyHost();
    if (!host) {
        // Asked on every layout pass: told once until a host turns up.
        if (_proxyHostMissingLogged)
            return;
        _proxyHostMissingLogged = true;
        QWidget *top = window() != this ? window() : nullptr;
        QWidget *parent = parentWidget();
        logMessage("[UILayout]", 2, "%s, not find proxy, cell:%p,window:%s,parent:%s", "VideoCell::attachProxyWidget",
                   static_cast<void *>(this), top ? qUtf8Printable(top->objectName()) : "",
                   parent ? qUtf8Printable(parent->objectName()) : "");
        return;
    }
    _proxyHostMissingLogged = false;
    // Moving the proxy is done just on a real change of host. Updates are off around setParent,
    // and the overlays are laid out again because coordinates on a host differ from those inside
    // the cell.
    if (_proxy->parentWidget() != host) {
        _proxy->setUpdatesEnabled(false);
        _proxy->setParent(host);
        _proxy->setUpdatesEnabled(true);
        layoutOverlays();
        // With an annotation the proxy goes to the top of the host so that strokes can be drawn;
        // without one it goes to the bottom, under the host's other children.
        if (_annotation) {
            _annotation->raise();
            emit sigAnnotationCellAction(AnnotationAction::Mouse, true);
            _proxy->raise();
        } else {
            _proxy->lower();
        }
    }
    QWidget *top = window();
    // The window is watched for screen changes. The filter moves along when the cell lands in
    // another window, and the former window is released first so that it stops reporting here.
    if (top && top != this && _filteredWindow != top) {
        if (_filteredWindow)
            _filteredWindow->removeEventFilter(this);
        top->installEventFilter(this);
        _filteredWindow = top;
    }
    // setParent hides a widget, so a proxy that has just been moved has to be shown explicitly.
    if (_proxy->isHidden()) {
        _applyPendingNameHide();
        _proxy->show();
    }
}

void VideoCell::detachProxyWidget()
{
    if (_proxy->parentWidget() == this)
        return;
    // The filter serves the proxy while it is on a host, so it goes before the proxy comes home.
    if (_filteredWindow) {
        _filteredWindow->removeEventFilter(this);
        _filteredWindow = nullptr;
    }
    _proxy->setUpdatesEnabled(false);
    _proxy->setParent(this);
    _proxy->setUpdatesEnabled(true);
    layoutOverlays();
}

void VideoCell::raiseWithOverlays(bool restack)
{
    // Attaches at once if updateViews has not done so already. The pin then keeps the proxy on its
    // host even without a picture, until the cell is recycled or taken from the pool again.
    if (!_videoShown && !_proxyPinned)
        attachProxyWidget();
    _proxyPinned = true;
    if (restack)
        raise();
}

// The bottom left corner, a quarter of the width and of the height: a 640 x 360 cell gives x 0, y
// 270, width 160, height 90.
QRect VideoCell::_cornerCutout() const
{
    const double w = width();
    const double h = height();
    return QRectF(0.0, h * 3.0 / 4.0, w / 4.0, h / 4.0).toRect();
}

void VideoCell::layoutOverlays()
{
    _render->setGeometry(0, 0, width(), height());
    // Inside the cell the proxy starts at 0,0. On a host it takes the cell's own geometry, which
    // is relative to the cell's parent, so the two cover each other when host and parent share an
    // origin.
    if (_proxy->parentWidget() == this)
        _proxy->setGeometry(0, 0, width(), height());
    else
        _proxy->setGeometry(geometry());
    // Reads the proxy's size and must therefore follow the setGeometry calls above.
    _sizeOverlays();
    updateAnnotationGeometry();
    if (_faceView)
        _faceView->setFixedSize(_proxy->size());
}

void VideoCell::_sizeOverlays()
{
    if (!_state)
        return;
    const QSize proxySize = _proxy->size();
    _state->setFixedSize(proxySize);
    _state->move(0, 0);
    _nameView->elideName();
    // Puts the tag at the lower left edge: with a proxy 360 px high and a tag of 24 px it starts
    // at y 336.
    _nameView->move(0, proxySize.height() - _nameView->height());
    _watermark->setFixedSize(proxySize);
    if (_watermark->hasCutoutRect()) {
        // The cutout is stored in pixels, so an active one has to be worked out again for the new
        // cell size.
        _watermark->setCutoutRect(_cornerCutout());
        _watermark->update();
    }
    _focusFrame->setFixedSize(proxySize);
}

// The record holds the cell's place as fractions of the area. In an area at 100,50 of 1280 x 720,
// the fractions 0.5, 0.25, 0.5, 0.5 give x 740, y 230, width 640, height 360. An area without
// width or height leaves the cell where it is.
void VideoCell::placeInRect(const QRect &rect)
{
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const PyxaSDK::KyVideoStreamInfo record = videoStreamInfo();
    setGeometry(rect.x() + roundedProduct(rect.width(), record.layoutX),
                rect.y() + roundedProduct(rect.height(), record.layoutY),
                roundedProduct(rect.width(), record.layoutWidth), roundedProduct(rect.height(), record.layoutHeight));
    // Called explicitly because an unchanged geometry sends no move or resize event, and a hidden
    // cell receives its events later.
    layoutOverlays();
}

// --- events ---------------------------------------------------------------------------------------------------------

void VideoCell::showEvent(QShowEvent *event)
{
    KyVideoCell::showEvent(event);
    updateViews();
}

void VideoCell::hideEvent(QHideEvent *event)
{
    KyVideoCell::hideEvent(event);
    // A proxy on a host is no child of the cell and would stay visible when the cell hides.
    _proxy->hide();
}

void VideoCell::moveEvent(QMoveEvent *event)
{
    KyVideoCell::moveEvent(event);
    // The position counts as well as the size: a proxy on a host has to follow the cell's
    // geometry.
    layoutOverlays();
}

void VideoCell::resizeEvent(QResizeEvent *event)
{
    KyVideoCell::resizeEvent(event);
    if (_state)
        _state->relayout(event->size());
    layoutOverlays();
}

// The resize is posted rather than called, so the layout runs after the window has handled the
// screen change. The invalid old size marks it as no real change of size, and the watched event
// itself is passed on.
bool VideoCell::eventFilter(QObject *watched, QEvent *event)
{
    // After a move to another screen the overlays are laid out again for the new pixel ratio.
    if (watched == _filteredWindow && event->type() == QEvent::ScreenChangeInternal)
        QCoreApplication::postEvent(this, new QResizeEvent(size(), QSize(-1, -1)));
    return KyVideoCell::eventFilter(watched, event);
}

// --- watermark ------------------------------------------------------------------------------------------------------

void VideoCell::setWatermarkText(const QString &watermarkText, bool everyCell)
{
    _watermarkEveryCell = everyCell;
    _ensureOverlays();
    _watermark->setText(watermarkText);
    const bool visible = everyCell || _videoInfo.isContent;
    if (visible != _watermark->isVisible()) {
        _watermark->setVisible(visible);
        _watermark->lower();
    }
    // The watermark goes above the other overlays, and an annotation is then raised above it so
    // that strokes stay on top.
    _watermark->raise();
    if (_annotation)
        _annotation->raise();
}

void VideoCell::setWatermarkVisible(bool on)
{
    // Switching off also removes the cutout, so it is not left over for the next time the mark
    // shows.
    if (!on)
        setWatermarkCorner(false);
    if (!_watermarkEveryCell)
        on = on && _videoInfo.isContent;
    if (on)
        _ensureOverlays();
    if (_watermark && on != _watermark->isVisible()) {
        _watermark->setVisible(on);
        _watermark->lower();
    }
}

void VideoCell::setWatermarkCorner(bool on)
{
    // Set on every layout pass: nothing to draw again while the corner stays as it is.
    const bool corner = on && videoStreamInfo().isContent;
    // With no cutout to set and none to remove, the method returns before it would build the
    // overlays of a pooled cell.
    if (!corner && (!_watermark || !_watermark->hasCutoutRect()))
        return;
    _ensureOverlays();
    if (corner)
        _watermark->setCutoutRect(_cornerCutout());
    else
        _watermark->setCutoutRect(QRect());
    _watermark->update();
}

// --- annotation -----------------------------------------------------------------------------------------------------

void VideoCell::_closeAnnotation()
{
    if (_annotation) {
        _annotation->close();
        delete _annotation.data();
    }
    // annotation() raises the proxy to the top; once the annotation is gone it goes down again.
    _proxy->lower();
}

// The first block reacts to the switch being flipped. The second also runs without a flip: it
// catches the cell whose switch was on before content arrived, creates the annotation then, and
// keeps the latest tool bar and mode for reloadAnnotation.
void VideoCell::setAnnotationState(QWidget *toolBar, bool on, bool mode)
{
    logMessage("UI", 2, "[PAINT] %s _annotationFlag:%d  flag:%d  _videoInfo.isContent:%d",
               "VideoCell::setAnnotationState", int(_annotationFlag), int(on), int(_videoInfo.isContent));
    if (on != _annotationFlag) {
        _annotationFlag = on;
        _annotationMode = mode;
        _annotationToolBar = toolBar;
        if (on && _videoInfo.isContent)
            annotation(toolBar, mode);
        else
            _closeAnnotation();
    }
    if (_annotationFlag && _videoInfo.isContent) {
        _annotationMode = mode;
        _annotationToolBar = toolBar;
        if (!_annotation)
            annotation(toolBar, mode);
    }
}

// Creates the annotation on first use with the current zoom offsets, stream and option. The
// raising and the signal at the end also run for an existing one, so each call brings it back to
// the front.
Annotation *VideoCell::annotation(QWidget *toolBar, bool mode)
{
    if (!_annotation) {
        logMessage("UI", 2, "[PAINT] %s ", "VideoCell::annotation");
        _annotation = new Annotation(toolBar, false, nullptr, _zoomOffsetX, _zoomOffsetY);
        // The strokes are drawn with the pointer: the overlay window above the video must take it here.
        KyContainerWidget::setTakesInput(_annotation, true);
        _proxy->addOverlay(_annotation, Qt::AlignHCenter | Qt::AlignVCenter);
        updateAnnotationGeometry();
        registerAnnotationMetaTypes();
        connect(_annotation, &Annotation::sigAnnotationRecvContentAction, this, &VideoCell::onAnnotationCellAction);
        _annotation->show();
        _annotation->setContentSource(recordText(_videoInfo.callUri), mode);
        _annotation->setOption(_annotationOption);
    }
    _annotation->raise();
    emit sigAnnotationCellAction(AnnotationAction::Mouse, true);
    _proxy->raise();
    return _annotation;
}

void VideoCell::reloadAnnotation()
{
    if (!_annotation || !_annotationFlag)
        return;
    _closeAnnotation();
    // _annotationFlag stays set during the pause. If the cell is recycled or gets another
    // participant before the timer fires, the generations differ and no annotation is built for
    // the wrong stream.
    const quint64 generation = _generation;
    QTimer::singleShot(kAnnotationReloadMs, this, [this, generation] {
        if (generation == _generation)
            annotation(_annotationToolBar, _annotationMode);
    });
}

void VideoCell::setAnnotationVisible(bool visible)
{
    if (_annotation)
        _annotation->setVisible(visible);
}

void VideoCell::setAnnotationOption(bool option)
{
    // Remembered even without an annotation, since annotation() hands it to the next one it
    // creates.
    _annotationOption = option;
    if (_annotation)
        _annotation->setOption(option);
}

void VideoCell::updateAnnotationGeometry()
{
    if (!_annotation)
        return;
    // The view is the zoomed picture's reported size while zoom is on, otherwise the picture
    // widget's own size. The source rectangle falls back to the video size if either content side
    // is 0: content 0 x 1080 with video 1280 x 720 gives 1280 x 720.
    const QSize view = _zoomMode != 0 ? _zoomRenderSize : _render->size();
    const QSize content(_videoInfo.contentWidth, _videoInfo.contentHeight);
    _annotation->fitToContent(view, content);
    const QRect source = (content.width() == 0 || content.height() == 0)
                             ? QRect(0, 0, _videoInfo.videoWidth, _videoInfo.videoHeight)
                             : QRect(QPoint(0, 0), content);
    _annotation->setScaleRects(QRect(0, 0, view.width(), view.height()), source);
    _annotation->raise();
    emit sigAnnotationCellAction(AnnotationAction::Mouse, true);
    _proxy->raise();
}

void VideoCell::setZoomMode(int mode)
{
    _zoomMode = mode;
    // Leaving zoom puts the offsets back to zero for the present annotation and for one created
    // later.
    if (mode == 0) {
        _zoomOffsetX = 0;
        _zoomOffsetY = 0;
        if (_annotation)
            _annotation->setOffset(0, 0);
    }
    _render->setZoomType(mode, true, false);
}

void VideoCell::setContentZoomEnabled(bool enabled)
{
    _render->setZoomEnabled(enabled);
}

// --- pictures -------------------------------------------------------------------------------------------------------

QPixmap VideoCell::composedPicture()
{
    // Stacks the native picture and the visible watermark on black, in the size of the grabbed
    // picture. The fallback is at least 1 x 1, because an empty pixmap could not be painted on.
    QPixmap video = KyUiCompat::grab(_render->renderId());
    if (video.isNull()) {
        // No native picture to read (no window system grab): the surface's area stays black.
        video = QPixmap(_render->size().expandedTo(QSize(1, 1)));
        video.fill(Qt::black);
    }
    _ensureOverlays();
    // A rectangle with an invalid size makes QWidget::grab take the whole widget.
    const QPixmap mark = _watermark->grab(QRect(QPoint(0, 0), QSize()));
    QPixmap picture(video.size());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawPixmap(video.rect(), video);
    if (_watermark->isVisible())
        painter.drawPixmap(mark.rect(), mark);
    painter.end();
    return picture;
}

QString VideoCell::safeFileName(const QString &name)
{
    return KyFileName::safe(name, QStringLiteral("_"));
}

QString VideoCell::takeSnapshot(const QString &dir)
{
    // Returns an empty string for every refusal and failure: no annotation, snapshots blocked, a
    // path outside the folder, or a failed save. On success it is the path written.
    if (!_annotation || _snapshotBlocked)
        return QString();
    const QDir folder(dir);
    const QString base = safeFileName(recordText(_videoInfo.displayName)) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString path = folder.filePath(base + QStringLiteral(".png"));
    // The time in the name counts in seconds, so two pictures within one second would collide. If
    // "name_time.png" exists, "name_time(1).png" is tried, then "(2)", until a free name is found.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder.filePath(base + QStringLiteral("(%1).png").arg(n));
    // The name came from a remote participant: it must stay a plain file inside the folder.
    const QString canonicalDir = QFileInfo(folder.absolutePath()).canonicalFilePath();
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // folder is refused here too.
    if (canonicalDir.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != canonicalDir) {
        logMessage("UI", 1, "%s, snapshot path outside the folder: %s", "VideoCell::takeSnapshot",
                   qUtf8Printable(path));
        return QString();
    }
    if (!composedPicture().save(path, "png")) {
        logMessage("UI", 1, "%s, saving failed: %s", "VideoCell::takeSnapshot", qUtf8Printable(path));
        return QString();
    }
    return path;
}

void VideoCell::onAnnotationCellAction(AnnotationAction action)
{
    // The action is passed on with false; the cell sends true when it announces the mouse action
    // itself after raising the annotation.
    emit sigAnnotationCellAction(action, false);
    // With _annotationMode set, saving is left to whoever receives the signal above.
    if (action != AnnotationAction::Save || _annotationMode || !_annotation)
        return;
    // The tool bar is hidden and the picture taken before the dialog opens, so that neither can
    // end up in the saved picture.
    _annotation->setToolBarHidden(true);
    const QPixmap picture = composedPicture();
    // The dialog is given an existing folder: one that does not exist would start it in the working folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString startDir = QFileInfo(pictures).isDir() ? pictures : AppPaths::downloadDir();
    const SaveFileNameFunction &ask = saveFileNameSlot();
    const QString file = ask ? ask(nullptr, tr("另存为"), startDir, tr("*.png"))
                             : QFileDialog::getSaveFileName(nullptr, tr("另存为"), startDir, tr("*.png"));
    // An empty name means the dialog was cancelled; this is not logged as a failure.
    if (!file.isEmpty() && !picture.save(file, "png"))
        logMessage("UI", 1, "%s, saving failed: %s", "VideoCell::onAnnotationCellAction", qUtf8Printable(file));
    // The dialog runs its own event loop, during which the annotation can be closed, so the
    // pointer is tested again.
    if (_annotation)
        _annotation->setToolBarHidden(false);
}

// --- faces ----------------------------------------------------------------------------------------------------------

FaceView *VideoCell::faceView()
{
    if (!_faceView) {
        _faceView = new FaceView;
        _proxy->addOverlay(_faceView, Qt::AlignHCenter | Qt::AlignVCenter);
        _faceView->setFixedSize(_proxy->size());
        _faceView->hide();
    }
    // Given on each call because setVideoInfo passes the sizes on just to an existing view; one
    // created later would otherwise know none.
    _faceView->setVideoWidth(_videoInfo.videoWidth);
    _faceView->setVideoDimension(_videoInfo.videoHeight);
    return _faceView;
}

void VideoCell::hideFaceView()
{
    if (_faceView)
        _faceView->hide();
}

void VideoCell::cleanFaces(int all)
{
    faceView()->cleanUI(all != 0);
}

void VideoCell::setFaceList(const QList<FaceInfo> &list)
{
    faceView()->updateFaceInfoList(list);
}

void VideoCell::updateFaces(const PyxaSDK::KyFace &face, int level, int mode)
{
    // The result's own enable flag (its third field) lets it through; otherwise a face-detection result passes while
    // face detection runs and a nameplate result while the nameplate switch is on.
    const AIFaceManager *faces = AIFaceManager::getInstance();
    constexpr int32_t kNameplateResult = PyxaSDK::KyFaceType_NAMEPLATE;
    // A nameplate result with the field at 0 passes while isEBSwitchOn() is true, and other types
    // pass while isFDOn() is true. A non-zero field passes in either case.
    if (face.int2 == 0 && !(face.type == kNameplateResult ? faces->isEBSwitchOn() : faces->isFDOn()))
        return;
    if (_videoInfo.isContent || _videoInfo.videoState != kVideoFlowing)
        return;
    // A local face belongs to the cell that shows the local preview. Others are matched by
    // participant id against the stored call URI, so a result that arrives after the cell changed
    // hands is dropped.
    const bool belongs = face.local ? (!sourceId().isEmpty() && sourceId() == QLatin1String(kLocalPreviewId))
                                    : recordText(face.participantId) == recordText(_videoInfo.callUri);
    if (!belongs)
        return;
    FaceView *view = faceView();
    view->updateFaces(face, level, mode);
    view->show();
}

// --- pool -----------------------------------------------------------------------------------------------------------

void VideoCell::setRecycle(bool recycled)
{
    if (recycled) {
        _recycle(false);
        return;
    }
    // Taking a cell from the pool just resets flags. Its record and views were already cleared on
    // the way in, and the next setVideoInfo fills them.
    _recycled = false;
    _proxyPinned = false;
    _layoutHidden = false;
}

void VideoCell::recycleInPlace()
{
    _recycle(true);
}

void VideoCell::_recycle(bool keepParent)
{
    _recycled = true;
    _proxyPinned = false;
    _layoutHidden = false;
    // Makes the pending timers that compare generations do nothing, so the former participant's
    // steps cannot act on the next one.
    ++_generation;
    _localPreviewMode = false;
    _watermarkEveryCell = false;
    // Has to precede setVideoShown(false), which would otherwise just store the flag and leave the
    // old picture on screen.
    _updatesActive = true;
    setWatermarkCorner(false);
    setVideoShown(false);
    _nameVisibilitySet = true;
    setFocusActiveSpeaker(false);
    if (_state) {
        // The tag goes with the proxy, hidden below. Hiding it too would lay the proxy out again when the next page
        // shows it: it is hidden when the proxy next shows, unless the tag's visibility is set before that.
        _nameHidePending = true;
        _focusFrame->setShown(false);
        _focusFrame->hide();
        setWatermarkCorner(false);
        if (_watermark->isVisible()) {
            _watermark->hide();
            _watermark->lower();
        }
    }
    setAnnotationOption(false);
    // Cleared after the calls above, which still use the old record, for instance for the name in
    // the focus log. From here on a late avatar reply for the former participant no longer
    // matches.
    _videoInfo = PyxaSDK::KyVideoStreamInfo();
    _proxy->hide();
    // A cell that stays with its area keeps its proxy (hidden) on the area's host for the next time it is taken.
    if (!keepParent)
        detachProxyWidget();
    hide();
    // A cell returned to the pool leaves its parent, so it is not destroyed along with the area it
    // was shown in.
    if (parent() && !keepParent)
        setParent(nullptr);
    _render->setLocalPreviewHint(false);
    _annotationFlag = false;
    _closeAnnotation();
}

void VideoCell::setLocalPreviewMode(bool on)
{
    // Set before setVideoShown, whose updateViews chooses between the normal and the delayed
    // preview way by this flag.
    _localPreviewMode = on;
    _render->setLocalPreviewHint(on);
    setVideoShown(on);
}
