/*
 * Keeps one factory slot for the whole process: setFactory fills it and create calls what it
 * finds, so installation must come first; an empty slot ends in qFatal.
 */
#include "imeetingsharing.h"

#include "kyseam.h"

#include <utility>

namespace {
KySeam<IMeetingSharing::Factory> &factorySeam()
{
    static KySeam<IMeetingSharing::Factory> seam;
    return seam;
}
} // namespace

void IMeetingSharing::setFactory(Factory factory)
{
    factorySeam().set(std::move(factory));
}

IMeetingSharing *IMeetingSharing::create(const Window &window, QObject *parent)
{
    const Factory factory = factorySeam().get();
    if (!factory)
        qFatal("The meeting window has no sharing: IMeetingSharing::setFactory was not called");
    return factory(window, parent);
}
