#pragma once

#include "pyxasdkrecords.h"

#include <string>

// The measurement behind netTest: real UDP probes to an echo service on the loopback interface, named in the
// scenario's "netTest" section. Each probe carries its sequence number and send time; the echo sends it back. Blocking
// (probes x interval plus a last wait): run it off the service thread.
//
// From the replies: round trip (mean, ms), jitter (mean difference of consecutive round trips, ms), loss (per cent of
// probes without a reply) and disorder (per mille of replies that came after a later probe's reply). One path carries
// both directions, so the receive and send figures are the same. Levels 0 (best) to 4 (worst) are the worst of three
// ratings (see README). No echo named, a host that is not a loopback address, or no reply at all: result 1.
namespace SimNetProbe {
struct Settings
{
    std::string address;
    int port = 0;
    int probes = 20;
    int intervalMs = 50;
    // How long to wait for late replies after the last probe.
    int lastWaitMs = 1000;
};

// 0 best .. 4 worst, from the round trip (ms), the jitter (ms) and the loss (per cent).
int32_t level(double rttMs, double jitterMs, double lossPercent);

PyxaSDK::KyNetTestResult run(const Settings &settings);
} // namespace SimNetProbe
