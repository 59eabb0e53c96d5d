/*
 * Lets the user type or pick a number and asks for a screen share with it. Call records from the
 * adaptor fill m_recentMeetings; the arrow button and typing both rebuild m_popupModel from that
 * list and show it in one popup, whose delegate paints the rows and highlights the filter text.
 * Choosing a row puts its number into the edit field, and the share button sends the number out
 * with sigMeetingStart. From then on the page listens for a call error until the call connects,
 * ends or fails.
 */
#include "sharescreenpage.h"

#include "homewidget.h"
#include "imagebutton.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_screen_share.qss";
constexpr char kArrowDown[] = ":/res/home/ic_arrow_down.png";
constexpr char kArrowDownHover[] = ":/res/home/ic_arrow_down_hover.png";
constexpr char kArrowUp[] = ":/res/home/ic_arrow_up.png";
constexpr char kArrowUpHover[] = ":/res/home/ic_arrow_up_hover.png";
// The service's answers to a share whose number cannot take one.
constexpr int kErrorPhoneNumber = 1008;
constexpr int kErrorServiceNumber = 1009;
constexpr int kCallConnected = 0;
constexpr int kCallDisconnected = 1;
// The pair sigStackCurrentIndexChanged names when this page is the one shown.
constexpr int kOwnOuterIndex = 0;
constexpr int kOwnConfIndex = 1;
constexpr int kPopupGap = 4;

// The fourth value is the alpha: 204 of 255 is 80 percent, 127 about half.
const QColor kNameColor(57, 57, 57, 204);
const QColor kNumberColor(57, 57, 57, 127);
const QColor kHighlight(QStringLiteral("#3876FF"));
const QColor kRowBackground(QStringLiteral("#F2F4F8"));
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Row painter

namespace ShareScreenA {

MuItemDelegate::MuItemDelegate(ShareScreenPage *page) : BaseQStyleItemDelegate(page), m_page(page) {}

QSize MuItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), scaled(34));
}

// Splits the text around the first case-sensitive match of the filter and draws the pieces side by
// side. For "Room 9001" and the filter "90" the match is at 5, so the pieces are "Room ", "90" and
// "01", each starting where the measured width of the one before ends.
void MuItemDelegate::drawPieces(QPainter *painter, const QString &text, const QRectF &box, const QColor &color,
                                int extra) const
{
    const QString filter = m_page->filterText();
    const QFontMetricsF metrics(painter->font());
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    // The empty filter is handled apart, because indexOf finds an empty string at 0 and would
    // report a match.
    const int at = filter.isEmpty() ? -1 : text.indexOf(filter);
    if (at < 0) {
        painter->setPen(color);
        painter->drawText(box, flags, text);
        return;
    }
    // The match is drawn from the text itself, so the row keeps its own letters.
    const QString pieces[] = {text.left(at), text.mid(at, filter.size()), text.mid(at + filter.size())};
    const QColor colors[] = {color, kHighlight, color};
    qreal left = box.left();
    for (int i = 0; i < 3; ++i) {
        // extra widens the match and the tail but not the first piece, so with scaled(1) the tail
        // starts that much further right.
        const qreal width = metrics.horizontalAdvance(pieces[i]) + (i > 0 ? extra : 0);
        painter->setPen(colors[i]);
        painter->drawText(QRectF(left, box.top(), width, box.height()), flags, pieces[i]);
        left += width;
    }
}

void MuItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const RecentMeetingInfo info = index.data(ShareScreenPage::kRecordRole).value<RecentMeetingInfo>();
    // Pairs with restore() below, so the pen, brush and font set for this row do not carry over to
    // the next one.
    painter->save();
    // The outline of drawRect reaches one pixel past the right and bottom of its box, hence the
    // smaller box.
    const QRectF r(option.rect.x(), option.rect.y(), option.rect.width() - scaled(1), option.rect.height() - scaled(1));
    // Hover wins over selection; both fill with the same colour and differ only in the outline.
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(kRowBackground);
        painter->setBrush(kRowBackground);
        painter->drawRect(r);
    } else if (option.state & QStyle::State_Selected) {
        painter->setPen(Qt::transparent);
        painter->setBrush(kRowBackground);
        painter->drawRect(r);
    }
    QFont font = painter->font();
    font.setPixelSize(scaled(12));
    painter->setFont(font);
    // Measured with the font just set on the painter; drawPieces reads that font back, so both
    // work with the same widths.
    const QFontMetricsF metrics(font);

    // The cap keeps a long name clear of the number. With a scale of 1 and a row 360 wide at x 0,
    // the right edge is 359: the name gets at most 209 from x 17 and ends at 226, and the number
    // starts at 241.
    const qreal nameWidth = qMin(metrics.horizontalAdvance(info.name) + scaled(1), r.right() - scaled(150));
    // The name is cut before drawPieces searches it, so a match in the part cut off still lists
    // the row but shows no highlight.
    const QString name = metrics.elidedText(info.name, Qt::ElideRight, nameWidth);
    drawPieces(painter, name, QRectF(r.left() + scaled(17), r.top() + scaled(10), nameWidth, scaled(34)), kNameColor,
               scaled(1));
    drawPieces(
        painter, info.number,
        QRectF(r.right() - scaled(118), r.top() + scaled(10), metrics.horizontalAdvance(info.number), scaled(34)),
        kNumberColor, 0);
    painter->restore();
}

} // namespace ShareScreenA

// ---------------------------------------------------------------------------------------------------------------------
// Form

void ShareScreenPageForm::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ShareScreenPage"));
    page->resize(633, 570);
    auto *gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Only the left and right margins become 0; top and bottom keep the values the style gave
    // them.
    gridLayout->setContentsMargins(0, gridLayout->contentsMargins().top(), 0, gridLayout->contentsMargins().bottom());
    auto *content = new QWidget(page);
    content->setObjectName(QStringLiteral("content"));
    auto *verticalLayout_2 = new QVBoxLayout(content);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(15);
    verticalLayout_2->setContentsMargins(20, 0, 20, 0);
    tv_title = new QLabel(content);
    tv_title->setObjectName(QStringLiteral("tv_title"));
    tv_title->setMinimumHeight(22);
    verticalLayout_2->addWidget(tv_title);

    auto *bottom_content = new QWidget(content);
    bottom_content->setObjectName(QStringLiteral("bottom_content"));
    auto *verticalLayout_3 = new QVBoxLayout(bottom_content);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(25);
    verticalLayout_3->setContentsMargins(0, verticalLayout_3->contentsMargins().top(), 0,
                                         verticalLayout_3->contentsMargins().bottom());
    iv_share_img = new QLabel(bottom_content);
    iv_share_img->setObjectName(QStringLiteral("iv_share_img"));
    iv_share_img->setFixedSize(290, 202);
    verticalLayout_3->addWidget(iv_share_img, 0, Qt::AlignHCenter);
    tv_share_tips = new QLabel(bottom_content);
    tv_share_tips->setObjectName(QStringLiteral("tv_share_tips"));
    tv_share_tips->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(tv_share_tips);

    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    verticalLayout->setContentsMargins(100, 0, 100, 0);
    frame = new QFrame(bottom_content);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(360, 36);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    number_lineEdit = new QLineEdit(frame);
    number_lineEdit->setObjectName(QStringLiteral("number_lineEdit"));
    // 326 plus the arrow button's 32 makes 358 of the frame's 360, which leaves two pixels for its
    // border.
    number_lineEdit->setFixedSize(326, 34);
    horizontalLayout->addWidget(number_lineEdit);
    arrow_buttton = new ImageButton(frame);
    // The spelling is part of the wiring: on_arrow_buttton_clicked is found through this name, so
    // the two can only change together.
    arrow_buttton->setObjectName(QStringLiteral("arrow_buttton"));
    arrow_buttton->setFixedSize(32, 32);
    arrow_buttton->setIconSize(QSize(12, 12));
    arrow_buttton->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(arrow_buttton);
    verticalLayout->addWidget(frame, 0, Qt::AlignHCenter);
    pushButton = new QPushButton(bottom_content);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(360, 34);
    pushButton->setCursor(Qt::PointingHandCursor);
    verticalLayout->addWidget(pushButton, 0, Qt::AlignHCenter);
    verticalLayout_3->addLayout(verticalLayout);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->addWidget(bottom_content);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addWidget(content, 0, 0);

    retranslateUi(page);
}

void ShareScreenPageForm::retranslateUi(QWidget *)
{
    tv_title->setText(ShareScreenPage::tr("共享屏幕"));
    tv_share_tips->setText(ShareScreenPage::tr("本地或会议中共享屏幕，无音视频入会"));
    // Empties the field on a language change as well. If it held text, that runs textChanged,
    // which closes the popup; during construction the signal is not connected yet.
    number_lineEdit->setText(QString());
    pushButton->setText(ShareScreenPage::tr("开始共享"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Page

ShareScreenPage::ShareScreenPage(QWidget *parent) : BasePagerWidget(parent)
{
    qRegisterMetaType<RecentMeetingInfo>("RecentMeetingInfo");
    qRegisterMetaType<MeetingStartType>("MeetingStartType");
    m_form.setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));
    m_form.number_lineEdit->setPlaceholderText(tr("请输入云会议号或终端号"));

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigCallHistory, this, &ShareScreenPage::onCallHistoryCallback);
    // Fetched once by hand, because a history that arrived before the connect above raises no
    // signal here.
    onCallHistoryCallback(adaptor->currentCallHestoryList());

    connect(m_form.number_lineEdit, &QLineEdit::textChanged, this, &ShareScreenPage::textChanged);
    // Only a page created with the home widget as its parent clears itself on a page switch; with
    // another parent this wiring is left out.
    if (auto *home = qobject_cast<HomeWidget *>(parent))
        connect(home, &HomeWidget::sigStackCurrentIndexChanged, this, &ShareScreenPage::homeStackCurrentIndexChanged);
    connect(m_form.number_lineEdit, &QLineEdit::returnPressed, this, &ShareScreenPage::on_pushButton_clicked);
    setArrowIcons(false);
    // textChanged and the arrow slot use the model without a null check, so it has to exist before
    // the user can type or click.
    m_popupModel = new QStandardItemModel(this);
    // Connects the clicks of the arrow and share buttons, which are connected nowhere else.
    QMetaObject::connectSlotsByName(this);
}

ShareScreenPage::~ShareScreenPage()
{
    endCallErrorSubscription();
}

QSet<QWidget *> ShareScreenPage::titleItems() const
{
    return {m_form.tv_title};
}

void ShareScreenPage::setArrowIcons(bool up)
{
    m_form.arrow_buttton->setIcon(QString::fromLatin1(up ? kArrowUp : kArrowDown));
    m_form.arrow_buttton->setHoverIcon(QString::fromLatin1(up ? kArrowUpHover : kArrowDownHover));
}

void ShareScreenPage::onCallHistoryCallback(const QList<KyCallRecord> &records)
{
    logMessage("UI", 2, "%s %d", "ShareScreenPage::onCallHistoryCallback", static_cast<int>(records.size()));
    // An empty answer keeps what the drop-down offered before.
    if (records.isEmpty())
        return;
    // The new list replaces the old one as a whole. A popup that is open keeps its rows until the
    // next arrow click or edit.
    m_recentMeetings.clear();
    for (const KyCallRecord &record : records)
        m_recentMeetings.append({record.meetingNumber, record.displayName});
}

void ShareScreenPage::addRow(const RecentMeetingInfo &info)
{
    auto *item = new QStandardItem();
    // The record is stored under its own role and no display text is set, so the row depends on
    // the delegate to be painted; onRowChosen reads the number back from the same role.
    item->setData(QVariant::fromValue(info), kRecordRole);
    item->setEditable(false);
    m_popupModel->appendRow(item);
}

void ShareScreenPage::on_arrow_buttton_clicked()
{
    // A second click closes the list, whether the arrow or typing had opened it.
    if (m_popup) {
        closePopup();
        return;
    }
    setArrowIcons(true);
    logMessage("UI", 2, "%s %d", "ShareScreenPage::on_arrow_buttton_clicked",
               static_cast<int>(m_recentMeetings.size()));
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString ownRoom = adaptor->ownRoomNumber();
    // The own room comes first and is skipped in the history, so it appears once: own room 9001
    // with the history 9002, 9001, 9003 gives 9001, 9002, 9003. Typed text does not narrow this
    // list.
    m_popupModel->clear();
    addRow({ownRoom, adaptor->ownRoomName()});
    for (const RecentMeetingInfo &info : qAsConst(m_recentMeetings)) {
        if (info.number != ownRoom)
            addRow(info);
    }
    showPopup();
}

void ShareScreenPage::textChanged(const QString &text)
{
    // Stored before the early return, so that emptying the field resets the filter too.
    m_filterText = text;
    if (text.isEmpty()) {
        closePopup();
        return;
    }
    setArrowIcons(false);
    logMessage("UI", 2, "%s %d", "ShareScreenPage::textChanged", static_cast<int>(m_recentMeetings.size()));
    m_popupModel->clear();
    for (const RecentMeetingInfo &info : qAsConst(m_recentMeetings)) {
        // Matches anywhere in the number or the name and respects case: "90" finds both 9001 and
        // 1900. The own room is offered here only if the history contains it.
        if (info.number.contains(text) || info.name.contains(text))
            addRow(info);
    }
    if (m_popupModel->rowCount() > 0)
        showPopup();
    else
        closePopup();
}

void ShareScreenPage::showPopup()
{
    // An open popup is reused: its view follows the shared model, so further typing only changes
    // the rows.
    if (!m_popup) {
        m_popup = new QListView(this);
        m_popup->setObjectName(QStringLiteral("share_popup"));
        m_popup->setStyleSheet(QStringLiteral("QListView{border:none}"));
        m_popup->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *shadow = new QGraphicsDropShadowEffect(m_popup);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(QStringLiteral("#4D000000")));
        shadow->setBlurRadius(10);
        m_popup->setGraphicsEffect(shadow);
        auto *delegate = new ShareScreenA::MuItemDelegate(this);
        m_popup->setItemDelegate(delegate);
        // The view derives State_MouseOver, which the delegate paints, from hover events, and this
        // attribute turns them on.
        m_popup->viewport()->setAttribute(Qt::WA_Hover);
        m_popup->viewport()->setCursor(Qt::PointingHandCursor);
        // The frame sits inside nested widgets while the popup is a direct child of the page, so
        // the corner is mapped to page coordinates. A frame at y 300 with height 36 puts the popup
        // at 340.
        const QPoint topLeft = m_form.frame->mapTo(this, QPoint(0, 0));
        m_popup->setGeometry(topLeft.x(), topLeft.y() + m_form.frame->height() + kPopupGap, m_form.frame->width(),
                             delegate->scaled(150));
        // A child added to a page already on screen stays hidden until it is shown; raise() then
        // puts it above its siblings.
        m_popup->show();
        m_popup->raise();
        connect(m_popup, &QListView::clicked, this, &ShareScreenPage::onRowChosen);
    }
    if (m_popup->model() != m_popupModel)
        m_popup->setModel(m_popupModel);
}

void ShareScreenPage::closePopup()
{
    setArrowIcons(false);
    if (!m_popup)
        return;
    // This can run inside the popup's own clicked signal, through onRowChosen, so the view is
    // hidden now and deleted later. Clearing the pointer at once lets the next showPopup build a
    // new one.
    m_popup->hide();
    m_popup->deleteLater();
    m_popup = nullptr;
}

void ShareScreenPage::onRowChosen(const QModelIndex &index)
{
    // Copied out first: setText below runs textChanged, which clears the model and leaves index
    // invalid.
    const RecentMeetingInfo info = index.data(kRecordRole).value<RecentMeetingInfo>();
    m_form.number_lineEdit->setText(info.number);
    m_form.number_lineEdit->setFocus(Qt::OtherFocusReason);
    // Has to come last, because the refiltering set off by setText can open or keep the popup.
    closePopup();
}

void ShareScreenPage::on_pushButton_clicked()
{
    const QString number = m_form.number_lineEdit->text();
    if (number.isEmpty()) {
        KyToast::instance()->showToast(tr("请输入云会议号或终端号"), this);
        return;
    }
    emit sigMeetingStart(number, MeetingStartShare);
    // Also closes the popup, by way of textChanged with an empty text.
    m_form.number_lineEdit->clear();
    // A subscription left from an earlier share serves this one too; connecting again would run
    // onCallError twice for one error.
    if (m_callErrorConnection)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    m_callErrorConnection = connect(adaptor, &PyxaSdkAdaptor::sigCallError, this, &ShareScreenPage::onCallError);
    // The service refuses a number before the call connects: once the share call connected or ended, a later call
    // error belongs to another call.
    m_callStateConnection = connect(adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this,
                                    [this](const PyxaSdkAdaptor::KyCallStateInfo &info) {
                                        if (info.callState == kCallConnected || info.callState == kCallDisconnected)
                                            endCallErrorSubscription();
                                    });
}

void ShareScreenPage::endCallErrorSubscription()
{
    // Disconnecting an empty or already cut connection does nothing, so this may be called at any
    // time, also from the destructor.
    disconnect(m_callErrorConnection);
    disconnect(m_callStateConnection);
    // on_pushButton_clicked subscribes again only while this handle tests false.
    m_callErrorConnection = {};
    m_callStateConnection = {};
}

void ShareScreenPage::onCallError(int error)
{
    // The first error ends the listening whatever its code; codes other than the two below pass
    // without a message.
    endCallErrorSubscription();
    if (error == kErrorPhoneNumber) {
        // The refusal uses the same signal as the start, with an empty number, so a receiver must
        // check the type before it uses the number.
        emit sigMeetingStart(QString(), MeetingStartRefused);
        KyToast::instance()->showToast(tr("暂不支持与手机号共享桌面,请重新输入云会议室号或终端号"), this);
    } else if (error == kErrorServiceNumber) {
        emit sigMeetingStart(QString(), MeetingStartRefused);
        KyToast::instance()->showToast(tr("暂不支持与特服号共享桌面，请重新输入云会议号或终端号"), this);
    }
}

// Leaving the page drops the typed number and the popup. The pairs 0, 1 and -1, 1 keep them; 2, 1
// or 0, 0 clear them.
void ShareScreenPage::homeStackCurrentIndexChanged(int outStackIndex, int confStackIndex)
{
    // -1: that stack did not change (a switch of the meetings list keeps the outer page).
    if ((outStackIndex == kOwnOuterIndex || outStackIndex == -1) && confStackIndex == kOwnConfIndex)
        return;
    m_form.number_lineEdit->clear();
    closePopup();
}

void ShareScreenPage::mousePressEvent(QMouseEvent *event)
{
    // Reached only for presses outside the page's children.
    closePopup();
    BasePagerWidget::mousePressEvent(event);
}

void ShareScreenPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form.retranslateUi(this);
        // retranslateUi leaves the placeholder alone, so it is translated again here as in the
        // constructor.
        m_form.number_lineEdit->setPlaceholderText(tr("请输入云会议号或终端号"));
    }
    BasePagerWidget::changeEvent(event);
}
