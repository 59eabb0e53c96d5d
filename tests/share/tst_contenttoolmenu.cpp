// The content tool menu with a delegate like the meeting window's: entries and their texts from the delegate, the
// separator rule, check marks per section, the dimmed first header that still reports, and a delegate that releases
// the menu from inside a click.

#include "contenttoolmenu.h"
#include "contenttoolmenudelegate.h"
#include "contenttoolmenuitem.h"
#include "kytest.h"

#include <QLabel>
#include <QPointer>

namespace {
class Delegate : public ContentToolMenuDelegate
{
public:
    QList<QPair<int, int>> clicks;
    int sections = 2;
    QVector<int> itemCounts{0, 4};
    bool annotation = false;
    int line = 0;
    // Closes and releases the menu from inside a click, as the hosts do.
    QPointer<ContentToolMenu> releaseOnClick;

    int contentToolMenuSectionNumber() override { return sections; }
    QString contentToolMenuSectionTitle(int section) override
    {
        return section == 0 ? QStringLiteral("标注") : section == 1 ? QStringLiteral("共享缩放") : QString();
    }
    int contentToolMenuIndexNumberOfSection(int section) override { return itemCounts.value(section); }
    QString contentToolMenuIndexTitleOfSection(int section, int index) override
    {
        return QStringLiteral("%1.%2").arg(section).arg(index);
    }
    int contentToolMenuLineOfSection(int) override { return line; }
    void contentToolMenuIndexPathClicked(int section, int index) override
    {
        clicks.append({section, index});
        if (releaseOnClick) {
            releaseOnClick->close();
            releaseOnClick->deleteLater();
        }
    }
    bool contentToolMenuAnnotationState() override { return annotation; }
};

QList<bool> marks(const ContentToolMenu &menu, int section)
{
    QList<bool> result;
    for (ContentToolMenuItem *item : menu.itemsOfSection(section))
        result << item->isChecked();
    return result;
}

const QString kDimmed = QStringLiteral("rgba(255,255,255,0.4)");
} // namespace

class TestContentToolMenu : public QObject
{
    Q_OBJECT

private slots:
    // Two headers and four items; selectItem marks; a click reports and moves the mark.
    void meetingWindowMenu()
    {
        Delegate delegate;
        ContentToolMenu menu(nullptr);
        QCOMPARE(menu.size(), QSize(140, 193));
        menu.setDelegate(&delegate);
        menu.show();

        QCOMPARE(menu.headerItems().size(), 2);
        QCOMPARE(menu.headerItems().at(0)->text(), QStringLiteral("标注"));
        QCOMPARE(menu.headerItems().at(1)->text(), QStringLiteral("共享缩放"));
        QVERIFY(menu.headerItems().at(0)->isHeader() && !menu.headerItems().at(0)->checkLabel);
        QVERIFY(menu.itemsOfSection(0).isEmpty());
        QCOMPARE(menu.itemsOfSection(1).size(), 4);
        for (int index = 0; index < 4; ++index) {
            ContentToolMenuItem *item = menu.itemsOfSection(1).at(index);
            QCOMPARE(item->text(), QStringLiteral("1.%1").arg(index));
            QCOMPARE(item->size(), QSize(140, 20));
            QCOMPARE(item->section, 1);
            QCOMPARE(item->index, index);
            // The mark is 12 x 12, vertically centred; the text leaves room for it.
            QCOMPARE(item->checkLabel->geometry(), QRect(0, 4, 12, 12));
            QCOMPARE(item->textLabel->x(), 16);
        }
        // Line rule: only section 0 answers its own number.
        QCOMPARE(menu.findChildren<QWidget *>(QStringLiteral("separator")).size(), 1);

        menu.selectItem(1, 2);
        QCOMPARE(marks(menu, 1), (QList<bool>{false, false, true, false}));
        menu.selectItem(1, 1);
        QCOMPARE(marks(menu, 1), (QList<bool>{false, true, true, false}));

        QTest::mouseClick(menu.itemsOfSection(1).at(0), Qt::LeftButton);
        QCOMPARE(delegate.clicks, (QList<QPair<int, int>>{{1, 0}}));
        QCOMPARE(marks(menu, 1), (QList<bool>{true, false, false, false}));
        QVERIFY(menu.isItemSelected(1, 0));

        // A header reports index 0 and moves no mark.
        QTest::mouseClick(menu.headerItems().at(1), Qt::LeftButton);
        QCOMPARE(delegate.clicks.last(), qMakePair(1, 0));
        QCOMPARE(marks(menu, 1), (QList<bool>{true, false, false, false}));
    }

    // With annotation state on, the first header is dimmed but still reports; the others are not dimmed.
    // The panel ends just below its last entry (the item margin under it); it never grows past its own size.
    void panelEndsBelowTheLastEntry_data()
    {
        QTest::addColumn<int>("zoomEntries");
        QTest::addColumn<int>("line");
        QTest::newRow("the meeting window's entries") << 4 << 0;
        QTest::newRow("no separator") << 4 << -1;
        QTest::newRow("one entry") << 1 << 0;
    }

    void panelEndsBelowTheLastEntry()
    {
        QFETCH(int, zoomEntries);
        QFETCH(int, line);
        Delegate delegate;
        delegate.itemCounts = {0, zoomEntries};
        delegate.line = line;
        ContentToolMenu menu(nullptr);
        menu.setDelegate(&delegate);
        menu.show();
        QCoreApplication::processEvents();
        QVERIFY(menu.height() < 193);
        QCOMPARE(menu.width(), 140);
        ContentToolMenuItem *last = menu.itemsOfSection(1).last();
        QCOMPARE(menu.height() - last->mapTo(&menu, QPoint(0, last->height())).y(), 4);
        for (ContentToolMenuItem *item : menu.itemsOfSection(1))
            QCOMPARE(item->height(), 20);
    }

    void annotationDimsTheFirstHeader()
    {
        Delegate delegate;
        delegate.annotation = true;
        ContentToolMenu menu(nullptr);
        menu.setDelegate(&delegate);
        menu.show();
        QVERIFY(menu.isAnnotationDimmed());
        QVERIFY(menu.headerItems().at(0)->textLabel->styleSheet().contains(kDimmed));
        QVERIFY(!menu.headerItems().at(1)->textLabel->styleSheet().contains(kDimmed));
        QVERIFY(!menu.itemsOfSection(1).at(0)->textLabel->styleSheet().contains(kDimmed));
        QTest::mouseClick(menu.headerItems().at(0), Qt::LeftButton);
        QCOMPARE(delegate.clicks, (QList<QPair<int, int>>{{0, 0}}));
    }

    // Positions outside a section's items change nothing.
    void selectItemOutOfRange_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("index");
        QTest::newRow("section without items") << 0 << 0;
        QTest::newRow("index past the items") << 1 << 4;
        QTest::newRow("negative index") << 1 << -1;
        QTest::newRow("missing section") << 5 << 0;
    }

    void selectItemOutOfRange()
    {
        QFETCH(int, section);
        QFETCH(int, index);
        Delegate delegate;
        ContentToolMenu menu(nullptr);
        menu.setDelegate(&delegate);
        menu.selectItem(1, 3);
        menu.selectItem(section, index);
        QCOMPARE(marks(menu, 1), (QList<bool>{false, false, false, true}));
        QVERIFY(marks(menu, 0).isEmpty());
    }

    // No sections: an empty panel (only the arrow is painted); no delegate builds nothing either.
    void emptyMenus()
    {
        Delegate delegate;
        delegate.sections = 0;
        ContentToolMenu menu(nullptr);
        menu.setDelegate(&delegate);
        QVERIFY(menu.headerItems().isEmpty());
        QVERIFY(menu.findChildren<ContentToolMenuItem *>().isEmpty());
        QVERIFY(!menu.grab().isNull());

        ContentToolMenu bare(nullptr);
        bare.setDelegate(nullptr);
        QVERIFY(bare.findChildren<ContentToolMenuItem *>().isEmpty());
    }

    // The host releases the menu from inside the click; the click still completes and the menu goes.
    void delegateReleasesTheMenuInsideAClick()
    {
        Delegate delegate;
        QPointer<ContentToolMenu> menu = new ContentToolMenu(nullptr);
        menu->setDelegate(&delegate);
        menu->show();
        delegate.releaseOnClick = menu;
        QTest::mouseClick(menu->itemsOfSection(1).at(3), Qt::LeftButton);
        QCOMPARE(delegate.clicks, (QList<QPair<int, int>>{{1, 3}}));
        QVERIFY(menu);
        QVERIFY(menu->isItemSelected(1, 3));
        QTRY_VERIFY(menu.isNull());
    }

    // Every section gets a separator when the delegate answers each section's own number.
    void separatorPerSection()
    {
        struct EverySection : Delegate
        {
            int contentToolMenuLineOfSection(int section) override { return section; }
        } delegate;
        delegate.sections = 3;
        delegate.itemCounts = {1, 2, 0};
        ContentToolMenu menu(nullptr);
        menu.setDelegate(&delegate);
        const QList<QWidget *> lines = menu.findChildren<QWidget *>(QStringLiteral("separator"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.first()->size(), QSize(140 - 24, 1));
    }
};

QTEST_MAIN(TestContentToolMenu)
#include "tst_contenttoolmenu.moc"
