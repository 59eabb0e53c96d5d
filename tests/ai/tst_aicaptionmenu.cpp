// The caption language menu as a person uses it: choosing rows, the quiet setLanguages, closing on a press outside
// (but not on the button that opened it), its visibility announcements, the rows' hover and the painted arrow.

#include "kyaicaptionmenu.h"
#include "kyaicaptionmenuitem.h"
#include "kytest.h"

#include <QCheckBox>
#include <QSignalSpy>

namespace {
// The check-box rows in their order: speaker Chinese, English; display Chinese, English, both.
QList<KyAICaptionMenuItem *> choiceRows(KyAICaptionMenu &menu)
{
    QList<KyAICaptionMenuItem *> rows;
    for (KyAICaptionMenuItem *item : menu.findChildren<KyAICaptionMenuItem *>())
        if (item->type() == KyAICaptionMenuItem::CBItem)
            rows << item;
    return rows;
}
} // namespace

class TestAICaptionMenu : public QObject
{
    Q_OBJECT

private slots:
    // A press anywhere on a row chooses it; only a real change is announced, once.
    void choosingEmitsOnlyRealChanges_data()
    {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<int>("speakerChanges");
        QTest::addColumn<int>("captionChanges");
        QTest::addColumn<int>("speaker");
        QTest::addColumn<int>("caption");
        QTest::newRow("the checked rows") << QList<int>{0, 2} << 0 << 0 << 0 << 0;
        QTest::newRow("English display, twice") << QList<int>{3, 3} << 0 << 1 << 0 << 1;
        QTest::newRow("both languages") << QList<int>{4} << 0 << 1 << 0 << 2;
        QTest::newRow("English speaker, then back") << QList<int>{1, 0} << 2 << 0 << 0 << 0;
        QTest::newRow("every row") << QList<int>{1, 3, 4, 2} << 1 << 3 << 1 << 0;
    }

    void choosingEmitsOnlyRealChanges()
    {
        QFETCH(QList<int>, presses);
        QFETCH(int, speakerChanges);
        QFETCH(int, captionChanges);
        QFETCH(int, speaker);
        QFETCH(int, caption);
        KyAICaptionMenu menu;
        menu.show();
        QSignalSpy speakerSpy(&menu, &KyAICaptionMenu::speakerLanguageChanged);
        QSignalSpy captionSpy(&menu, &KyAICaptionMenu::captionLanguageChanged);
        const QList<KyAICaptionMenuItem *> rows = choiceRows(menu);
        QCOMPARE(rows.size(), 5);
        for (int press : presses)
            QTest::mousePress(rows[press], Qt::LeftButton, {}, QPoint(rows[press]->width() - 2, 2));
        QCOMPARE(speakerSpy.count(), speakerChanges);
        QCOMPARE(captionSpy.count(), captionChanges);
        QCOMPARE(menu.speakerLanguage(), speaker);
        QCOMPARE(menu.captionLanguage(), caption);
        QVERIFY(rows[speaker]->checkBox()->isChecked());
        QVERIFY(rows[2 + caption]->checkBox()->isChecked());
    }

    void setLanguagesNeverEmits_data()
    {
        QTest::addColumn<int>("speaker");
        QTest::addColumn<int>("caption");
        QTest::newRow("current") << 0 << 0;
        QTest::newRow("English") << 1 << 1;
        QTest::newRow("both") << 1 << 2;
        QTest::newRow("outside the rows") << 5 << 7;
    }

    void setLanguagesNeverEmits()
    {
        QFETCH(int, speaker);
        QFETCH(int, caption);
        KyAICaptionMenu menu;
        QSignalSpy speakerSpy(&menu, &KyAICaptionMenu::speakerLanguageChanged);
        QSignalSpy captionSpy(&menu, &KyAICaptionMenu::captionLanguageChanged);
        menu.setLanguages(speaker, caption);
        QCOMPARE(menu.speakerLanguage(), speaker);
        QCOMPARE(menu.captionLanguage(), caption);
        QCOMPARE(speakerSpy.count() + captionSpy.count(), 0);
        const QList<KyAICaptionMenuItem *> rows = choiceRows(menu);
        if (speaker < 2)
            QVERIFY(rows[speaker]->checkBox()->isChecked());
        if (caption < 3)
            QVERIFY(rows[2 + caption]->checkBox()->isChecked());
    }

    // Centred over the anchor, 4 px above it; a press on the anchor leaves it open, one elsewhere closes it; each
    // show and hide is announced once.
    void pressOutsideCloses()
    {
        QWidget window;
        window.resize(800, 600);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(300, 500, 50, 41);
        auto *elsewhere = new QWidget(&window);
        elsewhere->setGeometry(0, 0, 100, 100);
        KyAICaptionMenu menu(&window);
        menu.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy visible(&menu, &KyAICaptionMenu::sigVisibleChanged);

        menu.adjustSize();
        menu.placeAbove(anchor);
        QCOMPARE(menu.x(), 300 + 50 / 2 - menu.width() / 2);
        QCOMPARE(menu.geometry().bottom() + 1, 500 - 4);
        menu.show();
        QCOMPARE(visible.count(), 1);

        anchor->setAttribute(Qt::WA_UnderMouse, true);
        QTest::mousePress(anchor, Qt::LeftButton);
        QVERIFY(menu.isVisible());
        anchor->setAttribute(Qt::WA_UnderMouse, false);

        menu.setAttribute(Qt::WA_UnderMouse, true);
        QTest::mousePress(&menu, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(menu.isVisible());
        menu.setAttribute(Qt::WA_UnderMouse, false);

        QTest::mousePress(elsewhere, Qt::LeftButton);
        QVERIFY(!menu.isVisible());
        QCOMPARE(visible.count(), 2);
        // Hidden, it no longer watches the application.
        QTest::mousePress(elsewhere, Qt::LeftButton);
        QCOMPARE(visible.count(), 2);
        menu.show();
        menu.hide();
        QCOMPARE(visible.count(), 4);
    }

    // Hover lights a choice row up; headings stay as they are.
    void hoverHighlightsChoiceRows()
    {
        KyAICaptionMenu menu;
        KyAICaptionMenuItem *row = choiceRows(menu).first();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(row, &enter);
        QVERIFY(row->styleSheet().contains(QStringLiteral("#CC44B5FF")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
        QVERIFY(row->styleSheet().contains(QStringLiteral("transparent")));

        KyAICaptionMenuItem *title = nullptr;
        for (KyAICaptionMenuItem *item : menu.findChildren<KyAICaptionMenuItem *>())
            if (item->type() == KyAICaptionMenuItem::Title)
                title = item;
        QVERIFY(title);
        QApplication::sendEvent(title, &enter);
        QVERIFY(title->styleSheet().contains(QStringLiteral("transparent")));
    }

    // The arrow below the panel ends 4 px above the menu's bottom edge, whatever the menu's size.
    void arrowTipSitsFourPixelsAboveTheBottom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(120, 248);
        QTest::newRow("wider and taller") << QSize(201, 320);
    }

    void arrowTipSitsFourPixelsAboveTheBottom()
    {
        QFETCH(QSize, size);
        // A child, as in the meeting window: what lies outside the panel and the arrow stays unpainted.
        QWidget window;
        window.resize(800, 600);
        KyAICaptionMenu menu(&window);
        menu.resize(size);
        window.show();
        const QImage image = menu.grab().toImage();
        const int middle = size.width() / 2;
        const int h = size.height();
        // Dark where the panel colour lies over the light background; the tip's last row is partly covered.
        const QRgb background = image.pixel(2, h - 1);
        const auto covered = [&](int x, int y) { return qGray(image.pixel(x, y)) < qGray(background) - 8; };
        QVERIFY(covered(middle, h - 4 - 2));
        QVERIFY(covered(middle, h - 4 - 1));
        QCOMPARE(image.pixel(middle, h - 4), background);
        QCOMPARE(image.pixel(middle, h - 1), background);
        // 15 px each side where it meets the panel, nothing beyond.
        const int frameBottom = menu.findChild<QWidget *>(QStringLiteral("frameContainer"))->height();
        QVERIFY(covered(middle - 12, frameBottom));
        QVERIFY(covered(middle + 12, frameBottom));
        QVERIFY(!covered(middle - 17, frameBottom));
        QVERIFY(!covered(middle + 17, frameBottom));
    }
};

KY_TEST_MAIN(TestAICaptionMenu)
#include "tst_aicaptionmenu.moc"
