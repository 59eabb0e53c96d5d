/*
 * Shows the service's message pages in a small frameless tool window and carries messages both
 * ways between the client and the page. loadNotice builds the address for a kind of notice, keeps
 * it for the failure panel's refresh and loads it. sendMessage rewrites a notice and passes it to
 * the page's window.recvMessage, while messages from the page leave through onReceiveH5Msg.
 * messageWindowHeight also stores the unread count that sendMessage adds to the notice, so it has
 * to be called first for the page to get the current count.
 */
#include "noticecenterweb.h"

#include "apputils.h"
#include "baselabel.h"
#include "imagebutton.h"
#include "jsonhelper.h"
#include "kyplaintext.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {
constexpr int kModuleType = 11;
constexpr char kEntryKey[] = "messageCenter";
constexpr int kWidth = 420;
constexpr int kHeight = 480;
constexpr int kTitleElideWidth = 200;
constexpr int kCenterDelayMs = 100;

// Announcement pop-up heights: a type-5 notice grows with the lines of its description.
constexpr int kTypeDescribed = 5;
constexpr int kTypeMedium = 13;
constexpr int kTypeLarge = 15;
constexpr int kDescribedLineHeight = 18;
constexpr int kDescribedBase = 168;
constexpr int kMediumBase = 208;
constexpr int kLargeBase = 283;
constexpr int kDescriptionWidth = 246;
constexpr int kDescriptionPixelSize = 12;
// The unread line of the pop-up, shown only while other messages are unread.
constexpr int kWithUnread = 11;
constexpr int kWithoutUnread = -19;

constexpr char kCloseStyle[] = "#bt_close    {        qproperty-icon: url(:/res/home/home_close.png);        "
                               "qproperty-hoverIcon: url(:/res/home/home_close_hover.png);        "
                               "background-repeat: repeat-no-repeat;        background-position: center;        "
                               "border:none;    }";
constexpr char kTitleStyle[] = "#titleLabel    {        color: rgba(57, 57, 70, 0.6);        font-size: 12px;    }";

// Turns "zh_CN" into "zh-CN". The address, the view's locale and the HTTP language header take
// this one form, so they agree.
QString languageTag()
{
    return BaseLabel::language().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A JavaScript string literal of the text: the JSON quoting, plus the two line separators that older script
// engines do not take inside a literal.
QString scriptLiteral(const QString &text)
{
    QString literal = QString::fromUtf8(JsonHelper::quoteString(text));
    // The replacement is the six-character escape, which the script engine reads back as the same
    // separator, so the page gets the text unchanged.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal;
}
} // namespace

NoticeCenterWeb::NoticeCenterWeb(QWidget *parent) : KyNoticeCenter(parent)
{
    _buildForm();
    // Both style sheets select by object name, so _buildForm must have run, and the names it gives
    // the button and the label must match the selectors.
    m_closeButton->setStyleSheet(QLatin1String(kCloseStyle));
    m_titleLabel->setStyleSheet(QLatin1String(kTitleStyle));
    // The close button stays a button: it never starts a drag of the window.
    setTitleBar(m_titleBar, true);
    connect(m_closeButton, &QPushButton::clicked, this, &NoticeCenterWeb::closeClick);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    m_webView = new KyWebView(nullptr, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    // Binds the web channel to the view's own page again, as for any page object the view is given.
    m_webView->setPage(m_webView->page());
    connect(m_webView, &KyWebView::sigOnMessage, this, &NoticeCenterWeb::noticeCenter);
    m_container->setContentsMargins(0, 0, 0, 0);
    // Adding the view to this layout makes m_container its parent, which then owns and deletes it.
    m_containerLayout->addWidget(m_webView);
    setContentContainer(m_container);

    // Runs from the event loop, after the constructor has returned. With this window as the
    // context, the timer does nothing if the window is destroyed first.
    QTimer::singleShot(kCenterDelayMs, this, [this] { moveToScreenCenter(nullptr); });
    // Reads m_pageUrl when the signal fires, so it repeats the last address loadNotice stored,
    // with the same query, and does not build a new one.
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
}

NoticeCenterWeb::~NoticeCenterWeb() = default;

void NoticeCenterWeb::_buildForm()
{
    setObjectName(QStringLiteral("NoticeCenterWeb"));
    resize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The equal minimum and maximum width fix the window at 420, while the height may vary up to
    // 480.
    setMinimumSize(kWidth, 0);
    setMaximumSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    setWindowTitle(tr("Form"));

    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 3);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("title_bar"));
    m_titleBar->setFixedHeight(26);
    auto *titleRow = new QHBoxLayout(m_titleBar);
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 8, 9, 0);
    // Balances the button (18) and the right margin (9) on the other side, so the centred title
    // sits within a pixel or so of the window's middle.
    titleRow->addSpacerItem(new QSpacerItem(26, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // A placeholder that stays until loadNotice sets the title.
    m_titleLabel = new QLabel(QStringLiteral("TextLabel"), m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setMaximumHeight(18);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_titleLabel);
    auto *close = new ImageButton(m_titleBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(18, 18);
    close->setIconSize(QSize(10, 10));
    close->setAutoExclusive(false);
    m_closeButton = close;
    titleRow->addWidget(m_closeButton);
    column->addWidget(m_titleBar);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("w_container"));
    m_containerLayout = new QHBoxLayout(m_container);
    m_containerLayout->setObjectName(QStringLiteral("containerLayout"));
    m_containerLayout->setSpacing(0);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the container all the height the fixed title bar leaves.
    column->addWidget(m_container, 1);
}

void NoticeCenterWeb::changeEvent(QEvent *event)
{
    // The window's title is the loaded page's; only the form's own title follows the language.
    if (event->type() == QEvent::LanguageChange && windowTitle() == QLatin1String("Form"))
        setWindowTitle(tr("Form"));
    BaseFramelessWidget::changeEvent(event);
}

QString NoticeCenterWeb::noticeUrl(int kind) const
{
    QString fragment;
    switch (kind) {
    case NoticeList:
        break;
    case NoticeAnnouncement:
        fragment = QStringLiteral("/announcement");
        break;
    case NoticeDetail:
        fragment = QStringLiteral("/detail");
        break;
    default:
        // An unknown kind gives an empty address, before the configuration is read.
        return QString();
    }
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The configured address may carry a query of its own: the items join it, each value one encoded item, and
    // our language replaces any the address names.
    QUrl url(QString::fromUtf8(adaptor->serverConfig().messageCentreUrl.c_str()));
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("locale"));
    const auto add = [&query](const QString &key, const QString &value) {
        // QUrlQuery expects encoded text, so a value is encoded before it is added: "a+b&c" goes
        // in as "a%2Bb%26c". Added raw, its "+" could reach the service as a space.
        query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("userProfileId"), QString::number(adaptor->userId()));
    add(QStringLiteral("securityKey"), adaptor->getSecurityKey());
    add(QStringLiteral("locale"), languageTag());
    // A number from 1000 to 1000999, so that two loads of the same notice almost never share an
    // address.
    add(QStringLiteral("r"), QString::number(QRandomGenerator::global()->bounded(1000000) + 1000));
    url.setQuery(query);
    // The fragment follows the query, as in "?...#/detail". For the list, a fragment in the
    // configured address is kept.
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url.toString(QUrl::FullyEncoded);
}

void NoticeCenterWeb::loadNotice(const QString &title, int kind)
{
    // Stored before loading, because the failure panel's refresh loads m_pageUrl.
    m_pageUrl = noticeUrl(kind);
    // The address carries the user's security key: the log shows it masked.
    logMessage("UI", 3, "loadNotice: %s", KyWebGuard::maskedUrl(m_pageUrl).toUtf8().constData());
    const QString tag = languageTag();
    m_webView->setLocale(QLocale(tag));
    // Both language settings come before load() so that the request already carries them. The
    // header belongs to the profile and so applies to other pages that share it.
    m_webView->page()->profile()->setHttpAcceptLanguage(tag);
    m_webView->load(QUrl(m_pageUrl));
    setWindowTitle(title);
    // The label's font comes from its style sheet.
    m_titleLabel->ensurePolished();
    // The label gets a title shortened to 200 pixels; the window title above keeps the full text.
    KyPlainText::setElided(m_titleLabel, title, kTitleElideWidth);
}

// Flattens a notice for the page. "extra" is JSON text inside the JSON, so it is parsed a second
// time and only its image list is kept. With three unread messages, an "extra" holding the imgUrls
// "a" and "b" becomes imgUrls "a,b" and unreadNum 3 at the top level.
QString NoticeCenterWeb::_mapReceiveMsg(const QString &msg) const
{
    QVariantMap notice = JsonHelper::parse(msg).toMap();
    // Text that is not a JSON object, or is an empty one, goes to the page unchanged and without
    // an unread count.
    if (notice.isEmpty())
        return msg;
    const QVariantMap extra = JsonHelper::parse(notice.value(QStringLiteral("extra")).toString()).toMap();
    if (extra.contains(QStringLiteral("imgUrls"))) {
        QStringList urls;
        for (const QVariant &url : extra.value(QStringLiteral("imgUrls")).toList())
            urls << url.toString();
        notice.insert(QStringLiteral("imgUrls"), urls.join(QLatin1Char(',')));
    }
    // Everything else in "extra" is lost here, so hasShowType has to be asked about the original
    // message, not the mapped one.
    notice.remove(QStringLiteral("extra"));
    notice.insert(QStringLiteral("unreadNum"), m_unreadNum);
    const QString mapped = JsonHelper::serializeStr(notice);
    logMessage("UI", 3, "_mapReceiveMsg: %s", mapped.toUtf8().constData());
    return mapped;
}

void NoticeCenterWeb::sendMessage(const QString &msg)
{
    logMessage("UI", 3, "sendMessage: %s", msg.toUtf8().constData());
    // The notice goes over as a string literal, so no text inside it can end the call or add script to it; the
    // page receives the same text.
    const QString script = QStringLiteral("window.recvMessage(%1);").arg(scriptLiteral(_mapReceiveMsg(msg)));
    // The page must have loaded and defined window.recvMessage by now. No result of the call is
    // asked for.
    m_webView->page()->runJavaScript(script);
}

int NoticeCenterWeb::messageWindowHeight(const QString &msg, int unreadNum)
{
    // Stored before any check, so the count is updated even when the result is 0.
    m_unreadNum = unreadNum;
    const QVariantMap notice = JsonHelper::parse(msg).toMap();
    if (notice.isEmpty())
        return 0;
    int base = 0;
    switch (notice.value(QStringLiteral("msgType")).toInt()) {
    case kTypeDescribed: {
        // Without a description there is nothing to measure, and 0 tells the caller that no height
        // was found.
        if (!notice.contains(QStringLiteral("msgDesc")))
            return 0;
        QFont font = QApplication::font();
        // The line count depends on this font and the wrap width of 246, so a change to either
        // changes the height of the pop-up.
        font.setPixelSize(kDescriptionPixelSize);
        QString description = notice.value(QStringLiteral("msgDesc")).toString();
        const int lines = AppUtils::wrapText(description, QFontMetrics(font), kDescriptionWidth);
        base = kDescribedLineHeight * lines + kDescribedBase;
        break;
    }
    case kTypeMedium:
        base = kMediumBase;
        break;
    case kTypeLarge:
        base = kLargeBase;
        break;
    default:
        break;
    }
    // A type-5 notice of three lines has the base 18 * 3 + 168 = 222, which gives 233 with other
    // messages unread and 203 without. The unread line thus makes a difference of 30.
    return base + (unreadNum != 0 ? kWithUnread : kWithoutUnread);
}

bool NoticeCenterWeb::hasShowType(const QString &msg) const
{
    const QVariantMap notice = JsonHelper::parse(msg).toMap();
    if (notice.isEmpty())
        return false;
    // Only the presence of the key counts, not its value. As in _mapReceiveMsg, "extra" is text
    // that needs its own parse.
    return JsonHelper::parse(notice.value(QStringLiteral("extra")).toString())
        .toMap()
        .contains(QStringLiteral("showType"));
}

void NoticeCenterWeb::hideLoadingView()
{
    if (m_webView)
        m_webView->hideLoadingView();
}

PyxaSDK::KyDynUpsModuleType NoticeCenterWeb::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString NoticeCenterWeb::entry(const QMap<QString, QVariant> &entryMap)
{
    // A map without this key gives an empty string.
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString NoticeCenterWeb::extraQuery()
{
    return QString();
}

void NoticeCenterWeb::noticeCenter(QString msg)
{
    // The page's message is passed on as it came; making sense of it is left to the receiver.
    emit onReceiveH5Msg(msg);
}

void NoticeCenterWeb::closeClick()
{
    // Only reports the click; hiding or closing the window is up to whoever receives the signal.
    emit sigCloseAction();
}

#include "moc_noticecenterweb.cpp"
