// Sharing from the meeting window against the simulated SDK: the chooser's answers, the SDK calls per source kind, the
// SDK's content states (restart, media stop guard), the share toolbar and its stop, media files through a replaced
// file dialog, the whiteboard (own and remote), received content (title bar, zoom hint, zoom menu) and annotation
// pictures. The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own facade.

#include "contenttoolmenu.h"
#include "contenttoolwidget.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kyhdpiscaling.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kynetworkdetector.h"
#include "kyshareselectionwidget.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kyvideocontainerwidget.h"
#include "kyvideorenderwidget.h"
#include "meetingannotation.h"
#include "meetingcontrol.h"
#include "meetingplacement.h"
#include "meetingsharing.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "paint_toolbar_notice.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "shareconfidentialitytipswidget.h"
#include "shareitemfocuswidget.h"
#include "sharemediaplayer.h"
#include "sharetoolbar.h"
#include "simsdkfixture.h"
#include "videocell.h"
#include "whiteboard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";

// The demo meeting with a participant who shares content from the start and joins after a second.
constexpr const char *kContentScenario = R"({"meetings": [{"number": "9200001", "topic": "Content", "host": "demo",
  "contentSharer": "Bob", "whiteboardSharer": "Carol", "whiteboardAfterMs": 3000,
  "participants": [{"displayName": "Bob", "joinAfterMs": 1000}, {"displayName": "Carol", "joinAfterMs": 1000}]}]})";

bool KyNetworkDetectorOnline()
{
    return KyNetworkDetector::getInstance()->isOnline();
}

QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    if (!toast)
        return QString();
    QStringList texts;
    for (QLabel *label : toast->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}
} // namespace

class TestMeetingWindowShare : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowShare() : MeetingWindowFixture(kWaitMs) {}

private:
    // A facade with its meeting window shown, in a connected call of the demo meeting.
    MeetingWindow *joinMeeting()
    {
        MeetingWindow *meeting = makeShownWindow(QSize(960, 628));
        return meeting && connectCall(kDemoMeeting) ? meeting : nullptr;
    }

    // The selection's screen tile with that title.
    static ShareSource screenSource(MeetingWindow *meeting, int index)
    {
        const QVector<ShareSource> screens = sharingOf(meeting)->screenSources();
        return index < screens.size() ? screens.at(index) : ShareSource();
    }

    void chooseSource(MeetingWindow *meeting, const ShareSource &source)
    {
        QVERIFY(sharingOf(meeting)->shareSelectionWidget());
        emit sharingOf(meeting)->shareSelectionWidget()->onShareClick(source);
    }

    bool sdkSharing() { return m_adaptor->isContentSharing(); }

private slots:
    void initTestCase()
    {
        if (!startSignedIn())
            return;
        KyHDPIScaling::setWMCompositionEnable(true);
    }

    void cleanup()
    {
        MeetingSharing::setMediaFileDialog(nullptr);
        resetMeeting(Scenario::Demo);
        KyHDPIScaling::setWMCompositionEnable(true);
    }

    void screenTitles_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("title");
        // Three screens, the primary one second.
        QTest::newRow("first") << 0 << false << QStringLiteral("共享屏幕1");
        QTest::newRow("primary") << 1 << true << QStringLiteral("当前屏幕");
        QTest::newRow("third") << 2 << false << QStringLiteral("共享屏幕2");
    }

    void screenTitles()
    {
        QFETCH(int, index);
        QFETCH(bool, primary);
        QFETCH(QString, title);
        QCOMPARE(MeetingSharing::shareScreenTitle(index, primary), title);
    }

    // The fixed items follow the meeting's restrictions and the window composition; the screens vanish when content
    // is forbidden.
    void fixedSourcesFollowTheRestrictions()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        const auto kinds = [&] {
            QList<int> list;
            for (const ShareSource &s : sharingOf(meeting)->fixedSources())
                list << s.kind;
            return list;
        };
        QCOMPARE(kinds(), (QList<int>{2, 3, 4, 6}));
        QCOMPARE(sharingOf(meeting)->screenSources().size(), QGuiApplication::screens().size());
        QCOMPARE(sharingOf(meeting)->screenSources().first().title, QStringLiteral("当前屏幕"));
        KyHDPIScaling::setWMCompositionEnable(false);
        QCOMPARE(kinds(), (QList<int>{3, 4, 6}));
        // Received content is replaced by a new share, never by the whiteboard.
        QVERIFY(!sharingOf(meeting)->needReplaceConfirm(ShareSource(ShareSource::Whiteboard)));
    }

    // Screen 1: content sharing with the annotation flag of the options, the monitor's capture and the "desk"
    // statistics; the SDK's start minimises the window and shows the share toolbar in screen mode; its stop button
    // ends the share.
    void screenShareStartsAndStops()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        provider()->contentStateRef()->options = 4;
        sharingOf(meeting)->showShareWidget();
        QVERIFY(sharingOf(meeting)->shareSelectionWidget());
        const ShareSource screen = screenSource(meeting, 0);
        chooseSource(meeting, screen);
        QTRY_VERIFY(!sharingOf(meeting)->shareSelectionWidget());
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));

        const QJsonObject sharing = SimSdkFixture::lastArguments(m_control, QStringLiteral("startContentSharing"));
        QCOMPARE(sharing.value(QStringLiteral("mode")).toInt(), 2);
        QCOMPARE(sharing.value(QStringLiteral("flag1")).toBool(), false);
        QCOMPARE(sharing.value(QStringLiteral("flag2")).toBool(), false);
        const QJsonObject capture = SimSdkFixture::lastArguments(m_control, QStringLiteral("startContentCapture"));
        QCOMPARE(capture.value(QStringLiteral("type")).toInt(), 0);
        QCOMPARE(capture.value(QStringLiteral("info")).toObject().value(QStringLiteral("name")).toString(),
                 screen.name);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("eventReport")) > 0, kWaitMs);
        bool desk = false;
        for (const QJsonObject &report : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            desk = desk || QJsonDocument(report).toJson().contains("desk");
        QVERIFY(desk);

        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar() && sharingOf(meeting)->shareToolbar()->isVisible(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->isMinimized() || meeting->placement()->isMeetingWindowMin(), kWaitMs);
        QCOMPARE(provider()->contentStateRef()->state, 2);

        m_control->clearCallLog();
        emit sharingOf(meeting)->shareToolbar()->eventReport(ShareEvent_StopShare);
        QVERIFY(m_control->waitForOperation("stopContentSharing", 1, kWaitMs));
        QTRY_VERIFY(!sharingOf(meeting)->shareToolbar());
        QCOMPARE(provider()->contentStateRef()->state, 0);
    }

    // An application window: raised, captured by handle with the "app" statistics; closing it ends the share.
    void applicationWindowShareEndsWhenTheWindowCloses()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        QWidget other;
        other.resize(300, 200);
        other.show();
        ShareSource app;
        app.kind = ShareSource::AppWindow;
        app.window = other.winId();
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, app);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("startContentCapture")) == 1, kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("startContentCapture"))
                     .value(QStringLiteral("type"))
                     .toInt(),
                 1);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("eventReport")) >= 2, kWaitMs);
        QStringList kinds;
        for (const QJsonObject &report : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            kinds << QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
        const QString joined = kinds.join(QLatin1Char(' '));
        QVERIFY2(joined.indexOf(QStringLiteral("app")) >= 0 &&
                     joined.indexOf(QStringLiteral("app")) < joined.indexOf(QStringLiteral("desk")),
                 qPrintable(joined));
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar(), kWaitMs);

        m_control->clearCallLog();
        QVERIFY(m_control->setAppWindowState(0, 0, 300, 200, true, false));
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("stopContentSharing")) >= 1, kWaitMs);
        QTRY_VERIFY(!sharingOf(meeting)->shareToolbar());
        QVERIFY(m_control->setAppWindowState(0, 0, 0, 0, false, false));
    }

    // A sensitive word among the participants' names: the anti-fraud tip comes before a screen share (never before
    // the whiteboard) and its confirmation starts the share.
    void antiFraudTipBeforeSharing()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        m_control->advanceClock(2000);
        QTRY_VERIFY_WITH_TIMEOUT(provider()->callInfo().namesText.contains(QStringLiteral("Alice")), kWaitMs);
        meeting->control()->onGetSensitiveWords({QStringLiteral("Mallory"), QStringLiteral("Alice")});
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, screenSource(meeting, 0));
        QVERIFY(sharingOf(meeting)->shareTipsWidget());
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startContentSharing")), 0);
        emit sharingOf(meeting)->shareTipsWidget()->confirm();
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startContentSharing")), 1);
        QTRY_VERIFY(!sharingOf(meeting)->shareTipsWidget());
        // Shown once per call.
        QTRY_VERIFY_WITH_TIMEOUT(sdkSharing(), kWaitMs);
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, screenSource(meeting, 0));
        QVERIFY(!sharingOf(meeting)->shareTipsWidget());
    }

    // A region share sends the default region in device pixels.
    void regionShareSendsDevicePixels()
    {
        QCOMPARE(MeetingSharing::regionInDevicePixels(QRect(555, 333, 808, 430), 2.0), QRect(1110, 666, 1616, 860));
        QCOMPARE(MeetingSharing::regionInDevicePixels(QRect(0, 0, 3, 5), 1.5), QRect(0, 0, 5, 8));

        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, ShareSource(ShareSource::ScreenRegion));
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));
        const QJsonObject info = SimSdkFixture::lastArguments(m_control, QStringLiteral("startContentCapture"))
                                     .value(QStringLiteral("info"))
                                     .toObject();
        const QRect expected =
            MeetingSharing::regionInDevicePixels(ShareItemFocusWidget::defauleRegion(), meeting->devicePixelRatioF());
        QCOMPARE(QRect(info.value(QStringLiteral("x")).toInt(), info.value(QStringLiteral("y")).toInt(),
                       info.value(QStringLiteral("width")).toInt(), info.value(QStringLiteral("height")).toInt()),
                 expected);
        QCOMPARE(sharingOf(meeting)->shareRegion(), expected);
        QVERIFY(info.value(QStringLiteral("fluency")).toBool());
    }

    // Choosing a screen while sharing stops the running share first; the new one starts only on the SDK's stop.
    void newScreenWhileSharingRestartsAfterTheStop()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, screenSource(meeting, 0));
        QTRY_VERIFY_WITH_TIMEOUT(sdkSharing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar(), kWaitMs);
        m_control->clearCallLog();

        // Hold the SDK's answer to the stop, so the window is seen waiting for it.
        m_control->scriptAnswer("stopContentSharing", [](IPyxaSDKCallbacks &) {});
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, screenSource(meeting, 0));
        QVERIFY(sharingOf(meeting)->isRestartPending());
        QVERIFY(!sharingOf(meeting)->shareSelectionWidget());
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startContentCapture")), 0);
        m_control->clearScripts();

        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onContentStateChanged(KyContentState_STOPPED); });
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("startContentCapture")), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!sharingOf(meeting)->isRestartPending(), kWaitMs);
    }

    // Offline: a toast and no selection.
    void offlineShowsNoSelection()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        // The adaptor lets the first disconnect of a launch pass unnoticed: report it twice.
        for (int i = 0; i < 2; ++i)
            m_control->post([](IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(false, ""); });
        QTRY_VERIFY_WITH_TIMEOUT(!KyNetworkDetectorOnline(), kWaitMs);
        sharingOf(meeting)->showShareWidget();
        QVERIFY(!sharingOf(meeting)->shareSelectionWidget());
        QVERIFY(toastText().contains(QStringLiteral("当前网络已断开，请稍后重试")));
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(true, ""); });
        QTRY_VERIFY_WITH_TIMEOUT(KyNetworkDetectorOnline(), kWaitMs);
    }

    // Media files through the replaced dialog: a 4K file is dropped with its toast, the others start the share;
    // a stop of the player's file followed by the SDK's stop within a second leaves the share as it is.
    void mediaFilesAndTheStopGuard()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        QTemporaryDir media;
        const QString big = media.filePath(QStringLiteral("film_3840x2160.mp4"));
        const QString fine = media.filePath(QStringLiteral("talk_1280x720.mp4"));
        for (const QString &path : {big, fine}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString caption;
        MeetingSharing::setMediaFileDialog([&](QWidget *, const QString &title, const QString &, const QString &) {
            caption = title;
            return QStringList{big, fine};
        });
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, ShareSource(ShareSource::MediaFile));
        QCOMPARE(caption, QStringLiteral("打开"));
        QVERIFY(toastText().contains(QStringLiteral("视频分辨率过高，目前不支持超过1080p的视频共享")));
        QVERIFY(sharingOf(meeting)->shareMediaPlayer());
        QCOMPARE(sharingOf(meeting)->shareMediaPlayer()->mediaFiles(), QStringList{fine});
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(sdkSharing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar(), kWaitMs);

        emit sharingOf(meeting)->shareMediaPlayer()->mediaAction(ShareMediaPlayer::TypeChanged);
        QVERIFY(sharingOf(meeting)->isMediaStopping());
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onContentStateChanged(KyContentState_STOPPED); });
        QVERIFY(m_control->sync(kWaitMs));
        QTest::qWait(50);
        QCOMPARE(provider()->contentStateRef()->state, 2);
        QVERIFY(sharingOf(meeting)->shareToolbar());
        QTRY_VERIFY_WITH_TIMEOUT(!sharingOf(meeting)->isMediaStopping(), kWaitMs);
    }

    // The whiteboard chosen in the selection starts through the SDK with its statistics; the toolbar's stop closes
    // it through the whiteboard window and the toolbar goes.
    void ownWhiteboardStartsAndCloses()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, ShareSource(ShareSource::Whiteboard));
        QVERIFY(m_control->waitForOperation("startWhiteboard", 1, kWaitMs));
        QVERIFY(meeting->annotation()->whiteboardWindow());
        QCOMPARE(provider()->contentStateRef()->state, 1);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("eventReport")) > 0, kWaitMs);
        bool whiteboardReported = false;
        for (const QJsonObject &report : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            whiteboardReported = whiteboardReported || QJsonDocument(report).toJson().contains("whiteboard");
        QVERIFY(whiteboardReported);
        QVERIFY(sharingOf(meeting)->shareToolbar());
        // The SDK confirms with this user as sharer: the window only renames itself.
        QTRY_VERIFY_WITH_TIMEOUT(provider()->contentStateRef()->flag2, kWaitMs);

        QSignalSpy closing(meeting->annotation(), &MeetingAnnotation::closeWhiteboard);
        emit sharingOf(meeting)->shareToolbar()->eventReport(ShareEvent_StopShare);
        QCOMPARE(closing.count(), 1);
        // The whiteboard asks for confirmation first.
        paint_toolbar_notice *confirmation = meeting->annotation()->whiteboardWindow()->closeNotice();
        QVERIFY(confirmation && confirmation->isVisible());
        confirmation->on_pushButton_clicked();
        QVERIFY(m_control->waitForOperation("stopWhiteboard", 1, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!meeting->annotation()->whiteboardWindow(), kWaitMs);
        QTRY_VERIFY(!sharingOf(meeting)->shareToolbar());
        QCOMPARE(provider()->contentStateRef()->state, 0);
    }

    // The whiteboard chosen while a screen is shared stops the share; the SDK's stop that follows leaves the
    // whiteboard, its state and its toolbar in place.
    void whiteboardReplacesARunningShare()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, screenSource(meeting, 0));
        QTRY_VERIFY_WITH_TIMEOUT(sdkSharing() && sharingOf(meeting)->shareToolbar(), kWaitMs);
        m_control->clearCallLog();
        sharingOf(meeting)->showShareWidget();
        chooseSource(meeting, ShareSource(ShareSource::Whiteboard));
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("stopContentSharing")) >= 1, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("startWhiteboard")) == 1, kWaitMs);
        QTest::qWait(100);
        QCOMPARE(provider()->contentStateRef()->state, 1);
        QVERIFY(meeting->annotation()->whiteboardWindow());
        QVERIFY(sharingOf(meeting)->shareToolbar());
    }

    // A whiteboard another participant starts opens the window without asking the SDK to start one.
    void remoteWhiteboardSendsNoStart()
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(kContentScenario, &error), error.c_str());
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        m_control->advanceClock(4000);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->annotation()->whiteboardWindow(), kWaitMs);
        QVERIFY(meeting->annotation()->whiteboardWindow()->sharerTitle().startsWith(QStringLiteral("Carol")));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startWhiteboard")), 0);
        QVERIFY(!provider()->contentStateRef()->flag2);
    }

    // Received content: the title bar with the sharer, the zoom hint once per connected call id, the menu marking
    // the zoom type, and its 150 % choice growing the content's surface.
    void receivedContentZoom()
    {
        KyCache::instance()->remove(KyCacheKeys::meetingResumeMeetingid());
        std::string error;
        QVERIFY2(m_control->loadScenario(kContentScenario, &error), error.c_str());
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        m_control->advanceClock(2000);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->contentToolWidget(), kWaitMs);
        QVERIFY(sharingOf(meeting)->contentToolWidget()->text().contains(QStringLiteral("Bob")));
        QVERIFY(sharingOf(meeting)->zoomHintBubble());
        // The hint says what it is for and hangs under the title bar's zoom button, centred on it: right at the
        // button's bottom, or at the title bar's bottom where it floats over the video in the overlay.
        KyBubbleWidget *hint = sharingOf(meeting)->zoomHintBubble();
        QCOMPARE(hint->text(), QStringLiteral("此处可调整画面缩放比例"));
        // Over the video it is part of the overlay, never a window a manager could frame.
        QWidget *videoHolder = meeting->findChild<QWidget *>(QStringLiteral("video_holder"));
        if (videoHolder && KyContainerWidget::containerOf(videoHolder))
            QCOMPARE(hint->window(), static_cast<QWidget *>(KyContainerWidget::containerOf(videoHolder)));
        auto *zoomButton =
            sharingOf(meeting)->contentToolWidget()->findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(zoomButton);
        QWidget *titleBar = meeting->findChild<QWidget *>(QStringLiteral("titlebar"));
        QVERIFY(titleBar);
        QPoint below;
        QRect shown;
        const auto hangsUnderTheButton = [&] {
            below = zoomButton->mapToGlobal(QPoint(zoomButton->width() / 2, zoomButton->height()));
            shown = QRect(hint->mapToGlobal(QPoint(0, 0)), hint->size());
            const int barBottom = titleBar->mapToGlobal(QPoint(0, titleBar->height())).y();
            return qAbs(shown.center().x() - below.x()) <= 1 && shown.top() >= below.y() && shown.top() <= barBottom;
        };
        const auto where = [&] {
            return QStringLiteral("hint at %1,%2 %3x%4, button bottom centre %5,%6")
                .arg(shown.x())
                .arg(shown.y())
                .arg(shown.width())
                .arg(shown.height())
                .arg(below.x())
                .arg(below.y());
        };
        // Also once the window has settled (a loaded machine places the window after the hint), and it follows
        // when the window moves.
        bool hangs = QTest::qWaitFor(hangsUnderTheButton, kWaitMs);
        QVERIFY2(hangs, qPrintable(where()));
        meeting->move(meeting->pos() + QPoint(37, 23));
        hangs = QTest::qWaitFor(hangsUnderTheButton, kWaitMs);
        QVERIFY2(hangs, qPrintable(where()));
        const QString callId = provider()->callInfo().connectedCallId;
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::meetingResumeMeetingid()), callId);

        emit sharingOf(meeting)->contentToolWidget()->sigtoolButtonClicked();
        QVERIFY(sharingOf(meeting)->contentToolMenu());
        QVERIFY(!sharingOf(meeting)->zoomHintBubble());
        QVERIFY(sharingOf(meeting)->contentToolMenu()->isItemSelected(1, KyContentZoomManager::instance()->zoomType));
        VideoCell *content = nullptr;
        for (VideoCell *cell : meeting->videoContainer()->findChildren<VideoCell *>()) {
            if (cell->videoStreamInfo().isContent)
                content = cell;
        }
        QVERIFY(content);
        KyVideoRenderWidget *render = content->findChild<KyVideoRenderWidget *>();
        QVERIFY(render);
        auto *area = render->findChild<QScrollArea *>();
        QVERIFY(area && area->widget());
        const QSize fitted = area->widget()->size();
        sharingOf(meeting)->contentToolMenuIndexPathClicked(1, 2);
        QCOMPARE(KyContentZoomManager::instance()->zoomType, 2);
        QCOMPARE(KyContentZoomManager::instance()->zoomFactor, 1.5f);
        QTRY_VERIFY_WITH_TIMEOUT(area->widget()->width() >= fitted.width() * 1.4, kWaitMs);
        QVERIFY(!sharingOf(meeting)->contentToolMenu());

        // Shown again in the same call: no second hint.
        sharingOf(meeting)->onContentZoomEnable(false, QString());
        QVERIFY(!sharingOf(meeting)->contentToolWidget());
        sharingOf(meeting)->onContentZoomEnable(true, QStringLiteral("Bob"));
        QVERIFY(sharingOf(meeting)->contentToolWidget());
        QVERIFY(!sharingOf(meeting)->zoomHintBubble());
    }

    // Saving annotation of the own share: a second picture in the same second gets "(1)", and a display name with
    // separators stays a file inside the chosen folder.
    void annotationPicturesStayInTheFolder()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        QTemporaryDir folder;
        KyLocalVideoInfo local = provider()->localVideoInfo();
        local.stream.displayName = std::string("../evil/name");
        controller()->videoOperation(local, KyMeetingDataProvider::SourceStateOnly);
        const QString first = meeting->annotation()->annotationPicturePath(folder.path());
        QCOMPARE(QFileInfo(first).absolutePath(), QDir(folder.path()).absolutePath());
        QVERIFY(QFileInfo(first).fileName().endsWith(QStringLiteral(".png")));
        QVERIFY(!QFileInfo(first).fileName().contains(QLatin1Char('/')));
        QFile taken(first);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        const QString second = meeting->annotation()->annotationPicturePath(folder.path());
        // The clock may have moved on to the next second; in the same second the name gets "(1)".
        if (QFileInfo(second).completeBaseName().left(first.size() - 4) == QFileInfo(first).completeBaseName())
            QVERIFY(second.endsWith(QStringLiteral("(1).png")));
        QVERIFY(second != first);
        QCOMPARE(QFileInfo(second).absolutePath(), QDir(folder.path()).absolutePath());
    }

    // Two closes of annotation on received content within a second stop it once; annotation without any content
    // does nothing.
    void annotationSwitching()
    {
        MeetingWindow *meeting = joinMeeting();
        QVERIFY(meeting);
        meeting->annotation()->onPushAnnotation();
        QCOMPARE(provider()->whiteboardStateRef()->action, 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startAnnotation")), 0);

        provider()->contentStateRef()->state = 2;
        meeting->annotation()->onPushAnnotation();
        QCOMPARE(provider()->whiteboardStateRef()->action, 1);
        QVERIFY(m_control->waitForOperation("startAnnotation", 1, kWaitMs));
        meeting->annotation()->onRecvAnnotationAction(Close, false);
        QCOMPARE(provider()->whiteboardStateRef()->action, 0);
        provider()->whiteboardStateRef()->action = 1;
        meeting->annotation()->onRecvAnnotationAction(Close, false);
        QCOMPARE(provider()->whiteboardStateRef()->action, 1);
        provider()->contentStateRef()->state = 0;
    }
};

KY_TEST_MAIN(TestMeetingWindowShare)
#include "tst_meetingwindow_share.moc"
