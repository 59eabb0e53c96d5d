#pragma once

#include "tranlationsource.h"

#include <QString>

class QLabel;

namespace Translate {
// The name of the channel with this id for the interface language (Chinese for "zh_CN", else English); empty when
// the state has no such channel.
QString channelName(const TranlationSource &source, int languageId);
// Shows the channel with this id in a label pair: its name for the interface language and its flag (none for a
// language without one).
void showChannel(const TranlationSource &source, int languageId, QLabel *text, QLabel *image);
} // namespace Translate
