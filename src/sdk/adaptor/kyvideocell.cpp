/*
 * Keeps one process-wide factory, through which create makes cells without knowing their class.
 */
#include "kyvideocell.h"

namespace {
KyVideoCell::Factory &factorySlot()
{
    // Built on first use, so registration does not depend on static initialisation order.
    static KyVideoCell::Factory factory;
    return factory;
}
} // namespace

KyVideoCell::KyVideoCell(QWidget *parent) : QWidget(parent) {}

KyVideoCell *KyVideoCell::create(QWidget *parent, bool plainSurface)
{
    const Factory &factory = factorySlot();
    return factory ? factory(parent, plainSurface) : nullptr;
}

void KyVideoCell::setFactory(Factory factory)
{
    factorySlot() = std::move(factory);
}

bool KyVideoCell::hasFactory()
{
    return static_cast<bool>(factorySlot());
}
