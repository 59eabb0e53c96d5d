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

void ApplyRequesetDetailDialog::updateRequest(const ApplyRequestInfo &request)
{
    if (request.type == QLatin1String("requestSpeak")) {
        _requests.insert(request.id, request);
    } else {
        _requests.remove(request.id);
        if (_requests.isEmpty())
            hide();
    }
    QList<ApplyRequestInfo> sorted = _requests.values();
    // Numeric order: a time with fewer digits or no number at all must not sort by its text.
    std::sort(sorted.begin(), sorted.end(),
              [](const ApplyRequestInfo &a, const ApplyRequestInfo &b) { return requestTime(a) < requestTime(b); });
    _list->clear();
    _firstRequesterName.clear();
    for (const ApplyRequestInfo &entry : sorted) {
        auto *item = new QListWidgetItem(_list);
        item->setSizeHint(QSize(380, 40));
        auto *row = new ApplyRequestDetailItem(_list);
        row->setRequest(entry.name, requestTime(entry));
        row->show();
        _list->setItemWidget(item, row);
        if (&entry == &sorted.first())
            _firstRequesterName = ApplyRequestDetailItem::decodeName(entry.name);
    }
    _latestRequesterName = sorted.isEmpty() ? QString() : ApplyRequestDetailItem::decodeName(sorted.last().name);
}

void ApplyRequesetDetailDialog::clearRequests()
{
    _requests.clear();
    _list->clear();
    _firstRequesterName.clear();
    _latestRequesterName.clear();
}
