/*
 * Builds a frameless chat window around one web view and relays between its page and the client:
 * page reports arrive as signals of the view and leave as the window's own, while hold, host and
 * download states go down to the page. An orderly close takes two passes: the first close event is
 * refused while the page ends its connection, and the page's answer or a timer then closes the
 * window for good. The close button in the title bar only hides the window, so the page stays
 * loaded. Hold and host are remembered here because a freshly loaded page has to be told both.
 */
#include "imwindow.h"

#include "imagebutton.h"
#include "imwebview.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kMaxImage[] = ":/res/meeting/meeting_max.png";
const char kNormalImage[] = ":/res/meeting/ic_meeting_over.png";

ImageButton *titleButton(QWidget *parent, const char *name, const char *image)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIconSize(QSize(12, 12));
    button->setIcon(QLatin1String(image));
    button->setText(QString());
    return button;
}
} // namespace

IMWindow::IMWindow(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("IMWindow"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    grid->addWidget(container, 0, 0);
    auto *column = new QVBoxLayout(container);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto *topBar = new QWidget(container);
    topBar->setObjectName(QStringLiteral("widget_topbar"));
    topBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    topBar->setMinimumSize(0, 0);
    auto *titleRow = new QHBoxLayout(topBar);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_title = new QLabel(topBar);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setLineWidth(0);
    m_title->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_title);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    // Only the right margin is cleared, so that the close button reaches the window's edge; the
    // other three keep the style's defaults.
    QMargins margins = buttons->contentsMargins();
    margins.setRight(0);
    buttons->setContentsMargins(margins);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *minimize = titleButton(topBar, "bt_min", ":/res/meeting/title_min.png");
    m_max = titleButton(topBar, "bt_max", kMaxImage);
    auto *close = titleButton(topBar, "bt_close", ":/res/meeting/title_close.png");
    buttons->addWidget(minimize);
    buttons->addWidget(m_max);
    buttons->addWidget(close);
    titleRow->addLayout(buttons);

    auto *viewArea = new QWidget(container);
    viewArea->setObjectName(QStringLiteral("widget_webview"));
    auto *viewGrid = new QGridLayout(viewArea);
    viewGrid->setObjectName(QStringLiteral("gridLayout_2"));
    viewGrid->setSpacing(0);
    viewGrid->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 to 20: at the initial height of 580 the bar gets about 27 pixels and the page the
    // rest, unless the bar's contents need more.
    column->addWidget(topBar, 1);
    column->addWidget(viewArea, 20);

    resize(360, 580);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_imwindow.qss")));
    setWindowTitle(tr("聊天"));
    setTitleBar(topBar, true);

    m_view = new IMWebView(this);
    m_view->ignoreFailDisplay(true);
    connect(m_view, &QWebEngineView::loadFinished, this, &IMWindow::_onLoadFinished);
    connect(m_view, &IMWebView::sigMessageFromH5, this, &IMWindow::onMessageFromH5);
    connect(m_view, &IMWebView::sigWithdrawMsg, this, &IMWindow::onWithdrawMsg);
    connect(m_view, &IMWebView::sigIMFileSaveAs, this, &IMWindow::onIMFileSaveAs);
    connect(m_view, &IMWebView::sigIMFileOpen, this, &IMWindow::onIMFileOpen);
    connect(m_view, &IMWebView::sigIMFileCancelDownload, this, &IMWindow::onIMFileCancelDownload);
    viewGrid->addWidget(m_view, 0, 0);

    connect(minimize, &QPushButton::clicked, this, &IMWindow::showMinimized);
    connect(close, &QPushButton::clicked, this, [this] {
        // 2 marks the window as put away by the user, which keeps onWindowStateChanged from
        // reporting it as restored; the next showEvent sets 1 again.
        m_openFlag = 2;
        hide();
    });
    connect(m_max, &QPushButton::clicked, this, &IMWindow::onMaxOrNormal);
}

void IMWindow::loadChatUrl(const QString &url)
{
    m_view->loadChatUrl(url);
}

void IMWindow::setHold(bool hold)
{
    // A repeated value does not reach the page again. A value set before the page has loaded is
    // not lost, since _onLoadFinished sends the stored one.
    if (int(hold) == m_hold)
        return;
    m_hold = int(hold);
    m_view->onHold(hold);
}

void IMWindow::setHost(bool host)
{
    if (int(host) == m_host)
        return;
    m_host = int(host);
    m_view->isHost(host);
}

void IMWindow::imFileDownloadProgress(const QString &msgId, double progress)
{
    m_view->imFileDownloadProgress(msgId, progress);
}

void IMWindow::imFileDownloadStatus(const QString &msgId, int status)
{
    m_view->imFileDownloadStatus(msgId, status);
}

void IMWindow::onMessageFromH5(QString msg)
{
    emit sigMessageFromH5(msg);
}

void IMWindow::onWithdrawMsg(QString msg)
{
    emit sigWithdrawMsg(msg);
}

void IMWindow::onIMFileSaveAs(QString msg)
{
    emit sigIMFileSaveAs(msg);
}

void IMWindow::onIMFileOpen(QString msg)
{
    emit sigIMFileOpen(msg);
}

void IMWindow::onIMFileCancelDownload(QString msg)
{
    emit sigIMFileCancelDownload(msg);
}

void IMWindow::onMaxOrNormal()
{
    // The state is read before it is changed, and the icon afterwards stands for what the next
    // click will do.
    if (isMaximized()) {
        showNormal();
        m_max->setIcon(QLatin1String(kMaxImage));
    } else {
        showMaximized();
        m_max->setIcon(QLatin1String(kNormalImage));
    }
}

// In the first pass the event is ignored and the page is asked; in the second, started by
// _finishClose, the view is closed, the base class handles the event and the signal goes out.
// closeNow() goes straight to the second pass.
void IMWindow::closeEvent(QCloseEvent *event)
{
    if (!m_pageAnsweredClose && !m_closeNow) {
        event->ignore();
        // More close events during the wait are ignored too, but they neither ask the page again
        // nor start a second timer.
        if (!m_closeRequested) {
            m_closeRequested = true;
            // The page also answers (with nothing) when it is destroyed, which can happen while this window is
            // being destroyed: the flag tells that apart before the pointer is looked at.
            const QPointer<IMWindow> self(this);
            // The callback owns a share of the flag, so it can still read it after the window's
            // memory is gone.
            const std::shared_ptr<bool> alive = m_alive;
            m_view->closeConnection([self, alive] {
                if (*alive && self)
                    self->_finishClose();
            });
            // Covers a page that does not answer in time. The window is the timer's context, so
            // nothing fires once it is destroyed.
            QTimer::singleShot(kCloseWaitMs, this, &IMWindow::_finishClose);
        }
        return;
    }
    // With the page's part done, the qualified name calls QWidget's plain close and passes over
    // any close of the view class; on the immediate path the view's own close runs instead.
    if (m_pageAnsweredClose)
        m_view->QWidget::close();
    else
        m_view->close();
    BaseFramelessWidget::closeEvent(event);
    emit sigIMWindowDidClosed();
}

IMWindow::~IMWindow()
{
    *m_alive = false;
}

void IMWindow::closeNow()
{
    // Set before close(), because closeEvent runs inside that call and reads it.
    m_closeNow = true;
    close();
}

void IMWindow::_finishClose()
{
    // The page's answer and the timer both end here. Whichever comes first clears the flag, and
    // the later one returns without closing again.
    if (!m_closeRequested)
        return;
    m_closeRequested = false;
    // Must be set before close(), or closeEvent would refuse the event and ask the page once more.
    m_pageAnsweredClose = true;
    close();
}

void IMWindow::hideEvent(QHideEvent *event)
{
    BaseFramelessWidget::hideEvent(event);
    emit sigIMWindowDidHide();
}

void IMWindow::showEvent(QShowEvent *event)
{
    m_openFlag = 1;
    // A window that is shown again starts afresh: its next close has to ask the page again.
    m_pageAnsweredClose = false;
    BaseFramelessWidget::showEvent(event);
    m_title->setText(tr("聊天"));
}

void IMWindow::changeEvent(QEvent *event)
{
    // Translated texts are plain copies, so they are fetched again when the language changes.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("聊天"));
        m_title->setText(tr("聊天"));
    }
    BaseFramelessWidget::changeEvent(event);
}

void IMWindow::onWindowStateChanged(QFlags<Qt::WindowState> states)
{
    BaseFramelessWidget::onWindowStateChanged(states);
    // Each state change that leaves an open window not minimized is reported, so going from normal
    // to maximized counts as well as coming back from the task bar.
    if (!(windowState() & Qt::WindowMinimized) && m_openFlag == 1)
        emit sigIMWindowDidDeminiaturize();
}

// Any result: the page that just loaded learns both flags.
void IMWindow::_onLoadFinished()
{
    // Tested with > 0, so a negative value also reaches the page as off.
    m_view->onHold(m_hold > 0);
    m_view->isHost(m_host > 0);
}

#include "moc_imwindow.cpp"
