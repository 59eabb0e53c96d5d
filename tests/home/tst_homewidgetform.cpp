// The home window's form and its small operations against the simulated SDK (demo account, offscreen): the widget
// tree and its sizes, the texts after a language switch, the warning strips, the notice pop-ups, the avatar button
// with its ring and pop-up, the profile pop-up's rows and the addresses its entries open; the own room's
// configuration and invitation details reaching the start page.

#include "dialogcontext.h"
#include "homeavaterwidget.h"
#include "homeleftmenuitembutton.h"
#include "homesimkit.h"
#include "homewidget.h"
#include "imagebutton.h"
#include "joinmeetingnotice.h"
#include "joinmeetingpage.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytest.h"
#include "profilewidget.h"
#include "pyxasdkadaptor.h"
#include "startmeetingpage.h"
#include "ui_homewidget.h"

#include "../login/modalrunner.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {
constexpr int kWaitMs = 10000;
const QString kDefaultPicture = QStringLiteral(":/res/home/contact_big.png");

// A configuration answer of the service with the given values.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

bool isWhite(QRgb pixel)
{
    // Pure white: the window background around the avatar is a light grey.
    return qAlpha(pixel) > 250 && qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

// The avatar's 1-px ring runs through the top edge's middle: antialiased, it is lighter than the background there.
bool ringShows(const QImage &shot)
{
    return qGray(shot.pixel(19, 1)) > qGray(shot.pixel(0, 0)) + 4;
}

template <typename T> T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}
} // namespace

// Records the addresses the application hands to the system's URL handler.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestHomeWidgetForm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::unique_ptr<HomeWidget> m_home;
    UrlRecorder m_urls;

    Ui::HomeWidget *form() const { return m_home->form(); }
    ProfileWidget *profile() const { return m_home->avatar()->profileWidget(); }

    // The signed-in account with another phone number and avatar address.
    void setAccount(const QString &phone, const QString &avatar)
    {
        PyxaSdkAdaptor::KyAccountInfo info;
        const std::string name = m_adaptor->userDisplayName().toStdString();
        const std::string text48 = phone.toStdString();
        const std::string picture = avatar.toStdString();
        info.displayName = name.c_str();
        info.text48 = text48.c_str();
        info.profilePicture = picture.c_str();
        info.userId = m_adaptor->userId();
        m_adaptor->setAccountProfile(info);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
        for (const char *scheme : {"https", "http", "file", "ftp", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
    }

    void cleanupTestCase()
    {
        for (const char *scheme : {"https", "http", "file", "ftp", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        serviceSends({{QStringLiteral("showUserGuide"), QStringLiteral("true")},
                      {QStringLiteral("showDownloadPhoneVersion"), QStringLiteral("true")},
                      {QStringLiteral("showOwnedEnterprise"), QStringLiteral("true")},
                      {QStringLiteral("userGuideUrl"), QString()}});
        m_home = std::make_unique<HomeWidget>(nullptr);
        m_urls.opened.clear();
    }

    void cleanup() { m_home.reset(); }

    // The home window asks for the room configuration and the room's instant details as it is built; the cases
    // below start once that round has reached the start page, so its answers cannot overtake theirs.
    StartMeetingPage *settledStartPage()
    {
        StartMeetingPage *page = m_home->startMeetingPage();
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(page->form()->bt_start_meeting->isEnabled(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!page->shareUrl().isEmpty(), kWaitMs);
        }();
        return page;
    }

    void formTree()
    {
        QCOMPARE(m_home->objectName(), QStringLiteral("HomeWidget"));
        // The frameless window adds its shadow margins around the form's size.
        QCOMPARE(m_home->minimumHeight(), m_home->maximumHeight());
        QCOMPARE(QSize(m_home->contentWidth(), m_home->contentHeight()), QSize(1006, 572));
        QCOMPARE(m_home->maximumHeight() - m_home->contentsMargins().top() - m_home->contentsMargins().bottom(), 572);
        QCOMPARE(m_home->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

        QCOMPARE(form()->outStackedWidget->count(), 4);
        QCOMPARE(form()->outStackedWidget->currentIndex(), int(HomeWidget::OuterMeetings));
        const auto meetings = form()->confList->findChildren<HomeLeftMenuItemButton *>();
        QCOMPARE(meetings.size(), 7);
        QCOMPARE(form()->setList->findChildren<HomeLeftMenuItemButton *>().size(), 9);
        for (QLabel *dot : {form()->live_L, form()->schedule_L}) {
            QCOMPARE(dot->geometry(), QRect(240, 24, 7, 7));
            QVERIFY(dot->isHidden());
        }
        QCOMPARE(form()->ckbt_set_ai->minimumSize(), QSize(260, 54));
        QCOMPARE(form()->ckbt_set_about->minimumSize(), QSize(259, 54));
        QVERIFY(!form()->ckbt_conf_edu->isCheckable());
        QCOMPARE(form()->widget_head->minimumSize(), QSize(38, 38));
        QCOMPARE(form()->moduleBar->maximumWidth(), 64);

        // The meetings stack keeps its page order, and the list switches it.
        QCOMPARE(m_home->meetingsStack()->count(), 6);
        QCOMPARE(m_home->meetingsStack()->widget(HomeWidget::PageJoin), m_home->joinPage());
        QCOMPARE(m_home->meetingsStack()->widget(HomeWidget::PageShareScreen), m_home->shareScreenPage());
        QCOMPARE(m_home->meetingsStack()->widget(HomeWidget::PageStart), m_home->startMeetingPage());
        QCOMPARE(m_home->meetingsStack()->widget(HomeWidget::PageHost), m_home->hostMeetingPage());
        form()->ckbt_conf_host->click();
        QCOMPARE(m_home->meetingsStack()->currentWidget(), m_home->hostMeetingPage());
        form()->ckbt_set->click();
        QCOMPARE(form()->outStackedWidget->currentWidget(), form()->outpage4);
        form()->ckbt_conf->click();
        QCOMPARE(form()->outStackedWidget->currentWidget(), form()->outpage1);
    }

    void textsFollowTheLanguage()
    {
        QCOMPARE(form()->ckbt_conf->text(), QStringLiteral("会议"));
        QCOMPARE(form()->ckbt_conf_join->text(), QStringLiteral("加入会议"));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&translator);
        // The language change reaches the windows as a posted event.
        QTRY_COMPARE(form()->ckbt_conf->text(), QStringLiteral("Meetings"));
        const QStringList texts = {form()->ckbt_conf->text(),   form()->ckbt_adress->text(),
                                   form()->ckbt_folder->text(), form()->ckbt_conf_join->text(),
                                   form()->ckbt_set_ai->text(), form()->bt_p1_warning->text()};
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE(form()->ckbt_conf->text(), QStringLiteral("会议"));
        QCOMPARE(texts, QStringList({QStringLiteral("Meetings"), QStringLiteral("Contacts"), QStringLiteral("Folders"),
                                     QStringLiteral("Join a Meeting"), QStringLiteral("Beauty Filter"),
                                     QStringLiteral("Found a new version, update now? ")}));
    }

    void warningStrips_data()
    {
        QTest::addColumn<bool>("effectsPage");
        QTest::addColumn<bool>("onEffectsPage");
        QTest::addColumn<bool>("settingsStripShown");
        QTest::newRow("no effects page") << false << false << true;
        QTest::newRow("effects page elsewhere in the stack") << true << false << true;
        QTest::newRow("effects page current") << true << true << false;
    }

    void warningStrips()
    {
        QFETCH(bool, effectsPage);
        QFETCH(bool, onEffectsPage);
        QFETCH(bool, settingsStripShown);
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        QVERIFY(!m_home->isWarningShown());
        QVERIFY(form()->warningWidgetP1->isHidden());
        form()->ckbt_set->click();
        if (effectsPage) {
            auto *page = new QWidget;
            form()->setStackedWidget->addWidget(page);
            m_home->setEffectsPage(page);
            if (onEffectsPage)
                form()->setStackedWidget->setCurrentWidget(page);
        }
        m_home->showHideWarning(true);
        QVERIFY(m_home->isWarningShown());
        for (QWidget *strip : {form()->warningWidgetP1, form()->warningWidgetP2, form()->warningWidgetP3})
            QVERIFY(!strip->isHidden());
        QCOMPARE(!form()->warningWidgetP4->isHidden(), settingsStripShown);
        for (QWidget *strip :
             {form()->warningWidgetP1, form()->warningWidgetP2, form()->warningWidgetP3, form()->warningWidgetP4})
            QCOMPARE(strip->maximumHeight(), 30);

        // A strip's button opens the detail upgrade dialog.
        {
            ModalWatcher watcher([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            form()->bt_p2_warning->click();
            QVERIFY(watcher.seen);
            QCOMPARE(watcher.seen.data(), static_cast<QWidget *>(DialogContext::instance()->detailDialog()));
        }

        m_home->showHideWarning(false);
        for (QWidget *strip :
             {form()->warningWidgetP1, form()->warningWidgetP2, form()->warningWidgetP3, form()->warningWidgetP4})
            QVERIFY(strip->isHidden());
    }

    void noticesReplaceEachOther()
    {
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        const int middle = m_home->width() / 2;

        emit m_home->startMeetingPage()->sigJoinLink(QStringLiteral("https://example.invalid/j/1"));
        QPointer<JoinMeetingNotice> link = m_home->currentNotice();
        QVERIFY(link);
        QVERIFY(!link->parent());
        QCOMPARE(link->text(), QStringLiteral("链接已复制到剪切板中"));
        QCOMPARE(link->size(), QSize(178, 32));
        QCOMPARE(link->pos(), m_home->mapToGlobal(QPoint(middle, 28)));

        emit m_home->startMeetingPage()->sigJoinText();
        QPointer<JoinMeetingNotice> invitation = m_home->currentNotice();
        // The replaced notice is gone, not left hidden.
        QVERIFY(!link);
        QCOMPARE(invitation->text(), QStringLiteral("邀请信息已复制到剪切板中"));
        QCOMPARE(invitation->size(), QSize(206, 32));
        QCOMPARE(invitation->pos(), m_home->mapToGlobal(QPoint(middle, 28)));

        emit m_home->avatar()->onEditedUserPhotoError();
        QVERIFY(!invitation);
        JoinMeetingNotice *picture = m_home->currentNotice();
        QCOMPARE(picture->text(), QStringLiteral("图片格式不正确，请重新选择"));
        QCOMPARE(picture->pos(), m_home->mapToGlobal(QPoint((m_home->width() - 206) / 2, 28)));
        QVERIFY(picture->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!picture->isVisible(), JoinMeetingNotice::kShowMs * 3);
    }

    void unreadNoticeShowsAtTheNextShow()
    {
        // The service's answer to the window's own unread count (none unread) comes first: it sets the bell.
        QSignalSpy counted(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!counted.isEmpty(), kWaitMs);
        m_home->setUnreadNotice(true);
        m_home->ensurePolished();
        QCOMPARE(form()->ckbt_notice->icon(), QStringLiteral(":/res/SettingsPage/menu_notice_normal.png"));
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        QVERIFY(!m_home->hasUnreadNotice());
        QCOMPARE(form()->ckbt_notice->icon(), QStringLiteral(":/res/SettingsPage/menu_notice_unread.png"));
    }

    void avatarRingUntilPictureLoads()
    {
        // The avatar in a parent chain like the module bar's: bar, window body, window area.
        QWidget area;
        auto *body = new QWidget(&area);
        auto *bar = new QWidget(body);
        setAccount(QStringLiteral("86-13800000000"), QString());
        auto *avatar = new HomeAvaterWidget(bar);
        avatar->resize(38, 38);
        QCOMPARE(avatar->profileWidget()->parentWidget(), &area);
        QCOMPARE(avatar->imageView()->url(), kDefaultPicture);
        QVERIFY(!avatar->isImageLoaded());
        QVERIFY(ringShows(avatar->grab().toImage()));

        // While a picture is on its way: the white ring at the edge, nothing inside it.
        setAccount(QStringLiteral("86-13800000000"), QStringLiteral("https://avatar.invalid/a.png"));
        avatar->updateAvatar();
        QVERIFY(!avatar->isImageLoaded());
        QImage shot = avatar->grab().toImage();
        QVERIFY(ringShows(shot));
        QVERIFY(!isWhite(shot.pixel(19, 19)));
        QVERIFY(!isWhite(shot.pixel(1, 1)));

        // A picture that is transparent at its middle: once it has loaded, the white disc shows through.
        QImage clear(40, 40, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const QString file = m_dir.filePath(QStringLiteral("clear.png"));
        QVERIFY(clear.save(file));
        setAccount(QStringLiteral("86-13800000000"), QUrl::fromLocalFile(file).toString());
        avatar->updateAvatar();
        QTRY_VERIFY(avatar->isImageLoaded());
        shot = avatar->grab().toImage();
        QVERIFY(isWhite(shot.pixel(19, 19)));
        QVERIFY(!isWhite(shot.pixel(1, 1)));
    }

    void popupOpensBesideTheBarAndOutsidePressClosesIt()
    {
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        auto *cover = child<QPushButton>(m_home->avatar(), "avatarCover");
        QVERIFY(cover);
        QTest::mouseClick(cover, Qt::LeftButton);
        QVERIFY(profile()->isVisible());
        QCOMPARE(profile()->parentWidget(), form()->trueWidget);
        const QWidget *bar = form()->moduleBar;
        QCOMPARE(profile()->pos(), QPoint(bar->x() + bar->width() + 2, bar->y() + 24));

        // A press on another page's entry closes the pop-up and goes no further.
        QCOMPARE(m_home->meetingsStack()->currentIndex(), int(HomeWidget::PageJoin));
        QTest::mouseClick(form()->ckbt_conf_sponsor, Qt::LeftButton);
        QVERIFY(profile()->isHidden());
        QCOMPARE(m_home->meetingsStack()->currentIndex(), int(HomeWidget::PageJoin));
        // With the pop-up closed the same press works.
        QTest::mouseClick(form()->ckbt_conf_sponsor, Qt::LeftButton);
        QCOMPARE(m_home->meetingsStack()->currentIndex(), int(HomeWidget::PageStart));

        // The cover button toggles; while open, its own press only closes.
        QTest::mouseClick(cover, Qt::LeftButton);
        QVERIFY(profile()->isVisible());
        QTest::mouseClick(cover, Qt::LeftButton);
        QVERIFY(profile()->isHidden());
    }

    void phoneAfterTheFirstDash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("area code") << "86-13800000000"
                                   << "13800000000";
        QTest::newRow("no dash") << "123"
                                 << "123";
        QTest::newRow("dash at the end") << "86-" << QString();
        QTest::newRow("two dashes") << "+44-20-7946"
                                    << "20-7946";
    }

    void phoneAfterTheFirstDash()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        setAccount(stored, QString());
        QCOMPARE(m_adaptor->phoneNumber(), stored);
        profile()->updateUserInfo();
        QCOMPARE(child<QLabel>(profile(), "lb_phone")->text(), shown);
        QCOMPARE(m_home->displayNameLabel()->text(), QStringLiteral("Demo User"));
        // The demo account has no enterprise name: the row keeps its default.
        QCOMPARE(child<QLabel>(profile(), "lb_companyname")->text(), QStringLiteral("无企业归属"));
    }

    void guideHiddenShrinksThePopup()
    {
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        profile()->show();
        QCoreApplication::processEvents();
        const int fullHeight = profile()->height();
        QCOMPARE(fullHeight, 234);
        auto *guide = child<QPushButton>(profile(), "btn_profile_guide");
        QVERIFY(!guide->isHidden());
        serviceSends({{QStringLiteral("showUserGuide"), QStringLiteral("false")}});
        QVERIFY(guide->isHidden());
        QVERIFY(!child<QPushButton>(profile(), "btn_profile_download")->isHidden());
        QVERIFY(!child<QWidget>(profile(), "widget_1")->isHidden());
        QTRY_VERIFY2(profile()->height() < fullHeight,
                     qPrintable(QStringLiteral("%1 < %2").arg(profile()->height()).arg(fullHeight)));
    }

    // A pop-up built when the configuration has already hidden entries is as small as its content from the start:
    // no empty band around "创建企业".
    void popupBuiltWithHiddenEntriesFitsItsContent()
    {
        serviceSends({{QStringLiteral("showUserGuide"), QStringLiteral("false")},
                      {QStringLiteral("showDownloadPhoneVersion"), QStringLiteral("false")}});
        ProfileWidget popup(nullptr);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCoreApplication::processEvents();
        auto *create = child<QPushButton>(&popup, "btn_profile_create");
        QVERIFY(create->isVisible());
        QVERIFY(child<QPushButton>(&popup, "btn_profile_guide")->isHidden());
        QVERIFY(child<QPushButton>(&popup, "btn_profile_download")->isHidden());
        QVERIFY2(popup.height() < 234, qPrintable(QString::number(popup.height())));
        QCOMPARE(popup.width(), 250);
        // The entry sits at the area's top margin, and the area ends at its bottom margin below it.
        auto *area = child<QWidget>(&popup, "widget");
        QCOMPARE(create->y(), area->layout()->contentsMargins().top());
        QCOMPARE(area->height() - create->geometry().bottom() - 1, area->layout()->contentsMargins().bottom());
        serviceSends({{QStringLiteral("showUserGuide"), QStringLiteral("true")},
                      {QStringLiteral("showDownloadPhoneVersion"), QStringLiteral("true")}});
    }

    void entriesOpenTheirAddresses_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QUrl>("opened");
        const QUrl support = ProfileWidget::supportPageUrl();
        QTest::newRow("https") << "https://help.example.com/guide?x=1" << QUrl("https://help.example.com/guide?x=1");
        QTest::newRow("http") << "http://help.example.com/guide" << QUrl("http://help.example.com/guide");
        QTest::newRow("empty") << QString() << support;
        QTest::newRow("file") << "file:///etc/passwd" << support;
        QTest::newRow("local path") << "/usr/bin/xterm" << support;
        QTest::newRow("other scheme") << "ftp://example.com/x" << support;
        QTest::newRow("mail") << "mailto:someone@example.com" << support;
    }

    void entriesOpenTheirAddresses()
    {
        QFETCH(QString, configured);
        QFETCH(QUrl, opened);
        QCOMPARE(ProfileWidget::supportPageUrl().scheme(), QStringLiteral("https"));
        QCOMPARE(ProfileWidget::supportPageUrl().path(), QStringLiteral("/support/tutorial"));
        QCOMPARE(ProfileWidget::supportPageUrl().fragment(), QStringLiteral("MAC-client"));
        serviceSends({{QStringLiteral("userGuideUrl"), configured}});
        profile()->show();
        child<QPushButton>(profile(), "btn_profile_guide")->click();
        QCOMPARE(m_urls.opened, QList<QUrl>({opened}));
        QVERIFY(profile()->isHidden());

        m_urls.opened.clear();
        child<QPushButton>(profile(), "btn_profile_download")->click();
        QCOMPARE(m_urls.opened.size(), 1);
        QCOMPARE(m_urls.opened.at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(m_urls.opened.at(0).path(), QStringLiteral("/download"));
    }

    // Each room configuration of the service gives the start page the own number and asks for the room's instant
    // details, whose join link reaches the invitations without its "?mt=" part.
    void roomConfigurationFillsTheStartPage()
    {
        StartMeetingPage *page = settledStartPage();
        m_control->clearCallLog();
        QSignalSpy details(m_adaptor, &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant);
        m_adaptor->getMeetingRoomConfig();
        const QString own = m_adaptor->ownRoomNumber();
        QVERIFY(!own.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(page->form()->tv_meeting_number->text(), own, kWaitMs);
        QVERIFY(page->form()->bt_start_meeting->isEnabled());
        QVERIFY(page->form()->bt_copy_join->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("getMeetingRoomInfoForInstant")) >= 1,
                                 kWaitMs);
        QVERIFY(QJsonDocument(SimSdkFixture::lastArguments(m_control, QStringLiteral("getMeetingRoomInfoForInstant")))
                    .toJson(QJsonDocument::Compact)
                    .contains(own.toUtf8()));
        QTRY_VERIFY_WITH_TIMEOUT(details.count() >= 1, kWaitMs);
        const QString answered = QString::fromUtf8(
            details.at(0).at(0).value<PyxaSdkAdaptor::KyMeetingRoomInfoForInstant>().joinLink.c_str());
        QVERIFY2(answered.contains(QStringLiteral("?mt=")), qPrintable(answered));
        QTRY_COMPARE_WITH_TIMEOUT(page->shareUrl(), answered.left(answered.indexOf(QStringLiteral("?mt="))), kWaitMs);
    }

    void instantDetailsOnlyOfTheOwnRoom_data()
    {
        QTest::addColumn<QString>("dialIn");
        QTest::addColumn<bool>("taken");
        const QString own = PyxaSdkAdaptor::getInstance()->ownRoomNumber();
        QTest::newRow("own number") << QStringLiteral("010-5555-0100 %1#").arg(own) << true;
        QTest::newRow("own number among others") << QStringLiteral("400-555-0101, %1#").arg(own) << true;
        QTest::newRow("another room") << QStringLiteral("010-5555-0100 9200001#") << false;
        QTest::newRow("no dial-in text") << QString() << false;
    }

    // An answer for another room (the host page's or a meeting's) leaves the start page's invitations alone. The
    // answers go straight to the home window's handler, one after the other without the event loop in between, so
    // answers to the window's own requests cannot come between them.
    void instantDetailsOnlyOfTheOwnRoom()
    {
        QFETCH(QString, dialIn);
        QFETCH(bool, taken);
        StartMeetingPage *page = settledStartPage();
        const auto answer = [](const QString &link, const QString &text) {
            PyxaSdkAdaptor::KyMeetingRoomInfoForInstant info;
            info.joinLink = link.toStdString();
            info.dialInText = text.toStdString();
            return info;
        };
        m_home->onMeetingRoomInfoForInstant(answer(QStringLiteral("https://j.test/r/first?mt=1"),
                                                   QStringLiteral("010-5555-0100 %1#").arg(m_adaptor->ownRoomNumber())));
        QCOMPARE(page->shareUrl(), QStringLiteral("https://j.test/r/first"));
        m_home->onMeetingRoomInfoForInstant(answer(QStringLiteral("https://j.test/r/answer?mt=abc"), dialIn));
        QCOMPARE(page->shareUrl(),
                 taken ? QStringLiteral("https://j.test/r/answer") : QStringLiteral("https://j.test/r/first"));
    }
};

KY_TEST_MAIN(TestHomeWidgetForm)
#include "tst_homewidgetform.moc"
