#pragma once

// The client's one logging entry. Lines are handed to the meeting SDK, which owns the log files; the client
// writes none of its own. The SDK adaptor installs the sink when it is created; until then lines are dropped, and
// until the SDK is started the sink drops them.

class QString;

using KyLogSink = void (*)(const char *line);

// Formats like printf into a 500-byte buffer (longer messages are cut at 499 bytes), puts the module tag and one
// space in front and passes the line to the sink. The level is accepted and ignored.
void logMessage(const char *module, int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

// Like logMessage, for the few lines that must not be lost to an early start: the stores open before the SDK that
// writes the log is started. While the logger is not ready (KyLog::setReady) the line is kept, and it is written
// when the logger becomes ready, in order with the other kept lines.
void logMessageWhenReady(const char *module, int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

namespace KyLog {
// Installs the sink that receives every finished line (nullptr drops lines). `ready` says whether lines given to
// it are written now; a sink that is not ready yet (the adaptor's, before the SDK starts) gets the kept lines when
// setReady is called. Safe from any thread.
void setSink(KyLogSink sink, bool ready = true);
KyLogSink sink();
// The sink writes from now on: the kept lines go to it.
void setReady();
// The text as a log line holds it: control characters (line breaks among them), the line and paragraph separators
// and the invisible format characters (direction overrides and isolates, zero-width characters) written as
// "\uXXXX", so that nothing a page or a name carries changes how a line reads.
QString escapeHidden(const QString &text);
} // namespace KyLog
