// Chat attachments: the page asks to open or save the file of a message, the manager downloads it through the SDK
// into a folder of its own under the application data folder (or reuses the copy it has), reports progress and status
// to the page by message id, then opens the file with the system's default application or moves it where the user
// chooses.

#include "apppaths.h"
#include "immanager.h"
#include "imstatusmanager.h"
#include "jsonhelper.h"
#include "kydownloadedfile.h"
#include "kyfilename.h"
#include "kysavefilequestion.h"
#include "kysdktext.h"
#include "kywebguard.h"
#include "logmessage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {
constexpr int kDownloadRunning = 1;
constexpr int kDownloadFinished = 2;

using KySdkText::text;

QByteArray logUrl(const QString &url)
{
    return KyWebGuard::maskedUrl(url).toUtf8();
}

QString downloadDir()
{
    return AppPaths::downloadDir();
}

bool openLocalFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
} // namespace

bool IMManager::needsDownload(const QString &url) const
{
    const auto found = m_downloads.constFind(url);
    if (found == m_downloads.constEnd() || found->localPath.isEmpty())
        return true;
    switch (found->state) {
    case kDownloadFinished:
        return !QFileInfo(found->localPath).isFile();
    case 0:
    case kDownloadRunning:
        return false;
    default:
        return true;
    }
}

IMFileRecord &IMManager::ensureFileRecord(const QString &url)
{
    return m_downloads[url];
}

bool IMManager::_readFileRequest(const QString &msg, const char *caller, QString &url, QString &msgId) const
{
    const QVariantMap request = JsonHelper::parse(msg).toMap();
    url = request.value(QStringLiteral("url")).toString();
    msgId = request.value(QStringLiteral("msgId")).toString();
    // The page names the address: only the service's web addresses are fetched, never local files or other schemes.
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        logMessage("UI", 2, "%s refused, url=%s", caller, logUrl(url).constData());
        return false;
    }
    return true;
}

void IMManager::_startDownload(const QString &url, const QString &msgId, int action)
{
    IMFileRecord &record = ensureFileRecord(url);
    record.msgId = msgId;
    record.state = kDownloadRunning;
    record.action = action;
    PyxaSdkAdaptor::getInstance()->downloadFile(url, AppPaths::chatFilesDir());
}

void IMManager::onIMFileOpen(QString msg)
{
    QString url;
    QString msgId;
    if (!_readFileRequest(msg, "IMManager::onIMFileOpen", url, msgId))
        return;
    if (needsDownload(url)) {
        _startDownload(url, msgId, OpenFile);
        return;
    }
    IMFileRecord &record = m_downloads[url];
    record.action = NoAction;
    if (!openLocalFile(record.localPath))
        logMessage("UI", 2, "%s failed, localStorePath=%s", "IMManager::onIMFileOpen",
                   record.localPath.toUtf8().constData());
}

void IMManager::onIMFileSaveAs(QString msg)
{
    QString url;
    QString msgId;
    if (!_readFileRequest(msg, "IMManager::onIMFileSaveAs", url, msgId))
        return;
    if (needsDownload(url)) {
        _startDownload(url, msgId, SaveFile);
        return;
    }
    IMFileRecord &record = m_downloads[url];
    record.action = NoAction;
    const QString source = record.localPath;
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    _askSavePath(QStringLiteral("%1/%2").arg(downloadDir(), name), [source](const QString &chosen) {
        if (chosen.isEmpty() || QFileInfo(chosen).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
            return;
        // The user confirmed the overwrite in the dialog: the copy replaces the file there.
        if (!KyDownloadedFile::replaceFile(source, chosen, true))
            logMessage("UI", 2, "%s copy failed, localStorePath=%s, filePath=%s", "IMManager::onIMFileSaveAs",
                       source.toUtf8().constData(), chosen.toUtf8().constData());
    });
}

void IMManager::onIMFileCancelDownload(QString msg)
{
    const QVariantMap request = JsonHelper::parse(msg).toMap();
    const QString url = request.value(QStringLiteral("url")).toString();
    PyxaSdkAdaptor::getInstance()->cancelDownload(url.toUtf8().constData());
}

bool IMManager::_pageLoaded() const
{
    return m_chatWindow && m_status->isLoaded();
}

void IMManager::onDownloadProgress(PyxaSdkAdaptor::KyDownloadProgress progress)
{
    // Every download of the client reports here; only the chat's own records reach the page.
    const auto found = m_downloads.constFind(text(progress.url));
    if (found == m_downloads.constEnd() || found->msgId.isEmpty()) {
        logMessage("UI", 3, "%s msgId is empty!", "IMManager::onDownloadProgress");
        return;
    }
    if (_pageLoaded())
        _chat()->imFileDownloadProgress(found->msgId, progress.progress);
}

void IMManager::onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result)
{
    const QString url = text(result.url);
    const auto found = m_downloads.find(url);
    if (found == m_downloads.end())
        return;
    const QString msgId = found->msgId;
    found->state = result.code;
    if (_pageLoaded())
        _chat()->imFileDownloadStatus(msgId, result.code);
    if (result.code != kDownloadFinished) {
        logMessage("UI", 2, "%s download failed, status=%d, url=%s", "IMManager::onDownloadResult", result.code,
                   logUrl(url).constData());
        if (msgId.isEmpty())
            logMessage("UI", 2, "%s msgId is empty!", "IMManager::onDownloadResult");
        return;
    }
    const int action = found->action;
    found->action = NoAction;
    if (action == OpenFile)
        _openIMFile(result);
    else if (action == SaveFile)
        _saveIMFile(result);
}

void IMManager::_openIMFile(const PyxaSdkAdaptor::KyDownloadStatusInfo &info)
{
    // The SDK stores the download under a name of its own; the file gets its real name beside it.
    const QString url = text(info.url);
    const QString downloaded = text(info.filePath);
    const QString dir = QFileInfo(downloaded).absolutePath();
    const QString name = KyDownloadedFile::safeFileName(text(info.fileName), url);
    QString target = QDir(dir).filePath(name);
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(downloaded).absoluteFilePath()) {
        if (QFileInfo::exists(target))
            target = KyDownloadedFile::freeName(dir, name);
        if (!QFile::rename(downloaded, target)) {
            logMessage("UI", 2, "%s rename failed, cachePath=%s, renamedFilepath=%s", "IMManager::_openIMFile",
                       downloaded.toUtf8().constData(), target.toUtf8().constData());
            target = downloaded;
        }
    }
    ensureFileRecord(url).localPath = target;
    if (!openLocalFile(target))
        logMessage("UI", 2, "%s failed, cachePath=%s, renamedFilepath=%s", "IMManager::_openIMFile",
                   downloaded.toUtf8().constData(), target.toUtf8().constData());
}

void IMManager::_saveIMFile(const PyxaSdkAdaptor::KyDownloadStatusInfo &info)
{
    const QString url = text(info.url);
    const QString downloaded = text(info.filePath);
    QString proposed;
    const QString suggested = text(info.fileName);
    if (!suggested.isEmpty()) {
        proposed = QStringLiteral("%1/%2").arg(downloadDir(), KyDownloadedFile::safeFileName(suggested, url));
    } else {
        // The SDK's own name with the extension of the address's last path element. The extension is looked for
        // there only and the whole name made safe: a dot in a folder of the address ("/v1.2/../../x") would
        // otherwise carry slashes into the proposal and point it outside the download folder.
        const QString path = QUrl(url).path();
        const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const int dot = last.lastIndexOf(QLatin1Char('.'));
        const QString base = KyDownloadedFile::safeFileName(downloaded, url);
        const QString name = dot < 0 ? base : base + last.mid(dot);
        proposed = QStringLiteral("%1/%2").arg(downloadDir(), KyFileName::safe(name, base));
    }
    logMessage("UI", 2, "%s savePath=%s", "IMManager::_saveIMFile", proposed.toUtf8().constData());
    _askSavePath(proposed, [this, url, downloaded](const QString &chosen) {
        if (chosen.isEmpty()) {
            // The next request downloads the file again.
            if (QFileInfo(downloaded).isFile())
                QFile::remove(downloaded);
            return;
        }
        if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath()) {
            ensureFileRecord(url).localPath = chosen;
            return;
        }
        if (KyDownloadedFile::replaceFile(downloaded, chosen, false)) {
            ensureFileRecord(url).localPath = chosen;
            return;
        }
        // Both files stay: the user's old one and the download, which the record keeps.
        ensureFileRecord(url).localPath = downloaded;
        logMessage("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "IMManager::_saveIMFile",
                   downloaded.toUtf8().constData(), chosen.toUtf8().constData());
    });
}

void IMManager::_askSavePath(const QString &proposed, std::function<void(const QString &)> answer)
{
    if (m_saveDialog)
        delete m_saveDialog.data();
    m_saveDialog = KySaveFileQuestion::ask(m_chatWindow, tr("保存文件"), proposed, QString(), this, answer);
}

void IMManager::cancelAllDownloads()
{
    for (auto it = m_downloads.cbegin(); it != m_downloads.cend(); ++it) {
        if (it->state == kDownloadRunning)
            PyxaSdkAdaptor::getInstance()->cancelDownload(it.key().toUtf8().constData());
    }
}
