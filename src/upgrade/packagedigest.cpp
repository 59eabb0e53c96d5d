/*
 * Keeps a running SHA-256 of a growing file on a worker thread, so that little is left to read
 * when the download ends. The public methods only queue lambdas to the worker, which runs them in
 * the order they were posted; start() has to come before the follow() calls of a download, and
 * finish() after them. Answers are queued back to the owner's thread with the generation they were
 * asked under, and _answer() drops those whose generation has passed.
 */
#include "packagedigest.h"

#include "dialogcontext.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace {
constexpr qint64 kBlockSize = 1024 * 1024;
const QLatin1String kError("error");

// Device and inode together identify a file whatever its name, so a new file put under the same
// path is noticed.
bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

// Lives on the digest's thread; every member is used there only.
class PackageDigestWorker : public QObject
{
public:
    // Closing the file matters as much as clearing the hash: the next read then opens whatever the
    // path names at that time.
    void reset(const QString &path)
    {
        _file.close();
        _path = path;
        _hash.reset();
        _offset = 0;
        _failed = false;
    }

    // Reads what the file holds beyond what was read. A file replaced under the name or shorter than what was read
    // is a new download: it is read from its start.
    void readAvailable(const QString &path)
    {
        if (path != _path)
            reset(path);
        struct stat named = {};
        // A file that is not there yet is no failure. The digest starts empty and a later call
        // tries again.
        if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
            reset(path);
            return;
        }
        if (_file.isOpen()) {
            struct stat opened = {};
            // The open handle stays on the old file after a replacement, so it is compared with
            // what the name points to now. Size counts too: with 5 MiB already hashed and only 3
            // MiB under the name, the hash covers bytes that are gone and reading restarts at 0.
            if (::fstat(_file.handle(), &opened) != 0 || !sameFile(opened, named) || named.st_size < _offset)
                reset(path);
        }
        if (!_file.isOpen()) {
            _file.setFileName(path);
            if (!_file.open(QIODevice::ReadOnly)) {
                _failed = true;
                return;
            }
        }
        // An earlier failure is not final: each call retries from _offset, which counts just the
        // bytes already hashed.
        _failed = false;
        if (!_file.seek(_offset)) {
            _failed = true;
            return;
        }
        QByteArray block(int(kBlockSize), Qt::Uninitialized);
        for (;;) {
            const qint64 read = _file.read(block.data(), kBlockSize);
            if (read < 0) {
                _failed = true;
                return;
            }
            // Zero means the end of the file for now. The file stays open and the next call goes
            // on from here.
            if (read == 0)
                return;
            _hash.addData(block.constData(), int(read));
            _offset += read;
        }
    }

    QString digest(const QString &path)
    {
        readAvailable(path);
        const QString digest = _failed ? QString(kError) : QString::fromLatin1(_hash.result().toHex());
        // The result is handed out once. Forgetting the path makes a later read of the same file
        // start from its beginning.
        reset(QString());
        return digest;
    }

private:
    QString _path;
    QFile _file;
    QCryptographicHash _hash{QCryptographicHash::Sha256};
    qint64 _offset = 0;
    bool _failed = false;
};

PackageDigest::PackageDigest(QObject *parent) : QObject(parent), _worker(new PackageDigestWorker)
{
    _thread.setObjectName(QStringLiteral("PackageDigest"));
    // Qt moves only objects without a parent to another thread, so the worker has none and is
    // deleted through the thread's finished signal instead.
    _worker->moveToThread(&_thread);
    connect(&_thread, &QThread::finished, _worker, &QObject::deleteLater);
    _thread.start(QThread::LowPriority);
}

PackageDigest::~PackageDigest()
{
    // A read in progress finishes its block loop; the answers it posts go nowhere.
    _thread.quit();
    // The thread object is a member and must not be destroyed while it still runs, so the
    // destructor blocks until the current job is done.
    _thread.wait();
}

void PackageDigest::start(const QString &path)
{
    ++_generation;
    // Answers of the old generation return before the decrement in _answer(), so their count has
    // to be cleared here.
    _pending = 0;
    PackageDigestWorker *worker = _worker;
    QMetaObject::invokeMethod(
        worker, [worker, path] { worker->reset(path); }, Qt::QueuedConnection);
}

void PackageDigest::follow(const QString &path)
{
    PackageDigestWorker *worker = _worker;
    QMetaObject::invokeMethod(
        worker, [worker, path] { worker->readAvailable(path); }, Qt::QueuedConnection);
}

void PackageDigest::finish(const QString &path, const std::function<bool(const QString &)> &matches, Answer answer)
{
    ++_pending;
    PackageDigestWorker *worker = _worker;
    const quint64 generation = _generation;
    QMetaObject::invokeMethod(
        worker,
        [this, worker, path, matches, answer, generation] {
            QString digest = worker->digest(path);
            // The callback runs on the worker thread, so it must not touch GUI objects or
            // unguarded shared data.
            if (!matches(digest))
                digest = DialogContext::fileSha256(path);
            QMetaObject::invokeMethod(
                this, [this, generation, answer, digest] { _answer(generation, answer, digest); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PackageDigest::whole(const QString &path, Answer answer)
{
    ++_pending;
    const quint64 generation = _generation;
    QMetaObject::invokeMethod(
        _worker,
        [this, path, answer, generation] {
            const QString digest = DialogContext::fileSha256(path);
            QMetaObject::invokeMethod(
                this, [this, generation, answer, digest] { _answer(generation, answer, digest); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PackageDigest::cancel()
{
    start(QString());
}

void PackageDigest::_answer(quint64 generation, const Answer &answer, const QString &digest)
{
    // For example, a finish() asked under generation 3 and followed by cancel() comes back when
    // the counter is 4, and is dropped without touching the new count.
    if (generation != _generation)
        return;
    --_pending;
    answer(digest);
}
