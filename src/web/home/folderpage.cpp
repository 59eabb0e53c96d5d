#include "folderpage.h"

#include "h5manager.h"
#include "homeh5address.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kynetworkdetector.h"
#include "kywebenginepage.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QEvent>
#include <QGridLayout>
#include <QRegularExpression>
#include <QUrl>

namespace {
constexpr int kModuleType = 8;
constexpr char kEntryKey[] = "myFolder";
constexpr char kShowContact[] = "showContact";
// Either capability lets the folder page show the public share.
constexpr qint32 kPublicShareCapability = 15;
constexpr qint32 kPublicShareCapabilityNew = 16;

// A function of the page by name: "refresh", "app.folder.reload" or "refresh()".
bool isFunctionName(const QString &callback)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*(\\(\\))?$"));
    return pattern.match(callback).hasMatch();
}

// Addresses that show a folder; a build page counts only while online, when its failure is the page's own.
bool isFolderAddress(const QString &address)
{
    return address.contains(QLatin1String("#/folder")) || address.contains(QLatin1String("#/shareFolder")) ||
           address.contains(QLatin1String("/myFolder")) ||
           (address.contains(QLatin1String("/buildMyFolder")) && KyNetworkDetector::getInstance()->isOnline());
}
} // namespace

FolderPage::FolderPage(const QString &url, QWidget *parent) : KyFolderPage(parent, false, false)
{
    setObjectName(QStringLiteral("FolderPage"));
    resize(383, 311);
    setWindowTitle(tr("Form"));
    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);

    // The presenter calls back at once; the view does not exist yet, so that first call loads nothing.
    KyCloudConfigPresenter::instance()->registerInterface(this, {QLatin1String(kShowContact)});

    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    m_webView->setPage(new KyWebEnginePage(m_webView));
    m_pageUrl = HomeH5Address::prepare(url);
    m_grid->addWidget(m_webView, 0, 0);
    m_fileView = new KyWebView(nullptr, nullptr);

    connect(m_webView, &KyWebView::sigLoadFinished, this, &FolderPage::onLoadFinished);
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
    connect(H5Manager::getInstance(), &H5Manager::sigNoticeParentCallback, this, &FolderPage::onNoticeParentCallback);
}

FolderPage::~FolderPage()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    delete m_fileView;
}

void FolderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    BaseWidget::changeEvent(event);
}

void FolderPage::openFolder(bool sortByCleanTime)
{
    const QString configured = QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().cloudFolderUrl.c_str());
    const KyCapability *capability = KyCapability::instance();
    const bool publicShare =
        capability->isSupported(kPublicShareCapability) || capability->isSupported(kPublicShareCapabilityNew);
    QString address = HomeH5Address::withLanguage(configured);
    address += QStringLiteral("&hidePublicShare=") + QLatin1String(publicShare ? "false" : "true");
    address += HomeH5Address::customizedKeyItem();
    if (KyCloudConfigPresenter::instance()->value(QLatin1String(kShowContact)) != QLatin1String("true"))
        address += QStringLiteral("&hideContact=true");
    if (sortByCleanTime)
        address += QStringLiteral("&sort=cleanTime");
    m_pageUrl = address;
    m_webView->load(QUrl(m_pageUrl));
}

void FolderPage::openUrl(const QString &url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // Only web addresses go into the file window.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        logMessage("UI", 2, "%s refused url = %s", "FolderPage::openUrl",
                   KyWebGuard::maskedUrl(url).toUtf8().constData());
        return;
    }
    // The page chose the address: the file window shows it without the bridge, and only on a service host.
    if (!m_fileView->loadRequested(address))
        return;
    m_fileView->show();
}

void FolderPage::onNoticeParentCallback(QString url, QString callback, QString fromPage)
{
    logMessage("UI", 3, "%s,noticeParent: url:%s", "FolderPage::onNoticeParentCallback",
               KyWebGuard::maskedUrl(url).toUtf8().constData());
    if (fromPage != QLatin1String("folder") || callback.isEmpty())
        return;
    // Any page of any view can send this notice, and the folder page holds the user's session: only a call of a
    // named function of the page runs, never a script of the sender's.
    if (!isFunctionName(callback)) {
        logMessage("UI", 2, "%s ignored a callback that is no function name", "FolderPage::onNoticeParentCallback");
        return;
    }
    QString function = callback;
    if (function.endsWith(QLatin1String("()")))
        function.chop(2);
    m_webView->page()->runJavaScript(function + QStringLiteral("();"));
}

void FolderPage::onLoadFinished(bool ok)
{
    const QString address = m_webView->url().toString();
    if (!ok) {
        logMessage("UI", 2, "FolderPage loadFinished isOk=%d, url=%s, inOnline=%d", 0,
                   KyWebGuard::maskedUrl(address).toUtf8().constData(),
                   KyNetworkDetector::getInstance()->isOnline() ? 1 : 0);
    }
    if (isFolderAddress(address) || ok) {
        m_webView->show();
        m_webView->hideLoadFailView();
        emit sigLoadFinished();
        return;
    }
    // The kit's failure view on this page stays; its refresh loads the stored address again.
    m_webView->hide();
}

PyxaSDK::KyDynUpsModuleType FolderPage::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString FolderPage::entry(const QMap<QString, QVariant> &entryMap)
{
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString FolderPage::extraQuery()
{
    return QString();
}

void FolderPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.key() == QLatin1String(kShowContact) && m_webView)
            openFolder(false);
    }
}

#include "moc_folderpage.cpp"
