#include "simlayout.h"

#include <algorithm>
#include <cmath>

using namespace PyxaSDK;

namespace SimLayout {
namespace {
constexpr int32_t kGallery = 0;
constexpr int32_t kGalleryEqual = 1;
constexpr int32_t kSpeaker = 2;
constexpr int32_t kContentFirst = 3;
constexpr int32_t kContentLast = 6;
constexpr int32_t kLocked = 8;
constexpr int32_t kPagedGallery = 12;
// Windows outside the meeting window: the dual-screen content window, one window per shared content, and the
// floating window with the local preview.
constexpr int32_t kDualWindow = 11;
constexpr int32_t kMultiWindow = 7;
constexpr int32_t kFloatingWindow = 10;
// The big cell of the speaker and content layouts; the strip below shares the rest.
constexpr float kMainHeight = 0.8f;
constexpr int32_t kVideoWidth = 1280;
constexpr int32_t kVideoHeight = 720;
constexpr int32_t kContentWidth = 1920;
constexpr int32_t kContentHeight = 1080;

struct Cell
{
    float x = 0;
    float y = 0;
    float w = 1;
    float h = 1;
};

// A stream before it is placed: who it shows and how.
struct Candidate
{
    const SimLayoutPerson *person = nullptr;
    bool local = false;
    bool content = false;
};

KyVideoStreamInfo record(const Candidate &c, const SimLayoutInput &input, const SimLayoutRequest &request, int32_t mode,
                         int32_t layoutIndex, const Cell &cell, uint32_t renderId)
{
    KyVideoStreamInfo s;
    s.displayName = c.person->name;
    s.callUri = c.person->callUri;
    s.audioMute = c.person->audioMuted;
    s.isContent = c.content;
    if (c.local) {
        s.sourceId = kLocalPreviewId;
        s.streamFlags = kFlagLocal;
        s.videoState = c.person->videoMuted ? kVideoMuted : kVideoFlowing;
    } else if (c.content) {
        s.sourceId = "content-" + c.person->callUri;
        s.streamFlags = kFlagContent;
        s.videoState = kVideoFlowing;
        s.contentWidth = kContentWidth;
        s.contentHeight = kContentHeight;
    } else {
        s.sourceId = c.person->callUri;
        s.videoState = c.person->videoMuted ? kVideoMuted : kVideoFlowing;
        // The stream record's far-end camera capability.
        s.int68 = c.person->fecc;
    }
    if (!c.content && !input.speakerUri.empty() && c.person->callUri == input.speakerUri) {
        s.isActiveSpeaker = true;
        s.streamFlags |= kFlagSpeaker;
    }
    s.videoWidth = c.content ? kContentWidth : kVideoWidth;
    s.videoHeight = c.content ? kContentHeight : kVideoHeight;
    s.renderId = renderId;
    s.layoutX = cell.x;
    s.layoutY = cell.y;
    s.layoutWidth = cell.w;
    s.layoutHeight = cell.h;
    s.layoutMode = mode;
    s.layoutIndex = layoutIndex;
    s.windowId = request.windowId;
    return s;
}

// `count` equal cells in rows of ceil(sqrt(count)); a short last row is centred.
std::vector<Cell> grid(int count)
{
    std::vector<Cell> cells;
    if (count <= 0)
        return cells;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const float w = 1.0f / columns;
    const float h = 1.0f / rows;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const float offset = (columns - inRow) * w / 2;
        cells.push_back({offset + column * w, row * h, w, h});
    }
    return cells;
}

// One big cell on top, the others side by side in the strip below.
std::vector<Cell> mainAndStrip(int count)
{
    std::vector<Cell> cells;
    if (count <= 0)
        return cells;
    if (count == 1)
        return {Cell()};
    cells.push_back({0, 0, 1, kMainHeight});
    const int strip = count - 1;
    const float w = 1.0f / strip;
    for (int i = 0; i < strip; ++i)
        cells.push_back({i * w, kMainHeight, w, 1 - kMainHeight});
    return cells;
}
} // namespace

int32_t appliedMode(int32_t requested)
{
    return requested == kPagedGallery ? kGalleryEqual : requested;
}

std::vector<KyVideoStreamInfo> answer(const std::vector<SimLayoutRequest> &requests, const SimLayoutInput &input)
{
    std::vector<KyVideoStreamInfo> out;
    size_t nextRenderId = 0;
    // The local stream draws into the client's own local target; every other stream takes the next pooled id.
    const auto takeRenderId = [&](const Candidate &c) -> uint32_t {
        if (c.local || nextRenderId >= input.renderIds.size())
            return 0;
        return input.renderIds[nextRenderId++];
    };

    size_t nextSharer = 0;
    for (const SimLayoutRequest &request : requests) {
        const int32_t mode = appliedMode(request.layoutMode);
        if (mode == kDualWindow || mode == kMultiWindow || mode == kFloatingWindow) {
            // One stream at full size: the first sharer's content, the next sharer's per multi-share window, or
            // the local preview.
            Candidate c{&input.local, true, false};
            if (mode != kFloatingWindow) {
                const size_t index = mode == kDualWindow ? 0 : nextSharer++;
                if (index >= input.contentSharers.size())
                    continue;
                c = {&input.contentSharers[index], false, true};
            }
            out.push_back(record(c, input, request, mode, 0, Cell(), takeRenderId(c)));
            continue;
        }
        std::vector<Candidate> people;
        people.push_back({&input.local, true, false});
        for (const SimLayoutPerson &remote : input.remotes)
            people.push_back({&remote, false, false});
        const Candidate content{&input.contentSharer, false, true};

        std::vector<Candidate> shown;
        std::vector<Cell> cells;
        std::vector<int32_t> indexes;
        if (mode == kGallery || mode == kGalleryEqual) {
            std::vector<Candidate> all = people;
            if (input.contentPresent)
                all.push_back(content);
            // Page index 0 is the first page (the speaker layout's); the gallery pages that follow list everyone
            // from the start, a page's worth each, so index 1 is the gallery's first page.
            const int perPage = request.maxCells > 0 ? request.maxCells : std::max(1, input.cellsPerPage);
            const size_t first = static_cast<size_t>(std::max(0, request.pageIndex - 1)) * static_cast<size_t>(perPage);
            for (size_t i = first; i < all.size() && shown.size() < static_cast<size_t>(perPage); ++i)
                shown.push_back(all[i]);
            cells = grid(static_cast<int>(shown.size()));
        } else if (mode == kLocked) {
            std::vector<Candidate> all = people;
            if (input.contentPresent)
                all.push_back(content);
            // The locked index is a position in the window's last layout (the page the user double-clicked on):
            // the cell there names whom to show.
            size_t locked = 0;
            for (const SimStreamAnswer &before : input.previous) {
                if (before.windowId != request.windowId || before.layoutIndex != request.lockedIndex)
                    continue;
                for (size_t i = 0; i < all.size(); ++i) {
                    if (all[i].local == before.local && all[i].content == before.content &&
                        all[i].person->name == before.participantName)
                        locked = i;
                }
                break;
            }
            shown.push_back(all[locked]);
            cells = {Cell()};
            indexes = {std::max(0, request.lockedIndex)};
        } else {
            // The content (modes 3 to 6, while someone shares) or else the active speaker takes the big cell.
            const bool contentMain = input.contentPresent && mode >= kContentFirst && mode <= kContentLast;
            std::vector<Candidate> rest = people;
            Candidate main = rest.front();
            if (contentMain) {
                main = content;
            } else {
                auto speaker = std::find_if(rest.begin(), rest.end(), [&](const Candidate &c) {
                    return !c.local && !input.speakerUri.empty() && c.person->callUri == input.speakerUri;
                });
                if (speaker == rest.end() && rest.size() > 1)
                    speaker = rest.begin() + 1; // the first remote participant
                if (speaker != rest.end()) {
                    main = *speaker;
                    rest.erase(speaker);
                } else {
                    rest.erase(rest.begin());
                }
                if (input.contentPresent && mode == kSpeaker)
                    rest.push_back(content);
            }
            const int perPage = request.maxCells > 0 ? request.maxCells : std::max(1, input.cellsPerPage);
            shown.push_back(main);
            for (const Candidate &c : rest) {
                if (shown.size() >= static_cast<size_t>(std::max(1, perPage)))
                    break;
                shown.push_back(c);
            }
            cells = mainAndStrip(static_cast<int>(shown.size()));
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            const int32_t index = indexes.empty() ? static_cast<int32_t>(i) : indexes[i];
            out.push_back(record(shown[i], input, request, mode, index, cells[i], takeRenderId(shown[i])));
        }
    }
    return out;
}

std::vector<SimStreamAnswer> summarize(const std::vector<KyVideoStreamInfo> &streams)
{
    std::vector<SimStreamAnswer> out;
    out.reserve(streams.size());
    for (const KyVideoStreamInfo &s : streams) {
        SimStreamAnswer a;
        a.windowId = s.windowId.str();
        a.renderId = s.renderId;
        a.participantName = s.displayName.str();
        a.videoState = s.videoState;
        a.layoutIndex = s.layoutIndex;
        a.local = (s.streamFlags & kFlagLocal) != 0;
        a.content = s.isContent;
        out.push_back(a);
    }
    return out;
}
} // namespace SimLayout
