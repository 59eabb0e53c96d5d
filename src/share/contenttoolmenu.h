#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class ContentToolMenuDelegate;
class QPushButton;
class QVBoxLayout;

// The drop-down over received content (annotation and the zoom choices): sections and items that a delegate
// supplies, with a check mark on the chosen item of a section. It knows nothing about annotation or zoom; it only
// lays out what the delegate returns and reports clicks back as (section, index).
//
// Stand-in of the content-sharing subsystem: entries are flat buttons and the check mark is a leading "✓".
class ContentToolMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ContentToolMenu(QWidget *parent);
    ~ContentToolMenu() override;

    // Builds the entries once, right after construction.
    void setDelegate(ContentToolMenuDelegate *delegate);
    // Shows the check mark of one item; other marks stay. Out-of-range positions change nothing.
    void selectItem(int section, int index);
    bool isItemSelected(int section, int index) const;
    // The entry's button: index -1 for the section's header.
    QPushButton *entry(int section, int index) const;

private:
    void _itemClicked(int section, int index);
    void _setMark(QPushButton *item, bool on);

    ContentToolMenuDelegate *_delegate = nullptr;
    QVBoxLayout *_itemLayout;
    QList<QPushButton *> _headers;
    QMap<int, QList<QPushButton *>> _sectionItems;
    bool _annotationState = false;
};
