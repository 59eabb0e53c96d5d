/*
 * Runs the observer singleton in a live QApplication and checks what it leaves behind: the tray
 * menu and tool tip, the active translation, the language saved in settings and the style sheets
 * of focused buttons. The observer is shared by the tests, so what one changes is seen by the
 * next. Qt Test runs the slots in declaration order, which gives the start-up check its untouched
 * state, while the language test puts English back before each row. main() fixes the environment
 * before the application object exists, because the expected start language comes from it.
 */
#include "kytest.h"

#include "apppaths.h"
#include "kyapplicationobserver.h"
#include "kycloudconfigpresenter.h"
#include "events/kylangevent.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>

// Tray, language and focus frames on a system whose language is English and with nothing stored yet.
namespace {
QSystemTrayIcon *trayIcon()
{
    return KyApplicationObserver::instance()->findChild<QSystemTrayIcon *>();
}

// Reads the saved value through a QSettings of its own, so the tests compare what was stored and
// not what currentLanguage() reports. A missing key gives an empty string.
QString storedLanguage()
{
    return QSettings(AppPaths::registrySettingsFile(AppPaths::urlProtocolRegistryKey()), QSettings::IniFormat)
        .value(QStringLiteral("Language"))
        .toString();
}

// translate() hands back the source text when no installed translator knows it, so the result
// tells whether the English translation is active.
QString translated(const char *source)
{
    return QCoreApplication::translate("KyApplicationObserver", source);
}
} // namespace

class TestKyApplicationObserver : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay the first slot: languageEventSwitches() stores other languages, after which the
    // values checked here no longer hold.
    void startsFromTheSystemLanguage()
    {
        KyApplicationObserver *observer = KyApplicationObserver::instance();
        QCOMPARE(observer->currentLanguage(), QStringLiteral("en_US"));
        QCOMPARE(storedLanguage(), QStringLiteral("en_US"));
        QVERIFY(
            QFileInfo(AppPaths::registrySettingsFile(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\vantor")))
                .exists());

        const QList<QAction *> actions = trayIcon()->contextMenu()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Min"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Exit"));
        QCOMPARE(trayIcon()->toolTip(), KyCloudConfigPresenter::instance()->value(QStringLiteral("appNameEn")));
        // An icon cannot show on a desktop without a tray, so visibility counts only where a tray
        // exists.
        QVERIFY(trayIcon()->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable());
        QCOMPARE(translated("退出"), QStringLiteral("Exit"));

        const QMap<QString, QString> expected{{QStringLiteral("en_US"), QStringLiteral("English")},
                                              {QStringLiteral("zh_CN"), QStringLiteral("中文（简体）")},
                                              {QStringLiteral("zh_TW"), QStringLiteral("中文（繁體）")}};
        QCOMPARE(observer->supportedLanguages(), expected);
    }

    // Texts name a language by its locale name or by a whole item of its tag, letter case included.
    void languageEventSwitches_data()
    {
        // text is what the event carries, current is what currentLanguage() gives afterwards, and
        // locale is what the signal and the settings carry. The last two differ when no language
        // matches: current keeps the text as it came, while locale falls back to zh_CN.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("locale");

        QTest::newRow("zh-hant") << "zh-hant"
                                 << "zh_TW"
                                 << "zh_TW";
        QTest::newRow("en") << "en"
                            << "en_US"
                            << "en_US";
        QTest::newRow("zh-hans") << "zh-hans"
                                 << "zh_CN"
                                 << "zh_CN";
        // The digits work as items too: 0 is English, 1 simplified and 2 traditional Chinese.
        QTest::newRow("2") << "2"
                           << "zh_TW"
                           << "zh_TW";
        QTest::newRow("0") << "0"
                           << "en_US"
                           << "en_US";
        QTest::newRow("1") << "1"
                           << "zh_CN"
                           << "zh_CN";
        QTest::newRow("zh-EN") << "zh-EN"
                               << "en_US"
                               << "en_US";
        QTest::newRow("locale name") << "zh_TW"
                                     << "zh_TW"
                                     << "zh_TW";
        QTest::newRow("zh is no item") << "zh"
                                       << "zh"
                                       << "zh_CN";
        QTest::newRow("empty") << ""
                               << ""
                               << "zh_CN";
        QTest::newRow("part of an item") << "hant"
                                         << "hant"
                                         << "zh_CN";
        QTest::newRow("other case") << "ZH-HANT"
                                    << "ZH-HANT"
                                    << "zh_CN";
        QTest::newRow("unsupported") << "de_DE"
                                     << "de_DE"
                                     << "zh_CN";
    }

    void languageEventSwitches()
    {
        QFETCH(QString, text);
        QFETCH(QString, current);
        QFETCH(QString, locale);
        KyApplicationObserver *observer = KyApplicationObserver::instance();
        // Gives each row the same start. It comes before the spy, so a signal sent by this call is
        // not counted; the rows for English then show that an event naming the language already in
        // use still signals once.
        observer->setUpNewTranslator(QStringLiteral("en_US"), true);
        QSignalSpy changed(observer, &KyApplicationObserver::onLanguageChanged);

        // postEvent() takes ownership, so the event must be on the heap. It is delivered when the
        // event loop next runs, here inside QTRY_COMPARE.
        QCoreApplication::postEvent(qApp, new KyLangEvent(text));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), locale);
        QCOMPARE(observer->currentLanguage(), current);
        QCOMPARE(storedLanguage(), locale);

        // The menu has just two wordings: zh_TW shows the same source texts as zh_CN, although its
        // tool tip has an entry of its own.
        const bool english = locale == QLatin1String("en_US");
        const QList<QAction *> actions = trayIcon()->contextMenu()->actions();
        QCOMPARE(actions.at(1)->text(), english ? QStringLiteral("Exit") : QStringLiteral("退出"));
        QCOMPARE(actions.at(0)->text(), english ? QStringLiteral("Min") : QStringLiteral("最小化"));
        const QString toolTipKey = locale == QLatin1String("zh_TW")   ? QStringLiteral("appNameTw")
                                   : locale == QLatin1String("zh_CN") ? QStringLiteral("appNameCn")
                                                                      : QStringLiteral("appNameEn");
        QCOMPARE(trayIcon()->toolTip(), KyCloudConfigPresenter::instance()->value(toolTipKey));
        // The translator follows: the English text only while English is on.
        QCOMPARE(translated("退出"), english ? QStringLiteral("Exit") : QStringLiteral("退出"));
    }

    void localeNameOfAText_data()
    {
        // Covers the two static steps without an event: "zh-hans" is normalized to zh_CN, while
        // "zh" passes through unchanged and only localeNameFor() turns it into zh_CN.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("locale");
        QTest::newRow("en") << "en"
                            << "en_US"
                            << "en_US";
        QTest::newRow("zh-hans") << "zh-hans"
                                 << "zh_CN"
                                 << "zh_CN";
        QTest::newRow("zh") << "zh"
                            << "zh"
                            << "zh_CN";
        QTest::newRow("empty") << ""
                               << ""
                               << "zh_CN";
        QTest::newRow("C") << "C"
                           << "C"
                           << "zh_CN";
    }

    void localeNameOfAText()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QFETCH(QString, locale);
        QCOMPARE(KyApplicationObserver::normalizedLanguage(text), normalized);
        QCOMPARE(KyApplicationObserver::localeNameFor(text), locale);
    }

    // A button reached with the mouse hides its focus frame ("outline:none;" appended once); reached with Tab it
    // shows it again (every occurrence removed). Other widgets are left alone.
    void focusFrameOnlyForTab_data()
    {
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("none") << QString();
        QTest::newRow("declarations") << QStringLiteral("color:red;");
    }

    void focusFrameOnlyForTab()
    {
        QFETCH(QString, styleSheet);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *button = new QPushButton(QStringLiteral("a"), &window);
        auto *other = new QPushButton(QStringLiteral("b"), &window);
        auto *edit = new QLineEdit(&window);
        layout->addWidget(button);
        layout->addWidget(other);
        layout->addWidget(edit);
        button->setStyleSheet(styleSheet);
        window.show();
        // hasFocus() is true only in the active window, so the window has to be active before
        // focus is moved.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Moves focus away first, because setting it on a widget that already has it sends no
        // focus event. Without the detour the repeated calls below would test nothing.
        const auto focus = [&](QWidget *widget, Qt::FocusReason reason) {
            other->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(other->hasFocus());
            widget->setFocus(reason);
            QTRY_VERIFY(widget->hasFocus());
        };
        // For the second row this is "color:red;outline:none;"; with no sheet it is the appended
        // declaration alone.
        const QString hidden = styleSheet + QStringLiteral("outline:none;");
        focus(button, Qt::MouseFocusReason);
        QCOMPARE(button->styleSheet(), hidden);
        focus(button, Qt::MouseFocusReason);
        QCOMPARE(button->styleSheet(), hidden);
        focus(button, Qt::TabFocusReason);
        QCOMPARE(button->styleSheet(), styleSheet);
        focus(button, Qt::TabFocusReason);
        QCOMPARE(button->styleSheet(), styleSheet);
        // A shortcut is not Tab, so the frame is hidden just as with the mouse.
        focus(button, Qt::ShortcutFocusReason);
        QCOMPARE(button->styleSheet(), hidden);

        // A line edit takes focus the same way but is no button, so its empty sheet must stay
        // empty.
        focus(edit, Qt::MouseFocusReason);
        QCOMPARE(edit->styleSheet(), QString());
    }
};

int main(int argc, char **argv)
{
    KyTest::isolateEnvironment();
    // The system language the observer starts from when nothing is stored.
    qputenv("LANG", "en_US.UTF-8");
    // Qt looks at LC_ALL and LC_NUMERIC ahead of LANG for the system locale's name, so either one
    // left over from the shell would override the value set above.
    qunsetenv("LC_ALL");
    qunsetenv("LC_NUMERIC");
    QApplication app(argc, argv);
    KyResources::init();
    TestKyApplicationObserver tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kyapplicationobserver.moc"
