/*
 * Builds the meeting window's widget tree in code: a title bar on top and, below it, a container
 * with the call area on the left and a side bar on the right. The call area stacks the video above
 * the tool bar's holder. Widgets are created parent first, kept in members and put into nested
 * layouts; Qt's parent ownership deletes them with the window. The translatable text and the
 * connections by object name come last, when the widgets exist and have their names.
 */
#include "meetingwindowui.h"

#include "imagebutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Qt's own upper limit for a widget's width or height, so a maximum set to it leaves that
// direction free.
constexpr int kMaxExtent = 16777215;

// The side is fixed in both directions, so layouts cannot stretch the button. The caller adds it
// to a layout; the parent owns it.
ImageButton *titleButton(QWidget *parent, const char *name, int side, int iconSide)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(side, side);
    button->setIconSize(QSize(iconSide, iconSide));
    return button;
}

// Takes up spare width in a row. The layout it is added to owns it, so each use needs a new one.
QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

namespace Ui {

void MeetingWindow::setupUi(QWidget *window)
{
    // A name the caller has already set is kept, since style sheets and lookups may depend on it.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MeetingWindow"));
    window->resize(960, 628);
    // The starting size is also the smallest one, so the window can grow from here but not shrink
    // below it.
    window->setMinimumSize(960, 628);

    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    titlebar = new QWidget(window);
    titlebar->setObjectName(QStringLiteral("titlebar"));
    titlebar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titlebar->setMinimumSize(0, 32);
    // Minimum and maximum height are equal, which pins the bar at 32 pixels while its width
    // follows the window.
    titlebar->setMaximumSize(kMaxExtent, 32);
    horizontalLayout_4 = new QHBoxLayout(titlebar);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(12);
    // A margin of -1 means unset, and Qt takes that as zero in a layout nested inside another.
    // Only the 9 pixels on the left take effect.
    horizontalLayout_2->setContentsMargins(9, -1, -1, -1);
    bt_net_level = titleButton(titlebar, "bt_net_level", 20, 20);
    horizontalLayout_2->addWidget(bt_net_level);
    bt_lock = titleButton(titlebar, "bt_lock", 20, 20);
    horizontalLayout_2->addWidget(bt_lock);
    tv_meeting_time = new QLabel(titlebar);
    tv_meeting_time->setObjectName(QStringLiteral("tv_meeting_time"));
    tv_meeting_time->setLineWidth(0);
    horizontalLayout_2->addWidget(tv_meeting_time);
    horizontalLayout_2->addItem(expandingSpacer());
    horizontalLayout_4->addLayout(horizontalLayout_2);

    title_tools_button_container = new QHBoxLayout();
    title_tools_button_container->setObjectName(QStringLiteral("title_tools_button_container"));
    title_tools_button_container->setSpacing(5);
    // This spacer and its twin at the end of the group share the spare width equally, which keeps
    // the number and the buttons centred between them.
    title_tools_button_container->addItem(expandingSpacer());
    tv_meeting_number = new QLabel(titlebar);
    tv_meeting_number->setObjectName(QStringLiteral("tv_meeting_number"));
    tv_meeting_number->setLineWidth(0);
    tv_meeting_number->setAlignment(Qt::AlignCenter);
    title_tools_button_container->addWidget(tv_meeting_number);
    bt_info_show = new QToolButton(titlebar);
    bt_info_show->setObjectName(QStringLiteral("bt_info_show"));
    bt_info_show->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_tools_button_container->addWidget(bt_info_show);
    bt_dark_watermark_show = new QToolButton(titlebar);
    bt_dark_watermark_show->setObjectName(QStringLiteral("bt_dark_watermark_show"));
    bt_dark_watermark_show->setFixedSize(15, 15);
    title_tools_button_container->addWidget(bt_dark_watermark_show);
    title_tools_button_container->addItem(expandingSpacer());
    horizontalLayout_4->addLayout(title_tools_button_container);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(-1, 0, 0, -1);
    horizontalLayout->addItem(expandingSpacer());
    bt_min = titleButton(titlebar, "bt_min", 32, 12);
    horizontalLayout->addWidget(bt_min);
    bt_max = titleButton(titlebar, "bt_max", 32, 12);
    horizontalLayout->addWidget(bt_max);
    bt_close = titleButton(titlebar, "bt_close", 32, 12);
    horizontalLayout->addWidget(bt_close);
    horizontalLayout_4->addLayout(horizontalLayout);
    // The three groups get equal shares as long as their contents fit. At 960 pixels each is 320
    // wide, so the middle group is centred on the window at 480.
    horizontalLayout_4->setStretch(0, 1);
    horizontalLayout_4->setStretch(1, 1);
    horizontalLayout_4->setStretch(2, 1);
    verticalLayout->addWidget(titlebar);

    wgt_container = new QWidget(window);
    wgt_container->setObjectName(QStringLiteral("wgt_container"));
    horizontalLayout_3 = new QHBoxLayout(wgt_container);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);

    wgt_call = new QWidget(wgt_container);
    wgt_call->setObjectName(QStringLiteral("wgt_call"));
    verticalLayout_2 = new QVBoxLayout(wgt_call);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    video_holder = new QWidget(wgt_call);
    video_holder->setObjectName(QStringLiteral("video_holder"));
    camerawidget = new QWidget(video_holder);
    camerawidget->setObjectName(QStringLiteral("camerawidget"));
    // No layout manages the video area's children, so this position stays until code moves it. At
    // the starting size the area is 628 - 32 - 56 = 540 high; with no side bar width taken, the
    // widget ends at 950 by 530, 10 pixels from the right and bottom edges.
    camerawidget->setGeometry(650, 320, 300, 210);
    verticalLayout_2->addWidget(video_holder);

    bottom_bar_holder = new QWidget(wgt_call);
    bottom_bar_holder->setObjectName(QStringLiteral("bottom_bar_holder"));
    bottom_bar_holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottom_bar_holder->setMinimumSize(56, 0);
    // The spacers below ask for a height of 60 and the bar for 56, so the holder's hint is 60 and
    // this maximum cuts it to 56. Its fixed policy leaves the remaining height to the video.
    bottom_bar_holder->setMaximumSize(kMaxExtent, 56);
    horizontalLayout_5 = new QHBoxLayout(bottom_bar_holder);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_5->addItem(new QSpacerItem(0, 60, QSizePolicy::Minimum, QSizePolicy::Preferred));
    bottom_bar = new QWidget(bottom_bar_holder);
    bottom_bar->setObjectName(QStringLiteral("bottom_bar"));
    bottom_bar->setFixedHeight(56);
    horizontalLayout_5->addWidget(bottom_bar);
    horizontalLayout_5->addItem(new QSpacerItem(0, 60, QSizePolicy::Minimum, QSizePolicy::Preferred));
    // Index 1 is the bar, between the two zero-width spacers, so it takes the full width.
    horizontalLayout_5->setStretch(1, 1);
    verticalLayout_2->addWidget(bottom_bar_holder);
    horizontalLayout_3->addWidget(wgt_call);

    wgt_sidebar = new QWidget(wgt_container);
    wgt_sidebar->setObjectName(QStringLiteral("wgt_sidebar"));
    // The width follows what the side bar's column asks for, up to 360 pixels. While the column is
    // empty it asks for none, and the call area has the whole row.
    wgt_sidebar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    wgt_sidebar->setMinimumSize(0, 0);
    wgt_sidebar->setMaximumSize(360, kMaxExtent);
    verticalLayout_3 = new QVBoxLayout(wgt_sidebar);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->addWidget(wgt_sidebar);
    verticalLayout->addWidget(wgt_container);

    retranslateUi(window);
    // Qt looks for slots of the window named on_, object name, signal, and matches them to
    // children by object name. Renaming a widget above would therefore break such a connection
    // without a compile error.
    QMetaObject::connectSlotsByName(window);
}

// Sets only text, so it can be called again after a language change without rebuilding widgets.
void MeetingWindow::retranslateUi(QWidget *window)
{
    window->setWindowTitle(tr("Vantor"));
}

} // namespace Ui
