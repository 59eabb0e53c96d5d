/*
 * Shows one caption row, a shortened speaker name beside text that is broken into lines by
 * measured width. setText stores its arguments, and the breaking waits until the row is visible:
 * showEvent does it for a row filled while hidden, and resizeEvent repeats it because the breaks
 * depend on the width. splitLines fills lines greedily within the limit from lineWidth, and
 * refreshText keeps the end of the result, so the newest words stay in view.
 */
#include "kyaicaptionitemview.h"

#include "apputils.h"
#include "kyplaintext.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>

namespace {
const char kFontFamily[] = "Microsoft YaHei";
constexpr int kNameLength = 10;
constexpr int kMinimumHeight = 20;
const QLatin1Char kNewLine('\n');

// A line may end after a space or an ideograph from U+4E00 to U+9FA5. Other characters, such as a
// full-width comma or a newline, join the pending word.
bool isBreak(QChar ch)
{
    return ch == QLatin1Char(' ') || (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FA5);
}

QString stripNewLines(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == kNewLine)
        ++begin;
    while (end > begin && text.at(end - 1) == kNewLine)
        --end;
    return text.mid(begin, end - begin);
}

// Widths of a line being filled, summed from the advances of its characters instead of measuring the growing
// string again for every character. Near the limit the candidate is measured whole, so kerning and shaping decide
// exactly as a full measurement would.
class LineMeter
{
public:
    LineMeter(const QFontMetrics &metrics, int limit) : m_metrics(metrics), m_limit(limit)
    {
        // Half-width of the band around the limit in which the sum is not relied on, at least 4
        // pixels.
        m_slack = qMax(4, m_metrics.averageCharWidth());
    }

    int advance(const QString &text, int index) const
    {
        // A surrogate pair is measured whole at its high half and counts 0 at its low half, so the
        // caller can add up every index without counting the pair twice.
        const QChar ch = text.at(index);
        if (ch.isHighSurrogate() && index + 1 < text.size())
            return AppUtils::textWidth(m_metrics, text.mid(index, 2));
        if (ch.isLowSurrogate() && index > 0 && text.at(index - 1).isHighSurrogate())
            return 0;
        return m_metrics.horizontalAdvance(ch);
    }

    // Whether the candidate, whose summed width is estimate, is wider than the line.
    bool tooWide(int estimate, const QString &candidate) const
    {
        // With a limit of 200 and a slack of 8, an estimate of 209 is too wide and 191 fits; from
        // 192 to 208 the candidate itself is measured.
        if (estimate > m_limit + m_slack)
            return true;
        if (estimate < m_limit - m_slack)
            return false;
        return AppUtils::textWidth(m_metrics, candidate) > m_limit;
    }

private:
    // A reference: the metrics must outlive the meter, as the local declared before it in
    // splitLines does.
    const QFontMetrics &m_metrics;
    int m_limit;
    int m_slack;
};
} // namespace

KyAICaptionItemView::KyAICaptionItemView(QWidget *parent) : QWidget(parent)
{
    const QFont font(QString::fromLatin1(kFontFamily));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFont(font);
    m_textLabel = new QLabel(this);
    m_textLabel->setFont(font);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_nameLabel->setStyleSheet(QStringLiteral("color:#99FFFFFF;font-weight:500;font-size:14px;"));
    m_textLabel->setStyleSheet(QStringLiteral("color:#FFFFFFFF;font-weight:500;font-size:14px"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_nameLabel, 0, Qt::AlignTop);
    layout->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    QSizePolicy policy = m_nameLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_nameLabel->setSizePolicy(policy);
    setMinimumHeight(kMinimumHeight);
}

void KyAICaptionItemView::setName(const QString &name, bool visible)
{
    // Eleven characters such as "abcdefghijk" become "abcdefghij...:", while ten stay whole and
    // get just the colon.
    QString shown = name.size() > kNameLength ? name.left(kNameLength) + QStringLiteral("...") : name;
    shown += QLatin1Char(':');
    m_nameLabel->setVisible(visible);
    KyPlainText::set(m_nameLabel, shown);
}

void KyAICaptionItemView::setText(const QString &text, bool lastLineOnly)
{
    m_text = text;
    m_lastLineOnly = lastLineOnly;
    if (isVisible())
        refreshText();
}

bool KyAICaptionItemView::isOverflow(const QString &text)
{
    const int limit = lineWidth();
    return AppUtils::textWidth(QFontMetrics(m_textLabel->font()), text) > limit;
}

QStringList KyAICaptionItemView::splitLines(const QString &text)
{
    // Comes before the font is read: lineWidth polishes the label, and the 14px size comes from
    // its style sheet.
    const int limit = lineWidth();
    const QFontMetrics metrics(m_textLabel->font());
    if (AppUtils::textWidth(metrics, text) <= limit)
        return {text};

    const LineMeter meter(metrics, limit);
    QStringList lines;
    QString line;
    QString word;
    int lineWidthSum = 0;
    int wordWidthSum = 0;
    // The pending word joins the line once a break character shows that it is complete. If the
    // limit is exactly three ideographs, seven of them give lines of 3, 3 and 1: the fourth and
    // the seventh do not fit and start the next line as the pending word.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const int advance = meter.advance(text, i);
        if (!isBreak(ch)) {
            word += ch;
            wordWidthSum += advance;
            continue;
        }
        const bool noWord = word.isEmpty();
        const int estimate = lineWidthSum + (noWord ? advance : wordWidthSum);
        if (meter.tooWide(estimate, noWord ? line + ch : line + word)) {
            // The word moves on together with its break character. If the line was empty or held
            // only newlines, nothing is added, so the list gets no blank entry here.
            word += ch;
            wordWidthSum += advance;
            const QString finished = stripNewLines(line);
            if (!finished.isEmpty())
                lines << finished;
            line.clear();
            lineWidthSum = 0;
        } else {
            line += word;
            line += ch;
            lineWidthSum += wordWidthSum + advance;
            word.clear();
            wordWidthSum = 0;
        }
    }
    // What is left after the last break character: the pending word joins the last line if it
    // fits, or else gets a line of its own, even when it is wider than the limit.
    if (word.isEmpty()) {
        if (!line.isEmpty())
            lines << line;
    } else if (!meter.tooWide(lineWidthSum + wordWidthSum, line + word)) {
        lines << line + word;
    } else {
        if (!line.isEmpty())
            lines << line;
        lines << word;
    }
    return lines;
}

void KyAICaptionItemView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshText();
}

void KyAICaptionItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        setText(m_text, m_lastLineOnly);
}

void KyAICaptionItemView::refreshText()
{
    if (m_text.isEmpty()) {
        m_textLabel->clear();
        return;
    }
    const QStringList lines = splitLines(m_text);
    if (m_lastLineOnly) {
        KyPlainText::set(m_textLabel, lines.isEmpty() ? QString() : lines.last());
        return;
    }
    // Of five lines the fourth and fifth remain; qMax keeps the start at 0 when there is a single
    // line.
    KyPlainText::set(m_textLabel, stripNewLines(lines.mid(qMax(0, lines.size() - 2)).join(kNewLine)));
}

// A hidden row has not been laid out since its last resize: lay it out now, so the width is the one it will show.
int KyAICaptionItemView::lineWidth()
{
    ensurePolished();
    m_textLabel->ensurePolished();
    if (layout())
        layout()->setGeometry(rect());
    const QFontMetrics metrics(m_textLabel->font());
    // A label 400 wide with a line spacing of 19 at a pixel ratio of 1.5 gives 400 - 29 = 371.
    return m_textLabel->width() - qRound(metrics.lineSpacing() * devicePixelRatioF());
}
