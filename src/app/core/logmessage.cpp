#include "logmessage.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

namespace {
constexpr int kLogBufferSize = 500;
std::atomic<KyLogSink> g_sink{nullptr};

// The kept lines and whether the sink writes; the lock also keeps kept lines in order with a flush.
QMutex g_keptMutex;
QByteArrayList g_kept;
bool g_ready = false;

// Whether a character would change how a log line reads without showing itself: control characters (a line break
// starts a forged line), the line and paragraph separators, and the invisible format characters, the direction
// overrides and isolates among them, which turn the rest of a line around.
bool isHidden(QChar c)
{
    const ushort u = c.unicode();
    // Printable ASCII, most of every line, first.
    if (u >= 0x20 && u < 0x7f)
        return false;
    if (u < 0xa0 || u == 0x2028 || u == 0x2029)
        return true;
    return c.category() == QChar::Other_Format;
}

} // namespace

QString KyLog::escapeHidden(const QString &text)
{
    int first = 0;
    while (first < text.size() && !isHidden(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    QString escaped = text.left(first);
    escaped.reserve(text.size() + 16);
    for (int i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isHidden(c))
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

namespace {
// The formatted line, module tag in front; empty when the buffer could not be had.
QByteArray formatLine(const char *module, const char *format, va_list args)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLogBufferSize]);
    if (!buffer)
        return QByteArray();
    const int written = std::vsnprintf(buffer.get(), kLogBufferSize, format ? format : "", args);
    if (written < 0)
        buffer[0] = '\0';
    const QString line = QString::fromUtf8(module ? module : "") + QLatin1Char(' ') +
                         KyLog::escapeHidden(QString::fromUtf8(buffer.get()));
    return line.toUtf8();
}

// Under g_keptMutex.
void flushKept()
{
    KyLogSink sink = g_sink.load(std::memory_order_acquire);
    if (!g_ready || !sink)
        return;
    for (const QByteArray &line : qAsConst(g_kept))
        sink(line.constData());
    g_kept.clear();
}
} // namespace

void KyLog::setSink(KyLogSink sink, bool ready)
{
    QMutexLocker lock(&g_keptMutex);
    g_sink.store(sink, std::memory_order_release);
    g_ready = ready;
    flushKept();
}

void KyLog::setReady()
{
    QMutexLocker lock(&g_keptMutex);
    g_ready = true;
    flushKept();
}

KyLogSink KyLog::sink()
{
    return g_sink.load(std::memory_order_acquire);
}

void logMessage(const char *module, int level, const char *format, ...)
{
    Q_UNUSED(level)
    va_list args;
    va_start(args, format);
    const QByteArray line = formatLine(module, format, args);
    va_end(args);
    if (line.isEmpty())
        return;
    if (KyLogSink sink = KyLog::sink())
        sink(line.constData());
}

void logMessageWhenReady(const char *module, int level, const char *format, ...)
{
    Q_UNUSED(level)
    va_list args;
    va_start(args, format);
    const QByteArray line = formatLine(module, format, args);
    va_end(args);
    if (line.isEmpty())
        return;
    QMutexLocker lock(&g_keptMutex);
    g_kept.append(line);
    flushKept();
}
