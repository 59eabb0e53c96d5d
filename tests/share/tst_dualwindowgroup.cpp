// The dual-screen window group on one offscreen screen with the simulated SDK behind the adaptor: the display mode
// it computes, the cascaded multi-share windows, its layout requests and the echo flag, how a response fills,
// clears and reuses windows, the local content taken from a frame, the notifications it sends, and its tie to the
// process-wide picture folder dialog.

#include "annotation_toolbar_save.h"
#include "annotationhandler.h"
#include "dualwindow.h"
#include "fakemeetingcontroller.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydualwindowgroup.h"
#include "kymeetingcodes.h"
#include "kyrendermanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "sdkvideoframewrapper.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {
using Item = KyDualWindowGroup::DualWindowItem;

// Builds one stream of a layout response. The window id says which window the stream is aimed at
// and the render id which pooled cell draws it. For "alice@x" the display name becomes "alice" and
// the source id "src-alice@x", which the tests compare with what the group stored.
PyxaSDK::KyVideoStreamInfo contentStream(const QString &uri, const QString &windowId, uint32_t renderId = 0)
{
    PyxaSDK::KyVideoStreamInfo stream;
    stream.callUri = PyxaSDK::KyString(uri.toStdString());
    stream.sourceId = PyxaSDK::KyString(("src-" + uri).toStdString());
    stream.displayName = PyxaSDK::KyString(uri.section(QLatin1Char('@'), 0, 0).toStdString());
    stream.windowId = PyxaSDK::KyString(windowId.toStdString());
    stream.isContent = true;
    stream.streamFlags = VideoCell::kContentStreamFlag;
    stream.renderId = renderId;
    stream.videoState = 5;
    return stream;
}

// How many connections the folder dialog's answer has. `receivers` is protected: a member pointer named through a
// derived class reaches it on the dialog itself.
int folderAnswerReceivers(annotation_toolbar_save *dialog)
{
    struct Peek : annotation_toolbar_save
    {
        using Receivers = int (QObject::*)(const char *) const;
        // receivers is declared in QObject, so the pointer has QObject's type even though it is
        // named through Peek. That lets it be called on a plain dialog without a cast, and no Peek
        // object is ever made.
        static Receivers member() { return &Peek::receivers; }
    };
    // The count takes in connections made by others as well, so a test has to compare it with a
    // count taken beforehand instead of with a fixed number.
    return (dialog->*Peek::member())(SIGNAL(saveFileFolderPath(QString &)));
}

// The pooled remote cells: every VideoCell the render manager made that is neither local nor the local content.
QList<VideoCell *> remoteCells()
{
    // Local cells are known by their render ids, one for each origin from 1 to 5. A cell whose id
    // is in this set is left out below, which leaves the remote ones.
    QSet<uint32_t> local;
    for (int origin = 1; origin <= 5; ++origin)
        local.insert(KyRenderManager::instance()->localRenderId(origin));
    QList<VideoCell *> cells;
    // QApplication::allWidgets promises no order, so a test should take the list once and keep
    // using it. Indexing into two separate calls could give different cells.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *cell = qobject_cast<VideoCell *>(widget);
        if (cell && cell != KyRenderManager::instance()->localContentCell() && !local.contains(cell->renderId()))
            cells.append(cell);
    }
    return cells;
}
} // namespace

// The settings, the adaptor and the render manager's cells are shared by the whole process, while
// the controller and the anchor are made anew for each test. Most tests start from multiGroup(),
// feed the group with responses through setVideoStreams, and then look at its items and windows or
// at what the controller recorded.
class TestDualWindowGroup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A group is given this object as a raw pointer. Groups are locals of the test functions, so
    // they are gone before cleanup() resets the controller.
    std::unique_ptr<FakeController> m_controller;
    // The widget that the cascade starts from. Its window id is handed to the group as the display
    // number.
    std::unique_ptr<QWidget> m_anchor;

    // Writes the four inputs of the display mode: two user settings in the cache and two values
    // the adaptor holds. They are read back at once, so that a value which did not get through
    // fails here and not later as a wrong mode.
    void setSettings(bool dual, bool multi, bool multiContent, int count)
    {
        KyCache::instance()->set(dual, KyCacheKeys::settingDualWindow());
        KyCache::instance()->set(multi, KyCacheKeys::settingMultiShareWindow());
        PyxaSdkAdaptor::getInstance()->setMultiContent(multiContent);
        PyxaSdkAdaptor::getInstance()->setMultiShareWindowCount(count);
        // The opposite value is passed as the default. If the setting had not been stored, the
        // read would answer !multi and the comparison would fail instead of passing by chance.
        QCOMPARE(KyCache::instance()->getBool(KyCacheKeys::settingMultiShareWindow(), !multi), multi);
        QCOMPARE(PyxaSdkAdaptor::getInstance()->isMultiContent(), multiContent);
        QCOMPARE(PyxaSdkAdaptor::getInstance()->multiShareWindowCount(), count);
    }

    // A multi-share group of three windows cascaded from the anchor widget.
    std::unique_ptr<KyDualWindowGroup> multiGroup()
    {
        // The settings come first because the group already works out its mode and makes its
        // windows while it is constructed.
        setSettings(false, true, true, 3);
        auto group = std::make_unique<KyDualWindowGroup>(m_controller.get());
        // The number has to be in the display data before the change is announced: the
        // notification carries no value of its own, and the group looks up the anchor by this
        // window id to place its windows.
        m_controller->data.displayModeRef()->number = int(m_anchor->winId());
        group->onDataChanged(KyMeetingCodes::DataChanged::DualDisplayNumber);
        return group;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The two settings are the signed-in user's.
        KyCache::instance()->openUserStore(1);
        // The factory has to be known before setRemoteRenderCount below, so that the cells the
        // render manager makes are VideoCells. remoteCells() finds them by that type.
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        KyRenderManager::instance()->setRemoteRenderCount(4);
    }

    void init()
    {
        m_controller = std::make_unique<FakeController>();
        m_anchor = std::make_unique<QWidget>();
        m_anchor->setGeometry(100, 80, 400, 300);
        m_anchor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_anchor.get()));
        // An invalid QVariant removes a dynamic property. The mode test sets it, and without this
        // a duplicate display from one row would still be there in the next.
        qApp->setProperty("__ky_display_mode_duplicate", QVariant());
    }

    void cleanup()
    {
        // Qt Test runs cleanup after a failed test as well, so the shared settings go back to off
        // however the test ended.
        m_anchor.reset();
        m_controller.reset();
        setSettings(false, false, false, 0);
    }

    void modeFollowsSettingsAndScreens_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("multiContent");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("shareJoin");
        // Mode 4 is expected wherever the group makes no windows, mode 2 for multi-share.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("windows");
        QTest::newRow("nothing on") << false << false << false << 0 << false << false << 4 << 0;
        QTest::newRow("dual with one screen") << true << false << false << 0 << false << false << 4 << 0;
        QTest::newRow("dual, duplicate display") << true << false << false << 0 << true << false << 4 << 0;
        // With the dual setting on, multi-share is not a fallback: there is one screen, so dual
        // cannot take effect, and still the mode is 4 with no windows although the three
        // multi-share conditions are met.
        QTest::newRow("dual wins over multi-share") << true << true << true << 3 << false << false << 4 << 0;
        QTest::newRow("multi-share") << false << true << true << 3 << false << false << 2 << 3;
        QTest::newRow("multi-share without the SDK's flag") << false << true << false << 3 << false << false << 4 << 0;
        QTest::newRow("multi-share with no window") << false << true << true << 0 << false << false << 4 << 0;
        // Same inputs as the multi-share row. The meeting mode alone makes the difference.
        QTest::newRow("share-join meeting stays inert") << false << true << true << 3 << false << true << 4 << 0;
    }

    void modeFollowsSettingsAndScreens()
    {
        QFETCH(bool, dual);
        QFETCH(bool, multi);
        QFETCH(bool, multiContent);
        QFETCH(int, count);
        QFETCH(bool, duplicate);
        QFETCH(bool, shareJoin);
        QFETCH(int, mode);
        QFETCH(int, windows);
        // The dual rows expect mode 4 because there is no second screen to use. On a platform with
        // two screens their expectations would not hold.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        setSettings(dual, multi, multiContent, count);
        // Property and meeting mode are set before the group is made, since the test sends no
        // later event that would make it look again.
        qApp->setProperty("__ky_display_mode_duplicate", duplicate);
        if (shareJoin)
            m_controller->data.setMeetingMode(KyMK::KyMeetingMode_ShareJoinMeeting);
        KyDualWindowGroup group(m_controller.get());
        QCOMPARE(group.isInert(), shareJoin);
        QCOMPARE(group.displayMode(), mode);
        QCOMPARE(group.items().size(), windows);
        QVector<PyxaSDK::KyUnityLayoutRequest> requests;
        group.appendLayoutRequests(requests);
        // A group asks for one layout per window, so a group without windows must leave the
        // caller's list untouched.
        QCOMPARE(requests.size(), windows);
        // A change of mode is announced to the meeting window.
        QCOMPARE(m_controller->dataChanges.contains(
                     {KyMeetingCodes::DataChanged::DualDisplayChanged, KyMeetingCodes::Filter::Meeting}),
                 mode != 4);
    }

    void multiShareCascadesHiddenWindowsFromTheAnchor()
    {
        auto group = multiGroup();
        QCOMPARE(group->displayMode(), KyDualWindowGroup::kDisplayModeMulti);
        QCOMPARE(group->items().size(), 3);
        const QPoint origin = m_anchor->mapToGlobal(QPoint(0, 0));
        // Each window starts 64 pixels right of and 48 below the one before it: 32, 96, 160 and
        // 50, 98, 146. With the anchor's corner at (100, 80) the first window starts at (132,
        // 130).
        const QList<QPoint> offsets{{32, 50}, {96, 98}, {160, 146}};
        for (int i = 0; i < 3; ++i) {
            Item *item = group->items().at(i);
            QCOMPARE(item->window->type(), DualWindow::Multi);
            // The windows exist from the start but stay hidden until a response gives them
            // content.
            QVERIFY(item->window->isHidden());
            QCOMPARE(item->window->startPosition(), origin + offsets.at(i));
            // The native window id as decimal text is the key that ties requests, responses and
            // items together. If the native window were made again under another id, the stored
            // text would no longer match it.
            QCOMPARE(item->windowId, QString::number(quint64(item->window->winId())));
            QVERIFY(group->containsWindowId(item->windowId));
        }
        QVERIFY(!group->containsWindowId(QStringLiteral("1")));
    }

    void requestsCarryTheWindowsAndTheEchoFlag_data()
    {
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("firstBusy");
        // The index of the window expected to carry the local content, or -1 for none.
        QTest::addColumn<int>("localIndex");
        QTest::newRow("no echo") << false << false << -1;
        QTest::newRow("echo, every window free") << true << false << 0;
        QTest::newRow("echo, first window busy") << true << true << 1;
    }

    void requestsCarryTheWindowsAndTheEchoFlag()
    {
        QFETCH(bool, echo);
        QFETCH(bool, firstBusy);
        QFETCH(int, localIndex);
        auto group = multiGroup();
        m_controller->data.contentStateRef()->state = 2;
        // The rows differ in this flag, while echoLocalShareWindow is on in all three. The first
        // row thus shows that the window setting alone does not bring an echo.
        m_controller->data.contentStateRef()->flag = echo;
        m_controller->data.displayModeRef()->echoLocalShareWindow = true;
        // A stream aimed at the first window makes it busy. The local content then has to go to
        // the next free one, which is why this row expects index 1.
        if (firstBusy)
            group->setVideoStreams({contentStream(QStringLiteral("a@x"), group->items().at(0)->windowId)});
        // Asking for the requests also chooses the window for the local content, so it changes the
        // group. The second round checks that asking again neither moves nor drops that choice.
        for (int round = 0; round < 2; ++round) {
            QVector<PyxaSDK::KyUnityLayoutRequest> requests;
            group->appendLayoutRequests(requests);
            QCOMPARE(requests.size(), 3);
            for (int i = 0; i < 3; ++i) {
                const PyxaSDK::KyUnityLayoutRequest &request = requests.at(i);
                QCOMPARE(QString::fromUtf8(request.windowId), group->items().at(i)->windowId);
                QCOMPARE(request.layoutMode, KyDualWindowGroup::kMultiLayoutMode);
                // These three fields have no page, limit or locked cell to name for a content
                // window and are expected to be -1.
                QCOMPARE(request.pageIndex, -1);
                QCOMPARE(request.maxCells, -1);
                QCOMPARE(request.lockedIndex, -1);
                QVERIFY(!request.shareJoin);
                // The window chosen for the local content keeps the flag in later rounds.
                QCOMPARE(request.localContent, i == localIndex);
            }
        }
        // The choice can be read from outside as a window id. It is empty when no window was
        // chosen.
        QCOMPARE(group->mainContentId(), localIndex < 0 ? QString() : group->items().at(localIndex)->windowId);
    }

    void responseFillsClearsAndReusesWindows()
    {
        auto group = multiGroup();
        const QList<VideoCell *> cells = remoteCells();
        QVERIFY(cells.size() >= 2);
        const QString first = group->items().at(0)->windowId;
        const QString second = group->items().at(1)->windowId;
        // The render ids are those of real pooled cells, since that is how the group finds the
        // cell to put into a window.
        group->setVideoStreams({contentStream(QStringLiteral("alice@x"), first, cells.at(0)->renderId()),
                                contentStream(QStringLiteral("bob@x"), second, cells.at(1)->renderId())});
        // The pointer is used across several responses: clearing a window empties its item but
        // does not replace it.
        Item *alice = group->items().at(0);
        QCOMPARE(alice->contentUri, QStringLiteral("alice@x"));
        QCOMPARE(alice->sourceId, QStringLiteral("src-alice@x"));
        QVERIFY(alice->isContent);
        QVERIFY(alice->window->cell());
        QCOMPARE(alice->window->title(), QStringLiteral("alice") + DualWindow::tr("的共享"));
        // Shown a little after the cell arrived, not at once.
        QVERIFY(alice->window->isHidden());
        // Showing is delayed, so visibility has to be waited for. The ids and the title above are
        // already right when setVideoStreams returns.
        QTRY_VERIFY(alice->window->isVisible());
        QTRY_VERIFY(group->items().at(1)->window->isVisible());

        // Alice's window is left out: hidden, cell recycled, ids cleared, last URI kept.
        VideoCell *aliceCell = alice->window->cell();
        // A response is the full list of what is shown, not a change to it. Alice is missing from
        // it, so her window is cleared. Her cell was fetched beforehand because the window no
        // longer knows it afterwards.
        group->setVideoStreams({contentStream(QStringLiteral("bob@x"), second, cells.at(1)->renderId())});
        QVERIFY(alice->window->isHidden());
        QVERIFY(!alice->window->cell());
        QVERIFY(aliceCell->isRecycled());
        QVERIFY(alice->contentUri.isEmpty());
        QVERIFY(alice->sourceId.isEmpty());
        // The last URI is kept apart from the current one so that a returning sharer can be given
        // the same window again, as the next step does.
        QCOMPARE(alice->lastContentUri, QStringLiteral("alice@x"));

        // Alice again, aimed at no known window: her last window is the first choice.
        group->setVideoStreams(
            {contentStream(QStringLiteral("bob@x"), second, cells.at(1)->renderId()),
             contentStream(QStringLiteral("alice@x"), QStringLiteral("0"), cells.at(0)->renderId())});
        // The id "0" matches no window and Bob holds the second, so the first and the third are
        // free. Alice has to land in the first, where she was last, and the third stays empty.
        QCOMPARE(group->items().at(0)->contentUri, QStringLiteral("alice@x"));
        QVERIFY(group->items().at(2)->contentUri.isEmpty());
    }

    // Responses repeating the windows' streams leave the cells alone; two sharers trading windows each end up in
    // their new window, neither recycled by the window it left, and the names follow.
    void sharersTradingWindowsKeepTheirCells()
    {
        auto group = multiGroup();
        const QList<VideoCell *> cells = remoteCells();
        QVERIFY(cells.size() >= 2);
        const QString first = group->items().at(0)->windowId;
        const QString second = group->items().at(1)->windowId;
        // Both streams are sent each time with the same render ids and in the same order. What
        // differs between two calls is the window each sharer is aimed at.
        const auto response = [&](const QString &aliceWindow, const QString &bobWindow) {
            group->setVideoStreams({contentStream(QStringLiteral("alice@x"), aliceWindow, cells.at(0)->renderId()),
                                    contentStream(QStringLiteral("bob@x"), bobWindow, cells.at(1)->renderId())});
        };
        response(first, second);
        DualWindow *one = group->items().at(0)->window;
        DualWindow *two = group->items().at(1)->window;
        QTRY_VERIFY(one->isVisible() && two->isVisible());
        QCOMPARE(one->cell(), cells.at(0));
        // The same response again must not touch the cells, so this is compared at once without
        // waiting.
        response(first, second);
        QCOMPARE(one->cell(), cells.at(0));
        QCOMPARE(two->cell(), cells.at(1));

        // Placed in the turn of the response before it: the windows take the cells on the next turn.
        response(second, first);
        // Waiting for one window is enough: both cells are placed in the same turn, so the loop
        // below can compare the other directly.
        QTRY_COMPARE(one->cell(), cells.at(1));
        for (const auto &expected : {qMakePair(one, cells.at(1)), qMakePair(two, cells.at(0))}) {
            DualWindow *window = expected.first;
            VideoCell *cell = expected.second;
            QCOMPARE(window->cell(), cell);
            // In a trade, a window gives up a cell that the other window has taken or is about to
            // take. Recycling it at that point would blank a picture that is still in use.
            QVERIFY(!cell->isRecycled());
            // The window's own pointer to the cell is not enough. The cell also has to be its
            // child widget and visible in it, or the window would show nothing.
            QVERIFY(window->isAncestorOf(cell));
            QVERIFY(cell->isVisibleTo(window));
        }
        QCOMPARE(one->title(), QStringLiteral("bob") + DualWindow::tr("的共享"));
        QCOMPARE(group->items().at(1)->contentUri, QStringLiteral("alice@x"));
    }

    void burstOfResponsesPlacesTheLastOnce_data()
    {
        QTest::addColumn<bool>("endsSwapped");
        QTest::addColumn<int>("movesPerCell");
        // The burst passes the cells around but leaves them with their first owners, so no move at
        // all is expected, not even one there and back.
        QTest::newRow("burst ends where it began") << false << 0;
        QTest::newRow("burst ends with the sharers swapped") << true << 1;
    }

    // Responses the SDK answers in one turn: the ids follow each of them at once, the cells only the last one, on
    // the next turn, so a cell moves at most once however many responses passed it around.
    void burstOfResponsesPlacesTheLastOnce()
    {
        QFETCH(bool, endsSwapped);
        QFETCH(int, movesPerCell);
        auto group = multiGroup();
        const QList<VideoCell *> cells = remoteCells();
        QVERIFY(cells.size() >= 2);
        const QString first = group->items().at(0)->windowId;
        const QString second = group->items().at(1)->windowId;
        const auto response = [&](const QString &aliceWindow, const QString &bobWindow) {
            group->setVideoStreams({contentStream(QStringLiteral("alice@x"), aliceWindow, cells.at(0)->renderId()),
                                    contentStream(QStringLiteral("bob@x"), bobWindow, cells.at(1)->renderId())});
        };
        response(first, second);
        DualWindow *one = group->items().at(0)->window;
        DualWindow *two = group->items().at(1)->window;
        QTRY_VERIFY(one->isVisible() && two->isVisible());

        // Counts how often a cell is put under another parent, which is what moving between
        // windows amounts to for a widget. Returning false lets the event go on to the cell, so
        // counting does not change what happens.
        struct MoveCounter : QObject
        {
            int moves = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // The comparison adds 1 for ParentChange and 0 for other events.
                moves += event->type() == QEvent::ParentChange;
                return false;
            }
        };
        MoveCounter alice;
        MoveCounter bob;
        // Installed after the first placement has settled, so the cells' first way into their
        // windows is not counted.
        cells.at(0)->installEventFilter(&alice);
        cells.at(1)->installEventFilter(&bob);
        response(first, second);
        response(second, first);
        // Within the burst the ids are already Bob's while the cells have not moved yet. Code that
        // reads an item between two turns therefore sees the new sharer together with the old
        // cell.
        QCOMPARE(group->items().at(0)->contentUri, QStringLiteral("bob@x"));
        response(first, second);
        if (endsSwapped)
            response(second, first);
        QCOMPARE(group->items().at(0)->contentUri, endsSwapped ? QStringLiteral("bob@x") : QStringLiteral("alice@x"));
        // Still the old cell in both rows, because control has not gone back to the event loop
        // since the burst began.
        QCOMPARE(one->cell(), cells.at(0));
        // A fixed wait and not a retry: in the row that ends where it began, the expected cells
        // are in place already, and a retry would pass before the delayed placement had run and
        // could do harm.
        QTest::qWait(50);
        QCOMPARE(one->cell(), cells.at(endsSwapped ? 1 : 0));
        QCOMPARE(two->cell(), cells.at(endsSwapped ? 0 : 1));
        QVERIFY(one->isAncestorOf(one->cell()) && two->isAncestorOf(two->cell()));
        QVERIFY(!cells.at(0)->isRecycled() && !cells.at(1)->isRecycled());
        // With the sharers swapped, four responses still give one move per cell. Placing after
        // each response would have given three, for the swap, the way back and the second swap.
        QCOMPARE(alice.moves, movesPerCell);
        QCOMPARE(bob.moves, movesPerCell);
        QCOMPARE(one->title(),
                 (endsSwapped ? QStringLiteral("bob") : QStringLiteral("alice")) + DualWindow::tr("的共享"));
        // The cells belong to the pool and are used by later tests, while the counters end with
        // this function.
        cells.at(0)->removeEventFilter(&alice);
        cells.at(1)->removeEventFilter(&bob);
    }

    void localContentFrameTakesAWindow()
    {
        auto group = multiGroup();
        // Local content is put into a window of the group when this is on. No layout response is
        // involved here, the frame alone has to bring it in.
        m_controller->data.displayModeRef()->echoLocalShareWindow = true;
        SDKVideoFrameWrapper frame;
        frame.width = 1280;
        frame.height = 720;
        // A call URI is matched against the items' URIs, which nobody shows yet: nothing happens.
        group->onVideoFrameReady(QStringLiteral("carol@x"), frame);
        QVERIFY(std::all_of(group->items().cbegin(), group->items().cend(),
                            [](const Item *item) { return item->contentUri.isEmpty(); }));
        // This fixed id marks the local content, in contrast to a call URI. It takes the first
        // free window, and the item gets the id as both its content URI and its source id.
        group->onVideoFrameReady(QStringLiteral("LocalContentID"), frame);
        Item *local = group->items().at(0);
        QCOMPARE(local->contentUri, QStringLiteral("LocalContentID"));
        QCOMPARE(local->sourceId, QStringLiteral("LocalContentID"));
        QVERIFY(local->isContent);
    }

    void notificationsReachTheOtherWindows()
    {
        auto group = multiGroup();
        // Making the group has already announced its display mode. The records are emptied so that
        // the lists at the end hold just what the calls below send.
        m_controller->uiEvents.clear();
        m_controller->dataChanges.clear();
        group->onCloseAction(false);
        // A refused window close passes false and must leave the flag alone. Only the button's
        // true sets it.
        QVERIFY(!m_controller->data.displayModeRef()->flag4);
        group->onCloseAction(true);
        QVERIFY(m_controller->data.displayModeRef()->flag4);
        group->onAnnotationButtonClicked();
        group->onAnnotationAction(Eraser, true);
        // The chosen tool is stored as its number and the second argument as the flag, where the
        // other windows can read them.
        QCOMPARE(m_controller->data.dualWindowAnnotationRef()->value, int(Eraser));
        QVERIFY(m_controller->data.dualWindowAnnotationRef()->flag);
        // No window minimised yet: the all-minimised value does not change and nothing is sent.
        group->dualWindowMinimizedChanged();
        // Pairs of a code and the filter it was sent with. The lists are compared whole and in
        // order, so an extra notification fails the test as much as a missing one.
        const QList<QPair<int, int>> ui{{17, 16}, {17, 16}, {21, 16}};
        QCOMPARE(m_controller->uiEvents, ui);
        QCOMPARE(m_controller->dataChanges, (QList<QPair<int, int>>{{21, 16}}));
    }

    void releaseClosesEveryWindow()
    {
        auto group = multiGroup();
        // QPointer turns null when its object is destroyed, so the loop at the end checks that the
        // windows are really deleted and not merely hidden. The pointers are copied first because
        // the items are gone after the event.
        QList<QPointer<DualWindow>> windows;
        for (Item *item : group->items())
            windows.append(item->window);
        // The items are dropped within the call, while the windows may be deleted in a later turn,
        // which is why they are waited for.
        group->onUIEvent(KyMeetingCodes::UIEvent::CloseWindow);
        QVERIFY(group->items().isEmpty());
        for (const QPointer<DualWindow> &window : windows)
            QTRY_VERIFY(!window);
    }

    // The folder dialog lives for the whole process while groups come and go with meetings: each group's connection
    // ends with it, so a later meeting's folder answer never reaches a deleted group.
    void folderAnswerReachesOnlyLivingGroups()
    {
        annotation_toolbar_save *dialog = AnnotationHandler::instance()->saveDialog();
        QVERIFY(dialog);
        // The dialog may have other listeners, so the counts below are relative to this one.
        const int before = folderAnswerReceivers(dialog);
        auto first = multiGroup();
        QCOMPARE(folderAnswerReceivers(dialog), before + 1);
        // Destroying the group has to end its connection by itself, as nothing here disconnects
        // it.
        first.reset();
        QCOMPARE(folderAnswerReceivers(dialog), before);

        // The next meeting's group: only it is connected, and the answer goes through without touching the first.
        auto second = multiGroup();
        QCOMPARE(folderAnswerReceivers(dialog), before + 1);
        // The signal takes a reference that can be written to, so it needs a variable and not a
        // temporary.
        QString folder = m_dir.path();
        emit dialog->saveFileFolderPath(folder);
        QCOMPARE(second->items().size(), 3);
        second.reset();
        QCOMPARE(folderAnswerReceivers(dialog), before);
        // With both groups gone the answer has no group to go to, and sending it must do nothing
        // to them.
        emit dialog->saveFileFolderPath(folder);
    }
};

KY_TEST_MAIN(TestDualWindowGroup)
#include "tst_dualwindowgroup.moc"
