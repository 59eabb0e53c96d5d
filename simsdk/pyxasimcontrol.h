#pragma once

// Control interface of the simulated meeting SDK, for tests and tools only: the client never uses it. Resolve
// `getPyxaSimControl` from the same libPyxaSDK.so that gave the SDK object.

#include "ipyxasdk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PyxaSim {

struct CallLogEntry
{
    int64_t monotonicNs = 0; // steady clock
    std::string operation;   // the operation's name; overloads share it
    std::string arguments;   // compact JSON object of the named arguments, secrets in the clear
};

// A device for hot-plugging.
struct DeviceSpec
{
    std::string id;
    std::string name;
    bool isDefault = false; // becomes the system's default device of its type
};

// The local content capture (startContentCapture): what is captured and the frames taken so far. Frames are only
// taken under an X server; type -1 before the first capture.
struct ContentCaptureReport
{
    bool running = false;
    bool paused = false;
    int type = -1;      // the capture type of the last startContentCapture
    std::string source; // the screen name, the window id in decimal, the stream URL or the camera id
    uint64_t frames = 0;
    int lastWidth = 0;
    int lastHeight = 0;
};

// Code run on the SDK's service thread with the client's callback interface.
using CallbackJob = std::function<void(PyxaSDK::IPyxaSDKCallbacks &)>;

class IPyxaSimControl
{
public:
    // Call log (since the last clear).
    virtual std::vector<CallLogEntry> callLog() = 0;
    virtual void clearCallLog() = 0;
    // True as soon as the log holds `count` entries of `operation`; false after `timeoutMs`.
    virtual bool waitForOperation(const char *operation, int count, int timeoutMs) = 0;

    // Service thread. A job runs after everything queued before it; false when the SDK has no callback interface
    // (before `init`, after `shutdown`), in which case the job is dropped.
    virtual bool post(CallbackJob job) = 0;
    // Runs the job once the simulated clock has moved `simulatedMs` past now.
    virtual bool postAfter(int64_t simulatedMs, CallbackJob job) = 0;
    // Returns true once every job queued before this call has run (false on timeout or when not running).
    virtual bool sync(int timeoutMs) = 0;

    // Scenario (JSON, format in simsdk/README.md). Replaces the current one; sessions already signed in stay.
    virtual bool loadScenario(const char *jsonText, std::string *error) = 0;
    virtual bool loadScenarioFile(const char *path, std::string *error) = 0;
    virtual void loadDemoScenario() = 0;

    // Scripted answers, kept until clearScripts() or the next scenario. `code` is the error an operation answers
    // with (sign-in: the failure state with this error; 0 succeeds) or, for an operation that returns a number, the
    // number it returns. `reason` is the service's text (sign-in: the account record's message).
    virtual void scriptResult(const char *operation, int code, const char *reason) = 0;
    // Replaces the built-in answer of `operation` with `answer`, run on the service thread.
    virtual void scriptAnswer(const char *operation, CallbackJob answer) = 0;
    virtual void clearScripts() = 0;

    // Simulated clock in milliseconds. It runs with real time times the speed (1 at start); with speed 0 it only
    // moves through advanceClock. advanceClock returns after the jobs that became due have run.
    virtual int64_t clockMs() = 0;
    virtual void advanceClock(int64_t ms) = 0;
    virtual void setClockSpeed(double factor) = 0;

    // Hot-plug. The device list of `type` changes at once (texts the SDK lent for the previous list are freed), then
    // one onDeviceChanged(type) follows on the service thread, however many devices changed. False when nothing
    // changed or the report could not be queued (before init, after shutdown). Plugging an id that is present, or
    // unplugging one that is not, changes nothing for that id. A device plugged as default, or named by
    // setDefaultDevice, becomes the only default of its type; an unplugged device in use hands its use to the default.
    virtual bool plugDevices(PyxaSDK::KyMediaDevType type, const std::vector<DeviceSpec> &devices) = 0;
    virtual bool unplugDevices(PyxaSDK::KyMediaDevType type, const std::vector<std::string> &ids) = 0;
    virtual bool setDefaultDevice(PyxaSDK::KyMediaDevType type, const char *id) = 0;

    // Media reports of the devices, on the service thread: a device error of `errorKind` (2: the camera refused
    // access) and the local video status (0 good, 1 poor local network, 2 to 5 poor network). False before init.
    virtual bool reportDeviceError(int32_t errorKind) = 0;
    virtual bool reportVideoStatus(int32_t status) = 0;
    // The speaker (0) or microphone (1) volume changed outside the client, as by the system's mixer: the volume
    // getters answer it and onAudioVolumeChanged(kind, false) follows. False for another kind or before init.
    virtual bool changeSystemVolume(PyxaSDK::KyAudioDataType kind, int volume) = 0;
    // The application window being shared: its visible area (screen pixels) and capture state. A change of the
    // state is reported at once (onAppWindowCaptureStateChanged); the area is answered by getAppWindowVisibleArea
    // and reported with onAppWindowVisibleArea. False when the report could not be queued.
    virtual bool setAppWindowState(int x, int y, int width, int height, bool isClosed, bool isOccluded) = 0;
    // The local content capture as it stands.
    virtual ContentCaptureReport contentCapture() = 0;
    // Replaces the scenario's "upgrade" section with this JSON object text ("{}": nothing newer); false with `error`
    // set when it is not an object.
    virtual bool setUpgrade(const char *jsonText, std::string *error) = 0;

protected:
    ~IPyxaSimControl() = default;
};

} // namespace PyxaSim

extern "C" PyxaSim::IPyxaSimControl *getPyxaSimControl();
using GetPyxaSimControlFunction = PyxaSim::IPyxaSimControl *(*)();
