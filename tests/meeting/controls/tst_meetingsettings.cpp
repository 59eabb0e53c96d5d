// The more menu against the simulated SDK's call log, the real cloud presenter, face manager, interpretation adapter
// and chat manager: its height, badge, speaking requests, far-end camera entry and interpretation entry.

#include "aifacemanager.h"
#include "kycloudconfigpresenter.h"
#include "kyfeccdialog.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "meetingsettings.h"
#include "meetingsettingshandler.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "simsdkfixture.h"
#include "translateadapator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Drives the meeting's more menu through entry clicks, calls on its setters, cloud configuration
// handed to the real presenter, and SDK callbacks posted into the simulator. Results are read from
// the menu and its signals, from the simulator's call log and from events on the application bus.
// The sign-in happens once, in initTestCase, and the window and the handler are shared by the
// tests, while the tests build their own menus. The presenter, face manager, interpretation
// adapter and toast are singletons whose state carries over between tests, so a test that depends
// on one of them sets or clears it first.
constexpr int kWaitMs = 10000;
constexpr int kCameraEntry = 3;
constexpr int kApplyEntry = 8;
constexpr int kTranslateEntry = 6;

// The target is returned by value when the menu asks for it. A test that changes target is
// therefore seen at the next request, and nothing is pushed to the menu.
class FixedTarget : public MeetingSettingsHandler
{
public:
    KyCameraControlTarget target;
    KyCameraControlTarget cameraControlTarget() override { return target; }
};

// A subscriber of the capability the menu publishes for the camera dialog.
class CapabilityListener : public QObject
{
    Q_OBJECT

public:
    // Values are kept in arrival order, duplicates included, so comparing with a complete list
    // such as {0x16, 0} also shows that no extra event came in between.
    QList<int> capabilities;
    CapabilityListener()
    {
        // The listener is a local object of a test, so its subscription has to end together with
        // it.
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigFeccSetCapability, -1);
    }
    // Bus events arrive as ordinary QEvents. dispatchQuickEvent gets the first try and turns a
    // subscribed one into a call of the slot below; what it does not take goes on to QObject, so
    // normal Qt event handling keeps working.
    bool event(QEvent *event) override { return dispatchQuickEvent(this, event) || QObject::event(event); }

public slots:
    void on_sigFeccSetCapability(int capability, int, QString) { capabilities << capability; }
};

// Wraps the switches in the service's JSON shape and hands them straight to the presenter, without
// the simulator in between, so callers read the menu afterwards without waiting. The values are
// texts, not JSON booleans: {{"showChat", "false"}} becomes {"ui": {"showChat": "false"}}.
void serviceSends(const QMap<QString, QString> &switches)
{
    QJsonObject ui;
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        ui.insert(it.key(), it.value());
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Gives an empty text both when there is no toast and when it is hidden, so a test can poll it
// until the message appears. The texts of several labels are joined by line breaks, so a
// comparison with one message also requires that the toast holds no further label.
QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    if (!toast || !toast->isVisible())
        return QString();
    QStringList texts;
    for (const QLabel *label : toast->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}
} // namespace

class TestMeetingSettings : public QObject
{
    Q_OBJECT

private:
    // Holds the SDK's logs for the run and is deleted with the test object.
    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QWidget m_window;
    // Shared by the tests and not restored after them: a camera test has to set the capability it
    // needs before it clicks.
    FixedTarget m_handler;

    // Posts the SDK's face callback and returns once the face manager has reported the same value.
    // A failed check inside this helper ends the helper but not the calling test function, which
    // then runs on while already marked as failed.
    void setFaceAuthorised(bool on)
    {
        // The spy must exist before the callback is posted, otherwise a quick report could be
        // missed and the wait would run into its timeout.
        QSignalSpy auth(AIFaceManager::getInstance(), &AIFaceManager::sigFaceAuthChanged);
        QVERIFY(m_control->post([on](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onCanUseFaceRecognition(on, ""); }));
        // The sign-in's own report may still be on its way ahead of this one: wait for the value posted here.
        QTRY_VERIFY_WITH_TIMEOUT(!auth.isEmpty() && auth.last().at(0).toBool() == on, kWaitMs);
    }

private slots:
    // Runs once before the other tests, and Qt skips them all if a check here fails. It leaves a
    // signed-in user, a visible window and a complete camera target behind, on which the later
    // tests build.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        // applyToSpeakAlternates compares the name in the request with this one; with an empty
        // name that comparison would prove nothing.
        QVERIFY(!PyxaSdkAdaptor::getInstance()->userDisplayName().isEmpty());
        m_window.resize(800, 600);
        m_window.show();
        m_handler.target.dialogParent = &m_window;
        m_handler.target.callUri = QStringLiteral("room301@sim.invalid");
        m_handler.target.participantId = 7;
        // The anchor (770, 500) is given in the coordinates of the 800 by 600 window. The camera
        // test maps it to the screen and expects the dialog's bottom-right corner there.
        m_handler.target.anchorX = 770;
        m_handler.target.anchorY = 500;
    }

    // Follows one menu from 300 down to 210: chat switched off gives 270, hiding entry 4 gives
    // 240, and losing the face authorisation gives 210. Each height is read after a fresh show(),
    // because the menu adapts its height when it opens and not when a switch arrives.
    void heightFollowsTheVisibleEntries()
    {
        setFaceAuthorised(true);
        serviceSends({{"showChat", "true"}, {"showKeyboard", "true"}, {"showFecc", "true"}});
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        menu.show();
        QCOMPARE(menu.height(), 300);
        menu.hide();

        // A cloud switch, an id out of range, an entry hidden by its id and the face rule: 30 px each at the next show.
        serviceSends({{"showChat", "false"}});
        // A configuration that arrives while the menu is closed must not open it.
        QVERIFY(!menu.isVisible());
        menu.show();
        QCOMPARE(menu.height(), 270);
        menu.hide();
        // Neither 10 nor -1 names an entry. Had one of them hidden something, the next height
        // would be 210 instead of 240.
        menu.setButtonVisible(10, false);
        menu.setButtonVisible(-1, false);
        menu.setButtonVisible(4, false);
        menu.show();
        QCOMPARE(menu.height(), 240);
        menu.hide();
        setFaceAuthorised(false);
        // The menu is closed here, so isVisible() would be false for each entry. isHidden()
        // reports whether the entry itself was hidden.
        QVERIFY(menu.settingButton(5)->isHidden());
        menu.show();
        QCOMPARE(menu.height(), 210);
        menu.hide();
        // Shows that the entry comes back without a new show(), and leaves the chat switch of the
        // shared presenter on for the tests that follow.
        serviceSends({{"showChat", "true"}});
        QVERIFY(!menu.settingButton(2)->isHidden());
    }

    // For both entries the signal must come exactly once and the menu must be closed when click()
    // returns, so there is no waiting.
    void entriesHideTheMenuButRename()
    {
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        QSignalSpy audio(&menu, &MeetingSettings::pushAudioSet);
        QSignalSpy rename(&menu, &MeetingSettings::sigShowModifyDialog);
        menu.show();
        menu.settingButton(0)->click();
        QCOMPARE(audio.count(), 1);
        QVERIFY(!menu.isVisible());
        // The first click closed the menu. Without opening it again the last check would hold
        // whatever the rename entry does.
        menu.show();
        menu.settingButton(7)->click();
        QCOMPARE(rename.count(), 1);
        // Rename closes the menu through its own action only.
        QVERIFY(!menu.isVisible());
    }

    // The rows sit on the limits: one digit fits a 16 by 16 badge, two digits widen it to 26, 99
    // is the last count shown as a number, and from 100 three middle dots replace it at the same
    // width.
    void chatBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::newRow("9") << 9 << QStringLiteral("9") << QSize(16, 16);
        QTest::newRow("10") << 10 << QStringLiteral("10") << QSize(26, 16);
        QTest::newRow("99") << 99 << QStringLiteral("99") << QSize(26, 16);
        QTest::newRow("100") << 100 << QStringLiteral("\u00B7\u00B7\u00B7") << QSize(26, 16);
    }
    // The badge is found by its object name and must be a child of the chat entry, so that it
    // moves and hides with it.
    void chatBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        auto *badge = menu.findChild<QLabel *>(QStringLiteral("chatBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->parentWidget(), menu.settingButton(2));
        menu.setChatUnreadBadge(count);
        QCOMPARE(badge->text(), text);
        QCOMPARE(badge->size(), size);
        QCOMPARE(badge->font().pixelSize(), 12);
    }

    // The same entry applies and withdraws in turn. The first click emits true, changes the text
    // to the withdrawing one and ends the idle state; the second one reverses all three.
    // Afterwards the two calls in the simulator's log are checked against the same order.
    void applyToSpeakAlternates()
    {
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        QSignalSpy apply(&menu, &MeetingSettings::sigSendApplySpeakingRequest);
        // The log covers the whole run. Requests sent before this point are cut off by mid(before)
        // further down.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("applySpeaking"));
        for (bool expected : {true, false}) {
            menu.show();
            menu.settingButton(kApplyEntry)->click();
            QVERIFY(!menu.isVisible());
            QCOMPARE(menu.settingButton(kApplyEntry)->text(),
                     expected ? QStringLiteral("取消申请发言") : QStringLiteral("申请发言"));
            QCOMPARE(apply.last().at(0).toBool(), expected);
            QCOMPARE(menu.isSpeakRequestIdle(), !expected);
        }
        const QList<QJsonObject> sent =
            SimSdkFixture::arguments(m_control, QStringLiteral("applySpeaking")).mid(before);
        QCOMPARE(sent.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // The display name travels as Base64 of its UTF-8 bytes, so it is decoded in two steps
            // before it can be compared.
            const QJsonObject request = sent.at(i).value(QStringLiteral("request")).toObject();
            QCOMPARE(request.value(QStringLiteral("apply")).toBool(), i == 0);
            QCOMPARE(request.value(QStringLiteral("callUri")).toString(), PyxaSdkAdaptor::getInstance()->getCallUri());
            // Without a name of its own the menu sends the signed-in user's.
            QCOMPARE(QString::fromUtf8(
                         QByteArray::fromBase64(request.value(QStringLiteral("displayName")).toString().toUtf8())),
                     PyxaSdkAdaptor::getInstance()->userDisplayName());
            // JSON numbers are read as doubles, which hold whole numbers exactly up to 2 to the
            // power of 53, so the remainder below is reliable. The stamp must be a multiple of
            // 1000: 1700000000000 passes, 1700000000123 does not.
            const qint64 stamp = qint64(request.value(QStringLiteral("timestamp")).toDouble());
            QVERIFY(stamp > 0);
            QCOMPARE(stamp % 1000, 0);
        }
    }

    void ownRequestStateComesFromTheService_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<QString>("text");
        QTest::newRow("pending") << QByteArray("requestSpeak") << false << QStringLiteral("取消申请发言");
        QTest::newRow("withdrawn") << QByteArray("cancelSpeak") << true << QStringLiteral("申请发言");
        QTest::newRow("empty") << QByteArray() << true << QStringLiteral("申请发言");
    }
    // Sets the state from the service's message without a click. Of the three operations only
    // requestSpeak leaves the idle state; an empty one counts as no request.
    void ownRequestStateComesFromTheService()
    {
        QFETCH(QByteArray, operation);
        QFETCH(bool, idle);
        QFETCH(QString, text);
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        PyxaSDK::KyApplySpeakInfo info;
        // For a null QByteArray constData() points to an empty string and is not a null pointer,
        // so the last row sends an empty text.
        info.operation = operation.constData();
        menu.setSpeakingState(info);
        QCOMPARE(menu.isSpeakRequestIdle(), idle);
        QCOMPARE(menu.settingButton(kApplyEntry)->text(), text);
    }

    void cameraEntryWithoutACamera_data()
    {
        QTest::addColumn<int>("capability");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("capability 0") << 0 << false;
        QTest::newRow("blocked by the meeting") << 0x16 << true;
    }
    // Two reasons for refusing, no capability and a capability blocked by the meeting, must look
    // the same to the user: one toast, an unchanged entry text and no control mode. The dialog
    // object exists by then but stays hidden.
    void cameraEntryWithoutACamera()
    {
        QFETCH(int, capability);
        QFETCH(bool, blocked);
        // The toast is shared by the whole process. One left from the row before carries the same
        // text and would satisfy the wait below.
        KyToast::instance()->removeToast();
        m_handler.target.capability = capability;
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        PyxaSDK::KyConfMgmtInfo management;
        management.feccIsDisabled = blocked;
        menu.setSpeakingState(management);
        // Clicked before the menu was refreshed for the meeting's state.
        menu.show();
        menu.settingButton(kCameraEntry)->click();
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("当前没有可以控制的摄像头"), kWaitMs);
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("遥控摄像头"));
        QVERIFY(!menu.isCameraControlMode());
        QVERIFY(menu.cameraDialog());
        QVERIFY(!menu.cameraDialog()->isVisible());
        KyToast::instance()->removeToast();
        // Opening the menu from the tool bar disables the entry while the meeting blocks camera control.
        menu.on_sigToolBarClickEvent(1);
        QCOMPARE(menu.settingButton(kCameraEntry)->isEnabled(), !blocked);
    }

    // Takes one dialog through three openings and three ways of closing: a block by the meeting, a
    // second click on the entry, and the dialog's own button. After each of them the entry must
    // show its first text again, because the same entry both opens and closes.
    void cameraEntryOpensAndClosesTheDialog()
    {
        m_handler.target.capability = 0x16;
        // Subscribed before the click, so that the first capability is caught.
        CapabilityListener listener;
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        menu.show();
        menu.settingButton(kCameraEntry)->click();
        QVERIFY(!menu.isVisible());
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("退出遥控模式"));
        KyFECCDialog *dialog = menu.cameraDialog();
        QVERIFY(dialog && dialog->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(listener.capabilities, QList<int>{0x16}, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->callUri(), m_handler.target.callUri, kWaitMs);
        // Its bottom-right corner sits on the handler's anchor.
        const QPoint corner = m_window.mapToGlobal(QPoint(m_handler.target.anchorX, m_handler.target.anchorY));
        // The sum is used instead of bottomRight(), which in QRect lies one pixel further in: a
        // frame at x 100 with width 50 has right() 149, while the sum gives 150.
        QCOMPARE(dialog->frameGeometry().topLeft() + QPoint(dialog->width(), dialog->height()), corner);

        // A stream change re-sends the target; a meeting that now blocks control sends 0 and the dialog closes.
        PyxaSDK::KyConfMgmtInfo management;
        management.feccIsDisabled = true;
        menu.setSpeakingState(management);
        menu.on_sigStreamChanged(true);
        QTRY_COMPARE_WITH_TIMEOUT(listener.capabilities, (QList<int>{0x16, 0}), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("遥控摄像头"));

        // Opened again and clicked again: hidden, control mode left.
        management.feccIsDisabled = false;
        menu.setSpeakingState(management);
        // click() needs an enabled button but not a visible one, so the entry is used here while
        // the menu stays closed.
        menu.settingButton(kCameraEntry)->click();
        QVERIFY(dialog->isVisible());
        menu.settingButton(kCameraEntry)->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(!menu.isCameraControlMode());
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("遥控摄像头"));

        // The dialog's own close button leaves control mode too.
        menu.settingButton(kCameraEntry)->click();
        QVERIFY(menu.isCameraControlMode());
        // The mouse click goes to the dialog's own button, so the menu has to learn of the closing
        // from the dialog and not from its entry.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
        QVERIFY(!menu.isCameraControlMode());
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("遥控摄像头"));
    }

    // The menu remembers that chat was disabled and applies it again at show(), so enabling the
    // button directly does not last. Disabling the camera entry through the same method leaves its
    // normal text in place.
    void chatStaysDisabledAtEveryShow()
    {
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        menu.updateSettingButtonEnable(2, false);
        menu.settingButton(2)->setEnabled(true);
        menu.show();
        QVERIFY(!menu.settingButton(2)->isEnabled());
        menu.hide();
        menu.updateSettingButtonEnable(kCameraEntry, false);
        QCOMPARE(menu.settingButton(kCameraEntry)->text(), QStringLiteral("遥控摄像头"));
    }

    // The entry is shown once a message with at least one channel has arrived. It is disabled for
    // an interpreter with both languages set, as with 1 and 2; a language id of 0 counts as not
    // set. Where shown is false the enabled column is not compared.
    void interpretationEntry_data()
    {
        QTest::addColumn<bool>("received");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("translator");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing received") << false << 0 << 0 << false << 2 << false << true;
        QTest::newRow("listener with channels") << true << 0 << 0 << false << 2 << true << true;
        QTest::newRow("interpreter at work") << true << 1 << 2 << true << 2 << true << false;
        QTest::newRow("interpreter without languages") << true << 0 << 2 << true << 2 << true << true;
        QTest::newRow("no channels") << true << 0 << 0 << false << 0 << false << true;
    }
    // Feeds the adapter directly with a message built from the row and reads the entry after the
    // tool bar event.
    void interpretationEntry()
    {
        QFETCH(bool, received);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, translator);
        QFETCH(int, channels);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
        // The adapter is a singleton. Resetting it here as well as at the end matters, because a
        // failed check returns early and skips the last reset.
        adapter->reset();
        if (received) {
            std::vector<PyxaSDK::KyTranslationChannel> list(static_cast<size_t>(channels));
            for (int i = 0; i < channels; ++i)
                list[static_cast<size_t>(i)].languageId = i + 1;
            PyxaSDK::KyTranlationSource message;
            message.type = 1;
            // Built from a pointer and a count, with a count of 0 for the row without channels.
            // The vector stays alive until dealWsMsg() has returned.
            message.channels = PyxaSDK::KyArray<PyxaSDK::KyTranslationChannel>(list.data(), channels);
            message.sourceLanguageId = from;
            message.targetLanguageId = to;
            message.isTranslator = translator;
            adapter->dealWsMsg(message);
        }
        MeetingSettings menu(&m_window, &m_window, &m_handler);
        // An event with 2 does not refresh the entry, which is still shown even when nothing was
        // received. The event with 1 applies the rule.
        menu.on_sigToolBarClickEvent(2);
        QVERIFY(!menu.settingButton(kTranslateEntry)->isHidden());
        menu.on_sigToolBarClickEvent(1);
        QCOMPARE(!menu.settingButton(kTranslateEntry)->isHidden(), shown);
        if (shown)
            QCOMPARE(menu.settingButton(kTranslateEntry)->isEnabled(), enabled);
        adapter->reset();
    }
};

KY_TEST_MAIN(TestMeetingSettings)
#include "tst_meetingsettings.moc"
