/*
 * Keeps the list of cameras and the selected one in step with what the SDK reports. A camera
 * change signalled by the adaptor leads to refreshCaptures, which compares the new report with
 * m_devices, may select another camera and rebuilds m_captures; selectCapture handles a choice
 * made by id. Both paths reach updateCapture, which hands the device to the adaptor and restarts a
 * running camera or preview on it. The adaptor's signals are connected as queued, so their slots
 * run from the event loop of this object's thread.
 */
#include "videocapturemanager.h"

#include "iadaptorstorage.h"
#include "kymediadevtexts.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <algorithm>
#include <cstring>

namespace {
bool containsId(const QList<PyxaSDK::KyMediaDevInfo> &devices, const char *id)
{
    return std::any_of(devices.begin(), devices.end(),
                       [id](const PyxaSDK::KyMediaDevInfo &d) { return std::strcmp(d.id, id) == 0; });
}
} // namespace

VideoCaptureManager *VideoCaptureManager::instance()
{
    static VideoCaptureManager object;
    return &object;
}

VideoCaptureManager::VideoCaptureManager() : QObject(nullptr)
{
    KySdkMetaTypes::registerAs<QList<KyVideoCapture>>("QList<KyVideoCapture>");
    KySdkMetaTypes::registerAs<KyVideoCapture>("KyVideoCapture");
    KySdkMetaTypes::registerAs<KyMediaDevType>("KyMediaDevType");
    // Nobody can be connected yet, so the devicesListUpdated raised by this first refresh goes
    // unheard; the first reader gets the list from captureList().
    refreshCaptures();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceChanged, this, &VideoCaptureManager::deviceChanged,
            Qt::QueuedConnection);
    connect(adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this, &VideoCaptureManager::confStateChanged,
            Qt::QueuedConnection);
}

QList<KyVideoCapture> VideoCaptureManager::captureList() const
{
    return m_captures;
}

void VideoCaptureManager::confStateChanged(const KyCallStateInfo &info)
{
    m_callConnected = info.callState == 0;
}

void VideoCaptureManager::deviceChanged(KyMediaDevType type)
{
    if (type == PyxaSDK::KyMediaDevType_CAMERA)
        refreshCaptures();
}

// Selects a camera on the manager's own initiative. The id is not written to the storage here;
// only selectCapture saves VideoCaptureId.
void VideoCaptureManager::_select(const KyMediaDevInfo &device)
{
    m_selectedId = QString::fromUtf8(device.id);
    m_selectedName = QString::fromUtf8(device.name);
    updateCapture(m_selectedId, m_selectedName, true);
}

void VideoCaptureManager::refreshCaptures()
{
    const QList<KyMediaDevInfo> reported =
        KyMediaDevTexts::toList(PyxaSdkAdaptor::getInstance()->getDevList(PyxaSDK::KyMediaDevType_CAMERA));
    for (int i = 0; i < m_captures.size(); ++i) {
        const KyVideoCapture &c = m_captures.at(i);
        logMessage("UI", 2, "video: _curList(%d) devId:%s devName:%s isSelected:%d", i, c.id.toUtf8().constData(),
                   c.name.toUtf8().constData(), c.isSelected);
    }
    for (int i = 0; i < reported.size(); ++i) {
        const KyMediaDevInfo &d = reported.at(i);
        logMessage("UI", 2, "video: list(%d) devId:%s devName:%s isSelected:%d", i, d.id, d.name, d.inUse);
    }

    // Also reached after the last camera was removed: m_devices is then empty, and the next report
    // that holds a camera selects its first one.
    if (m_devices.isEmpty()) {
        m_devices = reported;
        if (!m_devices.isEmpty())
            _select(m_devices.first());
    } else if (reported.size() > m_devices.size()) {
        // Collected before m_devices is overwritten, which would lose the difference. With A known
        // and A, B reported, B is the only addition and takes over the selection; two additions at
        // once leave the selection alone.
        QList<KyMediaDevInfo> added;
        for (const KyMediaDevInfo &d : reported) {
            if (!containsId(m_devices, d.id))
                added.append(d);
        }
        m_devices = reported;
        if (added.size() == 1)
            _select(added.first());
        else
            logMessage("UI", 2, "video: added devices(%d) excpetion", int(added.size()));
    } else if (reported.size() < m_devices.size()) {
        QList<KyMediaDevInfo> removed;
        for (const KyMediaDevInfo &d : m_devices) {
            if (!containsId(reported, d.id))
                removed.append(d);
        }
        m_devices = reported;
        if (removed.size() == 1) {
            // Only the loss of the selected camera moves the selection. With A, B known and B
            // selected, a report of A alone selects A; had A been selected, nothing would be
            // restarted.
            if (m_selectedId == QString::fromUtf8(removed.first().id) && !reported.isEmpty())
                _select(reported.first());
        } else {
            logMessage("UI", 2, "video: sub devices excpetion");
        }
    }

    m_captures.clear();
    for (int i = 0; i < m_devices.size(); ++i) {
        KyVideoCapture capture;
        capture.id = QString::fromUtf8(m_devices.at(i).id);
        capture.name = QString::fromUtf8(m_devices.at(i).name);
        // Derived afresh from m_selectedId, so it has to follow the branches above, which may have
        // changed the selection.
        capture.isSelected = capture.id == m_selectedId;
        logMessage("UI", 2, "video: capturesList(%d) devId:%s devName:%s isSelected:%d", i,
                   capture.id.toUtf8().constData(), capture.name.toUtf8().constData(), capture.isSelected);
        m_captures.append(capture);
    }
    emit devicesListUpdated();
}

void VideoCaptureManager::selectCapture(const QString &id, int flag)
{
    m_lastSelectFlag = flag;
    if (id.isEmpty())
        return;
    for (KyVideoCapture &capture : m_captures) {
        if (capture.id != id) {
            capture.isSelected = false;
        } else if (!capture.isSelected) {
            // Reached only for a camera not yet marked as selected, so choosing the current one
            // again neither writes to the storage nor restarts the device.
            IAdaptorStorage::instance()->setText(IAdaptorStorage::Entry::VideoCaptureId, id);
            updateCapture(id, QString(), true);
            capture.isSelected = true;
            m_selectedId = id;
        }
    }
}

void VideoCaptureManager::updateCapture(const QString &devId, const QString &devName, bool cameraChanged)
{
    logMessage("UI", 2, "video: updateCapture devId:%s, camera changed: %d", devId.toUtf8().constData(), cameraChanged);
    if (devId.isEmpty())
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const bool cameraOpen = !adaptor->isCameraClosed();
    const bool previewOnly = !cameraOpen && adaptor->isInPreview();
    // An open camera is restarted as a camera, and a preview without one as a preview. With
    // neither running, the device is only chosen and nothing is started.
    const bool needOpen = cameraChanged && (cameraOpen || previewOnly);
    logMessage("UI", 2, "video: updateCapture needOpen:%d", needOpen);
    if (!devName.isEmpty())
        IAdaptorStorage::instance()->setText(IAdaptorStorage::Entry::VideoDeviceName, devName);

    // Held in a local because chooseDev is given a pointer into these bytes, which must stay valid
    // during the call.
    const QByteArray id = devId.toUtf8();
    // A preview alone is restarted as a preview: restarting it as the camera would leave the camera open (and the
    // device running) after the preview ends.
    if (needOpen && previewOnly) {
        adaptor->stopPreview();
        adaptor->chooseDev(PyxaSDK::KyMediaDevType_CAMERA, id.constData(), "", false);
        adaptor->startPreview();
        return;
    }
    // The device is switched between stop and start, so that the camera is reopened on the new
    // one.
    if (needOpen)
        adaptor->stopCamera(true);
    adaptor->chooseDev(PyxaSDK::KyMediaDevType_CAMERA, id.constData(), "", false);
    if (needOpen)
        adaptor->startCamera(false, true);
}
