/*
 * Shows a modal reminder built from one meeting record and, on request, swaps it for a web window
 * with the details. The constructor builds the widgets, fills the labels and then wires the slots
 * by object name. showOn has to run before the detail button is used, since it stores the window
 * that is handed to the details as their parent. The close button and the details' close signal
 * both end in _finish, where a flag keeps the deletion and the announcement to one time.
 */
#include "schedulemeetingdialog.h"

#include "baselabel.h"
#include "h5loadwidget.h"
#include "kyplaintext.h"
#include "kywebguard.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_scheduleMeetingDialog.qss";
constexpr char kCloseIcon[] = ":/res/dialog/ic_close.png";
constexpr int kEnglishJoinWidth = 100;

QString fromSdk(const PyxaSDK::KyString &text)
{
    // The record's own length bounds the read, so the data need not end in a zero byte.
    return QString::fromUtf8(text.data, text.length);
}

QString localClock(qint64 msecs)
{
    // The date is dropped: a meeting that runs past midnight shows as 23:30-00:30.
    return QDateTime::fromMSecsSinceEpoch(msecs).toLocalTime().toString(QStringLiteral("HH:mm"));
}

QPushButton *actionButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    // connectSlotsByName matches this name with the slots, so renaming a button here leaves its
    // click slot unconnected.
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(88, 32);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

ScheduleMeetingDialog::ScheduleMeetingDialog(const PyxaSDK::KyScheduleMeetingInfo &info, QWidget *parent)
    : BaseFramelessDialog(parent), m_info(info)
{
    // Comes first, because the title bar, the labels and the slot wiring below all need the
    // widgets it creates.
    _buildForm();
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setAttribute(Qt::WA_TranslucentBackground);
    setTitleBar(m_contentFrame);
    m_timeLabel->setText(localClock(m_info.startTime) + QLatin1Char('-') + localClock(m_info.endTime));
    KyPlainText::set(m_titleLabel, fromSdk(m_info.title));
    _retranslate();
    if (BaseLabel::language() == QLatin1String("en_US"))
        m_joinButton->setFixedWidth(kEnglishJoinWidth);
    setShowMask(true);
    setFramelessAttribute(KyFL::Moveable, false);
    QMetaObject::connectSlotsByName(this);
}

ScheduleMeetingDialog::~ScheduleMeetingDialog() = default;

void ScheduleMeetingDialog::_buildForm()
{
    setObjectName(QStringLiteral("ScheduleMeetingDialog"));
    resize(430, 256);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(5, 5, 5, 5);
    m_contentFrame = new QWidget(this);
    m_contentFrame->setObjectName(QStringLiteral("content_frame"));
    outer->addWidget(m_contentFrame);
    auto *content = new QVBoxLayout(m_contentFrame);
    content->setObjectName(QStringLiteral("verticalLayout_4"));
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);

    auto *closeRow = new QHBoxLayout;
    closeRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    closeRow->setContentsMargins(0, 0, 12, 0);
    // The expanding spacer takes the free width and so pushes the close button to the right.
    closeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = new QPushButton(m_contentFrame);
    m_closeButton->setObjectName(QStringLiteral("close_button"));
    m_closeButton->setIcon(QIcon(QLatin1String(kCloseIcon)));
    m_closeButton->setIconSize(QSize(10, 10));
    m_closeButton->setMinimumHeight(40);
    closeRow->addWidget(m_closeButton);
    content->addLayout(closeRow);

    auto *heading = new QHBoxLayout;
    heading->setObjectName(QStringLiteral("horizontalLayout_8"));
    heading->setContentsMargins(20, 0, 0, 0);
    m_title = namedLabel("title", m_contentFrame);
    heading->addWidget(m_title);
    content->addLayout(heading);

    auto *body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout_2"));
    body->setSpacing(11);
    body->setContentsMargins(20, 20, 20, 11);
    auto *timeRow = new QHBoxLayout;
    timeRow->setObjectName(QStringLiteral("horizontalLayout"));
    timeRow->setSpacing(0);
    m_staticLabel = namedLabel("static_label", m_contentFrame);
    m_timeLabel = namedLabel("time_label", m_contentFrame);
    timeRow->addWidget(m_staticLabel);
    timeRow->addWidget(m_timeLabel);
    timeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    body->addLayout(timeRow);
    m_titleLabel = namedLabel("title_label", m_contentFrame);
    m_hostLabel = namedLabel("host_label", m_contentFrame);
    body->addWidget(m_titleLabel);
    body->addWidget(m_hostLabel);
    // Takes up the spare height, which keeps the labels at the top and the buttons at the bottom.
    body->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    content->addLayout(body);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(12);
    buttons->setContentsMargins(20, 11, 20, 24);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_joinButton = actionButton("join_button", m_contentFrame);
    m_detailButton = actionButton("detail_button", m_contentFrame);
    buttons->addWidget(m_joinButton);
    buttons->addWidget(m_detailButton);
    content->addLayout(buttons);
}

void ScheduleMeetingDialog::_retranslate()
{
    m_title->setText(tr("会议提醒"));
    m_staticLabel->setText(tr("您有一个会议即将召开："));
    // Only the prefix is translated, but it shares one label with the name, so the whole line is
    // put together again on each language change.
    KyPlainText::set(m_hostLabel, tr("发起人:") + fromSdk(m_info.initiator));
    m_joinButton->setText(tr("加入会议"));
    m_detailButton->setText(tr("查看详情"));
    setWindowTitle(tr("会议提醒"));
}

void ScheduleMeetingDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessDialog::changeEvent(event);
}

void ScheduleMeetingDialog::showOn(QWidget *anchor)
{
    // Stored before exec(), which returns only after the dialog is gone from the screen; the
    // detail button is clicked while it runs.
    m_anchorWindow = anchor;
    raise();
    exec();
}

bool ScheduleMeetingDialog::isDetailsOpen() const
{
    return m_detailsOpen;
}

H5LoadWidget *ScheduleMeetingDialog::detailWindow() const
{
    return m_detailWindow;
}

// The random item runs from 1000 to 10998: a rand() of 12345 leaves 2346 after the modulo and
// gives 3346. The configured address must not carry a query of its own, because the question mark
// is added here.
QString ScheduleMeetingDialog::detailsUrl() const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // One concatenation: the key or the server address may hold percent escapes that a chain of arg() would take
    // for its own placeholders.
    return fromSdk(adaptor->serverConfig().meetingDetailsUrl) + QStringLiteral("?userInEnterprise=") +
           (adaptor->isUserInEnterprise() ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral("&version=3.3.0&securityKey=") + adaptor->getSecurityKey() + QStringLiteral("&random=") +
           QString::number(std::rand() % 9999 + 1000) + QStringLiteral("&locale=") + BaseLabel::language() +
           QStringLiteral("&id=") + fromSdk(m_info.scheduleId);
}

void ScheduleMeetingDialog::updateMeetingInfo(const PyxaSDK::KyScheduleMeetingInfo &info)
{
    // The record is replaced before the address is built, because detailsUrl takes the schedule id
    // from it. With no details window open, the new record still serves the next click on join or
    // details.
    m_info = info;
    if (m_detailWindow)
        m_detailWindow->load(QUrl(detailsUrl()));
}

void ScheduleMeetingDialog::on_join_button_clicked()
{
    emit sigmeetingStart(fromSdk(m_info.meetingNumber), fromSdk(m_info.scheduleId));
}

void ScheduleMeetingDialog::on_detail_button_clicked()
{
    // The anchor is a guarded pointer, so null is passed when showOn has not run or the anchor has
    // been destroyed.
    m_detailWindow = new H5LoadWidget(m_anchorWindow, true);
    const QString url = detailsUrl();
    // The address contains the security key, so the log gets what maskedUrl returns instead of the
    // address itself.
    logMessage("UI", 2, "%s%s", "ScheduleMeetingDialog::on_detail_button_clicked",
               KyWebGuard::maskedUrl(url).toUtf8().constData());
    m_detailWindow->load(QUrl(url));
    // Hiding also ends the exec() in showOn, whose caller therefore goes on while the details are
    // still open.
    hide();
    m_detailWindow->show();
    m_detailsOpen = true;
    connect(m_detailWindow.data(), &H5LoadWidget::sigH5LoadViewClose, this, [this] {
        if (m_detailWindow) {
            m_detailWindow->close();
            // deleteLater and not delete, because the window is still in the middle of emitting
            // the signal that led here.
            m_detailWindow->deleteLater();
        }
        _finish();
    });
}

void ScheduleMeetingDialog::on_close_button_clicked()
{
    if (m_detailWindow) {
        m_detailWindow->close();
        m_detailWindow->deleteLater();
    }
    _finish();
}

void ScheduleMeetingDialog::_finish()
{
    hide();
    if (m_finished)
        return;
    // Set before the signal goes out, so a receiver that leads back into _finish gets no second
    // announcement.
    m_finished = true;
    // The deletion waits for the event loop, so the dialog is still whole while the receivers of
    // the signal run.
    deleteLater();
    emit sigScheduleDialogClose();
}

void ScheduleMeetingDialog::closeEvent(QCloseEvent *event)
{
    BaseFramelessDialog::closeEvent(event);
    // Only a close event clears the flag; hide() sends none, so swapping the reminder for the
    // details does not touch it.
    m_detailsOpen = false;
}
