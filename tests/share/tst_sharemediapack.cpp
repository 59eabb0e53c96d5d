// The media player's playlist and play-mode menu: next and previous by mode, the order of the signals when files are
// added, removal by mode (a removed current file hands over to the mode's choice), clear without a change of file,
// and the menu's rows, choice and deletion on every hide.

#include "kymenuitem.h"
#include "kytest.h"
#include "sharemediapack.h"
#include "zuzivezomenu.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QStringList kFiles{QStringLiteral("/m/a.mp4"), QStringLiteral("/m/b.mp3"), QStringLiteral("/m/c.mp4")};

// Every signal of the playlist in the order it came, as "change:<path>", "list:<next><previous>", "added:<i>:<name>".
class Recorder : public QObject
{
public:
    explicit Recorder(ShareMediaPack *pack)
    {
        connect(pack, &ShareMediaPack::mediaChange, this, [this](const QString &m) { log << "change:" + m; });
        connect(pack, &ShareMediaPack::mediaListChange, this,
                [this](bool n, bool p) { log << QStringLiteral("list:%1%2").arg(int(n)).arg(int(p)); });
        connect(pack, &ShareMediaPack::mediaAdded, this,
                [this](int i, const QString &name) { log << QStringLiteral("added:%1:%2").arg(i).arg(name); });
    }
    QStringList log;
};

void fill(ShareMediaPack &pack, int mode, int current)
{
    pack.addMedia(kFiles);
    pack.setPlaybackMode(mode);
    if (current >= 0)
        pack.setCurrentMedia(kFiles.at(current));
}
} // namespace

class TestShareMediaPack : public QObject
{
    Q_OBJECT

private slots:
    void addingToAnEmptyListMakesTheFirstCurrent()
    {
        ShareMediaPack pack;
        Recorder recorder(&pack);
        pack.addMedia({});
        QVERIFY(recorder.log.isEmpty());
        pack.addMedia(kFiles.mid(0, 2));
        QCOMPARE(recorder.log,
                 (QStringList{"added:0:a.mp4", "added:1:b.mp3", "change:/m/a.mp4", "list:10", "list:10"}));
        // Adding while a file is current keeps it: no change of file.
        recorder.log.clear();
        pack.addMedia({kFiles.at(2)});
        QCOMPARE(recorder.log, (QStringList{"added:2:c.mp4", "list:10"}));
        QCOMPARE(pack.currentMedia(), kFiles.at(0));
    }

    // Next and previous of each mode; -1 as current means none. Random answers are checked for membership only.
    void neighbours_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("sequence, middle") << 2 << 1 << kFiles.at(2) << kFiles.at(0);
        QTest::newRow("sequence, last") << 2 << 2 << QString() << kFiles.at(1);
        QTest::newRow("sequence, first") << 2 << 0 << kFiles.at(1) << QString();
        QTest::newRow("unknown mode is sequence") << 0 << 2 << QString() << kFiles.at(1);
        QTest::newRow("loop one") << 1 << 1 << kFiles.at(1) << kFiles.at(1);
        QTest::newRow("loop all, first") << 3 << 0 << kFiles.at(1) << kFiles.at(2);
        QTest::newRow("loop all, last") << 3 << 2 << kFiles.at(0) << kFiles.at(1);
        QTest::newRow("random") << 4 << 1 << QStringLiteral("any") << QStringLiteral("any");
    }

    void neighbours()
    {
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        ShareMediaPack pack;
        fill(pack, mode, current);
        if (next == QLatin1String("any")) {
            for (int i = 0; i < 20; ++i) {
                QVERIFY(kFiles.contains(pack.nextMedia()));
                QVERIFY(kFiles.contains(pack.previousMedia()));
            }
            return;
        }
        QCOMPARE(pack.nextMedia(), next);
        QCOMPARE(pack.previousMedia(), previous);
        Recorder recorder(&pack);
        pack.next();
        // next() moves only where there is a next file; in loop-one mode it announces the same file again.
        QCOMPARE(recorder.log.isEmpty(), next.isEmpty());
        if (!next.isEmpty())
            QCOMPARE(recorder.log.first(), "change:" + next);
    }

    void noCurrentFile()
    {
        ShareMediaPack pack;
        pack.addMedia(kFiles);
        pack.clear();
        QCOMPARE(pack.count(), 0);
        QCOMPARE(pack.currentIndex(), -1);
        pack.addMedia(kFiles);
        pack.setCurrentMedia(QString());
        pack.setPlaybackMode(3);
        QCOMPARE(pack.nextMedia(), kFiles.at(0)); // loop all starts at the first file
        QCOMPARE(pack.previousMedia(), QString());
        pack.setPlaybackMode(2);
        QCOMPARE(pack.nextMedia(), QString());
    }

    // Removing the current file: who becomes current by mode, and what is announced.
    void removeCurrent_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("after");
        QTest::newRow("sequence, middle: the next") << 2 << 1 << kFiles.at(2);
        QTest::newRow("sequence, last: none") << 2 << 2 << QString();
        QTest::newRow("loop all, last: the first") << 3 << 2 << kFiles.at(0);
        QTest::newRow("loop one: none") << 1 << 0 << QString();
    }

    void removeCurrent()
    {
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(QString, after);
        ShareMediaPack pack;
        fill(pack, mode, current);
        Recorder recorder(&pack);
        pack.removeMedia(current);
        QCOMPARE(pack.count(), 2);
        QCOMPARE(pack.currentMedia(), after);
        QCOMPARE(recorder.log.first(), "change:" + after);
        QCOMPARE(recorder.log.size(), 2);
    }

    void removeOthers()
    {
        ShareMediaPack pack;
        fill(pack, 2, 1);
        Recorder recorder(&pack);
        pack.removeMedia(2);
        QCOMPARE(recorder.log, QStringList{"list:01"});
        QCOMPARE(pack.currentMedia(), kFiles.at(1));
        pack.removeMedia(5);  // past the end
        pack.removeMedia(-5); // read as the first
        QCOMPARE(pack.count(), 1);
        QCOMPARE(pack.mediaAt(0), kFiles.at(1));
        recorder.log.clear();
        pack.removeMedia(0); // the last one
        QCOMPARE(recorder.log, (QStringList{"change:", "list:00"}));
        QCOMPARE(pack.count(), 0);

        pack.addMedia({kFiles.at(0), kFiles.at(0)});
        QCOMPARE(pack.currentIndex(), 0); // the first of equal paths counts
        recorder.log.clear();
        pack.clear();
        QCOMPARE(recorder.log, QStringList{"list:00"}); // no change of file
        QVERIFY(pack.currentMedia().isNull());
    }

    void randomRemovalKeepsAListedFile()
    {
        ShareMediaPack pack;
        fill(pack, 4, 0);
        pack.removeMedia(0);
        QVERIFY(kFiles.mid(1).contains(pack.currentMedia()));
    }

    void menu()
    {
        QWidget parent;
        QPointer<ZuZivezoMenu> menu = new ZuZivezoMenu(3, &parent);
        QVERIFY(menu->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(menu->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        QVERIFY(menu->testAttribute(Qt::WA_TranslucentBackground));
        QList<int> order;
        for (KyMenuItem *item : menu->findChildren<KyMenuItem *>())
            order << item->objectName().mid(8).toInt();
        QCOMPARE(order, (QList<int>{2, 1, 3, 4}));
        QSignalSpy chosen(menu.data(), &ZuZivezoMenu::playModeChanged);
        menu->popup(QPoint(10, 10));
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu->findChild<KyMenuItem *>(QStringLiteral("playMode4")), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().value<ShareMediaPack::PlaybackMode>(), ShareMediaPack::Random);
        QTRY_VERIFY(menu.isNull());

        // Dismissed without a choice: nothing is reported and the menu goes all the same.
        menu = new ZuZivezoMenu(2, &parent);
        QSignalSpy none(menu.data(), &ZuZivezoMenu::playModeChanged);
        menu->popup(QPoint(10, 10));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QTRY_VERIFY(menu.isNull());
        QCOMPARE(none.count(), 0);
    }
};

KY_TEST_MAIN(TestShareMediaPack)
#include "tst_sharemediapack.moc"
