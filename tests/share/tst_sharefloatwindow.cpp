// The floating share window on a 1920x1080 X screen with the simulated SDK behind the adaptor: when it comes up and
// where, its layout request, the cell a response puts in (also while hidden), the waiting room, the microphone
// levels, the microphone in each hand-up state (also a release while the hand-up dialog runs), hide and back.

#include "fakemeetingcontroller.h"
#include "handupdialog.h"
#include "kymeetingcodes.h"
#include "kyrendermanager.h"
#include "kytest.h"
#include "menubutton.h"
#include "pyxasdkadaptor.h"
#include "sharescreen_suspendedwindow.h"
#include "simsdkfixture.h"
#include "suspendwaitroomwidget.h"
#include "videocell.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
using Window = ShareScreen_SuspendedWindow;

// The render id of the second local preview, which the floating window shows before any response
// arrives and names when it opens or closes that preview.
uint32_t localId()
{
    return KyRenderManager::instance()->localRenderId(KyRenderManager::KyRenderOriginLocal2);
}

// Builds the stream a layout response would carry for another participant. The render id is the
// part that decides which cell the window takes; the display name is checked later to see that the
// stream reached the cell.
PyxaSDK::KyVideoStreamInfo remoteStream(uint32_t renderId)
{
    PyxaSDK::KyVideoStreamInfo stream;
    stream.callUri = PyxaSDK::KyString("bob@pyxa");
    stream.sourceId = PyxaSDK::KyString("src-bob");
    stream.displayName = PyxaSDK::KyString("Bob");
    stream.renderId = renderId;
    stream.videoState = 5;
    return stream;
}

// A pooled remote cell's render id (the first remote cell the render manager hands out for a made-up stream).
uint32_t remoteRenderId()
{
    // Collects the ids of the local origins, 1 to 5, so that the search below can leave them out.
    // What remains, apart from the local content cell, is a remote cell.
    QSet<uint32_t> local;
    for (int origin = 1; origin <= 5; ++origin)
        local.insert(KyRenderManager::instance()->localRenderId(origin));
    // Goes through all widgets because pooled cells have no parent to search from. Their order is
    // not fixed, so callers may rely on getting some remote cell but not a particular one. 0 means
    // none was found, and the caller checks for it.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *cell = qobject_cast<VideoCell *>(widget);
        if (cell && cell != KyRenderManager::instance()->localContentCell() && !local.contains(cell->renderId()))
            return cell->renderId();
    }
    return 0;
}
} // namespace

class TestShareFloatWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Fetched once the adaptor has started and not deleted here. Its call counts run on from test
    // to test, so each check takes the count before the action and compares the difference.
    PyxaSim::IPyxaSimControl *m_sim = nullptr;
    // Made anew before each test or data row and dropped after it. The windows keep a plain
    // pointer to it, which works because they are locals of the test function and are gone before
    // cleanup() runs.
    std::unique_ptr<FakeController> m_controller;

    // A connected normal meeting whose meeting window is minimised.
    void connectedAndMinimised(bool minimised = true)
    {
        PyxaSDK::KyCallStateInfo state;
        state.callState = 0;
        m_controller->data.setCallStateInfo(state);
        m_controller->data.setMeetingMode(KyMK::KyMeetingMode_Normal);
        // Bit 1 stays set in both cases and only the minimised bit differs, so a test with false
        // differs from the others in that one condition.
        m_controller->stateBits = minimised ? 1 | KyMeetingCodes::StateBit::MeetingWindowMinimised : 1;
        // Confirms that the state set above is one in which the window may appear. In a helper
        // this check returns only from the helper, with the test already marked as failed.
        QVERIFY(m_controller->data.canShowLocalVideoWindow());
    }

    // Brings the window up the way the meeting does, by the minimise event and not by show(). It
    // returns null if the window is not visible and exposed in time, so each caller checks the
    // result before using it.
    std::unique_ptr<Window> shownWindow()
    {
        connectedAndMinimised();
        auto window = std::make_unique<Window>(m_controller.get());
        window->onUIEvent(KyMeetingCodes::UIEvent::MeetingWindowMinimised);
        // Shown after its delay.
        if (!QTest::qWaitFor([&window] { return window->isVisible(); }) || !QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Comes before the remote render count is set, so that the cells made for it can be
        // VideoCell objects, which remoteRenderId() looks for by type.
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_sim = SimSdkFixture::control();
        QVERIFY(m_sim);
        KyRenderManager::instance()->setRemoteRenderCount(4);
        // Stops the run early on another screen size, because the positions below are written as
        // fixed numbers for this one.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    }

    void init() { m_controller = std::make_unique<FakeController>(); }

    void cleanup() { m_controller.reset(); }

    // Minimising the meeting window brings the window up once, 240x177 in the bottom-right corner, with the local
    // preview open; without the minimised meeting window it stays hidden and asks for nothing.
    void firstShowAndRequest()
    {
        connectedAndMinimised(false);
        Window idle(m_controller.get());
        QVector<PyxaSDK::KyUnityLayoutRequest> requests;
        idle.appendLayoutRequests(requests);
        QVERIFY(requests.isEmpty());
        idle._showSuspendWindow();
        // Waiting three times the delay gives a show that was started by mistake time to happen;
        // checking at once would pass even then.
        QTest::qWait(Window::kShowDelayMs * 3);
        QVERIFY(idle.isHidden());

        const int opened = SimSdkFixture::count(m_sim, QStringLiteral("openOtherLocalPreview"));
        std::unique_ptr<Window> window = shownWindow();
        QVERIFY(window);
        // The window keeps 20 pixels from the right edge and 100 from the bottom: 1920 - 240 - 20
        // = 1660 and 1080 - 177 - 100 = 803.
        QCOMPARE(window->pos(), QPoint(1660, 803));
        QCOMPARE(window->size(), QSize(240, 177));
        // On X11 this flag keeps the window manager from placing or moving the window, so the
        // exact position can be checked.
        QVERIFY(window->windowFlags().testFlag(Qt::BypassWindowManagerHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(m_controller->layoutRequests, 1);
        QVERIFY(window->cell());
        // The local preview fills the window at once, before any layout response has come in.
        QCOMPARE(window->cell()->renderId(), localId());
        QCOMPARE(SimSdkFixture::count(m_sim, QStringLiteral("openOtherLocalPreview")), opened + 1);
        QCOMPARE(SimSdkFixture::lastArguments(m_sim, QStringLiteral("openOtherLocalPreview")).value("renderId").toInt(),
                 int(localId()));

        window->appendLayoutRequests(requests);
        QCOMPARE(requests.size(), 1);
        // The request names the window by its native id in decimal, and a response finds its way
        // back by the same text. The id with a 0 added must not match, so the whole string is
        // compared and not just its beginning.
        const QString id = QString::number(quint64(window->winId()));
        QCOMPARE(QString::fromUtf8(requests.first().windowId), id);
        QCOMPARE(requests.first().layoutMode, 10);
        QCOMPARE(requests.first().pageIndex, -1);
        QCOMPARE(requests.first().maxCells, -1);
        QCOMPARE(requests.first().lockedIndex, -1);
        QVERIFY(!requests.first().localContent);
        QVERIFY(window->containsWindowId(id));
        QVERIFY(!window->containsWindowId(id + "0"));

        // Placed once: a later show keeps where the user dragged it.
        window->hide();
        window->move(300, 200);
        window->onUIEvent(KyMeetingCodes::UIEvent::MeetingWindowMinimised);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->pos(), QPoint(300, 200));
        for (int code : {KyMeetingCodes::UIEvent::MeetingWindowShownAgain, KyMeetingCodes::UIEvent::HideShareFloat,
                         KyMeetingCodes::UIEvent::ShareClosed}) {
            // Shown again for each code, because the one before has just hidden it and the check
            // would otherwise prove nothing.
            window->show();
            QVERIFY(window->isVisible());
            window->onUIEvent(code);
            QVERIFY2(window->isHidden(), qPrintable(QString::number(code)));
        }
    }

    // A response's first stream: another cell replaces the local one (given back to the pool); a response while
    // hidden is kept for the next show; in the waiting room the panel stays and responses are ignored.
    void responses()
    {
        std::unique_ptr<Window> window = shownWindow();
        QVERIFY(window);
        QPointer<VideoCell> local = window->cell();
        QVERIFY(local);
        const uint32_t remote = remoteRenderId();
        QVERIFY(remote != 0);
        window->setVideoStreams({remoteStream(remote)});
        QCOMPARE(window->cell()->renderId(), remote);
        QVERIFY(window->cell()->isVisible());
        // The replaced cell goes back to the pool and is not deleted: the guarded pointer is still
        // valid, the cell is marked recycled, and it has no parent that could delete it along with
        // the window.
        QVERIFY(local->isRecycled());
        QCOMPARE(local->parentWidget(), nullptr);

        // The hide gives the cell back and closes the other local preview.
        const int cleared = SimSdkFixture::count(m_sim, QStringLiteral("clearOtherLocalPreview"));
        const int closed = SimSdkFixture::count(m_sim, QStringLiteral("closeOtherLocalPreview"));
        // The local preview is closed under its own id although the cell on show was the remote
        // one. Hiding therefore ends the preview whichever cell is in the window.
        window->hide();
        QCOMPARE(window->cell(), nullptr);
        QCOMPARE(SimSdkFixture::count(m_sim, QStringLiteral("clearOtherLocalPreview")), cleared + 1);
        QCOMPARE(SimSdkFixture::count(m_sim, QStringLiteral("closeOtherLocalPreview")), closed + 1);
        QCOMPARE(
            SimSdkFixture::lastArguments(m_sim, QStringLiteral("closeOtherLocalPreview")).value("renderId").toInt(),
            int(localId()));

        // A response that arrives while hidden still takes its cell but leaves it hidden, and sets
        // the update flag. The next show clears the flag and puts that same cell into the video
        // area without asking again.
        window->setVideoStreams({remoteStream(remote)});
        QVERIFY(window->needsUpdate());
        VideoCell *kept = window->cell();
        QVERIFY(kept && kept->isHidden());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!window->needsUpdate());
        QCOMPARE(window->cell(), kept);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->parentWidget(), window->findChild<QWidget *>(QStringLiteral("videoWidget")));
        QCOMPARE(VideoCell::recordText(kept->videoStreamInfo().displayName), QStringLiteral("Bob"));

        PyxaSDK::KyCallStateInfo state;
        state.callState = 0;
        // Still connected but on hold, which is what counts as the waiting room here.
        // showAndUpdate() then puts the panel in front and hides the cell without giving it back.
        state.isOnHold = true;
        m_controller->data.setCallStateInfo(state);
        window->showAndUpdate();
        QVERIFY(window->waitRoomWidget()->isVisible());
        QVERIFY(kept->isHidden());
        // The local id would normally change the cell, so keeping the old one proves that the
        // response was dropped and not merely that it brought the same cell.
        window->setVideoStreams({remoteStream(localId())});
        QCOMPARE(window->cell(), kept);
        QVERIFY(kept->isHidden());
    }

    void microphoneLevels_data()
    {
        QTest::addColumn<int>("energy");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("icon");
        // The rows sit on the edges of the levels. Energy is divided by ten, so 9 gives 0, 10
        // gives 1, 89 gives 8 and 90 gives 9; 100 would give 10 and is held at 9, the last image.
        QTest::newRow("9") << 9 << false << ":/res/meeting/mic_normal_lev0@3x.png";
        QTest::newRow("10") << 10 << false << ":/res/meeting/mic_normal_lev1@3x.png";
        QTest::newRow("55") << 55 << false << ":/res/meeting/mic_normal_lev5@3x.png";
        QTest::newRow("89") << 89 << false << ":/res/meeting/mic_normal_lev8@3x.png";
        QTest::newRow("90") << 90 << false << ":/res/meeting/mic_normal_lev9@3x.png";
        QTest::newRow("100") << 100 << false << ":/res/meeting/mic_normal_lev9@3x.png";
        QTest::newRow("muted") << 70 << true << ":/res/meeting/open_mic_click.png";
    }

    // The energy report (data code 10) picks the level image; a muted microphone shows the muted image.
    void microphoneLevels()
    {
        QFETCH(int, energy);
        QFETCH(bool, muted);
        QFETCH(QString, icon);
        std::unique_ptr<Window> window = shownWindow();
        QVERIFY(window);
        // Works on a copy, changes the mute flag and stores it through the provider. The window is
        // told of the change before the energy is reported, so it already knows whether to show a
        // level or the muted image.
        KyLocalVideoInfo local = m_controller->data.localVideoInfo();
        local.stream.audioMute = muted;
        m_controller->data.videoOperation(local, KyMeetingDataProvider::SourceMicrophone);
        window->onDataChanged(KyMeetingCodes::DataChanged::LocalAudioVideo);
        m_controller->data.setMicEnergyReported(energy);
        window->onDataChanged(KyMeetingCodes::DataChanged::MicEnergy);
        QCOMPARE(window->microphoneIcon(), icon);
        // The level comes from the energy alone. In the muted row it is still 7 for an energy of
        // 70, while the icon shows the muted image.
        QCOMPARE(Window::micLevel(energy), qMin(energy < 10 ? 0 : energy / 10, 9));

        // Hidden, the window ignores the reports; the next minimise refreshes it.
        window->hide();
        // Picks a value with a different level from the row's own, 95 for the row with 9 and 9 for
        // the others. An unmuted window that still listened while hidden would then change its
        // icon.
        m_controller->data.setMicEnergyReported(energy == 9 ? 95 : 9);
        window->onDataChanged(KyMeetingCodes::DataChanged::MicEnergy);
        QCOMPARE(window->microphoneIcon(), icon);
    }

    void microphoneByHandUpState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("speakingEnds");
        QTest::addColumn<int>("operations");
        // One click has a different result in each state: it mutes, opens the dialog, does
        // nothing, or ends speaking. At most one of the last three columns is set in a row, so the
        // checks also show that the other actions did not happen.
        QTest::newRow("free to speak: mute") << int(KyMK::CMF_None) << false << 0 << 1;
        QTest::newRow("hand needed: dialog") << int(KyMK::CMF_Mute) << true << 0 << 0;
        QTest::newRow("request sent: nothing") << int(KyMK::CMF_RequestUnMute) << false << 0 << 0;
        QTest::newRow("allowed: end speaking") << int(KyMK::CMF_UnMute) << false << 1 << 0;
    }

    void microphoneByHandUpState()
    {
        QFETCH(int, state);
        QFETCH(bool, dialog);
        QFETCH(int, speakingEnds);
        QFETCH(int, operations);
        std::unique_ptr<Window> window = shownWindow();
        QVERIFY(window);
        m_controller->data.setSpeakingState(KyMK::KyConfMicMuteFlag(state));
        const int ends = SimSdkFixture::count(m_sim, QStringLiteral("sendSpeakingEnd"));
        bool dialogSeen = false;
        QRect dialogGeometry;
        // Queued before the click because the dialog runs its own event loop inside it, and code
        // after the click would only run once the dialog had closed. The timer fires in that inner
        // loop, notes where the dialog is and presses its button to let the click return.
        QTimer::singleShot(0, this, [&] {
            if (auto *shown = qobject_cast<HandupDialog *>(QApplication::activeModalWidget())) {
                dialogSeen = true;
                dialogGeometry = shown->geometry();
                shown->on_pushButton_clicked();
            }
        });
        emit window->button(Window::MicrophoneButton)->clicked();
        // In the rows without a dialog no inner loop has run the timer yet. It must fire here,
        // while the locals it refers to still exist.
        QCoreApplication::processEvents();
        QCOMPARE(dialogSeen, dialog);
        if (dialog) {
            // The dialog lines up with the window's right edge and is centred on its height. One
            // pixel is allowed because halving an odd height rounds.
            QCOMPARE(dialogGeometry.right(), window->frameGeometry().right());
            QVERIFY(qAbs(dialogGeometry.center().y() - window->frameGeometry().center().y()) <= 1);
            QVERIFY(window->findChildren<HandupDialog *>().isEmpty());
        }
        QCOMPARE(SimSdkFixture::count(m_sim, QStringLiteral("sendSpeakingEnd")), ends + speakingEnds);
        QCOMPARE(m_controller->videoOperations.size(), operations);
        if (operations) {
            QCOMPARE(m_controller->videoOperations.first().second, int(KyMeetingDataProvider::SourceMicrophone));
            // The controller only records the request, so the provider still has the old mute
            // state and the request must hold its opposite.
            QCOMPARE(m_controller->videoOperations.first().first.stream.audioMute,
                     !m_controller->data.localVideoInfo().stream.audioMute);
        }
    }

    // The meeting may release the window while the hand-up dialog runs: the click then ends quietly.
    void releaseDuringHandUpDialog()
    {
        std::unique_ptr<Window> owned = shownWindow();
        QVERIFY(owned);
        // Here release() is the smart pointer's and gives up ownership without deleting, since the
        // window is going to delete itself. Keeping ownership would destroy it twice.
        QPointer<Window> window = owned.release();
        m_controller->data.setSpeakingState(KyMK::CMF_Mute);
        // Runs inside the dialog's event loop, while the click handler is still waiting on the
        // stack. The handler must therefore check that the window still exists before it touches
        // any member after the dialog returns.
        QTimer::singleShot(0, this, [window] {
            QVERIFY(qobject_cast<HandupDialog *>(QApplication::activeModalWidget()));
            window->release();
        });
        emit window->button(Window::MicrophoneButton)->clicked();
        // Polled because the deletion may still be pending when the click returns. The check after
        // it makes sure that no modal dialog stays behind to block the application.
        QTRY_VERIFY(!window);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The camera button flips the camera through the controller; back gives the cell back, hides the window and
    // asks the meeting window (filter 2) to come back.
    void cameraAndBack()
    {
        std::unique_ptr<Window> window = shownWindow();
        QVERIFY(window);
        // Read before the click, so that both the icon and the requested state can be compared
        // with the state at the start, whichever it was.
        const bool videoMuted = m_controller->data.localVideoInfo().vm;
        QCOMPARE(window->cameraIcon(), videoMuted ? QStringLiteral(":/res/meeting/open_camera_click.png")
                                                  : QStringLiteral(":/res/meeting/camera_normal.png"));
        emit window->button(Window::CameraButton)->clicked();
        QCOMPARE(m_controller->videoOperations.size(), 1);
        QCOMPARE(m_controller->videoOperations.first().first.vm, !videoMuted);
        QCOMPARE(m_controller->videoOperations.first().second, int(KyMeetingDataProvider::SourceCamera));

        // Guarded and taken before the click, because the window forgets its cell on the way back.
        // The cell has to turn up in the pool, still alive, for the meeting window to be able to
        // use it.
        QPointer<VideoCell> cell = window->cell();
        QVERIFY(cell);
        emit window->button(Window::BackButton)->clicked();
        QVERIFY(window->isHidden());
        QCOMPARE(window->cell(), nullptr);
        QVERIFY(cell->isRecycled());
        QCOMPARE(m_controller->uiEvents.last(),
                 qMakePair(KyMeetingCodes::UIEvent::RestoreScreenButton, KyMeetingCodes::Filter::Meeting));
    }
};

KY_TEST_MAIN(TestShareFloatWindow)
#include "tst_sharefloatwindow.moc"
