// The meeting window on the X server of the test, in meeting 9200001 with the media scenario: a person's clicks on
// the tool bar's share button, the media-file tile and the start button share the two files the file dialog gives
// (the dialog is replaced through the window's own seam); the player shows both in its list and the first one plays
// on the simulated clock (a screenshot of the screen is kept beside the test's output for a person to look at).
// The player's close button ends the share: the SDK's share stops and the player and share toolbar go.

#include "kymeetingwindow.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidget.h"
#include "kytest.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sharemediaplayer.h"
#include "sharetoolbar.h"
#include "simsdkfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 20000;
} // namespace

class TestMeetingWindowShareMediaClient : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowShareMediaClient() : MeetingWindowFixture(kWaitMs) {}

private slots:
    void initTestCase()
    {
        if (!startSignedIn())
            return;
        loadScenarioFile(KyTest::scenarioPath(KY_MEDIA_SCENARIO));
    }

    void cleanupTestCase()
    {
        MeetingSharing::setMediaFileDialog(nullptr);
        closeMeeting();
    }

    void shareTwoMediaFilesAndCloseThePlayer()
    {
        // Two files the scenario knows (a video and a piece of music); the dialog hands both over at once.
        const QString video = m_dir.filePath(QStringLiteral("intro.mp4"));
        const QString music = m_dir.filePath(QStringLiteral("music.mp3"));
        for (const QString &path : {video, music}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        int dialogs = 0;
        MeetingSharing::setMediaFileDialog([&](QWidget *, const QString &, const QString &, const QString &) {
            ++dialogs;
            return QStringList{video, music};
        });

        m_facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(m_facade && window());
        MeetingWindow *meeting = window();
        meeting->show();
        QVERIFY(QTest::qWaitForWindowExposed(meeting));
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tester"), QString(), false, false, QString(),
                           QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        m_control->advanceClock(3000);

        KyToolBarButton *shareButton =
            meeting->toolBarController()->toolBar()->buttonForId(KyToolBarButton::KyToolBarButtonType_Share);
        QVERIFY(shareButton);
        QTRY_VERIFY_WITH_TIMEOUT(shareButton->isVisible(), kWaitMs);
        QTest::mouseClick(shareButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareSelectionWidget() &&
                                     sharingOf(meeting)->shareSelectionWidget()->isVisible(),
                                 kWaitMs);
        KyShareSelectionWidget *selection = sharingOf(meeting)->shareSelectionWidget();
        QVERIFY(QTest::qWaitForWindowExposed(selection));
        KyShareSelectionCell *tile = nullptr;
        for (KyShareSelectionCell *cell : selection->findChildren<KyShareSelectionCell *>()) {
            if (cell->source().kind == ShareSource::MediaFile)
                tile = cell;
        }
        QVERIFY(tile);
        QTRY_VERIFY_WITH_TIMEOUT(tile->isVisible(), kWaitMs);
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_VERIFY(tile->isSelected());
        auto *start = selection->findChild<QToolButton *>(QStringLiteral("shareButton"));
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(
            sharingOf(meeting)->shareMediaPlayer() && sharingOf(meeting)->shareMediaPlayer()->isVisible(), kWaitMs);
        QCOMPARE(dialogs, 1);
        QPointer<ShareMediaPlayer> player = sharingOf(meeting)->shareMediaPlayer();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QCOMPARE(player->mediaFiles(), (QStringList{video, music}));
        auto *list = player->findChild<QTableWidget *>(QStringLiteral("playListWidget"));
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(player->findChild<QLabel *>(QStringLiteral("playListInfoLabel"))->text(),
                 QStringLiteral("2个本地文件"));
        QCOMPARE(player->currentIndex(), 0);
        QVERIFY(m_control->waitForOperation("startContentCapture", 1, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isContentSharing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar(), kWaitMs);

        // The first file plays on the simulated clock: the player's time moves on.
        auto *time = player->findChild<QLabel *>(QStringLiteral("timeLabel"));
        QVERIFY(time);
        const QString before = time->text();
        m_control->advanceClock(5000);
        QTRY_VERIFY_WITH_TIMEOUT(time->text() != before, kWaitMs);

        // The new time drawn before the picture is taken.
        player->window()->repaint();
        const QPixmap screen = player->screen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("meetingwindow_sharemedia.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));

        const int stopsBefore = SimSdkFixture::count(m_control, QStringLiteral("stopContentSharing"));
        auto *close = player->findChild<QPushButton *>(QStringLiteral("closeBtn"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("stopContentSharing")) > stopsBefore,
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!player, kWaitMs);
        QVERIFY(!sharingOf(meeting)->shareMediaPlayer());
        QTRY_VERIFY_WITH_TIMEOUT(!m_adaptor->isContentSharing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!sharingOf(meeting)->shareToolbar(), kWaitMs);
    }
};

KY_TEST_MAIN(TestMeetingWindowShareMediaClient)
#include "tst_meetingwindow_sharemedia_client.moc"
