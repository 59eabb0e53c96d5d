/*
 * Shows a meeting's title, number, password and join link in a white bubble with an arrow, and
 * copies the number or the link when its button is pressed. Filling in the meeting decides which
 * rows are visible and fixes the size; the resize that follows computes the arrow's place, which
 * painting and the pointer check share. The full title and link are kept beside the labels, so an
 * event filter can shorten them anew whenever a label changes width.
 */
#include "infoshow.h"

#include "apputils.h"
#include "baselabel.h"
#include "kycloudconfigpresenter.h"
#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "ui_infoshow.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_Info.qss";
constexpr char kCopyIcon[] = ":/res/meeting/bt_link_copy.png";
constexpr char kToastText[] = "#4A4A4A";
constexpr char kToastBackground[] = "white";
// Spacing of the rows: 4 with the password row, 8 when fewer rows share the panel.
constexpr int kRowSpacing = 4;
constexpr int kWideRowSpacing = 8;
// English captions get their text's width and this much room.
constexpr int kCaptionPadding = 4;
} // namespace

InfoShow::InfoShow(QWidget *parent) : QWidget(parent), m_ui(new Ui::info_show)
{
    m_ui->setupUi(this);
    m_styleSheet = KyFramelessHelper::readStyleSheet(QString::fromLatin1(kStyleSheet));
    setStyleSheet(m_styleSheet);
    // Frameless and on top if it is ever made a window; the meeting window keeps it a child.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QPixmap copy(QString::fromLatin1(kCopyIcon));
    for (QLabel *icon : {m_ui->copy_number_icon, m_ui->copy_link_icon}) {
        icon->setPixmap(copy);
        icon->setScaledContents(true);
        // Makes Qt send the HoverEnter and HoverLeave events that eventFilter turns into a cursor
        // change.
        icon->setAttribute(Qt::WA_Hover);
    }
    // Move events have to arrive with no button held, or mouseMoveEvent could not notice the
    // pointer leaving.
    setAttribute(Qt::WA_MouseTracking);
    for (QWidget *target : _copyTargets())
        target->installEventFilter(this);
    // The title and the link are elided to their labels' widths, known only once the panel is laid out.
    m_ui->label_MeetingDisplay->installEventFilter(this);
    m_ui->label_MeetingLinkInfo->installEventFilter(this);
    // Read before the first setFixedSize, which overwrites both limits. From here on the form's
    // maximum serves as the size with a password row and its minimum as the size without one.
    m_maxSize = maximumSize();
    m_minSize = minimumSize();
}

InfoShow::~InfoShow()
{
    // The filters come off while m_ui can still name the widgets; the widgets themselves are
    // deleted later, by QWidget's destructor.
    for (QWidget *target : _copyTargets())
        target->removeEventFilter(this);
    m_ui->label_MeetingDisplay->removeEventFilter(this);
    m_ui->label_MeetingLinkInfo->removeEventFilter(this);
    delete m_ui;
}

// One list serves for installing the filter, removing it and recognising the watched widget, so a
// widget added here also gets the hand cursor.
QList<QWidget *> InfoShow::_copyTargets() const
{
    return {m_ui->copy_number_icon, m_ui->copy_link_icon, m_ui->pushButton_CopyNum, m_ui->pushButton_Copylink};
}

bool InfoShow::_linkSharingAllowed()
{
    // Both settings have to agree: the switch must be exactly "true", and the mode text must
    // contain the copy option, possibly among others.
    const KyCloudConfigPresenter *config = KyCloudConfigPresenter::instance();
    return config->value(QStringLiteral("enableMeetingShare")) == QLatin1String("true") &&
           config->value(QStringLiteral("meetingShareMode")).contains(QLatin1String("enableShareMeetingByCOPY"));
}

void InfoShow::_hideLinkRow()
{
    // Taken off the current height, not off a base size, so the height on entry has to include the
    // link row still.
    setFixedHeight(height() - kRowHeight);
    m_ui->linkWidget->hide();
    m_ui->contentWidget->layout()->setSpacing(kWideRowSpacing);
}

void InfoShow::setLinkEnabled(bool enabled)
{
    // Remembered for setMeetingInfo, which fills in the link and works out the size again from the
    // form's limits.
    m_linkEnabled = enabled;
    if (!enabled)
        _hideLinkRow();
    else if (_linkSharingAllowed())
        m_ui->linkWidget->show();
}

void InfoShow::setMeetingInfo(const KyMeetingTitleInfo &info, bool compact)
{
    m_info = info;
    m_shownTitle = info.title;
    _elideTitle();
    QLabel *number = m_ui->label_MeetingNumInfo;
    KyPlainText::set(number, info.meetingNumber);
    number->setFixedWidth(AppUtils::textWidth(number->fontMetrics(), info.meetingNumber));

    // The size is settled in steps whose order matters: the password picks one of the two form
    // sizes, a missing link then takes a row off that height, and compact mode finally replaces
    // the height altogether.
    if (!info.password.isEmpty()) {
        setFixedSize(m_maxSize);
        m_ui->pwdWidget->show();
        m_ui->contentWidget->layout()->setSpacing(kRowSpacing);
        KyPlainText::set(m_ui->label_CodenumInfo, info.password);
    } else {
        setFixedSize(m_minSize);
        m_ui->pwdWidget->hide();
        m_ui->contentWidget->layout()->setSpacing(kWideRowSpacing);
    }

    if (!info.joinLink.isEmpty() && m_linkEnabled && _linkSharingAllowed()) {
        m_ui->linkWidget->show();
        // Only the converted link is displayed, while m_info keeps the one that was passed in.
        m_shownLink = PyxaSdkAdaptor::getInstance()->convertUrlToCustomWithCK(info.joinLink, false);
        _elideLink();
    } else {
        _hideLinkRow();
    }

    // Comes last because it overrides the rows and the height chosen above, whatever password or
    // link was given.
    if (compact) {
        setFixedSize(width(), kCompactHeight);
        m_ui->linkWidget->hide();
        m_ui->pwdWidget->hide();
    }

    // Looks for the letters anywhere in the language tag, so en_US and en-GB both match.
    if (BaseLabel::language().contains(QLatin1String("en"))) {
        for (QLabel *caption : {m_ui->label_MeetingNum, m_ui->label_Codenum, m_ui->label_MeetingLink})
            caption->setFixedWidth(AppUtils::textWidth(caption->fontMetrics(), caption->text()) + kCaptionPadding);
    }
    update();
}

void InfoShow::showPeerName(const QString &name)
{
    m_ui->linkWidget->hide();
    m_ui->pwdWidget->hide();
    m_ui->numWidget->hide();
    // Replaces the stored title too, so a later resize of the label shortens this name and does
    // not bring the meeting title back.
    m_shownTitle = name.trimmed();
    KyPlainText::set(m_ui->label_MeetingDisplay, m_shownTitle);
    // Counts from the height the pop-up has at this moment, so an earlier setMeetingInfo
    // influences the result.
    setFixedHeight(height() - kPeerShrink);
}

void InfoShow::setArrowOffset(int offset)
{
    // Only stored: the arrow's position is computed in resizeEvent, so a new offset takes effect
    // with the next resize.
    m_arrowOffset = offset;
}

void InfoShow::on_pushButton_CopyNum_pressed()
{
    logMessage("UI", 2, "line: %d, func: %s", __LINE__, "InfoShow::on_pushButton_CopyNum_pressed");
    hide();
    // What the clipboard held before may be anything the user copied anywhere (a password, a token) and the log is
    // uploaded: only what this copies is written.
    QApplication::clipboard()->setText(m_info.meetingNumber);
    logMessage("UI", 2, "%s, copied the meeting number: %s", "InfoShow::on_pushButton_CopyNum_pressed",
               m_info.meetingNumber.toUtf8().constData());
    // The toast gets the parent widget because this pop-up is already hidden by now.
    KyToast::instance()->showColorToast(tr("云会议号已复制到剪切板中"), parentWidget(), 0,
                                        QString::fromLatin1(kToastText), QString::fromLatin1(kToastBackground), true,
                                        QString(), false);
    emit sigCopyFinished(m_info.meetingNumber, QStringLiteral("number"));
}

void InfoShow::on_pushButton_Copylink_pressed()
{
    logMessage("UI", 2, "line: %d, func: %s", __LINE__, "InfoShow::on_pushButton_Copylink_pressed");
    hide();
    // The label may hold a link cut short with an ellipsis, so the clipboard gets a fresh
    // conversion of the stored link.
    const QString link = PyxaSdkAdaptor::getInstance()->convertUrlToCustomWithCK(m_info.joinLink, false);
    QApplication::clipboard()->setText(link);
    KyToast::instance()->showColorToast(tr("入会链接已复制到剪切板中"), parentWidget(), 0,
                                        QString::fromLatin1(kToastText), QString::fromLatin1(kToastBackground), true,
                                        QString(), false);
    emit sigCopyFinished(link, QStringLiteral("link"));
}

void InfoShow::_elideTitle()
{
    QLabel *display = m_ui->label_MeetingDisplay;
    // Starts from the stored title, not from the label's text, so a label that becomes wider gets
    // back the characters it had lost.
    KyPlainText::set(display,
                     display->fontMetrics().elidedText(m_shownTitle, Qt::ElideRight, display->width()).trimmed());
}

void InfoShow::_elideLink()
{
    QLabel *link = m_ui->label_MeetingLinkInfo;
    KyPlainText::set(link, link->fontMetrics().elidedText(m_shownLink, Qt::ElideRight, link->width()));
}

bool InfoShow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_ui->label_MeetingDisplay)
            _elideTitle();
        else if (watched == m_ui->label_MeetingLinkInfo)
            _elideLink();
    }
    // The cursor is set on the whole pop-up and passes to the hovered child unless that has a
    // cursor of its own.
    if (_copyTargets().contains(qobject_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::HoverEnter)
            setCursor(Qt::PointingHandCursor);
        else if (event->type() == QEvent::HoverLeave)
            setCursor(Qt::ArrowCursor);
    }
    // The event is not consumed, so the watched labels and buttons still handle their own
    // resizing, hovering and clicks.
    return QWidget::eventFilter(watched, event);
}

void InfoShow::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving sideways through the transparent band beside the arrow closes the pop-up; over the arrow the
    // pointer is on its way to the button.
    const QPoint pos = event->pos();
    // If the arrow starts at 90 and is 20 wide, x from 90 to 110 keeps the pop-up open, while 89
    // or 111 closes it. Below the arrow's base the x position does not matter.
    if (pos.y() < m_arrowTop + m_arrowHeight && (pos.x() < m_arrowX || pos.x() > m_arrowX + m_arrowWidth)) {
        logMessage("UI", 3, "will hide info_show");
        hide();
    }
    QWidget::mouseMoveEvent(event);
}

void InfoShow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The arrow's geometry is set only here, so painting and the pointer check rely on a resize
    // having come first; Qt delivers one before a widget is first shown.
    m_arrowWidth = kArrowWidth;
    m_arrowHeight = kArrowHeight;
    m_arrowTop = kArrowTop;
    m_radius = 5;
    // An offset of 0 centres the arrow. With a width of 300 and an arrow 20 wide it starts at 140,
    // and an offset of 30 moves it to 170.
    m_arrowX = m_arrowOffset + (width() - kArrowWidth) / 2;
}

void InfoShow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The bubble's body starts at the arrow's base. The band above it is left unpainted beside the
    // arrow and stays transparent.
    const int bodyTop = m_arrowTop + m_arrowHeight;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, bodyTop, width(), height() - bodyTop), m_radius, m_radius);
    QPainterPath arrow;
    arrow.moveTo(m_arrowX, bodyTop);
    arrow.lineTo(m_arrowX + m_arrowWidth / 2, m_arrowTop);
    arrow.lineTo(m_arrowX + m_arrowWidth, bodyTop);
    arrow.closeSubpath();
    // Body and arrow meet at bodyTop and are joined into one path, so they are filled as a single
    // shape.
    painter.drawPath(path.united(arrow));
}
