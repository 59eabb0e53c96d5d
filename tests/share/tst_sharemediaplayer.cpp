// The media-file player on the simulated SDK, whose media thread plays each captured file on the simulated clock
// (frozen here: a test moves it). Checked: what a switch of file asks of the SDK and when, non-ASCII paths reaching
// the SDK unchanged, the time texts, the end of a file by play mode, a change between video and audio, the rows
// (replace, delete all, a stale row), seeking and the volume by mouse, and closing.

#include "kyrendermanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sharemediapack.h"
#include "sharemediaplayer.h"
#include "simsdkfixture.h"
#include "videocell.h"
#include "zuzivezoaudiobackground.h"
#include "zuzivezomediaitem.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Short files so that a test can play one to its end with a step of the clock.
const char *kScenario = R"({"media": {
  "short.mp4": {"durationMs": 1000}, "short2.mp4": {"durationMs": 1000}, "short3.mp4": {"durationMs": 1000},
  "odd.bin": {"type": 1}, "broken.mp4": {"type": 0}
}})";

QList<int> actionsOf(const QSignalSpy &spy)
{
    QList<int> actions;
    for (const QList<QVariant> &args : spy)
        actions << args.first().value<ShareMediaPlayer::Action>();
    return actions;
}

template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
} // namespace

class TestShareMediaPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    int calls(const char *operation) const { return SimSdkFixture::count(m_control, QLatin1String(operation)); }
    QJsonObject last(const char *operation) const
    {
        return SimSdkFixture::lastArguments(m_control, QLatin1String(operation));
    }
    QString lastCapturedPath() const
    {
        return last("startContentCapture")
            .value(QStringLiteral("info"))
            .toObject()
            .value(QStringLiteral("name"))
            .toString();
    }
    void mediaEvent(int type, int position, int duration)
    {
        PyxaSDK::KyMediaFileEventArg arg;
        arg.positionMs = position;
        arg.durationMs = duration;
        QVERIFY(m_control->post([type, arg](PyxaSDK::IPyxaSDKCallbacks &cb) {
            cb.onShareMediaFileStatusChanged(static_cast<PyxaSDK::KyMediaFileEventType>(type), arg);
        }));
        QVERIFY(m_control->sync(5000));
        QCoreApplication::processEvents();
    }
    // The SDK's own opening events of the current file have arrived (duration known, playing).
    bool opened(ShareMediaPlayer &player, qint64 duration)
    {
        return QTest::qWaitFor([&] { return player.duration() == duration && player.playState() == 1; }, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        m_control->setClockSpeed(0);
        KyRenderManager::instance();
    }

    void init() { m_control->clearCallLog(); }

    // The first file: capture at once, the content share 500 ms later with the file's type, no action; the path
    // reaches the SDK byte for byte as the file system names it, on the switch and on a later restart.
    void firstFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("video") << QStringLiteral("clip.mp4") << 3;
        QTest::newRow("audio, non-ASCII name") << QStringLiteral("会议录音 – café.mp3") << 1;
    }

    void firstFile()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        ShareMediaPlayer player(false);
        QSignalSpy actions(&player, qOverload<ShareMediaPlayer::Action>(&ShareMediaPlayer::mediaAction));
        player.setMediaFiles({path(name), path(QStringLiteral("other.mp4"))});
        QCOMPARE(calls("startContentCapture"), 1);
        QCOMPARE(last("startContentCapture").value(QStringLiteral("type")).toInt(), 3);
        QCOMPARE(lastCapturedPath().toUtf8(), QFile::encodeName(path(name)));
        QCOMPARE(last("getMediaFileType").value(QStringLiteral("path")).toString(),
                 QDir::toNativeSeparators(path(name)));
        QCOMPARE(calls("startContentSharing"), 0);
        QTRY_COMPARE(calls("startContentSharing"), 1);
        const QJsonObject sharing = last("startContentSharing");
        QCOMPARE(sharing.value(QStringLiteral("mode")).toInt(), type);
        QCOMPARE(sharing.value(QStringLiteral("flag1")).toBool(), true);
        QCOMPARE(sharing.value(QStringLiteral("flag2")).toBool(), false);
        QVERIFY(actions.isEmpty());
        QCOMPARE(player.fileType(), type);
        QVERIFY(opened(player, 20000));

        // Stopped by the SDK, then resumed: the file starts again with the same bytes.
        PyxaSdkAdaptor::getInstance()->stopContentCapture();
        QTRY_COMPARE(player.playState(), 3);
        m_control->clearCallLog();
        player.resume();
        QCOMPARE(calls("startContentCapture"), 1);
        QCOMPARE(lastCapturedPath().toUtf8(), QFile::encodeName(path(name)));
        QCOMPARE(calls("resumeContentCapture"), 0);
        // Paused: resume asks the SDK to go on instead.
        player.pause();
        QTRY_COMPARE(player.playState(), 2);
        player.resume();
        QCOMPARE(calls("resumeContentCapture"), 1);
        QTRY_COMPARE(player.playState(), 1);
        QCOMPARE(calls("startContentCapture"), 1);
    }

    void timeTexts_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("one hour") << 3600000 << "01:00:00";
        QTest::newRow("just below") << 3599999 << "59:59";
        QTest::newRow("a minute and five") << 65000 << "01:05";
    }

    void timeTexts()
    {
        QFETCH(int, duration);
        QFETCH(QString, text);
        QCOMPARE(ShareMediaPlayer::timeText(duration), text);
        ShareMediaPlayer player(false);
        player.setMediaFiles({path(QStringLiteral("clip.mp4"))});
        QVERIFY(opened(player, 20000));
        player.show();
        mediaEvent(0, 0, duration);
        mediaEvent(5, 4000, duration);
        auto *label = child<QLabel>(&player, "timeLabel");
        QCOMPARE(label->text(),
                 QStringLiteral("<font color = #e5ffffff >00:04/</font><font color = #99ffffff >%1</font>").arg(text));
        QCOMPARE(label->width(), QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text()).width());
        QWidget *bar = child<QWidget>(&player, "timeAxis");
        const int knob = int(4000.f / float(duration) * float(bar->width() - 14));
        QCOMPARE(child<QWidget>(&player, "progressKnob")->x(), knob);
        QCOMPARE(bar->styleSheet(), ShareMediaPlayer::progressStyleSheet(double(float(knob) / float(bar->width())), 2));
    }

    // A progress report before any duration leaves the knob and the bar alone (no division by zero).
    void progressBeforeDuration()
    {
        ShareMediaPlayer player(false);
        player.show();
        QWidget *bar = child<QWidget>(&player, "timeAxis");
        const QString style = bar->styleSheet();
        mediaEvent(5, 1500, 0);
        QCOMPARE(child<QWidget>(&player, "progressKnob")->x(), 0);
        QCOMPARE(bar->styleSheet(), style);
        QVERIFY(child<QLabel>(&player, "timeLabel")->text().contains(QLatin1String("00:01/")));
    }

    // The SDK plays the current file to its end (on the simulated clock): what follows by play mode.
    void endOfFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("following"); // empty: nothing starts
        QTest::newRow("sequence: the next file") << 2 << 0 << "short2.mp4";
        QTest::newRow("loop one: the same file") << 1 << 0 << "short.mp4";
        QTest::newRow("sequence, last file: nothing") << 2 << 2 << "";
    }

    void endOfFile()
    {
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(QString, following);
        ShareMediaPlayer player(false);
        player.setMediaFiles({path("short.mp4"), path("short2.mp4"), path("short3.mp4")});
        player.playlist()->setPlaybackMode(mode);
        if (current != 0)
            player.playlist()->setCurrentMedia(player.playlist()->mediaAt(current));
        QVERIFY(opened(player, 1000));
        QTRY_VERIFY(calls("startContentSharing") > 0); // the share of the switch has started
        const int captures = calls("startContentCapture");
        m_control->advanceClock(1000);
        QTRY_COMPARE(player.playState(), 3); // the SDK's end: 5 at the duration, then 4
        QCOMPARE(child<QLabel>(&player, "timeLabel")->text(),
                 QStringLiteral("<font color = #e5ffffff >00:01/</font><font color = #99ffffff >00:01</font>"));
        if (following.isEmpty()) {
            QTest::qWait(2 * ShareMediaPlayer::kStartDelayMs);
            QCOMPARE(calls("startContentCapture"), captures);
            return;
        }
        QCOMPARE(calls("startContentCapture"), captures);
        QTRY_COMPARE(calls("startContentCapture"), captures + 1);
        QCOMPARE(lastCapturedPath(), path(following));
    }

    // Video, then audio: the type change is announced, the cell leaves the view for the record player, and the
    // content share is started twice with the audio mode. A pause then stops the record player's disc.
    void videoThenAudio()
    {
        ShareMediaPlayer player(false);
        player.show();
        QSignalSpy actions(&player, qOverload<ShareMediaPlayer::Action, ShareMediaPlayer::KyMediaFileType>(
                                        &ShareMediaPlayer::mediaAction));
        player.setMediaFiles({path("clip.mp4"), path("song.mp3")});
        KyVideoCell *cell = player.videoCell();
        QVERIFY(cell);
        QVERIFY(cell->isVisibleTo(&player));
        QVERIFY(!player.audioBackground()->isVisibleTo(&player));
        QTRY_COMPARE(calls("startContentSharing"), 1);
        m_control->clearCallLog();

        child<QPushButton>(&player, "nextBtn")->pressed();
        QCOMPARE(actionsOf(actions), QList<int>{ShareMediaPlayer::TypeChanged});
        QCOMPARE(actions.first().at(1).value<ShareMediaPlayer::KyMediaFileType>(),
                 PyxaSDK::KyMediaFileType_AUDIO_VIDEO);
        QCOMPARE(calls("stopContentCapture"), 1);
        QVERIFY(!player.videoCell());
        QVERIFY(!cell->parent());
        QVERIFY(player.audioBackground()->isVisibleTo(&player));
        QTRY_COMPARE(calls("startContentSharing"), 2);
        for (const QJsonObject &sharing : SimSdkFixture::arguments(m_control, QStringLiteral("startContentSharing")))
            QCOMPARE(sharing.value(QStringLiteral("mode")).toInt(), 1);

        QVERIFY(opened(player, 20000));
        QVERIFY(player.audioBackground()->isPlaying());
        player.pause();
        QTRY_VERIFY(!player.audioBackground()->isPlaying());
        QVERIFY(!child<QPushButton>(&player, "playBtn")->property("showsPause").toBool());
    }

    // A video followed by a file that cannot be played empties the list as delete-all does: capture stops and
    // stays stopped; neither the unplayable file nor a new share reaches the SDK.
    void unplayableAfterVideoStopsEverything()
    {
        ShareMediaPlayer player(false);
        player.setMediaFiles({path("clip.mp4"), path("broken.mp4")});
        QTRY_COMPARE(calls("startContentSharing"), 1);
        m_control->clearCallLog();

        child<QPushButton>(&player, "nextBtn")->pressed();
        QVERIFY(player.mediaFiles().isEmpty());
        QVERIFY(player.mediaItems().isEmpty());
        QVERIFY(calls("stopContentCapture") >= 1);
        QCOMPARE(calls("startContentCapture"), 0);
        QCOMPARE(child<QLabel>(&player, "playListInfoLabel")->text(), QStringLiteral("0个本地文件"));
        QTest::qWait(700); // past the 500 ms of a share that would have been scheduled
        QCOMPARE(calls("startContentSharing"), 0);
        QCOMPARE(calls("startContentCapture"), 0);

        // The next file is a first file again: it captures and shares with its own type.
        player.setMediaFiles({path("song.mp3")});
        QCOMPARE(calls("startContentCapture"), 1);
        QCOMPARE(lastCapturedPath(), path("song.mp3"));
        QTRY_COMPARE(calls("startContentSharing"), 1);
        QCOMPARE(last("startContentSharing").value(QStringLiteral("mode")).toInt(), 1);
    }

    void replaceAndDelete()
    {
        ShareMediaPlayer player(false);
        player.setMediaFiles({path("a.mp4"), path("b.mp4")});
        player.replaceMediaFiles({path("c.mp3"), path("d.mp4"), path("e.mp4")});
        QCOMPARE(player.mediaFiles(), (QStringList{path("c.mp3"), path("d.mp4"), path("e.mp4")}));
        QCOMPARE(player.currentIndex(), 0);
        QCOMPARE(player.mediaItems().size(), 3);
        QCOMPARE(player.mediaItems().first()->state(), 2);
        QCOMPARE(lastCapturedPath(), path("c.mp3"));
        QCOMPARE(child<QLabel>(&player, "playListInfoLabel")->text(), QStringLiteral("5个本地文件"));

        // A row that is no longer in the list deletes nothing and moves nothing on.
        ZuZivezoMediaItem stale(QStringLiteral("gone.mp4"));
        const int captures = calls("startContentCapture");
        player.onDeleteMedia(&stale);
        QCOMPARE(player.mediaFiles().size(), 3);
        QCOMPARE(calls("startContentCapture"), captures);

        // Deleting a row that is not current still moves playback on first.
        QTest::mousePress(player.mediaItems().at(2)->findChild<QPushButton *>(QStringLiteral("clearBtn")),
                          Qt::LeftButton);
        QCOMPARE(player.mediaFiles(), (QStringList{path("c.mp3"), path("d.mp4")}));
        QCOMPARE(lastCapturedPath(), path("d.mp4"));

        const int stops = calls("stopContentCapture");
        child<QPushButton>(&player, "deleteBtn")->click();
        QCOMPARE(child<QLabel>(&player, "playListInfoLabel")->text(), QStringLiteral("0个本地文件"));
        QCOMPARE(calls("stopContentCapture"), stops + 1);
        QVERIFY(player.mediaItems().isEmpty());
        QVERIFY(player.mediaFiles().isEmpty());
        QVERIFY(!child<QPushButton>(&player, "playBtn")->isEnabled());
    }

    void seekingByMouse()
    {
        ShareMediaPlayer player(false);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        player.setMediaFiles({path("clip.mp4")});
        QVERIFY(opened(player, 20000));
        QWidget *axis = child<QWidget>(&player, "timeAxisContainer");
        QWidget *bar = child<QWidget>(&player, "timeAxis");
        QWidget *knob = child<QWidget>(&player, "progressKnob");
        const int y = bar->geometry().center().y();
        auto at = [&](int x) { return player.mapFromGlobal(axis->mapToGlobal(QPoint(x, y))); };

        QTest::mousePress(&player, Qt::LeftButton, {}, at(3));
        QCOMPARE(player.dragMode(), int(ShareMediaPlayer::DragProgress));
        QCOMPARE(knob->x(), -4);
        QCOMPARE(calls("seekContentCapture"), 0);
        QTest::mouseRelease(&player, Qt::LeftButton, {}, at(3));
        QCOMPARE(calls("seekContentCapture"), 1);
        QCOMPARE(last("seekContentCapture").value(QStringLiteral("positionMs")).toInt(), 0);

        QTest::mousePress(&player, Qt::LeftButton, {}, at(bar->width() / 2));
        QMouseEvent move(QEvent::MouseMove, at(bar->width() + 50), axis->mapToGlobal(QPoint(bar->width() + 50, y)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&player, &move);
        QCOMPARE(knob->x(), bar->width() - knob->width());
        QTest::mouseRelease(&player, Qt::LeftButton, {}, at(bar->width() + 50));
        QCOMPARE(last("seekContentCapture").value(QStringLiteral("positionMs")).toInt(), 20000);
        QCOMPARE(player.dragMode(), int(ShareMediaPlayer::DragNone));
    }

    void volumeByMouse()
    {
        ShareMediaPlayer player(false);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        QWidget *container = child<QWidget>(&player, "volumeAxisContainer");
        QWidget *slider = child<QWidget>(&player, "volumeSlider");
        auto *mic = child<QPushButton>(&player, "micBtn");
        // The slider's centre under x 48 puts it at 42 of the 72-wide bar: 42 / 60 = 0.7, the high level.
        QTest::mousePress(&player, Qt::LeftButton, {}, player.mapFromGlobal(container->mapToGlobal(QPoint(48, 11))));
        QTest::mouseRelease(&player, Qt::LeftButton, {}, player.mapFromGlobal(container->mapToGlobal(QPoint(48, 11))));
        QCOMPARE(slider->x(), 42);
        QCOMPARE(player.volume(), 0.7f);
        QCOMPARE(player.volumeLevel(), 0);
        QVERIFY(mic->styleSheet().contains(QLatin1String(":/icons/mic_high.png")));
        QVERIFY(qAbs(last("adjustContentVolume").value(QStringLiteral("volume")).toDouble() - 0.7) < 1e-6);

        mic->click();
        QVERIFY(player.isMuted());
        QCOMPARE(slider->x(), 0);
        QCOMPARE(last("adjustContentVolume").value(QStringLiteral("volume")).toDouble(), 0.0);
        QVERIFY(mic->styleSheet().contains(QLatin1String(":/icons/mic_mute.png")));
        mic->click();
        QVERIFY(!player.isMuted());
        QCOMPARE(slider->x(), 42);
        QCOMPARE(player.volume(), 0.7f);
        QVERIFY(qAbs(last("adjustContentVolume").value(QStringLiteral("volume")).toDouble() - 0.7) < 1e-6);
        QVERIFY(mic->styleSheet().contains(QLatin1String(":/icons/mic_high.png")));
    }

    // Close reports Close and then stops the capture; the owner deletes the player later.
    void closing()
    {
        QPointer<ShareMediaPlayer> player = new ShareMediaPlayer(false);
        player->setMediaFiles({path("clip.mp4")});
        player->show();
        QList<QString> order;
        connect(player.data(), qOverload<ShareMediaPlayer::Action>(&ShareMediaPlayer::mediaAction), this,
                [&](ShareMediaPlayer::Action action) {
                    order << QStringLiteral("action%1 stops:%2").arg(action).arg(calls("stopContentCapture"));
                    player->deleteLater();
                });
        const int stops = calls("stopContentCapture");
        child<QPushButton>(player, "closeBtn")->click();
        QCOMPARE(order, QList<QString>{QStringLiteral("action4 stops:%1").arg(stops)});
        QCOMPARE(calls("stopContentCapture"), stops + 1);
        QTRY_VERIFY(player.isNull());
    }
};

KY_TEST_MAIN(TestShareMediaPlayer)
#include "tst_sharemediaplayer.moc"
