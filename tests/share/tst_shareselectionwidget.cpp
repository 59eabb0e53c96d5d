// The share source chooser with a fake data source and a window enumerator the test controls, on the simulated SDK
// (the playback format of the mono-speaker check) and a real user store: paging, the default selection, one window
// job at a time with only the latest rebuild taking its windows, the page clamped after a shorter reload, the share
// path through the mono-speaker warning and the replace confirmation, the option bits, low-performance mode, and a
// chooser that goes while a job or a dialog is up.

#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kyresources.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidget.h"
#include "kyshareselectionwidgetdatasource.h"
#include "kytest.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {
class FakeDataSource : public KyShareSelectionWidgetDataSource
{
public:
    QVector<ShareSource> fixed{ShareSource(ShareSource::ScreenRegion), ShareSource(ShareSource::Whiteboard),
                               ShareSource(ShareSource::MediaFile), ShareSource(ShareSource::OtherVideoSource)};
    int options = 0;
    bool replace = false;
    int replaceAsked = 0;
    int listsAsked = 0;

    QVector<ShareSource> screenSources() override
    {
        ++listsAsked;
        return {};
    }
    QVector<ShareSource> fixedSources() override { return fixed; }
    QVector<ShareSource> windowSources() override
    {
        ++listsAsked;
        return {};
    }
    int shareOptions() override { return options; }
    bool needReplaceConfirm(const ShareSource &) override
    {
        ++replaceAsked;
        return replace;
    }
};

// Stands in for the window walk: `windows` application windows, counted; armed, each run waits for a release.
struct FakeWindows
{
    std::atomic<int> windows{0};
    std::atomic<int> runs{0};
    std::atomic<bool> gated{false};
    QSemaphore entered;
    QSemaphore release;

    void operator()(QVector<ShareSource> &out)
    {
        out.clear();
        ++runs;
        if (gated) {
            entered.release();
            release.acquire();
        }
        for (int i = 0; i < windows; ++i) {
            ShareSource window;
            window.kind = ShareSource::AppWindow;
            window.name = QStringLiteral("Window %1 - Program").arg(i);
            window.processId = 1000 + quint32(i);
            window.window = WId(0x400000 + i);
            out.append(window);
        }
    }
};

int screenCount()
{
    return QGuiApplication::screens().size();
}

KyShareSelectionCell *tile(KyShareSelectionWidget &chooser, int slot)
{
    return chooser.findChild<KyShareSelectionCell *>(QStringLiteral("shareItem%1_%2").arg(slot / 4).arg(slot % 4));
}

int shownTiles(KyShareSelectionWidget &chooser)
{
    int shown = 0;
    for (int slot = 0; slot < KyShareSelectionWidget::kTilesPerPage; ++slot)
        shown += tile(chooser, slot)->isHidden() ? 0 : 1;
    return shown;
}

QPushButton *button(KyShareSelectionWidget &chooser, const char *name)
{
    return chooser.findChild<QPushButton *>(QLatin1String(name));
}

QCheckBox *box(KyShareSelectionWidget &chooser, const char *name)
{
    return chooser.findChild<QCheckBox *>(QLatin1String(name));
}

void clickDialogButton(KyDialog *dialog, const QString &text)
{
    for (KyDialogButton *candidate : dialog->findChildren<KyDialogButton *>()) {
        if (candidate->title() == text || candidate->text() == text) {
            candidate->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
}

QString speakerScenario(int channels)
{
    return QStringLiteral(R"({"devices": {"microphones": [{"id": "m", "name": "Mic", "default": true}],
        "speakers": [{"id": "s", "name": "Speaker", "default": true}], "cameras": [],
        "speakerChannels": %1}})")
        .arg(channels);
}
} // namespace

class TestShareSelectionWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::shared_ptr<FakeWindows> m_windows;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyResources::init();
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        m_windows = std::make_shared<FakeWindows>();
        std::shared_ptr<FakeWindows> windows = m_windows;
        KyShareSelectionWidget::setWindowEnumerator([windows](QVector<ShareSource> &out) { (*windows)(out); });
    }

    void cleanup()
    {
        // A job still waiting must not outlive the test's enumerator state unreleased.
        m_windows->gated = false;
        m_windows->release.release(8);
        QThreadPool::globalInstance()->waitForDone();
        KyShareSelectionWidget::setWindowEnumerator(nullptr);
        KyCache::instance()->set(false, KyCacheKeys::settingPerModeState());
    }

    // The page buttons reckon with the whole list after the first (synchronous) listing; the first show selects
    // source 0 and fills the page.
    void pagesOfTwelve_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("nextOnFirstPage");
        QTest::addColumn<int>("shownOnLastPage");
        QTest::newRow("12") << 12 << false << 12;
        QTest::newRow("13") << 13 << true << 1;
        QTest::newRow("24") << 24 << true << 12;
        QTest::newRow("30") << 30 << true << 6;
    }

    void pagesOfTwelve()
    {
        QFETCH(int, total);
        QFETCH(bool, nextOnFirstPage);
        QFETCH(int, shownOnLastPage);
        FakeDataSource data;
        m_windows->windows = total - screenCount() - data.fixed.size();
        KyShareSelectionWidget chooser(nullptr, &data, false);
        QCOMPARE(chooser.sources().size(), total);
        QCOMPARE(chooser.selectedSource().kind, 0);
        chooser.show();

        QCOMPARE(shownTiles(chooser), 12);
        QCOMPARE(chooser.selectedSource().kind, int(ShareSource::Screen));
        QCOMPARE(chooser.selectedSource().name, chooser.sources().first().name);
        QVERIFY(tile(chooser, 0)->isSelected());
        QVERIFY(!tile(chooser, 1)->isSelected());
        QCOMPARE(!button(chooser, "nextBtn")->isHidden(), nextOnFirstPage);
        QVERIFY(button(chooser, "previousBtn")->isHidden());

        while (!button(chooser, "nextBtn")->isHidden())
            button(chooser, "nextBtn")->click();
        QCOMPARE(chooser.pageIndex(), (total - 1) / 12);
        QCOMPARE(shownTiles(chooser), shownOnLastPage);
        QCOMPARE(!button(chooser, "previousBtn")->isHidden(), total > 12);
        for (int slot = shownOnLastPage; slot < 12; ++slot)
            QCOMPARE(tile(chooser, slot)->source().kind, 0);
        // The chooser lists screens and windows itself.
        QCOMPARE(data.listsAsked, 0);
    }

    // Fixed-only: the data source's items alone, page filled at once; nothing to offer hides the window.
    void onlyOtherSources()
    {
        FakeDataSource data;
        m_windows->windows = 5;
        KyShareSelectionWidget chooser(nullptr, &data, true);
        QVERIFY(box(chooser, "checkBox_forbid")->isHidden());
        chooser.show();
        chooser.setOnlyOtherSources(true);
        QCOMPARE(chooser.sources().size(), data.fixed.size());
        QCOMPARE(chooser.sources().first().kind, int(ShareSource::ScreenRegion));
        QCOMPARE(shownTiles(chooser), data.fixed.size());
        data.fixed.clear();
        chooser.reloadSources();
        QVERIFY(!chooser.isVisible());
    }

    // Later listings run as one job at a time; a reload during a job starts none, the next one does. The windows
    // reach the list and the page when the job ends.
    void oneWindowJobAtATime()
    {
        FakeDataSource data;
        m_windows->windows = 3;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        chooser.show();
        QCOMPARE(m_windows->runs.load(), 1);
        const int withWindows = chooser.sources().size();

        m_windows->gated = true;
        chooser.reloadSources();
        chooser.updatePage();
        QVERIFY(m_windows->entered.tryAcquire(1, 10000));
        QVERIFY(chooser.isWindowJobRunning());
        QCOMPARE(chooser.sources().size(), withWindows - 3);
        m_windows->windows = 4;
        chooser.reloadSources();
        chooser.updatePage();
        QVERIFY(!m_windows->entered.tryAcquire(1, 200));
        QCOMPARE(m_windows->runs.load(), 2);

        m_windows->gated = false;
        m_windows->release.release();
        QTRY_VERIFY(!chooser.isWindowJobRunning());
        QTRY_COMPARE(chooser.sources().size(), withWindows + 1);
        QCOMPARE(shownTiles(chooser), withWindows + 1);
        QCOMPARE(chooser.sources().last().kind, int(ShareSource::AppWindow));

        chooser.reloadSources();
        QTRY_COMPARE(m_windows->runs.load(), 3);
        QTRY_COMPARE(chooser.sources().size(), withWindows + 1);
    }

    // A list that shrinks under the current page moves the page back to the last one there is.
    void shorterListMovesThePageBack()
    {
        FakeDataSource data;
        m_windows->windows = 40;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        chooser.show();
        button(chooser, "nextBtn")->click();
        button(chooser, "nextBtn")->click();
        button(chooser, "nextBtn")->click();
        QCOMPARE(chooser.pageIndex(), 3);

        m_windows->windows = 10;
        chooser.reloadSources();
        chooser.updatePage();
        QTRY_VERIFY(!chooser.isWindowJobRunning());
        QTRY_COMPARE(chooser.sources().size(), screenCount() + 4 + 10);
        const int lastPage = (chooser.sources().size() - 1) / 12;
        QCOMPARE(chooser.pageIndex(), lastPage);
        QVERIFY(shownTiles(chooser) > 0);
        QVERIFY(button(chooser, "nextBtn")->isHidden());
    }

    // A chooser destroyed while its job runs never receives the job's windows.
    void chooserGoneDuringAJob()
    {
        FakeDataSource data;
        m_windows->windows = 2;
        auto *chooser = new KyShareSelectionWidget(nullptr, &data, false);
        m_windows->gated = true;
        chooser->reloadSources();
        QVERIFY(m_windows->entered.tryAcquire(1, 10000));
        delete chooser;
        m_windows->release.release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(m_windows->runs.load(), 2);
    }

    // Double-clicking a tile: computer sound with a one-channel format warns first; "仍要共享" goes on to the replace
    // check; the share is reported once every question is answered.
    void sharePath_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("monoDialog");
        QTest::newRow("stereo") << 2 << true << false << false;
        QTest::newRow("mono, no sound capture") << 1 << false << false << false;
        QTest::newRow("mono") << 1 << true << false << true;
        QTest::newRow("mono, replaces a share") << 1 << true << true << true;
        QTest::newRow("stereo, replaces a share") << 2 << true << true << false;
    }

    void sharePath()
    {
        QFETCH(int, channels);
        QFETCH(bool, audio);
        QFETCH(bool, replace);
        QFETCH(bool, monoDialog);
        std::string error;
        QVERIFY2(m_control->loadScenario(speakerScenario(channels).toUtf8().constData(), &error), error.c_str());

        FakeDataSource data;
        data.replace = replace;
        data.options = audio ? KyShareSelectionWidget::kOptionAudio : 0;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        QSignalSpy shares(&chooser, &KyShareSelectionWidget::onShareClick);
        chooser.show();
        const int whiteboardSlot = screenCount() + 1;
        KyShareSelectionCell *whiteboard = tile(chooser, whiteboardSlot);
        QCOMPARE(whiteboard->source().kind, int(ShareSource::Whiteboard));
        QTest::mouseDClick(whiteboard, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        QCOMPARE(chooser.selectedSource().kind, int(ShareSource::Whiteboard));

        if (monoDialog) {
            KyDialog *mono = chooser.monoSpeakerDialog();
            QVERIFY(mono);
            QVERIFY(mono->isVisible());
            QCOMPARE(mono->windowModality(), Qt::ApplicationModal);
            // At least the language's height; more where this system's fonts need it for the whole message.
            QVERIFY(mono->height() >= 200);
            QCOMPARE(shares.count(), 0);
            QCOMPARE(data.replaceAsked, 0);
            QPointer<KyDialog> gone = mono;
            clickDialogButton(mono, QStringLiteral("仍要共享"));
            QTRY_VERIFY(gone.isNull());
            QVERIFY(!chooser.monoSpeakerDialog());
        }
        QCOMPARE(data.replaceAsked, 1);
        if (replace) {
            KyDialog *confirm = chooser.replaceConfirmDialog();
            QVERIFY(confirm);
            QVERIFY(confirm->isVisible());
            QVERIFY(confirm->height() >= 170);
            QCOMPARE(shares.count(), 0);
            clickDialogButton(confirm, QStringLiteral("确定"));
            QVERIFY(!confirm->isVisible());
            // Kept for the next share.
            QCOMPARE(chooser.replaceConfirmDialog(), confirm);
        }
        QCOMPARE(shares.count(), 1);
        QCOMPARE(shares.first().first().value<ShareSource>().kind, int(ShareSource::Whiteboard));
        QVERIFY(m_control->loadScenario(speakerScenario(2).toUtf8().constData(), &error));
    }

    // Cancelling either question shares nothing; the mono warning goes, the replace confirmation is kept.
    void cancelledQuestionsShareNothing()
    {
        std::string error;
        QVERIFY(m_control->loadScenario(speakerScenario(1).toUtf8().constData(), &error));
        FakeDataSource data;
        data.options = KyShareSelectionWidget::kOptionAudio;
        data.replace = true;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        QSignalSpy shares(&chooser, &KyShareSelectionWidget::onShareClick);
        chooser.show();
        auto *start = chooser.findChild<QToolButton *>(QStringLiteral("shareButton"));
        start->click();
        QPointer<KyDialog> mono = chooser.monoSpeakerDialog();
        QVERIFY(mono);
        clickDialogButton(mono, QStringLiteral("取消"));
        QTRY_VERIFY(mono.isNull());
        QCOMPARE(data.replaceAsked, 0);

        box(chooser, "checkBox_audio")->click();
        start->click();
        KyDialog *confirm = chooser.replaceConfirmDialog();
        QVERIFY(confirm && confirm->isVisible());
        clickDialogButton(confirm, QStringLiteral("取消"));
        QVERIFY(!confirm->isVisible());
        QCOMPARE(chooser.replaceConfirmDialog(), confirm);
        QCOMPARE(shares.count(), 0);
        QVERIFY(m_control->loadScenario(speakerScenario(2).toUtf8().constData(), &error));
    }

    // The meeting window deletes the chooser from onShareClick; a chooser that goes closes its dialogs.
    void chooserDeletedFromItsShareClosesItsDialogs()
    {
        FakeDataSource data;
        data.replace = true;
        QPointer<KyShareSelectionWidget> chooser = new KyShareSelectionWidget(nullptr, &data, false);
        connect(chooser.data(), &KyShareSelectionWidget::onShareClick, chooser.data(), &QObject::deleteLater);
        chooser->show();
        chooser->findChild<QToolButton *>(QStringLiteral("shareButton"))->click();
        QPointer<KyDialog> confirm = chooser->replaceConfirmDialog();
        QVERIFY(confirm && confirm->isVisible());
        clickDialogButton(confirm, QStringLiteral("确定"));
        QTRY_VERIFY(chooser.isNull());
        QTRY_VERIFY(confirm.isNull());

        // Closed while the question is up: the question goes with it.
        chooser = new KyShareSelectionWidget(nullptr, &data, false);
        chooser->show();
        chooser->findChild<QToolButton *>(QStringLiteral("shareButton"))->click();
        confirm = chooser->replaceConfirmDialog();
        QVERIFY(confirm && confirm->isVisible());
        chooser->close();
        QVERIFY(!confirm->isVisible());
        delete chooser;
        QTRY_VERIFY(confirm.isNull());
    }

    // A rebuild hides a confirmation whose choice the list no longer offers.
    void staleConfirmationIsHidden_data()
    {
        QTest::addColumn<int>("selectedKind");
        QTest::addColumn<QVector<ShareSource>>("remaining");
        QTest::addColumn<bool>("stays");
        const ShareSource whiteboard(ShareSource::Whiteboard);
        const ShareSource media(ShareSource::MediaFile);
        QTest::newRow("whiteboard gone") << int(ShareSource::Whiteboard) << QVector<ShareSource>{media} << false;
        QTest::newRow("whiteboard kept") << int(ShareSource::Whiteboard) << QVector<ShareSource>{whiteboard} << true;
        QTest::newRow("others gone") << int(ShareSource::MediaFile) << QVector<ShareSource>{whiteboard} << false;
        QTest::newRow("others kept") << int(ShareSource::MediaFile) << QVector<ShareSource>{whiteboard, media} << true;
    }

    void staleConfirmationIsHidden()
    {
        QFETCH(int, selectedKind);
        QFETCH(QVector<ShareSource>, remaining);
        QFETCH(bool, stays);
        FakeDataSource data;
        data.replace = true;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        chooser.setOnlyOtherSources(true);
        chooser.show();
        for (int slot = 0; slot < data.fixed.size(); ++slot) {
            if (tile(chooser, slot)->source().kind == selectedKind)
                QTest::mouseDClick(tile(chooser, slot), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        }
        KyDialog *confirm = chooser.replaceConfirmDialog();
        QVERIFY(confirm && confirm->isVisible());
        data.fixed = remaining;
        chooser.reloadSources();
        QCOMPARE(confirm->isVisible(), stays);
        QCOMPARE(chooser.selectedSource().kind, selectedKind);
    }

    // Each toggle reports the whole bit set; refreshing from the data source keeps the bits as read.
    void optionBits()
    {
        FakeDataSource data;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        chooser.show();
        QSignalSpy changes(&chooser, &KyShareSelectionWidget::onShareOptionChanged);
        box(chooser, "checkBox_audio")->click();
        box(chooser, "checkBox_hideWin")->click();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).first().toInt(), 1);
        QCOMPARE(changes.at(1).first().toInt(), 9);

        data.options = KyShareSelectionWidget::kOptionFluent | KyShareSelectionWidget::kOptionForbid;
        chooser.refreshOptions();
        QCOMPARE(chooser.options(), data.options);
        QVERIFY(box(chooser, "checkBox_fluent")->isChecked());
        QVERIFY(box(chooser, "checkBox_forbid")->isChecked());
        QVERIFY(!box(chooser, "checkBox_audio")->isChecked());
        QVERIFY(!box(chooser, "checkBox_hideWin")->isChecked());
        QCOMPARE(changes.last().first().toInt(), data.options);
    }

    // Low-performance mode, read from the user store on every show, hides the fluency box whatever the bits say.
    void lowPerformanceModeHidesFluency()
    {
        FakeDataSource data;
        data.options = KyShareSelectionWidget::kOptionFluent;
        KyShareSelectionWidget chooser(nullptr, &data, false);
        KyCache::instance()->set(true, KyCacheKeys::settingPerModeState());
        chooser.show();
        QVERIFY(box(chooser, "checkBox_fluent")->isHidden());
        chooser.hide();
        KyCache::instance()->set(false, KyCacheKeys::settingPerModeState());
        chooser.show();
        QVERIFY(!box(chooser, "checkBox_fluent")->isHidden());
        QVERIFY(box(chooser, "checkBox_fluent")->isChecked());
    }
};

KY_TEST_MAIN(TestShareSelectionWidget)
#include "tst_shareselectionwidget.moc"
