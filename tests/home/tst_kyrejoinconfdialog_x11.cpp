// The rejoin question on a real X screen: with the window flags it adds (0x12) it is still an ordinary top-level
// window, centred in the screen's available area, and it stays open on Escape; so is the first-call guide with the
// home window's flags (0x812).

#include "firstvideodialog.h"
#include "kyrejoinconfdialog.h"
#include "kytest.h"

#include <QPushButton>
#include <QScreen>
#include <QWindow>

class TestKyRejoinConfDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void ordinaryTopLevelCentred()
    {
        KyRejoinConfDialog dialog;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint expected =
            available.topLeft() + QPoint((available.width() - 430) / 2, (available.height() - 156) / 2);
        if (qEnvironmentVariableIsSet("KY_TEST_SCREEN_1040")) {
            QCOMPARE(available, QRect(0, 0, 1920, 1040));
            QCOMPARE(expected, QPoint(745, 442));
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.isWindow());
        QVERIFY(dialog.windowHandle());
        QTRY_COMPARE(dialog.frameGeometry().topLeft(), expected);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The flags the home window gives the first-call guide (frameless with the bits 0x12).
    void firstVideoGuideWithHomeFlags()
    {
        FirstVideoDialog dialog;
        dialog.setWindowFlags(Qt::WindowFlags(0x812));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.isWindow());
        QVERIFY(dialog.windowHandle()->isTopLevel());
    }
};

KY_TEST_MAIN(TestKyRejoinConfDialogX11)
#include "tst_kyrejoinconfdialog_x11.moc"
