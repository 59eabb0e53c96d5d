// The data provider's calls into the statistics reporter, the AI video manager and the interpretation adapter.

#include "kymeetingdataprovider.h"
#include "kymeetingdataprovider_p.h"

#include "apputils.h"
#include "kyaivideomanager.h"
#include "kystatisticsmanager.h"
#include "translateadapator.h"

namespace {
KyMeetingDataProvider::Clock &installedClock()
{
    static KyMeetingDataProvider::Clock installed;
    return installed;
}
} // namespace

void KyMeetingDataProvider::setClock(Clock clock)
{
    installedClock() = std::move(clock);
}

namespace KyMeetingDataProviderPrivate {

qint64 currentSecs()
{
    return AppUtils::secsSinceEpoch(installedClock() ? installedClock()() : QDateTime::currentDateTime());
}

void reportStatistics(int category, const QString &content)
{
    KyStatisticsManager::getInstance()->report(category, content);
}

void setStatisticsJoinType(int joinType)
{
    KyStatisticsManager::getInstance()->setJoinType(joinType);
}

bool isLocalInterpreter()
{
    return Translate::TransLateAdapator::getInstance()->translationSource().isTranslator;
}

void disableVirtualBackground(bool banned)
{
    KyAIVideoManager::getInstance()->onMeetingDisableVirtualBackground(banned);
}

void setVirtualBackgroundUploadVisible(bool visible)
{
    KyAIVideoManager::getInstance()->setAddUploadBtnVisible(visible);
}

} // namespace KyMeetingDataProviderPrivate
