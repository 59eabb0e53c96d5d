#pragma once

#include <QEvent>

// Base of the client's own Qt events that travel on KyEventBus. The bus never posts the caller's event: it posts
// clones, so every class that carries data overrides clone(); an event whose class does not (the language event)
// must not be published, its copies would arrive empty.
class KyEvent : public QEvent
{
public:
    explicit KyEvent(int type);
    ~KyEvent() override;

    // A new heap event of the same dynamic class and content, owned by the caller.
    virtual KyEvent *clone() const;
};
