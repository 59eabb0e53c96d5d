/*
 * Builds a fixed-size column of flat buttons from a delegate's answers and turns clicks into calls
 * on that delegate. setDelegate() fills the layout prepared by the constructor, asking for the
 * section count first and then for each section's title, items and dividing line. Afterwards the
 * buttons, kept per section, hold the menu's state themselves: caption and mark are dynamic
 * properties. A click reaches the delegate first and moves the mark afterwards, provided the menu
 * still exists.
 */
#include "contenttoolmenu.h"

#include "contenttoolmenudelegate.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {
constexpr int kWidth = 140;
constexpr int kHeight = 193;
constexpr int kEntryHeight = 20;
// The caption without its mark prefix. _setMark() rebuilds the visible text from it, so repeated
// marking never piles up prefixes.
const char kTextProperty[] = "ky.menu.text";
const char kMarkedProperty[] = "ky.menu.marked";
const QString kEnabledStyle =
    QStringLiteral("QPushButton{font:12px;color:rgba(255,255,255,0.8);border:none;text-align:left;}");
const QString kDisabledStyle =
    QStringLiteral("QPushButton{font:12px;color:rgba(255,255,255,0.4);border:none;text-align:left;}");
} // namespace

ContentToolMenu::ContentToolMenu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContentToolMenu"));
    setFixedSize(kWidth, kHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 5, 0, 0);
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("container_widget"));
    container->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(container);
    _itemLayout = new QVBoxLayout(container);
    _itemLayout->setContentsMargins(12, 4, 0, 4);
    _itemLayout->setSpacing(0);
    _itemLayout->setAlignment(Qt::AlignTop);
    setStyleSheet(QStringLiteral("#container_widget{background-color:rgba(36,41,54,0.9);border-radius:3px;}"));
}

ContentToolMenu::~ContentToolMenu() = default;

void ContentToolMenu::setDelegate(ContentToolMenuDelegate *delegate)
{
    // Kept as a plain pointer and not owned: the delegate has to outlive the clicks. After a null
    // delegate, clicks on existing entries no longer call anyone.
    _delegate = delegate;
    if (!_delegate)
        return;
    const int sections = _delegate->contentToolMenuSectionNumber();
    _annotationState = _delegate->contentToolMenuAnnotationState();
    for (int section = 0; section < sections; ++section) {
        auto *header = new QPushButton(_delegate->contentToolMenuSectionTitle(section), this);
        header->setFixedSize(kWidth, kEntryHeight);
        // Running annotation only dims the first header's colour; the button stays enabled and
        // goes on reporting clicks.
        header->setStyleSheet(section == 0 && _annotationState ? kDisabledStyle : kEnabledStyle);
        _itemLayout->addWidget(header);
        _headers.append(header);
        // A header reports index 0, so a section without items can serve as a single command.
        connect(header, &QPushButton::clicked, this, [this, section] {
            if (_delegate)
                _delegate->contentToolMenuIndexPathClicked(section, 0);
        });

        QList<QPushButton *> items;
        const int count = _delegate->contentToolMenuIndexNumberOfSection(section);
        for (int index = 0; index < count; ++index) {
            const QString text = _delegate->contentToolMenuIndexTitleOfSection(section, index);
            auto *item = new QPushButton(this);
            item->setFixedSize(kWidth, kEntryHeight);
            item->setStyleSheet(kEnabledStyle);
            item->setProperty(kTextProperty, text);
            _setMark(item, false);
            _itemLayout->addWidget(item);
            items.append(item);
            connect(item, &QPushButton::clicked, this, [this, section, index] { _itemClicked(section, index); });
        }
        _sectionItems.insert(section, items);

        // The delegate names the section that is followed by a line; the line is drawn only when
        // the answer equals the section asked about.
        if (_delegate->contentToolMenuLineOfSection(section) == section) {
            auto *line = new QWidget(this);
            // The layout indents entries by 12 px, so 140 - 24 = 116 px leaves 12 px free at the
            // right as well.
            line->setFixedSize(kWidth - 24, 1);
            line->setAttribute(Qt::WA_StyledBackground);
            line->setStyleSheet(QStringLiteral("QWidget{background:rgba(255,255,255,0.3)}"));
            _itemLayout->addWidget(line);
        }
    }
}

void ContentToolMenu::_setMark(QPushButton *item, bool on)
{
    item->setProperty(kMarkedProperty, on);
    // The spaces stand in for the tick and keep unmarked captions roughly in line with marked
    // ones.
    item->setText((on ? QStringLiteral("✓ ") : QStringLiteral("    ")) + item->property(kTextProperty).toString());
}

void ContentToolMenu::_itemClicked(int section, int index)
{
    // The delegate may close and delete the menu from inside the click.
    QPointer<ContentToolMenu> self(this);
    const QList<QPushButton *> items = _sectionItems.value(section);
    if (_delegate)
        _delegate->contentToolMenuIndexPathClicked(section, index);
    if (!self)
        return;
    // selectItem() only adds a mark, so the section's old one has to go first. Other sections keep
    // theirs.
    for (QPushButton *item : items)
        _setMark(item, false);
    selectItem(section, index);
}

void ContentToolMenu::selectItem(int section, int index)
{
    const QList<QPushButton *> items = _sectionItems.value(section);
    if (index >= 0 && index < items.size())
        _setMark(items.at(index), true);
}

bool ContentToolMenu::isItemSelected(int section, int index) const
{
    // An unknown section yields an empty list, which the range check below then rejects.
    const QList<QPushButton *> items = _sectionItems.value(section);
    return index >= 0 && index < items.size() && items.at(index)->property(kMarkedProperty).toBool();
}

QPushButton *ContentToolMenu::entry(int section, int index) const
{
    // Any negative index means the header. Unknown sections or positions give null.
    if (index < 0)
        return _headers.value(section);
    return _sectionItems.value(section).value(index);
}
