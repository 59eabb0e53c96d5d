#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// The card both interpretation dialogs (the listener's channel choice and the interpreter's language pair) draw in
// their frameless window: a raised frame holding a 22-pixel title bar, its title centred over a one-pixel line, then
// the dialog's own content below it (content()). Each dialog names the parts as its style sheet knows them.
class TranslationDialogFrame : public QFrame
{
public:
    struct Names
    {
        const char *frameLayout;
        const char *titleBar;
        const char *titleLayout;
        const char *title;
        const char *line;
    };

    TranslationDialogFrame(QWidget *dialog, const Names &names);

    // The bar a person drags the dialog by.
    QWidget *titleBar() const { return _titleBar; }
    QLabel *title() const { return _title; }
    // The frame's column, the title bar first: the dialog adds its content after it.
    QVBoxLayout *content() const { return _content; }

private:
    QWidget *_titleBar = nullptr;
    QLabel *_title = nullptr;
    QVBoxLayout *_content = nullptr;
};
