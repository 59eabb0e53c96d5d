// The AI video effects window offscreen: its two forms, the list tiles (sizes, the delete mark), the level slider
// and clear button, the preview that runs only while the window is shown, the mirror controls and the camera
// dialog, against the real effects manager, a real user store and the simulated SDK's call log.

#include "aivideosetting.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "kyaivideomanager.h"
#include "kyaivideosetting.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kyswitchbutton.h"
#include "kytableview.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kyvideocell.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"
#include "videoeffectitem.h"
#include "virtualbackgrounditem.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace PyxaSDK;

namespace {
// Longest time a polling wait may take. Each wait ends as soon as its condition holds, so a large
// value costs time only when a test fails.
constexpr int kWaitMs = 10000;
}

// The windows are made anew in each test, but the effects manager, the user store, the toast and
// the simulated SDK are shared by the whole process. A test therefore relies on init() to clear
// the stored keys and the call log, and hides its window before it ends if it has shown a preview
// whose calls are counted.
class TestAIVideoSetting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null until initTestCase() has started the adaptor; this class does not delete it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Gives the logged arguments of one SDK operation since the last clearCallLog(). The tests
    // read last() as the newest call, which needs at least one entry, and size() as the number of
    // calls.
    QList<QJsonObject> calls(const char *operation) const
    {
        return SimSdkFixture::arguments(m_control, QLatin1String(operation));
    }

    // The window has no parent, so the returned pointer is its only owner and its end destroys the
    // window. The cast is unchecked: it needs create() to return an AIVideoSetting.
    static std::unique_ptr<AIVideoSetting> make(bool embedded, bool meetingDisabled = false)
    {
        return std::unique_ptr<AIVideoSetting>(
            static_cast<AIVideoSetting *>(KyAIVideoSetting::create(embedded, true, meetingDisabled, nullptr)));
    }

    // Looks for a shown KyDialog among the top-level widgets and gives null if there is none.
    // Hidden dialogs that still exist are passed over. With two on screen, which one comes back
    // depends on Qt's list order.
    static KyDialog *visibleDialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<KyDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before any window is made, because the notice and toast tests compare Chinese texts.
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        KyCache::instance()->openUserStore(1);
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        // Fetched after the adaptor has started; every later test uses it without a null check, so
        // a failure here has to stop the run.
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // Runs before each test function and before each row of a data-driven one. It resets stored
    // keys and the log, not the manager object itself.
    void init()
    {
        KyCache *cache = KyCache::instance();
        // The third key holds the level of the "Smooth" effect, which the slider test writes; the
        // key is the beauty key with the effect's name added.
        for (const QString &key : {KyCacheKeys::settingVideobeauty(), KyCacheKeys::settingVideoMirror(),
                                   KyCacheKeys::settingVideobeauty() + QStringLiteral("_Smooth")})
            cache->remove(key);
        // Checks such as exactly one startCamera call count from here.
        m_control->clearCallLog();
    }

    void formsHaveTheirFigures_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QSize>("backgroundTile");
        QTest::addColumn<QSize>("effectTile");
        QTest::addColumn<int>("columns");
        QTest::newRow("embedded") << true << QSize(128, 79) << QSize(84, 94) << 5;
        QTest::newRow("stand-alone") << false << QSize(92, 61) << QSize(60, 84) << 4;
    }

    void formsHaveTheirFigures()
    {
        QFETCH(bool, embedded);
        QFETCH(QSize, backgroundTile);
        QFETCH(QSize, effectTile);
        QFETCH(int, columns);
        auto window = make(embedded);
        QCOMPARE(window->objectName(), QStringLiteral("AIVideoSetting"));
        QStyleOptionViewItem option;
        QCOMPARE(window->backgroundDelegate()->sizeHint(option, QModelIndex()), backgroundTile);
        QCOMPARE(window->effectDelegate(1)->sizeHint(option, QModelIndex()), effectTile);
        QCOMPARE(window->effectDelegate(2)->sizeHint(option, QModelIndex()), effectTile);
        QCOMPARE(window->backgroundColumns(), columns);
        QCOMPARE(window->model(0)->columnCount(), columns);
        // The background list is current and filled: clear, blur, ten built-in pictures, add.
        QCOMPARE(window->itemContainer()->currentIndex(), 0);
        QCOMPARE(window->model(0)->item(0, 0)->text(), QStringLiteral("clear"));
        // Rows rounded up for 13 entries: five columns give (13 + 4) / 5 = 3 rows, four give (13 +
        // 3) / 4 = 4.
        QCOMPARE(window->model(0)->rowCount(), (13 + columns - 1) / columns);
        // Mirroring is offered in the settings page only.
        QCOMPARE(window->flipCheckBox()->parentWidget()->isHidden(), !embedded);
        // The two controls differ in the stand-alone form: the check box exists inside a hidden
        // parent, while the switch is not there at all. The line above asks isHidden() because
        // this window is never shown, so isVisible() would be false in both forms.
        QCOMPARE(window->mirrorSwitch() != nullptr, embedded);
    }

    void aMeetingThatBansBackgroundsShowsANotice()
    {
        auto window = make(false, true);
        window->show();
        QVERIFY(window->disabledNotice());
        QCOMPARE(window->disabledNotice()->text(), QStringLiteral("该会议不支持虚拟背景"));
        QVERIFY(window->disabledNotice()->isVisible());
        QVERIFY(!window->list(0)->isVisible());
        // Refilling the list must not bring it back over the notice.
        KyAIVideoManager::getInstance()->reloadItems(0);
        QVERIFY(window->disabledNotice()->isVisible());
        // Mode 0 has to be the newest background command, so the ban reaches the SDK and not just
        // the window.
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 0);
    }

    void theSliderEditsTheChosenLevel()
    {
        auto window = make(true);
        KyAIVideoManager *manager = KyAIVideoManager::getInstance();
        window->itemContainer()->setCurrentIndex(1);
        AIItem smooth = manager->selectedItem(1);
        // The copy of the current selection is turned into "Smooth" at level 50. The name matters
        // as well as the index, since the level is stored under a key built from it.
        smooth.index = 1;
        smooth.name = QStringLiteral("Smooth");
        smooth.level = 50;
        manager->selectItem(smooth);
        QCOMPARE(window->effectSlider()->value(), 50);
        QVERIFY(!window->effectLevel()->isHidden());
        QVERIFY(window->clearButton()->isEnabled());

        // Level 0 means there is no effect to clear, so the button goes off; any later level above
        // 0 has to bring it back.
        window->effectSlider()->setValue(0);
        QVERIFY(!window->clearButton()->isEnabled());
        window->effectSlider()->setValue(40);
        QVERIFY(window->clearButton()->isEnabled());
        const QString levelKey = KyCacheKeys::settingVideobeauty() + QStringLiteral("_Smooth");
        // The fallback of -1 is no valid level, so a missing key cannot pass for a stored one.
        QCOMPARE(KyCache::instance()->getInt32(levelKey, -1), 40);

        // Holding the clear button shows the picture without the effect; nothing is stored.
        m_control->clearCallLog();
        // setDown() changes the button's state without emitting pressed(), so the signal is sent
        // by hand on the next line.
        window->clearButton()->setDown(true);
        emit window->clearButton()->pressed();
        QCOMPARE(calls("setVideoBeautyEffect").last().value("level").toInt(), 0);
        QCOMPARE(KyCache::instance()->getInt32(levelKey, -1), 40);
        emit window->clearButton()->released();
        // Releasing sends the level from before the press again: 40, then 0 while held, then 40.
        QCOMPARE(calls("setVideoBeautyEffect").last().value("level").toInt(), 40);
        QCOMPARE(calls("setVideoBeautyEffect").last().value("style").toInt(), 1);

        // The background tab has no level.
        window->itemContainer()->setCurrentIndex(0);
        QVERIFY(window->effectLevel()->isHidden());
    }

    void theDeleteMarkAsksForDeletion()
    {
        // The window only supplies the delegate here. The item lives in a separate one-cell model,
        // and the events go straight to editorEvent() without a view.
        auto window = make(true);
        VirtualBackgroundItem *delegate = window->backgroundDelegate();
        QStandardItemModel model;
        AIItem custom;
        custom.section = 0;
        custom.index = 12;
        custom.name = QStringLiteral("vbc_00");
        auto *cell = new QStandardItem(custom.name);
        // The delegate finds its AIItem under this role. The variant holds a copy, so later
        // changes to custom reach the model only when setData() is called again.
        cell->setData(QVariant::fromValue(custom), VirtualBackgroundItem::kItemRole);
        model.setItem(0, 0, cell);
        const QModelIndex index = model.index(0, 0);

        QImage canvas(200, 100, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        QStyleOptionViewItem option;
        // With the tile at the origin, the mark's rectangle and the mouse positions share one
        // coordinate system.
        option.rect = QRect(QPoint(0, 0), delegate->sizeHint(option, index));
        option.state = QStyle::State_MouseOver;
        delegate->paint(&painter, option, index);
        painter.end();
        // For this 128 x 79 tile the mark is (114, 0, 14, 14), which ends at the tile's last
        // column, 127; its centre is (120, 6).
        const QRect mark = VirtualBackgroundItem::closeRect();
        // The 14-pixel mark sits on the picture's top-right corner: inner rectangle (6, 6, 116, 67).
        QCOMPARE(mark, QRect(6 + 116 - 8, 6 - 6, 14, 14));

        QSignalSpy close(delegate, &VirtualBackgroundItem::onDidClickCloseBtn);
        QSignalSpy click(delegate, &VirtualBackgroundItem::onDidClick);
        QMouseEvent onMark(QEvent::MouseButtonRelease, mark.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QVERIFY(delegate->editorEvent(&onMark, &model, option, index));
        QCOMPARE(close.count(), 1);
        // The confirmation is up; cancelling it deletes nothing.
        KyDialog *confirmation = visibleDialog();
        QVERIFY(confirmation);
        emit confirmation->clickedButton(0);
        confirmation->close();
        // Polled, since the dialog may need the event loop to go away. It must be gone before the
        // next clicks, which are to raise no second one.
        QTRY_VERIFY(!visibleDialog());
        QMouseEvent elsewhere(QEvent::MouseButtonRelease, QPoint(40, 40), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // (40, 40) is inside the tile but outside the mark's x range 114 to 127, so it counts as a
        // choice.
        delegate->editorEvent(&elsewhere, &model, option, index);
        QCOMPARE(click.count(), 1);
        QCOMPARE(close.count(), 1);
        // A built-in picture has no mark: a click on the same spot selects it.
        custom.fixed = true;
        // Stores the changed item again; without this the delegate would still see the deletable
        // one.
        cell->setData(QVariant::fromValue(custom), VirtualBackgroundItem::kItemRole);
        delegate->editorEvent(&onMark, &model, option, index);
        QCOMPARE(click.count(), 2);
        // A press is taken but asks for nothing.
        QMouseEvent press(QEvent::MouseButtonPress, mark.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(delegate->editorEvent(&press, &model, option, index));
        QCOMPARE(click.count(), 2);
    }

    void thePreviewRunsWhileShown()
    {
        auto window = make(true);
        window->show();
        QVERIFY(window->previewCell());
        // Read while the cell exists: after hide() previewCell() is null, yet the closing call
        // must name the same id.
        const uint32_t renderId = window->previewCell()->renderId();
        QCOMPARE(calls("startCamera").size(), 1);
        QCOMPARE(calls("openOtherLocalPreview").last().value("renderId").toVariant().toUInt(), renderId);
        QCOMPARE(calls("getClientConfig").last().value("type").toString(), QStringLiteral("all"));
        // The cell exists right after show() but may become visible later, so only this check
        // waits.
        QTRY_VERIFY_WITH_TIMEOUT(window->previewCell()->isVisible(), kWaitMs);
        window->hide();
        QVERIFY(!window->previewCell());
        QCOMPARE(calls("stopCamera").size(), 1);
        QCOMPARE(calls("closeOtherLocalPreview").last().value("renderId").toVariant().toUInt(), renderId);
        // Shown again, it borrows the cell again.
        window->show();
        QVERIFY(window->previewCell());
        // The log is not cleared in between, so the second start makes two.
        QCOMPARE(calls("startCamera").size(), 2);
        window->hide();
    }

    void mirroringFollowsTheBox()
    {
        auto window = make(true);
        window->show();
        QVERIFY(window->flipContainer()->isHidden());
        // The switch starts on although the box is off and nothing is stored.
        QVERIFY(window->mirrorSwitch()->isChecked());
        window->flipCheckBox()->click();
        // The fallback is the opposite of the expected value, here and after the second click, so
        // a missing key fails the check.
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), false));
        QVERIFY(!window->flipContainer()->isHidden());
        QCOMPARE(calls("setLocalPreviewFlip").last().value("flip").toBool(), true);
        window->flipCheckBox()->click();
        QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), true));
        QVERIFY(window->flipContainer()->isHidden());
        QCOMPARE(calls("setLocalPreviewFlip").last().value("flip").toBool(), false);
        window->hide();

        // The stand-alone window never sends mirroring.
        m_control->clearCallLog();
        auto standAlone = make(false);
        standAlone->show();
        standAlone->hide();
        QVERIFY(calls("setLocalPreviewFlip").isEmpty());
    }

    void addFailuresAreToldByAToast_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text"); // empty: nothing is shown
        QTest::newRow("cancelled") << 0 << QString();
        QTest::newRow("too small") << 1 << QStringLiteral("添加失败，图片最小支持160*160");
        QTest::newRow("too large") << 2 << QStringLiteral("图片尺寸大于10M");
        QTest::newRow("unreadable") << 3 << QStringLiteral("添加失败，文件可能已经损坏或编码格式暂不支持");
        QTest::newRow("nine already") << 4 << QString();
    }

    void addFailuresAreToldByAToast()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        auto window = make(true);
        window->show();
        // A toast left by an earlier row would otherwise be taken for this one's.
        KyToast::instance()->removeToast();
        emit KyAIVideoManager::getInstance()->onAddItemFail(static_cast<KyAIVideoManager::FailReason>(reason));
        KyToastDialog *toast = KyToast::instance()->currentToast();
        // Both sides are booleans: a row with an empty text demands that no toast exists.
        QCOMPARE(toast != nullptr, !text.isEmpty());
        if (toast) {
            bool found = false;
            for (QLabel *label : toast->findChildren<QLabel *>())
                found = found || label->text() == text;
            QVERIFY(found);
            KyToast::instance()->removeToast();
        }
        window->hide();
    }

    void cameraRefusalAsksOnlyWhileShown()
    {
        auto window = make(true);
        KyMediaDevErrorParam refused;
        refused.errorKind = 2;
        const auto dialogs = [] {
            int count = 0;
            // Each visible dialog adds 1, and hidden ones add 0.
            for (QWidget *widget : QApplication::topLevelWidgets())
                count += qobject_cast<KyDialog *>(widget) && widget->isVisible();
            return count;
        };
        // Called directly before show(), so even the kind that asks must stay silent.
        window->onDeviceError(refused);
        QCOMPARE(dialogs(), 0);
        window->show();
        KyMediaDevErrorParam other;
        other.errorKind = 1;
        window->onDeviceError(other);
        QCOMPARE(dialogs(), 0);
        // This time the error takes the way through the simulated SDK and may arrive later, hence
        // the wait for the dialog.
        QVERIFY(m_control->reportDeviceError(2));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs(), 1, kWaitMs);
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<KyDialog *>(widget); dialog && dialog->isVisible())
                emit dialog->clickedButton(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialogs(), 0, kWaitMs);
        window->hide();
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output is included after it.
KY_TEST_MAIN(TestAIVideoSetting)
#include "tst_aivideosetting.moc"
