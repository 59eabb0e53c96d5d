// The home window's browser pages are made and connected here, with the browser's classes.
#include "homewidget.h"

#include "addressbookpage.h"
#include "folderpage.h"
#include "mylivepage.h"
#include "mymeetingspage.h"
#include "noticecenterweb.h"
#include "pyxasdkadaptor.h"
#include "ui_homewidget.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr int kAnnouncementWidth = 420;
// A closed message detail window goes a while later.
constexpr int kDetailDeleteDelayMs = 2000;
} // namespace

// m_noticeCenter stands as the guard for all three windows: they are made together on the first
// call, and later calls return at once. Each starts hidden and has the home window as its parent,
// which deletes them.
void HomeWidget::_makeNoticeWindows()
{
    if (m_noticeCenter)
        return;
    m_noticeCenter = new NoticeCenterWeb(this);
    m_noticeCenter->setObjectName(QStringLiteral("home_noticeCenter"));
    m_noticeCenter->hideLoadingView();
    m_noticeCenter->hide();
    m_announcement = new NoticeCenterWeb(this);
    m_announcement->setObjectName(QStringLiteral("home_announcement"));
    // Only the width is settled here; the height starts at zero.
    m_announcement->resize(kAnnouncementWidth, 0);
    m_announcement->loadNotice(tr("公告"), NoticeCenterWeb::NoticeAnnouncement);
    m_announcement->hide();
    m_spareNotice = new NoticeCenterWeb(this);
    m_spareNotice->setObjectName(QStringLiteral("home_spareNotice"));
    m_spareNotice->hide();
    // Page messages are taken from the notice centre and the announcement only. m_spareNotice is
    // wired for closing and nothing else.
    connect(m_noticeCenter, &NoticeCenterWeb::onReceiveH5Msg, this, &HomeWidget::onNoticeH5Message);
    connect(m_announcement, &NoticeCenterWeb::onReceiveH5Msg, this, &HomeWidget::onNoticeH5Message);
    // The window is both sender and receiver, so a close request hides it and keeps it for the
    // next use.
    for (NoticeCenterWeb *window : {m_noticeCenter, m_announcement, m_spareNotice})
        connect(window, &NoticeCenterWeb::sigCloseAction, window, &QWidget::hide);
}

void HomeWidget::_makeAddressBookPage()
{
    if (m_addressBookPage)
        return;
    // The address is read from the server configuration once, at creation, so the configuration
    // must be in place before the first call. fromUtf8 copies the bytes, so nothing points into
    // the configuration afterwards.
    m_addressBookPage = new AddressBookPage(
        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().addressBookUrl.c_str()), ui->outpage2);
    ui->gridLayout_4->addWidget(m_addressBookPage);
    connect(m_addressBookPage, &AddressBookPage::sigLoadFinished, this, &HomeWidget::_borderWhenEnterprise);
    connect(m_addressBookPage, &AddressBookPage::sigMeetingStart, this, &HomeWidget::onAddressMeeting);
    connect(m_addressBookPage, &AddressBookPage::sigCompereStart, this, &HomeWidget::onCompereStart);
}

void HomeWidget::_makeFolderPage()
{
    if (m_folderPage)
        return;
    m_folderPage = new FolderPage(
        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().cloudFolderUrl.c_str()), ui->outpage3);
    ui->gridLayout_6->addWidget(m_folderPage);
    connect(m_folderPage, &FolderPage::sigLoadFinished, this, &HomeWidget::_borderWhenEnterprise);
}

void HomeWidget::_borderWhenEnterprise()
{
    if (!PyxaSdkAdaptor::getInstance()->enterpriseId().isEmpty())
        _setPaddingBorder(true);
}

// Returns the one page, making it on the first call. It is made without a parent, so no Qt parent
// deletes it until it is placed in one.
MyMeetingsPage *HomeWidget::_makeMyMeetingsPage()
{
    if (m_myMeetingsPage)
        return m_myMeetingsPage;
    m_myMeetingsPage = new MyMeetingsPage(nullptr);
    connect(m_myMeetingsPage, &MyMeetingsPage::sigMeetingStart, this, &HomeWidget::onStartMyMeeting);
    connect(m_myMeetingsPage, &MyMeetingsPage::sigCompereStart, this, &HomeWidget::onCompereStart);
    // The page loads nothing by itself: its first show loads the list.
    m_myMeetingsPage->reload();
    return m_myMeetingsPage;
}

MyLivePage *HomeWidget::_makeMyLivePage()
{
    if (m_myLivePage)
        return m_myLivePage;
    m_myLivePage =
        new MyLivePage(QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().myLiveUrl.c_str()), nullptr);
    connect(m_myLivePage, &MyLivePage::sigLiveStart, this, &HomeWidget::onStartMeetingFromMyLive);
    // The receiver is the home window, so this signal hides the whole window and not just the live
    // page.
    connect(m_myLivePage, &MyLivePage::sigSetLiveManagerUrl, this, &QWidget::hide);
    // The end of a live session runs both clean-ups in this order, the meeting's first, with an
    // empty string as its argument.
    connect(m_myLivePage, &MyLivePage::sigSSetLiveEnd, this, [this] {
        onMeetingEnd(QString());
        onLiveEnd();
    });
    connect(m_myLivePage, &MyLivePage::sigMyLiveOpenMeetingControl, this, &HomeWidget::onMyLiveOpenMeetingControl);
    m_myLivePage->reload();
    return m_myLivePage;
}

void HomeWidget::_closeNoticeDetailOnAction(NoticeCenterWeb *detail)
{
    // The guarded pointer turns null if the window is deleted elsewhere. It is tested on the close
    // signal and again when the timer fires, because the window can vanish in the two seconds
    // between.
    const QPointer<NoticeCenterWeb> window(detail);
    connect(detail, &NoticeCenterWeb::sigCloseAction, this, [this, window] {
        if (!window)
            return;
        window->close();
        QTimer::singleShot(kDetailDeleteDelayMs, this, [window] {
            if (window)
                window->deleteLater();
        });
    });
}
