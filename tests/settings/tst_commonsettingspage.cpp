// The general settings page against the simulated SDK with simsdk/scenarios/settings.json (two public route groups,
// a private one, a set of allowed name characters, separate share windows allowed by the client configuration and an
// enterprise account): the name filter and commit, the profile results, routes and their labels in both languages,
// the option boxes, the password dialogs and the server change, which signs the demo account out (last).

#include "baselabel.h"
#include "kyuilanguage.h"
#include "commonsettingspage.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kylangevent.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <memory>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 15000;

template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

QStringList rows(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Types into the name field as an input method would: a user edit, which emits textEdited.
void typeName(QLineEdit *edit, const QString &text)
{
    edit->clear();
    edit->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(edit, &event);
}

// Catches the language requests posted to the application object.
class LangEventCatcher : public QObject
{
public:
    QStringList languages;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Type(KyLangEvent::EventType))
            languages << static_cast<KyLangEvent *>(event)->language();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class TestCommonSettingsPage : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<CommonSettingsPage> m_page;

    int count(const char *operation) const { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

    QJsonValue lastArgument(const char *operation, const char *name) const
    {
        return SimSdkFixture::lastArguments(m_control, QLatin1String(operation)).value(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD,
                                                     kWaitMs);
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath(KY_SETTINGS_SCENARIO), &error), error.c_str());
        CommonSettingsPage::setPasswordDialogFactory([](bool strong, QWidget *parent) {
            auto *dialog = new QDialog(parent);
            dialog->setObjectName(strong ? QStringLiteral("strong") : QStringLiteral("simple"));
            return dialog;
        });
        KyCache::instance()->set(qint32(6), KyCacheKeys::shareContentOptions());
        KyCache::instance()->remove(KyCacheKeys::settingPerModeUserHaveBeenChecked());
        m_control->clearCallLog();
        m_page = std::make_unique<CommonSettingsPage>();
        m_page->show();
        // The allowed name characters and the routes arrive after construction.
        QTRY_COMPARE_WITH_TIMEOUT(child<QComboBox>(m_page.get(), "cob_route")->count(), 5, kWaitMs);
    }

    void cleanupTestCase() { m_page.reset(); }

    // The signed-in account's e-mail address comes with the sign-in: the page shows it (not yet verified in this
    // session) when it becomes the current settings page, without anything edited here first.
    void signedInAddressShows()
    {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QTRY_COMPARE_WITH_TIMEOUT(adaptor->userEmail(), QStringLiteral("demo@sim.kyselqa.invalid"), kWaitMs);
        m_page->refreshAccountInfo();
        QCOMPARE(child<QLineEdit>(m_page.get(), "et_email")->text(), QStringLiteral("demo@sim.kyselqa.invalid"));
        QCOMPARE(child<QLabel>(m_page.get(), "tv_title_email")->text(), QStringLiteral("邮箱（未验证）"));
        QCOMPARE(child<QPushButton>(m_page.get(), "bt_change_email")->text(), QStringLiteral("验证"));
    }

    // The filter runs on user edits only; the set comes from the account, else the service's default, else the
    // built-in class of emoji and symbols.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("userSet");
        QTest::addColumn<QString>("defaultSet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("edge blank, silently") << "a-z;A-Z;" << "" << " Bob" << "Bob" << false;
        QTest::newRow("emoji, built-in class") << "" << "" << QString::fromUtf8("Bo\xF0\x9F\x98\x80" "b") << "Bob"
                                               << true;
        QTest::newRow("server set") << "a-z;0-9;" << "" << "ab_1" << "ab1" << true;
        QTest::newRow("escapes") << "\\u4e00-\\u9fa5;a-z;" << "" << QString::fromUtf8("张san_") << "张san" << true;
        QTest::newRow("default set") << "" << "0-9;" << "a1" << "1" << true;
        QTest::newRow("malformed set falls back")
            << "z-a;" << "" << QString::fromUtf8("ab\xF0\x9F\x98\x80_1") << "ab_1" << true;
    }
    void nameFilter()
    {
        QFETCH(QString, userSet);
        QFETCH(QString, defaultSet);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, warned);
        m_page->onUserServerConfigRecvdata(userSet);
        m_page->onDefaultServerConfigRecvdata(defaultSet);
        auto *name = child<QLineEdit>(m_page.get(), "et_name");
        auto *symbol = child<QLabel>(m_page.get(), "lb_symbol");
        QTRY_VERIFY_WITH_TIMEOUT(symbol->isHidden(), kWaitMs);
        typeName(name, typed);
        QCOMPARE(name->text(), shown);
        QCOMPARE(symbol->isVisible(), warned);
        if (warned) {
            QCOMPARE(symbol->text(), QStringLiteral("不支持输入表情和特殊符号"));
            QTRY_VERIFY_WITH_TIMEOUT(symbol->isHidden(), kWaitMs);
            QCOMPARE(symbol->text(), QString());
        }
    }

    // Return commits: a name of one character is put back and never sent; two characters go to the SDK.
    void nameCommit()
    {
        auto *name = child<QLineEdit>(m_page.get(), "et_name");
        const QString current = PyxaSdkAdaptor::getInstance()->userDisplayName();
        const int before = count("updateProfile");
        name->setText(QStringLiteral("Z"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(name->text(), current);
        QCOMPARE(count("updateProfile"), before);
        name->setText(QStringLiteral("Zed"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(count("updateProfile"), before + 1);
        QCOMPARE(lastArgument("updateProfile", "value").toString(), QStringLiteral("Zed"));
        QTRY_COMPARE_WITH_TIMEOUT(PyxaSdkAdaptor::getInstance()->userDisplayName(), QStringLiteral("Zed"), kWaitMs);
    }

    // 3069 without a message: the colour toast beside the field, the last name back, the editor locked for 3 s.
    void refusedNameLocksTheEditor()
    {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        auto *name = child<QLineEdit>(m_page.get(), "et_name");
        // The name to restore is the one of the last client configuration.
        QSignalSpy configured(adaptor, &PyxaSdkAdaptor::sigClientConfigResult);
        adaptor->getClientConfig("");
        QTRY_COMPARE_WITH_TIMEOUT(configured.count(), 1, kWaitMs);
        const QString before = adaptor->userDisplayName();
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) {
            KyUpdateProfileResult result;
            result.code = 3069;
            result.profileType = KyUserProfileType_DISPLAY_NAME;
            cb.onUpdateProfileResult(result);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!name->isEnabled(), kWaitMs);
        QVERIFY(KyToast::instance()->currentToast());
        QCOMPARE(adaptor->userDisplayName(), before);
        QCOMPARE(name->text(), before);
        QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled(), kWaitMs);
    }

    // A changed address is stored unverified and the notice explains the mail, 196 px high in English and 176 px
    // otherwise; a malformed address sends nothing.
    void emailChange_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("height");
        QTest::newRow("English") << "en_US" << 196;
        QTest::newRow("Chinese") << "zh_CN" << 176;
    }
    void emailChange()
    {
        QFETCH(QString, language);
        QFETCH(int, height);
        KyUiLanguage::setReader([language] { return language; });
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        auto *email = child<QLineEdit>(m_page.get(), "et_email");
        const int before = count("updateProfile");
        email->setText(QStringLiteral("not-an-address"));
        child<QPushButton>(m_page.get(), "bt_change_email")->click();
        QCOMPARE(count("updateProfile"), before);

        int noticeHeight = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto *notice = qobject_cast<KyDialog *>(QApplication::activeModalWidget());
            if (!notice)
                return;
            noticeHeight = notice->height();
            notice->close();
        });
        closer.start(50);
        const QString address = QStringLiteral("new-%1@sim.kyselqa.invalid").arg(language);
        email->setText(address);
        child<QPushButton>(m_page.get(), "bt_change_email")->click();
        QCOMPARE(lastArgument("updateProfile", "type").toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(noticeHeight, height, kWaitMs);
        QCOMPARE(adaptor->userEmail(), address);
        QVERIFY(!adaptor->isEmailVerified());
        QCOMPARE(child<QLabel>(m_page.get(), "tv_title_email")->text(), QStringLiteral("邮箱（未验证）"));
        KyUiLanguage::setReader({});
    }

    // Every section title shows whole in both languages: one that is wider than the title column (the English
    // route title) takes a second line.
    void sectionTitlesWhole_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("zh_CN") << false;
        QTest::newRow("en_US") << true;
    }

    void sectionTitlesWhole()
    {
        QFETCH(bool, english);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/en_US.qm")));
        if (english)
            QCoreApplication::installTranslator(&translator);
        m_page->show();
        auto *route = child<QLabel>(m_page.get(), "label_2");
        QTRY_COMPARE_WITH_TIMEOUT(
            route->text(), english ? QStringLiteral("Route Route selection") : QStringLiteral("路由线路选择"), kWaitMs);
        QCoreApplication::processEvents();
        int titles = 0;
        for (QLabel *label : m_page->findChildren<QLabel *>()) {
            if (!label->property("sectionTitle").toBool() || !label->isVisibleTo(m_page.get()))
                continue;
            ++titles;
            const QRect room = label->contentsRect();
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("%1: %2x%3 in %4x%5")
                                    .arg(label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        QVERIFY(titles >= 5);
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(route->text(), QStringLiteral("路由线路选择"), kWaitMs);
        auto *routes = child<QComboBox>(m_page.get(), "cob_route");
        QTRY_COMPARE_WITH_TIMEOUT(routes->itemText(0), QStringLiteral("系统默认"), kWaitMs);
    }

    // Routes as the scenario gives them: public numbers count the group index in, the private line keeps its name.
    // After a switch to English the labels keep their numbers.
    void routeLabelsInBothLanguages()
    {
        auto *route = child<QComboBox>(m_page.get(), "cob_route");
        const QStringList chinese = {"系统默认", "公共线路1:East-外网", "公共线路2:East-内网", "公共线路2:North-外网",
                                     "自有线路3:Sim Corp-内网"};
        QCOMPARE(rows(route), chinese);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        QTRY_COMPARE_WITH_TIMEOUT(route->itemText(0), QStringLiteral("System Default"), kWaitMs);
        QCOMPARE(rows(route), (QStringList{"System Default", "Utility Lines1:East-Intrenet",
                                           "Utility Lines2:East-Intranet", "Utility Lines2:North-Intrenet",
                                           "Private Lines3:Sim Corp-Intranet"}));
        QCOMPARE(child<QPushButton>(m_page.get(), "bt_net_test")->text(), QStringLiteral("Network Test"));
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE_WITH_TIMEOUT(rows(route), chinese, kWaitMs);
    }

    // Item 0 forgets the chosen route, another saves its code; the next answer reports the saved code, replaces the
    // list and selects it.
    void routeChoice()
    {
        auto *route = child<QComboBox>(m_page.get(), "cob_route");
        const int deletes = count("deleteRouteCode");
        route->setCurrentIndex(2);
        QCOMPARE(lastArgument("saveRouteCode", "routeCode").toString(), QStringLiteral("pub-east-int"));
        route->setCurrentIndex(0);
        QCOMPARE(count("deleteRouteCode"), deletes + 1);
        route->setCurrentIndex(3);
        QCOMPARE(lastArgument("saveRouteCode", "routeCode").toString(), QStringLiteral("pub-north-ext"));
        {
            const QSignalBlocker quiet(route);
            route->setCurrentIndex(0);
        }
        QSignalSpy answers(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigGetRouteListResult);
        PyxaSdkAdaptor::getInstance()->getRouteList();
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(route->currentIndex(), 3, kWaitMs);
        QCOMPARE(route->count(), 5);
        QCOMPARE(route->currentData().toString(), QStringLiteral("pub-north-ext"));
    }

    // The language request is posted every time; the call history is asked again only on a real change.
    void languageChoice()
    {
        auto *lang = child<QComboBox>(m_page.get(), "cob_lang");
        QCOMPARE(rows(lang), (QStringList{"English", "中文（简体）", "中文（繁體）"}));
        LangEventCatcher catcher;
        qApp->installEventFilter(&catcher);
        const int history = count("callHistory");
        lang->setCurrentIndex(0);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.languages, QStringList{"en_US"}, kWaitMs);
        QCOMPARE(count("callHistory"), history + 1);
        // The box is back on the language in use ("zh_CN", the widget kit's default here).
        lang->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.languages, (QStringList{"en_US", "zh_CN"}), kWaitMs);
        QCOMPARE(count("callHistory"), history + 1);
        qApp->removeEventFilter(&catcher);
    }

    // Share sound is bit 0 of the options; the other bits stay. Auto login is stored as the texts the login window
    // reads.
    void storedOptions()
    {
        KyCache *cache = KyCache::instance();
        auto *sound = child<QCheckBox>(m_page.get(), "cb_share_capture_audio");
        QVERIFY(!sound->isChecked());
        sound->click();
        QCOMPARE(cache->getInt32(KyCacheKeys::shareContentOptions(), 0), 7);
        sound->click();
        QCOMPARE(cache->getInt32(KyCacheKeys::shareContentOptions(), 0), 6);

        auto *autoLogin = child<QCheckBox>(m_page.get(), "cb_auto_login");
        autoLogin->setChecked(false);
        autoLogin->click();
        QCOMPARE(cache->getString(KyCacheKeys::loginAutoLoginStatus()), QStringLiteral("TRUE"));
        autoLogin->click();
        QCOMPARE(cache->getString(KyCacheKeys::loginAutoLoginStatus()), QStringLiteral("FLASE"));
    }

    // The bus event switches the mode, stores it and reaches the SDK later, without marking the choice as the
    // user's; a click marks it.
    void energySavingMode()
    {
        KyCache *cache = KyCache::instance();
        auto *box = child<QCheckBox>(m_page.get(), "cb_lowPerMode");
        QVERIFY(!box->isChecked());
        m_control->clearCallLog();
        QuickApplication::publishEvent("sigLowPerfMode", Qt::QueuedConnection, true);
        QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), kWaitMs);
        QVERIFY(cache->getBool(KyCacheKeys::settingPerModeState(), false));
        QTRY_VERIFY_WITH_TIMEOUT(count("setLowPerfMode") > 0, kWaitMs);
        QCOMPARE(lastArgument("setLowPerfMode", "enable").toBool(), true);
        QVERIFY(!cache->contains(KyCacheKeys::settingPerModeUserHaveBeenChecked()));

        const int calls = count("setLowPerfMode");
        box->click();
        QCOMPARE(count("setLowPerfMode"), calls + 1);
        QCOMPARE(lastArgument("setLowPerfMode", "enable").toBool(), false);
        QVERIFY(!cache->getBool(KyCacheKeys::settingPerModeState(), true));
        QVERIFY(cache->getBool(KyCacheKeys::settingPerModeUserHaveBeenChecked(), false));
    }

    // The multi-window row shows once a client configuration allows it; clearing the box clears and hides the echo
    // box.
    void shareWindowRows()
    {
        auto *row = child<QWidget>(m_page.get(), "widget_share");
        auto *multi = child<QCheckBox>(m_page.get(), "cb_share_multi_window");
        auto *echo = child<QCheckBox>(m_page.get(), "cb_share_echo_local_content");
        PyxaSdkAdaptor::getInstance()->getClientConfig("");
        QTRY_VERIFY_WITH_TIMEOUT(row->isVisible(), kWaitMs);
        if (!multi->isChecked())
            multi->click();
        QVERIFY(echo->isVisible());
        echo->click();
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingEchoLocalShareWindow(), false));
        multi->click();
        QVERIFY(!echo->isVisible());
        QVERIFY(!echo->isChecked());
        QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::settingEchoLocalShareWindow(), true));
        QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::settingMultiShareWindow(), true));
    }

    // Hovering a tip shows its bubble centred above the button; leaving hides it.
    void hoverTip()
    {
        auto *tip = child<QPushButton>(m_page.get(), "bt_dual_tips");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(tip, &enter);
        KyBubbleWidget *bubble = nullptr;
        for (KyBubbleWidget *candidate : m_page->findChildren<KyBubbleWidget *>()) {
            if (candidate->isVisible())
                bubble = candidate;
        }
        QVERIFY(bubble);
        QCOMPARE(bubble->text(), QStringLiteral("在两个显示器上分别显示参会者的视频和屏幕共享内容"));
        const QPoint top = tip->mapToGlobal(QPoint(0, 0));
        QCOMPARE(bubble->pos(), QPoint(top.x() + tip->width() / 2 - bubble->width() / 2, top.y() - bubble->height()));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(tip, &leave);
        QVERIFY(!bubble->isVisible());
    }

    // An enter reported to a tip button of a hidden page (as when the share options appear during a meeting) shows
    // no bubble.
    void noTipWhileThePageIsHidden()
    {
        auto *tip = child<QPushButton>(m_page.get(), "bt_dual_tips");
        m_page->hide();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(tip, &enter);
        for (KyBubbleWidget *candidate : m_page->findChildren<KyBubbleWidget *>())
            QVERIFY(!candidate->isVisible());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(tip, &leave);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    // The strong-rule dialog for enterprise accounts, the simple one otherwise; each made once and reused.
    void passwordDialogByEnterprise_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("enterprise");
        QTest::newRow("enterprise") << "ent" << true;
        QTest::newRow("personal") << "demo" << false;
    }
    void passwordDialogByEnterprise()
    {
        QFETCH(QString, account);
        QFETCH(bool, enterprise);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        const QString signedIn = adaptor->userAccount();
        adaptor->setUserAccount(account);
        CommonSettingsPage page;
        adaptor->setUserAccount(signedIn);
        QCOMPARE(lastArgument("getEnterpriseConfig", "account").toString(), account);
        QTRY_COMPARE_WITH_TIMEOUT(page.isInEnterprise(), enterprise, kWaitMs);
        child<QPushButton>(&page, "bt_change_pwd")->click();
        QDialog *dialog = page.passwordDialog(enterprise);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), enterprise ? QStringLiteral("strong") : QStringLiteral("simple"));
        QVERIFY(dialog->isVisible());
        QVERIFY(!page.passwordDialog(!enterprise));
        page.closePasswordDialogs();
        QVERIFY(!dialog->isVisible());
        page.showChangePasswordDialog();
        QCOMPARE(page.passwordDialog(enterprise), dialog);
        page.closePasswordDialogs();
    }

    // A lost answer does not block later tests once the pending mark has lapsed.
    void lostNetTestAnswerLapses()
    {
        // A slow measurement: its answer stays outstanding while the mark lapses.
        std::string error;
        QVERIFY2(m_control->loadScenario(R"({"server": {"routeGroups": []},
                                             "netTest": {"address": "127.0.0.1", "port": 9, "probes": 300,
                                                         "intervalMs": 100}})",
                                         &error),
                 error.c_str());
        CommonSettingsPage page;
        page.setNetTestPendingLimitMs(300);
        const int before = count("netTest");
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&page] {
            if (page.netTestDialog() && page.netTestDialog()->isVisible())
                page.netTestDialog()->reject();
        });
        closer.start(50);
        page.onNetTestClicked();
        QCOMPARE(count("netTest"), before + 1);
        QVERIFY(page.isNetTestPending());
        page.onNetTestClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isNetTestPending(), kWaitMs);
        page.onNetTestClicked();
        QCOMPARE(count("netTest"), before + 2);
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath(KY_SETTINGS_SCENARIO), &error), error.c_str());
    }

    // The host rule and the port rule are checked before anything is sent.
    void refusedServerSendsNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("httpPort");
        QTest::addColumn<QString>("httpsPort");
        QTest::addColumn<QString>("error");
        const QString badHost = QStringLiteral("服务器地址输入非法，请输入有效的地址或IP");
        const QString badPort = QStringLiteral("端口号输入错误");
        QTest::newRow("single label") << "abc" << "80" << "443" << badHost;
        QTest::newRow("too short") << "a." << "80" << "443" << badHost;
        QTest::newRow("pasted line") << "srv.test\n" << "80" << "443" << badHost;
        QTest::newRow("address inside a line") << "x\nsrv.test" << "80" << "443" << badHost;
        QTest::newRow("empty port") << "10.1.2.3" << "" << "443" << badPort;
        QTest::newRow("port too large") << "10.1.2.3" << "80" << "65536" << badPort;
        QTest::newRow("port zero") << "10.1.2.3" << "0" << "443" << badPort;
        QTest::newRow("not a number") << "10.1.2.3" << "80" << "44x" << badPort;
    }
    void refusedServerSendsNothing()
    {
        QFETCH(QString, host);
        QFETCH(QString, httpPort);
        QFETCH(QString, httpsPort);
        QFETCH(QString, error);
        QSignalSpy logout(m_page.get(), &CommonSettingsPage::sigLogout);
        const int before = count("logout");
        child<QLineEdit>(m_page.get(), "et_host")->setText(host);
        child<QLineEdit>(m_page.get(), "et_http_port")->setText(httpPort);
        child<QLineEdit>(m_page.get(), "et_https_port")->setText(httpsPort);
        child<QPushButton>(m_page.get(), "bt_change_host")->click();
        auto *label = child<QLabel>(m_page.get(), "error_label");
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), error);
        QCOMPARE(count("logout"), before);
        QCOMPARE(logout.count(), 0);
        QVERIFY(!UIConfig::instance()->isServerChangePending());
    }

    // A good address signs out at once; the SDK gets it only after it reported the signed-out state. Hiding the
    // page drops unapplied edits. Last: the account is signed out afterwards.
    void serverChangeSignsOut()
    {
        QSignalSpy logout(m_page.get(), &CommonSettingsPage::sigLogout);
        m_control->clearCallLog();
        child<QLineEdit>(m_page.get(), "et_host")->setText(QStringLiteral("10.1.2.3"));
        child<QLineEdit>(m_page.get(), "et_http_port")->setText(QStringLiteral("8080"));
        child<QLineEdit>(m_page.get(), "et_https_port")->setText(QStringLiteral("8443"));
        child<QPushButton>(m_page.get(), "bt_change_host")->click();
        QCOMPARE(logout.count(), 1);
        QCOMPARE(count("logout"), 1);
        QVERIFY(!child<QLabel>(m_page.get(), "error_label")->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(count("updateRestServer"), 1, kWaitMs);
        QCOMPARE(lastArgument("updateRestServer", "server").toString(), QStringLiteral("10.1.2.3:8443"));
        QStringList order;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            if (call.operation == QLatin1String("logout") || call.operation == QLatin1String("updateRestServer"))
                order << call.operation;
        }
        QCOMPARE(order, (QStringList{"logout", "updateRestServer"}));
        QVERIFY(!UIConfig::instance()->isServerChangePending());

        child<QLineEdit>(m_page.get(), "et_host")->setText(QStringLiteral("edited.example"));
        m_page->hide();
        QCOMPARE(child<QLineEdit>(m_page.get(), "et_host")->text(), QStringLiteral("10.1.2.3"));
    }
};

KY_TEST_MAIN(TestCommonSettingsPage)
#include "tst_commonsettingspage.moc"
