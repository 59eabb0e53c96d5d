/*
 * Turns requests for the client's URL schemes into Qt signals. A request enters at requestStarted,
 * which asks KySchemeGate for its sanction, passes a sanctioned address to handleRequest and fails
 * the job on either path. handleRequest branches on the scheme, and for "vantor" on the host. A
 * branch emits its signal at once or fills local texts, from which the two meeting signals are
 * sent at the end. Nothing is kept between requests.
 */
#include "myschemehandler.h"

#include "kynavigationgate.h"
#include "kyschemegate.h"

#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace {
// The maker's scheme and its actions, by host.
constexpr char kVantor[] = "vantor";
constexpr char kNoticeParent[] = "noticeparent";
constexpr char kCall[] = "call";
constexpr char kHostMeeting[] = "hostmeeting";
constexpr char kOpenBrowser[] = "openbrowser";
// The spelling is part of the address: SSOLoginWebPage matches the same text, so both places must
// change together.
constexpr char kThirdAuth[] = "thridauth";
constexpr char kNoticeCenter[] = "notice-center";
constexpr char kOpenMessage[] = "open-message";
// The partner schemes.
constexpr char kZelvoCall[] = "zelvo-call";
constexpr char kZelvoControlMeeting[] = "zelvo-controlmeeting";
constexpr char kZelvoOpen[] = "zelvo-open";
constexpr char kZelvoControlLive[] = "zelvo-controllive";
constexpr char kZelvoPlayback[] = "zelvo-playback";
constexpr char kOpenHost[] = "open";

QString item(const QUrlQuery &query, const char *key)
{
    // Full decoding turns "%3D" into "=", while a "+" stays a plus, which Base64 values need. A
    // missing key gives an empty text, and the first of repeated keys wins.
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bool hasItem(const QUrlQuery &query, const char *key)
{
    return query.hasQueryItem(QString::fromLatin1(key));
}

// The UTF-8 text of a Base64 value; whatever the decoder makes of a broken one.
QString fromBase64(const QString &value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toUtf8()));
}
} // namespace

MySchemeHandler::MySchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

void MySchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // Only a navigation a page's filter let through acts; an image, a frame, a script or a fetch of the address
    // reaches here without a sanction. A message the navigation gate stopped ends here without a word (a page that
    // accepts every navigation lets it through).
    if (KySchemeGate::takeSanction(url, job->initiator()))
        handleRequest(url, url.scheme().toUtf8());
    else if (!KyNavigationGate::isStopAddress(url))
        KySchemeGate::logRefusal("MySchemeHandler::requestStarted", url, "no navigation of a page the client loaded");
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
}

// The sanction is checked in requestStarted, not here. The scheme argument is not compared with
// the address's own, so a direct caller must pass the matching one, in lower case.
void MySchemeHandler::handleRequest(const QUrl &url, const QByteArray &scheme)
{
    const QString text = url.toString();
    const QUrlQuery query(url);
    const QString host = url.host();
    QString callNumber;
    QString meetingNumber;
    QString name;
    QString scheduledMeetingId;

    if (scheme == kZelvoCall) {
        // An address with both items emits sigLiveStart here and sigMeetingStart at the end.
        callNumber = item(query, "pyxaNumber");
        if (hasItem(query, "livingNo"))
            emit sigLiveStart(text);
    } else if (scheme == kZelvoControlMeeting) {
        meetingNumber = item(query, "conferenceRoomNumber");
        name = item(query, "title");
        scheduledMeetingId = item(query, "scheduledMeetingId");
    } else if (scheme == kZelvoControlLive) {
        emit sigLiveCompereStart(text);
    } else if (scheme == kZelvoPlayback) {
        emit sigLivePlayback(text);
    } else if (scheme == kZelvoOpen) {
        if (host == QLatin1String(kOpenHost))
            emit sigVideoPreview(fromBase64(item(query, "url")));
    } else if (scheme == kVantor) {
        if (host == QLatin1String(kNoticeParent)) {
            emit sigNoticeParentCallback(text, item(query, "callback"), item(query, "fromPage"));
        } else if (host == QLatin1String(kCall)) {
            if (hasItem(query, "number")) {
                // "cCode=86&number=1001" gives "861001"; without cCode the number stands alone.
                // When both number and uid are present, number wins.
                callNumber = item(query, "cCode") + item(query, "number");
            } else if (hasItem(query, "uid")) {
                // The service expects the account form with its key: "uid=<id>".
                callNumber = QStringLiteral("uid=") + item(query, "uid");
            }
            scheduledMeetingId = item(query, "scheduledMeetingId");
        } else if (host == QLatin1String(kHostMeeting)) {
            meetingNumber = item(query, "number");
            name = item(query, "title");
            scheduledMeetingId = item(query, "scheduledMeetingId");
        } else if (host == QLatin1String(kOpenBrowser)) {
            emit sigFileDownloadUrl(fromBase64(item(query, "url")));
        } else if (host == QLatin1String(kThirdAuth)) {
            emit sigThirdLogin(text);
        } else if (host == QLatin1String(kNoticeCenter)) {
            bool ok = false;
            // "320" gives 320; a missing value or "320px" fails to parse and is reported as 0.
            const int height = item(query, "height").toInt(&ok, 10);
            emit sigAnnouncementWebHeight(ok ? height : 0);
        } else if (host == QLatin1String(kOpenMessage)) {
            emit sigOpenNotificationCenter();
        }
    }

    // No branch fills both numbers, so at most one of these two signals is sent per request.
    if (!callNumber.isEmpty())
        emit sigMeetingStart(callNumber, scheduledMeetingId);
    // The meeting id comes first here but second in sigMeetingStart; as all are QString, the
    // compiler would not notice a swap.
    if (!meetingNumber.isEmpty())
        emit sigCompereStart(scheduledMeetingId, meetingNumber, name);
}

#include "moc_myschemehandler.cpp"
