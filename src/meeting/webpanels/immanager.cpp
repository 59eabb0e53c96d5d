#include "immanager.h"

#include "imbubbleview.h"
#include "imstatusmanager.h"
#include "jsonhelper.h"
#include "kycreateonce.h"
#include "kywebguard.h"
#include "kywebmodule.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "quickapplication.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {
const QString kMeetingId = QStringLiteral("meetingId");
constexpr int kToolBarMoreButton = 1;
const QLatin1String kOn("on");

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString str(const PyxaSDK::KyString &text)
{
    return QString::fromStdString(text.str());
}
} // namespace

IMManager *IMManager::getInstance()
{
    // Never deleted: a static owner would destroy the window after the application object.
    static QAtomicPointer<IMManager> instance;
    return kyCreateOnce(instance, [] { return new IMManager; });
}

IMManager::IMManager() : m_status(new IMStatusManager(this))
{
    qRegisterMetaType<KyChatMessage>("KyChatMessage");
    qRegisterMetaType<KyMK::KyMeetingBubbleTYPE>("KyMK::KyMeetingBubbleTYPE");
    qRegisterMetaType<PyxaSdkAdaptor::KyDownloadStatusInfo>("KyDownloadStatusInfo");
    qRegisterMetaType<PyxaSdkAdaptor::KyDownloadProgress>("KyDownloadProgress");
    connect(m_status, &IMStatusManager::sigIMUnreadCountDidChanged, this, &IMManager::onIMUnreadCountDidChanged);
    connect(m_status, &IMStatusManager::sigIMStatusDidChanged, this, &IMManager::onIMStatusDidChanged);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigIMPermissionDidChanged, this,
            &IMManager::onUpdatePermission);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult, this, &IMManager::onDownloadResult);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress, this, &IMManager::onDownloadProgress);
    for (const char *name : {"sigMeetingwindowMin", "sigMediaOnhold", "sigToolBarClickEvent",
                             "sigHandleMeetingWindowBubblePos", "sigMeetingwindowHideView"}) {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, name, -1);
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &IMManager::_onQuit);
}

bool IMManager::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

// ---------------------------------------------------------------------------------------------------------------------
// Parameters and loading

QString IMManager::buildIMUrl(const QVariant &meetingInfo) const
{
    if (meetingInfo.type() != QVariant::Map)
        return QString();
    const QVariantMap info = meetingInfo.toMap();
    const auto value = [&info](const char *key) { return info.value(QLatin1String(key)).toString(); };
    const QString url = value("url");
    if (url.isEmpty())
        return QString();
    QString locale = QCoreApplication::instance() ? qApp->property("language").toString() : QString();
    locale.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Every value is encoded: an "&" or "#" in a meeting id must not add items.
    QString address =
        QStringLiteral("%1&isHost=%2&id=%3&meetingNumber=%4&meetingId=%5&platform=windows&locale=%6"
                       "&isHold=%7&version=%8")
            .arg(url, encoded(value("isHost")), encoded(value("id")), encoded(value("meetingNumber")),
                 encoded(value("meetingId")), encoded(locale), encoded(value("isHold")), encoded(value("version")));
    const QString mpvc = value("mpvc");
    if (!mpvc.isEmpty())
        address += QStringLiteral("&mpvc=%1").arg(encoded(mpvc));
    return address;
}

void IMManager::setMeetingInfo(const QVariantMap &info)
{
    m_meetingInfo = info;
    if (m_loadPending)
        loadIM();
    if (info.value(kMeetingId) != QVariant(m_currentMeetingId))
        m_hasRecievedMessage = false;
    emit sigMeetingConfigChanged();
}

void IMManager::setMeetingWindow(QWidget *window, QWidget *keepClear)
{
    if (m_meetingWindow)
        return;
    m_meetingWindow = window;
    m_keepClear = keepClear;
    m_dockedOn = QRect();
    m_screenWatched = false;
}

void IMManager::setShareJoinMode(bool shareJoin)
{
    m_shareJoinMode = shareJoin;
}

int IMManager::loadIM()
{
    const int permission = imPermission();
    if (permission == 0)
        return 0;
    IMStatusEvent load{IMStatusManager::kLoad, buildIMUrl(m_meetingInfo)};
    if (m_meetingInfo.isEmpty() || load.text.isEmpty()) {
        m_loadPending = true;
        return permission;
    }
    m_hasRecievedMessage = false;
    m_loadPending = false;
    m_currentMeetingId = m_meetingInfo.value(kMeetingId).toString();
    if (!m_status->isLoaded() && imPermission() != 0) {
        m_status->handleEvent(load);
        _loadIM(load);
    }
    return permission;
}

void IMManager::_loadIM(const IMStatusEvent &event)
{
    logMessage("UI", 2, "%s url = %s", "IMManager::_loadIM", KyWebGuard::maskedUrl(event.text).toUtf8().constData());
    IMChatWindow *window = _chatWindow();
    window->loadChatUrl(event.text);
    if (m_status->isLoaded()) {
        window->setHold(m_onHold);
        if (m_onHold)
            hideIM();
    }
    emit sigIMLoadHost();
}

void IMManager::setHost(bool host)
{
    if (m_status->isLoaded() && _chat())
        _chat()->setHost(host);
}

// ---------------------------------------------------------------------------------------------------------------------
// Showing, hiding, unloading

void IMManager::_send(uint32_t code)
{
    if (m_status->isLoaded() || code == IMStatusManager::kLoad)
        m_status->handleEvent(IMStatusEvent{code, QString()});
}

void IMManager::showIM()
{
    if (!m_status->isLoaded())
        return;
    if (m_status->status() != Shown)
        _send(IMStatusManager::kShow);
    QWidget *window = _chatWindow()->widget();
    if (window->isMinimized()) {
        window->showNormal();
        window->activateWindow();
    } else {
        window->show();
    }
}

void IMManager::hideIM()
{
    if (!m_status->isLoaded())
        return;
    _send(IMStatusManager::kHide);
    if (m_chatWindow)
        m_chatWindow->hide();
}

void IMManager::toggleIM()
{
    if (m_status->status() == Shown)
        hideIM();
    else
        showIM();
}

void IMManager::loadAndToggleIM()
{
    if (m_status->status() == Shown) {
        hideIM();
        return;
    }
    loadIM();
    showIM();
}

void IMManager::closeIM()
{
    _send(IMStatusManager::kClose);
    m_loadPending = false;
    m_currentMeetingId.clear();
    m_hasRecievedMessage = false;
    IMChatWindow *chat = _chat();
    if (!chat)
        return;
    QWidget *window = m_chatWindow;
    m_chatWindow = nullptr;
    m_chat = nullptr;
    // The window's own reports of this close are not the user's.
    window->disconnect(this);
    // The window closes once its page has told the service (bounded) and then deletes itself. Without a running
    // event loop (shut-down) it closes at once and a deferred deletion would never run.
    if (QThread::currentThread()->loopLevel() > 0) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->close();
    } else {
        chat->closeNow();
        delete window;
    }
}

void IMManager::reset()
{
    cancelAllDownloads();
    m_downloads.clear();
    if (m_saveDialog)
        delete m_saveDialog.data();
    m_meetingInfo.clear();
    m_meetingWindow = nullptr;
    m_keepClear = nullptr;
    m_screenWatched = false;
    m_currentMeetingId.clear();
    m_hasRecievedMessage = false;
    m_permission = Permission();
    closeBubble();
    closeIM();
}

void IMManager::_onQuit()
{
    closeBubble();
    closeIM();
}

// ---------------------------------------------------------------------------------------------------------------------
// The chat window

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<IMChatWindow::Maker>, chatWindowSeam, ("IMChatWindow::Maker"))

void IMManager::setChatWindowMaker(IMChatWindow::Maker maker)
{
    chatWindowSeam->set(std::move(maker));
}

IMChatWindow *IMManager::_chat() const
{
    return m_chatWindow ? m_chat : nullptr;
}

IMChatWindow *IMManager::_chatWindow()
{
    if (!m_chatWindow) {
        m_windowCreated = true;
        m_chat = chatWindowSeam->get()(this);
        m_chatWindow = m_chat->widget();
        // Registered once the browser has started, so it runs before the browser's own clean-up at exit (a test
        // ends without aboutToQuit).
        static bool registered = false;
        if (!registered) {
            registered = true;
            qAddPostRoutine([] { getInstance()->_onQuit(); });
        }
    }
    // The meeting window's native window may appear after it was handed over.
    if (m_meetingWindow && !m_screenWatched && m_meetingWindow->windowHandle()) {
        m_screenWatched = true;
        connect(m_meetingWindow->windowHandle(), &QWindow::screenChanged, this, [this] { m_screenChanged = true; });
    }
    // Docked when it is made, when the meeting window went to another screen, and when it opens again after the
    // meeting window moved; an open chat window, or one the person moved while the meeting window stayed, stays.
    const bool meetingMoved =
        m_meetingWindow && !m_chatWindow->isVisible() && KyWindowHelpers::globalFrame(m_meetingWindow) != m_dockedOn;
    // The chat belongs to the meeting window (kept above it, no task-bar entry, floating on a tiling desktop).
    if (m_meetingWindow)
        KyWindowHelpers::setOwner(m_chatWindow, m_meetingWindow);
    if (m_meetingWindow && (m_screenChanged || m_windowCreated || meetingMoved)) {
        m_screenChanged = false;
        m_windowCreated = false;
        KyWindowHelpers::dockBesideOwner(m_chatWindow, m_meetingWindow, m_keepClear);
        m_dockedOn = KyWindowHelpers::globalFrame(m_meetingWindow);
    }
    return m_chat;
}

QWidget *IMManager::meetingWindow() const
{
    return m_meetingWindow;
}

QWidget *IMManager::chatWindow() const
{
    return m_chatWindow;
}

IMBubbleView *IMManager::bubble() const
{
    return m_bubble;
}

void IMManager::onIMWindowDidClosed()
{
    hideIM();
}

void IMManager::onIMWindowDidHide()
{
    _send(IMStatusManager::kMinimize);
}

void IMManager::onIMWindowDidDeminiaturize()
{
    showIM();
}

// ---------------------------------------------------------------------------------------------------------------------
// Status and unread count

int IMManager::imStatus() const
{
    return m_status->status();
}

int IMManager::unreadCount() const
{
    return m_status->unreadCount();
}

void IMManager::onIMUnreadCountDidChanged()
{
    _publishUnread();
}

void IMManager::onIMStatusDidChanged()
{
    _publishUnread();
}

void IMManager::_publishUnread()
{
    QuickApplication::publishEvent("sigIMUnreadCountDidChanged", Qt::AutoConnection, m_status->unreadCount());
}

// ---------------------------------------------------------------------------------------------------------------------
// Permission

int IMManager::imPermission() const
{
    if (m_permission.meetingId != m_meetingInfo.value(kMeetingId).toString())
        return 2;
    return m_permission.firstChatSwitch == kOn || m_permission.secondChatSwitch == kOn ? 1 : 0;
}

bool IMManager::enableWaiterChatToHost() const
{
    const int permission = imPermission();
    logMessage("UI", 2, "%s hasRecievedMessage:%d waiterChatToHost:%s enableIM:%d", "IMManager::enableWaiterChatToHost",
               int(m_hasRecievedMessage), m_permission.waitingRoomChatSwitch.toUtf8().constData(), permission);
    if (m_hasRecievedMessage)
        return true;
    if (m_permission.meetingId != m_meetingInfo.value(kMeetingId).toString())
        return false;
    return m_permission.waitingRoomChatSwitch == kOn && permission != 0;
}

void IMManager::onUpdatePermission(PyxaSdkAdaptor::KyIMPermission permission)
{
    const Permission next{str(permission.firstChatSwitch), str(permission.meetingId), str(permission.secondChatSwitch),
                          str(permission.waitingRoomChatSwitch)};
    if (next == m_permission)
        return;
    const Permission old = m_permission;
    m_permission = next;
    QVariantMap userInfo;
    if (imPermission() != 0) {
        if (old.meetingId != next.meetingId || old.firstChatSwitch != next.firstChatSwitch ||
            old.secondChatSwitch != next.secondChatSwitch)
            loadIM();
    } else {
        if (m_status->status() == Shown)
            userInfo.insert(QStringLiteral("flag"), QStringLiteral("show"));
        closeIM();
    }
    QuickApplication::publishEvent("sigIMPermissionDidChanged", Qt::AutoConnection, userInfo);
}

// ---------------------------------------------------------------------------------------------------------------------
// Messages from the page

KyChatMessage IMManager::parseChatMessage(const QString &json)
{
    const QVariantMap map = JsonHelper::parse(json).toMap();
    KyChatMessage message;
    message.sequence = map.value(QStringLiteral("sequence")).toInt();
    message.msgType = map.value(QStringLiteral("msgType")).toInt();
    message.msgId = map.value(QStringLiteral("msgId")).toString();
    message.from = map.value(QStringLiteral("from")).toString();
    message.to = map.value(QStringLiteral("to")).toString();
    message.fromName = map.value(QStringLiteral("fromName")).toString();
    message.toName = map.value(QStringLiteral("toName")).toString();
    message.sendtime = map.value(QStringLiteral("sendtime")).toULongLong();
    message.content = map.value(QStringLiteral("content")).toString();
    message.chatType = map.value(QStringLiteral("chatType")).toInt();
    message.withdraw = map.value(QStringLiteral("withdraw")).toInt();
    return message;
}

void IMManager::onMessageFromH5(QString msg)
{
    m_hasRecievedMessage = true;
    m_status->increaseUnread();
    _handleIncomingMessage(parseChatMessage(msg));
}

void IMManager::onWithdrawMsg(QString msg)
{
    m_status->decreaseUnread();
    _handleIncomingMessage(parseChatMessage(msg));
}

void IMManager::_handleIncomingMessage(const KyChatMessage &message)
{
    if (m_status->status() == Shown)
        return;
    _publishUnread();
    if (!m_shareJoinMode && !m_onHold && !m_meetingWindowMinimized)
        QuickApplication::publishEvent("sigHandleShowIMBubbleView", Qt::AutoConnection, true);
    m_lastMessage = message;
    if (m_bubble)
        updateBubble(message);
}

// The page's attachment requests and the downloads behind them are in immanager_files.cpp.

// ---------------------------------------------------------------------------------------------------------------------
// Named events of the meeting window

void IMManager::on_sigMeetingwindowMin(bool min)
{
    m_meetingWindowMinimized = min;
}

void IMManager::on_sigMediaOnhold(bool isOnHold)
{
    m_onHold = isOnHold;
    if (!m_status->isLoaded())
        return;
    if (_chat())
        _chat()->setHold(isOnHold);
    if (isOnHold)
        hideIM();
}

void IMManager::on_sigToolBarClickEvent(int type)
{
    if (type == kToolBarMoreButton)
        closeBubble();
}

void IMManager::on_sigHandleMeetingWindowBubblePos(QPoint point, KyMK::KyMeetingBubbleTYPE bubbleName)
{
    if (bubbleName != KyMK::KyMeetingBubbleTYPE_IM || !m_bubble)
        return;
    m_bubble->move(point.x(), point.y() - m_bubble->height());
    m_bubble->raise();
}

void IMManager::on_sigMeetingwindowHideView(bool)
{
    closeBubble();
}

// ---------------------------------------------------------------------------------------------------------------------
// Preview bubble

void IMManager::showBubble(QWidget *parent, const QPoint &anchor, bool)
{
    if (!m_bubble) {
        if (!parent)
            return;
        m_bubble = new IMBubbleView(parent);
        connect(m_bubble, &IMBubbleView::clicked, this, &IMManager::_onBubbleClicked);
    }
    if (m_status->status() == Shown)
        return;
    updateBubble(m_lastMessage);
    m_bubble->show();
    m_bubble->raise();
    // The bubble sits on the anchor (the tool bar's top edge): centred on it, half of it was behind the bar.
    m_bubble->move(anchor.x(), anchor.y() - m_bubble->height());
    if (m_bubbleTimer) {
        m_bubbleTimer->stop();
        delete m_bubbleTimer;
    }
    m_bubbleTimer = new QTimer(this);
    m_bubbleTimer->setSingleShot(true);
    connect(m_bubbleTimer, &QTimer::timeout, this, &IMManager::closeBubble);
    m_bubbleTimer->start(kBubbleTimeoutMs);
}

void IMManager::updateBubble(const KyChatMessage &message)
{
    if (!m_bubble)
        return;
    m_bubble->setName(message.fromName);
    QString description = message.chatType != 0 ? tr("对你说：") : tr("对所有人说：");
    if (message.withdraw != 0)
        description = tr("撤回了一条消息");
    m_bubble->setDescription(description);

    QString content = message.content;
    switch (message.msgType) {
    case 1:
        content = QStringLiteral("[%1]").arg(tr("图片"));
        break;
    case 2:
        content = QStringLiteral("[%1]").arg(tr("文件"));
        break;
    case 0:
        if (content.contains(QLatin1String("/:"))) {
            const QString emoticon = QStringLiteral("[表情]");
            for (const QString &code : IMBubbleView::emoticonCodes()) {
                if (!content.contains(QLatin1String("/:")))
                    break;
                content.replace(code, emoticon);
            }
        }
        break;
    default:
        break;
    }
    if (message.withdraw != 0)
        content.clear();
    const int cut = content.indexOf(QLatin1String("<br>"));
    if (cut >= 0)
        content = content.left(cut) + QStringLiteral("...");
    m_bubble->setContent(content);
}

void IMManager::closeBubble()
{
    if (!m_bubble)
        return;
    IMBubbleView *bubble = m_bubble;
    m_bubble = nullptr;
    bubble->close();
    bubble->deleteLater();
}

void IMManager::_onBubbleClicked()
{
    closeBubble();
    loadIM();
    showIM();
    _publishUnread();
}
