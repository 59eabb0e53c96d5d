// The video cell's state overlay and name tag: avatar sizes and the state row under it, avatar reloads, the
// microphone capsule level (clamped), and the name eliding to the cell's width. Pictures and the style sheet
// come from the meeting kit's resource pack beside the test.

#include "audionameview.h"
#include "cellstate.h"
#include "kyimageview.h"
#include "kytest.h"

#include <QFrame>
#include <QLabel>
#include <QResource>

class TestCellState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc"));
        for (const char *picture : {":/res/meeting/meeting_audio_mute.png", ":/res/meeting/meeting_audio_unmute.png",
                                    ":/res/meeting/meeting_videoCell_telphone.png"})
            QVERIFY2(!QPixmap(QString::fromLatin1(picture)).isNull(), picture);
    }

    void avatarSizeFollowsTheCell_data()
    {
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<int>("side");
        QTest::newRow("960x540") << QSize(960, 540) << 88;
        QTest::newRow("959x540") << QSize(959, 540) << 72;
        QTest::newRow("480x270") << QSize(480, 270) << 72;
        QTest::newRow("480x269") << QSize(480, 269) << 56;
    }

    void avatarSizeFollowsTheCell()
    {
        QFETCH(QSize, cell);
        QFETCH(int, side);
        QWidget host;
        host.resize(cell);
        CellState state(&host);
        QVERIFY(!state.styleSheet().isEmpty());
        state.resize(cell);
        state.relayout(cell);
        KyImageView *avatar = state.avatarView();
        QCOMPARE(avatar->size(), QSize(side, side));
        QCOMPARE(avatar->pos(), QPoint(cell.width() / 2 - side / 2, cell.height() / 2 - side / 2));
        auto *row = state.findChild<QWidget *>("wgt_video_state");
        QCOMPARE(row->y(), avatar->y() + side + 2);
        QCOMPARE(row->width(), cell.width());

        state.setStateText(QStringLiteral("正在接听手机电话"), false);
        state.setStateVisible(true, true);
        QCOMPARE(state.findChild<QLabel *>("lb_video_state")->text(), QStringLiteral("正在接听手机电话"));
        QVERIFY(!state.findChild<QLabel *>("lb_video_state_icon")->isHidden());
        QCOMPARE(row->y(), avatar->y() + side + 2);
    }

    void sameAvatarDoesNotReload()
    {
        QWidget host;
        host.resize(640, 360);
        CellState state(&host);
        KyImageView *avatar = state.avatarView();
        const QString picture = QStringLiteral(":/res/meeting/meeting_videoCell_telphone.png");
        state.setAvatar(picture, QStringLiteral(":/res/meeting/meeting_audio_mute.png"));
        QCOMPARE(avatar->url(), picture);
        // Had the overlay loaded again, the view would be back at the overlay's picture.
        avatar->setUrl(QStringLiteral(":/res/meeting/meeting_audio_unmute.png"));
        state.setAvatar(picture, QStringLiteral(":/res/meeting/meeting_audio_mute.png"));
        QCOMPARE(avatar->url(), QStringLiteral(":/res/meeting/meeting_audio_unmute.png"));
        state.setAvatar(picture, QString());
        QCOMPARE(avatar->url(), picture);
    }

    // Fill = 9 px capsule x level / 100, truncated; levels outside 0-100 are clamped so the bar stays inside.
    void micLevelFillsTheCapsule_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fill");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("50") << 50 << 4;
        QTest::newRow("100") << 100 << 9;
        QTest::newRow("above 100") << 250 << 9;
        QTest::newRow("negative") << -30 << 0;
    }

    void micLevelFillsTheCapsule()
    {
        QFETCH(int, level);
        QFETCH(int, fill);
        QWidget cell;
        cell.resize(640, 360);
        AudioNameView tag(&cell);
        tag.setMicMuted(false);
        QCOMPARE(tag.capsule()->size(), QSize(6, 9));
        tag.setMicLevel(level);
        QCOMPARE(tag.levelBar()->geometry(), QRect(0, 9 - fill, 6, fill));
    }

    void levelWhileMutedChangesNothing()
    {
        QWidget cell;
        cell.resize(640, 360);
        AudioNameView tag(&cell);
        tag.setMicMuted(false);
        tag.setMicLevel(100);
        tag.setMicMuted(true);
        QVERIFY(tag.capsule()->isHidden());
        tag.setMicLevel(30);
        QCOMPARE(tag.levelBar()->geometry(), QRect(0, 0, 6, 9));
    }

    void longNameIsElidedToTheCell()
    {
        QWidget cell;
        cell.resize(120, 90);
        AudioNameView tag(&cell);
        const QString name = QStringLiteral("一个很长很长很长很长很长很长的参会者名字 Participant");
        tag.setName(name);
        auto *label = tag.findChild<QLabel *>("lb_name");
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(label->text().size() < name.size());
        cell.resize(1600, 900);
        tag.elideName();
        QCOMPARE(label->text(), name);
        QCOMPARE(tag.name(), name);
    }

    void markupInANameIsShownAsWritten()
    {
        // Participants choose their own names: a name that looks like markup is shown as typed, not rendered.
        QWidget cell;
        cell.resize(400, 90);
        AudioNameView tag(&cell);
        tag.setName(QStringLiteral("<b>Dora</b>"));
        auto *label = tag.findChild<QLabel *>("lb_name");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>Dora</b>"));
    }
};

KY_TEST_MAIN(TestCellState)
#include "tst_cellstate.moc"
