#include "aboutrules.h"

#include "kycloudconfigpresenter.h"
#include "logmessage.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace {
const char kLinkPrefix[] = "<a href=\"%1\"><span style=\"text-decoration:none; color: #3876FF\" >";
} // namespace

QString AboutRules::copyRightText()
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const QString type = presenter->value(QStringLiteral("copyRightContentType"));
    const QString content = presenter->value(QStringLiteral("copyRightContent"));
    if (type == QLatin1String("customCopyRight") || !content.isEmpty())
        return content;
    return tr("Copyright © 2026 万拓科技有限公司 保留所有权利");
}

QString AboutRules::linkText(const QString &address, const QString &word)
{
    // The words are fixed texts; the address comes from the cloud configuration.
    return QLatin1String(kLinkPrefix).arg(address.toHtmlEscaped()) + word.toHtmlEscaped();
}

void AboutRules::updateLicenseLinks(QLabel *service, QLabel *privacy)
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const QString lang = UIConfig::uiLanguage();
    QString serviceUrl = presenter->value(QStringLiteral("serviceLicenseUrl"));
    QString privacyUrl = presenter->value(QStringLiteral("privacyLicenseUrl"));
    QString serviceWord;
    QString privacyWord;
    if (lang == QLatin1String("zh_CN")) {
        serviceWord = QStringLiteral("《服务协议》");
        privacyWord = QStringLiteral("《隐私政策》");
    } else if (lang == QLatin1String("zh_TW")) {
        serviceWord = QStringLiteral("《服務協議》");
        privacyWord = QStringLiteral("《隱私政策》");
    } else if (lang == QLatin1String("en_US")) {
        serviceUrl = presenter->value(QStringLiteral("serviceLicenseEnUrl"));
        privacyUrl = presenter->value(QStringLiteral("privacyLicenseEnUrl"));
        serviceWord = QStringLiteral("Service Agreement");
        privacyWord = QStringLiteral("Privacy Policy");
    } else {
        return;
    }
    service->setText(linkText(serviceUrl, serviceWord));
    privacy->setText(linkText(privacyUrl, privacyWord));
}

void AboutRules::setupLinkLabel(QLabel *label)
{
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::disconnect(label, &QLabel::linkActivated, nullptr, nullptr);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) { openLink(link); });
}

bool AboutRules::openLink(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        logMessage("UI", 2, "About: link not opened, not an http(s) address: %s", qPrintable(address));
        return false;
    }
    return QDesktopServices::openUrl(url);
}
