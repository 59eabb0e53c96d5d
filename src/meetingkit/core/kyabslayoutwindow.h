#pragma once

#include "ilayoutwindow.h"
#include "kylocalvideoinfo.h"

class ILayoutProvider;

// The base of every meeting window (the meeting window, the floating share window, the dual-screen group). It holds
// the meeting controller as the window's layout provider and gives the derived window four plain forwards to it.
class KyAbsLayoutWindow : public ILayoutWindow
{
public:
    explicit KyAbsLayoutWindow(ILayoutProvider *provider);
    ~KyAbsLayoutWindow() override;

    void onMeetingModeChanged() override;

    void requestLayout();
    void notifyUIEvent(int code, int filter);
    void notifyDataChanged(int code, int filter);
    void videoOperation(const KyLocalVideoInfo &info, int source);

    ILayoutProvider *layoutProvider() const { return m_provider; }

protected:
    ILayoutProvider *m_provider = nullptr;
};
