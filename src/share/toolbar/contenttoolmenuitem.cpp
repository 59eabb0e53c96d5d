/*
 * Draws one row of the menu and turns a mouse press into a signal carrying the section and index
 * that the menu wrote into it. Whether the check label exists is what separates the two kinds of
 * row: a header is built without one, and the checking methods test for null.
 */
#include "contenttoolmenuitem.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {
const QString kEnabledStyle = QStringLiteral("QLabel{font:23 12px \"Microsoft YaHei\";color:rgba(255,255,255,0.8);}");
const QString kDisabledStyle = QStringLiteral("QLabel{font:23 12px \"Microsoft YaHei\";color:rgba(255,255,255,0.4);}");
const QString kCheckPicture = QStringLiteral(":/res/meeting/icon_contentMenuSelected.png");
} // namespace

ContentToolMenuItem::ContentToolMenuItem(QWidget *parent, bool header, bool enabled) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setStyleSheet(enabled ? kEnabledStyle : kDisabledStyle);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setGeometry(0, 0, kWidth, kHeight);
    if (header)
        return;
    checkLabel = new QLabel(this);
    checkLabel->setObjectName(QStringLiteral("checkLabel"));
    checkLabel->setScaledContents(true);
    checkLabel->setPixmap(QPixmap(kCheckPicture));
    // Centres the 12-pixel mark in the 20-pixel row, at y = 4; the text then starts at 16 to clear
    // it.
    checkLabel->setGeometry(0, (kHeight - kCheckSize) / 2, kCheckSize, kCheckSize);
    checkLabel->hide();
    textLabel->setGeometry(kTextIndent, 0, kWidth - kTextIndent, kHeight);
}

void ContentToolMenuItem::setText(const QString &text)
{
    textLabel->setText(text);
}

QString ContentToolMenuItem::text() const
{
    return textLabel->text();
}

void ContentToolMenuItem::setChecked(bool checked)
{
    if (checkLabel)
        checkLabel->setVisible(checked);
}

bool ContentToolMenuItem::isChecked() const
{
    // Tests isHidden rather than isVisible, so a mark set before the menu is shown already counts.
    return checkLabel && !checkLabel->isHidden();
}

void ContentToolMenuItem::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from travelling on to the menu behind the row.
    event->accept();
    emit sigClicked(section, index);
}
