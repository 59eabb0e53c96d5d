/*
 * Hosts the address book in a web view and turns the links handed over by its page object into
 * meeting signals. The constructor only prepares and stores the address; reload replaces it with
 * the configured one and loads it. onOpenMyLiveH5Window sorts a link by its host, collects the
 * fields and emits the matching signal. It also sets m_actionHandled, which onLoadFinished reads
 * when it decides between showing and hiding the view.
 */
#include "addressbookpage.h"

#include "homeh5address.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "mylivewebenginepage.h"
#include "pyxasdkadaptor.h"

#include <QEvent>
#include <QGridLayout>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr int kModuleType = 7;
constexpr char kEntryKey[] = "contact";
constexpr char kScheme[] = "vantor";
constexpr char kRoomCall[] = "calluserroom";
constexpr char kCall[] = "call";
constexpr char kHostMeeting[] = "hostmeeting";
// The page sends "null" for a contact without a country code.
constexpr char kNoCountryCode[] = "null";
} // namespace

AddressBookPage::AddressBookPage(const QString &url, QWidget *parent) : KyAddressBookPage(parent)
{
    setObjectName(QStringLiteral("AddressBookPage"));
    resize(485, 378);
    setWindowTitle(tr("Form"));
    m_webView = new KyWebView(this, this);
    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_pageUrl = HomeH5Address::prepare(url);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    auto *page = new MyLiveWebEnginePage(m_webView);
    m_webView->setPage(page);
    m_grid->addWidget(m_webView, 0, 0);
    connect(page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &AddressBookPage::onOpenMyLiveH5Window);
    connect(m_webView, &KyWebView::sigLoadFinished, this, &AddressBookPage::onLoadFinished);
    // The lambda reads m_pageUrl when the refresh is pressed, so it loads the address that the
    // latest reload stored.
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
}

AddressBookPage::~AddressBookPage()
{
    // Ends the view while this object is still whole. Child widgets left to the QWidget destructor
    // go only after m_pageUrl and the KyWebViewDynUpsModule base have been destroyed.
    delete m_webView;
}

void AddressBookPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    BasePagerWidget::changeEvent(event);
}

void AddressBookPage::reload()
{
    const QString configured = QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().addressBookUrl.c_str());
    m_pageUrl = HomeH5Address::prepare(configured);
    m_webView->load(QUrl(m_pageUrl));
}

void AddressBookPage::onOpenMyLiveH5Window(QString url)
{
    // The meeting password is a query item: the log shows it masked.
    logMessage("UI", 3, "onOpenMyLiveH5Window:%s", KyWebGuard::maskedUrl(url).toUtf8().constData());
    const QUrl address(url);
    const QUrlQuery query(address);
    // An absent key gives an empty string, so fields read without has() simply stay empty. A plus
    // sign is not turned into a space, so a number such as +49 keeps it.
    const auto item = [&query](const char *key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    };
    const auto has = [&query](const char *key) { return query.hasQueryItem(QLatin1String(key)); };
    QString callNumber;
    QString scheduledMeetingId;
    QString password;
    QString hostNumber;
    QString title;
    // The kind is the host of the address: a title or a number that holds one of the words changes nothing.
    const QString host = address.scheme() == QLatin1String(kScheme) ? address.host() : QString();
    // QUrl lower-cases the scheme and the host, so the lower-case constants match however the link
    // was written.
    if (host == QLatin1String(kRoomCall)) {
        // Without a uid the call number stays empty, and no signal is sent below.
        if (has("uid"))
            callNumber = QStringLiteral("uid=%1").arg(item("uid"));
        if (has("password"))
            password = item("password");
    } else if (host == QLatin1String(kCall)) {
        // A number takes precedence over a uid. With number=5551234 and cCode=1 the result is
        // 15551234, with cCode=null it is 5551234, and with only uid=42 it is "uid=42".
        if (has("number")) {
            callNumber = item("number");
            if (has("cCode") && item("cCode") != QLatin1String(kNoCountryCode))
                callNumber = item("cCode") + callNumber;
        } else if (has("uid")) {
            callNumber = QStringLiteral("uid=") + item("uid");
        }
        scheduledMeetingId = item("scheduledMeetingId");
        password = item("password");
    } else if (host == QLatin1String(kHostMeeting)) {
        hostNumber = item("number");
        title = item("title");
        scheduledMeetingId = item("scheduledMeetingId");
    }
    // The branches above fill either callNumber or hostNumber, so at most one of the two signals
    // is sent. A link of another scheme or host fills neither.
    if (!callNumber.isEmpty())
        emit sigMeetingStart(callNumber, scheduledMeetingId, password, QString());
    if (!hostNumber.isEmpty())
        emit sigCompereStart(scheduledMeetingId, hostNumber, title);
    // Set for a link that led to no signal too.
    m_actionHandled = true;
}

void AddressBookPage::onLoadFinished(bool ok)
{
    // A failed load before the first handed-over link hides the view and sends no sigLoadFinished.
    if (m_actionHandled || ok) {
        m_webView->show();
        emit sigLoadFinished();
        return;
    }
    // The kit's failure view on this page stays; its refresh loads the stored address again.
    m_webView->hide();
}

PyxaSDK::KyDynUpsModuleType AddressBookPage::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString AddressBookPage::entry(const QMap<QString, QVariant> &entryMap)
{
    // A map without this key gives an invalid QVariant, and so an empty string.
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString AddressBookPage::extraQuery()
{
    return QString();
}

#include "moc_addressbookpage.cpp"
