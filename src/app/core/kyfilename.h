#pragma once

#include <QString>

// The one rule for file names that come from outside (the service, a page, another participant): chat files,
// host-console exports, invitation-code downloads, upgrade packages, snapshots and recordings. A safe name is one
// plain file name that means the same on every file system the client runs on, so what the user is shown is what
// is written, and joined to a folder it stays inside that folder. Static; any thread.
class KyFileName
{
public:
    KyFileName() = delete;

    // Longest safe name, in UTF-8 bytes: within every file system's limit of 255, with room for the "(n)" a free
    // name adds.
    static constexpr int kMaxBytes = 240;

    // The name made safe: every path separator, character Windows reserves (<>:"|?*), control or format character
    // (NUL, line breaks, direction overrides) becomes "_"; leading dots and spaces and trailing dots and spaces go
    // (no hidden file, nothing Windows would silently cut, never "." or ".."); a device name Windows reserves (CON,
    // NUL, COM1, ... also with an extension) gets a leading "_"; a name over kMaxBytes is cut before its extension
    // on a character boundary. `fallback` when nothing is left (itself made safe). Applying it twice changes
    // nothing.
    static QString safe(const QString &name, const QString &fallback = QStringLiteral("download"));
    // Whether the name is already safe (and not empty): for names that must be taken as they are or refused.
    static bool isSafe(const QString &name);
    // The path of the safe form of `name` inside `dir` (the folder's path cleaned, "/" between); its file name is
    // always safe(name, fallback). Empty for an empty folder, which would mean the working folder.
    static QString pathInside(const QString &dir, const QString &name,
                              const QString &fallback = QStringLiteral("download"));
};
