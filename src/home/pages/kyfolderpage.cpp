#include "kyfolderpage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyFolderPage::Maker> &makerSeam()
{
    static KyWebSeam<KyFolderPage::Maker> seam("KyFolderPage::Maker");
    return seam;
}
} // namespace

void KyFolderPage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyFolderPage *KyFolderPage::create(const QString &url, QWidget *parent)
{
    return makerSeam().get()(url, parent);
}
