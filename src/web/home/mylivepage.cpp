/*
 * Shows the service's live list in a web view and turns what its pages ask for into windows,
 * signals and downloads. buildUrl puts the list's address together from the server configuration,
 * cloud switches, app name and language, and reload loads the result. Requests arrive as signals
 * from the page object, H5Manager and the console window; the handlers open the console or the
 * player, start a download, or pass the request on. The address made by onSetLiveManagerUrl is
 * kept and sent along with the next sigLiveStart, so the chat link has to come before the start
 * request.
 */
#include "mylivepage.h"

#include "apppaths.h"
#include "apputils.h"
#include "baselabel.h"
#include "h5manager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydownloadedfile.h"
#include "kyfilename.h"
#include "kynetworkdetector.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "liveplayerwideget.h"
#include "logmessage.h"
#include "myliveh5window.h"
#include "mylivewebenginepage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>

namespace {
constexpr int kModuleType = 6;
constexpr char kEntryKey[] = "liveList";
constexpr int kDownloadFinished = 2;
constexpr char kPlaybackPrefix[] = "zelvo-playback://pyxaaction/?m=";
constexpr char kInvitationFolder[] = "invitationcodes";

// One chooser shared by all instances, created on first use. While it is empty, onDownloadResult
// falls back to Qt's own save dialog.
MyLivePage::SaveFileChooser &saveFileChooser()
{
    static MyLivePage::SaveFileChooser chooser;
    return chooser;
}

// Takes the text by its length, so it need not end in a null character.
QString fromSdk(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.data, text.length);
}

QString uiLanguage()
{
    return BaseLabel::language();
}

// The last value of a query item (a repeated name: the last one counts); empty when absent.
QString lastValue(const QUrlQuery &query, const QString &name)
{
    const QStringList values = query.allQueryItemValues(name, QUrl::FullyDecoded);
    return values.isEmpty() ? QString() : values.last();
}
} // namespace

void MyLivePage::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

QString MyLivePage::invitationCodesDir()
{
    return AppPaths::appDataRoot() + QLatin1Char('/') + QLatin1String(kInvitationFolder);
}

// The address passed in is ignored, since reload builds its own. The constructor itself starts no
// load.
MyLivePage::MyLivePage(const QString &, QWidget *parent) : KyMyLivePage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MyLivePage"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // These are the switches buildUrl reads. Registration comes before the view is created, which
    // is why onCloudConfigChanged tests m_webView.
    KyCloudConfigPresenter::instance()->registerInterface(
        this, {QStringLiteral("showLiveRecord"), QStringLiteral("enableShareLive"), QStringLiteral("showContact")});

    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    m_page = new MyLiveWebEnginePage(m_webView);
    m_webView->setPage(m_page);
    grid->addWidget(m_webView, 0, 0);

    connect(m_page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &MyLivePage::onOpenMyLiveH5Window);
    connect(m_page, &MyLiveWebEnginePage::sigDownloadInvitationCodes, this, &MyLivePage::onDownloadInvitationCodes);
    connect(H5Manager::getInstance(), &H5Manager::sigLivePlayback, this, &MyLivePage::onMyLivePlayback);
    connect(m_webView, &KyWebView::sigLoadFinished, this, &MyLivePage::_onLoadFinished);
    // A retry builds the address again instead of repeating the failed one, so it picks up the
    // current configuration and language.
    connect(m_webView, &KyWebView::sigLoadFailedRefresh, this, &MyLivePage::reload);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult, this, &MyLivePage::onDownloadResult);
    qRegisterMetaType<PyxaSDK::KyDownloadStatusInfo>("KyDownloadStatusInfo");
}

MyLivePage::~MyLivePage()
{
    // Comes first, so that no configuration change is delivered to a page that is being torn down.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    // The console window was created without a parent, so Qt would not delete it along with this
    // page.
    if (m_h5Window)
        m_h5Window->deleteLater();
    // The player deletes itself on close, but only later from the event loop. The delete that
    // follows destroys it at once, and Qt drops the pending deferred deletion with the object.
    if (m_player) {
        m_player->close();
        delete m_player;
    }
}

QString MyLivePage::buildUrl() const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const PyxaSDK::KyServerConfig server = adaptor->serverConfig();
    QString url = QString::fromLatin1(server.myLiveUrl.data, server.myLiveUrl.length);
    // The configured address holds "zh-CN" as the place for the language. A UI language of "en_US"
    // is written as "en-US" and replaces each occurrence; an address without "zh-CN" stays
    // unchanged.
    url.replace(QLatin1String("zh-CN"), uiLanguage().replace(QLatin1Char('_'), QLatin1Char('-')));
    KyCloudConfigPresenter *cloud = KyCloudConfigPresenter::instance();
    if (adaptor->isCreationHidden())
        url += QLatin1String("&hideNewLive=true");
    // The switch has to be exactly "true" to show the entry; a missing or differently written
    // value hides it. The two switches below follow the same rule. Every item is appended with
    // "&", so the configured address must already contain a query.
    if (cloud->value(QStringLiteral("showLiveRecord")) != QLatin1String("true"))
        url += QLatin1String("&hideLiveRecord=true");
    const QString key = AppUtils::appName();
    // Two app names count as standard and add no key. Any other is percent-encoded, so that an "&"
    // in it becomes "%26" and does not start a new query item.
    if (key != QLatin1String("vantor") && key != QLatin1String("vantor-private"))
        url += QLatin1String("&customizedkey=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
    if (cloud->value(QStringLiteral("enableShareLive")) != QLatin1String("true"))
        url += QLatin1String("&hideLiveShare=true");
    if (cloud->value(QStringLiteral("showContact")) != QLatin1String("true"))
        url += QLatin1String("&hideContact=true");
    return url;
}

void MyLivePage::reload()
{
    _load(buildUrl());
}

void MyLivePage::_load(const QString &url)
{
    logMessage("UI", 2, "%s url:%s", "MyLivePage::load", KyWebGuard::maskedUrl(url).toUtf8().constData());
    m_webView->load(QUrl(url));
}

PyxaSDK::KyDynUpsModuleType MyLivePage::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString MyLivePage::entry(const QMap<QString, QVariant> &entryMap)
{
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString MyLivePage::extraQuery()
{
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    // The text starts with "&" because it continues an existing query.
    return QStringLiteral("&h=") + PyxaSdkAdaptor::getInstance()->liveDomainUrl() + QStringLiteral("&p=") +
           fromSdk(server.text11);
}

void MyLivePage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    // Of the three registered switches only this one reloads the page at once; the other two are
    // read again at the next reload.
    if (m_webView && changes.contains(QStringLiteral("showLiveRecord")))
        reload();
}

MyLiveH5Window *MyLivePage::liveH5Window()
{
    // Built on first use and again after closeH5Window or onSetLiveEnd has cleared the pointer.
    // The connections are made only here, so each window is connected once and no request is
    // handled twice.
    if (!m_h5Window) {
        m_h5Window = new MyLiveH5Window(nullptr);
        connect(m_h5Window.data(), &MyLiveH5Window::sigEnterMyLiveMeeting, this, &MyLivePage::onEnterMyLiveMeeting);
        connect(m_h5Window.data(), &MyLiveH5Window::sigSetLiveManagerUrl, this, &MyLivePage::onSetLiveManagerUrl);
        connect(m_h5Window.data(), &MyLiveH5Window::sigSetLiveEnd, this, &MyLivePage::onSetLiveEnd);
        connect(m_h5Window.data(), &MyLiveH5Window::sigMyLiveOpenMeetingControl, this,
                &MyLivePage::onMyLiveOpenMeetingControl);
    }
    return m_h5Window;
}

MyLiveH5Window *MyLivePage::existingH5Window() const
{
    return m_h5Window;
}

livePlayerWideget *MyLivePage::player() const
{
    return m_player;
}

void MyLivePage::closeH5Window()
{
    if (!m_h5Window)
        return;
    m_h5Window->close();
    m_h5Window->deleteLater();
    // Cleared at once although the window is deleted later, so a call to liveH5Window in between
    // builds a new window instead of returning the dying one.
    m_h5Window = nullptr;
}

void MyLivePage::onOpenMyLiveH5Window(QString requestUrl)
{
    // Tested before liveH5Window is called, so a refused address neither creates nor shows a
    // window. The log takes at most 512 characters of it.
    if (!MyLiveH5Window::isLoadable(QUrl(requestUrl))) {
        logMessage("UI", 2, "%s refused url = %s", "MyLivePage::onOpenMyLiveH5Window",
                   KyWebGuard::maskedUrl(requestUrl.left(512)).toUtf8().constData());
        return;
    }
    MyLiveH5Window *window = liveH5Window();
    window->setTitle(tr("直播"));
    window->show();
    window->loadUrl(requestUrl);
    // Makes _onLoadFinished keep the list visible even when a load is reported as failed.
    m_actionHandled = true;
}

void MyLivePage::onEnterMyLiveMeeting(QString requestUrl)
{
    const QUrlQuery query{QUrl(requestUrl)};
    const QString livingNo = lastValue(query, QStringLiteral("livingNo"));
    // Without a meeting number nothing is started.
    if (livingNo.isEmpty())
        return;
    // The live ID counts only for a start: "livingNo=5&action=start&liveId=9" sends 5 and 9, while
    // any other action sends 5 and an empty ID.
    const QString liveId = lastValue(query, QStringLiteral("action")) == QLatin1String("start")
                               ? lastValue(query, QStringLiteral("liveId"))
                               : QString();
    // The live meeting joins with the stored camera and microphone defaults.
    KyCache::instance()->set(true, KyCacheKeys::settingUseMicCameraMuteDefault());
    emit sigLiveStart(livingNo, liveId, m_liveManagerUrl);
    // Closed from code, not by the title bar's button, so sigSetLiveEnd is not sent and the
    // broadcast is not announced as over.
    liveH5Window()->close();
}

// Turns the console's chat link into the live-management address. A link ending in
// "/nop/live/chat?conferenceNumber=5&liveId=9" gives
// "/nop/live/liveManage?livingNo=5&action=start&liveId=9" plus the remaining items; a
// "/build/chat" link keeps its path. The item named "random" gets a number from 1000 to 9999 in
// its name, so repeated addresses usually differ.
void MyLivePage::onSetLiveManagerUrl(QString requestUrl)
{
    QString prefix = requestUrl.split(QLatin1Char('?')).first();
    const int chat = prefix.indexOf(QLatin1String("/nop/live/chat"));
    if (chat >= 0)
        prefix.replace(chat, int(qstrlen("/nop/live/chat")), QStringLiteral("/nop/live/liveManage"));
    const QUrlQuery query{QUrl(requestUrl)};
    // Takes the first value of a repeated name, unlike lastValue, and gives an empty string for a
    // missing one.
    auto item = [&query](const char *name) { return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };

    QString server = KyCache::instance()->getString(KyCacheKeys::serverConfigServerName());
    const bool privateBuild = AppUtils::isPrivateBuild();
    logMessage("UI", 2, "%s isPrivate = %d, prefix = %s, restServer = %s", "MyLivePage::onSetLiveManagerUrl",
               privateBuild ? 1 : 0, KyWebGuard::maskedUrl(prefix).toUtf8().constData(), server.toUtf8().constData());
    const bool hasScheme = server.contains(QLatin1String("http://")) || server.contains(QLatin1String("https://"));
    if (privateBuild) {
        const QString scheme = prefix.left(prefix.indexOf(QLatin1String("://")));
        if (!hasScheme)
            server = scheme + QLatin1String("://") + server;
        UIConfig *config = UIConfig::instance();
        const QString httpsPort = config->httpsPort.isEmpty() ? UIConfig::defaultHttpsPort() : config->httpsPort;
        const QString httpPort = config->httpPort.isEmpty() ? UIConfig::defaultHttpPort() : config->httpPort;
        if (QUrl(server).port() == -1)
            server += QLatin1Char(':') + httpsPort;
        // Only the port itself: a port such as 8443 merely contains the HTTPS port's digits.
        if (scheme == QLatin1String("http"))
            server.replace(
                QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(httpsPort) + QLatin1String("(?=/|$)")),
                QLatin1Char(':') + httpPort);
    } else {
        if (!hasScheme)
            server.prepend(QLatin1String("https://"));
        // Changes every "zone" in the server address, so a host beginning with "zone1" then begins
        // with "cloud1".
        server.replace(QLatin1String("zone"), QLatin1String("cloud"));
    }

    // One concatenation: values may hold percent escapes that a chain of arg() would take for placeholders.
    const QString url = prefix + QLatin1String("?livingNo=") + item("conferenceNumber") +
                        QLatin1String("&action=start&liveId=") + item("liveId") + QLatin1String("&version=") +
                        item("version") + QLatin1String("&customizedkey=&userInEnterprise=") +
                        item("userInEnterprise") + QLatin1String("&securityKey=") +
                        PyxaSdkAdaptor::getInstance()->getSecurityKey() + QLatin1String("&random") +
                        QString::number(std::rand() % 9000 + 1000) + QLatin1String("=1&locale=") + uiLanguage() +
                        QLatin1String("&h=") + server;
    // The address contains the security key, so it goes to the log only in masked form.
    logMessage("UI", 2, "%s liveManagerUrl = %s", "MyLivePage::onSetLiveManagerUrl",
               KyWebGuard::maskedUrl(url).toUtf8().constData());
    m_liveManagerUrl = url;
    emit sigSetLiveManagerUrl(url);
}

void MyLivePage::onSetLiveEnd()
{
    // This runs inside the click handler of the window's own close button, so the window must not
    // be destroyed on the spot; deleteLater waits until that handler has returned.
    if (m_h5Window)
        m_h5Window->deleteLater();
    m_h5Window = nullptr;
    emit sigSSetLiveEnd();
}

void MyLivePage::onMyLiveOpenMeetingControl(QString requestUrl)
{
    emit sigMyLiveOpenMeetingControl(requestUrl);
}

void MyLivePage::onMyLivePlayback(QString requestUrl)
{
    const int at = requestUrl.indexOf(QLatin1String(kPlaybackPrefix));
    if (at < 0)
        return;
    // Takes all that follows the prefix as the recording's address. Reading "m" as a query item
    // would cut an address such as "X?a=1&b=2" at its "&".
    const QString media = requestUrl.mid(at + int(qstrlen(kPlaybackPrefix)));
    // A page names the recording: only a service page opens the player.
    if (!KyWebGuard::isServicePage(QUrl(media))) {
        logMessage("UI", 2, "%s refused url = %s", "MyLivePage::onMyLivePlayback",
                   KyWebGuard::maskedUrl(media.left(512)).toUtf8().constData());
        return;
    }
    // A player that is still open is reused for the next recording.
    if (!m_player)
        m_player = new livePlayerWideget(nullptr);
    m_player->loadUrl(media);
    m_player->moveToScreenCenter(nullptr);
    m_player->show();
    m_player->raise();
}

void MyLivePage::onDownloadInvitationCodes(QString url)
{
    // Stored before the download starts, so that its result can be recognised. A second request
    // replaces the first, whose result is then ignored.
    m_invitationUrl = url;
    // A folder of their own: the page chooses the file name, which must not land on the client's own files.
    const QString dir = invitationCodesDir();
    QDir().mkpath(dir);
    PyxaSdkAdaptor::getInstance()->downloadFile(url, dir);
    m_actionHandled = true;
}

void MyLivePage::onDownloadResult(PyxaSDK::KyDownloadStatusInfo result)
{
    const QString source = fromSdk(result.url);
    // The adaptor's signal is not tied to this page's request, so only a result with the
    // remembered address is handled.
    if (m_invitationUrl.isEmpty() || source != m_invitationUrl)
        return;
    if (result.code != kDownloadFinished) {
        logMessage("UI", 2, "%s download failed, status=%d, url=%s", "MyLivePage::onDownloadResult", result.code,
                   KyWebGuard::maskedUrl(source).toUtf8().constData());
        return;
    }
    // The path is read in the system's local encoding, whereas the address and file name are read
    // as UTF-8.
    const QString cachePath = QString::fromLocal8Bit(result.filePath.data, result.filePath.length);
    // Only the name of the page's file, without the quotes the service may put around it and without folders of
    // its choosing, made safe as every outside name is.
    const QString name = KyDownloadedFile::safeFileName(fromSdk(result.fileName), source);
    const QString proposed = KyFileName::pathInside(AppPaths::downloadDir(), name);
    const SaveFileChooser chooser = saveFileChooser();
    const QString caption = tr("保存文件");
    const QString filter = tr("Text file(*.txt);");
    const QString chosen = chooser ? chooser(this, caption, proposed, filter)
                                   : QFileDialog::getSaveFileName(this, caption, proposed, filter, nullptr,
                                                                  QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // An empty choice means the dialog was cancelled; the downloaded copy is then of no further
    // use and is removed.
    if (chosen.isEmpty()) {
        if (QFileInfo(cachePath).isFile())
            QFile::remove(cachePath);
        return;
    }
    // The download already lies where the user wants it. Without this return, the removal below
    // would delete the only copy.
    if (chosen == cachePath)
        return;
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    if (QFileInfo::exists(chosen))
        QFile::remove(chosen);
    if (!QFile::rename(cachePath, chosen)) {
        logMessage("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "MyLivePage::onDownloadResult",
                   cachePath.toUtf8().constData(), chosen.toUtf8().constData());
    }
}

void MyLivePage::_onLoadFinished(bool ok)
{
    const QString current = m_webView->url().toString();
    const bool online = KyNetworkDetector::getInstance()->isOnline();
    if (!ok) {
        logMessage("UI", 2, "MyLivePage loadFinished isOk=%d, url=%s, inOnline=%d", 0,
                   KyWebGuard::maskedUrl(current).toUtf8().constData(), online ? 1 : 0);
    }
    // The playback and introduction routes count as reachable whenever the network is up, even if
    // the load was reported as failed.
    const bool reachable =
        (current.contains(QLatin1String("#/LivePlayBack")) || current.contains(QLatin1String("#/LiveIntroduce"))) &&
        online;
    // The view is hidden only when the load failed, no request has been handled and the route is
    // not reachable. A failed load of "#/LivePlayBack" therefore stays visible online and is
    // hidden offline.
    if (reachable || m_actionHandled || ok) {
        m_webView->show();
        m_webView->hideLoadFailView();
    } else {
        m_webView->hide();
    }
}

void MyLivePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_h5Window)
            m_h5Window->setTitle(tr("直播"));
        // The language is part of the address, so the list has to be loaded again to change it.
        reload();
    }
    BasePagerWidget::changeEvent(event);
}

void MyLivePage::closeEvent(QCloseEvent *event)
{
    // The console is a top-level window without a parent and would stay open when this page
    // closes.
    if (m_h5Window)
        m_h5Window->close();
    BasePagerWidget::closeEvent(event);
}

void MyLivePage::showEvent(QShowEvent *event)
{
    logMessage("UI", 2, "%s windowflag: %d ", "MyLivePage::showEvent", static_cast<int>(windowFlags()));
    BasePagerWidget::showEvent(event);
}

#include "moc_mylivepage.cpp"
