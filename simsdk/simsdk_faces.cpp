// Face recognition as the service does it: after sign-in it says whether the account may use it; during a call, while
// the client runs face detection (startAIFace type 0), the media thread reports the faces of the participants
// present two times a second, with the boxes where their test pictures show them; while the nameplate work runs
// (startAIFace type 2) and the broadcast is on (enableEB), it reports the local participant's nameplate. Nothing is
// recognised: the scenario says who is where.
#include "simsdk.h"

using namespace PyxaSDK;

namespace {
constexpr uint64_t kFaceEveryTicks = 5; // two results a second at 100 ms ticks
constexpr int32_t kFaceDetection = 0;
constexpr int32_t kNameplate = 2;
// The local participant's nameplate: the service broadcasts it with a face id of its own, placed by the client.
constexpr int32_t kLocalFaceId = 1;
constexpr int32_t kFirstRemoteFaceId = 101;

KyFaceDetailInfo detailOf(int32_t id, const SimFace &face)
{
    KyFaceDetailInfo detail;
    detail.id = id;
    detail.position.faceId = id;
    detail.position.left = face.left;
    detail.position.top = face.top;
    detail.position.right = face.right;
    detail.position.bottom = face.bottom;
    detail.name = face.name;
    detail.extraLine = face.extraLine;
    detail.organisation = face.organisation;
    return detail;
}

KyFace resultOf(bool local, const std::string &uri, int32_t type, const KyFaceDetailInfo &detail)
{
    KyFace result;
    result.local = local;
    result.participantId = uri;
    result.type = type;
    result.details = KyArray<KyFaceDetailInfo>(&detail, 1);
    return result;
}
} // namespace

void SimSdk::reportFaceAuthorisation(IPyxaSDKCallbacks &cb, const SimScenario &scenario, const SimAccount &account)
{
    cb.onCanUseFaceRecognition(scenario.server.faceRecognition, account.enterpriseName.c_str());
}

const SimFace *SimSdk::faceOf(const std::string &participantName) const
{
    for (const SimParticipant &p : m_call.meeting.participants) {
        if (p.displayName == participantName && p.face)
            return &*p.face;
    }
    return nullptr;
}

void SimSdk::publishFacesLocked()
{
    m_mediaView.faces.clear();
    const std::vector<SimParticipant> &people = m_call.meeting.participants;
    for (const std::string &name : m_call.present) {
        for (size_t i = 0; i < people.size(); ++i) {
            if (people[i].displayName == name && people[i].face && !people[i].videoMuted)
                m_mediaView.faces[participantUri(name)] = {kFirstRemoteFaceId + static_cast<int32_t>(i),
                                                           *people[i].face};
        }
    }
    m_mediaView.localUri = localUri();
    SimFace own;
    if (m_session) {
        own.name = m_session->displayName;
        own.organisation = m_session->enterpriseName;
    }
    m_mediaView.localNameplate = own;
}

void SimSdk::reportFaces(IPyxaSDKCallbacks &cb, const MediaView &view, uint64_t tick)
{
    if (tick % kFaceEveryTicks != 0)
        return;
    if (m_faceDetecting) {
        for (const auto &entry : view.faces)
            cb.onAIFaceInfoResult(
                resultOf(false, entry.first, kFaceDetection, detailOf(entry.second.id, entry.second.face)));
    }
    if (m_nameplateWork && m_nameplateBroadcast && !view.localNameplate.name.empty())
        cb.onAIFaceInfoResult(resultOf(true, view.localUri, kNameplate, detailOf(kLocalFaceId, view.localNameplate)));
}
