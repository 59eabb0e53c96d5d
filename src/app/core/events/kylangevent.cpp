/*
 * Carries a language text, stored as given, under a fixed type number.
 */
#include "kylangevent.h"

KyLangEvent::KyLangEvent(const QString &language) : KyEvent(EventType), m_language(language) {}

KyLangEvent::~KyLangEvent() = default;
