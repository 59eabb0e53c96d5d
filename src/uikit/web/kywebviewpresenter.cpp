#include "kywebviewpresenter.h"

#include "jsonhelper.h"
#include "kysdktext.h"
#include "kywebguard.h"
#include "kywebviewdynupsmodule.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>
#include <QtConcurrent>

namespace {
constexpr char kRedirectPageName[] = "redirectPageName";

using KySdkText::text;

// The info's text form, for the log only (the entry is not escaped).
QString describe(const PyxaSDK::KyDynUpsInfo &info)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("{\"type\": %1, \"platform\": \"%2\", \"version\": \"%3\", \"filePath\": \"%4\", "
                          "\"entry\": \"%5\", \"forceUpdate\": %6, \"fromDownLoadFinish\": %7, }")
        .arg(QString::number(static_cast<quint32>(static_cast<quint64>(info.type))), text(info.platform),
             text(info.version), text(info.filePath), text(info.entry), flag(info.forceUpdate),
             flag(info.fromDownLoadFinish));
}

// The entry comes from downloaded JSON: it must name a file inside the package, never one beside or above it.
bool staysInside(const QString &dir, const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return false;
    return KyWebGuard::isInsideDir(dir + QLatin1Char('/') + cleaned, dir);
}
} // namespace

KyWebViewPresenter::KyWebViewPresenter(KyWebViewDynUpsModule *module, KyWebViewDynUpsHander *handler)
    : m_module(module), m_handler(handler)
{
    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigDynUpsDidFinishDownloadModule, -1);
    connect(&m_watcher, &QFutureWatcher<KyDynUpsInfo>::finished, this, &KyWebViewPresenter::onGetDynUpsModuleInfo);
}

KyWebViewPresenter::~KyWebViewPresenter() = default;

void KyWebViewPresenter::toLocalUrl(const QUrl &url, Callback callback)
{
    if (!m_module)
        return;
    m_callback = std::move(callback);
    m_requestedUrl = url;
    if (url.isValid() && !url.isEmpty() && !url.isLocalFile())
        m_remoteUrl = url;
    const QFuture<KyDynUpsInfo> future =
        QtConcurrent::run(&KyWebViewPresenter::_getDynUpsModuleInfoWithType, m_module->moduleType());
    if (m_watcher.future() != future)
        m_watcher.setFuture(future);
}

QString KyWebViewPresenter::packageDir() const
{
    return m_packageDir;
}

void KyWebViewPresenter::detach()
{
    m_module = nullptr;
    m_handler = nullptr;
    m_callback = nullptr;
}

void KyWebViewPresenter::onGetDynUpsModuleInfo()
{
    if (!m_callback || !m_module)
        return;
    // A callback may start the next look-up, which replaces m_callback: run a copy.
    const Callback callback = m_callback;
    const KyDynUpsInfo info = m_watcher.result();
    if (!_isValidDynUpsInfo(info)) {
        logMessage("UI", 2, "%s info is invalid!", "KyWebViewPresenter::onGetDynUpsModuleInfo");
        callback(QUrl());
        return;
    }

    const KyWebViewRedirectInfo redirect = m_handler ? m_handler->redirectInfo() : KyWebViewRedirectInfo();
    QVariantMap entryMap = JsonHelper::parse(text(info.entry)).toMap();
    entryMap.insert(QString::fromLatin1(kRedirectPageName), redirect.pageName);
    const QString dir = QString::fromLocal8Bit(info.filePath.data, info.filePath.length);
    const QString relative = m_module->entry(entryMap);
    const QString html = dir + QLatin1Char('/') + relative;
    if (!QFileInfo(html).isFile()) {
        logMessage("UI", 2, "%s html is not exists! htmlFilePath = %s", "KyWebViewPresenter::onGetDynUpsModuleInfo",
                   html.toUtf8().constData());
        callback(QUrl());
        return;
    }
    if (!staysInside(dir, relative)) {
        logMessage("UI", 2, "%s html is outside the package! htmlFilePath = %s",
                   "KyWebViewPresenter::onGetDynUpsModuleInfo", html.toUtf8().constData());
        callback(QUrl());
        return;
    }

    const QString query = m_requestedUrl.query();
    QString localQuery = query.isNull() ? QStringLiteral("") : query;
    const QString extra = m_module->extraQuery();
    if (!extra.isEmpty() && !query.contains(extra))
        localQuery += extra;
    if (!redirect.params.isEmpty() && !query.contains(redirect.params))
        localQuery += redirect.params;
    QUrl local = QUrl::fromLocalFile(QDir::cleanPath(html));
    local.setQuery(localQuery, QUrl::TolerantMode);
    const QString fragment = m_requestedUrl.fragment();
    if (!fragment.isEmpty())
        local.setFragment(fragment, QUrl::TolerantMode);
    m_packageDir = dir;
    callback(local);
}

void KyWebViewPresenter::on_sigDynUpsDidFinishDownloadModule(KyDynUpsModuleType type, KyDynUpsInfo info)
{
    Q_UNUSED(type)
    static const char kMethod[] = "KyWebViewPresenter::on_sigDynUpsDidFinishDownloadModule";
    if (!_isValidDynUpsInfo(info)) {
        logMessage("UI", 2, "%s info is invalid!", kMethod);
        return;
    }
    logMessage("UI", 2, "%s info: %s", kMethod, describe(info).toUtf8().constData());
    if (!m_module || !m_handler || m_module->moduleType() != info.type || !info.forceUpdate)
        return;
    const QUrl current = m_handler->currentlyUrl();
    toLocalUrl(current, [this, current](const QUrl &local) {
        if (!m_handler)
            return;
        if (local.isValid()) {
            m_handler->forceUpdate(local);
            return;
        }
        // An unusable package must not blank the page: go back to the page's remote address.
        const QUrl remote = _remoteFallback(current);
        if (remote.isValid() && !remote.isEmpty())
            m_handler->forceUpdate(remote);
    });
}

bool KyWebViewPresenter::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

KyWebViewPresenter::KyDynUpsInfo KyWebViewPresenter::_getDynUpsModuleInfoWithType(KyDynUpsModuleType type)
{
    return PyxaSdkAdaptor::getInstance()->getDynUpsModuleInfoWithType(type, QString());
}

bool KyWebViewPresenter::_isValidDynUpsInfo(const KyDynUpsInfo &info)
{
    return !info.filePath.empty() && !info.entry.empty();
}

void KyWebViewPresenter::_requestDynUpsModuleWithType(KyDynUpsModuleType type, const QString &text)
{
    PyxaSdkAdaptor::getInstance()->requestDynUpsModuleWithType(type, text);
}

void KyWebViewPresenter::_setDynUpsModuleFilePath(const QString &path)
{
    PyxaSdkAdaptor::getInstance()->setDynUpsModuleFilePath(path);
}

QUrl KyWebViewPresenter::_remoteFallback(const QUrl &current) const
{
    if (current.isValid() && !current.isEmpty() && !current.isLocalFile())
        return current;
    return m_remoteUrl;
}
