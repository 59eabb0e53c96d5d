#pragma once

// Helpers shared by the data provider's source files; not part of the kit's interface.

#include "kysdktext.h"
#include "kystatisticsmanager.h"
#include "kystring.h"

#include <QString>

namespace KyMeetingDataProviderPrivate {

using KySdkText::text;

inline PyxaSDK::KyString sdkText(const QString &value)
{
    return PyxaSDK::KyString(value.toUtf8().toStdString());
}

// Seconds since the epoch by the provider's clock.
qint64 currentSecs();

// Statistics categories the kit reports in.
constexpr int kStatisticsLocalMedia = KyStatisticsManager::OperConfOperation;
constexpr int kStatisticsHostCommand = KyStatisticsManager::StaMsgCallback;
// Join types of the meeting's statistics.
constexpr int kJoinInitiative = 0;
constexpr int kJoinPassive = 1;

// One usage event of the statistics reporter.
void reportStatistics(int category, const QString &content);
// How the next statistics of the meeting say it was joined.
void setStatisticsJoinType(int joinType);
// The interpretation state says this participant is an interpreter.
bool isLocalInterpreter();
// The meeting bans virtual backgrounds (or lifts the ban).
void disableVirtualBackground(bool banned);
// Whether the virtual-background list offers adding a picture of one's own.
void setVirtualBackgroundUploadVisible(bool visible);

} // namespace KyMeetingDataProviderPrivate
