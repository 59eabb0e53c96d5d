#pragma once

#include "pyxasdkenums.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTableWidget;
class QPushButton;

// The player window of a media-file share: the files to play, one after another, with add, play/pause and close.
// The SDK decodes each file and sends it as the meeting's content; the player turns the user's actions into content
// capture of the current file and tells the meeting window through mediaAction.
//
// The first file played opens the content channel when none is open.
//
// Stand-in of the content-sharing subsystem: a plain list and three buttons; no local view of the shared video, no
// progress, seeking, volume or play modes, and the next file starts only when the user picks it.
class ShareMediaPlayer : public QWidget
{
    Q_OBJECT

public:
    using KyMediaFileType = PyxaSDK::KyMediaFileType;

    enum Action {
        AddMedia = 0,
        Pause = 2,
        Resume = 3,
        Close = 4,
        Unsupported = 5,
        TypeChanged = 6,
    };
    Q_ENUM(Action)

    // sharing: content sharing already runs while the player is made.
    explicit ShareMediaPlayer(bool sharing);
    ~ShareMediaPlayer() override;

    // Appends the files; when nothing was current the first new file becomes current and starts.
    void setMediaFiles(const QStringList &files);
    // Puts the files in place of the old ones; the first new file becomes current and starts.
    void replaceMediaFiles(const QStringList &files);
    void pause();
    // Resumes a paused file, otherwise starts the current (or first) file.
    void resume();

    QStringList mediaFiles() const { return _files; }
    int currentIndex() const { return _current; }
    int playState() const { return _playState; }

signals:
    void mediaAction(Action action, KyMediaFileType mediaType);
    void mediaAction(Action action);

public slots:
    void on_closeBtn_clicked();
    void on_addBtn_clicked();
    void on_playBtn_clicked();
    void on_playListWidget_cellDoubleClicked(int row, int column);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void _startCurrent();
    void _emitAction(Action action);
    void _refreshPlayButton();

    // Play states: 1 playing, 2 paused, 3 stopped.
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;
    static constexpr int kStopped = 3;

    bool _createdDuringShare;
    QStringList _files;
    int _current = -1;
    int _playState = kStopped;
    QLabel *_titleLabel = nullptr;
    QTableWidget *_playList = nullptr;
    QPushButton *_playBtn = nullptr;
};
