/*
 * Lets the user host a meeting in a typed room, one picked from the call history, or their own.
 * Call records go into a standard item model; a proxy filters them by the typed text, and a
 * delegate paints the rows with the match highlighted. Both host buttons end in
 * requestHostMeetingUrl, whose answer either shows a toast or opens a console window with a title
 * chosen from the room's source. The constructor builds the history list at once through
 * resetListModel, and the later handlers rely on the view, the delegate and the proxy being there.
 */
#include "hostmeetingpage.h"

#include "baselineedit.h"
#include "imagebutton.h"
#include "kycompereconsole.h"
#include "kyplaintext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_conf_hostmeeting.qss";
constexpr char kListStyleSheet[] = ":/stylesheet/style_host_listview.qss";
constexpr char kArrowDown[] = ":/res/home/ic_arrow_down.png";
constexpr char kArrowDownHover[] = ":/res/home/ic_arrow_down_hover.png";
constexpr char kArrowUp[] = ":/res/home/ic_arrow_up.png";
constexpr char kArrowUpHover[] = ":/res/home/ic_arrow_up_hover.png";
constexpr char kAvatar[] = ":/res/meeting/cloud_big.png";
// At a scale of 1 a row is 34 high, so five rows take 170 of these 182 pixels. The list has no
// scroll bars.
constexpr int kPopupHeight = 182;
constexpr int kPopupGap = 4;
// A constant and not the label's own width, because the name is first set in the constructor,
// before the layout has given the label its size.
constexpr int kNameWidth = 410;

const QColor kTextColor(57, 57, 70);
const QColor kHighlight(QStringLiteral("#3876FF"));
const QColor kRowBackground(QStringLiteral("#F2F4F8"));

QPushButton *hostButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(160, 34);
    button->setWhatsThis(QStringLiteral("host_btn"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Works for any string type that has c_str(). The bytes are read as UTF-8 up to the first null
// byte.
template <typename Text> QString fromStd(const Text &text)
{
    return QString::fromUtf8(text.c_str());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Row painter

HostMeetingItem::~HostMeetingItem() = default;

QSize HostMeetingItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The view's width is used when there is a view, and the option's rectangle otherwise.
    return QSize(option.widget ? option.widget->width() : option.rect.width(), scaled(34));
}

// Draws the text in three pieces: before the match, the match and after it. The text must contain
// m_filterText, and only its first occurrence is highlighted. With "90012345" and the filter
// "123", i is 3, the prefix is "900" and the rest is "45". The pen is left on the highlight
// colour, so a caller that draws more text must set it again.
void HostMeetingItem::drawHighlightedText(QPainter *painter, const QString &text, const QRectF &box,
                                          Qt::Alignment align) const
{
    const QFontMetricsF metrics(painter->font());
    const int i = text.indexOf(m_filterText);
    const QString prefix = text.left(i);
    const QString rest = text.mid(i + m_filterText.size());
    const qreal wp = metrics.horizontalAdvance(prefix);
    const qreal wm = metrics.horizontalAdvance(m_filterText);
    const qreal ws = metrics.horizontalAdvance(rest);
    const int flags = int(align) | Qt::AlignVCenter;
    const qreal top = box.top();
    const qreal h = box.height();
    if (align & Qt::AlignLeft) {
        if (i > 0)
            painter->drawText(QRectF(box.left(), top, wp, h), flags, prefix);
        painter->drawText(QRectF(box.left() + wp + wm, top, ws, h), flags, rest);
        // The pen changes only after both plain pieces are drawn, because they use the caller's
        // colour.
        painter->setPen(kHighlight);
        painter->drawText(QRectF(box.left() + wp, top, wm, h), flags, m_filterText);
        return;
    }
    // Right-aligned text is placed back from the right edge. With the edge at 400 and widths of
    // 21, 21 and 14, the rest starts at 386, the match at 365 and the prefix at 344.
    if (i > 0)
        painter->drawText(QRectF(box.right() - metrics.horizontalAdvance(text), top, wp, h), flags, prefix);
    painter->drawText(QRectF(box.right() - ws, top, ws, h), flags, rest);
    painter->setPen(kHighlight);
    painter->drawText(QRectF(box.right() - ws - wm, top, wm, h), flags, m_filterText);
}

void HostMeetingItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    // The row is painted from the whole record, not from the item's display text, which runs name
    // and number together.
    const KyCallRecord record = index.data(HostMeetingPage::kRecordRole).value<KyCallRecord>();
    // The painter is shared by all rows, so font, pen and opacity must be put back before the next
    // one. The early return above comes before the save and needs no restore.
    painter->save();
    const QRectF r = option.rect;
    // This state depends on the hover attribute that historyList() sets on the viewport.
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(kRowBackground);
        painter->setBrush(kRowBackground);
        painter->drawRect(r);
    }
    // Both boxes keep a margin of 12 before scaling: the name starts 12 from the left, and the
    // number box starts 162 from the right and is 150 wide, so it ends 12 short of the edge.
    const QRectF nameBox(r.left() + scaled(12), r.top(), scaled(300), r.height());
    const QRectF numberBox(r.right() - scaled(162), r.top(), scaled(150), r.height());
    QFont font = painter->font();
    font.setPixelSize(scaled(12));
    painter->setFont(font);
    painter->setOpacity(0.8);
    painter->setPen(kTextColor);
    // The name is shortened before it is searched, so a match in the part that was cut off is not
    // highlighted. The search minds upper and lower case, as the proxy's filter does by default.
    const QString name = QFontMetricsF(font).elidedText(record.displayName, Qt::ElideRight, nameBox.width());
    const bool filtering = !m_filterText.isEmpty();
    if (filtering && name.contains(m_filterText)) {
        drawHighlightedText(painter, name, nameBox, Qt::AlignLeft);
        // Back from the highlight colour, since the number is drawn next with the same painter.
        painter->setPen(kTextColor);
    } else {
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter->setOpacity(0.5);
    if (filtering && record.meetingNumber.contains(m_filterText))
        drawHighlightedText(painter, record.meetingNumber, numberBox, Qt::AlignRight);
    else
        painter->drawText(numberBox, Qt::AlignRight | Qt::AlignVCenter, record.meetingNumber);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------------------------------
// Form

void HostMeetingPageForm::setupUi(QWidget *page)
{
    // A name the creator has already given the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("HostMeetingPage"));
    page->resize(682, 548);
    auto *verticalLayout_5 = new QVBoxLayout(page);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalWidget = new QWidget(page);
    verticalWidget->setObjectName(QStringLiteral("verticalWidget"));
    verticalWidget->setMinimumSize(682, 548);
    auto *verticalLayout = new QVBoxLayout(verticalWidget);
    verticalLayout->setSpacing(10);
    // A margin of -1 keeps the style's own default, so only the left and right margins are fixed.
    verticalLayout->setContentsMargins(20, -1, 20, -1);

    title_label = new QLabel(verticalWidget);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setMinimumHeight(24);
    title_label->setMaximumHeight(24);
    verticalLayout->addWidget(title_label);

    horizontalWidget = new QWidget(verticalWidget);
    horizontalWidget->setObjectName(QStringLiteral("horizontalWidget"));
    auto *horizontalLayout = new QHBoxLayout(horizontalWidget);
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 5, 0, 5);
    inputView = new QFrame(horizontalWidget);
    inputView->setObjectName(QStringLiteral("inputView"));
    inputView->setMaximumHeight(32);
    inputView->setFocusPolicy(Qt::StrongFocus);
    auto *horizontalLayout_2 = new QHBoxLayout(inputView);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    number_input = new BaseLineEdit(inputView);
    number_input->setObjectName(QStringLiteral("number_input"));
    number_input->setMaximumHeight(32);
    number_input->setFocusPolicy(Qt::StrongFocus);
    number_input->setFrame(false);
    number_input->setClearButtonEnabled(false);
    horizontalLayout_2->addWidget(number_input);
    historyBtn = new ImageButton(inputView);
    historyBtn->setObjectName(QStringLiteral("historyBtn"));
    historyBtn->setMaximumSize(32, 32);
    historyBtn->setIconSize(QSize(12, 12));
    // Being checkable, the button sends its new state with clicked, and showHistoryList takes that
    // state as its argument.
    historyBtn->setCheckable(true);
    horizontalLayout_2->addWidget(historyBtn);
    horizontalLayout->addWidget(inputView);
    input_host_btn = hostButton(horizontalWidget, "input_host_btn");
    horizontalLayout->addWidget(input_host_btn);
    verticalLayout->addWidget(horizontalWidget);

    line = new QFrame(verticalWidget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    list_title = new QLabel(verticalWidget);
    list_title->setObjectName(QStringLiteral("list_title"));
    verticalLayout->addWidget(list_title);
    verticalLayout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *horizontalLayout_3 = new QHBoxLayout();
    self_conf_avatar = new QLabel(verticalWidget);
    self_conf_avatar->setObjectName(QStringLiteral("self_conf_avatar"));
    self_conf_avatar->setFixedSize(36, 36);
    self_conf_avatar->setPixmap(QPixmap(QString::fromLatin1(kAvatar)));
    self_conf_avatar->setScaledContents(true);
    self_conf_avatar->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(self_conf_avatar);
    auto *verticalLayout_3 = new QVBoxLayout();
    self_conf_name = new QLabel(verticalWidget);
    self_conf_name->setObjectName(QStringLiteral("self_conf_name"));
    verticalLayout_3->addWidget(self_conf_name);
    self_conf_num = new QLabel(verticalWidget);
    self_conf_num->setObjectName(QStringLiteral("self_conf_num"));
    verticalLayout_3->addWidget(self_conf_num);
    // The stretch of 1 gives the text column the spare width and keeps the host button at the
    // right end.
    horizontalLayout_3->addLayout(verticalLayout_3, 1);
    horizontalLayout_3->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    list_host_btn = hostButton(verticalWidget, "list_host_btn");
    horizontalLayout_3->addWidget(list_host_btn);
    verticalLayout->addLayout(horizontalLayout_3);
    // Takes up the spare height, so the rows above stay together at the top when the page grows.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_5->addWidget(verticalWidget);
    // Comes last because it writes to the labels, buttons and input made above. The page calls it
    // again when the language changes.
    retranslateUi(page);
}

// The texts are looked up through HostMeetingPage::tr, so their translations belong to that
// class's context and not to the form's. The room's name and number are data and are not touched
// here.
void HostMeetingPageForm::retranslateUi(QWidget *)
{
    title_label->setText(HostMeetingPage::tr("主持会议"));
    number_input->setPlaceholderText(HostMeetingPage::tr("输入云会议室号"));
    input_host_btn->setText(HostMeetingPage::tr("主持会议"));
    list_title->setText(HostMeetingPage::tr("我的云会议室"));
    list_host_btn->setText(HostMeetingPage::tr("主持会议"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Page

HostMeetingPage::HostMeetingPage(QWidget *parent) : BasePagerWidget(parent)
{
    m_form.setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));
    // Creates the models and, through historyList(), the view and its delegate. It has to run
    // before setCallRecords and before the input's signal is connected.
    resetListModel();
    // Registers the type under this name so that it can also travel through queued connections.
    qRegisterMetaType<PyxaSDK::KyCloudMeetingRoomResult>("KyCloudMeetingRoomResult");

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Connected before the current list is read, so an update is not missed in between. Receiving
    // the same records twice does no harm, because setCallRecords replaces the whole list.
    connect(adaptor, &PyxaSdkAdaptor::sigCallHistory, this, &HostMeetingPage::setCallRecords);
    setCallRecords(adaptor->currentCallHestoryList());
    connect(m_form.number_input, &QLineEdit::textChanged, this, &HostMeetingPage::onTextChanged);
    connect(m_form.input_host_btn, &QPushButton::clicked, this, &HostMeetingPage::onHostMeeting);
    connect(m_form.list_host_btn, &QPushButton::clicked, this, &HostMeetingPage::onHostMineMeeting);
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig, this, &HostMeetingPage::onConfConfigJson);
    onUpdateUserProfile();
    m_form.self_conf_num->setText(adaptor->ownRoomNumber());
    setArrowIcons(false);
}

// The console has no parent and a view does not own its delegate, so both are deleted by hand. The
// view goes before the delegate it uses and takes the proxy, its child, with it. The source model
// is the page's child and goes later.
HostMeetingPage::~HostMeetingPage()
{
    delete m_compere;
    delete m_historyListView;
    delete m_itemDelegate;
}

QSet<QWidget *> HostMeetingPage::titleItems() const
{
    return {m_form.title_label};
}

void HostMeetingPage::setArrowIcons(bool up)
{
    m_form.historyBtn->setIcon(QString::fromLatin1(up ? kArrowUp : kArrowDown));
    m_form.historyBtn->setHoverIcon(QString::fromLatin1(up ? kArrowUpHover : kArrowDownHover));
}

QListView *HostMeetingPage::historyList()
{
    // The view is built once, so the two connections below are made once as well.
    if (m_historyListView)
        return m_historyListView;
    m_historyListView = new QListView(this);
    m_historyListView->setObjectName(QStringLiteral("historyListView"));
    m_historyListView->setStyleSheet(readStyleSheet(QString::fromLatin1(kListStyleSheet)));
    m_historyListView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_historyListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Made without a parent: the destructor deletes it.
    m_itemDelegate = new HostMeetingItem(nullptr);
    m_historyListView->setItemDelegate(m_itemDelegate);
    m_historyListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without hover events the rows would not be repainted as the pointer moves over them, and
    // their background would not follow it.
    m_historyListView->viewport()->setAttribute(Qt::WA_Hover);
    auto *shadow = new QGraphicsDropShadowEffect(m_historyListView);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(0, 0, 0, 66));
    m_historyListView->setGraphicsEffect(shadow);
    m_historyListView->hide();
    m_form.historyBtn->setChecked(false);
    connect(m_historyListView, &QListView::clicked, this, &HostMeetingPage::onListViewDidClicked);
    connect(m_form.historyBtn, &QPushButton::clicked, this, &HostMeetingPage::showHistoryList);
    return m_historyListView;
}

// Brings the list back to empty and unfiltered, and on the first call builds the chain from the
// model through the proxy to the view. Calling it again reuses the same objects.
void HostMeetingPage::resetListModel()
{
    if (!m_model)
        m_model = new QStandardItemModel(this);
    if (!m_proxyModel) {
        // The call to historyList() also sets m_historyListView, which is used directly two lines
        // below.
        m_proxyModel = new QSortFilterProxyModel(historyList());
        m_proxyModel->setSourceModel(m_model);
        m_historyListView->setModel(m_proxyModel);
    }
    m_proxyModel->setFilterFixedString(QString());
    m_model->clear();
}

// Replaces the history with the given records, in their order. An empty list simply leaves no
// rows.
void HostMeetingPage::setCallRecords(const QList<KyCallRecord> &records)
{
    resetListModel();
    for (const KyCallRecord &record : records) {
        // Name and number are joined into one text so that a single filter covers both: a row with
        // "Weekly" and "900123" is found by "Week" and by "123".
        auto *item = new QStandardItem(record.displayName + record.meetingNumber);
        // The full record stays with the item for the painter and for the click handler.
        item->setData(QVariant::fromValue(record), kRecordRole);
        m_model->appendRow(item);
    }
}

// The one place that opens or closes the list, keeping the button's state and the arrow in step
// with it. A request to open with no rows to show ends with the list hidden and the arrow pointing
// down.
void HostMeetingPage::showHistoryList(bool show)
{
    // setChecked does not send clicked, so this does not call the method again.
    if (m_form.historyBtn->isChecked() != show)
        m_form.historyBtn->setChecked(show);
    QListView *list = historyList();
    // isHidden() tells the list's own state even while the page is not on screen. isVisible()
    // would be false then, and hideEvent could not close a list left open.
    if (!list->isHidden() == show)
        return;
    const bool visible = show && m_proxyModel->rowCount() > 0;
    if (visible) {
        const QRect input = m_form.inputView->geometry();
        // The input's geometry is relative to its parent, while the list is a child of the page,
        // so the point is mapped to page coordinates.
        const QPoint below = m_form.inputView->parentWidget()->mapTo(this, input.bottomLeft());
        list->setMaximumSize(input.width(), kPopupHeight);
        list->resize(input.width(), kPopupHeight);
        // A QRect's bottom is its last row of pixels, hence the 1. With a mapped bottom of 81 the
        // list starts at 86, leaving a gap of 4.
        list->move(below.x(), below.y() + 1 + kPopupGap);
        // The list is an ordinary child widget and not a window of its own, so it has to be lifted
        // above its siblings.
        list->raise();
    }
    list->setVisible(visible);
    setArrowIcons(visible);
}

// Filters the history while the user types and opens the list when something matches, or closes it
// when nothing does. Empty text matches every row, so clearing the input opens the list if there
// are records. Callers that change the text themselves must therefore close the list afterwards.
void HostMeetingPage::onTextChanged(const QString &arg)
{
    if (!m_proxyModel)
        return;
    const int before = m_proxyModel->rowCount();
    // The delegate gets the text before the filter changes, so rows painted because of that change
    // already show the new highlight.
    m_itemDelegate->setFilterText(arg);
    // The typed text is matched as it is, not as a pattern.
    m_proxyModel->setFilterFixedString(arg);
    showHistoryList(m_proxyModel->rowCount() > 0);
    // With the same number of rows the view may see no change to repaint, yet the highlight has
    // moved. Going from "1" to "12" while the same three rows match is such a case.
    if (m_proxyModel->rowCount() == before)
        m_historyListView->viewport()->update();
}

void HostMeetingPage::onListViewDidClicked(const QModelIndex &index)
{
    // The index is read first and not used again, because setText runs onTextChanged, which
    // filters the proxy anew and may make the index stale.
    m_form.number_input->setText(index.data(kRecordRole).value<KyCallRecord>().meetingNumber);
    // Dropping the filter lets the arrow button open the full history later, not just the rows
    // that match the picked number.
    m_proxyModel->setFilterFixedString(QString());
    showHistoryList(false);
}

void HostMeetingPage::requestHostMeetingUrl(const QString &number)
{
    // The answer to this request is the page's alone: the home window asks the same service for its own consoles.
    m_requestedNumber = number;
    // Counts the requests still waiting for an answer. onHostMeetingUrl takes one off and never
    // lets the count fall below zero.
    ++m_pendingHostUrls;
    PyxaSdkAdaptor::getInstance()->getHostMeetingUrl(
        number, this, [this](const QString &url, const QString &name) { onHostMeetingUrl(url, name); });
}

// An empty input is ignored without a message. Any other text is sent as typed, and a number the
// service has no address for is reported by the toast in onHostMeetingUrl.
void HostMeetingPage::onHostMeeting()
{
    const QString number = m_form.number_input->text();
    if (!number.isEmpty())
        requestHostMeetingUrl(number);
}

void HostMeetingPage::onHostMineMeeting()
{
    requestHostMeetingUrl(PyxaSdkAdaptor::getInstance()->ownRoomNumber());
}

// Handles the answer to both host buttons. An empty address means the number was not accepted and
// opens nothing. Otherwise the title is picked in a fixed order: the user's own room, then the
// current row of the history, then the name from the answer with the number in the input. An own
// room named "Team" with the number 900123 gives "Team(900123)".
void HostMeetingPage::onHostMeetingUrl(const QString &url, const QString &mdisplayName)
{
    m_pendingHostUrls = qMax(0, m_pendingHostUrls - 1);
    const QString requested = m_requestedNumber;
    m_requestedNumber.clear();
    // The log records only whether the address was empty, not the address itself.
    logMessage("UI", 2, "%s empty:%d", "HostMeetingPage::onHostMeetingUrl", int(url.isEmpty()));
    if (url.isEmpty()) {
        KyToast::instance()->showToast(tr("云会议号输入有误，请核对后重新输入"), this);
        return;
    }
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString ownNumber = adaptor->ownRoomNumber();
    // With no current row the index is invalid and yields a default record, whose empty number
    // leads on to the last case.
    const KyCallRecord picked = m_historyListView->currentIndex().data(kRecordRole).value<KyCallRecord>();
    // The two-argument form of arg() fills both places in one pass, so a room name that itself
    // contains "%2" stays as it is.
    QString title;
    if (!ownNumber.isEmpty() && requested == ownNumber)
        title = QStringLiteral("%1(%2)").arg(fromStd(adaptor->meetingRoomConfig().displayName), ownNumber);
    else if (!picked.meetingNumber.isEmpty())
        title = QStringLiteral("%1(%2)").arg(picked.displayName, picked.meetingNumber);
    else
        title = QStringLiteral("%1(%2)").arg(mdisplayName, m_form.number_input->text());
    openCompere(title, url);
}

void HostMeetingPage::openCompere(const QString &title, const QString &url)
{
    // The earlier console is closed first, so the page holds one at a time.
    closeCompereWindow();
    m_compere = KyCompereConsole::create(nullptr);
    m_compere->loadCompere(title, url, false);
}

// Only takes the console off the screen: the object and its pointer stay, unlike in the two
// methods below.
void HostMeetingPage::hideCompereWindow()
{
    if (m_compere)
        m_compere->hide();
}

void HostMeetingPage::closeCompereWindow()
{
    if (!m_compere)
        return;
    m_compere->close();
    // Deletion waits for the event loop, so this can run while the console is still handling an
    // event. The pointer is cleared at once, and the page treats the console as gone from then on.
    m_compere->deleteLater();
    m_compere = nullptr;
}

// Differs from closeCompereWindow in that the console is hidden, which sends no close event, and
// is reset before it is deleted.
void HostMeetingPage::destroyCompereWindow()
{
    if (!m_compere)
        return;
    m_compere->hide();
    m_compere->reset();
    m_compere->deleteLater();
    m_compere = nullptr;
}

bool HostMeetingPage::isCompereVisible() const
{
    return m_compere && m_compere->isVisible();
}

void HostMeetingPage::updateOwnRoomNumber()
{
    m_form.self_conf_num->setText(PyxaSdkAdaptor::getInstance()->ownRoomNumber());
}

void HostMeetingPage::onUpdateUserProfile()
{
    const QString name = fromStd(PyxaSdkAdaptor::getInstance()->meetingRoomConfig().displayName);
    KyPlainText::setElided(m_form.self_conf_name, name, kNameWidth);
}

// The signal serves only as a notice: its argument is unused, and the name is read from the
// adaptor.
void HostMeetingPage::onConfConfigJson(const PyxaSDK::KyCloudMeetingRoomResult &)
{
    onUpdateUserProfile();
}

void HostMeetingPage::mousePressEvent(QMouseEvent *event)
{
    // Presses on the page's plain areas reach it; the input and the buttons keep theirs.
    if (event->button() == Qt::LeftButton)
        showHistoryList(false);
    BasePagerWidget::mousePressEvent(event);
}

void HostMeetingPage::showEvent(QShowEvent *event)
{
    BasePagerWidget::showEvent(event);
    showHistoryList(false);
    // sigMeetingRoomConfig refreshes only the name, so the room number is brought up to date on
    // each show.
    updateOwnRoomNumber();
}

void HostMeetingPage::hideEvent(QHideEvent *event)
{
    BasePagerWidget::hideEvent(event);
    // Clearing typed text runs onTextChanged, which can mark the list as shown. The close at the
    // end must therefore stay after this line, or the list would be open when the page returns.
    m_form.number_input->clear();
    m_proxyModel->setFilterFixedString(QString());
    showHistoryList(false);
}

void HostMeetingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_form.retranslateUi(this);
    BasePagerWidget::changeEvent(event);
}
