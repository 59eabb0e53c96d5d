#include "shareconfidentialitytipswidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 560;
constexpr int kHeight = 244;
constexpr int kAnchorTopOffset = 30;
constexpr int kTickMs = 1000;
} // namespace

ShareConfidentialityTipsWidget::ShareConfidentialityTipsWidget(QWidget *parent, QWidget *anchor)
    : BaseFramelessDialog(parent)
{
    setFixedSize(kWidth, kHeight);
    setModal(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ShareConfidentialityTipsWidget{background-color:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 20);
    auto *title = new QLabel(tr("安全提醒"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    auto *content = new QLabel(this);
    content->setObjectName(QStringLiteral("contentLabel"));
    content->setWordWrap(true);
    content->setTextFormat(Qt::RichText);
    content->setText(QStringLiteral("<font color = #cc393946 >%1</font><font color = #ff6666 >%2</font>")
                         .arg(tr("Vantor提醒您，请不要在“共享屏幕”的情况下，进行涉及财务转账的操作。"),
                              tr("警惕不法分子仿冒公检法、校园借贷和客服等使用“共享屏幕”功能进行诈骗。")));
    _confirmBtn = new QPushButton(this);
    _confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    _confirmBtn->setFixedHeight(32);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(content, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_confirmBtn);
    buttons->addStretch();
    layout->addLayout(buttons);

    if (anchor) {
        const QRect area = anchor->geometry();
        move(int(area.x() + area.width() / 2.0f - width() / 2.0f), area.y() + kAnchorTopOffset);
    }
    _updateButton();
    _timer = new QTimer(this);
    connect(_timer, &QTimer::timeout, this, &ShareConfidentialityTipsWidget::_tick);
    _timer->start(kTickMs);
    QMetaObject::connectSlotsByName(this);
}

ShareConfidentialityTipsWidget::~ShareConfidentialityTipsWidget() = default;

void ShareConfidentialityTipsWidget::_tick()
{
    --_remaining;
    if (_remaining <= 0) {
        _remaining = 0;
        _timer->stop();
        _timer->deleteLater();
        _timer = nullptr;
    }
    _updateButton();
}

void ShareConfidentialityTipsWidget::_updateButton()
{
    _confirmBtn->setText(_remaining >= 1 ? tr("知道了(%1s)").arg(_remaining) : tr("知道了"));
}

void ShareConfidentialityTipsWidget::on_confirmBtn_clicked()
{
    // The notice is only useful if it is read: the button answers once the countdown is over.
    if (_remaining == 0)
        emit confirm();
}
