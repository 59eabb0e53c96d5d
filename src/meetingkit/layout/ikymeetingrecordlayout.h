#pragma once

#include <QString>
#include <QVector>

class VideoCell;

// A cell's rectangle as fractions of its window's video area.
struct KyRectProportion
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// What local recording reads of a window's video area: where a participant's cell lies and which cells show. The
// recording side only borrows the video container through it and never deletes it, so it has no virtual destructor.
class IKyMeetingRecordLayout
{
public:
    virtual KyRectProportion getVideoCellRectProportion(const QString &callUri, bool isContent) = 0;
    // The cell shown full-screen (locked or recording mode), or nullptr.
    virtual VideoCell *recordFullScreenVideoCell() = 0;
    virtual QVector<VideoCell *> recordVideoCells() = 0;

protected:
    ~IKyMeetingRecordLayout() = default;
};
