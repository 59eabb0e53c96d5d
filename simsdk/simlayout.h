#pragma once

#include "pyxasdkrecords.h"

#include <cstdint>
#include <string>
#include <vector>

// How the simulated service answers layout requests: for each requesting window the streams it would deliver, each
// with its rectangle as fractions of that window's video area. Pure functions of the request and of who is in the
// call, so the answer is deterministic.

// One window's request, copied out of the client's record (its window id text belongs to the client).
struct SimLayoutRequest
{
    std::string windowId;
    int32_t layoutMode = 0;
    int32_t pageIndex = -1;
    int32_t maxCells = 0;
    int32_t lockedIndex = -1;
    bool shareJoin = false;
};

// A participant as the layout sees them.
struct SimLayoutPerson
{
    std::string name;
    std::string callUri;
    bool audioMuted = false;
    bool videoMuted = false;
    int32_t fecc = 0; // far-end camera capability carried by their video stream
};

// What one answered stream carried, kept for whoever draws test pictures into the render targets.
struct SimStreamAnswer
{
    std::string windowId;
    uint32_t renderId = 0;
    std::string participantName;
    int32_t videoState = 0;
    int32_t layoutIndex = 0;
    bool local = false;
    bool content = false;
};

// Who is in the call, in the order the layout lists them.
struct SimLayoutInput
{
    SimLayoutPerson local;
    std::vector<SimLayoutPerson> remotes; // joining order
    std::string speakerUri;               // the current active speaker; empty: none
    bool contentPresent = false;          // the meeting's content sharer is in the call
    SimLayoutPerson contentSharer;
    std::vector<SimLayoutPerson> contentSharers; // every sharer in the call, contentSharer first
    int32_t cellsPerPage = 16;                   // when a request names no cell count
    std::vector<uint32_t> renderIds;             // the pool the client handed over, taken in order
    std::vector<SimStreamAnswer> previous;       // the last answer: a locked index names a cell of it
};

namespace SimLayout {
// Stream flags and video states as the records define them.
constexpr int32_t kFlagSpeaker = 1;
constexpr int32_t kFlagLocal = 8;
constexpr int32_t kFlagContent = 16;
constexpr int32_t kVideoFlowing = 5;
constexpr int32_t kVideoMuted = 1;
constexpr const char *kLocalPreviewId = "LocalPreviewID";

// The mode answered for a requested one: the paged gallery (12) is answered as the gallery (1).
int32_t appliedMode(int32_t requested);

// The streams of every request, window after window in request order.
std::vector<PyxaSDK::KyVideoStreamInfo> answer(const std::vector<SimLayoutRequest> &requests,
                                               const SimLayoutInput &input);

// The summary of an answer.
std::vector<SimStreamAnswer> summarize(const std::vector<PyxaSDK::KyVideoStreamInfo> &streams);
} // namespace SimLayout
