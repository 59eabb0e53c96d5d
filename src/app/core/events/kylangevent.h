#pragma once

#include "kyevent.h"

#include <QString>

// The request to switch the UI language: posted to the application object (QCoreApplication::postEvent), where
// KyApplicationObserver's application-wide filter acts on it. Never published on KyEventBus: it carries no clone.
class KyLangEvent : public KyEvent
{
public:
    static constexpr int EventType = QEvent::User + 3;

    // A locale name ("en_US") or one of the other forms a language's tag accepts ("en", "zh-hant", "2", ...).
    explicit KyLangEvent(const QString &language);
    ~KyLangEvent() override;

    QString language() const { return m_language; }

private:
    QString m_language;
};
