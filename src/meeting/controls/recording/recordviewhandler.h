#pragma once

#include "recordlayoutinfo.h"

// The host of a record view: answers the view's one question, its current layout.
class RecordViewHandler
{
public:
    virtual ~RecordViewHandler() = default;
    virtual RecordLayoutInfo recordLayoutInfo() = 0;
};
