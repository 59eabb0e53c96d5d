#pragma once

#include <QMetaType>

// Which expert options page is meant: the audio or the video options. Carried by the audio and video settings
// pages' clickMediaManual and by the expert page's mediaManualBack.
enum KyMediaManualType { KyMediaManualAudio = 0, KyMediaManualVideo = 1 };

Q_DECLARE_METATYPE(KyMediaManualType)
