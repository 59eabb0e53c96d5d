#pragma once

class QLabel;
class QPushButton;
class QWidget;

// The title bar of the network dialogs: a 35-pixel row with the title on the left and a 35 x 35 close button on the
// right, named as each dialog's style sheet addresses them. The dialog makes the row its drag area.
QWidget *buildDialogTitleBar(QWidget *dialog, const char *barName, QLabel *&label, const char *labelName,
                             QPushButton *&close, const char *closeName);
