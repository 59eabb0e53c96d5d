// The meeting reminder against the signed-in demo account of the simulated SDK: its texts, the join request that
// leaves it up, and the details page (a loopback page in a real browser) that replaces it and ends both when closed.

#include "h5loadwidget.h"
#include "kyuilanguage.h"
#include "h5manager.h"
#include "homesimkit.h"
#include "kyclientschemes.h"
#include "kylogcapture.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "logmessage.h"
#include "modalrunner.h"
#include "pyxasimcontrol.h"
#include "schedulemeetingdialog.h"

#include "baselabel.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// An upper bound and not a delay: the waits that take it end as soon as their condition holds.
constexpr int kTimeoutMs = 20000;

// Q_CONSTRUCTOR_FUNCTION runs this during static initialisation, before main creates the
// application object. QtWebEngine takes custom URL schemes only that early, so a call from
// initTestCase would come too late.
void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

qint64 localMs(int hour, int minute)
{
    // Built from local time, so the expected "09:05-10:00" holds in whatever time zone the test
    // runs.
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch();
}

// Only the schedule id varies between callers. The start at 9:05 shows that hours and minutes are
// padded to two digits, and the "&" in the title that it reaches the label unchanged.
PyxaSDK::KyScheduleMeetingInfo meeting(const char *scheduleId)
{
    PyxaSDK::KyScheduleMeetingInfo info;
    info.startTime = localMs(9, 5);
    info.endTime = localMs(10, 0);
    info.title = "周会 & review";
    info.meetingNumber = "9200001";
    info.scheduleId = scheduleId;
    info.initiator = "张三";
    return info;
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

QString labelText(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}
} // namespace

class TestScheduleMeetingDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    KyTestPageServer m_server;
    QString m_language = QStringLiteral("zh_CN");
    QWidget m_anchor;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The reader looks at m_language on each call, so a test switches the language by
        // assigning the member.
        KyUiLanguage::setReader([this] { return m_language; });
        m_server.setPage(QStringLiteral("/detail.html"),
                         "<!DOCTYPE html><html><head><title>detail</title></head><body>detail</body></html>");
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        PyxaSim::IPyxaSimControl *control =
            HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kTimeoutMs);
        QVERIFY(control);
        // The details address of the server configuration (index 6) is the loopback page.
        QStringList texts;
        // Fourteen entries, each a quoted empty JSON string. Entry 6 is then overwritten with the
        // quoted page address, so the joined array has six empty strings, the address and seven
        // more empty strings.
        for (int i = 0; i < 14; ++i)
            texts << QStringLiteral("\"\"");
        texts[6] = QStringLiteral("\"%1\"").arg(m_server.url(QStringLiteral("/detail.html")));
        std::string error;
        const QByteArray scenario = "{\"server\":{\"serverConfig\":[" + texts.join(QLatin1Char(',')).toUtf8() + "]}}";
        QVERIFY2(control->loadScenario(scenario.constData(), &error), error.c_str());
        // The spy is connected before the request goes out, and wait() runs the event loop until
        // the configuration arrives. The scenario has to be loaded by then, as it supplies that
        // answer.
        QSignalSpy server(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigServerConfig);
        PyxaSdkAdaptor::getInstance()->getServerConfig();
        QVERIFY(server.wait(kTimeoutMs));
        // detailsReplaceTheReminder builds the expected address from this key and searches the log
        // for it, so it must be present before the tests run.
        QVERIFY(!PyxaSdkAdaptor::getInstance()->getSecurityKey().isEmpty());
        KyLog::setSink(&KyLogCapture::captureLine);
        H5Manager::getInstance()->init();
        m_anchor.resize(960, 640);
        m_anchor.show();
    }

    void cleanupTestCase() { KyLog::setSink(nullptr); }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("fixedJoinWidth");
        QTest::newRow("Chinese") << "zh_CN" << false;
        QTest::newRow("English") << "en_US" << true;
    }

    // Local clock times, the title, the initiator after its label; only English fixes the join button's width.
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(bool, fixedJoinWidth);
        m_language = language;
        ScheduleMeetingDialog dialog(meeting("sch-1"), &m_anchor);
        // The language matters while the dialog is constructed. It is set back before the first
        // check, because a failing QCOMPARE returns at once and would leave en_US to the following
        // tests.
        m_language = QStringLiteral("zh_CN");
        // The expected texts are the same Chinese ones in both rows; the button width is what
        // differs by language.
        QCOMPARE(labelText(&dialog, "time_label"), QStringLiteral("09:05-10:00"));
        QCOMPARE(labelText(&dialog, "title_label"), QStringLiteral("周会 & review"));
        QCOMPARE(labelText(&dialog, "host_label"), QStringLiteral("发起人:张三"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("会议提醒"));
        QVERIFY(!dialog.isVisible());
        QPushButton *join = button(&dialog, "join_button");
        QVERIFY(join);
        // A fixed width means that minimum and maximum are both 100. In the Chinese row the
        // minimum is 88, so the expression is false, as expected there.
        QCOMPARE(join->minimumWidth() == 100 && join->maximumWidth() == 100, fixedJoinWidth);
        if (!fixedJoinWidth)
            QCOMPARE(join->minimumWidth(), 88);
        QVERIFY(!dialog.isDetailsOpen());
    }

    // Join asks for the meeting and leaves the reminder up; the close button ends it, announced once.
    void joinThenClose()
    {
        // Nothing here deletes the dialog: it goes away by itself after closing, and the QPointer
        // turning null shows it.
        QPointer<ScheduleMeetingDialog> dialog = new ScheduleMeetingDialog(meeting("sch-1"), &m_anchor);
        QSignalSpy starts(dialog.data(), &ScheduleMeetingDialog::sigmeetingStart);
        QSignalSpy closes(dialog.data(), &ScheduleMeetingDialog::sigScheduleDialogClose);
        bool stayed = false;
        ModalWatcher watcher([&](QWidget *modal) {
            QCOMPARE(modal, dialog.data());
            button(modal, "join_button")->click();
            // Read between the two clicks, since the close button ends the dialog and visibility
            // would tell nothing afterwards.
            stayed = modal->isVisible();
            button(modal, "close_button")->click();
        });
        dialog->showOn(&m_anchor);
        QVERIFY(watcher.seen);
        QVERIFY(stayed);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.first(), (QVariantList{QStringLiteral("9200001"), QStringLiteral("sch-1")}));
        QCOMPARE(closes.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kTimeoutMs);
    }

    // The details replace the reminder: the details page of the meeting loads (the key logged masked), a newer
    // notification reloads it, and closing it ends both, announced once.
    void detailsReplaceTheReminder()
    {
        QPointer<ScheduleMeetingDialog> dialog = new ScheduleMeetingDialog(meeting("sch-1"), &m_anchor);
        QSignalSpy closes(dialog.data(), &ScheduleMeetingDialog::sigScheduleDialogClose);
        ModalWatcher watcher([](QWidget *modal) { button(modal, "detail_button")->click(); });
        dialog->showOn(&m_anchor);
        // The reminder is hidden but must stay alive: it still holds the details window, takes the
        // newer meeting and announces the close.
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->isDetailsOpen());
        QPointer<H5LoadWidget> details = dialog->detailWindow();
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QCOMPARE(details->parentWidget(), &m_anchor);

        const QString key = PyxaSdkAdaptor::getInstance()->getSecurityKey();
        // The address is escaped because "?" and "." have a meaning in a pattern. The random
        // number stays a capture group: "&random=4321&locale=zh_CN&id=sch-1" captures "4321". The
        // final "$" lets nothing follow the id.
        const QRegularExpression address(
            QRegularExpression::escape(m_server.url(QStringLiteral("/detail.html")) +
                                       QStringLiteral("?userInEnterprise=false&version=3.3.0&securityKey=") + key) +
            QStringLiteral("&random=(\\d+)&locale=zh_CN&id=sch-1$"));
        QRegularExpressionMatch match;
        // The page loads asynchronously, so the address is polled. The assignment inside the
        // condition keeps the successful match for the range check below.
        QTRY_VERIFY_WITH_TIMEOUT((match = address.match(details->webView()->url().toString())).hasMatch(), kTimeoutMs);
        // Both bounds belong to the range: 1000 and 10998 pass, 999 and 10999 fail.
        QVERIFY(match.captured(1).toInt() >= 1000 && match.captured(1).toInt() <= 10998);
        QTRY_COMPARE_WITH_TIMEOUT(details->webView()->title(), QStringLiteral("detail"), kTimeoutMs);
        const QStringList logged =
            KyLogCapture::lines().filter(QStringLiteral("ScheduleMeetingDialog::on_detail_button_clicked"));
        // One click gives one line, which also makes first() valid below.
        QCOMPARE(logged.size(), 1);
        QVERIFY(!logged.first().contains(key));

        // The same details window has to follow the new id, and the reload must not count as a
        // close.
        dialog->updateMeetingInfo(meeting("sch-2"));
        QTRY_VERIFY_WITH_TIMEOUT(details->webView()->url().toString().endsWith(QStringLiteral("&id=sch-2")),
                                 kTimeoutMs);
        QCOMPARE(closes.count(), 0);

        details->closeClick();
        QCOMPARE(closes.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() && details.isNull(), kTimeoutMs);
        // Counted again after both objects are gone, so a second announcement during their
        // destruction would show.
        QCOMPARE(closes.count(), 1);
    }
};

KY_TEST_MAIN(TestScheduleMeetingDialog)
#include "tst_schedulemeetingdialog_x11.moc"
