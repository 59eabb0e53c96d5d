#include "kycache.h"

#include "kycacheprivate.h"

KyCache *KyCache::instance()
{
    // A function-local static: whichever thread calls first builds the cache and opens the application store;
    // concurrent first callers wait until it is ready. Never destroyed: it lives until the process ends.
    static KyCache *const cache = [] {
        auto *d = new KyCachePrivate;
        d->openApplicationStore();
        return d;
    }();
    return cache;
}
