// The tool bar controller driving a real bar inside a plain window that stands in for the meeting window: the bar at
// the start values, clicks reaching the window and the bus, the hidden and enabled rules against the real cloud
// presenter, the user's MMKV store and the simulated SDK's meeting management, the cursor-driven auto-hide, the
// microphone and chat badges, and a click whose handler rebuilds the bar.

#include "kychattest.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kytoolbarcontrollerdelegate.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "simsdkfixture.h"

#include <QCursor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
using Type = KyToolBarButton::KyToolBarButtonType;
using PyxaSDK::IPyxaSDKCallbacks;
using PyxaSDK::KyConfMgmtInfo;
constexpr int kWaitMs = 10000;
// The bar hides 3000 ms after the cursor came to rest, found by a 300 ms poll: generous on a loaded machine.
constexpr int kAutoHideWaitMs = 12000;

const QStringList kCloudSwitches{"showMeetingRecord", "showLiveRecord", "showShareConfig", "showMeetingShare",
                                 "enableMeetingShare"};

// The meeting window's side of the bar: what it was told, in order.
class FakeMeetingWindow : public QWidget, public KyToolBarControllerDelegate
{
public:
    QList<int> clicks;
    QList<bool> visibility;
    std::function<void(Type)> onClick;

    void toolBarClickEvent(Type type) override
    {
        clicks << int(type);
        if (onClick)
            onClick(type);
    }
    void toolBarVisible(bool visible) override { visibility << visible; }
};

// Counts the titles the bar asks for, per button: one per refresh of that button, one per button per relayout.
class CountingController : public KyToolBarController
{
public:
    using KyToolBarController::KyToolBarController;
    QMap<int, int> asked;
    QString buttonTitle(int pos, int group, int type) override
    {
        ++asked[type];
        return KyToolBarController::buttonTitle(pos, group, type);
    }
};

class ClickListener : public QObject
{
    Q_OBJECT

public:
    QList<int> clicks;
    ClickListener()
    {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigToolBarClickEvent, -1);
    }
    bool event(QEvent *event) override { return dispatchQuickEvent(this, event) || QObject::event(event); }

public slots:
    void on_sigToolBarClickEvent(int type) { clicks << type; }
};

// A configuration answer of the service carrying these switches.
void serviceSends(const QMap<QString, QString> &switches)
{
    QJsonObject ui;
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        ui.insert(it.key(), it.value());
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

KyToolBarButton *button(KyToolBarController &controller, int type)
{
    return controller.toolBar()->buttonForId(type);
}

// The types of the buttons not hidden, left to right.
QList<int> visibleTypes(KyToolBar *bar)
{
    QList<KyToolBarButton *> shown;
    for (KyToolBarButton *b : bar->findChildren<KyToolBarButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            shown << b;
    std::sort(shown.begin(), shown.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QList<int> types;
    for (KyToolBarButton *b : shown)
        types << b->type();
    return types;
}

QList<int> disabledTypes(KyToolBarController &controller)
{
    QList<int> types;
    for (int type = 1; type <= 12; ++type)
        if (!button(controller, type)->isEnabled())
            types << type;
    return types;
}

// The bar's running timers with this interval.
int activeTimers(KyToolBar *bar, int interval)
{
    int count = 0;
    for (QTimer *timer : bar->findChildren<QTimer *>())
        count += timer->isActive() && timer->interval() == interval;
    return count;
}

// Runs deferred deletions now.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestKyToolBarController : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    void _postManagement(bool content, bool whiteboard)
    {
        QVERIFY(m_control->post([content, whiteboard](IPyxaSDKCallbacks &cb) {
            KyConfMgmtInfo info;
            info.disableContent = content;
            info.disableWhiteboard = whiteboard;
            cb.onConfMgmtChanged(info);
        }));
        QVERIFY(m_control->sync(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // The signed-in user's store, where the client configuration of the invite button lives.
        KyCache::instance()->openUserStore(4401);
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void cleanup()
    {
        QMap<QString, QString> defaults{{QStringLiteral("priorityCloudControlConfig"), QStringLiteral("false")}};
        for (const QString &key : kCloudSwitches)
            defaults.insert(key, QStringLiteral("true"));
        serviceSends(defaults);
        KyCache::instance()->remove(KyCacheKeys::uiConfigMeeting_Invite());
        KyCache::instance()->remove(KyCacheKeys::settingAlwaysShowToolbar());
        KyChatTest::setUnread(0);
        KyChatTest::setChat(QStringLiteral("off"));
        QCoreApplication::processEvents();
        flushDeletes();
    }

    // From the left: more, full screen, invite, participants, share, layout, record, then camera, microphone and hang
    // up at the right end; the caption buttons are hidden. Every visible button's click reaches the window once,
    // then the bus once, with its own id.
    void startValuesAndClicks()
    {
        FakeMeetingWindow window;
        window.resize(1400, 600);
        KyToolBarController controller(&window, &window);
        controller.setDelegate(&window);
        KyToolBar *bar = controller.toolBar();
        bar->setAlwaysShow(1);
        bar->setGeometry(0, 508, 1400, 92);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bar->layout()->activate();

        const QList<int> order{1, 2, 12, 3, 4, 5, 6, 7, 8, 9};
        QCOMPARE(visibleTypes(bar), order);
        QStringList titles;
        for (int type : order)
            titles << button(controller, type)->text();
        QCOMPARE(titles, (QStringList{"更多", "全屏", "邀请", "参会者(0)", "共享", "窗口布局", "开始录制", "打开摄像头",
                                      QString(), "挂断"}));
        QVERIFY(button(controller, Type::KyToolBarButtonType_Caption)->isHidden());
        QVERIFY(button(controller, Type::KyToolBarButtonType_CaptionMenu)->isHidden());
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Camera)->textHoverColor(), QColor("#FF6666"));
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Share)->textHoverColor(), QColor("#53BBFF"));
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Camera)->icon(),
                 QStringLiteral(":/res/meeting/open_camera_click.png"));
        // The stretch pushes the last group to the right end (the row's right margin is 16).
        KyToolBarButton *hangUp = button(controller, Type::KyToolBarButtonType_HangUp);
        QCOMPARE(hangUp->geometry().right() + 1 + 16, bar->width());
        QVERIFY(button(controller, Type::KyToolBarButtonType_Camera)->x() >
                button(controller, Type::KyToolBarButtonType_Record)->geometry().right() + 100);

        ClickListener listener;
        for (int type : order)
            button(controller, type)->click();
        QCOMPARE(window.clicks, order);
        QTRY_COMPARE_WITH_TIMEOUT(listener.clicks, order, kWaitMs);
    }

    void hiddenAndEnabledRules_data()
    {
        // Steps: "priority" (priority cloud control with "enableMeetingShare" on) and "inviteCached=false" set up
        // the service and the user's store before the bar exists; the others, in order, after: "shareJoin",
        // "callCentre", "conversation", "live", "captions", "noCaptionMenu", "captionDisabled", "recordHidden",
        // "nonConference", "inviteRestricted", "cloud:<key>=<value>" (a service answer to a running meeting).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QList<int>>("disabled");
        const QList<int> all{1, 2, 12, 3, 4, 5, 6, 7, 8, 9};
        auto without = [&all](QList<int> gone) {
            QList<int> list = all;
            for (int type : gone)
                list.removeAll(type);
            return list;
        };
        QTest::newRow("start") << QStringList() << all << QList<int>();
        QTest::newRow("share-join") << QStringList{"shareJoin"} << QList<int>{2, 3, 4, 9} << QList<int>();
        QTest::newRow("share-join, captions")
            << QStringList{"shareJoin", "captions"} << QList<int>{2, 3, 4, 10, 11, 9} << QList<int>();
        QTest::newRow("call-centre conversation")
            << QStringList{"callCentre", "conversation"} << QList<int>{7, 8, 9} << QList<int>();
        QTest::newRow("call-centre waiting page") << QStringList{"callCentre"} << QList<int>{9} << QList<int>();
        QTest::newRow("call-centre waiting page, captions")
            << QStringList{"callCentre", "captions"} << QList<int>{10, 11, 9} << QList<int>();
        QTest::newRow("live") << QStringList{"live"} << without({9}) << QList<int>();
        QTest::newRow("live follows its own record switch")
            << QStringList{"live", "cloud:showLiveRecord=false"} << without({9, 6}) << QList<int>();
        QTest::newRow("live ignores the meeting record switch")
            << QStringList{"live", "cloud:showMeetingRecord=false"} << without({9}) << QList<int>();
        QTest::newRow("meeting record switch off")
            << QStringList{"cloud:showMeetingRecord=false"} << without({6}) << QList<int>();
        QTest::newRow("recording not offered") << QStringList{"recordHidden"} << without({6}) << QList<int>();
        QTest::newRow("showMeetingShare off")
            << QStringList{"cloud:showMeetingShare=false"} << without({4}) << QList<int>();
        QTest::newRow("showShareConfig off")
            << QStringList{"cloud:showShareConfig=false"} << without({4}) << QList<int>();
        QTest::newRow("priority control, enableMeetingShare off")
            << QStringList{"priority", "cloud:enableMeetingShare=false"} << without({12}) << QList<int>();
        QTest::newRow("priority control overrides the cached switch")
            << QStringList{"inviteCached=false", "priority"} << all << QList<int>();
        QTest::newRow("cached meeting_Invite off")
            << QStringList{"inviteCached=false"} << without({12}) << QList<int>();
        QTest::newRow("enableMeetingShare ignored without priority")
            << QStringList{"cloud:enableMeetingShare=false"} << all << QList<int>();
        QTest::newRow("non-conference call") << QStringList{"nonConference"} << without({12}) << QList<int>();
        QTest::newRow("invite restricted") << QStringList{"inviteRestricted"} << without({12}) << QList<int>();
        QTest::newRow("captions") << QStringList{"captions"} << QList<int>{1, 2, 12, 3, 4, 5, 6, 10, 11, 7, 8, 9}
                                  << QList<int>();
        QTest::newRow("captions without their menu") << QStringList{"captions", "noCaptionMenu"}
                                                     << QList<int>{1, 2, 12, 3, 4, 5, 6, 10, 7, 8, 9} << QList<int>();
        QTest::newRow("captions disabled") << QStringList{"captions", "captionDisabled"}
                                           << QList<int>{1, 2, 12, 3, 4, 5, 6, 10, 11, 7, 8, 9} << QList<int>{10, 11};
    }

    void hiddenAndEnabledRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, visible);
        QFETCH(QList<int>, disabled);
        if (steps.contains(QStringLiteral("priority")))
            serviceSends({{QStringLiteral("priorityCloudControlConfig"), QStringLiteral("true")},
                          {QStringLiteral("enableMeetingShare"), QStringLiteral("true")}});
        if (steps.contains(QStringLiteral("inviteCached=false")))
            KyCache::instance()->set(false, KyCacheKeys::uiConfigMeeting_Invite());
        FakeMeetingWindow window;
        window.resize(1600, 600);
        KyToolBarController controller(&window, &window);
        controller.toolBar()->setAlwaysShow(1);
        controller.toolBar()->setGeometry(0, 508, 1600, 92);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (const QString &step : steps) {
            if (step == QLatin1String("priority") || step == QLatin1String("inviteCached=false"))
                continue;
            if (step == QLatin1String("shareJoin"))
                controller.setShareJoinMode(true);
            else if (step == QLatin1String("callCentre"))
                controller.setCallCenterState(true, false);
            else if (step == QLatin1String("conversation"))
                controller.setCallCenterState(true, true);
            else if (step == QLatin1String("live"))
                controller.setLiveMode(true);
            else if (step == QLatin1String("captions"))
                controller.setCaptionAvailable(true);
            else if (step == QLatin1String("noCaptionMenu"))
                controller.setCaptionMenuAvailable(false);
            else if (step == QLatin1String("captionDisabled"))
                controller.setCaptionEnabled(false);
            else if (step == QLatin1String("recordHidden"))
                controller.setRecordHidden(true);
            else if (step == QLatin1String("nonConference"))
                controller.setNonConferenceCall(true);
            else if (step == QLatin1String("inviteRestricted"))
                controller.setInviteRestricted(true);
            else if (step.startsWith(QLatin1String("cloud:")))
                serviceSends({{step.mid(6).section('=', 0, 0), step.section('=', 1)}});
            else
                QFAIL(qPrintable(step));
        }
        // A rebuild fits the bar to its buttons; the window lays it out along its bottom again.
        controller.toolBar()->setGeometry(0, 508, 1600, 92);
        controller.toolBar()->layout()->activate();
        QCOMPARE(visibleTypes(controller.toolBar()), visible);
        QCOMPARE(disabledTypes(controller), disabled);
    }

    // Only a meeting that forbids both content and the whiteboard disables the share button.
    void managementDisablesShare_data()
    {
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("whiteboard");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing forbidden") << false << false << true;
        QTest::newRow("content only") << true << false << true;
        QTest::newRow("whiteboard only") << false << true << true;
        QTest::newRow("content and whiteboard") << true << true << false;
    }

    void managementDisablesShare()
    {
        QFETCH(bool, content);
        QFETCH(bool, whiteboard);
        QFETCH(bool, enabled);
        QWidget window;
        KyToolBarController controller(&window, &window);
        _postManagement(content, whiteboard);
        QTRY_COMPARE_WITH_TIMEOUT(button(controller, Type::KyToolBarButtonType_Share)->isEnabled(), enabled, kWaitMs);
        if (!enabled)
            QCOMPARE(button(controller, Type::KyToolBarButtonType_Share)->icon(),
                     QStringLiteral(":/res/meeting/share_disable.png"));
        // Allowed again, the button comes back.
        _postManagement(false, false);
        QTRY_VERIFY_WITH_TIMEOUT(button(controller, Type::KyToolBarButtonType_Share)->isEnabled(), kWaitMs);
    }

    // Auto-hide: a move inside shows the bar, a cursor resting off the bar hides it after 3 s, leaving the window
    // hides it at once even while hold-visible is set; the right edge of the window counts as inside.
    void autoHideFollowsTheCursor()
    {
        FakeMeetingWindow window;
        window.setGeometry(100, 100, 800, 600);
        KyToolBarController controller(&window, &window);
        controller.setDelegate(&window);
        KyToolBar *bar = controller.toolBar();
        bar->setGeometry(0, 508, 800, 92);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));

        QCursor::setPos(origin + QPoint(400, 200));
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kAutoHideWaitMs);
        QCOMPARE(window.visibility, QList<bool>{false});

        QCursor::setPos(origin + QPoint(420, 220));
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWaitMs);
        QCOMPARE(window.visibility, (QList<bool>{false, true}));

        // Resting on the right edge is still inside: the poll neither hides the bar nor tells the window.
        QCursor::setPos(origin + QPoint(window.width(), 200));
        bar->mouseMoveTimeOut();
        QVERIFY(bar->isVisible());
        QCOMPARE(window.visibility, (QList<bool>{false, true}));

        // Hold-visible survives the auto-hide timer, not leaving the window.
        bar->setHoldVisible(true);
        bar->autoHiddenTimerTimeOut();
        QVERIFY(bar->isVisible());
        QCursor::setPos(origin + QPoint(window.width() + 1, 200));
        bar->mouseMoveTimeOut();
        QVERIFY(!bar->isVisible());
        QCOMPARE(window.visibility, (QList<bool>{false, true, false}));
        // A second poll outside tells the window nothing new.
        bar->mouseMoveTimeOut();
        QCOMPARE(window.visibility.size(), 3);
    }

    // The setting, or an open menu, keeps the bar up: no timers run and a resting cursor never hides it.
    void alwaysShow_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QByteArray>("eventName");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("always");
        QTest::newRow("setting on") << true << QByteArray("sigRecordingSelectionMenuIsShowed") << false << true;
        QTest::newRow("setting off, more menu open")
            << false << QByteArray("sigMeetingSettingsIsHidden") << false << true;
        QTest::newRow("setting off, recording menu open")
            << false << QByteArray("sigRecordingSelectionMenuIsShowed") << true << true;
        QTest::newRow("setting off, caption menu open")
            << false << QByteArray("sigAICaptionMenuVisible") << true << true;
        QTest::newRow("setting off, menus closed")
            << false << QByteArray("sigMeetingSettingsIsHidden") << true << false;
    }

    void alwaysShow()
    {
        QFETCH(bool, setting);
        QFETCH(QByteArray, eventName);
        QFETCH(bool, value);
        QFETCH(bool, always);
        KyCache::instance()->set(setting, KyCacheKeys::settingAlwaysShowToolbar());
        FakeMeetingWindow window;
        window.setGeometry(100, 100, 800, 600);
        KyToolBarController controller(&window, &window);
        KyToolBar *bar = controller.toolBar();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Until a menu reports, the bar polls the cursor.
        QCOMPARE(activeTimers(bar, 300), 1);
        QuickApplication::publishEvent(eventName, Qt::AutoConnection, value);
        if (always) {
            QTRY_COMPARE_WITH_TIMEOUT(activeTimers(bar, 300), 0, kWaitMs);
            QCOMPARE(activeTimers(bar, 3000), 0);
        } else {
            // The bus posts its events: deliver them, then the poll still runs.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(activeTimers(bar, 300), 1);
        }
        QVERIFY(bar->isVisible());
        if (!always)
            return;
        // Leaving the window or resting in it changes nothing without the poll.
        QCursor::setPos(window.mapToGlobal(QPoint(900, 200)));
        QTest::qWait(400);
        QVERIFY(bar->isVisible());
    }

    // The microphone refreshes on state 0 even when unchanged and on a new level only; the level picks the icon.
    void micRefreshes()
    {
        QWidget window;
        CountingController controller(&window, &window);
        auto asked = [&controller] { return controller.asked.value(Type::KyToolBarButtonType_Mic); };
        const int built = asked();
        controller.setMicState(0);
        QCOMPARE(asked(), built + 1);
        controller.setMicState(2);
        controller.setMicState(2);
        QCOMPARE(asked(), built + 2);
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Mic)->textHoverColor(), QColor("#FF6666"));

        controller.setMicState(1);
        controller.setMicEnergy(57);
        QCOMPARE(asked(), built + 4);
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Mic)->icon(),
                 QStringLiteral(":/res/meeting/mic_normal_lev5@3x.png"));
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Mic)->text(), QStringLiteral("静音"));
        controller.setMicEnergy(59);
        QCOMPARE(asked(), built + 4);
        controller.setMicEnergy(100);
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Mic)->icon(),
                 QStringLiteral(":/res/meeting/mic_normal_lev10@3x.png"));
    }

    // Closing the camera re-enables a disabled camera button; captions withdrawn while on are turned off.
    void cameraAndCaptionRules()
    {
        QWidget window;
        KyToolBarController controller(&window, &window);
        KyToolBarButton *camera = button(controller, Type::KyToolBarButtonType_Camera);
        controller.setCameraClosed(false);
        controller.setCameraEnabled(false);
        QVERIFY(!camera->isEnabled());
        QCOMPARE(camera->icon(), QStringLiteral(":/res/meeting/camera_disabled.png"));
        controller.setCameraClosed(true);
        QVERIFY(camera->isEnabled());
        QCOMPARE(camera->text(), QStringLiteral("打开摄像头"));

        controller.setCaptionAvailable(true);
        controller.toggleCaptionOpened();
        QVERIFY(controller.isCaptionOpened());
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Caption)->text(), QStringLiteral("关闭字幕"));
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Caption)->icon(),
                 QStringLiteral(":/res/subtitle/ic_subtitle_btn_opened.png"));
        controller.setCaptionAvailable(false);
        QVERIFY(!controller.isCaptionOpened());
        QVERIFY(button(controller, Type::KyToolBarButtonType_Caption)->isHidden());
        QVERIFY(button(controller, Type::KyToolBarButtonType_CaptionMenu)->isHidden());
        QCOMPARE(button(controller, Type::KyToolBarButtonType_Caption)->text(), QStringLiteral("开启字幕"));
    }

    // 150 unread messages with chat permitted put "..." on the more button; opening the more menu takes it off and
    // keeps the bar up; a suppressed badge never shows.
    void moreBadge()
    {
        QWidget window;
        KyToolBarController controller(&window, &window);
        window.show();
        auto badge = [&controller] { return button(controller, Type::KyToolBarButtonType_More)->badgeLabel(); };
        KyChatTest::setUnread(150);
        QCoreApplication::processEvents();
        QVERIFY(badge()->isHidden());

        KyChatTest::setChat(QStringLiteral("on"));
        KyChatTest::setUnread(151);
        QTRY_VERIFY_WITH_TIMEOUT(!badge()->isHidden(), kWaitMs);
        QCOMPARE(badge()->text(), QStringLiteral("..."));

        QuickApplication::publishEvent(QuickEventNames::sigMeetingSettingsIsHidden, Qt::AutoConnection, false);
        QTRY_VERIFY_WITH_TIMEOUT(badge()->isHidden(), kWaitMs);
        QVERIFY(controller.toolBar()->isVisible());
        QCOMPARE(activeTimers(controller.toolBar(), 300), 0);

        QuickApplication::publishEvent(QuickEventNames::sigMeetingSettingsIsHidden, Qt::AutoConnection, true);
        QTRY_VERIFY_WITH_TIMEOUT(!badge()->isHidden(), kWaitMs);
        controller.setMoreBadgeSuppressed(true);
        QVERIFY(badge()->isHidden());
        KyChatTest::setUnread(5);
        QCoreApplication::processEvents();
        QVERIFY(badge()->isHidden());
    }

    // A window that switches to share-join mode inside its click handler rebuilds the bar under the clicked button;
    // the old buttons go only once control is back in the event loop (the sanitizer build checks no use after free).
    void clickThatRebuildsTheBar_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("full screen stays") << int(Type::KyToolBarButtonType_FullScreen);
        QTest::newRow("more goes") << int(Type::KyToolBarButtonType_More);
    }

    void clickThatRebuildsTheBar()
    {
        QFETCH(int, type);
        FakeMeetingWindow window;
        KyToolBarController controller(&window, &window);
        controller.setDelegate(&window);
        window.onClick = [&controller](Type) { controller.setShareJoinMode(true); };
        window.show();
        ClickListener listener;
        QPointer<KyToolBarButton> old = button(controller, type);
        old->click();
        QCOMPARE(window.clicks, QList<int>{type});
        QVERIFY(old);
        QVERIFY(old->isHidden());
        QVERIFY(button(controller, type) != old);
        // Detached: a late click on the old button reaches nobody.
        old->click();
        QCOMPARE(window.clicks, QList<int>{type});
        QCOMPARE(button(controller, type)->isHidden(), type == Type::KyToolBarButtonType_More);
        QTRY_COMPARE_WITH_TIMEOUT(listener.clicks, QList<int>{type}, kWaitMs);
        flushDeletes();
        QVERIFY(!old);
        QCOMPARE(controller.toolBar()->findChildren<KyToolBarButton *>().size(), 12);
    }
};

KY_TEST_MAIN(TestKyToolBarController)
#include "tst_kytoolbarcontroller.moc"
