/*
 * Creates the page through a maker kept in a global that is built on first use, by setMaker or
 * create.
 */
#include "kyaddressbookpage.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyAddressBookPage::Maker>, makerSeam, ("KyAddressBookPage::Maker"))

void KyAddressBookPage::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyAddressBookPage *KyAddressBookPage::create(const QString &url, QWidget *parent)
{
    return makerSeam->get()(url, parent);
}
