#pragma once

#include <QObject>
#include <QString>

// Registers the resource packs (".rcc" files beside the executable) into Qt's resource system under the root, so
// their paths read like those of the built-in bundle. Registration is not counted: the first register of a pack
// makes it available, the first unregister removes it for every user. GUI thread only.
class KyResourceManager : public QObject
{
    Q_OBJECT

public:
    // False for an empty name, a pack already registered, or a file Qt cannot register (which may be retried).
    static bool registerResource(const QString &name);
    // False for an empty name or a pack not registered here; otherwise Qt's answer.
    static bool unregisterResource(const QString &name);

private:
    explicit KyResourceManager(QObject *parent = nullptr);
    // "<application dir>/bin/<name>" when that file exists, else "<application dir>/<name>".
    static QString _rccFilepath(const QString &name);
};
