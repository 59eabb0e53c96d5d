// The sharing safety notice: its button counts down five seconds a second apart and answers only afterwards, its
// place over the anchor, and its style sheet from the sharing pack with the gradient placeholder filled in (faded,
// then full).

#include "kytest.h"
#include "shareconfidentialitytipswidget.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>

class TestShareConfidentialityTips : public QObject
{
    Q_OBJECT

private slots:
    void countdownThenConfirm()
    {
        QElapsedTimer clock;
        clock.start();
        ShareConfidentialityTipsWidget tips(nullptr, nullptr);
        QSignalSpy confirmed(&tips, &ShareConfidentialityTipsWidget::confirm);
        auto *button = tips.findChild<QPushButton *>(QStringLiteral("confirmBtn"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("知道了(5s)"));
        tips.show();

        // A step a second (a coarse timer may fire a little early): step n shows no sooner than about n seconds
        // after the start. The test may see a step late on a loaded machine, never early, so only that bound is
        // checked. A press during the countdown does nothing.
        for (int left = 4; left >= 1; --left) {
            const QString expected = QStringLiteral("知道了(%1s)").arg(left);
            QTRY_COMPARE_WITH_TIMEOUT(button->text(), expected, 5000);
            const qint64 now = clock.elapsed();
            QVERIFY2(now >= (5 - left) * 900, qPrintable(QString::number(now)));
            button->click();
            QCOMPARE(confirmed.count(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("知道了"), 5000);
        QCOMPARE(tips.remainingSeconds(), 0);
        QVERIFY2(clock.elapsed() >= 5 * 900, qPrintable(QString::number(clock.elapsed())));
        button->click();
        QCOMPARE(confirmed.count(), 1);
        // It never closes itself.
        QVERIFY(tips.isVisible());
    }

    // Centred horizontally on the anchor, 30 px below its top, and kept there when shown.
    void placedOverTheAnchor_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("chooser") << QRect(100, 100, 916, 656) << QPoint(100 + 458 - 280, 130);
        QTest::newRow("odd width") << QRect(0, 50, 917, 656) << QPoint(int(458.5f - 280.0f), 80);
    }

    void placedOverTheAnchor()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, expected);
        QWidget chooser;
        chooser.setGeometry(anchor);
        ShareConfidentialityTipsWidget tips(nullptr, &chooser);
        QCOMPARE(tips.pos(), expected);
        QCOMPARE(tips.size(), QSize(560, 244));
        tips.show();
        QCOMPARE(tips.pos(), expected);
    }

    void placeholderReplacedEverywhere()
    {
        const QString sheet = QStringLiteral("#a { background: qlineargradient(stop:0 ##<qlineargradient>##); }\n"
                                             "#b:hover { background: qlineargradient(stop:0 ##<qlineargradient>##); }\n"
                                             "#c { color: ##<QLINEARGRADIENT>##; }");
        const QString filled = ShareConfidentialityTipsWidget::withGradient(sheet, QStringLiteral("G"));
        QCOMPARE(filled.count(QStringLiteral("stop:0 G)")), 2);
        QVERIFY(!filled.contains(QStringLiteral("##<qlineargradient>##")));
        // The placeholder is matched case-sensitively.
        QVERIFY(filled.contains(QStringLiteral("##<QLINEARGRADIENT>##")));
    }

    // The pack's sheet holds the placeholder; the notice shows it faded while counting, full afterwards.
    void styleSheetFromThePack()
    {
        ShareConfidentialityTipsWidget tips(nullptr, nullptr);
        QVERIFY(tips.styleSheet().contains(QLatin1String(ShareConfidentialityTipsWidget::kFadedGradient)));
        QVERIFY(!tips.styleSheet().contains(QLatin1String(ShareConfidentialityTipsWidget::kGradientPlaceholder)));
        QTRY_COMPARE_WITH_TIMEOUT(tips.remainingSeconds(), 0, 10000);
        QVERIFY(tips.styleSheet().contains(QLatin1String(ShareConfidentialityTipsWidget::kFullGradient)));
        QVERIFY(!tips.styleSheet().contains(QLatin1String(ShareConfidentialityTipsWidget::kFadedGradient)));
    }
};

KY_TEST_MAIN(TestShareConfidentialityTips)
#include "tst_shareconfidentialitytips.moc"
