#pragma once

#include "baseframelesswidget.h"

// The AI video effects window: virtual background, beauty and filter over the local camera preview, either a page
// of the home window's settings (embedded) or a frameless window opened from the meeting's "more" menu
// (stand-alone). Made only through create; the caller owns what it returns and may show and hide it many times.
class KyAIVideoSetting : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // canUse is passed on to the effects manager; meetingDisabled keeps the background list replaced by a notice
    // for the window's life.
    static KyAIVideoSetting *create(bool embedded, bool canUse, bool meetingDisabled, QWidget *parent);

protected:
    explicit KyAIVideoSetting(QWidget *parent);
};
