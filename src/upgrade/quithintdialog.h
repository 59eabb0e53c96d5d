#pragma once

#include "baseframelessdialog.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

// A one-button notice at the end of an installation ("restart the client", "installation failed"). The caller
// sets the text and runs it with exec(); the button accepts it.
class QuitHintDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit QuitHintDialog(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

private:
    QWidget *m_trueWidget = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};
