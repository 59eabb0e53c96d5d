/*
 * Shows the pending speaking requests as lines of text in time order, inside a frameless card
 * dialog. The hash _requests, keyed by request id, is the only lasting state. Each updateRequest
 * changes that hash first and then rebuilds the whole list and both requester names from it, so no
 * row survives from one update to the next.
 */
#include "applyrequesetdetaildialog.h"

#include "imagebutton.h"
#include "kydialogcard.h"
#include "kyframelesshelper.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Undoes the Base64 wrapping of a UTF-8 name: "YWJj" gives "abc", and an empty text gives an empty
// name.
QString decodeName(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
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
    auto *close = new ImageButton(titleBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    close->setIconSize(QSize(12, 12));
    close->setIcon(QStringLiteral(":/res/meeting/bubble_close.png"));
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto *title = new QLabel(tr("申请发言"), trueWidget);
    title->setObjectName(QStringLiteral("label"));
    title->setAlignment(Qt::AlignCenter);
    _list = new QListWidget(trueWidget);
    _list->setObjectName(QStringLiteral("listWidget"));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(titleBar);
    column->addWidget(title);
    column->addWidget(_list);

    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_applyRequestDetail.qss")));
    setTitleBar(titleBar);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void ApplyRequesetDetailDialog::updateRequest(const ApplyRequestInfo &request)
{
    if (request.type == QLatin1String("requestSpeak")) {
        // A second request under the same id replaces the first, so a participant keeps one row,
        // which moves to the new time.
        _requests.insert(request.id, request);
    } else {
        // Any other type counts as a withdrawal. Removing an unknown id changes nothing, but an
        // empty hash still hides the dialog.
        _requests.remove(request.id);
        if (_requests.isEmpty())
            hide();
    }
    // The hash has no useful order of its own, so its values are copied out and sorted.
    QList<ApplyRequestInfo> sorted = _requests.values();
    // The times are decimal texts of equal length, so text order is time order.
    std::sort(sorted.begin(), sorted.end(),
              [](const ApplyRequestInfo &a, const ApplyRequestInfo &b) { return a.time < b.time; });
    _list->clear();
    _firstRequesterName.clear();
    for (const ApplyRequestInfo &entry : sorted) {
        const QString time = QDateTime::fromMSecsSinceEpoch(entry.time.toLongLong()).toString(QStringLiteral("hh:mm"));
        // Constructing the item with the list as parent appends it and hands over ownership, so
        // rows follow the sorted order.
        auto *item = new QListWidgetItem(decodeName(entry.name) + QLatin1Char('\t') + time, _list);
        item->setSizeHint(QSize(380, 40));
        // The loop holds references into sorted, so comparing addresses picks out the first
        // element even if another entry has equal contents.
        if (&entry == &sorted.first())
            _firstRequesterName = decodeName(entry.name);
    }
    _latestRequesterName = sorted.isEmpty() ? QString() : decodeName(sorted.last().name);
}

// Leaves the dialog's visibility as it is, unlike a withdrawal that empties the list.
void ApplyRequesetDetailDialog::clearRequests()
{
    _requests.clear();
    _list->clear();
    _firstRequesterName.clear();
    _latestRequesterName.clear();
}
