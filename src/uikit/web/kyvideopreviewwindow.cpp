#include "kyvideopreviewwindow.h"

#include "kywebmodule.h"

namespace {
Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyVideoPreviewWindow::Factory>, factorySeam, ("KyVideoPreviewWindow::Factory"))
} // namespace

KyVideoPreviewWindow::KyVideoPreviewWindow(QWidget *parent) : BaseFramelessWidget(parent) {}

KyVideoPreviewWindow *KyVideoPreviewWindow::create()
{
    return factorySeam->get()();
}

void KyVideoPreviewWindow::setFactory(Factory factory)
{
    factorySeam->set(std::move(factory));
}
