/*
 * Builds the pieces that several dialogs share, so that their cards, shadows, close buttons and
 * fonts agree. The functions keep no state, and every object made here with new is given a Qt
 * parent, so callers delete nothing themselves.
 */
#include "dialogparts.h"

#include "imagebutton.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QWidget>

namespace DialogParts {

QWidget *addCard(QWidget *dialog, int margin, QGridLayout **grid)
{
    // Passing the dialog to the constructor installs the grid as the dialog's own layout, so the
    // dialog must not have one yet.
    auto *cardGrid = new QGridLayout(dialog);
    cardGrid->setContentsMargins(margin, margin, margin, margin);
    auto *card = new QWidget(dialog);
    card->setObjectName(QStringLiteral("trueWidget"));
    cardGrid->addWidget(card, 0, 0);
    if (grid)
        *grid = cardGrid;
    return card;
}

void addCardShadow(QWidget *card)
{
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(5);
    // The card takes ownership of the effect. A widget holds one effect at a time, so a second
    // call replaces the first.
    card->setGraphicsEffect(shadow);
}

ImageButton *addCloseButton(QWidget *titleBar, QHBoxLayout *row)
{
    auto *close = new ImageButton(titleBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    close->setIconSize(QSize(12, 12));
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(QStringLiteral(":/res/dialog/ic_close.png"));
    close->setHoverIcon(QStringLiteral(":/res/dialog/ic_close_hover.png"));
    row->addWidget(close);
    return close;
}

QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace DialogParts
