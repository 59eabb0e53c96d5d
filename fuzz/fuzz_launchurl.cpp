// Launch URLs (command line and single-instance messages): parsing into the launch event, the handler, and the
// masking of secrets before a URL reaches the log. What the handler logs is the masked text, and the masked text
// carries no secret any more: neither its query, read as the launch event reads it, nor the event built from it
// holds a password, token or param value other than "***". No other line the handler logs (the event's fields
// among them) carries a secret either, no secret item rides along in the event's display name, and the number is
// only a number. The lines the login window and the meeting start write for the event (its number and name, the
// call to place) are written here as they write them, and checked the same way.
#include "events/kyeventbus.h"
#include "fuzzcheck.h"
#include "kyawakeevent.h"
#include "kymakecallinfo.h"
#include "kyschemereceiver.h"
#include "kysecretmask.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {
QList<QByteArray> g_lines;

void capture(const char *line)
{
    g_lines.append(QByteArray(line));
}

bool isMasked(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("***");
}

// Secret values shorter than this are too common to tell apart from other text of a line (a digit, a letter).
constexpr int kDistinctSecret = 6;

// Every fixed text of the handler's lines: a value found there says nothing about a leak.
const char kFixedText[] = "UI scheme: KySchemeReceiver::onSchemeReceived scheme= statu= externalId= externalUserId= "
                          "loginState= number= displayName= isSDKLogining= activewindow 2 pending type:";

// The secret values of the text's query items, decoded as the launch event reads them.
QStringList secretValues(const QString &text)
{
    QStringList values;
    const QUrlQuery query(QUrl(text, QUrl::TolerantMode));
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (KySecretMask::isSecretName(item.first) && item.second.size() >= kDistinctSecret)
            values << item.second;
    }
    return values;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    KyLog::setSink(&capture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString masked = KySchemeReceiver::maskSecrets(text);
    KY_FUZZ_CHECK(KySchemeReceiver::maskSecrets(masked) == masked);

    const QUrlQuery query(QUrl(masked, QUrl::TolerantMode));
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (KySecretMask::isSecretName(item.first))
            KY_FUZZ_CHECK(isMasked(item.second));
    }
    const std::unique_ptr<KyAwakeEvent> fromMasked(KyAwakeEvent::fromSchemeUrl(masked));
    if (fromMasked) {
        KY_FUZZ_CHECK(isMasked(fromMasked->pwd()) && isMasked(fromMasked->userPassword()) &&
                      isMasked(fromMasked->loginToken()) && isMasked(fromMasked->param()));
    }

    // The event of the text itself, its copy for the bus' subscribers, and the handler.
    const std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(text));
    QStringList secrets;
    const QString maskedDecoded = QUrl::fromPercentEncoding(masked.toUtf8());
    for (const QString &secret : secretValues(text)) {
        // The same characters standing in the masked text (as it is or decoded), in the fixed texts or in the param
        // JSON (whose fields are logged) are not the secret's.
        if (!masked.contains(secret) && !maskedDecoded.contains(secret) &&
            !QLatin1String(kFixedText).contains(secret) && !(event && event->param().contains(secret)))
            secrets << secret;
    }
    if (event) {
        const std::unique_ptr<KyEvent> copy(event->clone());
        KY_FUZZ_CHECK(copy && copy->type() == event->type());
        // The name goes to the service and to everyone in the meeting.
        KY_FUZZ_CHECK(KySecretMask::beforeSecrets(event->displayName()) == event->displayName());
    }
    KySchemeReceiver receiver;
    receiver.onSchemeReceived(text);
    if (event) {
        // A meeting or terminal number: letters, digits, ".", "#", "*" and "@".
        for (const QChar ch : event->number())
            KY_FUZZ_CHECK(ch.isDigit() || (ch.unicode() < 0x80 && ch.isLetter()) ||
                          QStringLiteral(".#*@").contains(ch));
        // The login window's line for the event it hands on, and the meeting start's for the call it places.
        logMessage("UI", 2, "%s type:%d number:%s name:%s", "LoginWindow::handleScheme", event->awakeType(),
                   event->number().toUtf8().constData(), event->displayName().toUtf8().constData());
        KyMakeCallInfo call;
        call.number = event->number();
        call.name = event->displayName();
        call.pwd = event->pwd();
        logMessage("MeetingKit", 2, "newMakeCallInfo %s", call.toString().toUtf8().constData());
    }
    // The logger cuts long lines (a character cut in two ends as a replacement character) and stops at a NUL; what
    // it kept of the first one is the masked text.
    KY_FUZZ_CHECK(!g_lines.isEmpty());
    QString logged = QString::fromUtf8(g_lines.first());
    while (logged.endsWith(QChar(QChar::ReplacementCharacter)))
        logged.chop(1);
    KY_FUZZ_CHECK(KyLog::escapeHidden(QStringLiteral("UI scheme: KySchemeReceiver::onSchemeReceived scheme=") + masked)
                      .startsWith(logged));
    // Every line: no secret item in the clear, and no secret value of the text.
    for (const QByteArray &line : qAsConst(g_lines)) {
        QString lineText = QString::fromUtf8(line);
        while (lineText.endsWith(QChar(QChar::ReplacementCharacter)))
            lineText.chop(1);
        KY_FUZZ_CHECK(KySecretMask::hidesSecrets(lineText));
        for (const QString &secret : qAsConst(secrets))
            KY_FUZZ_CHECK(!lineText.contains(secret));
    }
    // Whatever one input allocated goes before the next, so that libFuzzer's leak check only looks where
    // something was really lost.
    g_lines.clear();
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    return 0;
}
