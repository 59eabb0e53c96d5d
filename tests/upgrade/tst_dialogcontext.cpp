// The upgrade controller's entry points of the home window: the tip's answer arrives queued on the GUI thread with
// the value of the moment it is delivered, a download starts only when needed and not forced, and signing out
// forgets the download flags.

#include "dialogcontext.h"
#include "kytest.h"

#include <QSignalSpy>

class TestDialogContext : public QObject
{
    Q_OBJECT

    DialogContext *context() const { return DialogContext::instance(); }

private slots:
    void init()
    {
        context()->onLogout();
        context()->onUpgradeDownloadResult(1, QString());
        context()->isForceUpgrade = false;
    }

    void tipsAnswerIsQueued()
    {
        QSignalSpy answers(context(), &DialogContext::sigNeedTipsVisible);
        context()->checkNeedUpdateTipsAsync();
        // Not from within the call: a caller connects after asking and still hears the answer.
        QCOMPARE(answers.count(), 0);
        QVERIFY(answers.wait(5000));
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(0).toBool(), false);
    }

    void download_data()
    {
        QTest::addColumn<bool>("need");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("starts");
        QTest::newRow("needed") << true << false << true;
        QTest::newRow("not needed") << false << false << false;
        QTest::newRow("forced upgrade") << true << true << false;
    }

    void download()
    {
        QFETCH(bool, need);
        QFETCH(bool, forced);
        QFETCH(bool, starts);
        context()->isForceUpgrade = forced;
        context()->beginDownloadAction(need, true);
        QCOMPARE(context()->isDownloading(), starts);
        context()->isUserStartDownload = true;
        context()->isDialogDownload = true;
        context()->onLogout();
        QCOMPARE(context()->isDownloading(), starts);
        context()->onUpgradeDownloadResult(1, QString());
        QVERIFY(!context()->isDownloading());
        QVERIFY(!context()->isUserStartDownload);
        QVERIFY(!context()->isDialogDownload);
    }

    void homeWindowCalls()
    {
        const int before = context()->detailDialogRequests();
        context()->showDetailUpgradeDialog();
        QCOMPARE(context()->detailDialogRequests(), before + 1);
        context()->upgradeCheck(2);
        QCOMPARE(context()->checkType(), UpgradeCheckFromTypeAuto);
        context()->setMeetingWindowShowState(true);
        QVERIFY(context()->meetingWindowShown());
        context()->setMeetingWindowShowState(false);
        QVERIFY(!context()->meetingWindowShown());
    }
};

KY_TEST_MAIN(TestDialogContext)
#include "tst_dialogcontext.moc"
