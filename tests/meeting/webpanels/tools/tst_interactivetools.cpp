// The interactive tools against the process's real adaptor and event bus, with the tool events injected on the
// simulated SDK's service thread: the tool dialogs with their texts and countdown, the notice item and its press, the
// meeting and on-hold filters, the sign-in submission and its results, the co-host notice, and the tool window with a
// real QtWebEngine page (the simulator's fixture pages) reporting through its "zelvo-close" addresses.

#include "answerfinishedwidget.h"
#include "businesstexthelper.h"
#include "h5manager.h"
#include "interactivetoolh5webenginepage.h"
#include "interactivetoolh5window.h"
#include "kyclientschemes.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywebview.h"
#include "meetingcontrolmanager.h"
#include "meetingnotifywidget.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "simsdkfixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

#include <memory>

using namespace PyxaSDK;

namespace {
// An upper limit and not a delay: the waits return as soon as their condition holds.
constexpr int kWaitMs = 20000;

// The handler the client's start-up installs for its schemes; the tool page refuses "zelvo-close" navigations before
// one would reach it.
class FailingSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // Counts the requests that got as far as the handler; pageReports expects it to stay 0.
    int requests = 0;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        ++requests;
        // A request job has to be answered; failing it ends the navigation without a page.
        job->fail(QWebEngineUrlRequestJob::UrlInvalid);
    }
};
const QString kMeetingId = QStringLiteral("meeting-64");

// One tool event as the service sends it; the meeting id defaults to the current call's.
struct ToolEvent
{
    int eventType = 0;
    int toolKind = 0;
    int toolCode = 0;
    // Kept apart from the seconds, so an event can say that it has no countdown at all.
    bool hasCountdown = false;
    int remainingSeconds = 0;
    // Milliseconds since the epoch; 0 stands for an event without an end time.
    qint64 endUtcTime = 0;
    QString url;
    QString resultUrl;
    QString questionnaireId;
    // With this default an event passes the manager's meeting filter, so a test has to set another
    // id to be filtered out.
    QString meetingId = kMeetingId;
    QString resultType;
    // The service's own dialog texts, by their index; send turns them into the SDK's array.
    QMap<int, QString> texts;
};

QString fixturePage(const QString &name)
{
    // The pages lie beside the test program and are opened as file addresses, so they need no
    // server.
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/simsdk-pages/tools/") + name)
        .toString();
}

// Every text shown by a widget's labels, joined.
QString labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// The texts of the interactive-tool notice: its label, and its button ("" without one).
struct Notice
{
    bool shown = false;
    QString label;
    QString button;
};

Notice toolNotice(const MeetingNotifyWidget &bar)
{
    Notice notice;
    for (const QLabel *label : bar.findChildren<QLabel *>()) {
        const QString text = label->text();
        // The bar may hold labels of other notices, so the tool's is recognised by its words for
        // "in progress" or "being published". Without a match the struct keeps its defaults: not
        // shown and empty.
        if (text.contains(QStringLiteral("进行中")) || text.contains(QStringLiteral("公布中"))) {
            notice.shown = true;
            notice.label = text;
        }
    }
    // The button is found by its object name; a notice without one leaves the text empty, which
    // the sign-in results rely on.
    for (const QToolButton *button : bar.findChildren<QToolButton *>(QStringLiteral("notifyTextButton")))
        notice.button = button->text();
    return notice;
}

QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    // Without a toast the text is empty, so a test that expects some wording fails instead of
    // following a null pointer.
    return toast ? labelTexts(toast) : QString();
}

void pressButton(KyDialog *dialog, int index)
{
    QVERIFY(dialog);
    // The slot is called by name with the button's index, counted from 0. The call is direct
    // within this thread, so its effects are there when the helper returns. A name that matches no
    // slot makes invokeMethod return false.
    QVERIFY(QMetaObject::invokeMethod(dialog, "onButtonClicked", Q_ARG(int, index)));
}

void pressClose(KyDialog *dialog)
{
    QVERIFY(dialog);
    // The string has to be spelled exactly like the dialog's slot, since it is looked up at run
    // time.
    QVERIFY(QMetaObject::invokeMethod(dialog, "clostBtnAction"));
}
} // namespace

class TestInteractiveTools : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // The window owns the notice bar and the bar owns the manager, so resetting this pointer
    // destroys the three together. The raw pointers below must be set to null or replaced
    // afterwards.
    std::unique_ptr<QWidget> m_window;
    MeetingNotifyWidget *m_bar = nullptr;
    MeetingControlManager *m_manager = nullptr;
    FailingSchemeHandler *m_schemeHandler = nullptr;

    // Sends the event on the SDK's thread and waits until the manager has handled it.
    void send(const ToolEvent &e, int errorCode = 0, bool supported = true)
    {
        // The error code and the supported flag belong to the envelope around the event; either
        // can make the manager drop a complete event.
        KyInteractiveToolInfo info;
        info.errorCode = errorCode;
        info.supported = supported;
        std::vector<KyInteractiveToolContentText> texts;
        for (auto it = e.texts.begin(); it != e.texts.end(); ++it) {
            KyInteractiveToolContentText item;
            item.index = it.key();
            item.text = it.value().toStdString();
            texts.push_back(item);
        }
        info.contentTexts = KyArray<KyInteractiveToolContentText>(texts.data(), int32_t(texts.size()));
        KyInteractiveToolEvent &event = info.event;
        event.eventType = e.eventType;
        event.toolKind = e.toolKind;
        event.toolCode = e.toolCode;
        event.hasCountdown = e.hasCountdown;
        event.remainingSeconds = e.remainingSeconds;
        event.endUtcTime = e.endUtcTime;
        event.url = e.url.toStdString();
        event.resultUrl = e.resultUrl.toStdString();
        event.questionnaireId = e.questionnaireId.toStdString();
        event.meetingId = e.meetingId.toStdString();
        event.resultType = e.resultType.toStdString();
        // The manager's connection comes first, so the spy sees the signal after the manager handled it.
        QSignalSpy delivered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigInteractiveToolInfoResult);
        // The info is captured by value because the callback runs on the service's thread. The spy
        // exists before the post, so a quick delivery cannot be missed.
        QVERIFY(m_control->post([info](IPyxaSDKCallbacks &cb) { cb.onInteractiveToolInfoResult(info); }));
        // Waiting runs the event loop, which the signal needs to cross from the service's thread
        // to this one.
        QVERIFY(delivered.wait(kWaitMs));
    }

    void setMeetingId(const QString &id)
    {
        KyCallStateInfo state;
        state.callState = 0;
        state.meetingId = id.toStdString();
        QVERIFY(m_control->post([state](IPyxaSDKCallbacks &cb) { cb.onCallStateChanged(state); }));
        // The call state arrives from the other thread, so the id is polled; an event sent before
        // it has changed would be judged against the old meeting.
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->meetingId(), id, kWaitMs);
    }

    void setOnHold(bool onHold)
    {
        QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, onHold);
        // The bus may queue the event for the manager; flushing its posted events puts the new
        // state in force before the next tool event.
        QCoreApplication::sendPostedEvents(m_manager);
    }

    static ToolEvent quizStart(int seconds)
    {
        ToolEvent e;
        e.toolKind = 2;
        e.toolCode = 3;
        // 0 seconds means an event without a countdown, not one that has run out.
        e.hasCountdown = seconds > 0;
        e.remainingSeconds = seconds;
        e.url = fixturePage(QStringLiteral("quiz.html"));
        // The quiz page and the result page have different addresses, so a test can tell which of
        // them was opened.
        e.resultUrl = fixturePage(QStringLiteral("result.html"));
        e.questionnaireId = QStringLiteral("quiz-1");
        return e;
    }

    static ToolEvent signInStart(int seconds)
    {
        ToolEvent e;
        e.toolKind = 1;
        e.toolCode = 2;
        e.hasCountdown = seconds > 0;
        e.remainingSeconds = seconds;
        // For the sign-in this is the address the answer is submitted to, not a page. Names ending
        // in .invalid never resolve, and the simulator answers the submission itself.
        e.url = QStringLiteral("https://sign.invalid/api/sign");
        e.questionnaireId = QStringLiteral("sign-1");
        return e;
    }

    // The manager puts these parameters into the page address; asking the adaptor for them keeps
    // the expected address free of fixed values.
    QString pageParams() const { return PyxaSdkAdaptor::getInstance()->getQuizH5UrlParam(); }

    // Opens the quiz page the way the participant does: the start dialog's start button.
    InteractiveToolH5Window *openQuizWindow()
    {
        // No countdown, so no tick can close the dialog or the page while a test works with it.
        send(quizStart(0));
        if (!m_manager->toolDialog())
            return nullptr;
        // Button 1 starts the quiz; button 0 is the one that closes the dialog and leaves the
        // notice.
        QMetaObject::invokeMethod(m_manager->toolDialog(), "onButtonClicked", Q_ARG(int, 1));
        InteractiveToolH5Window *window = qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow());
        if (!window)
            return nullptr;
        // Loading goes on through the event loop, so a spy made right after the window opened is
        // still in time for the end of it.
        QSignalSpy loaded(window->webView(), &KyWebView::sigLoadFinished);
        // The signal's first argument tells whether the page loaded; a failed load gives null too,
        // so callers have to check the result.
        if (!loaded.wait(kWaitMs) || !loaded.first().first().toBool())
            return nullptr;
        return window;
    }

    // Runs a script in the tool page and waits for its result.
    QVariant runScript(InteractiveToolH5Window *window, const QString &script)
    {
        QVariant result;
        bool done = false;
        // The page runs in another process and answers later through this callback, which fills
        // the two local variables.
        window->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&done] { return done; }, kWaitMs))
            return QStringLiteral("(no answer)");
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The adaptor and its simulated SDK start once for the whole class; 0 is success. The logs
        // go into the temporary directory, which is removed with the test object.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_schemeHandler = new FailingSchemeHandler(this);
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(QByteArrayLiteral("zelvo-close"), m_schemeHandler);
    }

    void init()
    {
        m_window.reset(new QWidget);
        m_window->resize(1280, 720);
        m_bar = new MeetingNotifyWidget(m_window.get(), true);
        m_bar->resize(1280, 720);
        m_manager = new MeetingControlManager(m_bar, m_bar);
        m_window->show();
        // The id and the hold state are set through the same events as in a real call. Both
        // filters have to let events pass before a test sends its own.
        setMeetingId(kMeetingId);
        setOnHold(false);
        // Cleared last, so the calls caused by the set-up do not count in a test that expects
        // none.
        m_control->clearCallLog();
        // Scripted answers outlive the test that set them; without this a sign-in row would meet
        // the answer of the row before.
        m_control->clearScripts();
    }

    void cleanup()
    {
        // The meeting window's order: the manager is cleared, then the notice bar (its parent) goes.
        m_manager->clear();
        m_window.reset();
        m_bar = nullptr;
        m_manager = nullptr;
        // The toast belongs to a process-wide instance and not to the window, so it would still be
        // there for the next test's toastText.
        KyToast::instance()->removeToast();
        // Widgets given to deleteLater are destroyed now, not in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void quizStartCountsDownThenGivesWayToTheNotice()
    {
        // 65 seconds give the 01:05 that the dialog shows below.
        ToolEvent start = quizStart(65);
        // The space, the "&" and the "=" are there for the address check at the end: they must
        // arrive as %20, %26 and %3D. Left as they are, "admin=1" would become a parameter of its
        // own.
        start.questionnaireId = QStringLiteral("quiz 1&admin=1");
        send(start);

        KyDialog *dialog = m_manager->toolDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(m_manager->toolDialogKind(), int(MeetingControlManager::DialogQuizStart));
        QVERIFY(labelTexts(dialog).contains(QStringLiteral("<font color=\"#3876FF\">01:05</font>")));
        QCOMPARE(m_manager->quizStatus(), 1);
        // The statistics report goes out when the event is routed, with the dialog still open.
        const QJsonObject report = SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport"));
        QCOMPARE(report.value(QStringLiteral("category")).toString(), QStringLiteral("sta-msgCallback"));
        QCOMPARE(report.value(QStringLiteral("name")).toString(), QStringLiteral("answer"));

        pressButton(dialog, 0); // "关闭"
        const Notice notice = toolNotice(*m_bar);
        QVERIFY(notice.shown);
        QCOMPARE(notice.label, QStringLiteral("答题进行中"));
        QCOMPARE(notice.button, QStringLiteral("查看"));
        // Closing the dialog does not count as opening the quiz: the status stays 1 until the
        // notice is pressed, and becomes 2 with the page.
        QCOMPARE(m_manager->quizStatus(), 1);

        m_manager->handleNotifyClicked();
        QCOMPARE(m_manager->quizStatus(), 2);
        // The pressed notice may go through deleteLater, and until that runs findChildren would
        // still find its label.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!toolNotice(*m_bar).shown);
        InteractiveToolH5Window *window = qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->title(), QStringLiteral("答题"));
        // The questionnaire id cannot add parameters of its own to the address.
        QCOMPARE(window->url(), QStringLiteral("%1?questionnaireId=quiz%201%26admin%3D1&%2")
                                    .arg(fixturePage(QStringLiteral("quiz.html")), pageParams()));
    }

    void droppedEvents_data()
    {
        QTest::addColumn<QString>("meetingId");
        QTest::addColumn<bool>("onHold");
        QTest::addColumn<int>("toolKind");
        QTest::addColumn<int>("toolCode");
        QTest::newRow("quiz of another meeting") << "meeting-other" << false << 2 << 3;
        QTest::newRow("sign-in of another meeting") << "meeting-other" << false << 1 << 2;
        QTest::newRow("quiz on hold") << kMeetingId << true << 2 << 3;
        QTest::newRow("vote on hold") << kMeetingId << true << 3 << 0;
        // Kind 0 leaves it to the tool code to tell which tool is meant; code 1 is the evaluation.
        // The hold filter has to work for that form too.
        QTest::newRow("evaluation by code on hold") << kMeetingId << true << 0 << 1;
        QTest::newRow("sign-in on hold") << kMeetingId << true << 1 << 2;
    }
    void droppedEvents()
    {
        QFETCH(QString, meetingId);
        QFETCH(bool, onHold);
        QFETCH(int, toolKind);
        QFETCH(int, toolCode);
        setOnHold(onHold);
        ToolEvent e;
        e.toolKind = toolKind;
        e.toolCode = toolCode;
        e.hasCountdown = true;
        e.remainingSeconds = 30;
        e.meetingId = meetingId;
        e.url = fixturePage(QStringLiteral("vote.html"));
        // The row's name is part of the text, so the check at the end cannot be met by what an
        // earlier row stored.
        e.texts = {{11, QStringLiteral("周会问卷 %1").arg(QTest::currentDataTag())}};
        send(e);

        // send has waited for the manager, so a missing dialog here means that the event was
        // dropped and not that it is still on its way.
        QVERIFY(!m_manager->toolDialog());
        QVERIFY(!qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()));
        QVERIFY(!toolNotice(*m_bar).shown);
        // A dropped event is not reported to the statistics either; init emptied the call log, so
        // 0 is exact.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("eventReport")), 0);
        // The service's texts are kept even so.
        QCOMPARE(BusinessTextHelper::instance()->getTextWith(toolCode, 11, QString()),
                 QStringLiteral("周会问卷 %1").arg(QTest::currentDataTag()));
    }

    void failedOrUnsupportedInfoIsDropped()
    {
        ToolEvent e = quizStart(0);
        // A code that no other test here uses: stored texts stay for the life of the process, and
        // one from elsewhere would spoil the check below.
        e.toolCode = 93;
        e.texts = {{1, QStringLiteral("不应保存")}};
        // One event with an error code, then one without an error but marked as unsupported:
        // either condition is enough.
        send(e, 5, true);
        send(e, 0, false);
        QVERIFY(!m_manager->toolDialog());
        // The third argument is what comes back when nothing is stored, so getting "none" proves
        // that the text was not kept, unlike in droppedEvents.
        QCOMPARE(BusinessTextHelper::instance()->getTextWith(93, 1, QStringLiteral("none")), QStringLiteral("none"));
    }

    void countdownOfOneClosesDialogAndWindowAtTheFirstTick()
    {
        // One second is the shortest countdown: the first tick takes it to 0, and that same tick
        // must close the dialog.
        send(quizStart(1));
        QVERIFY(m_manager->toolDialog());
        QVERIFY(m_manager->isCountingDown());
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->toolDialog(), kWaitMs);
        QVERIFY(!m_manager->isCountingDown());
        // The remaining time is kept as text, and empty means that nothing is counting.
        QVERIFY(m_manager->remainingSeconds().isEmpty());
        QCOMPARE(m_manager->quizStatus(), 1);
    }

    void dismissedQuizCountdownStopsButSignInCountdownGoesOn()
    {
        send(quizStart(30));
        pressClose(m_manager->toolDialog());
        // Polled, because the countdown may end at a later tick and not in the close itself.
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isCountingDown(), kWaitMs);
        QVERIFY(m_manager->remainingSeconds().isEmpty());

        send(signInStart(3));
        pressClose(m_manager->toolDialog());
        const Notice notice = toolNotice(*m_bar);
        QCOMPARE(notice.label, QStringLiteral("签到进行中"));
        QCOMPARE(notice.button, QStringLiteral("查看"));
        // 3 becomes 2 at the first tick after the dialog was closed, so this countdown does not
        // depend on an open dialog. It then runs down to its end.
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->remainingSeconds(), QStringLiteral("2"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isCountingDown(), kWaitMs);
        // Time is up: the notice stays.
        QVERIFY(toolNotice(*m_bar).shown);
    }

    void cohostNoticeKeepsItsTextWhileSignInCountsDown()
    {
        send(signInStart(30));
        QCOMPARE(m_manager->toolDialogKind(), int(MeetingControlManager::DialogSignIn));
        QSignalSpy cochair(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigCochairResult);
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) { cb.onCoChairAuthorityChanged(true); }));
        QVERIFY(cochair.wait(kWaitMs));
        // The co-host notice takes the sign-in's place as the tool dialog, while the sign-in goes
        // on counting behind it.
        KyDialog *dialog = m_manager->toolDialog();
        QVERIFY(dialog);
        QCOMPARE(m_manager->toolDialogKind(), int(MeetingControlManager::DialogCochair));
        // The texts are kept to be compared after some ticks: a tick writes the time into a
        // sign-in dialog and must not do so here.
        const QString before = labelTexts(dialog);
        QVERIFY(before.contains(QStringLiteral("主持人设置您为联席主持人")));

        // From 30 to 28 at least two ticks have passed, some with the notice open, so a tick that
        // changed its text would show.
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->remainingSeconds(), QStringLiteral("28"), kWaitMs);
        QCOMPARE(m_manager->toolDialog(), dialog);
        QCOMPARE(labelTexts(dialog), before);
    }

    void signInResults_data()
    {
        // An empty notice label means that no notice is expected. The last column tells whether
        // the countdown outlives the answer.
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("resultCode");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("noticeLabel");
        QTest::addColumn<QString>("noticeButton");
        QTest::addColumn<bool>("counting");
        // A successful sign-in ends the countdown and leaves a notice without a button, since
        // there is nothing left to do.
        QTest::newRow("success") << 0 << "SUCCESS"
                                 << "签到成功"
                                 << "签到进行中 (已签到)"
                                 << "" << false;
        // A repeated sign-in differs from a successful one in its toast alone: the participant
        // counts as signed in either way.
        QTest::newRow("repeat") << 0 << "VOTE_REPEAT"
                                << "您已重复签到"
                                << "签到进行中 (已签到)"
                                << "" << false;
        // Result codes are compared with regard to case, so the lower-case form falls through to
        // the unknown error.
        QTest::newRow("other letter case") << 0 << "success"
                                           << "系统发生未知错误"
                                           << ""
                                           << "" << true;
        QTest::newRow("expired") << 0 << "VOTE_EXPIRED"
                                 << "签到已结束，请在主持人下次发起时再进行签到"
                                 << ""
                                 << "" << true;
        // This notice offers the sign-in button again, so the participant can make another attempt
        // while the time runs.
        QTest::newRow("invalid") << 0 << "VOTE_INVALID"
                                 << "无效的签到，请稍后重试"
                                 << "签到进行中"
                                 << "签到" << true;
        // The error code is looked at first: with 7 even the result "SUCCESS" counts as a failure.
        QTest::newRow("failed submission") << 7 << "SUCCESS"
                                           << "系统发生未知错误"
                                           << ""
                                           << "" << true;
    }
    void signInResults()
    {
        QFETCH(int, errorCode);
        QFETCH(QString, resultCode);
        QFETCH(QString, toast);
        QFETCH(QString, noticeLabel);
        QFETCH(QString, noticeButton);
        QFETCH(bool, counting);
        const std::string code = resultCode.toStdString();
        // The answer is prepared before the dialog appears and runs when the client submits. Both
        // values are captured by copy, since it is called on the service's thread.
        m_control->scriptAnswer("submitSignatureInfos", [errorCode, code](IPyxaSDKCallbacks &cb) {
            KySubmitSignResult result;
            result.errorCode = errorCode;
            result.resultCode = code;
            cb.onSignInResult(result);
        });
        send(signInStart(60));
        KyDialog *dialog = m_manager->toolDialog();
        QVERIFY(dialog);
        QVERIFY(labelTexts(dialog).contains(QStringLiteral("<font color=\"#3876FF\">01:00</font>")));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport"))
                     .value(QStringLiteral("name"))
                     .toString(),
                 QStringLiteral("signIn"));

        // The spy comes before the press, because the scripted answer follows the submission
        // directly.
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigSubmitSignatureInfosResult);
        pressButton(dialog, 0); // "签到"
        QVERIFY(answered.wait(kWaitMs));
        const QJsonObject submitted = SimSdkFixture::lastArguments(m_control, QStringLiteral("submitSignatureInfos"));
        // The address and the id have to be the ones of the sign-in event, carried through the
        // dialog unchanged.
        QCOMPARE(submitted.value(QStringLiteral("url")).toString(), QStringLiteral("https://sign.invalid/api/sign"));
        QCOMPARE(submitted.value(QStringLiteral("questionnaireId")).toString(), QStringLiteral("sign-1"));

        QVERIFY(toastText().contains(toast));
        const Notice notice = toolNotice(*m_bar);
        // The expected label also decides whether a notice may be there at all.
        QCOMPARE(notice.shown, !noticeLabel.isEmpty());
        QCOMPARE(notice.label, noticeLabel);
        QCOMPARE(notice.button, noticeButton);
        QCOMPARE(m_manager->isCountingDown(), counting);
    }

    void signInEndedShowsTheEndTime()
    {
        send(signInStart(60));
        ToolEvent stop = signInStart(0);
        stop.eventType = 1;
        // Built from local time and sent as milliseconds since the epoch. The dialog turns it back
        // into local time, so 09:30:15 holds in any time zone.
        stop.endUtcTime = QDateTime(QDate(2026, 5, 4), QTime(9, 30, 15)).toMSecsSinceEpoch();
        send(stop);
        // The stop event ends the countdown at once, with most of the 60 seconds left.
        QVERIFY(!m_manager->isCountingDown());
        QCOMPARE(m_manager->toolDialogKind(), int(MeetingControlManager::DialogSignInEnded));
        const QString texts = labelTexts(m_manager->toolDialog());
        QVERIFY(texts.contains(QStringLiteral("签到已结束：")));
        QVERIFY(texts.contains(QStringLiteral("<font color=\"#3876FF\">09:30:15</font>")));
        pressButton(m_manager->toolDialog(), 0);
        QVERIFY(!m_manager->toolDialog());
    }

    void dialogTexts_data()
    {
        QTest::addColumn<int>("eventType");
        QTest::addColumn<int>("toolKind");
        QTest::addColumn<int>("toolCode");
        QTest::addColumn<int>("textCode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<qint64>("endUtcTime");
        QTest::addColumn<QString>("serviceText");
        QTest::addColumn<QString>("expected");
        // Without a countdown there is nothing to put in for {0}, so the text shown starts after
        // the placeholder.
        QTest::newRow("quiz plain form after {0}") << 0 << 2 << 3 << 101 << 0 << qint64(0) << "剩余{0} 请尽快作答"
                                                   << "请尽快作答";
        QTest::newRow("quiz plain default") << 0 << 2 << 3 << 102 << 0 << qint64(0) << ""
                                            << "请点击下方按钮，完成答题。";
        // 3725 = 1 * 3600 + 2 * 60 + 5, so the hours appear as 01:02:05; the 65 seconds of the
        // next row stay at minutes and seconds.
        QTest::newRow("vote countdown over an hour") << 0 << 3 << 0 << 103 << 3725 << qint64(0) << ""
                                                     << "<font color=\"#3876FF\">01:02:05</font>";
        // Both placeholders are replaced by the coloured time, and the service's text is wrapped
        // in a paragraph.
        QTest::newRow("service countdown {0}") << 0 << 4 << 1 << 104 << 65 << qint64(0) << "还剩{0}，评价截止于{0}"
                                               << "<p>还剩<font color=\"#3876FF\">01:05</font>，评价截止于<font "
                                                  "color=\"#3876FF\">01:05</font></p>";
        // An end time of 0 leaves the evaluation's text without a time, whereas the quiz in the
        // next row formats the 0 as a real time.
        QTest::newRow("evaluation stop at 0") << 1 << 4 << 1 << 105 << 0 << qint64(0) << ""
                                              << "主持人结束了评价";
        // The expected time goes through the same local conversion as the dialog's, so the row
        // does not depend on the time zone.
        QTest::newRow("quiz stop at 0 keeps the time")
            << 1 << 0 << 3 << 3 << 0 << qint64(0) << ""
            << "<font color=\"#3876FF\">" + QDateTime::fromSecsSinceEpoch(0).toString("HH:mm:ss");
    }
    void dialogTexts()
    {
        QFETCH(int, eventType);
        QFETCH(int, toolKind);
        QFETCH(int, toolCode);
        QFETCH(int, textCode);
        QFETCH(int, seconds);
        QFETCH(qint64, endUtcTime);
        QFETCH(QString, serviceText);
        QFETCH(QString, expected);
        // Rows with a tool kind use a code of their own: the service's texts stay stored for good.
        ToolEvent e;
        e.eventType = eventType;
        e.toolKind = toolKind;
        // With kind 0 the code has to be the real one, because it alone identifies the tool. The
        // other rows are recognised by their kind and may use 101 to 105.
        e.toolCode = toolKind == 0 ? toolCode : textCode;
        e.hasCountdown = seconds > 0;
        e.remainingSeconds = seconds;
        e.endUtcTime = endUtcTime;
        e.url = fixturePage(QStringLiteral("vote.html"));
        // Rows without a service text store nothing, so the built-in wording is what they check.
        if (!serviceText.isEmpty())
            e.texts = {{3, serviceText}};
        send(e);
        QVERIFY(m_manager->toolDialog());
        QVERIFY2(labelTexts(m_manager->toolDialog()).contains(expected),
                 qPrintable(labelTexts(m_manager->toolDialog())));
    }

    void voteWithoutCountdownSendsTheLargestEndTime()
    {
        ToolEvent e;
        e.toolKind = 3;
        e.toolCode = 0;
        e.url = fixturePage(QStringLiteral("vote.html"));
        e.questionnaireId = QStringLiteral("vote-1");
        send(e);
        pressClose(m_manager->toolDialog());
        // A dismissed vote has the status 2 although no page was opened; for the quiz, 2 means
        // that the page is open.
        QCOMPARE(m_manager->voteStatus(), 2);
        QCOMPARE(toolNotice(*m_bar).label, QStringLiteral("投票进行中"));
        m_manager->handleNotifyClicked();
        QVERIFY(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()));
        // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number: with neither a
        // countdown nor an end time the page is told an end that never comes.
        QVERIFY(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow())
                    ->url()
                    .endsWith(QStringLiteral("&localEndtime=18446744073709551615")));
    }

    void publishedResultOpensTheResultPage()
    {
        ToolEvent publish = quizStart(0);
        // Event type 2 publishes the result. The kind is set to 0, so the quiz is recognised by
        // its code 3.
        publish.eventType = 2;
        publish.toolKind = 0;
        send(publish);
        QCOMPARE(m_manager->quizStatus(), 5);
        QCOMPARE(m_manager->toolDialogKind(), int(MeetingControlManager::DialogQuizResult));
        pressClose(m_manager->toolDialog());
        // The status goes from 5 with the dialog open to 6 once it is closed, when the notice
        // takes over.
        QCOMPARE(m_manager->quizStatus(), 6);
        QCOMPARE(toolNotice(*m_bar).label, QStringLiteral("答题结果公布中"));
        m_manager->handleNotifyClicked();
        QVERIFY(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()));
        // The result window's title falls back to the quiz's name.
        QCOMPARE(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow())->title(), QStringLiteral("答题"));
        // Just the beginning is compared, since the parameters follow the page's address.
        QVERIFY(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow())
                    ->url()
                    .startsWith(fixturePage(QStringLiteral("result.html"))));

        ToolEvent close = publish;
        // Event type 3 withdraws the result: it closes the open window and sets the status back to
        // 0.
        close.eventType = 3;
        close.resultType = QStringLiteral("answerResultShow");
        send(close);
        QCOMPARE(m_manager->quizStatus(), 0);
        QVERIFY(!qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()));
    }

    // With the real page: the reports of the fixture quiz page.

    void earlySubmissionShowsTheOverlayAtTheNextShow()
    {
        InteractiveToolH5Window *window = openQuizWindow();
        QVERIFY(window);
        QCOMPARE(m_manager->quizStatus(), 2);
        QSignalSpy submitted(window, &InteractiveToolH5Window::sigQuizDidSubmitted);
        // Upper case, as a page may write it.
        runScript(window, QStringLiteral("location.href = 'ZELVO-CLOSE://SUBMITANSWER/TIME=BEFORE'"));
        QTRY_COMPARE_WITH_TIMEOUT(submitted.size(), 1, kWaitMs);
        // The page said "time=before", which is reported as 1 and leads to status 4; a plain
        // submission reports 0, as pageReports shows.
        QCOMPARE(submitted.first().first().toInt(), 1);
        QCOMPARE(m_manager->quizStatus(), 4);
        // The report was refused, so the page is still there.
        QTest::qWait(200);
        QVERIFY(window->webView()->isVisible());
        QVERIFY(window->webView()->url().toString().startsWith(fixturePage(QStringLiteral("quiz.html"))));

        // Hiding keeps the window and its state. The notice must bring back the same object and
        // not load the quiz again.
        window->hide();
        m_manager->handleNotifyClicked();
        QCOMPARE(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()), window);
        QVERIFY(window->isVisible());
        // The overlay takes the page's place at this show; right after the submission the page was
        // still the visible part.
        QVERIFY(window->answerFinishedWidget()->isVisible());
        QVERIFY(!window->webView()->isVisible());
    }

    void quizStopWithThePageOpenTellsThePage()
    {
        InteractiveToolH5Window *window = openQuizWindow();
        QVERIFY(window);
        ToolEvent stop = quizStart(0);
        stop.eventType = 1;
        stop.url.clear(); // the page comes from the start event
        stop.endUtcTime = 1767225600123;
        send(stop);
        // With the page open the stop goes to that page: the window stays, no dialog appears and
        // the status remains 2.
        QCOMPARE(qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow()), window);
        QVERIFY(window->isVisible());
        QVERIFY(!m_manager->toolDialog());
        QCOMPARE(m_manager->quizStatus(), 2);
        // The fixture page records the calls it gets. A single number proves one call with the
        // milliseconds unrounded; a second call would add a comma. The script runs again at each
        // try, since the call reaches the page later.
        QTRY_COMPARE_WITH_TIMEOUT(runScript(window, QStringLiteral("window.timeIsEndCalls.join(',')")).toString(),
                                  QStringLiteral("1767225600123"), kWaitMs);
    }

    void pageReports_data()
    {
        // An empty status list means that the quiz signal must not be sent at all.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("evaluated");
        // The three values of the quiz signal are 2 for no answer, 0 for an answer at the end and
        // 1 for an early one.
        QTest::newRow("no answer") << "zelvo-close://nosubmitanswer" << QList<int>{2} << 0 << 0;
        QTest::newRow("answer at the end") << "zelvo-close://submitanswer" << QList<int>{0} << 0 << 0;
        QTest::newRow("evaluation") << "zelvo-close://submitevaluation" << QList<int>{} << 0 << 1;
        QTest::newRow("close") << "zelvo-close://closepublishanswer" << QList<int>{} << 1 << 0;
    }
    void pageReports()
    {
        QFETCH(QString, address);
        QFETCH(QList<int>, statuses);
        QFETCH(int, hidden);
        QFETCH(int, evaluated);
        // The window stands alone here, so nothing but the test reacts to its signals and it stays
        // open even after a close report.
        InteractiveToolH5Window window;
        QSignalSpy quiz(&window, &InteractiveToolH5Window::sigQuizDidSubmitted);
        QSignalSpy hide(&window, &InteractiveToolH5Window::sigHideQuizWindow);
        QSignalSpy evaluation(&window, &InteractiveToolH5Window::sigEvaluationDidSubmitted);
        QSignalSpy loaded(window.webView(), &KyWebView::sigLoadFinished);
        window.setUrl(fixturePage(QStringLiteral("quiz.html")));
        // The second call with the same address must not load the page again; the count of
        // finished loads at the end checks that.
        window.setUrl(fixturePage(QStringLiteral("quiz.html")));
        window.show();
        QVERIFY(loaded.wait(kWaitMs));

        runScript(&window, QStringLiteral("location.href = '%1'").arg(address));
        // Waits for whichever signal comes first, so a wrong one ends the wait too and is found by
        // the comparisons below.
        QTRY_VERIFY_WITH_TIMEOUT(quiz.size() + hide.size() + evaluation.size() > 0, kWaitMs);
        // Leaves time for a second report or a page change to show up before the signals are
        // counted.
        QTest::qWait(200);
        QList<int> seen;
        for (const QList<QVariant> &args : quiz)
            seen << args.first().toInt();
        QCOMPARE(seen, statuses);
        QCOMPARE(hide.size(), hidden);
        QCOMPARE(evaluation.size(), evaluated);
        // The page stays (the report is refused and never reaches a scheme handler), and the same address was
        // loaded once.
        QCOMPARE(m_schemeHandler->requests, 0);
        // The refused navigation must not end in another finished load either.
        QCOMPARE(loaded.size(), 1);
        QVERIFY(window.webView()->isVisible());
        QVERIFY(window.isVisible());
    }

    // Only the report scheme's own addresses in the tool page's main frame report: a frame's report, or an address
    // that merely names a report in its query, reports nothing.
    void onlyTheMainFramesReportsCount_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("a frame reports") << "var f = document.createElement('iframe');"
                                            " f.src = 'zelvo-close://submitanswer'; document.body.appendChild(f);";
        // The frame loads the quiz page itself, with the report's address as nothing more than a
        // query value. Cutting at the "?" drops a query the page already had.
        QTest::newRow("a frame's address names a report")
            << "var f = document.createElement('iframe'); f.src = location.href.split('?')[0] +"
               " '?next=zelvo-close://closepublishanswer'; document.body.appendChild(f);";
    }
    void onlyTheMainFramesReportsCount()
    {
        QFETCH(QString, script);
        InteractiveToolH5Window window;
        QSignalSpy quiz(&window, &InteractiveToolH5Window::sigQuizDidSubmitted);
        QSignalSpy hide(&window, &InteractiveToolH5Window::sigHideQuizWindow);
        QSignalSpy loaded(window.webView(), &KyWebView::sigLoadFinished);
        window.setUrl(fixturePage(QStringLiteral("quiz.html")));
        window.show();
        QVERIFY(loaded.wait(kWaitMs));
        runScript(&window, script);
        // The frame is made and its address decided; then a report of the page itself still counts.
        QTest::qWait(500);
        QCOMPARE(quiz.size() + hide.size(), 0);
        // The same page now reports from its main frame. This shows that the 0 above came from the
        // filter and not from a page unable to report.
        runScript(&window, QStringLiteral("location.href = 'zelvo-close://nosubmitanswer'"));
        QTRY_COMPARE_WITH_TIMEOUT(quiz.size(), 1, kWaitMs);
        QCOMPARE(hide.size(), 0);
    }

    void closingWithDialogAndWindowOpenIsClean()
    {
        send(quizStart(30));
        pressButton(m_manager->toolDialog(), 1); // the quiz page opens
        QSignalSpy cochair(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigCochairResult);
        // Losing the co-host role shows a dialog as well, which puts one beside the open quiz
        // page.
        QVERIFY(m_control->post([](IPyxaSDKCallbacks &cb) { cb.onCoChairAuthorityChanged(false); }));
        QVERIFY(cochair.wait(kWaitMs));
        // QPointer turns null when its object is destroyed, so the checks below need no access to
        // deleted widgets.
        QPointer<KyDialog> dialog = m_manager->toolDialog();
        QPointer<InteractiveToolH5Window> window = qobject_cast<InteractiveToolH5Window *>(m_manager->toolWindow());
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(window && window->isVisible());

        // The meeting window goes with both open and, unless a tick came while no dialog showed (between the page
        // opening and the notice, which a slow run can take more than a second for), the countdown running.
        m_window.reset();
        m_bar = nullptr;
        m_manager = nullptr;
        // Checked before the deferred deletions run: both must go together with the meeting window
        // and not at some later turn of the event loop.
        QVERIFY(dialog.isNull());
        QVERIFY(window.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // cleanup calls the manager's clear without a check for null, so it needs a new window,
        // bar and manager to work on.
        m_window.reset(new QWidget);
        m_bar = new MeetingNotifyWidget(m_window.get(), true);
        m_manager = new MeetingControlManager(m_bar, m_bar);
    }
};

// As the client's start-up does: the browser must know the tool pages' report scheme before it starts.
int main(int argc, char **argv)
{
    // Comes before the application object, so that nothing it reads at its start comes from the
    // user's own environment.
    KyTest::isolateEnvironment();
    KyClientSchemes::registerSchemes();
    QApplication app(argc, argv);
    KyResources::init();
    TestInteractiveTools tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_interactivetools.moc"
