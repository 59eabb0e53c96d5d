// The breakout-group notices: one notice for an entry whose administrator right follows within the second, the
// later right changes, the return to the main meeting, the group name kept as plain text in the rich message, and
// the administrator's close choice against the simulated SDK's call log (offscreen).

#include "grouphandler.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
// Longer than the 1000 ms entry delay, for the cases where nothing may follow it.
constexpr int kPastEntryMs = 1500;

PyxaSDK::KyConfGroupInfo group(int type, bool admin, const QString &name)
{
    PyxaSDK::KyConfGroupInfo info;
    info.groupType = type;
    info.isGroupAdmin = admin;
    info.groupId = name.toUtf8().toBase64().toStdString();
    return info;
}

QString message(KyDialog *dialog)
{
    auto *label = dialog ? dialog->findChild<QLabel *>(QStringLiteral("lb_msg_p1")) : nullptr;
    return label ? label->text() : QString();
}

QStringList buttons(KyDialog *dialog)
{
    QStringList titles;
    if (dialog) {
        for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>())
            titles << button->title();
    }
    return titles;
}

// The notices on screen: group notices are top-level dialogs.
int noticesShown()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<KyDialog *>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}
} // namespace

class TestGroupHandler : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanup()
    {
        // Notices of a finished case go with their handler; let the deferred deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(noticesShown(), 0);
    }

    void entryWithAdministratorRightGivesOneNotice()
    {
        GroupHandler handler;
        QSignalSpy type(&handler, &GroupHandler::groupTypeChanged);
        QSignalSpy leader(&handler, &GroupHandler::groupLeaderChanged);
        handler.onGroupInfo(group(1, false, QStringLiteral("第一组")));
        QVERIFY(handler.isInGroup());
        QCOMPARE(handler.groupName(), QStringLiteral("第一组"));
        QCOMPARE(type.count(), 1);
        QCOMPARE(type.first().first().toInt(), 1);
        QVERIFY(!handler.notice());

        handler.onGroupInfo(group(1, true, QStringLiteral("第一组")));
        QCOMPARE(leader.count(), 1);
        QVERIFY(leader.first().first().toBool());
        KyDialog *notice = handler.notice();
        QVERIFY(notice);
        QVERIFY(message(notice).contains(QStringLiteral("分组管理员")));
        QVERIFY(message(notice).contains(QStringLiteral("第一组")));
        QCOMPARE(buttons(notice), QStringList{QStringLiteral("知道了")});
        QCOMPARE(notice->windowTitle(), QStringLiteral("分组讨论"));
        QCOMPARE(notice->height(), 200);

        // The entry delay has nothing left to announce.
        QTest::qWait(kPastEntryMs);
        QCOMPARE(handler.notice(), notice);
        QCOMPARE(noticesShown(), 1);
    }

    void entryWithoutRightIsAnnouncedAfterASecond()
    {
        GroupHandler handler;
        handler.onGroupInfo(group(2, false, QStringLiteral("第二组")));
        QVERIFY(!handler.notice());
        QTRY_VERIFY_WITH_TIMEOUT(handler.notice(), kWaitMs);
        QCOMPARE(message(handler.notice()), QStringLiteral("您已加入“\u2068第二组\u2069”"));
        QCOMPARE(buttons(handler.notice()), QStringList{QStringLiteral("知道了（%1s）")});

        // Type 2 never announces a right change; the same entry again shows nothing either.
        KyDialog *entered = handler.notice();
        QSignalSpy leader(&handler, &GroupHandler::groupLeaderChanged);
        handler.onGroupInfo(group(2, true, QStringLiteral("第二组")));
        handler.onGroupInfo(group(2, false, QStringLiteral("第二组")));
        QCOMPARE(leader.count(), 0);
        QCOMPARE(handler.notice(), entered);
    }

    void laterRightChangesAndReturn()
    {
        GroupHandler handler;
        QSignalSpy type(&handler, &GroupHandler::groupTypeChanged);
        handler.onGroupInfo(group(1, false, QStringLiteral("A")));
        QTRY_VERIFY_WITH_TIMEOUT(handler.notice(), kWaitMs);

        handler.onGroupInfo(group(1, true, QStringLiteral("A")));
        QCOMPARE(message(handler.notice()), QStringLiteral("您已被主持人授予“\u2068A\u2069”分组管理员的权限"));
        handler.onGroupInfo(group(1, false, QStringLiteral("A")));
        QCOMPARE(message(handler.notice()), QStringLiteral("您已被主持人取消“\u2068A\u2069”分组管理员的权限"));
        QCOMPARE(noticesShown(), 1);

        handler.onGroupInfo(group(0, false, QString()));
        QVERIFY(!handler.isInGroup());
        QVERIFY(handler.groupName().isEmpty());
        QCOMPARE(type.last().first().toInt(), 0);
        QCOMPARE(message(handler.notice()), QStringLiteral("分组讨论结束，您已返回主会议"));
    }

    // Back in the main meeting before the entry was announced: only the return is shown.
    void returnBeforeTheEntryNotice()
    {
        GroupHandler handler;
        handler.onGroupInfo(group(1, false, QStringLiteral("B")));
        handler.onGroupInfo(group(0, false, QString()));
        KyDialog *left = handler.notice();
        QCOMPARE(message(left), QStringLiteral("分组讨论结束，您已返回主会议"));
        QTest::qWait(kPastEntryMs);
        QCOMPARE(handler.notice(), left);
    }

    // The host's name goes into the rich message as plain characters; the message's own colour markup stays.
    void groupNameIsEscaped()
    {
        GroupHandler handler;
        const QString name = QStringLiteral("<img src=\"x\">&<b>");
        handler.onGroupInfo(group(1, false, name));
        handler.onGroupInfo(group(1, true, name));
        auto *label = handler.notice()->findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY(label->text().contains(name.toHtmlEscaped()));
        QVERIFY(!label->text().contains(QLatin1String("<img")));
        QVERIFY(label->text().contains(QLatin1String("<font color=\"#3876FF\">")));
    }

    void closeWithoutRightCloses()
    {
        GroupHandler handler;
        handler.onGroupInfo(group(1, false, QStringLiteral("C")));
        QVERIFY(handler.leaveGroupOnClose());
        QVERIFY(!handler.notice());
    }

    // The administrator's close is held back; "小组返回主会议" ends the group with the connected call's id and number,
    // taken from the last connected call-state record.
    void closeChoiceEndsTheGroup()
    {
        m_control->clearCallLog();
        GroupHandler handler;
        handler.setCallIds(QStringLiteral("set-id"), QStringLiteral("set-number"));
        PyxaSdkAdaptor::KyCallStateInfo connected;
        connected.callState = 0;
        connected.number = "9200001";
        connected.meetingId = "sim-9200001-1";
        PyxaSdkAdaptor::KyCallStateInfo connecting = connected;
        connecting.callState = 2;
        connecting.meetingId = "other";
        emit PyxaSdkAdaptor::getInstance()->sigConfStateChanged(connected);
        emit PyxaSdkAdaptor::getInstance()->sigConfStateChanged(connecting);

        handler.onGroupInfo(group(1, true, QStringLiteral("D")));
        QVERIFY(!handler.leaveGroupOnClose());
        KyDialog *notice = handler.notice();
        QCOMPARE(message(notice), QStringLiteral("确定结束分组讨论返回主会议？"));
        QCOMPARE(buttons(notice), (QStringList{QStringLiteral("取消"), QStringLiteral("小组返回主会议"),
                                               QStringLiteral("本人离开会议")}));
        notice->findChildren<KyDialogButton *>().at(1)->click();
        QVERIFY(m_control->waitForOperation("endGroup", 1, kWaitMs));
        const QJsonObject ended = SimSdkFixture::lastArguments(m_control, QStringLiteral("endGroup"));
        QCOMPARE(ended.value("callId").toString(), QStringLiteral("sim-9200001-1"));
        QCOMPARE(ended.value("number").toString(), QStringLiteral("9200001"));
    }

    void closeChoiceLeavesAlone()
    {
        m_control->clearCallLog();
        GroupHandler handler;
        QSignalSpy leave(&handler, &GroupHandler::sigGroupLeaveMeeting);
        handler.onGroupInfo(group(1, true, QStringLiteral("E")));
        QVERIFY(!handler.leaveGroupOnClose());
        handler.notice()->findChildren<KyDialogButton *>().at(2)->click();
        QCOMPARE(leave.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!handler.notice(), kWaitMs);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("endGroup")), 0);
    }
};

KY_TEST_MAIN(TestGroupHandler)
#include "tst_grouphandler.moc"
