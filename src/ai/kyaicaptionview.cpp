/*
 * Turns each caption record into the text of one or two row widgets. The language mode picks the
 * path when a caption arrives: the single-language path keeps the last two captions and matches
 * them to rows by key, the bilingual path keeps the newest and splits it over both rows. Placement
 * runs apart from this, from the anchor and the margins.
 */
#include "kyaicaptionview.h"

#include "kyaicaptionitemview.h"
#include "logmessage.h"

#include <QVBoxLayout>

namespace {
const char kModule[] = "[UAICap]";
constexpr int kLogLevel = 2;
constexpr int kChinese = 1;
constexpr int kEnglish = 2;
constexpr int kDisplayEnglish = 1;
constexpr int kDisplayBoth = 2;
// Between the panel's bottom and the anchor when the anchor lies in another container.
constexpr int kForeignAnchorGap = 32;

QString sdkText(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str());
}
} // namespace

KyAICaptionView::KyAICaptionView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KyAICaptionView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#KyAICaptionView{background-color:qlineargradient(x1:0, y1:1, x2:0, y2:0, "
                                 "stop:0 rgba(0, 0, 0, 0.9), stop:0.78 rgba(24, 24, 29, 0.24), "
                                 "stop:1 rgba(57, 57, 70, 0));}"));
    m_row1 = new KyAICaptionItemView(this);
    m_row2 = new KyAICaptionItemView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(168, 16, 160, 12);
    layout->setSpacing(0);
    layout->addWidget(m_row1);
    layout->addWidget(m_row2);
    layout->addStretch();
}

void KyAICaptionView::showCaptionInfo(const PyxaSDK::KyAICaptionInfo &info)
{
    Caption caption;
    caption.text = sdkText(info.text);
    caption.translation = sdkText(info.translation);
    caption.sourceLanguage = info.sourceLanguage;
    caption.targetLanguage = info.targetLanguage;
    caption.speakerName = sdkText(info.speakerName);
    caption.key = sdkText(info.captionKey);
    // A hidden panel has not laid its rows out since its last resize; the rows measure against their real width.
    if (layout())
        layout()->setGeometry(rect());
    // A mode other than 0, 1 or 2 leaves the rows as they are.
    if (m_language == 0 || m_language == kDisplayEnglish)
        handleCaptionInfo(caption);
    else if (m_language == kDisplayBoth)
        handleBilingualCaptionInfo(caption);
}

void KyAICaptionView::setAICaptionLanguage(int language)
{
    m_language = language;
    logMessage(kModule, kLogLevel, "%s,language:%d", "setAICaptionLanguage", language);
}

void KyAICaptionView::clear()
{
    // With the list empty, the next caption in a single-language mode counts as the only one and
    // goes to row 1.
    m_captions.clear();
    for (KyAICaptionItemView *row : {m_row1, m_row2}) {
        row->setName(QString(), true);
        row->setText(QString(), false);
    }
}

void KyAICaptionView::setAnchorWidget(QWidget *anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    updatePosition();
}

void KyAICaptionView::setMargins(int left, int gap, int right, int bottom)
{
    m_left = left;
    m_gap = gap;
    m_right = right;
    m_bottom = bottom;
    if (parentWidget())
        resize(parentWidget()->width() - left - right, height());
    if (m_anchor)
        updatePosition();
}

QString KyAICaptionView::captionText(const Caption &caption) const
{
    // With source 1 and target 2, English mode shows the translation and Chinese mode the spoken
    // text. If the target is not English, English mode shows the spoken text.
    if (m_language == kDisplayEnglish)
        return caption.targetLanguage == kEnglish ? caption.translation : caption.text;
    return caption.sourceLanguage == kChinese ? caption.text : caption.translation;
}

void KyAICaptionView::handleCaptionInfo(const Caption &caption)
{
    const QString shown = captionText(caption);
    const bool overflow = m_row1->isOverflow(shown);
    logMessage(kModule, kLogLevel, "%s,c:%s,b:%d", "handleCaptionInfo", shown.toUtf8().constData(), overflow);
    // Must run before the size is tested: afterwards the list holds one or two captions, the new
    // one last.
    updateCaptionList(caption, overflow);

    if (overflow || m_captions.size() == 1) {
        showInRow(m_row1, caption, false);
        m_row2->hide();
        return;
    }
    // A caption keeps the row that shows its key; the other caption takes the other row.
    const QString key1 = m_row1->captionKey();
    const QString key2 = m_row2->captionKey();
    int i1 = -1;
    int i2 = -1;
    for (int i = 0; i < m_captions.size(); ++i) {
        if (m_captions.at(i).key == key1)
            i1 = i;
        else if (m_captions.at(i).key == key2)
            i2 = i;
    }
    const int size = m_captions.size();
    // Exactly two captions are listed here. With A and B in the rows, a new C makes the list B, C:
    // row 2 finds B at 0, so row 1 takes 2 - 0 - 1 = 1, which is C. If neither key is found, the
    // older caption goes to row 1.
    if (i1 < 0 && i2 < 0) {
        i1 = 0;
        i2 = 1;
    } else if (i1 < 0) {
        i1 = size - i2 - 1;
    } else if (i2 < 0) {
        i2 = size - i1 - 1;
    }
    showInRow(m_row1, m_captions.at(i1), true);
    showInRow(m_row2, m_captions.at(i2), true);
    m_row1->show();
    m_row2->show();
}

void KyAICaptionView::handleBilingualCaptionInfo(const Caption &caption)
{
    m_captions.clear();
    m_captions.append(caption);
    // A source language other than English is treated as Chinese.
    const bool spokenEnglish = caption.sourceLanguage == kEnglish;
    const QString chinese = spokenEnglish ? caption.translation : caption.text;
    const QString english = spokenEnglish ? caption.text : caption.translation;
    m_row1->setName(caption.speakerName, true);
    m_row1->setText(chinese, true);
    // Row 2 may still be hidden by a lone caption shown in a single-language mode.
    m_row2->show();
    // The hidden name keeps its width, so both lines start at the same place.
    m_row2->setName(caption.speakerName, false);
    m_row2->setText(english, true);
}

void KyAICaptionView::updateCaptionList(const Caption &caption, bool overflow)
{
    if (overflow) {
        m_captions.clear();
    } else {
        // An update removes its earlier version and is appended as the newest, so no key is listed
        // twice. Trimming to one entry before the append keeps the list at two at most.
        for (int i = 0; i < m_captions.size(); ++i) {
            if (m_captions.at(i).key == caption.key) {
                m_captions.removeAt(i);
                break;
            }
        }
        while (m_captions.size() > 1)
            m_captions.removeFirst();
    }
    m_captions.append(caption);
}

void KyAICaptionView::showInRow(KyAICaptionItemView *row, const Caption &caption, bool lastLineOnly)
{
    // The stored key is what lets the next handleCaptionInfo find this row again.
    row->setCaptionKey(caption.key);
    row->setName(caption.speakerName, true);
    row->setText(captionText(caption), lastLineOnly);
}

void KyAICaptionView::updatePosition()
{
    QWidget *parent = parentWidget();
    // The anchor is a QPointer and turns null when its widget is destroyed; the panel then stays
    // where it is.
    if (!m_anchor || !parent)
        return;
    // Inside its own parent the panel keeps m_bottom free below it: height 720, bottom 60 and a
    // panel of 100 give y = 560. Over a sibling its bottom edge meets the sibling's top, without
    // margins.
    if (m_anchor == parent) {
        move(m_left, parent->height() - m_bottom - height());
    } else if (m_anchor->parentWidget() == parent) {
        move(m_anchor->x(), m_anchor->y() - height());
    } else {
        m_gap = kForeignAnchorGap;
        move(m_anchor->x() + m_left, m_anchor->y() + m_bottom + m_gap - height());
    }
}
