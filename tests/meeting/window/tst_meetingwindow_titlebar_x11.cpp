// The meeting window under the pointer of an X server of its own, moved and clicked with xdotool as a person does:
// the title bar's lock button shows the encryption tip while the pointer rests on it, and hanging up from the share
// tool bar asks the question the user's role allows (a co-host is not asked as a host); Enter in the rename field
// neither sends the name nor closes the dialog; the gallery's next-page arrow shows the next people.

#include "closemeetingalert.h"
#include "kyhdpiscaling.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kymodifynamedialog.h"
#include "kyshareselectionwidget.h"
#include "kytest.h"
#include "kytoolbarbutton.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetinghoststate.h"
#include "meetinglayout.h"
#include "meetingsharing.h"
#include "meetingtipsview.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sharesource.h"
#include "sharetoolbar.h"
#include "sharetoolbarbutton.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 15000;
constexpr const char *kMeeting = "9200001";

// One meeting without a host and two people joining; the fields given are merged into it.
QByteArray scenario(const QJsonObject &extra)
{
    QJsonObject meeting{{"number", kMeeting},
                        {"topic", "Weekly sync"},
                        {"host", ""},
                        {"participants", QJsonArray{QJsonObject{{"displayName", "Alice"}, {"joinAfterMs", 0}},
                                                    QJsonObject{{"displayName", "Bob"}, {"joinAfterMs", 0}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        meeting.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{"meetings", QJsonArray{meeting}}}).toJson(QJsonDocument::Compact);
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The pointer to the centre of `widget` (first beside it, so the arrival is an enter of its own).
bool pointTo(const QWidget *widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return xdotool({QStringLiteral("mousemove"), QString::number(centre.x() - 40), QString::number(centre.y() + 40)}) &&
           xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
}

template <typename T> T *visibleWidget()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

class TestMeetingWindowTitleBarX11 : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowTitleBarX11() : MeetingWindowFixture(kWaitMs) {}

private:
    MeetingWindow *connectTo(const QByteArray &json)
    {
        if (!loadScenario(json))
            return nullptr;
        MeetingWindow *meeting = makeWindow();
        if (!meeting)
            return nullptr;
        meeting->setGeometry(100, 100, 1280, 720);
        meeting->show();
        if (!QTest::qWaitForWindowExposed(meeting, kWaitMs) || !connectCall(kMeeting) || !m_control->sync(kWaitMs))
            return nullptr;
        QCoreApplication::processEvents();
        return meeting;
    }

private slots:
    void initTestCase()
    {
        if (!startSignedIn())
            return;
        m_control->setClockSpeed(1);
        // The share bar as on a desktop with window composition: it folds by moving its buttons, not by a height
        // animation (how it behaves without composition is not what these tests are about).
        KyHDPIScaling::setWMCompositionEnable(true);
    }

    void cleanup()
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<KyDialog *>(widget))
                widget->close();
        }
        resetMeeting(Scenario::Demo);
    }

    // The lock button is there to be pointed at; resting on it shows which encryption the meeting uses, under it.
    void lockTipUnderThePointer()
    {
        MeetingWindow *meeting = connectTo(scenario({{"encryption", "SM4"}}));
        QVERIFY(meeting);
        auto *lock = meeting->findChild<QWidget *>(QStringLiteral("bt_lock"));
        QVERIFY(lock);
        QTRY_VERIFY_WITH_TIMEOUT(lock->isVisible(), kWaitMs);
        QVERIFY(pointTo(lock));
        QTRY_VERIFY_WITH_TIMEOUT(
            meeting->hostState()->lockTipsView() && meeting->hostState()->lockTipsView()->isVisible(), kWaitMs);
        QCOMPARE(meeting->hostState()->lockTipsView()->text(), QStringLiteral("已经使用 SM4 加密"));
        // Below the button.
        const QRect button(lock->mapToGlobal(QPoint(0, 0)), lock->size());
        const QWidget *tip = meeting->hostState()->lockTipsView();
        QVERIFY(tip->mapToGlobal(QPoint(0, 0)).y() >= button.bottom());
        // Away from the button, the tip goes.
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(button.center().x() + 300),
                         QString::number(button.center().y() + 300)}));
        QTRY_VERIFY_WITH_TIMEOUT(!meeting->hostState()->lockTipsView(), kWaitMs);
    }

    // Hanging up from the share tool bar while sharing the screen, with two others in the meeting: the question
    // offers a host to leave and names the co-host who may go on; a co-host or a participant is only asked to
    // confirm, as on closing the window.
    void shareToolbarHangUpAsksByRole_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("coHost");
        QTest::addColumn<QString>("message");
        const QString exit = QStringLiteral("关闭窗口退出会议，是否确认");
        QTest::newRow("participant") << false << false << exit;
        QTest::newRow("co-host") << false << true << exit;
        QTest::newRow("host") << true << false
                              << QStringLiteral("离开会议前，您可以在会控中设置联席主持人继续主持会议");
    }

    void shareToolbarHangUpAsksByRole()
    {
        QFETCH(bool, host);
        QFETCH(bool, coHost);
        QFETCH(QString, message);
        MeetingWindow *meeting = connectTo(scenario({}));
        QVERIFY(meeting);
        QSignalSpy hostResults(m_adaptor, &PyxaSdkAdaptor::sigHostByPWResult);
        QSignalSpy coHostResults(m_adaptor, &PyxaSdkAdaptor::sigCochairResult);
        QVERIFY(m_control->post([host](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(host); }));
        QVERIFY(m_control->post([coHost](IPyxaSDKCallbacks &cb) { cb.onCoChairAuthorityChanged(coHost); }));
        QTRY_VERIFY_WITH_TIMEOUT(!hostResults.isEmpty() && !coHostResults.isEmpty(), kWaitMs);
        QCOMPARE(m_adaptor->isMeetingHost(), host || coHost);
        KyMeetingDataProvider *provider =
            static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller()->dataProvider();
        QTRY_VERIFY_WITH_TIMEOUT(provider->callInfo().participants.participantCount >= 2, kWaitMs);
        // The notice of a new role is not what this test is about (it is modal and would hold the pointer's clicks).
        const auto closeRoleNotice = [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<KyDialog *>(widget) && widget->isVisible())
                    widget->close();
            }
        };
        QTest::qWait(300);
        closeRoleNotice();

        // The screen share (set up directly: the chooser is not what this test is about).
        provider->contentStateRef()->options = 4;
        sharingOf(meeting)->showShareWidget();
        QVERIFY(sharingOf(meeting)->shareSelectionWidget());
        const QVector<ShareSource> screens = sharingOf(meeting)->screenSources();
        QVERIFY(!screens.isEmpty());
        emit sharingOf(meeting)->shareSelectionWidget()->onShareClick(screens.first());
        QTRY_VERIFY_WITH_TIMEOUT(sharingOf(meeting)->shareToolbar() && sharingOf(meeting)->shareToolbar()->isVisible(),
                                 kWaitMs);
        ShareToolbar *toolbar = sharingOf(meeting)->shareToolbar();
        QVERIFY(QTest::qWaitForWindowExposed(toolbar));

        // The person: the bar's more button, then its hang-up entry.
        constexpr int kMoreButton = 1;
        QWidget *more = toolbar->buttonForType(kMoreButton);
        QVERIFY(more);
        QTRY_VERIFY_WITH_TIMEOUT(more->isVisible(), kWaitMs);
        const auto shownHangUp = [] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("button_11") && widget->isVisible() &&
                    widget->window()->objectName() == QLatin1String("ShareMoreWidget"))
                    return widget;
            }
            return static_cast<QWidget *>(nullptr);
        };
        // The bar folds up to a strip at the screen's top edge while the pointer is elsewhere: the pointer on the
        // strip unfolds it. A role notice that came late holds the click: it is closed and the person clicks again.
        QWidget *hangUp = nullptr;
        for (int attempt = 0; attempt < 3 && !hangUp; ++attempt) {
            closeRoleNotice();
            // From outside the bar onto its strip: the bar sees the pointer arrive.
            const QPoint strip(toolbar->geometry().center().x(), toolbar->y() + 3);
            QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(strip.x()), QStringLiteral("600")}));
            QTest::qWait(300);
            QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(strip.x()), QString::number(strip.y())}));
            // Folded, the buttons sit above the bar's top edge (moved out of its window); unfolded, inside it.
            QTRY_VERIFY_WITH_TIMEOUT(more->mapToGlobal(QPoint(0, 0)).y() >= toolbar->y(), kWaitMs);
            QTest::qWait(300);
            const QPoint moreCentre = more->mapToGlobal(more->rect().center());
            QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(moreCentre.x()),
                             QString::number(moreCentre.y()), QStringLiteral("click"), QStringLiteral("1")}));
            // The menu settles after the activation the click brings.
            QTest::qWait(700);
            if (!QTest::qWaitFor([&] { return (hangUp = shownHangUp()) != nullptr; }, 3000))
                qInfo("the share bar's menu is not up after click %d", attempt + 1);
        }
        QVERIFY(hangUp);
        // The question is modal: what it says is read, and it is closed, from inside its own event loop.
        QStringList texts;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&texts, &reader] {
            CloseMeetingAlert *alert = visibleWidget<CloseMeetingAlert>();
            if (!alert)
                return;
            for (const QLabel *label : alert->findChildren<QLabel *>())
                texts << label->text();
            reader.stop();
            alert->close();
        });
        reader.start(50);
        QVERIFY(pointTo(hangUp));
        QTest::qWait(200);
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(!texts.isEmpty(), kWaitMs);
        QVERIFY2(texts.contains(message), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // The rename dialog under the keyboard: the person types a new name and presses Enter (main and keypad): the
    // dialog stays and sends nothing; only its confirm button, clicked, sends the name.
    void renameDialogIgnoresEnter()
    {
        KyModifyNameDialog dialog;
        dialog.setName(QStringLiteral("tess"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWaitMs));
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("inputLine"));
        auto *sure = dialog.findChild<QPushButton *>(QStringLiteral("sureBtn"));
        QVERIFY(field && sure);
        QSignalSpy sent(&dialog, &KyModifyNameDialog::sigSureBtnClicked);
        // Into the field as a person does: a click on it, then the keys.
        QVERIFY(pointTo(field));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), kWaitMs);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("End"),
                         QStringLiteral("a"), QStringLiteral("b")}));
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("tessab"), kWaitMs);
        QVERIFY(sure->isEnabled());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("KP_Enter")}));
        QTest::qWait(500);
        QCOMPARE(sent.size(), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(pointTo(sure));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, kWaitMs);
    }

    // Paging in the gallery with 17 others in a meeting the user hosts: a click on the next-page arrow shows the
    // next page, with other people than the one before.
    void nextPageArrowShowsTheNextPeople()
    {
        QStringList people;
        for (int i = 1; i <= 17; ++i)
            people << QStringLiteral("{\"displayName\":\"P%1\",\"joinAfterMs\":0}").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray json = QStringLiteral(R"({"meetings":[{"number":"%1","topic":"Paging","host":"demo",)"
                                               R"("participants":[%2]}]})")
                                    .arg(QLatin1String(kMeeting), people.join(QLatin1Char(',')))
                                    .toUtf8();
        MeetingWindow *meeting = connectTo(json);
        QVERIFY(meeting);
        KyMeetingDataProvider *provider =
            static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller()->dataProvider();
        QTRY_COMPARE_WITH_TIMEOUT(provider->callParticipantInfo().participantCount, 18, kWaitMs);
        // The gallery (the layout button's first press; not what this test is about).
        KyVideoContainerWidget *container = meeting->videoContainer();
        const int modeBefore = container->layoutMode();
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_Layout);
        const auto shown = [container] {
            QStringList names;
            for (VideoCell *cell : container->meetingLayout()->videoCells()) {
                if (cell->isVisible() && !cell->videoStreamInfo().displayName.empty())
                    names << VideoCell::recordText(cell->videoStreamInfo().displayName);
            }
            return names;
        };
        auto *next = meeting->findChild<QToolButton *>(QStringLiteral("bt_next_page"));
        QVERIFY(next);
        // The first page once the gallery has settled: the same people in two looks half a second apart (a slow
        // machine may still show the layout before it when the arrow appears).
        QStringList first;
        const bool settled = QTest::qWaitFor(
            [&] {
                if (container->layoutMode() == modeBefore || !next->isVisible() || !next->isEnabled() ||
                    shown().size() < 2)
                    return false;
                first = shown();
                QTest::qWait(500);
                return shown() == first;
            },
            kWaitMs);
        QVERIFY2(settled, "the gallery did not settle with a next-page arrow");
        const int page = container->layoutPageNum();
        QVERIFY(pointTo(next));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(container->layoutPageNum(), page + 1, kWaitMs);
        QStringList second;
        const bool turned = QTest::qWaitFor(
            [&] {
                second = shown();
                if (second.isEmpty() || second == first)
                    return false;
                QTest::qWait(500);
                return shown() == second;
            },
            kWaitMs);
        const QString pages = first.join(QLatin1Char(',')) + QStringLiteral(" | ") + second.join(QLatin1Char(','));
        QVERIFY2(turned, qPrintable(pages));
        for (const QString &name : second)
            QVERIFY2(!first.contains(name), qPrintable(pages));
    }

    void cleanupTestCase()
    {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        m_adaptor->dropCall();
    }
};

KY_TEST_MAIN(TestMeetingWindowTitleBarX11)
#include "tst_meetingwindow_titlebar_x11.moc"
