// The meeting window's call life against the simulated SDK, through the kit's facade: invitations during a meeting
// (the modal dialog, cancelled and repeated) and before one (the incoming page), kick-out, hanging up and dialling
// again with a password, a meeting whose room is in another meeting ("CHARGE:670") and a meeting the service ends,
// the audio-processing dump at connect, DTMF, the dialog answers of the echo, camera-request and camera-permission
// prompts, and the call-centre page's delegate operations. The adaptor and the SDK are one per process: initTestCase
// signs in once; each test makes its own facade.

#include "aifacemanager.h"
#include "apppaths.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "errorcodehelper.h"
#include "faceoptionsdialog.h"
#include "imeetingcontroller.h"
#include "invitedcallingdialog.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kydialog.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kymodifynamedialog.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kyvideocontainerwidget.h"
#include "meetingcalllife.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetingnotices.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
// Longer than the window waits before it finishes a call that ended without a known reason.
constexpr int kPastFinishDelayMs = 3500;
constexpr const char *kDemoMeeting = "9200001";
constexpr const char *kOwnRoom = "9100001";

KyCallInfo invitation(const char *number, const QByteArray &callerName)
{
    KyCallInfo info;
    info.number = number;
    info.displayName = callerName.toBase64().toStdString();
    return info;
}
} // namespace

class TestMeetingWindowCallLife : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowCallLife() : MeetingWindowFixture(kWaitMs) {}

private:
    void makeFacade() { QVERIFY(makeWindow()); }

    // The calls of these tests start with the camera off.
    void call(const char *number, const QString &password = QString())
    {
        dial({QString::fromLatin1(number), password, true});
    }

    // Waits for the call to report `state` (0 connected, 1 disconnected).
    void waitForCallState(QSignalSpy &states, int state)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().at(0).value<KyCallStateInfo>().callState == state,
                                 kWaitMs);
    }

    void connectCall(const char *number = kDemoMeeting)
    {
        MeetingWindowFixture::connectCall({QString::fromLatin1(number), QString(), true});
    }

    // Another call connects in the same window (a new connected-call id).
    void connectAnotherCall()
    {
        KyCallStateInfo next;
        next.callState = 0;
        next.number = kDemoMeeting;
        next.numberType = "CONFERENCE";
        next.meetingId = "another-call";
        QVERIFY(m_control->post([next](IPyxaSDKCallbacks &cb) { cb.onCallStateChanged(next); }));
    }

    int count(const char *operation) const { return SimSdkFixture::count(m_control, QString::fromLatin1(operation)); }

    QStringList operations() const
    {
        QStringList names;
        for (const SimSdkFixture::Call &logged : SimSdkFixture::calls(m_control))
            names << logged.operation;
        return names;
    }

    // Acts on the first visible top-level widget of type T from inside the modal loop that shows it.
    template <typename T> QSharedPointer<bool> answerWhenShown(std::function<void(T *)> act)
    {
        auto answered = QSharedPointer<bool>::create(false);
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, act, answered] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *shown = qobject_cast<T *>(widget);
                if (shown && shown->isVisible()) {
                    poll->stop();
                    poll->deleteLater();
                    *answered = true;
                    act(shown);
                    return;
                }
            }
        });
        poll->start(20);
        return answered;
    }

private slots:
    void initTestCase() { startSignedIn(); }

    void cleanup()
    {
        // A prompt a test expected and never saw must not be answered in the next test.
        qDeleteAll(findChildren<QTimer *>());
        resetMeeting(Scenario::Demo);
    }

    // During a meeting an invitation is a modal dialog. The caller giving up closes it and stops the ring; after a
    // cancelled and a second invitation, one acceptance drops the meeting once and accepts once, with the
    // invitation's own camera and microphone flags.
    void invitationDuringMeeting()
    {
        makeFacade();
        connectCall();
        m_control->clearCallLog();

        QPointer<InvitedCallingDialog> first;
        auto cancelled = answerWhenShown<InvitedCallingDialog>([&](InvitedCallingDialog *dialog) {
            first = dialog;
            QVERIFY(dialog->isModal());
            QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
            auto *name = dialog->findChild<QLabel *>(QStringLiteral("invitedCallName"));
            QVERIFY(name);
            QCOMPARE(name->textFormat(), Qt::PlainText);
            QCOMPARE(name->text(), QStringLiteral("<b>Alice</b>"));
            m_control->post([](IPyxaSDKCallbacks &cb) { cb.onCallInvited(false, KyCallInfo()); });
        });
        m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kOwnRoom, "<b>Alice</b>"), true, false);
        QVERIFY(*cancelled);
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("stopPlayWavfile"), 1);
        QVERIFY(count("queryParticipantInfo") >= 1);
        // A cancelled invitation has nothing left to reject.
        QCOMPARE(count("rejectCall"), 0);

        // The old call's rename dialog and face options go with the acceptance.
        MeetingWindow *meeting = window();
        QPointer<KyModifyNameDialog> rename = new KyModifyNameDialog;
        meeting->control()->setModifyNameDialog(rename);
        meeting->devices()->showFaceOptions();
        QPointer<QWidget> faces = meeting->devices()->faceOptionsDialog();
        auto accepted = answerWhenShown<InvitedCallingDialog>([](InvitedCallingDialog *dialog) { dialog->accept(); });
        m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kOwnRoom, "Bob"), true, false);
        QVERIFY(*accepted);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!rename && !faces, kWaitMs);
        QCOMPARE(count("acceptCall"), 1);
        QCOMPARE(count("dropCall"), 1);
        const QStringList order = operations();
        QVERIFY(order.indexOf(QStringLiteral("dropCall")) < order.indexOf(QStringLiteral("acceptCall")));
        const QJsonObject flags = SimSdkFixture::lastArguments(m_control, QStringLiteral("acceptCall"));
        QCOMPARE(flags.value(QStringLiteral("videoMute")).toBool(), true);
        QCOMPARE(flags.value(QStringLiteral("audioMute")).toBool(), false);
        // The dropped meeting's end is reported after the acceptance; it is not the accepted call's end, so the
        // window does not finish (a disconnect of its own call finishes it 3 s later).
        QTest::qWait(kPastFinishDelayMs);
        QVERIFY(m_facade);
        QVERIFY(!m_facade->isMeetingFinished());
    }

    // A second invitation while the first one's dialog is open replaces that dialog without declining anything.
    void secondInvitationReplacesTheOpenDialog()
    {
        makeFacade();
        connectCall();
        m_control->clearCallLog();
        QPointer<InvitedCallingDialog> first;
        auto replaced = answerWhenShown<InvitedCallingDialog>([&](InvitedCallingDialog *dialog) {
            first = dialog;
            answerWhenShown<InvitedCallingDialog>([](InvitedCallingDialog *second) { second->accept(); });
            m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kOwnRoom, "Bob"), false, false);
        });
        m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kOwnRoom, "Alice"), false, false);
        QVERIFY(*replaced);
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("rejectCall"), 0);
        QCOMPARE(count("acceptCall"), 1);
    }

    // Before a meeting the window shows the incoming page with the caller's name as plain text; after two
    // invitations the page's accept button accepts once.
    void invitationBeforeMeeting()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        KyCallStatePage *page = meeting->stateWidget();
        m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kDemoMeeting, "<i>Carol</i>"), false, true);
        m_facade->onMeetingInvited(QStringLiteral("Tess"), invitation(kDemoMeeting, "<i>Carol</i>"), false, true);
        auto *pages = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *name = page->findChild<QLabel *>(QStringLiteral("tv_invite_name"));
        QVERIFY(pages && name);
        QCOMPARE(pages->currentIndex(), int(KyCallStatePage::Incoming));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QVERIFY(name->text().startsWith(QStringLiteral("\u2068<i>Carol</i>\u2069")));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("startPlayWavFile"), 2);
        m_control->clearCallLog();

        emit page->sigInviateAccept();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("acceptCall"), 1);
        const QJsonObject flags = SimSdkFixture::lastArguments(m_control, QStringLiteral("acceptCall"));
        QCOMPARE(flags.value(QStringLiteral("videoMute")).toBool(), false);
        QCOMPARE(flags.value(QStringLiteral("audioMute")).toBool(), true);
    }

    // Removed by the service: signed out, camera stopped, the meeting finished as "hangup" at once.
    void kickOutEndsTheMeeting()
    {
        makeFacade();
        connectCall();
        m_control->clearCallLog();
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onKickOut(KyKickOutReason()); });
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("hangup"));
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::meetingResumeEndReason()), QStringLiteral("hangup"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("logout"), 1);
        QVERIFY(count("stopCamera") >= 1);
        // Signed out by the kick-out: the next tests need the account again.
        QVERIFY(
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs));
    }

    // A protected meeting: a wrong password shows the password page; the password typed there dials again (ring on)
    // and the call connects with the page hidden.
    void redialWithPassword()
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(R"({"meetings":[{"number":"9400001","password":"2468","topic":"Locked"}]})",
                                         &error),
                 error.c_str());
        makeFacade();
        KyCallStatePage *page = window()->stateWidget();
        auto *pages = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        call("9400001");
        QTRY_VERIFY_WITH_TIMEOUT(!page->isHidden() && pages->currentIndex() == int(KyCallStatePage::Password), kWaitMs);
        m_control->clearCallLog();
        emit page->sigPasswordConfirm(QStringLiteral("2468"));
        waitForCallState(states, 0);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall")).value(QStringLiteral("password")),
                 QJsonValue(QStringLiteral("2468")));
        // One ring for the new dial; the join tone of the connected meeting is not part of it.
        int rings = 0;
        for (const QJsonObject &args : SimSdkFixture::arguments(m_control, QStringLiteral("startPlayWavFile"))) {
            if (!args.value(QStringLiteral("path")).toString().endsWith(QLatin1String("enter.wav")))
                ++rings;
        }
        QCOMPARE(rings, 1);
        QTRY_VERIFY_WITH_TIMEOUT(page->isHidden(), kWaitMs);
    }

    // Hanging up while the call is placed: the preview and camera stop, the call drops, the meeting ends normally.
    void hangUpOutgoingCall()
    {
        makeFacade();
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        emit window()->stateWidget()->sigOutgoingHangup();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("STATE:200"));
        QVERIFY(m_control->sync(kWaitMs));
        for (const char *operation : {"stopPlayWavfile", "clearLocalPreview", "stopCamera", "dropCall"})
            QVERIFY2(count(operation) == 1, operation);
    }

    // The user's room is in another meeting: the window asks which, shows it, and the answer decides. Ending the
    // other meeting dials this one again (with the user's mute-on-join settings) and it connects; a failed query or
    // a failed end finishes the meeting.
    void roomInAnotherMeeting_data()
    {
        QTest::addColumn<int>("queryCode");
        QTest::addColumn<int>("endCode");
        QTest::addColumn<bool>("connects");
        QTest::newRow("other meeting ended") << 0 << 0 << true;
        QTest::newRow("query failed") << 500 << 0 << false;
        QTest::newRow("end refused") << 0 << 403 << false;
    }

    void roomInAnotherMeeting()
    {
        QFETCH(int, queryCode);
        QFETCH(int, endCode);
        QFETCH(bool, connects);
        const QByteArray scenario = QStringLiteral(R"({"meetings":[{"number":"%1","topic":"Own room","conflict":
            {"meetingId":"other-1","number":"9300001","title":"Budget review","queryCode":%2,"endCode":%3}}]})")
                                        .arg(QLatin1String(kOwnRoom))
                                        .arg(queryCode)
                                        .arg(endCode)
                                        .toUtf8();
        std::string error;
        QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        KyCache::instance()->set(true, KyCacheKeys::settingMicMuteDefault());
        makeFacade();
        window()->show();
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        // As the home window does: the meeting's end closes its window at once.
        connect(m_facade.data(), &KyMeetingWindow::sigMeetingFinished, this, [this] {
            if (m_facade)
                m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        });
        QString shownNumber;
        auto confirmed = answerWhenShown<KyDialog>([&](KyDialog *dialog) {
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text().contains(QStringLiteral("9300001")))
                    shownNumber = label->text();
            }
            QMetaObject::invokeMethod(dialog, "onButtonClicked", Q_ARG(int, 1));
        });
        call(kOwnRoom);
        if (connects) {
            QTRY_VERIFY_WITH_TIMEOUT(*confirmed, kWaitMs);
            waitForCallState(states, 0);
            QCOMPARE(shownNumber, QStringLiteral("会议号：9300001"));
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("endConlictMeeting"))
                         .value(QStringLiteral("meetingId")),
                     QJsonValue(QStringLiteral("other-1")));
            QCOMPARE(count("makeCall"), 2);
            QCOMPARE(
                SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall")).value(QStringLiteral("audioMute")),
                QJsonValue(true));
            QCOMPARE(finished.count(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
            QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("STATE:200"));
            QCOMPARE(*confirmed, queryCode == 0);
            // The service's error is seen although the meeting window is gone.
            KyToastDialog *toast = KyToast::instance()->currentToast();
            QVERIFY(toast);
            QCOMPARE(toast->text(), ErrorCodeHelper::instance()->apiErrorDescription(queryCode ? queryCode : endCode));
            QVERIFY(!toast->text().isEmpty());
            QVERIFY(toast->isVisible());
            // It stands on its own: the meeting window goes, and the window that comes back may cover its children.
            QVERIFY(toast->isWindow());
            QVERIFY(!toast->parentWidget());
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(count("makeCall"), 1);
        }
        KyCache::instance()->set(false, KyCacheKeys::settingMicMuteDefault());
    }

    // A meeting the service ends by itself after a while: the window takes the end like any other and finishes.
    void serviceEndsTheMeeting()
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(
                     R"({"meetings":[{"number":"9400002","topic":"Short","endAfterMs":5000,"endReason":"SIG:599"}]})",
                     &error),
                 error.c_str());
        makeFacade();
        connectCall("9400002");
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_control->advanceClock(4000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("SIG:599"));
    }

    // Another call connecting in the same window (a new connected-call id) leaves nothing of the face work behind:
    // detection off and no display mode chosen (not the name-plate mode, which is 0).
    void nextCallClearsTheFaceDisplayMode()
    {
        makeFacade();
        connectCall();
        AIFaceManager *faces = AIFaceManager::getInstance();
        faces->notiFDMode(1);
        QSignalSpy modes(faces, &AIFaceManager::sigFDMode);
        connectAnotherCall();
        QTRY_VERIFY_WITH_TIMEOUT(!modes.isEmpty(), kWaitMs);
        QCOMPARE(modes.last().at(0).toInt(), -1);
        QCOMPARE(faces->fdMode(), -1);
        QVERIFY(!faces->isFDOn());
    }

    // Another call connecting in the same window closes the popups the window opened for the last one (the dial pad,
    // the face options, the more menu), which stay to be opened again.
    void nextCallClosesTheLastCallsPopups()
    {
        makeFacade();
        connectCall();
        MeetingWindow *meeting = window();
        meeting->toolBarActions()->showDialPad();
        meeting->devices()->showFaceOptions();
        meeting->meetingSettings()->show();
        QVERIFY(meeting->toolBarActions()->dtmfDialog()->isVisible());
        QVERIFY(meeting->devices()->faceOptionsDialog()->isVisible());
        connectAnotherCall();
        QTRY_VERIFY_WITH_TIMEOUT(!meeting->toolBarActions()->dtmfDialog()->isVisible(), kWaitMs);
        QVERIFY(!meeting->devices()->faceOptionsDialog()->isVisible());
        QVERIFY(!meeting->meetingSettings()->isVisible());
    }

    // Every connect starts the audio-processing dump in an emptied folder.
    void connectStartsAnEmptyAudioDump()
    {
        const QString folder = AppPaths::aeDumperDir();
        QFile stale(QDir(folder).filePath(QStringLiteral("old.pcm")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        makeFacade();
        connectCall();
        QVERIFY(m_control->sync(kWaitMs));
        QVERIFY(!stale.exists());
        QVERIFY(QDir(folder).exists());
        const QJsonObject dump = SimSdkFixture::lastArguments(m_control, QStringLiteral("enableAEDumper"));
        QCOMPARE(dump.value(QStringLiteral("folder")).toString(), folder);
        QCOMPARE(dump.value(QStringLiteral("value")).toInt(), 500);
    }

    // Digits go to the far end of the first cell; without a cell nothing is sent.
    void dtmfGoesToTheFirstCell()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->callLife()->onDtmfDialogKeyChanged(QStringLiteral("5"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(count("dialDtmf"), 0);

        meeting->resize(960, 628);
        meeting->show();
        connectCall();
        m_control->advanceClock(3000);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->videoContainer()->itemCount() >= 2, kWaitMs);
        const QString farEnd = QString::fromUtf8(meeting->videoContainer()->firstVideoInfo().callUri.c_str());
        QVERIFY(!farEnd.isEmpty());
        meeting->callLife()->onDtmfDialogKeyChanged(QStringLiteral("#"));
        QVERIFY(m_control->sync(kWaitMs));
        const QJsonObject dialled = SimSdkFixture::lastArguments(m_control, QStringLiteral("dialDtmf"));
        QCOMPARE(dialled.value(QStringLiteral("digits")).toString(), QStringLiteral("#"));
        QCOMPARE(dialled.value(QStringLiteral("remoteUri")).toString(), farEnd);
        QCOMPARE(meeting->callLife()->getCallUri(), farEnd);
    }

    // The echo, camera-request and camera-permission prompts' answers; closing any prompt but 1, 4 and 5 leaves the
    // meeting running.
    void dialogAnswers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("echo: sound on") << 0 << 1 << "setSpeakerVolume"
                                        << "volume" << QJsonValue(0);
        QTest::newRow("echo: cancel") << 0 << 0 << "setSpeakerVolume" << QString() << QJsonValue();
        QTest::newRow("camera request: agree") << 3 << 1 << "replyMeetingControlMuteAction"
                                               << "accept" << QJsonValue(true);
        QTest::newRow("camera request: keep off") << 3 << 0 << "replyMeetingControlMuteAction"
                                                  << "text" << QJsonValue(QStringLiteral("reject.unmute.video"));
    }

    void dialogAnswers()
    {
        QFETCH(int, type);
        QFETCH(int, sign);
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(QJsonValue, value);
        makeFacade();
        connectCall();
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_control->clearCallLog();
        window()->notices()->dialogButtonClicked(type, sign);
        window()->notices()->dialogClosed(type);
        QVERIFY(m_control->sync(kWaitMs));
        if (argument.isEmpty())
            QCOMPARE(count(operation.toLatin1().constData()), 0);
        else
            QCOMPARE(SimSdkFixture::lastArguments(m_control, operation).value(argument), value);
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
    }

    void cameraPermissionOpensTheSystemSettings()
    {
        makeFacade();
        int opened = 0;
        MeetingDevices::setCameraPrivacyOpener([&opened] { ++opened; });
        window()->notices()->dialogButtonClicked(DialogFactory::DialogType_CameraPermission, 0);
        QCOMPARE(opened, 0);
        window()->notices()->dialogButtonClicked(DialogFactory::DialogType_CameraPermission, 1);
        MeetingDevices::setCameraPrivacyOpener(nullptr);
        QCOMPARE(opened, 1);
    }

    // The call-centre page's delegate: hiding the page hides the panel and logs the call's URI; showing it again
    // brings the call-centre page back.
    void callCentrePageDelegate()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        KyCallStatePage *page = meeting->stateWidget();
        auto *pages = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        meeting->callLife()->onCallCenterWebViewShown();
        QVERIFY(!page->isHidden());
        QCOMPARE(pages->currentIndex(), int(KyCallStatePage::CallCenter));
        meeting->callLife()->onCallCenterWebViewHidden();
        QVERIFY(page->isHidden());
        QVERIFY(m_control->sync(kWaitMs));
        QVERIFY(!SimSdkFixture::logLines(m_control).filter(QStringLiteral("hidewebWebview cccCalluri")).isEmpty());
        meeting->callLife()->onCallCenterWebViewShown();
        meeting->callLife()->onCallCenterPageClosed();
        QVERIFY(page->isHidden());
    }
};

KY_TEST_MAIN(TestMeetingWindowCallLife)
#include "tst_meetingwindow_calllife.moc"
