/*
 * Holds the installed storage in one atomic pointer: the release store in install pairs with the
 * acquire load in instance, so a thread that sees the pointer also sees the object behind it fully
 * built.
 */
#include "iadaptorstorage.h"

#include <QAtomicPointer>

namespace {
QAtomicPointer<IAdaptorStorage> g_storage;
} // namespace

IAdaptorStorage *IAdaptorStorage::instance()
{
    IAdaptorStorage *storage = g_storage.loadAcquire();
    if (!storage)
        qFatal("The SDK adaptor has no storage: IAdaptorStorage::install was not called");
    return storage;
}

void IAdaptorStorage::install(IAdaptorStorage *storage)
{
    g_storage.storeRelease(storage);
}
