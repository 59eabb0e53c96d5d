#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

// Facts about the machine (processor, graphics adapters, system product, memory) and the process's keep-awake
// requests. All operations are static.
//
// Sources on Linux: /proc/cpuinfo, /sys/class/drm, /etc/os-release and sysinfo(). Keep-awake requests go to the
// freedesktop screen saver (org.freedesktop.ScreenSaver Inhibit/UnInhibit) on the session bus; without a session
// bus or screen-saver service the requested state is only recorded. The overloads taking paths or names are the
// same rules over given inputs (fixture files in tests).
class KySystemInfo : public QObject
{
    Q_OBJECT

public:
    enum SystemRequiredFlag {
        DisplayRequired = 0x2, // keep the display on
        SystemRequired = 0x4,  // keep the system awake
        ReleaseRequests = 0x8, // release every earlier request; wins over the others
    };
    Q_DECLARE_FLAGS(SystemRequiredFlags, SystemRequiredFlag)

    enum SystemOS {
        SystemOSUnknown = 0,
        // The supported desktop system. Callers treat other values as special platform builds.
        SystemOSDesktop = 3,
    };

    static QString cpuInfo();
    static QString cpuInfo(const QString &cpuinfoPath);
    // Adapter descriptions, each listed once; software renderers (vgem, vkms, anything named Microsoft) left out.
    static QStringList gpuName();
    static QStringList gpuName(const QString &drmClassDir);
    // "<name>-<version>-<kernel release>", from os-release's NAME and VERSION_ID.
    static QString systemProductInfo();
    static QString systemProductInfo(const QString &osReleasePath);
    // "16.00 GB"; "0GB" when the size cannot be read.
    static QString memorySizeDescription();
    static QString memorySizeDescription(quint64 totalBytes);

    static bool enableRenderVideoByTransparent();
    static bool enableRenderVideoByTransparent(const QString &hostName, const QString &cpuName);

    // Replaces the earlier request: ReleaseRequests (with any other flag) or no flag releases, otherwise the
    // display and/or the system are kept awake.
    static void setSystemRequiredFlags(SystemRequiredFlags flags);
    // The request in force now (DisplayRequired and/or SystemRequired, or none), and whether the screen saver
    // holds an inhibition for it.
    static SystemRequiredFlags appliedSystemRequiredFlags();
    static bool isKeepAwakeInhibited();

    static bool isWindows7();
    static bool isSupportDirectRendering();
    static SystemOS systemOS();
    static double systemScaleRatio();
    static bool isIntelCpu();
    static bool isFTCpu();
    static bool isHygonCpu();
    static bool isZhaoXinCpu();
    static bool isWayland();

private:
    explicit KySystemInfo(QObject *parent = nullptr);

    static bool _bSupportDirectRendering;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KySystemInfo::SystemRequiredFlags)
