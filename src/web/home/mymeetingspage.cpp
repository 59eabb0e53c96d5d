/*
 * Shows the service's meeting list as a web page and turns the links clicked in it into signals to
 * start or host a meeting. Reloads for a language change or a cloud switch go through reload(),
 * which builds a fresh address, stores it in m_url and loads it; the failure panel's refresh loads
 * the stored one again. Clicked links arrive from the web page object, already percent-decoded,
 * and are taken apart as plain text. Acting on a link sets m_actionHandled, which the
 * load-finished handler reads when it decides whether the view stays visible.
 */
#include "mymeetingspage.h"

#include "apputils.h"
#include "baselabel.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kynetworkdetector.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "mylivewebenginepage.h"
#include "pyxasdkadaptor.h"

#include <QEvent>
#include <QGridLayout>
#include <QUrl>

namespace {
constexpr int kModuleType = 5;
constexpr char kEntryKey[] = "meetingSchedule";
// The cloud switches the page shows by, each with the parameter that hides its part when the switch is not on.
const char *const kSwitches[][2] = {{"showCreateMeeting", "&hideCreateMeeting=true"},
                                    {"enableMeetingShare", "&hideMeetingShare=true"},
                                    {"showContact", "&hideContact=true"}};

// The same table drives the registration, the test of incoming changes and the parameters in
// buildUrl, so a new row in kSwitches covers all three.
QStringList switchKeys()
{
    QStringList keys;
    for (const auto &entry : kSwitches)
        keys << QLatin1String(entry[0]);
    return keys;
}

// The text after `key` up to the next "&" (or the end); empty when `key` is absent.
QString valueOf(const QString &link, const QString &key)
{
    const int at = link.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    const int end = link.indexOf(QLatin1Char('&'), start);
    return link.mid(start, end < 0 ? -1 : end - start);
}
} // namespace

MyMeetingsPage::MyMeetingsPage(QWidget *parent) : KyMyMeetingsPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MyMeetingsPage"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // The immediate call back finds no view yet and loads nothing.
    KyCloudConfigPresenter::instance()->registerInterface(this, switchKeys());

    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    m_page = new MyLiveWebEnginePage(m_webView);
    m_webView->setPage(m_page);
    grid->addWidget(m_webView, 0, 0);
    // Only stored, not loaded, so that url() and the refresh handler below have an address before
    // the first reload().
    m_url = buildUrl();

    connect(m_page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &MyMeetingsPage::_onLinkAction);
    connect(m_webView, &KyWebView::sigLoadFinished, this, &MyMeetingsPage::_onLoadFinished);
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, [this] { _load(m_url); });
}

MyMeetingsPage::~MyMeetingsPage()
{
    // The presenter was given this object in the constructor and must drop it before it is
    // destroyed.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
}

QString MyMeetingsPage::buildUrl() const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const PyxaSDK::KyServerConfig server = adaptor->serverConfig();
    QString url = QString::fromLatin1(server.myMeetingsUrl.data, server.myMeetingsUrl.length);
    // The service writes language tags with a hyphen, so "en_US" goes in as "en-US". An address
    // without "zh-CN" stays as it is.
    url.replace(QLatin1String("zh-CN"), BaseLabel::language().replace(QLatin1Char('_'), QLatin1Char('-')));
    // This and the later options begin with "&" and nothing here adds a "?", so the configured
    // address has to bring its own query.
    if (adaptor->isCreationHidden())
        url += QLatin1String("&hideScheduleCreate=true");
    const QString key = AppUtils::appName();
    if (key != QLatin1String("vantor") && key != QLatin1String("vododorir"))
        url += QLatin1String("&customizedkey=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
    KyCloudConfigPresenter *cloud = KyCloudConfigPresenter::instance();
    for (const auto &entry : kSwitches) {
        // Only the exact text "true" keeps a part visible; an empty or different value hides it.
        if (cloud->value(QLatin1String(entry[0])) != QLatin1String("true"))
            url += QLatin1String(entry[1]);
    }
    QVector<qint64> masks;
    KyCapability::instance()->toBitMask(masks);
    QStringList texts;
    for (qint64 mask : masks)
        texts << QString::number(mask);
    // Masks 5 and 3 become "[5,3]", sent as "%5B5%2C3%5D"; with no masks the value is an encoded
    // "[]".
    const QString abilities = QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
    url += QLatin1String("&abilities=") + QString::fromLatin1(QUrl::toPercentEncoding(abilities));
    // Comes last so that the conversion sees the address with its options in place.
    return adaptor->convertUrlToCustomWithCK(url, true);
}

void MyMeetingsPage::reload()
{
    m_url = buildUrl();
    _load(m_url);
}

void MyMeetingsPage::_load(const QString &url)
{
    logMessage("UI", 2, "%s url:%s", "MyMeetingsPage::load", KyWebGuard::maskedUrl(url).toUtf8().constData());
    m_webView->load(QUrl(url));
}

PyxaSDK::KyDynUpsModuleType MyMeetingsPage::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString MyMeetingsPage::entry(const QMap<QString, QVariant> &entryMap)
{
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString MyMeetingsPage::extraQuery()
{
    return QString();
}

void MyMeetingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    if (!m_webView)
        return;
    // One answer may carry all three switches: the page loads once for it.
    for (const QString &key : switchKeys()) {
        // Only the keys matter here: reload() has buildUrl read the current values from the
        // presenter.
        if (changes.contains(key)) {
            reload();
            return;
        }
    }
}

void MyMeetingsPage::_onLinkAction(const QString &link)
{
    QString callNumber;
    QString hostNumber;
    QString title;
    QString scheduleId;
    QString startTime;
    // The start time ends at the next parameter like every other value; only the title (it may hold "&") runs to
    // the end of the link.
    if (link.contains(QLatin1String("startTime=")))
        startTime = valueOf(link, QStringLiteral("startTime="));
    // This test also takes "calluserroom" links. A link with
    // "number=123&cCode=86&scheduledMeetingId=9" gives the call number "86123" and the schedule id
    // "9".
    if (link.contains(QLatin1String("call"))) {
        if (link.contains(QLatin1String("number="))) {
            callNumber = valueOf(link, QStringLiteral("number="));
            if (link.contains(QLatin1String("cCode=")))
                callNumber = valueOf(link, QStringLiteral("cCode=")) + callNumber;
        } else if (link.contains(QLatin1String("uid="))) {
            // The "uid=" prefix stays in the value, so the receiver can tell a user id from a
            // dialled number.
            callNumber = QStringLiteral("uid=") + valueOf(link, QStringLiteral("uid="));
        }
        if (link.contains(QLatin1String("scheduledMeetingId=")))
            scheduleId = valueOf(link, QStringLiteral("scheduledMeetingId="));
    } else if (link.contains(QLatin1String("hostmeeting"))) {
        hostNumber = valueOf(link, QStringLiteral("number="));
        // For "number=5&scheduledMeetingId=9&title=A&B" the title is "A&B". A parameter placed
        // after the title would become part of it.
        const int at = link.indexOf(QLatin1String("title="));
        if (at >= 0)
            title = link.mid(at + int(qstrlen("title=")));
        scheduleId = valueOf(link, QStringLiteral("scheduledMeetingId="));
    }
    if (!callNumber.isEmpty())
        emit sigMeetingStart(callNumber, scheduleId, startTime);
    if (!hostNumber.isEmpty())
        emit sigCompereStart(scheduleId, hostNumber, title);
    // Set for each link that arrives, even one without a number that emitted nothing; this class
    // does not clear it again.
    m_actionHandled = true;
}

void MyMeetingsPage::_onLoadFinished(bool ok)
{
    const QString current = m_webView->url().toString();
    const bool detailsReachable =
        (current.contains(QLatin1String("#/details")) || current.contains(QLatin1String("/meetingSchduler"))) &&
        KyNetworkDetector::getInstance()->isOnline();
    // A failed load hides the view unless a link was acted on before, or the view is at a details
    // or scheduler address while the network is up. A later successful load shows it again.
    m_webView->setVisible(detailsReachable || m_actionHandled || ok);
}

void MyMeetingsPage::changeEvent(QEvent *event)
{
    // The language is part of the address, so the page changes language only by loading a new one.
    if (event->type() == QEvent::LanguageChange)
        reload();
    BasePagerWidget::changeEvent(event);
}

#include "moc_mymeetingspage.cpp"
