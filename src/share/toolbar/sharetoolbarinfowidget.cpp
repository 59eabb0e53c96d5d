/*
 * Builds the strip of pause button, meeting information and stop button, and swaps its middle part
 * between the meeting number and a paused notice. Clicks on the two buttons are passed on as this
 * widget's own signals, so the owner need not connect to the buttons. The meeting number is stored
 * apart from the label, which lets the notice replace it and resuming bring it back. Each text
 * change refits the middle part, and placeBelow positions the strip when it is a window of its
 * own.
 */
#include "sharetoolbarinfowidget.h"

#include "kyhdpiscaling.h"
#include "kyplaintext.h"
#include "kyuicompat.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const char kNormalStyle[] = "background-color: #2394DC;";
const char kPausedStyle[] = "background-color: #FFAD52;";

QLabel *iconLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(12, 12);
    label->setScaledContents(true);
    label->setCursor(Qt::PointingHandCursor);
    // Qt does not inherit mouse tracking from the parent, so it is set here and on the nested
    // containers for moves without a pressed button to be delivered.
    label->setMouseTracking(true);
    return label;
}
} // namespace

ShareToolbarInfoWidget::ShareToolbarInfoWidget(QWidget *parent)
    : QWidget(parent, Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ShareToolbarInfoWidget"));
    // 404 is the sum of the minimum widths below: 112 for each button and 180 for the information
    // part.
    resize(404, 28);
    // A translucent window needs a compositing window manager, so the attribute depends on one
    // running.
    if (KyHDPIScaling::isWMCompositionEnable())
        setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("shareToolbarInfoWidget"));
    strip->setMouseTracking(true);
    outer->addWidget(strip);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _pauseShareBtn = new ShareOperationButton(strip);
    _pauseShareBtn->setObjectName(QStringLiteral("pauseShareBtn"));
    _stopShareBtn = new ShareOperationButton(strip);
    _stopShareBtn->setObjectName(QStringLiteral("stopShareBtn"));
    for (ShareOperationButton *button : {_pauseShareBtn, _stopShareBtn}) {
        button->setMinimumWidth(112);
        button->setMaximumHeight(28);
        button->setCursor(Qt::PointingHandCursor);
    }

    _meetingInfoContainer = new QWidget(strip);
    _meetingInfoContainer->setObjectName(QStringLiteral("shareToolbarMeetingInfoContainer"));
    // Makes the container paint its style sheet background, which setSharePaused swaps. The sheet
    // has no selector, so the colour reaches the child widgets too.
    _meetingInfoContainer->setAttribute(Qt::WA_StyledBackground);
    _meetingInfoContainer->setMinimumWidth(180);
    _meetingInfoContainer->setMouseTracking(true);
    _meetingInfoContainer->setStyleSheet(QLatin1String(kNormalStyle));
    auto *containerLayout = new QHBoxLayout(_meetingInfoContainer);
    containerLayout->setContentsMargins(28, 0, 34, 0);
    containerLayout->setSpacing(0);
    _meetingInfoWidget = new QWidget(_meetingInfoContainer);
    _meetingInfoWidget->setObjectName(QStringLiteral("shareToolbarMeetingInfoWidget"));
    _meetingInfoWidget->setMouseTracking(true);
    auto *infoLayout = new QHBoxLayout(_meetingInfoWidget);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(8);
    auto *icons = new QWidget(_meetingInfoWidget);
    icons->setObjectName(QStringLiteral("meetingInfoWidget"));
    // Two 12-pixel icons and the 4-pixel gap make 28. The 8-pixel margins above and below leave 12
    // of the strip's 28 pixels for their height.
    icons->setFixedWidth(28);
    icons->setMouseTracking(true);
    auto *iconsLayout = new QHBoxLayout(icons);
    iconsLayout->setContentsMargins(0, 8, 0, 8);
    iconsLayout->setSpacing(4);
    _networkInfoLabel = iconLabel(icons, "networkInfoLabel");
    _securityInfoLabel = iconLabel(icons, "securityInfoLabel");
    _securityInfoLabel->setPixmap(QPixmap(QStringLiteral(":/icons/contentbar_lock.png")));
    iconsLayout->addWidget(_networkInfoLabel);
    iconsLayout->addWidget(_securityInfoLabel);
    _meetingNumberLabel = new QLabel(_meetingInfoWidget);
    _meetingNumberLabel->setObjectName(QStringLiteral("meetingNumberLabel"));
    _meetingNumberLabel->setAlignment(Qt::AlignCenter);
    _meetingNumberLabel->setStyleSheet(QStringLiteral("font:12px \"微软雅黑 Light\";color: #FFFFFF;"));
    infoLayout->addWidget(icons);
    infoLayout->addWidget(_meetingNumberLabel);
    // Equal stretches on both sides keep the information centred between the container's margins.
    containerLayout->addStretch();
    containerLayout->addWidget(_meetingInfoWidget);
    containerLayout->addStretch();

    layout->addWidget(_pauseShareBtn);
    layout->addWidget(_meetingInfoContainer);
    layout->addWidget(_stopShareBtn);

    connect(_pauseShareBtn, &ShareOperationButton::click, this, &ShareToolbarInfoWidget::pauseBtnClicked);
    connect(_stopShareBtn, &ShareOperationButton::click, this, &ShareToolbarInfoWidget::stopBtnClicked);
}

void ShareToolbarInfoWidget::setPauseButtonDelegate(ShareOperationButtonClickResponseDelegate *delegate)
{
    _pauseShareBtn->setDelegate(delegate);
}

void ShareToolbarInfoWidget::setPauseButtonHidden(bool hidden)
{
    // The width below is changed relative to the current one, so a repeated call must stop here or
    // the strip would shrink or grow twice. isHidden reads the button's own flag and works before
    // the strip is shown.
    if (hidden == _pauseShareBtn->isHidden())
        return;
    _pauseShareBtn->setHidden(hidden);
    // With a 112-pixel button, hiding takes 404 down to 292 and showing brings it back. A hidden
    // widget keeps its size, so its width can still be read.
    setFixedWidth(hidden ? width() - _pauseShareBtn->width() : width() + _pauseShareBtn->width());
}

void ShareToolbarInfoWidget::setPauseButtonType(ShareOperationButton::OperationType type)
{
    _pauseShareBtn->setType(type);
}

void ShareToolbarInfoWidget::setStopButtonType(ShareOperationButton::OperationType type)
{
    _stopShareBtn->setType(type);
}

void ShareToolbarInfoWidget::setNetworkIcon(const QString &path)
{
    // The path is kept for networkIconPath, since a pixmap does not give back the file it came
    // from.
    _networkIconPath = path;
    _networkInfoLabel->setPixmap(QPixmap(path));
}

void ShareToolbarInfoWidget::setMeetingNumber(const QString &text)
{
    if (text == _meetingNumberText)
        return;
    _meetingNumberText = text;
    KyPlainText::set(_meetingNumberLabel, text);
    _fitMeetingInfo();
}

void ShareToolbarInfoWidget::setSharePaused(bool paused)
{
    // _meetingNumberText is left untouched by the notice, so calling this with false restores the
    // number.
    KyPlainText::set(_meetingNumberLabel, paused ? tr("您的屏幕共享已暂停") : _meetingNumberText);
    _meetingInfoContainer->setStyleSheet(QLatin1String(paused ? kPausedStyle : kNormalStyle));
    _fitMeetingInfo();
}

void ShareToolbarInfoWidget::_fitMeetingInfo()
{
    // With SetFixedSize the layout holds the widget at its size hint, so it follows the length of
    // the text and the stretches can centre it.
    _meetingInfoWidget->layout()->setSizeConstraint(QLayout::SetFixedSize);
    _meetingNumberLabel->adjustSize();
}

void ShareToolbarInfoWidget::setInfoMargins(int left, int right)
{
    _meetingInfoContainer->layout()->setContentsMargins(left, 0, right, 0);
}

QString ShareToolbarInfoWidget::meetingNumberLabelText() const
{
    return _meetingNumberLabel->text();
}

QString ShareToolbarInfoWidget::meetingInfoStyle() const
{
    return _meetingInfoContainer->styleSheet();
}

void ShareToolbarInfoWidget::placeBelow(QWidget *toolbar)
{
    // The strip is a window of its own here: it joins the bar's screen, which can be another X screen.
    if (const QWindow *barWindow = toolbar->windowHandle())
        KyUiCompat::placeOnScreen(this, barWindow->screen());
    const QRect bar = toolbar->geometry();
    QRect rect(QPoint(0, 0), size());
    // Only the x of the centred rectangle is used; y comes from the bar's lower edge. A bar at
    // (700, 0) of 520 by 64 puts a 404-pixel strip at (758, 64).
    rect.moveCenter(bar.center());
    move(rect.x(), bar.y() + bar.height());
    show();
}
