/*
 * Gates face recognition and nameplate work behind an authorisation flag and passes face results
 * on as signals. The adaptor delivers three inputs: the authorisation result, call state changes
 * and face results. The first sets m_authorised, which startAIFace and switchEB check before they
 * reach the SDK; the second opens and closes the period in which results are accepted. Accepted
 * identities collect in m_faces by face id, and the whole collection is sent out after each result
 * that holds at least one face.
 */
#include "aifacemanager.h"

#include "kycache.h"
#include "kycachekeys.h"
#include "kycreateonce.h"
#include "kystatisticsmanager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QAtomicPointer>

namespace {
constexpr int kConnected = 0;
constexpr int kDisconnected = 1;
constexpr int kFaceDetection = PyxaSDK::KyFaceType_FACE_DETECTION;
constexpr int kFaceDetectionToo = 1; // the SDK's second face-detection result type
constexpr int kNameplate = PyxaSDK::KyFaceType_NAMEPLATE;
const char *const kConferencePeer = "CONFERENCE";

// Shared by startAIFace and switchEB, which return right after it, so a refused call changes no
// state of their own and emits nothing.
void refuse(const char *operation)
{
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("Face => not auth for ") + QLatin1String(operation));
}
} // namespace

AIFaceManager *AIFaceManager::getInstance()
{
    static QAtomicPointer<AIFaceManager> instance;
    // The constructor is private, so the lambda supplies the new: written inside a member
    // function, it has the access that kyCreateOnce lacks.
    return kyCreateOnce(instance, [] { return new AIFaceManager; });
}

AIFaceManager::AIFaceManager()
{
    // Queued delivery looks argument types up by their written name, so KyFace is registered both
    // with and without its namespace. Registration comes before the connects below.
    qRegisterMetaType<PyxaSDK::KyFace>("PyxaSDK::KyFace");
    qRegisterMetaType<PyxaSDK::KyFace>("KyFace");
    qRegisterMetaType<QList<FaceInfo>>("QList<FaceInfo>");
    qRegisterMetaType<PyxaSDK::KyFaceDetailInfo>("KyFaceDetailInfo");
    qRegisterMetaType<PyxaSDK::KyArray<PyxaSDK::KyFaceDetailInfo>>("KyArray<KyFaceDetailInfo>");
    qRegisterMetaType<PyxaSDK::KyFacePosition>("KyFacePosition");
    logMessage("UI", 2, "%s", "AIFaceManager init");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this, &AIFaceManager::onConfStateChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigCanUseFaceRecognition, this, &AIFaceManager::onFaceAuthResult);
    connect(adaptor, &PyxaSdkAdaptor::sigAIFaceInfoResult, this, &AIFaceManager::onRecvFaceInfo);
}

bool AIFaceManager::isAuth() const
{
    return m_authorised;
}

bool AIFaceManager::isEBSwitchOn() const
{
    // Being authorised is part of the answer, so a true result also means startAIFace will not
    // refuse.
    return m_authorised && KyCache::instance()->getBool(KyCacheKeys::settingsFaceDetectEnable(), false);
}

bool AIFaceManager::isFDOn() const
{
    return m_authorised && m_fdRunning;
}

void AIFaceManager::startAIFace(bool on, int type)
{
    if (!m_authorised) {
        refuse("startAIFace");
        return;
    }
    logMessage("UI", 2, "Face => startAIFace %d, type %d", int(on), type);
    // Only face detection is tracked here; a nameplate request leaves m_fdRunning alone. The flag
    // records what was asked for, not an answer from the SDK.
    if (type == kFaceDetection)
        m_fdRunning = on;
    PyxaSdkAdaptor::getInstance()->startAIFace(on, PyxaSDK::KyFaceType(type));
}

void AIFaceManager::notiFDMode(int mode)
{
    logMessage("UI", 2, "Face => notiFDMode %d", mode);
    m_mode = mode;
    emit sigFDMode(mode);
}

void AIFaceManager::setInConference(bool inConference)
{
    m_inConference = inConference;
}

// The records live from one connection to the next; a disconnect only stops taking results (the SDK ends its face
// work with the call by itself).
void AIFaceManager::onConfStateChanged(PyxaSDK::KyCallStateInfo callStateInfo)
{
    // States other than these two change nothing. Clearing m_faces on connection keeps identities
    // of the previous call out of the first list sent in the new one.
    if (callStateInfo.callState == kConnected) {
        m_inConference = true;
        m_faces.clear();
        if (QString::fromUtf8(callStateInfo.numberType.c_str()) == QLatin1String(kConferencePeer) && isEBSwitchOn()) {
            startAIFace(true, kNameplate);
            emit sigEBChanged(true);
        }
    } else if (callStateInfo.callState == kDisconnected) {
        m_inConference = false;
        m_fdRunning = false;
    }
}

void AIFaceManager::lfdChecked(bool c)
{
    // Unlike m_fdRunning, this choice survives a disconnect; it decides whether onRecvFaceInfo
    // forwards detection results.
    m_fdChosen = c;
    startAIFace(c, kFaceDetection);
    emit sigFDChanged(c);
}

// The stored switch is switchEB's; this only starts or stops the nameplate work.
void AIFaceManager::lebChecked(bool c)
{
    startAIFace(c, kNameplate);
    emit sigEBChanged(c);
}

void AIFaceManager::switchEB(bool enable)
{
    if (!m_authorised) {
        refuse("switchEB");
        return;
    }
    logMessage("UI", 2, "Face => switchEB %d", int(enable));
    // Stored before the signal goes out, so a directly connected slot that calls isEBSwitchOn
    // already reads the new value.
    KyCache::instance()->set(enable, KyCacheKeys::settingsFaceDetectEnable());
    PyxaSdkAdaptor::getInstance()->enableEB(enable);
    emit sigFaceEBChanged(enable);
}

void AIFaceManager::onFaceAuthResult(bool canUse, const QString &enterprise)
{
    logMessage("UI", 2, "Face => auth %d enterprise %s", int(canUse), qUtf8Printable(enterprise));
    // Must be set before switchEB, which tests it.
    m_authorised = canUse;
    // Authorised, the stored switch reaches the SDK again; refused, this only logs the refusal.
    switchEB(canUse ? KyCache::instance()->getBool(KyCacheKeys::settingsFaceDetectEnable(), false) : false);
    emit sigFaceAuthChanged(canUse);
}

// Names and organisations of recognised people stay out of the log (it is uploaded): only counts, ids and lengths.
void AIFaceManager::onRecvFaceInfo(const PyxaSDK::KyFace &face)
{
    logMessage("UI", 2, "AIFaceManager::onRecvFaceInfo %d", int(face.local));
    // A result still queued when the call ends arrives after the flag is cleared and is dropped
    // here.
    if (!m_inConference)
        return;
    const int count = face.details.size();
    logMessage("UI", 2, "Face => onRecvFace %d, count %d", face.type, count);
    // Detection results of either type need the user's choice; other types always pass. With the
    // choice off, a type 1 result emits no sigFaceChanged, yet its identities are still stored
    // below.
    if ((face.type != kFaceDetection && face.type != kFaceDetectionToo) || m_fdChosen)
        emit sigFaceChanged(face);
    if (count < 1)
        return;
    for (const PyxaSDK::KyFaceDetailInfo &detail : face.details) {
        const FaceInfo info = FaceInfo::fromDetail(detail);
        logMessage("UI", 2, "AIFaceManager::onRecvFaceInfo--detail  %d id %d org %d", info.name.size(), info.id,
                   info.organisation.size());
        // A known id is overwritten, a new one added. Ids 3 and 1 followed by a fresh 3 give a
        // list of two, in id order: 1, then the newer 3.
        m_faces.insert(info.id, info);
    }
    logMessage("UI", 2, "%s", "AIFaceManager::onRecvFaceInfo emit");
    emit sigFaceInfoChanged(m_faces.values());
    KyStatisticsManager::getInstance()->report(KyStatisticsManager::StaConfStatus, QStringLiteral("faceRecognition"));
}
