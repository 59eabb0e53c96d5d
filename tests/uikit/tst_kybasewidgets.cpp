// The base widgets: the busy overlay over its parent, the spinner, the label's copy menu and its language, the
// pull-down list, the slim scroll bar, the combo box and the pager's style-sheet reader.
#include "kytest.h"
#include "kyuilanguage.h"

#include <type_traits>

#include "baselabel.h"
#include "basepagerwidget.h"
#include "basepullwidget.h"
#include "basescrollbar.h"
#include "kycombobox.h"
#include "kyloadingwidget.h"
#include "kyprogresshud.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>

namespace {
std::unique_ptr<QWidget> shownWindow(int w, int h)
{
    auto window = std::make_unique<QWidget>();
    window->resize(w, h);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// A text area with 200 lines, so its vertical scroll bar has a range.
QPlainTextEdit *longText(QWidget *parent)
{
    auto *area = new QPlainTextEdit(parent);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("第 %1 行").arg(i);
    area->setPlainText(lines.join(QLatin1Char('\n')));
    area->setGeometry(0, 0, 300, 200);
    area->show();
    return area;
}
} // namespace

class TestKyBaseWidgets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KyUiLanguage::setReader(nullptr); }

    void progressHudFollowsItsParent()
    {
        auto window = shownWindow(320, 240);
        QVERIFY(window);
        auto *hud = new KyProgressHUD(window.get());
        QVERIFY(hud->isHidden());
        QCOMPARE(hud->message(), QStringLiteral("加载中..."));

        // Hidden, it still takes each new size of the parent.
        window->resize(500, 400);
        QCOMPARE(hud->size(), QSize(500, 400));
        hud->showLoading();
        QVERIFY(hud->isVisible());
        QCOMPARE(hud->geometry(), QRect(0, 0, 500, 400));
        QVERIFY(hud->loadingWidget()->timer()->isActive());
        QVERIFY(hud->loadingWidget()->isRotating());
        window->resize(360, 280);
        QCOMPARE(hud->size(), QSize(360, 280));
        // The box stays centred.
        QWidget *box = hud->findChild<QWidget *>(QStringLiteral("hud_wgt"));
        QTRY_COMPARE(box->mapTo(hud, box->rect().center()), QPoint(179, 139));

        hud->setMessage(QStringLiteral("正在入会"));
        QCOMPARE(hud->message(), QStringLiteral("正在入会"));
        hud->hideLoading();
        QVERIFY(hud->isHidden());
        QVERIFY(!hud->loadingWidget()->timer()->isActive());
        QVERIFY(!hud->loadingWidget()->isRotating());
    }

    void spinnerTurnsOnlyWhileRotating()
    {
        KyLoadingWidget spinner;
        spinner.setFixedSize(36, 36);
        const QImage upright = spinner.grab().toImage();
        // The image (":res/..." resolves like ":/res/...") is drawn at all.
        QVERIFY(upright.pixelColor(18, 3).alpha() > 0);

        spinner.timer()->start();
        QTRY_VERIFY(spinner.angle() >= 40);
        QCOMPARE(spinner.grab().toImage(), upright);

        spinner.setRotating(true);
        QTRY_VERIFY(spinner.angle() % 90 != 0);
        QVERIFY(spinner.grab().toImage() != upright);
        // A full turn is 36 ticks: the angle runs 10 ... 360 and starts again at 10.
        QTRY_VERIFY(spinner.angle() == 360);
        QTRY_VERIFY(spinner.angle() == 10);
    }

    void labelMenuTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("selectAll");

        QTest::newRow("en_US") << "en_US"
                               << "Copy\tCtrl+C"
                               << "Select All\tCtrl+A";
        QTest::newRow("en-US") << "en-US"
                               << "Copy\tCtrl+C"
                               << "Select All\tCtrl+A";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "复制\tCtrl+C"
                               << "选择全部\tCtrl+A";
        QTest::newRow("zh-CN") << "zh-CN"
                               << "复制\tCtrl+C"
                               << "选择全部\tCtrl+A";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "複製\tCtrl+C"
                               << "選擇全部\tCtrl+A";
        QTest::newRow("other") << "ja_JP"
                               << "複製\tCtrl+C"
                               << "選擇全部\tCtrl+A";
    }

    void labelMenuTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, copy);
        QFETCH(QString, selectAll);
        BaseLabel label;
        QCOMPARE(label.copyAction()->text(), QStringLiteral("复制\tCtrl+C")); // no reader: zh_CN

        // A language change applies the application's current language.
        KyUiLanguage::setReader([language] { return language; });
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&label, &change);
        QCOMPARE(label.copyAction()->text(), copy);
        QCOMPARE(label.selectAllAction()->text(), selectAll);
        QCOMPARE(BaseLabel(nullptr).copyAction()->text(), copy);
        QCOMPARE(label.copyAction()->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(label.copyAction()->shortcutContext(), Qt::ApplicationShortcut);
    }

    void labelCopyNeedsASelection()
    {
        auto window = shownWindow(300, 100);
        QVERIFY(window);
        auto *label = new BaseLabel(window.get());
        label->setText(QStringLiteral("会议号 8001 2345"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setGeometry(10, 10, 280, 30);
        label->show();
        auto *menu = label->findChild<QMenu *>();
        QVERIFY(menu);

        // Opens the menu, notes whether copy is enabled and closes it again.
        auto copyEnabledInMenu = [&] {
            bool shown = false;
            bool enabled = true;
            QTimer::singleShot(50, menu, [&] {
                shown = menu->isVisible();
                enabled = label->copyAction()->isEnabled();
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(label, &event);
            return shown && enabled;
        };
        QVERIFY(!copyEnabledInMenu());
        QVERIFY(!label->hasSelectedText());

        label->selectAllAction()->trigger();
        QCOMPARE(label->selectedText(), label->text());
        QVERIFY(copyEnabledInMenu());
        label->copyAction()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), label->text());
    }

    void pullWidgetReportsThePressedRow()
    {
        BasePullWidget empty;
        QCOMPARE(empty.listWidget()->count(), 0);

        BasePullWidget pull(nullptr, {QStringLiteral("本地录制"), QStringLiteral("云录制"), QStringLiteral("取消")});
        pull.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pull));
        QSignalSpy clicked(&pull, &BasePullWidget::listClicked);
        QListWidget *list = pull.listWidget();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("取消"));
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        const QPoint third = list->visualItemRect(list->item(2)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
        QCOMPARE(clicked.count(), 1);
    }

    void scrollBarFollowsItsArea()
    {
        auto window = shownWindow(300, 200);
        QVERIFY(window);
        QPlainTextEdit *area = longText(window.get());
        auto *bar = new BaseScrollBar(window.get());
        QVERIFY(!bar->styleSheet().isEmpty());
        bar->attachTo(nullptr);
        QVERIFY(!bar->area());
        QCOMPARE(bar->parentWidget(), window.get());

        bar->attachTo(area);
        QCOMPARE(bar->parentWidget(), area);
        QCOMPARE(bar->geometry(), QRect(area->width() - 16, 0, 16, area->height()));
        bar->show();
        QTRY_COMPARE(bar->geometry(), QRect(area->width() - 12, 0, 12, area->height()));
        QScrollBar *own = area->verticalScrollBar();
        QSlider *slider = bar->slider();
        QVERIFY(own->maximum() > 10);
        QCOMPARE(slider->maximum(), own->maximum());
        QCOMPARE(slider->minimum(), own->minimum());

        own->setValue(7);
        QCOMPARE(slider->value(), 7);
        slider->setValue(3);
        QCOMPARE(own->value(), 3);

        auto *up = bar->findChild<QPushButton *>(QStringLiteral("up_bt"));
        auto *down = bar->findChild<QPushButton *>(QStringLiteral("down_bt"));
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(own->value(), 2);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(own->value(), 3);
        // At the ends the buttons change nothing.
        slider->setValue(slider->minimum());
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(slider->value(), slider->minimum());
        slider->setValue(slider->maximum());
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(slider->value(), slider->maximum());
        QCOMPARE(own->value(), own->maximum());
    }

    void comboBoxIgnoresTheWheelAndDropsItsPopup()
    {
        auto window = shownWindow(300, 200);
        QVERIFY(window);
        QComboBox plain(window.get());
        KyComboBox combo(window.get());
        for (QComboBox *box : {static_cast<QComboBox *>(&plain), static_cast<QComboBox *>(&combo)}) {
            box->addItems({QStringLiteral("1080P"), QStringLiteral("720P"), QStringLiteral("360P")});
            box->setGeometry(20, 20, 120, 28);
            box->show();
        }

        QWheelEvent wheel(QPointF(10, 10), combo.mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&combo, &wheel);
        QCOMPARE(combo.currentIndex(), 0);

        plain.showPopup();
        QFrame *plainPopup = plain.findChild<QFrame *>();
        QVERIFY(plainPopup && plainPopup->isVisible());
        const QPoint plainAt = plainPopup->pos();
        plain.hidePopup();
        combo.showPopup();
        QFrame *popup = combo.findChild<QFrame *>();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->pos(), plainAt + QPoint(0, 4));
        combo.hidePopup();
    }

    void pagerReadsStyleSheets()
    {
        const QString sheet = BasePagerWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_baseScrollBar.qss"));
        QVERIFY(sheet.contains(QStringLiteral("QSlider::handle:vertical")));
        QCOMPARE(BasePagerWidget::readStyleSheet(QStringLiteral(":/stylesheet/none.qss")), QString());
    }

    void pagerLeavesAppearanceToItsHost()
    {
        static_assert(std::is_abstract<BasePagerWidget>::value, "every page says what it does before it appears");
        struct Page : BasePagerWidget
        {
            int appeared = 0;
            void pageWillAppear() override { ++appeared; }
        } page;
        // Showing the page runs nothing of its own: only the host's call does.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.appeared, 0);
        static_cast<BasePagerWidget &>(page).pageWillAppear();
        QCOMPARE(page.appeared, 1);
    }
};

KY_TEST_MAIN(TestKyBaseWidgets)
#include "tst_kybasewidgets.moc"
