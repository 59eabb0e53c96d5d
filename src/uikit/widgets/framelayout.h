#pragma once

#include <QLayout>
#include <QList>

// Stacks every child widget over the whole area of its owner (inside the margin), except a caption bar (a widget
// inheriting "SubtitleBar"), which places itself. Items are widget items; the layout owns them.
class FrameLayout : public QLayout
{
public:
    // Only the margin is used. The layout is created without parent; the owner installs it with setLayout().
    explicit FrameLayout(QWidget *parent = nullptr, int margin = 0, int hSpacing = -1, int vSpacing = -1);
    ~FrameLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> _items;
};
