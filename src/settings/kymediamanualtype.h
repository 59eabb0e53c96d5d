#pragma once

#include <QMetaType>

// Which expert media options page is meant: the audio options or the video options.
enum KyMediaManualType {
    KyMediaManualTypeAudio = 0,
    KyMediaManualTypeVideo = 1,
};

Q_DECLARE_METATYPE(KyMediaManualType)
