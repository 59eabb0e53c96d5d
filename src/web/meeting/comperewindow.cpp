/*
 * Shows a meeting's web console in a frameless window and carries out what the page asks for by
 * navigating: a change of window size or the saving of a file. loadCompere starts a load, or
 * queues its address while one is running, and loadFinished then starts the queued one.
 * Navigations that contain a registered text reach onWebRequestService, which passes whatever is
 * not a window command to saveFile. A local file is copied once the user has chosen a path; an
 * http or https one is downloaded first, and onDownloadResult picks out its result by address
 * before it asks.
 */
#include "comperewindow.h"

#include "apppaths.h"
#include "baselabel.h"
#include "imagebutton.h"
#include "kydownloadedfile.h"
#include "kyplaintext.h"
#include "kysavefilequestion.h"
#include "kysdktext.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>

namespace {
constexpr int kModuleType = 4;
constexpr int kTitleWidth = 200;
constexpr int kCentreDelayMs = 100;
// The one status code that onDownloadResult takes as success; any other is logged as a failure.
constexpr int kDownloadFinished = 2;
// Only printed by closeAction's log line; no behaviour depends on it.
constexpr int kCloseActionLine = 186;
constexpr char kStyleSheet[] = ":/stylesheet/style_compere.qss";
constexpr char kMaxImage[] = ":/res/meeting/meeting_max.png";
constexpr char kNormalImage[] = ":/res/meeting/ic_meeting_over.png";
constexpr char kRedirectPageName[] = "redirectPageName";
constexpr char kMembers[] = "members";
constexpr char kDesktop[] = "desktop";
constexpr char kFullScreen[] = "switch2fullscreen";
constexpr char kNormalScreen[] = "switch2normalscreen";
const QString kLocale = QStringLiteral("locale");

// The page's window commands first: the view reports the first registered text an address contains.
const char *const kRegisteredStrings[] = {kFullScreen,
                                          kNormalScreen,
                                          "/vote/answer/export",
                                          "/vote/sign/export",
                                          "/vote/v1/vote/export",
                                          "/evaluation/export",
                                          "/inspection/export",
                                          ".xlsx",
                                          ".xls"};

using KySdkText::text;

// The bytes are a temporary, so constData() on them is valid only within the statement that makes
// the log call.
QByteArray logUrl(const QString &url)
{
    return KyWebGuard::maskedUrl(url).toUtf8();
}

QString downloadDir()
{
    return AppPaths::downloadDir();
}

// Clicking one of these buttons leaves the keyboard focus where it was, for instance in the page.
// `preferred` changes the size policy alone; without it the button keeps the policy its class gave
// it.
ImageButton *titleButton(QWidget *parent, const char *name, bool preferred)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(30, 30);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(12, 12));
    button->setText(QString());
    if (preferred)
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}

// The quotes a Content-Disposition name may keep: one at the start and one at the end.
QString unquoted(QString name)
{
    // Each end is tested by itself, so an unpaired quote goes too, and a name that is a single
    // quote character becomes empty: the second test then sees an empty string. Quotes further
    // inside stay.
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    return name;
}
} // namespace

CompereWindow::CompereWindow(QWidget *parent) : KyCompereConsole(parent)
{
    // Has to come first: the title bar, the buttons and the content area used below are created
    // here.
    _buildForm();

    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    // The view's own page again, so that the bridge is bound to it.
    m_webView->setPage(m_webView->page());

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setTitleBar(m_titleBar, false);
    addExcludeItems({m_minimize, m_maximize, m_close});
    setResizeEnable(true);
    setDblClickToMax(true);

    // Needs both m_content from _buildForm and the view created above.
    setupWebView();
    setContentContainer(m_content);

    connect(m_close, &QPushButton::clicked, this, &CompereWindow::closeAction);
    connect(m_maximize, &QPushButton::clicked, this, &CompereWindow::onMaxButtonClicked);
    connect(m_minimize, &QPushButton::clicked, this, [this] { KyFramelessWidget::showMinimized(); });
    connect(m_webView, &KyWebView::sigLoadFinished, this, &CompereWindow::loadFinished);
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, &CompereWindow::reloadByError);
    connect(m_webView, &KyWebView::sigSetMeetingWebviewMinSize, this, &CompereWindow::setMinSize);

    // A queued connection, which Qt uses when a signal comes from another thread, can copy an
    // argument only if its type is registered.
    qRegisterMetaType<PyxaSdkAdaptor::KyDownloadStatusInfo>("KyDownloadStatusInfo");
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult, this, &CompereWindow::onDownloadResult);

    // Tied to this window as context, so the timer does nothing if the window is destroyed before
    // it fires.
    QTimer::singleShot(kCentreDelayMs, this, [this] { moveToScreenCenter(nullptr); });
}

CompereWindow::~CompereWindow()
{
    // Child widgets are deleted after this body has run, when the CompereWindow part of the object
    // is already gone; a size signal from the view must not reach setMinSize then.
    disconnect(m_webView, &KyWebView::sigSetMeetingWebviewMinSize, this, &CompereWindow::setMinSize);
    if (m_saveDialog)
        delete m_saveDialog.data();
    logMessage("UI", 2, "%s", "CompereWindow::~CompereWindow");
}

// Builds a grid holding trueWidget, and in it a column with the title bar above the content area.
// The layout of m_content stays empty until setupWebView puts the view into it.
void CompereWindow::_buildForm()
{
    // Style sheet selectors match object names exactly, so renaming one here can silently cost a
    // widget its style.
    setObjectName(QStringLiteral("CompereWindow"));
    resize(1000, 680);
    // A starting value: the view's sigSetMeetingWebviewMinSize can replace it through setMinSize.
    setMinimumSize(960, 680);
    // Concerns the widgets only; the page's language is set in loadCompere from
    // BaseLabel::language().
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setWindowTitle(tr("参会者"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(0, 0, 0, 0);

    auto *trueWidget = new QWidget(this);
    trueWidget->setObjectName(QStringLiteral("trueWidget"));
    grid->addWidget(trueWidget, 0, 0);
    auto *column = new QVBoxLayout(trueWidget);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_titleBar = new QWidget(trueWidget);
    m_titleBar->setObjectName(QStringLiteral("w_title"));
    m_titleBar->setMinimumHeight(30);
    auto *titleRow = new QHBoxLayout(m_titleBar);
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(75, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setAlignment(Qt::AlignCenter);
    // Stands until loadCompere sets the meeting's title.
    m_title->setText(tr("xxxxxx"));
    titleRow->addWidget(m_title);
    m_minimize = titleButton(m_titleBar, "bt_minimize", true);
    m_maximize = titleButton(m_titleBar, "bt_maximize", true);
    m_close = titleButton(m_titleBar, "bt_close", false);
    m_minimize->setIcon(QStringLiteral(":/res/meeting/title_min.png"));
    m_maximize->setIcon(QLatin1String(kMaxImage));
    m_close->setIcon(QStringLiteral(":/res/meeting/title_close.png"));
    titleRow->addWidget(m_minimize);
    titleRow->addWidget(m_maximize);
    titleRow->addWidget(m_close);
    column->addWidget(m_titleBar);

    m_content = new QWidget(trueWidget);
    m_content->setObjectName(QStringLiteral("w_conttent"));
    auto *container = new QHBoxLayout(m_content);
    container->setObjectName(QStringLiteral("containerLayout"));
    container->setSpacing(0);
    container->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 against the title bar's 0: extra height goes to the content.
    column->addWidget(m_content, 1);
}

void CompereWindow::setupWebView()
{
    m_content->layout()->addWidget(m_webView);
    connect(m_webView, &KyWebView::callScheme, this, &CompereWindow::onWebRequestService);
    // Keeps the array's order, which decides what is reported: an address with both
    // "/vote/sign/export" and ".xlsx" in it comes back as "/vote/sign/export".
    for (const char *registered : kRegisteredStrings)
        m_webView->registerScheme(QLatin1String(registered));
}

// ---------------------------------------------------------------------------------------------------------------------
// Loading

void CompereWindow::loadCompere(const QString &title, const QString &url, bool stayHidden)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The converted address, still without the locale set below, is what getHostNumber and entry
    // search later.
    m_url = adaptor->convertUrlToCustomWithCK(url, true);
    // The address carries the service's tokens: only its masked form reaches the log.
    adaptor->log(QStringLiteral("CompereWindow::loadCompere - %1").arg(KyWebGuard::maskedUrl(m_url)));

    // Turns a name such as zh_CN into zh-CN, the form Accept-Language uses. The same tag goes to
    // the view, the profile and the address, so that all three agree on the language.
    const QString tag = BaseLabel::language().replace(QLatin1Char('_'), QLatin1Char('-'));
    m_webView->setLocale(QLocale(tag));
    m_webView->page()->profile()->setHttpAcceptLanguage(tag);

    const QUrl target = _fixUrlLocale(m_url, tag);
    // An address without a host is not loaded, but the title and the window are still brought up
    // to date.
    if (!target.host(QUrl::FullyDecoded).isEmpty()) {
        // One load at a time: if B and C arrive while A is loading, C overwrites B in m_queuedUrl
        // and loadFinished goes straight from A to C.
        if (m_loading)
            m_queuedUrl = target;
        else
            _load(target);
    }

    KyPlainText::setElided(m_title, title, kTitleWidth);
    // The load and the title are done by now, so a console can be prepared without being shown or
    // raised.
    if (stayHidden)
        return;
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        KyFramelessWidget::showNormal();
    else
        show();
    KyFramelessWidget::activateWindow();
}

// By value: the address may be the queued one, which is cleared here.
void CompereWindow::_load(QUrl url)
{
    // Set before load(), so that a finish signalled during the call still leaves the flag false.
    m_loading = true;
    m_queuedUrl.clear();
    m_webView->load(url);
}

void CompereWindow::loadFinished(bool result)
{
    // Cleared after a failure too; otherwise later loadCompere calls would only queue their
    // addresses.
    m_loading = false;
    if (!result)
        logMessage("UI", 2, "%s result=%d, url=%s", "CompereWindow::loadFinished", 0,
                   logUrl(m_webView->url().toString()).constData());
    // A newer console address arrived during the load: the console shows that meeting, not the one that just loaded.
    if (m_queuedUrl.isValid()) {
        // _load sets m_loading again and empties the queue. Returning here leaves the view's
        // visibility to the result of the queued load.
        _load(m_queuedUrl);
        return;
    }
    // A failed load hides the view unless one of three exceptions holds: no address has been set,
    // the view is at about:blank, or it reports the request as rejected by scheme. The next load
    // that succeeds shows it again.
    const bool visible = result || m_url.isEmpty() || m_webView->url().toString() == QLatin1String("about:blank") ||
                         m_webView->isRequestRejectedByScheme();
    m_webView->setVisible(visible);
}

void CompereWindow::reloadByError()
{
    m_loading = true;
    // Nothing newer is lost with the queue: m_url already holds the address of the latest
    // loadCompere call.
    m_queuedUrl.clear();
    m_webView->load(QUrl(m_url));
}

// Empties the view only. m_url stays, so getHostNumber goes on answering for the last meeting.
void CompereWindow::reset()
{
    if (m_webView)
        m_webView->load(QUrl());
}

QString CompereWindow::getHostNumber() const
{
    if (m_url.isEmpty())
        return QString();
    // Read from the address at each call: a query of conferenceNo=123&x=1 gives 123, and one
    // without the item gives an empty string.
    return QUrlQuery(QUrl(m_url)).queryItemValue(QStringLiteral("conferenceNo"), QUrl::FullyDecoded);
}

// Returns what the label holds, which may be the elided form, so it need not equal the title given
// to loadCompere.
QString CompereWindow::title() const
{
    return m_title->text();
}

QUrl CompereWindow::_fixUrlLocale(const QString &url, const QString &tag)
{
    QUrl parsed(url);
    if (!parsed.isValid())
        return parsed;
    QUrlQuery query(parsed);
    // With the tag zh-CN, the query a=1&locale=en becomes a=1&locale=zh-CN: old values are all
    // removed and the new one goes to the end. A query that already carries the tag is left
    // untouched.
    if (!query.hasQueryItem(kLocale) || query.queryItemValue(kLocale) != tag) {
        query.removeAllQueryItems(kLocale);
        query.addQueryItem(kLocale, tag);
        parsed.setQuery(query);
    }
    return parsed;
}

// ---------------------------------------------------------------------------------------------------------------------
// The bundle

PyxaSDK::KyDynUpsModuleType CompereWindow::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

// A redirect goes through the map twice: redirectPageName gives a key, and that key gives the
// result. With redirectPageName=a and a=x.html the answer is x.html. Without a redirect, "members"
// anywhere in m_url, letter case kept, selects that key, and otherwise "desktop" is used. A key
// the map does not have gives an empty string.
QString CompereWindow::entry(const QMap<QString, QVariant> &entryMap)
{
    const QString page = entryMap.value(QLatin1String(kRedirectPageName)).toString();
    if (!page.isEmpty())
        return entryMap.value(page).toString();
    const bool members = m_url.contains(QLatin1String(kMembers));
    return entryMap.value(QLatin1String(members ? kMembers : kDesktop)).toString();
}

QString CompereWindow::extraQuery()
{
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    // Starts with "&", so it fits only behind a query that has already begun.
    return QStringLiteral("&host=") + text(server.text0);
}

// ---------------------------------------------------------------------------------------------------------------------
// Navigations the page asks for: window commands and exports

void CompereWindow::onWebRequestService(QUrl url, QString scheme)
{
    // `scheme` is the registered text found in the address, such as ".xlsx", not the scheme of the
    // URL.
    if (scheme.isEmpty())
        return;
    if (scheme == QLatin1String(kFullScreen)) {
        // onMaxButtonClicked toggles, so the state is tested first; a page that asked twice for
        // full screen would otherwise be back at normal size.
        if (!isMaximized())
            onMaxButtonClicked();
    } else if (scheme == QLatin1String(kNormalScreen)) {
        if (isMaximized())
            onMaxButtonClicked();
    } else {
        saveFile(url.toString());
    }
}

void CompereWindow::_askSavePath(const QString &proposed, std::function<void(const QString &)> answer)
{
    // A question left from an earlier export is deleted first, so the window holds one at most.
    // The answer may come after the caller has returned, which is why the callers' lambdas capture
    // their paths by value; they take an empty path as a cancel.
    if (m_saveDialog)
        delete m_saveDialog.data();
    m_saveDialog = KySaveFileQuestion::ask(this, tr("保存文件"), proposed, QString(), this, answer);
}

void CompereWindow::saveFile(const QString &urlText)
{
    // Only the latest request is remembered. If B is asked for before A has arrived, A's result no
    // longer matches in onDownloadResult.
    m_pendingDownloadUrl = urlText;
    const QUrl url(urlText);
    if (url.isLocalFile()) {
        // Only the page's own files: the console's bundle and what the client itself keeps.
        const QString local = url.toLocalFile();
        QStringList allowed = m_webView->bundleDirs();
        allowed << AppPaths::appDataRoot();
        const bool inside = std::any_of(allowed.cbegin(), allowed.cend(),
                                        [&local](const QString &dir) { return KyWebGuard::isInsideDir(local, dir); });
        if (!inside) {
            logMessage("UI", 2, "%s refused a file outside the bundle, url=%s", "CompereWindow::saveFile",
                       logUrl(urlText).constData());
            return;
        }
        // The part after the last "/" is the proposed name, so an address ending in /y/a.xlsx
        // proposes a.xlsx. The page chose that text, hence the pass through safeFileName.
        const QString name = KyDownloadedFile::safeFileName(urlText.split(QLatin1Char('/')).last(), urlText);
        _askSavePath(QStringLiteral("%1/%2").arg(downloadDir(), name), [local](const QString &chosen) {
            if (chosen.isEmpty())
                return;
            // The flag is true for this copy, whose source belongs to the bundle or the client and
            // has to stay; onDownloadResult passes false for its rename.
            if (!KyDownloadedFile::replaceFile(local, chosen, true))
                logMessage("UI", 2, "%s copy failed, oldName=%s, newName=%s", "CompereWindow::saveFile",
                           local.toUtf8().constData(), chosen.toUtf8().constData());
        });
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        logMessage("UI", 2, "%s refused, url=%s", "CompereWindow::saveFile", logUrl(urlText).constData());
        return;
    }
    // The outcome arrives later in onDownloadResult. The address handed over is exactly the text
    // kept in m_pendingDownloadUrl, since the match there is by equality.
    PyxaSdkAdaptor::getInstance()->downloadFile(urlText, AppPaths::consoleExportsDir());
}

void CompereWindow::onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result)
{
    const QString url = text(result.url);
    // The adaptor's signal is shared, for instance with the chat view, so results of downloads
    // this window did not ask for arrive here as well.
    if (m_pendingDownloadUrl.isEmpty() || url != m_pendingDownloadUrl)
        return;
    if (result.code != kDownloadFinished) {
        logMessage("UI", 2, "%s download failed, status=%d, url=%s", "CompereWindow::onDownloadResult", result.code,
                   logUrl(url).constData());
        return;
    }
    const QString downloaded = text(result.filePath);
    const QString suggested = unquoted(text(result.fileName));
    // The name sent with the file comes first, without its quotes. If it is empty, the end of the
    // address serves: /vote/sign/export gives "export".
    const QString name =
        KyDownloadedFile::safeFileName(suggested.isEmpty() ? url.split(QLatin1Char('/')).last() : suggested, url);
    _askSavePath(QStringLiteral("%1/%2").arg(downloadDir(), name), [downloaded](const QString &chosen) {
        // After a cancel the downloaded file is removed, so that it does not pile up in the
        // exports directory. The isFile test keeps an empty path or a directory away from
        // remove().
        if (chosen.isEmpty()) {
            if (QFileInfo(downloaded).isFile())
                QFile::remove(downloaded);
            return;
        }
        // The user chose the downloaded file itself: it is already in place, and there is nothing
        // to move.
        if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath())
            return;
        if (!KyDownloadedFile::replaceFile(downloaded, chosen, false))
            logMessage("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "CompereWindow::onDownloadResult",
                       downloaded.toUtf8().constData(), chosen.toUtf8().constData());
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Window state

void CompereWindow::onMaxButtonClicked()
{
    // Maximizing changes only the middle button's icon, while restoring sets all three again.
    if (isMaximized()) {
        KyFramelessWidget::showNormal();
        m_minimize->setIcon(QStringLiteral(":/res/meeting/title_min.png"));
        m_maximize->setIcon(QLatin1String(kMaxImage));
        m_close->setIcon(QStringLiteral(":/res/meeting/title_close.png"));
    } else {
        KyFramelessWidget::showMaximized();
        m_maximize->setIcon(QLatin1String(kNormalImage));
    }
}

// Called on window state changes, so the icon also follows those that did not come from the
// button, such as one made by the window system.
void CompereWindow::_updateMaxImage()
{
    m_maximize->setIcon(QLatin1String(isMaximized() ? kNormalImage : kMaxImage));
}

void CompereWindow::setMinSize(float width, float height)
{
    // The casts drop fractions: 960.7 becomes 960.
    setMinimumSize(static_cast<int>(width), static_cast<int>(height));
}

// Hides the window instead of closing it: closeEvent does not run, the view is kept, and
// loadCompere can show the console again.
void CompereWindow::closeAction()
{
    logMessage("UI", 2, "line: %d, func: %s", kCloseActionLine, "CompereWindow::closeAction");
    // Done before hiding, so that the console next appears at its normal size.
    if (isMaximized())
        onMaxButtonClicked();
    // Forgets a load still under way, so the next loadCompere loads at once instead of queueing
    // behind it.
    m_loading = false;
    m_queuedUrl.clear();
    hide();
}

void CompereWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        _updateMaxImage();
    BaseFramelessWidget::changeEvent(event);
}

void CompereWindow::closeEvent(QCloseEvent *event)
{
    logMessage("UI", 2, "%s", "CompereWindow::closeEvent");
    // Reached by a real close only; closeAction hides the window and leaves the view open.
    m_webView->close();
    BaseFramelessWidget::closeEvent(event);
}

void CompereWindow::showEvent(QShowEvent *event)
{
    PyxaSdkAdaptor::getInstance()->log("CompereWindow::showEvent");
    // A console that was dragged aside and then hidden comes back centred.
    moveToScreenCenter(nullptr);
    BaseFramelessWidget::showEvent(event);
}

#include "moc_comperewindow.cpp"
