/*
 * Draws a menu entry with two child labels in a row, a 32 by 32 picture and the text beside it, in
 * place of QPushButton's own icon and text. Clicking and checking stay with the base class.
 * setIcon keeps the path in iconPath, from which resizeEvent loads the picture again, while the
 * text has no second copy, so text() reads it back from its label.
 */
#include "homeleftmenuitembutton.h"
#include "kyplaintext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

HomeLeftMenuItemButton::HomeLeftMenuItemButton(QWidget *parent) : QPushButton(parent)
{
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setScaledContents(false);

    // Parentless until the layout below is installed, which makes it a child of the button.
    m_imageLabel = new QLabel;
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setScaledContents(true);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setFixedSize(32, 32);

    auto *layout = new QHBoxLayout;
    layout->addWidget(m_imageLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 0, 0, 0);
    setLayout(layout);

    setStyleSheet(QStringLiteral("font: 23 14px;                  border:none;                  font-weight:400;"));
    QPalette palette = m_textLabel->palette();
    // Qt reads eight hex digits with alpha first: CC is 204 of 255, so the text is about 80
    // percent opaque.
    const QBrush textBrush{QColor(QStringLiteral("#CC393946"))};
    palette.setBrush(QPalette::All, m_textLabel->backgroundRole(), textBrush);
    palette.setBrush(QPalette::All, m_textLabel->foregroundRole(), textBrush);
    m_textLabel->setPalette(palette);
}

void HomeLeftMenuItemButton::setIcon(const QString &path)
{
    iconPath = path;
    if (!path.isEmpty())
        m_imageLabel->setPixmap(QPixmap(path));
}

void HomeLeftMenuItemButton::setLabelText(const QString &text)
{
    KyPlainText::set(m_textLabel, text);
}

// Hides the base class's text(), which is not virtual, so a call through a QPushButton pointer
// does not reach this label.
QString HomeLeftMenuItemButton::text() const
{
    return m_textLabel->text();
}

void HomeLeftMenuItemButton::resizeEvent(QResizeEvent *)
{
    if (!iconPath.isEmpty())
        m_imageLabel->setPixmap(QPixmap(iconPath));
}
