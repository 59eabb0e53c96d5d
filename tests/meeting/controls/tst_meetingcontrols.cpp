// The in-meeting controls as the meeting window uses them: their meta-objects, the tool bar's anchors, click order
// and titles, the prompts' answers (against the simulated SDK's call log), the bubbles and the record view's
// step before leaving.

#include "applyrequesetdetaildialog.h"
#include "audiomodedialog.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "idialogcallback.h"
#include "infoshow.h"
#include "invitelink.h"
#include "kymeetingbubbleview.h"
#include "kytest.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kytoolbarcontrollerdelegate.h"
#include "meetingmuterequestdialog.h"
#include "meetingsettings.h"
#include "meetingsettingshandler.h"
#include "meetingtipsview.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordfinishnotice.h"
#include "recordmanager.h"
#include "recordview.h"
#include "recordviewhandler.h"
#include "simsdkfixture.h"
#include "waitingroombubbleview.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

// Clicks, shows and feeds the in-meeting controls inside a running application and compares what
// comes out: titles, geometry, callbacks, signals and entries in the simulated SDK's call log.
// Tool bar clicks travel from a button to a delegate and to a bus listener, which both write into
// g_order, so their relative order can be checked. Prompts block while they are open, so a test
// arms a polling timer first and the timer presses the button from inside the modal run. The
// adaptor is started once before the first test and shut down after the last, which is why SDK
// calls are judged against a count taken earlier in the same test.
Q_DECLARE_METATYPE(const QMetaObject *)
#include <memory>

namespace {

// Every event and call in the order it happened.
QStringList g_order;

// Writes to the same g_order as BusListener. With a list of its own, a test could see that both
// were told but not who was told first.
class RecordingToolBarDelegate : public KyToolBarControllerDelegate
{
public:
    void toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type) override
    {
        g_order << QStringLiteral("delegate:%1").arg(int(type));
    }
    // Visibility changes stay out of g_order, so that exact comparisons of that list see clicks
    // only.
    void toolBarVisible(bool) override {}
};

// Keeps close reports and button reports in separate lists, because the tests check that an answer
// arrives through one of them and not through the other.
class RecordingDialogCallback : public IDialogCallback
{
public:
    // Each pair is (dialog type, button sign): a click on sign 1 of dialog type 0 is stored as (0,
    // 1).
    QList<QPair<int, int>> clicked;
    QList<int> closed;
    void dialogClosed(int type) override { closed << type; }
    void dialogButtonClicked(int type, int sign) override { clicked << qMakePair(type, sign); }
};

// Answers with a default-constructed target, so MeetingSettings can be built here without a
// meeting window to supply one.
class NoCameraHandler : public MeetingSettingsHandler
{
public:
    KyCameraControlTarget cameraControlTarget() override { return KyCameraControlTarget(); }
};

// Gives RecordView a default-constructed layout, which is enough for tests that look at recording
// and leaving rather than at the layout.
class LayoutHandler : public RecordViewHandler
{
public:
    RecordLayoutInfo recordLayoutInfo() override { return RecordLayoutInfo(); }
};

// A subscriber of the named events the controls publish.
class BusListener : public QObject
{
    Q_OBJECT

public:
    // Grows for as long as the listener lives and takes each published action type, so a test
    // interested in one type has to filter it.
    QList<QPair<QString, bool>> recordActions;

    BusListener()
    {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigToolBarClickEvent, -1);
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigSetMeetingwindowRecordAction, -1);
    }
    // Published events arrive as QEvents, so they are offered to the dispatcher first. What it
    // does not take must go on to QObject::event, or the object would lose its ordinary handling
    // such as timers and deferred deletion.
    bool event(QEvent *event) override { return dispatchQuickEvent(this, event) || QObject::event(event); }

public slots:
    // The "bus:" prefix tells this entry from the delegate's for the same button type.
    void on_sigToolBarClickEvent(int type) { g_order << QStringLiteral("bus:%1").arg(type); }
    void on_sigSetMeetingwindowRecordAction(const QString &type, bool flag) { recordActions << qMakePair(type, flag); }
};

// Clicks the button of the given sign on the first KyDialog that is shown, from inside its modal run.
void clickDialogButtonWhenShown(int sign)
{
    // Allocated on the heap because this function returns before the dialog is even opened. The
    // timer has no parent and removes itself once it has found its button.
    auto *poll = new QTimer;
    // The timer is also the context object, so the connection ends with it. The captures are by
    // value because the function's locals are gone when the lambda runs.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, sign] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<KyDialog *>(top);
            // A dialog can exist without being on screen, so hidden ones are passed over and the
            // poll tries again on its next tick.
            if (!dialog || !dialog->isVisible())
                continue;
            for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
                if (button->sign() == sign) {
                    // The timer is still emitting timeout here, so it may only be scheduled for
                    // deletion; deleting it at once would destroy the sender and this lambda while
                    // they run.
                    poll->deleteLater();
                    button->click();
                    // The click can close or destroy the dialog, so neither loop may go on over
                    // widgets collected before it.
                    return;
                }
            }
        }
    });
    // The first tick needs a running event loop, which the blocking dialog call provides. This is
    // why the helper has to be called before the dialog is shown and not after.
    poll->start(10);
}

// Presses the close button of the first KyDialog that is shown.
void closeDialogWhenShown()
{
    // Works like clickDialogButtonWhenShown, but picks the button by its object name instead of by
    // a sign, and so depends on the dialog naming it closeBtn.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<KyDialog *>(top);
            if (dialog && dialog->isVisible()) {
                // Scheduled before the click for the same reason as above: the timer is in the
                // middle of its own signal.
                poll->deleteLater();
                dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
                return;
            }
        }
    });
    poll->start(10);
}
} // namespace

// The test functions share one running simulated SDK, so its log carries over from one to the
// next. A new test should take a count first and expect a difference, not an absolute number.
class TestMeetingControls : public QObject
{
    Q_OBJECT

private:
    // Holds the adaptor's logs. It is removed with this object, after cleanupTestCase has shut the
    // adaptor down.
    QTemporaryDir m_dir;
    // Null until initTestCase has started the adaptor; the tests that read the call log pass it on
    // without checking it again.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        // QVERIFY returns from the function on failure, so the adaptor is not started with a path
        // from an invalid directory. A failure here also keeps Qt Test from running the test
        // functions.
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    // Qt Test calls this before each test function and each data row, so entries from one click
    // test cannot leak into the next.
    void init() { g_order.clear(); }

    // The signals and slots the meeting window connects to or calls by name.
    void metaObjects_data()
    {
        // A data column needs a type that Qt's meta-type system knows, hence the
        // Q_DECLARE_METATYPE for the meta-object pointer near the top.
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QStringList>("signalList");
        QTest::addColumn<QStringList>("slotList");
        QTest::newRow("KyToolBar") << &KyToolBar::staticMetaObject << QStringList()
                                   << QStringList{"mouseMoveTimeOut()", "autoHiddenTimerTimeOut()"};
        QTest::newRow("KyToolBarController")
            << &KyToolBarController::staticMetaObject << QStringList()
            << QStringList{"onConfMgmtChanged(PyxaSDK::KyConfMgmtInfo)", "on_sigMeetingSettingsIsHidden(bool)",
                           "on_sigRecordingSelectionMenuIsShowed(bool)", "on_sigAICaptionMenuVisible(bool)",
                           "on_sigIMUnreadCountDidChanged(int)",         "on_sigIMPermissionDidChanged(QVariantMap)"};
        QTest::newRow("MeetingSettings") << &MeetingSettings::staticMetaObject
                                         << QStringList{"pushAudioSet()",    "pushkeyboard()",
                                                        "pushFaceOptions()", "pushAnnotation()",
                                                        "pushChat()",        "sigSendApplySpeakingRequest(bool)",
                                                        "pushTranslate()",   "sigShowModifyDialog()",
                                                        "popAiVideoWidget()"}
                                         << QStringList{"on_sigStreamChanged(bool)", "on_sigToolBarClickEvent(int)",
                                                        "on_sigMeetingwindowHideView(bool)"};
        QTest::newRow("DtmfDialog") << &DtmfDialog::staticMetaObject << QStringList{"sigDtmfDialogKeyChanged(QString)"}
                                    << QStringList{"on_bt_key1_clicked()", "on_bt_keystar_clicked()",
                                                   "on_bt_keypound_clicked()", "on_bt_close_clicked()"};
        QTest::newRow("MeetingMuteRequestDialog")
            << &MeetingMuteRequestDialog::staticMetaObject << QStringList{"sgUnmute(QVariantMap)"} << QStringList();
        QTest::newRow("WaitingRoomBubbleView")
            << &WaitingRoomBubbleView::staticMetaObject
            << QStringList{"sigNeverPromptBtnClicked()", "sigCheckBtnClicked()", "sigCloseBtnClicked()"}
            << QStringList{"on_btn_never_prompt_clicked()", "on_btn_view_clicked()", "on_wrb_btn_close_clicked()"};
        QTest::newRow("KyMeetingBubbleView")
            << &KyMeetingBubbleView::staticMetaObject
            << QStringList{"sigNeverPromptBtnClicked()", "sigCheckBtnClicked()", "sigCloseBtnClicked()"}
            << QStringList{"on_btn_view_clicked()", "onTimeout()"};
        QTest::newRow("InfoShow") << &InfoShow::staticMetaObject << QStringList{"sigCopyFinished(QString,QString)"}
                                  << QStringList{"on_pushButton_CopyNum_pressed()", "on_pushButton_Copylink_pressed()"};
        QTest::newRow("InviteLink") << &InviteLink::staticMetaObject << QStringList()
                                    << QStringList{"on_bt_close_clicked()", "on_btn_copy_clicked()"};
        QTest::newRow("CloseMeetingAlert")
            << &CloseMeetingAlert::staticMetaObject << QStringList() << QStringList{"btnClickAction(int)"};
        QTest::newRow("RecordManager")
            << &RecordManager::staticMetaObject
            << QStringList{"sigLocalRecordResult(bool,PyxaSDK::KyLocalRecordErrorType,QString,QString)",
                           "sigLocalRecordStatusChanged(bool,QString)"}
            << QStringList{"onLocalRecordResult(bool,PyxaSDK::KyLocalRecordErrorType,QString,QString)"};
        QTest::newRow("RecordView") << &RecordView::staticMetaObject << QStringList()
                                    << QStringList{"on_sigToolBarClickEvent(int)"};
    }

    void metaObjects()
    {
        // A connection or call made by name is resolved at run time, so renaming a slot or
        // changing a parameter type still compiles and then quietly fails. These lookups turn that
        // into a test failure whose message is the signature that was not found.
        QFETCH(const QMetaObject *, meta);
        QFETCH(QStringList, signalList);
        QFETCH(QStringList, slotList);
        // Normalizing strips spacing and similar differences, so only names and parameter types
        // matter. The lookup returns -1 when nothing matches, and index 0 is a valid hit.
        for (const QString &signal : signalList)
            QVERIFY2(meta->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(signal))) >= 0,
                     qPrintable(signal));
        // Signals and slots are looked up separately: a method that turned from a slot into a
        // signal would fail here although its name still exists.
        for (const QString &slot : slotList)
            QVERIFY2(meta->indexOfSlot(QMetaObject::normalizedSignature(qPrintable(slot))) >= 0, qPrintable(slot));
    }

    // Every control is built and destroyed the way the meeting window does it (the sanitizer build checks that
    // nothing leaks or is touched after destruction).
    void constructAndDestroy()
    {
        QWidget window;
        RecordingDialogCallback callback;
        NoCameraHandler cameraHandler;
        LayoutHandler layoutHandler;
        auto *controller = new KyToolBarController(&window, &window);
        // Declared after the window, the callback and the handlers, so even when a check returns
        // early these objects are destroyed before what they were given. Owning children of the
        // window this way works because a destroyed child detaches itself from its parent.
        std::vector<std::unique_ptr<QObject>> objects;
        objects.emplace_back(new MeetingSettings(&window, &window, &cameraHandler));
        objects.emplace_back(new DialogFactory(&callback));
        objects.emplace_back(new CloseMeetingAlert(&window));
        objects.emplace_back(new DtmfDialog(nullptr));
        objects.emplace_back(new InfoShow(&window));
        objects.emplace_back(new InviteLink);
        objects.emplace_back(new MeetingMuteRequestDialog);
        objects.emplace_back(new ApplyRequesetDetailDialog);
        objects.emplace_back(new MeetingTipsView(&window));
        objects.emplace_back(new WaitingRoomBubbleView(&window));
        objects.emplace_back(new AudioModeDialog);
        objects.emplace_back(new recordFinishNotice);
        objects.emplace_back(new KyMeetingBubbleView(&window));
        objects.emplace_back(new RecordView(false, &layoutHandler));
        for (const auto &object : objects)
            QVERIFY(object);
        // Cleared while the window, the handlers and the tool bar controller still exist, so that
        // each destructor runs with its surroundings intact.
        objects.clear();
        delete controller;
        QVERIFY(RecordManager::instance());
        // The manager is reached through instance() and is not among the objects above, so it is
        // still usable after they are gone; local recording is expected to be off at this point.
        QVERIFY(!RecordManager::instance()->isLocalRecordEnabled());
    }

    void toolBarPopupAnchors()
    {
        QWidget window;
        window.resize(960, 92);
        KyToolBarController controller(&window, &window);
        KyToolBar *bar = controller.toolBar();
        bar->setAlwaysShow(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Forces the pending layout to run now. Without it x() and width() could still hold values
        // from before the buttons were placed.
        bar->layout()->activate();

        KyToolBarButton *participants = bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Participants);
        QVERIFY(participants);
        // A button that was not laid out would sit at 0, and the anchor comparison below would
        // then prove little.
        QVERIFY(participants->x() > 0);
        // The anchor lies 21 pixels left of the button's centre. For a button at x = 400 with a
        // width of 64 that is 400 + 32 - 21 = 411.
        QCOMPARE(bar->buttonPopupX(3), float(participants->x() + participants->width() * 0.5 - 21));
        // Group 1 (camera, microphone, hang up) is found as well.
        QVERIFY(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp));
        // An unknown id yields 0 as the anchor and a null button, so code that takes ids from
        // elsewhere has to check the pointer before using it.
        QCOMPARE(bar->buttonPopupX(99), 0.0f);
        QVERIFY(!bar->buttonForId(99));
    }

    void toolBarClickReachesDelegateBeforeBus()
    {
        QWidget window;
        KyToolBarController controller(&window, &window);
        RecordingToolBarDelegate delegate;
        controller.setDelegate(&delegate);
        controller.toolBar()->setAlwaysShow(1);
        BusListener listener;
        KyToolBarButton *hangUp = controller.toolBar()->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp);
        QVERIFY(hangUp);
        hangUp->click();
        // The bus entry may need a turn of the event loop, so the comparison is retried. The 9 in
        // both strings is the hang-up button's type, and the whole list is compared, so a swapped
        // order never matches.
        QTRY_COMPARE(g_order, (QStringList{"delegate:9", "bus:9"}));
    }

    // The window may keep its bar a moment longer than the controller: the bar then calls nobody.
    void toolBarOutlivesItsController()
    {
        QWidget window;
        window.show();
        // Created without a parent as first argument, so that the test alone decides when the
        // controller goes, while the window stays alive.
        auto *controller = new KyToolBarController(nullptr, &window);
        RecordingToolBarDelegate delegate;
        controller->setDelegate(&delegate);
        // A QPointer turns null if the bar is destroyed along with the controller, which the check
        // after the delete would show.
        QPointer<KyToolBar> bar = controller->toolBar();
        delete controller;
        QVERIFY(bar);
        // These calls go through the paths on which a bar would turn to its controller: both
        // timers, a click and a new layout. The delegate is still alive, so a click that got
        // through would leave an entry in g_order.
        bar->mouseMoveTimeOut();
        bar->autoHiddenTimerTimeOut();
        bar->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp)->click();
        bar->relayout();
        QVERIFY(g_order.isEmpty());
    }

    void micStateTitles_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        // The title names what a click will do, not the present state: an unmuted microphone
        // offers 静音 (mute), a muted one 取消静音 (unmute).
        QTest::newRow("unmuted") << 1 << QStringLiteral("静音");
        QTest::newRow("muted") << 2 << QStringLiteral("取消静音");
        QTest::newRow("forced mute") << 3 << QStringLiteral("举手发言");
        QTest::newRow("hand raised") << 4 << QStringLiteral("取消举手");
    }

    void micStateTitles()
    {
        QFETCH(int, state);
        QFETCH(QString, title);
        QWidget window;
        // Each row gets a fresh controller, so the title has to follow from the one state set here
        // and not from a sequence of states.
        KyToolBarController controller(&window, &window);
        controller.setMicState(state);
        QCOMPARE(controller.toolBar()->buttonForId(KyToolBarButton::KyToolBarButtonType_Mic)->text(), title);
    }

    void toolBarSetters()
    {
        QWidget window;
        KyToolBarController controller(&window, &window);
        KyToolBar *bar = controller.toolBar();
        QCOMPARE(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp)->text(), QStringLiteral("挂断"));
        // Only the text changes from 挂断 to 离开; the button keeps its id, so code that looks it up
        // by type is not affected.
        controller.setHostLeaveMode(true);
        QCOMPARE(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp)->text(), QStringLiteral("离开"));
        controller.setParticipantCount(5);
        QCOMPARE(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Participants)->text(),
                 QStringLiteral("参会者(5)"));
        controller.setWaitingRoomCount(3);
        // The two counts are shown in different places: the 5 participants are part of the
        // button's title, the 3 waiting people appear in its badge.
        QLabel *badge = bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Participants)->badgeLabel();
        QCOMPARE(badge->text(), QStringLiteral("3"));
        // The window is never shown, so isVisible() would be false for each child. isHidden()
        // tells whether the widget itself was hidden, and is the right question here.
        QVERIFY(!badge->isHidden());
        // Captions are not offered until the meeting says so.
        QVERIFY(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Caption)->isHidden());
        controller.setCaptionAvailable(true);
        QVERIFY(!bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Caption)->isHidden());
        controller.setCallCenterState(true, false);
        // The call centre state takes the microphone button away but must leave the hang-up
        // button, so that the user can still get out.
        QVERIFY(bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Mic)->isHidden());
        QVERIFY(!bar->buttonForId(KyToolBarButton::KyToolBarButtonType_HangUp)->isHidden());
    }

    void dialogFactoryReportsEchoAnswer()
    {
        RecordingDialogCallback callback;
        DialogFactory factory(&callback);
        clickDialogButtonWhenShown(1);
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        // Echo detection is type 0 and the pressed button has sign 1. The exact list also rules
        // out a second report for the same click.
        QCOMPARE(callback.clicked, (QList<QPair<int, int>>{qMakePair(0, 1)}));
        // An answer given by a button is not reported as a close as well, and the factory no
        // longer counts the prompt as open afterwards.
        QVERIFY(callback.closed.isEmpty());
        QVERIFY(!factory.isDialogOpen(0));
    }

    void dialogFactoryEndsConflictingMeetingItself()
    {
        RecordingDialogCallback callback;
        DialogFactory factory(&callback);
        // The string is a key into the call log and has to match the logged name letter for
        // letter, including its spelling.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("endConlictMeeting"));
        clickDialogButtonWhenShown(1);
        factory.showDialog(DialogFactory::DialogType_MeetingConflict, nullptr,
                           {{"meetingid", "m-42"}, {"number", "9001"}, {"title", "Review"}});
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("endConlictMeeting")), before + 1);
        // The dialog is given the id under "meetingid", while the SDK call logs it as "meetingId";
        // this checks that m-42 makes it across the two spellings.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("endConlictMeeting"))
                     .value(QStringLiteral("meetingId"))
                     .toString(),
                 QStringLiteral("m-42"));
        // The factory handles this answer by calling the SDK on its own, so the callback must hear
        // nothing; a report here could make the owner act a second time.
        QVERIFY(callback.clicked.isEmpty());
        QVERIFY(callback.closed.isEmpty());
    }

    void dialogFactoryCloseButtonReportsOnlyForSomeTypes()
    {
        RecordingDialogCallback callback;
        DialogFactory factory(&callback);
        closeDialogWhenShown();
        factory.showDialog(DialogFactory::DialogType_MeetingNotStarted, nullptr);
        // The not-started prompt, type 4, does report its close button as a close.
        QCOMPARE(callback.closed, QList<int>{4});
        closeDialogWhenShown();
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        // The list still holds just the 4 from the first dialog, so closing the echo prompt added
        // nothing to it.
        QCOMPARE(callback.closed, QList<int>{4});
        // The echo prompt's close button counts as its "取消" and removes the prompt.
        QCOMPARE(callback.clicked, (QList<QPair<int, int>>{qMakePair(0, 0)}));
        QVERIFY(!factory.isDialogOpen(0));
    }

    void closeMeetingAlertAnswers_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("answer");
        QTest::newRow("leave or end: cancel") << 1 << 0 << 0;
        // A button's sign and the reported answer are numbered differently. In variant 1, sign 1
        // (end for all) reports 2 and sign 2 (leave) reports 1, so one must not be passed on as
        // the other.
        QTest::newRow("leave or end: end for all") << 1 << 1 << 2;
        QTest::newRow("leave or end: leave") << 1 << 2 << 1;
        QTest::newRow("leave") << 2 << 1 << 1;
        QTest::newRow("join other") << 3 << 1 << 1;
    }

    void closeMeetingAlertAnswers()
    {
        QFETCH(int, variant);
        QFETCH(int, sign);
        QFETCH(int, answer);
        CloseMeetingAlert alert(nullptr);
        QList<int> answers;
        clickDialogButtonWhenShown(sign);
        // The call returns only after the prompt is answered, so answers is complete on the next
        // line and can safely be captured by reference.
        alert.showWithType(variant, [&answers](CloseMeetingAlertClickedType clicked) { answers << clicked; });
        QCOMPARE(answers, QList<int>{answer});
    }

    void closeMeetingAlertCloseButtonCallsNothing()
    {
        CloseMeetingAlert alert(nullptr);
        QList<int> answers;
        closeDialogWhenShown();
        alert.showWithType(CloseMeetingAlertType_LeaveOrEnd,
                           [&answers](CloseMeetingAlertClickedType clicked) { answers << clicked; });
        // Closing the prompt does not count as cancel, which would have reported 0. Code that
        // passes a callback must be prepared for it not to run at all.
        QVERIFY(answers.isEmpty());
    }

    void waitingRoomBubbleHidesBeforeItsSignals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("signal");
        // SIGNAL() gives the prefixed signature string that the string-based QSignalSpy
        // constructor expects, so the signal can be a data column.
        QTest::newRow("view") << "btn_view" << QByteArray(SIGNAL(sigCheckBtnClicked()));
        QTest::newRow("never prompt") << "btn_never_prompt" << QByteArray(SIGNAL(sigNeverPromptBtnClicked()));
        QTest::newRow("close") << "wrb_btn_close" << QByteArray(SIGNAL(sigCloseBtnClicked()));
    }

    void waitingRoomBubbleHidesBeforeItsSignals()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        QWidget window;
        auto *bubble = new WaitingRoomBubbleView(&window);
        // A child counts as visible only when its window is. Without this the recorded value would
        // be false for the wrong reason and the test would pass regardless of the order.
        window.show();
        bubble->setWaitingInfo(2, QStringLiteral("人正在等候室"));
        bubble->show();
        QCOMPARE(bubble->size(), QSize(160, 76));
        QList<bool> visibleAtSignal;
        QSignalSpy spy(bubble, signal.constData());
        // Reads the visibility while the signal is being emitted. A bubble that hid itself only
        // after emitting would record true here, although it would look the same once click() had
        // returned.
        const auto record = [&] { visibleAtSignal << bubble->isVisible(); };
        if (button == QLatin1String("btn_view"))
            connect(bubble, &WaitingRoomBubbleView::sigCheckBtnClicked, this, record);
        else if (button == QLatin1String("btn_never_prompt"))
            connect(bubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked, this, record);
        else
            connect(bubble, &WaitingRoomBubbleView::sigCloseBtnClicked, this, record);
        // The same string that selected the signal above is the button's object name, so a renamed
        // button breaks the lookup.
        bubble->findChild<QPushButton *>(button)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(visibleAtSignal, QList<bool>{false});
    }

    void tipsAndBubbles()
    {
        QWidget window;
        auto *target = new QWidget(&window);
        target->setGeometry(200, 0, 40, 20);
        // The target spans 200 to 240, so its centre is 220, and the arrow starts 18 pixels to the
        // left of it at 202.
        QCOMPARE(MeetingTipsView::arrowX(target), 202.0);
        WaitingRoomBubbleView bubble(nullptr);
        QCOMPARE(bubble.translateX(100), 77.5f);

        KyMeetingBubbleView meetingBubble(&window);
        meetingBubble.setContent(3, QStringLiteral("有%1人发起了内容共享"), QStringLiteral("查看"));
        // Kept short so that the bubble hides itself well within the time QTRY_VERIFY waits.
        meetingBubble.setTimeout(50);
        meetingBubble.showBubble();
        // The count replaces %1 as coloured rich text, so the label holds markup around the 3 and
        // not the plain sentence.
        QVERIFY(meetingBubble.findChild<QLabel *>(QStringLiteral("lb_tips"))
                    ->text()
                    .contains(QStringLiteral("<font color=#3876FF>3</font>")));
        QCOMPARE(meetingBubble.findChild<QPushButton *>(QStringLiteral("btn_view"))->text(), QStringLiteral("查看"));
        QTRY_VERIFY(!meetingBubble.isVisible());
        // Running out of time only hides the bubble; it must not be taken for the user's wish to
        // see no more prompts.
        QVERIFY(!meetingBubble.isNeverPrompt());
    }

    void dtmfKeysAreAnnouncedOneByOne()
    {
        DtmfDialog pad(nullptr);
        pad.show();
        QSignalSpy keys(&pad, &DtmfDialog::sigDtmfDialogKeyChanged);
        for (const char *name : {"bt_key1", "bt_keystar", "bt_keypound"})
            pad.findChild<QPushButton *>(QLatin1String(name))->click();
        QCOMPARE(keys.count(), 3);
        // Each signal carries just the key that was pressed, so the second one holds "*", while
        // value() collects the whole input as "1*#".
        QCOMPARE(keys.at(1).at(0).toString(), QStringLiteral("*"));
        QCOMPARE(pad.value(), QStringLiteral("1*#"));
        pad.clearValue();
        QVERIFY(pad.value().isEmpty());
    }

    void speakingRequestsAreListedOldestFirst()
    {
        ApplyRequesetDetailDialog dialog;
        const auto request = [](const char *name, const char *type, const char *id, const char *time) {
            // Names travel as Base64 of their UTF-8 bytes, and firstRequesterName() is expected to
            // give back the readable text. The time is passed as a decimal string.
            return ApplyRequestInfo{QString::fromUtf8(QByteArray(name).toBase64()),
                                    QLatin1String(type),
                                    QLatin1String(id),
                                    QLatin1String(time),
                                    {}};
        };
        dialog.updateRequest(request("张三", "requestSpeak", "a", "1700000005000"));
        dialog.updateRequest(request("李四", "requestSpeak", "b", "1700000001000"));
        QCOMPARE(dialog.requestCount(), 2);
        // The second request arrived later but carries the earlier time, 1700000001000 against
        // 1700000005000, so the order follows the time field and not the arrival.
        QCOMPARE(dialog.firstRequesterName(), QStringLiteral("李四"));
        // A cancel takes the earlier request out instead of adding an entry, although it carries a
        // newer time, and the remaining requester moves to the front.
        dialog.updateRequest(request("李四", "cancel", "b", "1700000009000"));
        QCOMPARE(dialog.firstRequesterName(), QStringLiteral("张三"));
        dialog.updateRequest(request("张三", "cancel", "a", "1700000009000"));
        QCOMPARE(dialog.requestCount(), 0);
        // With no requests left the name is an empty string, so asking for it does not require
        // checking the count first.
        QVERIFY(dialog.firstRequesterName().isEmpty());
    }

    void muteRequestReturnsItsData()
    {
        MeetingMuteRequestDialog dialog;
        QSignalSpy unmute(&dialog, &MeetingMuteRequestDialog::sgUnmute);
        // The map is kept while the dialog is open and handed back with sgUnmute, so the receiver
        // learns which request was accepted.
        dialog.startRequest({{"from", "host"}});
        dialog.findChild<QPushButton *>(QStringLiteral("bt_ok"))->click();
        QCOMPARE(unmute.count(), 1);
        QCOMPARE(unmute.at(0).at(0).toMap().value(QStringLiteral("from")).toString(), QStringLiteral("host"));
    }

    void inviteLinkHidesTheLinkRow()
    {
        InviteLink invite;
        KyMeetingTitleInfo info;
        info.title = QStringLiteral("Weekly");
        info.joinLink = QStringLiteral("https://example.invalid/j/1");
        info.meetingNumber = QStringLiteral("9001");
        invite.setMeetingInfo(info);
        const int full = invite.height();
        // There is no show() call in this test: setting the meeting info is what brings the dialog
        // up.
        QVERIFY(invite.isVisible());
        info.linkEnabled = false;
        invite.setMeetingInfo(info);
        // The dialog gives up exactly one row's height. The first call left linkEnabled at its
        // default, which is why full includes the link row.
        QCOMPARE(invite.height(), full - InviteLink::kRowHeight);
        QVERIFY(invite.findChild<QWidget *>(QStringLiteral("widget"))->isHidden());
        invite.close();
    }

    void moreMenuEntriesEmitAndReportVisibility()
    {
        QWidget window;
        NoCameraHandler handler;
        MeetingSettings menu(&window, &window, &handler);
        QSignalSpy audio(&menu, &MeetingSettings::pushAudioSet);
        window.show();
        menu.show();
        QVERIFY(menu.isVisible());
        menu.settingButton(0)->click();
        QCOMPARE(audio.count(), 1);
        // Choosing an entry also closes the menu, so it has to be shown again before its height is
        // checked.
        QVERIFY(!menu.isVisible());
        menu.setButtonVisible(10, false);
        menu.setButtonVisible(4, false);
        menu.show();
        // Entry 4 and, without face-recognition authorisation, the face entry are hidden.
        QCOMPARE(menu.height(), MeetingSettings::kEntryHeight * (MeetingSettings::kEntryCount - 2));
        menu.hide();

        // Apply to speak goes to the SDK and flips to withdrawing.
        QSignalSpy apply(&menu, &MeetingSettings::sigSendApplySpeakingRequest);
        menu.setDisplayName(QStringLiteral("Ann"));
        menu.applySpeak();
        // The flag is true when applying and false when withdrawing; the button's text changes
        // with it to name the opposite action.
        QCOMPARE(apply.at(0).at(0).toBool(), true);
        QCOMPARE(menu.settingButton(8)->text(), QStringLiteral("取消申请发言"));
        const QJsonObject args = SimSdkFixture::lastArguments(m_control, QStringLiteral("applySpeaking"));
        // The display name is sent as Base64, "Ann" as "QW5u". Searching the whole JSON text keeps
        // the check independent of the field that carries it.
        QVERIFY2(QJsonDocument(args).toJson().contains(QByteArray("Ann").toBase64()),
                 QJsonDocument(args).toJson().constData());
        // The same call now withdraws the request, so applySpeak() is a toggle and calling it
        // twice ends where it began.
        menu.applySpeak();
        QCOMPARE(apply.at(1).at(0).toBool(), false);
        QCOMPARE(menu.settingButton(8)->text(), QStringLiteral("申请发言"));
    }

    void recordViewTogglesCloudRecordingAndLeaves()
    {
        LayoutHandler handler;
        RecordView view(false, &handler);
        BusListener listener;
        // Both counts are baselines, since the log may already hold cloud recording calls from
        // elsewhere in this run.
        const int starts = SimSdkFixture::count(m_control, QStringLiteral("startCloudRecord"));
        const int stops = SimSdkFixture::count(m_control, QStringLiteral("stopCloudRecord"));

        // The record button states the presenter publishes pass by too; only the leave answers count here.
        const auto closes = [&listener] {
            QList<QPair<QString, bool>> found;
            for (const auto &action : listener.recordActions) {
                if (action.first == QLatin1String("realCloseMeeting"))
                    found << action;
            }
            return found;
        };
        // No helper is armed to press a button, so this call has to return without putting up a
        // prompt. Nothing is being recorded, so it goes straight to publishing the close action.
        view.confirmLeaveWhileRecording(false, 1, false, nullptr, nullptr);
        QTRY_COMPARE(closes(), (QList<QPair<QString, bool>>{qMakePair(QString("realCloseMeeting"), false)}));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("stopCloudRecord")), stops);

        // Type 5 is not the record button: the view receives each tool bar click and has to ignore
        // those meant for others.
        view.on_sigToolBarClickEvent(5);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startCloudRecord")), starts);
        view.on_sigToolBarClickEvent(RecordView::kRecordButton);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("startCloudRecord")), starts + 1);

        // Leaving stops the recording this user started, then tells the meeting window to close.
        view.confirmLeaveWhileRecording(true, 3, false, nullptr, nullptr);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("stopCloudRecord")), stops + 1);
        // Waits until the second close action has arrived, because last() would otherwise still
        // return the one from the first call.
        QTRY_COMPARE(closes().size(), 2);
        QCOMPARE(closes().last(), qMakePair(QStringLiteral("realCloseMeeting"), true));
    }
};

KY_TEST_MAIN(TestMeetingControls)
#include "tst_meetingcontrols.moc"
