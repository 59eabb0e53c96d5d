#pragma once

#include <QFont>

class ImageButton;
class QGridLayout;
class QHBoxLayout;
class QWidget;

// The parts the upgrade, About and licence dialogs build alike.
namespace DialogParts {
// The white card ("trueWidget") that fills a translucent frameless dialog, in a grid with `margin` on every side
// (room for the card's shadow). The grid is handed back through `grid` when asked for.
QWidget *addCard(QWidget *dialog, int margin, QGridLayout **grid = nullptr);
// The soft grey shadow round a card.
void addCardShadow(QWidget *card);
// The 24 x 24 close cross of a title bar (12 x 12 icon, hover icon, takes no focus), added to `row`.
ImageButton *addCloseButton(QWidget *titleBar, QHBoxLayout *row);
// The application font at `points` points.
QFont pointFont(int points);
} // namespace DialogParts
