/*
 * Keeps the simulator's shared state and gives the other operations their common machinery:
 * argument logging, answers queued to the service thread, scripted overrides and the lent device
 * lists. An operation records its arguments on the caller's thread, may take a scripted result,
 * then queues a job that looks up the client's callbacks when it runs. m_mutex guards the
 * scenario, scripts and callbacks, m_sdkLogMutex the log file, and client code is called with
 * neither held. A successful init must come before queued work can reach the client; shutdown
 * undoes it, and the control functions may swap scenario, scripts or clock speed in between.
 */
#include "simsdk.h"

#include "simfileserver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdlib>

namespace {
constexpr int kSyncTimeoutMs = 10000;

bool validServerAddress(const char *address)
{
    if (!address)
        return false;
    const QString text = QString::fromUtf8(address);
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == text.size() - 1)
        return false;
    const QString host = text.left(colon);
    for (const QChar c : host) {
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return false;
    }
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    return ok && port > 0 && port <= 65535;
}

// Has a side effect: a missing folder is created, with its parents, before it is tested for being
// writable.
bool usableLogDir(const char *dir)
{
    if (!dir || !*dir)
        return false;
    const QString path = QString::fromLocal8Bit(dir);
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}
} // namespace

SimSdk &SimSdk::instance()
{
    // Never destroyed: the client keeps the object until the process ends and never deletes it.
    static SimSdk *sdk = new SimSdk;
    return *sdk;
}

SimSdk::SimSdk()
{
    // The demo is set first so that it stays in place when the variable is unset or its file
    // cannot be opened.
    m_scenario = SimScenario::demo();
    if (const char *path = std::getenv("PYXA_SIM_SCENARIO")) {
        QFile file(QString::fromLocal8Bit(path));
        std::string error;
        if (!file.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "PyxaSDK simulator: cannot read scenario %s; using the demo\n", path);
        else if (!SimScenario::fromJson(file.readAll().toStdString(), m_scenario, &error))
            std::fprintf(stderr, "PyxaSDK simulator: scenario %s: %s; using the demo\n", path, error.c_str());
    }
    m_pcmFormat.int0 = 48000;
    m_pcmFormat.int4 = 16;
    m_pcmFormat.numChannels = 2;
    // No lock is taken despite the name: other threads wait in instance() until the constructor
    // has finished.
    rebuildDeviceListsLocked();
}

// The writer keeps the bare pointers, not copies. That holds only because record runs every writer
// before it returns; an Arg must not be stored or handed to another thread.
SimSdk::Arg SimSdk::jsonArg(const char *name, const char *text)
{
    return {name, [name, text](SimJsonWriter &w) { SimDescribe::describeJsonText(w, name, text); }};
}

SimSdk::Arg SimSdk::bytesArg(const char *name, const void *bytes, int length)
{
    return {name, [name, bytes, length](SimJsonWriter &w) { SimDescribe::describeBytes(w, name, bytes, length); }};
}

// The arguments are written once, and the same writer then supplies both the plain and the masked
// text for the log entry.
void SimSdk::record(const char *operation, std::initializer_list<Arg> args)
{
    SimJsonWriter w;
    w.beginObject();
    for (const Arg &a : args)
        a.write(w);
    w.endObject();
    m_log.append(operation, w.plain(), w.masked());
}

// Takes m_mutex, which is not recursive, so a caller must not hold it already. The lock is gone
// when the pointer is used, which lets a callback call straight back into the SDK.
IPyxaSDKCallbacks *SimSdk::callbacks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callbacks;
}

void SimSdk::answer(const char *operation, std::function<void(IPyxaSDKCallbacks &)> builtIn)
{
    // The job outlives this call, so it needs its own copy of the name.
    const std::string name(operation);
    m_service.post([this, name, builtIn = std::move(builtIn)] {
        IPyxaSDKCallbacks *cb = callbacks();
        if (!cb)
            return;
        PyxaSim::CallbackJob scripted;
        {
            // The script is looked up when the job runs, not when it was queued, so one set in
            // between still applies. It is copied out so that it runs without the lock and may
            // itself change the scripts.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_scriptedAnswers.find(name);
            if (it != m_scriptedAnswers.end())
                scripted = it->second;
        }
        if (scripted)
            scripted(*cb);
        else if (builtIn)
            builtIn(*cb);
    });
}

// A scripted code of 0 also counts as found and hides the scenario's error. If the scenario gives
// "init" code 5 and the control script gives it 0, init receives 0 and goes on.
std::optional<SimError> SimSdk::scriptedResult(const std::string &operation) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto scripted = m_scriptedResults.find(operation);
    if (scripted != m_scriptedResults.end())
        return scripted->second;
    auto error = m_scenario.errors.find(operation);
    if (error != m_scenario.errors.end())
        return error->second;
    return std::nullopt;
}

int SimSdk::scriptedNumber(const char *operation, int fallback) const
{
    const std::optional<SimError> scripted = scriptedResult(operation);
    return scripted ? scripted->code : fallback;
}

SimScenario SimSdk::scenario() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scenario;
}

// The caller holds m_mutex, except in the constructor. Clearing the texts ends the life of every C
// string lent from the earlier lists.
void SimSdk::rebuildDeviceListsLocked()
{
    // The lists lend C strings to the client; they stay valid until the next list, as the SDK promises.
    m_deviceTexts.clear();
    // The order of these sources is the index into m_deviceLists: 0 cameras, 1 microphones, 2
    // speakers.
    const std::vector<SimDevice> *sources[3] = {&m_scenario.devices.cameras, &m_scenario.devices.microphones,
                                                &m_scenario.devices.speakers};
    for (int type = 0; type < 3; ++type) {
        KyArray<KyMediaDevInfo> list(static_cast<int32_t>(sources[type]->size()));
        for (int32_t i = 0; i < list.size(); ++i) {
            const SimDevice &device = (*sources[type])[static_cast<size_t>(i)];
            // A deque leaves its elements in place when it grows at the end, so the pointers taken
            // here stay valid; a vector could move the strings and break them.
            m_deviceTexts.push_back(device.id);
            list[i].id = m_deviceTexts.back().c_str();
            m_deviceTexts.push_back(device.name);
            list[i].name = m_deviceTexts.back().c_str();
            list[i].isDefault = device.isDefault;
            list[i].inUse = device.isDefault;
        }
        m_deviceLists[type] = list;
    }
}

// The two mutexes are taken one after the other, never nested. The file is opened by the first
// line that has a folder to go to; without a folder or a line nothing is written.
void SimSdk::writeSdkLog(const char *line)
{
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dir = m_logDir;
    }
    if (dir.empty() || !line)
        return;
    std::lock_guard<std::mutex> lock(m_sdkLogMutex);
    if (!m_sdkLog) {
        const QString path = QString::fromLocal8Bit(dir.c_str()) + QStringLiteral("/PyxaSDK.log");
        m_sdkLog = std::fopen(QFile::encodeName(path).constData(), "a");
        if (!m_sdkLog)
            return;
    }
    // The local time zone's offset is looked up once a minute: asking for the local time on every line makes the C
    // library check the zone file each time, which cost more than the rest of the line.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // m_stampMinute starts at -1, so the first line always looks the offset up.
    if (now / 60000 != m_stampMinute) {
        m_stampMinute = now / 60000;
        m_stampOffsetMs = qint64(QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc()) * 1000;
    }
    // The offset is added and the sum read as UTC, which yields local fields without a zone
    // lookup: at 10:00 UTC with an offset of 7200000 ms the stamp reads 12:00.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(now + m_stampOffsetMs, Qt::UTC);
    const QDate day = local.date();
    const QTime time = local.time();
    std::fprintf(m_sdkLog, "%04d-%02d-%02d %02d:%02d:%02d.%03d %s\n", day.year(), day.month(), day.day(), time.hour(),
                 time.minute(), time.second(), time.msec(), line);
    // Flushing each line keeps it in the file even if the process dies right after.
    std::fflush(m_sdkLog);
}

// ---------------------------------------------------------------------------------------------------------------------
// Start-up and shut-down

int SimSdk::init(IPyxaSDKCallbacks *callbacks, const KyInitConfig &config)
{
    // Recorded before any check, so refused calls appear in the log too.
    record("init", {arg("callbacks", static_cast<const void *>(callbacks)), arg("config", config)});
    // A nonzero script ends the call here: no callbacks are stored and no thread is started.
    const int scripted = scriptedNumber("init", 0);
    if (scripted != 0)
        return scripted;
    // The folder test comes last because it creates the folder; a bad address leaves the disk
    // alone. Past this point serverAddress and logDir are known not to be null, so only appDataDir
    // needs its own test below.
    if (!callbacks || !validServerAddress(config.serverAddress) || !usableLogDir(config.logDir))
        return KyError_INVALID_ARGUMENT;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks = callbacks;
        m_serverAddress = config.serverAddress;
        m_logDir = config.logDir;
        m_appDataDir = config.appDataDir ? config.appDataDir : "";
    }
    {
        // Closing an open log makes the next line reopen it in the folder just set.
        std::lock_guard<std::mutex> lock(m_sdkLogMutex);
        if (m_sdkLog) {
            std::fclose(m_sdkLog);
            m_sdkLog = nullptr;
        }
    }
    // Started only after the callbacks are stored, so that the first jobs find a client.
    m_service.start();
    SimFileServer::setApiHandler([this](const std::string &method, const std::string &path, const std::string &query,
                                        std::string *json) { return serveConsoleCall(method, path, query, json); });
    startPreviewSink();
    return KyError_NONE;
}

void SimSdk::shutdown()
{
    record("shutdown");
    // The stops run without m_mutex held: a job still finishing may need it in callbacks(), and
    // waiting for that job under the lock would deadlock.
    m_media.stop();
    m_painter.stop();
    m_contentCapture.stop();
    m_preview.stop();
    // Console calls run on the service thread, so their handler goes before that thread stops.
    SimFileServer::setApiHandler(nullptr);
    m_service.stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // From here post and postAfter return false, and with the folder cleared later log lines
        // are dropped.
        m_callbacks = nullptr;
        m_logDir.clear();
    }
    std::lock_guard<std::mutex> lock(m_sdkLogMutex);
    if (m_sdkLog) {
        std::fclose(m_sdkLog);
        m_sdkLog = nullptr;
    }
}

void SimSdk::reboot()
{
    record("reboot");
}

void SimSdk::log(const char *line)
{
    record("log", {arg("line", line)});
    writeSdkLog(line);
}

// ---------------------------------------------------------------------------------------------------------------------
// Control interface

bool SimSdk::post(PyxaSim::CallbackJob job)
{
    if (!job || !callbacks())
        return false;
    return m_service.post([this, job = std::move(job)] {
        // Asked again because the client may have gone between queueing and running; the job is
        // then dropped.
        if (IPyxaSDKCallbacks *cb = callbacks())
            job(*cb);
    });
}

bool SimSdk::postAfter(int64_t simulatedMs, PyxaSim::CallbackJob job)
{
    if (!job || !callbacks())
        return false;
    return m_service.postAfter(simulatedMs, [this, job = std::move(job)] {
        if (IPyxaSDKCallbacks *cb = callbacks())
            job(*cb);
    });
}

bool SimSdk::sync(int timeoutMs)
{
    return m_service.sync(timeoutMs);
}

bool SimSdk::loadScenario(const std::string &json, std::string *error)
{
    // Parsed into a local, outside the lock, so a faulty text leaves the current scenario and
    // scripts untouched.
    SimScenario parsed;
    if (!SimScenario::fromJson(json, parsed, error))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario = parsed;
    m_scriptedResults.clear();
    m_scriptedAnswers.clear();
    rebuildDeviceListsLocked();
    return true;
}

// Only the upgrade section changes; scripts and device lists stay. A text that does not parse
// gives a document that is no object, so it is refused by the same test as "[]". The error pointer
// may be null.
bool SimSdk::setUpgrade(const std::string &json, std::string *error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = "the upgrade section is not a JSON object";
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario.upgrade = SimScenario::upgradeFromJson(document.object());
    return true;
}

void SimSdk::loadDemoScenario()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario = SimScenario::demo();
    m_scriptedResults.clear();
    m_scriptedAnswers.clear();
    rebuildDeviceListsLocked();
}

// The result is not used up by a call: it holds until it is overwritten, the scripts are cleared
// or a scenario is loaded.
void SimSdk::scriptResult(const std::string &operation, int code, const std::string &reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scriptedResults[operation] = SimError{code, reason, -1};
}

// An empty job removes the script, which brings the built-in answer back.
void SimSdk::scriptAnswer(const std::string &operation, PyxaSim::CallbackJob answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (answer)
        m_scriptedAnswers[operation] = std::move(answer);
    else
        m_scriptedAnswers.erase(operation);
}

void SimSdk::clearScripts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scriptedResults.clear();
    m_scriptedAnswers.clear();
}

// The clock moves first, then each service is woken and given up to 10 s to catch up, the service
// thread before the media thread.
void SimSdk::advanceClock(int64_t ms)
{
    m_clock.advance(ms);
    for (SimService *service : {&m_service, &m_media}) {
        service->wakeTimers();
        service->sync(kSyncTimeoutMs);
    }
}

// Both services are woken because their timers run on this clock; unlike advanceClock, it does not
// wait for them.
void SimSdk::setClockSpeed(double factor)
{
    m_clock.setSpeed(factor);
    m_service.wakeTimers();
    m_media.wakeTimers();
}
