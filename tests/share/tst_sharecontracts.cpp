// The content-sharing classes as the meeting window and the meeting kit use them: their signals and slots, the
// device-type table and the fixed sources, the share tool bar's events and badges, the source chooser's choice and
// options, the small windows, and the two sharing layout windows in the kit's window list.

#include "contenttoolmenu.h"
#include "kyuilanguage.h"
#include "contenttoolmenudelegate.h"
#include "contenttoolmenuitem.h"
#include "contenttoolwidget.h"
#include "fakemeetingcontroller.h"
#include "imeetingcontroller.h"
#include "kyabslayoutwindow.h"
#include "kydualwindowgroup.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidget.h"
#include "kyshareselectionwidgetdatasource.h"
#include "kytest.h"
#include "kywindowcontroller.h"
#include "metaobjecttable.h"
#include "shareconfidentialitytipswidget.h"
#include "shareitemfocuswidget.h"
#include "sharemediaplayer.h"
#include "shareothersourceselect.h"
#include "shareothersourcevideo.h"
#include "sharescreen_suspendedwindow.h"
#include "sharesource.h"
#include "sharetoolbar.h"
#include "sharetoolbarbutton.h"
#include "sharetoolbarinfowidget.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>
#include <memory>

namespace {
// Type 0 in place of the meeting window, which lives above content sharing.
class FakeMeetingWindow : public QObject, public KyAbsLayoutWindow
{
public:
    using KyAbsLayoutWindow::KyAbsLayoutWindow;
    void onUIEvent(int) override {}
    void onDataChanged(int) override {}
    // Adds exactly one default request. layoutWindowsJoinTheWindowList counts a total of one, so
    // any request from the floating window or the dual group would show up as a second entry.
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests) override
    {
        requests.append(PyxaSDK::KyUnityLayoutRequest());
    }
    void onLayoutResponse(const KyWindowStreams &) override {}
    int windowType() override { return KyMeetingCodes::WindowType::Meeting; }
    // Claims no window id, so a lookup through the window controller can only be answered by the
    // two real sharing windows.
    bool containsWindowId(const QString &) override { return false; }
    // The object outlives this call until deferred deletes are processed. A test that checks it is
    // gone has to flush them first, otherwise its guarded pointer is still set.
    void release() override { deleteLater(); }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override {}
};

// Feeds the chooser with fixed items only. The chooser keeps a pointer to it, so each test
// declares the source before the chooser, which makes the chooser go first at the end of the
// scope.
class FakeDataSource : public KyShareSelectionWidgetDataSource
{
public:
    // Left writable on purpose: the paging test swaps in 13 items before it builds a chooser, then
    // empties the list and calls reloadSources() to see the chooser react.
    QVector<ShareSource> fixed{ShareSource(ShareSource::ScreenRegion), ShareSource(ShareSource::Whiteboard),
                               ShareSource(ShareSource::MediaFile), ShareSource(ShareSource::OtherVideoSource)};
    int options = 0;

    // Empty, yet the chooser is still expected to list one entry per screen, so those entries must
    // not depend on this answer.
    QVector<ShareSource> screenSources() override { return {}; }
    QVector<ShareSource> fixedSources() override { return fixed; }
    QVector<ShareSource> windowSources() override { return {}; }
    int shareOptions() override { return options; }
    bool needReplaceConfirm(const ShareSource &) override { return false; }
};

class FakeMenuDelegate : public ContentToolMenuDelegate
{
public:
    // Every reported click in order, as (section, index). Comparing the whole list also proves
    // that calls which should stay silent added nothing.
    QList<QPair<int, int>> clicks;
    bool annotationState = true;

    int contentToolMenuSectionNumber() override { return 2; }
    QString contentToolMenuSectionTitle(int section) override
    {
        return section == 0 ? QStringLiteral("标注") : QStringLiteral("共享缩放");
    }
    // Section 1 has four entries, 0 to 3, and section 0 has none. This gives the menu test an
    // index past the end and a section that can only be clicked by its header.
    int contentToolMenuIndexNumberOfSection(int section) override { return section == 1 ? 4 : 0; }
    QString contentToolMenuIndexTitleOfSection(int, int index) override { return QString::number(index); }
    int contentToolMenuLineOfSection(int) override { return 0; }
    void contentToolMenuIndexPathClicked(int section, int index) override { clicks.append({section, index}); }
    bool contentToolMenuAnnotationState() override { return annotationState; }
};

// Finds a tile by its title among the cells whose object name begins with "shareItem", and returns
// null when none matches. Tiles that were explicitly hidden are passed over, so a match is one the
// chooser currently offers. isHidden() is used because it works on the tile's own flag, even when
// the chooser itself is not on screen.
KyShareSelectionCell *tileShowing(KyShareSelectionWidget &widget, const QString &text)
{
    for (KyShareSelectionCell *tile :
         widget.findChildren<KyShareSelectionCell *>(QRegularExpression(QStringLiteral("^shareItem")))) {
        if (!tile->isHidden() && tile->title() == text)
            return tile;
    }
    return nullptr;
}
} // namespace

// Qt Test runs the private slots in the order they are declared and pairs each slot with the one
// of the same name ending in _data, which supplies its rows. The temporary directory is a member
// so that the log folder lasts for the whole run and is removed with the test object.
class TestShareContracts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // If either check fails here, Qt Test skips all the test functions, so none of them runs
    // without the adaptor started.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
    }

    void deviceTypeFromStringTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // 0 is the answer for any name not in the table. Different names may share a code, as APP
        // and SOFT both give 1, so the code cannot be turned back into a name.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("APP") << "APP" << 1;
        QTest::newRow("SOFT") << "SOFT" << 1;
        QTest::newRow("PYXA") << "PYXA" << 2;
        QTest::newRow("VIRTUALPYXA") << "VIRTUALPYXA" << 2;
        QTest::newRow("CONFERENCE") << "CONFERENCE" << 3;
        QTest::newRow("PSTN") << "PSTN" << 4;
        QTest::newRow("PLINTH") << "PLINTH" << 6;
        QTest::newRow("H323") << "H323" << 7;
        QTest::newRow("MARLO") << "MARLO" << 8;
        QTest::newRow("ORBIT") << "ORBIT" << 9;
        // The last three rows pin down an exact, case-sensitive match: "soft" does not count as
        // SOFT and "CONF" does not count as CONFERENCE, so both fall back to 0.
        QTest::newRow("case matters") << "soft" << 0;
        QTest::newRow("prefix only") << "CONF" << 0;
        QTest::newRow("unknown") << "SIP" << 0;
    }

    void deviceTypeFromStringTable()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(deviceTypeFromString(name), code);
    }

    void fixedSourcesCarryTitlesAndIcons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("region") << int(ShareSource::ScreenRegion) << QStringLiteral("屏幕的部分区域");
        QTest::newRow("whiteboard") << int(ShareSource::Whiteboard) << QStringLiteral("白板");
        QTest::newRow("media file") << int(ShareSource::MediaFile) << QStringLiteral("音视频文件");
        QTest::newRow("other video") << int(ShareSource::OtherVideoSource) << QStringLiteral("其他视频源");
    }

    void fixedSourcesCarryTitlesAndIcons()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        // Built from the kind alone, so the name and the icon path have to come from the
        // constructor's own table.
        const ShareSource source(kind);
        QCOMPARE(source.kind, kind);
        QCOMPARE(source.name, name);
        // For fixed sources the visible text sits in name and title stays empty. Code that shows a
        // source must not expect title to be filled.
        QVERIFY(source.title.isEmpty());
        // A QPixmap is null when its path cannot be loaded, so this catches a wrong path as well
        // as an icon left out of the resources. The path is printed on failure.
        QVERIFY2(!QPixmap(source.iconPath).isNull(), qPrintable(source.iconPath));
        QCOMPARE(source.processId, 0u);
        QCOMPARE(source.window, WId(0));

        // A copy is a full value; other kinds only carry the kind.
        const ShareSource copy = source;
        QCOMPARE(copy.name, name);
        QCOMPARE(copy.iconPath, source.iconPath);
        // An application window has no fixed entry. Its texts stay empty after construction and
        // have to be filled by whoever lists the windows. The cast to int is there because
        // QCOMPARE wants both sides to have the same type.
        const ShareSource window(ShareSource::AppWindow);
        QCOMPARE(window.kind, int(ShareSource::AppWindow));
        QVERIFY(window.name.isEmpty() && window.iconPath.isEmpty() && window.title.isEmpty());

        // The list starts with one entry so that an empty result proves enumerateShareWindows()
        // drops what the caller passed in. With an empty list to begin with, a function that only
        // appends would pass too.
        QVector<ShareSource> windows{source};
        enumerateShareWindows(windows);
        QVERIFY(windows.isEmpty());
    }

    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        // Each row is a class, a signature and whether it is a signal. Signatures must be in Qt's
        // normalized form: no spaces, and a const reference argument written as the plain type,
        // while the const of a pointer stays. Slots named on_object_signal are the form
        // QMetaObject::connectSlotsByName() looks for, so renaming one, or the child it refers to,
        // can drop a connection without a compile error.
        KyTest::addMetaObjectRows({
            {"KyShareSelectionWidget", "onShareClick(ShareSource)", true},
            {"KyShareSelectionWidget", "onCloseClick()", true},
            {"KyShareSelectionWidget", "onShareOptionChanged(int)", true},
            {"KyShareSelectionWidget", "on_shareButton_clicked()", false},
            {"KyShareSelectionWidget", "onCloseClicked()", false},
            {"KyShareSelectionWidget", "on_checkBox_audio_stateChanged(int)", false},
            {"KyShareSelectionWidget", "on_checkBox_fluent_stateChanged(int)", false},
            {"KyShareSelectionWidget", "on_checkBox_forbid_stateChanged(int)", false},
            {"KyShareSelectionWidget", "on_checkBox_hideWin_stateChanged(int)", false},
            {"KyShareSelectionWidget", "on_previousBtn_clicked()", false},
            {"KyShareSelectionWidget", "on_nextBtn_clicked()", false},
            {"ShareToolbar", "eventReport(ShareEvent)", true},
            {"ShareToolbar", "on_collapseBtn_pressed()", false},
            {"ShareItemFocusWidget", "focusWidgetWillMove()", true},
            {"ShareItemFocusWidget", "focusWidgetRectDidChanged(QString,QRect)", true},
            {"ShareMediaPlayer", "mediaAction(Action,KyMediaFileType)", true},
            {"ShareMediaPlayer", "mediaAction(Action)", true},
            {"ShareOtherSourceSelect", "sendSiginal(shareOtherSourceMsg)", true},
            {"ShareOtherSourceSelect", "on_pushButton_OK_clicked()", false},
            {"ShareOtherSourceVideo", "closeSiginal()", true},
            {"ShareConfidentialityTipsWidget", "confirm()", true},
            {"ShareConfidentialityTipsWidget", "on_confirmBtn_clicked()", false},
            {"ContentToolWidget", "sigtoolButtonClicked()", true},
            {"ShareScreen_SuspendedWindow", "onVideoFrameReady(QString,SDKVideoFrameWrapper)", false},
            {"ShareScreen_SuspendedWindow", "_onRefreshCamera()", false},
            {"ShareScreen_SuspendedWindow", "_onRefreshVoice()", false},
            {"ShareScreen_SuspendedWindow", "_showSuspendWindow()", false},
            {"ShareScreen_SuspendedWindow", "_updateLocalVideoView()", false},
            {"KyDualWindowGroup", "setVideoInfo(PyxaSDK::KyVideoStreamInfo)", false},
            {"KyDualWindowGroup", "screenAdded(QScreen*)", false},
            {"KyDualWindowGroup", "screenRemoved(const QScreen*)", false},
            {"KyDualWindowGroup", "onCloseAction(bool)", false},
            {"KyDualWindowGroup", "onAnnotationAction(AnnotationAction,bool)", false},
            {"KyDualWindowGroup", "onAnnotationButtonClicked()", false},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        // Maps the class name in a row to its meta object. at() throws for a name that is not
        // here, so a new class in the rows needs an entry in this map as well.
        const std::map<QString, const QMetaObject *> metas{
            {"KyShareSelectionWidget", &KyShareSelectionWidget::staticMetaObject},
            {"ShareToolbar", &ShareToolbar::staticMetaObject},
            {"ShareItemFocusWidget", &ShareItemFocusWidget::staticMetaObject},
            {"ShareMediaPlayer", &ShareMediaPlayer::staticMetaObject},
            {"ShareOtherSourceSelect", &ShareOtherSourceSelect::staticMetaObject},
            {"ShareOtherSourceVideo", &ShareOtherSourceVideo::staticMetaObject},
            {"ShareConfidentialityTipsWidget", &ShareConfidentialityTipsWidget::staticMetaObject},
            {"ContentToolWidget", &ContentToolWidget::staticMetaObject},
            {"ShareScreen_SuspendedWindow", &ShareScreen_SuspendedWindow::staticMetaObject},
            {"KyDualWindowGroup", &KyDualWindowGroup::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // Every sharing class made, shown where it is a window, and destroyed (the sanitizer build checks the teardown).
    void everyStandInBuildsAndTearsDown()
    {
        // The fakes are declared outside the inner block because the widgets inside hold pointers
        // to them and must be destroyed first.
        FakeDataSource source;
        FakeMenuDelegate delegate;
        FakeController controller;
        {
            // Order matters in this block, since locals are destroyed in reverse. The toolbar
            // outlives the region that forwards hover to it, and the chooser outlives the tips
            // widget that was given its address.
            KyShareSelectionWidget chooser(nullptr, &source, 100, 100, true);
            chooser.show();
            ShareToolbar toolbar(nullptr, QString(), false, 0, false);
            toolbar.show();
            toolbar.setChatUnreadCount(3);
            ShareItemFocusWidget region(nullptr, true, false);
            region.setHoverForwardWidget(&toolbar);
            region.show();
            ShareItemFocusWidget window(nullptr, false, true);
            ShareMediaPlayer player(false);
            ShareOtherSourceVideo video(1, nullptr, QString());
            ShareConfidentialityTipsWidget tips(nullptr, &chooser);
            ContentToolWidget title(nullptr);
            ContentToolMenu menu(nullptr);
            menu.setDelegate(&delegate);
            ShareScreen_SuspendedWindow floating(&controller);
            KyDualWindowGroup group(&controller);
            // Asked last, while all the other objects are alive and just before they are
            // destroyed.
            QVERIFY(chooser.isContentLive());
        }
        // The other-source dialog deletes itself on close.
        QPointer<ShareOtherSourceSelect> select = new ShareOtherSourceSelect(false, nullptr);
        select->show();
        select->close();
        QTRY_VERIFY(select.isNull());
    }

    // Each button, menu entry and strip button reports its ShareEvent; the look follows the meeting window's setters.
    void toolbarButtonsReportTheirEvents()
    {
        ShareToolbar toolbar(nullptr, QString(), false, 0, false);
        // Registered before the spy is made, because QSignalSpy stores each argument as a QVariant
        // and needs to know the type to do that.
        qRegisterMetaType<ShareEvent>();
        QSignalSpy events(&toolbar, &ShareToolbar::eventReport);
        // Looks a button up by its type bit and clicks it. The QVERIFY2 inside returns from the
        // lambda only: a missing button marks the test as failed and skips that click, but the
        // lines after the call still run.
        auto click = [&toolbar](int type) {
            ShareToolbarButton *button = toolbar.buttonForType(type);
            QVERIFY2(button, qPrintable(QString::number(type)));
            QTest::mouseClick(button, Qt::LeftButton);
        };
        // Returns the events since the last call and empties the spy, so each comparison covers
        // only the clicks made after the previous one, including their order and any extra event.
        auto reported = [&events] {
            QList<int> values;
            for (const QList<QVariant> &args : qAsConst(events))
                values.append(args.first().value<ShareEvent>());
            events.clear();
            return values;
        };

        click(2);
        click(4);
        // The same button changes its meaning with the role. Before this call a click on 4 reports
        // 4; with true passed here the title becomes the host's, with the count 7 in brackets, and
        // the next click reports 5.
        toolbar.updateParticipants(7, true);
        QCOMPARE(toolbar.buttonForType(4)->shownTitle(), QStringLiteral("主持会议(7)"));
        click(4);
        click(8);
        QCOMPARE(reported(), (QList<int>{2, 4, 5, 8}));

        // Record: a click asks to start; the look changes only when the meeting window confirms.
        click(16);
        QCOMPARE(toolbar.buttonForType(16)->shownTitle(), QStringLiteral("开始录制"));
        toolbar.setRecordState(true);
        QCOMPARE(toolbar.buttonForType(16)->shownTitle(), QStringLiteral("停止录制"));
        click(16);
        QCOMPARE(reported(), (QList<int>{16, 17}));

        // The state that was set last decides the event: camera off gives 32 and on gives 33,
        // microphone off gives 64 and on gives 65. The clicks do not change these states
        // themselves, which is why each is set before its click.
        toolbar.setCameraState(false);
        click(32);
        toolbar.setCameraState(true);
        click(32);
        toolbar.setMicState(false);
        QCOMPARE(toolbar.buttonForType(64)->shownTitle(), QStringLiteral("取消静音"));
        click(64);
        toolbar.setMicState(true);
        click(64);
        QCOMPARE(reported(), (QList<int>{32, 33, 64, 65}));

        // The microphone button turns into the raise-hand button; a click flips the hand by itself.
        toolbar.setHandUpState(0);
        click(64);
        QCOMPARE(toolbar.buttonForType(64)->shownTitle(), QStringLiteral("取消举手"));
        click(64);
        toolbar.setHandUpState(3);
        click(64);
        QCOMPARE(reported(), (QList<int>{128, 130, 131}));

        // Opens the menu and reports nothing itself: the list compared below begins with 9, not 1.
        click(1);
        for (int option : {9, 10, 11, 12}) {
            auto *entry = toolbar.findChild<QPushButton *>(QStringLiteral("button_%1").arg(option));
            // The menu can be a window of its own that is not a child of the toolbar, in which
            // case findChild() cannot reach it and the top-level widgets are searched by object
            // name.
            if (!entry) {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (top->objectName() == QLatin1String("ShareMoreWidget"))
                        entry = top->findChild<QPushButton *>(QStringLiteral("button_%1").arg(option));
                }
            }
            QVERIFY(entry);
            entry->click();
        }
        QCOMPARE(reported(), (QList<int>{9, 10, 11, 12}));

        ShareOperationButton *pause = toolbar.infoWidget()->pauseButton();
        // Set before the pause, because the pause message takes over this label and the second
        // press has to bring the number back.
        toolbar.setMeetingNumberText(QStringLiteral("9001 2345"));
        // Only a press is sent, without a release, so the strip buttons must act on the press. The
        // first press reports 133, the next one on the same button 134, and the stop button 132.
        QTest::mousePress(pause, Qt::LeftButton);
        QCOMPARE(toolbar.infoWidget()->meetingNumberLabelText(), QStringLiteral("您的屏幕共享已暂停"));
        QCOMPARE(pause->title(), QStringLiteral("继续共享"));
        QTest::mousePress(pause, Qt::LeftButton);
        QCOMPARE(toolbar.infoWidget()->meetingNumberLabelText(), QStringLiteral("9001 2345"));
        QTest::mousePress(toolbar.infoWidget()->stopButton(), Qt::LeftButton);
        QCOMPARE(reported(), (QList<int>{133, 134, 132}));

        // Only single type bits name a button; a disabled button reports nothing.
        QVERIFY(!toolbar.buttonForType(5));
        toolbar.setButtonEnabled(2, false);
        click(2);
        QVERIFY(reported().isEmpty());

        auto *badge = toolbar.waitingBadge();
        // The three counts cover both edges: 1000 is shown as 999+, 999 is still written out, and
        // 0 hides the badge. The toolbar is never shown in this test, so isVisible() would be
        // false throughout; isHidden() reads the badge's own flag.
        toolbar.setWaitingRoomCount(1000);
        QCOMPARE(badge->text(), QStringLiteral("999+"));
        QVERIFY(!badge->isHidden());
        toolbar.setWaitingRoomCount(999);
        QCOMPARE(badge->text(), QStringLiteral("999"));
        toolbar.setWaitingRoomCount(0);
        QVERIFY(badge->isHidden());

        // The record view's menu anchors on the record button.
        QCOMPARE(toolbar.recordLayoutInfo().shareToolbarAnchor, toolbar.buttonForType(16));
    }

    void toolbarModesHideButtons()
    {
        // A toolbar built for the joining mode offers only 1, 4 and 8. The buttons 2, 16, 32 and
        // 64 still exist and can be looked up, but they are hidden, as is the pause button.
        ShareToolbar join(nullptr, QString(), true, 3, false);
        for (int type : {1, 2, 4, 8, 16, 32, 64}) {
            const bool offered = type == 1 || type == 4 || type == 8;
            QCOMPARE(!join.buttonForType(type)->isHidden(), offered);
        }
        QVERIFY(join.infoWidget()->pauseButton()->isHidden());
        // The level becomes the number in the icon's file name, so level 2 selects the image
        // ending in net_2.
        join.setNetworkLevel(2);
        QCOMPARE(join.networkIconPath(), QStringLiteral(":/icons/contentbar_net_2.png"));
    }

    // The chooser lists screens then fixed items, selects the first, and reports the chosen source and options.
    void selectionWidgetReportsChoiceAndOptions()
    {
        FakeDataSource source;
        // Set before the chooser is built, since the check below expects the box to be ticked from
        // the source's options without any click.
        source.options = KyShareSelectionWidget::kOptionFluent;
        KyShareSelectionWidget chooser(nullptr, &source, false);
        QSignalSpy clicks(&chooser, &KyShareSelectionWidget::onShareClick);
        QSignalSpy options(&chooser, &KyShareSelectionWidget::onShareOptionChanged);
        chooser.show();
        // Read from Qt and not written as a number, because the screen count depends on the
        // machine. The 4 added below are the fake's fixed items.
        const int screens = QGuiApplication::screens().size();
        QCOMPARE(chooser.sources().size(), screens + 4);
        QCOMPARE(chooser.selectedSource().kind, int(ShareSource::Screen));
        QVERIFY(tileShowing(chooser, QStringLiteral("当前屏幕")));
        QVERIFY(chooser.findChild<QCheckBox *>(QStringLiteral("checkBox_fluent"))->isChecked());

        KyShareSelectionCell *whiteboard = tileShowing(chooser, QStringLiteral("白板"));
        QVERIFY(whiteboard);
        QTest::mouseClick(whiteboard, Qt::LeftButton);
        // Polled, so the test holds whether the selection is made during the click or shortly
        // after it.
        QTRY_VERIFY(whiteboard->isSelected());
        chooser.findChild<QToolButton *>(QStringLiteral("shareButton"))->click();
        QCOMPARE(clicks.count(), 1);
        // The signal carries the complete source, name included, so the receiver does not have to
        // look the choice up in the chooser again.
        const ShareSource chosen = clicks.first().first().value<ShareSource>();
        QCOMPARE(chosen.kind, int(ShareSource::Whiteboard));
        QCOMPARE(chosen.name, QStringLiteral("白板"));

        // A double click shares at once.
        KyShareSelectionCell *media = tileShowing(chooser, QStringLiteral("音视频文件"));
        // QTest sends the ordinary presses of a double click too. The count going from 1 to
        // exactly 2 shows that those presses only select and that the double click shares once,
        // without the share button.
        QTest::mouseDClick(media, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.last().first().value<ShareSource>().kind, int(ShareSource::MediaFile));

        // Every toggle reports the whole bit set.
        options.clear();
        chooser.findChild<QCheckBox *>(QStringLiteral("checkBox_audio"))->click();
        chooser.findChild<QCheckBox *>(QStringLiteral("checkBox_hideWin"))->click();
        chooser.findChild<QCheckBox *>(QStringLiteral("checkBox_fluent"))->click();
        QCOMPARE(options.count(), 3);
        // The chooser starts with fluent, bit 2. Ticking audio adds 1 and gives 3, ticking hideWin
        // adds 8 and gives 11, and unticking fluent takes 2 away and gives 9. A receiver can
        // therefore replace its stored options with the reported value.
        QCOMPARE(options.at(0).first().toInt(), 3);
        QCOMPARE(options.at(1).first().toInt(), 11);
        QCOMPARE(options.at(2).first().toInt(), 9);

        QSignalSpy closes(&chooser, &KyShareSelectionWidget::onCloseClick);
        chooser.findChild<QPushButton *>(QStringLiteral("btClose"))->click();
        QCOMPARE(closes.count(), 1);
    }

    void selectionWidgetPagesAndFixedOnly()
    {
        FakeDataSource source;
        // One more than a page holds. Page 0 takes 12 tiles and page 1 the single one left, which
        // is the smallest list that fills a page and still needs a second.
        source.fixed = QVector<ShareSource>(13, ShareSource(ShareSource::ScreenRegion));
        KyShareSelectionWidget chooser(nullptr, &source, true);
        QVERIFY(chooser.findChild<QCheckBox *>(QStringLiteral("checkBox_forbid"))->isHidden());
        // Leaves the screens out: the list is expected to have the 13 fixed items alone, without
        // one more for each screen. It is set before show() so that the first page is already
        // built from the short list.
        chooser.setOnlyOtherSources(true);
        chooser.show();
        QCOMPARE(chooser.sources().size(), 13);
        auto *next = chooser.findChild<QPushButton *>(QStringLiteral("nextBtn"));
        auto *previous = chooser.findChild<QPushButton *>(QStringLiteral("previousBtn"));
        // On the first page only next is offered and on the last only previous, so neither button
        // can lead past the ends.
        QVERIFY(!next->isHidden());
        QVERIFY(previous->isHidden());
        next->click();
        QCOMPARE(chooser.pageIndex(), 1);
        // Collects the tiles on the current page. Tiles are reused or kept between pages, so the
        // ones not hidden have to be counted, not all the children.
        const QList<KyShareSelectionCell *> shown = [&chooser] {
            QList<KyShareSelectionCell *> tiles;
            for (KyShareSelectionCell *tile :
                 chooser.findChildren<KyShareSelectionCell *>(QRegularExpression("^shareItem"))) {
                if (!tile->isHidden())
                    tiles.append(tile);
            }
            return tiles;
        }();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!previous->isHidden());
        QVERIFY(next->isHidden());

        // Nothing to offer hides the chooser.
        source.fixed.clear();
        chooser.reloadSources();
        QVERIFY(!chooser.isVisible());
    }

    // A normal meeting's window list is (floating window, dual group, meeting window); a share-join meeting has the
    // meeting window only. The two sharing layout windows add no layout request and are gone after release.
    void layoutWindowsJoinTheWindowList()
    {
        // Factories are kept per window type in a static registry, and createWindows() can only
        // build types registered by then, so all three come before the first controller.
        ShareScreen_SuspendedWindow::registerWindowFactory();
        KyDualWindowGroup::registerWindowFactory();
        KyWindowController::registerWindowFactory(
            KyMeetingCodes::WindowType::Meeting,
            [](ILayoutProvider *provider) -> KyAbsLayoutWindow * { return new FakeMeetingWindow(provider); });

        FakeController shareJoin;
        // The mode has to be set before createWindows(), which uses it to decide which windows the
        // meeting gets.
        shareJoin.setMeetingMode(KyMK::KyMeetingMode_ShareJoinMeeting);
        KyWindowController joinWindows;
        joinWindows.createWindows(&shareJoin);
        QCOMPARE(joinWindows.windows().size(), 1);
        QCOMPARE(joinWindows.windows().first()->windowType(), 0);
        joinWindows.release();

        FakeController normal;
        KyWindowController windows;
        windows.createWindows(&normal);
        QList<int> types;
        QList<QPointer<QObject>> objects;
        // The list holds plain interface pointers, which have no link to QObject. The dynamic_cast
        // crosses over to the QObject side of the same object so that a QPointer can later tell
        // whether it was deleted.
        for (ILayoutWindow *window : windows.windows()) {
            types.append(window->windowType());
            objects.append(dynamic_cast<QObject *>(window));
        }
        // The order is part of the contract, not just the set: floating window 1, dual group 3,
        // meeting window 0.
        QCOMPARE(types, (QList<int>{1, 3, 0}));
        QVERIFY(qobject_cast<ShareScreen_SuspendedWindow *>(objects.at(0)));
        QVERIFY(qobject_cast<KyDualWindowGroup *>(objects.at(1)));
        // Creating the floating window must not show it; it waits for an event from the meeting.
        QVERIFY(!qobject_cast<QWidget *>(objects.at(0))->isVisible());

        QVector<PyxaSDK::KyUnityLayoutRequest> requests;
        windows.appendLayoutRequests(requests);
        QCOMPARE(requests.size(), 1); // the meeting window's only
        QCOMPARE(windows.selectWindows(KyMeetingCodes::Filter::DualScreen).size(), 1);
        QCOMPARE(normal.data.displayModeRef()->mode, KyDualWindowGroup::kDisplayModeOff);
        // Sends each code from 0 to 29 to all the windows, known or not. With no meeting
        // connected, none of them may lead to a layout request.
        for (int code = 0; code < 30; ++code)
            windows.notifyUIEvent(code, KyMeetingCodes::Filter::All);
        QCOMPARE(normal.layoutRequests, 0);
        // An id that no window claims gives a value of its own and not 0, since 0 is the type of
        // the meeting window.
        QCOMPARE(windows.containsWindowId(QStringLiteral("12345")), KyMeetingCodes::WindowType::Unclaimed);

        windows.release();
        // Windows are deleted through deleteLater(), and the test function has not gone back to
        // the event loop. Sending the deferred deletes by hand makes the check below valid at
        // once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QObject> &object : objects)
            QVERIFY(object.isNull());

        // The registry outlives this test. Clearing the three types keeps the fake meeting window
        // and its factory from reaching tests that run later.
        for (int type : {0, 1, 3})
            KyWindowController::registerWindowFactory(type, nullptr);
    }

    void focusFrameRegionAndTip()
    {
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // Centred on the primary screen, as 410 and 230 are half of 820 and 460. On a 1920x1080
        // screen at the origin QRect gives the centre (959, 539), so the frame starts at (549,
        // 309).
        QCOMPARE(ShareItemFocusWidget::defaultPosition(), QRect(centre.x() - 410, centre.y() - 230, 820, 460));
        // The shared area lies inside the frame: 410 - 404 leaves 6 pixels on the left and right,
        // 230 - 206 leaves 24 at the top, and 460 - 24 - 430 leaves 6 at the bottom. A change to
        // one rectangle has to be matched in the other.
        QCOMPARE(ShareItemFocusWidget::defauleRegion(), QRect(centre.x() - 404, centre.y() - 206, 808, 430));

        ShareItemFocusWidget region(nullptr, true, false);
        QVERIFY(region.annotationDelegate());
        // Connected before show(), because the first report of the rectangle is expected from
        // showing the frame, with no move or resize.
        QSignalSpy rects(&region, &ShareItemFocusWidget::focusWidgetRectDidChanged);
        region.show();
        QVERIFY(!rects.isEmpty());
        region.showTip(QStringLiteral("张三"), QStringLiteral("的共享正在被远端查看"));
        auto *tip = region.findChild<QLabel *>(QStringLiteral("tipLabel"));
        QVERIFY(tip && !tip->isHidden());
        QCOMPARE(tip->text(), QStringLiteral("张三的共享正在被远端查看"));
        region.hideTip();
        QVERIFY(tip->isHidden());
        region.setFocusState(1);
        QCOMPARE(region.focusState(), 1);

        // A frame built with these flags has no tip label at all, so showTip() must return without
        // creating or touching one.
        ShareItemFocusWidget window(nullptr, false, true);
        window.showTip(QStringLiteral("张三"), QStringLiteral("x"));
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("tipLabel")));
    }

    void contentMenuAndTitle()
    {
        FakeMenuDelegate delegate;
        auto *menu = new ContentToolMenu(nullptr);
        menu->setDelegate(&delegate);
        // Selecting from code stays silent: after these three calls the delegate's list holds only
        // the later mouse click. Index 9 is past the four entries and section 0 has none, so those
        // two calls are ignored.
        menu->selectItem(1, 0);
        menu->selectItem(1, 9);
        menu->selectItem(0, 0);
        QTest::mouseClick(menu->itemsOfSection(1).at(2), Qt::LeftButton);
        QCOMPARE(delegate.clicks, (QList<QPair<int, int>>{{1, 2}}));
        // One entry per section is selected at a time. The click on 2 has to clear entry 0, which
        // was selected from code above.
        for (int index = 0; index < 4; ++index)
            QCOMPARE(menu->isItemSelected(1, index), index == 2);
        QTest::mouseClick(menu->headerItems().at(0), Qt::LeftButton);
        // A header click is reported as index 0 of its section, even though the delegate says
        // section 0 has no entries.
        QCOMPARE(delegate.clicks.last(), qMakePair(0, 0));
        delete menu;

        ContentToolWidget title(nullptr);
        QSignalSpy clicked(&title, &ContentToolWidget::sigtoolButtonClicked);
        title.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QCOMPARE(clicked.count(), 1);
        // setName() returns the width the title needs, held between the two limits. A
        // one-character name would need less than the minimum and gets the minimum.
        QCOMPARE(title.setName(QStringLiteral("李")), ContentToolWidget::kMinimumWidth);
        QCOMPARE(title.text(), QStringLiteral("您正在观看李的共享"));
        // Eighty wide characters do not fit the maximum. The text is still expected to start and
        // end with characters of the name and to be shorter than 80 in total, so the name is cut
        // in the middle and the words around it stay whole.
        const int width = title.setName(QString(80, QChar(u'长')));
        QVERIFY(width <= ContentToolWidget::kMaximumWidth);
        QVERIFY(title.text().startsWith(QStringLiteral("您正在观看长")));
        QVERIFY(title.text().endsWith(QStringLiteral("长的共享")));
        QVERIFY(title.text().size() < 80);
        // The language is read again on each setName(), so the English word order, with the name
        // first, appears without a new widget. The reader is global and is reset below so that
        // later tests get the default language.
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        title.setName(QStringLiteral("Li"));
        QVERIFY(title.text().startsWith(QStringLiteral("Li")));
        KyUiLanguage::setReader(nullptr);
    }

    void otherSourceAndSafetyNotice()
    {
        auto *select = new ShareOtherSourceSelect(true, nullptr);
        QPointer<ShareOtherSourceSelect> guard(select);
        QSignalSpy sent(select, &ShareOtherSourceSelect::sendSiginal);
        select->show();
        // The radio button decides which input is sent: with the online source chosen, the message
        // has kind 1 and the text of the URL field.
        select->findChild<QRadioButton *>(QStringLiteral("rtButton_onlinteSource"))->click();
        select->findChild<QLineEdit *>(QStringLiteral("lineEdit_onlineUrl"))->setText(QStringLiteral("rtmp://a/b"));
        select->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        QCOMPARE(sent.count(), 1);
        const auto message = sent.first().first().value<shareOtherSourceMsg>();
        QCOMPARE(message.kind, 1);
        QCOMPARE(message.value, QStringLiteral("rtmp://a/b"));
        // Confirming closes the dialog, which then deletes itself, so nothing may use the raw
        // pointer after this.
        QTRY_VERIFY(guard.isNull());

        // A close only asks the meeting window to end the share, every time.
        ShareOtherSourceVideo video(0, nullptr, QString());
        QSignalSpy closing(&video, &ShareOtherSourceVideo::closeSiginal);
        video.show();
        video.close();
        // The widget must survive its own close, being a local here, and the second close has to
        // emit again so that a request the meeting did not act on can be repeated.
        video.close();
        QCOMPARE(closing.count(), 2);

        // The notice's button answers only after its countdown.
        ShareConfidentialityTipsWidget tips(nullptr, nullptr);
        QSignalSpy confirmed(&tips, &ShareConfidentialityTipsWidget::confirm);
        auto *button = tips.findChild<QPushButton *>(QStringLiteral("confirmBtn"));
        // The countdown begins at 5 on construction; the notice is never shown in this test. A
        // click before 0 is dropped, not remembered, so the count of confirmations is still one
        // after the later click.
        QCOMPARE(button->text(), QStringLiteral("知道了(5s)"));
        button->click();
        QCOMPARE(confirmed.count(), 0);
        // The wait keeps the event loop running so that the countdown's timer can fire. Fifteen
        // seconds for a count of five leaves room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(tips.remainingSeconds(), 0, 15000);
        QCOMPARE(button->text(), QStringLiteral("知道了"));
        button->click();
        QCOMPARE(confirmed.count(), 1);
    }
};

KY_TEST_MAIN(TestShareContracts)
#include "tst_sharecontracts.moc"
