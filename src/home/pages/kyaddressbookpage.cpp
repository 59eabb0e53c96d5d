#include "kyaddressbookpage.h"

#include "kywebmodule.h"

namespace {
KyWebSeam<KyAddressBookPage::Maker> &makerSeam()
{
    static KyWebSeam<KyAddressBookPage::Maker> seam("KyAddressBookPage::Maker");
    return seam;
}
} // namespace

void KyAddressBookPage::setMaker(Maker maker)
{
    makerSeam().set(std::move(maker));
}

KyAddressBookPage *KyAddressBookPage::create(const QString &url, QWidget *parent)
{
    return makerSeam().get()(url, parent);
}
