/*
 * Passes a page's result on to the service, provided the service still exists and the page check
 * agrees.
 */
#include "kyoutlookbridge.h"

#include "kyoutlookservice.h"
#include "logmessage.h"

#include <utility>

KyOutLookBridge::KyOutLookBridge(KyOutLookService *service, std::function<bool()> servesPage)
    : QObject(service), m_service(service), m_servesPage(std::move(servesPage))
{}

void KyOutLookBridge::ScheduleMeetingResult(QString str)
{
    if (!m_service)
        return;
    // An empty predicate counts as a refusal.
    if (!m_servesPage || !m_servesPage()) {
        logMessage("UI", 2, "%s refused: not the add-in page", "KyOutLookService::ScheduleMeetingResult");
        return;
    }
    m_service->ScheduleMeetingResult(str);
}
