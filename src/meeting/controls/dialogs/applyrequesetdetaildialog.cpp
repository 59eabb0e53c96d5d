/*
 * Keeps a time-ordered list of speaking requests by changing single rows instead of rebuilding.
 * Three structures move together: _requests holds the data by id, _rows holds the sorted keys, and
 * _list holds the visible items at the same indexes as _rows. An update first takes out the row
 * the id already has, then inserts a new one if the hand is raised, and last derives the two names
 * from the ends of _rows. Changing one structure without the others would make later removals hit
 * the wrong row.
 */
#include "applyrequesetdetaildialog.h"

#include "applyrequestdetailitem.h"
#include "imagebutton.h"
#include "kycloudconfigpresenter.h"
#include "kydialogcard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Request times are decimal milliseconds; a text that is no number counts as 0.
qint64 requestTime(const ApplyRequestInfo &request)
{
    return request.time.toLongLong();
}
} // namespace

ApplyRequesetDetailDialog::ApplyRequesetDetailDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ApplyRequesetDetailDialog"));
    resize(420, 460);
    setMinimumSize(420, 460);
    QVBoxLayout *column = kyAddDialogCard(this, 0, QMargins());
    QWidget *trueWidget = column->parentWidget();
    trueWidget->setMinimumHeight(300);

    auto *titleBar = new QWidget(trueWidget);
    titleBar->setObjectName(QStringLiteral("widget"));
    titleBar->setMaximumHeight(30);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setSpacing(2);
    titleRow->setContentsMargins(0, 4, 10, 0);
    auto *minimize = new QPushButton(titleBar);
    minimize->setObjectName(QStringLiteral("bt_min"));
    minimize->setFixedSize(24, 24);
    minimize->setIconSize(QSize(12, 12));
    auto *close = new ImageButton(titleBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    close->setIconSize(QSize(12, 12));
    close->setIcon(QStringLiteral(":/res/meeting/bubble_close.png"));
    titleRow->addSpacerItem(new QSpacerItem(100, 9, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(minimize);
    titleRow->addWidget(close);

    // The font is copied, changed and set back because QWidget::font() returns a constant
    // reference.
    auto *title = new QLabel(tr("申请发言"), trueWidget);
    title->setObjectName(QStringLiteral("label"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    title->setFont(titleFont);
    _list = new QListWidget(trueWidget);
    _list->setObjectName(QStringLiteral("listWidget"));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(titleBar);
    column->addWidget(title);
    column->addWidget(_list);

    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_applyRequestDetail.qss"));
    setTitleBar(titleBar);
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x12));
    setWindowTitle(KyCloudConfigPresenter::instance()->value(QStringLiteral("appNameCn")));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(minimize, &QPushButton::clicked, this, &ApplyRequesetDetailDialog::showMinimized);
}

// A repeated request is handled as a removal followed by an insertion, so it moves to its new
// time. Withdrawing an unknown id leaves the rows alone, though the dialog is still hidden when
// nothing is pending.
void ApplyRequesetDetailDialog::updateRequest(const ApplyRequestInfo &request)
{
    const auto known = _requests.constFind(request.id);
    if (known != _requests.constEnd()) {
        // The row key is rebuilt from the stored request, not the incoming one, whose time may
        // differ. This must come before the erase, which ends the life of the entry that known
        // points to.
        _removeRow({requestTime(*known), known->id});
        _requests.erase(known);
    }
    if (request.type == QLatin1String("requestSpeak")) {
        _requests.insert(request.id, request);
        // Numeric order: a time with fewer digits or no number at all must not sort by its text.
        const RowKey key{requestTime(request), request.id};
        // With keys (900, "b") and (1000, "a"), a new (1000, "c") lands at index 2: the times tie
        // with the second key and the id decides.
        const auto at = std::lower_bound(_rows.begin(), _rows.end(), key);
        // The index is taken before the insert, which may invalidate the iterator.
        const int row = int(at - _rows.begin());
        _rows.insert(at, key);
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(380, 40));
        _list->insertItem(row, item);
        auto *rowWidget = new ApplyRequestDetailItem(_list);
        // The text is set from key.first, so the time shown is the one the row is sorted by.
        rowWidget->setRequest(request.name, key.first);
        rowWidget->show();
        _list->setItemWidget(item, rowWidget);
    } else if (_requests.isEmpty()) {
        hide();
    }
    _refreshNames();
}

void ApplyRequesetDetailDialog::clearRequests()
{
    _requests.clear();
    _rows.clear();
    _list->clear();
    _refreshNames();
}

// Finds the row by binary search, which relies on _rows staying sorted.
void ApplyRequesetDetailDialog::_removeRow(const RowKey &key)
{
    const auto at = std::lower_bound(_rows.begin(), _rows.end(), key);
    // lower_bound returns the next larger key when the exact one is absent; without the equality
    // test a different participant's row would be deleted.
    if (at == _rows.end() || *at != key)
        return;
    // The row's widget goes with its item (the view deletes it later).
    delete _list->takeItem(int(at - _rows.begin()));
    _rows.erase(at);
}

// Must run after both _requests and _rows are updated, since it looks up the ids at the ends of
// _rows in the hash. With a single request both names are the same.
void ApplyRequesetDetailDialog::_refreshNames()
{
    if (_rows.empty()) {
        _firstRequesterName.clear();
        _latestRequesterName.clear();
        return;
    }
    _firstRequesterName = ApplyRequestDetailItem::decodeName(_requests.value(_rows.front().second).name);
    _latestRequesterName = ApplyRequestDetailItem::decodeName(_requests.value(_rows.back().second).name);
}
