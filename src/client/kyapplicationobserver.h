#pragma once

#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QSystemTrayIcon;
class QTranslator;

// A supported UI language: its locale and its tag, the ";"-separated list of the other texts that name it.
struct KyLang
{
    QLocale locale;
    QString tag;
};

// What belongs to the application as a whole rather than to a window: the tray icon and its menu, the UI language
// with its translator and its stored setting ("Language"), the forced quit, and an application-wide event filter
// that shows the focus frame of buttons only when they were reached with the Tab key and that acts on KyLangEvent.
//
// One per process, created on first use (by the application object in a serving instance) and never destroyed.
// Everything runs on the GUI thread except instance(), which may be called from any thread once the object exists.
//
// The "Language" setting lives in the INI file that stands in for the registry location named after the client's
// URL scheme (AppPaths::registrySettingsFile of AppPaths::urlProtocolRegistryKey).
class KyApplicationObserver : public QObject
{
    Q_OBJECT

public:
    // Ends this process by force, given its id. The default runs the system command "kill -KILL <pid>" detached;
    // tests install a recorder. nullptr restores the default.
    using ForcedEnd = std::function<void(qint64 pid)>;
    static void setForcedEndFunction(ForcedEnd function);

    static KyApplicationObserver *instance();

    // The supported languages by display name (the untranslated source texts).
    static QMap<QString, KyLang> defaultLanguage();
    // The locale name a language text stands for: the locale name of the last supported language whose locale name
    // equals the text or whose tag has an item equal to it; "zh_CN" when none does.
    static QString localeNameFor(const QString &language);
    // The text with every supported language that matches it (in display-name order) replacing it by its locale
    // name; a text that matches none stays as it is.
    static QString normalizedLanguage(const QString &language);

    QString currentLanguage() const;
    // Locale name -> display name, one entry per supported language.
    QMap<QString, QString> supportedLanguages() const;
    Qt::ApplicationState applicationState() const { return m_appState; }

    // Switches the UI language: current language, signal, stored setting, tray texts and translator. With force
    // the main window counts as shown for the tray texts.
    void setUpNewTranslator(const QString &language, bool force);

signals:
    void onActivate();
    void onQuit();
    void onLanguageChanged(const QString &language);

public slots:
    void appStateDidChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void quit();

private:
    KyApplicationObserver();

    void _setUpTrayIcon();
    QString getQmFile(const QString &language, bool force);
    void _refreshTrayTexts(const QString &localeName, bool mainWindowShown);
    bool _mainWindowShown(bool force) const;

    Qt::ApplicationState m_appState = Qt::ApplicationActive;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_showAction = nullptr;
    QAction *m_exitAction = nullptr;
    QMenu m_trayMenu;
    QString m_currentLanguage;
    QMap<QString, KyLang> m_languages;
    QTranslator *m_translator = nullptr;
};
