/*
 * Relays camera operations from four direction buttons to the pad's own signal and remembers what
 * is still running. Each button's operation passes through onFECCOperationOccurred, which updates
 * _moving and _lastOperation before emitting. When the pad is hidden or the participant changes,
 * _stopMoving derives the matching stop code from _lastOperation and sends it down the same path.
 * The pressed and clicked signals take a separate route that only changes the background picture.
 */
#include "kyfeccoperationwidget.h"

#include "kyframelesshelper.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kUp = 2;
constexpr int kDown = 3;
constexpr int kPanBit = 0x2;
constexpr int kTiltBit = 0x4;
constexpr int kPadSize = 114;
constexpr int kButtonSize = 36;

// Pressed-direction backgrounds, by direction.
const char *const kPressedImages[] = {":/icons/fecc_left_bg_ellipse.png", ":/icons/fecc_right_bg_ellipse.png",
                                      ":/icons/fecc_up_bg_ellipse.png", ":/icons/fecc_down_bg_ellipse.png"};

bool isStopCode(int op)
{
    return op == KyFECCButton::FeccPanStop || op == KyFECCButton::FeccTiltStop || op == KyFECCButton::FeccZoomStop;
}

// A row of the pad: a named holder with the given buttons (null: an expanding gap).
QWidget *padRow(QWidget *parent, const char *name, std::initializer_list<QWidget *> items)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : items) {
        if (item) {
            // The buttons are created as children of the pad; here ownership passes to the row,
            // which deletes them with itself.
            item->setParent(row);
            layout->addWidget(item);
        } else {
            layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        }
    }
    return row;
}
} // namespace

KyFECCOperationWidget::KyFECCOperationWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KyFECCOperationWidget"));
    setFixedSize(kPadSize, kPadSize);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    _background = new QWidget(this);
    _background->setObjectName(QStringLiteral("widget_fecc"));
    outer->addWidget(_background);

    // Indexed by direction, so the order must match kLeft to kDown (0 to 3), as must
    // kPressedImages and _buttons.
    const char *const names[] = {"btn_left", "btn_right", "btn_up", "btn_down"};
    for (int direction = kLeft; direction <= kDown; ++direction) {
        auto *button = new KyFECCButton(this);
        button->setObjectName(QLatin1String(names[direction]));
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setDirection(direction);
        connect(button, &KyFECCButton::sigFECCOperationOccurred, this, &KyFECCOperationWidget::onFECCOperationOccurred);
        // The direction is captured by value because the loop variable is gone by the time a
        // button is pressed.
        connect(button, &QPushButton::pressed, this, [this, direction] { showPressedDirection(direction); });
        connect(button, &QPushButton::clicked, this, &KyFECCOperationWidget::clearPressedDirection);
        _buttons[direction] = button;
    }
    auto *column = new QVBoxLayout(_background);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(0);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(padRow(_background, "widget", {_buttons[kUp]}));
    column->addWidget(padRow(_background, "widget_2", {_buttons[kLeft], nullptr, _buttons[kRight]}));
    column->addWidget(padRow(_background, "widget_4", {_buttons[kDown]}));

    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/qss/KyFECCOperationWidget.qss")));
    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigFeccSetCapability, -1);
}

bool KyFECCOperationWidget::event(QEvent *event)
{
    // Bus events get the first look; QWidget::event runs only for those that dispatchQuickEvent
    // reports as not handled.
    return dispatchQuickEvent(this, event) || QWidget::event(event);
}

void KyFECCOperationWidget::showPressedDirection(int direction)
{
    // A brush made from a pixmap tiles, so the picture is first scaled to the pad's 114 by 114
    // pixels to cover it exactly once. The palette brush becomes visible only through
    // setAutoFillBackground.
    QPalette palette = _background->palette();
    palette.setBrush(QPalette::Window, QBrush(QPixmap(QLatin1String(kPressedImages[direction]))
                                                  .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    _background->setPalette(palette);
    _background->setAutoFillBackground(true);
}

void KyFECCOperationWidget::clearPressedDirection()
{
    // Only the filling is switched off; the brush stays in the palette unseen until the next press
    // replaces it.
    _background->setAutoFillBackground(false);
}

void KyFECCOperationWidget::onFECCOperationOccurred(KyFECCButton::UIFeccOperation op)
{
    // Codes up to FeccZoomStop decide the flag: a stop code clears it, another sets it. Higher
    // codes leave _moving as it is, but are still remembered and emitted.
    if (op <= KyFECCButton::FeccZoomStop)
        _moving = !isStopCode(op);
    _lastOperation = op;
    emit sigFECCOperationOccurred(op);
}

void KyFECCOperationWidget::_stopMoving()
{
    // Without a running movement nothing is emitted, so hiding an idle pad sends no stop.
    if (!_moving)
        return;
    // Cleared here as well, because onFECCOperationOccurred leaves the flag alone for codes above
    // FeccZoomStop.
    _moving = false;
    onFECCOperationOccurred(KyFECCButton::stopOperation(_lastOperation));
}

void KyFECCOperationWidget::hideEvent(QHideEvent *event)
{
    // Hiding the dialog stops a running pan or tilt.
    _stopMoving();
    QWidget::hideEvent(event);
}

void KyFECCOperationWidget::on_sigFeccSetCapability(int capability, int participantId, QString callUri)
{
    // The stop goes out through the dialog, which still holds the former participant's URI.
    if (participantId != _participantId)
        _stopMoving();
    _participantId = participantId;
    _callUri = callUri;
    // For example, capability 0x2 enables left and right and disables up and down, while 0x6
    // enables all four.
    const bool pan = capability & kPanBit;
    const bool tilt = capability & kTiltBit;
    for (int direction = kLeft; direction <= kDown; ++direction) {
        KyFECCButton *button = _buttons[direction];
        const bool allowed = direction == kLeft || direction == kRight ? pan : tilt;
        button->show();
        button->setEnabled(allowed);
        // Disabling a widget does not end timers by itself, so the hold timer of a direction that
        // is no longer allowed is stopped explicitly.
        if (!allowed)
            button->stopHoldTimer();
    }
}
