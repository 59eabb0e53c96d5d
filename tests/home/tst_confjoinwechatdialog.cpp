// The messenger QR-code dialog (offscreen): the code fills its label, a grab of the dialog's card scans back to the
// link with zbarimg, long links take a larger symbol, and an empty link draws nothing.

#include "confjoinwechatdialog.h"
#include "kytest.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
constexpr int kModule = 10;
// Modules per side of a version 2 symbol.
constexpr int kVersion2Side = 25;

// What zbarimg reads from the picture, or an empty text.
QString scan(const QString &path)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
} // namespace

class TestConfJoinWechatDialog : public QObject
{
    Q_OBJECT

private slots:
    void codeFillsTheLabelAndScansBack_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("room link") << QStringLiteral("https://j.test/r/9001");
        QTest::newRow("long link") << QStringLiteral("https://j.test/r/9001/") + QString(120, QLatin1Char('x'));
        QTest::newRow("non-latin text") << QStringLiteral("https://j.test/r/9001?名=会议");
    }
    void codeFillsTheLabelAndScansBack()
    {
        QFETCH(QString, link);
        QWidget window;
        window.resize(800, 600);
        auto *dialog = new ConfJoinWechatDialog(&window);
        dialog->setUrl(link);
        QCOMPARE(dialog->url(), link);
        const QPixmap pixmap = dialog->form()->label_2->pixmap(Qt::ReturnByValue);
        QCOMPARE(pixmap.size(), QSize(120, 120));

        // The card's white gives the scanner its quiet zone.
        dialog->show();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("card.png"));
        QVERIFY(dialog->form()->trueWidget->grab().save(path));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
                 "zbarimg missing: run scripts/setup.sh");
        QCOMPARE(scan(path), link);
    }

    // Version 2 is the floor; longer texts grow the symbol, still drawn at ten pixels a module, and the same text
    // always gives the same picture.
    void symbolSizeFollowsTheText()
    {
        // Twenty bytes are all a version 2 symbol holds at level Q.
        const QImage small = ConfJoinWechatDialog::codeImage(QStringLiteral("https://j.test/9001"), kModule);
        QCOMPARE(small.width(), kVersion2Side * kModule);
        QCOMPARE(small.height(), small.width());
        QCOMPARE(small.pixelColor(0, 0), QColor(Qt::black)); // no quiet zone: the finder pattern starts at the edge
        QCOMPARE(ConfJoinWechatDialog::codeImage(QStringLiteral("https://j.test/9001"), kModule), small);
        QCOMPARE(ConfJoinWechatDialog::codeImage(QStringLiteral("https://j.test/r/9001"), kModule).width(),
                 (kVersion2Side + 4) * kModule);

        const QImage large = ConfJoinWechatDialog::codeImage(QString(200, QLatin1Char('a')), kModule);
        QVERIFY(large.width() > small.width());
        QCOMPARE(large.width() % kModule, 0);
        QVERIFY(((large.width() / kModule) - 17) % 4 == 0); // a real symbol side: 17 + 4 per version
    }

    // An empty text or one too long for any version leaves the label empty; a later link draws again.
    void nothingToEncodeLeavesNoPixmap()
    {
        ConfJoinWechatDialog dialog(nullptr);
        dialog.setUrl(QStringLiteral("https://j.test/r/9001"));
        QVERIFY(!dialog.form()->label_2->pixmap(Qt::ReturnByValue).isNull());
        dialog.setUrl(QString());
        QVERIFY(dialog.form()->label_2->pixmap(Qt::ReturnByValue).isNull());
        dialog.setUrl(QString(4000, QLatin1Char('a')));
        QVERIFY(dialog.form()->label_2->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(ConfJoinWechatDialog::codeImage(QString(4000, QLatin1Char('a')), kModule).isNull());
        dialog.setUrl(QStringLiteral("x"));
        QCOMPARE(dialog.form()->label_2->pixmap(Qt::ReturnByValue).size(), QSize(120, 120));
    }
};

KY_TEST_MAIN(TestConfJoinWechatDialog)
#include "tst_confjoinwechatdialog.moc"
