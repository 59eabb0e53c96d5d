/*
 * Keeps the interface language, the tray icon with its menu, and the button focus outlines in step
 * for the whole process. The constructor builds the tray, picks a start language and runs it
 * through setUpNewTranslator, the path that a later language event caught by the application-wide
 * event filter also takes. That path resolves the text to a locale name, announces and saves it,
 * rewrites the tray texts and then swaps the translator. The application object has to exist
 * before the first instance() call. Quitting from the tray announces itself through onQuit and
 * then ends the process by signal.
 */
#include "kyapplicationobserver.h"

#include "apppaths.h"
#include "apputils.h"
#include "kycloudconfigpresenter.h"
#include "events/kylangevent.h"
#include "kycreateonce.h"
#include "qtsingleapplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QWidget>

namespace {
const QString kDefaultLocaleName = QStringLiteral("zh_CN");
const QString kLanguageKey = QStringLiteral("Language");
const QString kNoOutline = QStringLiteral("outline:none;");
const QString kTranslationsPrefix = QStringLiteral(":/translations/");
const QString kTrayIcon = QStringLiteral(":/res/SettingsPage/tray.png");
const QString kPrivateTrayIcon = QStringLiteral(":/res/SettingsPage/tray_pri.png");

// The tray texts of each language and the cloud key of its tool tip, by language code.
struct TrayTexts
{
    const char *code;
    const char *exit;
    const char *shown;
    const char *hidden;
    const char *toolTipKey;
};
const TrayTexts kTrayTexts[] = {
    {"zh-hans", "退出", "最小化", "显示主窗口", "appNameCn"},
    {"zh-hant", "退出", "最小化", "顯示主窗口", "appNameTw"},
    {"en-US", "Exit", "Min", "Show main window", "appNameEn"},
    {"en", "Exit", "Min", "Show main window", "appNameEn"},
};

// The result has to equal a code in kTrayTexts, as _refreshTrayTexts looks the row up by it. Every
// locale other than zh_TW and en_US gets the simplified Chinese row.
const char *trayCodeFor(const QString &localeName)
{
    if (localeName == QLatin1String("zh_TW"))
        return "zh-hant";
    if (localeName == QLatin1String("en_US"))
        return "en-US";
    return "zh-hans";
}

// Whole items of the tag only: "zh" or an empty text name no language.
bool matches(const KyLang &language, const QString &text)
{
    return text == language.locale.name() || language.tag.split(QLatin1Char(';')).contains(text);
}

// QSettings can't be copied; returning it by value relies on the object being built directly in
// the caller. A temporary one writes its changes to the file when it is destroyed.
QSettings languageSettings()
{
    return QSettings(AppPaths::registrySettingsFile(AppPaths::urlProtocolRegistryKey()), QSettings::IniFormat);
}

QMutex g_forcedEndMutex;
KyApplicationObserver::ForcedEnd g_forcedEnd;

void endByForce(qint64 pid)
{
    KyApplicationObserver::ForcedEnd function;
    {
        // The lock covers only the copy, so the function runs unlocked and may itself call
        // setForcedEndFunction without a deadlock.
        QMutexLocker lock(&g_forcedEndMutex);
        function = g_forcedEnd;
    }
    if (function) {
        function(pid);
        return;
    }
    // startDetached doesn't wait for the kill command, so the caller may still run a few
    // statements before the signal arrives.
    QProcess::startDetached(QStringLiteral("kill"), {QStringLiteral("-KILL"), QString::number(pid)});
}

// Null when the application object is not a QtSingleApplication or has no living activation
// window; callers have to check.
QWidget *activationWindow()
{
    auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance());
    return app ? app->activationWindow() : nullptr;
}
} // namespace

// An empty function brings back the default, the kill command.
void KyApplicationObserver::setForcedEndFunction(ForcedEnd function)
{
    QMutexLocker lock(&g_forcedEndMutex);
    g_forcedEnd = std::move(function);
}

KyApplicationObserver *KyApplicationObserver::instance()
{
    static QAtomicPointer<KyApplicationObserver> instance;
    return kyCreateOnce(instance, [] { return new KyApplicationObserver; });
}

// The keys go through tr at the time of the call and so depend on the translator installed then.
// Language matching uses only the values, which don't change.
QMap<QString, KyLang> KyApplicationObserver::defaultLanguage()
{
    QMap<QString, KyLang> languages;
    languages.insert(tr("中文（简体）"), {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("1;zh-hans")});
    languages.insert(tr("English"), {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("zh-EN;0;en")});
    languages.insert(tr("中文（繁體）"), {QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("2;zh-hant")});
    return languages;
}

// Turns a tag item or locale name into the locale name: "0" or "en" becomes "en_US", "2" becomes
// "zh_TW". A text that matches no language comes back unchanged, whereas localeNameFor answers
// zh_CN for it.
QString KyApplicationObserver::normalizedLanguage(const QString &language)
{
    QString text = language;
    const QMap<QString, KyLang> languages = defaultLanguage();
    for (const KyLang &lang : languages) {
        if (matches(lang, text))
            text = lang.locale.name();
    }
    return text;
}

QString KyApplicationObserver::localeNameFor(const QString &language)
{
    QString name = kDefaultLocaleName;
    const QMap<QString, KyLang> languages = defaultLanguage();
    for (const KyLang &lang : languages) {
        if (matches(lang, language))
            name = lang.locale.name();
    }
    return name;
}

KyApplicationObserver::KyApplicationObserver() : QObject(nullptr), m_currentLanguage(kDefaultLocaleName)
{
    qRegisterMetaType<Qt::ApplicationState>("Qt::ApplicationState");
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(this);
    if (auto *guiApp = qobject_cast<QGuiApplication *>(app))
        connect(guiApp, &QGuiApplication::applicationStateChanged, this, &KyApplicationObserver::appStateDidChanged);

    // Built before any translator is installed, so the display names are the source texts.
    m_languages = defaultLanguage();
    // Has to come before setUpNewTranslator, which sets texts on the tray icon and both actions
    // through their pointers.
    _setUpTrayIcon();

    QString start = QLocale::system().name();
    {
        const QSettings settings = languageSettings();
        // A saved language wins over the system locale.
        if (settings.contains(kLanguageKey))
            start = settings.value(kLanguageKey).toString();
    }
    qDebug().noquote() << QStringLiteral("locale language - ") + start;

    m_translator = new QTranslator(app);
    // Nobody can be connected to onLanguageChanged yet, so a user of this object reads the start
    // language from currentLanguage.
    setUpNewTranslator(start, false);
}

void KyApplicationObserver::_setUpTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setToolTip(KyCloudConfigPresenter::instance()->value(QStringLiteral("appNameEn")));
    m_trayIcon->setIcon(QIcon(AppUtils::isPrivateBuild() ? kPrivateTrayIcon : kTrayIcon));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The context reason belongs to the menu; any other activation asks for the window.
        if (reason != QSystemTrayIcon::Context)
            emit onActivate();
    });

    m_showAction = new QAction(tr("最小化"), this);
    connect(m_showAction, &QAction::triggered, this, [] {
        if (QWidget *window = activationWindow())
            window->hide();
    });
    m_exitAction = new QAction(tr("退出"), this);
    connect(m_exitAction, &QAction::triggered, this, &KyApplicationObserver::quit);

    m_trayMenu.addAction(m_showAction);
    m_trayMenu.addAction(m_exitAction);
    m_trayIcon->setContextMenu(&m_trayMenu);
    m_trayIcon->show();
}

QString KyApplicationObserver::currentLanguage() const
{
    return m_currentLanguage;
}

QMap<QString, QString> KyApplicationObserver::supportedLanguages() const
{
    QMap<QString, QString> languages;
    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it)
        languages.insert(it->locale.name(), it.key());
    return languages;
}

void KyApplicationObserver::appStateDidChanged(Qt::ApplicationState state)
{
    m_appState = state;
}

void KyApplicationObserver::setUpNewTranslator(const QString &language, bool force)
{
    // Set before getQmFile emits onLanguageChanged, so a directly connected slot that reads
    // currentLanguage gets the new value. The old translator is still installed at that moment.
    m_currentLanguage = normalizedLanguage(language);
    const QString file = getQmFile(m_currentLanguage, force);
    QCoreApplication::removeTranslator(m_translator);
    // If loading fails, the translator stays removed and its texts fall back to the source
    // strings.
    if (m_translator->load(file))
        QCoreApplication::installTranslator(m_translator);
}

// Besides building the path, this announces the language, saves it and refreshes the tray. Saving
// the resolved name also replaces a stored tag item, such as "0", with "en_US". The path has no
// suffix; QTranslator tries ".qm" by itself.
QString KyApplicationObserver::getQmFile(const QString &language, bool force)
{
    const QString name = localeNameFor(language);
    emit onLanguageChanged(name);
    languageSettings().setValue(kLanguageKey, name);
    _refreshTrayTexts(name, _mainWindowShown(force));
    return kTranslationsPrefix + name;
}

// With force, or without an activation window, the answer is true, which selects the minimise text
// for the first action.
bool KyApplicationObserver::_mainWindowShown(bool force) const
{
    const QWidget *window = activationWindow();
    if (!window || force)
        return true;
    return !window->isHidden() && !window->isMinimized();
}

void KyApplicationObserver::_refreshTrayTexts(const QString &localeName, bool mainWindowShown)
{
    const char *code = trayCodeFor(localeName);
    for (const TrayTexts &texts : kTrayTexts) {
        if (qstrcmp(texts.code, code) != 0)
            continue;
        m_exitAction->setText(QString::fromUtf8(texts.exit));
        m_showAction->setText(QString::fromUtf8(mainWindowShown ? texts.shown : texts.hidden));
        m_trayIcon->setToolTip(KyCloudConfigPresenter::instance()->value(QString::fromLatin1(texts.toolTipKey)));
        return;
    }
}

bool KyApplicationObserver::eventFilter(QObject *watched, QEvent *event)
{
    // Focus that comes by anything but Tab adds the no-outline rule, and Tab takes it out again:
    // "color:red;" becomes "color:red;outline:none;" after a click and "color:red;" after Tab. The
    // contains test keeps the rule from piling up.
    if (event->type() == QEvent::FocusIn && watched->inherits("QAbstractButton")) {
        auto *button = static_cast<QAbstractButton *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QString styleSheet = button->styleSheet();
        const bool hidden = styleSheet.contains(kNoOutline);
        if (!hidden && reason != Qt::TabFocusReason)
            button->setStyleSheet(styleSheet + kNoOutline);
        else if (hidden && reason == Qt::TabFocusReason)
            button->setStyleSheet(styleSheet.remove(kNoOutline));
    } else if (event->type() == QEvent::Type(KyLangEvent::EventType)) {
        if (const auto *langEvent = dynamic_cast<const KyLangEvent *>(event))
            setUpNewTranslator(langEvent->language(), true);
    }
    // The base class answers false, so the watched object still receives the event.
    return QObject::eventFilter(watched, event);
}

void KyApplicationObserver::quit()
{
    emit onQuit();
    // Hidden explicitly, because a killed process runs no destructors that would remove the icon.
    m_trayIcon->hide();
    endByForce(QCoreApplication::applicationPid());
}
