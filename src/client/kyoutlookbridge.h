#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class KyOutLookService;

// The add-in page's "qtBridge": its one call, forwarded to the service, and nothing else of the service (whose
// socket and state slots no page may reach). Served only while `servesPage` says the hidden view shows the add-in
// page the service loaded; other pages reach nothing. A child of the service; GUI thread.
class KyOutLookBridge : public QObject
{
    Q_OBJECT

public:
    KyOutLookBridge(KyOutLookService *service, std::function<bool()> servesPage);

public slots:
    void ScheduleMeetingResult(QString str);

private:
    QPointer<KyOutLookService> m_service;
    std::function<bool()> m_servesPage;
};
