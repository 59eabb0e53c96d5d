/*
 * Builds a playlist row of fixed size and switches its look between three states from one small
 * table. The mouse entering and leaving moves the row between normal and hovered and shows or
 * hides the delete button; a current row keeps its look while the button still follows the mouse.
 * The row does not remove itself: a press on the button emits a signal that carries the row, and
 * the receiver acts on it.
 */
#include "zuzivezomediaitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ZuZivezoMediaItem::ZuZivezoMediaItem(const QString &fileName)
    : QWidget(nullptr), _fileName(fileName), _markedName(tr("· ") + fileName)
{
    setObjectName(QStringLiteral("ShareMediaItem"));
    auto *containerHorizontalLayout = new QHBoxLayout(this);
    containerHorizontalLayout->setObjectName(QStringLiteral("containerHorizontalLayout"));
    containerHorizontalLayout->setSpacing(0);
    containerHorizontalLayout->setContentsMargins(0, 0, 0, 0);
    _contentWidget = new QWidget(this);
    _contentWidget->setObjectName(QStringLiteral("contentWidget"));
    // Makes the plain QWidget paint the background that setState gives it by style sheet.
    _contentWidget->setAttribute(Qt::WA_StyledBackground);
    containerHorizontalLayout->addWidget(_contentWidget);
    _contentLayout = new QHBoxLayout(_contentWidget);
    _contentLayout->setObjectName(QStringLiteral("contentHorizontalLayout"));
    _contentLayout->setSpacing(4);
    _contentLayout->setContentsMargins(16, 0, 8, 0);
    _titleLabel = new QLabel(_contentWidget);
    _titleLabel->setObjectName(QStringLiteral("titleLabel"));
    _contentLayout->addWidget(_titleLabel, 1);
    _clearBtn = new QPushButton(_contentWidget);
    _clearBtn->setObjectName(QStringLiteral("clearBtn"));
    _clearBtn->setFlat(true);
    _clearBtn->setFixedSize(16, 36);
    _clearBtn->setFocusPolicy(Qt::NoFocus);
    // The 14 x 14 picture sits in the middle of the tall button.
    _clearBtn->setStyleSheet(
        QStringLiteral("QPushButton{border:none;padding:11px 1px;image:url(:/icons/clear_normal.png);}"
                       "QPushButton:hover{image:url(:/icons/clear_hover.png);}QPushButton:pressed{image:url(:/icons/"
                       "clear_click.png);}"));
    _contentLayout->addWidget(_clearBtn);
    // Connects on_clearBtn_pressed to the button by its object name, so it must run after the
    // button is created and named. Renaming either one breaks the connection without a compile
    // error.
    QMetaObject::connectSlotsByName(this);

    setFixedSize(220, 36);
    // Needs the label, the content widget and its layout, hence its place at the end.
    setState(Normal);
    _clearBtn->hide();
}

void ZuZivezoMediaItem::setState(int state)
{
    _state = state;
    struct Look
    {
        const char *title;
        const char *background;
        int left;
    };
    static const Look kLooks[] = {
        {"#e5ffffff", "#171a1e", 16}, {"#cc53bbff", "#0affffff", 16}, {"#53bbff", "#14ffffff", 12}};
    if (state < Normal || state > Current)
        return;
    // The table is indexed by the state, so its rows must keep the order of the enum. The current
    // row's left margin is 12 instead of 16, which starts its marked name 4 pixels further left.
    const Look &look = kLooks[state];
    _titleLabel->setText(state == Current ? _markedName : _fileName);
    _titleLabel->setStyleSheet(
        QStringLiteral("font-size:12px;background:transparent;color:%1;").arg(QLatin1String(look.title)));
    _contentWidget->setStyleSheet(
        QStringLiteral("#contentWidget{background-color:%1;}").arg(QLatin1String(look.background)));
    // Starts from the present margins so that the right one, 8, is kept.
    QMargins margins = _contentLayout->contentsMargins();
    margins.setLeft(look.left);
    _contentLayout->setContentsMargins(margins);
}

void ZuZivezoMediaItem::on_clearBtn_pressed()
{
    emit deleteMedia(this);
}

void ZuZivezoMediaItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    // Without this test a hover would turn the current row into a hovered one, and leaving would
    // then make it normal.
    if (_state != Current)
        setState(Hovered);
    _clearBtn->show();
}

void ZuZivezoMediaItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (_state != Current)
        setState(Normal);
    _clearBtn->hide();
}
