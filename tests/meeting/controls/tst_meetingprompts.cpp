// The prompts of a meeting as a person meets them: the dialog factory's seven prompts run modally for real (driven
// from inside their modal runs), the leave alert's variants, the audio-only notice, the key pad, the bubbles and
// notices with their timers, and the share window's menu button. Answers are checked against a recording callback
// and the simulated SDK's call log.

#include "audiomodedialog.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "idialogcallback.h"
#include "imagebutton.h"
#include "kydialog.h"
#include "kymeetingbubbleview.h"
#include "kytest.h"
#include "menubutton.h"
#include "pyxasdkadaptor.h"
#include "recordfinishnotice.h"
#include "simsdkfixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace {
// Countdown of the camera request in milliseconds. The test takes its lower bound from it (10000 *
// 0.95 = 9500) as well as the longest wait for the answer (three times as long, 30000).
constexpr int kCountdownMs = 10000;
// Qt's coarse timers may fire up to 5 % early.
constexpr double kEarliest = 0.95;

// What the callback saw, with whether the prompt was still on screen when the answer came.
class RecordingCallback : public IDialogCallback
{
public:
    // Takes the address of the caller's factory pointer, not the factory, because the factory
    // needs the callback in its own constructor and so is built second. A test passes &factory
    // while the pointer is still null and assigns it afterwards. With the default argument no
    // visibility is recorded.
    explicit RecordingCallback(const DialogFactory *const *factory = nullptr) : _factory(factory) {}
    // Pairs of (prompt type, button sign) in the order they arrived, so tests can check both the
    // answer and that there was just one.
    QList<QPair<int, int>> clicked;
    QList<int> closed;
    // Gets one entry for each answer of either kind, but only when the callback was given a
    // factory pointer.
    QList<bool> visibleAtAnswer;
    void dialogClosed(int type) override
    {
        closed << type;
        noteVisibility(type);
    }
    void dialogButtonClicked(int type, int sign) override
    {
        clicked << qMakePair(type, sign);
        noteVisibility(type);
    }

private:
    // Asks the factory for the prompt at the moment of the answer. A prompt the factory no longer
    // holds is recorded as false, the same as one that is hidden.
    void noteVisibility(int type)
    {
        // Two checks: the first covers callbacks made without a factory, the second an answer
        // arriving while the caller's pointer is still null.
        if (_factory && *_factory) {
            KyDialog *dialog = (*_factory)->dialog(type);
            visibleAtAnswer << (dialog && dialog->isVisible());
        }
    }
    // Not owned. The pointed-to variable must outlive the callback, so tests declare it before the
    // callback.
    const DialogFactory *const *_factory;
};

// The visible KyDialogs, top-level.
QList<KyDialog *> shownDialogs()
{
    // Qt lists hidden top-level widgets too, and a factory may hold hidden prompts, hence the
    // visibility filter.
    QList<KyDialog *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<KyDialog *>(top);
        if (dialog && dialog->isVisible())
            shown << dialog;
    }
    return shown;
}

// Runs `act` on the first KyDialog that shows, from inside its modal run.
void whenShown(std::function<void(KyDialog *)> act)
{
    // showDialog blocks until its modal run ends, so the test has to arm this first. The timer
    // then fires inside the prompt's own event loop. It stays armed until some KyDialog shows, so
    // each call must be followed by code that shows one.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        const QList<KyDialog *> shown = shownDialogs();
        if (shown.isEmpty())
            return;
        // We are inside the timer's own slot, so it may only be deleted later. It is stopped
        // before `act` runs because `act` may spin another event loop, as the nested showDialog
        // and the deleted factory do, and must not be entered a second time.
        poll->deleteLater();
        poll->stop();
        act(shown.first());
    });
    // Polls every 10 ms, which also gives the prompt a moment to be laid out and painted before it
    // is driven.
    poll->start(10);
}

// The dialog's row buttons from left to right.
QList<KyDialogButton *> buttonsLeftToRight(KyDialog *dialog)
{
    // findChildren returns creation order, which need not be the order on screen, so the buttons
    // are sorted by x. Since x is relative to the parent, this holds for buttons sharing one row.
    // Hidden buttons are included; callers that care filter them.
    QList<KyDialogButton *> buttons = dialog->findChildren<KyDialogButton *>();
    std::sort(buttons.begin(), buttons.end(),
              [](const KyDialogButton *a, const KyDialogButton *b) { return a->x() < b->x(); });
    return buttons;
}

// Finds a button by the answer it stands for, so tests do not depend on its text or place. Gives
// null when no button has the sign; callers use the result directly and so must ask for a sign the
// prompt carries.
KyDialogButton *buttonOfSign(KyDialog *dialog, int sign)
{
    for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>())
        if (button->sign() == sign)
            return button;
    return nullptr;
}

void pressClose(KyDialog *dialog)
{
    // click() runs the connected slots before it returns, so the prompt's reaction has already
    // happened when this function ends.
    dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
}

// The look of a kit button: 0 white, 1 blue, 2 red.
int styleOf(const QPushButton *button)
{
    // The look is read from the colour codes in the style sheet. Red is tested first and wins if
    // both codes occur; a sheet with neither counts as white. The "styles" columns of the data
    // functions hold these return values.
    const QString sheet = button->styleSheet();
    if (sheet.contains(QLatin1String("#F94B4B")))
        return KyDialogButton::Red;
    if (sheet.contains(QLatin1String("#3876FF")))
        return KyDialogButton::Blue;
    return KyDialogButton::White;
}

// Gives the text of a named label, or a marker such as "<no lb_title>" when there is none, so a
// renamed label shows up as a readable comparison failure instead of a null dereference.
QString labelText(QWidget *parent, const char *name)
{
    QLabel *label = parent->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

// One simulated SDK serves the whole run, so its call log grows from test to test and tests
// compare counts against a value taken beforehand. Most prompt tests share one shape: arm
// whenShown, call the blocking show function, collect texts and looks from inside the modal run,
// press a button, then check what was collected once the call has returned. Qt Test pairs each
// "_data" slot with the test of the same name, wherever it stands in the class.
class TestMeetingPrompts : public QObject
{
    Q_OBJECT

private:
    // Holds the SDK's logs and is removed with the test object, that is after cleanupTestCase has
    // shut the adaptor down.
    QTemporaryDir m_dir;
    // Handle for reading the simulated SDK's calls and log lines. Null until initTestCase has
    // started the adaptor.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Zero means the start succeeded. A failure here makes Qt Test skip all the test
        // functions, so none of them has to check for a running SDK.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void cleanup()
    {
        // No prompt of one test may answer in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked after the deferred deletions have been forced through, so a prompt that is
        // merely waiting for deletion is not counted. One that is still visible fails the test
        // that left it behind, not the next one.
        QVERIFY(shownDialogs().isEmpty());
    }

    // Left alone, the camera request answers "keep it off" ten seconds after it was built, on screen or hidden by
    // the meeting window, and is then deleted.
    void cameraRequestAnswersKeepOffWhenTheCountdownEnds_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("left on screen") << false;
        QTest::newRow("hidden by the meeting window") << true;
    }

    void cameraRequestAnswersKeepOffWhenTheCountdownEnds()
    {
        // Both rows expect the same answer at the same time but take different paths. On screen,
        // showDialog itself blocks until the countdown ends. Hidden, it returns at once and the
        // answer arrives later, while the test spins the event loop.
        QFETCH(bool, hidden);
        DialogFactory *factory = nullptr;
        RecordingCallback callback(&factory);
        factory = new DialogFactory(&callback);
        QPointer<KyDialog> prompt;
        QString firstTitle;
        QElapsedTimer clock;
        // Started before the prompt is built, so the measured time can only be longer than the
        // countdown's own, which keeps the lower bound below valid.
        clock.start();
        whenShown([&](KyDialog *dialog) {
            prompt = dialog;
            // Read as soon as the prompt is seen, before the first tick can change the number in
            // the text.
            firstTitle = buttonOfSign(dialog, 0)->text();
            // Hiding the prompt from inside its modal run ends that run, which lets showDialog
            // return with the request still pending.
            if (hidden)
                factory->hideDialog(DialogFactory::DialogType_CameraRequest);
        });
        factory->showDialog(DialogFactory::DialogType_CameraRequest, nullptr, {{"isEnUS", false}});
        // The prompt has to outlive showDialog even when it has already answered: its deletion is
        // deferred to the event loop, which is why the height can still be read here and the
        // pointer is only polled for null further down.
        QVERIFY(prompt);
        QCOMPARE(firstTitle, QStringLiteral("保持关闭(10s)"));
        QCOMPARE(prompt->height(), 138);
        // When hidden, the request is still open because nothing has answered it. When left on
        // screen, showDialog came back only after the countdown, so the factory has already let it
        // go.
        QCOMPARE(factory->isDialogOpen(DialogFactory::DialogType_CameraRequest), hidden);

        QTRY_VERIFY_WITH_TIMEOUT(!callback.clicked.isEmpty(), kCountdownMs * 3);
        // At least 9500 ms must have passed: 10000 less the 5 % by which a coarse timer may be
        // early.
        QVERIFY2(clock.elapsed() >= kCountdownMs * kEarliest, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(callback.clicked, (QList<QPair<int, int>>{{DialogFactory::DialogType_CameraRequest, 0}}));
        QVERIFY(!factory->isDialogOpen(DialogFactory::DialogType_CameraRequest));
        QTRY_VERIFY(prompt.isNull());
        // Exactly one answer: the button's own countdown and the factory's deadline never both answer.
        QTest::qWait(1200);
        QCOMPARE(callback.clicked.size(), 1);
        delete factory;
    }

    // The meeting-conflict prompt: "确定" ends the other meeting through the SDK and reports nothing; "取消" and
    // the close button are reported.
    void meetingConflictAnswers_data()
    {
        // The columns after the action hold everything that may follow from it: SDK calls,
        // reported clicks and reported closings. A row therefore also proves what must not happen.
        QTest::addColumn<int>("action"); // a sign, or -1 for the close button
        QTest::addColumn<int>("endCalls");
        QTest::addColumn<QList<int>>("clickedSigns");
        QTest::addColumn<QList<int>>("closedTypes");
        QTest::newRow("confirm") << 1 << 1 << QList<int>() << QList<int>();
        QTest::newRow("cancel") << 0 << 0 << QList<int>{0} << QList<int>();
        // Closing goes through dialogClosed, which carries only the prompt's type (5 here) and no
        // sign, so the list of clicks stays empty.
        QTest::newRow("close button") << -1 << 0 << QList<int>() << QList<int>{5};
    }

    void meetingConflictAnswers()
    {
        QFETCH(int, action);
        QFETCH(int, endCalls);
        QFETCH(QList<int>, clickedSigns);
        QFETCH(QList<int>, closedTypes);
        RecordingCallback callback;
        DialogFactory factory(&callback);
        // The log still holds the calls of earlier rows, so only the growth from this point on
        // counts.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("endConlictMeeting"));
        QString number;
        QString title;
        whenShown([&](KyDialog *dialog) {
            // The labels are read before the button is pressed, since the prompt may be gone once
            // showDialog returns.
            number = labelText(dialog, "lb_msg1_p3");
            title = labelText(dialog, "lb_msg2_p3");
            if (action < 0)
                pressClose(dialog);
            else
                buttonOfSign(dialog, action)->click();
        });
        factory.showDialog(DialogFactory::DialogType_MeetingConflict, nullptr,
                           {{"meetingid", "conf-7781"}, {"number", "9100001"}, {"title", "周会"}});
        QCOMPARE(number, QStringLiteral("会议号：9100001"));
        QCOMPARE(title, QStringLiteral("会议主题：周会"));
        // For "confirm" the count must rise by exactly one, for the other two rows by none.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("endConlictMeeting")), before + endCalls);
        // Only checked when this row made a call. Otherwise the last recorded arguments would be
        // those of an earlier row.
        if (endCalls)
            QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("endConlictMeeting"))
                         .value(QStringLiteral("meetingId"))
                         .toString(),
                     QStringLiteral("conf-7781"));
        // The type is checked click by click, and just the signs are kept, so that the data rows
        // can list plain numbers.
        QList<int> signs;
        for (const auto &click : callback.clicked) {
            QCOMPARE(click.first, int(DialogFactory::DialogType_MeetingConflict));
            signs << click.second;
        }
        QCOMPARE(signs, clickedSigns);
        QCOMPARE(callback.closed, closedTypes);
        QVERIFY(!factory.isDialogOpen(DialogFactory::DialogType_MeetingConflict));
    }

    // Each prompt's texts, buttons and answer; the answer comes with the prompt still on screen except for the
    // meeting-not-started prompt, which closes first (the meeting window leaves the meeting from the answer).
    void promptsAnswer_data()
    {
        // "type" is the number handed to showDialog, "sign" the button to press, "clickedSigns"
        // what the callback must then have seen, and "kept" whether the factory still holds the
        // prompt afterwards. "buttons" and "styles" run from left to right.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QList<int>>("clickedSigns");
        QTest::addColumn<bool>("visibleAtAnswer");
        QTest::addColumn<bool>("kept");
        // Read as: the left button "取消" is white (0), the right one "开启声音" is blue (1). Pressing
        // sign 1 reports one click with sign 1, and the factory drops the prompt.
        QTest::newRow("echo: unmute") << 0 << QVariantMap() << QStringList{"取消", "开启声音"} << QList<int>{0, 1} << 1
                                      << QList<int>{1} << true << false;
        QTest::newRow("camera required: turn on") << 1 << QVariantMap() << QStringList{"取消", "开启摄像头"}
                                                  << QList<int>{0, 1} << 1 << QList<int>{1} << true << false;
        // The broadcast prompt is the one that is kept after its answer, so showing it again finds
        // the same object.
        QTest::newRow("broadcast, host: set") << 2 << QVariantMap{{"isHost", true}} << QStringList{"取消", "去设置"}
                                              << QList<int>{0, 1} << 1 << QList<int>{1} << true << true;
        // Cancelling reports nothing here, unlike the echo prompt, where sign 0 is reported. With
        // no click expected, the "visibleAtAnswer" value of this row is not compared.
        QTest::newRow("broadcast, host: cancel") << 2 << QVariantMap{{"isHost", true}} << QStringList{"取消", "去设置"}
                                                 << QList<int>{0, 1} << 0 << QList<int>() << true << true;
        // Anyone but the host gets a single button, which has sign 0 although it wears the blue
        // look.
        QTest::newRow("broadcast, not host") << 2 << QVariantMap{{"isHost", false}} << QStringList{"知道了"}
                                             << QList<int>{1} << 0 << QList<int>() << true << true;
        QTest::newRow("camera request: agree") << 3 << QVariantMap() << QStringList{"保持关闭(10s)", "同意开启"}
                                               << QList<int>{0, 1} << 1 << QList<int>{1} << true << false;
        QTest::newRow("meeting not started")
            << 4 << QVariantMap() << QStringList{"知道了"} << QList<int>{1} << 0 << QList<int>{0} << false << false;
        QTest::newRow("camera permission: settings") << 6 << QVariantMap() << QStringList{"取消", "前往设置"}
                                                     << QList<int>{0, 1} << 1 << QList<int>{1} << true << false;
    }

    // The camera-permission prompt shows its whole message in both languages: the height the prompt is given is
    // the least it takes.
    void cameraPermissionMessageWhole_data()
    {
        // The least height differs by language because the English message needs more room than
        // the Chinese one: 196 against 176.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("least");
        QTest::newRow("zh_CN") << "zh_CN" << 176;
        QTest::newRow("en_US") << "en_US" << 196;
    }

    void cameraPermissionMessageWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, least);
        QTranslator english;
        // Loaded in both rows, so a missing translation resource fails the Chinese row too, but
        // installed only for English.
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        if (language == QLatin1String("en_US"))
            QCoreApplication::installTranslator(&english);
        // Tells the UI kit which language is in use; the translator alone only swaps the texts.
        // Both must be set before the prompt is built, as it is laid out for the language it
        // finds.
        KyUiLanguage::setReader([language] { return language; });
        DialogFactory *factory = nullptr;
        RecordingCallback callback(&factory);
        factory = new DialogFactory(&callback);
        int height = 0;
        bool whole = false;
        whenShown([&](KyDialog *dialog) {
            height = dialog->height();
            // Three conditions make the message whole: the label is at least as tall as its text
            // needs, it ends above the button row, and it lies inside the prompt. The label and
            // the button are mapped into the prompt's coordinates first, since their own positions
            // are relative to their parents.
            auto *message = dialog->findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
            const QRect shown(message->mapTo(dialog, QPoint(0, 0)), message->size());
            whole = message->height() >= message->sizeHint().height() &&
                    shown.bottom() < buttonOfSign(dialog, 0)->mapTo(dialog, QPoint(0, 0)).y() &&
                    dialog->rect().contains(shown);
            // The press ends the modal run, so everything measured has to be stored before it.
            buttonOfSign(dialog, 0)->click();
        });
        factory->showDialog(DialogFactory::DialogType_CameraPermission, nullptr);
        QVERIFY2(height >= least, qPrintable(QString::number(height)));
        QVERIFY(whole);
        delete factory;
        // The reader and the translator are global to the process. Both are put back so that later
        // tests see the Chinese texts they compare against. Removing a translator that was not
        // installed does no harm.
        KyUiLanguage::setReader({});
        QCoreApplication::removeTranslator(&english);
    }

    void promptsAnswer()
    {
        QFETCH(int, type);
        QFETCH(QVariantMap, args);
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, styles);
        QFETCH(int, sign);
        QFETCH(QList<int>, clickedSigns);
        QFETCH(bool, visibleAtAnswer);
        QFETCH(bool, kept);
        DialogFactory *factory = nullptr;
        RecordingCallback callback(&factory);
        factory = new DialogFactory(&callback);
        QStringList shownTexts;
        QList<int> shownStyles;
        // Only visible buttons are collected, so one that exists but is hidden for this variant
        // does not count as part of the row.
        whenShown([&](KyDialog *dialog) {
            for (KyDialogButton *button : buttonsLeftToRight(dialog)) {
                if (button->isVisible()) {
                    shownTexts << button->text();
                    shownStyles << styleOf(button);
                }
            }
            buttonOfSign(dialog, sign)->click();
        });
        factory->showDialog(type, nullptr, args);
        // Compared after the run, not inside the lambda, because a failing QCOMPARE returns only
        // from the function it stands in.
        QCOMPARE(shownTexts, buttons);
        QCOMPARE(shownStyles, styles);
        QList<int> signs;
        for (const auto &click : callback.clicked) {
            QCOMPARE(click.first, type);
            signs << click.second;
        }
        QCOMPARE(signs, clickedSigns);
        // The callback notes visibility once for each answer, so there is nothing to compare when
        // no answer is expected. A list of one value also proves there was a single answer.
        if (!clickedSigns.isEmpty())
            QCOMPARE(callback.visibleAtAnswer, QList<bool>{visibleAtAnswer});
        QVERIFY(callback.closed.isEmpty());
        QCOMPARE(factory->isDialogOpen(type), kept);
        // Null at once for prompts that were dropped. For a kept one it follows the object, so the
        // check after the delete shows that the factory took its prompt along.
        QPointer<KyDialog> left = factory->dialog(type);
        delete factory;
        QTRY_VERIFY(left.isNull());
    }

    // A prompt that still exists is shown again as it is: the same object, its first texts, no second window.
    void existingPromptIsReusedUnchanged()
    {
        // Made without the factory pointer: this test is about the identity of the prompt, not
        // about visibility at the answer.
        RecordingCallback callback;
        DialogFactory factory(&callback);
        // The broadcast prompt is used because it stays with the factory after its answer, which
        // is what makes the second showDialog a reuse.
        whenShown([](KyDialog *dialog) { buttonOfSign(dialog, 0)->click(); });
        factory.showDialog(DialogFactory::DialogType_HostBroadcastContent, nullptr, {{"isHost", false}});
        QPointer<KyDialog> first = factory.dialog(DialogFactory::DialogType_HostBroadcastContent);
        QVERIFY(first);
        QCOMPARE(first->height(), 176);
        QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        KyDialog *second = nullptr;
        whenShown([&](KyDialog *dialog) {
            second = dialog;
            // Takes whichever button comes first instead of looking one up by sign, because the
            // point is that the row has not been rebuilt for the new arguments.
            dialog->findChildren<KyDialogButton *>().first()->click();
        });
        factory.showDialog(DialogFactory::DialogType_HostBroadcastContent, nullptr, {{"isHost", true}});
        QCOMPARE(second, first.data());
        // A host's prompt would have two buttons. One button means the arguments of the second
        // call were ignored and the prompt built for a non-host was shown.
        QCOMPARE(first->findChildren<KyDialogButton *>().size(), 1);
        QVERIFY(callback.clicked.isEmpty());

        // The echo prompt asked for again while it is on screen: no second prompt is built.
        KyDialog *echo = nullptr;
        int shownWhileOpen = 0;
        whenShown([&](KyDialog *dialog) {
            echo = dialog;
            // The nested call runs exec() on a dialog that is already in exec(). Qt then prints
            // this warning and returns at once. Announcing the message keeps the output quiet and
            // also demands it: the test fails if the warning does not come, which would mean the
            // nested call took another path.
            QTest::ignoreMessage(QtWarningMsg, "QDialog::exec: Recursive call detected");
            factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
            shownWhileOpen = shownDialogs().size();
            QCOMPARE(factory.dialog(DialogFactory::DialogType_EchoDetected), dialog);
            buttonOfSign(dialog, 0)->click();
        });
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        QVERIFY(echo);
        // Counted while the first prompt was still on screen, right after the nested call had
        // returned.
        QCOMPARE(shownWhileOpen, 1);
        // One entry although showDialog was called twice: both calls share a single prompt, and
        // the broadcast prompts above reported nothing.
        QCOMPARE(callback.clicked, (QList<QPair<int, int>>{{DialogFactory::DialogType_EchoDetected, 0}}));
    }

    // The echo prompt's close button counts as "取消": the prompt goes, so the next echo raises a new one.
    void echoPromptClosedByItsCloseButtonCanBeRaisedAgain()
    {
        RecordingCallback callback;
        DialogFactory factory(&callback);
        QPointer<KyDialog> first;
        whenShown([&](KyDialog *dialog) {
            first = dialog;
            pressClose(dialog);
        });
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        // Reported as a click with sign 0, not through dialogClosed. The meeting-conflict prompt
        // does the opposite for its close button.
        QCOMPARE(callback.clicked, (QList<QPair<int, int>>{{DialogFactory::DialogType_EchoDetected, 0}}));
        QVERIFY(callback.closed.isEmpty());
        QVERIFY(!factory.isDialogOpen(DialogFactory::DialogType_EchoDetected));
        QTRY_VERIFY(first.isNull());

        // Shows that the second call really put a prompt on screen. Without it, a showDialog that
        // quietly returned would leave only the stale first answer to look at.
        bool raised = false;
        whenShown([&](KyDialog *dialog) {
            raised = true;
            buttonOfSign(dialog, 1)->click();
        });
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        QVERIFY(raised);
        // This time the sign is 1, which tells the new answer from the first one still standing in
        // the list.
        QCOMPARE(callback.clicked.last(), qMakePair(int(DialogFactory::DialogType_EchoDetected), 1));
    }

    // The echo prompt without a parent (the meeting window is minimised) floats on its own.
    void echoPromptWithoutParentFloats()
    {
        RecordingCallback callback;
        DialogFactory factory(&callback);
        Qt::WindowFlags flags;
        whenShown([&](KyDialog *dialog) {
            // Taken while the prompt is shown, since after the click the factory no longer keeps
            // it.
            flags = dialog->windowFlags();
            buttonOfSign(dialog, 0)->click();
        });
        factory.showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        // The whole value is compared, so a flag added by accident fails the test just as a
        // missing one does.
        QCOMPARE(int(flags), 0x40C0B);
    }

    // Destroying the factory takes every prompt it holds with it, shown, hidden or kept after an answer.
    void destroyingTheFactoryLeavesNoPrompt()
    {
        RecordingCallback callback;
        // On the heap because it is deleted from inside one of its own modal runs further down.
        auto *factory = new DialogFactory(&callback);
        // Leaves the broadcast prompt in the factory, closed after its answer. This is the "kept"
        // case.
        whenShown([](KyDialog *dialog) { buttonOfSign(dialog, 0)->click(); });
        factory->showDialog(DialogFactory::DialogType_HostBroadcastContent, nullptr, {{"isHost", false}});
        // Leaves the camera request hidden with its countdown still running. This is the "hidden"
        // case.
        whenShown([factory](KyDialog *) { factory->hideDialog(DialogFactory::DialogType_CameraRequest); });
        factory->showDialog(DialogFactory::DialogType_CameraRequest, nullptr);
        QPointer<KyDialog> broadcast = factory->dialog(DialogFactory::DialogType_HostBroadcastContent);
        QPointer<KyDialog> request = factory->dialog(DialogFactory::DialogType_CameraRequest);
        QVERIFY(broadcast && request);

        // The echo prompt is on screen when the factory goes.
        QPointer<KyDialog> echo;
        whenShown([&](KyDialog *dialog) {
            echo = dialog;
            // The showDialog call below is still on the stack when its factory is destroyed here.
            // Once its modal run has ended, it may not touch any member of the factory on the way
            // out.
            delete factory;
        });
        factory->showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
        QTRY_VERIFY(broadcast.isNull() && request.isNull() && echo.isNull());
        // None of the three prompts may report an answer while being destroyed; the callback
        // outlives the factory and would record it.
        QVERIFY(callback.clicked.isEmpty());
    }

    void closeMeetingAlertVariants_data()
    {
        // "answers" holds the CloseMeetingAlertClickedType value of each button by its place in
        // the row, which need not follow the place number.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons"); // left to right
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<QList<int>>("answers"); // per button, left to right
        QTest::newRow("exit on close") << 0 << "退出会议"
                                       << "关闭窗口退出会议，是否确认" << QStringList{"取消", "确定"}
                                       << QList<int>{0, 1} << QList<int>{0, 1};
        // Places and answers differ here: pressing place 1, the white "结束全体会议", answers 2, while
        // place 2, the red "离开会议", answers 1. Swapping the two buttons would be caught by the
        // text, the look and the answer.
        QTest::newRow("leave or end") << 1 << "离开会议"
                                      << "离开会议前，您可以在会控中设置联席主持人继续主持会议"
                                      << QStringList{"取消", "结束全体会议", "离开会议"} << QList<int>{0, 0, 2}
                                      << QList<int>{0, 2, 1};
        QTest::newRow("leave") << 2 << "离开会议"
                               << "离开会议前，您可以在会控中设置联席主持人继续主持会议"
                               << QStringList{"取消", "离开会议"} << QList<int>{0, 2} << QList<int>{0, 1};
        QTest::newRow("join other") << 3 << "加入会议"
                                    << "您已经在会议中，是否离开当前会议，加入新会议" << QStringList{"取消", "离开会议"}
                                    << QList<int>{0, 1} << QList<int>{0, 1};
    }

    // Every button of every variant, by its place in the row: what it says, how it looks, what it answers. The
    // alert is closed before the callback runs.
    void closeMeetingAlertVariants()
    {
        QFETCH(int, variant);
        QFETCH(QString, subTitle);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, styles);
        QFETCH(QList<int>, answers);
        for (int position = 0; position < buttons.size(); ++position) {
            // A new alert for each button, because a press ends the alert and each place needs an
            // untouched one.
            CloseMeetingAlert alert(nullptr);
            QStringList texts;
            QList<int> looks;
            QString shownSubTitle;
            QString shownMessage;
            whenShown([&](KyDialog *dialog) {
                shownSubTitle = labelText(dialog, "lb_subTitle_p1");
                shownMessage = labelText(dialog, "lb_msg_p1");
                const QList<KyDialogButton *> row = buttonsLeftToRight(dialog);
                for (KyDialogButton *button : row) {
                    texts << button->text();
                    looks << styleOf(button);
                }
                // The place in the sorted row is pressed, so the test follows what a person sees
                // and not the order in which the buttons were made.
                row.at(position)->click();
            });
            QList<int> got;
            QList<bool> visibleAtAnswer;
            // Called before showWithType returns, while the locals it captures by reference are
            // alive. It appends instead of assigning, so a second answer would show up as a longer
            // list.
            alert.showWithType(variant, [&](CloseMeetingAlertClickedType clicked) {
                got << clicked;
                visibleAtAnswer << alert.isVisible();
            });
            QCOMPARE(shownSubTitle, subTitle);
            // Each message fits the alert on one line: no word of it wraps onto a line of its own.
            QVERIFY2(!shownMessage.contains(QLatin1Char('\n')), qPrintable(shownMessage));
            QVERIFY(alert.width() <= 520);
            // Compared without spaces and line breaks, so only the wording counts. remove()
            // changes the string in place, which is why the line-break check has to come first.
            QCOMPARE(shownMessage.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')), message);
            QCOMPARE(texts, buttons);
            QCOMPARE(looks, styles);
            // Exactly one answer, the one listed for this place: in "leave or end", place 1
            // expects 2.
            QCOMPARE(got, QList<int>{answers.at(position)});
            QCOMPARE(visibleAtAnswer, QList<bool>{false});
        }
    }

    // The close button ends the question without an answer, and every alert says goodbye in the SDK log.
    void closeMeetingAlertCloseButtonAndLog()
    {
        // Counts matching lines and reads the log afresh at each call, so the retrying comparisons
        // below see lines that arrive late. The search text has to match the logged spelling
        // letter by letter.
        const auto delloc = [this] {
            return SimSdkFixture::logLines(m_control).filter(QStringLiteral("CloseMeetingAlert delloc")).size();
        };
        const auto entered = [this] {
            return SimSdkFixture::logLines(m_control)
                .filter(QStringLiteral("CloseMeetingAlert::showWithType enter"))
                .size();
        };
        // The variants test has already written such lines, so both counts are measured from here.
        const int deallocBefore = delloc();
        const int enteredBefore = entered();
        QList<int> answers;
        {
            CloseMeetingAlert alert(nullptr);
            // pressClose has the signature whenShown expects and can be passed as it is.
            whenShown(pressClose);
            alert.showWithType(CloseMeetingAlertType_LeaveOrEnd,
                               [&answers](CloseMeetingAlertClickedType clicked) { answers << clicked; });
            // This alert is never shown. It logs its destruction but no showWithType, which is why
            // the first count must rise by two and the second only by one.
            auto *other = new CloseMeetingAlert(nullptr);
            delete other;
        }
        QVERIFY(answers.isEmpty());
        // Checked after the inner block has ended, since the first alert writes its line only when
        // it is destroyed there.
        QTRY_COMPARE(delloc(), deallocBefore + 2);
        QTRY_COMPARE(entered(), enteredBefore + 1);
        QVERIFY(
            SimSdkFixture::logLines(m_control).filter(QStringLiteral("CloseMeetingAlert::showWithType end")).size() >
            0);
    }

    void audioModeTexts_data()
    {
        // Sequences, not single modes, so that a text left over from the previous mode would be
        // noticed.
        QTest::addColumn<QList<int>>("modes"); // set one after the other on the same notice
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        const QString limitTitle = QStringLiteral("提示");
        const QString limit = QStringLiteral("会议室已超出通话时长上限，转为语音模式，可联系管理员处理");
        const QString liftedTitle = QStringLiteral("退出语音模式");
        const QString lifted = QStringLiteral("语音模式限制已解除，你可以开启摄像头");
        QTest::newRow("1") << QList<int>{1} << limitTitle << limit;
        QTest::newRow("1 then 0") << QList<int>{1, 0} << liftedTitle << lifted;
        QTest::newRow("0 then 1") << QList<int>{0, 1} << limitTitle << limit;
        // A value other than 0 and 1 gets the same texts as 0.
        QTest::newRow("1 then 7") << QList<int>{1, 7} << liftedTitle << lifted;
    }

    void audioModeTexts()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QString, title);
        QFETCH(QString, description);
        AudioModeDialog notice;
        for (int mode : modes)
            notice.setMode(mode);
        // The notice gives back the value it was set to: after 1 and then 7 it reports 7, although
        // the texts are the same as for 0.
        QCOMPARE(notice.mode(), modes.last());
        QCOMPARE(labelText(&notice, "lb_title"), title);
        QCOMPARE(labelText(&notice, "lb_des"), description);
    }

    // The notice stands in the middle of the primary screen, blocks the other windows, and both of its buttons
    // only close it.
    void audioModeNoticeButtonsClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("知道了") << "bt_confirm";
        QTest::newRow("close") << "bt_close";
    }

    void audioModeNoticeButtonsClose()
    {
        QFETCH(QString, button);
        AudioModeDialog notice;
        QCOMPARE(notice.size(), QSize(420, 146));
        // Size, position and modality are checked before show(), so they have to be settled by the
        // constructor.
        QCOMPARE(notice.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QVERIFY(notice.isModal());
        notice.setMode(1);
        notice.show();
        notice.raise();
        QVERIFY(notice.isVisible());
        // Looked up by the object name from the data row, so both buttons go through the same
        // steps.
        notice.findChild<QPushButton *>(button)->click();
        QVERIFY(!notice.isVisible());
        // Closing the notice leaves its mode as it was.
        QCOMPARE(notice.mode(), 1);
    }

    // Keys are announced one by one and shown in order; a long run keeps its newest keys after an ellipsis at the
    // left, and clearing empties the display.
    void keypadShowsAndAnnouncesKeys()
    {
        DtmfDialog pad(nullptr);
        QCOMPARE(pad.windowTitle(), QStringLiteral("键盘"));
        pad.show();
        // Mouse events are sent to the keys next, so the pad must be on screen and laid out by
        // then.
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        QSignalSpy keys(&pad, &DtmfDialog::sigDtmfDialogKeyChanged);
        for (const char *name : {"bt_key1", "bt_key2", "bt_key3"})
            QTest::mouseClick(pad.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        QCOMPARE(keys.count(), 3);
        QStringList announced;
        for (const QList<QVariant> &key : qAsConst(keys))
            announced << key.at(0).toString();
        QCOMPARE(announced, (QStringList{"1", "2", "3"}));
        QCOMPARE(pad.value(), QStringLiteral("123"));

        // Twelve keys, deliberately out of order. Forty presses make three full rounds (36) and
        // four more, so the last four are bt_key4 to bt_key7.
        const QStringList all{"bt_key4", "bt_key5", "bt_key6", "bt_key7",    "bt_key8", "bt_key9",
                              "bt_key0", "bt_key1", "bt_key2", "bt_keystar", "bt_key3", "bt_keypound"};
        for (int i = 0; i < 40; ++i)
            pad.findChild<QPushButton *>(all.at(i % all.size()))->click();
        QCOMPARE(keys.count(), 43);
        QString pressed;
        // Rebuilt from the keys' own texts with the same index rule, so the star and pound keys
        // need no special case.
        for (int i = 0; i < 40; ++i)
            pressed += pad.findChild<QPushButton *>(all.at(i % all.size()))->text();
        const QString shown = pad.value();
        QVERIFY2(shown.startsWith(QChar(0x2026)), qPrintable(shown));
        // Only the last four characters are compared, because how many fit depends on the font of
        // the machine.
        QVERIFY2(shown.endsWith(pressed.right(4)), qPrintable(shown));
        QFont font;
        font.setPointSize(30);
        // Measured at 30 points, the shortened value, ellipsis included, must fit the display
        // label.
        QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <=
                pad.findChild<QLabel *>(QStringLiteral("lb_value"))->width());

        pad.clearValue();
        QVERIFY(pad.value().isEmpty());
        pad.findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QVERIFY(!pad.isVisible());
    }

    // The count stands in blue inside the sentence, the button says what the caller asked for, and the bubble
    // closes itself when its time-out is over.
    void meetingBubbleHighlightsCountAndTimesOut()
    {
        QWidget window;
        window.resize(800, 600);
        // Owned by the window, as a child widget, and destroyed with it when the test ends.
        auto *bubble = new KyMeetingBubbleView(&window);
        window.show();
        // The time-out and the content are both set before showBubble, so the bubble starts its
        // life with them.
        bubble->setTimeout(20000);
        bubble->setContent(3, QStringLiteral("有%1人发起了内容共享"), QStringLiteral("查看"));
        QElapsedTimer clock;
        clock.start();
        bubble->showBubble();
        const QString tips = labelText(bubble, "lb_tips");
        // The "%1" of the caller's text is replaced by the count wrapped in a colour tag: "有%1人"
        // with 3 begins "有<font color=#3876FF>3</font>".
        QVERIFY2(tips.startsWith(QStringLiteral("有<font color=#3876FF>3</font>")), qPrintable(tips));
        // Wrapping may put a break anywhere in the rest of the sentence, so breaks and spaces are
        // taken out of a copy. The original stays intact for the failure message.
        QVERIFY2(QString(tips)
                     .remove(QStringLiteral("<br/>"))
                     .remove(QLatin1Char(' '))
                     .endsWith(QStringLiteral("人发起了内容共享")),
                 qPrintable(tips));
        QCOMPARE(bubble->findChild<QPushButton *>(QStringLiteral("btn_view"))->text(), QStringLiteral("查看"));
        // Half a second in, the bubble must still be there, so one that closes at once cannot pass
        // for one that timed out.
        QTest::qWait(500);
        QVERIFY(bubble->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!bubble->isVisible(), 40000);
        // No earlier than 19000 ms after the start, which is 20000 less the 5 % allowance.
        QVERIFY2(clock.elapsed() >= 20000 * kEarliest, qPrintable(QString::number(clock.elapsed())));
        // Timing out is not the same as asking for no more prompts; that flag is set by its own
        // button, as the next test shows.
        QVERIFY(!bubble->isNeverPrompt());
    }

    // A long text is wrapped to the label's width before the count goes in.
    void meetingBubbleWrapsLongText()
    {
        QWidget window;
        auto *bubble = new KyMeetingBubbleView(&window);
        window.show();
        // No setTimeout call here, unlike in the test before. The text is longer than one line of
        // the label.
        bubble->setContent(12, QStringLiteral("有%1人发起了内容共享，请主持人尽快查看并处理这些请求"),
                           QStringLiteral("查看"));
        bubble->showBubble();
        const QString tips = labelText(bubble, "lb_tips");
        QVERIFY2(tips.contains(QStringLiteral("<br/>")), qPrintable(tips));
        // The label shows rich text, where a plain line feed would not break the line, so each one
        // must have become a "<br/>".
        QVERIFY(!tips.contains(QLatin1Char('\n')));
        // The tag has to come through in one piece. Wrapping the text with the markup already in
        // it would count the tag's characters as text and could split it.
        QVERIFY(tips.contains(QStringLiteral("<font color=#3876FF>12</font>")));
        // Without a time-out the bubble stays until someone closes it.
        QTest::qWait(300);
        QVERIFY(bubble->isVisible());
        bubble->findChild<QPushButton *>(QStringLiteral("btn_never_prompt"))->click();
        QVERIFY(!bubble->isVisible());
        QVERIFY(bubble->isNeverPrompt());
    }

    void recordNoticeHidesItselfAfterThreeSeconds()
    {
        recordFinishNotice notice;
        notice.setText(QStringLiteral("本地录制视频已保存指定文件夹"));
        QElapsedTimer clock;
        // Started before show(), so the measured time cannot come out shorter than the notice's
        // real time on screen.
        clock.start();
        notice.show();
        QTest::qWait(1000);
        QVERIFY(notice.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 10000);
        // At least 2850 ms, which is 3000 less the 5 % allowance.
        QVERIFY2(clock.elapsed() >= 3000 * kEarliest, qPrintable(QString::number(clock.elapsed())));
        // Shown again, it hides again by itself.
        notice.show();
        QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 10000);
    }

    void menuButtonWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wider");
        QTest::newRow("narrow text keeps the minimum") << "共享" << false;
        QTest::newRow("wide text sets the width") << "停止共享并返回会议主窗口" << true;
    }

    void menuButtonWidth()
    {
        QFETCH(QString, text);
        QFETCH(bool, wider);
        // The text has to be measured against this minimum: the button takes the larger of the two
        // widths.
        constexpr int kMinimum = 60;
        MenuButton button(text, "n.png", "h.png", "d.png", nullptr, kMinimum, 50, 14);
        // Same weight and pixel size as the button's, so the width measured here matches the one
        // the button works out for itself.
        QFont font;
        font.setWeight(50);
        font.setPixelSize(14);
        const int textWidth = QFontMetrics(font).horizontalAdvance(text);
        // Checks the data row itself: the fonts of the machine decide how wide the text is, and a
        // row on the wrong side of 60 would prove nothing.
        QCOMPARE(textWidth > kMinimum, wider);
        QCOMPARE(button.minimumWidth(), wider ? textWidth : kMinimum);
        // Minimum and maximum are equal, so a layout can neither stretch nor squeeze the button.
        QCOMPARE(button.maximumWidth(), button.minimumWidth());
        QCOMPARE(button.minimumHeight(), 50);
        QCOMPARE(button.maximumHeight(), 50);
        QVERIFY(button.cornerLabel()->isHidden());
    }

    // Hover colours by state: red while off, blue while on, switched at once when toggled under the pointer; a
    // disabled button stays gray with its disabled icon whatever the pointer does.
    void menuButtonHoverLooks()
    {
        QWidget window;
        auto *button = new MenuButton(QStringLiteral("开启视频"), "cam.png", "cam_hover.png", "cam_disabled.png",
                                      &window, 60, 50, 12);
        window.show();
        ImageButton *image = button->imageButton();
        // The inner image button receives the press, and the outer button must pass it on exactly
        // once.
        QSignalSpy clicks(button, &MenuButton::clicked);
        image->click();
        QCOMPARE(clicks.count(), 1);

        button->setButtonState(QStringLiteral("开启视频"), "cam.png", "cam_hover.png", false);
        // Made by hand and delivered with sendEvent, which returns after the event has been
        // handled. The hover state thus does not depend on where the real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isHovered());
        QCOMPARE(image->textColor(), QColor(QStringLiteral("#ff6666")));
        QCOMPARE(image->icon(), QStringLiteral("cam_hover.png"));

        // No new enter event is sent: the button still counts as hovered from before, so the new
        // colour and the new hover icon have to appear through toggle alone.
        button->toggle(QStringLiteral("关闭视频"), "cam_on.png", "cam_on_hover.png");
        QVERIFY(button->isOn());
        QCOMPARE(image->textColor(), QColor(QStringLiteral("#53BBFF")));
        QCOMPARE(image->textHoverColor(), QColor(QStringLiteral("#53BBFF")));
        QCOMPARE(image->icon(), QStringLiteral("cam_on_hover.png"));
        QCOMPARE(image->text(), QStringLiteral("关闭视频"));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        // Leaving brings back white and the normal icon of the state set last, "cam_on.png", not
        // the one from before the toggle.
        QCOMPARE(image->textColor(), QColor(Qt::white));
        QCOMPARE(image->icon(), QStringLiteral("cam_on.png"));

        button->setButtonEnabled(false);
        QVERIFY(!image->isEnabled());
        // The disabled icon comes from the constructor; neither setButtonState nor toggle was
        // given one.
        QCOMPARE(image->icon(), QStringLiteral("cam_disabled.png"));
        QVERIFY(button->cornerLabel()->styleSheet().contains(QLatin1String("color: gray")));
        for (QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
            QEvent event(type);
            QApplication::sendEvent(button, &event);
            QCOMPARE(image->textColor(), QColor(Qt::gray));
            QCOMPARE(image->icon(), QStringLiteral("cam_disabled.png"));
        }

        // Enabled again: the normal look, and a white hover colour until the pointer next enters.
        button->setButtonEnabled(true);
        QCOMPARE(image->textColor(), QColor(Qt::white));
        QCOMPARE(image->textHoverColor(), QColor(Qt::white));
        QCOMPARE(image->icon(), QStringLiteral("cam_on.png"));
        QVERIFY(button->cornerLabel()->styleSheet().contains(QLatin1String("color: white")));
    }

    // Reused for new content, the button is on again, keeps its enabled look and grows to a longer text but never
    // shrinks.
    void menuButtonResetContent()
    {
        MenuButton button(QStringLiteral("共享"), "a.png", "a_h.png", "a_d.png", nullptr, 60, 50, 12);
        button.switchState(QStringLiteral("共享"), "b.png", "b_h.png");
        QVERIFY(!button.isOn());
        // In the off state reached by switchState, the icon shown is the last one passed in.
        QCOMPARE(button.imageButton()->icon(), QStringLiteral("b_h.png"));
        const QString longText = QStringLiteral("停止共享并返回会议主窗口的很长很长的说明");
        button.resetContent(longText, "c.png", "c_h.png", false);
        // On again, although switchState had left it off a moment ago.
        QVERIFY(button.isOn());
        QCOMPARE(button.imageButton()->icon(), QStringLiteral("c.png"));
        // Measured with the font the inner button really uses, so the expected width is exact.
        const int grown = QFontMetrics(button.imageButton()->font()).horizontalAdvance(longText);
        QCOMPARE(button.minimumWidth(), grown);
        button.resetContent(QStringLiteral("共享"), "a.png", "a_h.png", true);
        // The short text would need less room, but the earlier width stays as both minimum and
        // maximum.
        QCOMPARE(button.minimumWidth(), grown);
        QCOMPARE(button.maximumWidth(), grown);
        // The last argument is now true. The inner button stays enabled, yet from here on the
        // pointer gets the gray colour and the disabled icon given to the constructor, as the
        // enter event below shows.
        QVERIFY(button.imageButton()->isEnabled());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(button.imageButton()->textColor(), QColor(Qt::gray));
        QCOMPARE(button.imageButton()->icon(), QStringLiteral("a_d.png"));
    }
};

// Supplies main() for this test class. The include after it is needed because a class with
// Q_OBJECT defined in a .cpp file must have its generated meta-object code compiled in the same
// unit, after the class.
KY_TEST_MAIN(TestMeetingPrompts)
#include "tst_meetingprompts.moc"
