// The home window's H5 pages: the address book and the cloud folder in the outer page stack and the message centre
// window, reached from the module bar.

#include "homewidget.h"

#include "addressbookpage.h"
#include "folderpage.h"
#include "h5manager.h"
#include "logmessage.h"
#include "noticecenterweb.h"
#include "pyxasdkadaptor.h"
#include "ui_homewidget.h"

#include <QAbstractButton>
#include <QTimer>

namespace {
// The message centre comes up once its page had a moment to start loading.
constexpr int kNoticeShowDelayMs = 100;
} // namespace

void HomeWidget::_buildH5Pages()
{
    const PyxaSDK::KyServerConfig config = PyxaSdkAdaptor::getInstance()->serverConfig();
    // The pages fill the places the form keeps for them below their warning strips.
    m_addressBookPage = new AddressBookPage(QString::fromUtf8(config.addressBookUrl.c_str()), ui->outpage2);
    ui->gridLayout_4->addWidget(m_addressBookPage);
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
    m_folderPage = new FolderPage(QString::fromUtf8(config.cloudFolderUrl.c_str()), ui->outpage3);
    ui->gridLayout_6->addWidget(m_folderPage);
    connect(H5Manager::getInstance(), &H5Manager::sigFileDownloadUrl, m_folderPage, &FolderPage::openUrl);

    // A tool window of its own, deleted with this window; its close button only asks this window to hide it.
    m_noticeCenter = new NoticeCenterWeb(this);
    connect(m_noticeCenter, &NoticeCenterWeb::sigCloseAction, m_noticeCenter, &QWidget::hide);
    connect(m_noticeCenter, &NoticeCenterWeb::onReceiveH5Msg, this, [](const QString &msg) {
        logMessage("UI", 3, "%s msg:%s", "HomeWidget::onReceiveH5Msg", msg.toUtf8().constData());
    });

    // The module bar's contacts and folder entries load their pages as they come up; the bell opens the centre.
    connect(ui->ckbt_adress, &QAbstractButton::clicked, m_addressBookPage, &AddressBookPage::reload);
    connect(ui->ckbt_folder, &QAbstractButton::clicked, m_folderPage, [this] { m_folderPage->openFolder(false); });
    connect(ui->ckbt_notice, &QAbstractButton::clicked, this, [this] {
        m_noticeCenter->loadNotice(tr("消息中心"), NoticeCenterWeb::NoticeList);
        QTimer::singleShot(kNoticeShowDelayMs, m_noticeCenter, [notice = m_noticeCenter] {
            notice->show();
            notice->raise();
            notice->activateWindow();
        });
    });
}
