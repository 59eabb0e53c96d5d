#pragma once

#include <QCoreApplication>

class ImageButton;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The meeting window's form: title bar (network level, lock, duration; meeting number and the info and watermark
// buttons in the middle; minimise, maximise, close), then the call area (video_holder above the bottom bar holder)
// beside the side bar. The texts are empty: the window and its features set them.
class MeetingWindow
{
    Q_DECLARE_TR_FUNCTIONS(MeetingWindow)

public:
    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *titlebar = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    ImageButton *bt_net_level = nullptr;
    ImageButton *bt_lock = nullptr;
    QLabel *tv_meeting_time = nullptr;
    QHBoxLayout *title_tools_button_container = nullptr;
    QLabel *tv_meeting_number = nullptr;
    QToolButton *bt_info_show = nullptr;
    QToolButton *bt_dark_watermark_show = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    ImageButton *bt_min = nullptr;
    ImageButton *bt_max = nullptr;
    ImageButton *bt_close = nullptr;
    QWidget *wgt_container = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *wgt_call = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *video_holder = nullptr;
    QWidget *camerawidget = nullptr;
    QWidget *bottom_bar_holder = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QWidget *bottom_bar = nullptr;
    QWidget *wgt_sidebar = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
};

} // namespace Ui
