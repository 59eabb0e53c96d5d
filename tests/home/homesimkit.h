#pragma once

// The home pages' tests on the simulated SDK: the demo account signed in, with its own meeting room known to the
// adaptor as after a real sign-in.

#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QSignalSpy>
#include <QString>

namespace HomeSimKit {
// Starts the adaptor (SDK log in `logDir`), signs in as the demo account and waits for its meeting-room
// configuration; null when a step failed.
inline PyxaSim::IPyxaSimControl *startDemoWithOwnRoom(const QString &logDir, int timeoutMs)
{
    PyxaSim::IPyxaSimControl *control = SimSdkFixture::startSignedInDemo(logDir, KY_SIM_DEMO_PASSWORD, timeoutMs);
    if (!control)
        return nullptr;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QSignalSpy rooms(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig);
    adaptor->getMeetingRoomConfig();
    return rooms.wait(timeoutMs) ? control : nullptr;
}
} // namespace HomeSimKit
