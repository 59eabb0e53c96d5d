// The login menu against the real cloud-configuration presenter (configuration results pushed into it as the SDK
// would deliver them), its placement under the anchor, and the placeholder login window that carries it: each entry
// opens its dialog modally, and each dialog closes.

#include "aboutdialog.h"
#include "dialogcontext.h"
#include "kycloudconfigpresenter.h"
#include "kyhdpiscaling.h"
#include "kylogcapture.h"
#include "kytest.h"
#include "loginmenu.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "modalrunner.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "serverconfigdialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QWidgetAction>

namespace {
// These are the texts shown while no translator is installed. The tests look entries up by them,
// so a changed source text has to be changed here too.
const QString kAbout = QStringLiteral("关于");
const QString kServer = QStringLiteral("设置服务器");
const QString kProxy = QStringLiteral("设置代理");

// Reads the menu as the user sees it, from the label inside each QWidgetAction and not from
// QAction::text(). An action without such a label yields "?" instead of being skipped, so an
// unexpected item makes the list comparison fail.
QStringList entries(const LoginMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.menu()->actions()) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        auto *label = widgetAction ? qobject_cast<QLabel *>(widgetAction->defaultWidget()) : nullptr;
        texts << (label ? label->text() : QStringLiteral("?"));
    }
    return texts;
}

// Finds the first entry whose label shows exactly this text, or returns nullptr when there is
// none. Every action in the menu has to be a QWidgetAction, because the result of that cast is
// used at once.
QAction *entry(const LoginMenu &menu, const QString &text)
{
    for (QAction *action : menu.menu()->actions()) {
        if (auto *label = qobject_cast<QLabel *>(qobject_cast<QWidgetAction *>(action)->defaultWidget());
            label && label->text() == text)
            return action;
    }
    return nullptr;
}

// A configuration result of the service carrying the two switches.
void serviceSends(const QString &about, const QString &server)
{
    // The switches travel as text, not as JSON booleans, which lets the tests send "True" or
    // "TRUE" and see that they do not count as on.
    const QJsonObject ui{{QStringLiteral("showMineAbout"), about}, {QStringLiteral("showServerConfig"), server}};
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Clicks a button found by its object name. A missing button fails the test with that name as the
// message, but QVERIFY2 returns only from this helper, so the caller's code still runs on.
void clickChild(QWidget *parent, const char *name)
{
    auto *button = parent->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

// The presenter is one shared object that outlives the menus, while each test builds its own menu
// or window. Switch changes reach a menu through the presenter, except where a test calls the menu
// directly.
class TestLoginMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KyCloudConfigPresenter::instance();
        // The adaptor installs its own sink when it is created (through the presenter above).
        KyLog::setSink(&KyLogCapture::captureLine);
    }

    // Switches sent by one test stay in the shared presenter, so both are turned on again before
    // each test. A menu built afterwards starts with its three entries.
    void init() { serviceSends(QStringLiteral("true"), QStringLiteral("true")); }

    void entriesFollowTheSwitches()
    {
        // The anchor is a child of owner but lives on the stack. Declared later, it is destroyed
        // first and leaves owner's child list, so owner does not delete it a second time.
        QWidget owner;
        QPushButton anchor(&owner);
        LoginMenu menu(&owner, &anchor);
        QCOMPARE(menu.menu()->parent(), &owner);
        QCOMPARE(entries(menu), QStringList({kAbout, kServer, kProxy}));

        // A QPointer becomes null when its object is deleted, which is how the checks below tell
        // an action taken out of the menu from a destroyed one.
        QPointer<QAction> about = entry(menu, kAbout);
        serviceSends(QStringLiteral("false"), QStringLiteral("false"));
        QCOMPARE(entries(menu), QStringList({kProxy}));
        // Taken out of the menu, not deleted: the menu still owns it.
        QVERIFY(about);
        QCOMPARE(about->parent(), menu.menu());

        // The entries come back one at a time to check their places: About goes in front of the
        // proxy entry, and the server entry then goes between the two, not at the end.
        serviceSends(QStringLiteral("true"), QStringLiteral("false"));
        QCOMPARE(entries(menu), QStringList({kAbout, kProxy}));
        serviceSends(QStringLiteral("true"), QStringLiteral("true"));
        QCOMPARE(entries(menu), QStringList({kAbout, kServer, kProxy}));
        // The opposite case: About is missing while the server entry is present, and it must still
        // return to the first place.
        serviceSends(QStringLiteral("false"), QStringLiteral("true"));
        serviceSends(QStringLiteral("true"), QStringLiteral("true"));
        QCOMPARE(entries(menu), QStringList({kAbout, kServer, kProxy}));
        // Showing an entry again builds a new action, so a pointer kept from before the switch
        // went off does not refer to the entry now in the menu.
        QVERIFY(entry(menu, kAbout) != about);

        // "true" again (the presenter passes no unchanged key, so tell the menu directly): no entry twice.
        menu.onCloudConfigChanged({{QStringLiteral("showMineAbout"), QStringLiteral("true")},
                                   {QStringLiteral("showServerConfig"), QStringLiteral("true")},
                                   {QStringLiteral("showChat"), QStringLiteral("false")}});
        QCOMPARE(entries(menu), QStringList({kAbout, kServer, kProxy}));

        // Only the exact text "true" shows an entry.
        serviceSends(QStringLiteral("True"), QString());
        QCOMPARE(entries(menu), QStringList({kProxy}));
    }

    void builtWithTheSwitchesOff()
    {
        // The switches are sent before the menu exists, so it has to take them from the
        // presenter's stored state while it is built. "TRUE" counts as off, which leaves the proxy
        // entry alone.
        serviceSends(QStringLiteral("false"), QStringLiteral("TRUE"));
        QWidget owner;
        LoginMenu menu(&owner, nullptr);
        QCOMPARE(entries(menu), QStringList({kProxy}));
        serviceSends(QStringLiteral("false"), QStringLiteral("true"));
        QCOMPARE(entries(menu), QStringList({kServer, kProxy}));
    }

    void entriesEmitTheirSignals()
    {
        QWidget owner;
        LoginMenu menu(&owner, nullptr);
        QSignalSpy about(&menu, &LoginMenu::sigAboutActionTriggered);
        QSignalSpy server(&menu, &LoginMenu::sigSetServerActionTriggered);
        QSignalSpy proxy(&menu, &LoginMenu::sigSetProxyActionTriggered);
        entry(menu, kServer)->trigger();
        entry(menu, kProxy)->trigger();
        QCOMPARE(server.size(), 1);
        // The signal passes on the checked flag of QAction::triggered, which is false for an
        // action that is not checkable.
        QCOMPARE(server.at(0).at(0).toBool(), false);
        QCOMPARE(proxy.size(), 1);
        QCOMPARE(about.size(), 0);
    }

    void shadowOnlyWithComposition_data()
    {
        QTest::addColumn<bool>("composed");
        QTest::newRow("composed") << true;
        QTest::newRow("plain") << false;
    }

    void shadowOnlyWithComposition()
    {
        QFETCH(bool, composed);
        // The setting has to be made before the menu is built, since the checks expect the look
        // that was chosen during construction.
        KyHDPIScaling::setWMCompositionEnable(composed);
        QWidget owner;
        LoginMenu menu(&owner, nullptr);
        // An invalid QVariant removes a dynamic property. This is done before the first check,
        // because a failing check leaves the function and would otherwise let the setting reach
        // later tests.
        qApp->setProperty("__vantor_wm_compose", QVariant());
        QCOMPARE(menu.menu()->testAttribute(Qt::WA_TranslucentBackground), composed);
        QCOMPARE(menu.menu()->graphicsEffect() != nullptr, composed);
        QVERIFY(menu.menu()->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(menu.menu()->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        QCOMPARE(menu.menu()->styleSheet().contains(QLatin1String("margin: 5px")), composed);
    }

    void entriesFollowTheLanguage()
    {
        QWidget owner;
        LoginMenu menu(&owner, nullptr);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        // The texts may change only once the event loop has delivered the language change, so the
        // comparison is repeated while events are processed instead of being made once.
        QTRY_COMPARE(entries(menu), QStringList({"About", "Setup server", "Setup Proxy"}));
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE(entries(menu), QStringList({kAbout, kServer, kProxy}));
    }

    void opensCentredUnderTheAnchor()
    {
        QWidget owner;
        owner.resize(400, 300);
        owner.move(500, 300);
        QPushButton anchor(&owner);
        // The anchor is kept narrow so that the menu is wider than it and has to start to its
        // left. Its height of 16 is the 16 in the expected position below.
        anchor.setGeometry(100, 20, 20, 16);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        LoginMenu menu(&owner, &anchor);
        const QPoint anchorTopLeft = anchor.mapToGlobal(QPoint(0, 0));
        // The popup is asked for at the anchor's own corner, so a menu that ends up elsewhere has
        // moved itself while being shown.
        menu.menu()->popup(anchorTopLeft);
        QTRY_VERIFY(menu.menu()->isVisible());
        const int width = menu.menu()->width();
        QVERIFY(width > anchor.width());
        // Centres the menu on the anchor and lets it overlap the lower edge by 2 pixels. With the
        // anchor at x 600 and a menu 120 wide, x is 600 - 60 + 10 = 550; an anchor top of 320
        // gives y 334. The cast drops a half pixel left by an odd width.
        QCOMPARE(menu.menu()->pos(),
                 QPoint(int(anchorTopLeft.x() - width * 0.5 + anchor.width() * 0.5), anchorTopLeft.y() + 16 - 2));
        QVERIFY(menu.menu()->x() < anchorTopLeft.x());
        menu.menu()->hide();
    }

    void loginWindowOpensEachDialogModally()
    {
        LoginWindow window(0, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("bt_more"))->menu(), window.loginMenu()->menu());

        // Set server: OK tells the owner, then the dialog closes.
        int okSignals = 0;
        {
            // trigger() returns only after the modal dialog has closed, so the watcher must exist
            // beforehand: its callback runs while the dialog is open and presses the button that
            // ends it.
            ModalWatcher watcher([&okSignals](QWidget *modal) {
                auto *dialog = qobject_cast<ServerConfigDialog *>(modal);
                QVERIFY(dialog);
                connect(dialog, &ServerConfigDialog::sigOKButtonClicked, [&okSignals] { ++okSignals; });
                clickChild(dialog, "generalSetServerOKButton");
            });
            entry(*window.loginMenu(), kServer)->trigger();
            QVERIFY(watcher.seen.isNull()); // deleted when it returned
        }
        QCOMPARE(okSignals, 1);

        // Set proxy: the dialog stays with the window between two uses.
        {
            ModalWatcher watcher([](QWidget *modal) {
                QVERIFY(qobject_cast<ProxyDialog *>(modal));
                clickChild(modal, "bt_cancel");
            });
            entry(*window.loginMenu(), kProxy)->trigger();
            // Unlike the server dialog, this one must still exist after closing and merely be
            // hidden, so the watcher's pointer is expected to stay set.
            QVERIFY(watcher.seen);
            QVERIFY(!watcher.seen->isVisible());
        }

        // About: the upgrade controller runs its dialog and logs the result (closed: rejected).
        KyLogCapture::clear();
        {
            ModalWatcher watcher([](QWidget *modal) {
                QVERIFY(qobject_cast<AboutDialog *>(modal));
                clickChild(modal, "bt_close");
            });
            entry(*window.loginMenu(), kAbout)->trigger();
            QCOMPARE(watcher.seen.data(), DialogContext::instance()->aboutDialog());
            QVERIFY(!watcher.seen->isVisible());
        }
        // The 0 in the log line is QDialog::Rejected, the result of closing with bt_close. The log
        // was cleared just before, so the line comes from this run of the dialog.
        QVERIFY2(KyLogCapture::lines().contains(QStringLiteral("UI Upgrade: DialogContext::onAboutExec aboutExec:0")),
                 qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))));
        QCOMPARE(DialogContext::instance()->isUserStartDownload, false);
    }
};

// The test class is declared in a .cpp file, so its moc output is included below; without it the
// meta-object code for Q_OBJECT would be missing at link time.
KY_TEST_MAIN(TestLoginMenu)
#include "tst_loginmenu.moc"
