/*
 * Guards two parallel lists, raw bytes and decoded text, with one mutex, so the entries at one
 * index belong to the same line; readers get copies.
 */
#include "kylogcapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Store
{
    QMutex mutex;
    QList<QByteArray> raw;
    QStringList text;
};

Store &store()
{
    static Store kept;
    return kept;
}
} // namespace

void KyLogCapture::captureLine(const char *line)
{
    Store &kept = store();
    const QByteArray bytes(line);
    const QString text = QString::fromUtf8(bytes);
    // Decoding is done before locking, so logging threads hold each other up only for the two
    // appends.
    QMutexLocker lock(&kept.mutex);
    kept.raw.append(bytes);
    kept.text.append(text);
}

QStringList KyLogCapture::lines()
{
    Store &kept = store();
    QMutexLocker lock(&kept.mutex);
    return kept.text;
}

QList<QByteArray> KyLogCapture::rawLines()
{
    Store &kept = store();
    QMutexLocker lock(&kept.mutex);
    return kept.raw;
}

void KyLogCapture::clear()
{
    Store &kept = store();
    QMutexLocker lock(&kept.mutex);
    kept.raw.clear();
    kept.text.clear();
}
