// The home window's H5 pages: the address book and the cloud folder in the outer page stack and the message centre
// window, with the title-bar buttons that reach them.

#include "homewidget.h"

#include "addressbookpage.h"
#include "folderpage.h"
#include "h5manager.h"
#include "logmessage.h"
#include "noticecenterweb.h"
#include "pyxasdkadaptor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Outer stack pages after the meetings area (index 0).
constexpr int kOuterAddressBook = 1;
constexpr int kOuterFolder = 2;
// The notice centre comes up once its page had a moment to start loading.
constexpr int kNoticeShowDelayMs = 100;

constexpr char kSwitchStyle[] = "QPushButton{border:none;padding:6px 12px;font-size:13px;color:#646A73;}"
                                "QPushButton:checked{color:#3876FF;font-weight:bold;}";

QPushButton *switchButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(kSwitchStyle));
    return button;
}
} // namespace

void HomeWidget::_buildH5Pages()
{
    const PyxaSDK::KyServerConfig config = PyxaSdkAdaptor::getInstance()->serverConfig();
    m_addressBookPage = new AddressBookPage(QString::fromUtf8(config.addressBookUrl.c_str()), m_outerStack);
    m_outerStack->insertWidget(kOuterAddressBook, m_addressBookPage);
    // A call from the address book joins like the join page; hosting a scheduled meeting places the call to its
    // number with the scheduled meeting's id.
    connect(m_addressBookPage, &AddressBookPage::sigMeetingStart, this,
            [this](const QString &callNumber, const QString &scheduledMeetingId) {
                onStartScheduleMeeting(callNumber, scheduledMeetingId);
            });
    connect(m_addressBookPage, &AddressBookPage::sigCompereStart, this,
            [this](const QString &scheduledMeetingId, const QString &meetingNum) {
                onStartScheduleMeeting(meetingNum, scheduledMeetingId);
            });
    m_folderPage = new FolderPage(QString::fromUtf8(config.cloudFolderUrl.c_str()), m_outerStack);
    m_outerStack->insertWidget(kOuterFolder, m_folderPage);
    connect(H5Manager::getInstance(), &H5Manager::sigFileDownloadUrl, m_folderPage, &FolderPage::openUrl);

    // A tool window of its own, deleted with this window; its close button only asks this window to hide it.
    m_noticeCenter = new NoticeCenterWeb(this);
    connect(m_noticeCenter, &NoticeCenterWeb::sigCloseAction, m_noticeCenter, &QWidget::hide);
    connect(m_noticeCenter, &NoticeCenterWeb::onReceiveH5Msg, this, [](const QString &msg) {
        logMessage("UI", 3, "%s msg:%s", "HomeWidget::onReceiveH5Msg", msg.toUtf8().constData());
    });

    // Title-bar switches between the meetings area and the H5 pages, beside the window's title.
    auto *titleBar = findChild<QWidget *>(QStringLiteral("home_title_bar"));
    auto *titleRow = titleBar ? qobject_cast<QHBoxLayout *>(titleBar->layout()) : nullptr;
    if (!titleRow)
        return;
    auto *switches = new QButtonGroup(this);
    switches->setExclusive(true);
    QPushButton *meetings = switchButton("ckbt_conf", tr("会议"), titleBar);
    QPushButton *contacts = switchButton("ckbt_adress", tr("通讯录"), titleBar);
    QPushButton *folder = switchButton("ckbt_folder", tr("文件夹"), titleBar);
    QPushButton *notices = switchButton("bt_notice", tr("消息中心"), titleBar);
    int at = 1;
    for (QPushButton *button : {meetings, contacts, folder}) {
        button->setCheckable(true);
        switches->addButton(button);
        titleRow->insertWidget(at++, button);
    }
    titleRow->insertWidget(at, notices);
    meetings->setChecked(true);
    connect(meetings, &QPushButton::clicked, this, [this] { _showMeetingsPage(m_meetingsStack->currentIndex()); });
    connect(contacts, &QPushButton::clicked, this, [this] {
        m_outerStack->setCurrentIndex(kOuterAddressBook);
        m_addressBookPage->reload();
        emit sigStackCurrentIndexChanged(kOuterAddressBook, m_meetingsStack->currentIndex());
    });
    connect(folder, &QPushButton::clicked, this, [this] {
        m_outerStack->setCurrentIndex(kOuterFolder);
        m_folderPage->openFolder(false);
        emit sigStackCurrentIndexChanged(kOuterFolder, m_meetingsStack->currentIndex());
    });
    connect(this, &HomeWidget::sigStackCurrentIndexChanged, meetings, [meetings](int outer, int) {
        if (outer == 0)
            meetings->setChecked(true);
    });
    connect(notices, &QPushButton::clicked, this, [this] {
        m_noticeCenter->loadNotice(tr("消息中心"), NoticeCenterWeb::NoticeList);
        QTimer::singleShot(kNoticeShowDelayMs, m_noticeCenter, [notice = m_noticeCenter] {
            notice->show();
            notice->raise();
            notice->activateWindow();
        });
    });
}
