// The media player's playlist row (three looks, delete button while hovered, delete on press) and the record-player
// picture frame by frame: the arm swings one degree a frame towards the disc while playing and out to -30 while not,
// the disc turns only while playing.

#include "kyresourcemanager.h"
#include "kytest.h"
#include "zuzivezoaudiobackground.h"
#include "zuzivezomediaitem.h"

#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestShareMediaWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(KyResourceManager::registerResource(QStringLiteral("ZuZivezo.rcc"))); }

    void rowLooks_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("left");
        QTest::newRow("normal") << 0 << "clip.mp4"
                                << "#e5ffffff"
                                << "#171a1e" << 16;
        QTest::newRow("hovered") << 1 << "clip.mp4"
                                 << "#cc53bbff"
                                 << "#0affffff" << 16;
        QTest::newRow("current") << 2 << "· clip.mp4"
                                 << "#53bbff"
                                 << "#14ffffff" << 12;
    }

    void rowLooks()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QString, background);
        QFETCH(int, left);
        ZuZivezoMediaItem item(QStringLiteral("clip.mp4"));
        QCOMPARE(item.size(), QSize(220, 36));
        item.setState(state);
        auto *title = item.findChild<QLabel *>(QStringLiteral("titleLabel"));
        QCOMPARE(title->text(), text);
        QVERIFY(title->styleSheet().contains(colour));
        QVERIFY(item.findChild<QWidget *>(QStringLiteral("contentWidget"))->styleSheet().contains(background));
        QCOMPARE(item.findChild<QLayout *>(QStringLiteral("contentHorizontalLayout"))->contentsMargins().left(), left);
        // Unknown states are stored and change nothing.
        item.setState(7);
        QCOMPARE(item.state(), 7);
        QCOMPARE(title->text(), text);
    }

    void rowHoverAndDelete()
    {
        ZuZivezoMediaItem item(QStringLiteral("song.mp3"));
        item.show();
        auto *clear = item.findChild<QPushButton *>(QStringLiteral("clearBtn"));
        QVERIFY(!clear->isVisible());
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&item, &enter);
        QCOMPARE(item.state(), 1);
        QVERIFY(clear->isVisible());
        QApplication::sendEvent(&item, &leave);
        QCOMPARE(item.state(), 0);
        QVERIFY(!clear->isVisible());
        // The current row keeps its look under the mouse and still offers the delete button.
        item.setState(2);
        QApplication::sendEvent(&item, &enter);
        QCOMPARE(item.state(), 2);
        QVERIFY(clear->isVisible());
        QSignalSpy deleted(&item, &ZuZivezoMediaItem::deleteMedia);
        QTest::mousePress(clear, Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().first().value<ZuZivezoMediaItem *>(), &item);
        QTest::mouseRelease(clear, Qt::LeftButton);
    }

    // Paused after playing: the disc stops where it is and the arm is out at -30 after 30 frames (450 ms at 15 ms a
    // frame) and stays there; playing again brings it back and the disc goes on.
    void recordPlayerFrames()
    {
        ZuZivezoAudioBackground picture;
        picture.resize(740, 540);
        QImage frame(picture.size(), QImage::Format_ARGB32);
        auto render = [&](int frames) {
            for (int i = 0; i < frames; ++i)
                picture.render(&frame);
        };
        render(10);
        QCOMPARE(picture.armAngle(), 0);
        QCOMPARE(picture.discAngle(), 10);
        picture.setPlaying(false);
        int frames = 0;
        while (picture.armAngle() > -30 && frames < 100) {
            render(1);
            ++frames;
        }
        QCOMPARE(frames, 30);
        QVERIFY(frames * ZuZivezoAudioBackground::kFrameMs <= 450);
        render(5);
        QCOMPARE(picture.armAngle(), -30);
        QCOMPARE(picture.discAngle(), 10);
        picture.setPlaying(true);
        render(30);
        QCOMPARE(picture.armAngle(), 0);
        QCOMPARE(picture.discAngle(), 40);
        // The picture is drawn: the disc covers the middle, the caption is white on the background.
        QVERIFY(frame.pixelColor(370, 200) != frame.pixelColor(5, 5));
    }
};

KY_TEST_MAIN(TestShareMediaWidgets)
#include "tst_sharemediawidgets.moc"
