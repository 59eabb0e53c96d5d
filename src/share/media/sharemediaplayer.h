#pragma once

#include "pyxasdkenums.h"
#include "pyxasdkrecords.h"

#include <QStringList>
#include <QWidget>

class KyVideoCell;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class ShareMediaPack;
class ZuZivezoAudioBackground;
class ZuZivezoMediaItem;

// The player window of a media-file share: a playlist on the left, the local view of what is shared (the local
// content video cell for video files, an animated record player for audio files) and a control bar with progress,
// play/pause, previous/next, time, speaker and volume. The SDK decodes the current file and sends it as the
// meeting's content; the player turns the user's actions into content capture of that file and follows the SDK's
// media-file events for play state, time and progress and to move on to the next file.
//
// The owner (the meeting window) listens to mediaAction and releases the player on Close and Unsupported with a
// deferred delete: the player emits them from inside its own handlers.
class ShareMediaPlayer : public QWidget
{
    Q_OBJECT

public:
    using KyMediaFileType = PyxaSDK::KyMediaFileType;
    using KyMediaFileEventType = PyxaSDK::KyMediaFileEventType;
    using KyMediaFileEventArg = PyxaSDK::KyMediaFileEventArg;

    enum Action {
        AddMedia = 0,
        Pause = 2,
        Resume = 3,
        Close = 4,
        Unsupported = 5,
        TypeChanged = 6,
    };
    Q_ENUM(Action)

    // Play states, following the SDK's media-file events.
    enum PlayState { Opened = 0, Playing = 1, Paused = 2, Stopped = 3, Loaded = 4 };
    // What the mouse drags.
    enum DragMode { DragNone = 0, DragWindow = 1, DragProgress = 2, DragVolume = 3 };

    // How long after a switch the content share is (re)started, and after a file's end the next one starts.
    static constexpr int kStartDelayMs = 500;
    static constexpr int kFoldAnimationMs = 100;

    // sharing: content sharing already runs while the player is made.
    explicit ShareMediaPlayer(bool sharing);
    ~ShareMediaPlayer() override;

    // Appends the files; when nothing was current the first new file becomes current and starts.
    void setMediaFiles(const QStringList &files);
    // Puts the files in place of the old ones; the first new file becomes current and starts.
    void replaceMediaFiles(const QStringList &files);
    // Only asks the SDK to pause; the SDK's paused event changes the look.
    void pause();
    // Resumes a paused file, otherwise starts the current (or first) file.
    void resume();

    // "mm:ss" below an hour, else "hh:mm:ss" (milliseconds truncated to seconds).
    static QString timeText(qint64 ms);
    // The bar's gradient: played part up to `ratio`, the rest lighter.
    static QString progressStyleSheet(double ratio, int radius);

    ShareMediaPack *playlist() const { return _pack; }
    QStringList mediaFiles() const;
    int currentIndex() const;
    int playState() const { return _playState; }
    int playMode() const { return _playMode; }
    qint64 duration() const { return _duration; }
    int fileType() const { return _curFileType; }
    float volume() const { return _volume; }
    int volumeLevel() const { return _volumeLevel; }
    bool isMuted() const { return _muted; }
    bool isPlaylistFolded() const { return _playListFolded; }
    int dragMode() const { return _dragMode; }
    KyVideoCell *videoCell() const { return _videoCell; }
    ZuZivezoAudioBackground *audioBackground() const { return _audioBG; }
    QList<ZuZivezoMediaItem *> mediaItems() const { return _mediaItems; }

signals:
    void mediaAction(Action action, KyMediaFileType mediaType);
    void mediaAction(Action action);

public slots:
    void onMediaFileEvent(KyMediaFileEventType mediaType, const KyMediaFileEventArg &arg);
    void onMediaFileStart(bool hasAudio, bool hasVideo);
    void onMediaFileStop(bool hasAudio, bool hasVideo);
    void mediaListChange(bool next, bool previous);
    void mediaAdded(int index, const QString &name);
    void mediaChange(const QString &media);
    void timeChanged(int time);
    void onDeleteMedia(ZuZivezoMediaItem *item);

    void on_maxBtn_clicked();
    void on_closeBtn_clicked();
    void on_addBtn_clicked();
    void on_playModeBtn_clicked();
    void on_deleteBtn_clicked();
    void on_playBtn_clicked();
    void on_micBtn_clicked();
    void on_playListWidget_cellDoubleClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _setupUi();
    void _emitAction(Action action, KyMediaFileType mediaType = PyxaSDK::KyMediaFileType_AUDIO_VIDEO);
    void _startCapture(const QString &path);
    void _scheduleSharing();
    void _showVideo();
    void _showAudio();
    void _updateSelected();
    void _clearMediaItems();
    void _setPlayImages(bool playing);
    void _setPlayModeImages(int mode);
    void _setFoldImages(bool folded);
    void _setSpeakerImage(int level);
    void _resetTimeLabel();
    void _placeFoldButton();
    void _placeTimeLabel();
    void _toggleFold();
    // Knob or slider jumps (press) or follows (move) the cursor inside its bar; returns the new x.
    int _placeOnBar(QWidget *handle, QWidget *bar, int cursorX, bool centre);
    void _applyVolume();
    void _redrawVolumeBar();

    // The form.
    QWidget *titleBarContainer = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *minBtn = nullptr;
    QPushButton *maxBtn = nullptr;
    QPushButton *closeBtn = nullptr;
    QWidget *videoContainer = nullptr;
    QWidget *playListContainer = nullptr;
    QLabel *playListInfoLabel = nullptr;
    QPushButton *addBtn = nullptr;
    QPushButton *playModeBtn = nullptr;
    QPushButton *deleteBtn = nullptr;
    QTableWidget *playListWidget = nullptr;
    QWidget *videoWidget = nullptr;
    QHBoxLayout *videoHorizontalLayout = nullptr;
    ZuZivezoAudioBackground *_audioBG = nullptr;
    QWidget *timeAxisContainer = nullptr;
    QWidget *timeAxis = nullptr;
    QWidget *controlContainer = nullptr;
    QPushButton *playBtn = nullptr;
    QPushButton *preBtn = nullptr;
    QPushButton *nextBtn = nullptr;
    QPushButton *micBtn = nullptr;
    QWidget *volumeAxisContainer = nullptr;
    QWidget *volumeAxis = nullptr;
    QWidget *volumeSlider = nullptr;

    bool _createdDuringShare;
    ShareMediaPack *_pack = nullptr;
    QList<ZuZivezoMediaItem *> _mediaItems;
    KyVideoCell *_videoCell = nullptr; // borrowed from the render manager, never deleted here
    int _playState = Stopped;
    float _volume = 0.5f;
    int _volumeLevel = 1;
    bool _muted = false;
    QWidget *_progressKnob = nullptr;
    QString _durationText;
    QLabel *_timeLabel = nullptr;
    int _playMode = 2;
    bool _playListFolded = false;
    QPushButton *_foldBtn = nullptr;
    int _playListWidth = -1;
    int _dragMode = DragNone;
    QPoint _lastCursor;
    qint64 _duration = 0;
    int _curFileType = PyxaSDK::KyMediaFileType_NOT_PLAYABLE;
};
