#include "kyrotatinganimation.h"

#include "kywebmodule.h"

namespace {
Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyRotatingAnimation::Factory>, factorySeam, ("KyRotatingAnimation::Factory"))
} // namespace

KyRotatingAnimation::KyRotatingAnimation(QWidget *parent) : QWidget(parent) {}

KyRotatingAnimation *KyRotatingAnimation::create(QWidget *parent)
{
    return factorySeam->get()(parent);
}

void KyRotatingAnimation::setFactory(Factory factory)
{
    factorySeam->set(std::move(factory));
}
