// The host's caption bar as people in the meeting see it: a static caption centred and cut with an ellipsis, a
// scrolling one entering at the right edge and running 3 px per step, its colours, sizes and positions, its
// announcements, and clicks passing through to the video below.

#include "kytest.h"
#include "subtitlebar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {
constexpr int kAreaWidth = 600;
constexpr int kAreaHeight = 400;
constexpr int kBarHeight = 50;

class ClickTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};
} // namespace

class TestSubtitleBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_area;
    SubtitleBar *m_bar = nullptr;

    void apply(int position, bool scroll, const QString &text, int sizeClass = 1)
    {
        m_bar->setCaption(position, scroll, sizeClass, kAreaWidth, kAreaHeight, QColor(0xFF, 0xD9, 0x66),
                          QColor(0x1F, 0x4E, 0x79, 0x99), text, 0, 0);
    }

private slots:
    void init()
    {
        m_area = std::make_unique<QWidget>();
        m_area->resize(kAreaWidth, kAreaHeight);
        m_bar = new SubtitleBar(m_area.get());
        m_bar->hide();
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    }

    void cleanup() { m_area.reset(); }

    // Cut with an ellipsis only when wider than the bar; centred either way; colours as ARGB names.
    void staticCaptionIsCentredAndElided_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << 1 << false;
        QTest::newRow("long") << 60 << true;
    }

    void staticCaptionIsCentredAndElided()
    {
        QFETCH(int, repeat);
        QFETCH(bool, elided);
        QString text;
        for (int i = 0; i < repeat; ++i)
            text += QStringLiteral("会议字幕 ");
        text = text.trimmed();
        apply(2, false, text);
        QLabel *label = m_bar->label();
        QCOMPARE(label->text().endsWith(QChar(0x2026)), elided);
        if (!elided)
            QCOMPARE(label->text(), text);
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= kAreaWidth);
        QCOMPARE(label->x(), kAreaWidth / 2 - label->width() / 2);
        QCOMPARE(m_bar->styleSheet(), QStringLiteral("background-color:#991f4e79;"));
        QCOMPARE(label->styleSheet(), QStringLiteral("background-color:transparent;color:#ffffd966;"));
        QVERIFY(!m_bar->isScrolling());
    }

    // Enters at the right edge, 3 px a step every 50 ms; applying it again keeps running; a hide restarts it.
    void scrollingCaptionRunsFromTheRightEdge()
    {
        const QString text = QStringLiteral("主持人的字幕会从右向左滚动，可以很长很长很长");
        apply(0, true, text);
        QLabel *label = m_bar->label();
        QCOMPARE(label->text(), text);
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(label->x(), kAreaWidth);
        QVERIFY(m_bar->isScrolling());
        QCOMPARE(m_bar->findChild<QTimer *>()->interval(), 50);

        for (int step = 1; step <= 5; ++step) {
            m_bar->onTimeout();
            QCOMPARE(label->x(), kAreaWidth - 3 * step);
        }
        apply(0, true, text);
        QCOMPARE(label->x(), kAreaWidth - 15);

        // Once the text has left at the left edge it enters again at the right.
        const int span = kAreaWidth + label->width();
        for (int step = 6; step * 3 < span; ++step)
            m_bar->onTimeout();
        m_bar->onTimeout();
        QVERIFY(label->x() > kAreaWidth - 3 - 1 && label->x() <= kAreaWidth);

        m_bar->hide();
        apply(0, true, text);
        QCOMPARE(label->x(), kAreaWidth);
        apply(0, false, text);
        QVERIFY(!m_bar->isScrolling());
    }

    // Point sizes by size class; the bar's place by position (others leave it where it is).
    void sizesAndPositions_data()
    {
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("y");
        QTest::newRow("small at the top") << 0 << 18 << 0 << 0;
        QTest::newRow("middle in the middle") << 1 << 22 << 1 << kAreaHeight / 2 - kBarHeight / 2;
        QTest::newRow("large at the bottom") << 2 << 26 << 2 << kAreaHeight - kBarHeight;
        QTest::newRow("unknown class, unknown position") << 7 << QFont().pointSize() << 5 << 0;
    }

    void sizesAndPositions()
    {
        QFETCH(int, sizeClass);
        QFETCH(int, pointSize);
        QFETCH(int, position);
        QFETCH(int, y);
        apply(position, false, QStringLiteral("字幕"), sizeClass);
        QCOMPARE(m_bar->label()->font().pointSize(), pointSize);
        QCOMPARE(m_bar->geometry(), QRect(0, y, kAreaWidth, kBarHeight));
        QCOMPARE(m_bar->label()->height(), kBarHeight);
    }

    // positionChanged only on a change; every show and hide announced.
    void announcements()
    {
        QSignalSpy moved(m_bar, &SubtitleBar::positionChanged);
        QSignalSpy visible(m_bar, &SubtitleBar::visibleChanged);
        apply(0, false, QStringLiteral("a"));
        QCOMPARE(moved.count(), 0);
        QCOMPARE(visible.count(), 1);
        apply(2, false, QStringLiteral("a"));
        apply(2, true, QStringLiteral("a"));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(visible.count(), 1);
        m_bar->hide();
        apply(2, false, QStringLiteral("a"));
        QCOMPARE(visible.count(), 3);
        QCOMPARE(visible.at(1).first().toBool(), false);
        QCOMPARE(visible.at(2).first().toBool(), true);
    }

    // A click on the bar reaches the video widget under it.
    void clicksPassThrough()
    {
        auto *video = new ClickTarget(m_area.get());
        video->setGeometry(0, 0, kAreaWidth, kAreaHeight);
        video->show();
        m_bar->raise();
        apply(2, false, QStringLiteral("字幕"));
        const QPoint onBar = m_bar->geometry().center();
        QCOMPARE(m_area->childAt(onBar), video);
        QTest::mouseClick(m_area->windowHandle(), Qt::LeftButton, {}, onBar);
        QTRY_COMPARE(video->presses, 1);
    }
};

KY_TEST_MAIN(TestSubtitleBar)
#include "tst_subtitlebar.moc"
