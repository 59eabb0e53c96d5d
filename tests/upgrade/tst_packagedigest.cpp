// The package digest read while a download arrives: the followed file written in parts, replaced, shrunk, rewritten
// out of order under the reader, or missing, always answers the digest of the file as it ends; answers to requests
// made before a new start are dropped.

#include "kytest.h"
#include "packagedigest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString sha256Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool writeAt(const QString &path, qint64 offset, const QByteArray &data, bool truncate = false)
{
    QFile file(path);
    if (!file.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite))
        return false;
    return file.seek(offset) && file.write(data) == data.size();
}

QByteArray part(char fill, int size)
{
    QByteArray bytes(size, fill);
    for (int i = 0; i < size; i += 97)
        bytes[i] = char(i);
    return bytes;
}

// Waits for the digest's answers so far; the follows before them have run by then (one thread, in order).
QString finished(PackageDigest &digest, const QString &path, const QString &expected)
{
    QString answer = QStringLiteral("<none>");
    digest.finish(
        path, [expected](const QString &computed) { return computed == expected; },
        [&answer](const QString &computed) { answer = computed; });
    if (!QTest::qWaitFor([&digest] { return !digest.isBusy(); }, 10000))
        return QStringLiteral("<timeout>");
    return answer;
}
} // namespace

class TestPackageDigest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Each case writes a first part, lets the digest follow it, then changes the file as given and ends it.
    void answersTheFileAsItEnds_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("appended") << "append";
        QTest::newRow("replaced by a new file") << "replace";
        QTest::newRow("shrunk and written again") << "shrink";
        QTest::newRow("read part rewritten") << "rewrite";
        QTest::newRow("nothing more") << "none";
    }
    void answersTheFileAsItEnds()
    {
        QFETCH(QString, change);
        const QString path = m_dir.filePath(QStringLiteral("package-%1.run").arg(change));
        PackageDigest digest;
        digest.start(path);
        const QByteArray first = part('a', 3 * 1024 * 1024 + 5);
        QVERIFY(writeAt(path, 0, first, true));
        digest.follow(path);
        digest.follow(path);
        QByteArray whole = first;
        if (change == QLatin1String("append")) {
            whole += part('b', 700000);
            QVERIFY(writeAt(path, first.size(), whole.mid(first.size())));
        } else if (change == QLatin1String("replace")) {
            QVERIFY(QFile::remove(path));
            whole = part('c', first.size() + 10);
            QVERIFY(writeAt(path, 0, whole, true));
        } else if (change == QLatin1String("shrink")) {
            whole = part('d', 1000);
            QVERIFY(writeAt(path, 0, whole, true));
        } else if (change == QLatin1String("rewrite")) {
            // A downloader filling ranges out of order: bytes already read change afterwards.
            whole.replace(10, 4, "XXXX");
            QVERIFY(writeAt(path, 10, "XXXX"));
        }
        QCOMPARE(finished(digest, path, sha256Of(whole)), sha256Of(whole));
        // The next download of the same name starts afresh.
        digest.start(path);
        QVERIFY(writeAt(path, 0, "new", true));
        digest.follow(path);
        QCOMPARE(finished(digest, path, sha256Of("new")), sha256Of("new"));
    }

    void missingFileIsAnError()
    {
        PackageDigest digest;
        const QString path = m_dir.filePath(QStringLiteral("absent.run"));
        digest.start(path);
        digest.follow(path);
        QCOMPARE(finished(digest, path, sha256Of("x")), QStringLiteral("error"));
    }

    void wholeReadsTheFileAndANewStartDropsOldAnswers()
    {
        const QString path = m_dir.filePath(QStringLiteral("whole.run"));
        const QByteArray bytes = part('w', 2 * 1024 * 1024);
        QVERIFY(writeAt(path, 0, bytes, true));
        PackageDigest digest;
        QStringList answers;
        digest.whole(path, [&answers](const QString &computed) { answers << computed; });
        QVERIFY(digest.isBusy());
        QTRY_VERIFY(!digest.isBusy());
        QCOMPARE(answers, QStringList{sha256Of(bytes)});

        digest.whole(path, [&answers](const QString &computed) { answers << computed; });
        digest.cancel();
        QVERIFY(!digest.isBusy());
        digest.whole(path, [&answers](const QString &computed) { answers << QStringLiteral("again ") + computed; });
        QTRY_VERIFY(!digest.isBusy());
        QCOMPARE(answers, (QStringList{sha256Of(bytes), QStringLiteral("again ") + sha256Of(bytes)}));
    }
};

KY_TEST_MAIN(TestPackageDigest)
#include "tst_packagedigest.moc"
