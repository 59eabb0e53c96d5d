#include "audiomanager.h"

#include "iadaptorstorage.h"
#include "kymediadevtexts.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {
const char *typeWord(PyxaSDK::KyMediaDevType type)
{
    return type == PyxaSDK::KyMediaDevType_MICROPHONE ? "mic" : "speaker";
}

IAdaptorStorage::Entry storeEntry(PyxaSDK::KyMediaDevType type)
{
    return type == PyxaSDK::KyMediaDevType_MICROPHONE ? IAdaptorStorage::Entry::AudioCaptureName
                                                      : IAdaptorStorage::Entry::AudioPlayName;
}

PyxaSDK::KyMediaDevInfo entry(const char *id, const char *name, bool selected, bool isDefault)
{
    PyxaSDK::KyMediaDevInfo info;
    info.id = KyMediaDevTexts::intern(id);
    info.name = KyMediaDevTexts::intern(name);
    info.inUse = selected;
    info.isDefault = isDefault;
    return info;
}

// The last device flagged as the system's default; empty texts when there is none.
PyxaSDK::KyMediaDevInfo defaultDevice(const PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> &devices)
{
    PyxaSDK::KyMediaDevInfo found = entry("", "", false, false);
    for (const PyxaSDK::KyMediaDevInfo &device : devices) {
        if (device.isDefault)
            found = device;
    }
    return found;
}
} // namespace

AudioManager *AudioManager::instance()
{
    static std::atomic<AudioManager *> object{nullptr};
    static QMutex mutex;
    if (AudioManager *existing = object.load())
        return existing;
    QMutexLocker lock(&mutex);
    if (!object.load())
        object.store(new AudioManager);
    return object.load();
}

AudioManager::AudioManager() : QObject(nullptr)
{
    init();
}

void AudioManager::init()
{
    static bool inited = false;
    logMessage("UI", 2, "Audio: %s bInited:%d", "AudioManager::init", inited);
    if (inited)
        return;
    inited = true;
    _initDevsList();
    KySdkMetaTypes::registerAs<KyAudioDataType>("KyAudioDataType");
    KySdkMetaTypes::registerAs<KyMediaDevType>("KyMediaDevType");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigAudioVolumeChanged, this, &AudioManager::sigAudioVolumeChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceChanged, this, &AudioManager::onDeviceChanged, Qt::QueuedConnection);
}

AudioManager::Side *AudioManager::_side(KyMediaDevType type)
{
    if (type == PyxaSDK::KyMediaDevType_MICROPHONE)
        return &m_mic;
    if (type == PyxaSDK::KyMediaDevType_SPEAKER)
        return &m_speaker;
    return nullptr;
}

const AudioManager::Side *AudioManager::_side(KyMediaDevType type) const
{
    return const_cast<AudioManager *>(this)->_side(type);
}

QList<AudioManager::KyMediaDevInfo> AudioManager::getDevList(KyMediaDevType type) const
{
    const Side *side = _side(type);
    return side ? side->entries : QList<KyMediaDevInfo>();
}

void AudioManager::startAudioCapture()
{
    PyxaSdkAdaptor::getInstance()->startAudioCapture();
}

void AudioManager::onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf)
{
    emit sigAudioVolumeChanged(audioype, changedBySelf);
}

void AudioManager::_dump(const char *title, const KyArray<KyMediaDevInfo> &devices)
{
    logMessage("UI", 2, "Audio: ---- %s (%d) ----", title, int(devices.size()));
    for (int32_t i = 0; i < devices.size(); ++i) {
        const KyMediaDevInfo &d = devices[i];
        logMessage("UI", 2, "Audio: device[%d] %s %s %d isDefault: %d", i, d.id, d.name, d.inUse, d.isDefault);
    }
    logMessage("UI", 2, "Audio: ---- %s end ----", title);
}

void AudioManager::_storeName(KyMediaDevType type, const QString &name)
{
    _side(type)->storedName = name;
    IAdaptorStorage::instance()->setText(storeEntry(type), name);
}

void AudioManager::_rebuildEntries(Side &side, bool selectStored)
{
    const QByteArray stored = side.storedName.toUtf8();
    side.entries.clear();
    side.entries.append(entry(kDefaultId, kDefaultLabel, stored == kDefaultLabel, false));
    for (const KyMediaDevInfo &device : side.devices) {
        KyMediaDevInfo shown = device;
        shown.inUse = selectStored && stored == device.name;
        side.entries.append(shown);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Lists at start

void AudioManager::_initDevsList()
{
    const IAdaptorStorage *storage = IAdaptorStorage::instance();
    m_speaker.storedName = storage->text(storeEntry(PyxaSDK::KyMediaDevType_SPEAKER));
    m_mic.storedName = storage->text(storeEntry(PyxaSDK::KyMediaDevType_MICROPHONE));
    logMessage("UI", 2, "Audio: %s dbSpeakerName:%s dbMicName:%s", "AudioManager::_initDevsList",
               m_speaker.storedName.toUtf8().constData(), m_mic.storedName.toUtf8().constData());
    _initSide(PyxaSDK::KyMediaDevType_SPEAKER);
    _initSide(PyxaSDK::KyMediaDevType_MICROPHONE);
}

void AudioManager::_initSide(KyMediaDevType type)
{
    Side &side = *_side(type);
    const bool systemDefault = side.storedName == QLatin1String(kDefaultLabel);
    side.devices = KyMediaDevTexts::copy(PyxaSdkAdaptor::getInstance()->getDevList(type));
    if (type == PyxaSDK::KyMediaDevType_SPEAKER)
        _dump("initAudioInfo speaker list", side.devices);
    else
        _dump(systemDefault ? "initAudioInfo mic list" : "initAudioInfo mic list 02", side.devices);

    if (systemDefault) {
        _rebuildEntries(side, false);
        return;
    }
    const QByteArray stored = side.storedName.toUtf8();
    int storedIndex = -1;
    int inUseIndex = -1;
    for (int32_t i = 0; i < side.devices.size(); ++i) {
        if (stored == side.devices[i].name)
            storedIndex = i;
        if (side.devices[i].inUse)
            inUseIndex = i;
    }
    logMessage("UI", 2, "Audio: %s dbIndex:%d selectedIndex:%d", "AudioManager::_initSide", storedIndex, inUseIndex);

    if (storedIndex < 0) {
        // Never chosen (first start) or no longer there: the system's default device.
        _storeName(type, QString::fromLatin1(kDefaultLabel));
        _rebuildEntries(side, false);
    } else if (storedIndex != inUseIndex) {
        _rebuildEntries(side, true);
        PyxaSdkAdaptor::getInstance()->chooseDev(type, side.devices[storedIndex].id, "", false);
    } else {
        side.entries.clear();
        side.entries.append(entry(kDefaultId, kDefaultLabel, false, false));
        for (const KyMediaDevInfo &device : side.devices)
            side.entries.append(device);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Change reports

void AudioManager::onDeviceChanged(KyMediaDevType devType)
{
    logMessage("UI", 2, "%s devType:%d", "AudioManager::onDeviceChanged", int(devType));
    Side *side = _side(devType);
    if (!side)
        return;
    // A burst of reports is handled once, 2 s after the last of its type.
    if (side->timer) {
        side->timer->stop();
        delete side->timer;
    }
    side->timer = new QTimer(this);
    if (devType == PyxaSDK::KyMediaDevType_MICROPHONE)
        connect(side->timer, &QTimer::timeout, this, &AudioManager::_onMicDeviceChange);
    else
        connect(side->timer, &QTimer::timeout, this, &AudioManager::_onSpeakerDeviceChange);
    side->timer->start(kDebounceMs);
}

void AudioManager::_onMicDeviceChange()
{
    _onDeviceChange(PyxaSDK::KyMediaDevType_MICROPHONE);
}

void AudioManager::_onSpeakerDeviceChange()
{
    _onDeviceChange(PyxaSDK::KyMediaDevType_SPEAKER);
}

void AudioManager::_onDeviceChange(KyMediaDevType type)
{
    Side &side = *_side(type);
    side.timer->stop();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyArray<KyMediaDevInfo> devices = KyMediaDevTexts::copy(adaptor->getDevList(type));
    if (devices.empty()) {
        logMessage("UI", 2, "Audio: %s no %s devs", "AudioManager::_onDeviceChange", typeWord(type));
        return;
    }
    const bool mic = type == PyxaSDK::KyMediaDevType_MICROPHONE;
    _dump(mic ? "mic devs list change" : "speaker devs list change", devices);
    _dump(mic ? "last mic devs list" : "last speaker devs list", side.devices);
    logMessage("UI", 2, mic ? "Audio: %s dbMicName:%s" : "Audio: %s dbSpeakerName:%s", "AudioManager::_onDeviceChange",
               side.storedName.toUtf8().constData());
    const KyMediaDevInfo fallback = defaultDevice(devices);
    const QByteArray stored = side.storedName.toUtf8();
    const bool systemDefault = stored == kDefaultLabel;
    const bool storedPresent =
        std::any_of(devices.begin(), devices.end(), [&](const KyMediaDevInfo &d) { return stored == d.name; });

    side.devices = devices;
    if (systemDefault || !storedPresent) {
        adaptor->chooseDev(type, fallback.id, "", false);
        if (mic)
            adaptor->startAudioCapture();
        emit sigDeviceChangedForMeeting(type, fallback, side.devices);
        if (!systemDefault)
            _storeName(type, QString::fromLatin1(kDefaultLabel));
        _rebuildEntries(side, false);
    } else {
        _rebuildEntries(side, true);
    }
    emit sigdeviceChanged(type, side.entries);
}

// ---------------------------------------------------------------------------------------------------------------------
// The user's choice

void AudioManager::chooseDev(KyMediaDevType type, int index)
{
    Side *side = _side(type);
    if (!side || index < 0 || index >= side->entries.size())
        return;
    const QString name = QString::fromUtf8(side->entries.at(index).name);
    if (name == side->storedName)
        return;
    logMessage("UI", 2,
               type == PyxaSDK::KyMediaDevType_SPEAKER ? "Audio: %s speakerName:%s default:%s"
                                                       : "Audio: %s micName:%s default:%s",
               "AudioManager::chooseDev", name.toUtf8().constData(), kDefaultLabel);
    _storeName(type, name);
    const char *id =
        name == QLatin1String(kDefaultLabel) ? defaultDevice(side->devices).id : side->entries.at(index).id;
    PyxaSdkAdaptor::getInstance()->chooseDev(type, id, "", false);
    _rebuildEntries(*side, true);
}
