#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVector>
#include <qwindowdefs.h>

// One thing the user can share, a plain copyable value that travels by value in queued signals. Fixed items keep
// their label untranslated in `name`; the chooser translates it when it shows the tile, in its own context.
struct ShareSource
{
    // Screens come from the meeting window, the fixed items from the ShareSource(kind) constructor, application
    // windows from enumerateShareWindows; 0 only while a record is being filled.
    enum ShareSourceKind {
        Screen = 1,
        ScreenRegion = 2,
        Whiteboard = 3,
        MediaFile = 4,
        AppWindow = 5,
        OtherVideoSource = 6,
    };

    ShareSource() = default;
    // A fixed item (kinds 2, 3, 4, 6) with its label and icon; any other kind sets the kind only.
    explicit ShareSource(int kind);

    int kind = 0;
    QString name;
    // Shown instead of `name` when not empty (screens).
    QString title;
    QString iconPath;
    QUrl url;
    quint32 processId = 0;
    // Application windows: the native top-level window.
    WId window = 0;
};
Q_DECLARE_METATYPE(ShareSource)

// Clears `sources` and appends one AppWindow source per shareable top-level window of another program, front to
// back. Reentrant: the selection window runs it on a worker thread too. Never fails; without an X server, or under
// the offscreen platform, the vector stays empty.
void enumerateShareWindows(QVector<ShareSource> &sources);

// The device-type code of a call's device-type name: "" 0, "APP"/"SOFT" 1, "PYXA"/"VIRTUALPYXA" 2, "CONFERENCE" 3,
// "PSTN" 4, "PLINTH" 6, "H323" 7, "MARLO" 8, "ORBIT" 9; names compare case-sensitively and anything else is 0.
int deviceTypeFromString(const QString &type);
