#include "kyhomewindow.h"

namespace {
KyHomeWindow::Factory &factory()
{
    static KyHomeWindow::Factory registered;
    return registered;
}
} // namespace

KyHomeWindow::KyHomeWindow(QWidget *parent) : BaseFramelessWidget(parent) {}

KyHomeWindow *KyHomeWindow::create()
{
    return factory() ? factory()() : nullptr;
}

void KyHomeWindow::setFactory(Factory factory)
{
    ::factory() = std::move(factory);
}
