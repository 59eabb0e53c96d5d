/*
 * Hosts the chat page and links its script with the client. Calls from the page come in through
 * the bridge and leave as signals; calls to the page run as script, with text arguments turned
 * into literals first. Saving the chat record takes two steps: onSaveChatMsg notes the address and
 * starts a download, then onDownloadResult recognises it by that address, asks for a path and
 * copies the file there.
 */
#include "imwebview.h"

#include "apppaths.h"
#include "imwebbridge.h"
#include "imwebenginepage.h"
#include "kydownloadedfile.h"
#include "kyfilename.h"
#include "kywebguard.h"
#include "logmessage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {
constexpr int kDownloadFinished = 2;

IMWebView::SaveFileNameFunction &saveFileNameSlot()
{
    // Created on first use, so it does not depend on the order of static initialisation; every
    // chat view shares it.
    static IMWebView::SaveFileNameFunction function;
    return function;
}

// A JavaScript literal of the text: the page's arguments never become code.
QString jsString(const QString &text)
{
    // The text is wrapped in a one-element array, and the brackets are cut off again: a"b gives
    // ["a\"b"], which leaves "a\"b" with its outer quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Copies the downloaded record over the chosen file through a temporary file beside it, so a failure leaves the
// user's old file as it was.
bool replaceWith(const QString &downloaded, const QString &target)
{
    QFile source(downloaded);
    QSaveFile out(target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        // An empty block before the end means a read error; without this test the loop might never
        // finish. A short write counts as a failure too.
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // Only now does the target change, and false is returned if that last step fails.
    return out.commit();
}
} // namespace

IMWebView::IMWebView(QWidget *parent) : KyWebView(parent)
{
    setObjectName(QStringLiteral("IMWebView"));
    resize(400, 300);
    m_page = new IMWebEnginePage(this);
    setPage(m_page);
    // The page's script looks the bridge up under this exact name.
    registerWebChannelObject(QStringLiteral("qtBridge"), new IMWebBridge(this));
    connect(m_page, &IMWebEnginePage::sigSaveChatMsg, this, &IMWebView::onSaveChatMsg);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult, this, &IMWebView::onDownloadResult);
}

void IMWebView::setSaveFileNameFunction(SaveFileNameFunction function)
{
    saveFileNameSlot() = std::move(function);
}

void IMWebView::loadChatUrl(const QString &url)
{
    if (!url.isEmpty())
        load(QUrl(url));
}

void IMWebView::isHost(bool host)
{
    _run(QStringLiteral("window.isHost(%1)").arg(jsBool(host)), "IMWebView::isHost", "isHost", host);
}

void IMWebView::onHold(bool hold)
{
    // The page's function is called isHold; "onHold" appears only in the log.
    _run(QStringLiteral("window.isHold(%1)").arg(jsBool(hold)), "IMWebView::onHold", "onHold", hold);
}

bool IMWebView::close()
{
    // The script runs asynchronously and the view closes without waiting for its answer;
    // closeConnection serves callers that need to wait.
    page()->runJavaScript(QStringLiteral("window.closeWs()"), [](const QVariant &result) {
        logMessage("UI", 2, "IMWebView::close ==> js result: %s", result.toString().toUtf8().constData());
    });
    return QWidget::close();
}

void IMWebView::closeConnection(std::function<void()> answered)
{
    page()->runJavaScript(QStringLiteral("window.closeWs()"), [answered](const QVariant &result) {
        logMessage("UI", 2, "IMWebView::close ==> js result: %s", result.toString().toUtf8().constData());
        // `answered` must hold a function: calling an empty std::function throws.
        answered();
    });
}

void IMWebView::imFileDownloadProgress(const QString &msgId, double progress)
{
    // Six significant digits, with a point in any locale: one third is sent as 0.333333.
    page()->runJavaScript(QStringLiteral("window.imFileDownloadProgress(%1, %2)")
                              .arg(jsString(msgId), QString::number(progress, 'g', 6)));
}

void IMWebView::imFileDownloadStatus(const QString &msgId, int status)
{
    // The answer comes after this method has returned, so the lambda keeps its own copy of the id.
    const QByteArray id = msgId.toUtf8();
    page()->runJavaScript(QStringLiteral("window.imFileDownloadStatus(%1, %2)").arg(jsString(msgId)).arg(status),
                          [id, status](const QVariant &result) {
                              logMessage("UI", 2,
                                         "IMWebView::imFileDownloadStatus ==> msgId=%s, status=%d, js result: %s",
                                         id.constData(), status, result.toString().toUtf8().constData());
                          });
}

void IMWebView::messageFromH5(QString msg)
{
    emit sigMessageFromH5(msg);
}

void IMWebView::withdrawMsg(QString msg)
{
    emit sigWithdrawMsg(msg);
}

void IMWebView::imFileSaveAs(QString msg)
{
    emit sigIMFileSaveAs(msg);
}

void IMWebView::imFileOpen(QString msg)
{
    emit sigIMFileOpen(msg);
}

void IMWebView::imFileCancelDownload(QString msg)
{
    emit sigIMFileCancelDownload(msg);
}

void IMWebView::onSaveChatMsg(QString url)
{
    // Marks the one download this view is waiting for; a further request replaces it.
    m_savedChatUrl = url;
    PyxaSdkAdaptor::getInstance()->downloadFile(url, AppPaths::chatFilesDir());
}

void IMWebView::onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result)
{
    const QString url = QString::fromStdString(result.url.str());
    // Results of other downloads, such as the console's exports, come through the same signal.
    if (m_savedChatUrl.isEmpty() || url != m_savedChatUrl)
        return;
    // Cleared before the save dialog, which runs its own event loop: a repeated result cannot open
    // a second dialog, and a request made meanwhile is not wiped out afterwards.
    m_savedChatUrl.clear();
    if (result.code != kDownloadFinished) {
        logMessage("UI", 2, "%s download failed, status=%d, url=%s", "IMWebView::onDownloadResult", result.code,
                   KyWebGuard::maskedUrl(url).toUtf8().constData());
        return;
    }
    const QString downloaded = QString::fromStdString(result.filePath.str());
    const QString defaultPath = KyFileName::pathInside(
        AppPaths::downloadDir(), KyDownloadedFile::safeFileName(QString::fromStdString(result.fileName.str()), url));
    const QString caption = tr("保存文件");
    const QString filter = tr("Text file(*.txt);");
    const SaveFileNameFunction &ask = saveFileNameSlot();
    // A function set by setSaveFileNameFunction goes first; the Qt dialog is used only when there
    // is none.
    const QString chosen = ask ? ask(this, caption, defaultPath, filter)
                               : QFileDialog::getSaveFileName(this, caption, defaultPath, filter, nullptr,
                                                              QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (chosen.isEmpty()) {
        // Cancelled, so the downloaded copy is not kept.
        if (QFileInfo(downloaded).isFile())
            QFile::remove(downloaded);
        return;
    }
    // Without this return, the removal at the end would delete the very file the user chose to
    // keep.
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath())
        return;
    if (!replaceWith(downloaded, chosen)) {
        logMessage("UI", 2, "%s save failed, target=%s", "IMWebView::onDownloadResult", chosen.toUtf8().constData());
        return;
    }
    // Reached only after a complete copy; when the copy fails, the downloaded file stays.
    QFile::remove(downloaded);
}

void IMWebView::_run(const QString &script, const char *caller, const char *name, bool value)
{
    // A blank page does not define the chat's functions.
    if (url().toString() == QLatin1String("about:blank"))
        return;
    // `caller` and `name` are captured as bare pointers and read when the answer arrives, so they
    // must live that long; isHost and onHold pass string literals, which do.
    page()->runJavaScript(script, [caller, name, value](const QVariant &result) {
        logMessage("UI", 2, "%s ==> %s=%d, js result: %s", caller, name, int(value),
                   result.toString().toUtf8().constData());
    });
}

#include "moc_imwebview.cpp"
