/*
 * Builds a panel with two exclusive groups of check boxes, one for the spoken and one for the
 * displayed language, and paints an arrow below it that points at the anchor. A toggle stores the
 * new language before it emits the change signal, so a listener that reads the getter gets the new
 * value. While the menu is shown it filters the application's events to close itself on a press
 * elsewhere. Its position is computed from its current size, so a caller sizes it before placing
 * it.
 */
#include "kyaicaptionmenu.h"

#include "kyaicaptionmenuitem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kMinimumWidth = 120;
constexpr int kMinimumHeight = 248;
// Room below the panel for the arrow.
constexpr int kArrowRoom = 10;
constexpr int kArrowHalfWidth = 15;
// The arrow's tip stays this far above the menu's bottom edge.
constexpr int kArrowTipInset = 4;
// Gap between the menu's bottom edge and the anchor's top edge.
constexpr int kAnchorGap = 4;
constexpr int kFrameTop = 12;
constexpr int kRowSpacing = 6;
constexpr int kSpacingAboveLine = 12;
constexpr int kSpacingBelowLine = 11;
// The same #AARRGGBB value as in the frame's style sheet, so the arrow and the frame look like one
// piece; change them together.
const QColor kPanelColor = QColor::fromRgba(0xF5232433);
} // namespace

KyAICaptionMenu::KyAICaptionMenu(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameContainer"));
    m_frame->setStyleSheet(
        QStringLiteral("background-color:#F5232433; border: 1px solid #F5232433; border-radius:5px;"));
    auto *outer = new QVBoxLayout(this);
    // The bottom margin keeps the frame off the strip where paintEvent draws the arrow; a child
    // paints over its parent and would cover it.
    outer->setContentsMargins(0, 0, 0, kArrowRoom);
    outer->addWidget(m_frame);

    auto *rows = new QVBoxLayout(m_frame);
    rows->setContentsMargins(0, kFrameTop, 0, 0);
    rows->setSpacing(kRowSpacing);
    const auto add = [this, rows](KyAICaptionMenuItem::Type type, const QString &text) {
        auto *item = new KyAICaptionMenuItem(m_frame, type);
        item->setText(text);
        rows->addWidget(item);
        return item;
    };
    add(KyAICaptionMenuItem::Title, tr("我说的语言"));
    KyAICaptionMenuItem *speakChinese = add(KyAICaptionMenuItem::CBItem, tr("简体中文"));
    KyAICaptionMenuItem *speakEnglish = add(KyAICaptionMenuItem::CBItem, QStringLiteral("English"));
    rows->addSpacing(kSpacingAboveLine);
    add(KyAICaptionMenuItem::LINE, QString());
    rows->addSpacing(kSpacingBelowLine);
    add(KyAICaptionMenuItem::Title, tr("字幕显示的语言"));
    KyAICaptionMenuItem *showChinese = add(KyAICaptionMenuItem::CBItem, tr("简体中文"));
    KyAICaptionMenuItem *showEnglish = add(KyAICaptionMenuItem::CBItem, QStringLiteral("English"));
    KyAICaptionMenuItem *showBoth = add(KyAICaptionMenuItem::CBItem, tr("中英双语"));
    rows->addStretch();

    // Checked before the group is connected, so building the menu does not run the toggle slot.
    speakChinese->checkBox()->setChecked(true);
    m_speakerGroup = new QButtonGroup(this);
    m_speakerGroup->setExclusive(true);
    // The button ids are the language values themselves: the toggle slots receive them as index,
    // and setLanguages finds a row by them.
    m_speakerGroup->addButton(speakChinese->checkBox(), CN);
    m_speakerGroup->addButton(speakEnglish->checkBox(), EN);
    connect(m_speakerGroup, &QButtonGroup::idToggled, this, &KyAICaptionMenu::onSpeakerItemToggled);

    showChinese->checkBox()->setChecked(true);
    m_captionGroup = new QButtonGroup(this);
    m_captionGroup->setExclusive(true);
    m_captionGroup->addButton(showChinese->checkBox(), CN);
    m_captionGroup->addButton(showEnglish->checkBox(), EN);
    m_captionGroup->addButton(showBoth->checkBox(), CN_EN);
    connect(m_captionGroup, &QButtonGroup::idToggled, this, &KyAICaptionMenu::onCaptionItemToggled);
}

// The values are stored before the rows are checked, so the toggles see no change and emit nothing.
void KyAICaptionMenu::setLanguages(int speaker, int caption)
{
    m_speakerLanguage = speaker;
    m_captionLanguage = caption;
    // button() returns null for an id the group does not hold, so an unknown language leaves the
    // checked row as it is.
    if (QAbstractButton *row = m_speakerGroup->button(speaker); row && (speaker == CN || speaker == EN))
        row->setChecked(true);
    if (QAbstractButton *row = m_captionGroup->button(caption))
        row->setChecked(true);
}

void KyAICaptionMenu::placeAbove(QWidget *anchor)
{
    m_anchor = anchor;
    if (!anchor)
        return;
    // The anchor's top-left corner in the coordinates of the menu's parent.
    const QPoint global = anchor->mapToGlobal(QPoint());
    const QPoint pos = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    // Centred over the anchor. For an anchor 40 wide at (300, 500) and a menu of 120 by 248, x is
    // 300 + 20 - 60 = 260 and y is 500 - 252 = 248, which puts the bottom edge at 496.
    move(pos.x() + anchor->width() / 2 - width() / 2, pos.y() - (height() + kAnchorGap));
}

void KyAICaptionMenu::onSpeakerItemToggled(int index, bool toggle)
{
    // A change in an exclusive group toggles two rows, the old one off and the new one on; only
    // the second carries the choice.
    if (!toggle)
        return;
    const int language = index == EN ? EN : CN;
    if (language == m_speakerLanguage)
        return;
    m_speakerLanguage = language;
    emit speakerLanguageChanged();
}

void KyAICaptionMenu::onCaptionItemToggled(int index, bool toggle)
{
    if (!toggle)
        return;
    const int language = index == EN ? EN : index == CN_EN ? CN_EN : CN;
    if (language == m_captionLanguage)
        return;
    m_captionLanguage = language;
    emit captionLanguageChanged();
}

void KyAICaptionMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The filter sees every event of the application's main thread, so it is installed just while
    // the menu is shown and removed in hideEvent.
    qApp->installEventFilter(this);
    emit sigVisibleChanged();
}

void KyAICaptionMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    emit sigVisibleChanged();
}

// Never consumes the press: a press on the anchor reaches its button, which toggles the menu itself.
bool KyAICaptionMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the anchor must not hide the menu here: the button's click would then find it
    // hidden, and KyAICaptionHandler::showMenu would open it again instead of closing it.
    if (event->type() == QEvent::MouseButtonPress && !testAttribute(Qt::WA_UnderMouse) &&
        (!m_anchor || !m_anchor->testAttribute(Qt::WA_UnderMouse)))
        hide();
    return QWidget::eventFilter(watched, event);
}

void KyAICaptionMenu::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelColor);
    const int middle = width() / 2;
    // The arrow's base lies on the frame's last pixel row, so no gap shows between them. At 120 by
    // 248 the frame is 238 high, the base runs from x 45 to 75 at y 237, and the tip is at (60,
    // 244).
    const int frameBottom = m_frame->height() - 1;
    const QPoint arrow[] = {QPoint(middle - kArrowHalfWidth, frameBottom), QPoint(middle, height() - kArrowTipInset),
                            QPoint(middle + kArrowHalfWidth, frameBottom)};
    painter.drawPolygon(arrow, 3);
}
