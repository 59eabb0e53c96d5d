#pragma once

#include <QObject>
#include <QStringList>

// The media-file player's playlist: full local paths in the order they were added, the current file and the play
// mode. It decides which file comes next or before and announces every change through its three signals; it knows
// nothing of the SDK or of widgets.
class ShareMediaPack : public QObject
{
    Q_OBJECT

public:
    // The play modes. The numbers are the ones the usual multimedia playlists use for these modes, so stored or
    // exchanged values mean the same everywhere; nothing of a multimedia library is used.
    enum PlaybackMode {
        CurrentItemOnce = 0,
        CurrentItemInLoop = 1,
        Sequential = 2,
        Loop = 3,
        Random = 4,
    };
    Q_ENUM(PlaybackMode)

    explicit ShareMediaPack(QObject *parent = nullptr);

    // Appends the paths; when nothing is current the first new one becomes current. An empty list does nothing.
    void addMedia(const QStringList &paths);
    // A negative index counts as 0; an index past the end does nothing.
    void removeMedia(int index);
    // Empties the list and the current file without announcing a change of file.
    void clear();
    // Announces the path (even the same one again) and the new next/previous availability.
    void setCurrentMedia(const QString &path);
    void setPlaybackMode(int mode);

    QString mediaAt(int index) const { return _files.at(index); }
    int indexOf(const QString &path) const;
    int currentIndex() const { return indexOf(_current); }
    int count() const { return _files.size(); }
    QString currentMedia() const { return _current; }
    int playbackMode() const { return _mode; }
    QString nextMedia() const;
    QString previousMedia() const;

signals:
    void mediaListChange(bool next, bool previous);
    void mediaAdded(int index, const QString &name);
    void mediaChange(const QString &media);

public slots:
    void next();
    void previous();

private:
    void _announceList();
    int _randomIndex() const;

    QString _current;
    QStringList _files;
    int _mode = Sequential;
};
