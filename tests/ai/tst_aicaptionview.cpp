// The caption panel's rows as a person reads them: which row a caption takes by its key, how many lines it shows,
// the both-languages mode, line breaking in Chinese and English and the cut of long names. Every width comes from
// the font the rows resolve, never from a fixed pixel count.

#include "kyaicaptionitemview.h"
#include "kyaicaptionview.h"
#include "kytest.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
// Shows hand-made captions in a caption panel on a real window and checks which of its two rows
// holds a key, what text it shows and where the panel sits. Before a test runs, init() builds a
// parent and a panel in it, and cleanup() deletes them afterwards, so the tests share no captions.
// Long texts are measured at run time: a table names one by a placeholder, expand() fills it from
// the row's font, and verifyTail() checks the end that stays visible. For line breaking,
// referenceLines() is a second, slower implementation that splitLines() must agree with.
constexpr int kViewWidth = 900;
constexpr int kViewHeight = 77;
// These are the SDK's language values, cast in caption(). The panel's display language counts
// differently: 0 is Chinese, 1 English and 2 both.
constexpr int kEnglish = 2;
constexpr int kChinese = 1;

PyxaSDK::KyAICaptionInfo caption(const QString &key, const QString &speaker, const QString &text,
                                 const QString &translation = QString(), int source = kChinese)
{
    PyxaSDK::KyAICaptionInfo info;
    info.captionKey = PyxaSDK::KyString(key.toStdString());
    info.speakerName = PyxaSDK::KyString(speaker.toStdString());
    info.text = PyxaSDK::KyString(text.toStdString());
    info.translation = PyxaSDK::KyString(translation.toStdString());
    info.sourceLanguage = static_cast<PyxaSDK::KyAICaptionLanguage>(source);
    info.targetLanguage = static_cast<PyxaSDK::KyAICaptionLanguage>(source == kChinese ? kEnglish : kChinese);
    return info;
}

// Lines as the row breaks them, measuring every candidate whole: what the row's faster measuring must match.
QStringList referenceLines(const QString &text, const QFontMetrics &metrics, int limit)
{
    const auto width = [&metrics](const QString &s) { return metrics.horizontalAdvance(s); };
    // A text that fits is not broken even where it has spaces; an empty text gives one empty line,
    // not an empty list.
    if (width(text) <= limit)
        return {text};
    QStringList lines;
    QString line;
    QString word;
    for (const QChar ch : text) {
        // Chinese punctuation such as "，" (U+FF0C) lies outside this range, so it waits in word
        // until the next ideograph or space; a line may therefore begin with a comma.
        const bool breaks = ch == QLatin1Char(' ') || (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FA5);
        if (!breaks) {
            word += ch;
            continue;
        }
        // With a word pending, its break character is left out of the measurement, so a space may
        // hang past the limit: at a limit of 100, a line of 98 plus a space of 5 stays together.
        // Without a pending word the character itself must fit.
        if (width(word.isEmpty() ? line + ch : line + word) > limit) {
            word += ch;
            // The line is empty when the word alone is wider than the limit; without this check an
            // empty line would be added.
            if (!line.isEmpty())
                lines << line;
            line.clear();
        } else {
            line += word + ch;
            word.clear();
        }
    }
    // With room for four characters of equal width, "ab cd" arrives here with "ab " in line and
    // "cd" in word; together they are too wide, so the result is "ab " and "cd".
    if (word.isEmpty()) {
        if (!line.isEmpty())
            lines << line;
    } else if (width(line + word) <= limit) {
        lines << line + word;
    } else {
        if (!line.isEmpty())
            lines << line;
        // The word is kept whole even if it is wider than the limit, which is how an address stays
        // in one piece.
        lines << word;
    }
    return lines;
}
} // namespace

// Qt Test calls a _data function before init(), while m_view is still null, so the tables must not
// touch the panel.
class TestAICaptionView : public QObject
{
    Q_OBJECT

    QWidget *m_parent = nullptr;
    // A child of m_parent: deleting the parent deletes the panel too.
    KyAICaptionView *m_view = nullptr;

    // The usable width of one line of row 1.
    int lineWidth() const
    {
        // One line spacing, scaled by the pixel ratio, is held back from the label: 700 px with a
        // spacing of 20 leaves 680 at ratio 1 and 670 at 1.5. It has to equal the row's own limit,
        // or the comparison with referenceLines() breaks at other places.
        const QLabel *label = m_view->row1()->textLabel();
        return label->width() - qRound(QFontMetrics(label->font()).lineSpacing() * m_view->devicePixelRatioF());
    }

    // Text of `unit` repeated until it is wider than `lines` lines of the row.
    QString longText(const QString &unit, double lines) const
    {
        // The result passes the target by at most one unit: for lines of 600 px, 2.6 lines are
        // 1560 px, and a unit of 60 px is repeated 27 times to 1620 px. A unit without width would
        // loop forever.
        const QFontMetrics metrics(m_view->row1()->textLabel()->font());
        QString text;
        while (metrics.horizontalAdvance(text) <= lineWidth() * lines)
            text += unit;
        return text;
    }

    // Placeholders of the tables: "@zh" and "@en" are captions of three lines or so in Chinese and in English.
    QString expand(const QString &text) const
    {
        // The tables cannot build these texts themselves, as the label that gives font and width
        // does not exist yet when they are filled.
        if (text == QLatin1String("@zh"))
            return longText(QStringLiteral("字幕测试"), 2.6);
        if (text == QLatin1String("@en"))
            return longText(QStringLiteral("caption test "), 2.6);
        return text;
    }

    // The row shows the end of `full` on at most `maxLines` lines, each within the line width.
    void verifyTail(KyAICaptionItemView *row, const QString &full, int maxLines)
    {
        // The row puts '\n' between its lines, so joining them without a separator must give an
        // unbroken end of the full text. A failed check returns from this helper alone; the
        // calling test still runs its remaining checks.
        const QString shown = row->textLabel()->text();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() <= maxLines, qPrintable(shown));
        QVERIFY2(full.endsWith(lines.join(QString())), qPrintable(shown));
        const QFontMetrics metrics(row->textLabel()->font());
        // A line keeps the space it was broken at, and that space may hang over the limit, so it
        // is trimmed before measuring.
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= lineWidth(), qPrintable(line));
    }

private slots:
    void init()
    {
        m_parent = new QWidget;
        m_parent->resize(kViewWidth, 600);
        m_view = new KyAICaptionView(m_parent);
        m_view->resize(kViewWidth, kViewHeight);
        // isVisible() is true for a child only while its parents are shown too, so the row checks
        // need the parent on screen.
        m_parent->show();
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    }

    void cleanup()
    {
        // The pointers are reset as well, so that the next table function does not see a deleted
        // panel.
        delete m_parent;
        m_parent = nullptr;
        m_view = nullptr;
    }

    // Each caption is "key|speaker|text"; the rows expected after the last one as "key|text" ("" for a hidden row
    // 2). A text "~@zh" means the tail of that long caption on at most `row1Lines` lines.
    void rowsFollowTheCaptionKeys_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<int>("row1Lines");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("kept");

        QTest::newRow("one key updates its row in place")
            << QStringList{"k1|Alice|大家好", "k1|Alice|大家好，今天"} << "k1|大家好，今天" << 1 << "" << 1;
        QTest::newRow("a new key that fits takes the other row")
            << QStringList{"k1|Alice|大家好", "k2|Bob|谢谢"} << "k1|大家好" << 1 << "k2|谢谢" << 2;
        QTest::newRow("the newer caption keeps its row while it grows")
            << QStringList{"k1|Alice|大家好", "k2|Bob|谢谢", "k2|Bob|谢谢大家"} << "k1|大家好" << 1 << "k2|谢谢大家"
            << 2;
        // k1 is the oldest and sits in row 1, so k3 goes there while k2 stays put; the rows are
        // then not in order of arrival.
        QTest::newRow("a third key replaces the oldest caption in its row")
            << QStringList{"k1|Alice|大家好", "k2|Bob|谢谢", "k3|Carol|再见"} << "k3|再见" << 1 << "k2|谢谢" << 2;
        // The text is over 2.6 lines long and two are allowed, so its beginning is cut. k1 is
        // dropped, which leaves one caption, and k2 stands in row 1.
        QTest::newRow("an overflowing caption shows alone, two lines at most")
            << QStringList{"k1|Alice|大家好", "k2|Bob|@zh"} << "k2|~@zh" << 2 << "" << 1;
        // caption() marks the source as Chinese by default, so the row shows this English text
        // itself and not the empty translation.
        QTest::newRow("an overflowing English caption shows alone")
            << QStringList{"k1|Alice|hello", "k2|Bob|@en"} << "k2|~@en" << 2 << "" << 1;
        // Alone, k1 could take two lines; with k2 in row 2 it is left with one, and both captions
        // still count.
        QTest::newRow("after a long caption each row shows only its last line")
            << QStringList{"k1|Alice|@zh", "k2|Bob|谢谢"} << "k1|~@zh" << 1 << "k2|谢谢" << 2;
    }

    void rowsFollowTheCaptionKeys()
    {
        QFETCH(QStringList, captions);
        QFETCH(QString, row1);
        QFETCH(int, row1Lines);
        QFETCH(QString, row2);
        QFETCH(int, kept);

        for (const QString &entry : captions) {
            // The parts are taken by index, so an entry needs both bars, and neither a name nor a
            // text may contain one.
            const QStringList parts = entry.split(QLatin1Char('|'));
            m_view->showCaptionInfo(caption(parts[0], parts[1], expand(parts[2])));
        }
        QCOMPARE(m_view->captionCount(), kept);

        const QStringList expected1 = row1.split(QLatin1Char('|'));
        QCOMPARE(m_view->row1()->captionKey(), expected1[0]);
        QVERIFY(m_view->row1()->isVisible());
        // Where the cut falls depends on the font, so the exact text cannot stand in the table:
        // "~@zh" loses its "~", is expanded and is compared by its end.
        if (expected1[1].startsWith(QLatin1Char('~')))
            verifyTail(m_view->row1(), expand(expected1[1].mid(1)), row1Lines);
        else
            QCOMPARE(m_view->row1()->textLabel()->text(), expected1[1]);

        QCOMPARE(m_view->row2()->isVisible(), !row2.isEmpty());
        if (!row2.isEmpty()) {
            const QStringList expected2 = row2.split(QLatin1Char('|'));
            QCOMPARE(m_view->row2()->captionKey(), expected2[0]);
            QCOMPARE(m_view->row2()->textLabel()->text(), expected2[1]);
        }
    }

    // Chinese with its name in row 1, English under a hidden name of the same width, whichever was spoken.
    void bothLanguagesAlignUnderOneName_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("translation");
        QTest::newRow("spoken Chinese") << kChinese << QStringLiteral("你好") << QStringLiteral("Hello");
        QTest::newRow("spoken English") << kEnglish << QStringLiteral("Hello") << QStringLiteral("你好");
    }

    void bothLanguagesAlignUnderOneName()
    {
        QFETCH(int, source);
        QFETCH(QString, text);
        QFETCH(QString, translation);
        m_view->setAICaptionLanguage(2);
        m_view->showCaptionInfo(caption(QStringLiteral("k1"), QStringLiteral("Alice"), text, translation, source));
        KyAICaptionItemView *row1 = m_view->row1();
        KyAICaptionItemView *row2 = m_view->row2();
        QCOMPARE(row1->textLabel()->text(), QStringLiteral("你好"));
        QCOMPARE(row2->textLabel()->text(), QStringLiteral("Hello"));
        QVERIFY(row2->isVisible());
        QVERIFY(row1->nameLabel()->isVisible());
        QVERIFY(!row2->nameLabel()->isVisible());
        // In a Qt layout a hidden widget normally gives up its space, which would shift the
        // English text to the left; the same name text and the same x show that the space is kept.
        QCOMPARE(row2->nameLabel()->text(), row1->nameLabel()->text());
        QCOMPARE(row2->textLabel()->x(), row1->textLabel()->x());
        // The two rows are two languages of one caption, so it counts once.
        QCOMPARE(m_view->captionCount(), 1);
    }

    // The display language picks the text or the translation.
    void displayLanguageChoosesTheText_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese of spoken Chinese") << 0 << kChinese << QStringLiteral("你好");
        QTest::newRow("Chinese of spoken English") << 0 << kEnglish << QStringLiteral("你好");
        QTest::newRow("English of spoken Chinese") << 1 << kChinese << QStringLiteral("Hello");
        QTest::newRow("English of spoken English") << 1 << kEnglish << QStringLiteral("Hello");
        // The value is not replaced by a valid language: the caption leaves row 1 empty.
        QTest::newRow("outside the languages: ignored") << 3 << kChinese << QString();
    }

    void displayLanguageChoosesTheText()
    {
        QFETCH(int, language);
        QFETCH(int, source);
        QFETCH(QString, shown);
        m_view->setAICaptionLanguage(language);
        // The text is in the spoken language and the translation in the other: with display
        // language 1 and spoken Chinese, "Hello" comes from the translation.
        const bool chinese = source == kChinese;
        m_view->showCaptionInfo(caption(QStringLiteral("k"), QStringLiteral("A"), chinese ? "你好" : "Hello",
                                        chinese ? "Hello" : "你好", source));
        QCOMPARE(m_view->row1()->textLabel()->text(), shown);
    }

    // Chinese breaks between ideographs, English at spaces only, an address never; the lines are the same as
    // measuring every candidate whole.
    void splitLinesBreaksAtIdeographsAndSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("Chinese") << "@zh"
                                 << "ideograph";
        QTest::newRow("English") << "@en"
                                 << "space";
        // With no space or ideograph it stays one line whether or not it fits the width, so this
        // row does not depend on the font.
        QTest::newRow("an address alone")
            << "https://docs.sim.kyselqa.invalid/" + QString(120, QLatin1Char('a')) << "none";
        QTest::newRow("words then an address")
            << "see the notes at https://docs.sim.kyselqa.invalid/" + QString(120, QLatin1Char('b')) << "space";
        // Lines may end at either kind of break here, so beyond the line count this row relies on
        // the comparison with referenceLines().
        QTest::newRow("mixed") << "我们看一下 the caption design 文档，地址是 https://sim.invalid/x 谢谢大家的参与"
                                  "以及各位同事的支持和帮助，下面继续讨论字幕的细节"
                               << "any";
    }

    void splitLinesBreaksAtIdeographsAndSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, breaks);
        text = expand(text);
        KyAICaptionItemView *row = m_view->row1();
        const QStringList lines = row->splitLines(text);
        // Font and limit are the row's own, so a difference can come only from the way the lines
        // are broken.
        QCOMPARE(lines, referenceLines(text, QFontMetrics(row->textLabel()->font()), lineWidth()));
        // Breaking drops no character: a space stays at the end of its line.
        QCOMPARE(lines.join(QString()), text);
        if (breaks == QLatin1String("none")) {
            QCOMPARE(lines.size(), 1);
            return;
        }
        QVERIFY(lines.size() > 1);
        // The last line is left out, as it ends with the text and not at a break.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QChar last = lines[i].back();
            if (breaks == QLatin1String("space"))
                QVERIFY2(last == QLatin1Char(' '), qPrintable(lines[i]));
            if (breaks == QLatin1String("ideograph"))
                QVERIFY2(last.unicode() >= 0x4E00 && last.unicode() <= 0x9FA5, qPrintable(lines[i]));
        }
        // The address is one line of its own, never split.
        const int address = text.indexOf(QLatin1String("https://"));
        // The mixed text goes on after its address, so this check is limited to the row where the
        // address comes last.
        if (address >= 0 && breaks == QLatin1String("space"))
            QVERIFY(lines.last().startsWith(QLatin1String("https://")));
    }

    void namesAreCutAtTenCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The limit counts the name without its colon, which is added after the cut: eleven
        // characters become ten, three dots and the colon, 14 in all.
        QTest::newRow("ten") << "0123456789"
                             << "0123456789:";
        QTest::newRow("eleven") << "0123456789A"
                                << "0123456789...:";
        QTest::newRow("eleven Chinese") << "一二三四五六七八九十百"
                                        << "一二三四五六七八九十...:";
        QTest::newRow("empty") << ""
                               << ":";
    }

    void namesAreCutAtTenCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        m_view->showCaptionInfo(caption(QStringLiteral("k"), name, QStringLiteral("你好")));
        QCOMPARE(m_view->row1()->nameLabel()->text(), shown);
    }

    // Captions shown while the panel is hidden fill the rows once it shows; clearing empties both.
    void hiddenPanelFillsItsRowsOnShow()
    {
        m_view->hide();
        m_view->showCaptionInfo(caption(QStringLiteral("k1"), QStringLiteral("Alice"), QStringLiteral("大家好")));
        m_view->showCaptionInfo(caption(QStringLiteral("k2"), QStringLiteral("Bob"), QStringLiteral("谢谢")));
        m_view->show();
        QCOMPARE(m_view->row1()->textLabel()->text(), QStringLiteral("大家好"));
        QCOMPARE(m_view->row2()->textLabel()->text(), QStringLiteral("谢谢"));
        m_view->clear();
        QCOMPARE(m_view->captionCount(), 0);
        QCOMPARE(m_view->row1()->textLabel()->text(), QString());
        // A cleared row still shows the colon, just as an empty name does.
        QCOMPARE(m_view->row2()->nameLabel()->text(), QStringLiteral(":"));
    }

    // The three anchor cases: the parent itself, a sibling, a widget of another container.
    void panelSitsAboveItsAnchor()
    {
        m_view->setMargins(10, 0, 20, 30);
        // The left and right margins come off the parent's width at once, before an anchor is set:
        // 900 - 10 - 20 = 870.
        QCOMPARE(m_view->width(), kViewWidth - 30);
        m_view->setAnchorWidget(m_parent);
        // Inside the parent the left and bottom margins apply: y is 600 - 30 - 77 = 493.
        QCOMPARE(m_view->pos(), QPoint(10, 600 - 30 - kViewHeight));

        // These widgets live on the stack and are destroyed before cleanup(), which takes them out
        // of m_parent's children, so they are not deleted twice.
        QWidget sibling(m_parent);
        sibling.setGeometry(40, 500, 100, 50);
        m_view->setAnchorWidget(&sibling);
        // Beside a sibling the margins play no part: the panel starts at its left edge and ends at
        // its top, 500 - 77 = 423.
        QCOMPARE(m_view->pos(), QPoint(40, 500 - kViewHeight));

        QWidget container(m_parent);
        container.setGeometry(0, 300, 400, 300);
        QWidget foreign(&container);
        foreign.setGeometry(50, 200, 100, 50);
        m_view->setAnchorWidget(&foreign);
        // The anchor's position within its own container is used, without the container's offset
        // of 300; the left and bottom margins and a fixed 32 are added, which gives (60, 185).
        QCOMPARE(m_view->pos(), QPoint(50 + 10, 200 + 30 + 32 - kViewHeight));
    }
};

KY_TEST_MAIN(TestAICaptionView)
#include "tst_aicaptionview.moc"
