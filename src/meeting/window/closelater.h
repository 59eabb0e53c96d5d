#pragma once

#include <QPointer>
#include <QWidget>

// Closes a widget made on demand and deletes it on a later turn; null does nothing.
inline void closeAndDeleteLater(QWidget *widget)
{
    if (!widget)
        return;
    widget->close();
    widget->deleteLater();
}

// The same for a member that holds such a widget, which is cleared.
template <typename T> void closeLater(QPointer<T> &member)
{
    closeAndDeleteLater(member.data());
    member = nullptr;
}
