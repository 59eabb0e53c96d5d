/*
 * Turns JSON requests from a local socket into sign-in prompts, instant meetings or function calls
 * in a hidden page, and sends the answers back. A request's fields stay in members from onRecvMsg
 * until _clearPending, so later page results and the replay in loadBridgePage can still find them.
 * A page that is ready, whether asked or reporting by itself, leads to ScheduleMeetingResult,
 * which picks the page function from the stored subtype. The page's address is built in pageUrl
 * from server settings, cloud values and the UI language.
 */
#include "kyoutlookservice.h"

#include "apputils.h"
#include "kyapplicationobserver.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kyhiddenwebpage.h"
#include "kyoutlookbridge.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "json/jsonhelper.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

namespace {
const QString kStartMeeting = QStringLiteral("OL_START_MEETING");
const QString kGetShareInfo = QStringLiteral("OL_GET_SHAREINFO");
const QString kCreateMeeting = QStringLiteral("OL_CREATEMEETING");
const QString kCancelMeeting = QStringLiteral("OL_CANCEL_MEETING");
const QString kPageLoaded = QStringLiteral("H5LoadCompleted");
const QString kExitType = QStringLiteral("exit");
// Customisation keys of the service's own builds, which the add-in page knows without being told.
const QString kDefaultKey = QStringLiteral("vantor");
const QString kOtherDefaultKey = QStringLiteral("vododorir");

quint16 g_port = KyOutLookService::kDefaultPort;
QMutex g_creationHiddenMutex;
KyOutLookService::CreationHiddenReader g_creationHidden;

bool creationHidden()
{
    // The reader is copied under the lock and called after its release, so a slow reader blocks
    // nobody and one that installs another reader cannot deadlock.
    KyOutLookService::CreationHiddenReader reader;
    {
        QMutexLocker lock(&g_creationHiddenMutex);
        reader = g_creationHidden;
    }
    return reader ? reader() : PyxaSdkAdaptor::getInstance()->isScheduleCreateHidden();
}

// A JavaScript string literal of the text (JSON's escaping), so that request data stays data in a page call.
QString scriptString(const QString &text)
{
    // A JSON document needs an array or object at its top, so the text is wrapped in an array and
    // the brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QString::fromLatin1(key));
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// The add-in page as loaded: its origin, or the same local file.
bool isAddInPage(const QUrl &a, const QUrl &b)
{
    if (a.isLocalFile() || b.isLocalFile())
        return a.isLocalFile() && b.isLocalFile() && a.toLocalFile() == b.toLocalFile();
    const QString scheme = a.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // A missing port counts as the scheme's default, so an https address without a port matches
    // the same host with port 443.
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && !a.host().isEmpty() &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

} // namespace

KyOutLookService *KyOutLookService::instance()
{
    static KyOutLookService *service = new KyOutLookService;
    return service;
}

void KyOutLookService::setListenPort(quint16 port)
{
    g_port = port;
}

void KyOutLookService::setCreationHiddenReader(CreationHiddenReader reader)
{
    QMutexLocker lock(&g_creationHiddenMutex);
    g_creationHidden = std::move(reader);
}

KyOutLookService::KyOutLookService() : m_tcp(nullptr), m_pluginType(QStringLiteral("VantorOutlookPlugin"))
{
    logMessage("UI", 2, "%s", "KyOutLookService::KyOutLookService");

    m_tcp = new KyTcpHelper(this);
    connect(m_tcp, &KyTcpHelper::recvMsg, this, &KyOutLookService::onRecvMsg);
    // The slot has two overloads, so the one taking the error text is selected explicitly. Both
    // connections are made before startServer so that signals from the start itself are not lost.
    connect(m_tcp, &KyTcpHelper::stateChanged, this,
            qOverload<KyTcpHelper::EpType, KyTcpHelper::State, const QString &>(&KyOutLookService::stateChanged));
    m_tcp->startServer(g_port);
}

KyOutLookService::~KyOutLookService()
{
    m_tcp->stopServer();
    delete m_tcp;
}

void KyOutLookService::onRecvMsg(const QString &text)
{
    if (text.isEmpty())
        return;
    // A parse result that is not a map becomes an empty one, whose type matches neither branch, so
    // such text is ignored.
    const QVariantMap request = JsonHelper::parse(text).toMap();
    const QString type = request.value(QStringLiteral("type")).toString();
    if (type == m_pluginType) {
        m_messageId = request.value(QStringLiteral("messageId")).toString();
        m_subtype = request.value(QStringLiteral("subtype")).toString();
        m_data = request.value(QStringLiteral("data")).toString();
        m_rawRequest = text;
        m_handled = false;
        // The fields are already stored and stay so while signed out: loadBridgePage recognises a
        // waiting start request by m_subtype and a false m_handled.
        if (PyxaSdkAdaptor::getInstance()->loginState() != PyxaSDK::KyLoginState_SIGNED_IN) {
            emit needLogin();
        } else if (m_subtype == kStartMeeting) {
            emit startMeeting();
            m_tcp->sendMsg(m_rawRequest);
            m_handled = true;
        } else {
            // A loaded page answers "success"; one still loading reports "H5LoadCompleted" itself when it is ready.
            // Before the first load there is no page to ask.
            if (m_page)
                _runPageScript(QStringLiteral("NAPIControl()"), [this](const QVariant &result) {
                    if (result.toString() == QLatin1String("success"))
                        ScheduleMeetingResult(kPageLoaded);
                });
        }
    } else if (type == kExitType) {
        _clearPending();
    }
}

void KyOutLookService::ScheduleMeetingResult(QString str)
{
    // The page functions are called before sendReply because that overwrites m_data, their
    // argument, with str. With subtype OL_CREATEMEETING and data {"id":1} the page runs
    // createMeeting("{\"id\":1}").
    if (str == kPageLoaded) {
        if (m_subtype == kGetShareInfo)
            _callPage(QStringLiteral("getShareInfo()"), "OutLook => getShareInfo %s");
        else if (m_subtype == kCreateMeeting)
            _callPage(QStringLiteral("createMeeting(%1)").arg(scriptString(m_data)), "OutLook => createMeeting %s");
        else if (m_subtype == kCancelMeeting)
            _callPage(QStringLiteral("delMeeting(%1)").arg(scriptString(m_data)), "OutLook => delMeeting %s");
        else
            m_handled = true;
    }
    sendReply(str);
    _clearPending();
}

// The messageId and subtype come from the pending request, so this must run before _clearPending
// empties them.
void KyOutLookService::sendReply(const QString &str)
{
    m_data = str;
    QVariantMap reply;
    reply.insert(QStringLiteral("messageId"), m_messageId);
    reply.insert(QStringLiteral("type"), m_pluginType);
    reply.insert(QStringLiteral("subtype"), m_subtype);
    reply.insert(QStringLiteral("data"), m_data);
    m_tcp->sendMsg(JsonHelper::serializeStr(reply));
}

void KyOutLookService::loadBridgePage()
{
    // A start request is replayed only while its subtype is still stored; an "exit" message
    // received in the meantime clears it and so cancels the replay.
    if (!m_handled && m_subtype == kStartMeeting) {
        emit startMeeting();
        m_tcp->sendMsg(m_rawRequest);
        m_handled = true;
    }
    QUrl url(pageUrl());
    QUrlQuery query(url);
    // Removing a locale already in the address first leaves exactly one, the current language.
    query.removeAllQueryItems(QStringLiteral("locale"));
    query.addQueryItem(QStringLiteral("locale"), KyApplicationObserver::instance()->currentLanguage());
    query.addQueryItem(QStringLiteral("isOutlookAddin"), QStringLiteral("true"));
    url.setQuery(query);
    _loadPage(url);
}

QString KyOutLookService::pageUrl() const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QString url = QString::fromUtf8(adaptor->serverConfig().myMeetingsUrl.c_str());
    // The service's address carries "zh-CN" where the page's language goes.
    const QString language =
        KyApplicationObserver::instance()->currentLanguage().replace(QLatin1Char('_'), QLatin1Char('-'));
    url.replace(QLatin1String("zh-CN"), language);
    // From here on items are appended with a leading "&", so the configured address must already
    // carry a query.
    if (creationHidden())
        url += QStringLiteral("&hideScheduleCreate=true");
    const QString key = AppUtils::appName();
    if (key != kDefaultKey && key != kOtherDefaultKey)
        url += QStringLiteral("&customizedkey=") + key;
    // Only the exact value "true" keeps the feature visible; any other value, an empty one
    // included, adds the hide item. The next two checks work alike.
    if (cloudValue("showCreateMeeting") != QLatin1String("true"))
        url += QStringLiteral("&hideCreateMeeting=true");
    if (cloudValue("enableMeetingShare") != QLatin1String("true"))
        url += QStringLiteral("&hideMeetingShare=true");
    if (cloudValue("showContact") != QLatin1String("true"))
        url += QStringLiteral("&hideContact=true");
    QVector<qint64> masks;
    KyCapability::instance()->toBitMask(masks);
    QStringList texts;
    for (qint64 mask : masks)
        texts << QString::number(mask);
    // Masks 3 and 5 give [3,5], which is sent as %5B3%2C5%5D.
    const QString abilities = QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
    url += QStringLiteral("&abilities=") + QString::fromLatin1(QUrl::toPercentEncoding(abilities));
    return url;
}

void KyOutLookService::stateChanged(KyTcpHelper::EpType type, KyTcpHelper::State state, const QString &error)
{
    logMessage("UI", 2, "Outlook => socket %d %d %s", int(type), int(state), utf8(error).constData());
}

void KyOutLookService::stateChanged(KyTcpHelper::EpType type, KyTcpHelper::State state)
{
    stateChanged(type, state, QString());
}

// Leaves m_rawRequest and m_handled alone; the empty m_subtype is enough to prevent a replay.
void KyOutLookService::_clearPending()
{
    m_data.clear();
    m_subtype.clear();
    m_messageId.clear();
}

void KyOutLookService::_callPage(const QString &script, const char *logFormat)
{
    // The result may arrive after this method has returned, so the text behind logFormat must
    // outlive the call; the callers pass string literals.
    _runPageScript(script, [logFormat](const QVariant &result) {
        logMessage("UI", 2, logFormat, result.toString().toUtf8().constData());
    });
}

KyHiddenWebPage *KyOutLookService::_page()
{
    // Made on the first load: the browser starts with the page, well after the first window.
    if (!m_page) {
        // The lambda reads m_page when the bridge is called, not here, since m_page is assigned
        // only after create returns.
        m_page = KyHiddenWebPage::create(
            new KyOutLookBridge(this, [this] { return m_page && isAddInPage(m_page->url(), m_loadedUrl); }));
    }
    return m_page;
}

void KyOutLookService::_loadPage(const QUrl &url)
{
    // Set before the load starts, so that a bridge call from the new page is already checked
    // against its own address.
    m_loadedUrl = url;
    _page()->load(url);
}

void KyOutLookService::_runPageScript(const QString &script, std::function<void(const QVariant &)> done)
{
    _page()->runJavaScript(script, std::move(done));
}
