// The meeting-room page against the simulated SDK with the demo's room of simsdk/scenarios/meetingroom.json: the
// load fills the form without sending anything, edits gather into one save with the service's JSON types, the
// password and name rules, leaving and failures, the scheduled-calls switch, the capacity and its upgrade address.

#include "conferencesettingspage.h"
#include "kycapability.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWheelEvent>

#include <memory>

using namespace PyxaSDK;

namespace {
// Upper limit for a single wait. The QTRY macros poll and go on as soon as their condition holds,
// so a large value costs time only when a check fails.
constexpr int kWaitMs = 10000;

// Finds a widget of the page by object name and type. A wrong name or type ends the whole run
// through qFatal instead of failing one test, so callers use the result without a null check.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Delivers a focus-out straight to the widget, so the test needs neither real keyboard focus nor
// an active window. sendEvent is synchronous: the widget has handled the event when this returns.
void leave(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(widget, &out);
}
} // namespace

// One page and one signed-in session serve all tests, and the service keeps what a test saves.
// init() reloads the page and empties the call log before a test or data row; cleanup() leaves the
// page afterwards, which sends edits still pending. A test that saves something therefore has to
// set the old value again, and may leave the sending of it to cleanup().
class TestConferenceSettingsPage : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Holds the logs of the simulated SDK and is deleted together with the test object.
    QTemporaryDir m_dir;
    // Created once the session and its client configuration are ready, and destroyed in
    // cleanupTestCase().
    std::unique_ptr<ConferenceSettingsPage> m_page;
    // Addresses the page asked to open, recorded by the opener that initTestCase() installs, so no
    // browser starts.
    QList<QUrl> m_opened;

    // Arguments of the room saves logged since the last clearCallLog(). appear() clears the log as
    // its last step, so the list starts empty in a test and again after an appear() in the middle
    // of one.
    QList<QJsonObject> saves() const { return SimSdkFixture::arguments(m_control, QStringLiteral("updateConfConfig")); }

    // The page as the stack shows it: visible, loaded from the service, nothing logged.
    void appear()
    {
        // The checks in this helper return from the helper alone. Called from init(), a failure
        // makes Qt Test skip the test function; called in the middle of a test, the test goes on
        // and its own checks have to notice.
        m_page->show();
        m_page->pageWillAppear();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isLoaded(), kWaitMs);
        // The capacity request belongs to the load as well. Waiting until it is logged keeps it
        // from turning up after the log has been cleared.
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("getMeetingCapacity")) >= 1, kWaitMs);
        // First the simulated side is brought up to date, then the event loop hands queued answers
        // to the page. Clearing the log comes last, so that calls of the load are not counted as
        // the test's own.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        m_control->clearCallLog();
    }

    // Leaves and waits for the answer of the save that sends (if any).
    void leaveAndSettle()
    {
        // Compared with an earlier count and not with zero, because the test may have saved
        // before. The page logs its save inside pageWillDisappear(), so an unchanged count means
        // there is no answer to wait for.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig"));
        m_page->pageWillDisappear();
        if (SimSdkFixture::count(m_control, QStringLiteral("updateConfConfig")) > before) {
            QVERIFY(m_control->sync(kWaitMs));
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The session takes the scenario's room at sign-in.
        qputenv("PYXA_SIM_SCENARIO", KyTest::scenarioPath(KY_MEETINGROOM_SCENARIO));
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        // The address-book scope comes with the sign-in's account record, as the login window hands it over.
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // Set before the page is constructed. loadFillsTheFormAndSendsNothing() expects three call
        // scopes, and the language test finds the address-book one at index 1.
        KyAccountInfo info;
        info.addressBookScope = true;
        adaptor->setAccountProfile(info);
        // The spy exists before the request goes out, so the answer cannot be missed. The page is
        // built after this answer, and the content-live flag is checked here because later tests
        // need the live controls to be visible.
        QSignalSpy configured(adaptor, &PyxaSdkAdaptor::sigClientConfigResult);
        adaptor->getClientConfig("all");
        QTRY_VERIFY_WITH_TIMEOUT(configured.count() == 1, kWaitMs);
        QVERIFY(adaptor->isContentLiveEnabled());
        // Returning true reports the address as opened; the tests then look at m_opened.
        ConferenceSettingsPage::setUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        m_page = std::make_unique<ConferenceSettingsPage>();
        m_page->resize(800, 900);
    }

    void cleanupTestCase()
    {
        // The page goes first, while the opener is still in place. Then the lambda is dropped,
        // since it captures this object.
        m_page.reset();
        ConferenceSettingsPage::setUrlOpener(nullptr);
    }

    void init()
    {
        // A scripted failure may be left from the test before:
        // failedSaveWhileVisibleRestoresTheForm() does not clear its own. It has to be gone before
        // the load.
        m_control->clearScripts();
        appear();
    }

    // Runs after a failed test too, so pending edits are sent and answered before the next load.
    void cleanup() { leaveAndSettle(); }

    void loadFillsTheFormAndSendsNothing()
    {
        QCOMPARE(child<QLineEdit>(m_page.get(), "le_name")->text(), QStringLiteral("Demo User's Room"));
        QCOMPARE(child<QLabel>(m_page.get(), "lb_meetingNum")->text(), QStringLiteral("9100001"));
        QCOMPARE(child<QLineEdit>(m_page.get(), "le_meetingPW")->text(), QStringLiteral("246810"));
        QCOMPARE(child<QLineEdit>(m_page.get(), "le_controlPW")->text(), QStringLiteral("135790"));
        auto *scope = child<QComboBox>(m_page.get(), "cbb_allowCallScope");
        QCOMPARE(scope->count(), 3);
        QCOMPARE(scope->currentText(), QStringLiteral("所有用户"));
        QVERIFY(child<QRadioButton>(m_page.get(), "rb_encryptAuto")->isChecked());
        QVERIFY(child<QCheckBox>(m_page.get(), "box_watermark")->isChecked());
        // isHidden() asks whether the widget itself was hidden, whereas isVisible() also depends
        // on its parents. The box is therefore known to be hidden on its own account.
        QVERIFY(child<QCheckBox>(m_page.get(), "box_invisibleWatermark")->isHidden());
        QVERIFY(child<QCheckBox>(m_page.get(), "box_inoutReminder")->isChecked());
        QVERIFY(child<QCheckBox>(m_page.get(), "box_content_live")->isChecked());
        QVERIFY(child<QWidget>(m_page.get(), "widget_content_live")->isVisible());
        QVERIFY(child<QWidget>(m_page.get(), "widget_Advance")->isVisible());
        QVERIFY(child<QWidget>(m_page.get(), "record_widget")->isHidden());
        // Capacity in the page's language and the upgrade button (upgradable, an address, the cloud switch on).
        QCOMPARE(child<QLabel>(m_page.get(), "lb_allowMaxContentNum")->text().isEmpty(), false);
        QVERIFY(child<QPushButton>(m_page.get(), "bt_ContentUpdate")->isVisible());
        // Showing the loaded values is no edit: nothing pending, no save coming.
        QVERIFY(m_page->pendingChanges().isEmpty());
        QVERIFY(!m_page->isSaveScheduled());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getConfigForChargeMeeting")), 0);
    }

    void editsGoOutAsOneSaveWithTheServiceTypes()
    {
        // The row index is not the service's value: index 2, all users who are not anonymous, is
        // sent as allowCallScope 3.
        auto *scope = child<QComboBox>(m_page.get(), "cbb_allowCallScope");
        scope->setCurrentIndex(2);
        QVERIFY(m_page->isSaveScheduled());
        child<QCheckBox>(m_page.get(), "box_enableWaitingRoom")->click();
        // The first edit schedules the save and the second joins it before it is due, so one
        // request carries both.
        QTRY_COMPARE_WITH_TIMEOUT(saves().size(), 1, kWaitMs);
        const QJsonObject save = saves().first();
        QCOMPARE(save.value(QStringLiteral("id")).toString(), QStringLiteral("room-10001"));
        // The whole object is compared, so an extra key fails as well. The fields that identify
        // the room go along unchanged, while configs holds just the two edited settings. JSON
        // types count: 3 is not "3", and true is not 1.
        const QJsonObject expected = {
            {QStringLiteral("id"), QStringLiteral("room-10001")},
            {QStringLiteral("meetingNumber"), QStringLiteral("9100001")},
            {QStringLiteral("displayName"), QStringLiteral("Demo User's Room")},
            {QStringLiteral("password"), QStringLiteral("246810")},
            {QStringLiteral("meetingControlPassword"), QStringLiteral("135790")},
            {QStringLiteral("autoMute"), 0},
            {QStringLiteral("configs"),
             QJsonObject{{QStringLiteral("allowCallScope"), 3}, {QStringLiteral("enableWaitingRoom"), true}}},
        };
        QCOMPARE(save.value(QStringLiteral("json")).toObject(), expected);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaveScheduled(), kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        // Committed: the cached record has the values, and the service returns them on the next load.
        QTRY_COMPARE_WITH_TIMEOUT(PyxaSdkAdaptor::getInstance()->meetingRoomConfig().roomConfig.allowCallScope, 3,
                                  kWaitMs);
        // Leaving and appearing again makes the form load from the service, so the next checks see
        // stored values and not what the widgets still held.
        m_page->pageWillDisappear();
        appear();
        QCOMPARE(scope->currentText(), QStringLiteral("所有非匿名用户"));
        QVERIFY(child<QCheckBox>(m_page.get(), "box_enableWaitingRoom")->isChecked());
        // Back: choosing the saved value again has nothing to send.
        scope->setCurrentIndex(0);
        scope->setCurrentIndex(2);
        child<QCheckBox>(m_page.get(), "box_enableWaitingRoom")->click();
        // Pending changes are differences from the saved room, not a list of clicks. The scope
        // went from 2 to 0 and back to 2, which cancels out; the waiting room went from true to
        // false and remains.
        QCOMPARE(m_page->pendingChanges(), (QVariantMap{{QStringLiteral("enableWaitingRoom"), false}}));
        // Index 0 is the scenario's scope, so this save puts the room back for the tests that
        // follow.
        scope->setCurrentIndex(0);
        leaveAndSettle();
    }

    void textRules_data()
    {
        QTest::addColumn<QString>("field");
        // Texts set one after the other before the field is left; "name typed back" needs two. An
        // empty pending map means that nothing may be sent.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QVariantMap>("pending");
        const QString noWarning;
        QTest::newRow("five digits") << "le_meetingPW" << QStringList{"12345"} << "仅支持6位数字的密码"
                                     << QVariantMap();
        // The two passwords differ here: an empty meeting password is a valid change and is sent,
        // while an empty host password gives a warning and sends nothing.
        QTest::newRow("cleared meeting password")
            << "le_meetingPW" << QStringList{""} << noWarning << QVariantMap{{"password", QString()}};
        QTest::newRow("six digits") << "le_meetingPW" << QStringList{"112233"} << noWarning
                                    << QVariantMap{{"password", "112233"}};
        QTest::newRow("empty host password")
            << "le_controlPW" << QStringList{""} << "主持密码不能为空" << QVariantMap();
        // Together with "five digits" this tests both sides of the length rule: 5 and 7 are
        // refused, 6 is accepted.
        QTest::newRow("seven digits") << "le_controlPW" << QStringList{"1234567"} << "仅支持6位数字密码"
                                      << QVariantMap();
        QTest::newRow("host password") << "le_controlPW" << QStringList{"654321"} << noWarning
                                       << QVariantMap{{"meetingControlPassword", "654321"}};
        QTest::newRow("name typed back") << "le_name" << QStringList{"Team room", "Demo User's Room"} << noWarning
                                         << QVariantMap();
        // An emptied name is dropped without a warning, so the room keeps its saved name.
        QTest::newRow("emptied name") << "le_name" << QStringList{""} << noWarning << QVariantMap();
        // The double space and the trailing one are sent as typed, neither trimmed nor collapsed.
        QTest::newRow("name with spaces")
            << "le_name" << QStringList{"Team  room "} << noWarning << QVariantMap{{"displayName", "Team  room "}};
    }

    void textRules()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, typed);
        QFETCH(QString, warning);
        QFETCH(QVariantMap, pending);
        auto *edit = m_page->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        for (const QString &text : typed)
            edit->setText(text);
        leave(edit);
        QCOMPARE(m_page->pendingChanges(), pending);
        // The name field has no warning label here, so its rows give a null pointer and skip the
        // label check.
        QLabel *shown = field == QLatin1String("le_meetingPW")   ? child<QLabel>(m_page.get(), "lb_meetingPWWarning")
                        : field == QLatin1String("le_controlPW") ? child<QLabel>(m_page.get(), "lb_controlPWWarning")
                                                                 : nullptr;
        if (shown) {
            QCOMPARE(shown->isVisible(), !warning.isEmpty());
            if (!warning.isEmpty())
                QCOMPARE(shown->text(), warning);
        }
        // Leaving sends exactly the valid text changes, at once.
        leaveAndSettle();
        const QList<QJsonObject> sent = saves();
        // For the refused texts this shows that leaving the page does not send them either.
        QCOMPARE(sent.size(), pending.isEmpty() ? 0 : 1);
        // Rows that saved nothing need no restoring, because the load in the next init() fills the
        // form again.
        if (!pending.isEmpty()) {
            const QJsonObject json = sent.first().value(QStringLiteral("json")).toObject();
            for (auto it = pending.cbegin(); it != pending.cend(); ++it)
                QCOMPARE(json.value(it.key()).toString(), it.value().toString());
            // Passwords and the name are top-level keys of the save, so a text edit must add
            // nothing to configs.
            QCOMPARE(json.value(QStringLiteral("configs")).toObject(), QJsonObject());
            // Put the room back as it was for the next row.
            appear();
            edit->setText(it_restore(field));
            leaveAndSettle();
        }
    }

    void leavingSavesAtOnceAndTheTimerSendsNothing()
    {
        child<QCheckBox>(m_page.get(), "box_displayConfNo")->click();
        QVERIFY(m_page->isSaveScheduled());
        m_page->pageWillDisappear();
        // Checked without waiting: the save has to leave inside pageWillDisappear() itself. The
        // second count, after the schedule has run out, shows that the timer did not send it
        // again.
        QCOMPARE(saves().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaveScheduled(), kWaitMs);
        QCOMPARE(saves().size(), 1);
        // Empties the log and reloads, so the click below is a new edit back to the old value,
        // sent by cleanup().
        appear();
        child<QCheckBox>(m_page.get(), "box_displayConfNo")->click();
    }

    // Another page reloads the room after a save (the start page does) while this page is open: what the person
    // changed after that save stays in the form and in the next save; the saved change shows as saved, and a
    // control nobody touched shows the reloaded value.
    void reloadKeepsEditsMadeSinceTheSave()
    {
        auto *waiting = child<QCheckBox>(m_page.get(), "box_enableWaitingRoom");
        // Starting states are recorded and the expectations are their opposites, so the test does
        // not depend on what the room held before.
        const bool waitingBefore = waiting->isChecked();
        waiting->click();
        m_page->pageWillDisappear(); // sends the waiting room at once; the page stays open
        QCOMPARE(saves().size(), 1);

        auto *name = child<QLineEdit>(m_page.get(), "le_name");
        name->setText(QStringLiteral("Edited meanwhile"));
        auto *number = child<QCheckBox>(m_page.get(), "box_displayConfNo");
        const bool numberBefore = number->isChecked();
        number->click();
        auto *scope = child<QComboBox>(m_page.get(), "cbb_allowCallScope");
        const int scopeBefore = scope->currentIndex();

        // The first save has to be answered before the reload, or the reload could bring the old
        // waiting-room value.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QSignalSpy reloaded(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigMeetingRoomConfig);
        PyxaSdkAdaptor::getInstance()->getMeetingRoomConfig();
        QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, kWaitMs);
        QCoreApplication::processEvents();

        QVERIFY(m_page->isLoaded());
        QCOMPARE(waiting->isChecked(), !waitingBefore);
        QCOMPARE(name->text(), QStringLiteral("Edited meanwhile"));
        QCOMPARE(number->isChecked(), !numberBefore);
        QCOMPARE(scope->currentIndex(), scopeBefore);
        // The waiting room is missing here because it is already saved; the two later edits are
        // still differences from the reloaded room.
        QCOMPARE(m_page->pendingChanges(), (QVariantMap{{QStringLiteral("displayConfNo"), !numberBefore},
                                                        {QStringLiteral("displayName"), QStringLiteral("Edited meanwhile")}}));
        leaveAndSettle();
        // The log has not been cleared since init(), so this counts the early save and this one.
        QCOMPARE(saves().size(), 2);
        const QJsonObject second = saves().last().value(QStringLiteral("json")).toObject();
        QCOMPARE(second.value(QStringLiteral("displayName")).toString(), QStringLiteral("Edited meanwhile"));
        QCOMPARE(second.value(QStringLiteral("configs")).toObject(),
                 (QJsonObject{{QStringLiteral("displayConfNo"), !numberBefore}}));

        // Put back for the next test.
        appear();
        // Sets recorded values instead of clicking, which would depend on the current state.
        waiting->setChecked(waitingBefore);
        number->setChecked(numberBefore);
        name->setText(QStringLiteral("Demo User's Room"));
    }

    void failedSaveWhileVisibleRestoresTheForm()
    {
        // Scripted before the edits so that the save they cause meets it. The page stays visible,
        // so the save comes from the schedule and not from leaving.
        m_control->scriptResult("updateConfConfig", 5, "");
        auto *waiting = child<QCheckBox>(m_page.get(), "box_enableWaitingRoom");
        const bool before = waiting->isChecked();
        waiting->click();
        auto *name = child<QLineEdit>(m_page.get(), "le_name");
        name->setText(QStringLiteral("Renamed"));
        leave(name);
        QTRY_COMPARE_WITH_TIMEOUT(saves().size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(waiting->isChecked(), before, kWaitMs);
        QCOMPARE(name->text(), QStringLiteral("Demo User's Room"));
        QVERIFY(m_page->pendingChanges().isEmpty());
        // The form could look right while the working copy still held the refused value, so both
        // are checked.
        QCOMPARE(m_page->workingCopy().roomConfig.enableWaitingRoom, before);
    }

    void scheduledCallsSwitchSavesOnlyItself()
    {
        auto *box = child<QCheckBox>(m_page.get(), "box_onlyScheduledCall");
        QVERIFY(box->isEnabled());
        // Made before the switch is clicked, so that an ordinary edit is already waiting when the
        // switch sends its own request.
        child<QCheckBox>(m_page.get(), "box_allowEnterBeforePresenter")->click();
        box->click();
        // The switch does not wait for the scheduled save: its request is logged as soon as
        // click() returns, addressed by meeting number and holding this one setting.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("updateConfigForChargeMeeting")),
                 (QJsonObject{{QStringLiteral("json"), QJsonObject{{QStringLiteral("onlyScheduledCall"), true}}},
                              {QStringLiteral("number"), QStringLiteral("9100001")}}));
        // The other edit waits for the room save, without the switch.
        QCOMPARE(m_page->pendingChanges(), (QVariantMap{{QStringLiteral("allowEnterBeforePresenter"), false}}));
        QTRY_VERIFY_WITH_TIMEOUT(PyxaSdkAdaptor::getInstance()->meetingRoomConfig().roomConfig.onlyScheduledCall,
                                 kWaitMs);

        // A refused change goes back.
        m_control->scriptResult("updateConfigForChargeMeeting", 7, "");
        box->click();
        // The click first unchecks the box, and the refusal then checks it again, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), kWaitMs);
        QVERIFY(m_page->workingCopy().roomConfig.onlyScheduledCall);
        // The scripted refusal has to go before the next click, which is meant to succeed.
        m_control->clearScripts();
        box->click();
        QTRY_VERIFY_WITH_TIMEOUT(!PyxaSdkAdaptor::getInstance()->meetingRoomConfig().roomConfig.onlyScheduledCall,
                                 kWaitMs);
        // Restores the setting in either case: if the scheduled save already ran during the waits
        // above, this is a new change, otherwise it cancels the pending one.
        child<QCheckBox>(m_page.get(), "box_allowEnterBeforePresenter")->click();

        // Approval required: the switch is locked and its hint shows.
        KyOnlySchemeMeetingInfo info;
        // The flags arrive as text in varying forms. "TRUE" and "true" count as set, "0" and
        // "False" as not set.
        info.onlyScheduledCall = "TRUE";
        info.approvalRequired = "true";
        m_page->onGetChargeMeetingConfConfigJson(info);
        QVERIFY(!box->isEnabled());
        QVERIFY(box->isChecked());
        QVERIFY(child<QPushButton>(m_page.get(), "onlyScheduleCall_tips_btn")->isVisible());
        QVERIFY(box->styleSheet().contains(QLatin1String("select-disable1.png")));
        // A value reported by the service is no edit, so it must not come back as a change to
        // send.
        QVERIFY(!m_page->pendingChanges().contains(QStringLiteral("onlyScheduledCall")));
        info.onlyScheduledCall = "0";
        info.approvalRequired = "False";
        m_page->onGetChargeMeetingConfConfigJson(info);
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        QVERIFY(child<QPushButton>(m_page.get(), "onlyScheduleCall_tips_btn")->isHidden());
    }

    void upgradeButtonAndAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web page") << "https://upgrade.sim.kyselqa.invalid/room" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("other scheme") << "vantor://joinmeeting?number=1" << false;
    }

    void upgradeButtonAndAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        auto *button = child<QPushButton>(m_page.get(), "bt_ContentUpdate");
        KyMeetingCapacityInfo capacity;
        capacity.upgradable = 1;
        capacity.upgradeUrl = url.toUtf8().constData();
        capacity.capacityTextZhCN = "100方";
        capacity.capacityTextZhTW = "100方(TW)";
        capacity.capacityTextOther = "100 parties";
        m_page->onGetMeetingCapacityJson(capacity);
        QVERIFY(button->isVisible());
        m_opened.clear();
        button->click();
        // Comparing the whole list shows that an accepted address is opened once and unchanged,
        // and that a refused one opens nothing.
        QCOMPARE(m_opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>());

        // The cloud switch hides it; without an address or not upgradable it stays hidden.
        m_page->onCloudConfigChanged({{QStringLiteral("showMineCmrUpgrade"), QStringLiteral("false")}});
        QVERIFY(button->isHidden());
        m_page->onCloudConfigChanged({{QStringLiteral("showMineCmrUpgrade"), QStringLiteral("true")}});
        // No new capacity answer came in between, so the page must have kept the last one while
        // the switch was off.
        QVERIFY(button->isVisible());
        capacity.upgradable = 0;
        m_page->onGetMeetingCapacityJson(capacity);
        QVERIFY(button->isHidden());
        // A failed query leaves everything as it was.
        capacity.code = 3;
        // Set to 1 on purpose: if the page used the fields of a failed answer, the button would
        // appear.
        capacity.upgradable = 1;
        m_page->onGetMeetingCapacityJson(capacity);
        QVERIFY(button->isHidden());
    }

    void exclusiveAndDependentSwitches()
    {
        auto *live = child<QCheckBox>(m_page.get(), "box_content_live");
        auto *onHold = child<QCheckBox>(m_page.get(), "box_content_on_hold");
        QVERIFY(onHold->isVisible());
        onHold->click();
        live->click();
        // Turning live off also clears and hides the on-hold option, and both go into the pending
        // changes as false.
        QVERIFY(!onHold->isChecked());
        QVERIFY(onHold->isHidden());
        QCOMPARE(m_page->pendingChanges(), (QVariantMap{{QStringLiteral("enableContentLive"), false},
                                                        {QStringLiteral("enableContentLiveOnHold"), false}}));
        // The invisible watermark bit is kept with the visible one.
        child<QCheckBox>(m_page.get(), "box_invisibleWatermark")->click();
        // The setting is a bit mask: 1 for the visible watermark, 2 for the invisible one. The
        // room starts with 1, adding the invisible one gives 3, and removing the visible one
        // leaves 2.
        QCOMPARE(m_page->pendingChanges().value(QStringLiteral("watermark")), QVariant(3));
        child<QCheckBox>(m_page.get(), "box_watermark")->click();
        QCOMPARE(m_page->pendingChanges().value(QStringLiteral("watermark")), QVariant(2));
        // Encryption: a choice, and back to the saved one, leaves nothing to send.
        child<QRadioButton>(m_page.get(), "rb_encryptSM4")->click();
        QCOMPARE(m_page->pendingChanges().value(QStringLiteral("mediaEncrypt")), QVariant(QStringLiteral("SM4")));
        child<QRadioButton>(m_page.get(), "rb_encryptAuto")->click();
        QVERIFY(!m_page->pendingChanges().contains(QStringLiteral("mediaEncrypt")));
        // Nothing of this is kept: the form goes back with a reload.
        m_page->pageWillAppear();
        // Appearing again without leaving first discards the edits. This differs from a reload
        // requested elsewhere, which keeps them.
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isLoaded(), kWaitMs);
        QVERIFY(m_page->pendingChanges().isEmpty());
        QVERIFY(live->isChecked());
    }

    void wheelOverAnUnfocusedComboIsSwallowed()
    {
        auto *mute = child<QComboBox>(m_page.get(), "cbb_autoMute");
        const int before = mute->currentIndex();
        // An angle delta of -120 is one notch down, which a plain combo box would take as a step
        // to the next row.
        QWheelEvent wheel(QPointF(5, 5), QPointF(mute->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(mute, &wheel);
        QCOMPARE(mute->currentIndex(), before);
        QVERIFY(m_page->pendingChanges().isEmpty());
    }

    void languageChangeRetranslatesTheListsAndCapacity()
    {
        // A QTranslator removes itself from the application when destroyed, so a failed check
        // below does not leave the later tests in English.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        auto *scope = child<QComboBox>(m_page.get(), "cbb_allowCallScope");
        QTRY_COMPARE_WITH_TIMEOUT(scope->itemText(1), QStringLiteral("Address book user"), kWaitMs);
        QCOMPARE(child<QComboBox>(m_page.get(), "cbb_autoMute")->itemText(2), QStringLiteral("Not mute"));
        QCOMPARE(child<QLabel>(m_page.get(), "label_7")->text(), QStringLiteral("Host password"));
        // Switching the language is no edit.
        QVERIFY(m_page->pendingChanges().isEmpty());
        QCoreApplication::removeTranslator(&english);
        // Waits until the Chinese texts are back, because other tests compare them.
        QTRY_COMPARE_WITH_TIMEOUT(scope->itemText(1), QStringLiteral("通讯录用户"), kWaitMs);
    }

    void hostOnlyInvitationsNeedTheCapability()
    {
        auto *row = child<QWidget>(m_page.get(), "widget_4");
        // Before a capability answer arrives the row is shown; the answer below, with just these
        // three ids, hides it.
        QVERIFY(!row->isHidden());
        KyCapabilityResult answer;
        const int32_t ids[] = {1, 7, 30};
        answer.capabilities = KyArray<int32_t>(ids, 3);
        KyCapability::instance()->onReportCapabilityResult(answer);
        QTRY_VERIFY_WITH_TIMEOUT(row->isHidden(), kWaitMs);
        // It stays hidden whatever follows.
        m_page->pageWillAppear();
        // The row stays hidden even after a reload of this shared page, so a test that needs it
        // visible has to run before this one.
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isLoaded(), kWaitMs);
        QVERIFY(row->isHidden());
    }

private:
    // The room's saved text of a field, as the scenario gives it.
    static QString it_restore(const QString &field)
    {
        // These values repeat the scenario's room, as loadFillsTheFormAndSendsNothing() checks it,
        // and have to change together with it.
        if (field == QLatin1String("le_meetingPW"))
            return QStringLiteral("246810");
        if (field == QLatin1String("le_controlPW"))
            return QStringLiteral("135790");
        // Reached for le_name, the one other field in the rows of textRules_data(). A new field
        // there needs its own branch.
        return QStringLiteral("Demo User's Room");
    }
};

KY_TEST_MAIN(TestConferenceSettingsPage)
#include "tst_conferencesettingspage.moc"
