/*
 * Keeps an ordered list of file paths and works out the neighbour of the current one for the
 * chosen play mode. The current file is held as a path, not an index, so currentIndex() searches
 * the list on each call. nextMedia() and previousMedia() just compute; next(), previous() and the
 * list edits other than clear() hand a change of file to setCurrentMedia(), which announces the
 * file first and then whether it has neighbours.
 */
#include "sharemediapack.h"

#include <QRandomGenerator>
#include <QUrl>

ShareMediaPack::ShareMediaPack(QObject *parent) : QObject(parent) {}

int ShareMediaPack::indexOf(const QString &path) const
{
    if (path.isEmpty())
        return -1;
    return _files.indexOf(path);
}

int ShareMediaPack::_randomIndex() const
{
    return int(QRandomGenerator::global()->bounded(quint32(_files.size())));
}

QString ShareMediaPack::nextMedia() const
{
    const int current = currentIndex();
    switch (_mode) {
    case CurrentItemInLoop:
        return _current;
    case Random:
        return _files.isEmpty() ? QString() : _files.at(_randomIndex());
    // With no current file the index is -1, so the sum gives 0 and the loop starts at the first
    // file; from the last of three, (2 + 1) % 3 gives 0 as well.
    case Loop:
        return _files.isEmpty() ? QString() : _files.at((current + 1) % _files.size());
    default:
        if (current < 0 || current == _files.size() - 1)
            return QString();
        return _files.at(current + 1);
    }
}

QString ShareMediaPack::previousMedia() const
{
    const int current = currentIndex();
    switch (_mode) {
    case CurrentItemInLoop:
        return _current;
    case Random:
        return current < 0 ? QString() : _files.at(_randomIndex());
    case Loop:
        if (current < 0)
            return QString();
        return _files.at(current == 0 ? _files.size() - 1 : current - 1);
    default:
        return current < 1 ? QString() : _files.at(current - 1);
    }
}

void ShareMediaPack::next()
{
    const QString media = nextMedia();
    if (!media.isEmpty())
        setCurrentMedia(media);
}

void ShareMediaPack::previous()
{
    const QString media = previousMedia();
    if (!media.isEmpty())
        setCurrentMedia(media);
}

void ShareMediaPack::_announceList()
{
    emit mediaListChange(!nextMedia().isEmpty(), !previousMedia().isEmpty());
}

void ShareMediaPack::setCurrentMedia(const QString &path)
{
    _current = path;
    // A slot may empty the list while it handles this signal; the announcement below runs
    // afterwards and reads the list as it then stands.
    emit mediaChange(path);
    _announceList();
}

void ShareMediaPack::setPlaybackMode(int mode)
{
    _mode = mode;
    _announceList();
}

void ShareMediaPack::addMedia(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const int first = _files.size();
    for (int i = 0; i < paths.size(); ++i) {
        _files.append(paths.at(i));
        emit mediaAdded(first + i, QUrl::fromLocalFile(paths.at(i)).fileName());
    }
    if (_current.isEmpty())
        setCurrentMedia(_files.at(first));
    _announceList();
}

void ShareMediaPack::removeMedia(int index)
{
    index = qMax(index, 0);
    if (index >= _files.size())
        return;
    if (_files.size() == 1) {
        _files.removeAt(index);
        setCurrentMedia(QString());
        return;
    }
    // Taken before the removal, because afterwards the search could miss the removed path.
    const int current = currentIndex();
    _files.removeAt(index);
    if (index != current) {
        _announceList();
        return;
    }
    const int remaining = _files.size();
    QString replacement;
    switch (_mode) {
    case Random:
        replacement = _files.at(_randomIndex());
        break;
    case CurrentItemInLoop:
        break;
    // The file after the removed one has moved into its index. Removing index 2 of three leaves
    // two files, and 2 % 2 wraps to the first.
    case Loop:
        replacement = _files.at(current % remaining);
        break;
    default:
        if (current < remaining)
            replacement = _files.at(current);
        break;
    }
    setCurrentMedia(replacement);
}

void ShareMediaPack::clear()
{
    _current = QString();
    _files.clear();
    emit mediaListChange(false, false);
}
