#pragma once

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
} // namespace HomeForm
