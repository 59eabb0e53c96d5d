#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;

// A drop-down list panel: a shadowed frame holding a list of texts. Pressing an item reports its row at once,
// before the mouse is released.
class BasePullWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BasePullWidget(QWidget *parent = nullptr, const QStringList &items = QStringList());

    QListWidget *listWidget() const { return _list; }

signals:
    void listClicked(int index);

private:
    QListWidget *_list;
};
