// Chat messages as the chat manager receives them: the page's messages and withdrawals (IMManager::onMessageFromH5,
// onWithdrawMsg) with the preview bubble showing them, the page's attachment requests (open, save, cancel) and the
// SDK's answers to them (download results and progress, chat permission records, through the adaptor's callbacks).
// No fault; a message survives a write and a read; the bubble shows outside text only as plain text, never a
// "<br>" nor an emoticon code, an empty line for a withdrawal and the kind for a picture or a file; only web
// addresses are fetched; a downloaded attachment is opened and proposed for saving only in its own folders.
//
// Input: lines "<kind> <JSON>", kind one of msg, withdraw, open, save, cancel, done (a download result: "url",
// "fileName", "code"), progress ("url", "progress"), permission (the four switches), bubble (show the bubble).
#include "apppaths.h"
#include "fuzzcheck.h"
#include "fuzzsandbox.h"
#include "imbubbleview.h"
#include "immanager.h"
#include "imstatusmanager.h"
#include "jsonhelper.h"
#include "kycache.h"
#include "kyresources.h"
#include "kysavefilequestion.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The SDK's own name for what it downloaded, in the folder the chat asked for.
constexpr auto kSdkFileName = "sdk-download.part";

// Where the system would open a file: recorded instead of opening it.
class Opener : public QObject
{
    Q_OBJECT

public:
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toLocalFile(); }
};

Opener *g_opener = nullptr;
QWidget *g_meetingWindow = nullptr;
QString g_saveFolder;
QStringList g_proposed;

QString downloadFolder()
{
    return QDir::cleanPath(AppPaths::appDataRoot());
}

// The files of the data folder before the first input (the key-value store's): never removed.
QStringList g_dataFiles;

void deliver()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void removeFilesExcept(const QString &path, const QStringList &keep)
{
    QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!keep.contains(name))
            dir.remove(name);
    }
}

// A message written with the page's keys and types reads back field for field.
void roundTrip(const KyChatMessage &message)
{
    const QVariantMap map{{QStringLiteral("sequence"), message.sequence},
                          {QStringLiteral("msgType"), message.msgType},
                          {QStringLiteral("msgId"), message.msgId},
                          {QStringLiteral("from"), message.from},
                          {QStringLiteral("to"), message.to},
                          {QStringLiteral("fromName"), message.fromName},
                          {QStringLiteral("toName"), message.toName},
                          {QStringLiteral("sendtime"), message.sendtime},
                          {QStringLiteral("content"), message.content},
                          {QStringLiteral("chatType"), message.chatType},
                          {QStringLiteral("withdraw"), message.withdraw}};
    const KyChatMessage again = IMManager::parseChatMessage(JsonHelper::serializeStr(map));
    KY_FUZZ_CHECK(again.sequence == message.sequence && again.msgType == message.msgType &&
                  again.msgId == message.msgId && again.from == message.from && again.to == message.to &&
                  again.fromName == message.fromName && again.toName == message.toName &&
                  again.sendtime == message.sendtime && again.content == message.content &&
                  again.chatType == message.chatType && again.withdraw == message.withdraw);
}

QString shownText(const QLabel *label)
{
    KY_FUZZ_CHECK(label->textFormat() == Qt::PlainText);
    return label->text();
}

void checkBubble(const KyChatMessage &message)
{
    IMBubbleView *bubble = IMManager::getInstance()->bubble();
    if (!bubble)
        return;
    QLabel *name = bubble->findChild<QLabel *>(QStringLiteral("lb_name"));
    QLabel *description = bubble->findChild<QLabel *>(QStringLiteral("lb_desc"));
    QLabel *content = bubble->findChild<QLabel *>(QStringLiteral("lb_content"));
    KY_FUZZ_CHECK(name && description && content);
    shownText(name);
    const QString said = shownText(description);
    const QString shown = shownText(content);
    KY_FUZZ_CHECK(!shown.contains(QLatin1String("<br>")));
    if (message.withdraw != 0) {
        KY_FUZZ_CHECK(shown.isEmpty() && said == IMManager::tr("撤回了一条消息"));
        return;
    }
    const QString elided = content->fontMetrics().elidedText(QStringLiteral("[%1]").arg(IMManager::tr("图片")),
                                                              Qt::ElideRight, content->width());
    if (message.msgType == 1)
        KY_FUZZ_CHECK(shown == elided);
    if (message.msgType == 0) {
        for (const QString &code : IMBubbleView::emoticonCodes())
            KY_FUZZ_CHECK(!shown.contains(code));
    }
}

void message(const QString &payload, bool withdraw)
{
    IMManager *chat = IMManager::getInstance();
    if (withdraw)
        chat->onWithdrawMsg(payload);
    else
        chat->onMessageFromH5(payload);
    deliver();
    const KyChatMessage taken = IMManager::parseChatMessage(payload);
    roundTrip(taken);
    // No page is loaded: nothing counts as unread, and the message waits for the bubble.
    KY_FUZZ_CHECK(chat->unreadCount() == 0);
    const KyChatMessage last = chat->lastMessage();
    KY_FUZZ_CHECK(last.content == taken.content && last.fromName == taken.fromName && last.msgId == taken.msgId);
    checkBubble(taken);
}

// What the chat opened or proposed for saving since the last look: a name from the service never moves the file out
// of its folder. Checked when it happens: the files are removed between inputs.
void checkOpenedAndProposed()
{
    for (const QString &opened : qAsConst(g_opener->opened)) {
        KY_FUZZ_CHECK(QFileInfo(opened).absolutePath() == downloadFolder());
        KY_FUZZ_CHECK(QFileInfo(opened).isFile());
    }
    g_opener->opened.clear();
    for (const QString &proposed : qAsConst(g_proposed))
        KY_FUZZ_CHECK(QFileInfo(proposed).absolutePath() == QDir::cleanPath(g_saveFolder));
    g_proposed.clear();
}

void fileRequest(const QString &kind, const QString &payload)
{
    IMManager *chat = IMManager::getInstance();
    const QVariantMap request = JsonHelper::parse(payload).toMap();
    const QString url = request.value(QStringLiteral("url")).toString();
    const bool known = chat->downloads().contains(url);
    if (kind == QLatin1String("open"))
        chat->onIMFileOpen(payload);
    else if (kind == QLatin1String("save"))
        chat->onIMFileSaveAs(payload);
    else
        chat->onIMFileCancelDownload(payload);
    deliver();
    // Only the service's web addresses are fetched.
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        KY_FUZZ_CHECK(chat->downloads().contains(url) == known);
    checkOpenedAndProposed();
}

void downloadResult(const QString &payload)
{
    const QVariantMap result = JsonHelper::parse(payload).toMap();
    const QByteArray url = result.value(QStringLiteral("url")).toString().toUtf8();
    const QByteArray fileName = result.value(QStringLiteral("fileName")).toString().toUtf8();
    const int code = result.value(QStringLiteral("code"), 2).toInt();
    // What the SDK wrote before it reports: its file in the folder the chat gave it.
    const QString downloaded = QDir(downloadFolder()).filePath(QLatin1String(kSdkFileName));
    QFile file(downloaded);
    KY_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    file.write("attachment");
    file.close();
    PyxaSDK::KyDownloadStatusInfo info;
    info.code = code;
    info.filePath = downloaded.toUtf8().constData();
    info.fileName = PyxaSDK::KyString(fileName.constData(), fileName.size());
    info.url = PyxaSDK::KyString(url.constData(), url.size());
    static_cast<PyxaSDK::IPyxaSDKCallbacks *>(PyxaSdkAdaptor::getInstance())->onDownloadStatusChanged(info);
    deliver();
    checkOpenedAndProposed();
    for (const QString &name : QDir(g_saveFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        KY_FUZZ_CHECK(!name.contains(QLatin1Char('/')) && name != QLatin1String(".."));
}

void downloadProgress(const QString &payload)
{
    const QVariantMap progress = JsonHelper::parse(payload).toMap();
    PyxaSDK::KyDownloadProgress report;
    report.url = progress.value(QStringLiteral("url")).toString().toUtf8().constData();
    report.progress = progress.value(QStringLiteral("progress")).toDouble();
    static_cast<PyxaSDK::IPyxaSDKCallbacks *>(PyxaSdkAdaptor::getInstance())->onDownloadProgressChanged(report);
    deliver();
}

void permission(const QString &payload)
{
    const QVariantMap switches = JsonHelper::parse(payload).toMap();
    const auto text = [&switches](const char *key) {
        const QByteArray bytes = switches.value(QLatin1String(key)).toString().toUtf8();
        return PyxaSDK::KyString(bytes.constData(), bytes.size());
    };
    PyxaSDK::KyIMPermission record;
    record.firstChatSwitch = text("first");
    record.meetingId = text("meetingId");
    record.secondChatSwitch = text("second");
    record.waitingRoomChatSwitch = text("waitingRoom");
    static_cast<PyxaSDK::IPyxaSDKCallbacks *>(PyxaSdkAdaptor::getInstance())->onIMPermissionChanged(record);
    deliver();
    IMManager *chat = IMManager::getInstance();
    const int allowed = chat->imPermission();
    KY_FUZZ_CHECK(allowed >= 0 && allowed <= 2);
    // Without the meeting's parameters the page never loads.
    KY_FUZZ_CHECK(!chat->statusManager()->isLoaded() && !chat->chatWindow());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KyFuzz::isolateEnvironment();
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    KyResources::init();
    g_opener = new Opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), g_opener, "open");
    g_saveFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(g_saveFolder);
    QDir().mkpath(downloadFolder());
    KyCache::instance();
    g_dataFiles = QDir(downloadFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The user takes the proposed place; the proposal is checked by the caller.
    KySaveFileQuestion::setFunction([](QWidget *, const QString &, const QString &folder, const QString &, QObject *,
                                       const KySaveFileQuestion::Answer &answer) -> QWidget * {
        g_proposed << folder;
        answer(folder);
        return nullptr;
    });
    g_meetingWindow = new QWidget;
    g_meetingWindow->resize(800, 600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (const QString &line : input.split(QLatin1Char('\n'))) {
        const int space = line.indexOf(QLatin1Char(' '));
        const QString kind = line.left(space);
        const QString payload = space < 0 ? QString() : line.mid(space + 1);
        if (kind == QLatin1String("msg") || kind == QLatin1String("withdraw"))
            message(payload, kind == QLatin1String("withdraw"));
        else if (kind == QLatin1String("open") || kind == QLatin1String("save") || kind == QLatin1String("cancel"))
            fileRequest(kind, payload);
        else if (kind == QLatin1String("done"))
            downloadResult(payload);
        else if (kind == QLatin1String("progress"))
            downloadProgress(payload);
        else if (kind == QLatin1String("permission"))
            permission(payload);
        else if (kind == QLatin1String("bubble"))
            IMManager::getInstance()->showBubble(g_meetingWindow, QPoint(100, 500));
    }
    // Every input starts from no meeting, no attachments and no bubble.
    IMManager::getInstance()->reset();
    IMManager::getInstance()->closeBubble();
    deliver();
    removeFilesExcept(downloadFolder(), g_dataFiles);
    removeFilesExcept(g_saveFolder, {});
    return 0;
}

#include "fuzz_chatmessage.moc"
