/*
 * Shows a meeting's management page in a bundle web widget with an elided title on top.
 * loadCompere converts the address, stores it, gives it the interface language and starts the
 * load; entry() and getHostNumber() later read the stored address, so it has to be set before
 * loading.
 */
#include "comperewindow.h"

#include "baselabel.h"
#include "kywebview.h"
#include "pyxasdkadaptor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QUrlQuery>

namespace {
constexpr int kModuleType = 4;
constexpr int kTitleWidth = 200;
constexpr char kRedirectPageName[] = "redirectPageName";
constexpr char kMembers[] = "members";
constexpr char kDesktop[] = "desktop";
const QString kLocale = QStringLiteral("locale");
} // namespace

// No fixed entry key: entry() picks the page per address.
CompereWindow::CompereWindow(QWidget *parent) : KyBundleWebWidget(kModuleType, QString(), parent)
{
    setObjectName(QStringLiteral("CompereWindow"));
    setMinimumSize(960, 680);
    resize(1000, 680);
    setWindowTitle(tr("参会者"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumHeight(30);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // If the base class has no box layout, the title remains a plain child without a place in a
    // layout.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, m_title);
}

void CompereWindow::load(const QUrl &url)
{
    m_address = url.toString();
    KyBundleWebWidget::load(url);
}

void CompereWindow::loadCompere(const QString &title, const QString &url, bool stayHidden)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString address = adaptor->convertUrlToCustomWithCK(url, true);
    adaptor->log(QStringLiteral("CompereWindow::loadCompere - %1").arg(address));
    // Turns a language such as "zh_CN" into the tag form "zh-CN".
    const QString tag = BaseLabel::language().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QUrl target = _fixUrlLocale(address, tag);
    m_address = address;
    // An address with neither a host nor a local file is not loaded, yet address, title and
    // visibility are still updated.
    if (!target.host(QUrl::FullyDecoded).isEmpty() || target.isLocalFile())
        KyBundleWebWidget::load(target);
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, kTitleWidth));
    if (stayHidden)
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CompereWindow::reset()
{
    // Goes straight to the view, past load(), so the stored address and the host number survive.
    webView()->load(QUrl());
}

QString CompereWindow::getHostNumber() const
{
    if (m_address.isEmpty())
        return QString();
    return QUrlQuery(QUrl(m_address)).queryItemValue(QStringLiteral("conferenceNo"), QUrl::FullyDecoded);
}

QString CompereWindow::title() const
{
    return m_title->text();
}

// A redirect name wins over the address; a key absent from the map yields an empty string.
QString CompereWindow::entry(const QMap<QString, QVariant> &entryMap)
{
    const QString redirect = entryMap.value(QString::fromLatin1(kRedirectPageName)).toString();
    QString key = redirect;
    if (key.isEmpty())
        key = QString::fromLatin1(m_address.contains(QLatin1String(kMembers)) ? kMembers : kDesktop);
    return entryMap.value(key).toString();
}

QString CompereWindow::extraQuery()
{
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    // Built from pointer and length, so the text needs no terminating zero.
    return QStringLiteral("&host=") + QString::fromUtf8(server.text0.data, server.text0.length);
}

QUrl CompereWindow::_fixUrlLocale(const QString &url, const QString &tag)
{
    QUrl parsed(url);
    if (!parsed.isValid())
        return parsed;
    QUrlQuery query(parsed);
    // With the tag "zh-CN", "?locale=en-US&x=1" becomes "?x=1&locale=zh-CN". Removing all old
    // items first prevents duplicates.
    if (!query.hasQueryItem(kLocale) || query.queryItemValue(kLocale) != tag) {
        query.removeAllQueryItems(kLocale);
        query.addQueryItem(kLocale, tag);
        parsed.setQuery(query);
    }
    return parsed;
}
