#pragma once

#include "imagebutton.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

// Small builders for the home window's dialog forms, which are built in code with the object names that their
// style sheets and tests address.
namespace HomeForm {
inline QWidget *namedWidget(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The dialogs' 80 x 32 text buttons.
inline QPushButton *dialogButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 32);
    return button;
}

// The title strip's close button "bt_close" (24 x 24, icon 12 x 12); its icons come from the dialog's style sheet.
inline ImageButton *closeButton(QWidget *parent)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QStringLiteral("bt_close"));
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(12, 12));
    return button;
}
} // namespace HomeForm
