/*
 * Builds the address an H5 page loads: the interface language goes in first, the adaptor
 * customises the result, and the application's key item is appended last.
 */
#include "homeh5address.h"

#include "apputils.h"
#include "baselabel.h"
#include "pyxasdkadaptor.h"

QString HomeH5Address::withLanguage(const QString &url)
{
    // replace() edits in place, hence the copy.
    QString address = url;
    return address.replace(QLatin1String("zh-CN"), BaseLabel::language());
}

QString HomeH5Address::customizedKeyItem()
{
    const QString name = AppUtils::appName();
    if (name == QLatin1String("vantor") || name == QLatin1String("vododorir"))
        return QString();
    return QStringLiteral("&customizedkey=") + name;
}

QString HomeH5Address::prepare(const QString &url)
{
    return PyxaSdkAdaptor::getInstance()->convertUrlToCustomWithCK(withLanguage(url), false) + customizedKeyItem();
}
