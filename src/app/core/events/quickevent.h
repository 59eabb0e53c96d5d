#pragma once

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QSharedPointer>
#include <QVariant>

// A named event: the name of the event and its arguments, posted by QuickApplication::publishEvent to each
// listener, where dispatchQuickEvent turns it into a call of the listener's "on_" + name method.
class QuickEvent : public QEvent
{
public:
    // One type number for every QuickEvent, taken from Qt's registry when the program starts.
    static const QEvent::Type Type;

    QuickEvent();
    ~QuickEvent() override;

    QByteArray eventName() const;
    void setEventName(const QByteArray &name);
    QList<QSharedPointer<QVariant>> args() const;
    void setArgs(const QList<QSharedPointer<QVariant>> &args);

private:
    QByteArray m_eventName;
    QList<QSharedPointer<QVariant>> m_args;
};
