/*
 * Runs a player window whose playlist decides the file and whose playback goes through the SDK's
 * content capture. A change of file arrives from ShareMediaPack in mediaChange, which probes the
 * file type, stops the old capture, picks the audio or video view, starts the new capture and
 * schedules sharing. The SDK answers through onMediaFileEvent, which keeps _playState and
 * _duration; these steer the play button, row double-clicks and seeking. Playlist entries, table
 * rows and _mediaItems have to stay in the same order, since they are matched by index. Mouse
 * handlers on the whole window move the hand-placed progress and volume knobs.
 */
#include "sharemediaplayer.h"

#include "kycontainerwidget.h"
#include "kyplaintext.h"
#include "kyrendermanager.h"
#include "kyresourcemanager.h"
#include "kyvideocell.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sharemediapack.h"
#include "zuzivezoaudiobackground.h"
#include "zuzivezomediaitem.h"
#include "zuzivezomenu.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {
const char kPackName[] = "ZuZivezo.rcc";
constexpr int kWidth = 960;
constexpr int kHeight = 628;
constexpr int kPlayListWidth = 220;
constexpr int kRowHeight = 36;
constexpr int kFoldButtonWidth = 20;
constexpr int kFoldButtonHeight = 96;
constexpr int kPathUnits = 1024; // the SDK's path buffer, terminator included
const char kTimeFormat[] = "<font color = #e5ffffff >%1/</font>";
const char kDurationFormat[] = "<font color = #99ffffff >%1</font>";

// One name fills the normal, hover and pressed rules, because arg() replaces every %1 in the
// string. The disabled rule is added on request, for buttons that have an image for that state.
QString buttonImages(const QString &name, bool disable)
{
    QString style = QStringLiteral("QPushButton{border:none;image:url(:/icons/%1_normal.png);}"
                                   "QPushButton:hover{image:url(:/icons/%1_hover.png);}"
                                   "QPushButton:pressed{image:url(:/icons/%1_click.png);}")
                        .arg(name);
    if (disable)
        style += QStringLiteral("QPushButton:disabled{image:url(:/icons/%1_disable.png);}").arg(name);
    return style;
}

// A width or height of 0 leaves that side unfixed. The object name matters beyond styling: the
// on_..._clicked slots are bound through it.
QPushButton *flatButton(QWidget *parent, const char *name, int w, int h)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (w > 0)
        button->setFixedWidth(w);
    if (h > 0)
        button->setFixedHeight(h);
    return button;
}

QWidget *styledWidget(QWidget *parent, const char *name, const QString &style)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    // Makes a bare widget paint the background that its style sheet gives it.
    widget->setAttribute(Qt::WA_StyledBackground);
    if (!style.isEmpty())
        widget->setStyleSheet(style);
    return widget;
}
} // namespace

// Builds the widgets first, since the rest styles, places and connects them. The signals are
// connected before any file can be added, so the first mediaAdded and mediaChange already reach
// this window.
ShareMediaPlayer::ShareMediaPlayer(bool sharing) : QWidget(nullptr), _createdDuringShare(sharing)
{
    // Registered by name so that signals carrying these types can also be delivered through queued
    // connections.
    qRegisterMetaType<Action>("Action");
    qRegisterMetaType<KyMediaFileType>("KyMediaFileType");
    qRegisterMetaType<KyMediaFileEventType>("KyMediaFileEventType");
    qRegisterMetaType<KyMediaFileEventArg>("KyMediaFileEventArg");
    _setupUi();
    KyResourceManager::registerResource(QLatin1String(kPackName));

    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(tr("播放"));
    timeAxis->setStyleSheet(progressStyleSheet(0, timeAxis->height() / 2));

    _timeLabel = new QLabel(controlContainer);
    _timeLabel->setObjectName(QStringLiteral("timeLabel"));
    _timeLabel->setStyleSheet(QStringLiteral("font: 12px;"));
    _resetTimeLabel();

    // The playlist gets no parent, so the destructor has to delete it.
    _pack = new ShareMediaPack;
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    connect(sdk, &PyxaSdkAdaptor::sigMediaFileEvent, this, &ShareMediaPlayer::onMediaFileEvent);
    connect(sdk, &PyxaSdkAdaptor::sigMediaFileStart, this, &ShareMediaPlayer::onMediaFileStart);
    connect(sdk, &PyxaSdkAdaptor::sigMediaFileStop, this, &ShareMediaPlayer::onMediaFileStop);
    connect(_pack, &ShareMediaPack::mediaListChange, this, &ShareMediaPlayer::mediaListChange);
    connect(_pack, &ShareMediaPack::mediaAdded, this, &ShareMediaPlayer::mediaAdded);
    connect(_pack, &ShareMediaPack::mediaChange, this, &ShareMediaPlayer::mediaChange);

    // These buttons act on the playlist directly; the new file comes back to the window through
    // mediaChange, the same way as after any other switch.
    connect(preBtn, &QPushButton::pressed, _pack, &ShareMediaPack::previous);
    connect(nextBtn, &QPushButton::pressed, _pack, &ShareMediaPack::next);
    connect(minBtn, &QPushButton::pressed, this, &QWidget::showMinimized);

    // The knob belongs to no layout, so move() alone sets its place. Being created after timeAxis,
    // it is stacked above the bar. Its 14 pixels match the height of the container, and a radius
    // of 7 makes it round.
    _progressKnob = styledWidget(timeAxisContainer, "progressKnob",
                                 QStringLiteral("#progressKnob{background-color:white;border:3px solid #53bbff;"
                                                "border-radius:7px;}"));
    _progressKnob->setGeometry(0, 0, 14, 14);
    playListWidget->setStyleSheet(playListWidget->styleSheet() +
                                  QStringLiteral("QTableWidget::item:selected{background-color:rgb(23, 26, 30);}"));
    // Not part of the row layout either: created after the playlist and the video view, it lies
    // above both and is placed by _placeFoldButton().
    _foldBtn = flatButton(videoContainer, "foldBtn", 0, 0);
    _foldBtn->setFixedSize(kFoldButtonWidth, kFoldButtonHeight);
    _setFoldImages(false);
    connect(_foldBtn, &QPushButton::pressed, this, &ShareMediaPlayer::_toggleFold);
    // The filter sees every move of the button, including the steps of the fold animation, and
    // keeps the overlay's mask on it.
    _foldBtn->installEventFilter(this);
    // The middle image fits the slider's starting place, which stands for half volume.
    micBtn->setStyleSheet(QStringLiteral("image: url(:/icons/mic_mid.png); border: 0px;"));
    playBtn->setEnabled(false);
    // Binds slots such as on_playBtn_clicked to the child with the matching object name. It has to
    // run after _setupUi() has created and named the children; renaming a child or its slot
    // silently drops the connection apart from a warning at run time.
    QMetaObject::connectSlotsByName(this);
}

ShareMediaPlayer::~ShareMediaPlayer()
{
    KyResourceManager::unregisterResource(QLatin1String(kPackName));
    // Both senders are cut off before the playlist is deleted, so no slot of this window can run
    // while its members are going away.
    disconnect(PyxaSdkAdaptor::getInstance(), nullptr, this, nullptr);
    disconnect(_pack, nullptr, this, nullptr);
    delete _pack;
    _timeLabel->deleteLater();
    _clearMediaItems();
    if (_videoCell) {
        // The render manager keeps the cell: it leaves this window but is never deleted here.
        videoHorizontalLayout->removeWidget(_videoCell);
        _videoCell->setParent(nullptr);
        _videoCell = nullptr;
    }
}

// Stacks three bands in a window 628 high: a title bar of 32, the playlist beside the view, and a
// control bar of 56, which leaves 540 for the middle. Object names serve both the "#name" style
// selectors and the binding of slots by name, so they must agree with both.
void ShareMediaPlayer::_setupUi()
{
    setObjectName(QStringLiteral("ShareMediaPlayer"));
    setStyleSheet(QStringLiteral("QMenu{background-color:#2a2e33;font-size:12px;border-radius:3px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    // 1. Title bar.
    titleBarContainer = styledWidget(this, "titleBarContainer",
                                     QStringLiteral("#titleBarContainer{background-color:rgb(36, 41, 54);}"));
    titleBarContainer->setFixedHeight(32);
    auto *titleRow = new QHBoxLayout(titleBarContainer);
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    QWidget *titlePlaceholder = styledWidget(titleBarContainer, "titlePlaceholder", QString());
    // As wide as the three 36-pixel buttons on the other side, 3 * 36 = 108, which keeps the title
    // centred in the whole window.
    titlePlaceholder->setFixedWidth(108);
    titleRow->addWidget(titlePlaceholder);
    QWidget *titlebar = styledWidget(titleBarContainer, "titlebar", QString());
    auto *titlebarRow = new QHBoxLayout(titlebar);
    titlebarRow->setContentsMargins(0, 0, 0, 0);
    titleLabel = new QLabel(titlebar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:white;font-size:12px;"));
    titlebarRow->addWidget(titleLabel);
    titleRow->addWidget(titlebar, 1);
    QWidget *titleActionContainer = styledWidget(titleBarContainer, "titleActionContainer", QString());
    titleActionContainer->setFixedSize(108, 32);
    auto *actionRow = new QHBoxLayout(titleActionContainer);
    actionRow->setSpacing(0);
    actionRow->setContentsMargins(0, 0, 0, 0);
    // Each tuple holds the address of a member pointer, so the loop creates the button and stores
    // it in the member at once.
    for (auto [button, name, image] :
         {std::make_tuple(&minBtn, "minBtn", "min"), std::make_tuple(&maxBtn, "maxBtn", "max"),
          std::make_tuple(&closeBtn, "closeBtn", "close")}) {
        *button = flatButton(titleActionContainer, name, 36, 32);
        (*button)->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/meeting/%1_normal.png);}"
                                                "QPushButton:hover{image:url(:/res/meeting/%1_over.png);}"
                                                "QPushButton:pressed{image:url(:/res/meeting/%1_click.png);}")
                                     .arg(QLatin1String(image)));
        actionRow->addWidget(*button);
    }
    titleRow->addWidget(titleActionContainer);
    outer->addWidget(titleBarContainer);

    // 2. Playlist and view.
    videoContainer = styledWidget(this, "videoContainer", QStringLiteral("#videoContainer{background-color:black;}"));
    auto *videoRow = new QHBoxLayout(videoContainer);
    videoRow->setSpacing(0);
    videoRow->setContentsMargins(0, 0, 0, 0);
    playListContainer = styledWidget(videoContainer, "playListContainer",
                                     QStringLiteral("#playListContainer{background-color:#171a1e;}"));
    playListContainer->setMaximumWidth(kPlayListWidth);
    auto *listColumn = new QVBoxLayout(playListContainer);
    listColumn->setSpacing(0);
    listColumn->setContentsMargins(0, 0, 0, 0);
    QWidget *playListInfoContainer = styledWidget(playListContainer, "playListInfoContainer", QString());
    playListInfoContainer->setFixedHeight(32);
    auto *infoRow = new QHBoxLayout(playListInfoContainer);
    infoRow->setSpacing(0);
    infoRow->setContentsMargins(16, 0, 4, 0);
    playListInfoLabel = new QLabel(playListInfoContainer);
    playListInfoLabel->setObjectName(QStringLiteral("playListInfoLabel"));
    playListInfoLabel->setStyleSheet(QStringLiteral("font-size:12px;color:#99ffffff;"));
    infoRow->addWidget(playListInfoLabel, 1);
    QWidget *playListActionContainer = styledWidget(playListInfoContainer, "playListActionContainer", QString());
    // The width is fully used: margins of 8 + 8, three icons of 16 and two gaps of 16 make 96.
    // Another button needs a wider container.
    playListActionContainer->setFixedSize(96, 32);
    auto *listActions = new QHBoxLayout(playListActionContainer);
    listActions->setSpacing(16);
    listActions->setContentsMargins(8, 8, 8, 8);
    for (auto [button, name, image] :
         {std::make_tuple(&addBtn, "addBtn", "addMedia"), std::make_tuple(&playModeBtn, "playModeBtn", "playMode"),
          std::make_tuple(&deleteBtn, "deleteBtn", "delete")}) {
        *button = flatButton(playListActionContainer, name, 16, 16);
        (*button)->setStyleSheet(buttonImages(QLatin1String(image), false));
        listActions->addWidget(*button);
    }
    infoRow->addWidget(playListActionContainer);
    listColumn->addWidget(playListInfoContainer);
    QWidget *line = styledWidget(playListContainer, "line", QStringLiteral("#line{background-color:#33ffffff;}"));
    line->setFixedHeight(1);
    listColumn->addWidget(line);
    // One column and no rows; mediaAdded() grows the table as the playlist grows.
    playListWidget = new QTableWidget(0, 1, playListContainer);
    playListWidget->setObjectName(QStringLiteral("playListWidget"));
    playListWidget->setFocusPolicy(Qt::NoFocus);
    playListWidget->setFrameShape(QFrame::NoFrame);
    playListWidget->setShowGrid(false);
    playListWidget->setCornerButtonEnabled(false);
    playListWidget->horizontalHeader()->hide();
    playListWidget->verticalHeader()->hide();
    playListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playListWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    playListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    playListWidget->setSelectionBehavior(QAbstractItemView::SelectItems);
    playListWidget->setStyleSheet(QStringLiteral("QTableWidget{background-color:#171a1e;}"));
    listColumn->addWidget(playListWidget, 1);
    videoRow->addWidget(playListContainer);

    videoWidget = styledWidget(videoContainer, "videoWidget", QStringLiteral("#videoWidget{background-color:black;}"));
    videoHorizontalLayout = new QHBoxLayout(videoWidget);
    videoHorizontalLayout->setObjectName(QStringLiteral("videoHorizontalLayout"));
    videoHorizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The audio background holds the view's place in the layout until _showVideo() swaps a video
    // cell in, and _showAudio() puts it back.
    _audioBG = new ZuZivezoAudioBackground(videoWidget);
    _audioBG->setObjectName(QStringLiteral("audioBGContainer"));
    videoHorizontalLayout->addWidget(_audioBG);
    videoRow->addWidget(videoWidget, 1);
    outer->addWidget(videoContainer, 1);

    // 3. Control bar.
    QWidget *toolBarWidget =
        styledWidget(this, "toolBarWidget", QStringLiteral("#toolBarWidget{background-color:rgb(35, 36, 51);}"));
    toolBarWidget->setFixedHeight(56);
    auto *toolRow = new QHBoxLayout(toolBarWidget);
    toolRow->setContentsMargins(24, 0, 24, 0);
    QWidget *mediaControlContainer = styledWidget(toolBarWidget, "mediaControlContainer", QString());
    auto *controlColumn = new QVBoxLayout(mediaControlContainer);
    controlColumn->setSpacing(5);
    controlColumn->setContentsMargins(0, 5, 0, 8);
    timeAxisContainer = styledWidget(mediaControlContainer, "timeAxisContainer", QString());
    timeAxisContainer->setFixedHeight(14);
    auto *axisColumn = new QVBoxLayout(timeAxisContainer);
    axisColumn->setContentsMargins(0, 0, 0, 0);
    timeAxis = styledWidget(timeAxisContainer, "timeAxis", QString());
    // The bar is 4 pixels high inside a container of 14, so the round knob can stand out above and
    // below it.
    timeAxis->setFixedHeight(4);
    axisColumn->addWidget(timeAxis);
    controlColumn->addWidget(timeAxisContainer);
    controlContainer = styledWidget(mediaControlContainer, "controlContainer", QString());
    controlContainer->setFixedHeight(24);
    auto *controlRow = new QHBoxLayout(controlContainer);
    controlRow->setSpacing(0);
    controlRow->setContentsMargins(0, 0, 0, 0);
    playBtn = flatButton(controlContainer, "playBtn", 24, 0);
    controlRow->addWidget(playBtn);
    controlRow->addItem(new QSpacerItem(24, 21, QSizePolicy::Fixed, QSizePolicy::Minimum));
    preBtn = flatButton(controlContainer, "preBtn", 24, 0);
    preBtn->setStyleSheet(buttonImages(QStringLiteral("pre"), true));
    preBtn->setEnabled(false);
    controlRow->addWidget(preBtn);
    controlRow->addItem(new QSpacerItem(16, 21, QSizePolicy::Fixed, QSizePolicy::Minimum));
    nextBtn = flatButton(controlContainer, "nextBtn", 24, 0);
    nextBtn->setStyleSheet(buttonImages(QStringLiteral("next"), true));
    controlRow->addWidget(nextBtn);
    controlRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    micBtn = flatButton(controlContainer, "micBtn", 20, 20);
    controlRow->addWidget(micBtn);
    controlRow->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    volumeAxisContainer = styledWidget(controlContainer, "volumeAxisContainer", QString());
    volumeAxisContainer->setFixedWidth(72);
    volumeAxis = styledWidget(volumeAxisContainer, "volumeAxis", QString());
    // Bar and knob are placed by hand, without a layout, since the knob's x is what the volume is
    // computed from.
    volumeAxis->setGeometry(0, 11, 72, 2);
    volumeSlider = styledWidget(volumeAxisContainer, "volumeSlider",
                                QStringLiteral("#volumeSlider{background-color:white;border-radius:6px;}"));
    // The knob can travel 72 - 12 = 60 pixels, so x = 30 means a volume of 30 / 60 = 0.5.
    volumeSlider->setGeometry(30, 6, 12, 12);
    controlRow->addWidget(volumeAxisContainer);
    controlColumn->addWidget(controlContainer);
    toolRow->addWidget(mediaControlContainer);
    outer->addWidget(toolBarWidget);
    _setPlayImages(false);
    _redrawVolumeBar();
}

// ---------------------------------------------------------------------------------------------------------------------
// Texts and looks

QString ShareMediaPlayer::timeText(qint64 ms)
{
    // Whole seconds, with the rest cut off. For 3725000 ms this is 3725 s: 1 hour, 3725 % 3600 /
    // 60 = 2 minutes and 5 seconds, shown as 01:02:05. Below an hour the hours are left out, so
    // 65000 ms reads 01:05.
    const qint64 seconds = ms / 1000;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 secs = seconds % 60;
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(secs, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}

// Draws a two-coloured bar as a gradient. Two stops almost on top of each other, such as 0.5 and
// 0.5001, turn the blend into a sharp edge at the ratio.
QString ShareMediaPlayer::progressStyleSheet(double ratio, int radius)
{
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #53bbff, "
                          "stop:%1 #53bbff, stop:%2 #71ffffff, stop:1.0 #71ffffff); border-radius: %3px;")
        .arg(ratio)
        .arg(ratio + 0.0001)
        .arg(radius);
}

void ShareMediaPlayer::_setPlayImages(bool playing)
{
    playBtn->setStyleSheet(buttonImages(playing ? QStringLiteral("pause") : QStringLiteral("play"), true));
    playBtn->setProperty("showsPause", playing);
}

void ShareMediaPlayer::_setPlayModeImages(int mode)
{
    // The plain image stands for each mode without one of its own, Sequential among them. The name
    // becomes part of a resource path, so its spelling has to match the image file.
    QString name = QStringLiteral("playMode");
    if (mode == ShareMediaPack::CurrentItemInLoop)
        name = QStringLiteral("signle_play");
    else if (mode == ShareMediaPack::Loop)
        name = QStringLiteral("loop_play");
    else if (mode == ShareMediaPack::Random)
        name = QStringLiteral("random_play");
    playModeBtn->setStyleSheet(buttonImages(name, false));
}

void ShareMediaPlayer::_setFoldImages(bool folded)
{
    const QString name = folded ? QStringLiteral("expand") : QStringLiteral("fold");
    _foldBtn->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-top-right-radius:3px;border-bottom-right-radius:3px;"
                       "border-image:url(:/icons/%1_normal.png);}"
                       "QPushButton:hover{border-image:url(:/icons/%1_hover.png);}"
                       "QPushButton:pressed{border-image:url(:/icons/%1_click.png);}")
            .arg(name));
}

// Level 0 is the loudest and 3 is mute, the order _applyVolume() uses. Levels outside 0 to 3 are
// clamped for the image.
void ShareMediaPlayer::_setSpeakerImage(int level)
{
    static const char *const kImages[] = {"mic_high", "mic_mid", "mic_low", "mic_mute"};
    micBtn->setStyleSheet(
        QStringLiteral("image: url(:/icons/%1.png); border: 0px;").arg(QLatin1String(kImages[qBound(0, level, 3)])));
    micBtn->setProperty("speakerLevel", level);
}

void ShareMediaPlayer::_resetTimeLabel()
{
    _timeLabel->setText(QLatin1String(kTimeFormat).arg(QLatin1String("00:00")) +
                        QLatin1String(kDurationFormat).arg(QLatin1String("00:00")));
    _placeTimeLabel();
}

// The label is in no layout, so it has to follow the next button by hand, 29 pixels to the right
// of it. That button gets its final place from the layout, which is why showEvent() and
// resizeEvent() call this again.
void ShareMediaPlayer::_placeTimeLabel()
{
    const QSize text = QFontMetrics(_timeLabel->font()).size(Qt::TextSingleLine, _timeLabel->text());
    _timeLabel->setGeometry(nextBtn->x() + nextBtn->width() + 29, 4, text.width(), 16);
}

void ShareMediaPlayer::_placeFoldButton()
{
    // When folded, the animation has taken the button to the left edge; placing it again would
    // undo that.
    if (_playListFolded)
        return;
    // Sits on the playlist's right edge, vertically centred: with a list 540 high, y is 540 / 2 -
    // 96 / 2 = 222.
    _foldBtn->setGeometry(playListContainer->width(),
                          playListContainer->y() + playListContainer->height() / 2 - kFoldButtonHeight / 2,
                          kFoldButtonWidth, kFoldButtonHeight);
}

void ShareMediaPlayer::_emitAction(Action action, KyMediaFileType mediaType)
{
    // Both overloads go out for each action, the one with the file type first, so a listener
    // connected to both hears it twice.
    emit mediaAction(action, mediaType);
    emit mediaAction(action);
}

// ---------------------------------------------------------------------------------------------------------------------
// Files

QStringList ShareMediaPlayer::mediaFiles() const
{
    QStringList files;
    for (int i = 0; i < _pack->count(); ++i)
        files << _pack->mediaAt(i);
    return files;
}

int ShareMediaPlayer::currentIndex() const
{
    return _pack->currentIndex();
}

// Appends to what is listed. A running file keeps playing, because addMedia() switches to the
// first new file just when nothing is current.
void ShareMediaPlayer::setMediaFiles(const QStringList &files)
{
    // A player made while another share ran cannot take over a list it already holds.
    if (_createdDuringShare && _pack->count() > 0) {
        // Cleared at once, so the action goes out for one call at most.
        _createdDuringShare = false;
        _emitAction(Unsupported, PyxaSDK::KyMediaFileType_NOT_PLAYABLE);
    }
    _pack->addMedia(files);
}

// Appends the new files, makes the first of them current and then takes the old ones off the
// front, so playback moves over before the list shrinks. With 2 old and 3 new files, index 2
// becomes current, and after two removals it is index 0. An empty list of files just removes the
// old entries.
void ShareMediaPlayer::replaceMediaFiles(const QStringList &files)
{
    const int old = _pack->count();
    _pack->addMedia(files);
    if (_pack->count() > old)
        _pack->setCurrentMedia(_pack->mediaAt(old));
    for (int i = 0; i < old; ++i) {
        _pack->removeMedia(0);
        playListWidget->removeRow(0);
        // The change of file above can empty the playlist and the rows through
        // on_deleteBtn_clicked(), so an old item may already be gone here.
        if (!_mediaItems.isEmpty())
            delete _mediaItems.takeFirst();
    }
    _updateSelected();
}

void ShareMediaPlayer::pause()
{
    PyxaSdkAdaptor::getInstance()->pauseContentCapture();
}

// Continues a paused capture. In any other state it starts a capture from the beginning, for the
// current file or, without one, for the first in the list; that fallback does not make the first
// file current in the playlist.
void ShareMediaPlayer::resume()
{
    if (_playState == Paused) {
        PyxaSdkAdaptor::getInstance()->resumeContentCapture();
        return;
    }
    if (_pack->count() == 0)
        return;
    const QString current = _pack->currentMedia();
    _startCapture(current.isEmpty() ? _pack->mediaAt(0) : current);
}

void ShareMediaPlayer::_startCapture(const QString &path)
{
    // The SDK opens the file by its bytes: the file system's own encoding (UTF-8 here), kept alive for the call.
    const QByteArray encoded = QFile::encodeName(path);
    PyxaSDK::KyContentInfo info;
    info.name = encoded.constData();
    PyxaSdkAdaptor::getInstance()->startContentCapture(PyxaSDK::KyContentCaptureType_MEDIA_FILE, info, true);
}

void ShareMediaPlayer::_scheduleSharing()
{
    // The file type is read when the timer fires, not when it is set, so a type stored after this
    // call still counts. With this window as the context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(kStartDelayMs, this, [this] {
        PyxaSdkAdaptor::getInstance()->startContentSharing(static_cast<PyxaSDK::KyDualStreamMode>(_curFileType), true,
                                                           false);
    });
}

// Runs on each announcement of a current file, even for the same path again, which is how a
// stopped file is restarted. The old type in _curFileType decides what the switch means to
// listeners, so it has to be compared before it is overwritten.
void ShareMediaPlayer::mediaChange(const QString &media)
{
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    playListInfoLabel->setText(QString::number(_pack->count()) + tr("个本地文件"));
    // The old length must not be used with the new file. Until the opened event brings the new
    // one, timeChanged() leaves the knob alone and the end-of-file check stays off.
    _duration = 0;
    KyPlainText::set(titleLabel, QFileInfo(media).fileName());
    // An empty path means that nothing is current any more. Capture stops but _curFileType stays,
    // so the next file is still compared with the last type played.
    if (media.isEmpty()) {
        sdk->stopContentCapture();
        return;
    }

    const QString native = QDir::toNativeSeparators(media);
    // The buffer is filled with zeros and at most 1023 units are copied, so the last unit stays
    // zero as terminator. A path of 2000 units is cut to its first 1023.
    std::vector<char16_t> buffer(kPathUnits, u'\0');
    const int units = qMin(native.size(), kPathUnits - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(native.utf16()), units, buffer.begin());
    const PyxaSDK::KyMediaFileInfo info = sdk->getMediaFileType(buffer.data());
    logMessage("UI", 2, "%s, media: %s, curFileType:%d, fileType:%d, w:%d, h:%d", "ShareMediaPlayer::mediaChange",
               media.toUtf8().constData(), _curFileType, int(info.type), int(info.width), int(info.height));

    const int previous = _curFileType;
    const int type = info.type;
    // A type other than NOT_PLAYABLE means that an earlier file may still be captured, so it is
    // stopped before the new one starts.
    if (previous != PyxaSDK::KyMediaFileType_NOT_PLAYABLE)
        sdk->stopContentCapture();
    // Between sound and video, listeners get TypeChanged. A switch within the same type sends no
    // action and just starts the new capture.
    if (type != previous) {
        if (previous != PyxaSDK::KyMediaFileType_NOT_PLAYABLE && type != PyxaSDK::KyMediaFileType_NOT_PLAYABLE)
            _emitAction(TypeChanged);
        else if (previous == PyxaSDK::KyMediaFileType_AUDIO_VIDEO && type == PyxaSDK::KyMediaFileType_NOT_PLAYABLE) {
            // The list is empty now and capture stopped: the file that cannot be played is neither captured nor
            // shared, and the next file added starts as a first file.
            on_deleteBtn_clicked();
            _curFileType = type;
            return;
        } else if (previous != PyxaSDK::KyMediaFileType_NOT_PLAYABLE)
            _emitAction(Unsupported, PyxaSDK::KyMediaFileType_NOT_PLAYABLE);
        // The first file of the share only sets the type: its share starts once, below.
        const bool firstFile = previous == PyxaSDK::KyMediaFileType_NOT_PLAYABLE;
        _curFileType = type;
        if (!firstFile)
            _scheduleSharing();
    }

    if (type == PyxaSDK::KyMediaFileType_AUDIO_ONLY)
        _showAudio();
    else if (type == PyxaSDK::KyMediaFileType_AUDIO_VIDEO)
        _showVideo();

    // Sharing waits for the delay while the capture below starts at once, so capture has been
    // requested by the time sharing begins.
    _scheduleSharing();
    _startCapture(media);
    _updateSelected();
}

void ShareMediaPlayer::_showAudio()
{
    // Without a video cell the audio background is already in the layout, so there is nothing to
    // swap.
    if (!_videoCell)
        return;
    videoHorizontalLayout->removeWidget(_videoCell);
    // Detached but not deleted, since the render manager keeps the cell; the pointer is cleared
    // below so that _showVideo() asks for a cell again.
    _videoCell->setParent(nullptr);
    videoHorizontalLayout->addWidget(_audioBG);
    _videoCell = nullptr;
    _audioBG->show();
}

void ShareMediaPlayer::_showVideo()
{
    // The cell is still in place from an earlier video, so no swap in the layout is needed.
    if (_videoCell) {
        _videoCell->show();
        _videoCell->raise();
        _audioBG->hide();
        return;
    }
    _foldBtn->hide();
    KyVideoCell *cell = KyRenderManager::instance()->getKyVideoCell(0, KyRenderManager::KyRenderOriginContent);
    // Without a cell the audio background keeps its place and the fold button, hidden above, has
    // to come back.
    if (!cell) {
        _foldBtn->show();
        return;
    }
    _videoCell = cell;
    cell->hide();
    cell->setLocalPreviewMode(true);
    // The layout hands back the item it replaced.
    delete videoHorizontalLayout->replaceWidget(_audioBG, cell);
    KyContainerWidget *overlay = KyContainerWidget::containerOf(videoContainer);
    // One overlay serves the container: it is created for the first video and found again later.
    // It is set to follow the container's geometry.
    if (!overlay) {
        overlay = KyContainerWidget::create(videoContainer);
        overlay->setAttachFlag(KyContainerWidget::FollowChangedGeometry, true);
    }
    cell->show();
    cell->raise();
    // The cell's native surface paints over ordinary children: the fold button rides on the overlay above it.
    const QRect foldGeometry = _foldBtn->geometry();
    // setParent() hides the button and moves it to the corner of its new parent. That is why its
    // geometry was read beforehand, is set again here, and show() is needed.
    _foldBtn->setParent(overlay);
    overlay->setMask(foldGeometry);
    _foldBtn->setGeometry(foldGeometry);
    _foldBtn->show();
    _audioBG->hide();
}

void ShareMediaPlayer::mediaListChange(bool next, bool previous)
{
    nextBtn->setEnabled(next);
    preBtn->setEnabled(previous);
    // Play depends on having any file at all, not on neighbours: a single file can be played
    // although next and previous are off.
    playBtn->setEnabled(_pack->count() > 0);
}

void ShareMediaPlayer::mediaAdded(int index, const QString &name)
{
    // The playlist announces each file right after appending it, so its count is already index + 1
    // and the new row exists before the item is put into it.
    playListWidget->setRowCount(_pack->count());
    auto *item = new ZuZivezoMediaItem(name);
    connect(item, &ZuZivezoMediaItem::deleteMedia, this, &ShareMediaPlayer::onDeleteMedia);
    // Appended in playlist order, which keeps the position in _mediaItems equal to the row and the
    // playlist index.
    _mediaItems.append(item);
    playListWidget->setCellWidget(index, 0, item);
    playListWidget->setRowHeight(index, kRowHeight);
    playListWidget->setColumnWidth(0, kPlayListWidth);
    playBtn->setEnabled(true);
}

void ShareMediaPlayer::_updateSelected()
{
    // Found by path, so when the same path is listed twice, the first of the two rows is marked.
    const int current = _pack->currentIndex();
    for (int i = 0; i < _mediaItems.size(); ++i) {
        if (_pack->currentMedia().isEmpty()) {
            logMessage("UI", 2, "%s, index error:%d", "ShareMediaPlayer::_updateSelected", i);
            return;
        }
        logMessage("UI", 2, "%s, curFileType:%d,mediaIndex: %d, curMediastr: %s", "ShareMediaPlayer::_updateSelected",
                   _curFileType, current, _pack->currentMedia().toUtf8().constData());
        _mediaItems.at(i)->setState(i == current ? ZuZivezoMediaItem::Current : ZuZivezoMediaItem::Normal);
    }
}

// Moves on before it deletes. With the middle of three files current and deleted in sequential
// mode, next() has already started the third, and removeMedia() then just announces the shorter
// list. If there is nothing to move on to, removeMedia() clears the current file and capture
// stops.
void ShareMediaPlayer::onDeleteMedia(ZuZivezoMediaItem *item)
{
    int index = _mediaItems.indexOf(item);
    // A row that is no longer listed deletes nothing (the playlist would read -1 as its first file).
    if (index < 0)
        return;
    _pack->next();
    // Moving on may have emptied the list (a file that cannot be played ends with delete all).
    index = _mediaItems.indexOf(item);
    if (index < 0)
        return;
    // The index is used for all three lists before it goes stale, so table, playlist and items
    // lose the same entry.
    playListWidget->removeRow(index);
    _pack->removeMedia(index);
    _mediaItems.removeAt(index);
}

void ShareMediaPlayer::_clearMediaItems()
{
    // Deferred: a row may be the sender of the press that led here.
    for (ZuZivezoMediaItem *item : qAsConst(_mediaItems))
        item->deleteLater();
    _mediaItems.clear();
}

// Empties the table, the playlist and the items together. It also serves mediaChange(), when a
// file that cannot be played follows a video.
void ShareMediaPlayer::on_deleteBtn_clicked()
{
    // Stopped here because clearing the playlist announces no change of file, so mediaChange()
    // will not do it; for the same reason the count label is set by hand below.
    PyxaSdkAdaptor::getInstance()->stopContentCapture();
    // The rows are owned by the table's cells: take them out before the table forgets them.
    for (int row = 0; row < playListWidget->rowCount(); ++row)
        playListWidget->removeCellWidget(row, 0);
    playListWidget->clearContents();
    playListWidget->setRowCount(0);
    _pack->clear();
    playListInfoLabel->setText(tr("0个本地文件"));
    _resetTimeLabel();
    _clearMediaItems();
    playBtn->setEnabled(false);
}

void ShareMediaPlayer::on_playListWidget_cellDoubleClicked(int row, int column)
{
    Q_UNUSED(column)
    if (row < 0 || row >= _pack->count())
        return;
    const QString media = _pack->mediaAt(row);
    // When stopped, any row starts, even the current one. While playing, just another row does, so
    // a double-click on the running file does not restart it. In the paused, opened and loaded
    // states the double-click is ignored.
    if (_playState == Stopped || (_playState == Playing && row != _pack->currentIndex())) {
        _pack->setCurrentMedia(media);
        _updateSelected();
    }
}

void ShareMediaPlayer::on_addBtn_clicked()
{
    _emitAction(AddMedia);
}

void ShareMediaPlayer::on_playModeBtn_clicked()
{
    auto *menu = new ZuZivezoMenu(_playMode, this);
    connect(menu, &ZuZivezoMenu::playModeChanged, this, [this](ShareMediaPack::PlaybackMode mode) {
        _playMode = mode;
        // The playlist answers with new next and previous availability, so those buttons follow
        // the mode at once: looping over a single file enables both.
        _pack->setPlaybackMode(mode);
        _setPlayModeImages(mode);
    });
    // exec() blocks until the menu closes; a choice arrives through the lambda above in the
    // meantime. The menu opens 5 pixels below the button.
    menu->exec(playModeBtn->mapToGlobal(playModeBtn->rect().bottomLeft()) + QPoint(0, 5));
}

void ShareMediaPlayer::on_playBtn_clicked()
{
    switch (_playState) {
    case Playing:
        PyxaSdkAdaptor::getInstance()->pauseContentCapture();
        _emitAction(Pause);
        break;
    // A stopped capture cannot be resumed, so the current path is announced again, which takes it
    // through mediaChange() and starts it afresh.
    case Stopped:
        if (_pack->currentMedia().isEmpty())
            _pack->next();
        else
            _pack->setCurrentMedia(_pack->currentMedia());
        break;
    // Paused, opened and loaded end here; resume() tells them apart and continues only a paused
    // capture.
    default:
        resume();
        _emitAction(Resume);
        break;
    }
}

void ShareMediaPlayer::on_closeBtn_clicked()
{
    // Emptied without a change of file being announced; closeEvent() stops the capture. Closing
    // the window in another way leaves the playlist filled.
    _pack->clear();
    close();
}

void ShareMediaPlayer::on_maxBtn_clicked()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

// ---------------------------------------------------------------------------------------------------------------------
// The SDK's media-file events

void ShareMediaPlayer::onMediaFileEvent(KyMediaFileEventType mediaType, const KyMediaFileEventArg &arg)
{
    // The audio background is animated for sound-only files; for video it is hidden behind the
    // picture.
    const bool audio = _curFileType == PyxaSDK::KyMediaFileType_AUDIO_ONLY;
    // Event 0 brings the duration that event 5 needs for its text, for the knob and for noticing
    // the end. Events 2, 3 and 4 also set the play button's image, so the button follows what the
    // SDK reports and not the click itself.
    switch (int(mediaType)) {
    case 0:
        _playState = Opened;
        _duration = arg.durationMs;
        _durationText = timeText(_duration);
        break;
    case 1:
        _playState = Loaded;
        break;
    case 2:
        _playState = Playing;
        if (arg.reapplyVolume)
            PyxaSdkAdaptor::getInstance()->adjustContentVolume(_volume);
        _setPlayImages(true);
        if (audio)
            _audioBG->setPlaying(true);
        break;
    case 3:
        _playState = Paused;
        _setPlayImages(false);
        if (audio)
            _audioBG->setPlaying(false);
        break;
    case 4:
        _playState = Stopped;
        _setPlayImages(false);
        logMessage("UI", 2, "%s, KyMediaFileEventType_STOP", "ShareMediaPlayer::onMediaFileEvent");
        if (audio)
            _audioBG->setPlaying(false);
        // A stop can come with a change of file, so the row marks are brought in line with the
        // playlist again.
        _updateSelected();
        break;
    case 5:
        timeChanged(arg.positionMs);
        // The end is noticed when the position equals the duration exactly. The playlist then
        // moves on by its mode: looping one file announces it again, and after the last file in
        // sequential mode nothing happens. With _pack as context, the pending call is dropped if
        // the playlist is deleted.
        if (_duration != 0 && arg.positionMs == _duration)
            QTimer::singleShot(kStartDelayMs, _pack, &ShareMediaPack::next);
        break;
    default:
        break;
    }
}

void ShareMediaPlayer::onMediaFileStart(bool hasAudio, bool hasVideo)
{
    Q_UNUSED(hasAudio)
    Q_UNUSED(hasVideo)
}

void ShareMediaPlayer::onMediaFileStop(bool hasAudio, bool hasVideo)
{
    Q_UNUSED(hasAudio)
    Q_UNUSED(hasVideo)
}

// Called for each position report. The text is refreshed even without a duration; the knob and the
// bar need one.
void ShareMediaPlayer::timeChanged(int time)
{
    _timeLabel->setText(QLatin1String(kTimeFormat).arg(timeText(time)) +
                        QLatin1String(kDurationFormat).arg(_durationText));
    const QSize text = QFontMetrics(_timeLabel->font()).size(Qt::TextSingleLine, _timeLabel->text());
    _timeLabel->resize(text.width(), _timeLabel->height());
    // Without a duration there is nothing to place the knob against: knob and bar stay as they are.
    if (_duration == 0)
        return;
    // The knob travels the bar less its own width, so it ends flush with the right end. On a bar
    // of 912 at a quarter of the file, x is 0.25 * 898 = 224, cut to whole pixels, and the bar is
    // coloured up to 224 / 912, about 0.246.
    const int knobX = int(float(time) / float(_duration) * float(timeAxis->width() - _progressKnob->width()));
    _progressKnob->move(knobX, 0);
    timeAxis->setStyleSheet(
        progressStyleSheet(double(float(knobX) / float(timeAxis->width())), timeAxis->height() / 2));
}

// ---------------------------------------------------------------------------------------------------------------------
// Window events, seeking, volume, folding

void ShareMediaPlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Both conditions are needed to show the picture: a cell in the layout and a current file with
    // video.
    if (_videoCell && _curFileType == PyxaSDK::KyMediaFileType_AUDIO_VIDEO) {
        _audioBG->hide();
        _videoCell->show();
        _videoCell->raise();
        _foldBtn->setVisible(true);
    } else {
        _audioBG->show();
    }
    if (_timeLabel->text().isEmpty())
        _resetTimeLabel();
    _placeFoldButton();
    _placeTimeLabel();
    // Remembered for unfolding. A width of 0 from a folded list is not stored, as the list would
    // then open to nothing.
    if (playListContainer->width() > 0)
        _playListWidth = playListContainer->width();
}

bool ShareMediaPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // On the overlay the fold button is the only thing to show: without a compositor the overlay's transparent rest
    // would hide the playlist, so the overlay is cut to the button wherever it goes.
    if (watched == _foldBtn && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The cast gives null while the button still sits in the plain container, before the first
        // video; there is no mask to set then.
        if (auto *overlay = dynamic_cast<KyContainerWidget *>(_foldBtn->parentWidget()))
            overlay->setMask(_foldBtn->geometry());
    }
    return QWidget::eventFilter(watched, event);
}

void ShareMediaPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeFoldButton();
    _placeTimeLabel();
}

void ShareMediaPlayer::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Listeners hear of the closing before capture is stopped. Every way of closing passes here,
    // not just the close button.
    _emitAction(Close);
    PyxaSdkAdaptor::getInstance()->stopContentCapture();
}

// Moves a handle along its bar and returns the new x. A press centres it: on a bar of 72 with a
// handle of 12, a cursor at 30 gives 24, at 65 gives 60, and at 3 gives -3. A drag puts the left
// edge at the cursor, kept between 0 and 60. The result fits only a bar that starts at x = 0 in
// the parent it shares with the handle.
int ShareMediaPlayer::_placeOnBar(QWidget *handle, QWidget *bar, int cursorX, bool centre)
{
    const int span = bar->width();
    const int w = handle->width();
    int x = 0;
    if (!centre)
        x = qBound(0, cursorX, span - w);
    else if (cursorX > 0 && cursorX + w < span)
        x = cursorX - w / 2; // the centre under the cursor, even a little past the left end
    else if (cursorX + w >= span)
        x = span - w;
    handle->move(x, handle->y());
    return x;
}

void ShareMediaPlayer::_redrawVolumeBar()
{
    volumeAxis->setStyleSheet(
        progressStyleSheet(double(float(volumeSlider->x()) / float(volumeAxis->width())), volumeAxis->height() / 2));
}

void ShareMediaPlayer::_applyVolume()
{
    // Divided by the knob's travel, not by the bar's width, so that the right end gives exactly 1.
    // With a travel of 60, x = 45 gives 0.75 and the high image, 30 gives 0.5 and the middle one,
    // 6 gives 0.1 and the low one.
    const float volume = float(volumeSlider->x()) / float(volumeAxis->width() - volumeSlider->width());
    if (volume >= 0.7f)
        _volumeLevel = 0;
    else if (volume >= 0.3f)
        _volumeLevel = 1;
    else if (volume > 0.f)
        _volumeLevel = 2;
    else
        _volumeLevel = 3;
    _setSpeakerImage(_volumeLevel);
    _volume = volume;
    PyxaSdkAdaptor::getInstance()->adjustContentVolume(_volume);
    _redrawVolumeBar();
}

void ShareMediaPlayer::on_micBtn_clicked()
{
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    if (!_muted) {
        // Muting leaves _volume and _volumeLevel as they were, which is what lets the next click
        // bring them back. The knob is moved directly and not through _applyVolume(), which would
        // overwrite them with the muted values.
        _muted = true;
        sdk->adjustContentVolume(0);
        _setSpeakerImage(3);
        volumeSlider->move(0, volumeSlider->y());
    } else {
        _muted = false;
        sdk->adjustContentVolume(_volume);
        _setSpeakerImage(_volumeLevel);
        // The reverse of the volume formula: a volume of 0.5 on a travel of 60 puts the knob back
        // at x = 30.
        volumeSlider->move(int(float(volumeAxis->width() - volumeSlider->width()) * _volume), volumeSlider->y());
    }
    _redrawVolumeBar();
}

void ShareMediaPlayer::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Global coordinates are mapped into each container, because the geometry of the bars and
    // knobs is relative to their own parent, not to the window.
    const QPoint global = event->globalPos();
    const QPoint inTime = timeAxisContainer->mapFromGlobal(global);
    const QPoint inVolume = volumeAxisContainer->mapFromGlobal(global);
    // The bars are tested before the knobs. A hit on a bar moves its knob there at once; a hit on
    // a knob above or below the bar just takes hold of it. Progress changes nothing but the look
    // until the button is released, while the volume applies immediately.
    if (timeAxis->geometry().contains(inTime)) {
        _dragMode = DragProgress;
        const int x = _placeOnBar(_progressKnob, timeAxis, inTime.x(), true);
        timeAxis->setStyleSheet(
            progressStyleSheet(double(float(x) / float(timeAxis->width())), timeAxis->height() / 2));
    } else if (volumeAxis->geometry().contains(inVolume)) {
        _dragMode = DragVolume;
        _placeOnBar(volumeSlider, volumeAxis, inVolume.x(), true);
        _applyVolume();
    } else if (_progressKnob->geometry().contains(inTime)) {
        _dragMode = DragProgress;
    } else if (volumeSlider->geometry().contains(inVolume)) {
        _dragMode = DragVolume;
    } else if (titleBarContainer->geometry().contains(mapFromGlobal(global))) {
        _dragMode = DragWindow;
        _lastCursor = global;
    }
}

void ShareMediaPlayer::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint global = event->globalPos();
    switch (_dragMode) {
    case DragProgress: {
        const int x = _placeOnBar(_progressKnob, timeAxis, timeAxisContainer->mapFromGlobal(global).x(), false);
        timeAxis->setStyleSheet(
            progressStyleSheet(double(float(x) / float(timeAxis->width())), timeAxis->height() / 2));
        break;
    }
    case DragVolume:
        _placeOnBar(volumeSlider, volumeAxis, volumeAxisContainer->mapFromGlobal(global).x(), false);
        _applyVolume();
        break;
    case DragWindow:
        // Moves by the distance since the last event, so _lastCursor has to be updated each time;
        // otherwise the same distance would be added again.
        move(pos() + global - _lastCursor);
        _lastCursor = global;
        break;
    default:
        break;
    }
}

void ShareMediaPlayer::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (_dragMode == DragProgress) {
        // The inverse of the placing in timeChanged(), with the same travel: x = 449 of 898 gives
        // 0.5, and in a file of 120000 ms the seek goes to 60000. With no duration known, the
        // position comes out as 0.
        const float ratio = float(_progressKnob->x()) / float(timeAxis->width() - _progressKnob->width());
        // A knob left a little past the left end would seek before the start: the seek stays inside the file.
        const qint64 position = qBound<qint64>(0, int(ratio * float(_duration)), _duration);
        PyxaSdkAdaptor::getInstance()->seekContentCapture(position);
    }
    // Reset for every mode, so that moves after the release do not drag anything. Volume and
    // window need no more, having been applied during the drag.
    _dragMode = DragNone;
}

void ShareMediaPlayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    // The view's geometry is relative to videoContainer, so the cursor is mapped there.
    // Double-clicks on the playlist or the control bar do not switch to full screen.
    if (videoWidget->geometry().contains(videoContainer->mapFromGlobal(event->globalPos())))
        on_maxBtn_clicked();
}

void ShareMediaPlayer::_toggleFold()
{
    // Flipped before the animation starts: _placeFoldButton() then leaves the button alone during
    // folding, and the finished handler can tell whether another toggle came in between.
    _playListFolded = !_playListFolded;
    const bool folding = _playListFolded;
    const int width = _playListWidth > 0 ? _playListWidth : kPlayListWidth;
    const int tableHeight = playListContainer->height();
    const QRect whole(0, 0, videoContainer->width(), videoContainer->height());
    // A folded list is fixed at width 0, which would hold back the growing geometry, so the limit
    // is lifted before the animation starts.
    if (!folding)
        playListContainer->setFixedWidth(width);
    auto animate = [this](QWidget *target, const QRect &from, const QRect &to) {
        auto *animation = new QPropertyAnimation(target, "geometry", this);
        animation->setDuration(kFoldAnimationMs);
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setStartValue(from);
        animation->setEndValue(to);
        return animation;
    };
    const QRect button = _foldBtn->geometry();
    // The three animations share duration and easing, so the list's edge, the button and the view
    // move together. Folding a list of 220 in a container of 960 takes the button from 220 to 0
    // and ends with the view 960 wide; unfolding ends with it 740 wide at x = 220.
    QPropertyAnimation *list = animate(playListContainer, QRect(0, 0, folding ? width : 0, tableHeight),
                                       QRect(0, 0, folding ? 0 : width, tableHeight));
    QPropertyAnimation *fold =
        animate(_foldBtn, QRect(folding ? width : 0, button.y(), button.width(), button.height()),
                QRect(folding ? 0 : width, button.y(), button.width(), button.height()));
    QPropertyAnimation *video =
        animate(videoWidget, folding ? videoWidget->geometry() : whole,
                folding ? whole : QRect(width, 0, videoContainer->width() - width, videoContainer->height()));
    connect(list, &QPropertyAnimation::finished, this, [this, folding] {
        // A toggle during the animation has already turned the other way.
        if (_playListFolded != folding)
            return;
        _setFoldImages(folding);
        // The animation changes geometry behind the layout's back. Fixing the width makes the
        // layout arrive at the same end state, so a later relayout does not undo the fold.
        playListContainer->setFixedWidth(folding ? 0 : kPlayListWidth);
    });
    // Each toggle creates new animation objects, which delete themselves when they stop.
    for (QPropertyAnimation *animation : {list, fold, video})
        animation->start(QAbstractAnimation::DeleteWhenStopped);
}
