// The echo-canceller dump switch: where it says the dumps go, and when confirming asks for the dump.

#include "acestatisticsdialog.h"
#include "kytest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

class TestACEStatisticsDialog : public QObject
{
    Q_OBJECT

private slots:
    void noticeNamesTheDumpFolder()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("data"));
        ACEStatisticsDialog dialog(root);
        // A frameless dialog, which a window manager keeps above the window it belongs to.
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QCOMPARE(int(dialog.windowFlags() & ~Qt::WindowFlags(Qt::WindowType_Mask)), 0x2800);
        auto *notice = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(!notice->isEnabled());
        const QStringList lines = notice->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines.at(2).endsWith(root + QStringLiteral("/AEDumper）")), qPrintable(lines.at(2)));
    }

    // Off: nothing; on: every confirmation asks again; the close button never asks. Each press closes the dialog.
    void confirmAsksOnlyWithTheSwitchOn()
    {
        ACEStatisticsDialog dialog(QStringLiteral("/tmp"));
        QSignalSpy enable(&dialog, &ACEStatisticsDialog::sigEnableAudioDump);
        auto *sure = dialog.findChild<QPushButton *>(QStringLiteral("sureButton"));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"));
        auto *close = dialog.findChild<QPushButton *>(QStringLiteral("closeButton"));
        QVERIFY(!box->isChecked());
        const auto press = [&dialog](QPushButton *button) {
            dialog.show();
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        };
        press(sure);
        QCOMPARE(enable.count(), 0);
        box->setChecked(true);
        press(sure);
        press(sure);
        QCOMPARE(enable.count(), 2);
        press(close);
        QCOMPARE(enable.count(), 2);
        QVERIFY(box->isChecked());
    }
};

KY_TEST_MAIN(TestACEStatisticsDialog)
#include "tst_acestatisticsdialog.moc"
