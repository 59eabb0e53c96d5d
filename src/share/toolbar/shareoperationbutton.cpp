/*
 * Presents one sharing action as an icon and a title, and reports presses with the action's type.
 * setType picks the title and icon for a type and _render puts them on screen and fits the width
 * to the text. A press first asks the delegate for permission, then emits the signal, and finally
 * swaps Pause and Resume through setType, so one button serves both.
 */
#include "shareoperationbutton.h"

#include "kyhdpiscaling.h"
#include "shareoperationbuttonclickresponsedelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ShareOperationButton::ShareOperationButton(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<ShareOperationButton::OperationType>("OperationType");
    resize(116, 28);
    setMinimumWidth(112);
    setFixedHeight(28);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _contentWidget = new QWidget(this);
    _contentWidget->setObjectName(QStringLiteral("contentWidget"));
    _contentWidget->setAttribute(Qt::WA_StyledBackground);
    _contentWidget->setStyleSheet(QStringLiteral("#contentWidget {\nbackground-color: #FF6666;\n}\n\n"
                                                 "#contentWidget:hover {\nbackground-color: #E23736;\n}\n\n"
                                                 "QLabel{\nfont-size:12px;\nfont-weight:400;\n"
                                                 "color:  rgba(255, 255, 255, 0.9);\n}"));
    outer->addWidget(_contentWidget);
    auto *layout = new QHBoxLayout(_contentWidget);
    layout->setSpacing(12);
    // The vertical margins of 5 and the 18-pixel title fill the fixed height of 28.
    layout->setContentsMargins(22, 5, 20, 5);
    _iconWidget = new QWidget(_contentWidget);
    _iconWidget->setObjectName(QStringLiteral("iconWidget"));
    _iconWidget->setFixedSize(10, 18);
    auto *iconLayout = new QVBoxLayout(_iconWidget);
    iconLayout->setContentsMargins(0, 4, 0, 4);
    iconLayout->setSpacing(0);
    _iconLabel = new QLabel(_iconWidget);
    _iconLabel->setObjectName(QStringLiteral("iconLabel"));
    _iconLabel->setFixedSize(10, 10);
    _iconLabel->setScaledContents(true);
    iconLayout->addWidget(_iconLabel);
    _titleLabel = new QLabel(_contentWidget);
    _titleLabel->setObjectName(QStringLiteral("titleLabel"));
    _titleLabel->setMinimumWidth(48);
    _titleLabel->setFixedHeight(18);
    layout->addWidget(_iconWidget);
    layout->addWidget(_titleLabel);
}

// The constructor leaves icon and title empty, so this has to be called before the button shows
// anything.
void ShareOperationButton::setType(OperationType type)
{
    _type = type;
    const bool composition = KyHDPIScaling::isWMCompositionEnable();
    QString radius;
    switch (type) {
    case Stop:
        _title = tr("停止共享");
        _iconPath = QStringLiteral(":/icons/stopShare.png");
        radius = QStringLiteral("\nborder-bottom-right-radius: 3px;");
        break;
    case Pause:
        _title = tr("暂停共享");
        _iconPath = QStringLiteral(":/icons/pauseShare.png");
        radius = QStringLiteral("\nborder-bottom-left-radius: 3px;");
        break;
    case Resume:
        _title = tr("继续共享");
        _iconPath = QStringLiteral(":/icons/resumeShare.png");
        radius = QStringLiteral("\nborder-bottom-left-radius: 3px;");
        break;
    default:
        return;
    }
    // The strip's outer corners are rounded only where the window manager composes translucent windows.
    if (composition)
        _contentWidget->setStyleSheet(_contentWidget->styleSheet() + radius);
    // The icon grows from 10 to 12 pixels with the first type; the flag keeps later switches from
    // setting the size again.
    if (!_iconSized) {
        _iconWidget->setFixedWidth(12);
        _iconLabel->setFixedSize(12, 12);
        _iconSized = true;
    }
    _render();
}

void ShareOperationButton::_render()
{
    _iconLabel->setPixmap(QPixmap(_iconPath));
    _titleLabel->setText(_title);
    // Besides the text, the margins take 22 + 20, the icon 12 and the spacing 12, which makes 66;
    // the 67 leaves one pixel spare. A title 48 pixels wide gives a button of 115.
    setFixedWidth(_titleLabel->fontMetrics().horizontalAdvance(_title) + 67);
}

void ShareOperationButton::mousePressEvent(QMouseEvent *event)
{
    // The base class ignores the event, so the press also travels on to the parent widget, even
    // when the delegate refuses it.
    QWidget::mousePressEvent(event);
    // Without a delegate each press is answered.
    if (_delegate && !_delegate->shouldRespond())
        return;
    // A slot may call setType during the signal, so the pressed type is kept in a copy, and the
    // swap below follows that copy. Stop stays as it is. The swap does not wait for a result: if
    // pausing fails, the owner has to call setType again.
    const OperationType clicked = _type;
    emit click(clicked);
    if (clicked == Pause)
        setType(Resume);
    else if (clicked == Resume)
        setType(Pause);
}
