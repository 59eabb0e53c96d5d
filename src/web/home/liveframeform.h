#pragma once

#include "imagebutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// The form the two live windows share: a dark 32 px title bar ("titlebar": the title label "lb_title" between
// spacers, then the minimise, maximise and close buttons) over the content area "widget_container", whose grid
// layout takes the web view.
struct LiveFrameForm
{
    QWidget *titleBar = nullptr;
    QLabel *title = nullptr;
    ImageButton *minButton = nullptr;
    ImageButton *maxButton = nullptr;
    ImageButton *closeButton = nullptr;
    QWidget *container = nullptr;
    QGridLayout *containerLayout = nullptr;

    // The maximise button's toggle: an exactly maximised window (not also minimised) goes back to normal, any other
    // is maximised; the button shows what a press will do next.
    static void toggleMaximised(QWidget *window, ImageButton *button)
    {
        if (window->windowState() == Qt::WindowMaximized) {
            window->showNormal();
            button->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
        } else {
            window->showMaximized();
            button->setIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png"));
        }
    }

    explicit LiveFrameForm(QWidget *window)
    {
        auto *column = new QVBoxLayout(window);
        column->setObjectName(QStringLiteral("verticalLayout"));
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        titleBar = new QWidget(window);
        titleBar->setObjectName(QStringLiteral("titlebar"));
        titleBar->setMinimumSize(0, 32);
        titleBar->setMaximumHeight(32);
        titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(titleBar);
        row->setObjectName(QStringLiteral("horizontalLayout_3"));
        row->setSpacing(0);
        row->setContentsMargins(96, 0, 0, 0);
        row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        title = new QLabel(titleBar);
        title->setObjectName(QStringLiteral("lb_title"));
        row->addWidget(title);
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        minButton = button("bt_min", row);
        maxButton = button("bt_max", row);
        closeButton = button("bt_close", row);
        maxButton->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
        column->addWidget(titleBar);
        container = new QWidget(window);
        container->setObjectName(QStringLiteral("widget_container"));
        containerLayout = new QGridLayout(container);
        containerLayout->setObjectName(QStringLiteral("gridLayout"));
        containerLayout->setSpacing(0);
        containerLayout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(container, 1);
    }

private:
    ImageButton *button(const char *name, QHBoxLayout *row)
    {
        auto *created = new ImageButton(titleBar);
        created->setObjectName(QLatin1String(name));
        created->setFixedSize(32, 32);
        created->setIconSize(QSize(12, 12));
        row->addWidget(created);
        return created;
    }
};
