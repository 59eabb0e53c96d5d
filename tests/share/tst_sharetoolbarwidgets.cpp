// The share toolbar's small widgets: the button's look table and mouse rules, the count reminder, the "more" menu,
// the pause / stop button with a refusing host, and the information strip, each with window composition forced on
// and off where it matters.

#include "kyhdpiscaling.h"
#include "kyresourcemanager.h"
#include "kytest.h"
#include "sharemorewidget.h"
#include "shareoperationbutton.h"
#include "shareoperationbuttonclickresponsedelegate.h"
#include "sharereminder.h"
#include "sharetoolbarbutton.h"
#include "sharetoolbarinfowidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using Clicks = QList<QPair<int, int>>;

namespace {
// Plays the host that may refuse a press of the pause or stop button.
class Delegate : public ShareOperationButtonClickResponseDelegate
{
public:
    bool respond = true;
    // Counts the questions, so a test can tell that one press asks exactly once.
    int asked = 0;
    bool shouldRespond() override
    {
        ++asked;
        return respond;
    }
};

// Turns the recorded click signals into (type, sub-state) pairs in order of emission. Unlike a
// drain it leaves the spy filled, so a test that looks at a later step alone has to clear it
// first.
QList<QPair<int, int>> clicks(const QSignalSpy &spy)
{
    QList<QPair<int, int>> out;
    for (const QList<QVariant> &args : spy)
        out.append({args.at(0).toInt(), args.at(1).toInt()});
    return out;
}
} // namespace

// Tests the widgets on their own, with no toolbar around them and no SDK running. They share the
// registered resource pack and the composition flag.
class TestShareToolbarWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Has to run before the first widget is built, because the looks load their pictures by
    // resource path. If it fails, Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(KyResourceManager::registerResource(QStringLiteral("KyShareToolbar.rcc"))); }
    // Puts the process-wide flag back after each row, so that a "no composition" row does not
    // reach into the next test.
    void cleanup() { KyHDPIScaling::setWMCompositionEnable(true); }

    void buttonLookTable_data();
    void buttonLookTable();
    void buttonLookRulesAcrossCalls();
    void buttonMouseRules_data();
    void buttonMouseRules();
    void disabledButtonIgnoresTheMouse();
    void reminderNumbers_data();
    void reminderNumbers();
    void moreMenuEntriesAndBadge();
    void operationButtonTogglesOnAcceptedPress_data();
    void operationButtonTogglesOnAcceptedPress();
    void infoStripMeetingNumberAndPausedNotice();
    void infoStripCompositionAndPauseHidden_data();
    void infoStripCompositionAndPauseHidden();
};

// One row per type and sub-state, giving the texts the button must answer with. An empty string
// means that the look has no such entry. The participants titles end in (0) because no count has
// been set on the new button.
void TestShareToolbarWidgets::buttonLookTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subState");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hover");
    QTest::addColumn<QString>("normalIcon");
    QTest::addColumn<QString>("disabledIcon");
    QTest::newRow("more") << 1 << 0 << "更多"
                          << "#44B5FF"
                          << ":/icons/more_normal.png"
                          << "";
    QTest::newRow("annotate") << 2 << 1 << "标注"
                              << "#44B5FF"
                              << ":/icons/ano_normal.png"
                              << ":/icons/ano_disable.png";
    QTest::newRow("participants") << 4 << 0 << "参会者(0)"
                                  << "#44B5FF"
                                  << ":/icons/icon_part_normal.png"
                                  << ":/icons/icon_part_disable.png";
    // Type 5 is the participants button as the host sees it: same pictures and colour as type 4,
    // another title.
    QTest::newRow("host") << 5 << 0 << "主持会议(0)"
                          << "#44B5FF"
                          << ":/icons/icon_part_normal.png"
                          << ":/icons/icon_part_disable.png";
    QTest::newRow("share") << 8 << 0 << "共享"
                           << "#44B5FF"
                           << ":/icons/share_normal.png"
                           << ":/icons/share_disable.png";
    QTest::newRow("record") << 16 << 0 << "开始录制"
                            << "#44B5FF"
                            << ":/icons/start_record_normal.png"
                            << ":/icons/start_record_disable.png";
    // Recording, camera closed and microphone muted, the sub-state 1 looks of 16, 32 and 64, take
    // the red hover colour; the other known looks take the blue one.
    QTest::newRow("recording") << 16 << 1 << "停止录制"
                               << "#FF6666"
                               << ":/icons/stop_record_normal.png"
                               << ":/icons/stop_record_disable.png";
    QTest::newRow("camera open") << 32 << 0 << "关闭摄像头"
                                 << "#44B5FF"
                                 << ":/icons/camera_normal.png"
                                 << ":/res/meeting/camera_disabled.png";
    QTest::newRow("camera closed") << 32 << 1 << "开启摄像头"
                                   << "#FF6666"
                                   << ":/icons/open_camera_click.png"
                                   << "";
    QTest::newRow("mic open") << 64 << 0 << "静音"
                              << "#44B5FF"
                              << ":/icons/mic_normal_lev0@3x.png"
                              << "";
    QTest::newRow("mic muted") << 64 << 1 << "取消静音"
                               << "#FF6666"
                               << ":/icons/open_mic_click.png"
                               << "";
    QTest::newRow("hand down") << 128 << 0 << "举手发言"
                               << "#44B5FF"
                               << ":/icons/hands_up_normal.png"
                               << ":/icons/hands_up_disable.png";
    // Type 128 uses the sub-states 0, 2 and 3; there is no row for 1.
    QTest::newRow("hand raised") << 128 << 2 << "取消举手"
                                 << "#44B5FF"
                                 << ":/icons/hands_down_normal.png"
                                 << ":/icons/hands_down_disable.png";
    QTest::newRow("speaking") << 128 << 3 << "结束发言"
                              << "#44B5FF"
                              << ":/icons/end_speaker_normal.png"
                              << "";
    // A type outside the table must give empty texts and not those of some neighbour.
    QTest::newRow("unknown type") << 3 << 0 << ""
                                  << ""
                                  << ""
                                  << "";
}

// The index passed to title(), icon() and colour() is the button's state: 0 normal, 1 hovered, 2
// pressed, 3 disabled. The title has to be the same in all four.
void TestShareToolbarWidgets::buttonLookTable()
{
    QFETCH(int, type);
    QFETCH(int, subState);
    QFETCH(QString, title);
    QFETCH(QString, hover);
    QFETCH(QString, normalIcon);
    QFETCH(QString, disabledIcon);
    ShareToolbarButton button;
    button.setType(type, subState);
    for (int state = 0; state < 4; ++state)
        QCOMPARE(button.title(state), title);
    QCOMPARE(button.colour(1), hover);
    QCOMPARE(button.icon(0), normalIcon);
    QCOMPARE(button.icon(3), disabledIcon);
    // Written on every call, whatever the type.
    QCOMPARE(button.colour(0), QStringLiteral("#CCFFFFFF"));
    QCOMPARE(button.colour(3), QStringLiteral("#4CFFFFFF"));
    if (!normalIcon.isEmpty()) {
        QVERIFY2(!QPixmap(normalIcon).isNull() || normalIcon.startsWith(":/res/"), qPrintable(normalIcon));
        // The pack's pictures are triple resolution: 72 pixels become a 24-pixel icon.
        QCOMPARE(button.iconWidget()->size(), QSize(24, 24));
    }
    button.setState(0);
    // title() answers for a given state, shownTitle() is what the button displays, read here after
    // setState(0) has applied the look.
    QCOMPARE(button.shownTitle(), title);
}

// Uses one button throughout, because the point is what an earlier setType() leaves behind for a
// later one. The order of the calls is therefore part of the test.
void TestShareToolbarWidgets::buttonLookRulesAcrossCalls()
{
    ShareToolbarButton button;
    // Entries of keys a row does not list survive a later row: the closed camera's pressed colour stays.
    button.setType(32, 1);
    QCOMPARE(button.colour(2), QStringLiteral("#CCFFFFFF"));
    button.setType(32, 0);
    QCOMPARE(button.colour(2), QStringLiteral("#CCFFFFFF"));
    // The open camera's row does list a pressed picture, so this entry is replaced while the
    // colour next to it survives.
    QCOMPARE(button.icon(2), QStringLiteral(":/icons/camera_click.png"));
    // A raise-hand sub-state outside the table writes nothing; another type clears the maps.
    button.setType(128, 2);
    button.setType(128, 7);
    // Still the title of sub-state 2, since the call with 7 left the maps alone.
    QCOMPARE(button.title(0), QStringLiteral("取消举手"));
    button.setType(3, 0);
    QVERIFY(button.title(0).isEmpty());
    QVERIFY(button.icon(0).isEmpty());
    QVERIFY(button.colour(2).isEmpty());
    // The participant count is used at the next setType.
    button.updateParticipantsNumber(12);
    // Formats the stored 12 into the title. The count goes into the host title here just as it
    // does for type 4, so a change of role keeps it.
    button.setType(5, 0);
    QCOMPARE(button.title(1), QStringLiteral("主持会议(12)"));
    // Only an open, idle mic shows its level.
    button.setType(64, 0);
    button.setState(0);
    button.setMicLevel(57);
    // A level of 57 picks picture 5 in place of the lev0 picture that setType() had put there.
    QCOMPARE(button.icon(0), QStringLiteral(":/icons/mic_normal_lev5@3x.png"));
    button.setType(64, 1);
    button.setMicLevel(90);
    // With the microphone muted a level of 90 must not replace the muted picture, or the button
    // would look open.
    QCOMPARE(button.icon(0), QStringLiteral(":/icons/open_mic_click.png"));
}

// Each pair is (type, sub-state) as the click signal carries it. More, share, camera and
// microphone report on the press, record and raise hand on the release; the empty list in the
// other column checks that nothing is sent twice.
void TestShareToolbarWidgets::buttonMouseRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subState");
    QTest::addColumn<QList<QPair<int, int>>>("onPress");
    QTest::addColumn<QList<QPair<int, int>>>("onRelease");
    QTest::addColumn<int>("subStateAfter");
    QTest::addColumn<QString>("titleAfter");
    using L = QList<QPair<int, int>>;
    QTest::newRow("more") << 1 << 0 << L{{1, 0}} << L{} << 1 << "更多";
    QTest::newRow("share") << 8 << 0 << L{{8, 0}} << L{} << 1 << "共享";
    // Camera and microphone keep their sub-state on a click. They only report, and the look
    // follows when it is set from outside, as the toolbar's setCameraState() and setMicState() do.
    QTest::newRow("camera closed") << 32 << 1 << L{{32, 1}} << L{} << 1 << "开启摄像头";
    QTest::newRow("mic open") << 64 << 0 << L{{64, 0}} << L{} << 0 << "静音";
    // The record look waits for the host: the title stays although the sub-state flipped.
    QTest::newRow("record") << 16 << 0 << L{} << L{{16, 1}} << 1 << "开始录制";
    // The hand buttons report the sub-state from before the flip: 0 is sent and 2 is left behind.
    // Record is the opposite, it sends the 1 it has just changed to.
    QTest::newRow("raise hand") << 128 << 0 << L{} << L{{128, 0}} << 2 << "取消举手";
    QTest::newRow("cancel hand") << 128 << 2 << L{} << L{{128, 2}} << 0 << "举手发言";
    // Ending a speech and cancelling a raised hand both go back to sub-state 0, so the button
    // offers to raise the hand again.
    QTest::newRow("end speaking") << 128 << 3 << L{} << L{{128, 3}} << 0 << "举手发言";
}

void TestShareToolbarWidgets::buttonMouseRules()
{
    QFETCH(int, type);
    QFETCH(int, subState);
    // Needs the Clicks alias: QFETCH is a macro, and the comma inside QPair<int, int> would split
    // its argument in two.
    QFETCH(Clicks, onPress);
    QFETCH(Clicks, onRelease);
    QFETCH(int, subStateAfter);
    QFETCH(QString, titleAfter);
    ShareToolbarButton button;
    button.setType(type, subState);
    button.setState(0);
    button.show();
    QSignalSpy spy(&button, &ShareToolbarButton::click);
    QTest::mousePress(&button, Qt::LeftButton);
    // The pressed state is entered by all types, also by those that report on the release.
    QCOMPARE(button.state(), 2);
    QCOMPARE(clicks(spy), onPress);
    // Emptied so that the next comparison sees the release alone.
    spy.clear();
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicks(spy), onRelease);
    QCOMPARE(button.subState(), subStateAfter);
    QCOMPARE(button.shownTitle(), titleAfter);
}

// Goes through enter, press, release and leave. Neither hovering nor leaving may move the state
// away from 3, or the button would look usable again.
void TestShareToolbarWidgets::disabledButtonIgnoresTheMouse()
{
    ShareToolbarButton button;
    button.setType(64, 0);
    button.setState(3);
    button.show();
    QSignalSpy spy(&button, &ShareToolbarButton::click);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QTest::mouseClick(&button, Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.state(), 3);
    // setState with notify reports a press like the mouse would.
    button.setState(2, true);
    // Setting the state from code works on a disabled button too, and the notify flag makes it
    // send the same pair as a press on an open microphone.
    QCOMPARE(clicks(spy), (QList<QPair<int, int>>{{64, 0}}));
}

// The limit is two digits: 99 is written out, 100 becomes dots, and 250 looks just the same. Both
// owner types follow this rule. A zero hides the reminder and leaves its text empty.
void TestShareToolbarWidgets::reminderNumbers_data()
{
    QTest::addColumn<int>("ownerType");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("more 99") << 1 << 99 << true << "99";
    QTest::newRow("more 100") << 1 << 100 << true << "···";
    QTest::newRow("participants 7") << 4 << 7 << true << "7";
    QTest::newRow("participants 250") << 4 << 250 << true << "···";
    QTest::newRow("zero") << 1 << 0 << false << "";
}

void TestShareToolbarWidgets::reminderNumbers()
{
    QFETCH(int, ownerType);
    QFETCH(int, number);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    ShareToolbarButton button;
    button.setType(ownerType, 0);
    button.setState(0);
    // isVisible() on a child is true only while its parents are shown as well, so without this the
    // rows that expect a reminder would fail.
    button.show();
    button.setReminderNumber(number);
    // The reminder object has to exist for a count of 0 too; only its visibility differs.
    QVERIFY(button.reminder());
    QCOMPARE(button.reminder()->isVisible(), shown);
    QCOMPARE(button.reminder()->text(), text);
    if (shown) {
        QCOMPARE(button.reminder()->height(), 18);
        // The height is fixed and is also the least width, so a single digit is not squeezed
        // narrower than it is tall, while longer texts may widen it.
        QVERIFY(button.reminder()->width() >= 18);
        // At the icon's top on every button, "更多" included, whose dots lie across the icon's middle.
        QCOMPARE(button.reminder()->y(), 0);
    }
    // A disabled button dims its reminder.
    button.setState(3);
    // Checked in the zero row as well: the dimmed look is kept up while the reminder is hidden.
    QVERIFY(!button.reminder()->enabledLook());
}

void TestShareToolbarWidgets::moreMenuEntriesAndBadge()
{
    ShareMoreWidget menu;
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.windowFlags() & Qt::WindowStaysOnTopHint);
    QSignalSpy spy(&menu, &ShareMoreWidget::click);
    for (int option : {9, 10, 11, 12}) {
        // Shown anew in each round, because a click on an entry closes the menu.
        menu.show();
        auto *entry = menu.findChild<QPushButton *>(QStringLiteral("button_%1").arg(option));
        QVERIFY(entry);
        entry->click();
        QVERIFY(!menu.isVisible());
        // takeFirst() also removes the record, so the spy is empty when the loop ends and the
        // count below starts from 0.
        QCOMPARE(spy.takeFirst().at(0).toInt(), option);
    }
    // Switching an option off only greys its text. The entry still answers a click, which is why
    // the spy holds one record afterwards; blocking the action is left to whoever receives the
    // signal.
    menu.setOptionEnabled(12, false);
    auto *chat = menu.findChild<QPushButton *>(QStringLiteral("button_12"));
    QVERIFY(chat->styleSheet().contains(QLatin1String("#99FFFFFF")));
    chat->click();
    QCOMPARE(spy.count(), 1);

    // Set while the menu is hidden, so the badge has to be right at the next show and not only
    // when updated in view.
    menu.setUnreadCount(120);
    menu.show();
    QCOMPARE(menu.badge()->text(), QStringLiteral("···"));
    menu.setUnreadCount(5);
    QCOMPARE(menu.badge()->text(), QStringLiteral("5"));
    QVERIFY(menu.badge()->styleSheet().contains(QLatin1String("#EF3737")));
    // A count of 0 makes the badge invisible but leaves its last text.
    menu.setUnreadCount(0);
    QCOMPARE(menu.badge()->text(), QStringLiteral("5"));
    QVERIFY(!menu.badge()->styleSheet().contains(QLatin1String("#EF3737")));
}

void TestShareToolbarWidgets::operationButtonTogglesOnAcceptedPress_data()
{
    QTest::addColumn<bool>("composition");
    QTest::addColumn<bool>("respond");
    QTest::newRow("composition, accepted") << true << true;
    QTest::newRow("no composition, accepted") << false << true;
    QTest::newRow("refused") << true << false;
}

// An accepted press runs in a fixed order: the delegate is asked, the click signal goes out with
// the type the button had, then pause and resume swap. A refusal ends it after the first step.
void TestShareToolbarWidgets::operationButtonTogglesOnAcceptedPress()
{
    QFETCH(bool, composition);
    QFETCH(bool, respond);
    KyHDPIScaling::setWMCompositionEnable(composition);
    ShareOperationButton pause;
    Delegate delegate;
    delegate.respond = respond;
    pause.setDelegate(&delegate);
    pause.setType(ShareOperationButton::Pause);
    QCOMPARE(pause.title(), QStringLiteral("暂停共享"));
    QCOMPARE(pause.iconPath(), QStringLiteral(":/icons/pauseShare.png"));
    auto *content = pause.findChild<QWidget *>(QStringLiteral("contentWidget"));
    // The rounded lower corner belongs to the look with composition; without it the style must not
    // contain it.
    QCOMPARE(content->styleSheet().contains(QLatin1String("border-bottom-left-radius: 3px;")), composition);
    QSignalSpy spy(&pause, &ShareOperationButton::click);
    QTest::mousePress(&pause, Qt::LeftButton);
    QCOMPARE(delegate.asked, 1);
    // The refused row ends here: no signal, and the type is unchanged, so the button goes on
    // offering the pause.
    if (!respond) {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(pause.type(), ShareOperationButton::Pause);
        return;
    }
    QCOMPARE(spy.count(), 1);
    // The signal names the action the user asked for. It carries Pause although the button already
    // reads Resume when the test looks.
    QCOMPARE(spy.takeFirst().at(0).value<ShareOperationButton::OperationType>(), ShareOperationButton::Pause);
    QCOMPARE(pause.type(), ShareOperationButton::Resume);
    QCOMPARE(pause.title(), QStringLiteral("继续共享"));
    QTest::mousePress(&pause, Qt::LeftButton);
    QCOMPARE(spy.takeFirst().at(0).value<ShareOperationButton::OperationType>(), ShareOperationButton::Resume);
    QCOMPARE(pause.type(), ShareOperationButton::Pause);

    // Stop never changes, and without a delegate every press counts.
    ShareOperationButton stop;
    stop.setType(ShareOperationButton::Stop);
    QSignalSpy stopSpy(&stop, &ShareOperationButton::click);
    QTest::mousePress(&stop, Qt::LeftButton);
    QTest::mousePress(&stop, Qt::LeftButton);
    QCOMPARE(stopSpy.count(), 2);
    QCOMPARE(stop.type(), ShareOperationButton::Stop);
    // The width follows the text: a title 48 pixels wide gives a button of 115. It is measured
    // with the button's own font metrics, since the text width depends on the installed fonts.
    QCOMPARE(stop.width(), stop.fontMetrics().horizontalAdvance(stop.title()) + 67);
}

// The label shows either the stored number or the paused notice. The number is kept while the
// notice is up, so ending the pause can bring it back without another setMeetingNumber().
void TestShareToolbarWidgets::infoStripMeetingNumberAndPausedNotice()
{
    ShareToolbarInfoWidget strip;
    strip.setPauseButtonType(ShareOperationButton::Pause);
    strip.setStopButtonType(ShareOperationButton::Stop);
    strip.setNetworkIcon(QStringLiteral(":/icons/contentbar_net_3.png"));
    QVERIFY(!strip.networkIcon()->pixmap(Qt::ReturnByValue).isNull());
    // No call sets this one: the strip loads the lock picture by itself, unlike the network icon.
    QVERIFY(!strip.securityIcon()->pixmap(Qt::ReturnByValue).isNull());
    strip.setMeetingNumber(QStringLiteral("会议号：123 456 789"));
    QCOMPARE(strip.meetingNumberLabelText(), QStringLiteral("会议号：123 456 789"));

    strip.setSharePaused(true);
    QCOMPARE(strip.meetingNumberLabelText(), QStringLiteral("您的屏幕共享已暂停"));
    QCOMPARE(strip.meetingInfoStyle(), QStringLiteral("background-color: #FFAD52;"));
    // The stored text again changes nothing, even while the notice is shown.
    strip.setMeetingNumber(QStringLiteral("会议号：123 456 789"));
    QCOMPARE(strip.meetingNumberLabelText(), QStringLiteral("您的屏幕共享已暂停"));
    strip.setSharePaused(false);
    QCOMPARE(strip.meetingNumberLabelText(), QStringLiteral("会议号：123 456 789"));
    QCOMPARE(strip.meetingInfoStyle(), QStringLiteral("background-color: #2394DC;"));

    // The strip passes on the clicks of its two buttons together with the operation type. No
    // delegate is set here, so both presses count.
    QSignalSpy pauses(&strip, &ShareToolbarInfoWidget::pauseBtnClicked);
    QSignalSpy stops(&strip, &ShareToolbarInfoWidget::stopBtnClicked);
    QTest::mousePress(strip.pauseButton(), Qt::LeftButton);
    QTest::mousePress(strip.stopButton(), Qt::LeftButton);
    QCOMPARE(pauses.count(), 1);
    QCOMPARE(pauses.at(0).at(0).value<ShareOperationButton::OperationType>(), ShareOperationButton::Pause);
    QCOMPARE(stops.at(0).at(0).value<ShareOperationButton::OperationType>(), ShareOperationButton::Stop);
}

void TestShareToolbarWidgets::infoStripCompositionAndPauseHidden_data()
{
    QTest::addColumn<bool>("composition");
    QTest::newRow("composition") << true;
    QTest::newRow("no composition") << false;
}

void TestShareToolbarWidgets::infoStripCompositionAndPauseHidden()
{
    QFETCH(bool, composition);
    KyHDPIScaling::setWMCompositionEnable(composition);
    ShareToolbarInfoWidget strip;
    // Read right after construction, before anything is shown: the strip takes its background mode
    // from the flag while it is being built, which is why the flag is set first.
    QCOMPARE(strip.testAttribute(Qt::WA_TranslucentBackground), composition);
    strip.setPauseButtonType(ShareOperationButton::Pause);
    strip.setStopButtonType(ShareOperationButton::Stop);
    // Gives the strip its laid-out size, so the widths compared below are real ones and not the
    // default of a widget that was never shown.
    strip.adjustSize();
    const int full = strip.width();
    const int pauseWidth = strip.pauseButton()->width();
    strip.setPauseButtonHidden(true);
    QVERIFY(strip.pauseButton()->isHidden());
    // The strip closes the gap by exactly the button's width, and without another adjustSize():
    // 400 with a pause button of 110 would leave 290. Showing the button again restores the full
    // width.
    QCOMPARE(strip.width(), full - pauseWidth);
    strip.setPauseButtonHidden(false);
    QCOMPARE(strip.width(), full);

    QWidget bar;
    bar.setGeometry(300, 40, 600, 56);
    // The bar is never shown; placeBelow() works from its geometry and makes the strip visible
    // itself.
    strip.placeBelow(&bar);
    QVERIFY(strip.isVisible());
    // The bar's top at 40 plus its height of 56; no gap is left between the two.
    QCOMPARE(strip.y(), 96);
    // The bar's middle is at 300 + 300 = 600, and the strip's middle must be there too, whatever
    // width its texts give it.
    QCOMPARE(strip.x() + strip.width() / 2, 300 + 600 / 2);
}

KY_TEST_MAIN(TestShareToolbarWidgets)
#include "tst_sharetoolbarwidgets.moc"
