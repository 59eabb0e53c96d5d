// The layout controller in a small meeting window of its own (video area, notice bar, controller) made through the
// meeting facade, against the simulated SDK's demo meeting: what a double click, the page buttons, the minimised
// state and the SDK's answers make the window ask for (the simulator's call log), and what the notice bar shows.

#include "kyabslayoutwindow.h"
#include "kylayoutcontroller.h"
#include "kymeetingcodes.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytest.h"
#include "kyvideocontainerwidget.h"
#include "kywindowcontroller.h"
#include "meetinglayout.h"
#include "meetingnotifywidget.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace PyxaSDK;
using namespace KyMeetingCodes;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";

// The least meeting window that holds a video area: its layout requests and answers go through the controller.
class LayoutWindow : public QWidget, public KyAbsLayoutWindow
{
public:
    explicit LayoutWindow(ILayoutProvider *provider) : KyAbsLayoutWindow(provider)
    {
        resize(1280, 720);
        container = new KyVideoContainerWidget(this);
        container->setGeometry(QRect(QPoint(0, 0), size()));
        notices = new MeetingNotifyWidget(container, false);
        notices->setGeometry(container->rect());
        controller = new KyLayoutController(container);
        controller->setLayoutProvider(provider);
        controller->setNotifyWidget(notices);
        name = QByteArray::number(quint64(winId()));
        s_current = this;
    }
    ~LayoutWindow() override { delete controller; }

    void appendLayoutRequests(QVector<KyUnityLayoutRequest> &requests) override
    {
        controller->appendLayoutRequest(requests, name);
    }
    void onLayoutResponse(const KyWindowStreams &streams) override { controller->onLayoutResponse(streams); }
    int windowType() override { return WindowType::Meeting; }
    bool containsWindowId(const QString &windowId) override { return windowId == QLatin1String(name); }
    void release() override
    {
        close();
        deleteLater();
    }
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override
    {
        container->onVideoFrameReady(sourceId, frame);
    }
    void onUIEvent(int) override {}
    void onDataChanged(int) override {}

    static QPointer<LayoutWindow> s_current;
    KyVideoContainerWidget *container = nullptr;
    MeetingNotifyWidget *notices = nullptr;
    KyLayoutController *controller = nullptr;
    QByteArray name;
};

QPointer<LayoutWindow> LayoutWindow::s_current;

QJsonObject lastRequest(PyxaSim::IPyxaSimControl *control)
{
    return SimSdkFixture::lastArguments(control, QStringLiteral("changeLayout"))
        .value(QStringLiteral("requests"))
        .toArray()
        .first()
        .toObject();
}

bool lockedNoticeShown(QWidget *notices)
{
    for (QLabel *label : notices->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("主屏已锁定") && label->isVisibleTo(notices))
            return true;
    }
    return false;
}

QString describeCells(KyVideoContainerWidget *container)
{
    QStringList out;
    for (VideoCell *cell : container->meetingLayout()->videoCells())
        out << QStringLiteral("%1 flags %2 visible %3 %4x%5")
                   .arg(VideoCell::recordText(cell->videoStreamInfo().callUri))
                   .arg(cell->videoStreamInfo().streamFlags)
                   .arg(cell->isVisible())
                   .arg(cell->width())
                   .arg(cell->height());
    return QStringLiteral("mode %1 visible %3 %4x%5, cells: %2")
        .arg(container->layoutMode())
        .arg(out.join(QStringLiteral("; ")))
        .arg(container->isVisible())
        .arg(container->width())
        .arg(container->height());
}

// The demo meeting with `people` others ("P01", "P02", ...) who join at once, hosted by `host` (empty: nobody).
QByteArray pagingScenario(const QString &host, int people)
{
    QStringList participants;
    for (int i = 1; i <= people; ++i)
        participants << QStringLiteral("{\"displayName\":\"P%1\",\"joinAfterMs\":100}").arg(i, 2, 10, QLatin1Char('0'));
    return QStringLiteral(
               "{\"meetings\":[{\"number\":\"%1\",\"topic\":\"Paging\",\"host\":\"%2\",\"participants\":[%3]}]}")
        .arg(QLatin1String(kDemoMeeting), host, participants.join(QLatin1Char(',')))
        .toUtf8();
}

// The names on the cells the window shows, in layout order.
QStringList shownNames(KyVideoContainerWidget *container)
{
    QStringList names;
    for (VideoCell *cell : container->meetingLayout()->videoCells()) {
        if (cell->isVisible())
            names << VideoCell::recordText(cell->videoStreamInfo().displayName);
    }
    return names;
}

void doubleClick(KyLayoutController *controller, const QPoint &pos, KyCellHit &hit)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    controller->onVideoAreaDoubleClicked(&event, hit);
}
} // namespace

class TestKyLayoutController : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    KyMeetingController *meeting() { return static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller(); }

    // A facade with one layout window in the demo meeting, everyone present and the gallery's cells bound (at least
    // `cells` of them).
    LayoutWindow *joinDemoMeeting(int cells = 4)
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        if (!m_facade || !LayoutWindow::s_current)
            return nullptr;
        LayoutWindow *window = LayoutWindow::s_current;
        window->show();
        window->container->show(); // the video area is a tool window of its own over the meeting window
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QString::fromLatin1(kDemoMeeting), QStringLiteral("Tess"), QString(), false, false,
                           QString(), QString(), 0, 1);
        if (!QTest::qWaitFor(
                [&] { return !state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0; },
                kWaitMs))
            return nullptr;
        m_control->advanceClock(5000); // the demo's four participants have joined
        window->controller->onAction(KyLayoutController::ActionConnected);
        const int expected = cells;
        const auto placed = [window, expected] {
            const QVector<VideoCell *> cells = window->container->meetingLayout()->videoCells();
            if (cells.size() < expected)
                return false;
            for (VideoCell *cell : cells) {
                if (!cell->isVisible() || cell->size() == QSize(640, 480))
                    return false;
            }
            return true;
        };
        if (!QTest::qWaitFor(placed, kWaitMs)) {
            qWarning("%s", qPrintable(describeCells(window->container)));
            return nullptr;
        }
        return window;
    }

    // The number of endpoints the controller reads from the conference record.
    void setEndpoints(int endpoints, int displayed, int cellsPerPage)
    {
        KyMeetingDataProvider *provider = meeting()->dataProvider();
        KyConfInfo info = provider->callParticipantInfo().confInfo;
        info.totalEpCount = endpoints;
        info.totalDisplayPeopleNum = displayed;
        info.chairman = KyString(); // nobody else chairs: the gallery may page
        provider->setCellsPerPage(cellsPerPage);
        provider->setConfInfo(info);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        KyWindowController::registerWindowFactory(WindowType::Meeting,
                                                  [](ILayoutProvider *provider) { return new LayoutWindow(provider); });
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
    }

    void cleanup()
    {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!m_facade, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!LayoutWindow::s_current, kWaitMs);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        m_control->clearCallLog();
        m_control->loadDemoScenario();
    }

    // A double click on a remote cell of the gallery locks it: the request names mode 8 and the cell's index and the
    // notice bar says so; a second double click anywhere unlocks and asks again without the lock.
    void doubleClickLocksAndUnlocksACell()
    {
        LayoutWindow *window = joinDemoMeeting();
        QVERIFY(window);
        setEndpoints(5, 5, 16);
        KyVideoContainerWidget *container = window->container;
        VideoCell *remote = nullptr;
        for (VideoCell *cell : container->meetingLayout()->videoCells()) {
            if (!(cell->videoStreamInfo().streamFlags & 8) && cell->isVisible())
                remote = cell;
        }
        QVERIFY2(remote, qPrintable(describeCells(container)));
        const int index = remote->videoStreamInfo().layoutIndex;
        const int before = SimSdkFixture::count(m_control, QStringLiteral("changeLayout"));

        KyCellHit hit;
        doubleClick(window->controller, remote->geometry().center(), hit);
        QCOMPARE(hit.layoutIndex, index);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), before + 1, kWaitMs);
        QJsonObject request = lastRequest(m_control);
        QCOMPARE(request.value(QStringLiteral("layoutMode")).toInt(), 8);
        QCOMPARE(request.value(QStringLiteral("lockedIndex")).toInt(), index);
        QCOMPARE(request.value(QStringLiteral("windowId")).toString(), QString::fromLatin1(window->name));
        QVERIFY(lockedNoticeShown(window->notices));

        // The SDK's answer in mode 8 keeps the lock; then a double click outside every cell unlocks.
        QTRY_COMPARE_WITH_TIMEOUT(container->layoutMode(), 8, kWaitMs);
        KyCellHit anywhere;
        doubleClick(window->controller, QPoint(1, 1), anywhere);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), before + 2, kWaitMs);
        QVERIFY(lastRequest(m_control).value(QStringLiteral("layoutMode")).toInt() != 8);
        QCOMPARE(lastRequest(m_control).value(QStringLiteral("lockedIndex")).toInt(), -1);
        QVERIFY(!lockedNoticeShown(window->notices));
    }

    // The local preview is not locked from the third page on; a minimised window asks for nothing.
    void localPreviewOnPageThreeAndMinimisedWindowSendNothing()
    {
        LayoutWindow *window = joinDemoMeeting();
        QVERIFY(window);
        setEndpoints(5, 5, 16);
        KyVideoContainerWidget *container = window->container;
        VideoCell *local = nullptr;
        for (VideoCell *cell : container->meetingLayout()->videoCells()) {
            if (cell->videoStreamInfo().streamFlags & 8)
                local = cell;
        }
        QVERIFY(local);
        const QPoint where = local->geometry().center();
        container->setLayoutPageCount(4);
        container->setLayoutMode(KyLayoutController::kModePagedGallery, false);
        QVERIFY(container->updateNextPage());
        QVERIFY(container->updateNextPage());
        QCOMPARE(container->layoutPageNum(), 3);
        QVERIFY(m_control->sync(kWaitMs));
        const int before = SimSdkFixture::count(m_control, QStringLiteral("changeLayout"));
        KyCellHit hit;
        doubleClick(window->controller, where, hit);
        QCOMPARE(hit.id, QStringLiteral("LocalPreviewID"));
        QCOMPARE(container->layoutMode(), 1);

        meeting()->notifyUIEvent(UIEvent::MeetingWindowMinimised, Filter::None);
        meeting()->requestLayout();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), before);
        meeting()->notifyUIEvent(UIEvent::MeetingWindowShownAgain, Filter::None);
    }

    // The page counter: page 2 of 4 pages reads "1/3" under the next-page button, with the home button hidden.
    void pageCounterReadsPageMinusOneOverCountMinusOne()
    {
        LayoutWindow *window = joinDemoMeeting();
        QVERIFY(window);
        setEndpoints(6, 6, 2); // six shown two a page: four pages with the first
        KyVideoContainerWidget *container = window->container;
        container->setLayoutPageCount(meeting()->dataProvider()->callParticipantInfo().pageCount);
        QCOMPARE(container->layoutPageCount(), 4);
        container->setLayoutMode(KyLayoutController::kModePagedGallery, false);
        QVERIFY(container->updateNextPage());
        QCOMPARE(container->layoutPageNum(), 2);
        window->controller->updatePageButtons();
        auto *next = window->notices->findChild<QToolButton *>(QStringLiteral("bt_next_page"));
        QVERIFY(next);
        QCOMPARE(next->text(), QStringLiteral("1/3"));
        QCOMPARE(next->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }

    // Paging through a meeting of the demo user and `people` others, hosted by the demo user or by nobody: the first
    // page shows the speaker layout's eight cells at most; the next-page button then walks the gallery pages, each
    // requested as page index page - 1 with the cells per page, and together they show everyone exactly once; the
    // counter reads on every gallery page before the last, and the last page shows no next-page button.
    void pagingShowsEveryoneOnce_data()
    {
        QTest::addColumn<int>("people");
        QTest::addColumn<QString>("host");
        for (int people : {0, 1, 2, 5, 16, 17, 25, 26}) {
            QTest::addRow("%d others, hosted by the user", people) << people << QStringLiteral("demo");
            QTest::addRow("%d others, no host", people) << people << QString();
        }
    }

    void pagingShowsEveryoneOnce()
    {
        QFETCH(int, people);
        QFETCH(QString, host);
        QStringList everyone{QStringLiteral("Demo User")}; // the signed-in user
        for (int i = 1; i <= people; ++i)
            everyone << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray scenario = pagingScenario(host, people);
        std::string error;
        QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        LayoutWindow *window = joinDemoMeeting(qMin(people + 1, 8));
        QVERIFY(window);
        KyVideoContainerWidget *container = window->container;
        KyMeetingDataProvider *provider = meeting()->dataProvider();
        QTRY_COMPARE_WITH_TIMEOUT(provider->callParticipantInfo().participantCount, people + 1, kWaitMs);
        // The conference's chairman is the user or nobody: never someone else, so the gallery pages.
        QVERIFY(!provider->callParticipantInfo().anotherChairman);
        const int perPage = provider->callParticipantInfo().cellsPerPage;
        QCOMPARE(perPage, 16);
        const int pages = people + 1 < 2 ? 1 : (people + 1 + perPage - 1) / perPage + 1;
        QCOMPARE(provider->callParticipantInfo().pageCount, pages);
        container->setLayoutPageCount(pages);
        window->controller->updatePageButtons();

        auto *next = window->notices->findChild<QToolButton *>(QStringLiteral("bt_next_page"));
        QVERIFY(next);
        QCOMPARE(shownNames(container).size(), qMin(people + 1, 8));
        QStringList seen;
        for (int page = 2; page <= pages; ++page) {
            QVERIFY2(next->isVisibleTo(window) && next->isEnabled(), qPrintable(QString::number(page)));
            const int before = SimSdkFixture::count(m_control, QStringLiteral("changeLayout"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")) > before, kWaitMs);
            const QJsonObject request = lastRequest(m_control);
            QCOMPARE(request.value(QStringLiteral("layoutMode")).toInt(), 12);
            QCOMPARE(request.value(QStringLiteral("pageIndex")).toInt(), page - 1);
            QCOMPARE(request.value(QStringLiteral("maxCells")).toInt(), perPage);
            const QStringList expected = everyone.mid((page - 2) * perPage, perPage);
            QTRY_COMPARE_WITH_TIMEOUT(shownNames(container), expected, kWaitMs);
            QCOMPARE(container->layoutPageNum(), page);
            seen += expected;
            if (pages >= 3 && people + 1 > perPage && page < pages) {
                QVERIFY(next->isVisibleTo(window));
                QCOMPARE(next->text(), QStringLiteral("%1/%2").arg(page - 1).arg(pages - 1));
            }
        }
        if (pages > 1)
            QCOMPARE(seen, everyone);
        // Nothing lies beyond the last page: no next-page button there.
        QVERIFY(!next->isVisibleTo(window));
    }

    // A double click on the second cell of gallery page 2 locks that person, whoever the SDK lists second overall;
    // " 解锁 " of the notice returns to page 2, and the next request asks for that page again.
    void lockOnPageTwoAndUnlockReturnsThere()
    {
        const QByteArray scenario = pagingScenario(QStringLiteral("demo"), 17);
        std::string error;
        QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        LayoutWindow *window = joinDemoMeeting(8);
        QVERIFY(window);
        KyVideoContainerWidget *container = window->container;
        KyMeetingDataProvider *provider = meeting()->dataProvider();
        QTRY_COMPARE_WITH_TIMEOUT(provider->callParticipantInfo().participantCount, 18, kWaitMs);
        container->setLayoutPageCount(provider->callParticipantInfo().pageCount);
        window->controller->updatePageButtons();
        auto *next = window->notices->findChild<QToolButton *>(QStringLiteral("bt_next_page"));
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(container->layoutPageNum(), 3, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(container),
                                  (QStringList() << QStringLiteral("P16") << QStringLiteral("P17")), kWaitMs);
        VideoCell *second = nullptr;
        for (VideoCell *cell : container->meetingLayout()->videoCells()) {
            if (cell->isVisible() && cell->videoStreamInfo().layoutIndex == 1)
                second = cell;
        }
        QVERIFY2(second, qPrintable(describeCells(container)));
        KyCellHit hit;
        doubleClick(window->controller, second->geometry().center(), hit);
        QCOMPARE(lastRequest(m_control).value(QStringLiteral("lockedIndex")).toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(container->layoutMode(), 8, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(container), QStringList(QStringLiteral("P17")), kWaitMs);
        QVERIFY(lockedNoticeShown(window->notices));

        const int before = SimSdkFixture::count(m_control, QStringLiteral("changeLayout"));
        window->controller->leaveLockedMode(KyLayoutController::kModeNoLayout, true);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")) > before, kWaitMs);
        QCOMPARE(lastRequest(m_control).value(QStringLiteral("layoutMode")).toInt(), 12);
        QCOMPARE(lastRequest(m_control).value(QStringLiteral("pageIndex")).toInt(), 2);
        QCOMPARE(lastRequest(m_control).value(QStringLiteral("lockedIndex")).toInt(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(container->layoutPageNum(), 3, kWaitMs);
        QVERIFY(!lockedNoticeShown(window->notices));
    }

    // An answer in mode 1 keeps the paging flag it finds: paged, the next request is mode 12 with page index page - 1;
    // not paged, mode 1 with -1.
    void galleryAnswerKeepsPaging_data()
    {
        QTest::addColumn<bool>("paging");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pageIndex");
        QTest::newRow("paged") << true << 12 << 1;
        QTest::newRow("not paged") << false << 1 << -1;
    }
    void galleryAnswerKeepsPaging()
    {
        QFETCH(bool, paging);
        QFETCH(int, mode);
        QFETCH(int, pageIndex);
        LayoutWindow *window = joinDemoMeeting();
        QVERIFY(window);
        setEndpoints(5, 5, 16);
        KyVideoContainerWidget *container = window->container;
        container->setLayoutPageCount(3);
        container->setLayoutMode(1, paging);
        if (paging) {
            QVERIFY(container->updateNextPage()); // page 2
        }
        KyWindowStreams answer;
        answer.windowType = WindowType::Meeting;
        answer.layoutMode = 1;
        KyVideoStreamInfo stream;
        stream.layoutMode = 1;
        stream.layoutWidth = 1;
        stream.layoutHeight = 1;
        answer.streams.append(stream);
        window->controller->onLayoutResponse(answer);
        QCOMPARE(container->isPagingEnabled(), paging);

        QVector<KyUnityLayoutRequest> requests;
        KyUnityLayoutRequest other;
        requests.append(other);
        window->controller->appendLayoutRequest(requests, window->name);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(QByteArray(requests.first().windowId), window->name); // this window's request comes first
        QCOMPARE(requests.first().layoutMode, mode);
        QCOMPARE(requests.first().pageIndex, pageIndex);
        QCOMPARE(requests.first().lockedIndex, -1);
        QVERIFY(!requests.first().shareJoin);
    }
};

KY_TEST_MAIN(TestKyLayoutController)
#include "tst_kylayoutcontroller.moc"
