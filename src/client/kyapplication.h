#pragma once

#include "kymeetingkitconfigs.h"
#include "qtsingleapplication.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class KySchemeReceiver;

// The client's application object. Its constructor decides, through the single-instance base, whether this process
// serves or forwards:
// - a process started with the restart argument "reboot" waits until the previous instance has gone, testing every
//   kRebootPollMs, and then serves;
// - a launch URL given on the command line is handled at once (an external sign-in with a meeting number and a
//   display name while automatic sign-in is off) or 500 ms later, by KySchemeReceiver;
// - the serving instance starts crash reporting and the SDK, connects the tray and language observer, asks the
//   system to stay awake and sets the application font.
// Every instance installs the window kit's log printer and hands each single-instance message to the launch-URL
// handler.
//
// Created once on main's stack; other code reaches it as the application instance. GUI thread only.
class KyApplication : public QtSingleApplication
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language)

public:
    static constexpr int kRebootPollMs = 50;
    static constexpr int kSchemeDelayMs = 500;
    static constexpr int kShutdownDelayMs = 1000;

    // Starts a program detached with its arguments; true when it started. The default is QProcess::startDetached;
    // tests install a recorder. nullptr restores the default.
    using DetachedStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    static void setDetachedStarter(DetachedStarter starter);

    KyApplication(const QString &appId, int &argc, char **argv);
    ~KyApplication() override;

    QString language() const;
    // Locale name -> display name of the supported languages.
    QMap<QString, QString> supportedLanguages() const;

    // Adds (on) or removes the keep-awake flags (KySystemInfo::SystemRequiredFlag values) and applies the whole mask.
    void setSystemRequiredFlag(quint32 flags, bool on);
    quint32 systemRequiredMask() const { return m_systemRequiredMask; }

    // Asks the application to quit and starts this executable again, detached, with "reboot" in front of the other
    // arguments. True when the new process started.
    static bool reboot();

    // Whether the only instance handles a command-line launch URL inside its constructor, before the SDK starts:
    // an external sign-in with a meeting number and a display name while automatic sign-in is not "TRUE".
    static bool handlesAtOnce(const QString &scheme, const QString &autoLoginStatus);

    // The command-line arguments as the process was given them, the program first. The secret values in the
    // process' own argv, which QCoreApplication::arguments reads, are overwritten once the constructor read them.
    static QStringList launchArguments();

    // The launch URL taken from the command line (empty when there was none).
    QString pendingScheme() const { return m_pendingScheme; }
    KyMeetingKitConfigs startupConfigs() const { return m_configs; }

public slots:
    void onSchemeReceived(const QString &scheme);

private:
    void _setUpServingInstance();
    void _onQuit();
    void _onLanguageChanged(const QString &language);
    void updateAppFont();

    QString m_pendingScheme;
    quint32 m_systemRequiredMask = 0;
    KyMeetingKitConfigs m_configs;
    KySchemeReceiver *m_schemeReceiver;
};
