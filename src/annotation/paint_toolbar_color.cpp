/*
 * Builds a strip of four colour buttons that emits the number of the one clicked, and offers
 * static helpers that its owners share. An owner keeps the popup pointer and the countdown itself:
 * popUnder() creates or shows the popup and restarts the countdown, and the owner must then call
 * countDown() once a second for the popup to hide.
 */
#include "paint_toolbar_color.h"

#include "kyframelesshelper.h"
#include "kyhdpiscaling.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_whiteboard_tool_2.qss";
constexpr int kPopupSeconds = 3;
} // namespace

paint_toolbar_color::paint_toolbar_color(QWidget *parent) : BaseWidget(parent, false, false)
{
    setObjectName(QStringLiteral("paint_toolbar_color"));
    setFixedSize(204, 42);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const struct
    {
        const char *name;
        int number;
    } buttons[] = {{"bt_yellow", 4}, {"bt_black", 1}, {"bt_blue", 2}, {"bt_red", 3}};
    for (const auto &entry : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(entry.name));
        if (entry.number != 4)
            button->setMinimumSize(50, 40);
        row->addWidget(button);
        // A local copy lets the lambda capture the number by value, since the button table is gone
        // once the constructor returns.
        const int number = entry.number;
        connect(button, &QToolButton::clicked, this, [this, number] { emit sendColorNum(number); });
    }
    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
}

bool paint_toolbar_color::popUnder(paint_toolbar_color *&popup, QWidget *button, int &countdown)
{
    // Restarted on each call, even when the popup is already showing. From 3 the calls to
    // countDown() go 2, 1, 0, and the third one hides the popup.
    countdown = kPopupSeconds;
    // Read before the pointer is filled in below, or the result would always be false.
    const bool create = !popup;
    const QPoint position = button->mapToGlobal(QPoint(0, 0)) + QPoint(0, button->height() + 5);
    if (!popup) {
        popup = new paint_toolbar_color;
        if (KyHDPIScaling::isWidgetCompositionEnabled())
            popup->setAttribute(Qt::WA_TranslucentBackground);
        popup->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                              Qt::SubWindow);
    }
    popup->move(position);
    popup->show();
    return create;
}

void paint_toolbar_color::countDown(int &countdown, QWidget *popup)
{
    // Zero means that no countdown is running, so further ticks neither go negative nor hide the
    // popup again.
    if (countdown <= 0)
        return;
    --countdown;
    if (countdown == 0 && popup)
        popup->hide();
}

QString paint_toolbar_color::buttonStyle(const QString &image, bool selected)
{
    const QString plain = QStringLiteral(":/res/AnnotationBoard/%1.png").arg(image);
    const QString chosen = QStringLiteral(":/res/AnnotationBoard/%1_selected.png").arg(image);
    // The second argument fills both later places, so hover and pressed show the selected picture
    // whatever the state; only the resting picture depends on the flag.
    return QStringLiteral("QToolButton{border: 0px; image: url(%1);}QToolButton:hover{border: 0px; image: url(%2);}"
                          "QToolButton:pressed{border: 0px; image: url(%2);}")
        .arg(selected ? chosen : plain, chosen);
}

void paint_toolbar_color::paintPanel(QWidget *widget, bool composition)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(36, 41, 54));
    if (composition) {
        painter.setPen(Qt::transparent);
        painter.drawRoundedRect(widget->rect().adjusted(0, 0, -1, -1), 5, 5);
    } else {
        painter.setPen(QColor(36, 41, 54));
        painter.drawRect(widget->rect());
    }
}

void paint_toolbar_color::paintEvent(QPaintEvent *event)
{
    paintPanel(this, KyHDPIScaling::isCompositionEnabled());
    BaseWidget::paintEvent(event);
}
