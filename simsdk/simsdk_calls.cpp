// The user's call switches as the service reports them (the device configuration): the scenario's "deviceConfig",
// changed by the settings' setters, answered at every sign-in and on connect.

#include "simsdk.h"

KyDeviceConfigResult SimSdk::deviceConfigAnswer(const SimScenario &scenario)
{
    KyDeviceConfigResult answer;
    answer.count = scenario.server.cellsPerPage;
    answer.callRecovery = scenario.deviceConfig.callRecovery;
    answer.noDisturbInCall = scenario.deviceConfig.noDisturbInCall;
    answer.noDisturbInHosting = scenario.deviceConfig.noDisturbInHosting;
    return answer;
}

void SimSdk::changeDeviceConfig(const std::function<void(SimDeviceConfig &)> &change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_scenario.deviceConfig);
}
