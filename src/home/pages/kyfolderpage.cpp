/*
 * Routes page creation through a replaceable maker, held in a lazily built global that setMaker
 * and create share.
 */
#include "kyfolderpage.h"

#include "kywebmodule.h"

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<KyFolderPage::Maker>, makerSeam, ("KyFolderPage::Maker"))

void KyFolderPage::setMaker(Maker maker)
{
    makerSeam->set(std::move(maker));
}

KyFolderPage *KyFolderPage::create(const QString &url, QWidget *parent)
{
    return makerSeam->get()(url, parent);
}
