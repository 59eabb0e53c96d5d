// The far-end camera control against the simulated SDK's call log, with the buttons' real 300 ms hold: what a
// click, a hold, a hold dragged off its button, hiding the panel and a change of participant send, and how the
// panel follows the controlled camera's capability.

#include "kyfeccbutton.h"
#include "kyfeccdialog.h"
#include "kyfeccoperationwidget.h"
#include "kytest.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "simsdkfixture.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {
// Upper bound for the polling checks, which return as soon as their condition holds, so a passing
// run does not wait this long.
constexpr int kWaitMs = 10000;
// Both mark() and sentSinceMark() filter the call log by this name, so the count taken by one is a
// valid index for the other.
const QString kOperation = QStringLiteral("farEndHardwareControlForUri");
const QString kUri = QStringLiteral("room301@sim.invalid");

using Sent = QList<QPair<QString, int>>;
} // namespace

// The tests share one adaptor and its growing call log, while each builds its own dialog; a test
// therefore sets the mark after opening the dialog and looks only at what follows.
class TestKyFECC : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Index in the logged camera calls of the first one that sentSinceMark() reports.
    int m_mark = 0;

    // The (call URI, command) pairs sent since the last mark; every call carries the speed 10.
    Sent sentSinceMark() const
    {
        Sent sent;
        const QList<QJsonObject> calls = SimSdkFixture::arguments(m_control, kOperation);
        for (int i = m_mark; i < calls.size(); ++i) {
            const QJsonObject &call = calls.at(i);
            // A wrong speed adds an extra pair in front of the real one, so list and size
            // comparisons fail, and a list comparison can show the speed found. Speed 5 on a left
            // step would give ("bad speed", 5), (kUri, 1).
            if (call.value(QStringLiteral("value")).toInt() != 10)
                sent << qMakePair(QStringLiteral("bad speed"), call.value(QStringLiteral("value")).toInt());
            sent << qMakePair(call.value(QStringLiteral("callUri")).toString(),
                              call.value(QStringLiteral("command")).toInt());
        }
        return sent;
    }
    void mark() { m_mark = SimSdkFixture::count(m_control, kOperation); }

    // A shown dialog controlling kUri (participant 1) with the given capability.
    void openDialog(KyFECCDialog &dialog, int capability, int participantId = 1)
    {
        // The capability travels over the event bus and may arrive later, so the checks that
        // follow poll before visibility is tested once.
        QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, capability,
                                       participantId, kUri);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.callUri(), kUri, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.operationWidget()->participantId() == participantId, kWaitMs);
        QVERIFY(dialog.isVisible());
    }

    // Looks the button up by its object name; the result is null when the dialog has no such
    // child.
    KyFECCButton *button(KyFECCDialog &dialog, const char *name)
    {
        return dialog.findChild<KyFECCButton *>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The adaptor has to be running before its control is fetched. If a check here fails, Qt
        // Test runs none of the test functions.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void operationTable_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("continuous");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("stop");
        // The codes follow no single formula: pan and tilt pair each continuous code with the next
        // number as its step (0 and 1, 2 and 3), while zoom has 10 and 11 as continuous codes and
        // 12 and 13 as steps. Both directions of an axis share one stop code.
        QTest::newRow("left") << 0 << 0 << 1 << 4;
        QTest::newRow("right") << 1 << 2 << 3 << 4;
        QTest::newRow("up") << 2 << 5 << 6 << 9;
        QTest::newRow("down") << 3 << 7 << 8 << 9;
        QTest::newRow("zoom in") << 4 << 10 << 12 << 14;
        QTest::newRow("zoom out") << 5 << 11 << 13 << 14;
        // 6 and -1 lie just outside the valid directions 0 to 5 at either end; both give 24, and
        // the stop for 24 is 24 again.
        QTest::newRow("none") << 6 << 24 << 24 << 24;
        QTest::newRow("negative") << -1 << 24 << 24 << 24;
    }
    void operationTable()
    {
        QFETCH(int, direction);
        QFETCH(int, continuous);
        QFETCH(int, step);
        QFETCH(int, stop);
        QCOMPARE(int(KyFECCButton::continuousOperation(direction)), continuous);
        QCOMPARE(int(KyFECCButton::stepOperation(direction)), step);
        // The stop is derived from the operation sent, not from the direction, so the step and
        // continuous codes must both lead to it.
        QCOMPARE(int(KyFECCButton::stopOperation(continuous)), stop);
        QCOMPARE(int(KyFECCButton::stopOperation(step)), stop);
    }

    // Press, optionally wait for the continuous code, release inside or outside the button.
    void pressAndRelease_data()
    {
        QTest::addColumn<QByteArray>("buttonName");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("releaseOutside");
        QTest::addColumn<QList<int>>("expected");
        // A click sends a step and then its stop, a hold sends the continuous code and then its
        // stop; the two starting codes never appear together.
        QTest::newRow("short click on left") << QByteArray("btn_left") << false << false << QList<int>{1, 4};
        QTest::newRow("hold left") << QByteArray("btn_left") << true << false << QList<int>{0, 4};
        QTest::newRow("hold left, release off the button")
            << QByteArray("btn_left") << true << true << QList<int>{0, 4};
        // Nothing was sent before this release, so there is no movement to stop and the list stays
        // empty.
        QTest::newRow("short click, release off the button") << QByteArray("btn_up") << false << true << QList<int>{};
        QTest::newRow("hold zoom in") << QByteArray("btn_zoomIn") << true << false << QList<int>{10, 14};
        QTest::newRow("short click on zoom out") << QByteArray("btn_zoomOut") << false << false << QList<int>{13, 14};
    }
    void pressAndRelease()
    {
        QFETCH(QByteArray, buttonName);
        QFETCH(bool, hold);
        QFETCH(bool, releaseOutside);
        QFETCH(QList<int>, expected);
        KyFECCDialog dialog;
        // The rows use pan, tilt and zoom buttons, so the camera needs all three capabilities.
        openDialog(dialog, 0x16);
        KyFECCButton *target = button(dialog, buttonName.constData());
        // A disabled button would ignore the press, and the row that expects no calls would then
        // pass without testing anything.
        QVERIFY(target && target->isEnabled() && target->isVisible());
        mark();

        QElapsedTimer held;
        // Started before the press, so the measured time cannot be shorter than the real hold; the
        // lower bound below is 300 * 9 / 10 = 270 ms.
        held.start();
        QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
        if (hold) {
            QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark().size(), 1, kWaitMs);
            // The continuous code waits for the hold time (a coarse timer may fire up to 5 % early).
            QVERIFY2(held.elapsed() >= KyFECCButton::kHoldMs * 9 / 10, qPrintable(QString::number(held.elapsed())));
        }
        // Positions are relative to the button, so (-30, -30) lies above and to the left of it.
        const QPoint release = releaseOutside ? QPoint(-30, -30) : target->rect().center();
        QTest::mouseRelease(target, Qt::LeftButton, {}, release);

        Sent want;
        for (int code : expected)
            want << qMakePair(kUri, code);
        // With an empty list this passes at once; only the second comparison, 400 ms later, shows
        // that no late hold code was sent.
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), want, kWaitMs);
        // Nothing more follows: the hold timer of a short click was stopped.
        QTest::qWait(KyFECCButton::kHoldMs + 100);
        QCOMPARE(sentSinceMark(), want);
    }

    void leavingAfterAHoldStopsTheCamera()
    {
        KyFECCDialog dialog;
        openDialog(dialog, 0x6);
        KyFECCButton *right = button(dialog, "btn_right");
        mark();
        QTest::mousePress(right, Qt::LeftButton, {}, right->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 2)}), kWaitMs);
        // The event is delivered directly, with the mouse button still down and without moving the
        // real cursor.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(right, &leave);
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 2), qMakePair(kUri, 4)}), kWaitMs);
        // The release that follows the leave sends nothing more.
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(-30, -30));
        QCOMPARE(sentSinceMark().size(), 2);
    }

    void hidingDuringAHeldTiltStopsIt()
    {
        KyFECCDialog dialog;
        openDialog(dialog, 0x16);
        KyFECCButton *up = button(dialog, "btn_up");
        mark();
        QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 5)}), kWaitMs);
        // Confirms that the tilt is running, so that the later false value results from hiding the
        // panel.
        QVERIFY(dialog.operationWidget()->isMoving());
        dialog.hide();
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 5), qMakePair(kUri, 9)}), kWaitMs);
        QVERIFY(!dialog.operationWidget()->isMoving());
    }

    void anotherParticipantStopsTheRunningPanFirst()
    {
        KyFECCDialog dialog;
        openDialog(dialog, 0x6, 1);
        KyFECCButton *left = button(dialog, "btn_left");
        mark();
        QTest::mousePress(left, Qt::LeftButton, {}, left->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 0)}), kWaitMs);
        const QString other = QStringLiteral("room302@sim.invalid");
        // Published while the left button is still held, so the switch meets a running pan.
        QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, 0x6, 2, other);
        // The stop reaches the camera that was moving, before the panel turns to the other one.
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark(), (Sent{qMakePair(kUri, 0), qMakePair(kUri, 4)}), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.callUri(), other, kWaitMs);
        // The button still counts as pressed, so its release sends a second stop, now to the new
        // camera: (kUri, 0), (kUri, 4), (other, 4).
        QTest::mouseRelease(left, Qt::LeftButton, {}, left->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(sentSinceMark().size(), 3, kWaitMs);
        QCOMPARE(sentSinceMark().last(), qMakePair(other, 4));
    }

    void capabilityShapesThePanel_data()
    {
        QTest::addColumn<int>("capability");
        QTest::addColumn<bool>("panEnabled");
        QTest::addColumn<bool>("tiltEnabled");
        QTest::addColumn<bool>("zoomShown");
        QTest::addColumn<bool>("shown");
        // The rows give one bit per axis: 0x2 is pan, 0x4 tilt and 0x10 zoom, so 0x12 = 0x10 + 0x2
        // enables pan and zoom but not tilt.
        QTest::newRow("0x6: pan and tilt") << 0x6 << true << true << false << true;
        QTest::newRow("0x12: pan and zoom") << 0x12 << true << false << true << true;
        QTest::newRow("0x14: tilt and zoom") << 0x14 << false << true << true << true;
        QTest::newRow("0: nothing to control") << 0 << false << false << false << false;
    }
    void capabilityShapesThePanel()
    {
        QFETCH(int, capability);
        QFETCH(bool, panEnabled);
        QFETCH(bool, tiltEnabled);
        QFETCH(bool, zoomShown);
        QFETCH(bool, shown);
        KyFECCDialog dialog;
        // Starting with every axis available means each row has to take something away from the
        // panel.
        openDialog(dialog, 0x16);
        QuickApplication::publishEvent(QuickEventNames::sigFeccSetCapability, Qt::AutoConnection, capability, 3, kUri);
        // The URI stays the same here, so the new participant number is what shows that the update
        // has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.operationWidget()->participantId(), 3, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.isVisible(), shown, kWaitMs);
        for (const char *name : {"btn_left", "btn_right"})
            QCOMPARE(button(dialog, name)->isEnabled(), panEnabled);
        for (const char *name : {"btn_up", "btn_down"})
            QCOMPARE(button(dialog, name)->isEnabled(), tiltEnabled);
        // Pan and tilt buttons keep their place when unavailable and are only disabled; the zoom
        // buttons are hidden instead.
        for (const char *name : {"btn_left", "btn_right", "btn_up", "btn_down"})
            QVERIFY(!button(dialog, name)->isHidden());
        // isHidden() looks at the button's own state; isVisible() would also be false whenever the
        // dialog is hidden, as it is for capability 0.
        for (const char *name : {"btn_zoomIn", "btn_zoomOut"})
            QCOMPARE(!button(dialog, name)->isHidden(), zoomShown);
    }

    void closeButtonAndUnknownOperation()
    {
        KyFECCDialog dialog;
        openDialog(dialog, 0x6);
        QSignalSpy closed(&dialog, &KyFECCDialog::closeRemoteCamera);
        mark();
        dialog.onFECCOperationOccurred(KyFECCButton::FeccNone);
        QVERIFY(sentSinceMark().isEmpty());
        // No movement is running, so closing hides the panel without sending a stop, unlike hiding
        // it during a held tilt.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!dialog.isVisible());
        QVERIFY(sentSinceMark().isEmpty());
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file.
KY_TEST_MAIN(TestKyFECC)
#include "tst_kyfecc.moc"
