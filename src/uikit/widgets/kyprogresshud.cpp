/*
 * Lays a busy indicator over a parent widget and keeps it in step with that parent by filtering
 * its resize events. The overlay holds a container that carries the optional shade, and the
 * container holds a fixed-size box with spinner and label. Showing and hiding switch the overlay,
 * the spinner's timer and its rotating flag together.
 */
#include "kyprogresshud.h"

#include "kyloadingwidget.h"
#include "kyplaintext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kBoxWidth = 140;
constexpr int kBoxHeight = 108;
constexpr int kBoxSpacing = 16;
constexpr int kBoxTop = 20;
constexpr int kBoxBottom = 16;
constexpr int kSpinnerSize = 36;
} // namespace

// Label and spinner start without a parent; adding them to the layouts below gives them one, so
// they are deleted with the overlay.
KyProgressHUD::KyProgressHUD(QWidget *parent)
    : BaseWidget(parent, false, false), _container(new QWidget(this)), _label(new QLabel), _loading(new KyLoadingWidget)
{
    setObjectName(QStringLiteral("KyProgressHUD"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    _container->setObjectName(QStringLiteral("container_wgt"));
    grid->addWidget(_container, 0, 0);

    auto *containerGrid = new QGridLayout(_container);
    containerGrid->setObjectName(QStringLiteral("gridLayout_2"));
    auto *box = new QWidget(_container);
    box->setObjectName(QStringLiteral("hud_wgt"));
    // The box is alone in its grid and can't grow, so the layout centres it in whatever space the
    // overlay has.
    box->setFixedSize(kBoxWidth, kBoxHeight);
    containerGrid->addWidget(box, 0, 0);

    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(kBoxSpacing);
    // Of the 108 pixels of height, margins of 20 and 16 and the spacing of 16 leave 56: 36 for the
    // spinner and up to 20 for the message.
    boxLayout->setContentsMargins(0, kBoxTop, 0, kBoxBottom);
    auto *icon = new QWidget(box);
    icon->setObjectName(QStringLiteral("icon_wgt"));
    boxLayout->addWidget(icon);
    _label->setObjectName(QStringLiteral("label_msg"));
    _label->setAlignment(Qt::AlignCenter);
    boxLayout->addWidget(_label);

    auto *iconLayout = new QHBoxLayout(icon);
    iconLayout->setSpacing(0);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    _loading->setObjectName(QStringLiteral("loading_wgt"));
    _loading->setFixedSize(kSpinnerSize, kSpinnerSize);
    new QGridLayout(_loading);
    iconLayout->addWidget(_loading);

    _label->setText(tr("加载中..."));
    _label->setStyleSheet(
        QStringLiteral("color: rgba(255, 255, 255, 1);font-size: 14px;font-weight: 400;background: transparent;"));
    // A style sheet without a selector also reaches child widgets. Label and icon therefore set a
    // transparent background of their own, or the half-transparent black would be painted over
    // itself and look darker behind them.
    box->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.6);border-radius: 3px;"));
    icon->setStyleSheet(QStringLiteral("background: transparent;"));

    // The parent is used without a null check, so it must exist.
    parent->installEventFilter(this);
    hide();
}

void KyProgressHUD::showLoading()
{
    show();
    // No interval is passed because the spinner's constructor has already set it.
    _loading->timer()->start();
    _loading->setRotating(true);
}

void KyProgressHUD::hideLoading()
{
    hide();
    // Stops the ticks while nothing is visible. The angle isn't reset, so the next showing carries
    // on from where the spinner stood.
    _loading->timer()->stop();
    _loading->setRotating(false);
}

void KyProgressHUD::setMessage(const QString &message)
{
    KyPlainText::set(_label, message);
}

QString KyProgressHUD::message() const
{
    return _label->text();
}

void KyProgressHUD::setDimmed(bool dimmed)
{
    _container->setStyleSheet(dimmed ? QStringLiteral("background-color: rgba(0, 0, 0, 0.25);")
                                     : QStringLiteral("background: transparent;"));
}

bool KyProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    // The size comes from the event and is fixed as both minimum and maximum. The event is then
    // passed on, so the parent still handles its own resize.
    if (watched == parent() && event->type() == QEvent::Resize)
        setFixedSize(static_cast<QResizeEvent *>(event)->size());
    return BaseWidget::eventFilter(watched, event);
}
