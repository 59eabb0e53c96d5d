#pragma once

// Keeps the client's log lines for a test to read back. Install captureLine as the logger's sink
// (KyLog::setSink(&KyLogCapture::captureLine)); the lines stay until clear(). The client logs from worker threads
// too, so every call is safe from any thread.

#include <QByteArray>
#include <QList>
#include <QStringList>

class KyLogCapture
{
public:
    KyLogCapture() = delete;

    // The sink: keeps one finished line.
    static void captureLine(const char *line);
    // The kept lines, in the order they were logged, as text (UTF-8).
    static QStringList lines();
    // The kept lines as the bytes the logger handed over.
    static QList<QByteArray> rawLines();
    static void clear();
};
