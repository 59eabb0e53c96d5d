#pragma once

#include "simlayout.h"
#include "simscenario.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the simulated service knows about the local participant's meeting: the call in progress, who is in it, what
// the participant shares and records, and the calls placed during the session (the call history). Touched on the
// service thread only.
struct SimCallState
{
    struct HistoryEntry
    {
        std::string number;
        std::string displayName;
        int64_t startedSecs = 0; // seconds since the epoch
    };

    bool active = false;
    // Bumped whenever a call starts or ends: delayed roster jobs of an earlier call check it and drop themselves.
    uint64_t generation = 0;
    SimMeeting meeting;
    std::string meetingId;
    std::string chairman;
    std::string localName;            // the local participant's display name in this call
    std::vector<std::string> present; // remote participants now in the meeting, in joining order
    bool contentSharing = false;
    bool whiteboard = false;
    // Every stroke drawn on the running whiteboard, own and others', in the order they came (simsdk_sharing.cpp).
    struct WhiteboardLine
    {
        std::string strokeId;
        std::string color;
        int32_t width = 0;
        int32_t tag = 0;
        bool finished = false;
        std::vector<std::pair<int32_t, int32_t>> points;
    };
    std::vector<WhiteboardLine> whiteboardLines;
    uint64_t whiteboardRun = 0; // bumped at every start: strokes scheduled for an earlier run drop themselves
    bool cloudRecording = false;
    bool onHold = false;                                     // the local participant waits in the waiting room
    int32_t holdcount = 0;                                   // people the host sees waiting
    std::vector<std::string> localRecordings;                // business ids of the running local recordings
    std::map<std::string, std::string> localRecordingTitles; // business id -> title of the recording's file
    std::vector<HistoryEntry> history;                       // newest first; cleared at sign-out

    // What the host's scripted control left standing (simsdk_hostcontrol.cpp): a forced mute and the listening ban
    // stay in every later management record until lifted.
    bool hostDisableMute = false;
    std::string hostMuteSpk;

    // Layout and video (simsdk_layout.cpp).
    bool localVideoMuted = false;
    // The client's last changeLayout, answered again whenever someone joins, leaves or changes their video.
    std::vector<SimLayoutRequest> layoutRequests;
    // An invitation the user has neither accepted nor rejected, and the caller has not cancelled.
    struct Invitation
    {
        uint64_t id = 0;
        std::string number;
        std::string callerName;
    };
    std::optional<Invitation> invitation;
    uint64_t invitationSequence = 0;

    // The other meeting that refused the last call for the user's busy room (simsdk_calllife.cpp).
    std::optional<SimConflict> pendingConflict;

    // Recognised captions (simsdk_meetingextras.cpp): the local caption language, and a count bumped at every
    // change of it, so captions scheduled for an earlier language drop themselves.
    int32_t captionLanguage = 0;
    uint64_t captionRun = 0;
};

// The recording information of the call's meeting (JSON text): its meeting id and number, and its "recordMode"
// when the scenario gives one.
std::string simRecordInfo(const SimCallState &call);
