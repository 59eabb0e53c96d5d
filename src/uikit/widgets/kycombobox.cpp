/*
 * Lets Qt place the popup and then shifts its frame, swallows wheel events, and hands out one
 * lazily created style.
 */
#include "kycombobox.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QStyleFactory>

namespace {
constexpr int kPopupDrop = 4;
} // namespace

KyComboBox::KyComboBox(QWidget *parent) : QComboBox(parent) {}

void KyComboBox::showPopup()
{
    QComboBox::showPopup();
    if (QFrame *popup = findChild<QFrame *>())
        popup->move(popup->x(), popup->y() + kPopupDrop);
}

void KyComboBox::wheelEvent(QWheelEvent *event)
{
    Q_UNUSED(event)
}

QStyle *KyComboBox::plainStyle()
{
    static QPointer<QStyle> style;
    // The pointer clears itself when the application deletes the style, so no dangling style is
    // returned.
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("windows"));
        style->setParent(qApp);
    }
    return style;
}
