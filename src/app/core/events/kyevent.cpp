/*
 * Base event whose clone reproduces the type number and nothing else.
 */
#include "kyevent.h"

KyEvent::KyEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}

KyEvent::~KyEvent() = default;

KyEvent *KyEvent::clone() const
{
    return new KyEvent(static_cast<int>(type()));
}
