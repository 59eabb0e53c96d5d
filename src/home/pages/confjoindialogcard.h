#pragma once

// The white card the two invitation dialog stand-ins share: a title with a close button, one text label and a copy
// button. Part of the stand-ins; goes with them.

#include <QString>

class QDialog;
class QLabel;
class QPushButton;

struct ConfJoinDialogCard
{
    QLabel *text = nullptr;
    QPushButton *copy = nullptr;
};

// Builds the card on `dialog` (object name, title, style, mask, drag by the card) and returns its label and button.
ConfJoinDialogCard buildConfJoinDialogCard(QDialog *dialog, const QString &objectName, const QString &title,
                                           const QString &copyText);
