#include "kyabslayoutwindow.h"

#include "imeetingcontroller.h"

namespace {
// The provider is always the meeting controller; a window built without one (tests of a bare widget) forwards nothing.
IMeetingController *controllerOf(ILayoutProvider *provider)
{
    return dynamic_cast<IMeetingController *>(provider);
}
} // namespace

KyAbsLayoutWindow::KyAbsLayoutWindow(ILayoutProvider *provider) : m_provider(provider) {}

KyAbsLayoutWindow::~KyAbsLayoutWindow() = default;

void KyAbsLayoutWindow::onMeetingModeChanged() {}

void KyAbsLayoutWindow::requestLayout()
{
    if (IMeetingController *controller = controllerOf(m_provider))
        controller->requestLayout();
}

void KyAbsLayoutWindow::notifyUIEvent(int code, int filter)
{
    if (IMeetingController *controller = controllerOf(m_provider))
        controller->notifyUIEvent(code, filter);
}

void KyAbsLayoutWindow::notifyDataChanged(int code, int filter)
{
    if (IMeetingController *controller = controllerOf(m_provider))
        controller->notifyDataChanged(code, filter);
}

void KyAbsLayoutWindow::videoOperation(const KyLocalVideoInfo &info, int source)
{
    if (IMeetingController *controller = controllerOf(m_provider))
        controller->videoOperation(info, source);
}
