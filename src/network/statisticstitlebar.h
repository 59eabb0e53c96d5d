#pragma once

#include <QWidget>

class ImageButton;

// The title bar of the statistics windows (the in-meeting statistics and the developer panel): a dark strip with
// minimize, maximize/restore and close buttons ("bt_min", "bt_max", "bt_close") that act on the window it sits in.
// The maximize button shows which of the two its next click does.
class StatisticsTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatisticsTitleBar(QWidget *owner);

private:
    void _onMaxOrNormal();

    ImageButton *_btMax = nullptr;
};
