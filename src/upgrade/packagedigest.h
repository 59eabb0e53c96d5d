#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

class PackageDigestWorker;

// The SHA-256 of the upgrade package, computed on a thread of its own so that the GUI thread never reads the package.
// While the SDK downloads it, follow() reads what has arrived so far into a running digest; when the download ends,
// finish() reads only the tail and answers. A file that shrank or was replaced meanwhile is read again from its start,
// and a followed digest that does not match is confirmed by reading the whole file once more before it counts as a
// mismatch (a downloader that writes out of order then costs a second read, never a false failure). whole() reads a
// file from scratch, whatever was followed (the check right before the installer runs).
//
// Answers arrive on the GUI thread, in request order; an answer to a request made before the last start() or cancel()
// is dropped. Owned by the upgrade controller; GUI thread only. The worker thread ends with the object.
class PackageDigest : public QObject
{
    Q_OBJECT

public:
    // digest: 64 lower-case hex digits, or "error" when the file cannot be read.
    using Answer = std::function<void(const QString &digest)>;

    explicit PackageDigest(QObject *parent = nullptr);
    ~PackageDigest() override;

    // A download of `path` starts: forget what was read of any earlier file.
    void start(const QString &path);
    // More of the download arrived: read it.
    void follow(const QString &path);
    // The download ended: read the rest and answer with the file's digest; a mismatch with `expected` (as compared by
    // `matches`) is checked against a full read before it is answered.
    void finish(const QString &path, const std::function<bool(const QString &)> &matches, Answer answer);
    // Reads the whole file and answers.
    void whole(const QString &path, Answer answer);
    // Drops the answers still due and what was read.
    void cancel();
    // An answer is due.
    bool isBusy() const { return _pending > 0; }

private:
    void _answer(quint64 generation, const Answer &answer, const QString &digest);

    QThread _thread;
    PackageDigestWorker *_worker = nullptr;
    quint64 _generation = 0;
    int _pending = 0;
};
