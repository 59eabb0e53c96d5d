/*
 * Holds one process-wide factory in a function-local static, so that create() can hand out a
 * dialog whose concrete class is unknown here.
 */
#include "meetingdevicedialog.h"

#include "kyseam.h"

#include <utility>

namespace {
KySeam<MeetingDeviceDialog::Factory> &factorySeam()
{
    static KySeam<MeetingDeviceDialog::Factory> seam;
    return seam;
}
} // namespace

MeetingDeviceDialog::MeetingDeviceDialog(QWidget *parent) : BaseFramelessDialog(parent) {}

void MeetingDeviceDialog::setFactory(Factory factory)
{
    factorySeam().set(std::move(factory));
}

MeetingDeviceDialog *MeetingDeviceDialog::create()
{
    // Fetched once into a local, so the check and the call use the same factory.
    const Factory factory = factorySeam().get();
    if (!factory)
        qFatal("No in-meeting device dialog: MeetingDeviceDialog::setFactory was not called at start-up");
    return factory();
}
