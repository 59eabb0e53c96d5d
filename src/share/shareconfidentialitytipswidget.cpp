/*
 * Shows a modal notice whose button answers only after a countdown. The constructor builds the
 * layout, places the notice over its anchor, applies the faded button gradient and starts a
 * one-second timer. Each tick lowers `_remaining` and rewrites the button's label; at zero it also
 * applies the full gradient and drops the timer. A click then emits `confirm()`, and closing the
 * notice is left to whoever receives that signal.
 */
#include "shareconfidentialitytipswidget.h"

#include "kyresourcemanager.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 560;
constexpr int kHeight = 244;
// Has to agree with the outer layout's margins: 560 - 20 - 20 = 520.
constexpr int kContainerWidth = 520;
constexpr int kContentHeight = 204;
constexpr int kButtonHeight = 32;
constexpr int kTitleHeight = 24;
// One second, because the button's label shows `_remaining` as seconds.
constexpr int kTickMs = 1000;
constexpr double kShadowAlpha = 0.24;
const char kPackName[] = "ZuZivezo.rcc";
} // namespace

const char ShareConfidentialityTipsWidget::kStyleSheetPath[] = ":/stylesheet/style_ShareConfidentialityTipsWidget.qss";
const char ShareConfidentialityTipsWidget::kGradientPlaceholder[] = "##<qlineargradient>##";
// A fragment, not a whole gradient: it starts at the first colour and ends with the second, so the
// style sheet must supply the text around the placeholder. The full variant differs only in alpha,
// 1 instead of 0.3.
const char ShareConfidentialityTipsWidget::kFadedGradient[] =
    "rgba(105, 174, 255, 0.3), stop:1 rgba(56, 118, 255, 0.3)";
const char ShareConfidentialityTipsWidget::kFullGradient[] = "rgba(105, 174, 255, 1), stop:1 rgba(56, 118, 255, 1)";

ShareConfidentialityTipsWidget::ShareConfidentialityTipsWidget(QWidget *parent, QWidget *anchor)
    : BaseFramelessDialog(parent)
{
    KyResourceManager::registerResource(QLatin1String(kPackName));
    setObjectName(QStringLiteral("ShareConfidentialityTipsWidget"));
    resize(kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    // The notice is placed over its anchor, not centred on its parent.
    setMoveToCenterOnShow(false);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("containerWidget"));
    container->setFixedWidth(kContainerWidth);
    container->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(container);
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setObjectName(QStringLiteral("verticalLayout"));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);

    auto *content = new QWidget(container);
    content->setObjectName(QStringLiteral("contentWidget"));
    content->setFixedHeight(kContentHeight);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    contentLayout->setContentsMargins(40, 24, 40, 20);
    contentLayout->setSpacing(0);
    auto *title = new QLabel(tr("安全提醒"), content);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFixedHeight(kTitleHeight);
    title->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(title);
    contentLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *text = new QLabel(content);
    text->setObjectName(QStringLiteral("contentLabel"));
    text->setTextFormat(Qt::RichText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    // Each `arg` binds to its own literal before the two are joined, so the lone %2 is filled as
    // the lowest marker of its string.
    text->setText(QStringLiteral("<font color = #cc393946 >%1</font>")
                      .arg(tr("Vantor提醒您，请不要在“共享屏幕”的情况下，进行涉及财务转账的操作。")) +
                  QStringLiteral("<font color = #ff6666 >%2</font>")
                      .arg(tr("警惕不法分子仿冒公检法、校园借贷和客服等使用“共享屏幕”功能进行诈骗。")));
    contentLayout->addWidget(text);
    contentLayout->addItem(new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
    containerLayout->addWidget(content);

    auto *confirmWidget = new QWidget(container);
    confirmWidget->setObjectName(QStringLiteral("confirmWidget"));
    confirmWidget->setFixedHeight(kButtonHeight);
    auto *buttonLayout = new QHBoxLayout(confirmWidget);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    _confirmBtn = new QPushButton(confirmWidget);
    // Must match the middle part of `on_confirmBtn_clicked`, as the click is connected by name.
    _confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    _confirmBtn->setFixedHeight(kButtonHeight);
    buttonLayout->addStretch();
    buttonLayout->addWidget(_confirmBtn);
    buttonLayout->addStretch();
    containerLayout->addWidget(confirmWidget);

    _applyStyleSheet(kFadedGradient);
    if (anchor) {
        // A top-level notice over a top-level anchor: both in screen coordinates.
        const QRect area =
            anchor->isWindow() ? anchor->geometry() : QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        // Centred horizontally: an anchor at x 100, 1000 wide, gives 100 + 500 - 280 = 320.
        // Without an anchor no position is set here.
        move(int(area.x() + area.width() / 2.0f - width() / 2.0f), area.y() + kAnchorTopOffset);
    }
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Blur and offset stay within the 20-pixel outer margin, which leaves the shadow room inside
    // the window.
    auto *shadow = new QGraphicsDropShadowEffect(container);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * kShadowAlpha)));
    shadow->setBlurRadius(8);
    container->setGraphicsEffect(shadow);

    _updateButton();
    // Has no parent, so it is freed either by the last tick or by the destructor.
    _timer = new QTimer;
    connect(_timer, &QTimer::timeout, this, &ShareConfidentialityTipsWidget::_tick);
    _timer->start(kTickMs);
    // Needs the button to exist already under its object name.
    QMetaObject::connectSlotsByName(this);
}

ShareConfidentialityTipsWidget::~ShareConfidentialityTipsWidget()
{
    // Null once the countdown has ended, which makes this a no-op.
    delete _timer;
}

// Works on its own copy of the sheet and replaces every occurrence; a sheet without the
// placeholder comes back unchanged.
QString ShareConfidentialityTipsWidget::withGradient(QString styleSheet, const QString &gradient)
{
    return styleSheet.replace(QLatin1String(kGradientPlaceholder), gradient, Qt::CaseSensitive);
}

void ShareConfidentialityTipsWidget::_applyStyleSheet(const char *gradient)
{
    // Reads the sheet afresh each time, since the one already applied no longer contains the
    // placeholder.
    setStyleSheet(withGradient(readStyleSheet(QLatin1String(kStyleSheetPath)), QLatin1String(gradient)));
}

void ShareConfidentialityTipsWidget::_tick()
{
    --_remaining;
    if (_remaining <= 0) {
        _remaining = 0;
        _applyStyleSheet(kFullGradient);
        _timer->stop();
        // Deferred because this runs inside the timer's own signal. The pointer is then cleared so
        // that the destructor doesn't delete the timer again.
        _timer->deleteLater();
        _timer = nullptr;
    }
    _updateButton();
}

void ShareConfidentialityTipsWidget::_updateButton()
{
    // With 3 left the label ends in (3s); at 0 the suffix disappears.
    _confirmBtn->setText(_remaining >= 1 ? tr("知道了(%1s)").arg(_remaining) : tr("知道了"));
}

// The button is never disabled here, so early clicks arrive and are dropped. The test for exactly
// 0 relies on `_tick` clamping the count.
void ShareConfidentialityTipsWidget::on_confirmBtn_clicked()
{
    // The notice is only useful if it is read: the button answers once the countdown is over.
    if (_remaining == 0)
        emit confirm();
}
