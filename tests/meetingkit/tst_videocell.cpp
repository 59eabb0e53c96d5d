// The video cell's background machine (offscreen): the requesting text and its 3000 ms end, the local picture 500 ms
// after the camera starts, the phone-call text, and delayed steps that must not reach the next occupant of a cell
// recycled and reused; suspended records, the name tag of the local preview, recycling, and the save action through
// a replaced dialog.

#include "annotation.h"
#include "audionameview.h"
#include "cellstate.h"
#include "kytest.h"
#include "kyvideocoverproxywidget.h"
#include "kyvideorenderwidget.h"
#include "videocell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QResource>
#include <QTemporaryDir>

#include <memory>

namespace {

PyxaSDK::KyVideoStreamInfo record(const char *callUri, int videoState, const char *name = "Alice")
{
    PyxaSDK::KyVideoStreamInfo info;
    info.callUri = callUri;
    info.displayName = name;
    info.sourceId = callUri;
    info.videoState = videoState;
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    return info;
}

PyxaSDK::KyVideoStreamInfo localRecord(int videoState)
{
    PyxaSDK::KyVideoStreamInfo info = record("me@pc", videoState, "Me");
    info.sourceId = VideoCell::kLocalPreviewId;
    info.streamFlags = 8;
    return info;
}

} // namespace

class TestVideoCell : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    VideoCell *m_cell = nullptr;

    QLabel *stateText() const { return m_cell->cellState()->findChild<QLabel *>(QStringLiteral("lb_video_state")); }
    QLabel *stateIcon() const
    {
        return m_cell->cellState()->findChild<QLabel *>(QStringLiteral("lb_video_state_icon"));
    }
    bool textShown() const { return !stateText()->isHidden(); }

private slots:
    void initTestCase() { QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc"); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(640, 360);
        m_cell = new VideoCell(m_window.get(), false);
        m_cell->setGeometry(0, 0, 640, 360);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void requestingTextEndsAfterThreeSecondsAndKeepsTheAvatar()
    {
        m_cell->setVideoInfo(record("bob@pc", 2));
        QVERIFY(textShown());
        QCOMPARE(stateText()->text(), QStringLiteral("视频请求中..."));
        // A second record in state 2 leaves the text as it is; the first record's time ends it.
        QTest::qWait(1000);
        m_cell->setVideoInfo(record("bob@pc", 2));
        QVERIFY(textShown());
        QTRY_VERIFY_WITH_TIMEOUT(!textShown(), 10000);
        QVERIFY(!m_cell->isVideoShown());
        QVERIFY(!m_cell->cellState()->isHidden());
        QVERIFY(m_cell->renderWidget()->isHidden());
    }

    void localCameraShowsItsPictureHalfASecondLater()
    {
        m_cell->setVideoInfo(localRecord(1));
        QVERIFY(!m_cell->isVideoShown());
        m_cell->setVideoInfo(localRecord(5));
        QVERIFY(!m_cell->isVideoShown());
        QTRY_VERIFY_WITH_TIMEOUT(m_cell->isVideoShown(), 3000);
        QVERIFY(!m_cell->renderWidget()->isHidden());

        // A participant whose video flows shows it at once, unless the background is forced.
        m_cell->setVideoInfo(record("bob@pc", 5));
        QVERIFY(m_cell->isVideoShown());
        m_cell->setBackgroundForced(true);
        QVERIFY(!m_cell->isVideoShown());
        m_cell->setVideoInfo(record("bob@pc", 5));
        QVERIFY(!m_cell->isVideoShown());
        m_cell->setBackgroundForced(false);
        QVERIFY(m_cell->isVideoShown());
    }

    void phoneCallTextFollowsTheMicrophone()
    {
        PyxaSDK::KyVideoStreamInfo info = record("bob@pc", 1);
        info.audioStatus = 5;
        info.audioMute = true;
        m_cell->setVideoInfo(info);
        QVERIFY(textShown());
        QVERIFY(!stateIcon()->isHidden());
        QCOMPARE(stateText()->text(), QStringLiteral("正在接听手机电话"));
        info.audioMute = false;
        m_cell->setVideoInfo(info);
        QVERIFY(!textShown());
        QVERIFY(stateIcon()->isHidden());
    }

    void anotherContentSourceShowsTheContentRequest()
    {
        PyxaSDK::KyVideoStreamInfo content = record("share1@pc", 5);
        content.isContent = true;
        m_cell->setVideoInfo(content);
        content.callUri = "share2@pc";
        m_cell->setVideoInfo(content);
        QVERIFY(textShown());
        QCOMPARE(stateText()->text(), QStringLiteral("共享内容请求中..."));
        content.callUri = "share3@pc";
        content.videoState = 7;
        m_cell->setVideoInfo(content);
        QCOMPARE(stateText()->text(), QStringLiteral("正在共享音频文件"));
    }

    void aRecycledCellIsNotShownByTheShotOfItsFormerStream()
    {
        m_cell->setVideoInfo(localRecord(1));
        m_cell->setVideoInfo(localRecord(5));
        const quint64 before = m_cell->generation();
        m_cell->setRecycle(true);
        QVERIFY(m_cell->generation() != before);
        QVERIFY(!m_cell->parent());
        QVERIFY(m_cell->isHidden());
        // Reused at once for a participant whose video is requested.
        m_cell->setRecycle(false);
        m_cell->setParent(m_window.get());
        m_cell->setVideoInfo(record("carol@pc", 2, "Carol"));
        m_cell->show();
        QTest::qWait(1000);
        QVERIFY(!m_cell->isVideoShown());
        QVERIFY(m_cell->renderWidget()->isHidden());
    }

    // A pooled cell carries no overlays until a stream reaches it; bound while shown, its background shows the
    // avatar and its name tag the participant; given back and bound again, it keeps the same overlays.
    void overlaysAreBuiltWhenTheCellIsFirstBound()
    {
        VideoCell pooled(nullptr, false);
        QVERIFY(pooled.coverProxy()->findChildren<AudioNameView *>().isEmpty());
        QVERIFY(pooled.coverProxy()->findChildren<CellState *>().isEmpty());
        pooled.setRecycle(true);
        QVERIFY(pooled.coverProxy()->findChildren<CellState *>().isEmpty());

        m_cell->setVideoInfo(record("bob@pc", 1, "Bob"));
        QCOMPARE(m_cell->coverProxy()->findChildren<AudioNameView *>().size(), 1);
        QCOMPARE(m_cell->coverProxy()->findChildren<CellState *>().size(), 1);
        QVERIFY(!m_cell->cellState()->isHidden());
        QVERIFY(m_cell->nameView()->isHidden());
        m_cell->setNameVisible(true);
        QVERIFY(!m_cell->nameView()->isHidden());
        QVERIFY(m_cell->nameView()->findChild<QLabel *>(QStringLiteral("lb_name"))->text().startsWith("B"));

        AudioNameView *name = m_cell->nameView();
        m_cell->setRecycle(true);
        m_cell->setRecycle(false);
        m_cell->setParent(m_window.get());
        m_cell->setVideoInfo(record("carol@pc", 1, "Carol"));
        QCOMPARE(m_cell->nameView(), name);
        QCOMPARE(m_cell->coverProxy()->findChildren<AudioNameView *>().size(), 1);
    }

    // Given back, the tag goes with the hidden proxy; taken again, it shows with the cell only when asked for first.
    void recycledTagShowsOnlyWhenAskedFor_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked for before the cell shows") << true;
        QTest::newRow("not asked for") << false;
    }

    void recycledTagShowsOnlyWhenAskedFor()
    {
        QFETCH(bool, asked);
        m_cell->setVideoInfo(record("bob@pc", 5, "Bob"));
        m_cell->setNameVisible(true);
        auto *tag = m_cell->coverProxy()->findChild<AudioNameView *>();
        QVERIFY(tag && tag->isVisible());
        m_cell->recycleInPlace();
        QVERIFY(!tag->isVisible());
        m_cell->setRecycle(false);
        m_cell->setVideoInfo(record("carol@pc", 5, "Carol"));
        if (asked)
            m_cell->setNameVisible(true);
        m_cell->show();
        QVERIFY(m_cell->coverProxy()->isVisible());
        QCOMPARE(tag->isVisible(), asked);
    }

    void suspendedRecordsApplyTheLastOnResume()
    {
        m_cell->suspendUpdates();
        m_cell->setVideoInfo(record("bob@pc", 2, "Bob"));
        m_cell->setVideoInfo(localRecord(1));
        QVERIFY(m_cell->isLocalPreview());
        QCOMPARE(QString::fromUtf8(m_cell->videoStreamInfo().displayName.data), QStringLiteral("Me"));
        QVERIFY(m_cell->sourceId().isEmpty());
        m_cell->resumeUpdates();
        QCOMPARE(m_cell->sourceId(), QStringLiteral("LocalPreviewID"));
        // The local preview hides its name tag until somebody sets its visibility.
        QVERIFY(m_cell->nameView()->isHidden());
        m_cell->setNameVisible(true);
        m_cell->setVideoInfo(localRecord(1));
        QVERIFY(!m_cell->nameView()->isHidden());
    }

    // The dialog starts in the pictures folder, or the download folder (made when missing) when there is none.
    void saveActionWritesThroughTheReplacedDialog_data()
    {
        QTest::addColumn<bool>("picturesExist");
        QTest::newRow("pictures folder") << true;
        QTest::newRow("no pictures folder") << false;
    }

    void saveActionWritesThroughTheReplacedDialog()
    {
        QFETCH(bool, picturesExist);
        QTemporaryDir dir;
        const QString pictures = dir.filePath(QStringLiteral("pictures"));
        const QString downloads = dir.filePath(QStringLiteral("missing/downloads"));
        if (picturesExist)
            QVERIFY(QDir().mkpath(pictures));
        const QString userDirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs");
        QFile file(userDirs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("XDG_PICTURES_DIR=\"" + QFile::encodeName(pictures) + "\"\nXDG_DOWNLOAD_DIR=\"" +
                   QFile::encodeName(downloads) + "\"\n");
        file.close();
        QString asked;
        QString offered;
        VideoCell::setSaveFileNameFunction([&](QWidget *, const QString &, const QString &start, const QString &) {
            asked = start;
            offered = dir.filePath(QStringLiteral("saved.png"));
            return offered;
        });
        PyxaSDK::KyVideoStreamInfo content = record("share@pc", 5);
        content.isContent = true;
        m_cell->setVideoInfo(content);
        // Annotation on: a content cell creates its overlay.
        QWidget toolBar;
        m_cell->setAnnotationState(&toolBar, true, false);
        QVERIFY(m_cell->annotationOverlay());
        emit m_cell->annotationOverlay()->sigAnnotationRecvContentAction(AnnotationAction::Save);
        VideoCell::setSaveFileNameFunction(nullptr);
        QFile::remove(userDirs);
        QCOMPARE(asked, picturesExist ? pictures : downloads);
        QVERIFY(QFileInfo(asked).isDir());
        QVERIFY(QFileInfo::exists(offered));
        QVERIFY(!m_cell->annotationOverlay()->isToolBarHidden());

        m_cell->setRecycle(true);
        QVERIFY(!m_cell->annotationOverlay());
    }
};

KY_TEST_MAIN(TestVideoCell)
#include "tst_videocell.moc"
