// Face recognition as a person meets it, under an X server with simsdk/scenarios/faces.json: the demo user signs in
// (the service authorises face recognition), joins the face meeting, opens "人脸识别" from the more menu, turns the
// face information on in scan-box mode and sees boxes with name labels on the simulated participants' pictures. A
// screenshot of that moment is kept beside the test's output.

#include "aifacemanager.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "faceoptionsdialog.h"
#include "facescanitem.h"
#include "faceview.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "kytoolbarbutton.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "titleview.h"
#include "videocell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 30000;
constexpr int kFaceEntry = 5;
constexpr const char *kFaceMeeting = "9200001";

template <typename T> T *visibleTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// The names on the labels of the scan boxes shown anywhere (the overlays live in the cells' containers, which may be
// windows of their own).
QStringList labelledBoxes()
{
    QStringList names;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<FaceScanItem *>(widget);
        TitleView *title = box ? box->titleView() : nullptr;
        if (box && box->isVisible() && title && title->isVisible() && !title->nameLabel()->text().isEmpty())
            names << title->nameLabel()->text();
    }
    names.removeDuplicates();
    names.sort();
    return names;
}
} // namespace

class TestMeetingWindowFaces : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowFaces() : MeetingWindowFixture(kWaitMs) {}

private slots:
    void initTestCase()
    {
        // The service of the scenario authorises face recognition at sign-in.
        qputenv("PYXA_SIM_SCENARIO", QByteArray(KyTest::scenarioPath(KY_FACES_SCENARIO)));
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        AIFaceManager::getInstance(); // start-up creates it before anyone signs in
        if (!startSignedIn())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(AIFaceManager::getInstance()->isAuth(), kWaitMs);
        m_control->setClockSpeed(1); // participants join and results come on real time
    }

    void boxesAndLabelsOnTheParticipants()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        MeetingWindow *meeting = window();
        QVERIFY(meeting);
        meeting->resize(1280, 800);
        meeting->show();
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QString::fromLatin1(kFaceMeeting), QStringLiteral("Demo"), QString(), false, false,
                           QString(), QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);

        // Everyone in, the layout button turns the speaker view into the gallery, where every cell shows faces.
        const auto flowingCells = [meeting] {
            int flowing = 0;
            for (VideoCell *cell : meeting->findChildren<VideoCell *>())
                flowing += cell->isVisible() && cell->videoStreamInfo().videoState == VideoCell::kVideoFlowing;
            return flowing;
        };
        QTRY_VERIFY_WITH_TIMEOUT(flowingCells() >= 4, kWaitMs);
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_Layout);

        // The more menu offers the face entry to an authorised account.
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_More);
        MeetingSettings *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = visibleTopLevel<MeetingSettings>()) != nullptr ||
                                     ((menu = meeting->findChild<MeetingSettings *>()) && menu->isVisible()),
                                 kWaitMs);
        QToolButton *entry = menu->settingButton(kFaceEntry);
        QVERIFY(entry && !entry->isHidden());
        entry->click();
        FaceOptionsDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visibleTopLevel<FaceOptionsDialog>()) != nullptr, kWaitMs);
        QTest::mouseClick(dialog->faceInfoBox(), Qt::LeftButton, {}, QPoint(8, dialog->faceInfoBox()->height() / 2));
        QVERIFY(dialog->faceInfoBox()->isChecked());
        dialog->scanModeButton()->click();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        QVERIFY(m_control->waitForOperation("startAIFace", 1, kWaitMs));
        QVERIFY(AIFaceManager::getInstance()->isFDOn());

        // Alice, Bob and Carol have faces in the scenario.
        const QStringList expected{"Alice Wang", "Bob Li", "Carol Zhang"};
        QTRY_COMPARE_WITH_TIMEOUT(labelledBoxes(), expected, kWaitMs);
        QTest::qWait(500); // let the test pictures and the labels settle for the screenshot
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("faces.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));

        // Turning the information off stops the detection and clears the boxes.
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_More);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
        menu->settingButton(kFaceEntry)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
        dialog->faceInfoBox()->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        QVERIFY(!AIFaceManager::getInstance()->isFDOn());
        QTRY_VERIFY_WITH_TIMEOUT(labelledBoxes().isEmpty(), kWaitMs);
    }

    void cleanupTestCase() { closeMeeting(); }
};

KY_TEST_MAIN(TestMeetingWindowFaces)
#include "tst_meetingwindow_faces.moc"
