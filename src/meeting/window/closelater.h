#pragma once

#include <QPointer>

// Deletes a widget made on demand: closed, deleted on a later turn, the member cleared.
template <typename T> void closeLater(QPointer<T> &member)
{
    if (member) {
        member->close();
        member->deleteLater();
    }
    member = nullptr;
}
