/*
 * Builds a column of clickable rows from a delegate's answers and keeps one check mark per section
 * in step with the clicks. setDelegate asks for counts and titles once, creates the rows and
 * shrinks the panel to fit them. An item's press goes through _itemClicked, which tells the
 * delegate first and moves the mark afterwards, while a header's press goes to the delegate alone.
 * The item lists stored per section serve both the marking and the queries.
 */
#include "contenttoolmenu.h"

#include "contenttoolmenudelegate.h"
#include "contenttoolmenuitem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kSeparatorInset = 24;
// The panel's colour, also the arrow's: rgba(36, 41, 54, 0.9).
const QColor kPanelColour(36, 41, 54, 229);
} // namespace

ContentToolMenu::ContentToolMenu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContentToolMenu"));
    setFixedSize(kWidth, kHeight);
    auto *outer = new QVBoxLayout(this);
    // The 5 pixels on top are left free for the arrow that paintEvent draws.
    outer->setContentsMargins(0, 5, 0, 0);
    outer->setSpacing(0);
    container_widget = new QWidget(this);
    container_widget->setObjectName(QStringLiteral("container_widget"));
    container_widget->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(container_widget);
    itemLayout = new QVBoxLayout(container_widget);
    itemLayout->setContentsMargins(12, 4, 0, 4);
    itemLayout->setSpacing(0);
    itemLayout->setAlignment(Qt::AlignTop);
    setStyleSheet(QStringLiteral("#container_widget{background-color:rgba(36,41,54,0.9);border-radius:3px;}"));
}

ContentToolMenu::~ContentToolMenu() = default;

// A second call would add another set of rows below the first, while sectionItems would keep just
// the new ones. With a null delegate the panel keeps its full height.
void ContentToolMenu::setDelegate(ContentToolMenuDelegate *menuDelegate)
{
    delegate = menuDelegate;
    if (!delegate)
        return;
    const int sections = delegate->contentToolMenuSectionNumber();
    annotationState = delegate->contentToolMenuAnnotationState();
    for (int section = 0; section < sections; ++section) {
        // Only the header of section 0 can be dimmed, and only when the delegate reports the
        // annotation state.
        auto *header = new ContentToolMenuItem(container_widget, true, !(section == 0 && annotationState));
        header->section = section;
        header->index = 0;
        header->setText(delegate->contentToolMenuSectionTitle(section));
        headers.append(header);
        itemLayout->addWidget(header);
        // A header only reports; it moves no check mark.
        connect(header, &ContentToolMenuItem::sigClicked, this, [this](int clickedSection, int) {
            // Index 0 is also what the first item of the section reports, so the delegate receives
            // the same pair for both.
            if (delegate)
                delegate->contentToolMenuIndexPathClicked(clickedSection, 0);
        });

        QList<ContentToolMenuItem *> items;
        const int count = delegate->contentToolMenuIndexNumberOfSection(section);
        for (int index = 0; index < count; ++index) {
            auto *item = new ContentToolMenuItem(container_widget, false, true);
            item->section = section;
            item->index = index;
            item->setText(delegate->contentToolMenuIndexTitleOfSection(section, index));
            itemLayout->addWidget(item);
            items.append(item);
            connect(item, &ContentToolMenuItem::sigClicked, this, &ContentToolMenu::_itemClicked);
        }
        sectionItems.insert(section, items);

        if (delegate->contentToolMenuLineOfSection(section) == section) {
            auto *line = new QWidget(container_widget);
            line->setObjectName(QStringLiteral("separator"));
            // 140 - 24 gives a line of 116 pixels; with the layout's left margin of 12 it also
            // ends 12 short of the right edge.
            line->setFixedSize(width() - kSeparatorInset, 1);
            line->setAttribute(Qt::WA_StyledBackground);
            line->setStyleSheet(QStringLiteral("QWidget{background:rgba(255,255,255,0.3)}"));
            itemLayout->addWidget(line);
        }
    }
    // The panel ends below its last entry: fewer entries than the panel was made for leave no empty band.
    const int content = layout()->contentsMargins().top() + itemLayout->sizeHint().height();
    setFixedSize(kWidth, qMin(kHeight, content));
}

void ContentToolMenu::_itemClicked(int section, int index)
{
    // The delegate may close the menu and schedule its deletion inside the call; the marks still follow the click
    // (deletion is deferred, so the menu is alive until this returns), but a menu deleted at once is left alone.
    const QPointer<ContentToolMenu> self(this);
    if (delegate)
        delegate->contentToolMenuIndexPathClicked(section, index);
    if (!self)
        return;
    // Marks are exclusive within a section only; other sections keep theirs. As this runs after
    // the delegate's call, it overrides a mark the delegate set in this section meanwhile.
    for (ContentToolMenuItem *item : sectionItems.value(section))
        item->setChecked(false);
    selectItem(section, index);
}

void ContentToolMenu::selectItem(int section, int index)
{
    // An unknown section yields an empty list, so the range check below rejects it as well.
    const QList<ContentToolMenuItem *> items = sectionItems.value(section);
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
}

bool ContentToolMenu::isItemSelected(int section, int index) const
{
    const QList<ContentToolMenuItem *> items = sectionItems.value(section);
    return index >= 0 && index < items.size() && items.at(index)->isChecked();
}

void ContentToolMenu::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelColour);
    // With the container at y = 5 the arrow has its base from (20, 5) to (25, 5) and its tip at
    // (22, 1), inside the free margin.
    const qreal y = container_widget->geometry().top();
    QPainterPath arrow;
    arrow.moveTo(20, y);
    arrow.lineTo(22, y - 4);
    arrow.lineTo(25, y);
    arrow.closeSubpath();
    painter.drawPath(arrow);
}
