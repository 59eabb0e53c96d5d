// The start page's two invitation dialogs on the real clipboard (offscreen): what the text dialog copies for each
// "joinMeetingSetting", which rows it shows, how it sizes, how it shortens the link on screen, and that one click
// copies, closes and signals once.

#include "confjoinlinkdialog.h"
#include "confjointextdialog.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"

#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Doubles as the full list of section names the table below draws on: the first gives the link
// rows, the second the terminal and password rows, the third the telephone rows.
const QString kAll = QStringLiteral("showMeetingCopyUrl,showMeetingPyxaInviteUrl,showMeetingPhoneInviteUrl");
const QString kLink = QStringLiteral("https://meet.example.invalid/j/9100001");

// A configuration answer of the service carrying the invitation sections.
void serviceSendsJoinSetting(const QString &value)
{
    // The setting sits one level down, under "ui", as one comma-separated string. The answer goes
    // straight to the shared presenter, so the value outlasts the test that sent it; a test that
    // depends on it sends its own before building the dialog.
    const QJsonObject ui{{QStringLiteral("joinMeetingSetting"), value}};
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Only the link and the password vary. The fixed name, room number and telephone texts reappear
// literally in the expected strings of copiedInvitation_data, so change both together.
void fill(ConfJoinTextDialog &dialog, const QString &link, const QString &password)
{
    dialog.setInvitation(QStringLiteral("Zhang San"), link, QStringLiteral("9100001"), password,
                         QStringLiteral("+86 10 5555 0100"), QStringLiteral("9100001#"),
                         QStringLiteral("400-555-0100"));
}
} // namespace

class TestConfJoinDialogs : public QObject
{
    Q_OBJECT

private slots:
    void copiedInvitation_data()
    {
        // Each row pairs a setting and a password with the exact clipboard text, the object names
        // of the labels that must be hidden, and whether the layouts are pinned to their size
        // hint.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("fixedSize");

        // The line breaks belong to the pieces: head and link end with a blank line, terminal ends
        // bare, password and phone bring their own leading breaks. Leaving a piece out therefore
        // needs no other change; head + phone, for example, has four LFs in a row.
        const QString head = QStringLiteral("Zhang San 邀请您参加视频会议\n\n");
        const QString link = QStringLiteral("客户端入会链接：\n") + kLink + QStringLiteral("\n\n");
        const QString terminal = QStringLiteral("硬件终端入会：\n拨打云会议室号：9100001");
        const QString password = QStringLiteral("\n入会密码：246810");
        const QString phone =
            QStringLiteral("\n\n电话语音入会：\n点击拨打号码：+86 10 5555 0100\n按语音提示输入：9100001#\n"
                           "或拨打：400-555-0100\n");
        const QStringList phoneRows{"lb_title_phone", "lb_link_number", "lb_pstn", "lb_voice"};
        const QStringList allRows = QStringList{"lb_title3", "lb_11", "lb_title4", "lb_21", "lb_22"} + phoneRows;

        QTest::newRow("all sections, 13 lines and a final LF")
            << kAll << "246810" << head + link + terminal + password + phone << QStringList() << false;
        // The fixed size is expected when the telephone section is absent or stands alone;
        // telephone rows beside another section expect the default constraint.
        QTest::newRow("no telephone: fixed size, ends at the password")
            << "showMeetingCopyUrl,showMeetingPyxaInviteUrl"
            << "246810" << head + link + terminal + password << phoneRows << true;
        QTest::newRow("no password: line 8 dropped, lb_22 hidden")
            << kAll << "" << head + link + terminal + phone << QStringList{"lb_22"} << false;
        QTest::newRow("empty setting: the inviter line only") << ""
                                                              << "246810" << head << allRows << true;
        QTest::newRow("telephone only") << "showMeetingPhoneInviteUrl"
                                        << "246810" << head + phone
                                        << QStringList{"lb_title3", "lb_11", "lb_title4", "lb_21", "lb_22"} << true;
        // The unknown name "extra" must change nothing.
        QTest::newRow("terminal and telephone, no link")
            << "showMeetingPyxaInviteUrl,showMeetingPhoneInviteUrl,extra"
            << "246810" << head + terminal + password + phone << QStringList{"lb_title3", "lb_11"} << false;
    }

    void copiedInvitation()
    {
        QFETCH(QString, setting);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        QFETCH(QStringList, hidden);
        QFETCH(bool, fixedSize);

        serviceSendsJoinSetting(setting);
        QWidget window;
        window.resize(1000, 800);
        window.show();
        // The window owns the dialog and deletes it at the end of the test, so it stays valid for
        // the checks after it closes.
        auto *dialog = new ConfJoinTextDialog(&window);
        fill(*dialog, kLink, password);
        dialog->show();
        QVERIFY(dialog->isVisible());
        // Checks both directions: a listed label must be hidden and an unlisted one must not be.
        // isHidden() reports the label's own state, whatever its ancestors show.
        for (QLabel *label : dialog->findChild<QWidget *>(QStringLiteral("widgetlink"))->findChildren<QLabel *>()) {
            QCOMPARE(label->isHidden(), hidden.contains(label->objectName()));
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        const QLayout::SizeConstraint constraint = fixedSize ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
        QCOMPARE(dialog->layout()->sizeConstraint(), constraint);
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("trueWidget"))->layout()->sizeConstraint(), constraint);

        // A known text first, so that an invitation left by an earlier row cannot satisfy the
        // comparison.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QSignalSpy copied(dialog, &ConfJoinTextDialog::sigCopyText);
        dialog->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), expected);
        // Since the clipboard equals the expected text, this rules out CRs there too.
        QVERIFY(!expected.contains(QLatin1Char('\r')));
        QCOMPARE(copied.count(), 1);
        QVERIFY(!dialog->isVisible());
    }

    // The dialog shows a link shortened to 308 px in its label's font; the clipboard gets it whole.
    void longLinkIsElidedOnScreenOnly()
    {
        serviceSendsJoinSetting(kAll);
        QWidget window;
        window.show();
        ConfJoinTextDialog dialog(&window);
        // 38 + 7 + 120 = 165 characters, meant to overrun the label's width.
        const QString link = kLink + QStringLiteral("?token=") + QString(120, QLatin1Char('x'));
        fill(dialog, link, QString());
        dialog.show();
        const QLabel *shown = dialog.findChild<QLabel *>(QStringLiteral("lb_11"));
        // Precondition: a link that already fitted would never be shortened, and the checks below
        // would prove nothing.
        QVERIFY(shown->fontMetrics().horizontalAdvance(link) > ConfJoinTextDialog::kLinkWidth);
        QVERIFY(shown->text() != link);
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= ConfJoinTextDialog::kLinkWidth);
        dialog.copyButton()->click();
        // Compares whole lines, so a shortened link in the copied text would not match.
        QVERIFY(QApplication::clipboard()->text().split(QLatin1Char('\n')).contains(link));
    }

    // The link dialog copies its label's whole text, closes and signals once; closing otherwise says nothing.
    void linkDialogCopiesTheWholeLabel()
    {
        QWidget window;
        window.show();
        ConfJoinLinkDialog dialog(&window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("入会链接邀请"));
        // The spy spans both closings, so its count is cumulative: 0 after bt_close, 1 after the
        // copy button.
        QSignalSpy closed(&dialog, &ConfJoinLinkDialog::sigCloseDialog);
        dialog.setLink(kLink);
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closed.count(), 0);
        // Shown again without another setLink(), so the label must keep its text across a close.
        dialog.show();
        dialog.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), kLink);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!dialog.isVisible());
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc output is included below, after the definition
// it needs.
KY_TEST_MAIN(TestConfJoinDialogs)
#include "tst_confjoindialogs.moc"
