#pragma once

#include <QModelIndex>
#include <QStyledItemDelegate>

// The base of the client's list item painters: every pixel size they use (fonts, margins) goes through scaled().
class BaseQStyleItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BaseQStyleItemDelegate(QObject *parent = nullptr);

    // v * scale, rounded half up.
    int scaled(int v) const;

signals:
    void callButtonClicked(QModelIndex index);
    void itemClicked(QModelIndex index);

protected:
    double _scale = 1.0;
};
