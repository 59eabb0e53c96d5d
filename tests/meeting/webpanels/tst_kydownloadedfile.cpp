// Where downloaded files go: the name a suggested name becomes, and replacing a file the user chose, which keeps
// both files when the new one cannot be put in place. Real files in a temporary folder.

#include "kydownloadedfile.h"
#include "kytest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestKyDownloadedFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void safeFileName_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "report.pdf" << "https://s.invalid/f/1" << "report.pdf";
        QTest::newRow("quoted") << "\"report.pdf\"" << "https://s.invalid/f/1" << "report.pdf";
        QTest::newRow("up and out") << "../../x.sh" << "https://s.invalid/f/1" << "x.sh";
        QTest::newRow("backslashes") << "..\\..\\x.bat" << "https://s.invalid/f/1" << "x.bat";
        QTest::newRow("absolute") << "/etc/passwd" << "https://s.invalid/f/1" << "passwd";
        QTest::newRow("only dots") << ".." << "https://s.invalid/f/list.xlsx?t=1" << "list.xlsx";
        QTest::newRow("empty") << "" << "https://s.invalid/f/a%20b.txt" << "a b.txt";
        QTest::newRow("nothing usable") << "" << "https://s.invalid/" << "download";
        // A leading ":" would make it a resource path to QFile; a NUL would cut what is written short of what is
        // shown.
        QTest::newRow("resource path") << ":x" << "https://s.invalid/f/1" << "_x";
        QTest::newRow("NUL in the name") << QStringLiteral("a\u0000b.txt") << "https://s.invalid/f/1" << "a_b.txt";
    }

    void safeFileName()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(KyDownloadedFile::safeFileName(suggested, url), expected);
    }

    // Moved and copied over an existing file: the content arrives, the moved source is gone, the copied one stays.
    void replaceFile_data()
    {
        QTest::addColumn<bool>("keepSource");
        QTest::newRow("move") << false;
        QTest::newRow("copy") << true;
    }

    void replaceFile()
    {
        QFETCH(bool, keepSource);
        const QString source = m_dir.filePath(QStringLiteral("download.tmp"));
        const QString target = m_dir.filePath(QStringLiteral("chosen.txt"));
        writeFile(source, "new");
        writeFile(target, "old");
        QVERIFY(QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::ExeOwner));
        QVERIFY(KyDownloadedFile::replaceFile(source, target, keepSource));
        QCOMPARE(readFile(target), QByteArray("new"));
        QCOMPARE(QFile::exists(source), keepSource);
        QVERIFY(!(QFile::permissions(target) & QFileDevice::ExeOwner));
    }

    // A folder the new content cannot be written into: nothing is lost.
    void failedReplaceKeepsBothFiles()
    {
        const QString locked = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        const QString source = m_dir.filePath(QStringLiteral("download2.tmp"));
        const QString target = locked + QStringLiteral("/chosen.txt");
        writeFile(source, "new");
        writeFile(target, "old");
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(locked).isWritable() || QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) {
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("running as a user who writes into read-only folders");
        }
        QVERIFY(!KyDownloadedFile::replaceFile(source, target, false));
        QCOMPARE(readFile(target), QByteArray("old"));
        QCOMPARE(readFile(source), QByteArray("new"));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

KY_TEST_MAIN(TestKyDownloadedFile)
#include "tst_kydownloadedfile.moc"
