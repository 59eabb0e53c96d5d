// The call's statistics: the record getStatistics lends (streams per direction, network figures, encryption) and the
// eleven texts of getDetailStatistics, both built from what the service thread last published of the call.

#include "simsdk.h"

#include <QByteArray>

#include <algorithm>

namespace {
// What the local participant sends, and the defaults of every video stream.
constexpr char kAudioCodec[] = "OPUS";
constexpr char kVideoCodec[] = "H264";
// Both statistics answers use these figures, so they agree on what the local participant sends.
constexpr int32_t kOwnAudioBitrate = 48;
constexpr int32_t kOwnVideoBitrate = 1024;
constexpr int32_t kOwnContentBitrate = 1536;
// Frame rates and resolutions are the same for sent and received streams; the scenario supplies
// only the bitrates of the received ones.
constexpr int32_t kPeopleFrameRate = 30;
constexpr int32_t kContentFrameRate = 15;
constexpr char kPeopleResolution[] = "1280x720";
constexpr char kContentResolution[] = "1920x1080";

std::string base64(const std::string &utf8)
{
    return QByteArray::fromStdString(utf8).toBase64().toStdString();
}

// Gives, for example, "local codec=OPUS bitrate=48" and a line break, so that streams can simply
// be appended to one text.
std::string line(const std::string &who, const std::string &codec, int32_t bitrate)
{
    return who + " codec=" + codec + " bitrate=" + std::to_string(bitrate) + "\n";
}

// The codec is fixed for video: the local camera reads "local codec=H264 bitrate=1024 fps=30
// resolution=1280x720".
std::string videoLine(const std::string &who, int32_t bitrate, int32_t frameRate, const char *resolution)
{
    return who + " codec=" + kVideoCodec + " bitrate=" + std::to_string(bitrate) + " fps=" + std::to_string(frameRate) +
           " resolution=" + resolution + "\n";
}
} // namespace

// Copies what the statistics need out of m_call, so that the two getters below can work from the
// copy without reading the call. The copy does not follow later changes: after one that the
// statistics should show, this has to run again. Outside a call it publishes an empty view, which
// replaces that of the call before.
void SimSdk::publishStatisticsView()
{
    StatisticsView view;
    view.active = m_call.active;
    if (m_call.active) {
        view.localName = m_call.localName;
        view.localVideoMuted = m_call.localVideoMuted;
        view.localSharing = m_call.contentSharing;
        view.encryption = m_call.meeting.encryption;
        view.network = m_call.meeting.network;
        // Looks the scenario's figures up by display name, and the first match counts. A name that
        // is present but not in the scenario's list keeps the default figures and gets only its
        // name filled in.
        const auto remote = [this](const std::string &name) {
            StatisticsView::Remote one;
            one.uri = participantUri(name);
            const auto &list = m_call.meeting.participants;
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&name](const SimParticipant &p) { return p.displayName == name; });
            if (it != list.end())
                one.who = *it;
            else
                one.who.displayName = name;
            return one;
        };
        for (const std::string &name : m_call.present)
            view.present.push_back(remote(name));
        // The single sharer comes first, then the list; the loop below passes over names that are
        // not in the meeting at the moment.
        std::vector<std::string> sharers;
        if (!m_call.meeting.contentSharer.empty())
            sharers.push_back(m_call.meeting.contentSharer);
        sharers.insert(sharers.end(), m_call.meeting.contentSharers.begin(), m_call.meeting.contentSharers.end());
        for (const std::string &name : sharers) {
            if (std::find(m_call.present.begin(), m_call.present.end(), name) != m_call.present.end())
                view.sharers.push_back(remote(name));
        }
    }
    // The view is built before the lock is taken, so a reader waits only for the move.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statisticsView = std::move(view);
}

// Builds the record anew from the published view and returns a reference to the member that holds
// it. The getter works in three steps: drop the old answer, collect the received streams, then add
// the local ones and the network figures. Outside a call the caller gets an empty record.
const KyStatistics &SimSdk::getStatistics()
{
    record("getStatistics");
    std::lock_guard<std::mutex> lock(m_mutex);
    // The texts of the previous answer go with it: what was lent stays valid until this call only.
    m_statistics = KyStatistics();
    // Cleared only after the record that points into these texts has been reset.
    m_statisticsTexts.clear();
    const StatisticsView &view = m_statisticsView;
    if (!view.active)
        return m_statistics;
    // Stores a text for as long as the answer lasts and returns a pointer to it. The container
    // must not move its elements when it grows, since that could invalidate the pointers handed
    // out before.
    const auto keep = [this](const std::string &text) { return m_statisticsTexts.emplace_back(text).c_str(); };

    std::vector<KyAudioStreamStats> audioRx;
    std::vector<KyVideoStreamStats> videoRx;
    for (const StatisticsView::Remote &remote : view.present) {
        const SimParticipant &who = remote.who;
        // A muted stream is left out altogether instead of being listed with a bitrate of 0.
        if (!who.audioMuted)
            audioRx.push_back({keep(who.audioCodec), keep(who.displayName), who.audioBitrate});
        // Received video names travel as Base64 of the sender's UTF-8 display name.
        if (!who.videoMuted)
            videoRx.push_back(
                {kVideoCodec, keep(base64(who.displayName)), who.videoBitrate, kPeopleFrameRate, kPeopleResolution});
    }
    std::vector<KyAudioStreamStats> contentAudioRx;
    std::vector<KyVideoStreamStats> contentVideoRx;
    for (const StatisticsView::Remote &remote : view.sharers) {
        const SimParticipant &who = remote.who;
        // A sharer always has a content video stream but an audio one only with a bitrate above 0,
        // as sharing a picture need not include sound.
        if (who.contentAudioBitrate > 0)
            contentAudioRx.push_back({keep(who.audioCodec), keep(who.displayName), who.contentAudioBitrate});
        contentVideoRx.push_back({kVideoCodec, keep(base64(who.displayName)), who.contentVideoBitrate,
                                  kContentFrameRate, kContentResolution});
    }
    // Stored once and used by each stream the local participant sends.
    const char *own = keep(view.localName);
    m_statistics.people.audioRx = KyArray<KyAudioStreamStats>(audioRx.data(), int32_t(audioRx.size()));
    m_statistics.people.videoRx = KyArray<KyVideoStreamStats>(videoRx.data(), int32_t(videoRx.size()));
    // Read directly from the member, not from the view, so a change of the microphone shows
    // without a new publication. The camera and the sharing state do come from the view.
    if (!m_micMuted) {
        const KyAudioStreamStats sent{kAudioCodec, own, kOwnAudioBitrate};
        m_statistics.people.audioTx = KyArray<KyAudioStreamStats>(&sent, 1);
    }
    if (!view.localVideoMuted) {
        const KyVideoStreamStats sent{kVideoCodec, own, kOwnVideoBitrate, kPeopleFrameRate, kPeopleResolution};
        m_statistics.people.videoTx = KyArray<KyVideoStreamStats>(&sent, 1);
    }
    m_statistics.content.audioRx = KyArray<KyAudioStreamStats>(contentAudioRx.data(), int32_t(contentAudioRx.size()));
    m_statistics.content.videoRx = KyArray<KyVideoStreamStats>(contentVideoRx.data(), int32_t(contentVideoRx.size()));
    if (view.localSharing) {
        const KyVideoStreamStats sent{kVideoCodec, own, kOwnContentBitrate, kContentFrameRate, kContentResolution};
        m_statistics.content.videoTx = KyArray<KyVideoStreamStats>(&sent, 1);
    }
    const SimNetworkFigures &net = view.network;
    m_statistics.rtt = net.rtt;
    m_statistics.rxBandwidth = net.rxBandwidth;
    m_statistics.rxJitter = net.rxJitter;
    m_statistics.rxLoss = net.rxLoss;
    m_statistics.txBandwidth = net.txBandwidth;
    m_statistics.txJitter = net.txJitter;
    m_statistics.txLoss = net.txLoss;
    // An empty algorithm stays empty here, whereas the detail text writes "none" for it.
    m_statistics.encryptAlgorithm = keep(view.encryption);
    return m_statistics;
}

// Plain texts, one line per stream: the participants by call URI (the texts are Latin-1), only the roster by name
// (UTF-8). Empty outside a call.
const KyDetailStatistics &SimSdk::getDetailStatistics()
{
    record("getDetailStatistics");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reset before the check, so that a request after the call does not return its old texts. The
    // member is overwritten in place: a reference from an earlier request shows the new answer
    // too.
    m_detailStatistics = KyDetailStatistics();
    const StatisticsView &view = m_statisticsView;
    if (!view.active)
        return m_detailStatistics;
    const SimNetworkFigures &net = view.network;
    // Figures are written as the scenario gives them, without units or rounding.
    std::string dba = "rx bandwidth=" + std::to_string(net.rxBandwidth) +
                      " tx bandwidth=" + std::to_string(net.txBandwidth) + " rtt=" + std::to_string(net.rtt) + "\n";
    std::string etc = "rx jitter=" + std::to_string(net.rxJitter) + " rx loss=" + std::to_string(net.rxLoss) +
                      " tx jitter=" + std::to_string(net.txJitter) + " tx loss=" + std::to_string(net.txLoss) +
                      " encryption=" + (view.encryption.empty() ? "none" : view.encryption) + "\n";
    std::string arx, atx, vtx, vrx, carx, catx, cvtx, cvrx;
    // The local participant opens the roster and has no URI there; the others follow as name and
    // URI in the order of the view.
    std::string roster = view.localName + " (local)\n";
    for (const StatisticsView::Remote &remote : view.present) {
        roster += remote.who.displayName + " " + remote.uri + "\n";
        // The conditions for leaving out a stream are the same as in getStatistics and have to
        // change together with them, or the two answers would list different streams.
        if (!remote.who.audioMuted)
            arx += line(remote.uri, remote.who.audioCodec, remote.who.audioBitrate);
        if (!remote.who.videoMuted)
            vrx += videoLine(remote.uri, remote.who.videoBitrate, kPeopleFrameRate, kPeopleResolution);
    }
    for (const StatisticsView::Remote &remote : view.sharers) {
        if (remote.who.contentAudioBitrate > 0)
            carx += line(remote.uri, remote.who.audioCodec, remote.who.contentAudioBitrate);
        // Uses the content frame rate and resolution, so a sharer can appear twice with different
        // figures: once with the camera in vrx and once here.
        cvrx += videoLine(remote.uri, remote.who.contentVideoBitrate, kContentFrameRate, kContentResolution);
    }
    // Sent streams are labelled "local" instead of by URI, and a muted microphone or camera leaves
    // its text empty.
    if (!m_micMuted)
        atx = line("local", kAudioCodec, kOwnAudioBitrate);
    if (!view.localVideoMuted)
        vtx = videoLine("local", kOwnVideoBitrate, kPeopleFrameRate, kPeopleResolution);
    if (view.localSharing)
        cvtx = videoLine("local", kOwnContentBitrate, kContentFrameRate, kContentResolution);
    m_detailStatistics.dba = dba;
    m_detailStatistics.etc = etc;
    m_detailStatistics.arx = arx;
    m_detailStatistics.atx = atx;
    m_detailStatistics.vtx = vtx;
    m_detailStatistics.vrx = vrx;
    m_detailStatistics.roster = roster;
    m_detailStatistics.carx = carx;
    m_detailStatistics.catx = catx;
    m_detailStatistics.cvtx = cvtx;
    m_detailStatistics.cvrx = cvrx;
    return m_detailStatistics;
}
