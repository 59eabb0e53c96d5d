#pragma once

#include "sharesource.h"

#include <QVector>

// What the source chooser asks its host (the meeting window) for. Operations keep this slot order, and the table
// has no destructor slot: nobody deletes a host through this interface.
class KyShareSelectionWidgetDataSource
{
public:
    // One Screen source per screen (the chooser builds its own screen list and does not call it).
    virtual QVector<ShareSource> screenSources() = 0;
    // The fixed items the meeting allows, in the order region, whiteboard, media file, other video source.
    virtual QVector<ShareSource> fixedSources() = 0;
    // The shareable windows (the chooser enumerates windows itself and does not call it).
    virtual QVector<ShareSource> windowSources() = 0;
    // The option bits: 1 computer sound, 2 fluency, 4 forbid others' annotation, 8 hide the small video window.
    virtual int shareOptions() = 0;
    // True when starting this source would replace another participant's share.
    virtual bool needReplaceConfirm(const ShareSource &source) = 0;

protected:
    ~KyShareSelectionWidgetDataSource() = default;
};
