// The meeting window on the X server of the test, in the demo meeting with the sharing scenario: a person's clicks on
// the tool bar's share button, the last screen's tile and the start button share that screen; the share toolbar
// shows centred at the top of that screen (a screenshot of the screen is kept beside the test's output for a person
// to look at) and its stop button ends the share. The suite runs it on one screen and again on an X server of two
// screens, where the shared screen is the second one, away from the meeting window.

#include "kydialog.h"
#include "kydialogbutton.h"
#include "kymeetingcontroller.h"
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
#include "sharetoolbar.h"
#include "sharetoolbarinfowidget.h"
#include "simsdkfixture.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 20000;
} // namespace

class TestMeetingWindowShareScreen : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowShareScreen() : MeetingWindowFixture(kWaitMs) {}

private slots:
    void initTestCase()
    {
        if (!startSignedIn())
            return;
        loadScenarioFile(KyTest::scenarioPath(KY_SHARING_SCENARIO));
    }

    void cleanupTestCase() { closeMeeting(); }

    void shareScreenOneFromTheSelection()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(m_facade && window());
        MeetingWindow *meeting = window();
        meeting->show();
        QVERIFY(QTest::qWaitForWindowExposed(meeting));
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QStringLiteral("9200001"), QStringLiteral("Tess"), QString(), false, false, QString(),
                           QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        // The remote sharer joins; the share restores nothing of theirs.
        m_control->advanceClock(9000);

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
        const QList<QScreen *> screens = QGuiApplication::screens();
        QScreen *target = screens.last();
        KyShareSelectionCell *tile = nullptr;
        for (KyShareSelectionCell *cell : selection->findChildren<KyShareSelectionCell *>()) {
            if (cell->source().kind == 1 && cell->source().name == target->name())
                tile = cell;
        }
        QVERIFY2(tile, qPrintable(target->name()));
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_VERIFY(tile->isSelected());
        QCOMPARE(selection->selectedSource().kind, 1);
        auto *start = selection->findChild<QToolButton *>(QStringLiteral("shareButton"));
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        // Bob's share is shown: the chooser asks before a new share replaces it.
        KyDialog *confirm = selection->replaceConfirmDialog();
        QVERIFY(confirm && confirm->isVisible());
        KyDialogButton *ok = nullptr;
        for (KyDialogButton *button : confirm->findChildren<KyDialogButton *>()) {
            if (button->sign() == 1)
                ok = button;
        }
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("startContentCapture")) == 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar() && sharingOf(meeting)->shareToolbar()->isVisible(),
                                 kWaitMs);
        ShareToolbar *toolbar = sharingOf(meeting)->shareToolbar();
        QVERIFY(QTest::qWaitForWindowExposed(toolbar));
        // Centred at the top of the shared screen: flush with composition, 10 px down without.
        QCOMPARE(toolbar->windowHandle()->screen(), target);
        const QRect available = target->availableGeometry();
        QCOMPARE(toolbar->x(), available.x() + (available.width() - toolbar->width()) / 2);
        QCOMPARE(toolbar->y(), available.y() + (toolbar->isCompositionEnabled() ? 0 : 10));
        QTest::qWait(500);
        const QPixmap screen = target->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(screens.size() == 1 ? QStringLiteral("meetingwindow_share_screen.png")
                                                               : QStringLiteral("meetingwindow_share_screen_2.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        // The strip's blue shows on that screen's picture, under the bar. The strip moves while the bar folds or
        // unfolds, so the picture is taken again until it shows the strip where it stands.
        ShareToolbarInfoWidget *strip = toolbar->infoWidget();
        QRect stripRect;
        const auto stripIsBlue = [&] {
            stripRect = QRect(strip->mapToGlobal(QPoint(0, 0)) - available.topLeft(), strip->size());
            const QImage picture = target->grabWindow(0).toImage().copy(stripRect);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixelColor(x, y) == QColor(0x23, 0x94, 0xDC))
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            stripIsBlue(), qPrintable(QStringLiteral("strip at %1,%2").arg(stripRect.x()).arg(stripRect.y())), kWaitMs);

        // The strip's stop button: inside the bar with composition, in the strip's own window without.
        ShareOperationButton *stop = toolbar->infoWidget()->stopButton();
        QVERIFY(stop);
        QVERIFY(m_control->contentCapture().running);
        const int capturesStopped = SimSdkFixture::count(m_control, QStringLiteral("stopContentCapture"));
        QTest::mouseClick(stop, Qt::LeftButton);
        // Both the capture and the share end: the SDK hears of each and no longer grabs the screen.
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("stopContentSharing")) >= 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("stopContentCapture")),
                                  capturesStopped + 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_control->contentCapture().running, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!sharingOf(meeting)->shareToolbar(), kWaitMs);
    }
};

KY_TEST_MAIN(TestMeetingWindowShareScreen)
#include "tst_meetingwindow_share_screen.moc"
