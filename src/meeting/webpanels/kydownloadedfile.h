#pragma once

#include <QString>

// Where the web panels put files that their pages had downloaded: the name a file may take in a folder, a free name
// beside files of the same name, and replacing a file the user chose to overwrite without losing it on failure.
// Static; any thread (plain file operations).
class KyDownloadedFile
{
public:
    KyDownloadedFile() = delete;

    // The suggested name (without the quotes of a Content-Disposition name) reduced to its last path element ("/"
    // and "\" both separate) and made safe (KyFileName), so a name from the service can never leave the folder it
    // is joined to; when nothing usable is left ("", "." or ".."), the last element of the address's path, made
    // safe the same way; "download" when that is empty too.
    static QString safeFileName(const QString &suggested, const QString &url);
    // The path of a name that nothing in dir has: the name itself when it is free, else the first free of
    // "<stem>(1).<suffix>", "<stem>(2).<suffix>", ... where the suffix is the part after the last "." ("a.b.c" gives
    // "a.b(1).c", "README" gives "README(1)"). Lists the folder once.
    static QString freeName(const QString &dir, const QString &fileName);
    // Puts the content of source at target: moved (rename) or copied (keepSource). An existing target is replaced
    // only once the new content is complete beside it, so on failure both files stay as they were. The result has no
    // execute permission unless the replaced file had it. Returns false on failure; the caller logs.
    static bool replaceFile(const QString &source, const QString &target, bool keepSource);
};
