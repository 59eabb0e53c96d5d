#include "sharesource.h"

#include "sharewindowinfo.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
struct FixedItem
{
    int kind;
    const char *name;
    const char *iconPath;
};

// The labels are translated by the chooser's tiles, in their own context.
constexpr FixedItem kFixedItems[] = {
    {ShareSource::ScreenRegion, QT_TRANSLATE_NOOP("KyShareSelectionCell", "屏幕的部分区域"),
     ":/res/meeting/regionCapture.png"},
    {ShareSource::Whiteboard, QT_TRANSLATE_NOOP("KyShareSelectionCell", "白板"), ":/res/whiteboard/white_icon.png"},
    {ShareSource::MediaFile, QT_TRANSLATE_NOOP("KyShareSelectionCell", "音视频文件"),
     ":/res/meeting/share_mediaFile.png"},
    {ShareSource::OtherVideoSource, QT_TRANSLATE_NOOP("KyShareSelectionCell", "其他视频源"),
     ":/res/meeting/share_otherMediaFile.png"},
};

struct DeviceType
{
    const char *name;
    int code;
};

// Compared in this order; the first match wins. Code 5 is never produced.
constexpr DeviceType kDeviceTypes[] = {
    {"CONFERENCE", 3}, {"PYXA", 2}, {"VIRTUALPYXA", 2}, {"PSTN", 4},  {"APP", 1},
    {"SOFT", 1},       {"H323", 7}, {"MARLO", 8},       {"ORBIT", 9}, {"PLINTH", 6},
};
} // namespace

// Queued signals carry sources by value.
static void registerShareSourceType()
{
    qRegisterMetaType<ShareSource>("ShareSource");
    qRegisterMetaType<QVector<ShareSource>>("QVector<ShareSource>");
}
Q_CONSTRUCTOR_FUNCTION(registerShareSourceType)

ShareSource::ShareSource(int kind) : kind(kind), title(QLatin1String(""))
{
    for (const FixedItem &item : kFixedItems) {
        if (item.kind == kind) {
            name = QString::fromUtf8(item.name);
            iconPath = QString::fromLatin1(item.iconPath);
            break;
        }
    }
}

void enumerateShareWindows(QVector<ShareSource> &sources)
{
    sources.clear();
    // A client on the offscreen platform has no place among the server's windows (its tests may still name one).
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const quint32 currentProcess = quint32(QCoreApplication::applicationPid());
    for (const ShareWindowInfo &window : readTopLevelWindows()) {
        if (!isShareableWindow(window, currentProcess))
            continue;
        ShareSource source;
        source.kind = ShareSource::AppWindow;
        source.name = window.title;
        source.processId = window.processId;
        source.window = window.window;
        sources.append(source);
    }
}

int deviceTypeFromString(const QString &type)
{
    if (type.isEmpty())
        return 0;
    for (const DeviceType &entry : kDeviceTypes) {
        if (type == QLatin1String(entry.name))
            return entry.code;
    }
    return 0;
}
