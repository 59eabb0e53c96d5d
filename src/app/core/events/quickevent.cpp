/*
 * Carries a name and shared argument pointers; setArgs and args copy the list but not the values,
 * so holders see the same QVariant objects.
 */
#include "quickevent.h"

const QEvent::Type QuickEvent::Type = static_cast<QEvent::Type>(QEvent::registerEventType());

QuickEvent::QuickEvent() : QEvent(Type) {}

QuickEvent::~QuickEvent() = default;

QByteArray QuickEvent::eventName() const
{
    return m_eventName;
}

void QuickEvent::setEventName(const QByteArray &name)
{
    m_eventName = name;
}

QList<QSharedPointer<QVariant>> QuickEvent::args() const
{
    return m_args;
}

void QuickEvent::setArgs(const QList<QSharedPointer<QVariant>> &args)
{
    m_args = args;
}
