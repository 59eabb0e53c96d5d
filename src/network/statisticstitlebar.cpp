#include "statisticstitlebar.h"

#include "imagebutton.h"

#include <QHBoxLayout>

namespace {
const char kMaximizeIcon[] = ":/res/meeting/meeting_max.png";
const char kRestoreIcon[] = ":/res/meeting/ic_meeting_over.png";

ImageButton *titleButton(const char *name, const QString &icon, QWidget *parent)
{
    auto *button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(12, 12));
    button->setIcon(icon);
    button->setText(QString());
    return button;
}
} // namespace

StatisticsTitleBar::StatisticsTitleBar(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("titlebar"));
    setFixedHeight(24);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    auto *btMin = titleButton("bt_min", QStringLiteral(":/res/meeting/white_minimize.png"), this);
    _btMax = titleButton("bt_max", QLatin1String(kMaximizeIcon), this);
    auto *btClose = titleButton("bt_close", QStringLiteral(":/res/meeting/mainCloseNormal.png"), this);
    row->addWidget(btMin);
    row->addWidget(_btMax);
    row->addWidget(btClose);

    connect(btMin, &QPushButton::clicked, this, [this] {
        window()->showMinimized();
        _btMax->setIcon(QLatin1String(kRestoreIcon));
    });
    connect(_btMax, &QPushButton::clicked, this, &StatisticsTitleBar::_onMaxOrNormal);
    connect(btClose, &QPushButton::clicked, owner, &QWidget::close);
}

void StatisticsTitleBar::_onMaxOrNormal()
{
    if (window()->windowState() == Qt::WindowMaximized) {
        window()->showNormal();
        _btMax->setIcon(QLatin1String(kMaximizeIcon));
    } else {
        window()->showMaximized();
        _btMax->setIcon(QLatin1String(kRestoreIcon));
    }
}
