#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class ContentToolMenuDelegate;
class ContentToolMenuItem;
class QVBoxLayout;

// The drop-down over shared content (annotation and the zoom choices): a fixed-size dark panel with a small arrow on
// top, built from the sections and items a delegate supplies, with a check mark on the chosen item of a section. It
// knows nothing about annotation or zoom; it only lays out what the delegate returns and reports clicks back as
// (section, index). The entries are built once; the host closes and releases the menu (possibly from inside a
// click it reports).
class ContentToolMenu : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 193;

    explicit ContentToolMenu(QWidget *parent);
    ~ContentToolMenu() override;

    // Stores the delegate and builds the entries; called once, right after construction. Null builds nothing.
    void setDelegate(ContentToolMenuDelegate *delegate);
    // Shows the check mark of one item; other marks stay. Out-of-range positions change nothing.
    void selectItem(int section, int index);
    bool isItemSelected(int section, int index) const;

    const QList<ContentToolMenuItem *> &headerItems() const { return headers; }
    QList<ContentToolMenuItem *> itemsOfSection(int section) const { return sectionItems.value(section); }
    bool isAnnotationDimmed() const { return annotationState; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _itemClicked(int section, int index);

    QWidget *container_widget;
    ContentToolMenuDelegate *delegate = nullptr;
    QVBoxLayout *itemLayout;
    QList<ContentToolMenuItem *> headers;
    QMap<int, QList<ContentToolMenuItem *>> sectionItems;
    bool annotationState = false;
};
