// The dual-screen window group in a real meeting facade on the simulated SDK, on an X server with two screens
// (1920x1080 and 1280x720): the dual-screen setting gives mode 1 and one content window on the second screen, its
// layout request reaches the SDK, local sharing holds the mode back, and a lost screen is reported to the meeting
// window (a stand-in of type 0 that records what reaches it).

#include "dualwindow.h"
#include "kyabslayoutwindow.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydisplaywatcher.h"
#include "kydualwindowgroup.h"
#include "kymeetingcodes.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytest.h"
#include "kywindowcontroller.h"
#include "meetingwindowstub.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sharescreen_suspendedwindow.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

using namespace KyMeetingCodes;

namespace {
constexpr int kWaitMs = 10000;
} // namespace

class TestDualWindowScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    KyMeetingController *controller() const
    {
        return static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller();
    }

    KyDualWindowGroup *group() const
    {
        for (ILayoutWindow *window : controller()->windowController().windows())
            if (auto *found = dynamic_cast<KyDualWindowGroup *>(window))
                return found;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(QGuiApplication::screens().at(0)->geometry() != QGuiApplication::screens().at(1)->geometry());
        KyCache::instance()->openUserStore(1);
        VideoCell::registerFactory();
        ShareScreen_SuspendedWindow::registerWindowFactory();
        KyDualWindowGroup::registerWindowFactory();
        KyWindowController::registerWindowFactory(
            WindowType::Meeting, [](ILayoutProvider *provider) { return new MeetingWindowStub(provider); });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        KyCache::instance()->set(true, KyCacheKeys::settingDualWindow());
        qApp->setProperty(KyDisplayWatcher::kDuplicateProperty, QVariant());
        MeetingWindowStub::dataCodes().clear();
        m_facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(m_facade);
        QVERIFY(group());
    }

    void cleanup()
    {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!m_facade, kWaitMs);
        KyCache::instance()->set(false, KyCacheKeys::settingDualWindow());
    }

    // Dual on with two screens: mode 1, one window placed on the second screen, and the window's request (mode 11,
    // three -1, its decimal id) in the SDK's call log.
    void dualWindowOnSecondScreen()
    {
        KyDualWindowGroup *dual = group();
        QCOMPARE(dual->displayMode(), KyDualWindowGroup::kDisplayModeDual);
        QCOMPARE(dual->items().size(), 1);
        QScreen *second = QGuiApplication::screens().at(1);
        const KyDualWindowGroup::DualWindowItem *item = dual->items().first();
        QCOMPARE(item->screen, second);
        QVERIFY(item->window->windowHandle());
        QCOMPARE(item->window->windowHandle()->screen(), second);
        QVERIFY(second->geometry().contains(item->window->geometry().center()));
        QCOMPARE(item->windowId, QString::number(quint64(item->window->winId())));

        m_control->clearCallLog();
        controller()->requestLayout();
        QVERIFY(m_control->sync(kWaitMs));
        const QJsonArray requests =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("changeLayout")).value("requests").toArray();
        QJsonObject own;
        for (const QJsonValue &request : requests)
            if (request.toObject().value("windowId").toString() == item->windowId)
                own = request.toObject();
        QVERIFY2(!own.isEmpty(), qPrintable(QJsonDocument(requests).toJson()));
        QCOMPARE(own.value("layoutMode").toInt(), KyDualWindowGroup::kDualLayoutMode);
        QCOMPARE(own.value("pageIndex").toInt(), -1);
        QCOMPARE(own.value("maxCells").toInt(), -1);
        QCOMPARE(own.value("lockedIndex").toInt(), -1);
    }

    // This endpoint's own share holds the dual screen back (mode 3) until it ends.
    void localShareHoldsBack()
    {
        KyDualWindowGroup *dual = group();
        KyMeetingDataProvider *data = controller()->dataProvider();
        data->contentStateRef()->state = 2;
        dual->onUIEvent(UIEvent::ContentViewChanged);
        QCOMPARE(dual->displayMode(), KyDualWindowGroup::kDisplayModeHeld);
        QVERIFY(dual->items().isEmpty());
        data->contentStateRef()->state = 0;
        dual->onUIEvent(UIEvent::ContentViewChanged);
        QCOMPARE(dual->displayMode(), KyDualWindowGroup::kDisplayModeDual);
        QCOMPARE(dual->items().size(), 1);
    }

    // A lost screen (the watcher has marked the rest as one) closes its window and the meeting window hears of the
    // new mode.
    void removedScreenReachesMeetingWindow()
    {
        KyDualWindowGroup *dual = group();
        QPointer<DualWindow> window = dual->items().first()->window;
        MeetingWindowStub::dataCodes().clear();
        qApp->setProperty(KyDisplayWatcher::kDuplicateProperty, true);
        dual->screenRemoved(QGuiApplication::screens().at(1));
        QCOMPARE(dual->displayMode(), KyDualWindowGroup::kDisplayModeOff);
        QVERIFY(dual->items().isEmpty());
        QTRY_VERIFY(!window);
        QCOMPARE(MeetingWindowStub::dataCodes(), QList<int>{DataChanged::DualDisplayChanged});
    }
};

KY_TEST_MAIN(TestDualWindowScreens)
#include "tst_dualwindowscreens.moc"
