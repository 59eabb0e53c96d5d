#pragma once

#include "simscenario.h"

class QJsonObject;

// Reads the scenario's session events (top-level "notices", "nearExpiry", "kickOutAfterMs", "kickOutReason",
// "keepAliveTimeoutAfterMs", "userInfoErrorAfterMs", "networkLosses"); sections left out keep what `out` holds.
void parseSessionEvents(const QJsonObject &root, SimSessionEvents &out);
