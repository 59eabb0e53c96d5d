// The meeting window under the host's control, against the simulated SDK: the scripted host actions of a scenario
// meeting (forced mute, unmute, listening ban, breakout groups, speaking requests, the host's unmute request), the
// rename dialog and the rename result, the chat permission and badge, the network button and the howling handling.
// The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own facade.

#include "applyrequesetdetaildialog.h"
#include "dialogfactory.h"
#include "grouphandler.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kychattest.h"
#include "kydebugwidget.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kymodifynamedialog.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarcontroller.h"
#include "meetingcontrol.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotices.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingsharing.h"
#include "meetingtipsview.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "networkdatashow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";
const QString kForcedMuteText = QStringLiteral("主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意");

QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    return toast ? toast->text().remove(QLatin1Char('\n')) : QString();
}

// The label and the button text of a notice in the notice bar's column; empty when it is not shown.
QStringList noticeTexts(MeetingNotifyWidget *notify, const QString &prefix)
{
    auto *layout = notify->findChild<QVBoxLayout *>(QStringLiteral("noticeLayout"));
    for (int i = 0; layout && i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        auto *label = item ? item->findChild<QLabel *>() : nullptr;
        if (label && label->text().startsWith(prefix)) {
            auto *button = item->findChild<QToolButton *>();
            return {label->text(), button ? button->text() : QString()};
        }
    }
    return {};
}

// Runs `action` on the first turn of the event loop at which `ready` holds, also inside a modal dialog's own loop.
void whenReady(std::function<bool()> ready, std::function<void()> action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, action] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(20);
}
} // namespace

class TestMeetingWindowControl : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowControl() : MeetingWindowFixture(kWaitMs) {}

private:
    // The demo meeting with Alice present from the start and the host's actions `actions` on the simulated clock.
    void loadMeeting(const QJsonArray &actions)
    {
        const QJsonObject meeting{{QStringLiteral("number"), QLatin1String(kDemoMeeting)},
                                  {QStringLiteral("topic"), QStringLiteral("Host control")},
                                  {QStringLiteral("participants"),
                                   QJsonArray{QJsonObject{{QStringLiteral("displayName"), QStringLiteral("Alice")},
                                                          {QStringLiteral("joinAfterMs"), 0}}}},
                                  {QStringLiteral("hostActions"), actions}};
        loadScenario(QJsonDocument(QJsonObject{{QStringLiteral("meetings"), QJsonArray{meeting}}})
                         .toJson(QJsonDocument::Compact));
    }

    static QJsonObject action(int afterMs, const QString &name, const QJsonValue &value = QJsonValue())
    {
        QJsonObject step{{QStringLiteral("afterMs"), afterMs}, {QStringLiteral("action"), name}};
        if (!value.isNull())
            step.insert(QStringLiteral("value"), value);
        return step;
    }

    void joinMeeting(bool shareJoin = false)
    {
        QVERIFY(makeShownWindow(QSize(960, 628), shareJoin));
        if (!connectCall(kDemoMeeting))
            return;
        // Alice joins at once: two endpoints.
        m_control->advanceClock(1);
        QTRY_VERIFY_WITH_TIMEOUT(provider()->callParticipantInfo().confInfo.totalEpCount >= 2, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32, bool) {});
        startSignedIn();
    }

    void cleanup()
    {
        MeetingControl::setClock(nullptr);
        resetMeeting(Scenario::Demo);
        m_adaptor->setMicMute(false, true);
        m_adaptor->setSpeakerVolume(80);
    }

    // A forced mute leaves the microphone to the host (state 3) with its toast; a plain unmute opens it (state 1)
    // in the adaptor without telling the SDK, and reports "audioUnmute".
    void hostMuteCommands()
    {
        loadMeeting({action(100, QStringLiteral("forcemute")), action(200, QStringLiteral("unmute"))});
        joinMeeting();
        KyToolBarController *bar = window()->toolBarController();

        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(bar->micState(), 3, kWaitMs);
        QVERIFY(m_adaptor->isMicMuted());
        QCOMPARE(toastText(), kForcedMuteText);

        m_control->clearCallLog();
        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(bar->micState(), 1, kWaitMs);
        QVERIFY(!m_adaptor->isMicMuted());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setMicMute")), 0);
        bool reported = false;
        for (const QJsonObject &event : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            reported = reported || event.value(QStringLiteral("name")).toString() == QLatin1String("audioUnmute");
        QVERIFY(reported);
        QVERIFY(QStringList({QStringLiteral("麦克风已开启"), QStringLiteral("您已被主持人取消静音")})
                    .contains(toastText()));
    }

    // The listening ban shows notice 64 and lifting it toasts once; a lift without a ban shows nothing, and a new
    // call starts without the ban.
    void listeningBan()
    {
        loadMeeting({action(100, QStringLiteral("muteSpk off")), action(200, QStringLiteral("muteSpk on")),
                     action(300, QStringLiteral("muteSpk off"))});
        joinMeeting();
        MeetingNotifyWidget *notify = window()->notifyWidget();

        advance(100);
        QVERIFY(toastText().isEmpty());
        advance(100);
        QTRY_VERIFY_WITH_TIMEOUT(MeetingControl::isListenForbidden(), kWaitMs);
        QVERIFY(!notice(notify, 64).isEmpty());
        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("您已被主持人允许收听"), kWaitMs);
        QVERIFY(notice(notify, 64).isEmpty());
        QVERIFY(!MeetingControl::isListenForbidden());
    }

    // Two management records with breakout groups make one group handler.
    void groupsMakeOneHandler()
    {
        loadMeeting({});
        joinMeeting();
        auto groups = [](IPyxaSDKCallbacks &cb) {
            KyConfMgmtInfo info;
            info.groups = KyArray<KyConfGroupInfo>(1);
            info.groups[0].groupType = 1;
            info.groups[0].groupId = QByteArray("Group A").toBase64().toStdString();
            cb.onConfMgmtChanged(info);
        };
        QVERIFY(m_control->post(groups));
        QTRY_VERIFY_WITH_TIMEOUT(window()->control()->groupHandler(), kWaitMs);
        QPointer<GroupHandler> first = window()->control()->groupHandler();
        QVERIFY(m_control->post(groups));
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(window()->control()->groupHandler(), first.data());
        QCOMPARE(window()->findChildren<GroupHandler *>().size(), 1);
    }

    // Speaking requests reach the host as notice 16: the latest name, "等", the count and "人", with "详情"; a name
    // is shown as typed, never as markup.
    void speakingRequestNotice()
    {
        loadMeeting({action(100, QStringLiteral("speakRequest"), QStringLiteral("Alice")),
                     action(200, QStringLiteral("speakRequest"), QStringLiteral("<b>Bob</b>"))});
        joinMeeting();
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isApplySpeakEnabled(), kWaitMs);
        MeetingNotifyWidget *notify = window()->notifyWidget();
        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(notice(notify, 16),
                                  (QStringList{QStringLiteral("\u2068Alice\u2069申请发言"), QStringLiteral("详情")}),
                                  kWaitMs);
        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(notice(notify, 16).value(0), QStringLiteral("\u2068<b>Bob</b>\u2069等2人申请发言"),
                                  kWaitMs);
        const QList<QLabel *> labels = notify->findChildren<QLabel *>();
        const auto shown = std::find_if(labels.cbegin(), labels.cend(), [](const QLabel *label) {
            return label->text() == QStringLiteral("\u2068<b>Bob</b>\u2069等2人申请发言");
        });
        QVERIFY(shown != labels.cend());
        QCOMPARE((*shown)->textFormat(), Qt::PlainText);
        QCOMPARE(window()->control()->applyRequestDetailDialog()->requestCount(), 2);
    }

    // The host's unmute request: agreeing unmutes through the SDK and answers with the request's four values.
    void hostUnmuteRequest()
    {
        loadMeeting({action(100, QStringLiteral("unmuteRequest"))});
        joinMeeting();
        m_adaptor->setMicMute(true, true);
        m_control->clearCallLog();
        MeetingMuteRequestDialog *dialog = window()->control()->muteRequestDialog();
        whenReady([dialog] { return dialog && dialog->isVisible(); },
                  [dialog] { dialog->findChild<QPushButton *>(QStringLiteral("bt_ok"))->click(); });
        advance(100);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("meetingControlMuteRequest")) == 1,
                                 kWaitMs);
        QVERIFY(!m_adaptor->isMicMuted());
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMicMute")).value(QStringLiteral("mute")),
                 QJsonValue(false));
        const QJsonObject request =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("meetingControlMuteRequest"));
        QCOMPARE(request.value(QStringLiteral("meetingId")).toString(), provider()->callInfo().connectedCallId);
        QCOMPARE(request.value(QStringLiteral("confUri")).toString(), QString::fromLatin1(kDemoMeeting));
        QCOMPARE(request.value(QStringLiteral("uri")).toString(), m_adaptor->getCallUri());
        QCOMPARE(request.value(QStringLiteral("encryption")).toString(), QStringLiteral("0"));
        QCOMPARE(window()->toolBarController()->micState(), 1);
    }

    // "确定" follows the name: 2 to 40 characters, changed, not blank, of the allowed characters (the user list,
    // else the default list; a list that makes no valid pattern is skipped, and with both unusable nothing passes).
    void renameDialog_data()
    {
        QTest::addColumn<QString>("supported");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("error");
        const QString lowerAndDigits = QStringLiteral("a-z;0-9;");
        QTest::newRow("allowed") << QString() << lowerAndDigits << QStringLiteral("ab1") << true << false;
        QTest::newRow("not allowed") << QString() << lowerAndDigits << QStringLiteral("ab!") << false << true;
        QTest::newRow("one character") << QString() << lowerAndDigits << QStringLiteral("a") << false << false;
        QTest::newRow("41 characters") << QString() << lowerAndDigits << QString(41, QLatin1Char('a')) << false
                                       << false;
        QTest::newRow("40 characters") << QString() << lowerAndDigits << QString(40, QLatin1Char('a')) << true << false;
        QTest::newRow("unchanged") << QString() << lowerAndDigits << QStringLiteral("tess") << false << false;
        QTest::newRow("blank") << QString() << QString() << QStringLiteral("   ") << false << true;
        QTest::newRow("user list first") << QStringLiteral("A-Z") << lowerAndDigits << QStringLiteral("ab") << false
                                         << true;
        QTest::newRow("broken user list")
            << QStringLiteral("a-z\\") << lowerAndDigits << QStringLiteral("ab1") << true << false;
        QTest::newRow("both broken") << QStringLiteral("a-z\\") << QStringLiteral("0-9\\") << QStringLiteral("ab1")
                                     << false << true;
    }
    void renameDialog()
    {
        QFETCH(QString, supported);
        QFETCH(QString, fallback);
        QFETCH(QString, input);
        QFETCH(bool, enabled);
        QFETCH(bool, error);
        KyCache::instance()->set(supported, KyCacheKeys::nameSupportCharacters());
        KyCache::instance()->set(fallback, KyCacheKeys::nameDefaultSupportCharacters());
        KyModifyNameDialog dialog;
        dialog.setName(QStringLiteral("tess"));
        dialog.show();
        auto *sure = dialog.findChild<QPushButton *>(QStringLiteral("sureBtn"));
        auto *errorLabel = dialog.findChild<QLabel *>(QStringLiteral("label_error"));
        QVERIFY(!sure->isEnabled());
        dialog.findChild<QLineEdit *>(QStringLiteral("inputLine"))->setText(input);
        QCOMPARE(sure->isEnabled(), enabled);
        QCOMPARE(errorLabel->isVisible(), error);
        // Enter in the field neither sends the name nor closes the dialog.
        {
            QSignalSpy sentByEnter(&dialog, &KyModifyNameDialog::sigSureBtnClicked);
            dialog.activateWindow();
            QLineEdit *field = dialog.findChild<QLineEdit *>(QStringLiteral("inputLine"));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            QCOMPARE(sentByEnter.size(), 0);
            QVERIFY(dialog.isVisible());
        }
        if (enabled) {
            QSignalSpy sent(&dialog, &KyModifyNameDialog::sigSureBtnClicked);
            sure->click();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().first().toString(), input.trimmed());
            QVERIFY(dialog.isVisible());
        }
    }

    // Renaming needs the host's permission; a good result renames the local participant (source 7) with its toast,
    // also when a permission change closed the dialog before the answer came.
    void renameResult()
    {
        loadMeeting({});
        joinMeeting();
        MeetingWindow *meeting = window();
        meeting->control()->changeLocalUserName(QStringLiteral("Nora"));
        QCOMPARE(toastText(), QStringLiteral("本地不支持修改名称"));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setUserNameInMeeting")), 0);

        const QString meetingId = provider()->callInfo().connectedCallId;
        meeting->control()->onMeetingControlNameChangable(QStringLiteral("another-meeting"), true);
        QVERIFY(!meeting->control()->isRenameAllowed());
        meeting->control()->onMeetingControlNameChangable(meetingId, true);
        QVERIFY(meeting->control()->isRenameAllowed());
        QVERIFY(meeting->meetingSettings()->settingButton(7)->isEnabled());

        meeting->control()->changeLocalUserName(QStringLiteral("Nora"));
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(provider()->localVideoInfo().stream.displayName.c_str()),
                                  QStringLiteral("Nora"), kWaitMs);
        QCOMPARE(provider()->lastVideoOperationSource(), 7);
        QCOMPARE(toastText(), QStringLiteral("改名成功"));
        const QJsonObject sent = SimSdkFixture::lastArguments(m_control, QStringLiteral("setUserNameInMeeting"));
        QCOMPARE(sent.value(QStringLiteral("newName")).toString(), QStringLiteral("Nora"));
        QCOMPARE(sent.value(QStringLiteral("callId")).toString(), meetingId);

        // A failed rename changes nothing.
        m_control->scriptResult("setUserNameInMeeting", 1, "");
        meeting->control()->changeLocalUserName(QStringLiteral("Zed"));
        QVERIFY(m_control->waitForOperation("setUserNameInMeeting", 2, kWaitMs));
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromUtf8(provider()->localVideoInfo().stream.displayName.c_str()), QStringLiteral("Nora"));
        m_control->clearScripts();
    }

    // A closed chat disables the more menu's chat entry, with a toast only for "flag" "show"; a permission result
    // while chat is open changes nothing; in a share-join meeting the badge stays hidden.
    void chatPermission_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("toast");
        QTest::newRow("show") << QStringLiteral("show") << QStringLiteral("主持人已经关闭聊天权限");
        QTest::newRow("silent") << QStringLiteral("hide") << QString();
    }
    void chatPermission()
    {
        QFETCH(QString, flag);
        QFETCH(QString, toast);
        loadMeeting({});
        joinMeeting();
        MeetingWindow *meeting = window();
        QToolButton *chat = meeting->meetingSettings()->settingButton(2);
        KyChatTest::setChat(QStringLiteral("off"));
        KyToast::instance()->removeToast();
        meeting->control()->on_sigIMPermissionDidChanged(QVariantMap{{QStringLiteral("flag"), flag}});
        QCOMPARE(toastText(), toast);
        QVERIFY(!chat->isEnabled());

        // Without chat parameters an opened chat only waits to load (no page in this test).
        IMManager::getInstance()->setMeetingInfo(QVariantMap());
        KyChatTest::setChat(QStringLiteral("on"));
        meeting->control()->on_sigIMPermissionResult(true);
        QVERIFY(!chat->isEnabled());
        meeting->control()->on_sigIMPermissionDidChanged(QVariantMap());
        QVERIFY(chat->isEnabled());
    }

    void chatBadge_data()
    {
        QTest::addColumn<bool>("shareJoin");
        QTest::newRow("normal") << false;
        QTest::newRow("share-join") << true;
    }
    void chatBadge()
    {
        QFETCH(bool, shareJoin);
        loadMeeting({});
        joinMeeting(shareJoin);
        MeetingWindow *meeting = window();
        KyChatTest::setUnread(3);
        meeting->control()->on_sigIMUnreadCountDidChanged(3);
        auto *badge = meeting->meetingSettings()->findChild<QLabel *>(QStringLiteral("chatBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->isVisibleTo(meeting->meetingSettings()), !shareJoin);
        KyChatTest::setUnread(0);
        meeting->control()->on_sigIMUnreadCountDidChanged(0);
        QVERIFY(!badge->isVisibleTo(meeting->meetingSettings()));
    }

    // Levels outside 1..4 show as the best level; the tip tells poor (1, 2) from normal.
    void networkLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("tip");
        const QString good = QStringLiteral("网络连接正常");
        const QString poor = QStringLiteral("网络质量不佳");
        QTest::newRow("0") << 0 << 4 << good;
        QTest::newRow("5") << 5 << 4 << good;
        QTest::newRow("-1") << -1 << 4 << good;
        QTest::newRow("1") << 1 << 1 << poor;
        QTest::newRow("2") << 2 << 2 << poor;
        QTest::newRow("3") << 3 << 3 << good;
    }
    void networkLevel()
    {
        QFETCH(int, level);
        QFETCH(int, shown);
        QFETCH(QString, tip);
        loadMeeting({action(100, QStringLiteral("networkLevel"), level)});
        joinMeeting();
        MeetingWindow *meeting = window();
        advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->control()->netLevel(), shown, kWaitMs);
        auto *button = meeting->findChild<ImageButton *>(QStringLiteral("bt_net_level"));
        QCOMPARE(button->icon(), QStringLiteral(":/res/meeting/meeting_net_%1.png").arg(shown));
        QCOMPARE(sharingOf(meeting)->networkText(), tip);

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QVERIFY(meeting->control()->netTipsView());
        QCOMPARE(meeting->control()->netTipsView()->text(), tip);
        QCOMPARE(button->hoverIcon(), QStringLiteral(":/res/meeting/meeting_net_%1_hover.png").arg(shown));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QVERIFY(!meeting->control()->netTipsView());
    }

    // Two clicks less than 1000 ms apart open the statistics window; 1000 ms apart do not, and the next quick pair
    // does. While it is open clicks only count; after it closes counting starts afresh.
    void netDoubleClick()
    {
        loadMeeting({});
        joinMeeting();
        MeetingWindow *meeting = window();
        QDateTime clock = QDateTime::currentDateTime();
        MeetingControl::setClock([&clock] { return clock; });
        auto *button = meeting->findChild<ImageButton *>(QStringLiteral("bt_net_level"));

        button->click();
        clock = clock.addMSecs(1000);
        button->click();
        QVERIFY(!meeting->control()->netDataShow());

        button->click();
        clock = clock.addMSecs(999);
        button->click();
        QPointer<NetWorkDataShow> shown = meeting->control()->netDataShow();
        QVERIFY(shown && shown->isVisible());
        QVERIFY(shown->windowFlags().testFlag(Qt::FramelessWindowHint));

        button->click();
        button->click();
        QCOMPARE(meeting->control()->netDataShow(), shown.data());
        emit shown->closeNetWorkDataShow();
        QTRY_VERIFY_WITH_TIMEOUT(!shown, kWaitMs);
        button->click();
        clock = clock.addMSecs(10);
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(meeting->control()->netDataShow(), kWaitMs);
        emit meeting->control()->netDataShow()->closeNetWorkDataShow();
    }

    // A right double click on the meeting time opens the debug panel; closing only hides it and the next gesture
    // shows the same panel.
    void meetingTimeRightDoubleClickOpensTheDebugPanel()
    {
        loadMeeting({});
        joinMeeting();
        MeetingWindow *meeting = window();
        auto *time = meeting->findChild<QLabel *>(QStringLiteral("tv_meeting_time"));
        const auto panels = [] {
            QList<KyDebugWidget *> found;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *panel = qobject_cast<KyDebugWidget *>(top))
                    found << panel;
            }
            return found;
        };
        const int before = panels().size();
        QTest::mouseDClick(time, Qt::RightButton);
        QCOMPARE(panels().size(), before + 1);
        QPointer<KyDebugWidget> panel = panels().last();
        QVERIFY(panel->isVisible());
        panel->close();
        QVERIFY(panel && !panel->isVisible());
        QTest::mouseDClick(time, Qt::RightButton);
        QCOMPARE(panels().size(), before + 1);
        QVERIFY(panel->isVisible());
        panel->close();
    }

    // Howling with two endpoints silences the speaker, mutes an open microphone and shows the echo prompt;
    // "开启声音" restores both.
    void howlingRestoredBySound()
    {
        loadMeeting({action(100, QStringLiteral("howling"))});
        joinMeeting();
        MeetingWindow *meeting = window();
        m_adaptor->setSpeakerVolume(60);
        bool promptSeen = false;
        int silencedVolume = -1;
        bool micMuted = false;
        bool active = false;
        whenReady(
            [meeting] {
                return meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected);
            },
            [&] {
                promptSeen = true;
                silencedVolume = m_adaptor->getSpeakerVolume();
                micMuted = m_adaptor->isMicMuted();
                active = meeting->control()->isHowlingActive() && meeting->control()->isMicMutedByHowling();
                // The prompt's "开启声音" answers the window (type 0, button 1), then the prompt goes.
                meeting->notices()->dialogButtonClicked(DialogFactory::DialogType_EchoDetected, 1);
                meeting->notices()->dialogFactory()->closeDialog(DialogFactory::DialogType_EchoDetected);
            });
        advance(100);
        QTRY_VERIFY_WITH_TIMEOUT(promptSeen && !meeting->control()->isHowlingActive(), kWaitMs);
        QCOMPARE(silencedVolume, 0);
        QVERIFY(micMuted);
        QVERIFY(active);
        QCOMPARE(m_adaptor->getSpeakerVolume(), 60);
        QVERIFY(!m_adaptor->isMicMuted());
        QVERIFY(!meeting->control()->isMicMutedByHowling());
        QCOMPARE(meeting->toolBarController()->micState(), 1);
    }

    // A speaker volume raised by the user ends the handling: the prompt closes, the microphone opens, and the new
    // volume stays; the same again for a second detection in the same window.
    void howlingEndedByVolume()
    {
        loadMeeting({action(100, QStringLiteral("howling")), action(200, QStringLiteral("howling"))});
        joinMeeting();
        MeetingWindow *meeting = window();
        m_adaptor->setSpeakerVolume(60);
        for (int round = 0; round < 2; ++round) {
            bool promptSeen = false;
            whenReady(
                [meeting] {
                    return meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected);
                },
                [&] {
                    promptSeen = true;
                    m_adaptor->setSpeakerVolume(35);
                    m_control->post(
                        [](IPyxaSDKCallbacks &cb) { cb.onAudioVolumeChanged(KyAudioDataType_SPEAKER, true); });
                });
            advance(100);
            QTRY_VERIFY_WITH_TIMEOUT(promptSeen && !meeting->control()->isHowlingActive(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(
                !meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected), kWaitMs);
            QCOMPARE(m_adaptor->getSpeakerVolume(), 35);
            QVERIFY(!m_adaptor->isMicMuted());
            m_adaptor->setSpeakerVolume(60);
        }
    }

    // Nothing happens alone in the meeting, with a muted microphone and a silent speaker, or with the setting off;
    // a muted microphone stays muted and is not opened by the restart.
    void howlingConditions()
    {
        loadMeeting({});
        joinMeeting();
        MeetingWindow *meeting = window();
        m_adaptor->setSpeakerVolume(0);
        m_adaptor->setMicMute(true, true);
        meeting->control()->onHowlingDetected(true);
        QVERIFY(!meeting->control()->isHowlingActive());
        m_adaptor->setSpeakerVolume(60);
        KyCache::instance()->set(false, KyCacheKeys::settingEchoAutoMute());
        meeting->control()->onHowlingDetected(true);
        QVERIFY(!meeting->control()->isHowlingActive());
        KyCache::instance()->set(true, KyCacheKeys::settingEchoAutoMute());
        meeting->control()->onHowlingDetected(false);
        QVERIFY(!meeting->control()->isHowlingActive());

        // Muted microphone: only the speaker is silenced; the restart brings the volume back, not the microphone.
        whenReady(
            [meeting] {
                return meeting->notices()->dialogFactory()->isDialogOpen(DialogFactory::DialogType_EchoDetected);
            },
            [meeting] { meeting->notices()->dialogFactory()->closeDialog(DialogFactory::DialogType_EchoDetected); });
        meeting->control()->onHowlingDetected(true);
        QVERIFY(meeting->control()->isHowlingActive());
        QVERIFY(!meeting->control()->isMicMutedByHowling());
        meeting->control()->restartHowlingState();
        QVERIFY(!meeting->control()->isHowlingActive());
        QCOMPARE(m_adaptor->getSpeakerVolume(), 60);
        QVERIFY(m_adaptor->isMicMuted());
    }

private:
    // The label and button texts of notice 64 (its own text) or 16 (the requests this test makes).
    static QStringList notice(MeetingNotifyWidget *notify, int type)
    {
        const QStringList starts = type == 64
                                       ? QStringList{QStringLiteral("您已被主持人禁止收听")}
                                       : QStringList{QStringLiteral("\u2068Alice"), QStringLiteral("\u2068<b>Bob</b>")};
        for (const QString &start : starts) {
            const QStringList texts = noticeTexts(notify, start);
            if (!texts.isEmpty())
                return texts;
        }
        return {};
    }
};

KY_TEST_MAIN(TestMeetingWindowControl)
#include "tst_meetingwindow_control.moc"
